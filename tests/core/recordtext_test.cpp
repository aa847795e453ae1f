/*
 * Checks the routines that read tables out of record text: fields end with "</F>", rows end with
 * "<//R>", and a table's rows are followed by its name and "<///T>". It also covers terminator
 * splitting, cutting text between markers, undoing transport escapes and detecting the null table.
 * Failures are checked through errorOf, which gives the error number a call raises. Here that is 5
 * for a missing terminator or marker and 9 for a row with too few fields.
 */
#include "core/recordtext.h"
#include "platform/error.h"
#include "tests/support/test_support.h"

using namespace core;
using testsupport::errorOf;
using testsupport::table;

namespace {

// Turns a one-dimensional StrArray into a QStringList so results compare directly with brace
// lists.
QStringList entries(const StrArray &a) { return a.toList(); }

} // namespace

TEST(RecordText, ParsesATableInRowOrder)
{
    // Two rows of two fields each, then the name T and the table end.
    const QString text = QStringLiteral("a</F>b</F><//R>c</F>d</F><//R>T<///T>");
    EXPECT_EQ(ParseTable(QStringLiteral("T"), text), table({{"a", "b"}, {"c", "d"}}));
    // GetTableFromText takes the text first and the name second, and gives the same table.
    EXPECT_EQ(GetTableFromText(text, QStringLiteral("T")), table({{"a", "b"}, {"c", "d"}}));
    // Empty fields and rows are kept.
    EXPECT_EQ(ParseTable(QStringLiteral("E"), QStringLiteral("</F></F><//R></F>x</F><//R>E<///T>")),
              table({{"", ""}, {"", "x"}}));
}

TEST(RecordText, FindsTheTableByTheFirstNameFollowedByTheTableEnd)
{
    // Table B's rows begin just after A's "<///T>", so each table sees only its own rows.
    const QString ab = QStringLiteral("x</F><//R>A<///T>y</F><//R>B<///T>");
    EXPECT_EQ(ParseTable(QStringLiteral("B"), ab), table({{"y"}}));
    EXPECT_EQ(ParseTable(QStringLiteral("A"), ab), table({{"x"}}));
    // Without an earlier table end, the rows start at the start of the text.
    EXPECT_EQ(ParseTable(QStringLiteral("A"), QStringLiteral("{*S}x</F><//R>A<///T>")), table({{"{*S}x"}}));

    // Each case gives the null table: an absent name, a name differing only in case, empty text,
    // an empty name, and "<//T>", which is not the table end.
    for (const auto &[name, text] : {std::pair{"C", ab}, std::pair{"b", ab}, std::pair{"A", QString()},
                                     std::pair{"", QString()}, std::pair{"A", QStringLiteral("x</F><//R>A<//T>")}}) {
        const StrArray t = ParseTable(QString::fromLatin1(name), text);
        EXPECT_EQ(t, NullTable()) << name << " in " << text.toStdString();
        EXPECT_TRUE(IsNullTable(t));
    }
    // The null table answers 0 for both upper bounds, like a one-by-one table.
    EXPECT_EQ(NullTable().UBound(1), 0);
    EXPECT_EQ(NullTable().UBound(2), 0);

    // A name that ends an earlier table's name finds that earlier table.
    const QString dir = QStringLiteral("d1</F><//R>d2</F><//R>DirInfo<///T>i1</F><//R>Info<///T>");
    // "Info<///T>" first occurs inside "DirInfo<///T>", so the rows d1 and d2 come back and i1 is
    // not reached by this name.
    EXPECT_EQ(ParseTable(QStringLiteral("Info"), dir), table({{"d1"}, {"d2"}}));
    EXPECT_EQ(ParseTable(QStringLiteral("DirInfo"), dir), table({{"d1"}, {"d2"}}));
}

TEST(RecordText, RowsTakeTheFieldCountOfRowZero)
{
    // Row 0 has two fields, so the third field "e" of row 1 is dropped rather than widening the
    // table.
    EXPECT_EQ(ParseTable(QStringLiteral("T"), QStringLiteral("a</F>b</F><//R>c</F>d</F>e</F><//R>T<///T>")),
              table({{"a", "b"}, {"c", "d"}}));
    // Text after a row's last field end, and after the last row end, is dropped.
    EXPECT_EQ(ParseTable(QStringLiteral("T"), QStringLiteral("a</F>zz<//R>b</F><//R>xyT<///T>")),
              table({{"a"}, {"b"}}));
    EXPECT_EQ(ParseTable(QStringLiteral("T"), QStringLiteral("a</F><//R>xT<///T>")), table({{"a"}}));

    // Error 9 means a later row has fewer fields than row 0. Error 5 means a needed row end or
    // field end is missing. For "X<///T>T<///T>", T's rows start after X's table end, so there are
    // none.
    const struct {
        const char *text;
        int error;
    } failures[] = {
        {"a</F>b</F><//R>c</F><//R>T<///T>", 9},       // fewer fields than row 0
        {"a</F>b</F><//R>c</F>d</F><//R>e</F><//R>T<///T>", 9},
        {"a</F>T<///T>", 5},                            // no row end
        {"T<///T>", 5},                                 // no rows at all
        {"X<///T>T<///T>", 5},
        {"a<//R>T<///T>", 5},                           // row 0 without a field end
        {"a</F><//R>b<//R>T<///T>", 5},                 // a later row without a field end
    };
    for (const auto &f : failures)
        EXPECT_EQ(errorOf([&] { ParseTable(QStringLiteral("T"), QString::fromUtf8(f.text)); }), f.error) << f.text;
}

// Builds 40000 one-field rows and then one final row of 33000 empty fields. Counts above 32767
// must still index correctly.
TEST(RecordText, TablesAreNotLimitedTo32767RowsOrFields)
{
    QString text;
    const int rows = 40000;
    for (int r = 0; r < rows; ++r)
        text += QString::number(r) + QStringLiteral("</F><//R>");
    for (int f = 0; f < 33000; ++f)
        text += QStringLiteral("</F>");
    text += QStringLiteral("<//R>Big<///T>");
    const StrArray t = ParseTable(QStringLiteral("Big"), text);
    // The final row counts as a row, so 40001 rows. Its extra fields are cut to row 0's single
    // field.
    ASSERT_EQ(t.rows(), rows + 1);
    EXPECT_EQ(t(rows - 1, 0), QStringLiteral("39999"));

    // A single row of 33000 empty fields sets the width to 33000.
    const StrArray wide = ParseTable(QStringLiteral("W"), QString(QStringLiteral("</F>")).repeated(33000)
                                                             + QStringLiteral("<//R>W<///T>"));
    EXPECT_EQ(wide.cols(), 33000);
}

TEST(RecordText, SplitTerminatedDropsTheUnterminatedTail)
{
    const QString fe = QStringLiteral("</F>");
    // Only text that ends with a terminator becomes an entry, so the trailing "bc" is lost.
    EXPECT_EQ(SplitTerminated(QStringLiteral("a</F>bc"), fe), QStringList{"a"});
    EXPECT_EQ(SplitTerminated(QStringLiteral("a</F>"), fe), QStringList{"a"});
    EXPECT_EQ(SplitTerminated(QStringLiteral("</F></F>"), fe), (QStringList{"", ""}));
    EXPECT_EQ(SplitTerminated(QStringLiteral("a</F>b</F>c"), fe), (QStringList{"a", "b"}));
    // Text with no terminator, including empty text, raises error 5.
    EXPECT_EQ(errorOf([&] { SplitTerminated(QString(), fe); }), 5);
    EXPECT_EQ(errorOf([&] { SplitTerminated(QStringLiteral("abc"), fe); }), 5);

    // Positions are 1-based. In "a</F>bb</F>c" the terminators begin at indexes 1 and 7, giving 2
    // and 8.
    EXPECT_EQ(GetTermPositions(QStringLiteral("a</F>bb</F>c"), fe), (QList<qsizetype>{2, 8}));
    // With no match the list holds a single 0.
    EXPECT_EQ(GetTermPositions(QStringLiteral("abc"), fe), QList<qsizetype>{0});
    // Matches do not overlap: "aa" in "aaaa" is found at 1 and 3, not at 2.
    EXPECT_EQ(GetTermPositions(QStringLiteral("aaaa"), QStringLiteral("aa")), (QList<qsizetype>{1, 3}));
}

// The output always has one empty entry after the last piece. A trailing separator does not add a
// second one: "a{,}b{,}" and "a{,}b" both give a, b, "".
TEST(RecordText, SplitStringEndsWithOneEmptyEntry)
{
    const QString sep = QStringLiteral("{,}");
    const struct {
        const char *text;
        QStringList out;
    } cases[] = {
        {"a{,}{,}b", {"a", "", "b", ""}},
        {"", {"", ""}},
        {"a{,}b{,}", {"a", "b", ""}},
        {"a{,}b", {"a", "b", ""}},
        {"{,}", {"", ""}},
        {"中文{,}x", {"中文", "x", ""}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(entries(SplitString(QString::fromUtf8(c.text), sep)), c.out) << c.text;
    // Two CRLF-separated pieces plus the closing empty entry give an upper bound of 2.
    EXPECT_EQ(SplitString(QStringLiteral("a\r\nb"), QStringLiteral("\r\n")).UBound(), 2);

    // Long texts and many pieces are fine.
    const StrArray many = SplitString(QStringLiteral("x{,}").repeated(50000), sep);
    // 50000 "x" pieces plus the closing empty entry: indexes 0 to 50000.
    EXPECT_EQ(many.UBound(), 50000);
    EXPECT_EQ(many(49999), QStringLiteral("x"));
    EXPECT_EQ(many(50000), QString());
}

TEST(RecordText, MarkerRoutinesPairFirstMarkers)
{
    // The first start marker pairs with the first end marker. Later end markers such as the one
    // after "tail" are ignored.
    const QString s = QStringLiteral("<p>{*FHEAD}body{/FHEAD}tail{/FHEAD}");
    EXPECT_EQ(GetMidText(s, QStringLiteral("{*FHEAD}"), QStringLiteral("{/FHEAD}")), QStringLiteral("body"));
    EXPECT_EQ(GetOuterText(s, QStringLiteral("{*FHEAD}"), QStringLiteral("{/FHEAD}")),
              QStringLiteral("{*FHEAD}body{/FHEAD}"));
    EXPECT_EQ(GetLeftText(s, QStringLiteral("{*FHEAD}")), QStringLiteral("<p>"));
    // A missing start or end marker gives an empty result, not an error.
    EXPECT_EQ(GetMidText(s, QStringLiteral("{*X}"), QStringLiteral("{/FHEAD}")), QString());
    EXPECT_EQ(GetMidText(s, QStringLiteral("{*FHEAD}"), QStringLiteral("{/X}")), QString());
    EXPECT_EQ(GetOuterText(s, QStringLiteral("{*X}"), QStringLiteral("{/FHEAD}")), QString());
    EXPECT_EQ(GetLeftText(s, QStringLiteral("{*X}")), QString());
    EXPECT_EQ(GetMidText(QStringLiteral("{*A}{/A}"), QStringLiteral("{*A}"), QStringLiteral("{/A}")), QString());

    // An end marker before the first start marker is a failure, even when another follows it.
    const QString early = QStringLiteral("{/A}x{*A}body{/A}");
    // The first "{/A}" lies before the first "{*A}", which raises error 5.
    EXPECT_EQ(errorOf([&] { GetMidText(early, QStringLiteral("{*A}"), QStringLiteral("{/A}")); }), 5);
    // The outer cut fails only when the end marker ends before the start marker begins.
    EXPECT_EQ(GetOuterText(early, QStringLiteral("x"), QStringLiteral("{/A}")), QString());
    // Here "{/A}" ends at index 4 and "{*A}" begins at 6, so the end comes strictly first and
    // error 5 is raised.
    EXPECT_EQ(errorOf([&] { GetOuterText(QStringLiteral("{/A}xx{*A}"), QStringLiteral("{*A}"), QStringLiteral("{/A}")); }), 5);
}

// The last start marker pairs with the last end marker. A missing or misordered pair gives ""
// without raising an error.
TEST(RecordText, GetLastMidTextPairsTheLastMarkers)
{
    const QString open = QStringLiteral("{{{"), close = QStringLiteral("}}}");
    const struct {
        const char *text;
        const char *out;
    } cases[] = {
        {"{{{one}}} and {{{two}}}", "two"},
        {"{{{one}}}x}}}", "one}}}x"},
        {"{{{a{{{b}}}", "b"},
        {"{{{one}}} {{{two", ""},   // last end before last start
        {"[[[]]]", ""},
        {"no markers", ""},
        {"{{{}}}", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetLastMidText(QString::fromUtf8(c.text), open, close), QString::fromUtf8(c.out)) << c.text;
    EXPECT_EQ(GetLastMidText(QStringLiteral("x[[[p=1]]]"), QStringLiteral("[[["), QStringLiteral("]]]")),
              QStringLiteral("p=1"));
    // An end marker that begins inside the last start marker gives "" without failing; where a
    // start marker begins, the end marker is not counted.
    EXPECT_EQ(GetLastMidText(QStringLiteral("xaba"), QStringLiteral("aba"), QStringLiteral("ba")), QString());
    EXPECT_EQ(GetLastMidText(QStringLiteral("[ab]ab"), QStringLiteral("ab"), QStringLiteral("ab")), QString());
}

TEST(RecordText, TransportEscapesAreUndone)
{
    // The braced terminators stand for their angle-bracket forms, and "&x_;" and "&d_;" stand for
    // "<" and ">".
    const QString sent = QStringLiteral("&x_;b&d_;1{/F}2{/F}{//R}T{///T}");
    // UnescapeTerminators restores only the three terminators and leaves the "&..._;" escapes as
    // sent.
    EXPECT_EQ(UnescapeTerminators(sent), QStringLiteral("&x_;b&d_;1</F>2</F><//R>T<///T>"));
    EXPECT_EQ(UnescapeTransport(sent), QStringLiteral("<b>1</F>2</F><//R>T<///T>"));
    // Unescaping before parsing lets a field hold "<b>" without being taken for markup.
    EXPECT_EQ(ParseTable(QStringLiteral("T"), UnescapeTransport(sent)), table({{"<b>1", "2"}}));
    // Case matters.
    EXPECT_EQ(UnescapeTransport(QStringLiteral("{/f}&X_;")), QStringLiteral("{/f}&X_;"));
}

// IsNullTable is true for anything that is not a two-dimensional table. A real table counts even
// when its fields are empty or read "null".
TEST(RecordText, NoTableIsTheOneMissingTableTest)
{
    EXPECT_TRUE(IsNullTable(NullTable()));
    EXPECT_TRUE(IsNullTable(StrArray()));           // nothing at all
    StrArray list;
    // One dimension makes this a list, which counts as no table.
    list.ReDim(2); // one dimension: a list, not a table
    EXPECT_TRUE(IsNullTable(list));
    EXPECT_FALSE(IsNullTable(table({{"a", "null"}})));
    EXPECT_FALSE(IsNullTable(table({{"", ""}})));
}
