/*
 * Checks how shop data fills a shop template. FillShopDataText takes a template, a count per
 * module kind and the shop data text. It writes the name, links, favourites, contact code and
 * goods rows into the matching records, and passes the shop address and favourites code out
 * through WorkspaceLabels. The helpers build each input in miniature (shopText, goodsBlock,
 * scrollBlock, countList), and field reads a filled field back. One cursor hands out goods rows
 * through the goods slots and then the scroll strips, wrapping after the last row. FillShopData
 * reads an enciphered file under the fixture's data path, and SpaceShopName spaces out the sign
 * name.
 */
#include "workspace/template/shopfill.h"

#include "core/cipher.h"
#include "core/globals.h"
#include "core/recordtext.h"
#include "core/shopdata.h"
#include "tests/support/test_support.h"
#include "tests/workspace/fixtures.h"
#include "workspace/template/templatetext.h"

using namespace workspace;
using testsupport::show;

namespace {

// Item separator of a list field; scrollBlock ends each placeholder item with it, so a strip of n
// items is n copies of "o" each followed by this separator.
const QString kList = QStringLiteral("{,}");

// Shop data with the given shop name and goods rows (url, picture, name, price each).
QString shopText(const QString &name, const QList<QStringList> &goods,
                 const QString &favorites = QStringLiteral("FAV"), const QString &contact = QStringLiteral("IMCODE"))
{
    // Builds the FHEAD record from four </F>-terminated fields: a first field, then a list holding
    // u, the shop name, s and the shop, rating and intro addresses, then the favourites code, then
    // the contact code. The tests see those three addresses land in the ShopHomeURL, CreditURL and
    // IntroduceURL sections. With an empty name the list's second item is empty, and the tests
    // show the fill then treats the shop as having no name.
    QString t = QStringLiteral("{*FHEAD}d{,}</F>u{,}") + name +
                QStringLiteral("{,}s{,}http://shop/{,}http://rate/{,}http://intro/{,}</F>") + favorites +
                QStringLiteral("{,}</F>") + contact + QStringLiteral("{,}</F>{/FHEAD}");
    // An empty goods list leaves out the TB_Goods table altogether, so data built with {} has a
    // header and no table.
    if (!goods.isEmpty()) {
        t += QStringLiteral("{*TB_Goods}");
        for (const QStringList &row : goods)
            t += row.join(QStringLiteral("</F>")) + QStringLiteral("</F><//R>");
        t += QStringLiteral("GoodsDB<///T>{/TB_Goods}");
    }
    return t;
}

// Row r holds U r, P r, N r and r.00, so the digit in a filled field tells which row the cursor
// handed to that slot, e.g. P2 means row 2.
QList<QStringList> threeGoods()
{
    QList<QStringList> g;
    for (int r = 0; r < 3; ++r) {
        const QString n = QString::number(r);
        g << QStringList{QStringLiteral("U") + n, QStringLiteral("P") + n, QStringLiteral("N") + n, n + QStringLiteral(".00")};
    }
    return g;
}

// Instance Goods_i with a five-field record: the counts 0, 1, 2, then name and 1.00, then pic, url
// and x, with fields 0 and 1 starting with CR LF. The fill overwrites field 1 with name and price,
// field 2 with the picture and field 3 with the address, and leaves field 4 alone.
QString goodsBlock(int i, const QString &name = QStringLiteral("old"))
{
    const QString n = QString::number(i);
    return QStringLiteral("{**Goods_") + n + QStringLiteral("}\r\n0{,}1{,}2{,}</F>\r\n") + name +
           QStringLiteral("{,}1.00{,}</F>pic{,}</F>url{,}</F>x{,}</F>{//Goods_") + n + QStringLiteral("}");
}

// ScrollPic_i with field 0 "p" and three list fields of `items` placeholders each. The fill writes
// pictures, addresses and names into fields 1 to 3, one row per item, so `items` is how far this
// strip moves the goods cursor.
QString scrollBlock(int i, int items)
{
    QString list;
    for (int j = 0; j < items; ++j)
        list += QStringLiteral("o") + kList;
    const QString n = QString::number(i);
    return QStringLiteral("{**ScrollPic_") + n + QStringLiteral("}p</F>") + list + QStringLiteral("</F>") + list +
           QStringLiteral("</F>") + list + QStringLiteral("</F>{//ScrollPic_") + n + QStringLiteral("}");
}

// Starts from 27 zero counts so every kind index is in range, then sets the goods, scroll-strip
// and contact counts.
StrArray countList(int goods, int scroll, int im = 0)
{
    StrArray c = SplitList(QStringLiteral("0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}"
                                          "0{,}0{,}0{,}0{,}0{,}0{,}0{,}"));
    c(kindGoods) = QString::number(goods);
    c(kindScrollPic) = QString::number(scroll);
    c(kindIM) = QString::number(im);
    return c;
}

// An empty kind reads the section's single record; otherwise it reads the record of instance i of
// that kind inside the section. k counts fields from 0, so field(out, "HTML_Goods_Set", "Goods",
// 2, 1) is slot 2's name-and-price field.
QString field(const QString &tpl, const QString &section, const QString &kind, int i, int k)
{
    const QString rec = kind.isEmpty() ? SectionText(tpl, section) : InstanceText(SectionText(tpl, section), kind, i);
    return RecordEdit(rec).field(k);
}

class ShopFillTest : public testsupport::AppTest {
protected:
    // Before each test, points the data path at the install directory's store folder and sets the
    // user name to demo; the file-reading FillShopData tests depend on these two values.
    void SetUp() override
    {
        AppTest::SetUp();
        gstrDataPath = installDir() + QStringLiteral("/store");
        gUserName = QStringLiteral("demo");
    }
    // Receives labShopURL and labFavoritesCode from each fill; tests preset a value to prove that
    // a skipped step leaves the label alone.
    WorkspaceLabels labels;
};

} // namespace

// The cases pin the spacing: two &nbsp; between characters for two to four characters, one for six
// to ten, and the name unchanged for one character or for eleven and more, as with the 11-digit
// name.
TEST(SpaceShopName, SpacingByLength)
{
    const struct {
        const char16_t *name, *spaced;
    } cases[] = {
        {u"", u""},
        {u"店", u"店"},
        {u"小店", u"小&nbsp;&nbsp;店"},
        {u"演示小店", u"演&nbsp;&nbsp;示&nbsp;&nbsp;小&nbsp;&nbsp;店"},
        {u"abcdef", u"a&nbsp;b&nbsp;c&nbsp;d&nbsp;e&nbsp;f"},
        {u"0123456789", u"0&nbsp;1&nbsp;2&nbsp;3&nbsp;4&nbsp;5&nbsp;6&nbsp;7&nbsp;8&nbsp;9"},
        {u"01234567890", u"01234567890"},
        // The name's own blanks are kept as the sign's text keeps them, spaced or not.
        {u"HAPPY SHOP", u"H&nbsp;A&nbsp;P&nbsp;P&nbsp;Y&nbsp;&nbsp;&nbsp;S&nbsp;H&nbsp;O&nbsp;P"},
        {u"HAPPY  SHOPS", u"HAPPY&nbsp;&nbsp;SHOPS"},
        // A character outside the basic plane is two units; they stay together.
        {u"a\U00020000b", u"a&nbsp;&nbsp;\U00020000&nbsp;&nbsp;b"},
    };
    // show puts the input name into the failure message, so a failing case is named.
    for (const auto &c : cases)
        EXPECT_EQ(SpaceShopName(QString::fromUtf16(c.name)), QString::fromUtf16(c.spaced)) << show(QString::fromUtf16(c.name));
}

// Five goods slots and strips of 10 and 3 items share three goods rows. The slots take rows 0, 1,
// 2, 0, 1 and strip 0 starts at row 2. After its ten items the cursor stands at (2 + 10) mod 3 = 0
// for strip 1.
TEST_F(ShopFillTest, GoodsCursorRunsThroughSlotsThenScrollStrips)
{
    QString tpl = QStringLiteral("{*HTML_Goods_Set}");
    for (int i = 0; i < 5; ++i)
        tpl += goodsBlock(i);
    tpl += QStringLiteral("{/HTML_Goods_Set}{*HTML_ScrollPic_Set}") + scrollBlock(0, 10) + scrollBlock(1, 3) +
           QStringLiteral("{/HTML_ScrollPic_Set}");
    const QString out = FillShopDataText(tpl, countList(5, 2), shopText(QString(), threeGoods()), labels);

    const QString goodsRows[] = {u"0"_qs, u"1"_qs, u"2"_qs, u"0"_qs, u"1"_qs};
    for (int i = 0; i < 5; ++i) {
        const QString &r = goodsRows[i];
        // Field 1 takes the name and the price as a two-item list, each item keeping its trailing
        // separator.
        EXPECT_EQ(field(out, "HTML_Goods_Set", "Goods", i, 1), "N" + r + "{,}" + r + ".00{,}") << i;
        EXPECT_EQ(field(out, "HTML_Goods_Set", "Goods", i, 2), "P" + r + "{,}") << i;
        EXPECT_EQ(field(out, "HTML_Goods_Set", "Goods", i, 3), "U" + r + "{,}") << i;
        EXPECT_EQ(field(out, "HTML_Goods_Set", "Goods", i, 4), "x{,}") << i; // untouched
    }
    // Strip 0 continues at row 2: 2, 0, 1, 2, 0, 1, 2, 0, 1, 2.
    EXPECT_EQ(field(out, "HTML_ScrollPic_Set", "ScrollPic", 0, 1),
              "P2{,}P0{,}P1{,}P2{,}P0{,}P1{,}P2{,}P0{,}P1{,}P2{,}");
    EXPECT_EQ(field(out, "HTML_ScrollPic_Set", "ScrollPic", 0, 2),
              "U2{,}U0{,}U1{,}U2{,}U0{,}U1{,}U2{,}U0{,}U1{,}U2{,}");
    EXPECT_EQ(field(out, "HTML_ScrollPic_Set", "ScrollPic", 0, 3),
              "N2{,}N0{,}N1{,}N2{,}N0{,}N1{,}N2{,}N0{,}N1{,}N2{,}");
    // Strip 1 has three items only, yet strip 0 moved the cursor ten rows: it starts at row 0.
    EXPECT_EQ(field(out, "HTML_ScrollPic_Set", "ScrollPic", 1, 1), "P0{,}P1{,}P2{,}");
    // The page code and everything outside the records are untouched.
    EXPECT_EQ(out.count(QStringLiteral("{**Goods_")), 5);
}

// Goods_1 has no record at all. It stays as it is and takes no row, so slot 2 gets row 1 and the
// strip starts at row 2 rather than row 0.
TEST_F(ShopFillTest, EmptySlotBlockDoesNotMoveTheCursor)
{
    const QString tpl = QStringLiteral("{*HTML_Goods_Set}") + goodsBlock(0) + QStringLiteral("{**Goods_1}{//Goods_1}") +
                        goodsBlock(2) + QStringLiteral("{/HTML_Goods_Set}{*HTML_ScrollPic_Set}") + scrollBlock(0, 10) +
                        QStringLiteral("{/HTML_ScrollPic_Set}");
    const QString out = FillShopDataText(tpl, countList(3, 1), shopText(QString(), threeGoods()), labels);
    EXPECT_EQ(field(out, "HTML_Goods_Set", "Goods", 0, 2), "P0{,}");
    EXPECT_TRUE(out.contains(QStringLiteral("{**Goods_1}{//Goods_1}")));
    EXPECT_EQ(field(out, "HTML_Goods_Set", "Goods", 2, 2), "P1{,}");
    EXPECT_TRUE(field(out, "HTML_ScrollPic_Set", "ScrollPic", 0, 1).startsWith("P2{,}P0{,}"));
}

TEST_F(ShopFillTest, OneItemNameFieldLosesThePrice)
{
    // Field 1 of this record has room for one item only, so it gets the name and the price is
    // dropped; the number of items in a field is kept.
    const QString tpl = QStringLiteral("{*HTML_Goods_Set}{**Goods_0}p</F>only{,}</F>a{,}</F>b{,}</F>{//Goods_0}{/HTML_Goods_Set}");
    const QString out = FillShopDataText(tpl, countList(1, 0), shopText(QString(), threeGoods()), labels);
    EXPECT_EQ(field(out, "HTML_Goods_Set", "Goods", 0, 1), "N0{,}");
    // A record without field 3 gets what it has; the missing field is skipped.
    const QString short_ = QStringLiteral("{*HTML_Goods_Set}{**Goods_0}p</F>n{,}q{,}</F>{//Goods_0}{/HTML_Goods_Set}");
    const QString out2 = FillShopDataText(short_, countList(1, 0), shopText(QString(), threeGoods()), labels);
    // Field 0 stays p and field 1 gets both name and price, though the picture and address have no
    // field to go to.
    EXPECT_EQ(InstanceText(SectionText(out2, "HTML_Goods_Set"), "Goods", 0), "p</F>N0{,}0.00{,}</F>");
}

TEST_F(ShopFillTest, SampleTemplateFilledFromTheSampleShop)
{
    const QString tpl = wsfixtures::shopHome();
    // The counts come from the template's own header; line breaks are removed before the counts
    // field is read so they end up in none of the numbers.
    const StrArray counts = SplitList(RecordEdit(core::GetMidText(tpl, kHeadStart, kHeadEnd).remove("\r\n")).field(lineCounts));
    const QString out = FillShopDataText(tpl, counts, wsfixtures::shopData(), labels);

    // Header and page code byte-identical.
    EXPECT_EQ(core::GetMidText(out, kHeadStart, kHeadEnd), core::GetMidText(tpl, kHeadStart, kHeadEnd));
    EXPECT_EQ(PageCode(out), PageCode(tpl));
    // Sign name spaced (4 characters), labels, links as one-item lists.
    EXPECT_EQ(field(out, "HTML_Sign_Set", "", 0, 4), u"演&nbsp;&nbsp;示&nbsp;&nbsp;小&nbsp;&nbsp;店{,}"_qs);
    EXPECT_EQ(labels.labShopURL, "http://shop123.market.example/");
    EXPECT_EQ(labels.labFavoritesCode, u"<a href=\"http://fav.market.example/123\">收藏本店</a>"_qs);
    EXPECT_EQ(field(out, "HTML_ShopHomeURL_Set", "", 0, 1), "http://shop123.market.example/{,}");
    EXPECT_EQ(field(out, "HTML_CreditURL_Set", "", 0, 1), "http://rate.market.example/123.htm{,}");
    EXPECT_EQ(field(out, "HTML_IntroduceURL_Set", "", 0, 1), "http://shop123.market.example/intro.htm{,}");
    // Favourites: only item 0 changes.
    EXPECT_EQ(field(out, "HTML_Favorites_Set", "", 0, 1),
              u"<a href=\"http://fav.market.example/123\">收藏本店</a>{,}旧第二项{,}旧第三项{,}"_qs);
    // Contact code into both instances.
    const QString im = u"<a href=\"http://im.market.example/?uid=seller1\"><img src=\"http://im.market.example/online.gif\"></a>"_qs;
    // Every IM instance gets the same contact code in field 2, not just the first one.
    EXPECT_EQ(field(out, "HTML_IM_Set", "IM", 0, 2), im);
    EXPECT_EQ(field(out, "HTML_IM_Set", "IM", 1, 2), im);
    // Three goods into three slots; the slot templates keep their line breaks.
    EXPECT_EQ(field(out, "HTML_Goods_Set", "Goods", 2, 1), u"黑色外套{,}299.00{,}"_qs);
    // Field 5 is no goods field, so slot 0's copy must equal the template's, line breaks and all.
    EXPECT_EQ(field(out, "HTML_Goods_Set", "Goods", 0, 5), field(tpl, "HTML_Goods_Set", "Goods", 0, 5));
    // Other sections untouched.
    for (const char *s : {"HTML_LB_Pic", "HTML_Text_Set", "Custom_WP_Area_Set", "HTML_Background", "HTML_Bgsound"})
        EXPECT_EQ(SectionText(out, s), SectionText(tpl, s)) << s;
}

TEST_F(ShopFillTest, ContactCountThreeWithBlocksZeroAndTwo)
{
    // IM_1 is missing although three contact blocks are counted.
    const QString tpl = QStringLiteral("{*HTML_IM_Set}{**IM_0}p</F>m</F>old</F>{//IM_0}{**IM_2}p</F>m</F>old</F>{//IM_2}"
                                       "{/HTML_IM_Set}");
    const QString out = FillShopDataText(tpl, countList(0, 0, 3), shopText(QString(), {}), labels);
    // The output equals the template with only the two old codes replaced: the missing IM_1 is
    // skipped, not created, and nothing else changes.
    EXPECT_EQ(out, QString(tpl).replace(QStringLiteral("old"), QStringLiteral("IMCODE")));
}

TEST_F(ShopFillTest, EmptyShopNameLeavesSignAddressAndLinks)
{
    const QString tpl = wsfixtures::shopHome();
    const StrArray counts = countList(0, 0);
    // Preset so the test can prove that the empty name keeps the address label from being written.
    labels.labShopURL = QStringLiteral("before");
    const QString out = FillShopDataText(tpl, counts, shopText(QString(), {}), labels);
    EXPECT_EQ(labels.labShopURL, QStringLiteral("before"));
    // With no shop name the sign, address and link sections keep their text, while favourites and
    // its label are still filled; the name gates only these steps.
    for (const char *s : {"HTML_Sign_Set", "HTML_ShopHomeURL_Set", "HTML_CreditURL_Set", "HTML_IntroduceURL_Set"})
        EXPECT_EQ(SectionText(out, s), SectionText(tpl, s)) << s;
    EXPECT_EQ(field(out, "HTML_Favorites_Set", "", 0, 1), "FAV{,}旧第二项{,}旧第三项{,}");
    EXPECT_EQ(labels.labFavoritesCode, QStringLiteral("FAV"));
}

TEST_F(ShopFillTest, ValuesLoseListSeparatorsAndMarkers)
{
    const QString tpl = QStringLiteral("{*HTML_ShopHomeURL_Set}p</F>old{,}</F>{/HTML_ShopHomeURL_Set}"
                                       "{*HTML_Goods_Set}") + goodsBlock(0) + QStringLiteral("{/HTML_Goods_Set}");
    // Values carry a list separator, a start marker and a section end marker. The expected results
    // show "{,}", "{*" and "{/" removed as whole sequences, so "p{*x" becomes "px" and the rest of
    // a marker such as "HTML_Goods_Set}" stays.
    QList<QStringList> goods{{"u{,}1", "p{*x", "N{,}a{/HTML_Goods_Set}", "1.00"}};
    QString data = shopText(QStringLiteral("A"), goods);
    // Puts a section end marker into the shop address, to see that a filled value cannot close its
    // section early.
    data.replace(QStringLiteral("http://shop/"), QStringLiteral("http://shop/{/HTML_ShopHomeURL_Set}"));
    const QString out = FillShopDataText(tpl, countList(1, 0), data, labels);
    EXPECT_EQ(field(out, "HTML_ShopHomeURL_Set", "", 0, 1), "http://shop/HTML_ShopHomeURL_Set}{,}");
    // The label gets the cleaned address as well, not the raw one.
    EXPECT_EQ(labels.labShopURL, "http://shop/HTML_ShopHomeURL_Set}");
    EXPECT_EQ(field(out, "HTML_Goods_Set", "Goods", 0, 1), "NaHTML_Goods_Set}{,}1.00{,}");
    EXPECT_EQ(field(out, "HTML_Goods_Set", "Goods", 0, 2), "px{,}");
    EXPECT_EQ(field(out, "HTML_Goods_Set", "Goods", 0, 3), "u1{,}");
    // Each end marker appears exactly once, so no filled value added one.
    EXPECT_EQ(out.count(QStringLiteral("{/HTML_Goods_Set}")), 1);
    EXPECT_EQ(out.count(QStringLiteral("{/HTML_ShopHomeURL_Set}")), 1);
}

TEST_F(ShopFillTest, ShopRecordsKeepTheirLineBreaks)
{
    // The shop header is parsed without removing line breaks: a code that follows a CR LF in
    // the file goes into the record with it.
    const QString tpl = QStringLiteral("{*HTML_IM_Set}{**IM_0}p</F>m</F>old</F>{//IM_0}{/HTML_IM_Set}");
    const QString data = QStringLiteral("{*FHEAD}d</F>\r\nu{,}</F>\r\nF{,}</F>\r\nIM{,}</F>{/FHEAD}");
    const QString out = FillShopDataText(tpl, countList(0, 0, 1), data, labels);
    // The contact field's leading CR LF survives into IM field 2, and the favourites label keeps
    // its CR LF as well.
    EXPECT_EQ(field(out, "HTML_IM_Set", "IM", 0, 2), "\r\nIM");
    EXPECT_EQ(labels.labFavoritesCode, "\r\nF");
}

TEST_F(ShopFillTest, FailingStepsAreSkipped)
{
    // A sign without field 4, a link without field 1, a contact count beyond the list, a goods table too narrow: the
    // rest is filled all the same.
    const QString tpl = QStringLiteral("{*HTML_Sign_Set}a</F>b</F>{/HTML_Sign_Set}"
                                       "{*HTML_CreditURL_Set}p</F>q</F>{/HTML_CreditURL_Set}"
                                       "{*HTML_Goods_Set}") + goodsBlock(0) + QStringLiteral("{/HTML_Goods_Set}");
    // A two-entry count list stands in for the short list that the comment above describes.
    const StrArray shortCounts = SplitList(QStringLiteral("0{,}1{,}"));
    QString out = FillShopDataText(tpl, shortCounts, shopText(QStringLiteral("店"), threeGoods()), labels);
    // The sign record has only two fields, so the name has no field 4 to go to and the section
    // stays as it was.
    EXPECT_EQ(SectionText(out, "HTML_Sign_Set"), "a</F>b</F>");
    // The credit record does have field 1, so it gets the rating address even though the sign step
    // before it failed.
    EXPECT_EQ(SectionText(out, "HTML_CreditURL_Set"), "p</F>http://rate/{,}</F>");
    const QString noField1 = QStringLiteral("{*HTML_CreditURL_Set}p</F>{/HTML_CreditURL_Set}");
    // A credit record of one field: the whole text comes back unchanged.
    EXPECT_EQ(FillShopDataText(noField1, shortCounts, shopText(QStringLiteral("店"), {}), labels), noField1);
    // The address label is written even though neither template holds an address section.
    EXPECT_EQ(labels.labShopURL, "http://shop/");

    // Rows of two columns, url and picture only.
    QList<QStringList> narrow{{"u", "p"}};
    out = FillShopDataText(tpl, countList(1, 0), shopText(QString(), narrow), labels);
    // The picture column is present, so field 2 is filled while field 1 keeps its old name and
    // price.
    EXPECT_EQ(field(out, "HTML_Goods_Set", "Goods", 0, 2), "p{,}");
    EXPECT_EQ(field(out, "HTML_Goods_Set", "Goods", 0, 1), "\r\nold{,}1.00{,}"); // unreadable columns skipped

    // Garbage shop data: nothing changes.
    for (const QString &data : {QString(), QStringLiteral("{/FHEAD}{*FHEAD}"), QStringLiteral("{*FHEAD}x{/FHEAD}")})
        EXPECT_EQ(FillShopDataText(tpl, countList(1, 0), data, labels), tpl) << show(data);
}

TEST_F(ShopFillTest, NoShopDataFileLeavesTheTextUnchanged)
{
    const QString tpl = wsfixtures::shopHome();
    // Without installShopData there is no shop data file under the data path; the text comes back
    // unchanged.
    EXPECT_EQ(FillShopData(tpl, countList(3, 2), labels), tpl);
    // A missing file is passed over silently, with no message box.
    EXPECT_TRUE(env().messageBox.shown.empty());
}

TEST_F(ShopFillTest, EncipheredFixtureMatchesItsPlainText)
{
    // The fixture file must be the plain shop data enciphered with the file key; when the
    // fixture-writing environment variable is set, the file is first rewritten from the plain
    // text.
    const QByteArray expected = core::EncodeText(wsfixtures::shopData(), gstrFileKey);
    if (qEnvironmentVariableIsSet("KESTRUNE_WRITE_FIXTURES"))
        testsupport::writeBytes(wsfixtures::path(QStringLiteral("tbdata.tbd")), expected);
    EXPECT_EQ(wsfixtures::bytes(QStringLiteral("tbdata.tbd")), expected);

    // Puts the file in place so FillShopData can read and decipher it.
    wsfixtures::installShopData();
    const QString tpl = wsfixtures::shopHome();
    // Nine counts; the first goods slot and the shop address label are expected to come from the
    // deciphered file.
    const QString out = FillShopData(tpl, SplitList(QStringLiteral("0{,}1{,}0{,}0{,}0{,}0{,}0{,}0{,}3{,}")), labels);
    EXPECT_EQ(field(out, "HTML_Goods_Set", "Goods", 0, 1), u"红色连衣裙{,}128.00{,}"_qs);
    EXPECT_EQ(labels.labShopURL, "http://shop123.market.example/");
}

TEST_F(ShopFillTest, HugeCountsCostOnlyTheBlocksPresent)
{
    // Only blocks 0 and 70000 exist between them.
    const QString tpl = QStringLiteral("{*HTML_Goods_Set}") + goodsBlock(0) + goodsBlock(70000) +
                        QStringLiteral("{/HTML_Goods_Set}");
    StrArray counts = countList(0, 0);
    // Two billion goods slots are counted, yet the fill must cost only the two blocks present, not
    // a pass up to the count.
    counts(kindGoods) = QStringLiteral("2000000000");
    const QString out = FillShopDataText(tpl, counts, shopText(QString(), threeGoods()), labels);
    EXPECT_EQ(field(out, "HTML_Goods_Set", "Goods", 0, 2), "P0{,}");
    // Block 70000 is the second block filled, so it takes row 1.
    EXPECT_EQ(field(out, "HTML_Goods_Set", "Goods", 70000, 2), "P1{,}"); // no 16-bit limit
}
