/*
 * Checks cDIBSection, a 24-bit bitmap kept bottom row first with rows filled out to four bytes.
 * The tests cover its empty state and row sizes, overflow and bad sizes, and copying pictures in.
 * They also cover freeing, transfers to and from device contexts, bilinear resampling, random
 * fills and the clipboard. Pixel checks go through dibtest::pixelAt with three bytes a pixel, so
 * coordinates count from the top-left as seen.
 */
#include "core/dibsection.h"
#include "platform/error.h"
#include "tests/core/dib_fixtures.h"
#include "tests/support/test_support.h"

using core::cDIBSection;
using core::SRCCOPY;
using dibtest::bitmapPicture;
using dibtest::pattern;
using testsupport::errorOf;

namespace {

// Three bytes a pixel, in blue, green, red order.
constexpr auto pixelAt = &dibtest::pixelAt<3, cDIBSection>;

class DibSectionTest : public testsupport::AppTest {};

} // namespace

TEST_F(DibSectionTest, ANewObjectIsEmptyAndRowsAreFilledToFourBytes)
{
    cDIBSection dib;
    EXPECT_EQ(dib.Width(), 0);
    EXPECT_EQ(dib.Height(), 0);
    EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
    EXPECT_EQ(dib.hDC(), nullptr);
    EXPECT_EQ(dib.BytesPerScanLine(), 0);

    // Width × 3 is rounded up to a multiple of 4: 4 pixels take exactly 12 bytes, while 5 take 15,
    // which rounds to 16.
    const std::pair<int, int> cases[] = {{1, 4}, {2, 8}, {3, 12}, {4, 12}, {5, 16}, {100, 300}};
    for (auto [width, bytes] : cases) {
        ASSERT_TRUE(dib.Create(width, 2));
        EXPECT_EQ(dib.BytesPerScanLine(), bytes) << width;
    }
}

TEST_F(DibSectionTest, OverflowingSizesFailWithSixAndLeaveTheObjectEmpty)
{
    cDIBSection dib;
    // A row too wide raises errOverflow and leaves no pixels.
    EXPECT_EQ(errorOf([&] { dib.Create(800000000, 1); }), platform::errOverflow);
    EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
    // Each dimension alone is accepted, but rows of 120000 bytes over 40000 rows make 4800000000
    // bytes.
    EXPECT_EQ(errorOf([&] { dib.Create(40000, 40000); }), platform::errOverflow); // image size
    // A zero width or a negative height returns false instead of raising an error.
    EXPECT_FALSE(dib.Create(0, 5));
    EXPECT_FALSE(dib.Create(5, -1));
    EXPECT_EQ(dib.hDC(), nullptr);
}

TEST_F(DibSectionTest, APictureIsCopiedBottomRowFirstInBlueGreenRedOrder)
{
    cDIBSection dib;
    EXPECT_TRUE(dib.CreateFromPicture(bitmapPicture(pattern(100, 50))));
    ASSERT_EQ(dib.Width(), 100);
    ASSERT_EQ(dib.Height(), 50);
    const uchar *bits = dib.DIBSectionBitsPtr();
    // Memory row 0 is the bottom row (y = 49); its first pixel's bytes are blue, green, red.
    EXPECT_EQ(bits[0], 200 - 0 - 49);
    EXPECT_EQ(bits[1], 49);
    EXPECT_EQ(bits[2], 0);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(pixelAt(dib, x, y), dibtest::patternColour(x, y)) << x << "," << y;

    // A 1-pixel-wide picture has one filler byte per row, which stays 0.
    ASSERT_TRUE(dib.CreateFromPicture(bitmapPicture(pattern(1, 3))));
    EXPECT_EQ(dib.BytesPerScanLine(), 4);
    // Byte 3 is the row's filler after the single 3-byte pixel.
    EXPECT_EQ(dib.DIBSectionBitsPtr()[3], 0);
    EXPECT_EQ(pixelAt(dib, 0, 2), dibtest::patternColour(0, 2));
}

TEST_F(DibSectionTest, NoPictureFailsWithNinetyOneAndANonBitmapLeavesTheObjectEmpty)
{
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(4, 4));
    // A null picture raises error 91.
    EXPECT_EQ(errorOf([&] { dib.CreateFromPicture(nullptr); }), 91);

    const platform::Picture others[] = {
        std::make_shared<platform::StdPicture>(),
        std::make_shared<platform::StdPicture>(platform::vbPicTypeIcon, pattern(16, 16)),
    };
    for (const auto &picture : others) {
        ASSERT_TRUE(dib.Create(4, 4));
        // An empty picture or an icon is refused. The object is emptied to width 0 rather than
        // keeping the 4 × 4 bitmap made just before.
        EXPECT_FALSE(dib.CreateFromPicture(picture));
        EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
        EXPECT_EQ(dib.Width(), 0);
    }
}

TEST_F(DibSectionTest, ClearUpFreesThePixelsButKeepsTheSize)
{
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(7, 3));
    dib.ClearUp();
    EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
    EXPECT_EQ(dib.hDIB(), 0u);
    EXPECT_EQ(dib.hDC(), nullptr);
    EXPECT_EQ(dib.Width(), 7);
    EXPECT_EQ(dib.Height(), 3);
}

TEST_F(DibSectionTest, TransfersToAndFromPaintTargetsKeepTheTopLeftOrigin)
{
    cDIBSection dib;
    ASSERT_TRUE(dib.CreateFromPicture(bitmapPicture(pattern(6, 4))));

    // Paint a 3 x 2 part from (2, 1) to (10, 5) of a canvas; the rest of the canvas stays.
    QImage canvas = dibtest::filled(20, 10, Qt::white);
    core::DeviceContext dc(&canvas);
    // Copies 3 × 2 pixels from object (2, 1) to canvas (10, 5), so canvas (12, 6) is object pixel
    // (4, 2).
    dib.PaintPicture(&dc, 10, 5, 3, 2, 2, 1, SRCCOPY);
    EXPECT_EQ(canvas.pixelColor(10, 5), dibtest::patternColour(2, 1));
    EXPECT_EQ(canvas.pixelColor(12, 6), dibtest::patternColour(4, 2));
    // Columns 10 to 12 are painted, so 13 and 9 lie just outside.
    EXPECT_EQ(canvas.pixelColor(13, 5), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(9, 5), QColor(Qt::white));

    // Load the whole object (negative sizes) from a picture at (1, 2).
    QImage source = pattern(30, 30);
    const core::DeviceContext from(&source);
    // The -1 sizes take the object's own 6 × 4, read from (1, 2) of the picture.
    dib.LoadPictureBlt(&from, 1, 2, -1, -1, SRCCOPY);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_EQ(pixelAt(dib, x, y), dibtest::patternColour(x + 1, y + 2));
}

TEST_F(DibSectionTest, ResampleCopiesAtTheSameSizeAndBlendsBilinearlyOtherwise)
{
    cDIBSection dib;
    ASSERT_TRUE(dib.CreateFromPicture(bitmapPicture(pattern(5, 4))));
    // Resample takes the height first. Here 4, 5 is the object's own 4 rows of 5 pixels, so it
    // gives a byte-for-byte copy.
    auto same = dib.Resample(4, 5);
    ASSERT_TRUE(same);
    EXPECT_EQ(std::memcmp(same->DIBSectionBitsPtr(), dib.DIBSectionBitsPtr(), size_t(dib.BytesPerScanLine()) * 4), 0);

    // A 2 x 2 source, set in memory (x, y from the bottom row): blue 0 100 / 200 40, green 0 1,
    // red 1 2 along the bottom row.
    ASSERT_TRUE(dib.Create(2, 2));
    uchar *b = dib.DIBSectionBitsPtr();
    const int stride = dib.BytesPerScanLine();
    auto set = [&](int x, int y, int blue, int green, int red) {
        b[y * stride + x * 3] = uchar(blue);
        b[y * stride + x * 3 + 1] = uchar(green);
        b[y * stride + x * 3 + 2] = uchar(red);
    };
    set(0, 0, 0, 0, 1);
    set(1, 0, 100, 1, 2);
    set(0, 1, 200, 0, 1);
    set(1, 1, 40, 1, 2);
    // 2 × 2 to 4 × 4: columns step by a quarter of a source pixel, so blue along the bottom row
    // runs 0, 25, 50 between 0 and 100.
    auto big = dib.Resample(4, 4);
    ASSERT_TRUE(big);
    ASSERT_EQ(big->Width(), 4);
    const uchar *t = big->DIBSectionBitsPtr();
    const int ts = big->BytesPerScanLine();
    auto blue = [&](int x, int y) { return int(t[y * ts + x * 3]); };
    EXPECT_EQ(blue(0, 0), 0);
    EXPECT_EQ(blue(1, 0), 25);
    // At (0.75, 0.75) the bottom row gives 0 + 0.75 × 100 = 75 and the top row gives 200 − 0.75 ×
    // 160 = 80. Then 75 + 0.75 × 5 = 78.75, which rounds to the 79 checked next.
    EXPECT_EQ(blue(2, 0), 50);
    // The last column samples x = 0.75 and the last row y = 0.75: never the far edge exactly.
    EXPECT_EQ(blue(3, 3), 79);
    // Halves round to even: 0.5 -> 0 (green), 1.5 -> 2 (red).
    EXPECT_EQ(t[2 * 3 + 1], 0);
    EXPECT_EQ(t[2 * 3 + 2], 2);

    // A source less than 2 pixels wide has no right neighbour to blend with.
    ASSERT_TRUE(dib.Create(1, 5));
    // A 1-pixel-wide source raises errOutOfRange instead of resampling.
    EXPECT_EQ(errorOf([&] { dib.Resample(3, 3); }), platform::errOutOfRange);
}

TEST_F(DibSectionTest, RandomFillDrawsGreyPixelsOrBlueFreeOnes)
{
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(2, 1));
    // The fake random source hands out these values in order. In grey mode each pixel takes one
    // value for all three bytes: 0 gives 00 and 1 gives FF.
    env().random.values = {0.0, 1.0};
    dib.RandomiseBits(true);
    const uchar *b = dib.DIBSectionBitsPtr();
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(b), 6), QByteArray("\x00\x00\x00\xff\xff\xff", 6));

    // Colour: pixel by pixel down the rows, green then red, blue 0.
    ASSERT_TRUE(dib.Create(1, 2));
    // Each value is scaled by 255: 0.2 gives 0x33, 0.4 gives 0x66, 0.6 gives 0x99 and 0.8 gives
    // 0xCC. With one pixel a row, row 1 starts at byte 4.
    env().random.values = {0.2, 0.4, 0.6, 0.8};
    dib.RandomiseBits(false);
    b = dib.DIBSectionBitsPtr();
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(b), 3), QByteArray("\x00\x33\x66", 3));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(b) + 4, 3), QByteArray("\x00\x99\xcc", 3));
}

TEST_F(DibSectionTest, CopyToClipboardPutsTheBitmapThereOrRefusesADib)
{
    cDIBSection dib;
    ASSERT_TRUE(dib.CreateFromPicture(bitmapPicture(pattern(5, 3))));
    // Copying as a DIB is refused with this message and leaves the clipboard empty.
    EXPECT_FALSE(dib.CopyToClipboard(true));
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_EQ(env().messageBox.shown[0].text,
              QStringLiteral("I don't know how to put a DIB on the clipboard! Copy as bitmap instead!!!"));
    EXPECT_TRUE(env().clipboard.image().isNull());

    EXPECT_TRUE(dib.CopyToClipboard(false));
    EXPECT_EQ(env().clipboard.image().convertToFormat(QImage::Format_RGB32), pattern(5, 3));

    cDIBSection empty;
    env().clipboard.clear();
    // An object with no pixels has nothing to copy and leaves the cleared clipboard empty.
    EXPECT_FALSE(empty.CopyToClipboard(false));
    EXPECT_TRUE(env().clipboard.image().isNull());
}
