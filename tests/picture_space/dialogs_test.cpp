/*
 * Exercises the two modal dialogs the picture-space window opens, the description editor and the
 * upload warning. Each test installs a handler with FormBase::setModalHandler, which receives the
 * dialog when it is shown modally, drives its controls and closes it. Once the modal call returns,
 * the test checks the service calls, the messages, gintDlgState, the file lists and the stored
 * settings. SpaceDialogTest's TearDown clears the handler and unloads both dialogs before the base
 * fixture's teardown, so a handler or dialog left behind by one test cannot reach the next.
 */
#include "tests/picture_space/window_fixture.h"

#include "core/globals.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/tablestore.h"
#include "picture_space/frm上传截屏提示.h"
#include "picture_space/frm修改描述信息.h"
#include "picture_space/widgets.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using platform::FormBase;

class SpaceDialogTest : public SpaceWindowTest {
protected:
    void TearDown() override
    {
        FormBase::setModalHandler({});
        frm修改描述信息::unload();
        frm上传截屏提示::unload();
        SpaceWindowTest::TearDown();
    }
    // A Flash file stored in the shop album (no thumbnail to fetch); its name.
    QString storeFlash(const QString &description)
    {
        space->store(QString::fromLatin1(kUser), QStringLiteral("img7.kestrune.example"), QStringLiteral("wwwshop"),
                     QStringLiteral("0"), QStringLiteral(".swf"), description, QByteArray("FWS\x06" "x"));
        // The name is read from the front picture of the shop album, so the tests rely on this
        // being the picture just stored.
        return space->pictures(QString::fromLatin1(kUser), QStringLiteral("wwwshop")).front().fileName;
    }
    // Returns the recorded standIn calls of one operation, in the order they were recorded.
    QList<standin::Call> callsOf(const QString &operation) const
    {
        QList<standin::Call> out;
        for (const standin::Call &c : standIn.calls())
            if (c.operation == operation)
                out << c;
        return out;
    }
};

TEST_F(SpaceDialogTest, DescriptionIsCutAtThirtyBytesOneCharacterAndMessageAtATime)
{
    storeFlash(QStringLiteral("old"));
    frmMyUploadFiles &w = open();
    const QString limit = QStringLiteral("抱歉！输入错误：描述信息过长，请限制在30字节（15个汉字以内）。");
    // The handler runs while picEdit_Click waits on the dialog, so every check of the dialog has
    // to happen inside it.
    FormBase::setModalHandler([&](FormBase &f) {
        auto &d = dynamic_cast<frm修改描述信息 &>(f);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("修改图片描述信息"));
        EXPECT_EQ(d.labMemo->text(), QStringLiteral("old"));
        // The busy panel sits 300 twips above the centre.
        EXPECT_EQ(d.picWait->y(), (d.height() - d.picWait->height()) / 2 - platform::tw(300));
        // Fifteen copies of one CJK character count two bytes each, 30 bytes in all, which is
        // exactly the limit.
        d.txtMemo->setText(QString(15, QChar(0x56FE)));
        EXPECT_EQ(d.labWordLen->text(), QStringLiteral("30"));
        EXPECT_TRUE(messages().isEmpty());
        // One more character goes over the limit: it raises a single message, the insert is
        // undone, the count stays at 30 and the cursor stays after the 15 kept characters.
        d.txtMemo->insert(QStringLiteral("片"));
        EXPECT_EQ(messages(), QStringList{limit});
        EXPECT_EQ(d.labWordLen->text(), QStringLiteral("30"));
        EXPECT_EQ(d.txtMemo->text(), QString(15, QChar(0x56FE)));
        EXPECT_EQ(d.txtMemo->cursorPosition(), 15);
        // Three characters too many: three messages.
        env().messageBox.shown.clear();
        // Fourteen CJK characters take 28 bytes, so only ab of abcde still fits, and each of the
        // three dropped characters raises its own message.
        d.txtMemo->setText(QString(14, QChar(0x56FE)) + QStringLiteral("abcde"));
        EXPECT_EQ(messages().size(), 3);
        EXPECT_EQ(d.txtMemo->text(), QString(14, QChar(0x56FE)) + QStringLiteral("ab"));
        // Thirty single-byte characters also count as 30.
        d.txtMemo->setText(QString(30, QLatin1Char('x')));
        EXPECT_EQ(d.labWordLen->text(), QStringLiteral("30"));
        saveShot(&d, QStringLiteral("picture-description"));
        // Closing with the cancel button leaves gintDlgState at 0 and makes no EditPicMemo call.
        d.cmdCloseUpload->click();
    });
    w.picEdit_Click(0);
    EXPECT_FALSE(frm修改描述信息::exists());
    EXPECT_EQ(gintDlgState, 0);
    EXPECT_TRUE(callsOf(QStringLiteral("EditPicMemo")).isEmpty());
}

TEST_F(SpaceDialogTest, AStoredDescriptionReachesTheCellTheCacheAndTheList)
{
    const QString name = storeFlash(QStringLiteral("old"));
    frmMyUploadFiles &w = open();
    const QString cache = core::paths::albumCacheFile(gstrUserPath, QStringLiteral("wwwshop"));
    ASSERT_TRUE(QFile::exists(cache));
    FormBase::setModalHandler([&](FormBase &f) {
        auto &d = dynamic_cast<frm修改描述信息 &>(f);
        // The spaces around the text are trimmed before it is sent.
        d.txtMemo->setText(QStringLiteral("  新的描述  "));
        d.cmdOK->click();
    });
    w.picEdit_Click(0);
    ASSERT_EQ(callsOf(QStringLiteral("EditPicMemo")).size(), 1);
    const standin::Call call = callsOf(QStringLiteral("EditPicMemo")).front();
    // The call goes to shopwebser002 on a host that begins with web7., not to the image service
    // that handles deletes.
    EXPECT_EQ(call.service, QStringLiteral("shopwebser002"));
    EXPECT_EQ(call.host.left(5), QStringLiteral("web7."));
    // The values are the user, the credential, the fixed account value, the album, the file name
    // and the trimmed description.
    EXPECT_EQ(call.values, (QStringList{QStringLiteral("alice"), QString::fromLatin1(kCredential), QStringLiteral("WWW7"),
                                        QStringLiteral("wwwshop"), name, QStringLiteral("新的描述")}));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("文件信息修改成功！")});
    // Success sets gintDlgState to 99 and unloads the dialog.
    EXPECT_EQ(gintDlgState, 99);
    EXPECT_FALSE(frm修改描述信息::exists());
    EXPECT_EQ(w.txtMemo[0]->text(), QStringLiteral("新的描述"));
    EXPECT_EQ(space->pictures(QString::fromLatin1(kUser), QStringLiteral("wwwshop")).front().description,
              QStringLiteral("新的描述"));
    // Column 1 of the cache's FileInfo table holds the description.
    EXPECT_EQ(core::ReadTableFile(cache, QStringLiteral("FileInfo"))(0, 1), QStringLiteral("新的描述"));
    EXPECT_EQ(w.grdFile->TextMatrix(1, 2), QStringLiteral("新的描述"));

    // An all-blank description is sent as the empty text.
    FormBase::setModalHandler([&](FormBase &f) {
        auto &d = dynamic_cast<frm修改描述信息 &>(f);
        d.txtMemo->setText(QStringLiteral("   "));
        d.cmdOK_Click();
    });
    w.picEdit_Click(0);
    // Argument 5 is the description, and a text of blanks is trimmed to nothing before sending.
    EXPECT_EQ(callsOf(QStringLiteral("EditPicMemo")).back().arg(5), QString());
}

TEST_F(SpaceDialogTest, OnlyTheBareOkSucceedsAndAMissingCacheIsNotWritten)
{
    // Two rows share the same name, so the last step can show that every matching row takes the
    // change.
    setFiles({fileRow(QStringLiteral("abc.jpg")), fileRow(QStringLiteral("abc.jpg"))});
    frmMyUploadFiles &w = open();
    // Each reply differs from the bare OK_0001: one has a suffix, one is lower case and one is an
    // error code.
    for (const char *reply : {"OK_0001_x", "ok_0001", "Error_0002"}) {
        SCOPED_TRACE(reply);
        standIn.setAnswer(QStringLiteral("shopwebser002"), QStringLiteral("EditPicMemo"), QString::fromLatin1(reply));
        env().messageBox.shown.clear();
        FormBase::setModalHandler([&](FormBase &f) {
            auto &d = dynamic_cast<frm修改描述信息 &>(f);
            d.txtMemo->setText(QStringLiteral("new"));
            d.cmdOK_Click();
            // After a failure the dialog stays loaded with its busy panel hidden, and the handler
            // then closes it with the cancel button.
            EXPECT_TRUE(frm修改描述信息::exists());
            EXPECT_TRUE(d.picWait->isHidden());
            d.cmdCloseUpload_Click();
        });
        w.picEdit_Click(0);
        // Each failure shows the unexpected-error message and nothing else.
        EXPECT_EQ(messages(), QStringList{QStringLiteral("意外错误，请您稍后再试。")});
        EXPECT_EQ(gintDlgState, 0);
        EXPECT_EQ(w.txtMemo[0]->text(), QStringLiteral("memo abc.jpg"));
    }
    // The name travels as the hidden name and the address's last four characters.
    EXPECT_EQ(callsOf(QStringLiteral("EditPicMemo")).back().arg(4), QStringLiteral("abc.jpg"));

    // Without a cache file the list in memory takes the change (every matching row) and no
    // cache is written.
    const QString cache = core::paths::albumCacheFile(gstrUserPath, QStringLiteral("wwwshop"));
    // With the cache removed, the change can reach only gstrFileInfo and the grid.
    QFile::remove(cache);
    standIn.setAnswer(QStringLiteral("shopwebser002"), QStringLiteral("EditPicMemo"), QStringLiteral("OK_0001"));
    FormBase::setModalHandler([&](FormBase &f) {
        auto &d = dynamic_cast<frm修改描述信息 &>(f);
        d.txtMemo->setText(QStringLiteral("new"));
        d.cmdOK_Click();
    });
    w.picEdit_Click(0);
    EXPECT_EQ(gintDlgState, 99);
    EXPECT_FALSE(QFile::exists(cache));
    EXPECT_EQ(gstrFileInfo(0, 1), QStringLiteral("new"));
    EXPECT_EQ(gstrFileInfo(1, 1), QStringLiteral("new"));
    // The grid still holds the header and both rows, and row 2 is updated as well.
    EXPECT_EQ(w.grdFile->Rows(), 3);
    EXPECT_EQ(w.grdFile->TextMatrix(2, 2), QStringLiteral("new"));
}

TEST_F(SpaceDialogTest, UploadWarningStoresItsChoiceUnderTheModesSetting)
{
    // settingIdForMode maps modes 1, 2 and 3 to settings 5, 36 and 37, and the mode 0 shown here
    // maps to 0.
    EXPECT_EQ(frm上传截屏提示::settingIdForMode(QStringLiteral("1")), 5);
    EXPECT_EQ(frm上传截屏提示::settingIdForMode(QStringLiteral("2")), 36);
    EXPECT_EQ(frm上传截屏提示::settingIdForMode(QStringLiteral("3")), 37);
    EXPECT_EQ(frm上传截屏提示::settingIdForMode(QStringLiteral("0")), 0);

    struct Case {
        const char *mode;
        bool tick;
        bool closeBox;
        const char *stored;
    };
    // Mode 0 maps to no setting, so nothing is stored; an unticked box stores nothing; closing by
    // the window frame stores nothing; only a ticked box confirmed with cmdYes under mode 3 stores
    // 1 under setting 37.
    const Case cases[] = {{"0", true, false, ""}, {"3", false, false, ""}, {"3", true, true, ""}, {"3", true, false, "1"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.tick ? " ticked" : "") + (c.closeBox ? " closed" : ""));
        // labUploadJM holds the mode that the dialog reads when it opens.
        core::mainform::labUploadJM.set(QString::fromLatin1(c.mode));
        FormBase::setModalHandler([&](FormBase &f) {
            auto &d = dynamic_cast<frm上传截屏提示 &>(f);
            EXPECT_FALSE(d.chkIKnow->isChecked());
            d.chkIKnow->setChecked(c.tick);
            if (c.closeBox)
                d.close();
            else
                d.cmdYes->click();
        });
        frm上传截屏提示::instance().Show(platform::vbModal);
        EXPECT_FALSE(frm上传截屏提示::exists());
        // Setting 37 holds the expected value and setting 5 stays empty, so the choice is stored
        // only under the current mode's setting.
        EXPECT_EQ(core::GetUserSetting(37), QString::fromLatin1(c.stored));
        EXPECT_EQ(core::GetUserSetting(5), QString());
    }
    // The last showing only saves a screenshot and then closes the dialog.
    FormBase::setModalHandler([](FormBase &f) { saveShot(&f, QStringLiteral("upload-warning")); f.close(); });
    frm上传截屏提示::instance().Show(platform::vbModal);
}
