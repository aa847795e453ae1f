// The shop-data manager's goods panel over a written shop-data file: opening previews row 1, a
// click previews its row, a search keeps the preview.
#include "shop_import/windows.h"
#include "tests/shop_import/goods_fixture.h"

#include "core/globals.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shopdata.h"
#include "platform/gui/browser.h"
#include "platform/services.h"
#include "platform/testing/fake_browser.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace {

// Fixture for the manager window's tests; its only addition to GoodsWindowTest is the teardown
// below.
class ManagerTest : public GoodsWindowTest {
protected:
    // The window is a single instance reached through instance(), and exists() shows it can still
    // be alive when a test ends. It is unloaded before the base teardown runs, so the next test's
    // instance() builds a new window over the file that test wrote.
    void TearDown() override
    {
        if (frm管理淘宝店铺数据::exists())
            frm管理淘宝店铺数据::instance().Unload();
        GoodsWindowTest::TearDown();
    }
};

} // namespace

// Two of the five names, "Red Hat" and "red hat", differ only in letter case, so the search below
// shows whether case counts.
TEST_F(ManagerTest, OpeningPreviewsRowOneAndSearchKeepsIt)
{
    writeGoods({QStringLiteral("Red Hat"), QStringLiteral("Blue Coat"), QStringLiteral("Top Hat"), QStringLiteral("red hat"),
                QStringLiteral("Scarf")});
    frm管理淘宝店铺数据 &w = frm管理淘宝店铺数据::instance();
    w.show();
    EXPECT_EQ(w.labCount->text(), QStringLiteral("共 5 条商品记录"));
    // Five goods still give 20 rows, and 25 goods give 26 in the last test, so the grid has a
    // floor of 20 rows.
    EXPECT_EQ(w.goodsPanel().rows(), 20);
    EXPECT_EQ(w.txtName->text(), QStringLiteral("Red Hat"));
    EXPECT_EQ(w.txtPicURL->text(), QStringLiteral("http://img/0.jpg"));
    EXPECT_TRUE(pageText().contains(QStringLiteral("http://img/0.jpg")));
    EXPECT_TRUE(pageText().contains(QStringLiteral("#EBE9EE")));

    // QTableWidget rows count from 0 while goodsPanel().cell counts from 1, so widget row 2 is
    // panel row 3, "Top Hat".
    w.grdGoods->setCurrentCell(2, 1); // grid row 3
    EXPECT_EQ(w.txtName->text(), QStringLiteral("Top Hat"));
    EXPECT_EQ(w.txtPrice->text(), QStringLiteral("12"));
    // Widget row 8 is panel row 9, past the five goods, so the preview stays on "Top Hat".
    w.grdGoods->setCurrentCell(8, 1); // an empty row changes nothing
    EXPECT_EQ(w.txtName->text(), QStringLiteral("Top Hat"));

    // Worked example: " Hat " is trimmed to "Hat", which matches "Red Hat" and "Top Hat" but not
    // "red hat", so matching is case-sensitive. Untrimmed, " Hat " would match neither, since both
    // names end in "Hat".
    w.txtGoodsName->setText(QStringLiteral(" Hat "));
    w.cmdSearch_Click();
    EXPECT_EQ(w.labCount->text(), QStringLiteral("共 2 条商品记录"));
    EXPECT_EQ(w.goodsPanel().cell(1, 1), QStringLiteral("Red Hat"));
    EXPECT_EQ(w.goodsPanel().cell(2, 1), QStringLiteral("Top Hat"));
    // Refilling the grid with search results does not move the preview off the item that was
    // current before the search.
    EXPECT_EQ(w.txtName->text(), QStringLiteral("Top Hat"));
    testsupport::saveShot(&w, QStringLiteral("shop-data-manager-goods"));

    // Show-all brings back the five goods in file order, with "Scarf" again at panel row 5.
    w.cmdShowAll_Click();
    EXPECT_EQ(w.labCount->text(), QStringLiteral("共 5 条商品记录"));
    EXPECT_EQ(w.goodsPanel().cell(5, 1), QStringLiteral("Scarf"));
}

TEST_F(ManagerTest, NoFileShowsEmptyPanel)
{
    frm管理淘宝店铺数据 &w = frm管理淘宝店铺数据::instance();
    w.show();
    // With no shop-data file, the count label uses a different wording from the one a loaded list
    // shows, and the item and header fields stay empty.
    EXPECT_EQ(w.labCount->text(), QStringLiteral("共有 0 个商品"));
    EXPECT_TRUE(w.txtName->text().isEmpty());
    EXPECT_TRUE(w.txtShopName->text().isEmpty());
    // centred across, 225 twips above the middle
    const platform::ScreenMetrics m = platform::screen().metrics();
    // 225 twips at 15 twips per pixel is the 15 pixels subtracted from the centred y. Both halves
    // use integer division of the free space.
    EXPECT_EQ(w.pos(), QPoint((m.widthPx - w.width()) / 2, (m.heightPx - w.height()) / 2 - 15));
}

TEST_F(ManagerTest, SaveReplacesOneItemAndAddsOneEmptyItem)
{
    writeGoods({QStringLiteral("Hat")});
    // Item 0 of record 0 is kept here, so the test can show below that a header edit leaves record
    // 0 unchanged.
    const QString record0 = core::shopdata::ReadShopHeader(fileText()).value(0, 0);
    frm管理淘宝店铺数据 &w = frm管理淘宝店铺数据::instance();
    // The header fields are filled when instance() builds the window, with no show() call.
    EXPECT_EQ(w.txtShopName->text(), QStringLiteral("Shop"));
    EXPECT_EQ(w.txtCredit->text(), QStringLiteral("http://credit"));
    EXPECT_EQ(w.txtFavorite->text(), QStringLiteral("fav"));

    w.cmdEditName_Click();
    EXPECT_EQ(w.fraEdit->title(), QStringLiteral("修改店铺名称"));
    EXPECT_EQ(w.txtEdit->text(), QStringLiteral("Shop")); // only the name opens with its text
    // Leading and trailing spaces are dropped, so "  新名 " is saved and shown as "新名".
    w.txtEdit->setText(QStringLiteral("  新名 "));
    w.cmdSave_Click();
    EXPECT_EQ(env().messageBox.shown.back().text, QStringLiteral("保存成功！"));
    EXPECT_EQ(env().messageBox.shown.back().title, QStringLiteral("提示"));
    EXPECT_EQ(w.txtShopName->text(), QStringLiteral("新名"));
    EXPECT_TRUE(w.fraEdit->isHidden());
    // Item 1 of record 1 holds the shop name. Record 2 keeps its upper bound of 10 after the save.
    EXPECT_EQ(record(1).value(1), QStringLiteral("新名"));
    EXPECT_EQ(record(1).UBound(), 11); // eleven items and the split's spare element
    EXPECT_EQ(record(2).UBound(), 10);
    EXPECT_EQ(core::shopdata::ReadShopHeader(fileText()).value(0, 0), record0);
    // The goods section survives a header-only save unchanged.
    EXPECT_EQ(core::shopdata::ReadGoods(fileText()).value(0, core::shopdata::colName), QStringLiteral("Hat"));

    // The favourite panel is opened first, so the next click shows how a second button replaces a
    // panel that is already open.
    w.cmdEditFavorite_Click();
    w.cmdEditCredit_Click(); // another button replaces caption, prompt and text
    EXPECT_EQ(w.fraEdit->title(), QStringLiteral("修改信用评价网址"));
    EXPECT_EQ(w.labEdit->text(), QStringLiteral("请把信用评价网址复制到下面的输入框中："));
    EXPECT_TRUE(w.txtEdit->text().isEmpty());
    w.txtEdit->setText(QStringLiteral("http://new{,}credit</F>"));
    w.cmdSave_Click();
    EXPECT_EQ(record(1).value(4), QStringLiteral("http://newcredit"));
    // The second save keeps the name written by the first one.
    EXPECT_EQ(record(1).value(1), QStringLiteral("新名"));
    EXPECT_EQ(record(1).UBound(), 12);
    EXPECT_EQ(w.txtShopName->text(), QStringLiteral("新名"));
    EXPECT_EQ(w.txtCredit->text(), QStringLiteral("http://newcredit"));
}

// The edit panel lies over the search line and the grid's header: on the window it shows as it
// draws itself, caption and prompt on its own background, with nothing below showing through.
TEST_F(ManagerTest, TheEditPanelHidesWhatLiesBelowIt)
{
    writeGoods({QStringLiteral("Hat"), QStringLiteral("Coat")});
    frm管理淘宝店铺数据 &w = frm管理淘宝店铺数据::instance();
    w.show();
    // Any edit button opens the panel. This one is used because the panel then covers the search
    // line and the grid.
    w.cmdEditWWCode_Click();
    ASSERT_TRUE(w.fraEdit->isVisible());
    // The panel does lie over the goods panel's first controls.
    EXPECT_TRUE(w.fraEdit->geometry().intersects(w.txtGoodsName->geometry()));
    EXPECT_TRUE(w.fraEdit->geometry().intersects(w.grdGoods->geometry()));
    // The whole window and the panel alone are both converted to RGB32, so their pixel values
    // compare in one format.
    const QImage window = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage own = w.fraEdit->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint at = w.fraEdit->pos();
    // Each pixel of the panel's own image is counted when the window shows something else at the
    // same place, offset by the panel's position.
    qint64 differing = 0;
    for (int y = 0; y < own.height(); ++y)
        for (int x = 0; x < own.width(); ++x)
            differing += window.pixel(at.x() + x, at.y() + y) != own.pixel(x, y) ? 1 : 0;
    // A blinking text cursor may differ, nothing more.
    EXPECT_LT(double(differing) / (double(own.width()) * own.height()), 0.005) << differing << " pixels differ";
    testsupport::saveShot(&w, QStringLiteral("shop-data-manager-edit"));
}

// No file is written first, so there is no header to update. The save reports failure, creates no
// file and still closes the panel.
TEST_F(ManagerTest, SaveWithoutHeaderWritesNothing)
{
    frm管理淘宝店铺数据 &w = frm管理淘宝店铺数据::instance();
    w.cmdEditWWID_Click();
    w.txtEdit->setText(QStringLiteral("x"));
    w.cmdSave_Click();
    EXPECT_EQ(env().messageBox.shown.back().text, QStringLiteral("保存失败！请稍后再试。"));
    EXPECT_FALSE(QFile::exists(core::shopdata::ShopDataPath()));
    EXPECT_TRUE(w.fraEdit->isHidden());
}

// A file cut short, in its goods or in its header, is reported on opening and kept beside it;
// the header edit then writes nothing over it.
TEST_F(ManagerTest, AFileCutShortIsReportedKeptAsideAndNeverWrittenOver)
{
    // Thirty goods make the file long enough that the cuts below fall at different places. Each
    // cut keeps the first 10, 50 or 90 percent of the bytes using integer division, so a 5000-byte
    // file would keep 500, 2500 or 4500.
    writeGoods(items(30));
    const QString path = core::shopdata::ShopDataPath();
    const QByteArray whole = testsupport::readBytes(path);
    for (const int percent : {10, 50, 90}) {
        SCOPED_TRACE(percent);
        const QByteArray cut = whole.left(whole.size() * percent / 100);
        testsupport::writeBytes(path, cut);
        // The previous round's copy is removed so each round starts with no ".damaged" file. The
        // check for ".damaged2" then shows that only one copy is made per round.
        QFile::remove(path + QStringLiteral(".damaged"));
        // Clearing the message list leaves messages() holding only this round's two reports.
        env().messageBox.shown.clear();
        // Building the window reads the cut file, and that produces the first of the two expected
        // messages.
        frm管理淘宝店铺数据 &w = frm管理淘宝店铺数据::instance();
        w.cmdEditName_Click();
        w.txtEdit->setText(QStringLiteral("新名"));
        w.cmdSave_Click();
        const QString copy = path + QStringLiteral(".damaged");
        // The opening report and the refused-save report both name the file and its copy.
        EXPECT_EQ(messages(), (QStringList{core::shopdata::damagedMessage(path, copy),
                                           core::shopdata::damagedSaveMessage(path, copy)}));
        // Neither the refused save nor the copying changes the cut file itself, and the copy
        // matches it byte for byte.
        EXPECT_EQ(testsupport::readBytes(path), cut);
        EXPECT_EQ(testsupport::readBytes(path + QStringLiteral(".damaged")), cut);
        EXPECT_FALSE(QFile::exists(path + QStringLiteral(".damaged2")));
        EXPECT_TRUE(w.fraEdit->isHidden());
        // Unloading here makes the next round's instance() read the newly cut file again.
        w.Unload();
    }
}

TEST_F(ManagerTest, FileWithoutGoodsGetsEmptyGoodsSection)
{
    namespace sd = core::shopdata;
    // The file has record 0 and three empty header records but no goods section at all.
    ASSERT_TRUE(sd::WriteShopData(QStringLiteral("{*FHEAD}") + sd::HeaderRecord0(QStringLiteral("s"), gUserName) + sd::EmptyRecord()
                                      + sd::EmptyRecord() + sd::EmptyRecord() + QStringLiteral("{/FHEAD}"),
                                  sd::ShopDataPath()));
    frm管理淘宝店铺数据 &w = frm管理淘宝店铺数据::instance();
    w.cmdEditWWCode_Click();
    w.txtEdit->setText(QStringLiteral("<a>code</a>"));
    w.cmdSave_Click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("保存成功！")}); // no goods is no damage
    // Saving adds an empty goods section directly after the header's end marker.
    EXPECT_TRUE(fileText().endsWith(QStringLiteral("{/FHEAD}{*TB_Goods}{/TB_Goods}")));
    // Markup such as "<a>" is stored as typed. Only the record markers are removed, as the credit
    // edit above shows.
    EXPECT_EQ(record(3).value(0), QStringLiteral("<a>code</a>"));
    // An empty goods section reads back as an unallocated array, not as zero rows.
    EXPECT_FALSE(sd::ReadGoods(fileText()).isAllocated());
}

// ----- backup, restore and re-import in the manager -------------------------------------------

TEST_F(ManagerTest, BackupProposesTheShopLabelAndCopiesTheFileByteForByte)
{
    writeGoods(items(3), QStringLiteral("http://Shop123.marketplace.example"));
    frm管理淘宝店铺数据 &w = frm管理淘宝店铺数据::instance();
    // a name typed without an extension gets the filter's, as the save dialog gives it
    const QString target = installDir() + QStringLiteral("/backup.tbd");
    // The answer has no extension. With defaultSuffix "tbd" the file is written to backup.tbd, and
    // no bare "backup" file appears.
    env().dialogs.saveAnswers = {installDir() + QStringLiteral("/backup")};
    w.cmdBakData_Click();
    ASSERT_EQ(env().dialogs.saveRequests.size(), 1u);
    EXPECT_EQ(env().dialogs.saveRequests[0].fileName, QStringLiteral("淘宝店铺数据_shop123"));
    // The filter is written as description, then "|", then pattern.
    EXPECT_EQ(env().dialogs.saveRequests[0].filter, QStringLiteral("淘宝店铺数据文件(*.tbd)|*.tbd"));
    EXPECT_EQ(env().dialogs.saveRequests[0].defaultSuffix, QStringLiteral("tbd"));
    EXPECT_FALSE(QFile::exists(installDir() + QStringLiteral("/backup")));
    // The backup is a byte-for-byte copy of the shop-data file.
    EXPECT_EQ(testsupport::readBytes(target), testsupport::readBytes(core::shopdata::ShopDataPath()));
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_EQ(env().messageBox.shown[0].text,
              QStringLiteral("备份完成！\r\r注：您可以把此备份文件拷贝到其他电脑上恢复使用。"));
    EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("提示"));
    // No temporary file named after the target is left behind.
    EXPECT_FALSE(QFile::exists(target + QStringLiteral(".tmp")));

    // a cancelled dialog shows nothing and copies nothing
    env().dialogs.saveAnswers = {std::nullopt};
    w.cmdBakData_Click();
    EXPECT_EQ(env().messageBox.shown.size(), 1u);
}

TEST_F(ManagerTest, BackupWithoutFileAsksFirstThenFails)
{
    frm管理淘宝店铺数据 &w = frm管理淘宝店铺数据::instance();
    env().dialogs.saveAnswers = {installDir() + QStringLiteral("/b.tbd")};
    w.cmdBakData_Click();
    // The save dialog opens before the file is checked. With no shop address known, the proposed
    // name ends right after the "_".
    EXPECT_EQ(env().dialogs.saveRequests.at(0).fileName, QStringLiteral("淘宝店铺数据_"));
    EXPECT_EQ(messages(), QStringList{QStringLiteral(
                              "备份失败！您尚未导出淘宝店铺数据到此台电脑上或者导出的数据文件已经被删除，请先您先导出数据再备份。")});
    EXPECT_FALSE(QFile::exists(installDir() + QStringLiteral("/b.tbd")));
}

TEST_F(ManagerTest, FailedBackupCopyNamesTheError)
{
    writeGoods(items(1));
    frm管理淘宝店铺数据 &w = frm管理淘宝店铺数据::instance();
    // The target folder does not exist, so the copy itself fails.
    env().dialogs.saveAnswers = {installDir() + QStringLiteral("/no/such/folder/b.tbd")};
    w.cmdBakData_Click();
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_TRUE(env().messageBox.shown[0].text.startsWith(QStringLiteral("备份失败！\r\r")));
    // The prefix "备份失败！\r\r" is 7 characters long, so a longer text means some error description
    // follows it.
    EXPECT_GT(env().messageBox.shown[0].text.size(), 7);
}

TEST_F(ManagerTest, RestoreAsksThenChoosesThenChecksTheFolderAndReloads)
{
    // Five goods are on file, so restoring a two-goods backup shows that the old rows 3 to 5
    // disappear.
    writeGoods(items(5));
    const QString backup = installDir() + QStringLiteral("/two.tbd");
    testsupport::writeBytes(backup, QByteArray()); // replaced below
    ASSERT_TRUE(core::shopdata::WriteShopData(shopText({QStringLiteral("Restored A"), QStringLiteral("Restored B")},
                                                       QStringLiteral("http://other.m")),
                                              backup));
    frm管理淘宝店铺数据 &w = frm管理淘宝店铺数据::instance();
    // The window opens over the current file and previews "Item 1" before the restore.
    EXPECT_EQ(w.txtName->text(), QStringLiteral("Item 1"));

    const QString missing = installDir() + QStringLiteral("/gone");
    // The data folder points to a path that does not exist, so the restore must report it and open
    // the data-storage dialog.
    gstrDataPath = missing;
    // The hook runs for each named window that opens. When the storage dialog opens, it checks
    // that the file dialog ran first, then sets a new data path as that dialog would.
    onOpen = [&](const QString &name) {
        if (name == core::kDataStorageDialog) {
            EXPECT_EQ(env().dialogs.openRequests.size(), 1u); // the manager's dialog came first
            gstrDataPath = installDir() + QStringLiteral("/store");
        }
    };
    // The queued answers are "Yes" to the warning and the backup file as the chosen file.
    env().messageBox.answers = {platform::vbYes};
    env().dialogs.openAnswers = {backup};
    w.cmdRestore_Click();
    // Three messages appear in order: the Yes/No warning, the missing-folder report, and the
    // success message.
    ASSERT_EQ(env().messageBox.shown.size(), 3u);
    EXPECT_EQ(env().messageBox.shown[0].text,
              QStringLiteral("恢复淘宝数据将覆盖当前的数据信息，请慎重操作。\r\r是否要继续？"));
    EXPECT_EQ(env().messageBox.shown[0].buttons(), platform::vbYesNo);
    EXPECT_EQ(env().messageBox.shown[1].text, core::dataStorageMissingMessage(missing));
    EXPECT_EQ(env().messageBox.shown[2].text, QStringLiteral("数据恢复成功！"));
    EXPECT_EQ(env().messageBox.shown[2].title, QStringLiteral("提示'"));
    EXPECT_EQ(opened, QStringList{core::kDataStorageDialog});
    EXPECT_EQ(env().dialogs.openRequests[0].filter, QStringLiteral("淘宝店铺数据文件(*.tbd)|*.tbd"));
    // After the restore, the shop-data file is byte-identical to the backup.
    EXPECT_EQ(testsupport::readBytes(core::shopdata::ShopDataPath()), testsupport::readBytes(backup));
    // exactly the restored goods: the old rows 3 to 5 are gone
    EXPECT_EQ(w.labCount->text(), QStringLiteral("共 2 条商品记录"));
    EXPECT_EQ(w.goodsPanel().cell(1, 1), QStringLiteral("Restored A"));
    // Both the visible grid and grdBak are checked at row 3, where the five-goods list had "Item
    // 3".
    EXPECT_TRUE(w.goodsPanel().cell(3, 1).isEmpty());
    EXPECT_TRUE(w.goodsPanel().grdBak().TextMatrix(3, 1).isEmpty());
    EXPECT_EQ(w.txtName->text(), QStringLiteral("Restored A"));
    // The shop address field is refilled from the restored file's header.
    EXPECT_EQ(w.txtTBShopURL->text(), QStringLiteral("http://other.m"));
}

TEST_F(ManagerTest, RestoreOfAFileWithoutGoodsEmptiesTheLists)
{
    writeGoods(items(5));
    const QString backup = installDir() + QStringLiteral("/empty.tbd");
    ASSERT_TRUE(core::shopdata::WriteShopData(shopText({}), backup));
    frm管理淘宝店铺数据 &w = frm管理淘宝店铺数据::instance();
    env().messageBox.answers = {platform::vbYes};
    env().dialogs.openAnswers = {backup};
    w.cmdRestore_Click();
    EXPECT_EQ(w.labCount->text(), QStringLiteral("共 0 条商品记录"));
    // With no goods, the grid still keeps its 20-row floor.
    EXPECT_EQ(w.goodsPanel().rows(), 20);
    EXPECT_TRUE(w.goodsPanel().cell(1, 1).isEmpty());
    EXPECT_TRUE(w.txtName->text().isEmpty());
    // the next save writes an empty goods section
    w.cmdEditWWID_Click();
    w.cmdSave_Click();
    EXPECT_TRUE(fileText().endsWith(QStringLiteral("{*TB_Goods}{/TB_Goods}")));
}

TEST_F(ManagerTest, RestoreCancelledOrDeclinedOrMissingFile)
{
    writeGoods(items(2));
    const QByteArray before = testsupport::readBytes(core::shopdata::ShopDataPath());
    frm管理淘宝店铺数据 &w = frm管理淘宝店铺数据::instance();
    // User setting 80 supplies the file name the open dialog starts with, as checked below.
    core::SetUserSetting(80, QStringLiteral("start.tbd"));

    // Answering "No" shows only the warning and opens no file dialog.
    env().messageBox.answers = {platform::vbNo};
    w.cmdRestore_Click();
    EXPECT_EQ(messages().size(), 1);
    EXPECT_TRUE(env().dialogs.openRequests.empty());

    env().messageBox.answers = {platform::vbYes};
    // Cancelling the file dialog leads to the unexpected-error message.
    env().dialogs.openAnswers = {std::nullopt};
    w.cmdRestore_Click();
    EXPECT_EQ(messages().back(), QStringLiteral("遇到意外错误，数据恢复失败。"));
    EXPECT_EQ(env().dialogs.openRequests.at(0).fileName, QStringLiteral("start.tbd"));

    env().messageBox.answers = {platform::vbYes};
    // For a chosen file that does not exist, nothing is shown beyond the warning and the shop data
    // stays as it was.
    env().dialogs.openAnswers = {installDir() + QStringLiteral("/nothing.tbd")};
    const int shown = messages().size();
    w.cmdRestore_Click();
    EXPECT_EQ(messages().size(), shown + 1); // only the question
    EXPECT_EQ(testsupport::readBytes(core::shopdata::ShopDataPath()), before);
}

TEST_F(ManagerTest, ReimportUnloadsTheManagerAndTheAddressDialog)
{
    writeGoods(items(1));
    frm管理淘宝店铺数据 &w = frm管理淘宝店铺数据::instance();
    bool managerGoneAtAddress = false;
    // The hook records whether the manager had already been unloaded at the moment the address
    // dialog opens.
    onOpen = [&](const QString &name) {
        if (name == core::kShopAddressDialog)
            managerGoneAtAddress = !frm管理淘宝店铺数据::exists();
    };
    // Reimport unloads the manager first, then opens the address dialog and unloads it, leaving
    // dialog parameter 0 set to "0".
    w.cmdReLoadTBData_Click();
    EXPECT_EQ(opened, QStringList{core::kShopAddressDialog});
    EXPECT_EQ(unloaded, QStringList{core::kShopAddressDialog});
    EXPECT_TRUE(managerGoneAtAddress);
    EXPECT_EQ(gstrDlgPara.value(0), QStringLiteral("0"));
}

TEST_F(ManagerTest, ReimportWithAFailedUpdateKeepsTheWindow)
{
    // With this parser version file on disk, reimport opens the parser update window instead of
    // the address dialog.
    testsupport::writeBytes(core::paths::parserVersionFile(), "6\r\n");
    // The hook sets dialog parameter 0 to "1" when the update window opens. After that the manager
    // stays loaded and no address dialog opens.
    onOpen = [](const QString &name) {
        if (name == core::kParserUpdateWindow)
            gstrDlgPara(0) = QStringLiteral("1");
    };
    frm管理淘宝店铺数据 &w = frm管理淘宝店铺数据::instance();
    w.cmdReLoadTBData_Click();
    EXPECT_EQ(opened, QStringList{core::kParserUpdateWindow});
    EXPECT_TRUE(frm管理淘宝店铺数据::exists());
}

TEST_F(ManagerTest, TwentyFiveGoodsGiveTwentySixRows)
{
    writeGoods(items(25));
    frm管理淘宝店铺数据 &w = frm管理淘宝店铺数据::instance();
    w.show();
    // Twenty-five goods give 26 rows, one more than the goods, where five goods gave the 20-row
    // floor.
    EXPECT_EQ(w.goodsPanel().rows(), 26);
    // grdBak is kept at the same row count as the visible grid.
    EXPECT_EQ(w.goodsPanel().grdBak().Rows(), 26);
    EXPECT_EQ(w.labCount->text(), QStringLiteral("共 25 条商品记录"));
    // Widget row 1 is panel row 2, "Item 2". It is selected before the search so the preview can
    // be seen to stay on it.
    w.grdGoods->setCurrentCell(1, 1);
    w.txtGoodsName->setText(QStringLiteral("Item 2"));
    w.cmdSearch_Click(); // "Item 2", "Item 20" ... "Item 25": 7 of 25
    EXPECT_EQ(w.labCount->text(), QStringLiteral("共 7 条商品记录"));
    // The seven matches fill rows 1 to 7, row 8 is blank, and the grid does not shrink below 26
    // rows.
    EXPECT_EQ(w.goodsPanel().cell(7, 1), QStringLiteral("Item 25"));
    EXPECT_TRUE(w.goodsPanel().cell(8, 1).isEmpty());
    EXPECT_EQ(w.goodsPanel().rows(), 26);
    EXPECT_EQ(w.txtName->text(), QStringLiteral("Item 2")); // the preview stays
    testsupport::saveShot(&w, QStringLiteral("shop-data-manager"));
}
