// The template picture-address pass: file names, the host test, collection per module kind and
// the rewriting from a replacement table.
#include "workspace/commands/picurls.h"

#include <gtest/gtest.h>

// A file name is returned only after a "/" with text following it, so a bare name or a trailing
// slash gives "".
TEST(PicUrls, FileNameAndHostTest)
{
    const std::pair<QString, QString> names[] = {
        {"http://a.example/p/x.jpg", "x.jpg"}, {"http://a.example/p/", ""}, {"x.jpg", ""}, {"", ""}};
    for (const auto &[address, name] : names)
        EXPECT_EQ(workspace::GetUrlFileName(address), name) << address.toStdString();
    // Matching ignores case and looks at the whole address, so a market domain in the query string
    // also counts.
    const std::pair<QString, bool> hosts[] = {
        {"http://IMG.MarketPics.Example/a.jpg", true},
        {"http://shop.marketplace.example/a.jpg", true},
        {"http://x.example/?from=.wholesale.example", true},
        {"http://img.kestrune.example/a.jpg", false},
        {"http://marketplace.example.evil.example/a.jpg", false}, // no leading dot before the domain
    };
    for (const auto &[address, market] : hosts)
        EXPECT_EQ(workspace::IsMarketplacePicHost(address), market) << address.toStdString();
}

// The kind number picks the record layout. Market-host addresses are skipped, and the rest are
// listed with width and height items as written.
TEST(PicUrls, CollectsOutsideAddressesWithTheirSizesAsWritten)
{
    struct Case {
        int kind;
        QString record;
        QString expected;
    } cases[] = {
        {0, "0{,}</F>\r\n950{,}300{,}</F>\r\nhttp://img.marketplace.example/1.jpg{,}http://My.Example/B.jpg{,}"
            "http://x.mall.example/2.jpg{,}{,}</F>",
         "http://My.Example/B.jpg{,}950{,}300{,}"},
        {5, "0{,}0{,}0{,}120{,}90{,}</F>http://a.example/1.jpg{,}</F>", "http://a.example/1.jpg{,}120{,}90{,}"},
        {19, "0{,}</F>http://a.example/1.jpg{,}http://a.example/2.jpg{,}{,}</F>{,}{,}</F>800,600{,}300,200{,}</F>",
         "http://a.example/1.jpg{,}800{,}600{,}http://a.example/2.jpg{,}300{,}200{,}"},
        {23, "0{,}</F>0{,}0{,}160{,}160{,}</F>a</F>b</F>c</F>d</F>http://a.example/s.jpg{,}</F>",
         "http://a.example/s.jpg{,}160{,}160{,}"},
        {4, "0{,}</F>http://a.example/1.jpg{,}</F>", ""},
    };
    for (Case &c : cases) {
        workspace::PicUrlLists lists;
        workspace::CollectOutsidePicURLs(c.record, c.kind, lists);
        EXPECT_EQ(lists[c.kind], c.expected) << c.kind;
        // The record is taken by reference and its line breaks are removed.
        EXPECT_FALSE(c.record.contains(QStringLiteral("\r\n")));
    }
}

TEST(PicUrls, ReplacesOnlyWholeAddresses)
{
    // An address is replaced only when bounded by a quote, "{,}", "</F>", a space, a line break or
    // the string's ends, so "a.jpg.jpg" and "xa.jpg" stay.
    const std::pair<QString, QString> cases[] = {
        {"<img src=\"a.jpg\">", "<img src=\"b.png\">"},
        {"a.jpg{,}a.jpg.jpg{,}xa.jpg</F>", "b.png{,}a.jpg.jpg{,}xa.jpg</F>"},
        {"</F>a.jpg</F> a.jpg\r\n", "</F>b.png</F> b.png\r\n"},
        {"a.jpg", "b.png"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(workspace::ReplaceWholeAddress(in, "a.jpg", "b.png"), out) << in.toStdString();
}

TEST(PicUrls, ApplyKeepsOneSectionAtTheEnd)
{
    StrArray table;
    // Column 2 holds the old address and column 7 the new one; row 1 has no new address.
    table.ReDim(1, 7);
    table(0, 2) = "http://a.example/a.jpg";
    table(0, 7) = "http://b.example/a.jpg";
    table(1, 2) = "http://a.example/keep.jpg";
    const QString tpl = "<img src=\"http://a.example/a.jpg\"><img src=\"http://a.example/a.jpg.jpg\">";
    QString once = workspace::ApplyTemplatePicURLs(tpl, table);
    // Applying to the result again must not add a second section.
    const QString twice = workspace::ApplyTemplatePicURLs(once, table);
    EXPECT_EQ(twice.count("{*Template_PicURL_Set}"), 1);
    EXPECT_TRUE(twice.startsWith("<img src=\"http://b.example/a.jpg\"><img src=\"http://a.example/a.jpg.jpg\">"));
    // The section lists each table row's columns separated by "</F>", ending each row with
    // "<//R>".
    EXPECT_TRUE(twice.endsWith("{*Template_PicURL_Set}</F></F>http://a.example/a.jpg</F></F></F></F></F>"
                               "http://b.example/a.jpg</F><//R></F></F>http://a.example/keep.jpg</F></F></F></F></F>"
                               "</F><//R>{/Template_PicURL_Set}"))
        << twice.toStdString();
    // An existing section is removed from its place and a new one appended at the end, even for an
    // empty table.
    EXPECT_EQ(workspace::ApplyTemplatePicURLs("x{*Template_PicURL_Set}old{/Template_PicURL_Set}y", StrArray()),
              "xy{*Template_PicURL_Set}{/Template_PicURL_Set}");
}
