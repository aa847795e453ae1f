/*
 * Checks that CaptureWindow builds a bitmap picture from a widget's own rendering, so it comes out
 * whole when the widget is hidden or covered by another window. The bool argument picks whether
 * the rectangle is measured from the outer corner or from the client area, and any part outside
 * the widget is filled black. A null widget or a zero width gives a picture whose image is null,
 * and cDIBSection then refuses it. A capture also survives a trip through cDIBSection, a JPEG file
 * and cDIBSection1 with its colours nearly intact. Swatch supplies single-colour widgets and allOf
 * checks whole rectangles of the result.
 */
#include "core/dibsection.h"
#include "core/dibsection1.h"
#include "core/jpegwriter.h"
#include "platform/gui/capture.h"
#include "tests/support/test_support.h"

#include <QFrame>
#include <QPainter>
#include <QWidget>

using platform::gui::CaptureWindow;

namespace {

// A widget that paints itself one colour.
class Swatch : public QWidget {
public:
    // Swatch has no child widgets, so its one colour fills every pixel it renders.
    explicit Swatch(QColor colour, QWidget *parent = nullptr) : QWidget(parent), m_colour(colour) {}

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), m_colour); }

private:
    QColor m_colour;
};

// True when every pixel of the rectangle has that colour.
bool allOf(const QImage &img, const QRect &r, QColor colour)
{
    // QRect's right() and bottom() are inclusive, so QRect(0, 0, 40, 30) checks x 0..39 and y
    // 0..29, all 1200 pixels of the capture.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (img.pixelColor(x, y) != colour)
                return false;
    return true;
}

class CaptureTest : public testsupport::AppTest {};

} // namespace

TEST_F(CaptureTest, TakesTheWidgetsOwnRenderingNeverTheScreen)
{
    const QColor orange(230, 120, 20);
    Swatch swatch(orange);
    swatch.resize(40, 30);

    // Never shown: there is nothing of it on any screen, yet its picture is whole.
    platform::Picture picture = CaptureWindow(&swatch, false, 0, 0, 40, 30);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Type(), platform::vbPicTypeBitmap);
    ASSERT_EQ(picture->Handle().size(), QSize(40, 30));
    EXPECT_TRUE(allOf(picture->Handle(), QRect(0, 0, 40, 30), orange));

    // Shown with another window on top of it: still only its own pixels.
    swatch.move(100, 100);
    swatch.show();
    // The cover spans 90..170 on both axes and hides all of the swatch at 100..140; a grab of the
    // screen would read magenta here.
    Swatch cover(Qt::magenta);
    cover.setGeometry(90, 90, 80, 80);
    cover.show();
    picture = CaptureWindow(&swatch, false, 0, 0, 40, 30);
    EXPECT_TRUE(allOf(picture->Handle(), QRect(0, 0, 40, 30), orange));
}

TEST_F(CaptureTest, TheRectangleIsMeasuredFromTheOuterCornerOrTheClientArea)
{
    QFrame frame;
    frame.setFrameStyle(QFrame::Box | QFrame::Plain);
    frame.setLineWidth(3);
    QPalette palette = frame.palette();
    palette.setColor(QPalette::WindowText, Qt::blue); // the frame
    palette.setColor(QPalette::Window, Qt::green);    // the client area
    frame.setPalette(palette);
    frame.setAutoFillBackground(true);
    frame.resize(30, 20);

    const QImage outer = CaptureWindow(&frame, false, 0, 0, 30, 20)->Handle();
    EXPECT_EQ(outer.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(outer.pixelColor(2, 10), QColor(Qt::blue));
    EXPECT_EQ(outer.pixelColor(3, 3), QColor(Qt::green));

    // Taking away a 3-pixel box line on each side leaves a client area of 30-6 by 20-6, which is
    // 24 by 14.
    const QImage client = CaptureWindow(&frame, true, 0, 0, 24, 14)->Handle();
    EXPECT_TRUE(allOf(client, QRect(0, 0, 24, 14), Qt::green));

    // Parts beyond the widget stay black.
    const QImage beyond = CaptureWindow(&frame, false, 20, 10, 20, 20)->Handle();
    ASSERT_EQ(beyond.size(), QSize(20, 20));
    EXPECT_EQ(beyond.pixelColor(5, 5), QColor(Qt::green));
    EXPECT_TRUE(allOf(beyond, QRect(10, 0, 10, 20), Qt::black));
    EXPECT_TRUE(allOf(beyond, QRect(0, 10, 20, 10), Qt::black));
}

TEST_F(CaptureTest, NothingToCaptureGivesAPictureWithoutABitmap)
{
    Swatch swatch(Qt::red);
    swatch.resize(10, 10);
    // Both a null widget and a zero width count as nothing to capture.
    for (const platform::Picture &picture :
         {CaptureWindow(nullptr, false, 0, 0, 10, 10), CaptureWindow(&swatch, false, 0, 0, 0, 10)}) {
        ASSERT_TRUE(picture);
        EXPECT_TRUE(picture->Handle().isNull());
        core::cDIBSection dib;
        EXPECT_FALSE(dib.CreateFromPicture(picture));
        EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
    }
}

TEST_F(CaptureTest, ACaptureSurvivesTheTripThroughAJpegFile)
{
    // Left half one colour, right half another, as a picture box might show.
    QWidget box;
    box.resize(64, 48);
    Swatch left(QColor(200, 30, 40), &box);
    left.setGeometry(0, 0, 32, 48);
    Swatch right(QColor(20, 90, 210), &box);
    right.setGeometry(32, 0, 32, 48);

    core::cDIBSection dib;
    ASSERT_TRUE(dib.CreateFromPicture(CaptureWindow(&box, false, 0, 0, 64, 48)));
    const QString path = installDir() + QStringLiteral("/capture.jpg");
    ASSERT_TRUE(core::SaveDIBToJPG(dib, path, 95));

    core::cDIBSection1 loaded;
    ASSERT_TRUE(loaded.CreateFromFile(path));
    ASSERT_EQ(loaded.Width(), 64);
    ASSERT_EQ(loaded.Height(), 48);
    QImage shown(64, 48, QImage::Format_RGB32);
    core::DeviceContext dc(&shown);
    ASSERT_TRUE(loaded.PaintPicture(&dc, 1, 0, 0, -1, -1, 0, 0, -1, -1, core::SRCCOPY));
    // Each sample point is at least 12 pixels from the seam at x 32, so blur along the seam cannot
    // reach it. A per-channel tolerance of 10 allows for JPEG's lossy compression.
    for (QPoint p : {QPoint(4, 4), QPoint(20, 40), QPoint(44, 4), QPoint(60, 44)}) {
        const QColor expected = p.x() < 32 ? QColor(200, 30, 40) : QColor(20, 90, 210);
        const QColor got = shown.pixelColor(p);
        EXPECT_LE(qMax(qAbs(got.red() - expected.red()), qMax(qAbs(got.green() - expected.green()),
                                                                qAbs(got.blue() - expected.blue()))),
                  10)
            << p.x() << "," << p.y();
    }
}
