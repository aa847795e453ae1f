/*
 * Runs each GET or POST as one blocking libcurl easy transfer on the calling thread. perform sets
 * up the handle, and its three callbacks share one Transfer record. onProgress applies the idle
 * and slow-transfer limits, onBody counts body bytes and keeps them or hands them on, and onHeader
 * keeps the final response's length and type. After curl_easy_perform returns, the flags they set
 * pick the Outcome and message, and a summary goes into a thread-local record. Default time-outs,
 * the test rule and the user-agent name are globals guarded by one mutex.
 */
#include "platform/http.h"

#include <curl/curl.h>

#include <QElapsedTimer>
#include <QMutex>
#include <QUrl>
#include <deque>
#include <mutex>

namespace platform::http {
namespace {

// Guards g_timeouts, g_rule and g_userAgent; t_lastTransfer is per thread and needs no lock.
QMutex g_mutex;
Timeouts g_timeouts;
std::optional<TimeoutRule> g_rule;
thread_local TransferRecord t_lastTransfer;
QString g_userAgent = QStringLiteral("Kestrune/5.3");

void globalInit()
{
    static std::once_flag once;
    // std::call_once runs the global set-up once for the first transfer on any thread; concurrent
    // first callers wait for it to finish.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Lives on perform's stack and reaches the callbacks through their user pointers. libcurl reports
// only a generic abort or write error, so the flags record which check stopped the transfer.
struct Transfer {
    const Request *request = nullptr;
    Response *response = nullptr;
    Timeouts limits; // the request's, or a test's rule for it
    bool sinkRefused = false;
    bool tooLarge = false;
    bool idle = false;
    bool slow = false;
    // The idle clock: restarted whenever a byte goes out or comes in.
    QElapsedTimer sinceActivity;
    curl_off_t lastDown = 0, lastUp = 0;
    // The transfer clock and the byte counts seen along it, for the slow-transfer rule: the
    // oldest sample kept is the newest one at least a window old.
    QElapsedTimer sinceStart;
    struct Sample {
        qint64 ms;
        curl_off_t bytes;
    };
    std::deque<Sample> samples;
};

// Ends the transfer once no byte has moved either way for the idle time-out. (libcurl's own
// low-speed limit averages over several seconds, so a request body sent just before a silent
// server would keep it from firing for that long.) Ends it too when, over the last window, fewer
// bytes moved than the minimum rate asks for.
int onProgress(void *user, curl_off_t, curl_off_t dlnow, curl_off_t, curl_off_t ulnow)
{
    auto *t = static_cast<Transfer *>(user);
    const Timeouts &limits = t->limits;
    if (dlnow != t->lastDown || ulnow != t->lastUp) {
        t->lastDown = dlnow;
        t->lastUp = ulnow;
        t->sinceActivity.restart();
    } else if (t->sinceActivity.elapsed() > std::max(1L, limits.idleMs)) {
        t->idle = true;
        return 1;
    }
    if (limits.lowSpeedBytesPerSec > 0) {
        const qint64 now = t->sinceStart.elapsed();
        const qint64 window = std::max(1L, limits.lowSpeedWindowMs);
        t->samples.push_back({now, dlnow + ulnow});
        // Drops the front sample only while the second one is itself a window old. Example with a
        // 30000 ms window: samples at 0 ms (0 bytes), 20000 (5000) and 40000 (9000). At now =
        // 40000, 20000 is not older than 10000, so the oldest kept is at 0.
        while (t->samples.size() >= 2 && t->samples[1].ms <= now - window)
            t->samples.pop_front();
        const auto &oldest = t->samples.front();
        const qint64 span = now - oldest.ms;
        // Compares bytes·1000 against rate·ms to avoid division. Continuing the example: 9000·1000
        // = 9,000,000 < 1000·40000 = 40,000,000, so the transfer is slow. The span reaches the
        // window only after a full window has run.
        if (span >= window && (dlnow + ulnow - oldest.bytes) * 1000 < qint64(limits.lowSpeedBytesPerSec) * span) {
            t->slow = true;
            return 1;
        }
    }
    return 0;
}

size_t onBody(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<Transfer *>(user);
    const size_t n = size * count;
    const qint64 limit = t->request->maxBodyBytes;
    // Checked before counting, so bytesReceived never passes the limit. Example: limit 1000, 900
    // received, a 200-byte block gives 1100 > 1000, the block is refused and 900 is kept.
    if (limit > 0 && t->response->bytesReceived + qint64(n) > limit) {
        t->tooLarge = true;
        return 0; // makes libcurl abort with a write error
    }
    // Counted before the sink is asked, so a block the sink refuses is still included in
    // bytesReceived.
    t->response->bytesReceived += qint64(n);
    if (t->request->onData) {
        if (!t->request->onData(data, qsizetype(n))) {
            t->sinkRefused = true;
            return 0; // makes libcurl abort with a write error
        }
    } else {
        t->response->body.append(data, qsizetype(n));
    }
    return n;
}

// Keeps the headers of the last response only (redirects and "100 Continue" come before it).
size_t onHeader(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<Transfer *>(user);
    const size_t n = size * count;
    // trimmed drops the CRLF; the blank line that ends the headers has no colon and is ignored.
    const QByteArray line = QByteArray(data, qsizetype(n)).trimmed();
    // Each status line starts a new response (after a redirect or an interim one), so fields from
    // the earlier response are cleared.
    if (line.startsWith("HTTP/")) {
        t->response->contentLength = -1;
        t->response->contentType.clear();
        return n;
    }
    const qsizetype colon = line.indexOf(':');
    if (colon > 0) {
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            bool ok = false;
            const qint64 v = value.toLongLong(&ok);
            // An unparsable value leaves -1, as if no length was sent.
            t->response->contentLength = ok ? v : -1;
            // An answer announced larger than the limit is refused before its body is read.
            if (ok && t->request->maxBodyBytes > 0 && v > t->request->maxBodyBytes) {
                t->tooLarge = true;
                // A header callback returning 0 also ends the transfer with a write error, which
                // perform reports through tooLarge.
                return 0;
            }
        } else if (name == "content-type") {
            t->response->contentType = value;
        }
    }
    return n;
}

// Aborts by callback and write errors fall through to Broken here; perform refines them from the
// Transfer flags. CURLE_OPERATION_TIMEDOUT covers both the connect and the whole-transfer limits.
Outcome classify(CURLcode rc)
{
    switch (rc) {
    case CURLE_OK:
        return Outcome::Complete;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return Outcome::ConnectFailed;
    case CURLE_OPERATION_TIMEDOUT:
        return Outcome::TimedOut;
    case CURLE_PARTIAL_FILE:
        return Outcome::ShortBody;
    default:
        return Outcome::Broken;
    }
}

// The limits of a transfer: the request's own, unless a test's rule covers its method and address.
Timeouts limitsFor(const Request &request, const QByteArray &method)
{
    const std::optional<TimeoutRule> rule = timeoutRule();
    if (!rule || (!rule->method.isEmpty() && rule->method != method) || !request.url.contains(rule->addressPart))
        return request.timeouts;
    Timeouts limits = rule->timeouts;
    // Example: rule totalMs 0 and request 60000 gives 60000; rule 5000 and request 60000 keeps
    // 5000.
    if (request.timeouts.totalMs > 0 && (limits.totalMs <= 0 || request.timeouts.totalMs < limits.totalMs))
        limits.totalMs = request.timeouts.totalMs;
    return limits;
}

Response perform(const Request &request, const QByteArray *postBody, const QByteArray &contentType)
{
    globalInit();
    Response response;
    Transfer transfer;
    transfer.request = &request;
    transfer.response = &response;
    transfer.limits = limitsFor(request, postBody ? QByteArrayLiteral("POST") : QByteArrayLiteral("GET"));
    const Timeouts &limits = transfer.limits;

    CURL *curl = curl_easy_init();
    if (!curl) {
        response.error = QStringLiteral("the HTTP client could not be created");
        // Recorded with status 0 and no bytes; the outcome is still the default Broken.
        t_lastTransfer = {request.url, response.outcome, 0, response.error, 0};
        return response;
    }
    const QByteArray url = encodedAddress(request.url);
    const QByteArray agent = userAgent().toUtf8();
    char errbuf[CURL_ERROR_SIZE] = {0};

    struct curl_slist *headers = nullptr;
    headers = curl_slist_append(headers, "Cache-Control: no-cache");
    headers = curl_slist_append(headers, "Pragma: no-cache");
    // A POST goes out at once, without waiting for a "100 Continue".
    headers = curl_slist_append(headers, "Expect:");
    if (postBody)
        headers = curl_slist_append(headers, QByteArray("Content-Type: " + contentType).constData());
    for (const Header &h : request.headers)
        headers = curl_slist_append(headers, QByteArray(h.first + ": " + h.second).constData());


    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    // Both the first request and every redirect are limited to http and https, with at most 10
    // redirects.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    // libcurl then uses no signals for its time-outs, which matters when several threads transfer
    // at once.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.constData());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // Each transfer opens its own connection and closes it afterwards.
    curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    // A value of 0 would give libcurl's own default, so the limit is at least 1 ms.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, limits.connectMs));
    if (limits.totalMs > 0)
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.totalMs);
    // Progress calls stay off unless this is cleared, and the idle and slow checks would never
    // run.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    if (postBody) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, postBody->constData());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(postBody->size()));
    }

    // Both clocks start just before the transfer, so time spent connecting also counts toward the
    // idle and slow checks.
    transfer.sinceActivity.start();
    transfer.sinceStart.start();
    const CURLcode rc = curl_easy_perform(curl);

    long status = 0;
    // Stays 0 when no response arrived.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.status = status;
    char *ip = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_PRIMARY_IP, &ip) == CURLE_OK && ip)
        response.remoteAddress = QString::fromLatin1(ip);

    response.outcome = classify(rc);
    // The same libcurl code can come from different checks, so the flags decide the message. Only
    // one check fires before the transfer ends.
    if (rc == CURLE_ABORTED_BY_CALLBACK && transfer.idle) {
        response.outcome = Outcome::TimedOut;
        response.error = QStringLiteral("no data moved for %1 ms").arg(limits.idleMs);
    } else if (rc == CURLE_ABORTED_BY_CALLBACK && transfer.slow) {
        response.outcome = Outcome::TimedOut;
        response.error = QStringLiteral("fewer than %1 bytes per second moved for %2 ms")
                             .arg(limits.lowSpeedBytesPerSec)
                             .arg(limits.lowSpeedWindowMs);
    } else if (rc == CURLE_WRITE_ERROR && transfer.tooLarge) {
        response.outcome = Outcome::TooLarge;
        response.error = QStringLiteral("the answer is larger than %1 bytes").arg(request.maxBodyBytes);
    } else if (rc == CURLE_WRITE_ERROR && transfer.sinkRefused) {
        response.outcome = Outcome::Broken;
        response.error = QStringLiteral("the transfer was stopped by its receiver");
    } else if (rc != CURLE_OK) {
        // libcurl's detailed message when it wrote one, otherwise the generic text for the code.
        response.error = QString::fromUtf8(errbuf[0] ? errbuf : curl_easy_strerror(rc)).trimmed();
    }

    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    // Written on every path once a handle existed, with the counts as they stood when the transfer
    // ended.
    t_lastTransfer = {request.url, response.outcome, response.status, response.error, response.bytesReceived};
    return response;
}

} // namespace

QByteArray encodedAddress(const QString &url)
{
    // An address Qt cannot parse is sent as its UTF-8 bytes unchanged.
    const QUrl parsed(url, QUrl::TolerantMode);
    return parsed.isValid() ? parsed.toEncoded() : url.toUtf8();
}

Timeouts defaultTimeouts()
{
    QMutexLocker lock(&g_mutex);
    // Request's default member initializer calls this, so a request takes the defaults when it is
    // built, not when it is sent.
    return g_timeouts;
}

void setDefaultTimeouts(const Timeouts &t)
{
    QMutexLocker lock(&g_mutex);
    g_timeouts = t;
}

std::optional<TimeoutRule> timeoutRule()
{
    QMutexLocker lock(&g_mutex);
    return g_rule;
}

void setTimeoutRule(const std::optional<TimeoutRule> &rule)
{
    QMutexLocker lock(&g_mutex);
    g_rule = rule;
}

QString userAgent()
{
    QMutexLocker lock(&g_mutex);
    return g_userAgent;
}

void setUserAgent(const QString &name)
{
    QMutexLocker lock(&g_mutex);
    g_userAgent = name;
}

// With no body, perform names the method GET when it looks up the test rule.
Response get(const Request &request) { return perform(request, nullptr, {}); }

Response get(const QString &url)
{
    Request r;
    r.url = url;
    return get(r);
}

Response post(const Request &request, const QByteArray &body, const QByteArray &contentType)
{
    return perform(request, &body, contentType);
}

// A copy of the record of this thread's most recent transfer.
TransferRecord lastTransfer() { return t_lastTransfer; }

QString outcomeName(Outcome o)
{
    switch (o) {
    case Outcome::Complete:
        return QStringLiteral("complete");
    case Outcome::ConnectFailed:
        return QStringLiteral("connect failed");
    case Outcome::TimedOut:
        return QStringLiteral("timed out");
    case Outcome::ShortBody:
        return QStringLiteral("short body");
    case Outcome::TooLarge:
        return QStringLiteral("too large");
    case Outcome::Broken:
        return QStringLiteral("broken transfer");
    }
    // Reached only for a value outside the enumerators listed above, and gives an empty string.
    return {};
}

} // namespace platform::http
