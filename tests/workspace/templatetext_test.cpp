/*
 * Exercises the template-text helpers on the shop-home sample and on small texts built in place.
 * GetMidText cuts out the first header block, ParseHeader turns it into a one-row table whose
 * columns are the "</F>"-ended lines, and SplitList splits each line into items. SectionText,
 * InstanceText and RecordEdit read sections, numbered instance blocks and their records.
 * ReplaceBlock, JoinList, WithHeaderInFront and RewriteInstances write them back. Failures surface
 * as platform errors whose numeric codes errorOf returns: 9 for an index past the end, and 5 for
 * an empty record or an end marker standing before its start.
 */
#include "workspace/template/templatetext.h"

#include "core/recordtext.h"
#include "platform/error.h"
#include "tests/workspace/fixtures.h"
#include "tests/support/test_support.h"

using namespace workspace;
using testsupport::errorOf;
using testsupport::show;

TEST(TemplateText, HeaderOfTheSample)
{
    const QString tpl = wsfixtures::shopHome();
    // The header is read as a table of one row: head(0, n) is the text of line n, and cols()
    // counts the nine lines of the sample.
    const StrArray head = ParseHeader(core::GetMidText(tpl, kHeadStart, kHeadEnd));
    ASSERT_EQ(head.cols(), 9);
    const StrArray line0 = SplitList(head(0, lineNames));
    EXPECT_EQ(line0(itemName), QStringLiteral("示例店铺首页"));
    EXPECT_EQ(line0(itemViewPic), QStringLiteral("http://img.kestrune.example/mb/home1001.jpg"));
    const StrArray line1 = SplitList(head(0, lineVersion));
    EXPECT_EQ(line1(itemVersion), QStringLiteral("5.3"));
    EXPECT_EQ(line1(itemKind), QStringLiteral("1"));
    const StrArray size = SplitList(head(0, lineSize));
    EXPECT_EQ(size(0), QStringLiteral("950"));
    EXPECT_EQ(size(1), QStringLiteral("1800"));
    const StrArray counts = SplitList(head(0, lineCounts));
    // The sample's count line holds 27 values, each closed by "{,}". SplitList yields indices 0 to
    // 26 plus an empty element 27, so the upper bound is 27.
    EXPECT_EQ(counts.UBound(), 27);
    EXPECT_EQ(CountOf(counts, kindCarousel), 2);
    EXPECT_EQ(CountOf(counts, kindGoods), 3);
    EXPECT_EQ(CountOf(counts, kindGMXZArea), 0);
    EXPECT_EQ(counts(27), QString()); // the spare element
    // Reading one past the spare element raises error 9, which errorOf reports.
    EXPECT_EQ(errorOf([&] { (void)counts(28); }), 9);
}

TEST(TemplateText, HeaderReadsTheSameWithOrWithoutLineBreaks)
{
    const QString flat = QStringLiteral("a{,}b{,}</F>1{,}2{,}</F>x</F>");
    const QString broken = QStringLiteral("\r\na{,}b{,}</F>\r\n1{,}\r\n2{,}</F>\r\nx</F>\r\n");
    // Line breaks around and inside the lines are dropped, so both texts parse to the same table.
    EXPECT_EQ(ParseHeader(flat), ParseHeader(broken));
    // Column 1 holds the second line without its "</F>" and without the CR LF pairs that stood
    // inside it.
    EXPECT_EQ(ParseHeader(broken)(0, 1), QStringLiteral("1{,}2{,}"));
}

TEST(TemplateText, FirstHeaderBlockCountsAndPartsMayStandInAnyOrder)
{
    const QString tpl = QStringLiteral(
        "{*HTML_Sign_Set}s</F>{/HTML_Sign_Set}{*HTML_Code*}<p/>{/HTML_Code/}"
        "{*FHEAD}first</F>{/FHEAD}{*FHEAD}second</F>{/FHEAD}");
    // GetMidText stops at the first start and end markers, so the second header block is never
    // read.
    EXPECT_EQ(core::GetMidText(tpl, kHeadStart, kHeadEnd), QStringLiteral("first</F>"));
    EXPECT_EQ(PageCode(tpl), QStringLiteral("<p/>"));
    EXPECT_EQ(SectionText(tpl, QStringLiteral("HTML_Sign_Set")), QStringLiteral("s</F>"));
    // A section that is absent yields an empty string, not an error.
    EXPECT_EQ(SectionText(tpl, QStringLiteral("HTML_Goods_Set")), QString());
}

TEST(TemplateText, EndMarkerStandingFirstIsAnError)
{
    const QString tpl = QStringLiteral("{/HTML_Sign_Set}{*HTML_Sign_Set}x</F>{/HTML_Sign_Set}");
    // The first end marker precedes the first start marker, so no section can be cut and error 5
    // is raised.
    EXPECT_EQ(errorOf([&] { SectionText(tpl, QStringLiteral("HTML_Sign_Set")); }), 5);
}

TEST(TemplateText, InstanceNumbersAreExact)
{
    const QString section = QStringLiteral(
        "{**Goods_1}one</F>{//Goods_1}{**Goods_10}ten</F>{//Goods_10}{**Goods_02}two</F>{//Goods_02}");
    // Markers are matched on the whole number, so instance 1's start marker does not also match
    // the block of instance 10.
    EXPECT_EQ(InstanceText(section, QStringLiteral("Goods"), 1), QStringLiteral("one</F>"));
    EXPECT_EQ(InstanceText(section, QStringLiteral("Goods"), 10), QStringLiteral("ten</F>"));
    EXPECT_EQ(InstanceText(section, QStringLiteral("Goods"), 2), QString()); // "02" is not instance 2

    // Rewriting instance 1 leaves instance 10 alone.
    const QString tpl = QStringLiteral("{*HTML_Goods_Set}") + section + QStringLiteral("{/HTML_Goods_Set}");
    // The instance record has one field; setField(0) replaces it, and text() returns "uno</F>".
    RecordEdit rec(InstanceText(section, QStringLiteral("Goods"), 1));
    rec.setField(0, QStringLiteral("uno"));
    // ReplaceBlock swaps the old record for the new one only between instance 1's own start and
    // end markers.
    const QString out = ReplaceBlock(tpl, InstanceStart(QStringLiteral("Goods"), 1),
                                     InstanceEnd(QStringLiteral("Goods"), 1), QStringLiteral("one</F>"), rec.text());
    // Only one "one</F>" exists in the text, so replacing it everywhere in the expectation equals
    // changing instance 1 alone.
    EXPECT_EQ(out, QString(tpl).replace(QStringLiteral("one</F>"), QStringLiteral("uno</F>")));
}

TEST(TemplateText, ListsAreRewrittenWithoutTheSpareElement)
{
    const struct {
        const char16_t *field;
        qsizetype upper;
        const char16_t *rewritten;
    } cases[] = {
        {u"a{,}b", 2, u"a{,}b{,}"},
        {u"a{,}b{,}", 2, u"a{,}b{,}"},
        {u"", 1, u"{,}"},
        {u"\r\na{,}", 1, u"\r\na{,}"},
    };
    // Each case gives a field, the upper bound SplitList must return, and what JoinList writes
    // back. A spare empty element is added when the text does not end in "{,}". So "a{,}b" and
    // "a{,}b{,}" both give a, b and an empty element, and the empty field gives one empty item
    // plus the spare.
    for (const auto &c : cases) {
        const StrArray items = SplitList(QString::fromUtf16(c.field));
        EXPECT_EQ(items.UBound(), c.upper) << show(QString::fromUtf16(c.field));
        // JoinList closes every element but the last with "{,}". The spare is dropped, a field
        // without a final separator gains one, and line breaks inside items are kept.
        EXPECT_EQ(JoinList(items), QString::fromUtf16(c.rewritten));
    }
}

TEST(TemplateText, RecordEditRebuildsOnlyTheChangedFields)
{
    // Three fields end in "</F>"; the text "tail" after the last one is not a field.
    RecordEdit rec(QStringLiteral("\r\n0{,}1{,}2{,}</F>\r\nname{,}9.00</F>\r\nkeep{,}as is</F>tail"));
    EXPECT_EQ(rec.fieldCount(), 3);
    // item(f, i) splits field f on "{,}"; here field 1 reads name, 9.00 and the spare.
    EXPECT_EQ(rec.item(1, 1), QStringLiteral("9.00"));
    rec.setItem(1, 0, QStringLiteral("新名"));
    rec.setItem(1, 2, QStringLiteral("lost")); // the spare element: allowed, not written
    // Index 2 is the spare of field 1, so index 3 lies past the end and raises error 9; field
    // index 3 does the same.
    EXPECT_EQ(errorOf([&] { rec.setItem(1, 3, QStringLiteral("x")); }), 9);
    EXPECT_EQ(errorOf([&] { rec.setField(3, QStringLiteral("x")); }), 9);
    // Text after the last "</F>" is lost; untouched fields keep their line breaks.
    EXPECT_EQ(rec.text(), QStringLiteral("\r\n0{,}1{,}2{,}</F>新名{,}9.00{,}</F>\r\nkeep{,}as is</F>"));
    // A record with no text fails with error 5 already in the constructor.
    EXPECT_EQ(errorOf([] { RecordEdit empty{QString()}; }), 5);
}

TEST(TemplateText, HeaderWrittenInFrontAddsOneBlockAndKeepsTheLoadedText)
{
    const QString tpl = wsfixtures::shopHome();
    const StrArray head = ParseHeader(core::GetMidText(tpl, kHeadStart, kHeadEnd));
    // WithHeaderInFront puts a new header block before the whole loaded text, which still holds
    // its own block.
    const QString saved = WithHeaderInFront(head, tpl);
    EXPECT_EQ(saved, HeaderBlock(head) + tpl);
    // GetMidText finds the new block first, so the saved text reads back the same header.
    EXPECT_EQ(ParseHeader(core::GetMidText(saved, kHeadStart, kHeadEnd)), head);
    // The written lines are those parsed: without line breaks, nothing added.
    EXPECT_FALSE(HeaderBlock(head).contains(u'\r'));
    // One "</F>" per header line: the nine lines of the sample, with no separator added.
    EXPECT_EQ(HeaderBlock(head).count(QStringLiteral("</F>")), 9);
    // A text saved and reopened carries its earlier blocks behind the new one, byte for byte
    // with their CR LF layout; the new first block is the one that counts.
    const StrArray newer = ParseHeader(QStringLiteral("新{,}</F>6.0{,}</F>"));
    const QString twice = WithHeaderInFront(newer, saved);
    // Three blocks: the sample's own, the one from the first save, and the new one.
    EXPECT_EQ(twice.count(kHeadStart), 3);
    EXPECT_EQ(twice, HeaderBlock(newer) + saved);
    EXPECT_TRUE(twice.endsWith(tpl));
    // The sample's block has CR LF right after its start marker, a layout HeaderBlock does not
    // write, so the loaded block is carried along as it was.
    EXPECT_TRUE(tpl.startsWith(kHeadStart + QStringLiteral("\r\n")));
    EXPECT_EQ(ParseHeader(core::GetMidText(twice, kHeadStart, kHeadEnd)), newer);
}

TEST(TemplateText, KindsTable)
{
    EXPECT_EQ(KindByIndex(kindGoods)->instance, QStringLiteral("Goods"));
    EXPECT_EQ(KindByIndex(kindShopHome)->placeholder, QStringLiteral("<!--ShopHomeURL_Code-->"));
    EXPECT_EQ(KindByIndex(kindPicXQArea)->section, QStringLiteral("BBMB_PicXQArea_Set"));
    // Index 2 has no kind, and a negative index returns null as well.
    EXPECT_EQ(KindByIndex(2), nullptr);
    EXPECT_EQ(KindByIndex(-1), nullptr);
    // Every counted kind of the sample has its section.
    const QString tpl = wsfixtures::shopHome();
    // These are the indices whose count is not 0 in the sample's count line (2, 1, 0, 0, 2, 2, 0,
    // 1, 3, …), so each must have a non-empty section.
    for (int n : {0, 1, 4, 5, 7, 8, 10, 12, 13, 14, 15, 16, 18})
        EXPECT_FALSE(SectionText(tpl, KindByIndex(n)->section).isEmpty()) << n;
}

TEST(TemplateText, CountsAreNumbersOrAbsent)
{
    // Element 7 is the spare after the final separator. The other elements cover a plain number,
    // zero, empty, a word, a fraction, a value past 16 bits and a leading space.
    const StrArray counts = SplitList(QStringLiteral("3{,}0{,}{,}abc{,}2.5{,}70000{,} 1{,}"));
    EXPECT_EQ(CountOf(counts, 0), 3);
    EXPECT_EQ(CountOf(counts, 1), 0);
    // An empty count is absent rather than 0, and a word is absent too.
    EXPECT_EQ(CountOf(counts, 2), std::nullopt);
    EXPECT_EQ(CountOf(counts, 3), std::nullopt);
    EXPECT_EQ(CountOf(counts, 4), 2);     // half to even
    EXPECT_EQ(CountOf(counts, 5), 70000); // no 16-bit limit
    EXPECT_EQ(CountOf(counts, 6), 1);
}

TEST(TemplateText, InstanceNumbersFollowTheBlocksPresent)
{
    // The section mixes a complete block for 2, a second start for 2 without its end, a
    // zero-padded 07, a non-number, 10, and a number too large for 64 bits.
    const QString section = QStringLiteral("{**IM_2}a</F>{//IM_2}{**IM_0}b</F>{//IM_0}{**IM_07}c</F>{//IM_07}"
                                           "{**IM_2}dup{**IM_x}{**IM_10}d</F>{//IM_10}{**IM_99999999999999999999}");
    // Only numbers below the limit 3 are listed. They come in ascending order although 2 stands
    // before 0, and the repeated 2 is listed once.
    EXPECT_EQ(InstanceNumbers(section, QStringLiteral("IM"), 3), (std::vector<qint64>{0, 2}));
    // With a large limit, 10 joins the list. 07 is not read as 7, and the twenty-digit number is
    // not listed.
    EXPECT_EQ(InstanceNumbers(section, QStringLiteral("IM"), 2000000000), (std::vector<qint64>{0, 2, 10}));
    // A limit of 0 lists nothing, and a prefix with no blocks lists nothing.
    EXPECT_TRUE(InstanceNumbers(section, QStringLiteral("IM"), 0).empty());
    EXPECT_TRUE(InstanceNumbers(section, QStringLiteral("Goods"), 5).empty());
}

TEST(TemplateText, RewriteInstancesInAscendingOrder)
{
    // Instance 0 appears twice inside HTML_IM_Set and once after its end marker; instance 4 has a
    // stray end marker before its start.
    const QString tpl = QStringLiteral(
        "{*HTML_IM_Set}{**IM_2}c</F>{//IM_2}{**IM_0}a</F>{//IM_0}{**IM_1}{//IM_1}{**IM_3}d</F>{//IM_3}"
        "{//IM_4}{**IM_4}e</F>{//IM_4}{**IM_0}a</F>{//IM_0}{/HTML_IM_Set}{**IM_0}a</F>{//IM_0}");
    QList<qint64> seen;
    const QString out = RewriteInstances(tpl, QStringLiteral("HTML_IM_Set"), QStringLiteral("IM"), 5,
                                         [&](qint64 i, const QString &record) {
                                             seen << i;
                                             // The error raised by the callback leaves instance 3
                                             // as it was, and the rewrite still returns the other
                                             // changes.
                                             if (i == 3)
                                                 platform::raiseError(9); // a failing instance stays
                                             // Every accepted record is rewritten in upper case,
                                             // so the changed blocks are easy to tell apart.
                                             return record.toUpper();
                                         });
    // Instance 1 is empty, instance 4's end marker stands first: neither is read.
    EXPECT_EQ(seen, (QList<qint64>{0, 2, 3}));
    // Both copies of instance 0 inside the section change, while the copy after the section keeps
    // its lower case.
    EXPECT_EQ(out, QStringLiteral(
        "{*HTML_IM_Set}{**IM_2}C</F>{//IM_2}{**IM_0}A</F>{//IM_0}{**IM_1}{//IM_1}{**IM_3}d</F>{//IM_3}"
        "{//IM_4}{**IM_4}e</F>{//IM_4}{**IM_0}A</F>{//IM_0}{/HTML_IM_Set}{**IM_0}a</F>{//IM_0}"));
    // With a limit of 0, no instance is visited and the text comes back unchanged.
    EXPECT_EQ(RewriteInstances(tpl, QStringLiteral("HTML_IM_Set"), QStringLiteral("IM"), 0,
                               [](qint64, const QString &) { return QStringLiteral("x"); }),
              tpl);
}
