#pragma once
// How a local page reaches the browser engine whole and in its own encoding, whatever its size.
//
// A page that names its character set (a byte-order mark, or a meta element in its head) is read
// by the engine itself. A local .htm/.html page that names none is GBK, but the engine would guess
// its encoding (short or repetitive Chinese texts fool the guess). Such a page is therefore handed
// over as GBK content, with its own address as the base, so its relative addresses and origin stay
// those of its file. The engine turns content into a percent-encoded data address of at most
// 2 MiB, which a Chinese page of some 0.7 MB already passes: a page that does not fit is written
// as a copy beside it (same folder, so the same relative addresses and origin), in UTF-8 behind a
// byte-order mark, which the engine reads as it stands and which leaves the document unchanged.
// The copy is removed once the engine has read it (or with the load that follows).
#include <QByteArray>
#include <QString>
#include <QUrl>

#include <memory>

class QTemporaryFile;

namespace platform {

// The length of the data address the engine makes of content handed over with this MIME type.
qsizetype contentAddressLength(const QByteArray &bytes, const QByteArray &mimeType);

// A local page made ready for the engine.
class LocalPage {
public:
    enum class Way {
        Address, // not a local page, or one the engine reads by its address (see Files)
        Content, // handed over as content (content(), mimeType()) with the page's address as base
        Copy,    // loaded from copyUrl(), a UTF-8 copy beside the page
        Unreadable, // the local file cannot be read
        NoCopy,     // the page does not fit as content and no copy can be written beside it
    };

    // Which local files are pages: only .htm/.html files, left to the engine when they name their
    // character set (the browser control); or every local file, handed over as content whenever
    // it fits (the page snapshot).
    enum class Files { Html, Every };

    // Reads the page at `url` (nothing is read for an address that is not a local file).
    LocalPage(const QUrl &url, Files files);
    ~LocalPage();
    LocalPage(const LocalPage &) = delete;
    LocalPage &operator=(const LocalPage &) = delete;

    Way way() const { return m_way; }
    const QByteArray &content() const { return m_content; }
    QString mimeType() const { return m_mimeType; }
    QUrl copyUrl() const { return m_copyUrl; }
    // Removes the copy (when there is one); copyUrl() still names it.
    void dropCopy();

    // True when `url` is a local .htm/.html page that names no character set (its head is read).
    static bool undeclared(const QUrl &url);

private:
    Way m_way = Way::Address;
    QByteArray m_content;
    QString m_mimeType;
    QUrl m_copyUrl;
    std::unique_ptr<QTemporaryFile> m_copy;
};

} // namespace platform
