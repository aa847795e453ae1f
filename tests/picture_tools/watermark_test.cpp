// The upload watermark and border settings: the rules both windows share, the settings window
// with wab.dat and the picture copies, and the compression worker's JPEG.
#include "core/cipher.h"
#include "core/globals.h"
#include "core/mainform.h"
#include "core/olecolor.h"
#include "core/tablestore.h"
#include "picture_tools/compressionworker.h"
#include "picture_tools/overlays.h"
#include "picture_tools/watermark.h"
#include "picture_tools/watermarkdialog.h"
#include "tests/picture_tools/picture_tools_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>

namespace wm = picture_tools::watermark;
using testsupport::readBytes;

namespace {

TEST(WatermarkRules, PlacingFontStyleAndFitting)
{
    // Alignment codes against an area of 9000 twips and an item of 1500.
    EXPECT_EQ(wm::placeOffset(0, 9000, 1500), 300.0);
    EXPECT_EQ(wm::placeOffset(1, 9000, 1500), 3750.0);
    EXPECT_EQ(wm::placeOffset(2, 9000, 1500), 7200.0);
    EXPECT_FALSE(wm::placeOffset(-1, 9000, 1500));
    EXPECT_EQ(wm::alignmentCode(QStringLiteral("2")), 2);
    EXPECT_EQ(wm::alignmentCode(QStringLiteral("-1")), -1);
    EXPECT_EQ(wm::alignmentCode(QStringLiteral(" 1")), -1);
    EXPECT_EQ(wm::alignmentCodeOfText(QStringLiteral(" 底端对齐 ")), 2);
    EXPECT_EQ(wm::alignmentCodeOfText(QStringLiteral("居中对齐")), 1);
    EXPECT_EQ(wm::alignmentCodeOfText(QStringLiteral("上")), -1);

    struct StyleCase {
        const char16_t *before, *after;
        bool bold, italic;
    } styles[] = {
        {u"粗斜体", u"斜体", true, true}, // italic on, bold left as it was
        {u"粗斜体", u"常规", false, false},
        {u"常规", u"粗体", true, false},
        {u"常规", u"粗斜体", true, true},
        {u"粗斜体", u"其它", true, true},
    };
    for (const StyleCase &c : styles) {
        QFont f;
        wm::applyFontStyle(f, QString::fromUtf16(c.before));
        wm::applyFontStyle(f, QString::fromUtf16(c.after));
        EXPECT_EQ(f.bold(), c.bold) << testsupport::show(QString::fromUtf16(c.after));
        EXPECT_EQ(f.italic(), c.italic) << testsupport::show(QString::fromUtf16(c.after));
    }

    // Pixels at 15 twips: 1200 × 800 → 600 × 400, 300 × 500 kept, 900 × 900 → 600 × 600.
    EXPECT_EQ(wm::fitIntoUploadSize(18000, 12000), QSizeF(9000, 6000));
    EXPECT_EQ(wm::fitIntoUploadSize(4500, 7500), QSizeF(4500, 7500));
    EXPECT_EQ(wm::fitIntoUploadSize(13500, 13500), QSizeF(9000, 9000));
    EXPECT_EQ(wm::fitIntoUploadSize(6000, 12000), QSizeF(4500, 9000));

    EXPECT_EQ(wm::pictureType(QStringLiteral("/a/x.jpeg")), QStringLiteral("peg"));
    EXPECT_EQ(wm::pictureType(QString()), QString());
}

class WatermarkTest : public picturetest::PictureToolsTest {
protected:
    void SetUp() override
    {
        PictureToolsTest::SetUp();
        gstrUserInfo = StrArray::table(1, 14);
        gstrUserInfo(0, 12) = QStringLiteral("abc");
        core::mainform::labRotation.unbind();
        core::mainform::labZipPicPath.unbind();
        core::mainform::labUploadWatermarkBorder.unbind();
    }
    void TearDown() override
    {
        frm水印设置::unload();
        frm图像压缩::unload();
        core::mainform::labRotation.unbind();
        core::mainform::labZipPicPath.unbind();
        core::mainform::labUploadWatermarkBorder.unbind();
        PictureToolsTest::TearDown();
    }

    QString userFile(const QString &name) const { return gstrUserPath + QLatin1Char('/') + name; }
    QString storedText() const { return core::DecodeBytes(readBytes(wm::settingsFile()), gstrFileKey); }
    // A solid picture saved under a name (the loader reads files by their content).
    QString solidFile(const QString &name, int w, int h, const QColor &colour)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(colour);
        const QString path = userFile(name);
        EXPECT_TRUE(img.save(path, "PNG"));
        return path;
    }
    int messages() const { return int(const_cast<WatermarkTest *>(this)->env().messageBox.shown.size()); }
    const platform::fakes::ShownMessage &lastMessage() { return env().messageBox.shown.back(); }

    // Runs the compression worker on a picture until it has unloaded itself (or a minute, which
    // only a hang takes, has gone by).
    QImage runWorker(const QString &picture)
    {
        core::mainform::labZipPicPath.set(picture);
        frm图像压缩::instance().Show(platform::vbModeless);
        QElapsedTimer t;
        t.start();
        while (frm图像压缩::exists() && t.elapsed() < 60000) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        EXPECT_FALSE(frm图像压缩::exists());
        return QImage(userFile(QStringLiteral("temp.jpg")));
    }
};

QColor pixel(const QImage &img, int x, int y) { return img.pixelColor(x, y); }
bool near(const QColor &a, const QColor &b, int tolerance = 40)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

TEST_F(WatermarkTest, FirstOpeningShowsTheSiteAddressAtTheBottomRightAndAsksNothingOnClose)
{
    frm水印设置 &w = frm水印设置::instance();
    EXPECT_EQ(w.txtWaterMark->text(), QStringLiteral("www.abc") + gstrDomain);
    EXPECT_EQ(w.labWaterMark->text(), w.txtWaterMark->text());
    EXPECT_EQ(w.labWaterMark->font().family(), QStringLiteral("Arial Black"));
    EXPECT_EQ(w.labWaterMark->font().pointSize(), 15);
    EXPECT_TRUE(w.labWaterMark->font().italic());
    EXPECT_EQ(w.labWaterMark->foreColour(), 0x00FFFFFFu);
    // 300 twips (20 pixels) from the preview's right and bottom edges.
    EXPECT_EQ(w.labWaterMark->x() + w.labWaterMark->width(), 600 - 20);
    EXPECT_EQ(w.labWaterMark->y() + w.labWaterMark->height(), 450 - 20);
    EXPECT_EQ(w.cobPicLevel->currentText(), QStringLiteral("左对齐"));
    EXPECT_EQ(w.cobPicVertical->currentText(), QStringLiteral("底端对齐"));
    EXPECT_FALSE(w.imgWaterMark->isVisible());
    EXPECT_FALSE(w.cmdSave->isEnabled());
    w.Show(platform::vbModeless);
    testsupport::saveShot(&w, QStringLiteral("watermark_settings"));

    w.cmdQuit_Click();
    EXPECT_FALSE(frm水印设置::exists());
    EXPECT_EQ(messages(), 0);

    // After one edit the close asks once; Yes saves with its message.
    frm水印设置 &again = frm水印设置::instance();
    again.cheUnderline->setChecked(true);
    EXPECT_TRUE(again.cmdSave->isEnabled());
    env().messageBox.answers = {platform::vbYes};
    again.cmdQuit_Click();
    EXPECT_FALSE(frm水印设置::exists());
    ASSERT_EQ(messages(), 2);
    EXPECT_EQ(env().messageBox.shown[0].text, QStringLiteral("是否要保存刚才的设置？"));
    EXPECT_EQ(env().messageBox.shown[0].style, platform::vbQuestion | platform::vbYesNo);
    EXPECT_EQ(env().messageBox.shown[1].text, QStringLiteral("水印、边框信息保存成功！"));
    EXPECT_TRUE(QFile::exists(wm::settingsFile()));
}

TEST_F(WatermarkTest, SaveWritesTwentyFieldsAndCopiesOnlyChosenPictures)
{
    const QString logo = solidFile(QStringLiteral("logo.gif"), 40, 20, Qt::blue);
    const QString frame = solidFile(QStringLiteral("frame.gif"), 60, 40, Qt::red);
    frm水印设置 &w = frm水印设置::instance();
    env().dialogs.openAnswers = {logo, frame};
    w.cmdInputWaterPic_Click();
    w.cmdBorder_Click();
    EXPECT_TRUE(w.imgWaterMark->isVisibleTo(&w));
    // The picture watermark sits at the bottom left.
    EXPECT_EQ(w.imgWaterMark->x(), 20);
    EXPECT_EQ(w.imgWaterMark->y() + w.imgWaterMark->height(), 450 - 20);
    // Bold italic first, then italic alone keeps the bold.
    w.cobFontType->setCurrentIndex(3);
    w.cobFontType_Click();
    w.cobFontType->setCurrentIndex(1);
    w.cobFontType_Click();
    EXPECT_TRUE(w.labWaterMark->font().bold());
    ASSERT_TRUE(w.cmdSave_Click());

    const QString text = storedText();
    ASSERT_TRUE(text.endsWith(QStringLiteral("<//R>UploadWaterMarkAndBorder<///T>")));
    const QStringList f = text.left(text.size() - QStringLiteral("<//R>UploadWaterMarkAndBorder<///T>").size())
                              .split(QStringLiteral("</F>"));
    ASSERT_EQ(f.size(), 21); // 20 fields, each followed by its terminator
    EXPECT_EQ(f[wm::fText], QStringLiteral("www.abc") + gstrDomain);
    EXPECT_EQ(f[wm::fFontName], QStringLiteral("Arial Black"));
    EXPECT_EQ(f[wm::fFontSize], QStringLiteral("15"));
    EXPECT_EQ(f[wm::fFontStyle], QStringLiteral("斜体"));
    EXPECT_EQ(f[wm::fForeColour], QStringLiteral("16777215"));
    EXPECT_EQ(f[wm::fBackColour], QStringLiteral("-2147483643"));
    EXPECT_EQ(f[wm::fTransparent], QStringLiteral("1"));
    EXPECT_EQ(f[wm::fTextH], QStringLiteral("2"));
    EXPECT_EQ(f[wm::fTextV], QStringLiteral("2"));
    EXPECT_EQ(f[wm::fPicH], QStringLiteral("0"));
    EXPECT_EQ(f[wm::fPicV], QStringLiteral("2"));
    EXPECT_EQ(f[wm::fPicOn], QStringLiteral("1"));
    EXPECT_EQ(f[wm::fPicType], QStringLiteral("gif"));
    EXPECT_EQ(f[wm::fBorderOn], QStringLiteral("1"));
    EXPECT_EQ(readBytes(userFile(QStringLiteral("watermark.gif"))), readBytes(logo));
    EXPECT_EQ(readBytes(userFile(QStringLiteral("border.gif"))), readBytes(frame));
    EXPECT_FALSE(w.cmdSave->isEnabled());
    // No temporary sibling stays behind.
    EXPECT_FALSE(QFile::exists(wm::settingsFile() + QStringLiteral(".tmp")));

    // Border off: field 19 "0", the copy stays on disk; a reload shows what was saved.
    w.cmdCancelBorder_Click();
    ASSERT_TRUE(w.cmdSave_Click());
    EXPECT_TRUE(QFile::exists(userFile(QStringLiteral("border.gif"))));
    frm水印设置::unload();
    frm水印设置 &reloaded = frm水印设置::instance();
    EXPECT_EQ(reloaded.labPicWatermark, QStringLiteral("1"));
    EXPECT_EQ(reloaded.labPicWaterPath, QStringLiteral("gif"));
    EXPECT_EQ(reloaded.labBorder, QStringLiteral("0"));
    EXPECT_TRUE(reloaded.imgWaterMark->isVisibleTo(&reloaded));
    EXPECT_TRUE(reloaded.labWaterMark->font().bold());
    EXPECT_EQ(reloaded.cobFontType->currentText(), QStringLiteral("斜体"));
    EXPECT_FALSE(reloaded.cmdSave->isEnabled());

    // A save after loading copies nothing: the stored copy stays as it is.
    QFile::remove(logo);
    reloaded.cheStrikethru->setChecked(true);
    ASSERT_TRUE(reloaded.cmdSave_Click());
    EXPECT_TRUE(QFile::exists(userFile(QStringLiteral("watermark.gif"))));
}

// A settings file cut short is said to be damaged on opening and kept beside it; the next save
// writes whole settings over it, the copy kept once.
TEST_F(WatermarkTest, ASettingsFileCutShortIsReportedAndKeptBeforeTheSave)
{
    frm水印设置::instance().cheUnderline->setChecked(true);
    ASSERT_TRUE(frm水印设置::instance().cmdSave_Click());
    frm水印设置::unload();
    const QByteArray whole = readBytes(wm::settingsFile());
    const QString kept = wm::settingsFile() + QStringLiteral(".damaged");
    for (const int percent : {10, 50, 90}) {
        SCOPED_TRACE(percent);
        const QByteArray cut = whole.left(whole.size() * percent / 100);
        testsupport::writeBytes(wm::settingsFile(), cut);
        QFile::remove(kept);
        env().messageBox.shown.clear();
        frm水印设置 &w = frm水印设置::instance();
        ASSERT_EQ(messages(), 1);
        EXPECT_EQ(lastMessage().text, core::writeFailedMessage());
        EXPECT_EQ(readBytes(wm::settingsFile()), cut);
        EXPECT_EQ(readBytes(kept), cut);
        w.cheStrikethru->setChecked(true);
        ASSERT_TRUE(w.cmdSave_Click());
        EXPECT_TRUE(storedText().endsWith(QStringLiteral("<//R>UploadWaterMarkAndBorder<///T>")));
        EXPECT_EQ(readBytes(kept), cut);
        EXPECT_FALSE(QFile::exists(kept + QStringLiteral("2")));
        frm水印设置::unload();
    }
    // A whole file opens without a word.
    env().messageBox.shown.clear();
    frm水印设置::instance();
    EXPECT_EQ(messages(), 0);
}

TEST_F(WatermarkTest, ChoicesThatMustNotLoseOrChangeAnything)
{
    frm水印设置 &w = frm水印设置::instance();
    // A cancelled colour dialog changes nothing, the back style included.
    env().dialogs.colorAnswers = {std::nullopt, std::nullopt};
    w.cmdSetFontColor_Click();
    w.cmdSetBackColor_Click();
    EXPECT_TRUE(w.cheBackStyle->isChecked());
    EXPECT_TRUE(w.labWaterMark->transparentBack());
    EXPECT_EQ(w.labWaterMark->backColour(), core::kSystemWindowColour);
    EXPECT_FALSE(w.cmdSave->isEnabled());
    // A chosen back colour makes the back opaque.
    env().dialogs.colorAnswers = {0x000000FFu};
    w.cmdSetBackColor_Click();
    EXPECT_FALSE(w.cheBackStyle->isChecked());
    EXPECT_FALSE(w.labWaterMark->transparentBack());
    EXPECT_EQ(w.labWaterMark->backColour(), 0x000000FFu);

    // Typed record terminators never reach the text.
    w.txtWaterMark->setText(QStringLiteral("a</F>b<//R>c"));
    EXPECT_EQ(w.txtWaterMark->text(), QStringLiteral("abc"));

    // The stored copy chosen again is kept, not deleted before the copy.
    const QString stored = solidFile(QStringLiteral("watermark.gif"), 10, 10, Qt::green);
    const QByteArray bytes = readBytes(stored);
    env().dialogs.openAnswers = {stored};
    w.cmdInputWaterPic_Click();
    ASSERT_TRUE(w.cmdSave_Click());
    EXPECT_EQ(readBytes(stored), bytes);

    // A file that is no picture is reported and changes nothing.
    const QString junk = userFile(QStringLiteral("junk.jpg"));
    testsupport::writeBytes(junk, QByteArray("not a picture"));
    env().dialogs.openAnswers = {junk};
    const int before = messages();
    w.cmdBorder_Click();
    ASSERT_EQ(messages(), before + 1);
    EXPECT_TRUE(lastMessage().text.startsWith(QStringLiteral("错误：481\r\r")));
    EXPECT_EQ(lastMessage().title, QStringLiteral("错误提示"));
    EXPECT_EQ(w.labBorder, QStringLiteral("0"));

    // A failed save is reported, leaves the window changed, and a Yes on close keeps it open.
    QFile::remove(wm::settingsFile());
    QDir().mkpath(wm::settingsFile()); // a folder where the file should be
    w.cheUnderline->setChecked(true);
    EXPECT_FALSE(w.cmdSave_Click());
    EXPECT_TRUE(lastMessage().text.startsWith(QStringLiteral("错误：")));
    EXPECT_EQ(lastMessage().title, QStringLiteral("错误提示"));
    EXPECT_TRUE(w.cmdSave->isEnabled());
    env().messageBox.answers = {platform::vbYes};
    w.cmdQuit_Click();
    EXPECT_TRUE(frm水印设置::exists());
}

TEST_F(WatermarkTest, WorkerFitsThePictureIntoTheUploadSize)
{
    struct Case {
        int w, h, outW, outH;
    } cases[] = {{1200, 800, 600, 400}, {300, 500, 300, 500}, {900, 900, 600, 600}};
    for (const Case &c : cases) {
        const QString src = pictureFile(picturetest::quarters(c.w, c.h), QStringLiteral("src.bmp"));
        const QImage out = runWorker(src);
        EXPECT_EQ(out.size(), QSize(c.outW, c.outH)) << c.w << "x" << c.h;
    }
    // An old result is replaced, and a run without a picture leaves none.
    core::mainform::labZipPicPath.set(QString());
    runWorker(QString());
    EXPECT_FALSE(QFile::exists(userFile(QStringLiteral("temp.jpg"))));
}

TEST_F(WatermarkTest, WorkerTurnsPictureAndBorderAndKeepsWatermarksUpright)
{
    // Settings: no text, a 40 × 20 blue picture watermark at the bottom right, a border whose
    // top stripe is red.
    const QString logo = solidFile(QStringLiteral("logo.gif"), 40, 20, Qt::blue);
    QImage border(60, 40, QImage::Format_ARGB32);
    border.fill(Qt::transparent);
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 4; ++y)
            border.setPixelColor(x, y, Qt::red);
    ASSERT_TRUE(border.save(userFile(QStringLiteral("border.gif")), "PNG"));
    frm水印设置 &w = frm水印设置::instance();
    w.txtWaterMark->setText(QString());
    w.cobPicLevel->setCurrentIndex(2);
    env().dialogs.openAnswers = {logo};
    w.cmdInputWaterPic_Click();
    w.labBorder = QStringLiteral("1");
    ASSERT_TRUE(w.cmdSave_Click());
    frm水印设置::unload();

    const QString src = pictureFile(picturetest::quarters(600, 400), QStringLiteral("src.bmp"));
    core::mainform::labUploadWatermarkBorder.set(QStringLiteral("1"));
    core::mainform::labRotation.set(QStringLiteral("1"));
    QImage out = runWorker(src);
    ASSERT_EQ(out.size(), QSize(400, 600));
    if (const QString shots = qEnvironmentVariable("KESTRUNE_SHOTS"); !shots.isEmpty())
        out.save(shots + QStringLiteral("/worker_turned.png"));
    // The red top stripe of the border is now the right edge; the top-left is the picture's
    // blue quarter turned there (bottom-left before a clockwise turn).
    EXPECT_TRUE(near(pixel(out, 398, 300), Qt::red));
    EXPECT_TRUE(near(pixel(out, 10, 10), QColor(30, 30, 200)));
    // The picture watermark stands upright (40 wide, 20 high) 20 pixels from the right and
    // bottom of the turned canvas.
    EXPECT_TRUE(near(pixel(out, 400 - 20 - 38, 600 - 20 - 10), Qt::blue));
    EXPECT_TRUE(near(pixel(out, 400 - 20 - 2, 600 - 20 - 18), Qt::blue));
    EXPECT_FALSE(near(pixel(out, 400 - 20 - 10, 600 - 20 - 35), Qt::blue));

    // A rotation that is no number leaves the picture unturned.
    core::mainform::labRotation.set(QStringLiteral("x"));
    EXPECT_EQ(runWorker(src).size(), QSize(600, 400));
    // Without the watermark switch the picture comes alone: no red border on top.
    core::mainform::labRotation.set(QStringLiteral("0"));
    core::mainform::labUploadWatermarkBorder.set(QStringLiteral("0"));
    out = runWorker(src);
    EXPECT_TRUE(near(pixel(out, 300, 1), QColor(30, 160, 30)) || near(pixel(out, 100, 1), QColor(200, 30, 30)));
    EXPECT_FALSE(near(pixel(out, 100, 1), Qt::red, 20));
}

TEST_F(WatermarkTest, WorkerPlacesTheTextByItsFields)
{
    frm水印设置 &w = frm水印设置::instance();
    w.txtWaterMark->setText(QStringLiteral("SHOP"));
    ASSERT_TRUE(w.cmdSave_Click()); // fields 11 and 12 are "2"
    frm水印设置::unload();
    core::mainform::labUploadWatermarkBorder.set(QStringLiteral("1"));
    const QString src = pictureFile(picturetest::quarters(600, 400), QStringLiteral("src.bmp"));

    frm图像压缩 &worker = frm图像压缩::instance(); // loaded, not yet run
    worker.LoadCanvas(src);
    EXPECT_EQ(worker.labWaterMark->x() + worker.labWaterMark->width(), 600 - 20);
    EXPECT_EQ(worker.labWaterMark->y() + worker.labWaterMark->height(), 400 - 20);
    EXPECT_EQ(worker.labWaterMark->font().pointSize(), 15);
    frm图像压缩::unload();

    // "-1" keeps the design left of 4770 twips; "常规" gives plain text.
    QString text = storedText();
    QStringList f = text.split(QStringLiteral("</F>"));
    f[wm::fTextH] = QStringLiteral("-1");
    f[wm::fFontStyle] = QStringLiteral("常规");
    testsupport::writeBytes(wm::settingsFile(), core::EncodeText(f.join(QStringLiteral("</F>")), gstrFileKey));
    frm图像压缩 &second = frm图像压缩::instance();
    second.LoadCanvas(src);
    EXPECT_EQ(second.labWaterMark->x(), 318);
    EXPECT_FALSE(second.labWaterMark->font().bold());
    EXPECT_FALSE(second.labWaterMark->font().italic());
}

} // namespace
