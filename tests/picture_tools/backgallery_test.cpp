/*
 * Drives the background gallery dialog: its twenty textures and layout, framing a click,
 * scrolling, and how confirm, double-click, cancel and the own-file search pass a result back
 * through gstrImgPara. Element 0 holds the mode: "1" hands the picture to the open crop dialog,
 * "2" and "3" write a JPEG to the path in element 2 or hand back an own file's path, and any other
 * mode just closes. Element 1 becomes "1" on a hand-over and "0" on cancel or refusal. Each test
 * fills the hand-off with handOff before clicking.
 */
#include "core/picturefile.h"
#include "picture_tools/backgallery.h"

#include "tests/picture_tools/picture_tools_fixture.h"

#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

using picturetest::PictureToolsTest;
using picturetest::quarters;

namespace {

class GalleryTest : public PictureToolsTest {
protected:
    // The hand-off as an opener fills it.
    void handOff(const QString &mode, const QString &path = QStringLiteral("0"))
    {
        // ReDim(3) gives four elements, 0 to 3; the fourth stays empty, which is why the lists
        // compared below end in "".
        gstrImgPara.ReDim(3);
        gstrImgPara(0) = mode;
        gstrImgPara(1) = QStringLiteral("0");
        gstrImgPara(2) = path;
    }
    // A file of n bytes in the user's folder.
    QString fileOfLength(qint64 n, const QString &name)
    {
        const QString path = core::paths::join(gstrUserPath, name);
        testsupport::writeBytes(path, QByteArray(n, 'x'));
        return path;
    }
    // A picture of n bytes: a small JPEG followed by zero bytes.
    QString pictureOfLength(qint64 n, const QString &name)
    {
        // Pads with zero bytes to exactly n bytes, so n must be at least the JPEG's own size. The
        // file still reads as a picture; only its byte count changes.
        const QString path = pictureFile(quarters(8, 8), name);
        QByteArray bytes = testsupport::readBytes(path);
        bytes.append(QByteArray(n - bytes.size(), '\0'));
        testsupport::writeBytes(path, bytes);
        return path;
    }
    // Reads the pixmap element i shows, so a test can compare it with what the crop dialog
    // receives.
    QImage element(int i) { return frm选择背景::instance().imgBack[size_t(i)]->pixmap().toImage(); }
};

} // namespace

TEST_F(GalleryTest, OpensWithTwentyTexturesAndTheFirstFramed)
{
    frm选择背景 &g = frm选择背景::instance();
    EXPECT_EQ(g.windowTitle(), QStringLiteral("选择背景"));
    EXPECT_EQ(g.size(), QSize(836, 643));
    ASSERT_EQ(g.imgBack.size(), 20u);
    for (int i = 0; i < picture_tools::kGalleryCount; ++i) {
        const picture_tools::GalleryTexture &t = picture_tools::GalleryTextures()[size_t(i)];
        SCOPED_TRACE(i);
        QImageReader reader(t.resource);
        // Each texture's resource really has the format its table entry names; "jpg" reads back as
        // "jpeg".
        EXPECT_EQ(reader.format(), QByteArray(t.format) == "jpg" ? QByteArray("jpeg") : QByteArray("gif"));
        EXPECT_EQ(reader.size(), t.place.size());
        EXPECT_EQ(g.imgBack[size_t(i)]->geometry(), t.place);
        EXPECT_EQ(g.imgBack[size_t(i)]->pixmap().size(), t.place.size());
    }
    // On opening, element 0 is framed and selected.
    EXPECT_EQ(g.Sha->geometry(), QRect(15, 35, 135, 71));
    EXPECT_EQ(g.labSelectIndex->text(), QStringLiteral("0"));
    EXPECT_EQ(g.picBox->size(), QSize(816, 800));
    EXPECT_EQ(g.Picture2->size(), QSize(836, 561));
    // The scroll bar covers the panel's overflow in pixel steps, with a page step of 50.
    EXPECT_EQ(g.Vsc->maximum(), 240);
    EXPECT_EQ(g.Vsc->singleStep(), 1);
    EXPECT_EQ(g.Vsc->pageStep(), 50);
    EXPECT_TRUE(g.txtMyPicPath->text().isEmpty());
    g.show();
    testsupport::saveShot(&g, QStringLiteral("background_gallery"));
}

TEST_F(GalleryTest, AClickFramesThePictureAndScrollingMovesThePanel)
{
    frm选择背景 &g = frm选择背景::instance();
    // A single click only moves the frame and the index; nothing is handed over.
    g.imgBack_Click(7);
    EXPECT_EQ(g.Sha->geometry(), QRect(318, 175, 147, 79));
    EXPECT_EQ(g.labSelectIndex->text(), QStringLiteral("7"));
    // The bar's value moves the panel up by that many pixels.
    g.Vsc->setValue(240);
    EXPECT_EQ(g.picBox->y(), -240);
    // The last row shows in full.
    EXPECT_LE(g.picBox->y() + g.imgBack[18]->geometry().bottom() + 1, g.Picture2->height());
    EXPECT_LE(g.picBox->y() + g.imgBack[19]->geometry().bottom() + 1, g.Picture2->height());
    g.Vsc->setValue(0);
    EXPECT_EQ(g.picBox->y(), 0);
}

TEST_F(GalleryTest, ConfirmWithoutAClickHandsTheFirstPictureToTheCropDialog)
{
    frm图像剪裁 &crop = openWith(quarters(50, 50), 200, 200);
    handOff(QStringLiteral("1"));
    const QImage first = element(0);
    // With no click, index 0 is still selected. Mode "1" leaves the path element at "0", sets
    // element 1 to "1" and unloads the gallery.
    frm选择背景::instance().cmdOK_Click();
    EXPECT_FALSE(frm选择背景::exists());
    EXPECT_EQ(gstrImgPara.toList(), (QStringList{"1", "1", "0", ""}));
    EXPECT_EQ(crop.picPic->imgBack0.picture, first);
}

TEST_F(GalleryTest, ADoubleClickSelectsAndHandsOver)
{
    frm图像剪裁 &crop = openWith(quarters(50, 50), 200, 200);
    handOff(QStringLiteral("1"));
    const QImage seventh = element(7);
    // A double-click selects and confirms in one step.
    frm选择背景::instance().imgBack_DblClick(7);
    EXPECT_FALSE(frm选择背景::exists());
    EXPECT_EQ(gstrImgPara(1), QStringLiteral("1"));
    EXPECT_EQ(crop.picPic->imgBack0.picture, seventh);
}

TEST_F(GalleryTest, CancelWritesNoughtAndTheCloseBoxNothing)
{
    handOff(QStringLiteral("1"));
    gstrImgPara(1) = QStringLiteral("x");
    // Cancel writes "0", but the close box leaves element 1 untouched, so a caller sees "x".
    frm选择背景::instance().cmdCancel_Click();
    EXPECT_FALSE(frm选择背景::exists());
    EXPECT_EQ(gstrImgPara(1), QStringLiteral("0"));

    gstrImgPara(1) = QStringLiteral("x");
    frm选择背景::instance().close();
    EXPECT_FALSE(frm选择背景::exists());
    EXPECT_EQ(gstrImgPara(1), QStringLiteral("x"));
}

TEST_F(GalleryTest, AnUnknownModeOnlyCloses)
{
    handOff(QStringLiteral("4"), QStringLiteral("keep"));
    // An unknown mode writes "0" and leaves the path as it was.
    frm选择背景::instance().cmdOK_Click();
    EXPECT_FALSE(frm选择背景::exists());
    EXPECT_EQ(gstrImgPara.toList(), (QStringList{"4", "0", "keep", ""}));
}

TEST_F(GalleryTest, FileModesWriteTheChosenPictureAsJpegOverAnOldFile)
{
    for (const QString &mode : {QStringLiteral("2"), QStringLiteral("3")}) {
        SCOPED_TRACE(mode.toStdString());
        const QString target = fileOfLength(10, QStringLiteral("back%1.jpg").arg(mode));
        handOff(mode, target);
        // Texture 3 is a GIF of 127 × 79, yet the target is rewritten as a JPEG of that size over
        // the 10-byte non-picture file.
        frm选择背景::instance().imgBack_Click(3); // a GIF picture
        frm选择背景::instance().cmdOK_Click();
        EXPECT_FALSE(frm选择背景::exists());
        EXPECT_EQ(gstrImgPara(1), QStringLiteral("1"));
        QImageReader reader(target);
        EXPECT_EQ(reader.format(), QByteArray("jpeg"));
        EXPECT_EQ(reader.size(), QSize(127, 79));
    }
    EXPECT_TRUE(env().messageBox.shown.empty());
}

TEST_F(GalleryTest, AFailedWriteIsShownAndTheGalleryStays)
{
    // The target's folder does not exist, so the write fails. A message is shown, element 1 stays
    // "0", the gallery stays open and no file is created.
    const QString target = core::paths::join(gstrUserPath, QStringLiteral("missing\\back.jpg"));
    handOff(QStringLiteral("2"), target);
    frm选择背景::instance().cmdOK_Click();
    EXPECT_TRUE(frm选择背景::exists());
    EXPECT_EQ(gstrImgPara(1), QStringLiteral("0"));
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    const auto &m = env().messageBox.shown[0];
    EXPECT_EQ(m.title, QStringLiteral("错误提示"));
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("错误："))) << testsupport::show(m.text);
    EXPECT_TRUE(m.text.contains(QStringLiteral("\r\r"))) << testsupport::show(m.text);
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(GalleryTest, OwnFileSizeRuleRoundsHalfToEven)
{
    struct Case {
        qint64 bytes;
        qint64 units;
        bool accepted;
    };
    // The cases fit bytes / 1024 − 1 rounded half to even, accepted up to 500. For example, 513536
    // bytes is 501.5 K, minus 1 is 500.5, which rounds to 500 and is accepted. One byte more gives
    // 501 and is refused, and 0 bytes gives −1.
    for (const Case &c : {Case{513536, 500, true}, Case{513537, 501, false}, Case{0, -1, true},
                          Case{512512, 500, true}, Case{514560, 502, false}}) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(picture_tools::OwnFileSizeUnits(c.bytes), c.units);
        EXPECT_EQ(picture_tools::OwnFileAccepted(c.bytes), c.accepted);
    }
}

TEST_F(GalleryTest, OwnFilesInFileModeAreHandedBackByPathUpToTheLimit)
{
    const QString fits = pictureOfLength(513536, QStringLiteral("fits.jpg"));
    const QString empty = fileOfLength(0, QStringLiteral("empty.jpg"));
    const QString large = pictureOfLength(513537, QStringLiteral("large.jpg"));

    handOff(QStringLiteral("2"), QStringLiteral("target.jpg"));
    // Each cmdSearch_Click takes the next queued answer from the file dialog.
    env().dialogs.openAnswers.push_back(large);
    // In a file mode an oversized file is refused with an information message, and the hand-off is
    // unchanged.
    frm选择背景::instance().cmdSearch_Click();
    EXPECT_TRUE(frm选择背景::exists());
    EXPECT_EQ(gstrImgPara.toList(), (QStringList{"2", "0", "target.jpg", ""}));
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_EQ(env().messageBox.shown[0].text,
              QStringLiteral("错误！文件：") + large
                  + QStringLiteral(" 的大小超出500K，无法上传。\r\r注：为了不影响网页的打开速度，只支持小于500K的背景图片上传。"));
    EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("提示"));
    EXPECT_EQ(env().messageBox.shown[0].icon(), platform::vbInformation);
    EXPECT_EQ(env().dialogs.openRequests.at(0).filter, QStringLiteral("图像文件(*.jpg;*.gif;*.bmp)|*.jpg;*.gif;*.bmp"));
    EXPECT_EQ(env().dialogs.openRequests.at(0).filterIndex, 0);

    // A picture at the limit is handed back by its path; an empty file is no picture: refused
    // with its name, nothing handed back.
    for (const QString &file : {fits, empty}) {
        // In mode "3" the fitting file's own path replaces the target in element 2. The empty file
        // passes the size rule but is refused as no picture.
        const bool taken = file == fits;
        handOff(QStringLiteral("3"), QStringLiteral("target.jpg"));
        env().dialogs.openAnswers.push_back(file);
        frm选择背景::instance().cmdSearch_Click();
        EXPECT_EQ(frm选择背景::exists(), !taken);
        EXPECT_EQ(gstrImgPara.toList(),
                  taken ? (QStringList{"3", "1", file, ""}) : (QStringList{"3", "0", "target.jpg", ""}));
    }
    ASSERT_EQ(env().messageBox.shown.size(), 2u);
    EXPECT_EQ(env().messageBox.shown[1].text, core::notPictureMessage(empty));
}

TEST_F(GalleryTest, OwnFilesForTheCropDialogHaveNoLimitAndNonPicturesAreRefused)
{
    frm图像剪裁 &crop = openWith(quarters(50, 50), 200, 200);
    handOff(QStringLiteral("1"));
    // Cancel, a missing file and a file that is no picture: nothing happens; the file that is no
    // picture is named in a message.
    const QString text = fileOfLength(100, QStringLiteral("text.bmp"));
    // The queue holds a cancelled dialog (nullopt), a path that does not exist and a text file.
    // Only the text file produces a message; the missing file is dropped silently.
    env().dialogs.openAnswers.push_back(std::nullopt);
    env().dialogs.openAnswers.push_back(core::paths::join(gstrUserPath, QStringLiteral("gone.bmp")));
    env().dialogs.openAnswers.push_back(text);
    for (int i = 0; i < 3; ++i)
        frm选择背景::instance().cmdSearch_Click();
    EXPECT_TRUE(frm选择背景::exists());
    EXPECT_EQ(gstrImgPara(1), QStringLiteral("0"));
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_EQ(env().messageBox.shown[0].text, core::notPictureMessage(text));

    // Mode "1" applies no size limit: a picture of over 500 K becomes the crop background at its
    // full 800 × 300, and the path element stays "0".
    const QImage big = quarters(800, 300); // a bitmap of some 700 KB
    const QString file = pictureFile(big, QStringLiteral("big.bmp"));
    ASSERT_GT(QFileInfo(file).size(), 513537);
    env().dialogs.openAnswers.push_back(file);
    frm选择背景::instance().cmdSearch_Click();
    EXPECT_FALSE(frm选择背景::exists());
    EXPECT_EQ(gstrImgPara.toList(), (QStringList{"1", "1", "0", ""}));
    EXPECT_EQ(crop.picPic->imgBack0.picture.size(), QSize(800, 300));
}
