/*
 * Detects a shop page's layout from its version words, then reads home and list pages for the
 * header block, the goods, the page count and the list-page address pattern. Searches run on
 * uppercased copies made by upperText. Those copies have the same length as the original, so a
 * position found in one also cuts the other, and each value is taken from whichever copy keeps the
 * case it needs. Positions are 1-based, as the vb helpers use them. Each reading step runs through
 * step, so a step that fails on a bad position leaves its value at the default instead of ending
 * the read.
 */
#include "shop_import/oldlayout.h"

#include "core/pagefuncs.h"
#include "core/recordtext.h"
#include "core/shopdata.h"
#include "core/vb.h"
#include "page_parser/market.h"
#include "platform/error.h"

#include <array>
#include <utility>

namespace shop_import {

namespace {

using vb::InStr;

QString u16(std::u16string_view s) { return QString::fromUtf16(s.data(), qsizetype(s.size())); }
QString domainUpper() { return u16(lumeth::market::kDomainUpper); }
QString pictureDomain() { return u16(lumeth::market::kPictureDomain); }

// Characters a to b (1-based), as far as the text reaches; a below 1 or b below a - 1 fails.
QString chars(const QString &s, qsizetype a, qsizetype b) { return vb::Mid(s, a, b - a + 1); }

// Runs one reading step; a step that fails leaves what it would have set as it was.
template <class F>
void step(F &&f)
{
    // Only VbError is caught; any other exception passes on to the caller.
    try {
        f();
    } catch (const platform::VbError &) {
    }
}

bool at(const QString &s, qsizetype pos, const QString &marker)
{
    // Position 0 or below never matches, and a marker running past the end compares short and
    // fails.
    return pos >= 1 && QStringView(s).mid(pos - 1, marker.size()) == marker;
}

// The first position from `from` to `to` where marker stands; `none` when it stands at none.
qsizetype scan(const QString &s, const QString &marker, qsizetype from, qsizetype to, qsizetype none)
{
    // Example: scan(s, "</A>", w, w + 200, w + 201) gives w + 201 when no "</A>" starts in those
    // 201 positions, so the caller still cuts a piece of fixed length.
    for (qsizetype i = from; i <= to; ++i)
        if (at(s, i, marker))
            return i;
    return none;
}

const QString kItemDiv = QStringLiteral("<DIV class=item>");

} // namespace

QString upperText(const QString &text)
{
    QString s = text;
    // Each UTF-16 unit is uppercased alone, and a unit whose uppercase would be a surrogate is
    // kept, so the length never changes.
    for (QChar &c : s) {
        const QChar u = c.toUpper();
        if (!u.isSurrogate())
            c = u;
    }
    return s;
}

int DetectLayout(const QString &text)
{
    static const std::array<std::pair<const char16_t *, int>, 8> markers{{
        {u"本店所使用旺铺版本：扶植版", 0},
        {u"本店所使用旺铺版本：标准版", 1},
        {u"本店所使用旺铺版本：拓展版", 2},
        {u"本店所使用旺铺版本：旗舰版", 3},
        {u"旺铺扶植版", 0},
        {u"旺铺标准版", 1},
        {u"旺铺拓展版", 2},
        {u"旺铺旗舰版", 3},
    }};
    int layout = layoutNewer;
    // Every marker is tried and the last one found wins: a page holding both 本店所使用旺铺版本：扶植版 and
    // 旺铺旗舰版 gives 3. With none found, layoutNewer stays.
    for (const auto &[marker, value] : markers)
        if (text.contains(QString::fromUtf16(marker)))
            layout = value;
    return layout;
}

QString ContactButtonCode(const QString &id)
{
    const QString code = QStringLiteral("<a target=\"_blank\" href=\"") + QStringLiteral("http://")
        + u16(lumeth::market::kWebHost)
        + QStringLiteral("/webww/ww.php?ver=3&touid=<!--WW_ID-->&siteid=cntaobao&status=1&charset=utf-8")
        + QStringLiteral("\"><img border=\"0\" src=\"") + QStringLiteral("http://")
        + u16(lumeth::market::kMessengerStatusHost)
        + QStringLiteral("/realonline.aw?v=2&uid=<!--WW_ID-->&site=cntaobao&s=1&charset=utf-8")
        + QStringLiteral("\" alt=\"点击这里给我发消息\" /></a>");
    // The id comes from a page: it cannot break out of the attributes it stands in.
    return vb::Replace(code, QStringLiteral("<!--WW_ID-->"), core::AttributeText(id));
}

QString ReadOldHeader(const QString &text, const QString &record0, const QString &shopUrl)
{
    // cap serves for searching and for values whose case does not matter; record2 cuts its address
    // from text at the same positions.
    const QString cap = upperText(text);
    using core::CleanRecordValue;
    const QString list = QStringLiteral("{,}");

    QString title, shopName, keeper, rating, intro;
    step([&] { title = vb::Trim(core::GetMidText(cap, QStringLiteral("<TITLE>"), QStringLiteral("</TITLE>"))); });
    // Cut from the uppercased title, so the shop name's letters come out in upper case.
    step([&] { shopName = vb::Trim(core::GetMidText(title, QStringLiteral("首页-"), QStringLiteral("-- 淘宝网"))); });
    step([&] {
        const qsizetype w = InStr(cap, QStringLiteral("<A CLASS=\"HCARD FN\" HREF=\"HTTP://"));
        if (w == 0)
            return;
        // i + 3 is the last character of "</A>"; with no "</A>" in range the piece is 205
        // characters long.
        const qsizetype i = scan(cap, QStringLiteral("</A>"), w, w + 200, w + 201);
        const QString piece = chars(cap, w, i + 3);
        // The keeper is the link text after the shop domain, lowercased.
        keeper = vb::LCase(core::GetMidText(piece, QStringLiteral(".") + domainUpper() + QStringLiteral("/\">"),
                                            QStringLiteral("</A>")));
    });
    step([&] {
        const qsizetype x = InStr(cap, QStringLiteral("HTTP://RATE.") + domainUpper());
        if (x == 0)
            return;
        // i + 3 ends the rating address on the M of ".HTM".
        const qsizetype i = scan(cap, QStringLiteral(".HTM"), x, x + 200, x + 201);
        rating = vb::LCase(chars(cap, x, i + 3));
    });
    // Stays the shop address when 店铺介绍 is missing. When it is found but its 300 characters hold no
    // "HREF=", intro becomes empty.
    intro = shopUrl;
    step([&] {
        const qsizetype b = InStr(text, QStringLiteral("店铺介绍"));
        if (b == 0)
            return;
        const QString w = vb::Mid(cap, b, 300);
        const qsizetype i = scan(w, QStringLiteral("HREF="), 1, w.size() - 5, w.size() - 4);
        // The value starts at i + 6, right after the quote of HREF=".
        const qsizetype j = scan(w, QStringLiteral("\""), i + 6, b, b + 1);
        intro = w.contains(QStringLiteral("HREF=")) ? vb::LCase(chars(w, i + 6, j - 1)) : QString();
    });
    // Record 1 has 11 fields: title, shop name, keeper, shop address, rating, intro and five empty
    // ones, joined by {,} and closed by </F>. Records 2 and 3 have the same count.
    const QString record1 = CleanRecordValue(title) + list + CleanRecordValue(shopName) + list
        + CleanRecordValue(keeper) + list + CleanRecordValue(shopUrl) + list + CleanRecordValue(rating) + list
        + CleanRecordValue(intro) + QStringLiteral("{,}{,}{,}{,}{,}</F>");

    QString record2 = core::shopdata::EmptyRecord();
    step([&] {
        const qsizetype f = InStr(text, QStringLiteral("点击收藏"));
        if (f == 0)
            return;
        const QString t = cap.left(f);
        qsizetype i = 0;
        // Searched backwards, so the HREF= nearest before 点击收藏 is taken.
        for (qsizetype k = t.size() - 5; k >= 1; --k)
            if (at(t, k, QStringLiteral("HREF="))) {
                i = k;
                break;
            }
        const qsizetype j = scan(t, QStringLiteral("\""), i + 6, f, f + 1);
        // Record 2 is that address followed by ten separators, 11 fields in all.
        record2 = CleanRecordValue(chars(text, i + 6, j - 1)) + list.repeated(10) + QStringLiteral("</F>");
    });

    QString record3 = core::shopdata::EmptyRecord();
    step([&] {
        QString id;
        bool found = false;
        // Three sources are tried in order: the online/offline messenger class, the multi-user
        // status address, then the nickname script value. All are read from cap, so the id is
        // upper case.
        qsizetype p = InStr(cap, QStringLiteral("\"WW-INLINE WW-ONLINE\""));
        if (p == 0)
            p = InStr(cap, QStringLiteral("\"WW-INLINE WW-OFFLINE\""));
        if (p > 0) {
            found = true;
            id = core::GetMidText(vb::Mid(cap, p, 500), QStringLiteral("TOUID=CNTAOBAO"),
                                  QStringLiteral("&AMP;SITEID=CNTAOBAO"));
        } else if ((p = InStr(cap, QStringLiteral("HTTP://") + upperText(u16(lumeth::market::kMessengerStatusHost))
                                       + QStringLiteral("/MULIUSERSTATUS.AW?")))
                   > 0) {
            found = true;
            id = core::GetMidText(vb::Mid(cap, p, 500), QStringLiteral("UIDS="), QStringLiteral(";"));
        } else if ((p = InStr(cap, QStringLiteral("NICKNAME: '"))) > 0) {
            found = true;
            id = core::GetMidText(vb::Mid(cap, p, 200), QStringLiteral("ICKNAME: '"), QStringLiteral("',"));
        }
        // With no source found, record 3 stays empty.
        if (!found)
            return;
        id = CleanRecordValue(id);
        // The button code, the bare id and nine more separators make 11 fields.
        record3 = CleanRecordValue(ContactButtonCode(id)) + list + id + list.repeated(9) + QStringLiteral("</F>");
    });

    // Ten records in all: record0 from the caller, the three read here and six empty ones.
    return QStringLiteral("{*FHEAD}") + record0 + record1 + record2 + record3
        + core::shopdata::EmptyRecord().repeated(6) + QStringLiteral("{/FHEAD}");
}

namespace {

// One item block of the home page; nothing when its markers are missing or out of order.
void readHomeBlock(const QString &block, GoodsList &goods)
{
    step([&] {
        // These searches in the block are case-sensitive, unlike the uppercased ones elsewhere.
        const qsizetype q = InStr(block, QStringLiteral("<A href=\"http://"));
        if (q == 0)
            return;
        const qsizetype r = InStr(q + 16, block, QStringLiteral("\" target=_blank"));
        if (!(r > 0 && r < block.size() - 2 && q < r))
            return;
        GoodsItem item;
        // q + 9 skips `<A href="` and lands on the h of http.
        item.sellUrl = chars(block, q + 9, r - 1);
        const qsizetype s = InStr(r + 15, block, QStringLiteral("src=\""));
        const qsizetype t = InStr(s + 5, block, QStringLiteral(".jpg\""));
        if (s == 0 || t == 0)
            return;
        // t + 3 ends on the g of ".jpg", so the extension is kept.
        item.picUrl = chars(block, s + 5, t + 3);
        const QString up = upperText(block);
        const qsizetype u = InStr(up, QStringLiteral("</A></DIV>"));
        // The name closes at the second "</A></DIV>", searched from 60 past the first; its text
        // starts after the last ">" before it.
        const qsizetype v = InStr(u + 60, up, QStringLiteral("</A></DIV>"));
        if (v == 0)
            return;
        const qsizetype x = vb::InStrRev(block, QStringLiteral(">"), v);
        item.name = vb::Trim(chars(block, x + 1, v - 1));
        // The price is the text of the first <STRONG> element that closes at least 50 characters
        // after the name.
        const qsizetype y = InStr(v + 50, block, QStringLiteral("</STRONG>"));
        if (y == 0)
            return;
        const qsizetype z = vb::InStrRev(block, QStringLiteral("<STRONG>"), y + 7);
        if (z == 0)
            return;
        item.price = vb::Trim(chars(block, z + 8, y - 1));
        // addExact: the home page's reading rule, where list pages use merge.
        goods.addExact(item);
    });
}

} // namespace

void ReadOldHomeGoods(const QString &text, GoodsList &goods)
{
    const QString marker = QStringLiteral(".") + pictureDomain() + QStringLiteral("/bao/uploaded/");
    const qsizetype length = text.size();
    // Searching from 0-based 99 starts at position 100; goods.full() stops the walk.
    for (qsizetype found = text.indexOf(marker, 99); found >= 0 && !goods.full();
         found = text.indexOf(marker, found + 1)) {
        // Turns the 0-based hit into the 1-based position the vb helpers use.
        const qsizetype i = found + 1;
        // Hits in the first 350 or last 500 characters are skipped, so the 850-character window
        // from i - 350 always fits inside the text.
        if (i <= 350 || i + 500 >= length)
            continue;
        // An item block must begin in the 350 characters before the picture marker.
        if (scan(text, kItemDiv, i - 350, i, 0) == 0)
            continue;
        QString w = vb::Mid(text, i - 350, 850);
        const qsizetype end = w.size(); // the scan's bounds are fixed when it starts
        for (qsizetype a = 1; a <= end; ++a) {
            if (!at(w, a, kItemDiv))
                continue;
            const qsizetype zEnd = w.size();
            for (qsizetype z = a + 16; z <= zEnd; ++z) {
                if (!at(w, z, QStringLiteral("</STRONG>")))
                    continue;
                // The block runs from the item div to 11 characters past the end of "</STRONG>" (z
                // + 8 is its ">").
                w = chars(w, a, z + 19);
                readHomeBlock(w, goods);
            }
        }
    }
}

qint64 ReadOldPageCount(const QString &text, qint64 current)
{
    const QString cap = upperText(text);
    qint64 count = current;
    const qsizetype p = InStr(cap, QStringLiteral("<SPAN CLASS=PAGE-INFO>"));
    if (p >= 1) {
        // w starts two characters before the span tag ends, so the tag's own ">" can begin ">1/".
        // For example, <span class=page-info>1/7</span> gives "o>1/7</span>..." and 7 pages.
        const QString w = vb::Mid(text, p + 20, 20);
        const qsizetype e = InStr(upperText(w), QStringLiteral(">1/"));
        if (e == 0)
            return count;
        // e is 1-based, so mid(e + 2) starts just after ">1/".
        const QString r = vb::LTrim(w.mid(e + 2));
        qsizetype n = 0;
        while (n < r.size() && r[n].isDigit() && r[n].unicode() < 128)
            ++n;
        // "1/" with no digit after it counts as 10 pages; a missing ">1/" keeps current.
        if (n == 0)
            return 10;
        bool ok = false;
        const qint64 v = r.left(n).toLongLong(&ok);
        return ok ? v : count;
    }
    // Without the span, the count comes from the goods total before 个符合条件的商品。 at 20 goods per
    // page. Example: 45 goods give 45 / 20 + 1 = 3 pages, and 40 goods give 2.
    const qsizetype e = InStr(text, QStringLiteral("个符合条件的商品。"));
    if (e == 0 || e - 25 < 1)
        return 10; // no count, or the words too near the start to hold one
    // The window starts 25 characters before the words and is e long, so it also covers them. Only
    // the first digit run that begins before its last five characters is read.
    const QString w = vb::Mid(text, e - 25, e);
    for (qsizetype k = 0; k < w.size() - 5; ++k) {
        if (!(w[k] >= QLatin1Char('0') && w[k] <= QLatin1Char('9')))
            continue;
        qsizetype n = k;
        while (n < w.size() && w[n] >= QLatin1Char('0') && w[n] <= QLatin1Char('9'))
            ++n;
        bool ok = false;
        const qint64 goodsFound = w.mid(k, n - k).toLongLong(&ok);
        // A number too large for qint64 keeps current.
        if (!ok)
            return count;
        return goodsFound / 20 + (goodsFound % 20 == 0 ? 0 : 1);
    }
    return count;
}

QString ReadOldPageTemplate(const QString &text, const QString &shopUrl)
{
    const QString fallback = shopUrl + (shopUrl.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/"))
        + QStringLiteral("search.htm?search=y&viewType=grid&orderType=_hotsell&pageNum=<!--Page-->#anchor");
    const QString cap = upperText(text);
    // Without the current-page marker, the fallback's search address is used.
    const qsizetype o = InStr(cap, QStringLiteral("<A CLASS=PAGE-CUR>"));
    if (o == 0)
        return fallback;
    QString result = fallback;
    step([&] {
        const QString w = vb::Mid(text, o, 300);
        const qsizetype h = InStr(upperText(w), QStringLiteral("HTTP://"));
        if (h == 0)
            return;
        const qsizetype quote = InStr(h, w, QStringLiteral("\""));
        QString link = quote == 0 ? w.mid(h - 1) : chars(w, h, quote - 1);
        // Both cases of the encoded ampersand are decoded, since the link is cut from text, not
        // from cap.
        link = vb::Replace(link, QStringLiteral("&amp;"), QStringLiteral("&"));
        link = vb::Replace(link, QStringLiteral("&AMP;"), QStringLiteral("&"));
        const qsizetype g = InStr(upperText(link), QStringLiteral("PAGENUM="));
        if (g == 0)
            return;
        qsizetype d = g + 8;
        while (d <= link.size() && link[d - 1] >= QLatin1Char('0') && link[d - 1] <= QLatin1Char('9'))
            ++d;
        const QString n = chars(link, g + 8, d - 1);
        const QString k = vb::Mid(link, g, 8);
        // The key keeps its case: "&pageNum=2&x" becomes "&pageNum=<!--Page-->&x". A link without
        // PAGENUM= leaves the fallback.
        result = vb::Replace(link, k + n, k + QStringLiteral("<!--Page-->"));
    });
    return result;
}

void ReadOldListGoods(const QString &text, GoodsList &goods)
{
    const QString cap = upperText(text);
    const QString amp = QStringLiteral("&");
    qsizetype start = 1;
    for (;;) {
        const qsizetype p = InStr(start, cap, QStringLiteral("<DIV CLASS=ITEM>"));
        if (p == 0)
            return;
        // The next item div is looked for only from 100 characters past this one, so divs closer
        // than that are not read.
        start = p + 100;
        step([&] {
            // Values are cut from the 1000-character w at positions found in its uppercased twin
            // W.
            const QString w = vb::Mid(text, p, 1000);
            const QString W = upperText(w);
            const QString quote = QStringLiteral("\"");
            const qsizetype e = InStr(W, QStringLiteral("HTTP://"));
            if (e == 0)
                return;
            const qsizetype f = InStr(e + 7, w, quote);
            if (f == 0)
                return;
            GoodsItem item;
            // The sell address is entity-decoded; the picture address is taken as it stands.
            item.sellUrl = vb::Replace(vb::Replace(chars(w, e, f - 1), QStringLiteral("&amp;"), amp),
                                       QStringLiteral("&AMP;"), amp);
            const qsizetype g = InStr(f + 1, W, QStringLiteral("HTTP://"));
            const qsizetype h = g == 0 ? 0 : InStr(g + 7, w, quote);
            if (h == 0)
                return;
            item.picUrl = chars(w, g, h - 1);
            const qsizetype l = InStr(h + 1, W, QStringLiteral("TARGET=_BLANK>"));
            const qsizetype m = l == 0 ? 0 : InStr(l + 15, W, QStringLiteral("</A>"));
            if (m == 0)
                return;
            // l + 14 is the first character after "TARGET=_BLANK>".
            item.name = vb::Trim(chars(w, l + 14, m - 1));
            // A price ending in 元</STRONG> is preferred, with its <STRONG> looked for from 35
            // characters earlier. Otherwise the first plain </STRONG> after the name is used.
            const qsizetype t = InStr(m + 5, W, QStringLiteral("元</STRONG>"));
            if (t > 0) {
                const qsizetype u = InStr(t - 35, W, QStringLiteral("<STRONG>"));
                if (u == 0)
                    return;
                item.price = vb::Trim(chars(w, u + 8, t - 1));
            } else {
                const qsizetype u = InStr(m + 5, W, QStringLiteral("</STRONG>"));
                const qsizetype v = u == 0 ? 0 : InStr(u - 35, W, QStringLiteral("<STRONG>"));
                if (v == 0)
                    return;
                item.price = vb::Trim(chars(w, v + 8, u - 1));
            }
            // Merged under the ListPage rule, unlike the home page's addExact.
            goods.merge(item, GoodsList::Update::ListPage);
        });
    }
}

} // namespace shop_import
