#pragma once
// Plain HTTP over libcurl: one blocking GET or POST per call, on the calling thread.
//
// - The proxy comes from the standard environment (http_proxy, no_proxy); libcurl reads it
//   itself at every transfer, so nothing here knows where requests really go.
// - Every transfer has a connect time-out, an idle time-out (no byte moving for that long) and a
//   slow-transfer time-out (fewer than a minimum number of bytes per second over a whole window),
//   so a server that trickles a byte now and then cannot hold a call for hours. A limit on the
//   whole transfer, and on the body's size, is the caller's choice.
// - Requests carry one fixed user-agent name and ask every cache on the way to stay out.
// - The outcome tells apart: nothing reached (connect failure), a time-out, a body shorter than
//   the announced Content-Length, a body past the size limit, a transfer broken otherwise, and a
//   completed transfer; the HTTP status is reported separately, an error page is a completed
//   transfer with status >= 400.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

namespace platform::http {

struct Timeouts {
    long connectMs = 20000; // to open the connection (to the proxy, when there is one)
    long idleMs = 30000;    // no byte moving either way for this long ends the transfer
    // Fewer than lowSpeedBytesPerSec bytes per second, measured over the last lowSpeedWindowMs,
    // ends the transfer; 0 bytes per second turns the rule off.
    long lowSpeedBytesPerSec = 1000;
    long lowSpeedWindowMs = 30000;
    long totalMs = 0; // the whole transfer; 0 = no limit
};

// The time-outs that calls without their own use. Tests shorten them.
Timeouts defaultTimeouts();
void setDefaultTimeouts(const Timeouts &t);

// Time-outs for some transfers only, set by tests: the transfers whose method is `method` ("" =
// any) and whose address contains `addressPart` ("" = any) run with the connect, idle and
// slow-transfer limits of `timeouts` in place of the ones their request carries, and with the
// shorter of the two whole-transfer limits (0 = none). A test of a stalled call shortens that one
// transfer this way, while the ones before it (a service description, a page) keep the defaults.
// Nothing in the program sets one.
struct TimeoutRule {
    QByteArray method;
    QString addressPart;
    Timeouts timeouts;
};
std::optional<TimeoutRule> timeoutRule();
void setTimeoutRule(const std::optional<TimeoutRule> &rule);

// The fixed user-agent name sent with every request.
QString userAgent();
void setUserAgent(const QString &name);

enum class Outcome {
    Complete,      // the whole response arrived (whatever its status)
    ConnectFailed, // no connection: refused, host or proxy not found
    TimedOut,      // connect, idle, slow-transfer or total time-out
    TooLarge,      // the body announced or delivered more bytes than Request::maxBodyBytes
    ShortBody,     // the connection closed before the announced Content-Length arrived
    Broken,        // any other failure during the transfer
};

using Header = QPair<QByteArray, QByteArray>;

struct Request {
    QString url;
    QList<Header> headers; // extra request headers
    Timeouts timeouts = defaultTimeouts();
    // When set, body bytes are handed here block by block instead of being kept in
    // Response::body; answering false aborts the transfer (Outcome::Broken).
    std::function<bool(const char *data, qsizetype size)> onData;
    // More body bytes than this, announced by Content-Length or arriving, end the transfer as
    // Outcome::TooLarge before they are kept; 0 = no limit.
    qint64 maxBodyBytes = 0;
};

struct Response {
    Outcome outcome = Outcome::Broken;
    long status = 0;           // HTTP status of the final response; 0 when none arrived
    qint64 contentLength = -1; // the Content-Length header; -1 when absent
    QByteArray contentType;    // the Content-Type header, as sent
    QByteArray body;           // the body, unless Request::onData took it
    qint64 bytesReceived = 0;  // body bytes received
    QString remoteAddress;     // address actually connected to (the proxy, when there is one)
    QString error;             // why the transfer did not complete; "" when it did

    bool complete() const { return outcome == Outcome::Complete; }
    // A complete transfer with a 2xx status.
    bool ok() const { return complete() && status >= 200 && status < 300; }
};

// The address as a browser sends it: blanks, non-ASCII characters and other characters that
// may not stand in an address percent-encoded (UTF-8), what is already encoded left alone.
// Every request goes to its encoded address.
QByteArray encodedAddress(const QString &url);

Response get(const Request &request);
Response get(const QString &url);
// POST of the given bytes with the given Content-Type.
Response post(const Request &request, const QByteArray &body, const QByteArray &contentType);

// The outcome as a short English word for messages ("complete", "connect failed", ...).
QString outcomeName(Outcome o);

// How the last transfer made on the calling thread ended, kept after the response has gone: a
// caller that answers only yes or no (a download, a service call) leaves the reason here for
// diagnostics and tests. Empty (outcome Broken, no address) before the thread's first transfer.
struct TransferRecord {
    QString url;
    Outcome outcome = Outcome::Broken;
    long status = 0;
    QString error;
    qint64 bytesReceived = 0; // body bytes received, kept or not
};
TransferRecord lastTransfer();

} // namespace platform::http
