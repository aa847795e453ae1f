/*
 * Serves a fake marketplace on a StandIn: installMarketplace registers handlers by host
 * (setHostRoute) and by path (setRoute), and each handler builds its HTML from fixed strings or
 * draws a one-colour picture on request. All hosts are built from the marketplace domains declared
 * in the page-parser library, so the pages carry the same hostnames that library works with. The
 * goods ids used in the shop pages, in itemIds() and in the picture routes have to agree, or a
 * page links to a picture or item that answers 404. Nothing here keeps state between requests.
 */
#include "tools/standin/marketplace.h"

#include "page_parser/market.h"
#include "tools/standin/standin.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QUrl>

namespace standin {

namespace {

QString domain()
{
    // The constant is a UTF-16 array, so it is converted with its length given explicitly, on
    // every call.
    return QString::fromUtf16(lumeth::market::kDomain.data(), qsizetype(lumeth::market::kDomain.size()));
}
QString pictureDomain()
{
    return QString::fromUtf16(lumeth::market::kPictureDomain.data(), qsizetype(lumeth::market::kPictureDomain.size()));
}

Reply html(const QString &text)
{
    // Only the content type and body are set; the status stays at Reply's default.
    Reply r;
    r.contentType = "text/html; charset=utf-8";
    r.body = text.toUtf8();
    return r;
}

Reply notFound()
{
    // No content type is set here, only the status and a short body.
    Reply r;
    r.status = 404;
    r.body = "<html><body>404 Not Found</body></html>";
    return r;
}

int pageOf(const Request &req, const QString &key)
{
    // A missing or non-numeric value reads as 0, so "pageNo=abc", "pageNo=0" and "pageNo=-4" all
    // give page 1.
    const int n = req.queryValue(key).toInt();
    return n < 1 ? 1 : n;
}

QString page(const QString &title, const QString &body)
{
    // The title and body go in unescaped, so callers escape anything taken from the request, as
    // sampleShopPage and the web chat route do.
    return QStringLiteral("<html><head><meta charset=\"utf-8\"><title>") + title + QStringLiteral("</title></head><body>")
        + body + QStringLiteral("</body></html>");
}

// ----- the newer layout ---------------------------------------------------------------------------

QString newerItem(int id, const QString &name, const QString &price)
{
    const QString link = QStringLiteral("//item.") + domain() + QStringLiteral("/item.htm?id=") + QString::number(id);
    // `.arg(id)` fills both `%1` slots (data-id and the image name), and the four-argument call
    // then fills `%2` to `%5`. For id 3001 the image is //img.<domain>/bao/3001.jpg, which
    // installMarketplace serves as a goods picture.
    return QStringLiteral("<dl class=\"item \" data-id=\"%1\"><dt class=\"photo\"><a href=\"%2\" target=\"_blank\">"
                          "<img alt=\"%3\" src=\"//img.%4/bao/%1.jpg\"></a></dt><dd class=\"detail\">"
                          "<a class=\"item-name\" href=\"%2\" target=\"_blank\">%3</a><div class=\"attribute\">"
                          "<div class=\"cprice-area\"><span class=\"symbol\">￥</span><span class=\"c-price\">%5</span>"
                          "</div></div></dd></dl>")
        .arg(id)
        .arg(link, name, domain(), price);
}

Reply newerHome()
{
    const QString d = domain();
    // This page has one goods item, 2001, and unlike the list pages its links are absolute http
    // ones. Every `%1` becomes the domain.
    return html(page(QStringLiteral("首页-Happy Shop-淘宝网"),
                     QStringLiteral("<div class=\"shop-header\"><div class=\"shop-name\"><span class=\"title\" title=\"shopkeeper\">Keeper Wang</span>"
                                    "<span class=\"ww-light\" data-nick=\"快乐小王店\" data-display=\"inline\"></span></div>"
                                    "<div class=\"shop-rank\"><a href=\"http://rate.%1/user-rate-8f3a2.htm\" target=\"_blank\">rank</a></div>"
                                    "<a class=\"shop-collect iconfont J_TCollectShop J_TGoldlog\" href=\"//favorite.%1/popup/add_collection.htm?id=123456&amp;itemtype=0\" target=\"_blank\">Favourite</a></div>"
                                    "<div class=\"shop-goods\"><div class=\"item\" data-id=\"2001\">"
                                    "<a class=\"pic\" href=\"http://item.%1/item.htm?id=2001\" target=\"_blank\"><img src=\"http://img.%1/bao/2001.jpg\"></a>"
                                    "<a class=\"name\" href=\"http://item.%1/item.htm?id=2001\" target=\"_blank\">Green Tea 500g</a>"
                                    "<div class=\"attribute\"><span class=\"symbol\">￥</span><span class=\"c-price\">15.00</span></div></div></div>")
                         .arg(d)));
}

Reply newerList(const Request &req)
{
    const int n = pageOf(req, QStringLiteral("pageNo"));
    // Only pages 1 to 3 exist, so pageNo=4 and higher get a 404.
    if (n > 3)
        return notFound();
    // The `&` is written as `&amp;` because the link ends up inside an href attribute.
    const QString base = QStringLiteral("//") + newerShopHost() + QStringLiteral("/search.htm?search=y&amp;pageNo=");
    QString pager = QStringLiteral("<div class=\"pagination\">");
    for (int i = 1; i <= 3; ++i)
        pager += i == n ? QStringLiteral("<a class=\"page-cur\">%1</a>").arg(i)
                        : QStringLiteral("<a class=\"J_SearchAsync\" href=\"%1%2#anchor\">%2</a>").arg(base).arg(i);
    pager += QStringLiteral("<span class=\"page-info\">%1/3</span></div>").arg(n);
    // Page n shows ids 3000+2n-1 and 3000+2n, so the three pages cover 3001 to 3006. For n=2 that
    // is "Cup 3" at "12.50" and "Bowl 4" at "22.00".
    const QString goods = newerItem(3000 + 2 * n - 1, QStringLiteral("Cup %1").arg(2 * n - 1), QStringLiteral("1%1.50").arg(n))
        + newerItem(3000 + 2 * n, QStringLiteral("Bowl %1").arg(2 * n), QStringLiteral("2%1.00").arg(n));
    return html(page(QStringLiteral("Happy Shop 宝贝列表-淘宝网"), pager + QStringLiteral("<div class=\"shop-hesper-bd\">") + goods + QStringLiteral("</div>")));
}

// ----- an older layout ----------------------------------------------------------------------------

QString olderListItem(int id, const QString &name, const QString &price)
{
    // `.arg(domain())` fills `%1`, `.arg(id)` fills `%2`, and the last call fills `%3` to `%6`.
    // `%6` puts 120 spaces after each item. Pictures here use the uploaded path on the picture
    // domain, not the marketplace domain.
    return QStringLiteral("<div class=\"item\"><a href=\"http://item.%1/item.htm?id=%2&amp;from=list\" target=\"_blank\">"
                          "<img src=\"http://img01.%3/bao/uploaded/%2.jpg\"></a><div class=\"desc\">"
                          "<a href=\"http://item.%1/item.htm?id=%2&amp;from=list\" target=\"_blank\">%4</a></div>"
                          "<div class=\"price\"><strong>%5元</strong></div></div>%6")
        .arg(domain())
        .arg(id)
        .arg(pictureDomain(), name, price, QString(120, QLatin1Char(' ')));
}

Reply olderHome()
{
    const QString d = domain();
    // The 400-space filler is placed once before the goods block and twice after it.
    const QString filler(400, QLatin1Char(' '));
    // The price "88.00" sits in a bare div after 60 spaces, with 元 outside the strong element,
    // unlike the list items.
    const QString block = QStringLiteral("<div class=\"item\"><div class=\"pic\"><a href=\"http://item.%1/item.htm?id=5001\" target=\"_blank\">"
                                         "<img src=\"http://img01.%2/bao/uploaded/5001.jpg\"></a></div><div class=\"desc\">"
                                         "<a href=\"http://item.%1/item.htm?id=5001\" target=\"_blank\">Old Lamp</a></div>%3"
                                         "<div><strong>88.00</strong>元</div></div>")
                              .arg(d, pictureDomain(), QString(60, QLatin1Char(' ')));
    // The header links point to the oldkeeper, rate and favorite hosts, all of which
    // installMarketplace serves.
    return html(page(QStringLiteral("首页-Old Shop-- 淘宝网"),
                     QStringLiteral("<div>本店所使用旺铺版本：标准版</div>"
                                    "<a class=\"hcard fn\" href=\"http://oldkeeper.%1/\">OldKeeper</a>"
                                    "<a href=\"http://rate.%1/user-rate-OLD1.htm\">信用</a>"
                                    "<a href=\"http://favorite.%1/add?id=77\">点击收藏</a>")
                             .arg(d)
                         + filler + block + filler + filler));
}

Reply olderList(const Request &req)
{
    const int n = pageOf(req, QStringLiteral("pageNum"));
    // This layout has two pages, chosen by pageNum, so page 3 and up give a 404.
    if (n > 2)
        return notFound();
    // Pager links here are absolute http ones, where the newer layout uses protocol-relative
    // links.
    const QString link = QStringLiteral("http://") + olderShopHost() + QStringLiteral("/search.htm?search=y&amp;pageNum=");
    QString pager;
    for (int i = 1; i <= 2; ++i)
        pager += i == n ? QStringLiteral("<a class=\"page-cur\">%1</a>").arg(i)
                        : QStringLiteral("<a href=\"%1%2\">%2</a>").arg(link).arg(i);
    // The page-info counter goes before the page links, the reverse of the newer layout's order.
    pager = QStringLiteral("<span class=\"page-info\">%1/2</span>").arg(n) + pager;
    // For n=1 this gives 6001 "Old Cup 1" at "31.00" and 6002 "Old Bowl 2" at "41.00". The two
    // pages cover 6001 to 6004.
    const QString goods = olderListItem(6000 + 2 * n - 1, QStringLiteral("Old Cup %1").arg(2 * n - 1), QStringLiteral("3%1.00").arg(n))
        + olderListItem(6000 + 2 * n, QStringLiteral("Old Bowl %1").arg(2 * n), QStringLiteral("4%1.00").arg(n));
    return html(page(QStringLiteral("Old Shop 淘宝网"), pager + goods));
}

// ----- the sample shop of the demo templates -----------------------------------------------------

// The hosts of the sample shop that the demo templates link to before the owner's shop data
// replaces the links. The item-detail demo template names it under a second domain.
QStringList sampleShopHosts() { return {QStringLiteral("shop0.") + domain(), QStringLiteral("shop0.market.example")}; }

// Its home page at "/" and a page for every ".htm" address under it.
Reply sampleShopPage(const Request &req)
{
    // Any path other than "/" that ends in ".htm" gets a page, and the path is escaped before it
    // is echoed back.
    if (req.path == QLatin1String("/"))
        return html(page(QStringLiteral("示例店铺"), QStringLiteral("<h2>示例店铺</h2><p>演示页：模板里示例店铺的首页。</p>")));
    if (!req.path.endsWith(QLatin1String(".htm")))
        return notFound();
    return html(page(QStringLiteral("示例店铺"), QStringLiteral("<h2>示例店铺</h2><p>演示页：模板里的示例链接 %1。</p><p><a href=\"/\">示例店铺首页</a></p>")
                                                     .arg(req.path.toHtmlEscaped())));
}

// ----- item pages ---------------------------------------------------------------------------------

constexpr int kPicturesPerItem = 5;

QList<int> itemIds()
{
    // The five single items plus 3001–3006 plus 6001–6004 make 15 ids. This list decides both
    // which item pages exist and which pictures get routes.
    QList<int> ids{2001, 5001, kItemReaderDemo, kItemMissingPicture, kItemWithoutThumbnails};
    for (int i = 1; i <= 6; ++i)
        ids << 3000 + i;
    for (int i = 1; i <= 4; ++i)
        ids << 6000 + i;
    return ids;
}

QString picturePath(int id, int k) { return QStringLiteral("/bao/uploaded/i1/%1_%2.jpg").arg(id).arg(k); }

// The pictures of the other items that an item page shows in a strip.
constexpr int kRelatedPictures = 2;
QString relatedPicturePath(int k) { return QStringLiteral("/bao/uploaded/i2/other_%1.jpg").arg(k); }

QString thumbnail(const QString &address)
{
    // The thumbnail suffix is appended to the full picture address, while routes exist only for
    // the full-size paths.
    return QStringLiteral("<li><a href=\"#\"><img src=\"") + address + QStringLiteral("_50x50.jpg\"></a></li>");
}

Reply itemPage(const Request &req)
{
    const int id = req.queryValue(QStringLiteral("id")).toInt();
    // The host must match itemHost() exactly. A missing id reads as 0, which is not in the list,
    // so it gets a 404.
    if (req.host != itemHost() || !itemIds().contains(id))
        return notFound();
    // The detail header is padded with 240 dashes.
    const QString filler = QStringLiteral("<div class=\"tb-detail-hd\"><h3>Item %1</h3><p>%2</p></div>")
                               .arg(id)
                               .arg(QString(240, QLatin1Char('-')));
    QString gallery;
    // For item 7000 the whole thumbnail list and the related strip are left out.
    if (id != kItemWithoutThumbnails) {
        gallery = QStringLiteral("<ul class=\"tb-thumb\">");
        // the first picture is met first on the marketplace's own host, then on the picture host
        gallery += thumbnail(QStringLiteral("http://img.") + domain() + picturePath(id, 1));
        // With five pictures this gives 11 thumbnails: picture 1 from img.<domain>, then pictures
        // 1 to 5 twice each through itemPictureUrl.
        for (int round = 0; round < 2; ++round)
            for (int k = 1; k <= kPicturesPerItem; ++k)
                gallery += thumbnail(itemPictureUrl(id, k));
        gallery += QStringLiteral("</ul><div class=\"related\">");
        for (int k = 1; k <= kRelatedPictures; ++k)
            gallery += QStringLiteral("<img src=\"http://img02.%1%2_60x60.jpg\">").arg(pictureDomain(), relatedPicturePath(k));
        gallery += QStringLiteral("</div>");
    }
    return html(page(QStringLiteral("Item %1-淘宝网").arg(id), filler + gallery));
}

// A picture of one colour, as a reply in the format given ("JPEG" or "PNG").
Reply pictureReply(QSize size, const QColor &colour, const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 85);
    Reply r;
    // The content type comes from the format name: "JPEG" gives "image/jpeg" and "PNG" gives
    // "image/png".
    r.contentType = QByteArray("image/") + QByteArray(format).toLower();
    r.body = buffer.data();
    return r;
}

Reply picture(int id, int k)
{
    // Picture k is (100+20k) x 80, and its hue depends on both id and k. For example, id 2001 with
    // k=1 gives a 120 x 80 picture with hue (74037+60) % 360 = 297.
    return pictureReply(QSize(100 + 20 * k, 80), QColor::fromHsv((id * 37 + k * 60) % 360, 160, 220), "JPEG");
}

// The goods pictures the shops' home and list pages show: a square in the item's own colour.
Reply goodsPicture(int id) { return pictureReply(QSize(240, 240), QColor::fromHsv((id * 53) % 360, 140, 230), "JPEG"); }

} // namespace

QString itemHost() { return QStringLiteral("item.") + domain(); }
QString itemPageUrl(int id) { return QStringLiteral("http://") + itemHost() + QStringLiteral("/item.htm?id=") + QString::number(id); }
QString itemPictureUrl(int id, int k)
{
    // The host number cycles with k: pictures 1, 2, 3, 4 and 5 go to img02, img03, img04, img01
    // and img02. The picture handlers ignore the host, so each of these addresses reaches the same
    // route.
    return QStringLiteral("http://img0%1.").arg(k % 4 + 1) + pictureDomain() + picturePath(id, k);
}

// The two shop ids in these hostnames are fixed, and each host gets its own route in
// installMarketplace.
QString newerShopHost() { return QStringLiteral("shop1000001.") + domain(); }
QString olderShopHost() { return QStringLiteral("shop1000002.") + domain(); }

void installMarketplace(StandIn &s)
{
    // Each shop host answers only "/" and "/search.htm"; every other path gets a 404.
    s.setHostRoute(newerShopHost(), [](const Request &req) {
        if (req.path == QLatin1String("/"))
            return newerHome();
        if (req.path == QLatin1String("/search.htm"))
            return newerList(req);
        return notFound();
    });
    s.setHostRoute(olderShopHost(), [](const Request &req) {
        if (req.path == QLatin1String("/"))
            return olderHome();
        if (req.path == QLatin1String("/search.htm"))
            return olderList(req);
        return notFound();
    });
    // the member page of the older shop's keeper, which its home page links
    s.setHostRoute(QStringLiteral("oldkeeper.") + domain(), [](const Request &req) {
        if (req.path != QLatin1String("/"))
            return notFound();
        return html(page(QStringLiteral("OldKeeper"), QStringLiteral("<h2>OldKeeper</h2><p>演示页：店主的个人页面。</p>")));
    });
    // Both sample-shop hosts share one handler.
    for (const QString &host : sampleShopHosts())
        s.setHostRoute(host, sampleShopPage);
    // The credit and favourites hosts return the same page for any path.
    s.setHostRoute(QStringLiteral("rate.") + domain(), [](const Request &) {
        return html(page(QStringLiteral("信用评价"), QStringLiteral("<h2>信用评价</h2><p>演示页：店铺的信用评价。</p>")));
    });
    s.setHostRoute(QStringLiteral("favorite.") + domain(), [](const Request &) {
        return html(page(QStringLiteral("收藏本店"), QStringLiteral("<h2>收藏本店</h2><p>演示页：店铺已加入收藏夹。</p>")));
    });
    // the web chat page that the contact buttons open
    s.setRoute(QStringLiteral("/webww/ww.php"), [](const Request &req) {
        // The route is registered by path, so the handler checks the host itself against the web
        // host constant. The touid value is escaped before it is echoed.
        if (req.host != QString::fromUtf16(lumeth::market::kWebHost.data(), qsizetype(lumeth::market::kWebHost.size())))
            return notFound();
        const QString who = req.queryValue(QStringLiteral("touid")).toHtmlEscaped();
        return html(page(QStringLiteral("在线联系"), QStringLiteral("<h2>在线联系</h2><p>演示页：与卖家 %1 在线交谈。</p>").arg(who)));
    });
    // itemPage checks the host itself, as this route is registered by path alone.
    s.setRoute(QStringLiteral("/item.htm"), itemPage);
    // the messenger's online-status picture that the contact buttons show (the buttons of both
    // layouts name it differently)
    for (const char *path : {"/online.aw", "/realonline.aw"})
        s.setRoute(QString::fromLatin1(path), [](const Request &req) {
            // Both status paths return a 77 x 19 orange PNG, but only on the messenger-status
            // host.
            if (req.host != QString::fromUtf16(lumeth::market::kMessengerStatusHost.data(),
                                               qsizetype(lumeth::market::kMessengerStatusHost.size())))
                return notFound();
            return pictureReply(QSize(77, 19), QColor(0xFF, 0x99, 0x33), "PNG");
        });
    // the goods pictures of the newer shop ("/bao/<id>.jpg") and of the older one
    // ("/bao/uploaded/<id>.jpg"), as their home and list pages show them
    for (const int id : {2001, 3001, 3002, 3003, 3004, 3005, 3006})
        s.setRoute(QStringLiteral("/bao/%1.jpg").arg(id), [id](const Request &) { return goodsPicture(id); });
    // These ids must stay in step with newerHome, olderHome and the list pages, which link to
    // them.
    for (const int id : {5001, 6001, 6002, 6003, 6004})
        s.setRoute(QStringLiteral("/bao/uploaded/%1.jpg").arg(id), [id](const Request &) { return goodsPicture(id); });
    // Each item gets a route for each of its five pictures, except picture 3 of item 7404, which
    // gets none.
    for (const int id : itemIds())
        for (int k = 1; k <= kPicturesPerItem; ++k)
            if (!(id == kItemMissingPicture && k == 3))
                s.setRoute(picturePath(id, k), [id, k](const Request &) { return picture(id, k); });
    // Their thumbnails ("_50x50.jpg", "_60x60.jpg" after a picture's address) are the stand-in's
    // sized pictures of these.
    for (int k = 1; k <= kRelatedPictures; ++k)
        s.setRoute(relatedPicturePath(k), [k](const Request &) { return goodsPicture(9000 + k); });
    // The page-parser library of the demonstration account's version: the library built beside
    // the stand-in.
    s.setRoute(QStringLiteral("/dudav/dozez1.0.gif"), [](const Request &) {
        // The file is read fresh on each request from beside the running executable, and it is
        // served as "image/gif". If it cannot be opened, the request gets a 404.
        QFile f(QCoreApplication::applicationDirPath() + QStringLiteral("/libLumeth.so"));
        if (!f.open(QIODevice::ReadOnly))
            return notFound();
        Reply r;
        r.contentType = "image/gif";
        r.body = f.readAll();
        return r;
    });
}

} // namespace standin
