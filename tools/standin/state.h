#pragma once
// Inside the stand-in: its shared state and the pieces of the wire format.
#include "tools/standin/keeping.h"
#include "tools/standin/standin.h"

#include <QPair>

#include <optional>

namespace standin {

struct OperationDef {
    QString name; // as added (the description shows it so)
    QList<Param> params;
    Handler handler;
};

struct ServiceDef {
    QString name;
    QList<OperationDef> operations; // in the order they were added
    OperationDef *find(const QString &operation);
};

struct StandIn::State {
    mutable QMutex mutex;
    Options options;
    QMap<QString, ServiceDef> services; // by lower-case name
    QMap<QString, Account> accounts;    // by user
    QMap<QString, Route> routes;     // by path
    QMap<QString, Route> hostRoutes; // by host
    QMap<QString, Fault> descriptionFaults;                  // lower-case service, "" = all
    QMap<QPair<QString, QString>, Fault> operationFaults;    // (lower-case service, operation)
    QMap<QString, Fault> pathFaults;
    int trickleBytes = 1;
    int trickleIntervalMs = 100;
    int headTimeoutMs = 30000; // a connection's head must end within this
    int bodyTimeoutMs = 30000; // a body may go this long without a byte coming
    int bodyPaceWindowMs = 60000; // a body must bring kMinBodyBytesPerWindow bytes in each window this long
    qint64 maxBodyBytesHeld = StandIn::kMaxBodyBytesHeld; // the bodies held together (a test's seam)
    QList<Request> records;
    std::function<void(const Request &)> observer;
    QString askedStateDir;                           // the state folder asked for, used or not
    std::unique_ptr<keeping::FolderLock> folderLock; // held while the state folder is used
    std::shared_ptr<keeping::StateFolder> folder;    // the state folder as this run uses it
    QString stateRefusal;                            // another stand-in keeps the state folder
    keeping::StateFile accountsFile; // accounts.json
    mutable QMutex logMutex;         // the log's own: lines are told with the mutex above held
    QStringList logLines;

    void loadAccounts();
    // With the mutex held; false when the file kept could not be written.
    bool saveAccounts() const;
    // Records a line of the log and writes it to the error output.
    void tell(const QString &line);
};

// What the server writes back for one request.
struct Answer {
    bool stall = false;
    bool trickle = false; // the body goes out a few bytes at a time
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    qint64 declaredLength = -1; // a Content-Length other than the body's (a short body)
};

// ---- reading a request ----
// Reads a request head from what a client has sent so far: method, target, headers, host, path,
// query; false while the head is incomplete. *bad is set (and the request is answered 400) for a
// head that cannot be read: a request line of no form a request has, a length that is no number,
// or a host that no host name can be.
bool readRequestHead(const QByteArray &buffer, qsizetype *headEnd, Request *req, qint64 *contentLength, bool *bad);
// The host an authority ("user@host:port") names: its percent-encoding decoded once, in lower
// case, without the port; "" when it names none, nothing when it is no host name (a "/", a
// backslash, a "%" left after decoding, a NUL, an empty label as in "..", more than 253
// characters, or between brackets anything but an IPv6 address).
std::optional<QString> hostName(const QString &authority);
// The items of a raw query, split at "&" and "=" before each name and value is decoded once.
QList<QPair<QString, QString>> queryItems(const QByteArray &query);

// Answers one parsed request (records it too).
Answer dispatch(StandIn::State &state, Request &request);

// The description of a service, with its endpoint on the given host.
QByteArray describeService(const ServiceDef &service, const QString &host);
// Reads a SOAP request body into a call (operation and arguments); false when it is none.
bool readCall(const QByteArray &body, Call *call, QString *error);
QByteArray soapAnswer(const QString &operation, const QString &answer);
QByteArray soapFault(const QString &code, const QString &text);
QByteArray formatAnswer(const Answer &a, bool head);
// The Content-Type of a file served, by its extension.
QByteArray contentTypeOf(const QString &path);

// The operations of the services the program calls, with the stand-in's own logic.
void installStandardServices(StandIn &standIn);

inline const QString kServiceNamespace = QStringLiteral("http://services.kestrune.example/");

} // namespace standin
