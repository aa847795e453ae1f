// The goods-category manager and the sub-category dialog.
#include "tests/website/publish_fixture.h"
#include "website/frm商品分类管理.h"
#include "website/frm商品分类设置.h"
#include "website/goodscategories.h"

#include <QCoreApplication>

using namespace website;

namespace {

// Categories with their area rows (column 1 marks the row) and two goods each.
void categorySite(const QStringList &names)
{
    // Builds three tables, each one row longer than the name list, so every table ends in an empty
    // spare row that the rebuild tests expect to stay blank. With three names the type table is 4
    // by 3, the area table 4 by kGoodsAreaCols and the goods table 7 by kAllGoodsCols.
    gstrGoodsType = StrArray::table(names.size() + 1, 3);
    gstrGoodsArea = StrArray::table(names.size() + 1, kGoodsAreaCols);
    gstrAllGoods = StrArray::table(2 * names.size() + 1, kAllGoodsCols);
    for (int i = 0; i < names.size(); ++i) {
        gstrGoodsType(i, 0) = names[i];
        // Column 0 repeats the name, and column 1 holds a per-name text that lets a test see which
        // area row ended up where.
        gstrGoodsArea(i, 0) = names[i];
        gstrGoodsArea(i, 1) = QStringLiteral("area of ") + names[i];
        // Column 131 is filled in every source row so the rebuild test can check that it reads
        // empty afterwards.
        gstrGoodsArea(i, 131) = QStringLiteral("unused");
        for (int g = 0; g < 2; ++g) {
            // Goods sit two per category, at rows 2i and 2i+1, named after the category plus an
            // index and tied to it through column 7. For example, name "B" at i = 1 fills rows 2
            // and 3 with "B0" and "B1".
            gstrAllGoods(2 * i + g, 0) = names[i] + QString::number(g);
            gstrAllGoods(2 * i + g, 7) = names[i];
        }
    }
}

// Shows the widget, then saves its rendering as a PNG in a screenshots folder next to the test
// binary's directory, creating the folder first. The result of the save is not checked.
void saveShot(QWidget &w, const QString &name)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    w.show();
    w.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Reads every row, including empty trailing ones, so a comparison also proves that the spare rows
// stayed blank.
QStringList column(const StrArray &t, int col)
{
    QStringList out;
    for (qsizetype r = 0; r < t.rows(); ++r)
        out << t(r, col);
    return out;
}

} // namespace

// The count stops at the first empty box, so anything after a gap is ignored: {"a", "", "c"}
// counts 1, and a leading empty box gives 0.
TEST(GoodsCategories, CountIsTheLeadingRunOfFilledBoxes)
{
    EXPECT_EQ(CategoryCount(QStringList(20, QStringLiteral("x"))), 20);
    EXPECT_EQ(CategoryCount({QStringLiteral("a"), QString(), QStringLiteral("c")}), 1);
    EXPECT_EQ(CategoryCount({QString(), QStringLiteral("b")}), 0);
}

TEST_F(SiteTest, RebuildKeepsAreaRowsAndGoodsOfTheNamesInTheNewOrder)
{
    categorySite({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    // B is dropped and New is added. The types follow the new list exactly and the area rows
    // follow the new order. The goods keep their original relative order (A before C) with only
    // B's rows removed, plus one empty spare row.
    RebuildCategoryTables({QStringLiteral("C"), QStringLiteral("New"), QStringLiteral("A")});
    EXPECT_EQ(column(gstrGoodsType, 0), (QStringList{"C", "New", "A", ""}));
    // "New" gets no area row: the rows of the later categories move up.
    EXPECT_EQ(column(gstrGoodsArea, 1), (QStringList{"area of C", "area of A", "", ""}));
    // Column 131 is empty in every row after the rebuild, although each source area row had it
    // set.
    EXPECT_EQ(column(gstrGoodsArea, 131), (QStringList{"", "", "", ""}));
    EXPECT_EQ(column(gstrAllGoods, 0), (QStringList{"A0", "A1", "C0", "C1", ""}));
    // The rebuilt goods table keeps its column width.
    EXPECT_EQ(gstrAllGoods.cols(), kAllGoodsCols);

    // Duplicate names cannot fill more rows than there are names: the spare row stays empty.
    categorySite({QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A")});
    // Three area rows all named A, against a single name, leave one filled row plus the spare row,
    // two rows in all.
    RebuildCategoryTables({QStringLiteral("A")});
    EXPECT_EQ(column(gstrGoodsArea, 1), (QStringList{"area of A", ""}));
}

TEST_F(SiteTest, SubCategoryTableLinksAndUnderConstructionPage)
{
    // Fifteen slots: slot 0 has a name and a link, slot 1 a name only, and slot 2 a link only.
    QStringList names(15), links(15);
    names[0] = QStringLiteral("短袖");
    links[0] = QStringLiteral("http://shop.example/1");
    names[1] = QStringLiteral("长袖");
    links[2] = QStringLiteral("http://only.link");
    const QStringList lines = SubCategoryTable(names, links).split(QLatin1Char('\r'));
    ASSERT_EQ(lines.size(), 7 + 45 + 4);
    EXPECT_EQ(lines[5], QStringLiteral("          <td height=\"40\" align=\"center\" valign=\"middle\"><img src=\"http://type.kestrune.example/images/typestar.gif\" alt=\"★ ☆ ★ ☆ ★\" width=\"121\" height=\"19\" /></td>"));
    EXPECT_EQ(lines[8], QStringLiteral("          <td height=\"40\" align=\"center\" valign=\"middle\"><a href=\"http://shop.example/1\" target=\"_blank\"><SPAN style=\"DISPLAY: inline-block; FILTER: glow(color=#FBFCC5,strength=3); COLOR:#0000FF; LINE-HEIGHT: 1.3em; FONT-SIZE: 13px; FONT-FAMILY: 宋体\">短袖</SPAN></a></td>"));
    // A name without a link points at the shared under-construction page.
    EXPECT_TRUE(lines[11].contains(QStringLiteral("<a href=\"http://type.kestrune.example/thistypeisbuilding.html\" target=\"_blank\">")));
    // A link without a name gives an empty cell.
    EXPECT_EQ(lines[14], QStringLiteral("          <td height=\"40\" align=\"center\" valign=\"middle\"></td>"));
    EXPECT_EQ(lines.last(), QStringLiteral("</table>"));
}

class CategoryDialogTest : public PublishTest {
protected:
    // Unloads both dialogs and flushes the pending unloads before the base teardown, so no form
    // instance carries over into the next test.
    void TearDown() override
    {
        frm商品分类管理::unload();
        frm商品分类设置::unload();
        platform::flushUnloadedForms();
        PublishTest::TearDown();
    }
    // Returns the text of the newest message box, or an empty string if none was shown.
    QString lastMessage() { return env().messageBox.shown.empty() ? QString() : env().messageBox.shown.back().text; }
};

TEST_F(CategoryDialogTest, ManagerDeletesMovesAndApplies)
{
    categorySite({"A", "B", "C", "D", "E"});
    frm商品分类管理 &d = frm商品分类管理::instance();
    // The manager fills its boxes from the type table when it is first instanced; E is the fifth
    // category.
    EXPECT_EQ(d.txtType[4]->text(), QStringLiteral("E"));
    // Move-up is hidden on the first row and move-down on row 19, the last row the test reaches.
    EXPECT_TRUE(d.imgMoveUp[0]->isHidden());
    EXPECT_TRUE(d.imgMoveDown[19]->isHidden());

    // A queued Cancel answers the confirmation box, so the delete leaves C in place.
    env().messageBox.answers.push_back(platform::vbCancel);
    d.cmdDelType_Click(2);
    EXPECT_EQ(d.txtType[2]->text(), QStringLiteral("C"));
    EXPECT_EQ(env().messageBox.shown.back().text, QStringLiteral("您真的确认要删除分类“C”及该分类下的所有商品的信息吗？"));
    EXPECT_EQ(env().messageBox.shown.back().title, QStringLiteral("删除分类"));
    // Once confirmed, the rows below move up and the last filled box is cleared.
    env().messageBox.answers.push_back(platform::vbOK);
    d.cmdDelType_Click(2);
    EXPECT_EQ(d.txtType[2]->text(), QStringLiteral("D"));
    EXPECT_EQ(d.txtType[3]->text(), QStringLiteral("E"));
    EXPECT_EQ(d.txtType[4]->text(), QString());
    EXPECT_EQ(gstrGoodsType(2, 0), QStringLiteral("C")); // only the apply step changes the tables

    d.imgMoveUp_Click(4); // an empty row does not move
    d.imgMoveDown_Click(3); // nor onto an empty row
    EXPECT_EQ(d.txtType[3]->text(), QStringLiteral("E"));
    // Moving row 3 up swaps E and D. The moved box turns green, while the untouched boxes keep the
    // pale base colour.
    d.imgMoveUp_Click(3);
    EXPECT_EQ(d.txtType[2]->text(), QStringLiteral("E"));
    EXPECT_EQ(d.txtType[3]->text(), QStringLiteral("D"));
    EXPECT_EQ(d.txtType[2]->palette().color(QPalette::Base), QColor(192, 255, 192));
    EXPECT_EQ(d.txtType[7]->palette().color(QPalette::Base), QColor(255, 255, 242));
    saveShot(d, QStringLiteral("frm商品分类管理"));

    // Apply writes the edited list into the tables: types A, B, E, D, with the area rows following
    // that order and C's row gone. It also sets gintDlgState to 99, puts "2" in column 340 of site
    // row 0 and makes one upload, whose argument 8 separates fields with {/F} and rows with {//R}.
    d.cmdOK_Click();
    EXPECT_EQ(lastMessage(), QStringLiteral("商品分类数据提交成功！"));
    EXPECT_EQ(column(gstrGoodsType, 0), (QStringList{"A", "B", "E", "D", ""}));
    EXPECT_EQ(column(gstrGoodsArea, 1), (QStringList{"area of A", "area of B", "area of E", "area of D", ""}));
    EXPECT_EQ(gintDlgState, 99);
    EXPECT_EQ(gstrSiteInfo(0, 340), QStringLiteral("2"));
    EXPECT_EQ(uploads().size(), 1);
    EXPECT_TRUE(uploads().back().arg(8).contains(QStringLiteral("A{/F}{/F}{/F}{//R}B{/F}{/F}{/F}{//R}E{/F}")));
    // The busy picture is hidden again after the submission.
    EXPECT_TRUE(d.picNetToService->isHidden());
}

TEST_F(CategoryDialogTest, ManagerRefusalAndTransportFailureRestoreTheTables)
{
    categorySite({"A", "B"});
    // Copies taken before submission, so the restore can be checked table by table.
    const StrArray types = gstrGoodsType, area = gstrGoodsArea, goods = gstrAllGoods;
    frm商品分类管理 &d = frm商品分类管理::instance();
    // The new name ends in a field marker, yet the upload carries it exactly as typed.
    d.txtType[1]->setText(QStringLiteral("Renamed{/F}"));
    standIn.setAnswer(QStringLiteral("ruzovadeza002"), QStringLiteral("UploadWebsite"), QStringLiteral("Error_0009"));
    d.cmdOK_Click();
    EXPECT_EQ(lastMessage(), QStringLiteral("遇到错误,请您稍后再试..."));
    EXPECT_TRUE(uploads().back().arg(8).contains(QStringLiteral("{//R}Renamed{/F}{/F}{/F}{//R}{/F}{/F}{/F}{//R}GoodsType")));
    EXPECT_EQ(gstrGoodsType, types);
    EXPECT_EQ(gstrGoodsArea, area);
    EXPECT_EQ(gstrAllGoods, goods);

    // This time the service answers with an HTML error page. The network-error handler runs once,
    // the tables are restored and gintDlgState stays away from 99.
    standIn.setDescriptionFault(QStringLiteral("ruzovadeza002"), standin::Fault::HtmlErrorPage);
    d.cmdOK_Click();
    EXPECT_EQ(netErrors, 1);
    EXPECT_EQ(lastMessage(), QStringLiteral("遇到错误,请您稍后再试...")); // nothing more than the network notice
    EXPECT_EQ(gstrGoodsType, types);
    EXPECT_TRUE(d.picNetToService->isHidden());
    EXPECT_NE(gintDlgState, 99);
}

TEST_F(CategoryDialogTest, SubCategoriesApplyOnceAndRollBackOnRefusal)
{
    categorySite({"A", "B", "C"});
    // The dialog edits category 1. Its sub-categories live in area row 1, with slot k's name in
    // column 101 + 2k and its link in 102 + 2k, so slot 3's link is column 108.
    gintCurGoodsType = 1;
    gstrGoodsArea(1, 101) = QStringLiteral("one");
    gstrGoodsArea(1, 102) = QStringLiteral("http://one.example");
    // Site row 2's column 256 holds the published table that the rollback copies back.
    gstrSiteInfo(2, 256) = QStringLiteral("published table");
    frm商品分类设置 &d = frm商品分类设置::instance();
    EXPECT_EQ(d.txtType[0]->text(), QStringLiteral("one"));
    EXPECT_EQ(d.txtURL[0]->text(), QStringLiteral("http://one.example"));

    // Both moves swap even empty rows.
    d.imgMoveDown_Click(0);
    // Moving slot 0 down carries its name and link together, and the moved link box turns green.
    EXPECT_EQ(d.txtType[1]->text(), QStringLiteral("one"));
    EXPECT_EQ(d.txtURL[1]->text(), QStringLiteral("http://one.example"));
    EXPECT_EQ(d.txtURL[1]->palette().color(QPalette::Base), QColor(192, 255, 192));
    d.txtType[0]->setText(QStringLiteral("zero"));
    d.txtURL[3]->setText(QStringLiteral("http://link.only"));
    saveShot(d, QStringLiteral("frm商品分类设置"));

    standIn.setAnswer(QStringLiteral("ruzovadeza002"), QStringLiteral("UploadWebsite"), QStringLiteral("Error_0009"));
    // After the refusal, the generated table in area column 56 is empty and site rows 0 and 1 hold
    // row 2's published table again. The edited names and links stay in the area row.
    d.cmdOK_Click();
    EXPECT_EQ(lastMessage(), QStringLiteral("遇到错误,请您稍后再试..."));
    EXPECT_EQ(gstrGoodsArea(1, 56), QString());
    EXPECT_EQ(gstrSiteInfo(0, 256), QStringLiteral("published table"));
    EXPECT_EQ(gstrSiteInfo(1, 256), QStringLiteral("published table"));
    EXPECT_EQ(gstrGoodsArea(1, 101), QStringLiteral("zero")); // names and links stay
    EXPECT_EQ(gstrGoodsArea(1, 108), QStringLiteral("http://link.only"));

    // Passes the call on to the hosted-site service, so this submission succeeds.
    standIn.setHandler(QStringLiteral("ruzovadeza002"), QStringLiteral("UploadWebsite"),
                       [this](const standin::Call &c) { return sites->UploadWebsite(c); });
    d.cmdOK_Click();
    EXPECT_EQ(lastMessage(), QStringLiteral("分类数据提交成功！"));
    EXPECT_EQ(uploads().size(), 2);
    // The generated table holds "zero", and because slot 0 has no link it points at the
    // under-construction page.
    EXPECT_TRUE(gstrGoodsArea(1, 56).contains(QStringLiteral("\">zero</SPAN>")));
    EXPECT_TRUE(gstrGoodsArea(1, 56).contains(QStringLiteral("thistypeisbuilding.html")));
    // Site row 1's column 256 copies the new table, site row 2 matches row 1 in full, and page
    // 25.html is written.
    EXPECT_EQ(gstrSiteInfo(1, 256), gstrGoodsArea(1, 56));
    EXPECT_EQ(gstrSiteInfo.row(2), gstrSiteInfo.row(1));
    EXPECT_EQ(gintDlgState, 99);
    EXPECT_TRUE(pageExists(QStringLiteral("25.html")));

    // Unchanged: success, and nothing is sent.
    d.cmdOK_Click();
    EXPECT_EQ(lastMessage(), QStringLiteral("分类数据提交成功！"));
    // The upload count stays at 2, so an unchanged list is not sent again.
    EXPECT_EQ(uploads().size(), 2);
}
