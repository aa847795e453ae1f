#include "core/devicecontext.h"
#include "tests/core/dib_fixtures.h"

#include <gtest/gtest.h>

using core::DeviceContext;
using core::SRCCOPY;

namespace {

// A bottom-first 24-bit memory surface, as a bitmap section keeps it.
struct BottomFirst {
    int w, h;
    QByteArray bytes;
    BottomFirst(int width, int height) : w(width), h(height), bytes(((width * 3 + 3) & ~3) * height, '\0') {}
    core::PixelMemory memory()
    {
        return {reinterpret_cast<uchar *>(bytes.data()), w, h, (w * 3 + 3) & ~3, QImage::Format_BGR888, true};
    }
};

} // namespace

TEST(DeviceContextTest, TransfersCopyOnlyWhatLiesOnBothSurfaces)
{
    QImage source = dibtest::pattern(10, 10);
    const DeviceContext from(&source);

    // A source rectangle hanging over the top-left edge: only its inside part lands, shifted.
    QImage canvas = dibtest::filled(6, 6, Qt::white);
    DeviceContext to(&canvas);
    EXPECT_TRUE(to.bitBlt(0, 0, 4, 4, &from, -2, -1, SRCCOPY));
    EXPECT_EQ(canvas.pixelColor(2, 1), dibtest::patternColour(0, 0));
    EXPECT_EQ(canvas.pixelColor(3, 3), dibtest::patternColour(1, 2));
    EXPECT_EQ(canvas.pixelColor(1, 1), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(2, 0), QColor(Qt::white));

    // Through a bottom-first surface and back: the picture keeps its orientation.
    BottomFirst section(10, 10);
    DeviceContext middle(section.memory());
    EXPECT_TRUE(middle.bitBlt(0, 0, 10, 10, &from, 0, 0, SRCCOPY));
    EXPECT_EQ(uchar(section.bytes[2]), 0); // memory row 0 is the bottom row: red = x = 0
    EXPECT_EQ(uchar(section.bytes[1]), 9); //                              green = y = 9
    QImage back = dibtest::filled(10, 10, Qt::white);
    DeviceContext out(&back);
    EXPECT_TRUE(out.bitBlt(0, 0, 10, 10, &middle, 0, 0, SRCCOPY));
    EXPECT_EQ(back, source);

    // Nothing but a plain copy, and nothing without both surfaces.
    EXPECT_FALSE(to.bitBlt(0, 0, 2, 2, &from, 0, 0, 0x00EE0086));
    EXPECT_FALSE(to.bitBlt(0, 0, 2, 2, nullptr, 0, 0, SRCCOPY));
    DeviceContext nothing;
    EXPECT_FALSE(nothing.bitBlt(0, 0, 2, 2, &from, 0, 0, SRCCOPY));
}

TEST(DeviceContextTest, StretchingScalesThePartOfTheSourceThatExists)
{
    QImage source = dibtest::filled(4, 4, Qt::red);
    const DeviceContext from(&source);
    QImage canvas = dibtest::filled(16, 16, Qt::white);
    DeviceContext to(&canvas);
    EXPECT_EQ(to.SetStretchBltMode(core::HALFTONE), core::BLACKONWHITE);
    // A source rectangle of 8 x 8 whose right and bottom halves lie outside: doubled, the red
    // part covers the top-left 8 x 8 of the destination only.
    EXPECT_TRUE(to.stretchBlt(0, 0, 16, 16, &from, 0, 0, 8, 8, SRCCOPY));
    EXPECT_EQ(canvas.pixelColor(7, 7), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(8, 0), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(0, 8), QColor(Qt::white));
    EXPECT_EQ(to.SetStretchBltMode(99), 0);
    EXPECT_EQ(to.GetStretchBltMode(), core::HALFTONE);
}
