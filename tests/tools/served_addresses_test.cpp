// Every address that a demo page (catalogue, material, gallery and advert pages alike) or a demo
// template names is served by the stand-in with content of its kind: the crawl walks the pages
// folder and the template sources as they are in the source tree. The previews of the demo
// templates, filled with each demo shop's imported data, are walked as well: every page they open
// (items, the seller's chat, the shop's own site) and every address those pages link or load.
// Addresses written in pages are asked for as the browser engine asks its proxy for them.
#include "core/cipher.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/recordtext.h"
#include "core/webservice.h"
#include "page_parser/readers.h"
#include "platform/gbk.h"
#include "platform/http.h"
#include "shop_import/gate.h"
#include "shop_import/importstate.h"
#include "tests/support/demo_preview.h"
#include "tests/support/test_support.h"
#include "tests/tools/raw_get.h"
#include "tools/standin/marketplace.h"
#include "tools/standin/standin.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include <cstring>

namespace {

enum class Kind { Page, Picture, Script, Style, TemplateFile };

const char *kindName(Kind k)
{
    switch (k) {
    case Kind::Page:
        return "page";
    case Kind::Picture:
        return "picture";
    case Kind::Script:
        return "script";
    case Kind::Style:
        return "style";
    case Kind::TemplateFile:
        return "template file";
    }
    return "";
}

// Who asks for an address: the program's own HTTP client (a template download), or the browser
// engine for a page in UTF-8 or in GBK (the program's GB2312 pages: templates and previews).
enum class Asker { Program, Utf8Page, GbkPage };

const QString kPages = QStringLiteral(KESTRUNE_DEMO_PAGES);

QString makerHost(const QString &label) { return label + QString::fromUtf16(core::kDomain); }

bool hasExtension(const QString &address, const QString &pattern)
{
    const QRegularExpression ext(QStringLiteral("\\.(") + pattern + QStringLiteral(")$"), QRegularExpression::CaseInsensitiveOption);
    return ext.match(QUrl(address).path()).hasMatch() || ext.match(address.section(QLatin1Char('?'), 0, 0)).hasMatch();
}
bool isPicturePath(const QString &address) { return hasExtension(address, QStringLiteral("jpe?g|gif|png|bmp")); }

// The text of an attribute value as the page's parser reads it: the character references an
// address may hold written out.
QString attributeValue(QString value)
{
    static const QRegularExpression numeric(QStringLiteral("&#(x?)([0-9a-fA-F]+);"));
    for (auto m = numeric.match(value); m.hasMatch(); m = numeric.match(value, m.capturedStart() + 1)) {
        const uint code = m.captured(2).toUInt(nullptr, m.captured(1).isEmpty() ? 10 : 16);
        value.replace(m.capturedStart(), m.capturedLength(), QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1));
    }
    return value.replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

struct Found {
    Kind kind;
    Asker asker;
    QString from;
};

// The addresses found so far, each with the kind of content it must answer, who asks for it and
// where it was met.
class Crawl {
public:
    void add(const QString &address, Kind kind, Asker asker, const QString &from)
    {
        if (m_found.contains(address))
            return;
        m_found.insert(address, {kind, asker, from});
        m_order << address;
    }

    // Adds what a page or template text names in src, href and background attributes and in
    // url(...) of its style: scripts and styles by their file's kind, pictures for all other
    // src, background and url(...), and for href a page unless it names a picture file.
    // Placeholders the program fills ("<!--...-->", "{*...*}"), in-page anchors and script links
    // are not addresses, nor are the owner's own files.
    void addAttributes(const QString &text, const QString &base, Asker asker, const QString &from)
    {
        static const QRegularExpression attribute(
            QStringLiteral("\\b(src|href|background)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)')"),
            QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression cssUrl(QStringLiteral("url\\(\\s*['\"]?([^'\")]+?)['\"]?\\s*\\)"),
                                               QRegularExpression::CaseInsensitiveOption);
        for (auto m = attribute.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            const QString value = attributeValue(match.captured(2) + match.captured(3));
            const bool href = match.captured(1).compare(QLatin1String("href"), Qt::CaseInsensitive) == 0;
            Kind kind = href && !isPicturePath(value) ? Kind::Page : Kind::Picture;
            if (hasExtension(value, QStringLiteral("js")))
                kind = Kind::Script;
            else if (hasExtension(value, QStringLiteral("css")))
                kind = Kind::Style;
            addValue(value, base, kind, asker, from);
        }
        for (auto m = cssUrl.globalMatch(text); m.hasNext();)
            addValue(attributeValue(m.next().captured(1)), base, Kind::Picture, asker, from);
    }

    // Adds every absolute address written anywhere in a template text (its records hold the
    // addresses of pictures and links as plain fields).
    void addPlainAddresses(const QString &text, Asker asker, const QString &from)
    {
        static const QRegularExpression plain(QStringLiteral("https?://[^\\s\"'<>{}()\\[\\]]+"));
        for (auto m = plain.globalMatch(text); m.hasNext();) {
            const QString address = m.next().captured();
            add(address, isPicturePath(address) ? Kind::Picture : Kind::Page, asker, from);
        }
    }

    const QMap<QString, Found> &found() const { return m_found; }
    // The addresses in the order they were met.
    const QStringList &order() const { return m_order; }

private:
    void addValue(const QString &raw, const QString &base, Kind kind, Asker asker, const QString &from)
    {
        const QString value = raw.trimmed();
        if (value.isEmpty() || value.startsWith(QLatin1Char('#')) || value.startsWith(QLatin1String("javascript:"))
            || value.contains(QLatin1String("<!--")) || value.contains(QLatin1String("{*")))
            return;
        QString address = value;
        if (!value.startsWith(QLatin1String("http://")) && !value.startsWith(QLatin1String("https://")))
            address = QUrl(base).resolved(QUrl(value)).toString();
        if (address.startsWith(QLatin1String("file:")))
            return;
        add(address.section(QLatin1Char('#'), 0, 0), kind, asker, from);
    }

    QMap<QString, Found> m_found;
    QStringList m_order;
};

// The host the program reaches a page of the pages folder on. A file under a folder named as a
// host is served on that host only; the others are served on every host, and these are the
// hosts the program opens them on.
QString hostOfPage(const QString &relative)
{
    const QString top = relative.section(QLatin1Char('/'), 0, 0);
    if (top.contains(QLatin1Char('.')) && relative.contains(QLatin1Char('/')))
        return top;
    static const QMap<QString, QString> labels{{QStringLiteral("shop"), QString::fromUtf16(core::kCatalogueHost)},
                                               {QStringLiteral("velk"), QString::fromUtf16(core::kCatalogueHost)},
                                               {QStringLiteral("shop5"), QStringLiteral("ad")}};
    return makerHost(labels.value(top, QStringLiteral("www")));
}

QString pathOfPage(const QString &relative)
{
    const QString top = relative.section(QLatin1Char('/'), 0, 0);
    if (top.contains(QLatin1Char('.')) && relative.contains(QLatin1Char('/')))
        return QLatin1Char('/') + relative.section(QLatin1Char('/'), 1);
    return QLatin1Char('/') + relative;
}

// What a page hands back when the user marks something on it, read as the program's picker of
// that page reads it: the material pages hand back a picture address on their own host, the
// template catalogue a template number whose file the program downloads from the catalogue host,
// the category-picture gallery a background's file name (first of its values) on the picture
// host, the sub-template pages the sub-template's code itself (whose addresses the page's own
// text shows).
void addHandBacks(Crawl &crawl, const QString &pageText, const QString &host, const QString &path)
{
    static const QRegularExpression pick(QStringLiteral("pick\\('([^']*)'"));
    const QString from = QStringLiteral("hand-back of http://") + host + path;
    for (auto m = pick.globalMatch(pageText); m.hasNext();) {
        const QString value = m.next().captured(1);
        if (path.startsWith(QLatin1String("/shop/sc01/")) || path.startsWith(QLatin1String("/velk/sc01/")))
            crawl.add(QStringLiteral("http://") + host + value, Kind::Picture, Asker::Program, from);
        else if (path.startsWith(QLatin1String("/shop/shop01/")))
            crawl.add(QStringLiteral("http://") + makerHost(QString::fromUtf16(core::kCatalogueHost)) + QStringLiteral("/shop/") +
                          value + QStringLiteral(".gif"),
                      Kind::TemplateFile, Asker::Program, from);
        else if (path.startsWith(QLatin1String("/sc/type")))
            crawl.add(QStringLiteral("http://") + makerHost(QStringLiteral("img")) + QStringLiteral("/sc/type/") +
                          value.section(QLatin1Char(','), 0, 0),
                      Kind::Picture, Asker::Program, from);
        else if (!path.startsWith(QLatin1String("/shop/mb20/")))
            ADD_FAILURE() << "a page whose hand-back the crawl cannot read: " << (host + path).toStdString();
    }
}

// ----- the address as the browser engine sends it ---------------------------------------------------

// Percent-encodes the bytes of text: ASCII characters that may stand as they are stay ("%"
// among them: an address written encoded stays so), every other one is written as the bytes of
// the encoding given.
QByteArray percentEncoded(const QString &text, const char *escaped, bool gbk)
{
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() > 0x20 && c.unicode() < 0x7F && !std::strchr(escaped, char(c.unicode()))) {
            out += char(c.unicode());
            continue;
        }
        const qsizetype n = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString one = text.mid(i, n);
        i += n - 1;
        // A character GBK lacks goes as its character reference, itself percent-encoded.
        const QByteArray bytes = gbk ? platform::gbk::encode(platform::gbk::withCharacterReferences(one)) : one.toUtf8();
        out += bytes.toPercentEncoding();
    }
    return out;
}

struct EngineRequest {
    QByteArray target; // the request line's target: the whole address, as a proxy is asked
    QByteArray host;   // the Host header
};

// What the browser engine sends its proxy for an address written in a page: the host in lower
// case with the characters a host name cannot hold percent-encoded ("www.*" becomes "www.%2A"),
// the path's other characters percent-encoded in UTF-8, the query's in the page's own encoding
// (GBK for a GB2312 page), the fragment left out. (The real-engine test of the previews sees the
// engine send the site and chat links of a preview so.)
EngineRequest asTheEngineSends(const QString &address, bool gbkPage)
{
    const qsizetype from = address.indexOf(QLatin1String("://")) + 3;
    qsizetype stop = from;
    while (stop < address.size() && !QStringLiteral("/?#").contains(address[stop]))
        ++stop;
    const QString authority = address.mid(from, stop - from).toLower();
    QString rest = address.mid(stop).section(QLatin1Char('#'), 0, 0);
    const qsizetype mark = rest.indexOf(QLatin1Char('?'));
    const QString path = mark < 0 ? rest : rest.left(mark);
    EngineRequest r;
    for (const QChar c : authority) {
        if (c.unicode() >= 0x80)
            ADD_FAILURE() << "a host beyond ASCII, which the engine would send in its ASCII form: " << address.toStdString();
        if (c.isLetterOrNumber() || QStringLiteral(".-_:").contains(c))
            r.host += char(c.unicode());
        else
            r.host += '%' + QByteArray::number(c.unicode(), 16).toUpper().rightJustified(2, '0');
    }
    r.target = address.left(from).toLower().toLatin1() + r.host + (path.isEmpty() ? QByteArray("/") : percentEncoded(path, "\"<>`{}", false));
    if (mark >= 0)
        r.target += '?' + percentEncoded(rest.mid(mark + 1), "\"<>'", gbkPage);
    return r;
}

using Fetched = rawget::Answer;

// Asks the stand-in for an address as the one who asks for it: the program's HTTP client asks
// through the proxy setting; the browser engine's request is sent as the engine sends it.
Fetched fetch(const standin::StandIn &standIn, const QString &address, Asker asker)
{
    if (asker == Asker::Program) {
        const auto r = platform::http::get(address);
        return {int(r.status), r.contentType, r.body};
    }
    const EngineRequest request = asTheEngineSends(address, asker == Asker::GbkPage);
    return rawget::get(standIn.port(), request.target, request.host);
}

// The encoding a page was read in: the charset its answer or its own text declares.
bool isGbkPage(const Fetched &page)
{
    static const QRegularExpression charset(QStringLiteral("charset\\s*=\\s*[\"']?(gb2312|gbk|gb18030)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return charset.match(QString::fromLatin1(page.contentType + ' ' + page.body.left(1024))).hasMatch();
}

QString pageText(const Fetched &page) { return isGbkPage(page) ? platform::gbk::decode(page.body) : QString::fromUtf8(page.body); }

// The size a material's file name gives ("snow_950x150.gif"), or an invalid size.
QSize sizeInName(const QString &address)
{
    static const QRegularExpression size(QStringLiteral("_(\\d+)x(\\d+)\\.[a-z]+$"), QRegularExpression::CaseInsensitiveOption);
    const auto m = size.match(address);
    return m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
}

// The box a sized picture's address asks for: a picture's address followed by "_<W>x<H>.jpg"
// ("....jpg_50x50.jpg", the marketplace's thumbnails), or an invalid size.
QSize boxInName(const QString &address)
{
    static const QRegularExpression sized(QStringLiteral("\\.(?:jpe?g|png|gif|bmp)_(\\d+)x(\\d+)\\.jpg$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const auto m = sized.match(address);
    return m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
}

// Checks an answer against the content its address must have; a failure names where.
void expectContent(const Fetched &r, const QString &address, Kind kind, const std::string &where)
{
    switch (kind) {
    case Kind::Page:
        EXPECT_TRUE(r.contentType.startsWith("text/html")) << r.contentType.constData() << ": " << where;
        EXPECT_TRUE(r.body.contains("<html") || r.body.contains("<HTML")) << where;
        break;
    case Kind::Picture: {
        // The content type says what the bytes are, and they are a picture of the size the
        // file's name promises: a material's own size, or a thumbnail fitting its box.
        QBuffer buffer;
        buffer.setData(r.body);
        QImageReader reader(&buffer);
        const QByteArray format = reader.format();
        const QImage image = reader.read();
        EXPECT_FALSE(image.isNull()) << where;
        EXPECT_EQ(r.contentType, "image/" + format) << where;
        if (const QSize box = boxInName(address); box.isValid()) {
            EXPECT_TRUE(image.width() <= box.width() && image.height() <= box.height()
                        && (image.width() == box.width() || image.height() == box.height()))
                << image.width() << "x" << image.height() << ": " << where;
        } else if (sizeInName(address).isValid()) {
            EXPECT_EQ(image.size(), sizeInName(address)) << where;
        }
        break;
    }
    case Kind::Script:
        EXPECT_TRUE(r.contentType.startsWith("application/javascript") || r.contentType.startsWith("text/javascript"))
            << r.contentType.constData() << ": " << where;
        break;
    case Kind::Style:
        EXPECT_TRUE(r.contentType.startsWith("text/css")) << r.contentType.constData() << ": " << where;
        break;
    case Kind::TemplateFile:
        EXPECT_TRUE(core::DecodeBytes(r.body, QString::fromUtf16(core::kFileKey)).startsWith(QStringLiteral("{*FHEAD}")))
            << where;
        break;
    }
}

std::string describe(const QString &address, const Found &f)
{
    return address.toStdString() + " (" + kindName(f.kind) + ", from " + f.from.toStdString() + ")";
}

} // namespace

TEST(ServedAddresses, EveryAddressTheDemoPagesAndTemplatesNameIsServed)
{
    core::setStartupValues();
    QTemporaryDir state;
    ASSERT_TRUE(state.isValid());
    standin::StandIn standIn(standin::StandIn::Options{state.path(), kPages});
    ASSERT_TRUE(standIn.start());
    standin::ScopedProxy proxy(standIn);

    Crawl crawl;
    int pages = 0;
    for (QDirIterator it(kPages, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString file = it.next();
        if (!QRegularExpression(QStringLiteral("\\.(aspx|html?)$")).match(file).hasMatch())
            continue;
        const QString relative = QDir(kPages).relativeFilePath(file);
        const QString host = hostOfPage(relative), path = pathOfPage(relative);
        const QString address = QStringLiteral("http://") + host + path;
        crawl.add(address, Kind::Page, Asker::Utf8Page, QStringLiteral("the pages folder"));
        const Fetched page = fetch(standIn, address, Asker::Utf8Page);
        ASSERT_EQ(page.status, 200) << address.toStdString();
        const QString text = pageText(page);
        crawl.addAttributes(text, address, isGbkPage(page) ? Asker::GbkPage : Asker::Utf8Page, address);
        addHandBacks(crawl, text, host, path);
        ++pages;
    }
    EXPECT_GE(pages, 30);

    // A template's page is GB2312: the engine asks for its addresses in GBK.
    const QStringList templates = QDir(kPages + QStringLiteral("/../templates")).entryList({QStringLiteral("*.tpl")}, QDir::Files);
    EXPECT_GE(templates.size(), 3);
    for (const QString &name : templates) {
        QFile source(kPages + QStringLiteral("/../templates/") + name);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << name.toStdString();
        const QString text = QString::fromUtf8(source.readAll());
        crawl.addAttributes(text, QString(), Asker::GbkPage, name);
        crawl.addPlainAddresses(text, Asker::GbkPage, name);
    }

    int checked = 0;
    for (auto it = crawl.found().cbegin(); it != crawl.found().cend(); ++it) {
        const QString &address = it.key();
        const std::string where = describe(address, it.value());
        const Fetched r = fetch(standIn, address, it.value().asker);
        ++checked;
        if (r.status != 200) {
            ADD_FAILURE() << "answered " << r.status << ": " << where;
            continue;
        }
        expectContent(r, address, it.value().kind, where);
    }
    std::printf("[ addresses ] %d addresses checked (%d pages walked, %d templates)\n", checked, pages, int(templates.size()));
    EXPECT_GE(checked, 90);
}

namespace {

// The page readers of the import, called directly.
class Readers final : public shop_import::PageParser {
public:
    QString strGetShopInfo(const QString &page) override { return text(lumeth::strGetShopInfo(view(page))); }
    QString strGetHomeGoodsInfo(const QString &page) override { return text(lumeth::strGetHomeGoodsInfo(view(page))); }
    qint64 intGetPages(const QString &capitalPage) override { return lumeth::intGetPages(view(capitalPage)); }
    QString strGetPageURL(const QString &page) override { return text(lumeth::strGetPageURL(view(page))); }
    QString strGetGoodsInfo(const QString &page) override { return text(lumeth::strGetGoodsInfo(view(page))); }

private:
    static std::u16string_view view(const QString &s) { return {reinterpret_cast<const char16_t *>(s.utf16()), std::size_t(s.size())}; }
    static QString text(const std::u16string &s) { return QString::fromStdU16String(s); }
};

class ServedPreviewAddresses : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        core::setStartupValues();
        gUserName = QStringLiteral("demo");
        gstrUserPath = core::paths::userDir(gUserName);
        QDir().mkpath(core::paths::userTempDir(gstrUserPath));
        gstrUserInfo.ReDim(0, 30); // an account without a site of its own: its site link stays "www.*"
        ASSERT_TRUE(state.isValid());
        standIn = std::make_unique<standin::StandIn>(standin::StandIn::Options{state.path(), kPages});
        ASSERT_TRUE(standIn->start());
    }

    // The text of a page as the import reads it from its browser: tag names in capitals, a value
    // of letters, digits, "-", "_" and "." without quotes (the demo shops' pages are well formed,
    // so their markup needs no more of the engine's serialisation).
    static QString asTheImportReadsIt(QString html)
    {
        static const QRegularExpression tag(QStringLiteral("<(/?)([A-Za-z][A-Za-z0-9]*)"));
        static const QRegularExpression plainValue(QStringLiteral("(\\s[A-Za-z-]+)=\"([A-Za-z0-9_.\\-]+)\""));
        for (auto m = tag.globalMatch(html); m.hasNext();) {
            const auto match = m.next();
            html.replace(match.capturedStart(2), match.capturedLength(2), match.captured(2).toUpper());
        }
        return html.replace(plainValue, QStringLiteral("\\1=\\2"));
    }

    // The shop-data text of a demo shop imported as the import window imports it: its home page,
    // then each goods-list page the import asks for, read through the stand-in.
    QString importShop(const QString &typed)
    {
        standin::ScopedProxy proxy(*standIn);
        const shop_import::ShopAddress address = shop_import::CheckShopAddress(typed);
        EXPECT_EQ(address.check, shop_import::ShopAddress::Ok) << typed.toStdString();
        shop_import::ImportState import([] { return std::make_unique<Readers>(); });
        const auto read = [](const QString &url) {
            const auto r = platform::http::get(url);
            EXPECT_EQ(r.status, 200) << url.toStdString();
            return asTheImportReadsIt(QString::fromUtf8(r.body));
        };
        const shop_import::ImportContext context{address.address, address.address, QStringLiteral("stamp"), gUserName};
        EXPECT_EQ(demopreview::importPages(import, context, read), shop_import::ImportState::Start::Paging) << typed.toStdString();
        EXPECT_GT(import.goods().count(), 0) << typed.toStdString();
        return import.fileText();
    }

    // The page the preview of a demo template shows, filled with a shop's data as a template
    // from the catalogue is: the display page, or for an item-detail template its view page.
    QString previewPage(const QString &source, const QString &shopData)
    {
        const std::optional<QString> shown = demopreview::filledPreviewFile(kPages + QStringLiteral("/../templates/") + source, shopData);
        EXPECT_TRUE(shown.has_value()) << source.toStdString();
        return shown ? platform::gbk::decode(testsupport::readBytes(*shown)) : QString();
    }

    QTemporaryDir state;
    std::unique_ptr<standin::StandIn> standIn;
};

} // namespace

// Every page the preview of a demo template opens (the demo shops' items, the seller's chat, the
// shop's own site) and every address those pages link or load, met anywhere on the way, answers
// with content of its kind when the engine asks for it as it does: the preview is a GB2312 page,
// so its links' queries come in GBK, and the site link's "*" comes percent-encoded. The chat page
// names the seller the preview's link names.
TEST_F(ServedPreviewAddresses, EveryAddressThePreviewsOfTheDemoTemplatesOpenIsServed)
{
    const QStringList templates = QDir(kPages + QStringLiteral("/../templates")).entryList({QStringLiteral("*.tpl")}, QDir::Files);
    ASSERT_GE(templates.size(), 3);
    Crawl crawl;
    for (const QString &shop : {standin::newerShopHost(), standin::olderShopHost()}) {
        const QString shopData = importShop(shop);
        ASSERT_FALSE(HasFailure()) << shop.toStdString();
        for (const QString &name : templates) {
            const QString from = QStringLiteral("the preview of ") + name + QStringLiteral(" with ") + shop;
            const QString preview = previewPage(name, shopData);
            ASSERT_TRUE(preview.contains(QStringLiteral("<html"), Qt::CaseInsensitive)) << from.toStdString();
            crawl.addAttributes(preview, QString(), Asker::GbkPage, from);
        }
    }

    QSet<QString> hosts;
    int chats = 0, items = 0, sites = 0, thumbnails = 0;
    QStringList sellers;
    for (qsizetype i = 0; i < crawl.order().size(); ++i) {
        ASSERT_LT(i, 5000) << "the walk does not end";
        const QString address = crawl.order()[i];
        const Found found = crawl.found().value(address);
        const std::string where = describe(address, found);
        const Fetched r = fetch(*standIn, address, found.asker);
        if (r.status != 200) {
            ADD_FAILURE() << "answered " << r.status << ": " << where;
            continue;
        }
        expectContent(r, address, found.kind, where);
        const QUrl url(address);
        hosts << url.host();
        if (found.kind == Kind::Page) {
            // A page opened from here is read for what it links and loads in turn.
            crawl.addAttributes(pageText(r), address, isGbkPage(r) ? Asker::GbkPage : Asker::Utf8Page, address);
            if (url.path() == QLatin1String("/webww/ww.php")) {
                ++chats;
                const QString seller = QUrlQuery(url.query()).queryItemValue(QStringLiteral("touid"), QUrl::FullyDecoded);
                EXPECT_FALSE(seller.isEmpty()) << where;
                sellers << seller;
                EXPECT_TRUE(pageText(r).contains(QStringLiteral("与卖家 ") + seller.toHtmlEscaped() + QStringLiteral(" 在线交谈")))
                    << where << "\n" << r.body.toStdString();
            }
            items += url.path() == QLatin1String("/item.htm");
            sites += address.startsWith(QStringLiteral("http://www.*") + QString::fromUtf16(core::kDomain));
        }
        thumbnails += boxInName(address).isValid();
    }
    std::printf("[ previews ] %d addresses checked on %d hosts (%d item pages, %d chat pages, %d site links, %d thumbnails)\n",
                int(crawl.order().size()), int(hosts.size()), items, chats, sites, thumbnails);
    // Both shops' chat links, one seller's name Chinese, the pages of their twelve goods with the
    // thumbnails of each, and the site link of the templates that have one.
    EXPECT_GE(chats, 2);
    EXPECT_TRUE(std::any_of(sellers.cbegin(), sellers.cend(), [](const QString &s) {
        return std::any_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() >= 0x80; });
    })) << sellers.join(u',').toStdString();
    EXPECT_GE(items, 12);
    EXPECT_GE(sites, 1);
    EXPECT_GE(thumbnails, 70);
}
