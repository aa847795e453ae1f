// The browser control over a recording fake page.
#include "platform/error.h"
#include "platform/gui/browser.h"
#include "platform/testing/fake_browser.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

using namespace platform;

namespace {

class BrowserTest : public ::testing::Test {
protected:
    fakes::FakeBrowsers browsers;
};

} // namespace

TEST_F(BrowserTest, NavigationTurnsPathsAndAddressesIntoUrls)
{
    WebBrowser web;
    fakes::FakeBrowserPage *page = browsers.last();
    ASSERT_NE(page, nullptr);
    web.navigate(QStringLiteral("/tmp/预览 1.html"));
    web.navigate(QStringLiteral("http://www.kestrune.example/suggest.aspx?u=1&n=张"));
    web.navigate(QStringLiteral("www.kestrune.example/a.html"));
    web.navigate(QString());
    web.navigate(QStringLiteral("file:///tmp/a.html"));
    const std::vector<QUrl> expected{
        QUrl::fromLocalFile(QStringLiteral("/tmp/预览 1.html")),
        QUrl(QStringLiteral("http://www.kestrune.example/suggest.aspx?u=1&n=张")),
        QUrl(QStringLiteral("http://www.kestrune.example/a.html")),
        QUrl(QStringLiteral("about:blank")),
        QUrl(QStringLiteral("file:///tmp/a.html")),
    };
    EXPECT_EQ(page->navigations, expected);
    // A local page is reported by its path.
    EXPECT_EQ(web.locationUrl(), QStringLiteral("/tmp/a.html"));
}

TEST_F(BrowserTest, ProgressAndDocumentComplete)
{
    WebBrowser web;
    fakes::FakeBrowserPage &page = *browsers.last();
    std::vector<std::pair<int, int>> progress;
    QStringList completed;
    QObject::connect(&web, &WebBrowser::progressChange, [&](int p, int max) { progress.emplace_back(p, max); });
    QObject::connect(&web, &WebBrowser::documentComplete, [&](const QString &url) { completed << url; });

    EXPECT_FALSE(web.isBusy());
    web.navigate(QStringLiteral("http://www.kestrune.example/"));
    EXPECT_TRUE(web.isBusy());
    page.progress(0); // a load's start and end are not progress
    page.progress(10);
    page.progress(55);
    page.progress(100);
    EXPECT_TRUE(completed.isEmpty());
    page.finishLoad(false); // a failed load completes too: the page shows the error
    EXPECT_FALSE(web.isBusy());
    EXPECT_TRUE(web.loadFailed());
    const std::vector<std::pair<int, int>> expected{{10, 100}, {55, 100}, {-1, 100}};
    EXPECT_EQ(progress, expected);
    EXPECT_EQ(completed, QStringList{QStringLiteral("http://www.kestrune.example/")});
    // the next load that succeeds clears it
    web.navigate(QStringLiteral("http://www.kestrune.example/b"));
    page.finishLoad();
    EXPECT_FALSE(web.loadFailed());
}

// Each load end names the address its load was for and how it ended: a load cut short is no
// failure, and only the end of the address last asked for counts as the asked load's end, however
// the address is written.
TEST_F(BrowserTest, ALoadEndTellsItsAddressAndHowItEnded)
{
    WebBrowser web;
    fakes::FakeBrowserPage &page = *browsers.last();
    QStringList completed;
    QObject::connect(&web, &WebBrowser::documentComplete, [&](const QString &url) { completed << url; });
    const QUrl blank(QStringLiteral("about:blank"));
    struct Case {
        QString asked;
        QUrl ended;
        LoadEnd how;
        bool failed;
        bool wasAsked;
    } cases[] = {
        {QStringLiteral("http://shop1.example"), blank, LoadEnd::CutShort, false, false},
        {QStringLiteral("http://shop1.example"), blank, LoadEnd::Failed, true, false},
        {QStringLiteral("http://shop1.example"), QUrl(QStringLiteral("http://shop1.example/")), LoadEnd::CutShort, false, true},
        {QStringLiteral("http://shop1.example"), QUrl(QStringLiteral("http://shop1.example/#top")), LoadEnd::Failed, true, true},
        {QStringLiteral("http://shop1.example/a/../list.htm"), QUrl(QStringLiteral("http://shop1.example/list.htm")), LoadEnd::Loaded, false, true},
        {QStringLiteral("http://shop1.example"), QUrl(QStringLiteral("http://shop1.example/index.htm")), LoadEnd::Failed, true, false},
        {QStringLiteral("/tmp/页.html"), QUrl::fromLocalFile(QStringLiteral("/tmp/页.html")), LoadEnd::Loaded, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.asked.toStdString() + " ended " + c.ended.toString().toStdString());
        completed.clear();
        web.navigate(c.asked);
        page.endLoad(c.ended, c.how);
        EXPECT_EQ(completed, QStringList{c.ended.isLocalFile() ? c.ended.toLocalFile() : c.ended.toString()});
        EXPECT_EQ(web.lastLoadEnd(), c.how);
        EXPECT_EQ(web.loadFailed(), c.failed);
        EXPECT_EQ(web.lastLoadWasAsked(), c.wasAsked);
        EXPECT_FALSE(web.isBusy());
    }
}

TEST_F(BrowserTest, RefreshesFoldIntoTheReloadThatIsLoading)
{
    WebBrowser web;
    fakes::FakeBrowserPage &page = *browsers.last();
    int completed = 0;
    QObject::connect(&web, &WebBrowser::documentComplete, [&] { ++completed; });

    // Reloads that are done at once fold nothing.
    web.refresh();
    web.refresh();
    EXPECT_EQ(page.reloads, 2);

    // While one loads, any number of refreshes become one reload after it ends.
    page.holdReloads = true;
    web.refresh();
    for (int i = 0; i < 50; ++i)
        web.refresh();
    EXPECT_EQ(page.reloads, 3);
    page.finishLoad();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(page.reloads, 4);
    page.finishLoad();
    EXPECT_EQ(page.reloads, 4); // nothing was asked for meanwhile

    // A navigation in between: what was folded is dropped with the old page.
    web.refresh();
    web.refresh();
    web.navigate(QStringLiteral("http://www.kestrune.example/"));
    page.finishLoad();
    EXPECT_EQ(page.reloads, 5);
}

TEST_F(BrowserTest, NewWindowsOpenInAWindowOfTheirOwnUnlessRefused)
{
    WebBrowser web;
    web.setSilent(true);
    fakes::FakeBrowserPage &page = *browsers.last();
    EXPECT_TRUE(page.silent);

    std::vector<QUrl> asked;
    bool refuse = true;
    QObject::connect(&web, &WebBrowser::newWindow, [&](const QUrl &url, bool &cancel) {
        asked.push_back(url);
        cancel = refuse;
    });
    const QUrl target(QStringLiteral("http://www.kestrune.example/popup.html"));
    EXPECT_EQ(page.askNewWindow(target), nullptr);
    EXPECT_EQ(browsers.pages.size(), 1u);

    refuse = false;
    BrowserPage *opened = page.askNewWindow(target);
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(browsers.pages.size(), 2u);
    EXPECT_EQ(opened, browsers.last());
    EXPECT_TRUE(browsers.last()->silent); // the new window keeps the opener's silence
    EXPECT_EQ(asked, (std::vector<QUrl>{target, target}));
    QWidget *window = qobject_cast<QWidget *>(opened->parent())->window();
    EXPECT_TRUE(window->isVisible());
    EXPECT_NE(window, web.window());
    delete window;
}

TEST_F(BrowserTest, ReadsTheDocumentThroughScripts)
{
    WebBrowser web;
    fakes::FakeBrowserPage &page = *browsers.last();
    page.answer = [](const QString &script) -> std::optional<QVariant> {
        if (script.contains(QStringLiteral("getElementsByTagName")))
            return QVariantList{QVariantList{QStringLiteral("A"), QStringLiteral("<a href=\"x\">链接</a>"), QStringLiteral("链接")},
                                QVariantList{QStringLiteral("IMG"), QStringLiteral("<img src=\"y\">"), QVariant()}};
        if (script.contains(QStringLiteral("innerText")))
            return QVariant(QStringLiteral("正文"));
        if (script.startsWith(QStringLiteral("document.execCommand")))
            return QVariant(true);
        return QVariant();
    };
    const std::vector<HtmlElement> els = web.elements(QStringLiteral("a'\\"));
    ASSERT_EQ(els.size(), 2u);
    EXPECT_EQ(els[0].tagName, QStringLiteral("A"));
    EXPECT_EQ(els[0].outerHTML, QStringLiteral("<a href=\"x\">链接</a>"));
    EXPECT_EQ(els[0].innerText, QStringLiteral("链接"));
    EXPECT_EQ(els[1].innerText, QString());
    // The tag name travels as a script string, quotes and backslashes escaped.
    EXPECT_TRUE(page.scripts.last().endsWith(QStringLiteral("(\"a'\\\\\")"))) << page.scripts.last().toStdString();
    EXPECT_EQ(web.documentText(), QStringLiteral("正文"));

    EXPECT_TRUE(web.execCommand(QStringLiteral("InsertImage"), false, QStringLiteral("http://img.kestrune.example/\"1\".jpg")));
    EXPECT_EQ(page.scripts.last(),
              QStringLiteral("document.execCommand(\"InsertImage\",false,\"http://img.kestrune.example/\\\"1\\\".jpg\")"));
    web.execCommand(QStringLiteral("Bold"));
    EXPECT_EQ(page.scripts.last(), QStringLiteral("document.execCommand(\"Bold\",false,null)"));

    // Refresh and Stop act on the page itself.
    const qsizetype scripts = page.scripts.size();
    EXPECT_TRUE(web.execCommand(QStringLiteral("Refresh")));
    EXPECT_TRUE(web.execCommand(QStringLiteral("stop")));
    EXPECT_EQ(page.reloads, 1);
    EXPECT_EQ(page.stops, 1);
    EXPECT_EQ(page.scripts.size(), scripts);
}

// A read the page does not answer within the limit (by default one only a hang reaches) fails
// with 91; the page's late answer goes nowhere, the next read gets its own answer, and the
// control ends with answers still owed without harm.
TEST_F(BrowserTest, AReadThatThePageDoesNotAnswerFailsWith91)
{
    auto web = std::make_unique<WebBrowser>();
    fakes::FakeBrowserPage &page = *browsers.last();
    EXPECT_EQ(web->scriptTimeoutMs(), WebBrowser::kScriptHangMs);
    web->setScriptTimeoutMs(30);
    try {
        web->documentHtml();
        FAIL() << "no error";
    } catch (const VbError &e) {
        EXPECT_EQ(e.number(), 91);
        EXPECT_EQ(e.number(), kNoAnswerError);
    }
    page.answerLate(QStringLiteral("late"));
    page.answer = [](const QString &) { return std::optional<QVariant>(QStringLiteral("now")); };
    EXPECT_EQ(web->documentText(), QStringLiteral("now"));
    page.answer = {};
    EXPECT_THROW(web->evaluate(QStringLiteral("1")), VbError);
    web.reset();
    QApplication::processEvents();
}

TEST(BrowserCharset, DeclaredCharsetIsFoundInTheHead)
{
    struct Case {
        QByteArray html;
        bool declared;
    };
    const Case cases[] = {
        {"<html><head><meta charset=\"gb2312\"></head><body>x</body></html>", true},
        {"<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; CHARSET=utf-8\"></HEAD>", true},
        {"\xEF\xBB\xBF<p>x</p>", true},
        {"\xFF\xFE<\0p\0>\0", true},
        {"<html><head><title>t</title></head><body>charset</body></html>", false},
        {"<body><meta charset=\"utf-8\"></body>", false}, // after the body starts: not the page's
        {"<p>\xB0\xA1</p>", false},
        {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(htmlDeclaresCharset(c.html), c.declared) << c.html.toStdString();
}
