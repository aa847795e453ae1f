/*
 * Checks cDIBProcess::RotateDIB on 32-bit bitmaps. It swaps the shared bitmap it is given for a
 * new turned one and rewrites its angle argument in radians. Test bitmaps are numbered pixel by
 * pixel, so each source pixel can be traced to where it lands. Further tests cover the on-screen
 * direction, the size and background of an oblique turn, the progress signals, and missing or
 * freed sources.
 */
#include "core/dibprocess.h"
#include "platform/error.h"
#include "tests/core/dib_fixtures.h"
#include "tests/support/test_support.h"

#include <QGuiApplication>
#include <QPalette>
#include <cmath>

using core::cDIBProcess;
using core::cDIBSection1;

namespace {

// A W x H bitmap whose memory pixel (x, y) (y counted from the bottom row) holds x + 16 y + 1.
std::shared_ptr<cDIBSection1> numbered(int w, int h)
{
    auto dib = std::make_shared<cDIBSection1>();
    EXPECT_TRUE(dib->Create(w, h));
    auto *p = reinterpret_cast<quint32 *>(dib->DIBSectionBitsPtr());
    // Rows hold w four-byte pixels with no filler, so pixel (x, y) sits at index y * w + x. The +
    // 1 keeps every value apart from a background of 0, and 16 y keeps values distinct up to 16
    // columns.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p[y * w + x] = quint32(x + 16 * y + 1);
    return dib;
}

quint32 memoryPixel(const cDIBSection1 &dib, int x, int y)
{
    return reinterpret_cast<const quint32 *>(dib.DIBSectionBitsPtr())[y * dib.Width() + x];
}

class RotationTest : public testsupport::AppTest {
protected:
    // RotateDIB swaps the pointer it is handed and rewrites the angle. The copies dib and degrees
    // here take those changes, while the caller's pointer stays on the original bitmap.
    std::shared_ptr<cDIBSection1> turn(std::shared_ptr<cDIBSection1> dib, float degrees, quint32 back = 0)
    {
        cDIBProcess process;
        process.RotateDIB(dib, degrees, back);
        return dib;
    }
};

} // namespace

TEST_F(RotationTest, QuarterAndHalfTurnsMoveEveryPixel)
{
    constexpr int W = 5, H = 3;
    struct Case {
        float angle;
        int width, height;
        // Which source pixel target (x, y) holds, in memory coordinates.
        std::function<QPoint(int, int)> from;
    } cases[] = {
        {90, H, W, [](int x, int y) { return QPoint(W - 1 - y, x); }},
        {-270, H, W, [](int x, int y) { return QPoint(W - 1 - y, x); }},
        {-90, H, W, [](int x, int y) { return QPoint(y, H - 1 - x); }},
        {270, H, W, [](int x, int y) { return QPoint(y, H - 1 - x); }},
        {180, W, H, [](int x, int y) { return QPoint(W - 1 - x, H - 1 - y); }},
        {-180, W, H, [](int x, int y) { return QPoint(W - 1 - x, H - 1 - y); }},
        {0, W, H, [](int x, int y) { return QPoint(x, y); }},
        {360, W, H, [](int x, int y) { return QPoint(x, y); }},
    };
    // At 90 degrees, target (0, 0) holds source (4, 0), numbered 4 + 0 + 1 = 5. Width and height
    // swap only at quarter turns.
    for (const Case &c : cases) {
        auto source = numbered(W, H);
        auto result = turn(source, c.angle);
        ASSERT_TRUE(result);
        // The result is a new object; the source is never turned in place.
        ASSERT_NE(result, source);
        ASSERT_EQ(result->Width(), c.width) << c.angle;
        ASSERT_EQ(result->Height(), c.height) << c.angle;
        QSet<quint32> seen;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const QPoint s = c.from(x, y);
                ASSERT_EQ(memoryPixel(*result, x, y), quint32(s.x() + 16 * s.y() + 1))
                    << c.angle << " at " << x << "," << y;
                seen.insert(memoryPixel(*result, x, y));
            }
        }
        // 15 distinct values in the 15 target pixels show the mapping is one to one.
        EXPECT_EQ(seen.size(), W * H) << c.angle; // no pixel lost, none doubled
    }
}

TEST_F(RotationTest, APositiveAngleTurnsClockwiseOnScreen)
{
    // The top-left pixel as seen is red; after a clockwise quarter turn it is the top-right one.
    QImage picture = dibtest::filled(4, 2, Qt::white);
    picture.setPixelColor(0, 0, Qt::red);
    auto dib = std::make_shared<cDIBSection1>();
    // Sizes of -1 copy the whole 4 × 2 picture.
    ASSERT_TRUE(dib->CreateFromHandle(picture, 0, 0, -1, -1));
    auto result = turn(dib, 90);
    QImage canvas = dibtest::filled(2, 4, Qt::black);
    core::DeviceContext dc(&canvas);
    ASSERT_TRUE(result->PaintPicture(&dc, 1, 0, 0, -1, -1, 0, 0, -1, -1, core::SRCCOPY));
    // The 4 × 2 picture becomes 2 × 4, so its top-left pixel ends at (1, 0).
    EXPECT_EQ(canvas.pixelColor(1, 0), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(0, 0), QColor(Qt::white));
}

TEST_F(RotationTest, TheAngleIsRewrittenAsRadiansWithTheSignReversed)
{
    for (float degrees : {90.0f, -90.0f, 45.0f, 0.0f}) {
        auto dib = numbered(3, 3);
        float angle = degrees;
        cDIBProcess().RotateDIB(dib, angle, 0);
        // atan(1) × 4 is pi. The value is worked in double and then narrowed to float, so 90 gives
        // -pi/2 as the float -1.5707964.
        EXPECT_EQ(angle, float(-double(degrees) * std::atan(1.0) * 4.0 / 180.0)) << degrees;
    }
    auto dib = numbered(3, 3);
    float angle = 90;
    cDIBProcess().RotateDIB(dib, angle, 0);
    EXPECT_FLOAT_EQ(angle, -1.5707964f);
}

TEST_F(RotationTest, UncoveredCornersTakeTheBackgroundColour)
{
    auto source = std::make_shared<cDIBSection1>();
    ASSERT_TRUE(source->CreateFromHandle(dibtest::filled(10, 10, QColor(1, 2, 3)), 0, 0, -1, -1));
    // Colour 0x00BBGGRR: red 0x33, green 0x22, blue 0x11 -> bytes 11 22 33 00.
    auto result = turn(source, 45, 0x00112233u);
    const int w = result->Width(), h = result->Height();
    EXPECT_EQ(w, 14);
    EXPECT_EQ(h, 13); // rounded corners: x 0..13, y -6..6
    for (QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
        EXPECT_EQ(memoryPixel(*result, corner.x(), corner.y()), 0x00332211u) << corner.x() << "," << corner.y();
    // The centre keeps the source colour, bytes 03 02 01 for blue 3, green 2, red 1; the mask
    // drops the fourth byte.
    EXPECT_EQ(memoryPixel(*result, w / 2, h / 2) & 0xFFFFFF, 0x010203u);

    // A system colour (highest byte 0x80) is resolved: 15 is the button face.
    const QColor face = QGuiApplication::palette().color(QPalette::Button);
    result = turn(source, 45, 0x8000000Fu);
    // QColor::rgb gives 0xAARRGGBB, so the mask leaves red, green and blue in the order a
    // little-endian read of blue, green, red bytes gives.
    EXPECT_EQ(memoryPixel(*result, 0, 0), quint32(face.rgb() & 0xFFFFFF));
}

TEST_F(RotationTest, EventsReportRowsAndTheTimeTaken)
{
    cDIBProcess process;
    std::vector<std::pair<char, int>> events;
    QObject::connect(&process, &cDIBProcess::InitProgress, [&](qint32 max) { events.push_back({'I', max}); });
    QObject::connect(&process, &cDIBProcess::Progress, [&](qint32 row) {
        events.push_back({'P', row});
        env().clock.ticks += 7; // each row takes 7 ms
    });
    QObject::connect(&process, &cDIBProcess::Complete, [&](qint32 ms) { events.push_back({'C', ms}); });
    auto dib = numbered(4, 3);
    float angle = 90;
    process.RotateDIB(dib, angle, 0);
    // The 4 × 3 source turns into 4 rows: InitProgress gets 3, and Progress reports rows 0 to 3.
    // Four rows at 7 ms each make the 28 ms passed to Complete.
    const std::vector<std::pair<char, int>> expected{{'I', 3}, {'P', 0}, {'P', 1}, {'P', 2}, {'P', 3}, {'C', 28}};
    EXPECT_EQ(events, expected);
}

TEST_F(RotationTest, NoSourceFailsAndAnEmptySourceGivesTheBackground)
{
    std::shared_ptr<cDIBSection1> none;
    float angle = 90;
    try {
        cDIBProcess().RotateDIB(none, angle, 0);
        FAIL();
    } catch (const platform::VbError &e) {
        // A missing bitmap raises error 91 rather than returning.
        EXPECT_EQ(e.number(), 91);
    }
    EXPECT_FALSE(none);

    // A bitmap whose pixels were freed has nothing to turn, whatever size its header keeps: the
    // target is the 1 x 1 background at a quarter turn or none.
    for (auto source : {std::make_shared<cDIBSection1>(), numbered(6, 4)}) {
        source->ClearUp();
        for (float degrees : {0.0f, 90.0f}) {
            auto result = turn(source, degrees, 0x00112233u);
            ASSERT_TRUE(result);
            ASSERT_EQ(result->Width(), 1) << degrees;
            ASSERT_EQ(result->Height(), 1) << degrees;
            ASSERT_NE(result->DIBSectionBitsPtr(), nullptr);
            // The 1 × 1 result holds the background, bytes 33 22 11 00 read back as 0x00332211.
            EXPECT_EQ(memoryPixel(*result, 0, 0), 0x00332211u) << degrees;
        }
    }
}
