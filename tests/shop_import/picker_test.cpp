// The item picker over a written shop-data file: what it hands over in gstrInputPara through
// preview and confirm, its life across hide and reopen, and where its restore differs from the
// manager's.
#include "shop_import/itemwindows.h"
#include "shop_import/windowlist.h"
#include "tests/shop_import/goods_fixture.h"

#include "core/globals.h"
#include "core/shopdata.h"
#include "platform/windows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

class PickerTest : public GoodsWindowTest {
protected:
    void SetUp() override
    {
        GoodsWindowTest::SetUp();
        // as every opener does before showing the picker
        gstrInputPara.ReDim(6);
        gstrInputPara(0) = QStringLiteral("0");
        platform::FormBase::setModalHandler([this](platform::FormBase &) {
            if (onModal)
                onModal();
        });
    }
    void TearDown() override
    {
        platform::FormBase::setModalHandler({});
        if (frm导入淘宝店铺商品::exists())
            frm导入淘宝店铺商品::instance().Unload();
        GoodsWindowTest::TearDown();
    }
    // Opens the picker modally as an opener does, running act while it is shown.
    void openPicker(const std::function<void(frm导入淘宝店铺商品 &)> &act)
    {
        gstrInputPara.ReDim(6);
        gstrInputPara(0) = QStringLiteral("0");
        onModal = [&] { act(frm导入淘宝店铺商品::instance()); };
        frm导入淘宝店铺商品::instance().Show(platform::vbModal);
        onModal = nullptr;
    }
    static QStringList handedOver() { return {gstrInputPara.value(0), gstrInputPara.value(1), gstrInputPara.value(2),
                                              gstrInputPara.value(3), gstrInputPara.value(4)}; }
    std::function<void()> onModal;
};

} // namespace

TEST_F(PickerTest, ConfirmAtOnceHandsOverRowOne)
{
    writeGoods(items(5));
    openPicker([](frm导入淘宝店铺商品 &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("导入淘宝店铺商品"));
        EXPECT_EQ(w.labCount->text(), QStringLiteral("共 5 条商品记录"));
        EXPECT_EQ(w.goodsPanel().rows(), 20);
        w.cmdOK_Click();
    });
    EXPECT_EQ(handedOver(), (QStringList{QStringLiteral("1"), QStringLiteral("Item 1"), QStringLiteral("10"),
                                         QStringLiteral("http://item/0"), QStringLiteral("http://img/0.jpg")}));
    EXPECT_TRUE(frm导入淘宝店铺商品::exists()); // hidden, not unloaded
    EXPECT_TRUE(frm导入淘宝店铺商品::instance().isHidden());
}

TEST_F(PickerTest, RowThreeThenEmptyRowHandsOverRowThreeAgainAfterReopening)
{
    writeGoods(items(5));
    openPicker([](frm导入淘宝店铺商品 &w) {
        w.grdGoods->setCurrentCell(2, 1); // grid row 3
        w.grdGoods->setCurrentCell(10, 1); // an empty row changes nothing
        w.txtGoodsName->setText(QStringLiteral("Item 5"));
        w.cmdSearch_Click(); // a search that no longer lists the item keeps it
        testsupport::saveShot(&w, QStringLiteral("item-picker"));
        w.cmdOK_Click();
    });
    EXPECT_EQ(handedOver().mid(0, 2), (QStringList{QStringLiteral("1"), QStringLiteral("Item 3")}));
    EXPECT_EQ(gstrInputPara.value(3), QStringLiteral("http://item/2"));

    // the next opening shows the same window and hands the same item over without a click
    openPicker([](frm导入淘宝店铺商品 &w) {
        EXPECT_EQ(w.txtGoodsName->text(), QStringLiteral("Item 5"));
        EXPECT_EQ(w.labCount->text(), QStringLiteral("共 1 条商品记录"));
        w.cmdOK_Click();
    });
    EXPECT_EQ(handedOver().mid(0, 2), (QStringList{QStringLiteral("1"), QStringLiteral("Item 3")}));
}

TEST_F(PickerTest, CloseUnloadsAndHandsNothing)
{
    writeGoods(items(2));
    openPicker([](frm导入淘宝店铺商品 &w) { w.cmdClose_Click(); });
    EXPECT_EQ(gstrInputPara.value(0), QStringLiteral("0"));
    EXPECT_FALSE(frm导入淘宝店铺商品::exists());
}

TEST_F(PickerTest, ConfirmWaitsForAPreview)
{
    // no shop data: nothing is previewed, so there is nothing to confirm
    openPicker([](frm导入淘宝店铺商品 &w) {
        EXPECT_FALSE(w.cmdOK->isEnabled());
        w.cmdOK_Click();
        EXPECT_TRUE(w.isVisible());
        w.cmdClose_Click();
    });
    EXPECT_EQ(gstrInputPara.value(0), QStringLiteral("0"));
}

TEST_F(PickerTest, ReimportUnloadsThePickerOnly)
{
    writeGoods(items(2));
    openPicker([](frm导入淘宝店铺商品 &w) { w.cmdReLoadTBData_Click(); });
    EXPECT_EQ(gstrInputPara.value(0), QStringLiteral("0"));
    EXPECT_FALSE(frm导入淘宝店铺商品::exists());
    EXPECT_EQ(opened, QStringList{core::kShopAddressDialog});
    EXPECT_TRUE(unloaded.isEmpty()); // the picker leaves the address dialog as it is
}

TEST_F(PickerTest, RestoreChecksTheFolderFirstAndPreviewsTheRestoredRowOne)
{
    writeGoods(items(5));
    const QString backup = installDir() + QStringLiteral("/b.tbd");
    ASSERT_TRUE(core::shopdata::WriteShopData(shopText({QStringLiteral("Back")}), backup));
    frm导入淘宝店铺商品 &w = frm导入淘宝店铺商品::instance();
    gstrDataPath = installDir() + QStringLiteral("/gone");
    onOpen = [&](const QString &name) {
        if (name == core::kDataStorageDialog) {
            EXPECT_TRUE(env().dialogs.openRequests.empty()); // before the dialog
            gstrDataPath = installDir() + QStringLiteral("/store");
        }
    };
    env().messageBox.answers = {platform::vbYes};
    env().dialogs.openAnswers = {backup};
    w.cmdRestore_Click();
    ASSERT_EQ(env().messageBox.shown.size(), 3u);
    EXPECT_EQ(env().messageBox.shown[2].text, QStringLiteral("数据恢复成功!"));
    EXPECT_EQ(env().messageBox.shown[2].title, QStringLiteral("提示"));
    EXPECT_EQ(w.labCount->text(), QStringLiteral("共 1 条商品记录"));
    EXPECT_TRUE(w.goodsPanel().cell(2, 1).isEmpty());
    EXPECT_EQ(gstrInputPara.value(1), QStringLiteral("Back"));
}

TEST_F(PickerTest, BackupTakesTheAddressFromTheFile)
{
    writeGoods(items(1), QStringLiteral("http://shop9.marketplace.example/"));
    frm导入淘宝店铺商品 &w = frm导入淘宝店铺商品::instance();
    env().dialogs.saveAnswers = {std::nullopt};
    w.cmdBakData_Click();
    EXPECT_EQ(env().dialogs.saveRequests.at(0).fileName, QStringLiteral("淘宝店铺数据_shop9")); // "/" cannot be in a name
    EXPECT_TRUE(env().messageBox.shown.empty());
}

TEST_F(PickerTest, RegisteredUnderItsName)
{
    shop_import::registerWindows();
    writeGoods(items(1));
    onModal = [] { frm导入淘宝店铺商品::instance().cmdOK_Click(); };
    EXPECT_TRUE(platform::windows::Show(core::kShopItemPicker, platform::windows::modal));
    EXPECT_EQ(gstrInputPara.value(0), QStringLiteral("1"));
    EXPECT_TRUE(platform::windows::isRegistered(QStringLiteral("frm读取宝贝信息")));
    for (const QString &name : {core::kShopAddressDialog, core::kShopImportWindow, core::kParserUpdateWindow,
                                core::kShopDataManager, core::kShopItemPicker, QStringLiteral("frm读取宝贝信息")})
        platform::windows::remove(name);
}
