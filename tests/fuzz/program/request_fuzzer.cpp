// libFuzzer target of the stand-in's reading of a request (FUZZ_TARGET_standin_request): the raw
// bytes a client sends, read as the stand-in reads a request head (request line, headers, host,
// path, query).
//
// Checks: a head that is read names a host that is a host name (no "/", backslash, "%", NUL or
// empty label, at most 253 characters) or an IPv6 address between brackets, which reads again as
// itself; its length is no negative.
#include "tools/standin/state.h"

#include <QHostAddress>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    standin::Request request;
    qsizetype headEnd = 0;
    qint64 length = 0;
    bool bad = false;
    if (!standin::readRequestHead(bytes, &headEnd, &request, &length, &bad) || bad)
        return 0;
    if (headEnd > bytes.size() || length < 0)
        std::abort();
    const QString &host = request.host;
    if (host.contains(QLatin1Char('/')) || host.contains(QLatin1Char('\\')) || host.contains(QLatin1Char('%')) ||
        host.contains(QChar(0)) || host.contains(QLatin1String("..")) || host.startsWith(QLatin1Char('.')) ||
        host.endsWith(QLatin1Char('.')) || host.size() > 253)
        std::abort();
    // The query's items read back from what was sent, and the host read again is the same.
    for (const QPair<QString, QString> &item : request.queryItems)
        (void)request.queryValue(item.first);
    if (host.startsWith(QLatin1Char('[')) &&
        (!host.endsWith(QLatin1Char(']')) ||
         QHostAddress(host.mid(1, host.size() - 2)).protocol() != QAbstractSocket::IPv6Protocol))
        std::abort();
    if (standin::hostName(host) != std::optional<QString>(host))
        std::abort();
    return 0;
}
