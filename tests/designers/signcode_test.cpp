/*
 * Checks the sign code builder through its free functions. BuildSignCode fills the markers of a
 * template's sign code from a SignCodeInput and the baked picture's address. SignSearchForm
 * renders the search box form, and SignShopId takes the shop id out of a shop address. codeInput()
 * gives a starting input with the code in use, the marquee and search box hidden and a ten by ten
 * animation table, so each test sets only the fields it checks. The baked address and the domain
 * are fixed, so expected strings can be spelled out in full.
 */
#include "designers/signcode.h"

#include <gtest/gtest.h>

using namespace designers;

namespace {

const QString CR = QStringLiteral("\r");
const QString kDomain = QStringLiteral(".kestrune.example");

// Lays the eleven search-box entries out at the indexes the builder reads. The shown flag is at 0;
// t, l, tMin and lMin are at 1, 2, 3 and 5; the keyword is at 7, the shop address at 8 and the
// wrapper template at 9. Entries 4, 6 and 10 stay empty.
QStringList searchBox(const QString &shown, const QString &t, const QString &l, const QString &tMin, const QString &lMin,
                      const QString &keyword, const QString &shop, const QString &wrapper = QString())
{
    return {shown, t, l, tMin, QString(), lMin, QString(), keyword, shop, wrapper, QString()};
}

StrArray noAnimations()
{
    return StrArray::table(10, 10);
}

SignCodeInput codeInput(const QString &signCode)
{
    SignCodeInput c;
    c.inUse = true;
    c.signCode = signCode;
    // Marquee entry 0 is its shown flag, so "0" leaves the marquee off.
    c.marquee = {QStringLiteral("0"), QString(), QString(), QString()};
    c.foreAnim = noAnimations();
    c.searchBox = searchBox(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                            QStringLiteral("0"), QString(), QString());
    return c;
}

const QString kBaked = QStringLiteral("http://img2.kestrune.example/space/u1/f1/n1.jpg");

} // namespace

TEST(SignCode, CodeNotInUseIsTheBakedPictureAlone)
{
    SignCodeInput c = codeInput(QStringLiteral("<table>{*TABLE_GIF*}</table>"));
    c.inUse = false;
    // With the code not in use, the template is ignored and only an img tag for the baked address
    // comes back.
    EXPECT_EQ(BuildSignCode(c, kBaked, kDomain), QStringLiteral("<img src=\"") + kBaked + QStringLiteral("\" />"));
}

TEST(SignCode, ShopIdDropsTheDomainThenTheScheme)
{
    // The domain suffix is cut first and then the scheme, so an address outside the domain keeps
    // its whole host.
    EXPECT_EQ(SignShopId(QStringLiteral("http://shop123.kestrune.example"), kDomain), QStringLiteral("shop123"));
    EXPECT_EQ(SignShopId(QStringLiteral("http://myshop.other.com"), kDomain), QStringLiteral("myshop.other.com"));
}

TEST(SignCode, SearchFormByteForByteAndWrapped)
{
    const QStringList box = searchBox(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                      QStringLiteral("0"), QStringLiteral("裙子"),
                                      QStringLiteral("http://shop1.kestrune.example"));
    const QString form =
        QStringLiteral("<form action=\"http://shop1.kestrune.example/search.htm?scene=taobao_shop\" class=\"focus "
                       "default_srch\" method=\"post\" name=\"SearchForm1\">")
        + CR
        + QStringLiteral("<input class=\"ss\" name=\"keyword\" value=\"裙子\" /><button class=\"button\" "
                         "type=\"submit\">-搜 索-</button><input name=\"userId\" type=\"hidden\" /> <input "
                         "name=\"shopId\" type=\"hidden\" value=\"shop1\" /> <input name=\"view_type\" type=\"hidden\" "
                         "/> <input name=\"order_type\" type=\"hidden\" /> <input name=\"search\" type=\"hidden\" "
                         "value=\"y\" />&nbsp;")
        + CR + QStringLiteral("</form>");
    EXPECT_EQ(SignSearchForm(box, kDomain), form);

    // T = 0 and L = 0: the bare form replaces the marker.
    SignCodeInput c = codeInput(QStringLiteral("<div><!--{*SearchBox*}--></div>"));
    c.searchBox = box;
    EXPECT_EQ(BuildSignCode(c, kBaked, kDomain), QStringLiteral("<div>") + form + QStringLiteral("</div>"));

    QStringList wrapped = box;
    // Entry 9 is a wrapper template; its SearchBoxCode marker is replaced by the same form, and
    // the text around the marker is kept.
    wrapped[9] = QStringLiteral("<span><!--{*SearchBoxCode*}--></span>");
    EXPECT_EQ(SignSearchForm(wrapped, kDomain), QStringLiteral("<span>") + form + QStringLiteral("</span>"));
}

TEST(SignCode, TypedQuotesAndAnglesCannotBreakTheForm)
{
    const QStringList box = searchBox(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                      QStringLiteral("0"), QStringLiteral("a\"><script>"),
                                      QStringLiteral("http://s\".kestrune.example"));
    // The keyword's quote and angle brackets come out as entities. The quote inside the shop host
    // also survives into the shopId value, as "s&quot;", so neither attribute is closed early.
    const QString form = SignSearchForm(box, kDomain);
    EXPECT_FALSE(form.contains(QStringLiteral("<script>")));
    EXPECT_FALSE(form.contains(QStringLiteral("value=\"a\"")));
    EXPECT_TRUE(form.contains(QStringLiteral("value=\"a&quot;&gt;&lt;script&gt;\"")));
    EXPECT_TRUE(form.contains(QStringLiteral("value=\"s&quot;\"")));
}

TEST(SignCode, SearchFormAtItsMargins)
{
    SignCodeInput c = codeInput(QStringLiteral("<!--{*SearchBox*}-->"));
    // Nonzero margins wrap the form in a sizing table instead of dropping the bare form into the
    // marker. The test checks the table width and one spacer cell for these margins, not the whole
    // string. No animation row is shown, so no img appears.
    c.searchBox = searchBox(QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("30"), QStringLiteral("2"),
                            QStringLiteral("10"), QStringLiteral("k"), QStringLiteral("http://s.kestrune.example"));
    const QString code = BuildSignCode(c, kBaked, kDomain);
    EXPECT_TRUE(code.startsWith(QStringLiteral("<table width=\"242\" ")));
    EXPECT_TRUE(code.contains(QStringLiteral("<td width=\"20\" height=\"10\"></td>")));
    EXPECT_TRUE(code.contains(QStringLiteral("<form action=")));
    EXPECT_FALSE(code.contains(QStringLiteral("<img")));
}

TEST(SignCode, MarkersFilledAndLeftoversRemoved)
{
    // Besides the filled markers, the code holds GIF_3 with no picture and two marquee markers
    // without the Sign prefix. The expected output shows all three removed.
    const QString sign = QStringLiteral(
        "<table background=\"{*TD_GIF*}\"><tr><td><img src=\"{*TABLE_GIF*}\" />"
        "<!--SignMarquee_Star--><marquee scrollamount=\"{*SignMarquee_Scrollamount*}\" "
        "style=\"color:{*SignMarquee_FontColor*}\"><!--{*SignMarquee_Text*}--></marquee><!--SignMarquee_End-->"
        "<!--SignFavorites_Star--><b>收藏</b><!--SignFavorites_End-->"
        "<!--{*GIF_2*}--><!--{*GIF_3*}--><!--{*SearchBox*}--><!--{*Marquee_Text*}-->{*Marquee_Scrollamount*}"
        "</td></tr></table>");
    SignCodeInput c = codeInput(sign);
    // The background animation fills TD_GIF and the baked address fills TABLE_GIF.
    c.backAnim = QStringLiteral("http://a/bg.gif");
    c.backAnimShown = true;
    // The colour entry is left empty; the expected code shows "red" in its place.
    c.marquee = {QStringLiteral("1"), QStringLiteral("欢迎"), QStringLiteral("5"), QString()};
    // Hidden favourites drop the whole block, its bold content included.
    c.favouritesShown = false;
    c.foreAnim(2, 0) = QStringLiteral("1");
    c.foreAnim(2, 1) = QStringLiteral("http://a/f.gif");
    // Row 2's 300 by 100 picture goes into its 150 by 68 box. The width limits it: 150/300 = 0.5
    // beats 68/100 = 0.68, so the height is 50 and the tag reads 150 by 50.
    c.foreAnim(2, 2) = QStringLiteral("300");
    c.foreAnim(2, 3) = QStringLiteral("100");
    c.foreAnim(2, 8) = QStringLiteral("150");
    c.foreAnim(2, 9) = QStringLiteral("68");
    c.foreAnim(3, 0) = QStringLiteral("1"); // shown without a picture: its marker is removed
    EXPECT_EQ(BuildSignCode(c, kBaked, kDomain),
              QStringLiteral("<table background=\"http://a/bg.gif\"><tr><td><img src=\"") + kBaked
                  + QStringLiteral("\" /><marquee scrollamount=\"5\" style=\"color:red\">欢迎</marquee>"
                                   "<img src=\"http://a/f.gif\" width=\"150\" height=\"50\"  border=\"0\" />"
                                   "</td></tr></table>"));
}

TEST(SignCode, MarqueeOffKeepsItsTextAndSpeedMarkers)
{
    SignCodeInput c = codeInput(QStringLiteral(
        "<!--SignMarquee_Star--><m s=\"{*SignMarquee_Scrollamount*}\" c=\"{*SignMarquee_FontColor*}\">"
        "<!--{*SignMarquee_Text*}--></m><!--SignMarquee_End--><!--SignFavorites_Star-->F<!--SignFavorites_End-->"));
    c.favouritesShown = true; // with no link the content stays bare
    // With the marquee off, its block markers and the text between them are removed from around
    // the element. The colour marker is emptied, while the text and speed markers are kept as they
    // are. The favourites content stays without its markers.
    EXPECT_EQ(BuildSignCode(c, kBaked, kDomain),
              QStringLiteral("<m s=\"{*SignMarquee_Scrollamount*}\" c=\"\"><!--{*SignMarquee_Text*}--></m>F"));
}
