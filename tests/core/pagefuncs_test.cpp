#include "core/pagefuncs.h"
#include "platform/error.h"
#include "platform/gbk.h"
#include "platform/launcher.h"
#include "tests/support/modalchain.h"
#include "tests/support/test_support.h"

#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

using namespace core;
using testsupport::readBytes;
using testsupport::writeBytes;

class PageFuncsTest : public testsupport::AppTest {};

namespace {

// A launcher that judges the opener and the browser each with a wait of its own, so that a program
// that ends at once gets a wait only a hang uses up while one held at work gets a short one.
class TwoWaitsLauncher final : public platform::LauncherSeam {
public:
    TwoWaitsLauncher(platform::DesktopLauncher &opener, platform::DesktopLauncher &browser) : m_opener(opener), m_browser(browser) {}
    bool openDefault(const QString &target) override { return m_opener.openDefault(target); }
    bool startBrowser(const QString &url) override { return m_browser.startBrowser(url); }
    bool openFolder(const QString &path) override { return m_opener.openFolder(path); }

private:
    platform::DesktopLauncher &m_opener;
    platform::DesktopLauncher &m_browser;
};

} // namespace

TEST_F(PageFuncsTest, OpenWebPageTriesTheDefaultActionFirst)
{
    const QString url = QStringLiteral("http://www.kestrune.example/suggest.aspx");
    EXPECT_TRUE(OpenWebPage(url));
    EXPECT_EQ(env().launcher.opened, QStringList{url});
    EXPECT_TRUE(env().launcher.browserStarts.isEmpty());

    env().launcher.openDefaultResult = false;
    EXPECT_TRUE(OpenWebPage(url));
    EXPECT_EQ(env().launcher.browserStarts, QStringList{url});
    EXPECT_EQ(env().clipboard.setTextCount, 0);
    EXPECT_TRUE(env().messageBox.shown.empty());
}

TEST_F(PageFuncsTest, OpenWebPageFallsBackToTheClipboard)
{
    const QString url = QStringLiteral("http://www.kestrune.example/a?b=1&c=2");
    env().launcher.openDefaultResult = false;
    env().launcher.startBrowserResult = false;
    env().clipboard.setText(QStringLiteral("old"));
    EXPECT_FALSE(OpenWebPage(url));
    EXPECT_EQ(env().clipboard.text(), url);
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    const auto &m = env().messageBox.shown[0];
    EXPECT_EQ(m.text, QStringLiteral("调用IE打开网页失败，网页的网址：“") + url + QStringLiteral("”已复制到剪贴板，若需要打开此网页，请您手动打开IE然后粘贴网址打开。"));
    EXPECT_EQ(m.title, QStringLiteral("提示"));
    EXPECT_EQ(m.icon(), platform::vbInformation);
}

// The desktop's own launcher under OpenWebPage: a stand-in opener on the search path and a
// stand-in browser at the fixed path, or none. Each counts as having opened the page only when it
// ends with status 0 or is still at work after the wait. A program that ends at once gets a wait
// that only a hang uses up; one still at work is held in its pause until its case ends and gets a
// short wait.
TEST_F(PageFuncsTest, OpenWebPageGoesByWhatTheDesktopsOpenerReports)
{
    const QString url = QStringLiteral("http://www.kestrune.example/vhelp/lesson4.html?a=1&b=2");
    const QString message = QStringLiteral("调用IE打开网页失败，网页的网址：“") + url + QStringLiteral("”已复制到剪贴板，若需要打开此网页，请您手动打开IE然后粘贴网址打开。");
    constexpr int kNone = -1;
    constexpr int kAtWork = testsupport::StubProgram::kUntilEnded;
    constexpr int kHang = testsupport::kHangMs; // a wait that a program ending at once never uses up
    constexpr int kShort = 500;                 // the wait for a program held at work
    const struct {
        const char *name;
        int openerStatus; // kNone: no opener on the search path
        int openerPauseMs;
        int browserStatus; // kNone: no browser at the fixed path
        int browserPauseMs;
        bool answer;
        bool browserStarts;
    } cases[] = {
        {"the opener handles it", 0, 0, 0, 0, true, false},
        {"the opener is still at work after the wait", 0, kAtWork, 0, 0, true, false},
        {"the opener finds no handler, the browser opens it", 3, 0, 0, 0, true, true},
        {"the opener finds no handler, the browser is still at work after the wait", 3, 0, 0, kAtWork, true, true},
        {"the opener finds no handler, the browser ends at once with an error", 3, 0, 1, 0, false, true},
        {"no opener, the browser ends at once with an error", kNone, 0, 127, 0, false, true},
        {"the opener fails and there is no browser", 4, 0, kNone, 0, false, false},
        {"no opener and no browser", kNone, 0, kNone, 0, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::StubProgram opener(QStringLiteral("xdg-open"), c.openerStatus, c.openerPauseMs);
        testsupport::StubProgram browser(QStringLiteral("x-www-browser"), c.browserStatus, c.browserPauseMs);
        QTemporaryDir nothing;
        const testsupport::SearchPathScope path(c.openerStatus == kNone ? nothing.path() : opener.folder());
        const QString browserPath = c.browserStatus == kNone ? nothing.path() + QStringLiteral("/x-www-browser") : browser.path();
        platform::DesktopLauncher openerLauncher(browserPath, c.openerPauseMs == kAtWork ? kShort : kHang);
        platform::DesktopLauncher browserLauncher(browserPath, c.browserPauseMs == kAtWork ? kShort : kHang);
        TwoWaitsLauncher launcher(openerLauncher, browserLauncher);
        platform::Services s = platform::services();
        s.launcher = &launcher;
        platform::install(s);
        env().clipboard.setText(QStringLiteral("old"));
        env().messageBox.shown.clear();

        EXPECT_EQ(OpenWebPage(url), c.answer);
        // A program still at work may not have noted its call yet.
        if (c.openerStatus != kNone) {
            EXPECT_EQ(opener.waitForCall(kHang), QStringList{url});
            if (c.openerPauseMs == kAtWork) {
                EXPECT_TRUE(opener.waitForPause());
            }
        }
        EXPECT_EQ(c.browserStarts ? browser.waitForCall(kHang) : browser.calls(), c.browserStarts ? QStringList{url} : QStringList());
        if (c.browserStarts && c.browserPauseMs == kAtWork) {
            EXPECT_TRUE(browser.waitForPause());
        }
        if (c.answer) {
            EXPECT_EQ(env().clipboard.text(), QStringLiteral("old"));
            EXPECT_TRUE(env().messageBox.shown.empty());
        } else {
            EXPECT_EQ(env().clipboard.text(), url);
            ASSERT_EQ(env().messageBox.shown.size(), 1u);
            EXPECT_EQ(env().messageBox.shown[0].text, message);
            EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("提示"));
            EXPECT_EQ(env().messageBox.shown[0].icon(), platform::vbInformation);
        }
    }
}

// Two quick presses of the button while the page it asked for is still being opened: the presses
// are dropped, neither handled during the wait nor afterwards, so the page opens once. The
// presses come through the window system, as the mouse gives them, once the opener is at work;
// the opener is held in its pause until they have been made.
TEST_F(PageFuncsTest, PressesDuringAPendingOpenOpenNothingMore)
{
    const QString url = QStringLiteral("http://www.kestrune.example/vhelp/lesson1.html");
    testsupport::StubProgram opener(QStringLiteral("xdg-open"), 0, testsupport::StubProgram::kUntilEnded);
    const testsupport::SearchPathScope path(opener.folder());
    platform::DesktopLauncher launcher(opener.folder() + QStringLiteral("/x-www-browser"), testsupport::kHangMs);
    platform::Services s = platform::services();
    s.launcher = &launcher;
    platform::install(s);

    QPushButton button(QStringLiteral("打开"));
    button.resize(120, 40);
    int presses = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        ++presses;
        OpenWebPage(url);
    });
    button.show();
    QCoreApplication::processEvents();
    bool pressedAgain = false;
    testsupport::Steps steps;
    steps.then(QStringLiteral("the opener at work"), [&] { return !opener.pauses().empty(); }, [&] {
        testsupport::clickThroughWindow(&button);
        testsupport::clickThroughWindow(&button);
        pressedAgain = true;
        opener.endPauses();
    });
    steps.start([&] { opener.endPauses(); });
    testsupport::clickThroughWindow(&button);
    EXPECT_TRUE(testsupport::waitUntil([&] { return steps.finished(); }));
    // Whatever input is still waiting is delivered now: one turn of the event loop hands on every
    // queued window-system event and every event posted before it.
    QCoreApplication::processEvents();
    EXPECT_TRUE(pressedAgain);
    EXPECT_FALSE(steps.failed());
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(opener.calls(), QStringList{url});
    EXPECT_TRUE(env().messageBox.shown.empty());

    // Once the open is done, the button takes presses again.
    const testsupport::StubProgram quick(QStringLiteral("xdg-open"), 0);
    const testsupport::SearchPathScope quickPath(quick.folder());
    testsupport::clickThroughWindow(&button);
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(quick.waitForCall(), QStringList{url});
}

TEST(PageFuncs, SortByFirstCharPutsGreatestFirstAndAddsOneEmptyElement)
{
    const QString chinese = QStringLiteral("中") + QStringLiteral("x");
    const QStringList in{QStringLiteral("Arial"), QStringLiteral("@Font"), chinese, QString(),
                         QStringLiteral("arial"), QStringLiteral("Alpha"), QStringLiteral("Bold")};
    const QStringList expected{chinese, QStringLiteral("arial"), QStringLiteral("Bold"), QStringLiteral("Arial"),
                               QStringLiteral("Alpha"), QStringLiteral("@Font"), QString(), QString()};
    EXPECT_EQ(SortByFirstChar(in), expected);
    EXPECT_EQ(SortByFirstChar({QStringLiteral("x")}), (QStringList{QStringLiteral("x"), QString()}));
    EXPECT_EQ(SortByFirstChar({}), QStringList{QString()});
}

TEST(PageFuncs, ListItems)
{
    const QString comma = QStringLiteral(",");
    EXPECT_EQ(GetFirstItem(QStringLiteral("a,b,"), comma), QStringLiteral("a"));
    EXPECT_EQ(GetFirstItem(QStringLiteral(",b"), comma), QString());
    EXPECT_EQ(GetFirstItem(QStringLiteral("abc"), comma), QString());
    EXPECT_EQ(GetFirstItem(QString(), comma), QString());

    const struct {
        const char *text;
        int n;
        const char *item;
    } cases[] = {
        {"first,second,", 1, "first"},
        {"first,second,", 2, "second"},
        {"first,second", 1, "first"},
        {"first,second", 2, ""}, // an item counts only when a separator follows it
        {"first,second,", 3, ""},
        {"first,second,", 0, ""},
        {"first,second,", -1, ""},
        {"a,,c,", 2, ""},
        {"a,,c,", 3, "c"},
        {"", 1, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetItemByIndex(QString::fromUtf8(c.text), c.n, comma), QString::fromUtf8(c.item))
            << c.text << " " << c.n;
}

TEST(PageFuncs, ColorToHexSwapsRedAndBlue)
{
    const struct {
        qint32 colour;
        const char *hex;
    } cases[] = {
        {255, "#FF0000"},
        {0, "#000000"},
        {16777215, "#FFFFFF"},
        {0x123456, "#563412"},
        {65280, "#00FF00"},
        {-2147483633, "#000F0080"}, // eight digits are not cut
    };
    for (const auto &c : cases)
        EXPECT_EQ(ColorToHex(c.colour), QLatin1String(c.hex)) << c.colour;
}

TEST(PageFuncs, HexToColor)
{
    QString text = QStringLiteral("#FF0000");
    EXPECT_EQ(HexToColor(text), 255);
    EXPECT_EQ(text, QStringLiteral("FF0000"));

    const struct {
        QString text;
        qint32 colour;
    } cases[] = {
        {QString(), 16777215},
        {QStringLiteral("#"), 0},
        {QStringLiteral("#FFFFFF"), 16777215},
        {QStringLiteral("#563412"), 0x123456},
        {QStringLiteral("FF"), 16711680}, // two digits become the blue component
        {QStringLiteral("##FF##00##00"), 255},
        {QStringLiteral("12#FF0000"), 255}, // only the last six characters count
        // Lower-case letters count by their character codes; a component stops at 255.
        {QStringLiteral("#ff0000"), 255},
        {QStringLiteral("#0a0000"), 42},
        {QStringLiteral("#G00000"), 255},
        // Signs and other characters give negative digit values: the component stops at 0.
        {QStringLiteral("#-0FF00"), 65280},
        {QStringLiteral("#00-1 1"), 0},
        {QStringLiteral("#FF00中中"), 255},
    };
    for (const auto &c : cases) {
        QString t = c.text;
        const qint32 colour = HexToColor(t);
        EXPECT_EQ(colour, c.colour) << c.text.toStdString();
        EXPECT_GE(colour, 0);
        EXPECT_LE(colour, 16777215);
    }
    // Round trip for ordinary colours.
    for (qint32 colour : {0, 1, 0xEEE9EB, 0x7F7F7F, 16777215})
        EXPECT_EQ(HexToColor(ColorToHex(colour)), colour);
}

TEST(PageFuncs, FilterScriptTagsReplacesActiveWordsWithImg)
{
    QString html = QStringLiteral("<iframe src=\"x.html\" width=\"1\"></IFrame><a href=\"javascript:go()\">"
                                  "<ScRiPt>Function f(){}</SCRIPT><embed a><object b><em>keep</em>");
    const QString expected = QStringLiteral("<img src=\"x.html\" width=\"1\"></img><a href=\"javaimg:go()\">"
                                            "<img>img f(){}</img><img a><img b><em>keep</em>");
    EXPECT_EQ(FilterScriptTags(html), expected);
    EXPECT_EQ(html, expected);

    QString plain = QStringLiteral("<p>ordinary</p>");
    EXPECT_EQ(FilterScriptTags(plain), QStringLiteral("<p>ordinary</p>"));
}

namespace {

QByteArray picViewPage(const QString &colour, const QString &tableWidth, const QString &cellHeight,
                       const QString &cell)
{
    const QString page = QStringLiteral("<html>\r<head>\r<title>PicView</title>\r<style type=\"text/css\">\r<!--\r"
                                        "body {\r    background-color: ") +
                         colour +
                         QStringLiteral(";\r    margin-left: 0px;\r    margin-top: 0px;\r    margin-right: 0px;\r"
                                        "    margin-bottom: 0px;\r}\r-->\r</style></head>\r<body>\r<table width=\"") +
                         tableWidth +
                         QStringLiteral("\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r  <tr>\r    <td height=\"") +
                         cellHeight + QStringLiteral("\" align=\"center\" valign=\"middle\">") + cell +
                         QStringLiteral("</td>\r  </tr>\r</table>\r</body>\r</html>");
    return platform::gbk::encode(page);
}

} // namespace

TEST_F(PageFuncsTest, PicViewPageIsWrittenByteForByte)
{
    const QString path = installDir() + QStringLiteral("/picview1.html");
    writeBytes(path, QByteArray(5000, 'x'));
    const QString url = QStringLiteral("http://img.kestrune.example/a/b.jpg?w=1&h=2");
    WritePicViewPage(url, QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("80"), QStringLiteral("60"),
                     QStringLiteral("#EBE9EE"), path);
    EXPECT_EQ(readBytes(path),
              picViewPage(QStringLiteral("#EBE9EE"), QStringLiteral("100"), QStringLiteral("100"),
                          QStringLiteral("<img src=\"") + url + QStringLiteral("\" width=\"80\" height=\"60\" />")));

    // Sizes "" and "0" are left out; an empty background is white.
    WritePicViewPage(url, QStringLiteral("100"), QStringLiteral("90"), QStringLiteral("0"), QString(), QString(), path);
    EXPECT_EQ(readBytes(path), picViewPage(QStringLiteral("#FFFFFF"), QStringLiteral("100"), QStringLiteral("90"),
                                           QStringLiteral("<img src=\"") + url + QStringLiteral("\" />")));
    WritePicViewPage(url, QStringLiteral("100"), QStringLiteral("90"), QString(), QStringLiteral("50"),
                     QStringLiteral("#000000"), path);
    EXPECT_EQ(readBytes(path), picViewPage(QStringLiteral("#000000"), QStringLiteral("100"), QStringLiteral("90"),
                                           QStringLiteral("<img src=\"") + url + QStringLiteral("\" height=\"50\" />")));
}

TEST_F(PageFuncsTest, PicViewPageWithoutPictureIsAGreyNoteOnWhite)
{
    const QString path = installDir() + QStringLiteral("/picview2.html");
    WritePicViewPage(QString(), QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("80"),
                     QStringLiteral("60"), QStringLiteral("#EBE9EE"), path);
    EXPECT_EQ(readBytes(path), picViewPage(QStringLiteral("#FFFFFF"), QStringLiteral("100"), QStringLiteral("100"),
                                           QStringLiteral("<font size=\"2\" color=\"#999999\">没有图片</font>")));
}

TEST_F(PageFuncsTest, PicViewPageKeepsAttributeTextInsideItsAttribute)
{
    const QString path = installDir() + QStringLiteral("/picview3.html");
    WritePicViewPage(QStringLiteral("x.jpg\" onerror=\"alert(1)\"><script>"), QStringLiteral("100\"><b"),
                     QStringLiteral("1>"), QStringLiteral("8\" a=\""), QStringLiteral("<6"), QString(), path);
    EXPECT_EQ(readBytes(path),
              picViewPage(QStringLiteral("#FFFFFF"), QStringLiteral("100&quot;&gt;&lt;b"), QStringLiteral("1&gt;"),
                          QStringLiteral("<img src=\"x.jpg&quot; onerror=&quot;alert(1)&quot;&gt;&lt;script&gt;\" "
                                         "width=\"8&quot; a=&quot;\" height=\"&lt;6\" />")));
}

TEST_F(PageFuncsTest, PicViewPageFailuresAreQuiet)
{
    EXPECT_NO_THROW(WritePicViewPage(QStringLiteral("a.jpg"), QStringLiteral("100"), QStringLiteral("100"), QString(),
                                     QString(), QString(), installDir() + QStringLiteral("/no/such/p.html")));
    EXPECT_TRUE(env().messageBox.shown.empty());
}
