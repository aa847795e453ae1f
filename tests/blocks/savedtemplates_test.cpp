#include "blocks/boughttemplates.h"
#include "blocks/windowlist.h"
#include "core/neterror.h"
#include "core/settings.h"
#include "tests/support/standin_use.h"
#include "platform/http.h"
#include "tests/blocks/library_fixture.h"
#include "tools/standin/bought_templates.h"
#include "tools/standin/standin.h"

namespace blockstest {
namespace {

using namespace blocks::library;

// Adds helpers that fill the shop-home index and open a window on it.
class SavedTemplatesTest : public LibraryTest {
protected:
    // Three saved shop-home templates: 春季, 秋季, 春节.
    void saveThree()
    {
        // The list shows templates in the order they were saved, so row 1 is 春季, and that row's
        // details appear when the window opens.
        save(QStringLiteral("t1"), QStringLiteral("春季"));
        save(QStringLiteral("t2"), QStringLiteral("秋季"));
        save(QStringLiteral("t3"), QStringLiteral("春节"));
        // Later checks of messages() then see only what the window itself showed.
        clearMessages();
    }
    // T defaults to the shop-home window. F is any callable taking T&, wrapped in std::function to
    // match run<T>.
    template <class T = frm保存的店铺首页模板, class F>
    void open(F act)
    {
        handOverOpen();
        run<T>(std::function<void(T &)>(act));
    }
    // Row 0 is the header and blank rows are skipped, because the grid is padded. For example, 20
    // rows holding 3 names give a list of 3.
    static QStringList listed(blocks::TemplateGrid *g)
    {
        QStringList out;
        for (qsizetype r = 1; r < g->Rows(); ++r)
            if (!g->TextMatrix(r, 1).isEmpty())
                out << g->TextMatrix(r, 1);
        return out;
    }
};

TEST_F(SavedTemplatesTest, TheListShowsTheSavedTemplatesAndOpensTheChosenOne)
{
    saveThree();
    open([&](frm保存的店铺首页模板 &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("打开店铺首页模板"));
        // Both grids keep 20 rows even though only 3 templates exist.
        EXPECT_EQ(w.grdGoods->Rows(), 20);
        EXPECT_EQ(w.grdBak->Rows(), 20);
        EXPECT_EQ(w.labCount->text(), QStringLiteral("共 3 个模板"));
        EXPECT_EQ(listed(w.grdGoods), (QStringList{QStringLiteral("春季"), QStringLiteral("秋季"), QStringLiteral("春节")}));
        EXPECT_EQ(w.txtName->Text(), QStringLiteral("春季"));
        // Shows the creation time of 春季, the template selected on opening.
        EXPECT_EQ(w.txtDate1->Text(), QStringLiteral("2024-05-01 10:00:00"));
        saveShot(&w, QStringLiteral("frm保存的店铺首页模板-tab0"));
        // A click on a blank row other than row 1 changes nothing; a double click opens.
        w.grdGoods->setRow(7);
        w.grdGoods_DblClick();
        EXPECT_EQ(w.txtName->Text(), QStringLiteral("春季"));
        EXPECT_TRUE(frm保存的店铺首页模板::exists());
        // Double-clicking row 2 opens 秋季 and closes the window, which hands back "1" and that
        // template's file. The file still holds t2, the text saved for it.
        w.grdGoods->setRow(2);
        w.grdGoods_DblClick();
    });
    EXPECT_EQ(gstrInputPara(0), QStringLiteral("1"));
    EXPECT_EQ(gstrInputPara(1), templateFile(Kind::ShopHome, QStringLiteral("秋季")));
    EXPECT_EQ(core::ReadDatFileText(gstrInputPara(1)), QStringLiteral("t2"));
}

TEST_F(SavedTemplatesTest, SearchIsACaseSensitiveSubstringOfTheTrimmedText)
{
    saveThree();
    save(QStringLiteral("t4"), QStringLiteral("Spring"));
    clearMessages();
    open([&](frm保存的店铺首页模板 &w) {
        // The box text is trimmed, so " 春 " matches 春季 and 春节 but not 秋季.
        w.txtGoodsName->setText(QStringLiteral(" 春 "));
        w.cmdSearch->click();
        EXPECT_EQ(listed(w.grdGoods), (QStringList{QStringLiteral("春季"), QStringLiteral("春节")}));
        EXPECT_EQ(w.labCount->text(), QStringLiteral("共 2 个模板"));
        // The second header cell names the creation-time column.
        EXPECT_EQ(w.grdGoods->TextMatrix(0, 2), QStringLiteral("[   创 建 时 间   ]"));
        // "spring" does not match "Spring", so the search is case-sensitive and the list ends up
        // empty.
        w.txtGoodsName->setText(QStringLiteral("spring"));
        w.cmdSearch->click();
        EXPECT_TRUE(listed(w.grdGoods).isEmpty());
        EXPECT_EQ(w.labCount->text(), QStringLiteral("共 0 个模板"));
        // Show-all clears the search box and lists all four templates again.
        w.cmdShowAll->click();
        EXPECT_EQ(w.txtGoodsName->Text(), QString());
        EXPECT_EQ(listed(w.grdGoods).size(), 4);
        EXPECT_EQ(w.labCount->text(), QStringLiteral("共 4 个模板"));
        w.cmdClose->click();
    });
    // Closing without choosing hands back "0".
    EXPECT_EQ(gstrInputPara(0), QStringLiteral("0"));
}

TEST_F(SavedTemplatesTest, DeletingDuringASearchRemovesOnlyThatTemplate)
{
    saveThree();
    open([&](frm保存的店铺首页模板 &w) {
        w.txtGoodsName->setText(QStringLiteral("春"));
        w.cmdSearch->click();
        // The current row stays where it was (row 1); the second result is chosen.
        w.grdGoods->setRow(2);
        w.grdGoods_Click();
        EXPECT_EQ(w.txtName->Text(), QStringLiteral("春节"));
        // The current row is moved to 春季, yet the delete below removes 春节. Deletion acts on the
        // template whose details were last shown, not on the grid's current row.
        w.grdGoods->setRow(1);
        // Queued answers reply to message boxes in order; vbYes confirms the deletion.
        env().messageBox.answers.push_back(platform::vbYes);
        w.cmdDel->click();
        EXPECT_EQ(listed(w.grdGoods), QStringList{QStringLiteral("春季")});
        EXPECT_EQ(w.labCount->text(), QStringLiteral("共 1 个模板"));
        // The grid is padded back to 20 rows after the deletion.
        EXPECT_EQ(w.grdGoods->Rows(), 20);
        w.cmdShowAll->click();
        EXPECT_EQ(listed(w.grdGoods), (QStringList{QStringLiteral("春季"), QStringLiteral("秋季")}));
        w.cmdClose->click();
    });
    EXPECT_EQ(messages(), QStringList{QStringLiteral("您真的确定要删除此模板吗？\r\n\r\n注：删除后将不可恢复！请慎重操作。")});
    // The confirmation offers Yes and No buttons.
    EXPECT_EQ(platform::msgButtons(env().messageBox.shown[0].style), platform::vbYesNo);
    // The index on disk keeps the other two rows in their saved order. Only the deleted template's
    // file is removed.
    const Index index = ReadIndex(Kind::ShopHome);
    ASSERT_EQ(index.rows.size(), 2);
    EXPECT_EQ(index.rows[0].name, QStringLiteral("春季"));
    EXPECT_EQ(index.rows[1].name, QStringLiteral("秋季"));
    EXPECT_FALSE(core::fileio::fileExists(templateFile(Kind::ShopHome, QStringLiteral("春节"))));
    EXPECT_TRUE(core::fileio::fileExists(templateFile(Kind::ShopHome, QStringLiteral("春季"))));
}

TEST_F(SavedTemplatesTest, DeletingTheLastTemplateWritesThePlaceholder)
{
    save(QStringLiteral("t"), QStringLiteral("唯一"));
    clearMessages();
    open([&](frm保存的店铺首页模板 &w) {
        // No answers yet: "No" keeps everything.
        env().messageBox.answers.push_back(platform::vbNo);
        w.cmdDel->click();
        EXPECT_EQ(listed(w.grdGoods).size(), 1);
        env().messageBox.answers.push_back(platform::vbYes);
        // With Yes the template goes, the count drops to 0 and the name box is cleared.
        w.cmdDel->click();
        EXPECT_EQ(w.labCount->text(), QStringLiteral("共 0 个模板"));
        EXPECT_EQ(w.txtName->Text(), QString());
        // Nothing is chosen any more: the delete command does nothing.
        w.cmdDel->click();
        w.cmdClose->click();
    });
    // Two messages are counted, one for each confirmation; the third delete click showed nothing.
    EXPECT_EQ(messages().size(), 2);
    // An index with no rows is written as a placeholder holding ten empty fields and no real row.
    EXPECT_EQ(indexText(), QStringLiteral("{*DPMB}</F></F></F></F></F></F></F></F></F></F><//R>DPMBDB<///T>{/DPMB}"));
    // Reopening reads that placeholder as an empty list.
    open([&](frm保存的店铺首页模板 &w) {
        EXPECT_EQ(w.labCount->text(), QStringLiteral("共 0 个模板"));
        EXPECT_TRUE(listed(w.grdGoods).isEmpty());
        w.cmdClose->click();
    });
}

TEST_F(SavedTemplatesTest, MissingFilesAreReportedInEachWindowsWords)
{
    save(QStringLiteral("t"), QStringLiteral("春季"));
    save<frm保存宝贝模板>(QStringLiteral("t"), QStringLiteral("裙子"));
    // The index rows stay, but their files are removed.
    QFile::remove(templateFile(Kind::ShopHome, QStringLiteral("春季")));
    QFile::remove(templateFile(Kind::ItemDetail, QStringLiteral("裙子")));
    clearMessages();
    open([&](frm保存的店铺首页模板 &w) {
        // Opening a missing file reports it and leaves the window open.
        w.cmdEdit->click();
        EXPECT_TRUE(frm保存的店铺首页模板::exists());
        w.cmdClose->click();
    });
    open<frm保存的宝贝模板>([&](frm保存的宝贝模板 &w) {
        // The item-detail window has its own title, and its bought tab has no child widgets.
        EXPECT_EQ(w.windowTitle(), QStringLiteral("选择要打开的宝贝模板"));
        EXPECT_EQ(w.sstMB->tabText(1), QStringLiteral("我 购 买 的 模 板"));
        EXPECT_EQ(w.tab1->children().size(), 0);
        saveShot(&w, QStringLiteral("frm保存的宝贝模板"));
        w.cmdEdit->click();
        w.cmdClose->click();
    });
    // The two windows word the error differently: the shop-home one appends the path directly, the
    // item-detail one after "文件：".
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("错误：无法打开此模板文件。找不到") + templateFile(Kind::ShopHome, QStringLiteral("春季")),
                                      QStringLiteral("错误：无法打开此模板文件。找不到文件：")
                                          + templateFile(Kind::ItemDetail, QStringLiteral("裙子"))}));
    EXPECT_EQ(gstrInputPara(0), QStringLiteral("0"));

    // With an empty list the message names ".zxmb" in the kind folder.
    QDir(dataPath).removeRecursively();
    clearMessages();
    open([&](frm保存的店铺首页模板 &w) {
        w.cmdEdit->click();
        w.cmdClose->click();
    });
    EXPECT_EQ(messages(), QStringList{QStringLiteral("错误：无法打开此模板文件。找不到") + kindFolder(Kind::ShopHome)
                                      + QStringLiteral("/.zxmb")});
}

TEST_F(SavedTemplatesTest, BrowsingHandsBackAnyTemplateFile)
{
    const QString elsewhere = installDir() + QStringLiteral("/x.zxmb");
    testsupport::writeBytes(elsewhere, "x");
    ASSERT_TRUE(core::CreateUserSettings());
    // The stored last template file becomes the dialog's starting file name, as checked below.
    core::SetUserSetting(core::ucsLastTemplateFile, elsewhere);
    // The three answers are consumed in order: cancel, a path that does not exist, and an existing
    // file.
    env().dialogs.openAnswers = {std::nullopt, installDir() + QStringLiteral("/gone.zxmb"), elsewhere};
    open([&](frm保存的店铺首页模板 &w) {
        w.cmdBrowser->click(); // cancelled
        w.cmdBrowser->click(); // missing
        // A cancelled or missing choice leaves the window open; only the missing one shows a
        // message.
        EXPECT_TRUE(frm保存的店铺首页模板::exists());
        // The third choice closes the window and hands back a file from outside the data folder.
        w.cmdBrowser->click();
    });
    ASSERT_EQ(env().dialogs.openRequests.size(), 3u);
    EXPECT_EQ(env().dialogs.openRequests[0].filter, QStringLiteral("模板文件(*.zxmb)|*.zxmb"));
    EXPECT_EQ(env().dialogs.openRequests[0].fileName, elsewhere);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("遇到错误！模板文件：") + installDir()
                                      + QStringLiteral("/gone.zxmb 不存在，打开模板失败。")});
    EXPECT_EQ(gstrInputPara(0), QStringLiteral("1"));
    EXPECT_EQ(gstrInputPara(1), elsewhere);
}

TEST_F(SavedTemplatesTest, SaveThenOpenRoundTrip)
{
    const QString text = QStringLiteral("{*FHEAD}tester</F>{/FHEAD}{*HTML_Sign_Set}招牌{/HTML_Sign_Set}");
    // The saved text is read back unchanged after opening the first listed template.
    save(text, QStringLiteral("我的首页"), {}, QString(), QStringLiteral("http://p/v.jpg"));
    ASSERT_EQ(gstrInputPara(0), QStringLiteral("1"));
    open([&](frm保存的店铺首页模板 &w) { w.cmdEdit->click(); });
    ASSERT_EQ(gstrInputPara(0), QStringLiteral("1"));
    EXPECT_EQ(core::ReadDatFileText(gstrInputPara(1)), text);
}

TEST_F(SavedTemplatesTest, AFailedIndexWriteAfterADeletionKeepsTheOldIndex)
{
    saveThree();
    const QString before = indexText();
    // Every write of the index fails at the rename step with a device error, while template files
    // can still be removed.
    core::fileio::setFailureHook([](core::fileio::WriteStep step, const QString &path) {
        if (step == core::fileio::WriteStep::Rename && path.endsWith(QStringLiteral("_pcdpmbinfo.dat")))
            throw platform::VbError(57, QStringLiteral("Device I/O error"));
    });
    open([&](frm保存的店铺首页模板 &w) {
        // Row 3 selects 春节, whose details stay shown after the failed deletion.
        w.grdGoods->setRow(3);
        w.grdGoods_Click();
        env().messageBox.answers.push_back(platform::vbYes);
        w.cmdDel->click();
        // The row is gone from the list; the details are not shown again.
        EXPECT_EQ(listed(w.grdGoods), (QStringList{QStringLiteral("春季"), QStringLiteral("秋季")}));
        EXPECT_EQ(w.txtName->Text(), QStringLiteral("春节"));
        w.cmdClose->click();
    });
    // Clearing the hook keeps the failure from reaching later tests.
    core::fileio::setFailureHook({});
    EXPECT_EQ(messages().last(), core::writeFailedMessage());
    EXPECT_EQ(indexText(), before);
    // The failed write leaves no temporary files behind.
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(SavedTemplatesTest, AnUnreadableIndexIsReportedAndNotOverwrittenByADeletion)
{
    save(QStringLiteral("t"), QStringLiteral("春季"));
    // Writes an index text that the window cannot read as a table.
    writeIndex(QStringLiteral("{*DPMB}春季</F><//R>x<//R>DPMBDB<///T>{/DPMB}"));
    const QByteArray before = testsupport::readBytes(indexFile(Kind::ShopHome));
    clearMessages();
    open([&](frm保存的店铺首页模板 &w) {
        // The unreadable index shows as an empty list. It is reported once on opening (the first
        // message below).
        EXPECT_EQ(w.labCount->text(), QStringLiteral("共 0 个模板"));
        // Typing the name into the box gives the delete command a template to act on even though
        // nothing is listed.
        w.txtName->setText(QStringLiteral("春季"));
        env().messageBox.answers.push_back(platform::vbYes);
        w.cmdDel->click();
        w.cmdClose->click();
    });
    // After confirming, the index write is refused. The bytes on disk and the template file both
    // survive.
    EXPECT_EQ(messages(), (QStringList{core::writeFailedMessage(),
                                      QStringLiteral("您真的确定要删除此模板吗？\r\n\r\n注：删除后将不可恢复！请慎重操作。"),
                                      core::writeFailedMessage()}));
    EXPECT_EQ(testsupport::readBytes(indexFile(Kind::ShopHome)), before);
    EXPECT_TRUE(core::fileio::fileExists(templateFile(Kind::ShopHome, QStringLiteral("春季"))));
}

TEST_F(SavedTemplatesTest, TheWindowsOpenByTheirNames)
{
    // Each window is shown by its registered name. The modal handler records its title and unloads
    // it at once.
    blocks::registerWindows();
    const QStringList names{QStringLiteral("frm保存店铺首页模板"), QStringLiteral("frm保存宝贝模板"),
                            QStringLiteral("frm保存的店铺首页模板"), QStringLiteral("frm保存的宝贝模板")};
    QStringList titles;
    platform::FormBase::setModalHandler([&](platform::FormBase &f) {
        titles << f.windowTitle();
        f.Unload();
    });
    // Hand-over values are set before the save windows are shown.
    handOverSave(QStringLiteral("t"), QStringLiteral("n"));
    for (const QString &name : names)
        EXPECT_TRUE(platform::windows::Show(name, platform::windows::modal)) << testsupport::show(name);
    platform::FormBase::setModalHandler({});
    // The names are unregistered afterwards, including the other windows in the list below, so no
    // registration outlives the test.
    for (const QString &name : names)
        platform::windows::remove(name);
    for (const char16_t *name : {u"frm信用评价设置", u"frm收藏本店设置", u"frm店铺网址设置", u"frm网店背景音乐设置",
                                 u"frm网店编辑文字", u"frm图片描述信息", u"frm代码选择", u"frm网店IM设置"})
        platform::windows::remove(QString::fromUtf16(name));
    EXPECT_EQ(titles, (QStringList{QStringLiteral("保存店铺首页模板"), QStringLiteral("保存宝贝模板"),
                                   QStringLiteral("打开店铺首页模板"), QStringLiteral("选择要打开的宝贝模板")}));
}

// ---- the bought templates ----

class BoughtTemplatesTest : public SavedTemplatesTest, protected testsupport::StandInUse {
protected:
    static constexpr const char *kCredential = "0c9669ec677a29edba9daea8a68227df";
    void SetUp() override
    {
        SavedTemplatesTest::SetUp();
        // Network failures are counted instead of showing a window.
        core::setNetErrorHandler([this] { ++netErrors; });
        standin::Account account;
        account.user = QStringLiteral("tester");
        account.passwordMd5 = QString::fromLatin1(kCredential);
        standIn.addAccount(account);
        bought = standin::installBoughtTemplates(standIn);
        ASSERT_TRUE(startStandIn());
        // Row 0 needs at least six columns. Column 5 is sent as the second call value (see the
        // call check below).
        gstrUserInfo.ReDim(0, 24);
        gstrUserInfo(0, 5) = QString::fromLatin1(kCredential);
    }
    void TearDown() override
    {
        // Tear-down runs in the reverse order of SetUp.
        stopStandIn();
        core::setNetErrorHandler({});
        SavedTemplatesTest::TearDown();
    }
    // Only recorded calls of the list method are returned.
    QList<standin::Call> listCalls() const { return standIn.calls(QStringLiteral("GetUserMBInfo")); }

    std::shared_ptr<standin::BoughtTemplates> bought;
    int netErrors = 0;
};

TEST_F(BoughtTemplatesTest, TheFirstSwitchFetchesOnceAndOpeningDownloadsTheFile)
{
    bought->add(QStringLiteral("tester"), {QStringLiteral("红色OK_0001_经典"), QStringLiteral("2024-03-04"), QStringLiteral("设计室"),
                                          QByteArray("template bytes")});
    open([&](frm保存的店铺首页模板 &w) {
        EXPECT_EQ(w.Label5->text(), QStringLiteral("共 0 个模板"));
        // Switching to tab 1 makes one list call with the user, the credential, "1" and "5.3".
        w.sstMB->setCurrentIndex(1);
        ASSERT_EQ(listCalls().size(), 1);
        EXPECT_EQ(listCalls()[0].values, (QStringList{QStringLiteral("tester"), QString::fromLatin1(kCredential),
                                                      QStringLiteral("1"), QStringLiteral("5.3")}));
        EXPECT_EQ(listCalls()[0].host, QStringLiteral("agent.kestrune.example"));
        EXPECT_EQ(w.Label5->text(), QStringLiteral("共 1 个模板"));
        // Two rows means the header plus one template.
        EXPECT_EQ(w.grdMyMB->Rows(), 2);
        EXPECT_EQ(w.grdMyMB->TextMatrix(1, 1), QStringLiteral("红色OK_0001_经典"));
        EXPECT_EQ(w.grdMyMB->TextMatrix(1, 3), QStringLiteral("设计室"));
        EXPECT_EQ(w.grdMyMB->TextMatrix(0, 2), QStringLiteral("[   购 买 日 期   ]"));
        // After the fetch labLoadShopMB is "1". The status test resets it to "0" before each
        // opening so that every opening fetches.
        EXPECT_EQ(core::mainform::labLoadShopMB.value(), QStringLiteral("1"));
        EXPECT_FALSE(w.picNetToService->isVisible());
        // Switching away and back does not fetch again.
        w.sstMB->setCurrentIndex(0);
        w.sstMB->setCurrentIndex(1);
        EXPECT_EQ(listCalls().size(), 1);
        w.grdMyMB->setRow(1);
        w.grdMyMB_Click();
        EXPECT_EQ(w.txtDate->Text(), QStringLiteral("2024-03-04"));
        saveShot(&w, QStringLiteral("frm保存的店铺首页模板-tab1"));
        // Edit downloads the chosen template to its download path and hands that path back.
        w.cmdEdit1->click();
    });
    EXPECT_TRUE(messages().isEmpty()) << testsupport::show(messages().join(QLatin1Char('|')));
    ASSERT_EQ(gstrInputPara(0), QStringLiteral("1"));
    EXPECT_EQ(gstrInputPara(1), blocks::bought::downloadPath(QStringLiteral("红色OK_0001_经典")));
    EXPECT_EQ(testsupport::readBytes(gstrInputPara(1)), QByteArray("template bytes"));

    // A later opening does not fetch by itself.
    open([&](frm保存的店铺首页模板 &w) {
        w.sstMB->setCurrentIndex(1);
        EXPECT_EQ(w.Label5->text(), QStringLiteral("共 0 个模板"));
        w.cmdClose->click();
    });
    EXPECT_EQ(listCalls().size(), 1);
}

TEST_F(BoughtTemplatesTest, StatusAnswersAndFailuresAreReported)
{
    struct Case {
        QString answer;
        QString message;
    };
    // The Error_ codes map to their own messages, and a lowercase status counts as unexpected. OK
    // answers without a usable table show nothing and list no templates.
    const Case cases[] = {
        {QStringLiteral("Error_0002"), QStringLiteral("代理密码错误！请您输入正确的密码后再继续...")},
        {QStringLiteral("Error_0005"), QStringLiteral("遇到错误：Kestrune用户数据库中不存在用户名为“tester”的用户名。")},
        {QStringLiteral("Error_0006"), QStringLiteral("遇到错误：用户名“tester”不是Kestrune软件的注册用户，而是kestrune.example旗下其他软件(如：Corvenna、Thaldrin等)的用户名。")},
        {QStringLiteral("ok_0001_"), QStringLiteral("抱歉！遇到意外错误，请您稍后再继续...")},
        {QStringLiteral("OK_0001_{*X}"), QString()},
        {QStringLiteral("OK_0001_UserMBInfo{///T}"), QString()},
    };
    for (const Case &c : cases) {
        clearMessages();
        core::mainform::labLoadShopMB.set(QStringLiteral("0"));
        standIn.setAnswer(QStringLiteral("shopagent002"), QStringLiteral("GetUserMBInfo"), c.answer);
        open([&](frm保存的店铺首页模板 &w) {
            w.sstMB->setCurrentIndex(1);
            EXPECT_EQ(w.Label5->text(), QStringLiteral("共 0 个模板"));
            EXPECT_TRUE(w.cmdRefreshMB->isEnabled());
            w.cmdClose->click();
        });
        EXPECT_EQ(messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message}) << testsupport::show(c.answer);
        if (!c.message.isEmpty()) {
            // Every error box has the title 错误.
            EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("错误"));
        }
        // Every answer, failed or not, sets the loaded flag and leaves refresh enabled.
        EXPECT_EQ(core::mainform::labLoadShopMB.value(), QStringLiteral("1"));
    }

    // The service cannot be reached: the network-error window, the refresh button usable again.
    clearMessages();
    core::mainform::labLoadShopMB.set(QStringLiteral("0"));
    // A missing service description reaches the network-error handler once and shows no message
    // box.
    standIn.setDescriptionFault(QStringLiteral("shopagent002"), standin::Fault::NotFound);
    open([&](frm保存的店铺首页模板 &w) {
        w.sstMB->setCurrentIndex(1);
        EXPECT_TRUE(w.cmdRefreshMB->isEnabled());
        EXPECT_FALSE(w.picNetToService->isVisible());
        w.cmdClose->click();
    });
    EXPECT_EQ(netErrors, 1);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(BoughtTemplatesTest, DownloadFailuresAndUnusableNames)
{
    bought->add(QStringLiteral("tester"), {QStringLiteral("好"), QStringLiteral("d"), QStringLiteral("a"), QByteArray("bytes")});
    const QString url = bought->add(QStringLiteral("tester"), {QStringLiteral("坏"), QStringLiteral("d"), QStringLiteral("a"), QByteArray("x")});
    // The download of 坏 answers 200 with an HTML page, which counts as a failed download.
    standIn.setRoute(QUrl(url).path(), [](const standin::Request &) {
        return standin::Reply{200, "text/html", QByteArray("<html><body>error</body></html>")};
    });
    const QString unusable = bought->add(QStringLiteral("tester"), {QStringLiteral("../逃"), QStringLiteral("d"), QStringLiteral("a"), QByteArray("x")});
    open([&](frm保存的店铺首页模板 &w) {
        w.sstMB->setCurrentIndex(1);
        // Row 2 is 坏.
        w.grdMyMB->setRow(2);
        w.grdMyMB_Click();
        w.cmdEdit1->click();
        // The failed download leaves edit enabled and the window open.
        EXPECT_TRUE(w.cmdEdit1->isEnabled());
        EXPECT_TRUE(frm保存的店铺首页模板::exists());
        w.cmdClose->click();
    });
    EXPECT_EQ(messages(), QStringList{QStringLiteral("遇到错误，请您稍后再试...")});

    // A name that cannot be a file name, the empty one of no chosen row included: the error exit,
    // with nothing downloaded.
    for (const int row : {0, 3}) {
        clearMessages();
        const qsizetype before = standIn.requests().size();
        open([&](frm保存的店铺首页模板 &w) {
            w.sstMB->setCurrentIndex(1);
            if (row) {
                w.grdMyMB->setRow(row);
                w.grdMyMB_Click();
            }
            w.cmdEdit1->click();
        });
        EXPECT_EQ(messages(), QStringList{QStringLiteral("遇到错误。")}) << row;
        EXPECT_FALSE(frm保存的店铺首页模板::exists());
        EXPECT_EQ(gstrInputPara(0), QStringLiteral("0"));
        for (qsizetype i = before; i < standIn.requests().size(); ++i)
            EXPECT_NE(standIn.requests()[i].path, QUrl(unusable).path()) << row;
    }
    // No file is left in the user's temporary folder.
    EXPECT_TRUE(QDir(core::paths::userTempDir(gstrUserPath)).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(BoughtAnswer, OnlyTheStatusPrefixIsRemoved)
{
    const blocks::bought::Answer a = blocks::bought::Interpret(
        QStringLiteral("OK_0001_OK_0001_a{/F}b{/F}c{/F}d{/F}{//R}UserMBInfo{///T}"));
    ASSERT_EQ(a.kind, blocks::bought::Answer::Table);
    EXPECT_EQ(a.table(0, 0), QStringLiteral("OK_0001_a"));
    EXPECT_EQ(a.table(0, 3), QStringLiteral("d"));
}

} // namespace
} // namespace blockstest
