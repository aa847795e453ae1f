/*
 * Tests the crop dialog frm图像剪裁 through the PictureToolsTest helpers openWith and request, which
 * supply a picture and a target size through gstrCropPara. The tests cover the work area and its
 * scroll bars, fitting the frame and picture, the tiled background, the turn buttons, confirm and
 * cancel, the preview, quarter turns, zoom, moves, dragging, the fit toggle, and choosing a
 * background through the gallery. Canvas geometry uses 15 units per pixel, so a 500-pixel frame is
 * 7500 units wide. Gallery tests install a modal handler with setModalHandler, which acts on the
 * gallery when the crop dialog shows it.
 */
#include "picture_tools/cropdialog.h"

#include "core/fileio.h"
#include "tests/picture_tools/picture_tools_fixture.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QToolButton>

using picturetest::PictureToolsTest;
using picturetest::quarters;

namespace {

// Converting both images to one format makes equality compare pixels rather than formats.
QImage rgb(const QImage &i) { return i.convertToFormat(QImage::Format_RGB32); }

// The greatest difference of a channel between two pictures of one size (JPEG is lossy).
int maxDifference(const QImage &a, const QImage &b)
{
    // Both pictures must be the same size; callers assert this first.
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

bool isSpeckleGrey(QRgb p)
{
    const int g = qRed(p);
    // Accepts only a neutral grey at one of the four levels the default tile's speckles use.
    return qGreen(p) == g && qBlue(p) == g && (g == 211 || g == 243 || g == 252 || g == 255);
}

} // namespace

TEST_F(PictureToolsTest, TheWorkAreaScrollsOnlyForAFrameBeyondTheViewport)
{
    // The work area is at least 12840 × 9945 units; otherwise it is the frame plus 60 units. A
    // frame of 852 pixels is 12780 units, which fits, so neither bar is enabled.
    frm图像剪裁 &fits = openWith(quarters(50, 50), 852, 659);
    EXPECT_FALSE(fits.scrW->isEnabled());
    EXPECT_FALSE(fits.scrH->isEnabled());
    EXPECT_EQ(fits.picPic->workSize(), QSizeF(12840, 9945));
    frm图像剪裁::unload();
    platform::flushUnloadedForms();

    frm图像剪裁 &wide = openWith(quarters(50, 50), 853, 659);
    // At 853 pixels the frame is 12795 units, so the work area is 12855, 15 units wider than the
    // minimum, and scrW's maximum is 15. The frame sits 30 units in, centred vertically: (9945 −
    // 9885) / 2 = 30.
    EXPECT_EQ(wide.picPic->workSize(), QSizeF(12855, 9945));
    EXPECT_TRUE(wide.scrW->isEnabled());
    EXPECT_FALSE(wide.scrH->isEnabled());
    EXPECT_EQ(wide.scrW->maximum(), 15);
    EXPECT_EQ(wide.scrW->pageStep(), 500);
    EXPECT_EQ(wide.picPic->shaCut, QRectF(30, (9945 - 9885) / 2.0, 12795, 9885));
    // The bar moves the work area, in pixels.
    wide.scrW->setValue(15);
    // A bar value of 15 moves the canvas one pixel left.
    EXPECT_EQ(wide.picPic->x(), -1);
}

TEST_F(PictureToolsTest, OpeningFitsTheFramePictureAndDefaultBackground)
{
    frm图像剪裁 &w = openWith(quarters(1200, 900), 500, 500);
    const picture_tools::CropCanvas &c = *w.picPic;
    // The 500-pixel square frame is 7500 units, centred in the work area. The 1200 × 900 picture
    // is scaled to the frame's width while keeping 4:3, so it is 7500 × 5625 units, also centred.
    EXPECT_EQ(c.shaCut, QRectF((12840 - 7500) / 2.0, (9945 - 7500) / 2.0, 7500, 7500));
    EXPECT_EQ(c.imgPic.rect, QRectF((12840 - 7500) / 2.0, (9945 - 5625) / 2.0, 7500, 5625));
    EXPECT_EQ(w.labImgW->text(), QStringLiteral("7500"));
    EXPECT_EQ(w.labImgH->text(), QStringLiteral("5625"));
    EXPECT_EQ(w.mintTurns, 0);
    // The default tile: 80 x 80 speckles over the 500 x 500 frame, 7 x 7 tiles.
    EXPECT_EQ(c.imgBack0.picture.size(), QSize(80, 80));
    // An 80-pixel tile over a 500-pixel frame needs ceil(500 / 80) = 7 tiles a side, 49 in all.
    EXPECT_EQ(c.tileCount(), 49);
    const QImage shot = c.capture();
    ASSERT_EQ(shot.size(), QSize(500, 500));
    // Pixel (3, 3) is above the picture, which starts (7500 − 5625) / 2 = 937.5 units, or 62.5
    // pixels, below the frame's top edge.
    EXPECT_TRUE(isSpeckleGrey(shot.pixel(3, 3)));        // above the picture
    EXPECT_EQ(QColor(shot.pixel(10, 100)), QColor(200, 30, 30)); // the picture's top-left quarter
}

TEST_F(PictureToolsTest, TheTurnButtonsShowTheirIconAndCaptionWhole)
{
    frm图像剪裁 &w = openWith(quarters(200, 100), 500, 500);
    // At 96 DPI and at 120 DPI, where a pixel is 1.25 device pixels.
    for (const qreal ratio : {1.0, 1.25})
    for (QToolButton *b : {w.cmdLeft, w.cmdRight}) {
        SCOPED_TRACE(ratio);
        // The button's picture: the blue turn arrow in its upper part, the dark caption below
        // it, and nothing drawn on the button's top or bottom rows (nothing cut there).
        QImage shot(b->size() * ratio, QImage::Format_RGB32);
        shot.setDevicePixelRatio(ratio);
        shot.fill(b->palette().color(QPalette::Window));
        b->render(&shot);
        auto inkIn = [&](int top, int bottom, auto isInk) {
            int n = 0;
            for (int y = top; y < bottom; ++y)
                for (int x = 0; x < shot.width(); ++x)
                    n += isInk(shot.pixelColor(x, y)) ? 1 : 0;
            return n;
        };
        auto blue = [](QColor c) { return c.blue() > c.red() + 40; };
        auto dark = [](QColor c) { return c.lightness() < 100; };
        const int h = shot.height();
        EXPECT_GT(inkIn(0, h / 2, blue), 10) << b->text().toStdString();
        EXPECT_GT(inkIn(h / 2, h, dark), 10) << b->text().toStdString();
        EXPECT_EQ(inkIn(0, 1, blue) + inkIn(h - 1, h, dark), 0) << b->text().toStdString();
        // The arrow is whole and of a size to be seen: its ink spans at least 10 of the button's
        // pixels across and 7 down, clear of the button's top edge.
        QRect arrow;
        // Takes the bounding box of blue pixels in the top half plus four rows, which is where the
        // arrow is drawn.
        for (int y = 0; y < h / 2 + 4; ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (blue(shot.pixelColor(x, y)))
                    arrow |= QRect(x, y, 1, 1);
        EXPECT_GE(arrow.width(), int(10 * ratio));
        EXPECT_GE(arrow.height(), int(7 * ratio));
        EXPECT_GE(arrow.top(), 2);
        EXPECT_EQ(b->text(), b == w.cmdLeft ? QStringLiteral("左旋 90度") : QStringLiteral("右旋 90度"));
    }
}

TEST_F(PictureToolsTest, OpeningWithoutACallerCodeOrNumbersShowsNoPictureAtTheDesignFrame)
{
    // With these arguments no picture is loaded, and the frame keeps a design size of 2250 units,
    // or 150 pixels, a side.
    request(QStringLiteral("7"), QStringLiteral("0"), QStringLiteral("abc"),
            pictureFile(quarters(100, 100), QStringLiteral("p.bmp")));
    frm图像剪裁 &w = frm图像剪裁::instance();
    EXPECT_TRUE(w.picPic->imgPic.picture.isNull());
    EXPECT_EQ(w.picPic->shaCut.size(), QSizeF(2250, 2250));
}

TEST_F(PictureToolsTest, TilesRepeatFromTheFrameCornerWithTheLastOnesCut)
{
    QImage tile = quarters(100, 100);
    core::mainform::imgBack.set(tile);
    // A 100-pixel tile over a 250 × 120 frame gives three columns, the last 750 units (50 pixels)
    // wide, and two rows, the last 300 units (20 pixels) high.
    request(QStringLiteral("99"), QStringLiteral("250"), QStringLiteral("120"), QString());
    frm图像剪裁 &w = frm图像剪裁::instance();
    const picture_tools::CropCanvas &c = *w.picPic;
    EXPECT_EQ(c.tileColumns.count, 3);
    EXPECT_EQ(c.tileColumns.last, 750);
    EXPECT_EQ(c.tileRows.count, 2);
    EXPECT_EQ(c.tileRows.last, 300);
    const QImage shot = c.capture();
    ASSERT_EQ(shot.size(), QSize(250, 120));
    // Tiles start at the frame's corner, so the cut bottom-right tile shows the tile's own
    // top-left 50 × 20.
    EXPECT_EQ(rgb(shot.copy(200, 100, 50, 20)), rgb(tile.copy(0, 0, 50, 20))); // the cut corner tile
    EXPECT_EQ(rgb(shot.copy(100, 0, 100, 100)), rgb(tile));

    frm图像剪裁::unload();
    platform::flushUnloadedForms();
    // A 400-pixel tile covers the whole frame, so there is a single tile clipped to the frame's
    // 3750 × 1800 units.
    core::mainform::imgBack.set(quarters(400, 400));
    frm图像剪裁 &big = frm图像剪裁::instance();
    EXPECT_EQ(big.picPic->tileCount(), 1);
    EXPECT_EQ(big.picPic->imgBack0.rect.size(), QSizeF(3750, 1800));
}

TEST_F(PictureToolsTest, ConfirmReplacesTheFileWithAJpegOfTheTargetSize)
{
    frm图像剪裁 &w = openWith(quarters(1200, 900), 500, 300);
    // Confirming replaces the old bytes with a JPEG at the target pixel size, sets element 1 to
    // "1" and unloads the dialog.
    testsupport::writeBytes(output(), "old");
    w.cmdOK_Click();
    EXPECT_EQ(gstrCropPara(1), QStringLiteral("1"));
    const QImage jpeg(output(), "JPG");
    EXPECT_EQ(jpeg.size(), QSize(500, 300));
    EXPECT_FALSE(frm图像剪裁::exists());
    EXPECT_TRUE(env().messageBox.shown.empty());
    // The frame's work file stays in the user's temporary folder.
    EXPECT_TRUE(QFile::exists(picture_tools::ConfirmWorkFile()));
}

TEST_F(PictureToolsTest, AJpegThatCannotBeWrittenIsReportedAndKeepsTheOldFile)
{
    openWith(quarters(100, 100), 100, 100);
    // Element 5 is the output path; this one is in a folder that does not exist, so the save fails
    // with a critical message and element 1 stays "0".
    gstrCropPara(5) = core::paths::join(gstrUserPath, QStringLiteral("\\missing\\out.jpg"));
    frm图像剪裁::instance().cmdOK_Click();
    EXPECT_EQ(gstrCropPara(1), QStringLiteral("0"));
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_EQ(env().messageBox.shown[0].text, QStringLiteral("遇到意外错误！"));
    EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("提示"));
    EXPECT_EQ(env().messageBox.shown[0].icon(), platform::vbCritical);
}

TEST_F(PictureToolsTest, CancelAndTheCloseKeyWriteNothing)
{
    // Cancel and the close box both leave element 1 at "0" and write no output file.
    for (bool closeKey : {false, true}) {
        frm图像剪裁 &w = openWith(quarters(300, 300), 200, 200);
        if (closeKey) {
            w.close();
        } else {
            w.cmdCancel_Click();
        }
        platform::flushUnloadedForms();
        EXPECT_FALSE(frm图像剪裁::exists());
        EXPECT_EQ(gstrCropPara(1), QStringLiteral("0"));
        EXPECT_FALSE(QFile::exists(output()));
    }
}

TEST_F(PictureToolsTest, ConfirmingWhilePreviewingGivesTheSamePicture)
{
    // TEMP points at the install folder so the work files go there. The preview writes no preview
    // work file, and confirming during the preview gives the plain result to within 2 per channel,
    // allowing for JPEG loss.
    qputenv("TEMP", QDir(installDir()).absolutePath().toLocal8Bit());
    openWith(quarters(900, 700), 400, 300).cmdOK_Click();
    const QImage plain(output(), "JPG");

    frm图像剪裁 &w = openWith(quarters(900, 700), 400, 300);
    w.imgView_Click();
    EXPECT_FALSE(w.picPic->shaCutVisible);
    EXPECT_FALSE(w.picPic->imgPic.visible);
    EXPECT_TRUE(w.picPic->imgViewSelect.visible);
    EXPECT_EQ(w.picPic->imgViewSelect.rect, w.picPic->shaCut);
    EXPECT_TRUE(w.imgView->isHidden());
    EXPECT_FALSE(w.imgCancelView->isHidden());
    EXPECT_FALSE(QFile::exists(picture_tools::PreviewWorkFile()));
    w.cmdOK_Click();
    const QImage previewed(output(), "JPG");
    ASSERT_EQ(previewed.size(), plain.size());
    EXPECT_LE(maxDifference(plain, previewed), 2);
    qunsetenv("TEMP");
}

TEST_F(PictureToolsTest, LeavingThePreviewShowsFrameAndPictureAgain)
{
    frm图像剪裁 &w = openWith(quarters(300, 300), 200, 200);
    w.imgView_Click();
    // Zooming under the preview must not end it; the preview selection stays visible.
    w.imgZoomIn_Click(); // the tools stay usable under the preview
    EXPECT_TRUE(w.picPic->imgViewSelect.visible);
    // Leaving the preview clears its picture, so it holds no stale image for the next preview.
    w.imgCancelView_Click();
    EXPECT_TRUE(w.picPic->shaCutVisible);
    EXPECT_TRUE(w.picPic->imgPic.visible);
    EXPECT_FALSE(w.picPic->imgViewSelect.visible);
    EXPECT_TRUE(w.picPic->imgViewSelect.picture.isNull());
    EXPECT_FALSE(w.imgView->isHidden());
    EXPECT_TRUE(w.imgCancelView->isHidden());
}

TEST_F(PictureToolsTest, QuarterTurnsReloadTheFileAndReduceLargeResults)
{
    // Turning a 400 × 1500 picture right gives 1500 × 400 pixels, which is shown reduced to 600 ×
    // 160 pixels (9000 × 2400 units) and centred across the work area. The turned picture is
    // written to a work file.
    frm图像剪裁 &tall = openWith(quarters(400, 1500), 300, 300, QStringLiteral("tall.bmp"));
    tall.cmdRight_Click();
    EXPECT_EQ(tall.picPic->imgPic.picture.size(), QSize(1500, 400));
    EXPECT_EQ(tall.picPic->imgPic.rect.size(), QSizeF(9000, 2400)); // 600 x 160 pixels
    EXPECT_EQ(tall.labImgW->text(), QStringLiteral("9000"));
    EXPECT_EQ(tall.picPic->imgPic.rect.left(), (12840 - 9000) / 2.0);
    EXPECT_TRUE(QFile::exists(picture_tools::TurnedPictureFile()));
    frm图像剪裁::unload();
    platform::flushUnloadedForms();

    // Turning 1200 × 400 left gives 400 × 1200 pixels, shown at 6000 × 18000 units, and the
    // counter goes to −1.
    frm图像剪裁 &wide = openWith(quarters(1200, 400), 300, 300, QStringLiteral("wide.bmp"));
    wide.cmdLeft_Click();
    EXPECT_EQ(wide.picPic->imgPic.rect.size(), QSizeF(6000, 18000)); // 400 x 1200 pixels
    EXPECT_EQ(wide.mintTurns, -1);
}

TEST_F(PictureToolsTest, TurnsShareOneCounterAndFourRestoreTheFile)
{
    const QImage source = quarters(60, 40);
    frm图像剪裁 &w = openWith(source, 300, 300);
    // Four right turns bring the counter back to 0 and the picture back to the source, pixel for
    // pixel.
    for (int i = 0; i < 4; ++i)
        w.cmdRight_Click();
    EXPECT_EQ(w.mintTurns, 0);
    EXPECT_EQ(rgb(w.picPic->imgPic.picture), rgb(source));

    w.cmdRight_Click();
    w.cmdRight_Click();
    // Right, right, then left nets one quarter turn: counter 1, the source rotated 90°.
    w.cmdLeft_Click();
    EXPECT_EQ(w.mintTurns, 1);
    EXPECT_EQ(rgb(w.picPic->imgPic.picture), rgb(source.transformed(QTransform().rotate(90))));
}

TEST_F(PictureToolsTest, ATurnShowsTheWaitingPanelAndAFailingOneEndsSilently)
{
    frm图像剪裁 &w = openWith(quarters(60, 40), 300, 300);
    bool waitingShown = false, buttonDisabled = false;
    // The slot runs mid-turn when InitProgress fires, recording whether the waiting panel is
    // visible and the button disabled at that moment.
    QObject::connect(&w.mProcess, &core::cDIBProcess::InitProgress, [&] {
        waitingShown = w.picWaiting->isVisibleTo(&w);
        buttonDisabled = !w.cmdRight->isEnabled();
    });
    w.cmdRight_Click();
    EXPECT_TRUE(waitingShown);
    EXPECT_EQ(w.picWaiting->text(), QStringLiteral("正在处理图像数据，请您稍候..."));
    EXPECT_TRUE(buttonDisabled);
    EXPECT_FALSE(w.picWaiting->isVisibleTo(&w));

    const QRectF before = w.picPic->imgPic.rect;
    // Deleting the source file (element 4) makes the next turn fail. The picture and counter stay
    // as they were, the button is enabled again, the panel is hidden and no message is shown.
    QFile::remove(gstrCropPara(4));
    w.cmdLeft_Click();
    EXPECT_TRUE(w.cmdLeft->isEnabled());
    EXPECT_FALSE(w.picWaiting->isVisibleTo(&w));
    EXPECT_EQ(w.picPic->imgPic.rect, before);
    EXPECT_EQ(w.mintTurns, 1);
    EXPECT_TRUE(env().messageBox.shown.empty());
}

TEST_F(PictureToolsTest, ZoomAndSliderRecentreThePicture)
{
    frm图像剪裁 &w = openWith(quarters(200, 100), 500, 500);
    const QRectF start = w.picPic->imgPic.rect;
    // A 10-step move made before the zoom is undone, because the zoom recentres the picture on its
    // starting centre.
    w.cobMoveStep->setCurrentText(QStringLiteral("10"));
    w.imgRight_Click(); // lost by the zoom
    w.cobStep->setCurrentText(QStringLiteral("2"));
    w.imgZoomIn_Click();
    EXPECT_EQ(w.picPic->imgPic.rect.size(), start.size() * 2);
    EXPECT_EQ(w.picPic->imgPic.rect.center(), start.center());
    // The slider shows the zoom relative to the reference size: 0 at 100%, 100 at 200%, and
    // clamped at 100 for 400%. 200% divided by 1.25 is 160%, which shows as 60.
    EXPECT_EQ(w.sli1->value(), 100); // the slider follows the zoom: 200 % of the reference
    w.imgZoomIn_Click();
    EXPECT_EQ(w.sli1->value(), 100); // 400 % stays at the slider's end
    EXPECT_EQ(w.picPic->imgPic.rect.size(), start.size() * 4);
    w.imgZoomOut_Click();
    w.cobStep->setCurrentText(QStringLiteral("1.25"));
    w.imgZoomOut_Click();
    EXPECT_EQ(w.sli1->value(), 60);
    EXPECT_EQ(w.picPic->imgPic.rect.size(), start.size() * 1.6); // following it moved nothing
    // Zooming by 1.25 and then out by 2 returns to 100%, the starting rect exactly.
    w.imgZoomIn_Click();
    w.cobStep->setCurrentText(QStringLiteral("2"));
    w.imgZoomOut_Click();
    EXPECT_EQ(w.picPic->imgPic.rect, start);
    EXPECT_EQ(w.sli1->value(), 0);

    // A step of 0, a negative step or a non-number changes nothing in either direction.
    for (const char *bad : {"0", "-1", "x"}) {
        w.cobStep->setCurrentText(QString::fromUtf8(bad));
        w.imgZoomIn_Click();
        w.imgZoomOut_Click();
        EXPECT_EQ(w.picPic->imgPic.rect, start) << bad;
    }

    // The slider sets size = reference × (1 + value / 100), so −100 gives a zero size and 100
    // doubles it, about the same centre.
    w.sli1->setValue(-100);
    EXPECT_EQ(w.picPic->imgPic.rect.size(), QSizeF(0, 0));
    w.sli1->setValue(100);
    EXPECT_EQ(w.picPic->imgPic.rect.size(), start.size() * 2);
    EXPECT_EQ(w.picPic->imgPic.rect.center(), start.center());
    // A turn sets a new reference size, and the slider shows it.
    w.cmdRight_Click();
    EXPECT_EQ(w.sli1->value(), 0);
    w.sli1->setValue(0);
    EXPECT_EQ(w.picPic->imgPic.rect.size(), QSizeF(1500, 3000));
}

TEST_F(PictureToolsTest, MovesFollowTheStepInMillimetres)
{
    frm图像剪裁 &w = openWith(quarters(200, 100), 500, 500);
    const QPointF start = w.picPic->imgPic.rect.topLeft();
    // A step of 0.5 mm moves 28 units right. A step of −2 moves "down" by −114 units, that is,
    // upward. Left and up with −2 then add 114 right and 114 down, so the offset is 28 + 114 = 142
    // across and 0 down.
    w.cobMoveStep->setCurrentText(QStringLiteral("0.5"));
    w.imgRight_Click();
    EXPECT_EQ(w.picPic->imgPic.rect.topLeft(), start + QPointF(28, 0));
    w.cobMoveStep->setCurrentText(QStringLiteral("-2"));
    w.imgDown_Click();
    EXPECT_EQ(w.picPic->imgPic.rect.topLeft(), start + QPointF(28, -114));
    w.imgLeft_Click();
    w.imgUp_Click();
    EXPECT_EQ(w.picPic->imgPic.rect.topLeft(), start + QPointF(142, 0));
    // A step that is not a number leaves the picture where it is.
    w.cobMoveStep->setCurrentText(QStringLiteral("abc"));
    w.imgLeft_Click();
    EXPECT_EQ(w.picPic->imgPic.rect.topLeft(), start + QPointF(142, 0));
}

TEST_F(PictureToolsTest, DragPutsThePictureCentreUnderThePointerUnlessItCoversTheFrame)
{
    frm图像剪裁 &w = openWith(quarters(200, 100), 500, 500);
    QRectF &r = w.picPic->imgPic.rect;
    const QRectF start = r;
    // Through the canvas: press on the picture's top-left part, move, release.
    const QPointF press = (start.topLeft() + QPointF(300, 300)) / 15.0;
    QMouseEvent down(QEvent::MouseButtonPress, press, press, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.picPic, &down);
    EXPECT_TRUE(w.mblnDragging);
    QMouseEvent move(QEvent::MouseMove, press, press, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.picPic, &move);
    // One move puts the picture's centre under the pointer.
    EXPECT_EQ(r.center(), start.topLeft() + QPointF(300, 300));
    QMouseEvent up(QEvent::MouseButtonRelease, press, press, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.picPic, &up);
    EXPECT_FALSE(w.mblnDragging);

    // Once the picture is stretched onto the frame, a mouse-down no longer starts a drag.
    w.imgAutoFit_Click();
    w.imgPic_MouseDown(Qt::LeftButton, 10, 10);
    EXPECT_FALSE(w.mblnDragging);
}

TEST_F(PictureToolsTest, TheFitToggleStretchesOntoTheFrameAndPutsTheGeometryBack)
{
    frm图像剪裁 &w = openWith(quarters(200, 100), 500, 400);
    w.cobMoveStep->setCurrentText(QStringLiteral("5"));
    w.imgDown_Click();
    const QRectF before = w.picPic->imgPic.rect;
    // The fit stretches the picture onto the frame's rect, and switching it off restores the rect
    // as it was before, including the earlier move.
    w.imgAutoFit_Click();
    EXPECT_EQ(w.picPic->imgPic.rect, w.picPic->shaCut);
    EXPECT_TRUE(w.imgAutoFit->isHidden());
    EXPECT_FALSE(w.imgNotAutoFit->isHidden());
    EXPECT_EQ(w.labW->text(), QStringLiteral("3000"));
    w.imgNotAutoFit_Click();
    EXPECT_EQ(w.picPic->imgPic.rect, before);
    EXPECT_FALSE(w.imgAutoFit->isHidden());
    EXPECT_TRUE(w.imgNotAutoFit->isHidden());
}

TEST_F(PictureToolsTest, ABackgroundConfirmedIsRemembered)
{
    const QImage chosen = quarters(30, 30);
    const QString file = pictureFile(chosen, QStringLiteral("back.bmp"));
    env().dialogs.openAnswers.push_back(file);
    QStringList seen;
    // This runs when the gallery opens modally; it records the hand-off the crop dialog filled in
    // and then searches for an own file, which takes the queued answer.
    platform::FormBase::setModalHandler([&](platform::FormBase &f) {
        if (auto *g = dynamic_cast<frm选择背景 *>(&f)) {
            seen = gstrImgPara.toList();
            g->cmdSearch_Click();
        }
    });
    frm图像剪裁 &w = openWith(quarters(50, 50), 200, 200);
    w.imgSelectBack_Click();
    EXPECT_EQ(seen, (QStringList{"1", "0", "0", ""}));
    EXPECT_EQ(env().dialogs.openRequests.at(0).filter, QStringLiteral("图像文件(*.jpg;*.gif;*.bmp)|*.jpg;*.gif;*.bmp"));
    EXPECT_EQ(w.picPic->imgBack0.picture.size(), QSize(30, 30));
    // A 30-pixel tile over a 200-pixel frame needs ceil(200 / 30) = 7 columns.
    EXPECT_EQ(w.picPic->tileColumns.count, 7);
    // Only confirming the crop dialog stores the chosen background in core::mainform::imgBack.
    w.cmdOK_Click();
    EXPECT_EQ(rgb(core::mainform::imgBack.value()), rgb(chosen));
}

TEST_F(PictureToolsTest, TheGalleryHandsOverTheSelectedTile)
{
    QImage tile;
    int shown = 0;
    platform::FormBase::setModalHandler([&](platform::FormBase &f) {
        if (auto *g = dynamic_cast<frm选择背景 *>(&f)) {
            ++shown;
            g->imgBack_Click(15);
            tile = g->imgBack[15]->pixmap().toImage();
            g->cmdOK_Click();
        }
    });
    frm图像剪裁 &w = openWith(quarters(50, 50), 200, 200);
    w.imgSelectBack_Click();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(frm选择背景::exists());
    EXPECT_EQ(gstrImgPara(1), QStringLiteral("1"));
    EXPECT_EQ(w.picPic->imgBack0.picture, tile);
    // Texture 15 is 66 pixels square, so ceil(200 / 66) = 4 a side, 16 tiles.
    EXPECT_EQ(w.picPic->imgBack0.picture.size(), QSize(66, 66));
    EXPECT_EQ(w.picPic->tileCount(), 16);
}

TEST_F(PictureToolsTest, ABackgroundPickedThenCancelledIsNotRemembered)
{
    env().dialogs.openAnswers.push_back(pictureFile(quarters(30, 30), QStringLiteral("back.bmp")));
    platform::FormBase::setModalHandler([&](platform::FormBase &f) {
        if (auto *g = dynamic_cast<frm选择背景 *>(&f))
            g->cmdSearch_Click();
    });
    frm图像剪裁 &w = openWith(quarters(50, 50), 200, 200);
    w.imgSelectBack_Click();
    // Cancel keeps the default pattern, not the background picked through the gallery.
    w.cmdCancel_Click();
    EXPECT_EQ(core::mainform::imgBack.value(), core::mainform::backPatternPicture());
}

TEST_F(PictureToolsTest, AGalleryCancelledChangesNothing)
{
    platform::FormBase::setModalHandler([&](platform::FormBase &f) {
        if (auto *g = dynamic_cast<frm选择背景 *>(&f))
            g->cmdCancel_Click();
    });
    frm图像剪裁 &w = openWith(quarters(50, 50), 200, 200);
    w.imgSelectBack_Click();
    EXPECT_EQ(gstrImgPara(1), QStringLiteral("0"));
    EXPECT_EQ(w.picPic->imgBack0.picture, core::mainform::backPatternPicture());
    // The default 80-pixel pattern over a 200-pixel frame gives 3 × 3 = 9 tiles.
    EXPECT_EQ(w.picPic->tileCount(), 9);
}

TEST_F(PictureToolsTest, ABackgroundRemovedStaysRemovedEvenWhenCancelled)
{
    frm图像剪裁 &w = openWith(quarters(50, 50), 200, 200);
    // Removing the background clears core::mainform::imgBack at once, leaving no tiles and a white
    // canvas. Cancel does not restore it, so the next opening is white too.
    w.imgDelBack_Click();
    EXPECT_TRUE(core::mainform::imgBack.value().isNull());
    EXPECT_EQ(w.picPic->tileCount(), 0);
    EXPECT_EQ(QColor(w.picPic->capture().pixel(0, 0)), QColor(Qt::white));
    w.cmdCancel_Click();
    platform::flushUnloadedForms();

    frm图像剪裁 &again = openWith(quarters(50, 50), 200, 200);
    EXPECT_EQ(again.picPic->tileCount(), 0);
    EXPECT_EQ(QColor(again.picPic->capture().pixel(0, 0)), QColor(Qt::white));
}

TEST_F(PictureToolsTest, ScreenshotOfTheDialogOnASamplePicture)
{
    frm图像剪裁 &w = openWith(quarters(900, 700), 500, 400);
    w.show();
    testsupport::saveShot(&w, QStringLiteral("crop_dialog"));
    w.imgView_Click();
    testsupport::saveShot(&w, QStringLiteral("crop_dialog_preview"));
    w.imgCancelView_Click();
    // The preview round trip leaves the dialog at its fixed size, frameless and with its title.
    EXPECT_EQ(w.size(), QSize(1024, 746));
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("图像剪载"));
}
