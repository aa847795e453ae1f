/*
 * Builds page paths in the user's temporary folder and writes pages as GBK, turning characters GBK
 * cannot encode into numeric character references.
 */
#include "core/sitepage.h"

#include "core/fileio.h"
#include "core/globals.h"
#include "core/paths.h"
#include "platform/gbk.h"

namespace core {

QString MakerDomainName()
{
    return gstrDomain.startsWith(QLatin1Char('.')) ? gstrDomain.mid(1) : gstrDomain;
}

QString SitePagePath(const QString &fileName)
{
    return core::paths::join(core::paths::userTempDir(core::paths::userDir(gUserName)), fileName);
}

QByteArray EncodeHtmlGbk(const QString &text)
{
    const QByteArray whole = platform::gbk::encode(text);
    // When the whole text survives a GBK round trip it is written as is; otherwise each character
    // is tested alone.
    if (platform::gbk::decode(whole) == text)
        return whole;
    QByteArray out;
    out.reserve(whole.size() + 16);
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is tested and referenced as one piece, so the reference carries the
        // full code point: U+1F600 becomes "&#128512;".
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const QString piece = text.mid(i, pair ? 2 : 1);
        const QByteArray bytes = platform::gbk::encode(piece);
        if (platform::gbk::decode(bytes) == piece)
            out += bytes;
        else
            out += "&#" + QByteArray::number(piece.toUcs4().value(0)) + ';';
        i += piece.size();
    }
    return out;
}

void WriteSitePage(const QString &path, const QString &text)
{
    core::fileio::writeFileAtomic(path, EncodeHtmlGbk(text));
}

} // namespace core
