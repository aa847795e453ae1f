#include "shop_import/itemreader.h"

#include "core/vb.h"
#include "page_parser/market.h"

#include <QImageReader>

namespace shop_import {

namespace {

constexpr qsizetype kWindow = 200;     // characters before a thumbnail suffix that may hold its address
constexpr qsizetype kSearchStart = 190; // the backward search for "http://" starts here (1-based)

QString pictureDomainMarker()
{
    const auto &d = lumeth::market::kPictureDomain;
    return QLatin1Char('.') + QString::fromUtf16(d.data(), qsizetype(d.size()));
}

} // namespace

QString GetUrlFileName(const QString &address)
{
    const qsizetype slash = address.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : address.mid(slash + 1);
}

PictureList CollectPictureAddresses(const QString &page)
{
    PictureList out;
    const QString upper = page.toUpper();
    QString suffix = QStringLiteral("_50X50.JPG");
    if (!upper.contains(suffix))
        suffix = upper.contains(QStringLiteral("_60X60.JPG")) ? QStringLiteral("_60X60.JPG") : QStringLiteral("_40X40.JPG");
    const QString onPictureDomain = pictureDomainMarker();
    QString window; // keeps its text when a suffix stands too early for a window of its own
    // Positions are 0-based here; the first search starts 10 characters in, as every later one
    // starts 10 characters after the previous suffix.
    qsizetype p = 0;
    while (true) {
        p = upper.indexOf(suffix, p + 10);
        if (p < 0)
            break;
        if (p >= kWindow)
            window = page.mid(p - kWindow, kWindow);
        QString address;
        for (qsizetype k = std::min(kSearchStart, window.size()) - 1; k >= 0; --k) {
            if (window.mid(k, 7).toUpper() == QLatin1String("HTTP://")) {
                address = window.mid(k);
                break;
            }
        }
        if (address.isEmpty())
            continue;
        const QString name = GetUrlFileName(address);
        bool known = false;
        for (QString &entry : out.addresses) {
            if (GetUrlFileName(entry) == name) {
                if (address.toLower().contains(onPictureDomain))
                    entry = address;
                known = true;
                break;
            }
        }
        if (!known) {
            out.addresses.last() = address;
            out.addresses.append(QString());
        }
        out.found = true;
    }
    return out;
}

int ReaderStep(qsizetype count) { return count > 0 ? vb::CInt(40.0 / double(count)) : 0; }

QString WorkFileName(qsizetype i, const QString &address)
{
    QString ext = address.right(4);
    bool plain = ext.size() == 4;
    for (const QChar c : ext)
        plain = plain && (c == QLatin1Char('.') || (c.unicode() < 128 && c.isLetterOrNumber()));
    if (!plain)
        ext = QStringLiteral(".tmp");
    return QStringLiteral("temp") + QString::number(i) + ext;
}

QSize MeasurePicture(const QString &path)
{
    QImageReader reader(path);
    QSize size = reader.size();
    if (!size.isValid()) {
        const QImage image = reader.read();
        size = image.isNull() ? QSize() : image.size();
    }
    return size;
}

} // namespace shop_import
