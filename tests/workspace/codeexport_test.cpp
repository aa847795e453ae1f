// Code export regions and chooser layout, and the item-pictures record's list rules.
#include "workspace/commands/codeexport.h"
#include "workspace/commands/itempictures.h"

#include "core/strarray.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// ReDim(27) leaves indices 0 through 27, all set to "0", before the given counts overwrite their
// entries.
StrArray countList(std::map<int, QString> set)
{
    StrArray c;
    c.ReDim(27);
    for (qsizetype i = 0; i <= 27; ++i)
        c(i) = QStringLiteral("0");
    for (const auto &[k, v] : set)
        c(k) = v;
    return c;
}

} // namespace

TEST(CodeExport, CutRegionTakesTheTextBetweenTheFirstMarkers)
{
    const workspace::Region r = workspace::customRegion(workspace::CustomKind::Right, 1);
    EXPECT_EQ(r.start, "<!--Custom_Right_Code1_Star-->");
    EXPECT_EQ(r.end, "<!--Custom_Right_Code1_End-->");
    // Only the text between the first start marker and the first end marker after it is returned.
    EXPECT_EQ(workspace::CutRegion("a" + r.start + "X" + r.end + "b" + r.start + "Y" + r.end, r), "X");
    EXPECT_EQ(workspace::CutRegion(r.start + r.end, r), "");
    EXPECT_FALSE(workspace::CutRegion("X" + r.end, r));
    EXPECT_FALSE(workspace::CutRegion(r.start + "X", r));
    EXPECT_FALSE(workspace::CutRegion(r.end + r.start + "X", r)); // no end after the start
}

TEST(CodeExport, WholeTemplateDropsTheEightWrapperMarkers)
{
    const QString page = QStringLiteral("<html><!--GoodsTemplate_Code_Star--><!--Bottom-Star-->A<!--Bottom-End-->"
                                        "<!--Collocation_Code_Star-->B<!--Collocation_Code_End--><!--Similar_Code_Star-->C"
                                        "<!--Similar_Code_End--><!--Bgsound_Star-->D<!--Bgsound_End-->"
                                        "<!--BBMB_GMXZ_Code_Star-->须知<!--BBMB_GMXZ_Code_End--><!--GoodsTemplate_Code_End--></html>");
    // The text between the GoodsTemplate markers is returned with the eight inner wrapper markers
    // removed, and the BBMB_GMXZ pair kept.
    EXPECT_EQ(workspace::WholeTemplateCode(page),
              QStringLiteral("ABCD<!--BBMB_GMXZ_Code_Star-->须知<!--BBMB_GMXZ_Code_End-->"));
    // Without the GoodsTemplate markers no value comes back.
    EXPECT_FALSE(workspace::WholeTemplateCode("<html></html>"));
}

TEST(CodeExport, ShopEditionAreaUnwrapsOnlyCountedInstances)
{
    const QString area = QStringLiteral("<!--Custom_WP_Code0_Star--><!--Custom_Right_Code0_Star-->R0"
                                        "<!--Custom_Right_Code0_End--><!--Custom_Right_Code1_Star-->R1"
                                        "<!--Custom_Right_Code1_End--><!--Bgsound_Star-->M<!--Bgsound_End-->"
                                        "<!--Custom_WP_Code0_End-->");
    struct Case {
        QString right;
        QString expected;
    } cases[] = {
        {"1", "R0<!--Custom_Right_Code1_Star-->R1<!--Custom_Right_Code1_End-->M"},
        {"2", "R0R1M"},
        {"0", "<!--Custom_Right_Code0_Star-->R0<!--Custom_Right_Code0_End--><!--Custom_Right_Code1_Star-->R1"
              "<!--Custom_Right_Code1_End-->M"},
        {"x", "<!--Custom_Right_Code0_Star-->R0<!--Custom_Right_Code0_End--><!--Custom_Right_Code1_Star-->R1"
              "<!--Custom_Right_Code1_End-->M"},
    };
    // Count 12 sets how many Right instances lose their markers: "1" unwraps Code0 only, "2"
    // unwraps both, and "0" or a non-number unwraps none. The Bgsound markers go in every case.
    for (const Case &c : cases)
        EXPECT_EQ(workspace::ShopEditionAreaCode(area, 0, countList({{12, c.right}})), c.expected) << c.right.toStdString();
    // The area has no Custom_WP_Code1 block, so asking for instance 1 yields no value.
    EXPECT_FALSE(workspace::ShopEditionAreaCode(area, 1, countList({})));
}

TEST(CodeExport, ChooserPlanFollowsKindAndCounts)
{
    using A = workspace::ChooserPlan::Action;
    // For kind "1", count 15 decides the plan: 0, 1 or a non-number copies area 0 directly; 2
    // shows diagram 0 with two buttons; 3 shows diagram 1 with three buttons and a three-area
    // note; 4 shows no diagram and no buttons. For kind "2", counts 24 to 26 decide, and counts 24
    // and 25 alone, without 26, copy the whole template.
    struct Case {
        QString about;
        std::map<int, QString> counts;
        A action;
        int diagram;
        std::array<bool, 3> buttons;
        bool all, outline;
        int areasInNote;
    } cases[] = {
        {"1", {{15, "1"}}, A::CopyShopEditionArea0, -1, {}, false, false, 2},
        {"1", {{15, "0"}}, A::CopyShopEditionArea0, -1, {}, false, false, 2},
        {"1", {{15, "abc"}}, A::CopyShopEditionArea0, -1, {}, false, false, 2},
        {"1", {{15, "2"}}, A::Show, 0, {true, true, false}, false, true, 2},
        {"1", {{15, "3"}}, A::Show, 1, {true, true, true}, false, true, 3},
        {"1", {{15, "4"}}, A::Show, -1, {false, false, false}, false, true, 2},
        {"2", {{24, "1"}, {25, "1"}, {26, "1"}}, A::Show, 3, {true, true, true}, true, false, 3},
        {"2", {{25, "1"}, {26, "1"}}, A::Show, 2, {false, true, true}, true, false, 2},
        {"2", {{24, "1"}, {25, "1"}}, A::CopyWhole, -1, {}, false, false, 2},
    };
    for (const Case &c : cases) {
        const workspace::ChooserPlan p = workspace::PlanChooser(c.about, countList(c.counts));
        // The trace names the kind and the first count given.
        const std::string where = c.about.toStdString() + " " + c.counts.begin()->second.toStdString();
        EXPECT_EQ(p.action, c.action) << where;
        if (c.action != A::Show)
            continue;
        EXPECT_EQ(p.diagram, c.diagram) << where;
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(p.buttons[k].has_value(), c.buttons[k]) << where << k;
        EXPECT_EQ(p.allCode, c.all) << where;
        EXPECT_EQ(p.outline, c.outline) << where;
        EXPECT_EQ(p.about, workspace::chooserNote(c.areasInNote)) << where;
    }
    const workspace::ChooserPlan three = workspace::PlanChooser("1", countList({{15, "3"}}));
    // The third button of the three-area plan sits at 870, 4995.
    EXPECT_EQ(three.buttons[2], QPoint(870, 4995));
    EXPECT_EQ(workspace::chooserNote(2),
              QStringLiteral("此模板分为2个自定义区，需要在店铺装修时创建2个相应的自定义区来放置代码。"));
}

TEST(CodeExport, AreaButtonsMapToTheirCommands)
{
    using C = workspace::AreaCommand;
    // Buttons keep fixed slots for kind "2": 0 needs count 24, and 1 gives PicXQ with counts 25
    // and 26 but None with count 25 alone. For kind "1", button 2 always maps to the shop-edition
    // area.
    const StrArray all = countList({{24, "1"}, {25, "1"}, {26, "1"}});
    const StrArray two = countList({{25, "1"}, {26, "1"}});
    EXPECT_EQ(workspace::AreaButtonCommand("2", all, 0), C::Top);
    EXPECT_EQ(workspace::AreaButtonCommand("2", all, 1), C::PicXQ);
    EXPECT_EQ(workspace::AreaButtonCommand("2", all, 2), C::GMXZ);
    EXPECT_EQ(workspace::AreaButtonCommand("2", two, 0), C::None);
    EXPECT_EQ(workspace::AreaButtonCommand("2", two, 1), C::PicXQ);
    EXPECT_EQ(workspace::AreaButtonCommand("2", countList({{25, "1"}}), 1), C::None);
    EXPECT_EQ(workspace::AreaButtonCommand("1", two, 2), C::ShopEditionArea);
}

TEST(CodeExport, MessagesEndWithThePasteLineAfterTwoCarriageReturns)
{
    // Both messages share this tail, placed after two carriage returns.
    const QString tail = QStringLiteral("\r\r然后单击鼠标右键选择“粘贴”，或者按Ctrl+V键粘贴代码。");
    EXPECT_EQ(workspace::copiedMessageA(),
              QStringLiteral("模板代码成功复制到剪贴板中，请在淘宝(拍拍、京东等)的相关代码编辑处") + tail);
    EXPECT_EQ(workspace::copiedMessageB(),
              QStringLiteral("模板代码成功复制到剪贴板中，请在网店(如：拍拍、京东等)的相关代码编辑处") + tail);
}

TEST(ItemPictures, ListItemKeepsTheCountAndPadsShortLists)
{
    // Item n is replaced and the item count kept; a short list is padded with empty items up to n,
    // and a missing final separator is added.
    EXPECT_EQ(workspace::WithListItem("a{,}b{,}c{,}", 1, "X"), "a{,}X{,}c{,}");
    EXPECT_EQ(workspace::WithListItem("a{,}b{,}", 3, "X"), "a{,}b{,}{,}X{,}");
    EXPECT_EQ(workspace::WithListItem("", 0, "X"), "X{,}");
    // A leading "\r\n" is dropped before the list is split.
    EXPECT_EQ(workspace::WithListItem("\r\na{,}b", 0, "X"), "X{,}b{,}");
}

TEST(ItemPictures, PaneFitsIntoAHundredSquare)
{
    // A picture larger than the square is scaled so that its longer side becomes 100: 800x600
    // gives 100x75, and 300x900 gives 33 for 300*100/900 = 33.3. A smaller one is kept as it is,
    // and an empty or non-numeric size gives no value.
    struct Case {
        QString w, h;
        std::optional<std::pair<QString, QString>> fitted;
    } cases[] = {
        {"800", "600", std::pair{QString("100"), QString("75")}},
        {"300", "900", std::pair{QString("33"), QString("100")}},
        {"80", "60", std::pair{QString("80"), QString("60")}},
        {"", "60", std::nullopt},
        {"a", "b", std::nullopt},
    };
    for (const Case &c : cases) {
        const auto f = workspace::PaneFit(c.w, c.h);
        ASSERT_EQ(f.has_value(), c.fitted.has_value()) << c.w.toStdString();
        if (f) {
            EXPECT_EQ(f->width, c.fitted->first);
            EXPECT_EQ(f->height, c.fitted->second);
        }
    }
}

TEST(ItemPictures, ImportFillsTheListsByTheirLengthAndLimitsWidths)
{
    // ReDim(n, 2) leaves columns 0 to 2 (address, width, height). Widths run 800, 500, then
    // "wide", and heights 600, then 400.
    auto pictures = [](int n) {
        StrArray p;
        p.ReDim(n, 2);
        for (int i = 0; i < n; ++i) {
            p(i, 0) = QStringLiteral("http://p/%1.jpg").arg(i);
            p(i, 1) = i == 0 ? QStringLiteral("800") : i == 1 ? QStringLiteral("500") : QStringLiteral("wide");
            p(i, 2) = i == 0 ? QStringLiteral("600") : QStringLiteral("400");
        }
        return p;
    };
    const QString eight = QString("{,}").repeated(8), ten = QString("{,}").repeated(10);
    auto fields = [](const QString &largest, const QString &list) {
        // Item 5 of the first field is the largest width allowed; the three copies of list are the
        // address, size and description lists.
        return QStringList{"0{,}10{,}300{,}730{,}400{,}" + largest + "{,}0{,}", list, list, list};
    };
    const workspace::ImportedLists three = workspace::ImportLists(fields("600", eight), pictures(3), 3);
    EXPECT_EQ(three.addresses, "http://p/0.jpg{,}http://p/1.jpg{,}http://p/2.jpg{,}{,}{,}{,}{,}{,}");
    // With a limit of 600, 800x600 becomes 600,450 (600 * 600 / 800). The 500 width is within the
    // limit, the non-numeric "wide" passes unchanged, and the eight items stay eight.
    EXPECT_EQ(three.sizes, "600,450{,}500,400{,}wide,400{,}{,}{,}{,}{,}{,}");
    EXPECT_EQ(three.descriptions, ten);
    for (const QString &largest : {QString("0"), QString(""), QString("x")})
        EXPECT_EQ(workspace::ImportLists(fields(largest, eight), pictures(1), 1).sizes, "800,600{,}{,}{,}{,}{,}{,}{,}{,}");
    const workspace::ImportedLists twelve = workspace::ImportLists(fields("0", ten), pictures(12), 12);
    // Twelve pictures fill a ten-item list with only the first ten, so item 9 is picture 9.
    EXPECT_EQ(workspace::ListItems(twelve.addresses).size(), 10);
    EXPECT_EQ(workspace::ListItems(twelve.addresses).value(9), "http://p/9.jpg");
}
