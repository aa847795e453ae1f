// The previews of the demo templates in the real browser engine: the first one's official-site
// link and chat link, filled with the demo shop imported, open the stand-in's pages, the chat
// page naming the shop's seller; the item-detail one lays out its matching items, item pictures,
// description and purchase note whole inside their boxes, and its matching and related items
// whole whatever the size of the pictures goods imported from the shop data bring, in the preview
// and in the copied code.
#include "core/globals.h"
#include "core/paths.h"
#include "core/recordtext.h"
#include "core/shopdata.h"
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
#include "workspace/commands/itempictures.h"
#include "workspace/template/templatetext.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRectF>
#include <QWebEngineView>
#include <cmath>
#include <functional>
#include <limits>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

const bool g_env = webenginetest::setUpEnvironment();

// The plain sources of the demo templates of the catalogue.
const QString kTemplates = QStringLiteral(STANDIN_DEMO_PAGES "/../templates/");

// A box of a page that holds a varying number of items, and the header of the module after it or
// the area around it.
struct ItemBox {
    const char *id;               // the box's element
    const char *header;           // the text of the next module's header ("" for none)
    const char *items;            // a selector of the box's items
    bool withPicture;             // only items that show a picture count
    qsizetype count;              // how many items it holds
    const char *within = nullptr; // the element of the area around the box
};

// Where the engine lays out the boxes given as %1 (a JSON array of {id, header, items,
// withPicture, within}) once every picture has come: for each box its rectangle, the rectangle of
// the next module's header (or of the page's foot), that of the area around it, and for each item
// its table row (-1 outside a table), its text (a picture's address), the widest own width of its
// pictures and the rectangle its picture and text cover. Empty while a picture is still loading.
const char *const kBoxesLayout = R"((function (boxes) {
  var images = Array.prototype.slice.call(document.images);
  if (document.readyState != 'complete' || !images.every(function (i) { return i.complete && i.naturalWidth > 0; }))
    return '';
  var rect = function (r) { return {left: r.left, top: r.top, right: r.right, bottom: r.bottom}; };
  var union = function (r, p) {
    return r ? {left: Math.min(r.left, p.left), top: Math.min(r.top, p.top), right: Math.max(r.right, p.right), bottom: Math.max(r.bottom, p.bottom)} : rect(p);
  };
  return JSON.stringify(boxes.map(function (b) {
    var box = document.getElementById(b.id);
    var header = Array.prototype.filter.call(document.querySelectorAll('.title, .foot'), function (e) {
      return e.textContent == b.header;
    })[0];
    var items = [];
    if (box)
      Array.prototype.forEach.call(box.querySelectorAll(b.items), function (e) {
        var pictures = e.tagName == 'IMG' ? [e] : Array.prototype.slice.call(e.querySelectorAll('img'));
        if (b.withPicture && !pictures.length)
          return;
        // The range covers the text and the link around a picture, but not the picture itself.
        var r = null;
        if (e.tagName != 'IMG') {
          var content = document.createRange();
          content.selectNodeContents(e);
          r = rect(content.getBoundingClientRect());
        }
        pictures.forEach(function (i) { r = union(r, i.getBoundingClientRect()); });
        var row = e.closest('tr');
        var natural = Math.max.apply(null, pictures.map(function (i) { return i.naturalWidth; }).concat([0]));
        items.push({row: row ? row.rowIndex : -1, text: e.tagName == 'IMG' ? e.getAttribute('src') : e.textContent, natural: natural, rect: r});
      });
    var within = b.within ? document.getElementById(b.within) : null;
    return {box: box ? rect(box.getBoundingClientRect()) : null, header: header ? rect(header.getBoundingClientRect()) : null,
            within: within ? rect(within.getBoundingClientRect()) : null, items: items};
  }));
})(%1))";

QRectF rectOf(const QJsonValue &v)
{
    const QJsonObject r = v.toObject();
    return QRectF(QPointF(r.value(QStringLiteral("left")).toDouble(), r.value(QStringLiteral("top")).toDouble()),
                  QPointF(r.value(QStringLiteral("right")).toDouble(), r.value(QStringLiteral("bottom")).toDouble()));
}

// The engine lays edges out in steps of 1/64 pixel; at a fractional zoom the same edge can come
// back a rounding apart, which is no overlap.
constexpr double kLayoutStep = 1.0 / 64;

// The items of a measured box, each lying whole inside the box and above the next module's header;
// the box inside its area.
QJsonArray expectItemsInside(const ItemBox &b, const QJsonObject &measured)
{
    SCOPED_TRACE(b.id);
    const QString text = QString::fromUtf8(QJsonDocument(measured).toJson(QJsonDocument::Compact));
    EXPECT_TRUE(measured.value(QStringLiteral("box")).isObject()) << text.toStdString();
    const QRectF box = rectOf(measured.value(QStringLiteral("box")));
    double headerTop = std::numeric_limits<double>::max();
    if (*b.header) {
        EXPECT_TRUE(measured.value(QStringLiteral("header")).isObject()) << text.toStdString();
        headerTop = rectOf(measured.value(QStringLiteral("header"))).top();
    }
    if (b.within) {
        EXPECT_TRUE(measured.value(QStringLiteral("within")).isObject()) << text.toStdString();
        const QRectF area = rectOf(measured.value(QStringLiteral("within")));
        EXPECT_TRUE(box.left() >= area.left() - kLayoutStep && box.right() <= area.right() + kLayoutStep
                    && box.top() >= area.top() - kLayoutStep && box.bottom() <= area.bottom() + kLayoutStep)
            << "the box leaves its area " << b.within << ": " << text.toStdString();
    }
    const QJsonArray items = measured.value(QStringLiteral("items")).toArray();
    EXPECT_EQ(items.size(), b.count) << text.toStdString();
    EXPECT_LE(box.bottom(), headerTop + kLayoutStep) << "the box reaches under the next header";
    for (const QJsonValue &v : items) {
        const QRectF r = rectOf(v.toObject().value(QStringLiteral("rect")));
        const std::string what = v.toObject().value(QStringLiteral("text")).toString().toStdString();
        EXPECT_GE(r.left(), box.left() - kLayoutStep) << what;
        EXPECT_LE(r.right(), box.right() + kLayoutStep) << what;
        EXPECT_GE(r.top(), box.top() - kLayoutStep) << what;
        EXPECT_LE(r.bottom(), box.bottom() + kLayoutStep) << what;
        EXPECT_LE(r.bottom(), headerTop + kLayoutStep) << what << " reaches under the next header";
    }
    return items;
}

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
        return demopreview::filledPreview(kTemplates + source, shopData);
    }
    // The preview page of a demo template from the catalogue, filled with the shop data.
    QString previewFile(const QString &source, const QString &shopData) { return filled(source, shopData).file.value_or(QString()); }

    // When pictures are asked for (see testsupport::saveShot), keeps one of the page as shown with
    // each box's module at the top, once every picture is decoded and the view's frame has stopped
    // changing (scrolling pictures stopped where they stand).
    void keepShots(const QString &name, const std::vector<ItemBox> &boxes)
    {
        if (qEnvironmentVariableIsEmpty("KESTRUNE_SHOTS"))
            return;
        for (const ItemBox &b : boxes) {
            SCOPED_TRACE(b.id);
            const QString scroll = QStringLiteral("(function () { var b = document.getElementById('%1'); if (!b) return false;"
                                                  " var m = b.parentElement; window.scrollTo(0, m.getBoundingClientRect().top + window.scrollY);"
                                                  " Array.prototype.forEach.call(document.querySelectorAll('marquee'), function (q) { q.stop(); });"
                                                  " window.__shown = false; Promise.all(Array.prototype.map.call(document.images, function (i) {"
                                                  " return i.decode().catch(function () { return 0; }); })).then(function () {"
                                                  " requestAnimationFrame(function () { requestAnimationFrame(function () { window.__shown = true; }); }); });"
                                                  " return true; })()")
                                       .arg(QLatin1String(b.id));
            ASSERT_TRUE(web.evaluate(scroll).toBool());
            ASSERT_TRUE(webenginetest::waitFor(
                [&] { return testsupport::pageHolds([&] { return web.evaluate(QStringLiteral("window.__shown === true")).toBool(); }); }));
            // The view takes the engine's frames a little after the page has painted them.
            QImage last;
            int alike = 0;
            ASSERT_TRUE(webenginetest::waitFor([&] {
                QImage next = web.grab().toImage();
                alike = next == last ? alike + 1 : 0;
                last = std::move(next);
                return alike >= 10;
            }));
            testsupport::saveShot(&web, name + QLatin1Char('-') + QLatin1String(b.id));
        }
    }

    // A demo template filled as the catalogue fills it (with the given shop data), in its preview
    // and in the code its copy gives (the whole-template copy of an item-detail page, else each
    // custom area's copy that holds the first box), shown in a page of its own, as the engine lays
    // them out at 96 DPI and at 120 DPI (zoom 1.25): for each zoom and page, what measure makes of
    // the layout of the given boxes, in their order. A picture of each page is kept under the given
    // name.
    void forEachLayout(const QString &tpl, const std::vector<ItemBox> &boxes, const QString &shot,
                       const std::function<void(const QJsonArray &)> &measure, const QString &shopData = QString())
    {
        const demopreview::FilledPreview shown = demopreview::filledPreviewOfText(tpl, shopData);
        ASSERT_TRUE(shown.file.has_value());
        std::vector<std::pair<std::string, QString>> pages = {{"preview", *shown.file}};
        // Each copied code as a page that holds nothing else.
        const auto copiedPage = [&](const std::string &name, const QString &code) {
            const QString file = core::paths::join(core::paths::userTempDir(gstrUserPath),
                                                   QStringLiteral("copied-%1.html").arg(pages.size()));
            testsupport::writeBytes(file, (QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>") + code
                                           + QStringLiteral("</body></html>"))
                                              .toUtf8());
            pages.emplace_back(name, file);
        };
        if (shown.copiedCode)
            copiedPage("copied code", *shown.copiedCode);
        for (std::size_t k = 0; k < shown.copiedAreas.size(); ++k)
            if (shown.copiedAreas[k].contains(QStringLiteral("id=\"%1\"").arg(QLatin1String(boxes.front().id))))
                copiedPage("copied area " + std::to_string(k), shown.copiedAreas[k]);
        ASSERT_GE(pages.size(), 2u) << "no copy holds " << boxes.front().id;
        QJsonArray asked;
        for (const ItemBox &b : boxes)
            asked.append(QJsonObject{{QStringLiteral("id"), QString::fromLatin1(b.id)},
                                     {QStringLiteral("header"), QString::fromUtf8(b.header)},
                                     {QStringLiteral("items"), QString::fromLatin1(b.items)},
                                     {QStringLiteral("withPicture"), b.withPicture},
                                     {QStringLiteral("within"), QString::fromLatin1(b.within ? b.within : "")}});
        const QString script = QString::fromUtf8(kBoxesLayout).arg(QString::fromUtf8(QJsonDocument(asked).toJson(QJsonDocument::Compact)));
        for (const double zoom : {1.0, 1.25})
            for (const auto &[name, page] : pages) {
                SCOPED_TRACE(name + " at zoom " + std::to_string(zoom));
                ASSERT_TRUE(load(page));
                QWebEngineView *view = web.findChild<QWebEngineView *>();
                ASSERT_NE(view, nullptr);
                view->setZoomFactor(zoom);
                QString layout;
                ASSERT_TRUE(webenginetest::waitFor([&] {
                    return testsupport::pageHolds([&] {
                        // The page's pixel ratio is the screen's times the zoom once the zoom has reached it.
                        if (std::abs(web.evaluate(QStringLiteral("window.devicePixelRatio")).toDouble() - view->devicePixelRatioF() * zoom)
                            > 0.01)
                            return false;
                        layout = web.evaluate(script).toString();
                        return !layout.isEmpty();
                    });
                }));
                keepShots(QStringLiteral("%1-%2-%3").arg(shot, QString::fromStdString(name).replace(u' ', u'-')).arg(zoom), boxes);
                const QJsonArray measured = QJsonDocument::fromJson(layout.toUtf8()).array();
                ASSERT_EQ(measured.size(), qsizetype(boxes.size())) << layout.toStdString();
                measure(measured);
            }
    }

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

// The matching items of the item-detail demo template (five, four to a row, the first with a
// reason line the others lack): each item lies whole inside the items' box, above the next
// module's header, and the items of one row start at one height.
TEST_F(PreviewLinksEngine, MatchingItemsOfTheItemDetailDemoStandWholeAndInLine)
{
    ASSERT_TRUE(g_env);
    const ItemBox matching{"Collocation_Code", "宝贝图片", "td", true, 5};
    forEachLayout(demopreview::templateText(kTemplates + QStringLiteral("detail2001.tpl")), {matching},
                  QStringLiteral("matching-items"), [&](const QJsonArray &measured) {
                      std::map<int, double> rowTop; // the top of each row's first item
                      for (const QJsonValue &v : expectItemsInside(matching, measured.at(0).toObject())) {
                          const QJsonObject item = v.toObject();
                          const double top = rectOf(item.value(QStringLiteral("rect"))).top();
                          const int row = item.value(QStringLiteral("row")).toInt();
                          const auto [first, added] = rowTop.emplace(row, top);
                          if (!added) {
                              EXPECT_NEAR(top, first->second, 0.5) << item.value(QStringLiteral("text")).toString().toStdString()
                                                                   << " stands apart from the first item of row " << row;
                          }
                      }
                      EXPECT_EQ(rowTop.size(), 2u);
                  });
}

// The item-detail demo template with three item pictures (each with its description, the last
// added to the two the demo has), a description of twelve paragraphs and a purchase note of eight:
// every picture, description line and paragraph lies inside its box and above the next module's
// header, however far past the box's height in the editing view its items reach.
TEST_F(PreviewLinksEngine, ItemPicturesDescriptionAndNoteGrowTheirBoxes)
{
    ASSERT_TRUE(g_env);
    QString tpl = demopreview::templateText(kTemplates + QStringLiteral("detail2001.tpl"));
    const std::optional<QStringList> fields = workspace::GoodsPicFields(tpl);
    ASSERT_TRUE(fields.has_value());
    ASSERT_TRUE(workspace::ListItems(fields->value(1)).value(2).isEmpty()) << "the demo has two pictures";
    const QString third = QStringLiteral("http://img.kestrune.example/g/m0.jpg");
    tpl = workspace::WithGoodsPicFields(tpl, {{1, workspace::WithListItem(fields->value(1), 2, third)},
                                              {2, workspace::WithListItem(fields->value(2), 2, QStringLiteral("细节"))},
                                              {3, workspace::WithListItem(fields->value(3), 2, QStringLiteral("160,160"))}});
    ASSERT_TRUE(workspace::GoodsPicFields(tpl)->value(1).contains(third));
    // The description and the note, each one paragraph in the demo, written twelve and eight times over.
    for (const auto &[paragraph, times] : {std::pair{"手工拉坯的紫砂茶壶", 12}, std::pair{"宝贝均为手工制作", 8}}) {
        const QString start = QStringLiteral("<p style=\"font-size:14px;line-height:24px\">") + QString::fromUtf8(paragraph);
        const qsizetype at = tpl.indexOf(start);
        ASSERT_GE(at, 0) << paragraph;
        const QString whole = tpl.mid(at, tpl.indexOf(QStringLiteral("</p>"), at) + 4 - at);
        tpl.replace(whole, whole.repeated(times));
    }
    // A window tall enough to show each box whole, with the header after it, in the pictures kept.
    web.resize(960, 2600);
    const std::vector<ItemBox> boxes = {{"BBPic_Code", "宝贝描述", "img, font", false, 6},
                                        {"BBText_Code", "购买须知", "p", false, 12},
                                        {"Notes_Code", "相关宝贝", "p", false, 8}};
    forEachLayout(tpl, boxes, QStringLiteral("item-detail-boxes"), [&](const QJsonArray &measured) {
        for (std::size_t k = 0; k < boxes.size(); ++k)
            expectItemsInside(boxes[k], measured.at(qsizetype(k)).toObject());
    });
}

// The matching and the related items of the item-detail demo template, the first four slots of
// each filled with goods imported from the demo shop's data as the item picker hands them over,
// whose pictures are 240 x 240 where the demo's own are 160 x 160: every item, picture and text,
// lies whole inside its box, in the preview and in the copied code, at both zooms.
TEST_F(PreviewLinksEngine, ItemsImportedFromTheShopDataStandWholeInTheirRows)
{
    ASSERT_TRUE(g_env);
    const QString shopData = importShop(standin::newerShopHost());
    const StrArray goods = core::shopdata::ReadGoods(shopData);
    ASSERT_EQ(goods.dims(), 2);
    ASSERT_GE(goods.rows(), 4);
    namespace sd = core::shopdata;
    QString tpl = demopreview::templateText(kTemplates + QStringLiteral("detail2001.tpl"));
    for (const QString &section : {QStringLiteral("HTML_Collocation_Goods"), QStringLiteral("HTML_Similar_Goods")}) {
        const QString record = workspace::SectionText(tpl, section);
        ASSERT_FALSE(record.isEmpty()) << section.toStdString();
        workspace::RecordEdit edit(record);
        for (qsizetype k = 0; k < 4; ++k) {
            const std::pair<int, int> fields[] = {{5, sd::colSellUrl}, {6, sd::colPicture}, {7, sd::colName}, {8, sd::colPrice}};
            for (const auto &[field, column] : fields)
                edit.setItem(field, k, goods.value(k, column));
        }
        tpl = workspace::ReplaceBlock(tpl, workspace::SectionStart(section), workspace::SectionEnd(section), record, edit.text());
    }
    // Five matching items (the demo's fifth kept) over two rows, and four related items in one.
    const std::vector<ItemBox> boxes = {{"Collocation_Code", "宝贝图片", "td", true, 5},
                                        {"Similar_Code", "感谢您的光临，祝您购物愉快！", "td", true, 4}};
    web.resize(960, 1200);
    forEachLayout(
        tpl, boxes, QStringLiteral("imported-items"),
        [&](const QJsonArray &measured) {
            int large = 0;
            for (std::size_t k = 0; k < boxes.size(); ++k)
                for (const QJsonValue &v : expectItemsInside(boxes[k], measured.at(qsizetype(k)).toObject()))
                    if (v.toObject().value(QStringLiteral("natural")).toInt() == 240)
                        ++large;
            EXPECT_EQ(large, 8) << "the imported goods show pictures of 240 x 240";
        },
        shopData);
}

// The goods slots of the shop-home demo templates filled with the demo shop's data as the catalogue
// fills them, whose pictures are 240 x 240: each item, picture and text, lies whole inside its
// slot and each slot inside its area, in the preview and in the code the copy of that area gives,
// at both zooms.
TEST_F(PreviewLinksEngine, GoodsSlotsFilledFromTheShopDataStandWholeInTheirAreas)
{
    ASSERT_TRUE(g_env);
    const QString shopData = importShop(standin::newerShopHost());
    const struct {
        const char *source;
        std::vector<ItemBox> boxes;
    } templates[] = {
        {"home1001.tpl",
         {{"Goods_Code0", "", ".goods", true, 1, "Custom_Right_Code1"},
          {"Goods_Code1", "", ".goods", true, 1, "Custom_Right_Code1"},
          {"Goods_Code2", "", ".goods", true, 1, "Custom_Right_Code1"}}},
        {"home1002.tpl",
         {{"Goods_Code0", "", ".goods", true, 1, "Custom_WP_Code1"}, {"Goods_Code1", "", ".goods", true, 1, "Custom_WP_Code1"}}},
    };
    web.resize(960, 1000);
    for (const auto &t : templates) {
        SCOPED_TRACE(t.source);
        forEachLayout(
            demopreview::templateText(kTemplates + QLatin1String(t.source)), t.boxes,
            QStringLiteral("goods-slots-%1").arg(QLatin1String(t.source).chopped(4)),
            [&](const QJsonArray &measured) {
                for (std::size_t k = 0; k < t.boxes.size(); ++k)
                    for (const QJsonValue &v : expectItemsInside(t.boxes[k], measured.at(qsizetype(k)).toObject()))
                        EXPECT_EQ(v.toObject().value(QStringLiteral("natural")).toInt(), 240) << "a goods picture of the shop data";
            },
            shopData);
    }
}
