// The shop-data manager's goods panel over a written shop-data file: opening previews row 1, a
// click previews its row, a search keeps the preview.
#include "shop_import/windows.h"

#include "core/globals.h"
#include "core/paths.h"
#include "core/shopdata.h"
#include "platform/gui/browser.h"
#include "platform/testing/fake_browser.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace {

class ManagerTest : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        browsers = std::make_unique<platform::fakes::FakeBrowsers>();
        gUserName = QStringLiteral("alice");
        gstrDataPath = installDir() + QStringLiteral("/store");
        gstrUserPath = core::paths::userDir(gUserName);
        QDir().mkpath(gstrDataPath);
        QDir().mkpath(core::paths::userTempDir(gstrUserPath));
    }
    void TearDown() override
    {
        if (frm管理淘宝店铺数据::exists())
            frm管理淘宝店铺数据::instance().Unload();
        browsers.reset();
        AppTest::TearDown();
    }
    void writeGoods(const QStringList &names)
    {
        namespace sd = core::shopdata;
        QList<sd::GoodsItem> goods;
        for (int i = 0; i < names.size(); ++i)
            goods.append({QStringLiteral("http://item/%1").arg(i), QStringLiteral("http://img/%1.jpg").arg(i), names[i],
                          QString::number(10 + i)});
        const QString header = QStringLiteral("{*FHEAD}") + sd::HeaderRecord0(QStringLiteral("s"), gUserName)
                               + QStringLiteral("{,}Shop{,}keeper{,}http://shop123.m{,}http://credit{,}http://intro{,}{,}{,}{,}{,}</F>")
                               + QStringLiteral("fav{,}{,}{,}{,}{,}{,}{,}{,}{,}{,}</F>code{,}{,}{,}{,}{,}{,}{,}{,}{,}{,}</F>{/FHEAD}");
        ASSERT_TRUE(sd::WriteShopData(sd::ImportText(header, goods), sd::ShopDataPath()));
    }
    QString pageText() const
    {
        QFile f(core::paths::join(core::paths::userTempDir(gstrUserPath), QStringLiteral("pic.html")));
        f.open(QIODevice::ReadOnly);
        return QString::fromLatin1(f.readAll());
    }
    static QString fileText() { return core::shopdata::ReadShopDataText(core::shopdata::ShopDataPath()); }
    static StrArray record(qsizetype k) { return core::shopdata::ShopRecord(core::shopdata::ReadShopHeader(fileText()), k); }
    std::unique_ptr<platform::fakes::FakeBrowsers> browsers;
};

} // namespace

TEST_F(ManagerTest, OpeningPreviewsRowOneAndSearchKeepsIt)
{
    writeGoods({QStringLiteral("Red Hat"), QStringLiteral("Blue Coat"), QStringLiteral("Top Hat"), QStringLiteral("red hat"),
                QStringLiteral("Scarf")});
    frm管理淘宝店铺数据 &w = frm管理淘宝店铺数据::instance();
    w.show();
    EXPECT_EQ(w.labCount->text(), QStringLiteral("共 5 条商品记录"));
    EXPECT_EQ(w.goodsPanel().rows(), 20);
    EXPECT_EQ(w.txtName->text(), QStringLiteral("Red Hat"));
    EXPECT_EQ(w.txtPicURL->text(), QStringLiteral("http://img/0.jpg"));
    EXPECT_TRUE(pageText().contains(QStringLiteral("http://img/0.jpg")));
    EXPECT_TRUE(pageText().contains(QStringLiteral("#EBE9EE")));

    w.grdGoods->setCurrentCell(2, 1); // grid row 3
    EXPECT_EQ(w.txtName->text(), QStringLiteral("Top Hat"));
    EXPECT_EQ(w.txtPrice->text(), QStringLiteral("12"));
    w.grdGoods->setCurrentCell(8, 1); // an empty row changes nothing
    EXPECT_EQ(w.txtName->text(), QStringLiteral("Top Hat"));

    w.txtGoodsName->setText(QStringLiteral(" Hat "));
    w.cmdSearch_Click();
    EXPECT_EQ(w.labCount->text(), QStringLiteral("共 2 条商品记录"));
    EXPECT_EQ(w.goodsPanel().cell(1, 1), QStringLiteral("Red Hat"));
    EXPECT_EQ(w.goodsPanel().cell(2, 1), QStringLiteral("Top Hat"));
    EXPECT_EQ(w.txtName->text(), QStringLiteral("Top Hat"));
    testsupport::saveShot(&w, QStringLiteral("shop-data-manager-goods"));

    w.cmdShowAll_Click();
    EXPECT_EQ(w.labCount->text(), QStringLiteral("共 5 条商品记录"));
    EXPECT_EQ(w.goodsPanel().cell(5, 1), QStringLiteral("Scarf"));
}

TEST_F(ManagerTest, NoFileShowsEmptyPanel)
{
    frm管理淘宝店铺数据 &w = frm管理淘宝店铺数据::instance();
    w.show();
    EXPECT_EQ(w.labCount->text(), QStringLiteral("共有 0 个商品"));
    EXPECT_TRUE(w.txtName->text().isEmpty());
    EXPECT_TRUE(w.txtShopName->text().isEmpty());
}

TEST_F(ManagerTest, SaveReplacesOneItemAndAddsOneEmptyItem)
{
    writeGoods({QStringLiteral("Hat")});
    const QString record0 = core::shopdata::ReadShopHeader(fileText()).value(0, 0);
    frm管理淘宝店铺数据 &w = frm管理淘宝店铺数据::instance();
    EXPECT_EQ(w.txtShopName->text(), QStringLiteral("Shop"));
    EXPECT_EQ(w.txtCredit->text(), QStringLiteral("http://credit"));
    EXPECT_EQ(w.txtFavorite->text(), QStringLiteral("fav"));

    w.cmdEditName_Click();
    EXPECT_EQ(w.fraEdit->title(), QStringLiteral("修改店铺名称"));
    EXPECT_EQ(w.txtEdit->text(), QStringLiteral("Shop")); // only the name opens with its text
    w.txtEdit->setText(QStringLiteral("  新名 "));
    w.cmdSave_Click();
    EXPECT_EQ(env().messageBox.shown.back().text, QStringLiteral("保存成功！"));
    EXPECT_EQ(env().messageBox.shown.back().title, QStringLiteral("提示"));
    EXPECT_EQ(w.txtShopName->text(), QStringLiteral("新名"));
    EXPECT_TRUE(w.fraEdit->isHidden());
    EXPECT_EQ(record(1).value(1), QStringLiteral("新名"));
    EXPECT_EQ(record(1).UBound(), 11); // eleven items and the split's spare element
    EXPECT_EQ(record(2).UBound(), 10);
    EXPECT_EQ(core::shopdata::ReadShopHeader(fileText()).value(0, 0), record0);
    EXPECT_EQ(core::shopdata::ReadGoods(fileText()).value(0, core::shopdata::colName), QStringLiteral("Hat"));

    w.cmdEditFavorite_Click();
    w.cmdEditCredit_Click(); // another button replaces caption, prompt and text
    EXPECT_EQ(w.fraEdit->title(), QStringLiteral("修改信用评价网址"));
    EXPECT_EQ(w.labEdit->text(), QStringLiteral("请把信用评价网址复制到下面的输入框中："));
    EXPECT_TRUE(w.txtEdit->text().isEmpty());
    w.txtEdit->setText(QStringLiteral("http://new{,}credit</F>"));
    w.cmdSave_Click();
    EXPECT_EQ(record(1).value(4), QStringLiteral("http://newcredit"));
    EXPECT_EQ(record(1).value(1), QStringLiteral("新名"));
    EXPECT_EQ(record(1).UBound(), 12);
    EXPECT_EQ(w.txtShopName->text(), QStringLiteral("新名"));
    EXPECT_EQ(w.txtCredit->text(), QStringLiteral("http://newcredit"));
}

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

TEST_F(ManagerTest, FileWithoutGoodsGetsEmptyGoodsSection)
{
    namespace sd = core::shopdata;
    ASSERT_TRUE(sd::WriteShopData(QStringLiteral("{*FHEAD}") + sd::HeaderRecord0(QStringLiteral("s"), gUserName) + sd::EmptyRecord()
                                      + sd::EmptyRecord() + sd::EmptyRecord() + QStringLiteral("{/FHEAD}"),
                                  sd::ShopDataPath()));
    frm管理淘宝店铺数据 &w = frm管理淘宝店铺数据::instance();
    w.cmdEditWWCode_Click();
    w.txtEdit->setText(QStringLiteral("<a>code</a>"));
    w.cmdSave_Click();
    EXPECT_TRUE(fileText().endsWith(QStringLiteral("{/FHEAD}{*TB_Goods}{/TB_Goods}")));
    EXPECT_EQ(record(3).value(0), QStringLiteral("<a>code</a>"));
    EXPECT_FALSE(sd::ReadGoods(fileText()).isAllocated());
}
