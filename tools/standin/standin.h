#pragma once
// kestrune-standin: a local stand-in of the maker's servers.
//
// An HTTP/1.1 server on 127.0.0.1 that the program reaches as its HTTP proxy (http_proxy): it
// takes absolute-URI requests (and plain ones, with a Host header), dispatches on host and path,
// and serves
//   - "/services/<service>.asmx?WSDL": a generated service description of every service in its
//     table (service -> operations -> parameter names in order);
//   - POST "/services/<service>.asmx": the SOAP 1.1 document/literal operations, answered by
//     each operation's handler or a fixed answer;
//   - every other path: the route of its host, else the route of its path, else a file from
//     the pages folder (pages/<host>/<path> first, then pages/<path>); a path that none of these
//     serves and that is a served picture's path followed by "_<W>x<H>.jpg" is that picture
//     scaled to fit the box.
// Hosts and queries are read as the browser engine sends them: a host's percent-encoding is
// decoded once, and a query is split into its items before each name and value is decoded once,
// as UTF-8 when its bytes are UTF-8, else as GBK. A host is a name, never a path: one that holds
// a character no host name has ("/", a backslash, "%", a NUL, a space, ...) or an empty label ("..")
// is answered 400. A file of the pages folder is served only when its resolved path (links
// followed) lies inside the folder of its host or the pages folder, and never from the state
// folder outside its pages.
// It bounds what it holds for a request: a head longer than kMaxHeadBytes is answered 431, one
// that has not ended 30 s after its connection opened 408 (setHeadTimeout), and both connections
// are closed; a body is kept only up to its announced length, which may be at most 64 MB, and one
// that stops coming for 30 s (setBodyTimeout) or comes slower than kMinBodyBytesPerWindow bytes in
// a minute (setBodyPaceWindow) is answered 408 and closed. It bounds what it holds over all its
// connections together too, counted by what the clients have sent (see kMaxHeldBytes), and takes
// no new connection while no descriptor is free, until one is. A request for which memory runs
// out closes its connection, and the server serves on.
// It records every request, and lets a test inject faults.
//
// The server runs on its own thread, so a test can start it in-process and then block its own
// thread in a web-service call. Every public member may be called from any thread; handlers and
// routes run on the server's thread.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace standin {

namespace keeping {
class StateFolder;
}

// One parameter of an operation: a text, or bytes (base64Binary).
struct Param {
    Param(const char *n) : name(QString::fromUtf8(n)) {}
    Param(const QString &n) : name(n) {}
    static Param bytes(const QString &n)
    {
        Param p(n);
        p.binary = true;
        return p;
    }
    QString name;
    bool binary = false;
};

// One SOAP call as it arrived.
struct Call {
    QString host;      // lower case, without port
    QString service;   // "shopwebser001"
    QString operation; // the body's operation element
    QString soapAction;
    QStringList names;  // parameter elements, in the order they arrived
    QStringList values; // their texts (base64 for byte parameters)

    qsizetype count() const { return values.size(); }
    QString arg(qsizetype i) const { return values.value(i); }
    QString arg(const QString &name) const { return values.value(names.indexOf(name)); }
    QByteArray bytes(qsizetype i) const { return QByteArray::fromBase64(values.value(i).toLatin1()); }
};

using Handler = std::function<QString(const Call &)>;

// One request as it arrived.
struct Request {
    QString peer;          // the client's address
    QString method;        // "GET", "POST", ...
    QString target;        // the request target exactly as sent
    bool absolute = false; // absolute-URI form, i.e. sent to us as a proxy
    QString host;          // lower case, decoded, without port (from the URI or the Host header)
    QString path;          // decoded path, without query
    QString query;         // the decoded query, without "?" (for records: "&" or "=" inside an item is not told apart)
    QList<QPair<QString, QString>> queryItems; // the query's items, each name and value decoded once
    QMap<QString, QString> headers; // names in lower case
    QByteArray body;
    bool isCall = false;   // a SOAP operation (see call)
    Call call;
    int status = 0;        // status answered; 0 while unanswered (a stall)

    // The value of the query's first item of that name ("" when there is none).
    QString queryValue(const QString &name) const;
};

// What a route answers.
struct Reply {
    int status = 200;
    QByteArray contentType = "text/html";
    QByteArray body;
};
using Route = std::function<Reply(const Request &)>;

enum class Fault {
    None,
    NotXml,        // 200 with a body that is not XML
    Stall,         // the request is read and never answered
    HtmlErrorPage, // 500 with an HTML error page
    EmptyBody,     // 200 with an empty body
    NotFound,      // 404
    ShortBody,     // 200 announcing more bytes than are sent, then the connection closes
    Trickle,       // the usual answer, its body sent a few bytes at a time (see setTrickle)
};

// An account of the account service.
struct Account {
    QString user;        // lower case
    QString passwordMd5; // lower-case MD5 hex digits of the password
    QString hostLabel = QStringLiteral("www7");
    QString userId = QStringLiteral("10001");
    QString siteLabel;
    QString product = QStringLiteral("3");

    // An account of this product with a password given in clear.
    static Account withPassword(const QString &user, const QString &password);
};

class StandIn {
public:
    struct Options {
        QString stateDir; // keeps the accounts and what the services store; "" keeps nothing
        QString pagesDir; // the maker's pages and files; "" = stateDir + "/pages" (or none)
        // Keeps every request answered, body and all, for requests() and calls(). The tests read
        // them; the demo server that runs for a whole working session keeps none, so that what it
        // holds does not grow with every request.
        bool keepRecords = true;
    };

    StandIn();
    // With listenFirst, listens at that port (0: a free one) before the state folder is read: a
    // stand-in that cannot have its port then reads and writes nothing there (isRunning() tells).
    explicit StandIn(const Options &options, std::optional<quint16> listenFirst = std::nullopt);
    ~StandIn();
    StandIn(const StandIn &) = delete;
    StandIn &operator=(const StandIn &) = delete;

    // Listens on 127.0.0.1 at the port (0: a free one). False when the port cannot be had.
    bool start(quint16 port = 0);
    // Closes the listener and every connection: requests are refused afterwards.
    void stop();
    bool isRunning() const;
    quint16 port() const;
    // "http://127.0.0.1:<port>"
    QString proxyUrl() const;

    // ---- the service table ----
    // Adds (or redefines) an operation with its parameter names in order and its handler.
    void addOperation(const QString &service, const QString &operation, const QList<Param> &params,
                      Handler handler = {});
    // Replaces the handler, or sets a fixed answer, of an operation already in the table.
    void setHandler(const QString &service, const QString &operation, Handler handler);
    void setAnswer(const QString &service, const QString &operation, const QString &answer);
    QStringList services() const;
    QStringList operations(const QString &service) const;
    QStringList parameterNames(const QString &service, const QString &operation) const;

    // ---- accounts ----
    // Adds or replaces an account. False when the accounts could not be written into the state
    // folder: the account is then neither added nor changed.
    bool addAccount(const Account &account);
    std::optional<Account> account(const QString &user) const;
    QList<Account> accounts() const;

    // ---- pages ----
    void setRoute(const QString &path, Route route); // exact path, any host
    // Every path on one host (lower case, without port); it goes before the routes of paths.
    void setHostRoute(const QString &host, Route route);
    QString pagesDir() const;
    // The state folder ("" when nothing is read or kept there). One stand-in at a time keeps a
    // state folder: it holds the folder's lock from its construction to its end, before it reads
    // anything there.
    QString stateDir() const;
    // The state folder as the services keep their files there (nothing when none was asked for,
    // or it is refused).
    std::shared_ptr<keeping::StateFolder> stateFolder() const;
    // Why the state folder asked for is refused ("" when it is not, or none was asked for):
    // another stand-in keeps it. Nothing is then read or written there (nor when the port asked
    // for first cannot be had).
    QString stateRefusal() const;
    // Why nothing is kept in the state folder in this run ("" while it is kept): it cannot be
    // written (a read-only folder or mount, a full disk) or not be used at all. What is kept
    // there is still read when it can be; the accounts, agents and demo data given for the run
    // are served from memory, and what the program stores is refused. The log says why once.
    QString notKept() const;

    // ---- log ----
    // What the stand-in found in its state folder (a damaged file kept aside, a link refused, a
    // file that could not be written): each line is written to the error output and recorded.
    void log(const QString &line);
    QStringList logLines() const;

    // ---- limits ----
    // The longest request head served (the program's heads are a few KB).
    static constexpr qsizetype kMaxHeadBytes = 64 * 1024;
    // How long after its connection opens a request head must have ended (30 s unless set); a
    // change holds for the connections opened after it.
    void setHeadTimeout(int ms);
    // How long a body may go without a byte coming (30 s unless set); a change holds for the
    // bodies whose heads end after it.
    void setBodyTimeout(int ms);
    // A body's pace, judged window by window from the end of its head: a window in which fewer than
    // kMinBodyBytesPerWindow bytes of it come (or fewer than the rest of it, when less is left) ends
    // it with 408, and its connection is closed. Bytes that have come and wait to be read count. A
    // window is 60 s unless set: twice the pause a body may make, so that a client that pauses for
    // as long as it may and sends at any pace a real link has in between brings far more than that
    // in every window (1,000 bytes a minute is 17 bytes a second; a byte every 10 s is cut at the
    // end of its first window). A change holds for the bodies whose heads end after it.
    static constexpr qint64 kMinBodyBytesPerWindow = 1000;
    void setBodyPaceWindow(int ms);
    // What it holds over all connections together, counted by what the clients have sent, never by
    // what they announce. The bodies being received: one whose bytes would take them past
    // kMaxBodyBytesHeld (unless set by setMaxBodyBytesHeld, for tests) is answered 503. The heads
    // that have not ended: one whose bytes would take them past kMaxHeadBytesHeld is answered 503.
    // Both connections are closed. A body is given room as its bytes come, at most a quarter more
    // than has come (kRoomStep at least) and never past its announced length; a head within
    // kRoomStep of what has come. At most kMaxConnections connections are open at once (fewer when
    // the process has fewer descriptors), each with at most kReadBufferBytes read and not yet
    // taken; a connection past them waits to be accepted until one closes.
    static constexpr qint64 kMaxBodyBytesHeld = 256 * 1024 * 1024;
    static constexpr qint64 kMaxHeadBytesHeld = 32 * 1024 * 1024;
    static constexpr int kMaxConnections = 1024;
    static constexpr qint64 kReadBufferBytes = 64 * 1024;
    static constexpr qint64 kRoomStep = 4 * 1024;
    // All it may hold for its connections together: the bodies and the heads, the room given them
    // beyond what has come, and what Qt has read and the server not yet taken.
    static constexpr qint64 kMaxHeldBytes = kMaxBodyBytesHeld + kMaxBodyBytesHeld / 4 + kMaxHeadBytesHeld +
        kMaxConnections * (kReadBufferBytes + 2 * kRoomStep);
    // For tests: the bound of the bodies held together (kMaxBodyBytesHeld unless set); a change
    // holds for the connections opened after it.
    void setMaxBodyBytesHeld(qint64 bytes);

    // ---- faults ----
    void setDescriptionFault(const QString &service, Fault fault); // "" = every service
    void setOperationFault(const QString &service, const QString &operation, Fault fault);
    void setPathFault(const QString &path, Fault fault);           // pages and files
    void clearFaults();
    // How a trickled body goes out: bytesPerStep bytes every intervalMs (1 byte every 100 ms
    // unless set).
    void setTrickle(int bytesPerStep, int intervalMs);

    // ---- records ----
    QList<Request> requests() const;
    QList<Call> calls() const;
    // The calls of one operation, in the order they came.
    QList<Call> calls(const QString &operation) const;
    void clearRecords();
    // Called on the server's thread for every request once it is answered (or stalled).
    void setObserver(std::function<void(const Request &)> observer);

    struct State;

private:
    std::shared_ptr<State> m_state;
    struct Runner;
    std::unique_ptr<Runner> m_runner;
};

// Points http_proxy at a stand-in (and clears no_proxy) for its lifetime, then restores them.
class ScopedProxy {
public:
    explicit ScopedProxy(const StandIn &standIn);
    explicit ScopedProxy(const QString &proxyUrl);
    ~ScopedProxy();
    ScopedProxy(const ScopedProxy &) = delete;
    ScopedProxy &operator=(const ScopedProxy &) = delete;

private:
    struct Saved {
        const char *name;
        bool had;
        QByteArray value;
    };
    QList<Saved> m_saved;
};

// Lower-case MD5 hex digits of a text's UTF-8 bytes (a password as the services keep it).
QString md5Hex(const QString &text);
// The login digest the program sends for a password whose MD5 hex digits are given.
QString loginDigest(const QString &passwordMd5);
// Record text as the services send it: fields, rows and table names with the transport escapes,
// "<" and ">" as "&x_;" and "&d_;" when angle is true.
QString escapedTable(const QString &name, const QList<QStringList> &rows, bool angle);

} // namespace standin
