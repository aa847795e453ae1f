// The category page and the maker's rules that need no window.
#include "designers/categorypage.h"

#include "core/globals.h"
#include "core/paths.h"
#include "tests/support/test_support.h"

#include <QImage>
#include <QImageReader>

using namespace designers;

namespace {

// Every field but the margins and the page size is fixed, so each case differs only in top, left,
// width and height; tests that need other text or styles change the returned value.
CategoryPageInput input(const QString &top, const QString &left, const QString &width, const QString &height)
{
    CategoryPageInput in;
    in.background = QStringLiteral("http://img.kestrune.example/sc/type/bg1.jpg");
    in.text = QStringLiteral("鞋子");
    in.width = width;
    in.height = height;
    in.style.top = top;
    in.style.left = left;
    in.style.size = QStringLiteral("28");
    in.style.face = QStringLiteral("宋体");
    in.style.colour = QStringLiteral("#FFFFFF");
    in.style.back = QStringLiteral("#FF0000");
    return in;
}

// The page joins its lines with lone CRs, and the first test checks that it has no LF, so
// splitting on CR gives one entry per page line.
QStringList lines(const QString &page) { return page.split(QLatin1Char('\r')); }

} // namespace

// With effect 2 and both margins 0, this checks the fixed head and body lines. It also checks that
// the single text cell takes the height but not the width, which goes on the table.
TEST(CategoryPage, TheTwentyOneLinesOfThePage)
{
    CategoryPageInput in = input(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("300"), QStringLiteral("100"));
    in.style.effect = 2;
    const QString page = BuildCategoryPage(in);
    EXPECT_FALSE(page.contains(QLatin1Char('\n')));
    const QStringList l = lines(page);
    // 17 fixed lines come before the rows (0 to 16) and 3 after them (" </table>", "</body>",
    // "</html>"), so the page has 20 lines plus its rows; here that is 20 + 3 = 23.
    ASSERT_EQ(l.size(), 23); // 21 with the one line of rows; here the rows are three lines
    EXPECT_EQ(l[0], QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                                   "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\"> "));
    EXPECT_EQ(l[1], QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\">"));
    EXPECT_EQ(l[3], QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\" />"));
    EXPECT_EQ(l[4], QStringLiteral("<title>无标题文档</title>"));
    EXPECT_EQ(l[8], QStringLiteral("    margin-left: 0px;"));
    EXPECT_EQ(l[14], QStringLiteral("</style></head>"));
    EXPECT_EQ(l[15], QStringLiteral("<body>"));
    EXPECT_EQ(l[16], QStringLiteral(" <table width=\"300\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\" "
                                    "background=\"http://img.kestrune.example/sc/type/bg1.jpg\">"));
    EXPECT_EQ(l[17], QStringLiteral("   <tr>"));
    EXPECT_TRUE(l[18].startsWith(QStringLiteral("     <td height=\"100\" align=\"left\" valign=\"top\"><SPAN style=")));
    EXPECT_EQ(l[19], QStringLiteral("   </tr>"));
    EXPECT_TRUE(page.endsWith(QStringLiteral(" </table>\r</body>\r</html>")));
    // Building twice from one input must give the same text.
    EXPECT_EQ(BuildCategoryPage(in), page); // the same inputs give the same page
}

// Each case lists the rows the margins produce. The text row's height is height minus top, and the
// text cell's width is width minus left: with 20/50/300/100 that gives 100 - 20 = 80 and 300 - 50
// = 250.
TEST(CategoryPage, MarginRowsByCase)
{
    struct Case {
        const char *top, *left, *width, *height;
        QStringList rows; // the lines between the table's start and end
    };
    // With effect 0 the text sits in a plain font tag that carries the back colour, face, colour
    // and size.
    const QString cell = QStringLiteral("<font style=\"BACKGROUND-COLOR: #FF0000; FONT-FAMILY: 宋体; COLOR: #FFFFFF; FONT-SIZE: 28px\">鞋子</font>");
    const Case cases[] = {
        {"20", "50", "300", "100",
         {QStringLiteral("   <tr>"), QStringLiteral("     <td width=\"50\" height=\"20\"></td>"), QStringLiteral("     <td width=\"250\"></td>"),
          QStringLiteral("   </tr>"), QStringLiteral("   <tr>"), QStringLiteral("     <td height=\"80\"></td>"),
          QStringLiteral("     <td align=\"left\" valign=\"top\">") + cell + QStringLiteral("</td>"), QStringLiteral("   </tr>")}},
        {"20", "0", "300", "100",
         {QStringLiteral("   <tr>"), QStringLiteral("     <td height=\"20\"></td>"), QStringLiteral("   </tr>"), QStringLiteral("   <tr>"),
          QStringLiteral("     <td height=\"80\" align=\"left\" valign=\"top\">") + cell + QStringLiteral("</td>"), QStringLiteral("   </tr>")}},
        {"0", "50", "300", "100",
         {QStringLiteral("   <tr>"), QStringLiteral("     <td width=\"50\" height=\"100\"></td>"),
          QStringLiteral("     <td width=\"250\" align=\"left\" valign=\"top\">") + cell + QStringLiteral("</td>"), QStringLiteral("   </tr>")}},
        // Both margins 0: the height box's text as typed; neither size is read.
        {"0", "0", "", " 1x",
         {QStringLiteral("   <tr>"), QStringLiteral("     <td height=\" 1x\" align=\"left\" valign=\"top\">") + cell + QStringLiteral("</td>"),
          QStringLiteral("   </tr>")}},
        // A negative margin: no rows, one empty line.
        {"-1", "50", "300", "100", {QString()}},
    };
    for (const Case &c : cases) {
        CategoryPageInput in = input(QString::fromUtf8(c.top), QString::fromUtf8(c.left), QString::fromUtf8(c.width),
                                     QString::fromUtf8(c.height));
        in.style.effect = 0;
        const QStringList l = lines(BuildCategoryPage(in));
        // mid(17, size - 20) drops the 17 head lines and the 3 closing lines, leaving only the
        // rows.
        EXPECT_EQ(l.mid(17, l.size() - 17 - 3), c.rows) << c.top << "/" << c.left;
        // For a negative margin the single empty row gives 21 lines.
        EXPECT_EQ(l.size(), 20 + c.rows.size()) << c.top << "/" << c.left;
    }
}

// The text goes in unescaped, and only a CR LF pair becomes "<br />"; a lone CR or LF stays as it
// is. Underline and strike each add a nested span, and fontType 2 adds STRONG.
TEST(CategoryPage, TextAndMarkup)
{
    CategoryPageInput in = input(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("300"), QStringLiteral("100"));
    in.text = QStringLiteral("a  <b>b</b>\r\nc\rd\ne&f");
    in.style.effect = 2;
    in.style.back.clear();
    in.style.colour = QStringLiteral("FF0000");
    in.style.strike = in.style.underline = true;
    in.style.fontType = 2;
    QString page = BuildCategoryPage(in);
    // Effect 2 uses a glow in a fixed colour and strength, whatever the text colour is.
    EXPECT_TRUE(page.contains(QStringLiteral(
        "<SPAN style=\"DISPLAY: inline-block; FILTER: glow(color=#00CCCC,strength=3); COLOR:#FF0000; LINE-HEIGHT: 1.3em; "
        "FONT-SIZE: 28px; FONT-FAMILY: 宋体\"><STRONG><span style=\"text-decoration: underline;\">"
        "<span style=\"text-decoration: line-through;\">a  <b>b</b><br />c\rd\ne&f</span></span></STRONG></SPAN>")));
    // BuildCategoryPage writes the "#"-prefixed colour back into its input.
    EXPECT_EQ(in.style.colour, QStringLiteral("#FF0000")); // repaired for the label
    EXPECT_FALSE(page.contains(QStringLiteral("BACKGROUND-COLOR")));

    // Effect 1 uses a shadow in the text colour. As with effect 2, no back colour is written even
    // if one were set.
    in.style.effect = 1;
    page = BuildCategoryPage(in);
    EXPECT_TRUE(page.contains(QStringLiteral("FILTER: shadow(color=#FF0000)")));
    EXPECT_FALSE(page.contains(QStringLiteral("BACKGROUND-COLOR")));
}

TEST(CategoryPage, ALocalBackgroundIsAFileAddress)
{
    CategoryPageInput in = input(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("300"), QStringLiteral("100"));
    in.background = QStringLiteral("/home/u/我的 图.jpg");
    EXPECT_TRUE(BuildCategoryPage(in).contains(QStringLiteral("background=\"file:///home/u/%E6%88%91%E7%9A%84%20%E5%9B%BE.jpg\"")));
}

// Only the last "{{{...}}}" group counts: "old" is ignored. Its comma-separated values are read by
// index, 0 to 13 here.
TEST(CategoryGallery, ReadsTheLastChoiceOrSaysWhatIsMissing)
{
    GalleryChoice c = ReadGalleryChoice(QStringLiteral("x {{{old}}} 已选择：{{{bg1.jpg,160,50,1,宋体,24,粗体,ffff00,000000,1,0,10,20,Shoes}}}"));
    ASSERT_EQ(c.kind, GalleryChoice::Chosen);
    EXPECT_EQ(galleryValue(c, 0), QStringLiteral("bg1.jpg"));
    EXPECT_EQ(galleryValue(c, 13), QStringLiteral("Shoes"));
    EXPECT_FALSE(galleryValue(c, 14)); // the splitter's extra element is no value

    // A group with three values has no fourth, so index 3 gives no value.
    c = ReadGalleryChoice(QStringLiteral("{{{b.gif,100,40}}}"));
    EXPECT_EQ(galleryValue(c, 2), QStringLiteral("40"));
    EXPECT_FALSE(galleryValue(c, 3));

    // "[[[]]]" means the page loaded with nothing marked. Text that is empty, or that holds
    // anything other than that empty marker, counts as not loaded.
    EXPECT_EQ(ReadGalleryChoice(QStringLiteral("已选择：[[[]]]")).kind, GalleryChoice::NothingChosen);
    EXPECT_EQ(ReadGalleryChoice(QString()).kind, GalleryChoice::NotLoaded);
    EXPECT_EQ(ReadGalleryChoice(QStringLiteral("[[[1]]]")).kind, GalleryChoice::NotLoaded);
    EXPECT_EQ(categoryGalleryPicture(QStringLiteral("bg1.jpg")), QStringLiteral("http://img") + gstrDomain + QStringLiteral("/sc/type/bg1.jpg"));
    EXPECT_TRUE(categoryGalleryAddress().endsWith(QStringLiteral("/sc/type001.aspx")));
}

// galleryColour upper-cases the hex digits, pads them on the left with zeros to six and adds "#":
// "FF" gives "#0000FF". Empty text, letters that are not hex, and seven or more digits give no
// value. galleryFlag accepts only "1" and "0".
TEST(CategoryGallery, ColoursAndFlags)
{
    EXPECT_EQ(galleryColour(QStringLiteral("ffff00")), QStringLiteral("#FFFF00"));
    EXPECT_EQ(galleryColour(QStringLiteral("FF")), QStringLiteral("#0000FF"));
    EXPECT_FALSE(galleryColour(QString()));
    EXPECT_FALSE(galleryColour(QStringLiteral("red")));
    EXPECT_FALSE(galleryColour(QStringLiteral("1234567")));
    EXPECT_EQ(galleryFlag(QStringLiteral("1")), true);
    EXPECT_EQ(galleryFlag(QStringLiteral("0")), false);
    EXPECT_FALSE(galleryFlag(QStringLiteral("2")));
    EXPECT_FALSE(galleryFlag(QString()));
}

// The label is trimmed, and each CR, LF and character that file names may not hold becomes one
// underscore, so CR LF gives "__". The result is prefixed "宝贝分类_" and ends in ".jpg".
TEST(CategoryMakerTexts, SaveNamesAndEndings)
{
    EXPECT_EQ(categorySaveName(QStringLiteral("  鞋子  ")), QStringLiteral("宝贝分类_鞋子.jpg"));
    EXPECT_EQ(categorySaveName(QStringLiteral("男鞋\r\n女鞋")), QStringLiteral("宝贝分类_男鞋__女鞋.jpg"));
    EXPECT_EQ(categorySaveName(QStringLiteral("a\\b/c:d*e?f\"g<h>i|j")), QStringLiteral("宝贝分类_a_b_c_d_e_f_g_h_i_j.jpg"));
    // An existing ".jpg" ending is matched in any case and kept; ".jpeg" is not treated as one, so
    // ".jpg" is added after it.
    EXPECT_EQ(withJpgEnding(QStringLiteral("/t/a")), QStringLiteral("/t/a.jpg"));
    EXPECT_EQ(withJpgEnding(QStringLiteral("/t/a.JPG")), QStringLiteral("/t/a.JPG"));
    EXPECT_EQ(withJpgEnding(QStringLiteral("/t/a.jpeg")), QStringLiteral("/t/a.jpeg.jpg"));
    // Trailing spaces are ignored. JPG, GIF and BMP count as measured pictures; PNG and JPEG do
    // not.
    EXPECT_TRUE(isMeasuredPicture(QStringLiteral("/t/a.JPG ")));
    EXPECT_TRUE(isMeasuredPicture(QStringLiteral("/t/a.gif")));
    EXPECT_TRUE(isMeasuredPicture(QStringLiteral("/t/a.bmp")));
    EXPECT_FALSE(isMeasuredPicture(QStringLiteral("/t/a.png")));
    EXPECT_FALSE(isMeasuredPicture(QStringLiteral("/t/a.jpeg")));
    EXPECT_TRUE(categoryLinkCopiedMessage().endsWith(QStringLiteral("或按“Ctrl+V”键引用。")));
}

// AppTest supplies the install folder that the work and target files go in.
class CategoryJpeg : public testsupport::AppTest {};

// The capture is written first to the work file as a BMP, and then to the target as a JPEG of the
// same 365 x 50 size.
TEST_F(CategoryJpeg, WritesTheCaptureAsAJpegOfItsSize)
{
    QImage picture(365, 50, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString work = core::paths::join(installDir(), QStringLiteral("~temp.tmp"));
    const QString target = core::paths::join(installDir(), QStringLiteral("out.jpg"));
    ASSERT_TRUE(WriteCategoryJpeg(picture, work, target));
    QImageReader reader(target);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    EXPECT_EQ(reader.size(), QSize(365, 50));
    EXPECT_EQ(QImageReader(work).format(), QByteArray("bmp"));

    // Nothing to write, or a folder that is not there: false, and an old file stays.
    EXPECT_FALSE(WriteCategoryJpeg(QImage(), work, target));
    EXPECT_FALSE(WriteCategoryJpeg(picture, work, core::paths::join(installDir(), QStringLiteral("no/such/out.jpg"))));
    // The failed calls left the earlier target as it was, still 365 x 50.
    EXPECT_EQ(QImageReader(target).size(), QSize(365, 50));
}
