// The picture editor's operations: open, crop, merge and save; move and zoom; the overlay tools;
// the note's millimetre boxes; the advert strips.
#include "core/picturefile.h"
#include "picture_tools/editorlogic.h"
#include "picture_tools/frm图像编辑.h"
#include "picture_tools/pictureio.h"
#include "platform/testing/fake_browser.h"
#include "tests/picture_tools/picture_tools_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSlider>
#include <QToolButton>

namespace ed = picture_tools::editor;

namespace {

// Drives the editor form through its event handlers, with fake browsers and dialog answers queued
// in the fixture's environment. SetUp unsets TEMP so that work files land in the program's data
// folder, which it creates. TearDown unloads the form so the next test gets a fresh one, and
// restores TEMP only if it was set before.
class EditorOpsTest : public picturetest::PictureToolsTest {
protected:
    void SetUp() override
    {
        PictureToolsTest::SetUp();
        browsers = std::make_unique<platform::fakes::FakeBrowsers>();
        QDir().mkpath(core::paths::app(QStringLiteral("\\data")));
        m_temp = qgetenv("TEMP");
        qunsetenv("TEMP");
    }
    void TearDown() override
    {
        frm图像编辑::unload();
        platform::flushUnloadedForms();
        browsers.reset();
        if (!m_temp.isNull())
            qputenv("TEMP", m_temp);
        PictureToolsTest::TearDown();
    }
    // Each call returns the form instance that TearDown unloads, so a test's calls all act on one
    // form.
    frm图像编辑 &editor() { return frm图像编辑::instance(); }
    // Opens a picture through the toolbar.
    void open(const QImage &image, const QString &name = QStringLiteral("pic.bmp"))
    {
        // The fake open dialog answers with the next queued path. With nothing queued it acts as
        // cancelled, which later tests rely on.
        env().dialogs.openAnswers.push_back(pictureFile(image, name));
        editor().tooPic_ButtonClick(QStringLiteral("Open"));
    }
    // Picks a preset of the size list as the user does.
    void preset(int entry)
    {
        // Setting the index alone does not apply the preset; the click handler must run after it,
        // as the user's pick would.
        editor().cobSetSize->setCurrentIndex(entry);
        editor().cobSetSize_Click();
    }
    QImage saveAs(const QString &name)
    {
        // The editor writes under the JPEG name derived from the chosen path, so the picture is
        // read back from that name rather than from path.
        const QString path = core::paths::join(gstrUserPath, name);
        env().dialogs.saveAnswers.push_back(path);
        editor().tooPic_ButtonClick(QStringLiteral("Save"));
        return QImage(ed::JpegFileName(path));
    }
    std::unique_ptr<platform::fakes::FakeBrowsers> browsers;
    QByteArray m_temp;
};

QColor centre(const QImage &image) { return image.pixelColor(image.width() / 2, image.height() / 2); }

// Colours count as equal when each channel is within the tolerance, which absorbs JPEG loss in
// saved files.
bool near(const QColor &a, const QColor &b, int tolerance = 24)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Whether a picture holds pixels of a colour (the watermark's text).
bool holds(const QImage &image, const QColor &colour)
{
    // Scans row by row and stops at the first pixel within 40 on every channel, so a single pixel
    // of the text is enough.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (near(image.pixelColor(x, y), colour, 40))
                return true;
    return false;
}

TEST_F(EditorOpsTest, OpenShowsThePictureAtItsOwnSizeAndChoosesTheFrameByShape)
{
    struct Case {
        int w, h, entry;
    };
    // Landscape picks entry 1, portrait entry 2 and a square entry 0. Each picture is shown at its
    // own pixel size, centred across the canvas, with its width reported in twips (800 gives
    // 12000) and the zoom slider at 0.
    for (const Case &c : {Case{800, 600, 1}, Case{600, 800, 2}, Case{700, 700, 0}}) {
        open(picturetest::quarters(c.w, c.h));
        frm图像编辑 &e = editor();
        EXPECT_EQ(e.cobSetSize->currentIndex(), c.entry);
        EXPECT_EQ(e.imgPic->size(), QSize(c.w, c.h));
        EXPECT_EQ(e.imgPic->x(), (e.picPic->width() - c.w) / 2);
        EXPECT_EQ(e.labImgW->text(), QString::number(c.w * 15));
        EXPECT_EQ(e.sli1->value(), 0);
    }
    const QString path = core::paths::join(gstrUserPath, QStringLiteral("pic.bmp"));
    // The title and the path label carry the full opened path, and the next Open dialog proposes
    // it.
    EXPECT_EQ(editor().windowTitle(), QStringLiteral("图像编辑[") + path + QStringLiteral("]"));
    EXPECT_EQ(editor().labOpenPath->text(), path);
    // The next open proposes the last picture.
    EXPECT_EQ(env().dialogs.openRequests.back().fileName, path);

    // A cancelled dialog changes nothing and says nothing; a file that is no picture changes
    // nothing and is named in a message.
    const QSize before = editor().imgPic->size();
    // Nothing is queued, so this Open is cancelled.
    editor().tooPic_ButtonClick(QStringLiteral("Open"));
    EXPECT_TRUE(env().messageBox.shown.empty());
    QFile bad(core::paths::join(gstrUserPath, QStringLiteral("bad.jpg")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    // A .jpg file holding plain text fails to load: the shown picture keeps its size and one
    // message names the file.
    env().dialogs.openAnswers.push_back(bad.fileName());
    editor().tooPic_ButtonClick(QStringLiteral("Open"));
    EXPECT_EQ(editor().imgPic->size(), before);
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_EQ(env().messageBox.shown[0].text, core::notPictureMessage(bad.fileName()));
}

TEST_F(EditorOpsTest, CropMergeAndSaveGiveTheFramesPixels)
{
    frm图像编辑 &e = editor();
    // A red picture smaller than the frame: its surroundings are the canvas colour.
    QImage red(300, 300, QImage::Format_RGB32);
    red.fill(QColor(220, 20, 20));
    open(red);
    preset(3);
    ASSERT_EQ(e.shaCut->size(), QSize(500, 500));
    e.txtMark[0]->setText(QStringLiteral("水印水印水印"));
    e.labWaterMark[0]->setForeColour(0x00FF00u); // green text
    // The watermark sits 20 pixels inside the frame's top-left corner, so its green text must
    // appear in the saved file's top-left 250 x 120 area.
    e.labWaterMark[0]->move(e.shaCut->x() + 20, e.shaCut->y() + 20);

    const QImage saved = saveAs(QStringLiteral("first"));
    ASSERT_EQ(saved.size(), QSize(500, 500));
    EXPECT_TRUE(near(centre(saved), QColor(220, 20, 20)));
    EXPECT_TRUE(near(saved.pixelColor(5, 490), e.picPic->palette().color(QPalette::Window)));
    EXPECT_TRUE(holds(saved.copy(0, 0, 250, 120), QColor(0, 255, 0)));

    // A laid border stays a separate layer through a crop.
    QImage frameBorder(50, 50, QImage::Format_ARGB32);
    frameBorder.fill(Qt::transparent);
    for (int i = 0; i < 50; ++i)
        for (int j : {0, 1, 48, 49}) {
            frameBorder.setPixelColor(i, j, QColor(0, 0, 255));
            frameBorder.setPixelColor(j, i, QColor(0, 0, 255));
        }
    env().dialogs.openAnswers.push_back(pictureFile(frameBorder, QStringLiteral("frame.png")));
    e.imgSetBorder_Click();
    ASSERT_EQ(e.labBorder->text(), QStringLiteral("0"));

    // Cropping replaces the picture with the frame's 500 x 500 area of the picture alone. The
    // border, watermark and inserted-picture layers stay shown above it, but their pixels are not
    // in it, and no tx.bmp is left in the data folder.
    e.imgCutPic_Click();
    EXPECT_FALSE(e.imgBorder->isHidden());
    EXPECT_FALSE(near(e.imgPic->picture().pixelColor(1, 250), QColor(0, 0, 255)));
    EXPECT_EQ(e.imgPic->geometry(), e.shaCut->geometry());
    EXPECT_EQ(e.imgPic->picture().size(), QSize(500, 500));
    EXPECT_FALSE(holds(e.imgPic->picture().copy(0, 0, 250, 120), QColor(0, 255, 0)));
    EXPECT_FALSE(e.labWaterMark[0]->isHidden());
    EXPECT_FALSE(e.imgAddPic->isHidden());
    EXPECT_EQ(e.labImgW->text(), QStringLiteral("7500"));
    EXPECT_FALSE(QFile::exists(core::paths::app(QStringLiteral("\\data\\tx.bmp"))));

    // Merging flattens the layers into the picture: the border's blue edge and the green text now
    // sit in its pixels. The watermark box is emptied and its label hidden, the three layer flags
    // go back to 1, and the border button is set for adding again.
    e.imgHBPic_Click();
    EXPECT_TRUE(near(e.imgPic->picture().pixelColor(1, 250), QColor(0, 0, 255)));
    EXPECT_TRUE(e.imgBorder->isHidden());
    EXPECT_EQ(e.imgPic->picture().size(), QSize(500, 500));
    EXPECT_TRUE(holds(e.imgPic->picture().copy(0, 0, 250, 120), QColor(0, 255, 0)));
    EXPECT_EQ(e.txtMark[0]->text(), QString());
    EXPECT_TRUE(e.labWaterMark[0]->isHidden());
    for (QLabel *l : {e.labBorder, e.labPicture, e.labMyText})
        EXPECT_EQ(l->text(), QStringLiteral("1"));
    EXPECT_EQ(frm图像编辑::buttonKey(e.imgSetBorder), QStringLiteral("AddBorder"));
}

// The note stays on the canvas through a crop, with its panel open or closed (closing the panel
// turns the note tool back to "add" but leaves the note shown), and a save then holds it; a
// merge takes it into the picture and removes it from the canvas.
TEST_F(EditorOpsTest, ANoteStaysOnTheCanvasThroughACropAndIsSaved)
{
    const QColor blue(20, 40, 200), yellow(255, 255, 0);
    // The form is unloaded at the end of each pass, so the second pass, with the note panel
    // closed, starts from a fresh form.
    for (const bool panelClosed : {false, true}) {
        frm图像编辑 &e = editor();
        QImage picture(600, 600, QImage::Format_RGB32);
        picture.fill(blue);
        open(picture);
        preset(3);
        e.imgText_Click();
        e.txtNote->setPlainText(QStringLiteral("包邮"));
        // The test expects this background value to show as yellow, both on the canvas and in the
        // saved file.
        e.labWaterMark[2]->setBackColour(0x0000FFFFu);
        if (panelClosed)
            e.cmdCloseAddText_Click();
        ASSERT_FALSE(e.labWaterMark[2]->isHidden());
        // a point of the note's own background, in the frame and on the canvas
        const QPoint onCanvas = e.labWaterMark[2]->geometry().bottomRight() - QPoint(4, 4);
        const QPoint inFrame = onCanvas - e.shaCut->pos();

        e.imgCutPic_Click();
        EXPECT_FALSE(e.labWaterMark[2]->isHidden()) << panelClosed;
        EXPECT_EQ(e.picAddText->isHidden(), panelClosed);
        // the crop took the picture alone: the note lies above it, still its own layer
        EXPECT_TRUE(near(e.imgPic->picture().pixelColor(inFrame), blue)) << panelClosed;
        const QImage canvas = e.picPic->grab().toImage();
        EXPECT_TRUE(near(canvas.pixelColor(onCanvas), yellow)) << panelClosed;
        testsupport::saveShot(&e, QStringLiteral("editor-note-after-crop"));

        const QImage saved = saveAs(QStringLiteral("noted"));
        ASSERT_EQ(saved.size(), QSize(500, 500));
        // Saving renders the note into the file, while a corner outside the note keeps the
        // picture's blue.
        EXPECT_TRUE(near(saved.pixelColor(inFrame), yellow)) << panelClosed;
        EXPECT_TRUE(near(saved.pixelColor(10, 10), blue));

        // Merging takes the note into the picture's pixels, hides its label and sets labMyText
        // back to 1.
        e.imgHBPic_Click();
        EXPECT_TRUE(e.labWaterMark[2]->isHidden()) << panelClosed;
        EXPECT_EQ(e.labMyText->text(), QStringLiteral("1"));
        EXPECT_TRUE(near(e.imgPic->picture().pixelColor(inFrame), yellow)) << panelClosed;
        frm图像编辑::unload();
        platform::flushUnloadedForms();
    }
}

TEST_F(EditorOpsTest, SaveNamesTheJpegAndProposesTheLastPath)
{
    frm图像编辑 &e = editor();
    struct Case {
        const char *chosen, *written;
    };
    // The JPEG name keeps a chosen .jpg in any letter case and appends .jpg to anything else,
    // .jpeg included.
    for (const Case &c : {Case{"a", "a.jpg"}, Case{"a.JPG", "a.JPG"}, Case{"a.jpeg", "a.jpeg.jpg"}}) {
        const QString chosen = QString::fromUtf8(c.chosen), written = QString::fromUtf8(c.written);
        EXPECT_EQ(ed::JpegFileName(chosen), written);
    }
    // Only the watermark panel comes back after the grab.
    e.labTemp->setText(QStringLiteral("1"));
    e.picSetWaterMark->show();
    e.picAddText->show();
    saveAs(QStringLiteral("a"));
    EXPECT_FALSE(e.picSetWaterMark->isHidden());
    EXPECT_TRUE(e.picAddText->isHidden());
    const QString first = core::paths::join(gstrUserPath, QStringLiteral("a.jpg"));
    EXPECT_TRUE(QFile::exists(first));
    // The first save proposes no file name, and later saves propose the last saved path. The save
    // path label and the title follow the written file.
    EXPECT_EQ(env().dialogs.saveRequests.back().fileName, QString());
    EXPECT_EQ(env().dialogs.saveRequests.back().title, QStringLiteral("保存图像文件"));
    EXPECT_EQ(e.labSavePath->text(), first);
    EXPECT_EQ(e.windowTitle(), QStringLiteral("图像编辑[") + first + QStringLiteral("]"));
    // The work file is gone after the save.
    const QString work = core::paths::app(QStringLiteral("\\data\\~temp.tmp"));
    // The work file sits in the given folder when it exists; an empty or missing folder both fall
    // back to the data folder. The save has already deleted the data-folder copy.
    EXPECT_EQ(ed::SaveWorkFile(QString()), work);
    EXPECT_EQ(ed::SaveWorkFile(QStringLiteral("/no/such/folder")), work);
    EXPECT_EQ(ed::SaveWorkFile(gstrUserPath), core::paths::join(gstrUserPath, QStringLiteral("\\~temp.tmp")));
    EXPECT_FALSE(QFile::exists(work));

    // Cancel is silent and keeps the work file.
    e.tooPic_ButtonClick(QStringLiteral("Save"));
    EXPECT_EQ(env().dialogs.saveRequests.back().fileName, first);
    EXPECT_TRUE(env().messageBox.shown.empty());
    EXPECT_TRUE(QFile::exists(work));

    // A failed write is reported.
    saveAs(QStringLiteral("missing/b"));
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_TRUE(env().messageBox.shown[0].text.startsWith(QStringLiteral("错误：")));
    EXPECT_TRUE(env().messageBox.shown[0].text.contains(QStringLiteral("\r\r")));
    EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("错误提示"));
    EXPECT_EQ(e.labSavePath->text(), first);
}

TEST_F(EditorOpsTest, NoteMillimetreBoxes)
{
    struct Case {
        const char *typed;
        int messages;
        const char *text;
        int twips; // -1: none
    };
    // Each failed check drops the last character and adds one message until the text passes. So
    // 159 loses one digit, 99999999999 loses nine, and abc empties after three messages with no
    // twips. Passing text becomes its millimetres as a whole number times 56.7, rounded down: 158
    // gives 8958, 12.6 counts as 13 and gives 737, and a negative gives 0.
    const Case cases[] = {{"158", 0, "158", 8958}, {"159", 1, "15", 850}, {"12.6", 0, "12.6", 737},
                          {"abc", 3, "", -1},      {"-4", 0, "-4", 0},    {"99999999999", 9, "99", 5613}};
    for (const Case &c : cases) {
        const ed::Millimetres mm = ed::CheckMillimetres(QString::fromUtf8(c.typed), true);
        EXPECT_EQ(mm.messages.size(), c.messages) << c.typed;
        EXPECT_EQ(mm.text, QString::fromUtf8(c.text)) << c.typed;
        EXPECT_EQ(mm.twips.value_or(-1), c.twips) << c.typed;
    }
    frm图像编辑 &e = editor();
    // Typing into the height box runs the same check at once: one message, the box cut to 15, and
    // both the height slider and the note label follow 850 twips.
    e.txtHeight->setText(QStringLiteral("159"));
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_EQ(env().messageBox.shown[0].text, QStringLiteral("高度不能大于158毫米。"));
    EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("提示"));
    EXPECT_EQ(e.txtHeight->text(), QStringLiteral("15"));
    EXPECT_EQ(e.sliHeight->value(), 850);
    EXPECT_EQ(e.labWaterMark[2]->height(), platform::tw(850));
    // A width that is no number is emptied after its message.
    e.txtWidth->setText(QStringLiteral("x"));
    EXPECT_EQ(env().messageBox.shown.back().text, QStringLiteral("宽度必须是数字！"));
    EXPECT_EQ(e.txtWidth->text(), QString());
}

TEST_F(EditorOpsTest, MoveAndZoom)
{
    frm图像编辑 &e = editor();
    open(picturetest::quarters(400, 300));
    const QSizeF base = e.picSize();
    // The move step text goes through the same 56.7-per-unit rounding as MoveDistance, so 2 gives
    // 113 and 0.5 gives 28.
    for (const auto &[step, twips] : {std::pair{"2", 113}, std::pair{"0.5", 28}}) {
        e.cobMoveStep->setCurrentText(QString::fromUtf8(step));
        EXPECT_EQ(ed::MoveStep(e.cobMoveStep->currentText()), twips);
    }
    e.cobMoveStep->setCurrentText(QStringLiteral("2"));
    const QPoint at = e.imgPic->pos();
    // Each arrow moves the picture one step along its own axis.
    e.imgRight_Click();
    e.imgDown_Click();
    EXPECT_EQ(e.imgPic->pos(), at + QPoint(platform::tw(113), platform::tw(113)));
    // Zero, negative or unreadable steps leave the picture where it was.
    for (const char *bad : {"0", "-1", "x"}) {
        e.cobMoveStep->setCurrentText(QString::fromUtf8(bad));
        e.imgLeft_Click();
        EXPECT_EQ(e.imgPic->pos(), at + QPoint(platform::tw(113), platform::tw(113))) << bad;
    }

    // Zooming in and then out by 1.1 returns to the base size within a pixel, and the picture is
    // kept centred across the canvas.
    e.cobStep->setCurrentText(QStringLiteral("1.1"));
    e.imgZoomIn_Click();
    e.imgZoomOut_Click();
    EXPECT_NEAR(e.picSize().width(), base.width(), 1);
    EXPECT_NEAR(e.picSize().height(), base.height(), 1);
    EXPECT_EQ(e.imgPic->x(), (e.picPic->width() - e.imgPic->width()) / 2);
    // A factor of 1000 zooms nothing.
    e.cobStep->setCurrentText(QStringLiteral("1000"));
    e.imgZoomIn_Click();
    EXPECT_NEAR(e.picSize().width(), base.width(), 1);

    // The slider scales the base size by its value in percent on top of 100, so -100 gives zero
    // and 100 gives twice the base.
    e.sli1->setValue(-100);
    EXPECT_EQ(e.picSize(), QSizeF(0, 0));
    e.sli1->setValue(100);
    EXPECT_EQ(e.picSize(), QSizeF(base.width() * 2, base.height() * 2));

    // Right after a crop the picture cannot be dragged; after an arrow it can.
    e.imgCutPic_Click();
    e.imgPic_MouseDown(0, 0);
    EXPECT_FALSE(e.mblnDragPic);
    e.cobMoveStep->setCurrentText(QStringLiteral("1"));
    e.imgUp_Click();
    e.imgPic_MouseDown(0, 0);
    EXPECT_TRUE(e.mblnDragPic);
    const QRect before = e.imgPic->geometry();
    // A move to the pointer at (0, 0) puts the picture's centre there, so the picture shifts left
    // and up by half its size. Mouse-up ends the drag.
    e.imgPic_MouseMove(0, 0);
    EXPECT_NEAR(e.imgPic->x(), before.x() - before.width() / 2.0, 1);
    EXPECT_NEAR(e.imgPic->y(), before.y() - before.height() / 2.0, 1);
    e.imgPic_MouseUp();
    EXPECT_FALSE(e.mblnDragPic);
}

// The zoom slider's thumb follows the zoom buttons: it stands where the slider would give the
// picture's width in percent of the base size (within its range), and a move of the thumb goes on
// from there; setting it zooms nothing. A crop makes the picture its new base: the thumb goes to 0.
TEST_F(EditorOpsTest, TheZoomSliderFollowsTheZoomButtons)
{
    frm图像编辑 &e = editor();
    open(picturetest::quarters(400, 300));
    const QSizeF base = e.picSize();
    struct Step {
        bool in;
        const char *factor;
        int thumb;
    };
    // Each thumb is the width as a percentage of the base, minus 100, rounded and clamped. 1/1.1
    // gives -9.1, so -9; 1/1.21 gives -17.4, so -17; 2.27 would give 127 and stops at 100; 2.27 /
    // 2 gives 13.6, so 14; and dividing by 5 gives -77.3, so -77.
    for (const Step s : {Step{false, "1.1", -9}, Step{false, "1.1", -17}, Step{true, "1.1", -9},
                         Step{true, "2.5", 100}, Step{false, "2", 14}, Step{false, "5", -77}}) {
        SCOPED_TRACE(s.factor);
        e.cobStep->setCurrentText(QString::fromUtf8(s.factor));
        const QSizeF before = e.picSize();
        (s.in ? e.imgZoomIn_Click() : e.imgZoomOut_Click());
        const double f = QString::fromUtf8(s.factor).toDouble();
        EXPECT_NEAR(e.picSize().width(), s.in ? before.width() * f : before.width() / f, 1); // the thumb zooms nothing
        EXPECT_EQ(e.sli1->value(), s.thumb);
    }
    // A move of the thumb by one step from there gives the size next to the present one.
    e.sli1->setValue(e.sli1->value() + 1);
    // The thumb at -77 + 1 = -76 gives 24 percent of the base width.
    EXPECT_NEAR(e.picSize().width(), base.width() * 0.24, 1);
    // A crop makes the cropped picture the new base, so the thumb returns to 0.
    e.imgCutPic_Click();
    EXPECT_EQ(e.sli1->value(), 0);
}

TEST_F(EditorOpsTest, OverlayToolsPlaceAndStackTheOverlays)
{
    frm图像编辑 &e = editor();
    preset(3);
    e.shaCut->setGeometry(4, 4, 500, 500); // 7500 x 7500 at (60, 60)
    // The first click opens the watermark panel, sets labTemp to 1, loads the default font
    // settings and places both labels, the second just below the first. The second click closes
    // the panel but leaves labTemp at 1.
    e.imgAddWaterMark_Click();
    EXPECT_FALSE(e.picSetWaterMark->isHidden());
    EXPECT_EQ(e.labTemp->text(), QStringLiteral("1"));
    EXPECT_EQ(e.labWaterMark[0]->pos(), QPoint(platform::tw(1935), platform::tw(3810)));
    EXPECT_EQ(e.labWaterMark[1]->pos(), QPoint(platform::tw(1560), e.labWaterMark[0]->y() + e.labWaterMark[0]->height() + 4));
    EXPECT_EQ(e.cobFont[0]->currentText(), QStringLiteral("华文彩云"));
    EXPECT_EQ(e.cobFontSize[0]->currentText(), QStringLiteral("15.75"));
    EXPECT_EQ(e.cobFontType[1]->currentText(), QStringLiteral("粗体"));
    EXPECT_TRUE(e.cheBackStyle[0]->isChecked());
    e.imgAddWaterMark_Click();
    EXPECT_TRUE(e.picSetWaterMark->isHidden());
    EXPECT_EQ(e.labTemp->text(), QStringLiteral("1"));
    // A box holding a tab is not empty: its watermark stays where it is; spaces alone count as empty.
    e.txtMark[0]->setText(QStringLiteral("\t"));
    e.labWaterMark[0]->move(7, 7);
    e.txtMark[1]->setText(QStringLiteral("   "));
    EXPECT_TRUE(e.labWaterMark[1]->isHidden());
    EXPECT_EQ(e.labWaterMark[1]->text(), QString());
    e.imgAddWaterMark_Click();
    EXPECT_EQ(e.labWaterMark[0]->pos(), QPoint(7, 7));
    EXPECT_EQ(e.labWaterMark[1]->x(), platform::tw(1560));
    // Closing the panel, emptying both boxes and toggling it open and shut leaves the panel closed
    // before the note tool is tried.
    e.imgAddWaterMark_Click();
    e.txtMark[0]->clear();
    e.txtMark[1]->clear();
    e.imgAddWaterMark_Click();
    e.imgAddWaterMark_Click();

    // The note starts 88 millimetres wide, which is 4989 twips, and sits 30 twips left of a
    // 5000-twip band at the frame's right edge. labMyText goes to 0 and the button turns to
    // removing.
    e.imgText_Click();
    EXPECT_EQ(e.txtWidth->text(), QStringLiteral("88"));
    EXPECT_EQ(e.labWaterMark[2]->width(), platform::tw(4989));
    EXPECT_EQ(e.labWaterMark[2]->x(), platform::tw(60 + 7500 - 5000 - 30));
    EXPECT_EQ(e.labMyText->text(), QStringLiteral("0"));
    EXPECT_EQ(frm图像编辑::buttonKey(e.imgText), QStringLiteral("RemoveText"));
    EXPECT_FALSE(e.picAddText->isHidden());

    // A cancelled picture dialog changes nothing.
    e.imgSetAddPic_Click();
    EXPECT_EQ(e.labPicture->text(), QStringLiteral("1"));
    EXPECT_TRUE(env().messageBox.shown.empty());
    env().dialogs.openAnswers.push_back(pictureFile(picturetest::quarters(600, 100), QStringLiteral("add.bmp")));
    // A chosen picture is centred on the frame, sets labPicture to 0 and shows its border
    // checkbox.
    e.imgSetAddPic_Click();
    EXPECT_EQ(e.labPicture->text(), QStringLiteral("0"));
    EXPECT_EQ(e.imgAddPic->geometry().center(), e.shaCut->geometry().center());
    EXPECT_FALSE(e.chePicBorder->isHidden());

    // The first border dialog opens on the program's own first border.
    const QString border = pictureFile(picturetest::quarters(50, 50), QStringLiteral("border.gif.png"));
    env().dialogs.openAnswers.push_back(border);
    // With no border chosen before, the dialog proposes the program's first shipped border. The
    // laid border covers the frame exactly.
    e.imgSetBorder_Click();
    EXPECT_EQ(env().dialogs.openRequests.back().fileName, core::paths::app(QStringLiteral("\\边框\\边框1.gif")));
    EXPECT_EQ(e.labBorder->text(), QStringLiteral("0"));
    EXPECT_EQ(e.imgBorder->geometry(), e.shaCut->geometry());
    // After the click in between, the next border dialog proposes the border chosen last.
    e.imgSetBorder_Click();
    env().dialogs.openAnswers.push_back(border);
    e.imgSetBorder_Click();
    EXPECT_EQ(env().dialogs.openRequests.back().fileName, border);

    // Bottom to top: picture, note, border, inserted picture, watermarks.
    QList<QWidget *> order;
    // Qt keeps a parent's children list in stacking order, with later children drawn above earlier
    // ones, so filtering it gives the overlays from bottom to top.
    for (QObject *o : e.picPic->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w == e.imgPic || w == e.labWaterMark[2] || w == e.imgBorder || w == e.imgAddPic || w == e.labWaterMark[0] ||
            w == e.labWaterMark[1])
            order << w;
    }
    EXPECT_EQ(order, (QList<QWidget *>{e.imgPic, e.labWaterMark[2], e.imgBorder, e.imgAddPic, e.labWaterMark[0],
                                       e.labWaterMark[1]}));

    // Dragging a label puts its centre under the pointer.
    e.txtMark[0]->setText(QStringLiteral("水印一"));
    const QRect g = e.labWaterMark[0]->geometry();
    ASSERT_GT(g.width(), 10);
    const auto expectAt = [&](QPoint p) {
        EXPECT_NEAR(e.labWaterMark[0]->x(), p.x(), 1);
        EXPECT_NEAR(e.labWaterMark[0]->y(), p.y(), 1);
    };
    // Pressing on watermark 0 shows the move cursor. A move to (0, 0) with the button down puts
    // its centre there, and release restores the arrow cursor.
    e.overlay_MouseDown(0, 0, 0);
    EXPECT_EQ(e.labWaterMark[0]->cursor().shape(), Qt::SizeAllCursor);
    e.overlay_MouseMove(0, 0, 0);
    e.overlay_MouseUp(0);
    EXPECT_EQ(e.labWaterMark[0]->cursor().shape(), Qt::ArrowCursor);
    expectAt(g.topLeft() - QPoint(g.width() / 2, g.height() / 2));
    // Without a button held down nothing moves.
    e.overlay_MouseMove(0, 300, 300);
    expectAt(g.topLeft() - QPoint(g.width() / 2, g.height() / 2));

    // Fills every overlay and shows the form for a screenshot of the stacked layers.
    e.txtMark[0]->setText(QStringLiteral("水印一"));
    e.txtMark[1]->setText(QStringLiteral("Mark 2"));
    e.txtNote->setPlainText(QStringLiteral("文字说明"));
    e.show();
    testsupport::saveShot(&e, QStringLiteral("editor_overlays"));
}

TEST_F(EditorOpsTest, AFailingBorderFileStaysChosenButHidden)
{
    frm图像编辑 &e = editor();
    // A chosen border file that does not exist keeps its path, stays hidden at the frame's
    // geometry and leaves labBorder at 1.
    const QString none = core::paths::join(gstrUserPath, QStringLiteral("none.gif"));
    env().dialogs.openAnswers.push_back(none);
    e.imgSetBorder_Click();
    EXPECT_EQ(e.labBorderPath->text(), none);
    EXPECT_TRUE(e.imgBorder->isHidden());
    EXPECT_EQ(e.imgBorder->geometry(), e.shaCut->geometry());
    EXPECT_EQ(e.labBorder->text(), QStringLiteral("1"));
}

TEST_F(EditorOpsTest, AdvertStripsPage)
{
    frm图像编辑 &e = editor();
    // Strip positions are checked in twips at 15 per pixel. The first strip starts at -30 and each
    // page moves it 2115 further left, so the ninth click reaches page 10 at -30 - 9 x 2115 =
    // -19065.
    EXPECT_EQ(e.webAD1->x() * 15, -30);
    EXPECT_TRUE(e.imgAD[0]->isHidden());
    for (int i = 0; i < 8; ++i)
        e.imgAD_Click(1);
    EXPECT_EQ(e.labADPage1->text(), QStringLiteral("9"));
    e.imgAD_Click(1);
    EXPECT_EQ(e.webAD1->x() * 15, -19065);
    EXPECT_EQ(e.labADPage1->text(), QStringLiteral("10"));
    // On the last page the forward arrow hides and the back arrow shows.
    EXPECT_TRUE(e.imgAD[1]->isHidden());
    EXPECT_FALSE(e.imgAD[0]->isHidden());
    // The timer wraps the first strip back to page 1 and moves the second strip one page on, 1830
    // twips down.
    e.TimerAD_Timer();
    EXPECT_EQ(e.webAD1->x() * 15, -30);
    EXPECT_EQ(e.labADPage1->text(), QStringLiteral("1"));
    EXPECT_FALSE(e.imgAD[1]->isHidden());
    EXPECT_TRUE(e.imgAD[0]->isHidden());
    EXPECT_EQ(e.labADPage2->text(), QStringLiteral("2"));
    EXPECT_EQ(e.webAD2->y() * 15, -30 - 1830);
    // Forward then back returns to page 1, where the back arrow hides again; the timer fires every
    // 20000 milliseconds.
    e.imgAD_Click(1);
    EXPECT_EQ(e.webAD1->x() * 15, -2145);
    e.imgAD_Click(0);
    EXPECT_EQ(e.webAD1->x() * 15, -30);
    EXPECT_EQ(e.labADPage1->text(), QStringLiteral("1"));
    EXPECT_TRUE(e.imgAD[0]->isHidden());
    EXPECT_EQ(e.TimerAD->interval(), 20000);
}

} // namespace

TEST(EditorBorders, TheShippedBordersLoadWithAClearMiddle)
{
    // Each shipped border must load, be opaque at its corner and fully transparent at its centre,
    // so a laid border leaves the picture visible.
    for (const char *name : {"边框1.gif", "边框2.gif", "边框3.gif"}) {
        const QImage border = picture_tools::loadImage(QStringLiteral(SHIPPED_BORDERS "/") + QString::fromUtf8(name));
        ASSERT_FALSE(border.isNull()) << name;
        EXPECT_EQ(qAlpha(border.pixel(0, 0)), 255);
        EXPECT_EQ(qAlpha(border.pixel(border.width() / 2, border.height() / 2)), 0);
    }
}
