#include "platform/gui/localpage.h"

#include "platform/gbk.h"
#include "platform/gui/browser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace platform {
namespace {

// The longest data address handed to the engine: its own limit is 2 MiB (2,097,152 characters);
// what lies between is a margin for whatever the engine adds to the address.
constexpr qsizetype kContentAddressLimit = 2000000;

bool isHtmlFile(const QString &path)
{
    return path.endsWith(QStringLiteral(".htm"), Qt::CaseInsensitive) ||
           path.endsWith(QStringLiteral(".html"), Qt::CaseInsensitive);
}

} // namespace

qsizetype contentAddressLength(const QByteArray &bytes, const QByteArray &mimeType)
{
    // "data:" + type + "," + the bytes percent-encoded: the unreserved characters stay as they
    // are, every other byte becomes "%XX".
    qsizetype n = 5 + mimeType.size() + 1;
    for (const char c : bytes) {
        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        n += unreserved ? 1 : 3;
    }
    return n;
}

bool LocalPage::undeclared(const QUrl &url)
{
    if (!url.isLocalFile() || !isHtmlFile(url.toLocalFile()))
        return false;
    QFile f(url.toLocalFile());
    // The head is all that tells (see htmlDeclaresCharset).
    return f.open(QIODevice::ReadOnly) && !htmlDeclaresCharset(f.read(64 * 1024));
}

LocalPage::LocalPage(const QUrl &url, Files files)
{
    if (!url.isLocalFile())
        return;
    const QString path = url.toLocalFile();
    if (files == Files::Html && !isHtmlFile(path))
        return;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        m_way = Way::Unreadable;
        return;
    }
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        m_way = Way::Unreadable;
        return;
    }
    const bool declared = htmlDeclaresCharset(bytes);
    if (declared && files == Files::Html)
        return;
    m_mimeType = declared ? QStringLiteral("text/html") : QStringLiteral("text/html;charset=GBK");
    if (contentAddressLength(bytes, m_mimeType.toLatin1()) <= kContentAddressLimit) {
        m_way = Way::Content;
        m_content = std::move(bytes);
        return;
    }
    m_mimeType.clear();
    if (declared)
        return; // the engine reads a page that names its character set by its address, whole
    // The copy stands beside the page, under a name of its own that the engine reads as HTML.
    auto copy = std::make_unique<QTemporaryFile>(QFileInfo(path).dir().filePath(QStringLiteral(".page-XXXXXX.html")));
    const QByteArray utf8 = QByteArrayLiteral("\xEF\xBB\xBF") + gbk::decode(bytes).toUtf8();
    if (!copy->open() || copy->write(utf8) != utf8.size() || !copy->flush()) {
        m_way = Way::NoCopy;
        return;
    }
    copy->close();
    m_way = Way::Copy;
    m_copyUrl = QUrl::fromLocalFile(copy->fileName());
    m_copy = std::move(copy);
}

LocalPage::~LocalPage() = default;

void LocalPage::dropCopy() { m_copy.reset(); }

} // namespace platform
