// The browser control over the real Qt WebEngine, offscreen, on local pages.
#include "platform/error.h"
#include "platform/gbk.h"
#include "platform/gui/browser.h"
#include "tests/support/test_support.h"
#include "tests/webengine/standin_env.h"
#include "tests/webengine/webengine_env.h"
#include "tools/standin/marketplace.h"
#include "tools/standin/standin.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <memory>

using namespace platform;

namespace {

const bool g_env = webenginetest::setUpEnvironment();
using webenginetest::waitFor;

class WebEngineBrowser : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(g_env);
        ASSERT_TRUE(dir.isValid());
    }
    QString writePage(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.path() + QLatin1Char('/') + name;
        testsupport::writeBytes(path, bytes);
        return path;
    }
    // Navigates and waits for the document to complete; the address it completed with.
    QString load(WebBrowser &web, const QString &address)
    {
        QString completed;
        bool done = false;
        auto c = QObject::connect(&web, &WebBrowser::documentComplete, [&](const QString &url) {
            completed = url;
            done = true;
        });
        web.navigate(address);
        EXPECT_TRUE(waitFor([&] { return done; })) << "no document-complete for " << address.toStdString();
        QObject::disconnect(c);
        return completed;
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(WebEngineBrowser, ABrowserThatIsNeverShownLoadsItsPagesToo)
{
    // Hidden browser controls read pages as well; the first browser of the process starts the
    // engine without waiting to be painted.
    const QString page = writePage(QStringLiteral("hidden.html"), gbk::encode(QStringLiteral("<p>隐藏</p>")));
    WebBrowser web;
    EXPECT_EQ(load(web, page), page);
    EXPECT_FALSE(web.isVisible());
    EXPECT_EQ(web.documentText(), QStringLiteral("隐藏"));
}

TEST_F(WebEngineBrowser, PagesWithoutCharsetAreReadAsGbk)
{
    // Short texts are where a guess of the character set goes wrong ("啊" in GBK is "가" in EUC-KR).
    const QString shortPage = writePage(QStringLiteral("short.html"), gbk::encode(QStringLiteral("<p>啊</p>")));
    writePage(QStringLiteral("linked.html"), gbk::encode(QStringLiteral("阿啊")));
    const QString withLink = writePage(QStringLiteral("link.html"),
                                       gbk::encode(QStringLiteral("<a id=\"go\" href=\"linked.html\">下一页</a>")));
    const QString utf8 = writePage(QStringLiteral("utf8.html"),
                                   QStringLiteral("<meta charset=\"utf-8\"><p>啊</p>").toUtf8());

    WebBrowser web;
    web.resize(400, 300);
    web.show();
    std::vector<std::pair<int, int>> progress;
    QObject::connect(&web, &WebBrowser::progressChange, [&](int p, int max) { progress.emplace_back(p, max); });
    EXPECT_EQ(load(web, shortPage), shortPage);
    EXPECT_FALSE(web.isBusy());
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), std::make_pair(-1, 100)); // the load's end
    EXPECT_EQ(web.documentText(), QStringLiteral("啊"));
    EXPECT_EQ(web.evaluate(QStringLiteral("document.URL")).toString(), QUrl::fromLocalFile(shortPage).toString());

    // A page reached by a link is read the same way.
    load(web, withLink);
    bool done = false;
    auto c = QObject::connect(&web, &WebBrowser::documentComplete, [&] { done = true; });
    web.evaluate(QStringLiteral("document.getElementById('go').click()"));
    ASSERT_TRUE(waitFor([&] { return done; }));
    QObject::disconnect(c);
    EXPECT_TRUE(web.locationUrl().endsWith(QStringLiteral("/linked.html")));
    EXPECT_EQ(web.documentText(), QStringLiteral("阿啊"));

    // A page that names its character set is read in it.
    load(web, utf8);
    EXPECT_EQ(web.documentText(), QStringLiteral("啊"));
}

TEST_F(WebEngineBrowser, ALocalPageThatCutsShortAnotherLoadReportsItsOwnAddress)
{
    // A window sends its browser to a page while the browser's first load (of a missing file, or
    // of another local page as a window's blank page) is still under way, at different moments of
    // that load: the document completes with the page's own address and origin, never with the
    // engine's data address of the content nor the address of the load cut short. The engine
    // folds some of these loads into the first one and reports only the first one's end.
    const QString page = writePage(QStringLiteral("built.html"), gbk::encode(QStringLiteral("<p>装修页</p>")));
    const QString blank = writePage(QStringLiteral("blank.html"), gbk::encode(QStringLiteral("<p>空白</p>")));
    for (const QString &first : {dir.path() + QStringLiteral("/missing.html"), blank})
        for (int round = 0; round < 2; ++round)
            for (const int wait : {0, 1, 2, 5, 10, 20, 40}) {
                SCOPED_TRACE(first.toStdString() + " after " + std::to_string(wait) + " ms");
                WebBrowser web;
                bool ready = false;
                web.page()->runScript(QStringLiteral("1"), [&](const QVariant &) { ready = true; }); // the page exists
                ASSERT_TRUE(waitFor([&] { return ready; }));
                std::vector<QString> completed;
                QObject::connect(&web, &WebBrowser::documentComplete, [&](const QString &url) { completed.push_back(url); });
                web.navigate(first);
                if (wait > 0)
                    waitFor([] { return false; }, wait);
                web.navigate(page);
                // a busy machine may take its time; only a load end that never comes fails
                EXPECT_TRUE(waitFor([&] { return !completed.empty() && completed.back() == page; }, 120000))
                    << "last completed: " << (completed.empty() ? std::string() : completed.back().left(80).toStdString());
                EXPECT_EQ(web.locationUrl(), page);
                EXPECT_EQ(web.evaluate(QStringLiteral("document.URL")).toString(), QUrl::fromLocalFile(page).toString());
                EXPECT_EQ(web.documentText(), QStringLiteral("装修页"));
            }
}

TEST_F(WebEngineBrowser, AStoppedLoadEndsCutShortAndAPageTheServerLacksFails)
{
    // A marketplace shop's page whose text is there while one of its pictures never comes: the
    // window stops the load once the text is there. The load ends cut short, with the address it
    // was for, which is no failure. An address the server does not have fails.
    standin::StandIn &s = webEngineStandIn();
    const QString shop = QStringLiteral("http://") + standin::newerShopHost();
    s.setPathFault(QStringLiteral("/bao/2001.jpg"), standin::Fault::Stall);
    struct Faults {
        standin::StandIn &s;
        ~Faults() { s.clearFaults(); }
    } faults{s};

    WebBrowser web;
    std::vector<QString> completed;
    QObject::connect(&web, &WebBrowser::documentComplete, [&](const QString &url) { completed.push_back(url); });
    web.navigate(shop);
    ASSERT_TRUE(waitFor([&] { return web.documentText().contains(QStringLiteral("Keeper Wang")); }, 120000));
    ASSERT_TRUE(completed.empty()) << "the load ended although a picture never came";
    EXPECT_TRUE(web.isBusy());
    web.stop();
    ASSERT_TRUE(waitFor([&] { return !completed.empty(); }, 120000));
    EXPECT_EQ(completed, std::vector<QString>{shop + QLatin1Char('/')});
    EXPECT_EQ(web.lastLoadEnd(), LoadEnd::CutShort);
    EXPECT_FALSE(web.loadFailed());
    EXPECT_TRUE(web.lastLoadWasAsked());
    EXPECT_FALSE(web.isBusy());

    completed.clear();
    const QString missing = QStringLiteral("http://") + standin::newerShopHost() + QStringLiteral("/nothing.htm");
    web.navigate(missing);
    ASSERT_TRUE(waitFor([&] { return !completed.empty(); }, 120000));
    EXPECT_EQ(completed, std::vector<QString>{missing});
    EXPECT_EQ(web.lastLoadEnd(), LoadEnd::Failed);
    EXPECT_TRUE(web.loadFailed());
    EXPECT_TRUE(web.lastLoadWasAsked());
}

TEST_F(WebEngineBrowser, RefreshReloadsThePageShownNotTheLocalPageBeforeIt)
{
    // "Refresh" right after sending the browser to a local page read as GBK (as the workspace does
    // after every rebuild) reads that page again. The page links to a page that names its
    // character set; after the link, "Refresh" reads the linked page again, not the local page
    // the browser was sent to.
    const QString linked = writePage(QStringLiteral("named.html"), QStringLiteral("<meta charset=\"utf-8\"><p>第二页</p>").toUtf8());
    const QString start = writePage(QStringLiteral("start.html"),
                                    gbk::encode(QStringLiteral("<a id=\"go\" href=\"named.html\">下一页</a>")));
    WebBrowser web;
    load(web, linked);
    QString completed;
    auto c = QObject::connect(&web, &WebBrowser::documentComplete, [&](const QString &url) { completed = url; });
    web.navigate(start);
    web.execCommand(QStringLiteral("Refresh"));
    ASSERT_TRUE(waitFor([&] { return completed == start && !web.isBusy(); }));
    EXPECT_TRUE(waitFor([&] { return web.documentText() == QStringLiteral("下一页"); }, 60000));
    EXPECT_EQ(web.locationUrl(), start);
    QObject::disconnect(c);

    bool done = false;
    c = QObject::connect(&web, &WebBrowser::documentComplete, [&] { done = true; });
    web.evaluate(QStringLiteral("document.getElementById('go').click()"));
    ASSERT_TRUE(waitFor([&] { return done; }));
    ASSERT_EQ(web.locationUrl(), linked);
    done = false;
    web.execCommand(QStringLiteral("Refresh"));
    ASSERT_TRUE(waitFor([&] { return done; }));
    QObject::disconnect(c);
    EXPECT_EQ(web.locationUrl(), linked);
    EXPECT_EQ(web.documentText(), QStringLiteral("第二页"));
}

TEST_F(WebEngineBrowser, ElementsTextAndEditingCommands)
{
    const QString html = QStringLiteral("<html><head><title>标题</title></head><body>"
                                        "<div id=\"a\">店铺装修 <b>宝贝</b></div><p>第二段</p></body></html>");
    const QString path = writePage(QStringLiteral("page.html"), gbk::encode(html));
    WebBrowser web;
    web.resize(400, 300);
    web.show();
    load(web, path);

    EXPECT_EQ(web.title(), QStringLiteral("标题"));
    EXPECT_EQ(web.documentText(), QStringLiteral("店铺装修 宝贝\n\n第二段"));
    const std::vector<HtmlElement> all = web.elements();
    ASSERT_EQ(all.size(), 7u);
    const QStringList expectedTags{QStringLiteral("HTML"), QStringLiteral("HEAD"), QStringLiteral("TITLE"),
                                   QStringLiteral("BODY"), QStringLiteral("DIV"), QStringLiteral("B"), QStringLiteral("P")};
    for (size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i].tagName, expectedTags[qsizetype(i)]) << i; // document order

    const std::vector<HtmlElement> bold = web.elements(QStringLiteral("b"));
    ASSERT_EQ(bold.size(), 1u);
    EXPECT_EQ(bold[0].tagName, QStringLiteral("B"));
    EXPECT_EQ(bold[0].outerHTML, QStringLiteral("<b>宝贝</b>"));
    EXPECT_EQ(bold[0].innerText, QStringLiteral("宝贝"));
    const std::vector<HtmlElement> divs = web.elements(QStringLiteral("DIV"));
    ASSERT_EQ(divs.size(), 1u);
    EXPECT_EQ(divs[0].outerHTML, QStringLiteral("<div id=\"a\">店铺装修 <b>宝贝</b></div>"));
    EXPECT_EQ(divs[0].innerText, QStringLiteral("店铺装修 宝贝"));
    EXPECT_TRUE(web.elements(QStringLiteral("TABLE")).empty());

    // Editing: the document becomes editable and takes formatting commands.
    web.setEditMode(true);
    web.evaluate(QStringLiteral("var r=document.createRange();r.selectNodeContents(document.querySelector('p'));"
                                "getSelection().removeAllRanges();getSelection().addRange(r);"));
    EXPECT_TRUE(web.execCommand(QStringLiteral("Bold")));
    EXPECT_EQ(web.elements(QStringLiteral("P"))[0].outerHTML, QStringLiteral("<p><b>第二段</b></p>"));
    EXPECT_TRUE(web.execCommand(QStringLiteral("InsertImage"), false, QStringLiteral("pic.jpg")));
    const std::vector<HtmlElement> images = web.elements(QStringLiteral("IMG"));
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].outerHTML, QStringLiteral("<img src=\"pic.jpg\">"));
}

TEST_F(WebEngineBrowser, NewWindowsOpenUnlessTheWindowRefusesThem)
{
    writePage(QStringLiteral("target.html"), QByteArrayLiteral("<html><body>target</body></html>"));
    const QString opener = writePage(QStringLiteral("opener.html"),
                                     QByteArrayLiteral("<html><body><script>window.open('target.html')</script>"
                                                       "</body></html>"));
    const auto browserWindows = [] {
        std::vector<WebBrowser *> found;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                for (WebBrowser *b : w->findChildren<WebBrowser *>())
                    found.push_back(b);
        return found;
    };

    {
        WebBrowser web;
        web.show();
        std::vector<QUrl> asked;
        QObject::connect(&web, &WebBrowser::newWindow, [&](const QUrl &url, bool &cancel) {
            asked.push_back(url);
            cancel = true;
        });
        load(web, opener);
        EXPECT_TRUE(waitFor([&] { return !asked.empty(); }));
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_TRUE(asked[0].path().endsWith(QStringLiteral("/target.html")));
        // A window is made, if at all, in the very step that asks for it: nothing to wait for.
        EXPECT_TRUE(browserWindows().empty()); // refused: nothing new
    }

    WebBrowser web;
    load(web, opener);
    ASSERT_TRUE(waitFor([&] { return browserWindows().size() == 1; }));
    WebBrowser *popup = browserWindows()[0];
    ASSERT_TRUE(waitFor([&] { return popup->locationUrl().endsWith(QStringLiteral("/target.html")) && !popup->isBusy(); }));
    EXPECT_TRUE(waitFor([&] { return popup->documentText() == QStringLiteral("target"); }));
    delete popup->window();
}

TEST_F(WebEngineBrowser, SilentPageRaisesNoDialogs)
{
    const QString path = writePage(QStringLiteral("dialogs.html"),
                                   QByteArrayLiteral("<script>alert('a');var c=confirm('b');"
                                                     "document.title='after '+c;</script>"));
    WebBrowser web;
    web.show();
    web.setSilent(true);
    // A dialog that shows anyway is recorded and closed, so the test cannot hang on it.
    int dialogs = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget *m = QApplication::activeModalWidget()) {
            ++dialogs;
            m->close();
        }
    });
    watch.start(20);
    load(web, path);
    EXPECT_TRUE(waitFor([&] { return web.title() == QStringLiteral("after false"); }));
    EXPECT_EQ(dialogs, 0);
}

namespace {

// A holder that takes the wheel turns that reach it.
class WheelHolder : public QWidget {
public:
    QPoint turned;
    int turns = 0;

protected:
    void wheelEvent(QWheelEvent *e) override
    {
        turned += e->angleDelta();
        ++turns;
        e->accept();
    }
};

} // namespace

TEST_F(WebEngineBrowser, AScrollLockedPageStaysAtItsTopAndHandsTheWheelOn)
{
    const QString page = writePage(QStringLiteral("tall.html"),
                                   "<body style=\"margin:0\"><div style=\"height:3000px\">top</div><a id=\"far\" href=\"#far\">far</a></body>");
    WheelHolder holder;
    holder.resize(400, 300);
    auto *web = new WebBrowser(&holder);
    web->setScrollLocked(true);
    web->setGeometry(0, 0, 400, 300);
    holder.show();
    ASSERT_EQ(load(*web, page), page);
    auto top = [&] { return web->evaluate(QStringLiteral("window.scrollY === 0 && window.scrollX === 0")).toBool(); };
    // no scroll bar takes room in the page
    EXPECT_EQ(web->evaluate(QStringLiteral("window.innerWidth - document.documentElement.clientWidth")).toInt(), 0);

    // a wheel turn over the page reaches the holder, with the page untouched
    QWidget *engine = nullptr;
    for (QWidget *child : web->findChildren<QWidget *>())
        if (child->focusProxy())
            engine = child->focusProxy();
    ASSERT_NE(engine, nullptr);
    QWheelEvent turn(QPointF(50, 50), engine->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(engine, &turn);
    EXPECT_EQ(holder.turns, 1);
    EXPECT_EQ(holder.turned, QPoint(0, -120));
    // a link to an anchor, focus and a script's scroll leave the document at its top
    for (const char *scroll : {"location.hash = '#far'", "document.getElementById('far').focus()", "window.scrollTo(0, 900)"}) {
        web->evaluate(QLatin1String(scroll) + QStringLiteral("; true"));
        // The page puts itself back at its top a moment later (longer on a busy machine).
        EXPECT_TRUE(waitFor(top)) << scroll;
    }

    // unlocked, the page scrolls as any page does
    web->setScrollLocked(false);
    ASSERT_EQ(load(*web, page), page);
    web->evaluate(QStringLiteral("window.scrollTo(0, 900); true"));
    EXPECT_TRUE(waitFor([&] { return !top(); }, 60000));
}

namespace {

// True while a process runs (a process that has ended but is not yet reaped has ended).
bool processRuns(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    return !line.mid(line.lastIndexOf(')') + 2).startsWith('Z');
}

} // namespace

// A page script that works for 15 seconds is answered under the control's default limit, which
// only a page that hangs reaches. A script that never returns runs out with 91 after the limit
// (shortened here); the control then ends while its page is still busy, and nothing of it is left:
// the busy page's process ends, and the engine serves the next page.
TEST_F(WebEngineBrowser, ALongScriptIsAnsweredAndOneThatNeverReturnsRunsOut)
{
    const QString page = writePage(QStringLiteral("busy.html"),
                                   gbk::encode(QStringLiteral("<script>function slow(){var t=Date.now();"
                                                              "while(Date.now()-t<15000){}return 'done'}</script><p>忙</p>")));
    {
        WebBrowser web;
        load(web, page);
        EXPECT_EQ(web.scriptTimeoutMs(), WebBrowser::kScriptHangMs);
        EXPECT_EQ(web.evaluate(QStringLiteral("slow()")).toString(), QStringLiteral("done"));
    }

    auto web = std::make_unique<WebBrowser>();
    load(*web, page);
    auto *view = web->findChild<QWebEngineView *>();
    ASSERT_NE(view, nullptr);
    const qint64 renderer = view->page()->renderProcessPid();
    ASSERT_GT(renderer, 0);
    web->setScriptTimeoutMs(3000);
    try {
        web->evaluate(QStringLiteral("while(true){}"));
        ADD_FAILURE() << "a script that never returns was answered";
    } catch (const VbError &e) {
        EXPECT_EQ(e.number(), 91);
    }
    EXPECT_TRUE(processRuns(renderer)); // still busy with the script
    web.reset();
    EXPECT_TRUE(waitFor([&] { return !processRuns(renderer); })) << "the busy page's process goes on";

    WebBrowser next;
    load(next, page);
    EXPECT_EQ(next.documentText(), QStringLiteral("忙"));
}
