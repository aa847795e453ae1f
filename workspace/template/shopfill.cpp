/*
 * Writes the user's shop data into the settings records of a template text. FillShopData reads the
 * shop data file and passes its text to FillShopDataText. That function reads the shop header's
 * three records and the goods table. It rewrites single-record sections through rewriteSection and
 * numbered instances through rewriteInstances, making each edit with RecordEdit. Every step is
 * wrapped in attempt, so a failing step drops only itself. Goods rows are handed out in turn,
 * first to the goods instances and then to the scroll-picture slots, going back to the first row
 * after the last.
 */
#include "workspace/template/shopfill.h"

#include "core/fileio.h"
#include "core/recordtext.h"
#include "core/shopdata.h"
#include "workspace/template/templatetext.h"
#include "platform/error.h"

namespace workspace {

namespace {

// Runs one statement of the fill; a failing one is skipped.
template <class F>
void attempt(F &&f)
{
    // Only platform::VbError is swallowed; any other exception still leaves the fill.
    try {
        f();
    } catch (const platform::VbError &) {
    }
}

// Rewrites the record of a settings section with change(); an empty or unreadable section is
// left alone.
template <class F>
void rewriteSection(QString &tpl, const QString &name, F &&change)
{
    attempt([&] {
        // An empty result means the section is missing or holds no record; either way there is
        // nothing to rewrite.
        const QString old = SectionText(tpl, name);
        if (old.isEmpty())
            return;
        // A record that does not parse throws here, and attempt then leaves tpl as it was.
        RecordEdit rec(old);
        change(rec);
        // tpl is assigned only after the parse and every change have run, so a step that fails
        // leaves the text untouched.
        tpl = ReplaceBlock(tpl, SectionStart(name), SectionEnd(name), old, rec.text());
    });
}

// Rewrites the present instances of a kind with change(); a failing kind is left alone.
template <class F>
void rewriteInstances(QString &tpl, const QString &section, const QString &kind, qint64 count, F &&change)
{
    attempt([&] {
        // RewriteInstances skips an instance whose change throws; the outer attempt covers
        // failures in reading the section itself.
        tpl = RewriteInstances(tpl, section, kind, count, [&](qint64, const QString &record) {
            RecordEdit rec(record);
            change(rec);
            return rec.text();
        });
    });
}

// The count of kind n, or 0 when it is not a number or the list is too short.
qint64 countOf(const StrArray &counts, int n)
{
    try {
        return CountOf(counts, n).value_or(0);
    } catch (const platform::VbError &) {
        return 0;
    }
}

bool isHighSurrogate(QChar c) { return c.isHighSurrogate(); }

} // namespace

QString SpaceShopName(const QString &name)
{
    const qsizetype n = name.size();
    QString out;
    // The gap is counted in UTF-16 units. For example, "AB" (2 units) becomes "A&nbsp;&nbsp;B",
    // and a 12-unit name is kept as it stands.
    if (n > 10) {
        out = name;
    } else {
        const QString gap = n < 6 ? QStringLiteral("&nbsp;&nbsp;") : QStringLiteral("&nbsp;");
        for (qsizetype i = 0; i < n; ++i) {
            out += name[i];
            const bool last = i == n - 1;
            // The gap is left out after the first half of a surrogate pair, so the pair stays
            // whole.
            const bool splitsPair = isHighSurrogate(name[i]) && !last && name[i + 1].isLowSurrogate();
            if (!last && !splitsPair)
                out += gap;
        }
    }
    // The sign's text keeps each blank as "&nbsp;", as the sign designer stores a typed text: the
    // page then shows the name's own blanks as the designer's name box does, none collapsed.
    return out.replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
}

QString FillShopDataText(const QString &tplIn, const StrArray &counts, const QString &shopDataText,
                         WorkspaceLabels &labels)
{
    QString tpl = tplIn;
    using core::CleanRecordValue;
    namespace sd = core::shopdata;

    // If the header cannot be read, the null table stays and the three records are taken from it.
    StrArray header = core::NullTable();
    attempt([&] { header = sd::ReadShopHeader(shopDataText); });
    const StrArray shop1 = sd::ShopRecord(header, 1);
    const StrArray shop2 = sd::ShopRecord(header, 2);
    const StrArray shop3 = sd::ShopRecord(header, 3);
    const QString shopName = CleanRecordValue(sd::ShopItem(shop1, 1));

    // The sign, the shop address and the links are written only when the shop name is there.
    if (!shopName.isEmpty()) {
        // Sign, shop address, links.
        const QString spaced = SpaceShopName(shopName);
        rewriteSection(tpl, QStringLiteral("HTML_Sign_Set"), [&](RecordEdit &r) {
            attempt([&] { r.setItem(4, 0, spaced); });
        });
        const QString shopUrl = CleanRecordValue(sd::ShopItem(shop1, 3));
        labels.labShopURL = shopUrl;
        const struct {
            const char *section;
            QString value;
        } links[] = {
            {"HTML_ShopHomeURL_Set", shopUrl},
            {"HTML_CreditURL_Set", CleanRecordValue(sd::ShopItem(shop1, 4))},
            {"HTML_IntroduceURL_Set", CleanRecordValue(sd::ShopItem(shop1, 5))},
        };
        for (const auto &link : links) {
            rewriteSection(tpl, QString::fromLatin1(link.section), [&](RecordEdit &r) {
                // An address becomes field 1 as a one-item list ending in kListSep. An empty
                // address is still written once the name is there.
                attempt([&] { r.setField(1, link.value + kListSep); });
            });
        }
    }

    // Favourites.
    const QString favorites = CleanRecordValue(sd::ShopItem(shop2, 0));
    if (!favorites.isEmpty()) {
        labels.labFavoritesCode = favorites;
        rewriteSection(tpl, QStringLiteral("HTML_Favorites_Set"), [&](RecordEdit &r) {
            attempt([&] { r.setItem(1, 0, favorites); });
        });
    }

    // Online contact.
    const QString contact = CleanRecordValue(sd::ShopItem(shop3, 0));
    const qint64 imCount = countOf(counts, kindIM);
    // The contact goes into field 2 of each present IM instance, but only when the template counts
    // at least one.
    if (!contact.isEmpty() && imCount >= 1) {
        rewriteInstances(tpl, QStringLiteral("HTML_IM_Set"), QStringLiteral("IM"), imCount, [&](RecordEdit &r) {
            attempt([&] { r.setField(2, contact); });
        });
    }

    // Goods.
    StrArray goods;
    attempt([&] { goods = sd::ReadGoods(shopDataText); });
    // Without goods, the goods and scroll-picture instances keep what they hold.
    if (!goods.isAllocated() || goods.rows() == 0)
        return tpl;
    const qsizetype rows = goods.rows();
    qsizetype cursor = 0;
    // The cursor is shared by both rewrites below and wraps to row 0. With 3 rows and 2 goods
    // instances, the goods take rows 0 and 1, and the first scroll instance's ten slots take rows
    // 2, 0, 1, 2, 0, 1, 2, 0, 1, 2.
    const auto cell = [&](qsizetype col) { return CleanRecordValue(goods(cursor, col)); };
    const auto advance = [&] {
        if (++cursor >= rows)
            cursor = 0;
    };

    const QString goodsSection = QStringLiteral("HTML_Goods_Set");
    const QString goodsKind = QStringLiteral("Goods");
    const qint64 goodsCount = countOf(counts, kindGoods);
    rewriteInstances(tpl, goodsSection, goodsKind, goodsCount, [&](RecordEdit &r) {
        attempt([&] { r.setItem(1, 0, cell(sd::colName)); });
        attempt([&] { r.setItem(1, 1, cell(sd::colPrice)); });
        attempt([&] { r.setItem(2, 0, cell(sd::colPicture)); });
        attempt([&] { r.setItem(3, 0, cell(sd::colSellUrl)); });
        // The cursor advances even when a setItem fails. It does not advance for an instance whose
        // record does not parse or is empty.
        advance();
    });

    const QString scrollSection = QStringLiteral("HTML_ScrollPic_Set");
    const QString scrollKind = QStringLiteral("ScrollPic");
    const qint64 scrollCount = countOf(counts, kindScrollPic);
    rewriteInstances(tpl, scrollSection, scrollKind, scrollCount, [&](RecordEdit &r) {
        for (int j = 0; j < 10; ++j) {
            attempt([&] { r.setItem(1, j, cell(sd::colPicture)); });
            attempt([&] { r.setItem(2, j, cell(sd::colSellUrl)); });
            attempt([&] { r.setItem(3, j, cell(sd::colName)); });
            advance();
        }
    });
    return tpl;
}

QString FillShopData(const QString &tpl, const StrArray &counts, WorkspaceLabels &labels)
{
    const QString path = core::shopdata::ShopDataPath();
    // Without the file, or when reading it fails, the labels are not touched either.
    if (!core::fileio::fileExists(path))
        return tpl;
    QString text;
    try {
        text = core::shopdata::ReadShopDataText(path);
    } catch (const platform::VbError &) {
        return tpl;
    }
    return FillShopDataText(tpl, counts, text, labels);
}

} // namespace workspace
