// The previews of the demo templates in the real browser engine: the first one's official-site
// link and chat link, filled with the demo shop imported, open the stand-in's pages, the chat
// page naming the shop's seller; the item-detail one lays out its matching items whole, in the
// preview and in the copied code.
#include "core/globals.h"
#include "core/paths.h"
#include "core/recordtext.h"
#include "platform/com.h"
#include "platform/gbk.h"
#include "platform/gui/browser.h"
#include "shop_import/gate.h"
#include "shop_import/importstate.h"
#include "shop_import/pagetext.h"
#include "tests/support/demo_preview.h"
#include "tests/support/test_support.h"
#include "tests/webengine/standin_env.h"
#include "tests/webengine/webengine_env.h"
#include "tools/standin/marketplace.h"
#include "tools/standin/standin.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWebEngineView>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace {

const bool g_env = webenginetest::setUpEnvironment();

class PreviewLinksEngine : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        core::setStartupValues();
        platform::com::setRegistryPath((installDir() + QStringLiteral("/classes.reg")).toStdString());
        platform::com::registerServer(LUMETH_LIBRARY);
        gUserName = QStringLiteral("demo");
        gstrUserPath = core::paths::userDir(gUserName);
        QDir().mkpath(core::paths::userTempDir(gstrUserPath));
        gstrUserInfo.ReDim(0, 30); // an account without a site of its own: its site link stays "www.*"
        web.resize(960, 700);
        web.show();
    }
    void TearDown() override
    {
        platform::com::unregisterServer(LUMETH_LIBRARY);
        platform::com::setRegistryPath({});
        AppTest::TearDown();
    }

    // Loads an address and waits for its document; true once it has completed.
    bool load(const QString &address)
    {
        return follow([&] { web.navigate(address); });
    }
    // Runs what starts a navigation and waits for the document it opens.
    bool follow(const std::function<void()> &start)
    {
        bool done = false;
        const QMetaObject::Connection c = QObject::connect(&web, &platform::WebBrowser::documentComplete, [&] { done = true; });
        start();
        webenginetest::waitFor([&] { return done; }, 60000);
        QObject::disconnect(c);
        return done;
    }

    // The demo shop imported as the import window imports it: its pages read from the engine,
    // through the registered page-parser library.
    QString importShop(const QString &typed)
    {
        const shop_import::ShopAddress address = shop_import::CheckShopAddress(typed);
        shop_import::ImportState import;
        const auto read = [&](const QString &url) {
            EXPECT_TRUE(load(url)) << url.toStdString();
            return shop_import::readPageText(web);
        };
        const shop_import::ImportContext context{address.address, address.address, QStringLiteral("stamp"), gUserName};
        EXPECT_EQ(demopreview::importPages(import, context, read), shop_import::ImportState::Start::Paging);
        return import.fileText();
    }

    // A demo template from the catalogue, filled with the shop data.
    static demopreview::FilledPreview filled(const QString &source, const QString &shopData)
    {
        return demopreview::filledPreview(QStringLiteral(STANDIN_DEMO_PAGES) + QStringLiteral("/../templates/") + source, shopData);
    }
    // The preview page of a demo template from the catalogue, filled with the shop data.
    QString previewFile(const QString &source, const QString &shopData) { return filled(source, shopData).file.value_or(QString()); }

    // The request the stand-in answered at a path, as it arrived.
    static std::optional<standin::Request> requestFor(const QString &path)
    {
        for (const standin::Request &r : webEngineStandIn().requests())
            if (r.path == path)
                return r;
        return std::nullopt;
    }

    platform::WebBrowser web;
};

} // namespace

// The preview is a GB2312 page: the engine asks for the chat link with the seller's name in GBK,
// and for the site link "http://www.*.kestrune.example/" with its "*" percent-encoded. Each opens
// its page, not a 404, and the chat page names the seller as the preview does.
TEST_F(PreviewLinksEngine, SiteAndChatLinksOfThePreviewOpenTheirPages)
{
    ASSERT_TRUE(g_env);
    const QString shopData = importShop(standin::newerShopHost());
    ASSERT_TRUE(shopData.contains(QStringLiteral("快乐小王店"))) << shopData.toStdString();
    const QString preview = previewFile(QStringLiteral("home1001.tpl"), shopData);
    ASSERT_FALSE(preview.isEmpty());

    const struct {
        const char *link; // a selector of the link on the preview
        QString path;     // the path the stand-in is asked for
        QString shows;    // what the page it opens shows
    } links[] = {
        {"a[href^=\"http://www.*\"]", QStringLiteral("/"), QStringLiteral("演示页：店铺还没有自己的网站")},
        {"a[href*=\"/webww/ww.php\"]", QStringLiteral("/webww/ww.php"), QStringLiteral("与卖家 快乐小王店 在线交谈")},
    };
    for (const auto &l : links) {
        SCOPED_TRACE(l.link);
        ASSERT_TRUE(load(preview));
        webEngineStandIn().clearRecords();
        // The user's click, in this window rather than a new one.
        const QString click = QStringLiteral("(function () { var a = document.querySelector('%1'); if (!a) return false;"
                                             " a.removeAttribute('target'); a.click(); return true; })()")
                                  .arg(QString::fromLatin1(l.link));
        bool clicked = false;
        ASSERT_TRUE(follow([&] { clicked = web.evaluate(click).toBool(); }));
        ASSERT_TRUE(clicked);
        const QString text = web.documentText();
        EXPECT_TRUE(text.contains(l.shows)) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("404"))) << text.toStdString();

        const std::optional<standin::Request> r = requestFor(l.path);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->status, 200);
        if (l.path == QLatin1String("/")) {
            // The host as the engine writes it, in the request line and the Host header.
            EXPECT_EQ(r->target, QStringLiteral("http://www.%2A.kestrune.example/"));
            EXPECT_EQ(r->headers.value(QStringLiteral("host")), QStringLiteral("www.%2A.kestrune.example"));
            EXPECT_EQ(r->host, QStringLiteral("www.*.kestrune.example"));
        } else {
            // The seller's name in the page's GBK.
            EXPECT_TRUE(r->target.contains(QStringLiteral("touid=")
                                           + QString::fromLatin1(platform::gbk::encode(QStringLiteral("快乐小王店")).toPercentEncoding())))
                << r->target.toStdString();
        }
    }
}

namespace {

// Where the engine lays out the matching items of an item-detail page once every picture has
// come: the items' box, the header of the module after it ("宝贝图片"), and for each item (a
// table cell with a picture) its table row and the rectangle its picture and text cover. Empty while a
// picture is still loading.
const char *const kMatchingItemsLayout = R"((function () {
  var images = Array.prototype.slice.call(document.images);
  if (document.readyState != 'complete' || !images.every(function (i) { return i.complete && i.naturalWidth > 0; }))
    return '';
  var rect = function (r) { return {left: r.left, top: r.top, right: r.right, bottom: r.bottom}; };
  var box = document.getElementById('Collocation_Code');
  var header = Array.prototype.filter.call(document.querySelectorAll('.title'), function (e) {
    return e.textContent == '\u5b9d\u8d1d\u56fe\u7247';
  })[0];
  var items = [];
  if (box)
    Array.prototype.forEach.call(box.querySelectorAll('td'), function (td) {
      if (!td.querySelector('img'))
        return;
      // The range covers the text and the link around the picture, but not the picture itself.
      var content = document.createRange();
      content.selectNodeContents(td);
      var r = rect(content.getBoundingClientRect());
      Array.prototype.forEach.call(td.querySelectorAll('img'), function (i) {
        var p = i.getBoundingClientRect();
        r = {left: Math.min(r.left, p.left), top: Math.min(r.top, p.top), right: Math.max(r.right, p.right), bottom: Math.max(r.bottom, p.bottom)};
      });
      items.push({row: td.parentElement.rowIndex, text: td.textContent, rect: r});
    });
  return JSON.stringify({box: box ? rect(box.getBoundingClientRect()) : null,
                         header: header ? rect(header.getBoundingClientRect()) : null, items: items});
})())";

} // namespace

// The matching items of the item-detail demo template (five, four to a row, the first with a
// reason line the others lack), in its preview and in the code the whole-template copy gives,
// shown in a page of its own, as the engine lays them out at 96 DPI and at 120 DPI (zoom 1.25):
// each item lies whole inside the items' box, above the next module's header, and the items of
// one row start at one height.
TEST_F(PreviewLinksEngine, MatchingItemsOfTheItemDetailDemoStandWholeAndInLine)
{
    ASSERT_TRUE(g_env);
    const demopreview::FilledPreview shown = filled(QStringLiteral("detail2001.tpl"), QString());
    ASSERT_TRUE(shown.file.has_value());
    ASSERT_TRUE(shown.copiedCode.has_value());
    // The copied code as a page that holds nothing else.
    const QString copied = core::paths::join(core::paths::userTempDir(gstrUserPath), QStringLiteral("copied.html"));
    testsupport::writeBytes(copied, (QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>") + *shown.copiedCode
                                     + QStringLiteral("</body></html>"))
                                        .toUtf8());
    const std::pair<const char *, QString> pages[] = {{"preview", *shown.file}, {"copied code", copied}};
    for (const double zoom : {1.0, 1.25})
        for (const auto &[name, page] : pages) {
            const std::string where = std::string(name) + " at zoom " + std::to_string(zoom);
            SCOPED_TRACE(where);
            ASSERT_TRUE(load(page));
            QWebEngineView *view = web.findChild<QWebEngineView *>();
            ASSERT_NE(view, nullptr);
            view->setZoomFactor(zoom);
            QString layout;
            ASSERT_TRUE(webenginetest::waitFor([&] {
                // The page's pixel ratio is the screen's times the zoom once the zoom has reached it.
                if (std::abs(web.evaluate(QStringLiteral("window.devicePixelRatio")).toDouble() - view->devicePixelRatioF() * zoom) > 0.01)
                    return false;
                layout = web.evaluate(QString::fromUtf8(kMatchingItemsLayout)).toString();
                return !layout.isEmpty();
            }));

            const QJsonObject o = QJsonDocument::fromJson(layout.toUtf8()).object();
            ASSERT_TRUE(o.value(QStringLiteral("box")).isObject()) << layout.toStdString();
            ASSERT_TRUE(o.value(QStringLiteral("header")).isObject()) << layout.toStdString();
            const QJsonObject box = o.value(QStringLiteral("box")).toObject();
            const double headerTop = o.value(QStringLiteral("header")).toObject().value(QStringLiteral("top")).toDouble();
            const QJsonArray items = o.value(QStringLiteral("items")).toArray();
            ASSERT_EQ(items.size(), 5) << layout.toStdString();
            std::map<int, double> rowTop; // the top of each row's first item
            for (const QJsonValue &v : items) {
                const QJsonObject item = v.toObject();
                const QJsonObject r = item.value(QStringLiteral("rect")).toObject();
                const double left = r.value(QStringLiteral("left")).toDouble(), top = r.value(QStringLiteral("top")).toDouble();
                const double right = r.value(QStringLiteral("right")).toDouble(), bottom = r.value(QStringLiteral("bottom")).toDouble();
                const std::string what = item.value(QStringLiteral("text")).toString().toStdString();
                EXPECT_GE(left, box.value(QStringLiteral("left")).toDouble()) << what;
                EXPECT_LE(right, box.value(QStringLiteral("right")).toDouble()) << what;
                EXPECT_GE(top, box.value(QStringLiteral("top")).toDouble()) << what;
                EXPECT_LE(bottom, box.value(QStringLiteral("bottom")).toDouble()) << what;
                EXPECT_LE(bottom, headerTop) << what << " reaches under the next header";
                const int row = item.value(QStringLiteral("row")).toInt();
                const auto [first, added] = rowTop.emplace(row, top);
                if (!added) {
                    EXPECT_NEAR(top, first->second, 0.5) << what << " stands apart from the first item of row " << row;
                }
            }
            EXPECT_EQ(rowTop.size(), 2u) << layout.toStdString();
        }
}
