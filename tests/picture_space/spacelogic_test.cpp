/*
 * Exercises the picture-space helpers as plain functions, with no window involved. The tests cover
 * the album tree built from an album table, the node keys that clicks ignore, the file grid's
 * format and filling, paging over a counted grid, cache file names and staleness, the preview and
 * paste code built from an address, and where the file panel opens. The helpers albums, describe
 * and grid build the inputs and flatten the outputs, so most cases compare one string or one
 * struct. Only the CachePaths tests need the AppTest fixture, because they resolve folders under a
 * user directory.
 */
#include "picture_space/spacelogic.h"

#include "core/paths.h"
#include "tests/support/test_support.h"

#include <QFile>

using namespace picture_space;

namespace {

// Fills only column 0 of a seven-column table with the album id and leaves the other columns at
// their defaults, so the tree is built from the ids alone.
StrArray albums(const QStringList &ids)
{
    StrArray t = StrArray::table(ids.size(), 7);
    for (int i = 0; i < ids.size(); ++i)
        t(i, 0) = ids[i];
    return t;
}

// Writes each node as "parentKey>key=text/icon", so a whole tree compares as one joined string; a
// root has an empty parent key, as in ">wwwShopBoot=网店装修图片/Rool".
QStringList describe(const std::vector<AlbumNode> &nodes)
{
    QStringList out;
    for (const AlbumNode &n : nodes)
        out << n.parentKey + QLatin1Char('>') + n.key + QLatin1Char('=') + n.text + QLatin1Char('/') + n.icon;
    return out;
}

// A list of n files: every one a Flash file unless flash is false.
core::GridTable grid(int n)
{
    // With zero files, the table is the one-cell "null" table, the same shape as the service's
    // empty answer; otherwise it has n rows of ten columns.
    StrArray info = n == 0 ? testsupport::table({{QStringLiteral("null")}}) : StrArray::table(n, 10);
    for (int i = 0; i < n; ++i) {
        // Only the columns the grid and the paging read are set: the address, the upload time (row
        // i ends in i, so every row has a time), the flag in column 5 and the name.
        info(i, 0) = QStringLiteral("http://img7.kestrune.example/space/u/1/f%1.swf").arg(i);
        info(i, 3) = QStringLiteral("2026-01-01 00:00:%1").arg(i);
        info(i, 5) = QStringLiteral("1");
        info(i, 9) = QStringLiteral("f%1.swf").arg(i);
    }
    core::GridTable g;
    // Grid row 0 holds the headers, so file i lands on grid row i + 1.
    fillFileGrid(g, info);
    return g;
}

} // namespace

TEST(AlbumTree, NodesForTheAlbumLists)
{
    // Both roots come first in every tree, whatever the album list holds.
    const QString roots = QStringLiteral(">wwwGoodsBoot=商品图片/Rool|>wwwShopBoot=网店装修图片/Rool");
    struct Case {
        StrArray list;
        QString nodes; // after the two roots
        QStringList folders;
    };
    // Case 1: the "null" table gives each root a "(无)" placeholder and no folders. Case 2: one
    // shop album replaces the shop placeholder, while goods keeps its placeholder. Case 3: ids are
    // lowercased and go under the root their prefix names, with the rest of the id as text
    // ("wwwShopSpring" becomes "Spring"). A bare "WWWGoods" gets the root's label. "other1" is a
    // folder but no node, and "wwwshop/.." is a node with text "/.." but no folder.
    const Case cases[] = {
        {testsupport::table({{QStringLiteral("null")}}),
         QStringLiteral("wwwShopBoot>Shop=(无)/Type|wwwGoodsBoot>Goods=(无)/Type"), {}},
        {albums({QStringLiteral("wwwshop")}),
         QStringLiteral("wwwShopBoot>wwwshop=网店装修素材/Type|wwwGoodsBoot>Goods=(无)/Type"), {QStringLiteral("wwwshop")}},
        {albums({QStringLiteral("wwwShopSpring"), QStringLiteral("other1"), QStringLiteral("WWWGoods"),
                 QStringLiteral("wwwgoodsTea"), QStringLiteral("wwwshop/..")}),
         QStringLiteral("wwwShopBoot>wwwshopspring=Spring/Type|wwwGoodsBoot>wwwgoods=商品图片/Type|"
                        "wwwGoodsBoot>wwwgoodstea=Tea/Type|wwwShopBoot>wwwshop/..=/../Type"),
         {QStringLiteral("wwwshopspring"), QStringLiteral("other1"), QStringLiteral("wwwgoods"),
          QStringLiteral("wwwgoodstea")}},
    };
    for (const Case &c : cases) {
        QStringList folders;
        // albumTreeNodes fills folders through the pointer as it builds the nodes, so one call
        // yields both results.
        const QStringList nodes = describe(albumTreeNodes(c.list, &folders));
        EXPECT_EQ(nodes.join(QLatin1Char('|')), roots + QLatin1Char('|') + c.nodes);
        EXPECT_EQ(folders, c.folders);
    }
}

TEST(AlbumTree, ClicksIgnoreRootsAndForeignKeysExactly)
{
    // Matching is exact and case-sensitive: the six roots and their bare prefixes are ignored.
    for (const char *key : {"wwwGoodsBoot", "wwwShopBoot", "wwwMyBoot", "vorAzOrBoot", "wwwSiteBoot", "wwwSysBoot",
                            "wwwMy", "wwwSys", "wwwShop", "vorAzOr", "wwwSite", "wwwGoods"})
        EXPECT_TRUE(isIgnoredNodeKey(QString::fromLatin1(key))) << key;
    // The same words lowercased, and the placeholder keys "Shop" and "Goods", stay clickable.
    for (const char *key : {"wwwshop", "wwwgoods", "wwwshopboot", "Shop", "Goods"})
        EXPECT_FALSE(isIgnoredNodeKey(QString::fromLatin1(key))) << key;

    // The label is the key itself, whatever its case. For the placeholder key "Shop", the label is
    // the shown text "(无)" instead.
    EXPECT_EQ(albumLabelFor(QStringLiteral("wwwshopspring"), QStringLiteral("Spring")), QStringLiteral("wwwshopspring"));
    EXPECT_EQ(albumLabelFor(QStringLiteral("WwWx"), QStringLiteral("x")), QStringLiteral("WwWx"));
    EXPECT_EQ(albumLabelFor(QStringLiteral("Shop"), QStringLiteral("(无)")), QStringLiteral("(无)"));
}

TEST(FileGrid, HeaderAndColumnsFromTheFileTable)
{
    // The format string yields five column descriptions, each with a header and an alignment
    // character.
    const QList<GridColumnFormat> f = parseGridFormat(fileGridFormat());
    ASSERT_EQ(f.size(), 5);
    EXPECT_EQ(f[0].header, QString());
    EXPECT_EQ(f[1].align, QChar(u'^'));
    EXPECT_EQ(f[2].align, QChar(u'<'));
    EXPECT_EQ(f[3].align, QChar(u'>'));
    EXPECT_EQ(f[3].header, QStringLiteral("[ 大小(K) ]"));
    EXPECT_EQ(f[4].align, QChar(u'<'));

    // The info row's columns are the address, memo, length in K, upload time, thumbnail length,
    // flag, "x6", width, height and name.
    const StrArray info = testsupport::table({{"addr", "memo", "12", "2026-01-02", "345", "0", "x6", "640", "480", "Pic01.JPG"}});
    core::GridTable g;
    fillFileGrid(g, info);
    ASSERT_EQ(g.Rows(), 2);
    ASSERT_EQ(g.Cols(), 13);
    QStringList row;
    for (int c = 0; c < 13; ++c)
        row << g.TextMatrix(1, c);
    // The columns traced from the row above: 0 is empty, 1 is the time, 2 the memo, 3 the length
    // with "KB" appended, 4 the address, 5 "x6", 6 the name, 7 the flag, 8 empty, 9 and 10 the
    // width and height, 11 the thumbnail length, and 12 the name again.
    EXPECT_EQ(row.join(QLatin1Char('|')),
              QStringLiteral("|2026-01-02|memo|12KB|addr|x6|Pic01.JPG|0||640|480|345|Pic01.JPG"));
    EXPECT_EQ(g.TextMatrix(0, 1), f[1].header);

    // Refilling with the "null" table keeps one blank data row rather than shrinking to the
    // header. countFiles gives 0 because that row has no upload time.
    fillFileGrid(g, testsupport::table({{QStringLiteral("null")}}));
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, 1), QString());
    EXPECT_EQ(countFiles(g), 0);
}

TEST(Paging, PlansOfAlbumsAroundThePageSize)
{
    struct Case {
        int files;
        qint64 item;
        qint64 page, pages, first, last;
        bool navigation, goTop, goEnd;
    };
    // A page holds 15 files. With 16 files, item 1 gives page 1 of 2 with files 1 to 15 and goEnd
    // set. Item 16, 20 (beyond the count) or 0 all land on a valid page: 20 clamps to page 2, and
    // 0 acts as 1. With 46 files there are 4 pages, and page 2 sets both goTop and goEnd. With 0
    // files, pages is 0, first is 1 and last is 0.
    const Case cases[] = {
        {0, 1, 1, 0, 1, 0, false, false, false},
        {15, 1, 1, 1, 1, 15, false, false, false},
        {16, 1, 1, 2, 1, 15, true, false, true},
        {16, 16, 2, 2, 16, 16, true, true, false},
        {16, 20, 2, 2, 16, 16, true, true, false},
        {30, 16, 2, 2, 16, 30, true, true, false},
        {31, 31, 3, 3, 31, 31, true, true, false},
        {46, 16, 2, 4, 16, 30, true, true, true},
        {16, 0, 1, 2, 1, 15, true, false, true},
    };
    for (const Case &c : cases) {
        // The item is a file number counted from 1; item 31 falls on page (31 − 1) / 15 + 1 = 3,
        // whose first file is 31.
        const PagePlan p = planPage(grid(c.files), c.item);
        SCOPED_TRACE(testing::Message() << c.files << " files, item " << c.item);
        EXPECT_EQ(p.files, c.files);
        EXPECT_EQ(p.page, c.page);
        EXPECT_EQ(p.pages, c.pages);
        EXPECT_EQ(p.first, c.first);
        EXPECT_EQ(p.last, c.last);
        EXPECT_EQ(p.navigation, c.navigation);
        EXPECT_EQ(p.goTop, c.goTop);
        EXPECT_EQ(p.goEnd, c.goEnd);
    }
    // Rows after the first one without an upload time are no files.
    core::GridTable g = grid(20);
    // Grid row 8 is the eighth file. Counting stops there, so rows 1 to 7 give 7, even though rows
    // 9 to 20 still have times.
    g.setTextMatrix(8, 1, QString());
    EXPECT_EQ(countFiles(g), 7);
}

TEST(Paging, LastPageAndTypedPages)
{
    // This is the first file number of the last page: with 16 or 30 files the last page starts at
    // 16, and with 31 it starts at 31.
    EXPECT_EQ(lastPageFirst(16), 16);
    EXPECT_EQ(lastPageFirst(30), 16);
    EXPECT_EQ(lastPageFirst(31), 31);
    struct Case {
        const char *text;
        qint64 pages;
        std::optional<qint64> first;
    };
    // Surrounding spaces are trimmed. Empty or non-numeric text gives nullopt. "0" and negative
    // pages go to page 1, and pages past the end go to the last page. The fractions round as the
    // cases show: "2.5" gives page 3 and "1.5" gives page 1. Page 3000 of 4000 starts at 2999 × 15
    // + 1.
    const Case cases[] = {
        {"2.5", 3, 31},    {"1.5", 3, 1},  {" 2 ", 3, 16},          {"abc", 3, std::nullopt},
        {"", 3, std::nullopt}, {"0", 3, 1}, {"-7", 3, 1},             {"4", 3, 31},
        {"99999", 3, 31},  {"3000", 4000, 2999 * 15 + 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(typedPageFirst(QString::fromLatin1(c.text), c.pages), c.first) << c.text;
}

class CachePaths : public testsupport::AppTest {};

TEST_F(CachePaths, NamesUnderTheUserFolder)
{
    const QString user = core::paths::userDir(QStringLiteral("Alice"));
    const QString album = core::paths::userUploadPictureDir(user) + QStringLiteral("/wwwshop");
    // The page cache lowercases the stem and ends in ".dat", so "Pic01.JPG" and "Pic01.gif" share
    // one cache file.
    EXPECT_EQ(pageCachePath(user, QStringLiteral("wwwshop"), QStringLiteral("Pic01.JPG")), album + QStringLiteral("/pic01.dat"));
    EXPECT_EQ(pageCachePath(user, QStringLiteral("wwwshop"), QStringLiteral("Pic01.gif")), album + QStringLiteral("/pic01.dat"));
    // Names of four characters or fewer have no stem: each keeps a cache file of its own, which
    // no longer name's stem meets ("~x.jpg" and "~.dat.jpg" have the stems "~x" and "~.dat").
    QStringList shortNames;
    // Traced: "abcde" loses its last four characters and becomes "a.dat". "~x.sdat" becomes "~x."
    // plus ".dat". "A.JP" has four characters, so it becomes "~a.jp.sdat".
    for (const char *name : {"a", "a.gi", "b.gi", "ab", "A.JP", "abcde", "x", "~x.jpg", ".dat", "~.dat.jpg", "~x.sdat"})
        shortNames << pageCachePath(user, QStringLiteral("wwwshop"), QString::fromLatin1(name));
    EXPECT_EQ(shortNames, (QStringList{album + QStringLiteral("/~a.sdat"), album + QStringLiteral("/~a.gi.sdat"),
                                       album + QStringLiteral("/~b.gi.sdat"), album + QStringLiteral("/~ab.sdat"),
                                       album + QStringLiteral("/~a.jp.sdat"), album + QStringLiteral("/a.dat"),
                                       album + QStringLiteral("/~x.sdat"), album + QStringLiteral("/~x.dat"),
                                       album + QStringLiteral("/~.dat.sdat"), album + QStringLiteral("/~.dat.dat"),
                                       album + QStringLiteral("/~x..dat")}));
    // The list cache keeps the name exactly as given and adds no suffix. The album "根目录" maps to
    // the upload picture folder itself.
    EXPECT_EQ(listCachePath(user, QStringLiteral("wwwshop"), QStringLiteral("Pic01.JPG")), album + QStringLiteral("/Pic01.JPG"));
    EXPECT_EQ(listCachePath(user, QStringLiteral("根目录"), QStringLiteral("Pic01.JPG")),
              core::paths::userUploadPictureDir(user) + QStringLiteral("/Pic01.JPG"));
    // Names that are no path component get no cache file at all.
    for (const char *bad : {"../x.jpg", "a/b.jpg", "a\\b.jpg", "", "x:y.jpg"}) {
        EXPECT_EQ(pageCachePath(user, QStringLiteral("wwwshop"), QString::fromLatin1(bad)), QString()) << bad;
        EXPECT_EQ(listCachePath(user, QStringLiteral("wwwshop"), QString::fromLatin1(bad)), QString()) << bad;
    }
    // An album that climbs out of the folder is refused in the same way, whether it is ".." alone
    // or "x/..".
    EXPECT_EQ(pageCachePath(user, QStringLiteral(".."), QStringLiteral("a.jpg")), QString());
    EXPECT_EQ(listCachePath(user, QStringLiteral("x/.."), QStringLiteral("a.jpg")), QString());

    // The thumbnail address appends ".jpg" to the full address, whatever the extension already is.
    EXPECT_EQ(pageThumbnailSource(QStringLiteral("http://h/s/Pic01.JPG"), QStringLiteral("Pic01.JPG")),
              QStringLiteral("http://h/s/Pic01.JPG.jpg"));
    EXPECT_EQ(pageThumbnailSource(QStringLiteral("http://h/s/a.gif"), QStringLiteral("a.gif")), QStringLiteral("http://h/s/a.gif.jpg"));
}

TEST_F(CachePaths, ACachedFileCountsOnlyAtItsListedLength)
{
    const QString path = installDir() + QStringLiteral("/t.dat");
    // A missing file is always stale.
    EXPECT_TRUE(cacheStale(path, QStringLiteral("10")));
    testsupport::writeBytes(path, QByteArray(10, 'x'));
    EXPECT_FALSE(cacheStale(path, QStringLiteral("10")));
    // The listed length "10.2" still matches a 10-byte file.
    EXPECT_FALSE(cacheStale(path, QStringLiteral("10.2")));
    EXPECT_TRUE(cacheStale(path, QStringLiteral("11")));
    EXPECT_TRUE(cacheStale(path, QStringLiteral("9")));
    // An empty or non-numeric listed length, or an empty path, counts as stale even when the file
    // exists.
    EXPECT_TRUE(cacheStale(path, QString()));
    EXPECT_TRUE(cacheStale(path, QStringLiteral("abc")));
    EXPECT_TRUE(cacheStale(QString(), QStringLiteral("10")));
}

TEST(PreviewPage, PictureAndFlashPages)
{
    // A picture address is put into the img tag unquoted; the page has twelve CRLF-separated
    // lines.
    const QString picture = previewPageText(QStringLiteral("http://img7.kestrune.example/space/u/1/a.jpg"));
    EXPECT_EQ(picture,
              QStringLiteral("<html>\r\n<head>\r\n<title></title>\r\n</head>\r\n<body>\r\n"
                             "<table width=100% height=100% border=0 cellpadding=0 cellspacing=0>\r\n<tr>\r\n"
                             "<td align=center valign=middle><img src=http://img7.kestrune.example/space/u/1/a.jpg />"
                             "</td>\r\n</tr>\r\n</table>\r\n</body>\r\n</html>"));
    EXPECT_EQ(picture.split(QStringLiteral("\r\n")).size(), 12);

    const QString address = QStringLiteral("http://img7.kestrune.example/space/u/1/A.SWF");
    // An address ending in ".SWF", in any case, gets the twenty-line object page instead, sized
    // 800 × 500.
    const QStringList flash = previewPageText(address).split(QStringLiteral("\r\n"));
    ASSERT_EQ(flash.size(), 20);
    EXPECT_EQ(flash[7], QStringLiteral("<td align=center valign=middle><object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" codebase=\"")
                            + flashPluginAddress() + QStringLiteral("\" width=\"800\" height=\"500\">"));
    EXPECT_EQ(flash[8], QStringLiteral(" <param name=\"movie\" value=\"") + address + QStringLiteral("\" />"));
    EXPECT_EQ(flash[14], QStringLiteral("</object>"));
    EXPECT_EQ(flash[15], QStringLiteral("<p><font size=2 color=#FF6633>注意：Flash图像可能被放大或缩小</font></p></td>"));
    EXPECT_EQ(flash[19], QStringLiteral("</html>"));
    EXPECT_TRUE(flashPluginAddress().endsWith(QStringLiteral("/pub/shockwave/cabs/flash/swflash.cab#version=7,0,19,0")));
    EXPECT_TRUE(flashPlayerAddress().endsWith(QStringLiteral("/go/getflashplayer")));
}

TEST(PreviewPage, AddressesCannotBreakOutOfThePage)
{
    // Space, both quote marks, angle brackets and the backtick are percent-encoded; these are the
    // characters that could end an unquoted attribute or a tag.
    EXPECT_EQ(pageSafeAddress(QStringLiteral("http://h/a b\"c'd<e>f`g.jpg")),
              QStringLiteral("http://h/a%20b%22c%27d%3Ce%3Ef%60g.jpg"));
    // Query, fragment, "&" and an existing "%41" pass through unchanged.
    const QString ordinary = QStringLiteral("http://h/p/x_1-2.jpg?a=1&b=%41#f");
    EXPECT_EQ(pageSafeAddress(ordinary), ordinary);
    const QString page = previewPageText(QStringLiteral("http://h/x.jpg onerror=alert(1) "));
    EXPECT_TRUE(page.contains(QStringLiteral("<img src=http://h/x.jpg%20onerror=alert(1)%20 />")));
    // The Flash test looks at the address as given.
    EXPECT_TRUE(previewPageText(QStringLiteral("http://h/a\".swf")).contains(QStringLiteral("value=\"http://h/a%22.swf\"")));
}

TEST(PictureCode, AnAddressStaysAnAttributeValue)
{
    // The paste code quotes the attribute instead, and HTML-escapes the quote marks and angle
    // brackets inside it.
    const QString hostile = QStringLiteral("http://h/x.jpg\" onerror=\"alert(1)");
    const QString value = QStringLiteral("http://h/x.jpg&quot; onerror=&quot;alert(1)");
    EXPECT_EQ(pictureCode(hostile), QStringLiteral("<img src=\"") + value + QStringLiteral("\" />"));
    EXPECT_EQ(pictureCode(QStringLiteral("http://h/a.jpg\"><script>")),
              QStringLiteral("<img src=\"http://h/a.jpg&quot;&gt;&lt;script&gt;\" />"));
    // The Flash code escapes the same way in both the param value and the embed src.
    const QString flash = flashCode(QStringLiteral("http://h/x.swf\" onload=\"alert(1)"));
    EXPECT_FALSE(flash.contains(QStringLiteral("\" onload=\""))) << flash.toStdString();
    EXPECT_TRUE(flash.contains(QStringLiteral("value=\"http://h/x.swf&quot; onload=&quot;alert(1)\" />")));
    EXPECT_TRUE(flash.contains(QStringLiteral("<embed src=\"http://h/x.swf&quot; onload=&quot;alert(1)\" quality")));
    // Ordinary addresses, queries and fragments included, stay byte for byte.
    const QString ordinary = QStringLiteral("http://h/p/x_1-2.jpg?a=1&b=%41#f");
    EXPECT_EQ(pictureCode(ordinary), QStringLiteral("<img src=\"") + ordinary + QStringLiteral("\" />"));
    EXPECT_TRUE(flashCode(ordinary).contains(QStringLiteral("value=\"") + ordinary + QStringLiteral("\" />")));
}

TEST(PictureCode, PictureAndFlashCode)
{
    EXPECT_EQ(pictureCode(QStringLiteral("http://h/a.jpg")), QStringLiteral("<img src=\"http://h/a.jpg\" />"));
    const QString code = flashCode(QStringLiteral("http://h/a.swf"));
    // Its lines are separated by bare CR with no LF, giving five parts, with the param on part 1
    // and the embed on part 3.
    EXPECT_FALSE(code.contains(QLatin1Char('\n')));
    const QStringList lines = code.split(QLatin1Char('\r'));
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[1], QStringLiteral("  <param name=\"movie\" value=\"http://h/a.swf\" />"));
    EXPECT_EQ(lines[3], QStringLiteral("  <embed src=\"http://h/a.swf\" quality=\"high\" pluginspage=\"") + flashPlayerAddress()
                            + QStringLiteral("\" type=\"application/x-shockwave-flash\" ></embed>"));
    // The suffix test ignores case but needs ".swf" at the very end, so ".swf2" is not Flash.
    EXPECT_TRUE(isFlashAddress(QStringLiteral("http://h/A.SwF")));
    EXPECT_FALSE(isFlashAddress(QStringLiteral("http://h/a.swf2")));
}

TEST(FilePanel, OpensLeftOfTheRightmostCells)
{
    const int width = 2055;
    const int panel = 3600;
    // Fifteen cells in five columns spaced 2085 apart. Cells in columns 3 and 4 open the panel to
    // their left; the others open it to their right. Cell 8: left = 30 + 2085 × 3 = 6285, giving
    // 6285 − 3600 + 278 = 2963. Cell 2: left = 4200, giving 4200 + 2055 − 278 = 5977.
    for (int cell = 0; cell < 15; ++cell) {
        const int left = 30 + 2085 * (cell % 5);
        const bool leftSide = cell % 5 >= 3;
        EXPECT_EQ(fileInfoPanelLeft(cell, left, width, panel), leftSide ? left - panel + 278 : left + width - 278) << cell;
    }
}
