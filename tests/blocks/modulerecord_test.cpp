// The record frame of the module dialogs and the contact-code rules.
#include "blocks/frm网店IM设置.h"
#include "blocks/modulerecord.h"
#include "tests/blocks/blocks_fixture.h"

#include <gtest/gtest.h>

using blocks::ItemList;
using blocks::ModuleRecord;

// Each case parses a record for the "HtmlDB" section and checks how many whole fields it holds and
// what field 1 reads. A field is whole only once its "</F>" is reached, so "no field end" yields
// zero fields, and "only</F>" yields one field with field 1 empty. Field 1 keeps its text exactly,
// including a leading CR LF, as in "\r\nx".
TEST(ModuleRecord, RowZeroComesBackFieldByField)
{
    struct Case {
        QString record;
        qsizetype fields;
        QString field1;
    } cases[] = {
        {"p{,}</F>x{,}y{,}</F>", 2, "x{,}y{,}"},
        {"p{,}</F>\r\nx</F>k</F>", 3, "\r\nx"},
        {"", 0, ""},              // a template without the section
        {"no field end", 0, ""},  // nothing whole to read
        {"only</F>", 1, ""},
    };
    for (const Case &c : cases) {
        const ModuleRecord r = ModuleRecord::parse(c.record, "HtmlDB");
        EXPECT_EQ(r.fieldCount(), c.fields) << testsupport::show(c.record);
        EXPECT_EQ(r.field(1), c.field1) << testsupport::show(c.record);
        // Only a record with whole fields that ends in "</F>" must come back unchanged from
        // text(). The empty record and "no field end" read as zero fields, so they are left out of
        // the round trip.
        if (c.fields > 0 && c.record.endsWith("</F>")) {
            EXPECT_EQ(r.text(), c.record);
        }
    }
}

// Setting field 3 of a one-field record fills fields 1 and 2 with empty text. "a</F>" therefore
// becomes "a", two empty fields, then "d", each closed by "</F>".
TEST(ModuleRecord, SettingAMissingFieldKeepsTheFieldsRead)
{
    ModuleRecord r = ModuleRecord::parse("a</F>", "MenuDB");
    r.setField(3, "d");
    EXPECT_EQ(r.text(), "a</F></F></F>d</F>");
}

// Each case checks the item count and the joined text against the field split. A missing "{,}"
// after the last item is added on join. An empty field counts as one empty item.
TEST(ItemList, JoinsAsTheListSplitterSplits)
{
    struct Case {
        QString field;
        QString joined;
        qsizetype count;
    } cases[] = {
        {"x{,}y{,}", "x{,}y{,}", 2},
        {"x", "x{,}", 1},          // the missing last separator is supplied
        {"", "{,}", 1},
        {"x{,}{,}", "x{,}{,}", 2}, // an empty last item stays
    };
    for (const Case &c : cases) {
        const ItemList l = ItemList::split(c.field);
        EXPECT_EQ(l.count(), c.count) << testsupport::show(c.field);
        EXPECT_EQ(l.join(), c.joined) << testsupport::show(c.field);
    }
    // removeLineBreaks(0) strips CR LF from item 0 only, so "a\r\nb" becomes "ab" while "c\r\nd"
    // keeps its break. setItem(3) on this two-item list first adds an empty item 2, so the joined
    // text gains "{,}{,}z{,}".
    ItemList l = ItemList::split("a\r\nb{,}c\r\nd{,}");
    l.removeLineBreaks(0);
    l.setItem(3, "z");
    EXPECT_EQ(l.join(), "ab{,}c\r\nd{,}{,}z{,}");
}

TEST(ContactCode, FragmentAndLengthRules)
{
    using blocks::Messenger;
    const QString ww = blocks::contactCodeFragments(Messenger::WangWang).at(0);
    const QString qq = blocks::contactCodeFragments(Messenger::QQ).at(1);
    // padded builds an anchor of exactly `length` characters around a fragment. The fixed text `<a
    // href="` (9), `">` (2) and `</a>` (4) adds up to 15, and the rest is filled with 'x'. For
    // example, 450 minus the fragment's size minus 15 gives the number of 'x'.
    const auto padded = [](const QString &fragment, qsizetype length) {
        return "<a href=\"" + fragment + "\">" + QString(length - fragment.size() - 15, 'x') + "</a>";
    };
    // The size assert guards the padding arithmetic. The boundary cases below depend on it.
    ASSERT_EQ(padded(ww, 450).size(), 450);
    struct Case {
        Messenger m;
        QString code;
        bool fits;
    } cases[] = {
        {Messenger::WangWang, padded(ww, 450), true},
        {Messenger::WangWang, padded(ww, 451), false},
        {Messenger::WangWang, "   " + padded(ww, 450) + "  ", true}, // counted trimmed
        {Messenger::QQ, padded(qq, 350), true},
        {Messenger::QQ, padded(qq, 351), false},
        {Messenger::WangWang, ww.toUpper(), true}, // tested lower-cased
        {Messenger::WangWang, qq, false},          // the other messenger's code
        {Messenger::QQ, ww, false},
        {Messenger::WangWang, "", false},
        {Messenger::WangWang, blocks::contactCodeFragments(Messenger::WangWang).at(1), true},
        {Messenger::WangWang, blocks::contactCodeFragments(Messenger::WangWang).at(2), true},
        {Messenger::QQ, blocks::contactCodeFragments(Messenger::QQ).at(0), true},
    };
    // The cases pin the limits at 450 characters for WangWang codes and 350 for QQ, with 451 and
    // 351 refused. Spaces around a code do not count toward the limit, and case does not matter.
    // Each messenger accepts only its own fragments, and empty text is refused.
    for (const Case &c : cases)
        EXPECT_EQ(blocks::ContactCodeFits(c.m, c.code), c.fits) << testsupport::show(c.code.left(80));
}

TEST(ContactCode, TheShopImportsContactButtonFits)
{
    // The contact button the shop import builds from a shop page.
    const QString built = QStringLiteral("<a target=\"_blank\" href=\"http://www.marketplace.example/webww/ww.php?ver=3&touid=nick"
                                         "&siteid=cntaobao&status=1&charset=utf-8\"><img border=\"0\" "
                                         "src=\"http://status.messenger.example/online.aw?v=2&uid=nick&site=cntaobao&s=1&charset=utf-8\" "
                                         "/></a>");
    // A full button with a link and a status image still falls within the WangWang rules.
    EXPECT_TRUE(blocks::ContactCodeFits(blocks::Messenger::WangWang, built));
}
