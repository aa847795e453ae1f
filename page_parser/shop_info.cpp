// The shop's header values from the HTML of a shop home page of the newer layout.
#include "page_parser/market.h"
#include "page_parser/readers.h"
#include "page_parser/recordvalue.h"
#include "page_parser/text.h"

namespace lumeth {

using namespace text;

namespace {

// Ten empty items of a header record.
constexpr std::u16string_view kEmptyRecord = u"{,}{,}{,}{,}{,}{,}{,}{,}{,}{,}</F>";

// The nick: the value of the first data-nick attribute at or after from. The value ends at its
// closing quote, however short it is; a chunk without the attribute gives no nick.
void readNick(View chunk, Pos from, std::u16string &nick)
{
    constexpr View kAttr = u"DATA-NICK=\"";
    const Pos a = findUpper(chunk, kAttr, from);
    if (a == 0)
        return;
    const Pos q = find(chunk, u'"', a + len(kAttr));
    if (q == 0)
        return;
    nick = *mid(chunk, a + len(kAttr), q - a - len(kAttr));
}

// strGetBetween on the upper-cased text (the markers in capitals), giving the original text.
std::optional<View> upperBetween(View text, View startMarker, View endMarker)
{
    const Pos s = findUpper(text, startMarker);
    const Pos e = findUpper(text, endMarker);
    if (s == 0 || e == 0)
        return View();
    return mid(text, s + len(startMarker), e - s - len(startMarker));
}

// The rating address from the chunk of 200 characters at r: the text up to the first double
// quote from the chunk's 20th character on; nothing without such a quote.
std::optional<View> ratingChunk(View page, Pos r)
{
    const View chunk = *mid(page, r, 200);
    const Pos q = find(chunk, u'"', 20);
    return left(chunk, q - 1);
}

// A text read from the page, ready for a header item: record terminators (in either case, as
// the title is upper-cased), the list separator and section markers removed until none is left.
void clean(std::u16string &value) { value = recordvalue::cleaned(value, recordvalue::Letters::EitherCase); }

} // namespace

std::u16string strGetShopInfo(std::u16string_view strHtmlText)
{
    // P is the page; markers in capitals are sought in its upper-cased form (findUpper), values
    // are taken from P itself.
    const View P = strHtmlText;

    // Title, taken upper-cased; the shop name between the title's two fixed words.
    std::u16string title, shopName;
    if (auto t = upperBetween(P, u"<TITLE>", u"</TITLE>")) {
        title = upper(*t);
        clean(title);
        title = std::u16string(trim(title));
    }
    if (auto n = strGetBetween(title, u"首页-", u"-淘宝网"))
        shopName = trim(*n);

    // Keeper and nick, first form: the keeper's title span.
    std::u16string keeper, nick;
    Pos t = findUpper(P, u"<SPAN CLASS=TITLE TITLE=");
    if (t > 0) {
        const View chunk = *mid(P, t + 20, 550);
        const Pos a = find(chunk, u'>');
        const Pos b = find(chunk, u'<', a); // 0 when a is 0
        if (b > 0) {
            keeper = *mid(chunk, a + 1, b - a - 1);
            readNick(chunk, b, nick);
        }
    } else {
        t = findUpper(P, u"<SPAN CLASS=\"WW-LIGHT WW-LARGE\"");
    }
    // Nick, second form, from the same span (or the messenger span), without the empty
    // data-tnick attribute.
    if (t > 0) {
        const std::u16string chunk = replaceAll(*mid(P, t + 20, 550), u"data-tnick=\"\"", u"");
        readNick(chunk, 1, nick);
    }
    // Keeper, fall-back: the name after the keeper label, up to the next tag.
    if (keeper.empty()) {
        constexpr View kLabel = u"掌柜：";
        const Pos k = find(P, kLabel);
        if (k > 0) {
            const Pos b = find(P, u'<', k + len(kLabel));
            if (auto v = mid(P, k + len(kLabel), b - k - len(kLabel)))
                keeper = *v;
        }
    }

    // Rating address: an absolute link to the rating host, else a link to its user pages
    // written without a scheme.
    std::u16string rating;
    {
        const std::u16string marker = u"HTTP://RATE." + std::u16string(market::kDomainUpper);
        const Pos r = findUpper(P, marker);
        if (r > 0) {
            if (auto v = ratingChunk(P, r))
                rating = *v;
        }
    }
    if (rating.empty()) {
        const std::u16string marker = u"RATE." + std::u16string(market::kDomainUpper) + u"/USER";
        const Pos r = findUpper(P, marker);
        if (r > 0) {
            if (auto v = ratingChunk(P, r))
                rating = u"http://" + std::u16string(*v);
        }
    }

    clean(keeper);
    clean(nick);
    clean(rating);

    std::u16string out;
    out.reserve(1024 + title.size() + shopName.size() + keeper.size() + rating.size() + 2 * nick.size());
    out += u"{*FHEAD}";
    out += u"1.0{,}";
    out += u"<!--gstrUserInfo(0, 3)-->";
    out += u"{,}";
    out += u"<!--gUserName-->";
    out += u"{,}{,}{,}{,}{,}{,}{,}{,}</F>";

    out += title;
    out += u"{,}";
    out += shopName;
    out += u"{,}";
    out += keeper;
    out += u"{,}";
    out += u"<!--TBShopURL-->";
    out += u"{,}";
    out += rating;
    out += u"{,}";
    out += u"<!--TBShopURL-->";
    out += u"{,}{,}{,}{,}{,}</F>";

    // Favourites address, from the shop's favourites control. When the control holds no
    // favourites link the address stays empty.
    std::u16string favourites;
    const Pos f = findUpper(P, u"<A CLASS=\"SHOP-COLLECT ICONFONT J_TCOLLECTSHOP J_TGOLDLOG\"");
    if (f > 0) {
        const View chunk = *mid(P, f, 500);
        const Pos a = findUpper(chunk, u"FAVORITE." + std::u16string(market::kDomainUpper));
        const Pos b = find(chunk, u'"', a); // 0 when a is 0
        if (b > 0) {
            favourites = unescapeAmpersands(u"http://" + std::u16string(*mid(chunk, a, b - a)));
            clean(favourites);
        }
    }
    out += favourites;
    out += kEmptyRecord;

    // Contact button: the messenger's chat link with its online-status picture, the nick
    // written into both exactly as read.
    if (!nick.empty()) {
        out += u"<a target=\"_blank\" href=\"http://";
        out += market::kWebHost;
        out += u"/webww/ww.php?ver=3&touid=";
        out += nick;
        out += u"&siteid=cntaobao&status=1&charset=utf-8\"><img border=\"0\" src=\"http://";
        out += market::kMessengerStatusHost;
        out += u"/online.aw?v=2&uid=";
        out += nick;
        out += u"&site=cntaobao&s=1&charset=utf-8\" alt=\"点这里给我发消息\" /></a>";
        out += u"{,}";
        out += nick;
        out += u"{,}{,}{,}{,}{,}{,}{,}{,}{,}</F>";
    } else {
        out += kEmptyRecord;
    }

    for (int i = 0; i < 6; ++i)
        out += kEmptyRecord;
    out += u"{/FHEAD}";
    return out;
}

} // namespace lumeth
