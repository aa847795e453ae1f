/*
 * Drives the single-file replace dialog of the picture space window against standIn's recorded
 * service, checking the size rule and reply texts, a full successful replace, refusals that keep
 * the dialog open, PNG choices, thumbnail cache naming and typed paths that are not pictures.
 * ReplaceTest stores one blue 80 x 60 JPEG in the wwwshop album and writes a red 200 x 100 JPEG to
 * new.JPG. Its replace helper installs a modal handler before the dialog opens, so each test's
 * lambda acts inside the modal dialog and the upload warning is answered as tickWarning says.
 * uploads() then reads back what reached UploadFile02.
 */
#include "tests/picture_space/window_fixture.h"
#include "tests/support/transfer_limits.h"

#include "core/globals.h"
#include "core/paths.h"
#include "core/picturefile.h"
#include "core/picturespace.h"
#include "core/settings.h"
#include "core/tablestore.h"
#include "picture_space/frm上传单个文件.h"
#include "picture_space/frm上传截屏提示.h"
#include "picture_space/replacelogic.h"
#include "picture_space/widgets.h"

#include <QBuffer>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using platform::FormBase;

namespace {

// Builds a solid-colour JPEG in memory at quality 90, so each test can tell old from new pictures
// by size and colour.
QByteArray jpegBytes(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    // The buffer writes straight into bytes and must be opened for writing before QImage::save can
    // use it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

} // namespace

TEST(ReplaceLogic, SizeRuleAndReplyMessages)
{
    // The size limit is inclusive: 513,536 bytes pass and one byte more is refused. The same
    // 513,536 bytes report as 500 KB.
    EXPECT_FALSE(picture_space::replaceSizeRefused(513536));
    EXPECT_TRUE(picture_space::replaceSizeRefused(513537));
    EXPECT_EQ(picture_space::replaceSizeKb(513536), 500);
    const std::pair<const char *, QString> cases[] = {
        {"Error_0000", QStringLiteral("错误 0000，上传失败：网络中断，请稍候再试。")},
        {"Error_0003", QStringLiteral("错误 0003，上传失败。")},
        {"Error_0004", QStringLiteral("错误 0004：上传失败！网络空间已满，请您删除部份文件或扩容后再试。")},
        {"huh", QStringLiteral("错误 0006：上传失败！意外错误，请您重新登录本软件再试。")},
    };
    // Each reply code maps to its own message, and an unknown reply such as "huh" falls back to
    // the 0006 message.
    for (const auto &[reply, message] : cases)
        EXPECT_EQ(picture_space::replaceReplyMessage(QString::fromLatin1(reply)), message) << reply;
    EXPECT_EQ(picture_space::replaceReplyMessage(picture_space::replaceBadTypeAnswer()),
              QStringLiteral("不支持此文件类型上传，上传失败！"));
    // The missing-answer text is shown as it is rather than mapped to another message.
    EXPECT_EQ(picture_space::replaceReplyMessage(picture_space::replaceMissingAnswer()), picture_space::replaceMissingAnswer());
    // Success is tested by the lower-case "ok_0001" prefix with a suffix allowed, so the
    // upper-case form is not success.
    EXPECT_TRUE(picture_space::isReplaceSuccess(QStringLiteral("ok_0001_x")));
    EXPECT_FALSE(picture_space::isReplaceSuccess(QStringLiteral("OK_0001")));
}

class ReplaceTest : public SpaceWindowTest {
protected:
    void SetUp() override
    {
        SpaceWindowTest::SetUp();
        // One picture in wwwshop with description "old". Its stored bytes, name and address are
        // compared after each replace.
        space->store(QString::fromLatin1(kUser), QStringLiteral("img7.kestrune.example"), QStringLiteral("wwwshop"),
                     QStringLiteral("0"), QStringLiteral(".jpg"), QStringLiteral("old"),
                     jpegBytes(80, 60, QColor(0x40, 0x80, 0xC0)));
        stored = space->pictures(QString::fromLatin1(kUser), QStringLiteral("wwwshop")).front();
        // The local file has an upper-case .JPG extension while the chosen filter and stored name
        // use .jpg.
        local = core::paths::join(gstrUserPath, QStringLiteral("new.JPG"));
        localBytes = jpegBytes(200, 100, QColor(0xE0, 0x40, 0x40));
        writeFile(local, localBytes);
    }
    void TearDown() override
    {
        // Clears the handler and unloads both forms, so a dialog left open by a failed test does
        // not carry into the next one.
        FormBase::setModalHandler({});
        frm上传单个文件::unload();
        frm上传截屏提示::unload();
        SpaceWindowTest::TearDown();
    }
    // ASSERT_TRUE inside this void helper returns only from writeFile, not from the calling test.
    // QFile closes when f goes out of scope.
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Runs the replace dialog from cell 0 (or the list); act works on it; the upload warning is
    // answered by warning.
    void replace(frmMyUploadFiles &w, const std::function<void(frm上传单个文件 &)> &act, bool fromList = false)
    {
        // The handler must be set before the click because the dialog runs modally. Casting to a
        // reference throws std::bad_cast if any other form appears.
        FormBase::setModalHandler([&](FormBase &f) {
            if (auto *warning = dynamic_cast<frm上传截屏提示 *>(&f)) {
                ++warnings;
                warning->chkIKnow->setChecked(tickWarning);
                warning->cmdYes_Click();
                return;
            }
            act(dynamic_cast<frm上传单个文件 &>(f));
        });
        // The list route selects tab 1 and grid row 1 before clicking, while the cell route uses
        // picture cell 0.
        if (fromList) {
            w.tabFile->setCurrentIndex(1);
            w.grdFile->setRow(1);
            w.imgGridRenew_Click();
        } else {
            w.imgRenew_Click(0);
        }
        // Removed at once because the handler captures act and this frame by reference.
        FormBase::setModalHandler({});
    }
    // Filters the whole call log each time, so tests compare counts before and after a step rather
    // than assume an empty log.
    QList<standin::Call> uploads() const
    {
        QList<standin::Call> out;
        for (const standin::Call &c : standIn.calls())
            if (c.operation == QLatin1String("UploadFile02"))
                out << c;
        return out;
    }

    standin::PictureSpace::Picture stored;
    QString local;
    QByteArray localBytes;
    // Counts every warning shown. tickWarning is what the warning's check box is set to before
    // Yes.
    int warnings = 0;
    bool tickWarning = false;
};

TEST_F(ReplaceTest, TurnedJpegIsSentAsOnDiskAndEverythingFollows)
{
    frmMyUploadFiles &w = open();
    ASSERT_EQ(w.labURL[0]->text(), stored.address);
    // The dialog's fields mirror the stored picture: index 0, album wwwshop, and the stored name
    // without its four-character extension.
    core::mainform::labDownDirFlag.set(QStringLiteral("1"));
    env().dialogs.openAnswers = {local};
    replace(w, [&](frm上传单个文件 &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("上传文件"));
        EXPECT_EQ(d.labIndex->text(), QStringLiteral("0"));
        EXPECT_EQ(d.labWebDir->text(), QStringLiteral("wwwshop"));
        EXPECT_EQ(d.labFileName->text() + QStringLiteral(".jpg"), stored.fileName);
        d.cmdSearch_Click();
        // The open dialog is asked for .jpg files only.
        EXPECT_EQ(env().dialogs.openRequests.back().filter, QStringLiteral("图像文件(*.jpg)|*.jpg"));
        EXPECT_TRUE(d.isEnabled());
        EXPECT_EQ(d.txtPath->text(), local);
        EXPECT_TRUE(d.cmdLeft->isEnabled());
        // 200 x 100 pixels is 3000 x 1500 twips: fitted to 1500 x 750, centred.
        EXPECT_EQ(d.imgView->width() * platform::twipsPerPixel, 1500);
        EXPECT_EQ(d.imgView->height() * platform::twipsPerPixel, 750);
        // Four right turns return to 0 and one left turn gives -1. The saved preview, 50 x 100,
        // has width and height swapped from the 2:1 source.
        for (int i = 0; i < 4; ++i)
            d.cmdRight_Click();
        EXPECT_EQ(d.mintQuarterTurns, 0);
        d.cmdLeft_Click();
        EXPECT_EQ(d.mintQuarterTurns, -1);
        const QImage saved(core::paths::join(gstrUserPath, QStringLiteral("savepic.bmp")));
        EXPECT_EQ(saved.size(), QSize(50, 100));
        saveShot(&d, QStringLiteral("replace-file"));
        d.cmdUploadFiles_Click();
    });
    // The first replace shows the warning once with its box unticked.
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(core::mainform::labUploadJM.value(), QStringLiteral("3"));
    ASSERT_EQ(uploads().size(), 1);
    const standin::Call call = uploads().front();
    // The first seven values are the user, the credential, "WWW7", the album, the stored name
    // without extension, ".jpg" and the stored address. The bytes sent at index 7 equal the file
    // on disk, untouched by the preview's -1 turn, which is only recorded in labRotation.
    EXPECT_EQ(call.values.mid(0, 7),
              (QStringList{QStringLiteral("alice"), QString::fromLatin1(kCredential), QStringLiteral("WWW7"),
                           QStringLiteral("wwwshop"), stored.fileName.left(stored.fileName.size() - 4),
                           QStringLiteral(".jpg"), stored.address}));
    EXPECT_EQ(call.bytes(7), localBytes);
    EXPECT_EQ(space->pictures(QString::fromLatin1(kUser), QStringLiteral("wwwshop")).front().bytes, localBytes);
    EXPECT_EQ(core::mainform::labRotation.value(), QStringLiteral("-1"));
    EXPECT_EQ(messages().back(), QStringLiteral("上传成功!"));
    // Success sets the dialog state to 99 and unloads the dialog, unlike a close, which leaves 0.
    EXPECT_EQ(gintDlgState, 99);
    EXPECT_FALSE(frm上传单个文件::exists());
    // The tables: width and height of the new picture, the album's new stamp.
    EXPECT_EQ(gstrFileInfo(0, 7), QStringLiteral("200"));
    EXPECT_EQ(gstrFileInfo(0, 8), QStringLiteral("100"));
    const StrArray cached = core::ReadTableFile(core::paths::albumCacheFile(gstrUserPath, QStringLiteral("wwwshop")),
                                                QStringLiteral("FileInfo"));
    EXPECT_EQ(cached(0, 7), QStringLiteral("200"));
    QString stamp;
    // The album row's column 6 must match the stamp the service now reports for wwwshop.
    for (qsizetype r = 0; r < gstrDirInfo.rows(); ++r)
        if (gstrDirInfo(r, 0) == QLatin1String("wwwshop"))
            stamp = gstrDirInfo(r, 6);
    EXPECT_EQ(stamp, space->albumStamp(QString::fromLatin1(kUser), QStringLiteral("wwwshop")));
    EXPECT_EQ(w.grdFile->TextMatrix(1, 9), QStringLiteral("200"));
    // The new thumbnail, made from the unturned picture, in the cache and in the cell.
    const QString thumb = userFile(QStringLiteral("UpLoadPicture/wwwshop/") + stored.fileName);
    ASSERT_TRUE(QFile::exists(thumb));
    const QImage t(thumb);
    EXPECT_EQ(t.size(), QSize(100, 50));
    EXPECT_GT(qRed(t.pixel(50, 25)), 0xC0);
    EXPECT_EQ(w.imgView[0]->pixmap().size(), QSize(100, 50));
    // Temporary files used for the upload are removed afterwards.
    EXPECT_FALSE(QFile::exists(userFile(QStringLiteral("temp.jpg"))));
    EXPECT_FALSE(QFile::exists(userFile(QStringLiteral("temp.bmp"))));

    // A ticked warning is not shown again.
    tickWarning = true;
    env().dialogs.openAnswers = {local};
    replace(w, [&](frm上传单个文件 &d) {
        d.cmdSearch_Click();
        d.cmdUploadFiles_Click();
    }, true);
    EXPECT_EQ(core::GetUserSetting(37), QStringLiteral("1"));
    env().dialogs.openAnswers = {local};
    replace(w, [&](frm上传单个文件 &d) {
        // Row 1 of the list gives index 15, not the cell route's 0.
        EXPECT_EQ(d.labIndex->text(), QStringLiteral("15"));
        d.cmdSearch_Click();
        d.cmdUploadFiles_Click();
    }, true);
    EXPECT_EQ(warnings, 2);
}

TEST_F(ReplaceTest, RefusalsShowTheirMessagesAndKeepTheDialogOpen)
{
    // Setting 37 is preset to "1" so no warning interrupts the refusal cases.
    core::SetUserSetting(37, QStringLiteral("1"));
    frmMyUploadFiles &w = open();
    const QString big = userFile(QStringLiteral("big.jpg"));
    const QString gif = userFile(QStringLiteral("other.gif"));
    writeFile(gif, localBytes);
    // The rotation label starts at "7", so the "0" checked after the loop shows the loop rewrote
    // it.
    core::mainform::labRotation.set(QStringLiteral("7"));
    replace(w, [&](frm上传单个文件 &d) {
        struct Case {
            QString answer; // "" for the stand-in's own
            QString path;
            QString message;
        };
        standIn.setAnswer(QStringLiteral("shopimgser001"), QStringLiteral("UploadFile02"), QStringLiteral("Error_0004"));
        // An empty answer keeps whatever answer was last set. The gif and missing-file cases fail
        // before any service reply matters.
        const Case cases[] = {
            {QStringLiteral("Error_0004"), local,
             QStringLiteral("错误 0004：上传失败！网络空间已满，请您删除部份文件或扩容后再试。")},
            {QStringLiteral("huh"), local, QStringLiteral("错误 0006：上传失败！意外错误，请您重新登录本软件再试。")},
            {QString(), gif, QStringLiteral("不支持此文件类型上传，上传失败！")},
            {QString(), userFile(QStringLiteral("gone.jpg")), QStringLiteral("文件不存在，上传失败！")},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.path.toStdString() + " " + c.answer.toStdString());
            if (!c.answer.isEmpty())
                standIn.setAnswer(QStringLiteral("shopimgser001"), QStringLiteral("UploadFile02"), c.answer);
            env().messageBox.shown.clear();
            d.txtPath->setText(c.path);
            d.cmdUploadFiles_Click();
            // After each refusal only its one message is shown, the wait picture is hidden, upload
            // stays enabled and search stays disabled, so the dialog can retry.
            EXPECT_EQ(messages(), QStringList{c.message});
            EXPECT_TRUE(d.picWait->isHidden());
            EXPECT_TRUE(d.cmdUploadFiles->isEnabled());
            EXPECT_FALSE(d.cmdSearch->isEnabled());
        }
        // The gif was sent nowhere and left the turns alone.
        EXPECT_EQ(core::mainform::labRotation.value(), QStringLiteral("0"));

        // An unreachable service: "Error_0000", no network-error window.
        standIn.setDescriptionFault(QStringLiteral("shopimgser001"), standin::Fault::Stall);
        env().messageBox.shown.clear();
        d.txtPath->setText(local);
        {
            // Short limits for the stalled description alone.
            const testsupport::TransferLimitsFor limits("GET", QStringLiteral("/shopimgser001.asmx"), {2000, 1000});
            d.cmdUploadFiles_Click();
        }
        EXPECT_EQ(messages(), QStringList{QStringLiteral("错误 0000，上传失败：网络中断，请稍候再试。")});
        EXPECT_EQ(netErrors, 0);
        standIn.clearFaults();

        // 513,537 bytes: refused at the choice and at the upload.
        writeFile(big, localBytes + QByteArray(513537 - localBytes.size(), '\0'));
        env().messageBox.shown.clear();
        const int sent = uploads().size();
        d.txtPath->setText(big);
        // At upload the oversize refusal only rewrites labSelectInfo: no message box and no new
        // UploadFile02 call.
        d.cmdUploadFiles_Click();
        EXPECT_EQ(d.labSelectInfo->text(), picture_space::replaceUploadOversizeText());
        EXPECT_TRUE(messages().isEmpty());
        EXPECT_EQ(uploads().size(), sent);
        // Reselecting re-enables search but keeps the oversize text.
        d.cmdReSelect_Click();
        EXPECT_TRUE(d.cmdSearch->isEnabled());
        EXPECT_EQ(d.labSelectInfo->text(), picture_space::replaceUploadOversizeText());
        env().dialogs.openAnswers = {big};
        d.cmdSearch_Click();
        // At the choice the oversize file gets a message and the path box is emptied.
        EXPECT_EQ(messages(), QStringList{picture_space::replaceOversizeMessage(big, true)});
        EXPECT_TRUE(d.txtPath->text().isEmpty());
        // 513,536 bytes pass the choice.
        writeFile(big, localBytes + QByteArray(513536 - localBytes.size(), '\0'));
        env().messageBox.shown.clear();
        env().dialogs.openAnswers = {big};
        d.cmdSearch_Click();
        EXPECT_TRUE(messages().isEmpty());
        EXPECT_EQ(d.txtPath->text(), big);
        // Text under a picture's name: refused with its name, nothing left to send.
        const QString fake = userFile(QStringLiteral("fake.jpg"));
        writeFile(fake, QByteArray("not a picture"));
        env().messageBox.shown.clear();
        env().dialogs.openAnswers = {fake};
        d.cmdSearch_Click();
        // A .jpg file holding text is refused by content, not by extension.
        EXPECT_EQ(messages(), QStringList{core::notPictureMessage(fake)});
        EXPECT_TRUE(d.txtPath->text().isEmpty());
        // A missing file; a cancelled choice keeps what was there.
        env().dialogs.openAnswers = {QStringLiteral("  ") + userFile(QStringLiteral("nothing.jpg"))};
        d.cmdSearch_Click();
        EXPECT_EQ(messages().back(), QStringLiteral("错误！文件：") + userFile(QStringLiteral("nothing.jpg")) + QStringLiteral(" 不存在。"));
        EXPECT_EQ(env().messageBox.shown.back().title, QString());
        EXPECT_TRUE(d.txtPath->text().isEmpty());
        d.txtPath->setText(local);
        // With no answers queued the choice counts as cancelled and the typed path stays.
        env().dialogs.openAnswers.clear();
        d.cmdSearch_Click();
        EXPECT_EQ(d.txtPath->text(), local);
        d.cmdCloseUpload_Click();
    });
    // Closing without a successful upload leaves the dialog state at 0.
    EXPECT_EQ(gintDlgState, 0);
}

TEST_F(ReplaceTest, APngChoiceShowsItsFixedPictureAndLeavesTheTurnButtons)
{
    frmMyUploadFiles &w = open();
    const QString png = userFile(QStringLiteral("p.png"));
    writeFile(png, localBytes);
    replace(w, [&](frm上传单个文件 &d) {
        env().dialogs.openAnswers = {png};
        d.cmdSearch_Click();
        // A PNG choice shows the fixed picture named png1 instead of a preview.
        EXPECT_EQ(d.imgView->objectName(), QStringLiteral("png1"));
        // The first PNG choice disables turning. After a JPEG had enabled it, a later PNG leaves
        // the buttons enabled but resets the turns from 1 to 0.
        EXPECT_FALSE(d.cmdLeft->isEnabled());
        env().dialogs.openAnswers = {local};
        d.cmdSearch_Click();
        d.cmdRight_Click();
        EXPECT_EQ(d.mintQuarterTurns, 1);
        env().dialogs.openAnswers = {png};
        d.cmdSearch_Click();
        EXPECT_TRUE(d.cmdLeft->isEnabled());
        EXPECT_EQ(d.mintQuarterTurns, 0);
        d.cmdCloseUpload_Click();
    });
}

TEST_F(ReplaceTest, AReplacedFileKeepsTheOneListCacheFileOfItsName)
{
    // A second picture with an upper-case .JPG extension. name is only printed if the replace
    // fails.
    const QString name = space->store(QString::fromLatin1(kUser), QStringLiteral("img7.kestrune.example"), QStringLiteral("wwwshop"),
                                      QStringLiteral("0"), QStringLiteral(".JPG"), QStringLiteral("upper"),
                                      jpegBytes(80, 60, QColor(0x40, 0x80, 0xC0)));
    frmMyUploadFiles &w = open();
    w.tabFile->setCurrentIndex(1);
    qsizetype row = 0;
    // Finds the first grid row whose column 6 name ends in .JPG. Row 0 is skipped and the loop
    // stops once row is set.
    for (qsizetype r = 1; r < w.grdFile->Rows() && !row; ++r)
        if (w.grdFile->TextMatrix(r, 6).endsWith(QStringLiteral(".JPG")))
            row = r;
    ASSERT_GT(row, 0);
    const QString stored = w.grdFile->TextMatrix(row, 6);
    w.grdFile->setRow(row);
    // Clicking the row makes the list view write a thumbnail under the stored file's exact name.
    w.grdFile_Click();
    const QString folder = userFile(QStringLiteral("UpLoadPicture/wwwshop"));
    ASSERT_TRUE(QFile::exists(folder + QLatin1Char('/') + stored)) << "the list view keeps the thumbnail under the file's name";

    tickWarning = true;
    env().dialogs.openAnswers = {local};
    // This handler answers the warning without counting it and replaces through the grid's renew
    // button.
    FormBase::setModalHandler([&](FormBase &f) {
        if (auto *warning = dynamic_cast<frm上传截屏提示 *>(&f)) {
            warning->cmdYes_Click();
            return;
        }
        auto &d = dynamic_cast<frm上传单个文件 &>(f);
        d.cmdSearch_Click();
        d.cmdUploadFiles_Click();
    });
    w.imgGridRenew_Click();
    FormBase::setModalHandler({});
    ASSERT_EQ(messages().back(), QStringLiteral("上传成功!")) << testsupport::show(name);
    QStringList same;
    // Compared without case, so a second thumbnail differing only in case, such as .jpg beside
    // .JPG, would show up here.
    for (const QString &file : QDir(folder).entryList(QDir::Files))
        if (file.compare(stored, Qt::CaseInsensitive) == 0)
            same << file;
    EXPECT_EQ(same, QStringList{stored});
    EXPECT_EQ(QImage(folder + QLatin1Char('/') + stored).size(), QSize(100, 50)); // the new thumbnail
}

// The path box takes typing. A path typed there is checked at the moment its bytes are sent, as
// the choice checks a chosen file: text under a picture's name, or a cut-off JPEG, is refused
// with the choice's message, nothing reaches the service and the stored picture stays; a turn
// of such a file refuses it the same way.
TEST_F(ReplaceTest, ATypedPathThatIsNoPictureIsNeverSent)
{
    core::SetUserSetting(37, QStringLiteral("1"));
    const QString fake = userFile(QStringLiteral("fake.jpg"));
    writeFile(fake, QByteArray("not a picture\r\n"));
    const QString cut = userFile(QStringLiteral("cut.jpg"));
    // Half of a valid JPEG, cut off partway through.
    writeFile(cut, localBytes.left(localBytes.size() / 2));
    frmMyUploadFiles &w = open();
    replace(w, [&](frm上传单个文件 &d) {
        env().dialogs.openAnswers = {local};
        d.cmdSearch_Click();
        // A valid JPEG is chosen first so the turn buttons are enabled when the bad paths are
        // typed.
        ASSERT_TRUE(d.cmdRight->isEnabled());
        // The cut file is typed with a leading space, and the message is expected to name the
        // typed text as given.
        for (const QString &typed : {fake, QStringLiteral(" ") + cut}) {
            SCOPED_TRACE(typed.toStdString());
            d.txtPath->setText(typed);
            env().messageBox.shown.clear();
            d.cmdUploadFiles_Click();
            // Each typed path is refused at send with the choice's message, title and information
            // icon, and the dialog stays usable.
            ASSERT_EQ(messages(), QStringList{core::notPictureMessage(typed)});
            EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("提示"));
            EXPECT_EQ(env().messageBox.shown[0].icon(), platform::vbInformation);
            EXPECT_TRUE(d.picWait->isHidden());
            EXPECT_TRUE(d.cmdUploadFiles->isEnabled());
            env().messageBox.shown.clear();
            // Turning the bad file gives the same message, keeps the turns at 0 and leaves the
            // button enabled.
            d.cmdRight_Click();
            EXPECT_EQ(messages(), QStringList{core::notPictureMessage(typed)});
            EXPECT_EQ(d.mintQuarterTurns, 0);
            EXPECT_TRUE(d.cmdRight->isEnabled());
        }
        EXPECT_TRUE(frm上传单个文件::exists());
        d.cmdCloseUpload_Click();
    });
    // Nothing reached UploadFile02 and the stored picture keeps its original bytes.
    EXPECT_TRUE(uploads().isEmpty());
    EXPECT_EQ(space->pictures(QString::fromLatin1(kUser), QStringLiteral("wwwshop")).front().bytes, stored.bytes);
    EXPECT_EQ(gintDlgState, 0);

    // A Flash file keeps its own rules: its bytes are sent as they are.
    space->store(QString::fromLatin1(kUser), QStringLiteral("img7.kestrune.example"), QStringLiteral("wwwshop"),
                 QStringLiteral("1"), QStringLiteral(".swf"), QStringLiteral("flash"), QByteArray("FWS old"));
    QString flashName, flashAddress;
    // The Flash picture is found by its description, since the album now holds two pictures.
    for (const auto &p : space->pictures(QString::fromLatin1(kUser), QStringLiteral("wwwshop")))
        if (p.description == QLatin1String("flash"))
            std::tie(flashName, flashAddress) = std::pair(p.fileName, p.address);
    ASSERT_FALSE(flashAddress.isEmpty());
    const QString flash = userFile(QStringLiteral("movie.swf"));
    writeFile(flash, QByteArray("FWS new"));
    // sendReplacement is called directly with the album, the name without its four-character
    // extension and the address. The one recorded upload is this Flash send.
    EXPECT_TRUE(picture_space::isReplaceSuccess(picture_space::sendReplacement(
        flash, QStringLiteral("wwwshop"), flashName.left(flashName.size() - 4), flashAddress)));
    EXPECT_EQ(uploads().size(), 1);
}
