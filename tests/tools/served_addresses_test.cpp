// Every address that a demo page (catalogue, material, gallery and advert pages alike) or a demo
// template names is served by the stand-in with content of its kind: the crawl walks the pages
// folder and the template sources as they are in the source tree.
#include "core/cipher.h"
#include "core/globals.h"
#include "core/webservice.h"
#include "platform/http.h"
#include "tools/standin/standin.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

enum class Kind { Page, Picture, TemplateFile };

const char *kindName(Kind k)
{
    switch (k) {
    case Kind::Page:
        return "page";
    case Kind::Picture:
        return "picture";
    case Kind::TemplateFile:
        return "template file";
    }
    return "";
}

const QString kPages = QStringLiteral(KESTRUNE_DEMO_PAGES);

QString makerHost(const QString &label) { return label + QString::fromUtf16(core::kDomain); }

bool isPicturePath(const QString &address)
{
    static const QRegularExpression ext(QStringLiteral("\\.(jpe?g|gif|png|bmp)$"), QRegularExpression::CaseInsensitiveOption);
    return ext.match(QUrl(address).path()).hasMatch() || ext.match(address.section(QLatin1Char('?'), 0, 0)).hasMatch();
}

// The addresses found so far, each with the kind of content it must answer and where it was met.
class Crawl {
public:
    void add(const QString &address, Kind kind, const QString &from)
    {
        if (!m_found.contains(address))
            m_found.insert(address, {kind, from});
    }

    // Adds what a page or template text names in src, href and background attributes and in
    // url(...) of its style; pictures for all but href, which names a page unless it names a
    // picture file. Placeholders the program fills ("<!--...-->", "{*...*}"), in-page anchors and
    // script links are not addresses.
    void addAttributes(const QString &text, const QString &base, const QString &from)
    {
        static const QRegularExpression attribute(
            QStringLiteral("\\b(src|href|background)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)')"),
            QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression cssUrl(QStringLiteral("url\\(\\s*['\"]?([^'\")]+?)['\"]?\\s*\\)"),
                                               QRegularExpression::CaseInsensitiveOption);
        for (auto m = attribute.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            const QString value = match.captured(2) + match.captured(3);
            const bool href = match.captured(1).compare(QLatin1String("href"), Qt::CaseInsensitive) == 0;
            addValue(value, base, href && !isPicturePath(value) ? Kind::Page : Kind::Picture, from);
        }
        for (auto m = cssUrl.globalMatch(text); m.hasNext();)
            addValue(m.next().captured(1), base, Kind::Picture, from);
    }

    // Adds every absolute address written anywhere in a template text (its records hold the
    // addresses of pictures and links as plain fields).
    void addPlainAddresses(const QString &text, const QString &from)
    {
        static const QRegularExpression plain(QStringLiteral("https?://[^\\s\"'<>{}()\\[\\]]+"));
        for (auto m = plain.globalMatch(text); m.hasNext();) {
            const QString address = m.next().captured();
            add(address, isPicturePath(address) ? Kind::Picture : Kind::Page, from);
        }
    }

    const QMap<QString, QPair<Kind, QString>> &found() const { return m_found; }

private:
    void addValue(const QString &raw, const QString &base, Kind kind, const QString &from)
    {
        const QString value = raw.trimmed();
        if (value.isEmpty() || value.startsWith(QLatin1Char('#')) || value.startsWith(QLatin1String("javascript:"))
            || value.contains(QLatin1String("<!--")) || value.contains(QLatin1String("{*")))
            return;
        if (value.startsWith(QLatin1String("http://")) || value.startsWith(QLatin1String("https://")))
            add(value, kind, from);
        else
            add(QUrl(base).resolved(QUrl(value)).toString(), kind, from);
    }

    QMap<QString, QPair<Kind, QString>> m_found;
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
            crawl.add(QStringLiteral("http://") + host + value, Kind::Picture, from);
        else if (path.startsWith(QLatin1String("/shop/shop01/")))
            crawl.add(QStringLiteral("http://") + makerHost(QString::fromUtf16(core::kCatalogueHost)) + QStringLiteral("/shop/") +
                          value + QStringLiteral(".gif"),
                      Kind::TemplateFile, from);
        else if (path.startsWith(QLatin1String("/sc/type")))
            crawl.add(QStringLiteral("http://") + makerHost(QStringLiteral("img")) + QStringLiteral("/sc/type/") +
                          value.section(QLatin1Char(','), 0, 0),
                      Kind::Picture, from);
        else if (!path.startsWith(QLatin1String("/shop/mb20/")))
            ADD_FAILURE() << "a page whose hand-back the crawl cannot read: " << (host + path).toStdString();
    }
}

struct Fetched {
    int status = 0;
    QByteArray contentType;
    QByteArray body;
};

// Fetches an address through the stand-in as the program's proxy. An address whose host the
// HTTP client refuses (the pages' "www.*" placeholder for a site label) is asked for as the
// browser control asks a proxy: the request line names it whole.
Fetched fetch(const standin::StandIn &standIn, const QString &address)
{
    if (QUrl(address, QUrl::StrictMode).isValid()) {
        const auto r = platform::http::get(address);
        return {int(r.status), r.contentType, r.body};
    }
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), standIn.port());
    if (!socket.waitForConnected(5000))
        return {};
    const QString host = address.section(QLatin1Char('/'), 2, 2);
    socket.write("GET " + address.toUtf8() + " HTTP/1.1\r\nHost: " + host.toUtf8() + "\r\nConnection: close\r\n\r\n");
    QByteArray answer;
    while (socket.waitForReadyRead(5000))
        answer += socket.readAll();
    answer += socket.readAll();
    const qsizetype headEnd = answer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return {};
    Fetched f;
    const QList<QByteArray> lines = answer.left(headEnd).split('\n');
    f.status = lines.value(0).split(' ').value(1).toInt();
    for (const QByteArray &line : lines)
        if (line.toLower().startsWith("content-type:"))
            f.contentType = line.mid(13).trimmed();
    f.body = answer.mid(headEnd + 4);
    return f;
}

// The size a material's file name gives ("snow_950x150.gif"), or an invalid size.
QSize sizeInName(const QString &address)
{
    static const QRegularExpression size(QStringLiteral("_(\\d+)x(\\d+)\\.[a-z]+$"), QRegularExpression::CaseInsensitiveOption);
    const auto m = size.match(address);
    return m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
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
        crawl.add(address, Kind::Page, QStringLiteral("the pages folder"));
        const Fetched page = fetch(standIn, address);
        ASSERT_EQ(page.status, 200) << address.toStdString();
        const QString text = QString::fromLatin1(page.body);
        crawl.addAttributes(text, address, address);
        addHandBacks(crawl, text, host, path);
        ++pages;
    }
    EXPECT_GE(pages, 30);

    const QStringList templates = QDir(kPages + QStringLiteral("/../templates")).entryList({QStringLiteral("*.tpl")}, QDir::Files);
    EXPECT_GE(templates.size(), 3);
    for (const QString &name : templates) {
        QFile source(kPages + QStringLiteral("/../templates/") + name);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << name.toStdString();
        const QString text = QString::fromUtf8(source.readAll());
        crawl.addAttributes(text, QString(), name);
        crawl.addPlainAddresses(text, name);
    }

    int checked = 0;
    for (auto it = crawl.found().cbegin(); it != crawl.found().cend(); ++it) {
        const QString &address = it.key();
        const Kind kind = it.value().first;
        const std::string where = address.toStdString() + " (" + kindName(kind) + ", from " + it.value().second.toStdString() + ")";
        const Fetched r = fetch(standIn, address);
        ++checked;
        if (r.status != 200) {
            ADD_FAILURE() << "answered " << r.status << ": " << where;
            continue;
        }
        switch (kind) {
        case Kind::Page:
            EXPECT_TRUE(r.contentType.startsWith("text/html")) << r.contentType.constData() << ": " << where;
            EXPECT_TRUE(r.body.contains("<html") || r.body.contains("<HTML")) << where;
            break;
        case Kind::Picture: {
            // The content type says what the bytes are, and they are a picture of the size the
            // file's name promises.
            QBuffer buffer;
            buffer.setData(r.body);
            QImageReader reader(&buffer);
            const QByteArray format = reader.format();
            const QImage image = reader.read();
            EXPECT_FALSE(image.isNull()) << where;
            EXPECT_EQ(r.contentType, "image/" + format) << where;
            if (sizeInName(address).isValid()) {
                EXPECT_EQ(image.size(), sizeInName(address)) << where;
            }
            break;
        }
        case Kind::TemplateFile:
            EXPECT_TRUE(core::DecodeBytes(r.body, QString::fromUtf16(core::kFileKey)).startsWith(QStringLiteral("{*FHEAD}")))
                << where;
            break;
        }
    }
    std::printf("[ addresses ] %d addresses checked (%d pages walked, %d templates)\n", checked, pages, int(templates.size()));
    EXPECT_GE(checked, 90);
}
