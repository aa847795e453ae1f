/*
 * Builds the sign code the user pastes into the shop. SignCodeInputOf reads the code settings from
 * the record's lists, and BuildSignCode runs them through the signpage fill helpers in a fixed
 * order before putting the baked picture's address at "{*TABLE_GIF*}". SignCodePicturesOnline
 * checks beforehand that the pictures the code would show are web addresses. SignSearchForm builds
 * the working search form that BuildSignCode places where the preview layer shows only a picture.
 */
#include "designers/signcode.h"

#include "core/pagefuncs.h"
#include "core/vb.h"
#include "designers/signrecord.h"

namespace designers {

namespace {

// Lines are joined with a lone CR, the same separator the signpage builders use.
const QString CR = QStringLiteral("\r");

QString replaced(const QString &s, const QString &find, const QString &with) { return vb::Replace(s, find, with); }

} // namespace

// Options entry 3 switches the template code on, and entries 4 and 5 give the background animation
// and its shown flag. Sign-picture entries 5 and 6 give the favourites code and its shown flag.
// searchBoxPicture keeps its default.
SignCodeInput SignCodeInputOf(const SignRecord &rec)
{
    SignCodeInput code;
    // Only the exact text "1" counts as on; "0", "" or any other text reads as off.
    code.inUse = entry(rec.mstrSignOptions, 3) == u"1";
    code.signCode = entry(rec.mstrSignCode, 0);
    code.backAnim = entry(rec.mstrSignOptions, 4);
    code.backAnimShown = entry(rec.mstrSignOptions, 5) == u"1";
    code.marquee = rec.mstrMarquee;
    code.favouritesCode = entry(rec.mstrSignPicture, 5);
    code.favouritesShown = entry(rec.mstrSignPicture, 6) == u"1";
    code.foreAnim = rec.mstrForeAnim;
    code.searchBox = rec.mstrSearchBox;
    return code;
}

QString SignShopId(const QString &shopAddress, const QString &domain)
{
    QString id = domain.isEmpty() ? shopAddress : replaced(shopAddress, domain, QString());
    return replaced(id, QStringLiteral("http://"), QString());
}

QString SignSearchForm(const QStringList &searchBox, const QString &domain)
{
    // Entry 8 is used twice: escaped as the base of the form's action, and reduced by SignShopId
    // for the hidden shopId value.
    const QString shop = entry(searchBox, 8);
    QString form = QStringLiteral("<form action=\"") + core::AttributeText(shop)
        + QStringLiteral("/search.htm?scene=taobao_shop\" class=\"focus default_srch\" method=\"post\" name=\"SearchForm1\">")
        + CR + QStringLiteral("<input class=\"ss\" name=\"keyword\" value=\"") + core::AttributeText(entry(searchBox, 7))
        + QStringLiteral("\" /><button class=\"button\" type=\"submit\">-搜 索-</button>")
        + QStringLiteral("<input name=\"userId\" type=\"hidden\" /> <input name=\"shopId\" type=\"hidden\" value=\"")
        + core::AttributeText(SignShopId(shop, domain))
        + QStringLiteral("\" /> <input name=\"view_type\" type=\"hidden\" /> ")
        + QStringLiteral("<input name=\"order_type\" type=\"hidden\" /> <input name=\"search\" type=\"hidden\" value=\"y\" />&nbsp;")
        + CR + QStringLiteral("</form>");
    // The wrapper's "<!--{*SearchBoxCode*}-->" marker takes the form; with no wrapper the bare
    // form is returned.
    const QString wrapper = entry(searchBox, 9);
    if (!wrapper.isEmpty())
        form = replaced(wrapper, QStringLiteral("<!--{*SearchBoxCode*}-->"), form);
    return form;
}

namespace {

bool isWebAddress(const QString &address)
{
    const QString a = address.trimmed().toLower();
    return a.startsWith(QLatin1String("http://")) || a.startsWith(QLatin1String("https://"));
}

} // namespace

// The baked picture (sign-picture entry 4) is checked first; a local or empty one fails whatever
// else is set.
bool SignCodePicturesOnline(const SignRecord &rec)
{
    if (!isWebAddress(entry(rec.mstrSignPicture, 4)))
        return false;
    const SignCodeInput code = SignCodeInputOf(rec);
    // With the template code off, BuildSignCode emits only the baked picture, so nothing else
    // needs checking.
    if (!code.inUse)
        return true;
    // The background animation counts only when it is both shown and set, matching when
    // FillBackAnim uses it.
    if (code.backAnimShown && !code.backAnim.isEmpty() && !isWebAddress(code.backAnim))
        return false;
    // Each row whose column 0 is "1" and whose column 1 holds a picture must have a web address;
    // hidden rows and rows without a picture are ignored.
    for (int k = 0; k < code.foreAnim.rows(); ++k) {
        const QString picture = code.foreAnim.value(k, 1);
        if (code.foreAnim.value(k, 0) == u"1" && !picture.isEmpty() && !isWebAddress(picture))
            return false;
    }
    return true;
}

// Each fill step replaces only its own markers. {*TABLE_GIF*} is filled after the others and
// before RemoveLeftoverMarkers, because that function erases the marker too.
QString BuildSignCode(const SignCodeInput &code, const QString &bakedAddress, const QString &domain)
{
    // PageAddress escapes a web address, or turns a local path into a file URL.
    if (!code.inUse)
        return QStringLiteral("<img src=\"") + PageAddress(bakedAddress) + QStringLiteral("\" />");
    QString s = FillBackAnim(code.signCode, code);
    s = FillMarquee(s, code.marquee);
    s = FillFavourites(s, code.favouritesShown, code.favouritesCode);
    s = FillForeAnims(s, code.foreAnim);
    // Search-box entry 0 "1" turns the box on; the real form is then placed at the template's
    // margins by SearchBoxPlacement.
    if (entry(code.searchBox, 0) == u"1")
        s = replaced(s, QStringLiteral("<!--{*SearchBox*}-->"),
                     SearchBoxPlacement(SignSearchForm(code.searchBox, domain), code.searchBox));
    s = replaced(s, QStringLiteral("{*TABLE_GIF*}"), PageAddress(bakedAddress));
    return RemoveLeftoverMarkers(s);
}

} // namespace designers
