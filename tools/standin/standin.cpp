#include "tools/standin/standin.h"

#include "tools/standin/state.h"

#include "platform/error.h"
#include "platform/gbk.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QStringDecoder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <new>
#include <utility>

#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace standin {

// ---- state ------------------------------------------------------------------------------------

OperationDef *ServiceDef::find(const QString &operation)
{
    for (OperationDef &op : operations)
        if (op.name == operation)
            return &op;
    return nullptr;
}

void StandIn::State::tell(const QString &line)
{
    QMutexLocker lock(&logMutex);
    logLines << line;
    std::fprintf(stderr, "kestrune-standin: %s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

void StandIn::State::loadAccounts()
{
    const std::optional<QJsonArray> list = accountsFile.loadArray();
    if (!list)
        return;
    // The keys the stand-in writes; a file of an older stand-in may lack the ones after the
    // password, which then take their defaults.
    static const QList<keeping::Key> keys{{QStringLiteral("user")},
                                          {QStringLiteral("passwordMd5")},
                                          {QStringLiteral("hostLabel"), QJsonValue::String, false},
                                          {QStringLiteral("userId"), QJsonValue::String, false},
                                          {QStringLiteral("siteLabel"), QJsonValue::String, false},
                                          {QStringLiteral("product"), QJsonValue::String, false}};
    QMap<QString, Account> read;
    for (qsizetype i = 0; i < list->size(); ++i) {
        // One entry that does not read as written makes the whole file damaged: none of it is
        // taken, so that nothing written later stands on a part of it.
        const QString fault = keeping::unwritten(list->at(i), keys, QStringLiteral("account %1").arg(i + 1));
        if (!fault.isEmpty()) {
            accountsFile.damagedAsRead(fault);
            return;
        }
        const QJsonObject o = list->at(i).toObject();
        Account a;
        a.user = o.value(QStringLiteral("user")).toString();
        a.passwordMd5 = o.value(QStringLiteral("passwordMd5")).toString();
        a.hostLabel = o.value(QStringLiteral("hostLabel")).toString(a.hostLabel);
        a.userId = o.value(QStringLiteral("userId")).toString(a.userId);
        a.siteLabel = o.value(QStringLiteral("siteLabel")).toString();
        a.product = o.value(QStringLiteral("product")).toString(a.product);
        if (!a.user.isEmpty())
            read.insert(a.user, a);
    }
    accounts = read;
}

bool StandIn::State::saveAccounts() const
{
    if (!accountsFile.keeps())
        return true; // kept in memory only in this run (the log said why)
    QJsonArray list;
    for (const Account &a : accounts) {
        list.append(QJsonObject{{QStringLiteral("user"), a.user},
                                {QStringLiteral("passwordMd5"), a.passwordMd5},
                                {QStringLiteral("hostLabel"), a.hostLabel},
                                {QStringLiteral("userId"), a.userId},
                                {QStringLiteral("siteLabel"), a.siteLabel},
                                {QStringLiteral("product"), a.product}});
    }
    // A failure leaves the previous file (the log says so).
    return accountsFile.save(list);
}

QString Request::queryValue(const QString &name) const
{
    for (const QPair<QString, QString> &item : queryItems)
        if (item.first == name)
            return item.second;
    return QString();
}

// ---- dispatch ---------------------------------------------------------------------------------

QByteArray contentTypeOf(const QString &path)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("html") || ext == QLatin1String("htm") || ext == QLatin1String("aspx"))
        return "text/html"; // no charset: the pages are GBK and the program reads them so
    if (ext == QLatin1String("txt"))
        return "text/plain";
    if (ext == QLatin1String("css"))
        return "text/css";
    if (ext == QLatin1String("js"))
        return "application/javascript";
    if (ext == QLatin1String("gif"))
        return "image/gif";
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return "image/jpeg";
    if (ext == QLatin1String("png"))
        return "image/png";
    if (ext == QLatin1String("bmp"))
        return "image/bmp";
    if (ext == QLatin1String("swf"))
        return "application/x-shockwave-flash";
    return "application/octet-stream";
}

namespace {

Answer faultAnswer(Fault fault)
{
    Answer a;
    switch (fault) {
    case Fault::None:
    case Fault::Trickle: // the usual answer, marked by the caller
        break;
    case Fault::NotXml:
        a.contentType = "text/plain";
        a.body = "This is not a service description.";
        break;
    case Fault::Stall:
        a.stall = true;
        break;
    case Fault::HtmlErrorPage:
        a.status = 500;
        a.body = "<html><head><title>Server Error</title></head><body><h1>Server Error</h1>"
                 "<p>The server could not process the request.</p></body></html>";
        a.contentType = "text/html";
        break;
    case Fault::EmptyBody:
        a.contentType = "text/html";
        break;
    case Fault::NotFound:
        a.status = 404;
        a.contentType = "text/html";
        a.body = "<html><body><h1>404 Not Found</h1></body></html>";
        break;
    case Fault::ShortBody:
        a.contentType = "application/octet-stream";
        a.body = QByteArray(100, 'x');
        a.declaredLength = 1000;
        break;
    }
    return a;
}

// Whether a resolved path lies inside a resolved folder.
bool inside(const QString &path, const QString &folder)
{
    return !folder.isEmpty() && path.startsWith(folder + QLatin1Char('/'));
}

// A file of the pages folder, or "" when the path names none: pages/<host>/<path> first, then
// pages/<path>. The path is resolved (every link followed) and must lie inside the folder it was
// looked for in and inside the pages folder, so that no "..", no link and no host leads out of
// them; a file of the state folder is never one, unless it lies inside the pages folder there.
QString pageFile(const QString &pagesDir, const QString &stateDir, const QString &host, const QString &path)
{
    if (pagesDir.isEmpty() || path.contains(QLatin1String("..")) || path.contains(QLatin1Char('\\')) ||
        path.contains(QChar(0)) || host.contains(QLatin1Char('/')) || host.contains(QLatin1String("..")))
        return {};
    const QString pages = QFileInfo(pagesDir).canonicalFilePath();
    if (pages.isEmpty())
        return {};
    const QString state = stateDir.isEmpty() ? QString() : QFileInfo(stateDir).canonicalFilePath();
    const QStringList bases = host.isEmpty() ? QStringList{pagesDir} : QStringList{pagesDir + QLatin1Char('/') + host, pagesDir};
    for (const QString &base : bases) {
        const QString folder = QFileInfo(base).canonicalFilePath();
        if (folder != pages && !inside(folder, pages))
            continue;
        const QFileInfo info(base + QLatin1Char('/') + path);
        if (!info.isFile())
            continue;
        const QString file = info.canonicalFilePath();
        if (!inside(file, folder) || !inside(file, pages) || (inside(file, state) && !inside(pages, state)))
            continue;
        return file;
    }
    return {};
}

Answer soapCall(StandIn::State &state, Request &request, const QString &serviceKey)
{
    Answer a;
    a.contentType = "text/xml; charset=utf-8";
    request.isCall = true;
    request.call.host = request.host;
    request.call.soapAction = request.headers.value(QStringLiteral("soapaction"));
    QString error;
    if (!readCall(request.body, &request.call, &error)) {
        a.status = 500;
        a.body = soapFault(QStringLiteral("Client"), QStringLiteral("The request could not be read: ") + error);
        return a;
    }
    Handler handler;
    bool known = false;
    Fault fault = Fault::None;
    {
        QMutexLocker lock(&state.mutex);
        auto it = state.services.find(serviceKey);
        request.call.service = it->name;
        if (OperationDef *op = it->find(request.call.operation)) {
            known = true;
            handler = op->handler;
        }
        fault = state.operationFaults.value({serviceKey, request.call.operation}, Fault::None);
    }
    if (fault != Fault::None && fault != Fault::Trickle)
        return faultAnswer(fault);
    a.trickle = fault == Fault::Trickle;
    if (!known) {
        a.status = 500;
        a.body = soapFault(QStringLiteral("Client"),
                           QStringLiteral("Server did not recognize the operation ") + request.call.operation);
        return a;
    }
    QString answer;
    try {
        if (handler)
            answer = handler(request.call);
    } catch (const std::exception &e) {
        a.status = 500;
        a.body = soapFault(QStringLiteral("Server"), QString::fromUtf8(e.what()));
        return a;
    }
    a.body = soapAnswer(request.call.operation, answer);
    return a;
}

// A page or file: the route of the request's host, else the route of its path, else a file of
// the pages folder.
Answer pageAnswer(StandIn::State &state, const Request &request)
{
    Route route;
    QString pagesDir, stateDir;
    {
        QMutexLocker lock(&state.mutex);
        route = state.hostRoutes.value(request.host);
        if (!route)
            route = state.routes.value(request.path);
        pagesDir = state.options.pagesDir;
        stateDir = state.askedStateDir;
    }
    if (route) {
        const Reply r = route(request);
        Answer a;
        a.status = r.status;
        a.contentType = r.contentType;
        a.body = r.body;
        return a;
    }
    const QString file = pageFile(pagesDir, stateDir, request.host, request.path);
    if (file.isEmpty())
        return faultAnswer(Fault::NotFound);
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return faultAnswer(Fault::NotFound);
    Answer a;
    a.contentType = contentTypeOf(file);
    a.body = f.readAll();
    return a;
}

// A picture at a size, asked for as the marketplace's picture hosts serve one: the address of a
// served picture followed by "_<W>x<H>.jpg" ("....jpg_50x50.jpg"). The picture is scaled to fit
// the box, keeping its proportions (a smaller one keeps its size), and sent as JPEG. Nothing when
// the path names no such size or the picture itself is not served.
std::optional<Answer> sizedPicture(StandIn::State &state, const Request &request)
{
    static const QRegularExpression sized(QStringLiteral("^(.+\\.(?:jpe?g|png|gif|bmp))_(\\d{1,4})x(\\d{1,4})\\.jpg$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = sized.match(request.path);
    if (!m.hasMatch())
        return std::nullopt;
    const QSize box(m.captured(2).toInt(), m.captured(3).toInt());
    if (box.isEmpty())
        return std::nullopt;
    Request original = request;
    original.path = m.captured(1);
    const Answer whole = pageAnswer(state, original);
    if (whole.status != 200)
        return std::nullopt;
    QImage image = QImage::fromData(whole.body);
    if (image.isNull())
        return std::nullopt;
    if (image.width() > box.width() || image.height() > box.height())
        image = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    Answer a;
    a.contentType = "image/jpeg";
    a.body = buffer.data();
    return a;
}

Answer answerRequest(StandIn::State &state, Request &request)
{
    if (request.method == QLatin1String("CONNECT")) {
        Answer a;
        a.status = 405;
        a.contentType = "text/plain";
        a.body = "Tunnels are not served.";
        return a;
    }
    const QString lower = request.path.toLower();
    if (lower.startsWith(QLatin1String("/services/")) && lower.endsWith(QLatin1String(".asmx"))) {
        const QString key = lower.mid(10, lower.size() - 15);
        bool known = false;
        Fault fault = Fault::None;
        QByteArray description;
        {
            QMutexLocker lock(&state.mutex);
            known = state.services.contains(key);
            fault = state.descriptionFaults.value(key, state.descriptionFaults.value(QString(), Fault::None));
            if (known && request.method != QLatin1String("POST"))
                description = describeService(state.services[key], request.host);
        }
        if (!known)
            return faultAnswer(Fault::NotFound);
        if (request.method == QLatin1String("POST"))
            return soapCall(state, request, key);
        if (fault != Fault::None && fault != Fault::Trickle)
            return faultAnswer(fault);
        Answer a;
        a.trickle = fault == Fault::Trickle;
        if (request.query.compare(QLatin1String("wsdl"), Qt::CaseInsensitive) == 0) {
            a.contentType = "text/xml; charset=utf-8";
            a.body = description;
        } else {
            a.contentType = "text/html; charset=utf-8";
            a.body = "<html><body>Web service. Its description is at ?WSDL.</body></html>";
        }
        return a;
    }

    Fault fault = Fault::None;
    {
        QMutexLocker lock(&state.mutex);
        fault = state.pathFaults.value(request.path, Fault::None);
    }
    if (fault != Fault::None && fault != Fault::Trickle)
        return faultAnswer(fault);
    Answer a = pageAnswer(state, request);
    if (a.status == 404)
        if (const std::optional<Answer> sized = sizedPicture(state, request))
            a = *sized;
    a.trickle = fault == Fault::Trickle;
    return a;
}

} // namespace

Answer dispatch(StandIn::State &state, Request &request)
{
    Answer a = answerRequest(state, request);
    request.status = a.stall ? 0 : a.status;
    std::function<void(const Request &)> observer;
    {
        QMutexLocker lock(&state.mutex);
        if (state.options.keepRecords)
            state.records.append(request);
        observer = state.observer;
    }
    if (observer)
        observer(request);
    return a;
}

// ---- the server on its thread -----------------------------------------------------------------

namespace {

// The largest body a request may announce.
constexpr qsizetype kMaxRequest = 64 * 1024 * 1024;

// The text of percent-encoded bytes, decoded once: UTF-8 when the bytes read as UTF-8, else GBK.
// The browser engine encodes a link's query in its page's encoding: UTF-8 for most pages, GBK for
// the program's GB2312 pages (a preview's chat link carries the seller's name so).
QString decodedText(const QByteArray &raw)
{
    const QByteArray bytes = QByteArray::fromPercentEncoding(raw);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() ? platform::gbk::decode(bytes) : text;
}

} // namespace

std::optional<QString> hostName(const QString &authority)
{
    const QString hostPort = authority.section(QLatin1Char('@'), -1);
    if (hostPort.startsWith(QLatin1Char('['))) {
        // An IPv6 address: hexadecimal digits, colons and dots between the brackets, that reads as
        // one ("[..]", "[:]" or "[1::2::3]" is no address, and "[127.0.0.1]" no IPv6 one).
        static const QRegularExpression v6(QStringLiteral("^\\[[0-9A-Fa-f:.]{2,45}\\](:[0-9]{0,5})?$"));
        if (!v6.match(hostPort).hasMatch())
            return std::nullopt;
        const QString address = hostPort.section(QLatin1Char(']'), 0, 0).mid(1);
        QHostAddress parsed;
        if (!parsed.setAddress(address) || parsed.protocol() != QAbstractSocket::IPv6Protocol)
            return std::nullopt;
        return QLatin1Char('[') + address.toLower() + QLatin1Char(']');
    }
    const QString port = hostPort.section(QLatin1Char(':'), 1);
    if (hostPort.count(QLatin1Char(':')) > 1 || !std::all_of(port.begin(), port.end(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    // Decoded once: what is still encoded after that ("%252e") holds a "%", which no name has.
    const QByteArray host = QByteArray::fromPercentEncoding(hostPort.section(QLatin1Char(':'), 0, 0).toUtf8()).toLower();
    if (host.isEmpty())
        return QString(); // none named: the pages common to every host
    // A name of labels of letters, digits, "-" and "_", each 1 to 63 long, 253 in all; "*" stands
    // for a site label the pages leave open ("www.*").
    if (host.size() > 253)
        return std::nullopt;
    for (const QByteArray &label : host.split('.')) {
        if (label.isEmpty() || label.size() > 63)
            return std::nullopt;
        for (const char c : label)
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '*'))
                return std::nullopt;
    }
    return QString::fromLatin1(host);
}

QList<QPair<QString, QString>> queryItems(const QByteArray &query)
{
    QList<QPair<QString, QString>> items;
    for (const QByteArray &item : query.split('&')) {
        if (item.isEmpty())
            continue;
        const qsizetype eq = item.indexOf('=');
        items.append({decodedText(eq < 0 ? item : item.left(eq)), eq < 0 ? QString() : decodedText(item.mid(eq + 1))});
    }
    return items;
}

bool readRequestHead(const QByteArray &buffer, qsizetype *headEnd, Request *req, qint64 *contentLength, bool *bad)
{
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return false;
    *headEnd = end + 4;
    *contentLength = 0;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    if (first.size() != 3 || !first[2].startsWith("HTTP/") || first[0].isEmpty() || first[1].isEmpty()) {
        *bad = true;
        return true;
    }
    req->method = QString::fromLatin1(first[0]).toUpper();
    req->target = QString::fromUtf8(first[1]);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            req->headers.insert(QString::fromLatin1(line.left(colon).trimmed()).toLower(),
                                QString::fromUtf8(line.mid(colon + 1).trimmed()));
    }
    if (req->headers.contains(QStringLiteral("content-length"))) {
        bool number = false;
        *contentLength = req->headers.value(QStringLiteral("content-length")).toLongLong(&number);
        if (!number)
            *bad = true;
    }
    if (req->headers.contains(QStringLiteral("transfer-encoding")) || *contentLength < 0 || *contentLength > kMaxRequest)
        *bad = true;

    // The host as the browser engine sends it: in the request line of a proxy request or in the
    // Host header, with the characters a host name may not hold as they are (the pages' "www.*"
    // placeholder of a site label) percent-encoded.
    const QByteArray target = first[1];
    QByteArray rest; // the target from its path on
    std::optional<QString> host;
    const qsizetype scheme = target.indexOf("://");
    if (scheme > 0 && (target.left(scheme).toLower() == "http" || target.left(scheme).toLower() == "https")) {
        req->absolute = true;
        const qsizetype from = scheme + 3;
        qsizetype stop = from;
        while (stop < target.size() && target[stop] != '/' && target[stop] != '?' && target[stop] != '#')
            ++stop;
        host = hostName(QString::fromUtf8(target.mid(from, stop - from)));
        rest = target.mid(stop);
    } else if (req->method == QLatin1String("CONNECT")) {
        host = hostName(req->target);
    } else if (target.startsWith('/') || target == "*") {
        rest = target;
        host = hostName(req->headers.value(QStringLiteral("host")));
    }
    if (!host) {
        *bad = true; // no host name, or a target of no form a request has
        return true;
    }
    req->host = *host;
    if (!rest.startsWith('/'))
        rest.prepend('/');
    const qsizetype hash = rest.indexOf('#');
    if (hash >= 0)
        rest.truncate(hash);
    const qsizetype mark = rest.indexOf('?');
    const QByteArray query = mark < 0 ? QByteArray() : rest.mid(mark + 1);
    req->path = QString::fromUtf8(QByteArray::fromPercentEncoding(mark < 0 ? rest : rest.left(mark)));
    req->query = decodedText(query);
    req->queryItems = queryItems(query);
    return true;
}

namespace {

// The bytes a client has sent that the server has not read yet: those Qt holds and those still in
// the system's buffer of the connection.
qint64 unreadBytes(QTcpSocket *s)
{
    int pending = 0;
    if (::ioctl(int(s->socketDescriptor()), FIONREAD, &pending) != 0)
        pending = 0;
    return s->bytesAvailable() + pending;
}

// One connection's request while it arrives: one request per connection, answered and closed.
struct Connection {
    QByteArray buffer;      // the head so far; once the head is read, the body so far
    qsizetype headEnd = -1; // where the head ended; -1 while it has not
    qint64 length = 0;      // the body's announced length
    Request req;
    bool done = false; // answered, refused or given up: nothing more is kept
    bool continued = false;
    // Closes a head that has not ended in time, and then a body that stops coming (a child of the
    // socket).
    QTimer *limit = nullptr;
    // Judges a body's pace at the end of each of its windows while it is held (a child of the
    // socket).
    QTimer *pace = nullptr;
    qint64 paceMark = 0; // how much of the body had come when its window began
    qint64 headHeld = 0; // what the server counts of this connection's head: what has come of it
    qint64 bodyHeld = 0; // what it counts of its body: what has come of it
    int bodyTimeoutMs = 0;
};

// What Qt holds of a connection's bytes before the server takes them.
constexpr qint64 kReadChunk = StandIn::kReadBufferBytes;
// Descriptors kept free of connections, for the files the server reads and Qt's own.
constexpr int kSpareDescriptors = 32;

// How many connections may be open at once: the bound, and fewer when the process has fewer
// descriptors, so that connections wait to be accepted before the descriptors run out.
int connectionLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return StandIn::kMaxConnections;
    const rlim_t free = limit.rlim_cur > rlim_t(2 * kSpareDescriptors) ? limit.rlim_cur - kSpareDescriptors : limit.rlim_cur / 2;
    return int(std::min<rlim_t>(free, rlim_t(StandIn::kMaxConnections)));
}

// How long a refused client's bytes are still read and dropped after its answer, so that the
// answer reaches a client that is still sending.
constexpr int kLingerMs = 5000;

// Gives a buffer room for `need` bytes, if it has less: that, rounded up to kRoomStep, or, when
// `grow` is set, a quarter more than the room it had (kRoomStep more at least) if that is more;
// never more than `most` (nor less than `need`). Room is given before each append, so that Qt's
// own growth of a buffer (to the next power of two) never comes into play.
void makeRoom(QByteArray &buffer, qint64 need, qint64 most, bool grow)
{
    if (need <= buffer.capacity())
        return;
    qint64 room = (need + StandIn::kRoomStep - 1) / StandIn::kRoomStep * StandIn::kRoomStep;
    if (grow)
        room = std::max(room, buffer.capacity() + std::max<qint64>(buffer.capacity() / 4, StandIn::kRoomStep));
    buffer.reserve(qsizetype(std::max(need, std::min(room, most))));
}

struct Server {
    std::shared_ptr<StandIn::State> state;
    QTcpServer *listener = nullptr;
    QList<QPointer<QTcpSocket>> sockets;
    // What the server holds over all its connections together (see StandIn::kMaxHeldBytes).
    int open = 0;           // connections open
    qint64 headsHeld = 0;   // heads that have not ended, by what has come of them
    qint64 bodiesHeld = 0;  // bodies being received, by what has come of them
    qint64 maxBodiesHeld = StandIn::kMaxBodyBytesHeld;
    int maxOpen = StandIn::kMaxConnections;
    // The server accepts connections itself, so that it sees why accepting fails: QTcpServer
    // answers a failed accept() for want of a descriptor by trying again at once, for ever.
    QSocketNotifier *incoming = nullptr; // a child of the listener
    // After accepting failed (no descriptor free, or another fault of the system), new
    // connections wait in the system's queue until a connection closes, or this runs out.
    QTimer *retry = nullptr;             // a child of the listener
    static constexpr int kAcceptRetryMs = 1000;

    // Starts taking connections on a listener that listens.
    void watch()
    {
        maxOpen = connectionLimit();
        listener->pauseAccepting(); // QTcpServer's own accepting
        incoming = new QSocketNotifier(listener->socketDescriptor(), QSocketNotifier::Read, listener);
        QObject::connect(incoming, &QSocketNotifier::activated, listener, [this] { accept(); });
        retry = new QTimer(listener);
        retry->setSingleShot(true);
        QObject::connect(retry, &QTimer::timeout, listener, [this] { resume(); });
    }

    // Takes connections again, if there is room.
    void resume()
    {
        if (!incoming)
            return;
        retry->stop();
        incoming->setEnabled(open < maxOpen);
    }

    // Lets go of what a connection held in the server's counts.
    void release(Connection &c)
    {
        headsHeld -= c.headHeld;
        bodiesHeld -= c.bodyHeld;
        c.headHeld = 0;
        c.bodyHeld = 0;
    }

    void closed(Connection &c)
    {
        release(c);
        --open;
        resume(); // a descriptor is free again
    }

    void accept()
    {
        sockets.removeAll(QPointer<QTcpSocket>());
        int headTimeoutMs = 0;
        {
            QMutexLocker lock(&state->mutex);
            headTimeoutMs = state->headTimeoutMs;
            maxBodiesHeld = state->maxBodyBytesHeld;
        }
        while (open < maxOpen) {
            const int descriptor = ::accept4(int(listener->socketDescriptor()), nullptr, nullptr, SOCK_CLOEXEC);
            if (descriptor < 0) {
                if (errno == EINTR || errno == ECONNABORTED)
                    continue;
                if (errno != EAGAIN && errno != EWOULDBLOCK) {
                    // No descriptor free (EMFILE, ENFILE), no memory for the connection, ...
                    incoming->setEnabled(false);
                    retry->start(kAcceptRetryMs);
                }
                return;
            }
            QTcpSocket *s = nullptr;
            try {
                s = new QTcpSocket(listener);
            } catch (const std::bad_alloc &) {
                ::close(descriptor);
                continue;
            }
            s->setReadBufferSize(kReadChunk);
            if (!s->setSocketDescriptor(descriptor)) {
                ::close(descriptor);
                delete s;
                continue;
            }
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            try {
                sockets << s;
                auto c = std::make_shared<Connection>();
                // What it held is let go as soon as the client has gone; it counts as open until
                // its socket is deleted.
                QObject::connect(s, &QTcpSocket::disconnected, listener, [this, c] { release(*c); });
                QObject::connect(s, &QObject::destroyed, listener, [this, c] { closed(*c); });
                ++open;
                c->limit = new QTimer(s);
                c->limit->setSingleShot(true);
                QObject::connect(c->limit, &QTimer::timeout, s, [this, s, c] {
                    if (c->done) {
                        s->abort(); // a refused client that still sends after its answer
                        return;
                    }
                    // A body's limit whose timer comes late (the thread was held up) may find bytes
                    // of it that have come meanwhile and wait to be read: the body has not stopped
                    // coming. Its limit starts again, and reading them restarts it once more.
                    if (c->headEnd >= 0 && unreadBytes(s) > 0) {
                        c->limit->start(c->bodyTimeoutMs);
                        return;
                    }
                    refuse(s, *c, 408, c->headEnd < 0 ? "The request head did not end in time." : "The request body stopped coming.");
                });
                c->limit->start(headTimeoutMs);
                c->pace = new QTimer(s);
                QObject::connect(c->pace, &QTimer::timeout, s, [this, s, c] { judgePace(s, *c); });
                const auto read = [this, s, c] {
                    try {
                        receive(s, *c);
                    } catch (const std::bad_alloc &) {
                        // No memory for this request: it goes, and the server serves on.
                        c->done = true;
                        release(*c);
                        c->buffer = QByteArray();
                        c->req = Request();
                        s->abort();
                    }
                };
                QObject::connect(s, &QTcpSocket::readyRead, s, read);
            } catch (const std::bad_alloc &) {
                s->abort();
            }
        }
        incoming->setEnabled(false); // until a connection closes
    }

    // Answers a request that is not served (a status and a line of text) and closes its connection.
    // The client may still be sending: a connection closed with bytes unread is reset, and the
    // answer may be lost with it. So the answer goes, then the end of what the server sends, and
    // what comes after it is read and dropped until the client closes, for kLingerMs at most.
    void refuse(QTcpSocket *s, Connection &c, int status, const QByteArray &text)
    {
        release(c);
        c.done = true;
        c.buffer = QByteArray();
        c.pace->stop();
        Answer a;
        a.status = status;
        a.contentType = "text/plain";
        a.body = text;
        s->write(formatAnswer(a, false));
        c.limit->start(kLingerMs);
        const auto endSending = [s] {
            if (s->bytesToWrite() == 0 && s->state() == QAbstractSocket::ConnectedState)
                ::shutdown(int(s->socketDescriptor()), SHUT_WR);
        };
        s->flush();
        if (s->bytesToWrite() == 0)
            endSending();
        else
            QObject::connect(s, &QTcpSocket::bytesWritten, s, endSending);
    }

    // At the end of a body's window: a body that brought less than its due in it is answered 408.
    // What has come and waits to be read counts (the thread may have been held up).
    void judgePace(QTcpSocket *s, Connection &c)
    {
        if (c.done)
            return;
        const qint64 left = c.length - c.buffer.size();
        const qint64 come = c.buffer.size() + std::min(unreadBytes(s), left);
        const qint64 due = std::min(StandIn::kMinBodyBytesPerWindow, c.length - c.paceMark);
        if (come - c.paceMark < due) {
            refuse(s, c, 408, "The request body came too slowly.");
            return;
        }
        c.paceMark = come;
    }

    // Keeps bytes of a body that has not all come; false when they would take the bodies held
    // together past their bound, and the request has been refused.
    bool hold(QTcpSocket *s, Connection &c, const QByteArray &bytes)
    {
        if (bytes.isEmpty())
            return true;
        if (bodiesHeld + bytes.size() > maxBodiesHeld) {
            refuse(s, c, 503, "The server holds too many requests; try again later.");
            return false;
        }
        makeRoom(c.buffer, c.buffer.size() + bytes.size(), c.length, true);
        c.buffer.append(bytes);
        bodiesHeld += bytes.size();
        c.bodyHeld += bytes.size();
        return true;
    }

    // Takes what a client has sent: the head up to its bound, then the body up to its announced
    // length, and answers once both are whole. Nothing past the request is kept.
    void receive(QTcpSocket *s, Connection &c)
    {
        const QByteArray chunk = s->readAll();
        if (c.done)
            return;
        if (c.headEnd < 0) {
            makeRoom(c.buffer, c.buffer.size() + chunk.size(), c.buffer.size() + chunk.size() + StandIn::kRoomStep, false);
            c.buffer.append(chunk);
            Request req;
            qsizetype headEnd = 0;
            qint64 length = 0;
            bool bad = false;
            const bool whole = readRequestHead(c.buffer, &headEnd, &req, &length, &bad);
            if (whole ? headEnd > StandIn::kMaxHeadBytes : c.buffer.size() > StandIn::kMaxHeadBytes) {
                refuse(s, c, 431, "The request head is too long.");
                return;
            }
            if (!whole) {
                // Held until more comes: counted with the other heads held, by what has come.
                headsHeld += c.buffer.size() - c.headHeld;
                c.headHeld = c.buffer.size();
                if (headsHeld > StandIn::kMaxHeadBytesHeld)
                    refuse(s, c, 503, "The server holds too many requests; try again later.");
                return;
            }
            release(c);
            if (bad) {
                refuse(s, c, 400, "The request could not be read.");
                return;
            }
            req.peer = s->peerAddress().toString();
            c.req = std::move(req);
            c.headEnd = headEnd;
            c.length = length;
            // What came of the body with the head; it is held only when the rest is still to come.
            QByteArray rest = c.buffer.mid(headEnd, length);
            c.buffer = QByteArray();
            if (rest.size() == length) {
                c.buffer = std::move(rest);
            } else {
                int paceWindowMs = 0;
                {
                    QMutexLocker lock(&state->mutex);
                    c.bodyTimeoutMs = state->bodyTimeoutMs;
                    paceWindowMs = state->bodyPaceWindowMs;
                }
                if (!hold(s, c, rest))
                    return;
                // Its pace is judged from here on, window by window, as long as it is held.
                c.paceMark = c.buffer.size();
                c.pace->start(paceWindowMs);
            }
        } else if (!hold(s, c, chunk.left(c.length - c.buffer.size()))) {
            return;
        }
        if (c.buffer.size() < c.length) {
            // A body that stops coming for its time is closed; every byte that comes restarts it.
            c.limit->start(c.bodyTimeoutMs);
            if (!c.continued && c.req.headers.value(QStringLiteral("expect")).compare(QLatin1String("100-continue"), Qt::CaseInsensitive) == 0) {
                c.continued = true;
                s->write("HTTP/1.1 100 Continue\r\n\r\n");
            }
            return;
        }
        c.limit->stop();
        c.pace->stop();
        c.done = true;
        Request &req = c.req;
        req.body = std::exchange(c.buffer, QByteArray());
        release(c);
        const Answer a = dispatch(*state, req);
        const bool head = req.method == QLatin1String("HEAD");
        req = Request(); // the records keep their own copy
        if (a.stall)
            return; // held open until the client gives up or the server stops
        if (a.trickle && !head) {
            trickle(s, a);
            return;
        }
        s->write(formatAnswer(a, head));
        s->disconnectFromHost();
    }

    // Sends the head at once and then the body a few bytes per tick; the timer dies with the
    // socket when the client gives up.
    void trickle(QTcpSocket *s, const Answer &a)
    {
        int step = 1, intervalMs = 100;
        {
            QMutexLocker lock(&state->mutex);
            step = std::max(1, state->trickleBytes);
            intervalMs = std::max(1, state->trickleIntervalMs);
        }
        Answer head = a;
        head.declaredLength = a.declaredLength >= 0 ? a.declaredLength : a.body.size();
        head.body.clear();
        s->write(formatAnswer(head, false));
        auto *timer = new QTimer(s);
        auto sent = std::make_shared<qsizetype>(0);
        QObject::connect(timer, &QTimer::timeout, s, [s, timer, sent, step, body = a.body] {
            if (*sent >= body.size()) {
                timer->stop();
                s->disconnectFromHost();
                return;
            }
            s->write(body.mid(*sent, step));
            *sent += step;
        });
        timer->start(intervalMs);
    }

    void closeAll()
    {
        incoming = nullptr;
        retry = nullptr;
        if (QTcpServer *l = std::exchange(listener, nullptr)) {
            l->close();
            delete l; // with the retry timer and every connection's socket
        }
        for (const QPointer<QTcpSocket> &s : sockets) {
            if (s) {
                s->abort();
                delete s.data();
            }
        }
        sockets.clear();
    }
};

} // namespace

struct StandIn::Runner {
    QThread thread;
    std::unique_ptr<QObject> context = std::make_unique<QObject>(); // lives in the thread
    Server server;
    quint16 port = 0;

    // Runs f on the server's thread and waits for it.
    template <typename F> void run(F f) { QMetaObject::invokeMethod(context.get(), f, Qt::BlockingQueuedConnection); }
    void finish()
    {
        thread.quit();
        thread.wait();
        context.reset(); // the thread has ended: nothing is delivered to it any more
    }
};

// ---- StandIn ----------------------------------------------------------------------------------

StandIn::StandIn() : StandIn(Options{}) {}

StandIn::StandIn(const Options &options, std::optional<quint16> listenFirst) : m_state(std::make_shared<State>())
{
    m_state->options = options;
    m_state->askedStateDir = options.stateDir;
    if (m_state->options.pagesDir.isEmpty() && !options.stateDir.isEmpty())
        m_state->options.pagesDir = options.stateDir + QStringLiteral("/pages");
    State *state = m_state.get();
    if (!options.stateDir.isEmpty()) {
        // The folder's lock is held before anything there is read or written, and the port
        // (when asked first) too: a stand-in that cannot serve on it leaves the folder as it is.
        m_state->folderLock = std::make_unique<keeping::FolderLock>(options.stateDir);
        const keeping::FolderLock &lock = *m_state->folderLock;
        if (!lock.refusal().isEmpty()) {
            m_state->stateRefusal = lock.refusal();
            m_state->tell(m_state->stateRefusal);
        }
        if (!lock.refusal().isEmpty() || (listenFirst && !start(*listenFirst))) {
            m_state->folderLock.reset();
            m_state->options.stateDir.clear();
        } else {
            // A folder that does not take a write (read-only, full) is read, and nothing is
            // written there in this run.
            QString unwritable = lock.unwritable();
            if (lock.held()) {
                unwritable = keeping::writeRefusal(options.stateDir);
                if (unwritable.isEmpty())
                    m_state->folderLock->nameHolder();
            }
            m_state->folder = std::make_shared<keeping::StateFolder>(options.stateDir, lock.readable(),
                                                                     [state](const QString &line) { state->tell(line); });
            if (!unwritable.isEmpty())
                m_state->folder->stopKeeping(unwritable);
            if (!lock.readable())
                m_state->options.stateDir.clear();
        }
    } else if (listenFirst) {
        start(*listenFirst);
    }
    if (m_state->folder)
        m_state->accountsFile = keeping::StateFile(m_state->folder, QStringLiteral("accounts.json"));
    m_state->loadAccounts();
    installStandardServices(*this);
}

StandIn::~StandIn() { stop(); }

bool StandIn::start(quint16 port)
{
    stop();
    auto runner = std::make_unique<Runner>();
    Runner *r = runner.get();
    r->server.state = m_state;
    r->thread.setObjectName(QStringLiteral("kestrune-standin"));
    r->context->moveToThread(&r->thread);
    r->thread.start();
    bool ok = false;
    r->run([r, port, &ok] {
        r->server.listener = new QTcpServer;
        // Connections past those open wait in the system's queue: room there for as many as may be
        // open, so that a burst of clients is not dropped (or, through SYN cookies, reset) at the
        // door while the server is busy.
        r->server.listener->setListenBacklogSize(StandIn::kMaxConnections);
        ok = r->server.listener->listen(QHostAddress::LocalHost, port);
        if (ok)
            r->server.watch();
        r->port = ok ? r->server.listener->serverPort() : 0;
        if (!ok)
            r->server.closeAll();
    });
    if (!ok) {
        r->finish();
        return false;
    }
    m_runner = std::move(runner);
    return true;
}

void StandIn::stop()
{
    if (!m_runner)
        return;
    Runner *r = m_runner.get();
    r->run([r] { r->server.closeAll(); });
    r->finish();
    m_runner.reset();
}

bool StandIn::isRunning() const { return bool(m_runner); }

quint16 StandIn::port() const { return m_runner ? m_runner->port : 0; }

QString StandIn::proxyUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

void StandIn::addOperation(const QString &service, const QString &operation, const QList<Param> &params, Handler handler)
{
    QMutexLocker lock(&m_state->mutex);
    ServiceDef &s = m_state->services[service.toLower()];
    s.name = service;
    if (OperationDef *op = s.find(operation)) {
        op->params = params;
        op->handler = std::move(handler);
    } else {
        s.operations.append(OperationDef{operation, params, std::move(handler)});
    }
}

void StandIn::setHandler(const QString &service, const QString &operation, Handler handler)
{
    QMutexLocker lock(&m_state->mutex);
    auto it = m_state->services.find(service.toLower());
    OperationDef *op = it == m_state->services.end() ? nullptr : it->find(operation);
    if (!op)
        throw std::invalid_argument("no such operation: " + (service + '.' + operation).toStdString());
    op->handler = std::move(handler);
}

void StandIn::setAnswer(const QString &service, const QString &operation, const QString &answer)
{
    setHandler(service, operation, [answer](const Call &) { return answer; });
}

QStringList StandIn::services() const
{
    QMutexLocker lock(&m_state->mutex);
    QStringList out;
    for (const ServiceDef &s : m_state->services)
        out << s.name;
    return out;
}

QStringList StandIn::operations(const QString &service) const
{
    QMutexLocker lock(&m_state->mutex);
    QStringList out;
    for (const OperationDef &op : m_state->services.value(service.toLower()).operations)
        out << op.name;
    return out;
}

QStringList StandIn::parameterNames(const QString &service, const QString &operation) const
{
    QMutexLocker lock(&m_state->mutex);
    QStringList out;
    auto it = m_state->services.find(service.toLower());
    if (it != m_state->services.end())
        if (const OperationDef *op = it->find(operation))
            for (const Param &p : op->params)
                out << p.name;
    return out;
}

bool StandIn::addAccount(const Account &account)
{
    QMutexLocker lock(&m_state->mutex);
    Account a = account;
    a.user = a.user.toLower();
    const QMap<QString, Account> before = m_state->accounts;
    m_state->accounts.insert(a.user, a);
    if (m_state->saveAccounts())
        return true;
    // What could not be kept is not served either: a restart would not know it.
    m_state->accounts = before;
    return false;
}

std::optional<Account> StandIn::account(const QString &user) const
{
    QMutexLocker lock(&m_state->mutex);
    auto it = m_state->accounts.constFind(user.toLower());
    if (it == m_state->accounts.constEnd())
        return std::nullopt;
    return *it;
}

QList<Account> StandIn::accounts() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->accounts.values();
}

void StandIn::setRoute(const QString &path, Route route)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->routes.insert(path, std::move(route));
}

void StandIn::setHostRoute(const QString &host, Route route)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->hostRoutes.insert(host.toLower(), std::move(route));
}

QString StandIn::pagesDir() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->options.pagesDir;
}

QString StandIn::stateDir() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->options.stateDir;
}

std::shared_ptr<keeping::StateFolder> StandIn::stateFolder() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->folder;
}

QString StandIn::notKept() const
{
    const std::shared_ptr<keeping::StateFolder> folder = stateFolder();
    return folder ? folder->notKept() : QString();
}

QString StandIn::stateRefusal() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->stateRefusal;
}

void StandIn::log(const QString &line) { m_state->tell(line); }

QStringList StandIn::logLines() const
{
    QMutexLocker lock(&m_state->logMutex);
    return m_state->logLines;
}

void StandIn::setDescriptionFault(const QString &service, Fault fault)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->descriptionFaults.insert(service.toLower(), fault);
}

void StandIn::setOperationFault(const QString &service, const QString &operation, Fault fault)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->operationFaults.insert({service.toLower(), operation}, fault);
}

void StandIn::setPathFault(const QString &path, Fault fault)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->pathFaults.insert(path, fault);
}

void StandIn::setHeadTimeout(int ms)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->headTimeoutMs = std::max(1, ms);
}

void StandIn::setBodyTimeout(int ms)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->bodyTimeoutMs = std::max(1, ms);
}

void StandIn::setBodyPaceWindow(int ms)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->bodyPaceWindowMs = std::max(1, ms);
}

void StandIn::setMaxBodyBytesHeld(qint64 bytes)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->maxBodyBytesHeld = std::max<qint64>(0, bytes);
}

void StandIn::setTrickle(int bytesPerStep, int intervalMs)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->trickleBytes = bytesPerStep;
    m_state->trickleIntervalMs = intervalMs;
}

void StandIn::clearFaults()
{
    QMutexLocker lock(&m_state->mutex);
    m_state->descriptionFaults.clear();
    m_state->operationFaults.clear();
    m_state->pathFaults.clear();
}

QList<Request> StandIn::requests() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->records;
}

QList<Call> StandIn::calls() const
{
    QMutexLocker lock(&m_state->mutex);
    QList<Call> out;
    for (const Request &r : m_state->records)
        if (r.isCall)
            out << r.call;
    return out;
}

QList<Call> StandIn::calls(const QString &operation) const
{
    QList<Call> out;
    for (const Call &c : calls())
        if (c.operation == operation)
            out << c;
    return out;
}

void StandIn::clearRecords()
{
    QMutexLocker lock(&m_state->mutex);
    m_state->records.clear();
}

void StandIn::setObserver(std::function<void(const Request &)> observer)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->observer = std::move(observer);
}

// ---- helpers ----------------------------------------------------------------------------------

ScopedProxy::ScopedProxy(const StandIn &standIn) : ScopedProxy(standIn.proxyUrl()) {}

ScopedProxy::ScopedProxy(const QString &proxyUrl)
{
    for (const char *name : {"http_proxy", "no_proxy", "NO_PROXY"}) {
        m_saved.append(Saved{name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        qunsetenv(name);
    }
    qputenv("http_proxy", proxyUrl.toUtf8());
}

ScopedProxy::~ScopedProxy()
{
    for (const Saved &s : m_saved) {
        if (s.had)
            qputenv(s.name, s.value);
        else
            qunsetenv(s.name);
    }
}

QString md5Hex(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

Account Account::withPassword(const QString &user, const QString &password)
{
    Account a;
    a.user = user.toLower();
    a.passwordMd5 = md5Hex(password);
    return a;
}

QString loginDigest(const QString &passwordMd5)
{
    const QString h = passwordMd5.toLower();
    const QString l = h.left(16);
    const QString r = h.mid(16, 16);
    const QString salt = l.mid(1, 3) + r.mid(14, 1);
    const QString m = QString::fromLatin1(QCryptographicHash::hash(salt.toUtf8(), QCryptographicHash::Md5).toHex());
    return m.left(3) + r + l + m.mid(30, 2);
}

QString escapedTable(const QString &name, const QList<QStringList> &rows, bool angle)
{
    QString out;
    for (const QStringList &row : rows) {
        for (QString field : row) {
            if (angle)
                field.replace(QLatin1Char('<'), QLatin1String("&x_;")).replace(QLatin1Char('>'), QLatin1String("&d_;"));
            out += field + QStringLiteral("{/F}");
        }
        out += QStringLiteral("{//R}");
    }
    return out + name + QStringLiteral("{///T}");
}

} // namespace standin
