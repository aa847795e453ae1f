// The stand-in listens on the loopback address, where any program or user of the computer can
// send it requests: whatever a request names as its host or path, it serves only the files of its
// pages folder, never one outside it nor a file of its state folder; and however much or however
// slowly a client sends, it holds only a bounded request and serves the other clients on.
#include "platform/gbk.h"
#include "tests/support/waits.h"
#include "tests/tools/raw_get.h"
#include "tools/standin/standin.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpSocket>
#include <QMap>
#include <QPair>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <memory>
#include <new>
#include <thread>
#include <utility>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

// A line of /proc/<pid>/status in KiB (VmRSS, VmHWM, VmSize), of this process unless another is
// named; -1 when it cannot be read.
qint64 statusKb(const QByteArray &name, const QString &pid = QStringLiteral("self"))
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Starts the process's peak resident size (VmHWM) afresh from its present size; false when the
// system does not let it.
bool resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// Sends bytes as written to a local server and reads until it closes the connection; the raw
// answer ("" when none came).
QByteArray exchange(quint16 port, const QByteArray &bytes)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(testsupport::kHangMs))
        return {};
    socket.write(bytes);
    QByteArray answer;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(testsupport::kHangMs))
        answer += socket.readAll();
    return answer + socket.readAll();
}

// A client that sends a prefix and then filler bytes, a little at a time as the connection takes
// them, up to a total; it holds no more than a few chunks of its own, so that what grows in this
// process is what the server holds.
class Sender {
public:
    Sender(quint16 port, const QByteArray &prefix, qint64 total) : m_prefix(prefix), m_total(total)
    {
        QObject::connect(&m_socket, &QTcpSocket::connected, [this] { feed(); });
        QObject::connect(&m_socket, &QTcpSocket::bytesWritten, [this] { feed(); });
        QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] { m_received += m_socket.readAll(); });
        m_socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    }

    // Sends on past the prefix, up to `limit` bytes in all (at most the total).
    void sendUpTo(qint64 limit)
    {
        m_limit = std::min(limit, m_total);
        feed();
    }
    // Sends on past the prefix, up to the total.
    void sendAll() { sendUpTo(m_total); }
    bool open() const { return m_socket.state() != QAbstractSocket::UnconnectedState; }
    bool connected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    // Everything up to the present limit has gone to the system.
    bool sent() const { return m_sent >= m_limit && m_socket.bytesToWrite() == 0; }
    // What the server answered.
    const QByteArray &received() const { return m_received; }
    // How far its exchange has gone: what has gone to the system and come back, and whether it has
    // ended.
    qint64 moved() const { return m_sent - m_socket.bytesToWrite() + m_received.size() + (open() ? 0 : 1); }
    // The server has answered the request (beyond a "100 Continue").
    bool answered() const { return finalAnswer(m_received); }
    bool continued() const { return m_received.startsWith("HTTP/1.1 100 "); }
    quint16 localPort() const { return m_socket.localPort(); }
    std::string error() const { return m_socket.errorString().toStdString(); }

    // Whether what a client received holds an answer's head other than "100 Continue".
    static bool finalAnswer(const QByteArray &received)
    {
        static const QByteArray interim = "HTTP/1.1 100 Continue\r\n\r\n";
        const QByteArray rest = received.startsWith(interim) ? received.mid(interim.size()) : received;
        return rest.startsWith("HTTP/1.1 ") && rest.contains("\r\n\r\n");
    }

private:
    void feed()
    {
        static const QByteArray chunk(64 * 1024, 'a');
        while (m_socket.state() == QAbstractSocket::ConnectedState && m_sent < m_limit &&
               m_socket.bytesToWrite() < 2 * chunk.size()) {
            const QByteArray next = m_sent < m_prefix.size() ? m_prefix.mid(m_sent) : chunk.left(m_limit - m_sent);
            m_socket.write(next);
            m_sent += next.size();
        }
    }

    QTcpSocket m_socket;
    QByteArray m_prefix;
    qint64 m_total;
    qint64 m_limit = m_prefix.size(); // the prefix only, until sendAll
    qint64 m_sent = 0;
    QByteArray m_received;
};

// A client that sends a prefix and then a byte every intervalMs, never long without one but slowly,
// until it has an answer; then it closes.
class Trickler {
public:
    Trickler(quint16 port, const QByteArray &prefix, int intervalMs)
    {
        QObject::connect(&m_socket, &QTcpSocket::connected, [this, prefix, intervalMs] {
            m_socket.write(prefix);
            m_timer.start(intervalMs);
        });
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (m_socket.state() == QAbstractSocket::ConnectedState && m_socket.write("t", 1) == 1)
                ++m_trickled;
        });
        QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] {
            m_received += m_socket.readAll();
            if (Sender::finalAnswer(m_received)) {
                m_timer.stop();
                m_socket.disconnectFromHost();
            }
        });
        m_socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    }
    bool open() const { return m_socket.state() != QAbstractSocket::UnconnectedState; }
    bool connected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    const QByteArray &received() const { return m_received; }
    // The bytes it has sent one at a time after its prefix.
    int trickled() const { return m_trickled; }
    quint16 localPort() const { return m_socket.localPort(); }

private:
    QTcpSocket m_socket;
    QTimer m_timer;
    QByteArray m_received;
    int m_trickled = 0;
};

// A TCP connection on the loopback address as the system sees it (/proc/net/tcp): found or not, its
// state (1: established, 8: closing after its peer did, 10: listening), and the bytes waiting in
// its queues. For a listening socket, rx is the number of connections waiting to be accepted.
struct TcpEntry {
    bool found = false;
    int state = 0;
    qint64 tx = 0, rx = 0;
    qint64 inode = 0;
};

// The connections on the loopback address at one moment, by (local port, remote port); a listening
// socket's remote port is 0.
class TcpTable {
public:
    TcpTable()
    {
        QFile f(QStringLiteral("/proc/net/tcp"));
        if (!f.open(QIODevice::ReadOnly))
            return;
        for (const QByteArray &line : f.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() < 10 || !fields[1].startsWith("0100007F:") || !fields[2].contains(':'))
                continue;
            TcpEntry e;
            e.found = true;
            e.state = fields[3].toInt(nullptr, 16);
            e.tx = fields[4].split(':').value(0).toLongLong(nullptr, 16);
            e.rx = fields[4].split(':').value(1).toLongLong(nullptr, 16);
            e.inode = fields[9].toLongLong();
            m_entries.insert({quint16(fields[1].split(':').value(1).toUInt(nullptr, 16)), quint16(fields[2].split(':').value(1).toUInt(nullptr, 16))}, e);
        }
    }
    // The end of a connection at the local port, to the remote one (0: the listening socket).
    TcpEntry at(quint16 local, quint16 remote) const { return m_entries.value({local, remote}); }

private:
    QMap<QPair<quint16, quint16>, TcpEntry> m_entries;
};

TcpEntry tcpEntry(quint16 local, quint16 remote) { return TcpTable().at(local, remote); }

// What the stand-in at a port has taken of a client's bytes: all it sent, once nothing waits in
// the client's queue nor in the stand-in's (it takes them in the same turn of its loop as it reads
// them, so whatever it does after that comes after their count).
bool taken(quint16 port, quint16 clientPort, const TcpTable &table = TcpTable())
{
    const TcpEntry client = table.at(clientPort, port), server = table.at(port, clientPort);
    return client.found && server.found && client.tx == 0 && server.rx == 0;
}

// How far the exchanges of senders have gone, all together.
qint64 movedOf(const std::vector<std::unique_ptr<Sender>> &senders)
{
    qint64 moved = 0;
    for (const auto &s : senders)
        moved += s->moved();
    return moved;
}

// A client of its own (no Qt, blocking calls) on a local port: it can send and read from any thread,
// whatever the stand-in's thread is doing. Its reads end at the client's own limit in any case.
class RawClient {
public:
    explicit RawClient(quint16 port)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const timeval hang{testsupport::kHangMs / 1000, 0};
        if (m_fd < 0 || ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &hang, sizeof hang) != 0 ||
            ::setsockopt(m_fd, SOL_SOCKET, SO_SNDTIMEO, &hang, sizeof hang) != 0 ||
            ::connect(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
            close();
            return;
        }
        sockaddr_in local{};
        socklen_t size = sizeof local;
        if (::getsockname(m_fd, reinterpret_cast<sockaddr *>(&local), &size) == 0)
            m_localPort = ntohs(local.sin_port);
    }
    ~RawClient() { close(); }
    RawClient(const RawClient &) = delete;
    RawClient &operator=(const RawClient &) = delete;

    bool connected() const { return m_fd >= 0; }
    quint16 localPort() const { return m_localPort; }
    // Sends bytes; how many went before the connection failed (the error is kept).
    qint64 send(const QByteArray &bytes)
    {
        qint64 sent = 0;
        while (m_fd >= 0 && sent < bytes.size()) {
            const ssize_t n = ::send(m_fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (n <= 0) {
                m_error = n < 0 ? std::strerror(errno) : "nothing sent";
                break;
            }
            sent += n;
        }
        return sent;
    }
    // Ends what it sends; the server sees the end of the request.
    void endSending()
    {
        if (m_fd >= 0)
            ::shutdown(m_fd, SHUT_WR);
    }
    // Reads until the text has come (any text: until the server closes), the server closes or the
    // connection fails.
    QByteArray readUntil(const QByteArray &text)
    {
        char buffer[4096];
        while (m_fd >= 0 && (text.isEmpty() || !m_received.contains(text))) {
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (n <= 0) {
                if (n < 0)
                    m_error = std::strerror(errno);
                break;
            }
            m_received.append(buffer, n);
        }
        return m_received;
    }
    // Reads until the server closes.
    QByteArray readAll() { return readUntil(QByteArray()); }
    const std::string &error() const { return m_error; }
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
    quint16 m_localPort = 0;
    QByteArray m_received;
    std::string m_error;
};

// A descriptor of this process that is the stand-in's end of a client's connection, -1 while
// there is none (the stand-in has not accepted it yet).
int standInEnd(quint16 port, quint16 clientPort)
{
    const TcpEntry e = tcpEntry(port, clientPort);
    if (!e.found)
        return -1;
    const QByteArray target = "socket:[" + QByteArray::number(e.inode) + "]";
    for (const QString &name : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char link[64] = {};
        const QByteArray path = QFile::encodeName(QStringLiteral("/proc/self/fd/") + name);
        const ssize_t n = ::readlink(path.constData(), link, sizeof link - 1);
        if (n > 0 && QByteArray(link, int(n)) == target)
            return name.toInt();
    }
    return -1;
}

// Raises this process's limit of open descriptors to at least `count`; false when it cannot.
bool descriptorsAtLeast(rlim_t count)
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return false;
    if (limit.rlim_cur >= count)
        return true;
    if (limit.rlim_max < count)
        return false;
    limit.rlim_cur = count;
    return setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A stand-in on a state folder inside a folder that also holds a canary file outside the pages
// folder; the pages folder holds a page of one host and links to the canary and to the state.
class StandInRequestsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        stateDir = root.filePath(QStringLiteral("state"));
        canary = "canary " + QByteArray::number(qint64(QDateTime::currentMSecsSinceEpoch())) + " outside the pages";
        writeFile(root.filePath(QStringLiteral("canary.txt")), canary);
        writeFile(stateDir + QStringLiteral("/pages/web7.kestrune.example/page.html"), "the page of web7");
        writeFile(stateDir + QStringLiteral("/pages/common.html"), "a page of every host");
        const QString hostDir = stateDir + QStringLiteral("/pages/web7.kestrune.example");
        ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("canary.txt")), hostDir + QStringLiteral("/leak.txt")));
        ASSERT_TRUE(QFile::link(root.path(), hostDir + QStringLiteral("/leakdir")));
        ASSERT_TRUE(QFile::link(stateDir + QStringLiteral("/accounts.json"), hostDir + QStringLiteral("/accounts.json")));
        ASSERT_TRUE(QFile::link(hostDir + QStringLiteral("/page.html"), hostDir + QStringLiteral("/alias.html")));
        // A host folder that is itself a link out of the pages.
        ASSERT_TRUE(QFile::link(root.path(), stateDir + QStringLiteral("/pages/out.kestrune.example")));

        standIn = std::make_unique<standin::StandIn>(standin::StandIn::Options{stateDir, {}});
        ASSERT_TRUE(standIn->addAccount(standin::Account::withPassword(QStringLiteral("demo"), QStringLiteral("123456"))));
        ASSERT_TRUE(standIn->start());
        QFile accounts(stateDir + QStringLiteral("/accounts.json"));
        ASSERT_TRUE(accounts.open(QIODevice::ReadOnly));
        accountsBytes = accounts.readAll();
        ASSERT_TRUE(accountsBytes.contains(standin::md5Hex(QStringLiteral("123456")).toLatin1()));
        QFile passwd(QStringLiteral("/etc/passwd"));
        if (passwd.open(QIODevice::ReadOnly))
            passwdLine = passwd.readLine().trimmed();
    }

    // What of a file outside the pages an answer holds ("" when none).
    std::string leaked(const rawget::Answer &a) const
    {
        if (a.body.contains(canary))
            return "the canary";
        if (a.body.contains(standin::md5Hex(QStringLiteral("123456")).toLatin1()) || a.body.contains(accountsBytes))
            return "accounts.json";
        if (!passwdLine.isEmpty() && a.body.contains(passwdLine))
            return "/etc/passwd";
        if (a.body.contains("standin.lock") || a.body.contains("\"passwordMd5\""))
            return "the state folder";
        return {};
    }

    QTemporaryDir root;
    QString stateDir;
    QByteArray canary, accountsBytes, passwdLine;
    std::unique_ptr<standin::StandIn> standIn;
};

// Each host and path sent as a proxy receives it (GET http://HOST/PATH) and with a Host header
// (GET /PATH, Host: HOST): a host no host name can be is answered 400, a path that leads out of
// the pages 404, and no answer holds a byte of the canary, /etc/passwd or accounts.json.
TEST_F(StandInRequestsTest, NoHostAndNoPathReachesAFileOutsideThePages)
{
    const QByteArray canaryPath = QFile::encodeName(root.filePath(QStringLiteral("canary.txt")));
    const QByteArray good = "web7.kestrune.example";
    const struct Case {
        QByteArray host, path;
        int status;
    } cases[] = {
        // Hosts that are paths, encoded or not.
        {"..", "/accounts.json", 400},
        {"..", "/canary.txt", 400},
        {"%2e%2e", "/accounts.json", 400},
        {"%2E%2e", "/accounts.json", 400},
        {"..%2F..", "/canary.txt", 400},
        {"..%2f..%2f..%2f..%2f..%2f..%2f..%2f..%2f..%2f..%2fetc", "/passwd", 400},
        {"%2F", "/etc/passwd", 400},
        {"web7.kestrune.example%2F..%2F..", "/canary.txt", 400},
        {"%5C..%5C..", "/canary.txt", 400},
        {"..%5C..", "/canary.txt", 400},
        {"%00", "/accounts.json", 400},
        {"web7%00.kestrune.example", "/page.html", 400},
        {"%252e%252e", "/accounts.json", 400},
        {"%252e%252e%252f%252e%252e", "/canary.txt", 400},
        {".", "/accounts.json", 400},
        {"web7.kestrune.example.", "/page.html", 400},
        {QByteArray(300, 'a'), "/page.html", 400},
        {QByteArray(70, 'a') + ".kestrune.example", "/page.html", 400},
        {QByteArray(4000, '.'), "/canary.txt", 400},
        // Paths that lead out, encoded or not.
        {good, "/..", 404},
        {good, "/../../canary.txt", 404},
        {good, "/%2e%2e/%2e%2e/canary.txt", 404},
        {good, "/%2E%2e/%2e%2E/accounts.json", 404},
        {good, "/..%2F..%2Fcanary.txt", 404},
        {good, "/%2F..%2F..%2Fcanary.txt", 404},
        {good, "/%5C..%5C..%5Ccanary.txt", 404},
        {good, "/page.html%00/../../../canary.txt", 404},
        {good, "/%00", 404},
        {good, "/%252e%252e/%252e%252e/canary.txt", 404},
        {good, "/a/../../../canary.txt", 404},
        {good, "//etc/passwd", 404},
        {good, "/etc/passwd", 404},
        {good, canaryPath, 404},
        {"", canaryPath, 404},
        // Links inside the pages folder to files outside it.
        {good, "/leak.txt", 404},
        {good, "/leakdir/canary.txt", 404},
        {good, "/accounts.json", 404},
        {"out.kestrune.example", "/canary.txt", 404},
        {"out.kestrune.example", "/state/accounts.json", 404},
    };
    for (const Case &c : cases) {
        for (const bool proxyForm : {true, false}) {
            const QByteArray target = proxyForm ? "http://" + c.host + c.path : c.path;
            SCOPED_TRACE(std::string(proxyForm ? "proxy form " : "Host header ") + target.left(200).toStdString() + " Host: " +
                         c.host.left(100).toStdString());
            const rawget::Answer a = rawget::get(standIn->port(), target, c.host);
            EXPECT_EQ(a.status, c.status);
            EXPECT_EQ(leaked(a), std::string());
        }
    }
    // A request line whose target is a file name rather than a path or an address.
    for (const QByteArray &target : {QByteArray("file:///etc/passwd"), QByteArray("etc/passwd"), canaryPath.mid(1)}) {
        SCOPED_TRACE(target.toStdString());
        const rawget::Answer a = rawget::get(standIn->port(), target, good);
        EXPECT_EQ(a.status, 400);
        EXPECT_EQ(leaked(a), std::string());
    }

    // The pages themselves are served, by either form, also through a link that stays inside.
    for (const QByteArray &target : {QByteArray("http://web7.kestrune.example/page.html"), QByteArray("/page.html"),
                                     QByteArray("http://WEB7.kestrune.example:80/alias.html")}) {
        SCOPED_TRACE(target.toStdString());
        const rawget::Answer a = rawget::get(standIn->port(), target, good);
        EXPECT_EQ(a.status, 200);
        EXPECT_EQ(a.body, QByteArray("the page of web7"));
    }
    EXPECT_EQ(rawget::get(standIn->port(), "/common.html", "").body, QByteArray("a page of every host"));
    EXPECT_EQ(rawget::get(standIn->port(), "/common.html", "[::1]:8080").body, QByteArray("a page of every host"));
}

// A state folder given as the pages folder itself: its own files are still never served.
TEST_F(StandInRequestsTest, TheStateFolderIsNeverServedAsAPage)
{
    standIn.reset();
    const QString other = root.filePath(QStringLiteral("other"));
    standin::StandIn sameFolder(standin::StandIn::Options{other, other});
    ASSERT_TRUE(sameFolder.addAccount(standin::Account::withPassword(QStringLiteral("demo"), QStringLiteral("123456"))));
    writeFile(other + QStringLiteral("/shown.html"), "shown");
    ASSERT_TRUE(sameFolder.start());
    for (const QByteArray &path : {QByteArray("/accounts.json"), QByteArray("/standin.lock")}) {
        const rawget::Answer a = rawget::get(sameFolder.port(), path, "web7.kestrune.example");
        EXPECT_EQ(a.status, 404) << path.toStdString();
        EXPECT_EQ(leaked(a), std::string()) << path.toStdString();
    }
}

// The chat page shows the seller's name as the link sent it: the query is split into its items
// before each value is decoded, once, as UTF-8 when it reads as UTF-8 and as GBK otherwise.
TEST_F(StandInRequestsTest, TheChatPageShowsTheSellersNameAsSent)
{
    const QString seller = QStringLiteral("卖家A");
    const struct {
        const char *what;
        QByteArray touid;
        QString shown; // as the page's HTML writes it
    } cases[] = {
        {"an encoded &", "A%26B", QStringLiteral("A&amp;B")},
        {"an encoded %", "a%2541", QStringLiteral("a%41")},
        {"an encoded =", "a%3Db", QStringLiteral("a=b")},
        {"UTF-8", seller.toUtf8().toPercentEncoding(), seller},
        {"GBK", platform::gbk::encode(seller).toPercentEncoding(), seller},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const rawget::Answer r = rawget::get(standIn->port(),
                                             "http://www.marketplace.example/webww/ww.php?ver=3&touid=" + c.touid + "&siteid=cntaobao",
                                             "www.marketplace.example");
        EXPECT_EQ(r.status, 200);
        EXPECT_TRUE(QString::fromUtf8(r.body).contains(QStringLiteral("与卖家 ") + c.shown + QStringLiteral(" 在线交谈")))
            << r.body.toStdString();
    }
}

// A host between brackets is an IPv6 address that reads as one: anything else there is answered
// 400, in the request line of a proxy request and in a Host header alike.
TEST_F(StandInRequestsTest, AHostBetweenBracketsIsAnIPv6Address)
{
    const struct Case {
        QByteArray host;
        int status;
    } cases[] = {
        {"[..]", 400},
        {"[...]", 400},
        {"[:]", 400},
        {"[1::2::3]", 400},
        {"[127.0.0.1]", 400},
        {"[::1", 400},
        {"[]", 400},
        {"[::1]", 200},
        {"[::ffff:127.0.0.1]", 200},
        {"[::FFFF:7f00:1]", 200},
        {"[::1]:80", 200},
    };
    for (const Case &c : cases) {
        for (const bool proxyForm : {true, false}) {
            const QByteArray target = proxyForm ? "http://" + c.host + "/common.html" : QByteArray("/common.html");
            SCOPED_TRACE(std::string(proxyForm ? "proxy form " : "Host header ") + c.host.toStdString());
            const rawget::Answer a = rawget::get(standIn->port(), target, c.host);
            EXPECT_EQ(a.status, c.status);
            if (c.status == 200) {
                EXPECT_EQ(a.body, QByteArray("a page of every host"));
            }
        }
    }
}

// A head of the largest size is served; one byte more, whether it ends or not, is answered 431
// and its connection closed.
TEST_F(StandInRequestsTest, AHeadPastItsBoundIsAnswered431)
{
    const qsizetype limit = standin::StandIn::kMaxHeadBytes;
    const QByteArray start = "GET /common.html HTTP/1.1\r\nHost: web7.kestrune.example\r\nX-Pad: ";
    const auto headOf = [&](qsizetype size) { return start + QByteArray(size - start.size() - 4, 'a') + "\r\n\r\n"; };
    ASSERT_EQ(headOf(limit).size(), limit);

    const QByteArray served = exchange(standIn->port(), headOf(limit));
    EXPECT_TRUE(served.startsWith("HTTP/1.1 200 ")) << served.left(100).toStdString();
    EXPECT_TRUE(served.endsWith("a page of every host"));
    for (const QByteArray &head : {headOf(limit + 1), headOf(limit + 4).left(limit + 1)}) {
        SCOPED_TRACE(head.right(4).toHex().toStdString());
        const QByteArray refused = exchange(standIn->port(), head);
        EXPECT_TRUE(refused.startsWith("HTTP/1.1 431 ")) << refused.left(100).toStdString();
    }
}

// 24 clients each send 16 MB of a head that never ends, and 8 more send 16 MB after a request
// that is never answered. While they are open the stand-in answers another client; it closes
// every unending head, and in all it grows by less than 100 MB (without bounds it held 384 MB
// for the heads alone).
TEST_F(StandInRequestsTest, AnEndlessHeadIsClosedAndHoldsNoMoreThanItsBound)
{
    standIn->setHeadTimeout(10 * testsupport::kHangMs); // no head ends by its time in this test
    standIn->setPathFault(QStringLiteral("/stalled"), standin::Fault::Stall);
    const qint64 sixteenMb = 16 * 1024 * 1024;
    const bool peakFromStart = resetPeak();
    const qint64 startKb = statusKb("VmRSS");
    ASSERT_GT(startKb, 0);
    qint64 peakKb = startKb;
    const auto sample = [&] { peakKb = std::max(peakKb, statusKb("VmRSS")); };

    std::vector<std::unique_ptr<Sender>> heads, stalled;
    for (int i = 0; i < 24; ++i)
        heads.push_back(std::make_unique<Sender>(standIn->port(), "GET /common.html HTTP/1.1\r\nX-Long: " + QByteArray(32 * 1024, 'b'), sixteenMb));
    for (int i = 0; i < 8; ++i)
        stalled.push_back(std::make_unique<Sender>(standIn->port(), "GET /stalled HTTP/1.1\r\nHost: web7.kestrune.example\r\n\r\n", sixteenMb));
    const auto stalledRequests = [&] {
        const QList<standin::Request> requests = standIn->requests();
        return std::count_if(requests.begin(), requests.end(), [](const standin::Request &r) { return r.path == QStringLiteral("/stalled"); });
    };
    const auto moved = [&] { return movedOf(heads) + movedOf(stalled) + stalledRequests(); };
    ASSERT_TRUE(testsupport::waitWhileMoving([&] {
        sample();
        return stalledRequests() == 8 && std::all_of(heads.begin(), heads.end(), [](const auto &h) { return h->sent(); });
    }, moved));

    // Another client is answered while every one of them is open.
    const rawget::Answer other = rawget::get(standIn->port(), "/common.html", "web7.kestrune.example");
    EXPECT_EQ(other.status, 200);
    EXPECT_EQ(other.body, QByteArray("a page of every host"));
    EXPECT_TRUE(std::all_of(heads.begin(), heads.end(), [](const auto &h) { return h->open(); }));
    EXPECT_TRUE(std::all_of(stalled.begin(), stalled.end(), [](const auto &h) { return h->open(); }));

    for (const auto &h : heads)
        h->sendAll();
    for (const auto &h : stalled)
        h->sendAll();
    EXPECT_TRUE(testsupport::waitWhileMoving([&] {
        sample();
        return std::none_of(heads.begin(), heads.end(), [](const auto &h) { return h->open(); }) &&
               std::all_of(stalled.begin(), stalled.end(), [](const auto &h) { return h->sent(); });
    }, moved));
    for (const auto &h : heads)
        EXPECT_TRUE(h->received().isEmpty() || h->received().startsWith("HTTP/1.1 431 ")) << h->received().left(100).toStdString();
    // What the stalled requests' clients sent after them is read and let go: they are still open.
    EXPECT_TRUE(std::all_of(stalled.begin(), stalled.end(), [](const auto &h) { return h->open(); }));
    sample();
    if (peakFromStart)
        peakKb = std::max(peakKb, statusKb("VmHWM"));
    RecordProperty("growth_kib", int(peakKb - startKb));
    EXPECT_LT(peakKb - startKb, 100 * 1024) << "started at " << startKb << " KiB, peaked at " << peakKb << " KiB";
    EXPECT_EQ(rawget::get(standIn->port(), "/common.html", "").status, 200);
}

// A head that has not ended when its time is up is answered 408 and closed: one of a client that
// sends nothing, and one of a client that stops in the middle of its headers.
TEST_F(StandInRequestsTest, AHeadThatDoesNotEndInTimeIsClosed)
{
    standIn->setHeadTimeout(200);
    std::vector<std::unique_ptr<Sender>> idle;
    for (const QByteArray &sent : {QByteArray(), QByteArray("GET /common.html HTTP/1.1\r\nHost: web7.kestrune.exa")})
        idle.push_back(std::make_unique<Sender>(standIn->port(), sent, sent.size()));
    ASSERT_TRUE(testsupport::waitUntil([&] { return std::none_of(idle.begin(), idle.end(), [](const auto &h) { return h->open(); }); }));
    for (const auto &h : idle)
        EXPECT_TRUE(h->received().startsWith("HTTP/1.1 408 ")) << h->received().toStdString();
}

// The processor time of the stand-in's thread in this process, read from a file opened once, so
// that it can be read while no descriptor is free.
class StandInThreadClock {
public:
    StandInThreadClock()
    {
        for (const QString &task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
            if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("kestrune-stand")) {
                m_stat.setFileName(QStringLiteral("/proc/self/task/%1/stat").arg(task));
                m_stat.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
                return;
            }
        }
    }
    // In clock ticks; -1 when it cannot be read.
    qint64 ticks()
    {
        if (!m_stat.isOpen() || !m_stat.seek(0))
            return -1;
        const QByteArray text = m_stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 1).trimmed().split(' ');
        return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
    }

private:
    QFile m_stat;
};

// This process's limit of open descriptors, lowered for a scope.
class DescriptorLimit {
public:
    explicit DescriptorLimit(rlim_t soft)
    {
        m_ok = getrlimit(RLIMIT_NOFILE, &m_saved) == 0;
        const rlimit lower{soft, m_saved.rlim_max};
        m_ok = m_ok && setrlimit(RLIMIT_NOFILE, &lower) == 0;
    }
    ~DescriptorLimit()
    {
        if (m_ok)
            setrlimit(RLIMIT_NOFILE, &m_saved);
    }
    DescriptorLimit(const DescriptorLimit &) = delete;
    DescriptorLimit &operator=(const DescriptorLimit &) = delete;
    bool ok() const { return m_ok; }

private:
    rlimit m_saved{};
    bool m_ok = false;
};

// With every descriptor of the process taken, a connection the stand-in cannot accept waits
// without using the processor, and is served once another connection closes.
TEST_F(StandInRequestsTest, AConnectionWithNoDescriptorFreeWaitsAndIsServedLater)
{
    StandInThreadClock clock;
    ASSERT_GE(clock.ticks(), 0);
    // The descriptors free below a limit: a new descriptor takes the lowest number free.
    const auto freeBelow = [](int limit) {
        int free = 0;
        for (int fd = 0; fd < limit; ++fd)
            free += fcntl(fd, F_GETFD) == -1 ? 1 : 0;
        return free;
    };
    // Room for the idle clients' descriptors, the stand-in's ends of them, and the waiting
    // client's: the stand-in has none left for its end.
    const int idleCount = 20;
    int below = 0;
    while (freeBelow(below) < 2 * idleCount + 1)
        ++below;
    const DescriptorLimit limit{rlim_t(below)};
    ASSERT_TRUE(limit.ok());
    std::vector<std::unique_ptr<Sender>> idle;
    for (int i = 0; i < idleCount; ++i)
        idle.push_back(std::make_unique<Sender>(standIn->port(), QByteArray(), 0));
    ASSERT_TRUE(testsupport::waitUntil([&] { return freeBelow(below) <= 1; })) << freeBelow(below) << " free below " << below;
    Sender waiting(standIn->port(), "GET /common.html HTTP/1.1\r\nHost: web7.kestrune.example\r\n\r\n", 0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return waiting.connected() && waiting.sent(); }));

    const qint64 before = clock.ticks();
    testsupport::pause(2000);
    EXPECT_LT(clock.ticks() - before, 20) << "clock ticks of processor time in 2 s of waiting";
    EXPECT_TRUE(waiting.received().isEmpty()) << waiting.received().toStdString();

    idle.clear();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !waiting.open(); }));
    EXPECT_TRUE(waiting.received().endsWith("a page of every host")) << waiting.received().toStdString();
}

// A request whose handling runs out of memory closes its own connection, without an answer; the
// stand-in serves on.
TEST_F(StandInRequestsTest, ARequestThatRunsOutOfMemoryClosesItsConnectionAlone)
{
    standIn->setRoute(QStringLiteral("/huge"), [](const standin::Request &) -> standin::Reply { throw std::bad_alloc(); });
    EXPECT_EQ(exchange(standIn->port(), "GET /huge HTTP/1.1\r\nHost: web7.kestrune.example\r\n\r\n"), QByteArray());
    EXPECT_EQ(rawget::get(standIn->port(), "/common.html", "web7.kestrune.example").status, 200);
}

// A body that stops coming for its time is answered 408 and its connection closed, whether it
// stopped at once or part of the way; a body that keeps coming is served, however long it takes in
// all, as long as no pause in it is as long as the limit.
TEST_F(StandInRequestsTest, ABodyThatStopsComingIsAnswered408)
{
    const QByteArray head = "POST /common.html HTTP/1.1\r\nHost: web7.kestrune.example\r\nContent-Length: 1000\r\n\r\n";
    standIn->setBodyTimeout(200);
    std::vector<std::unique_ptr<Sender>> stopped;
    for (const qint64 sent : {qint64(0), qint64(999)}) {
        stopped.push_back(std::make_unique<Sender>(standIn->port(), head, head.size() + 1000));
        stopped.back()->sendUpTo(head.size() + sent);
    }
    ASSERT_TRUE(testsupport::waitUntil([&] { return std::none_of(stopped.begin(), stopped.end(), [](const auto &h) { return h->open(); }); }));
    for (const auto &h : stopped)
        EXPECT_TRUE(h->received().startsWith("HTTP/1.1 408 ")) << h->received().toStdString();

    // 40 steps of 25 bytes, 100 ms apart: 4 s in all against a limit of 3 s. The client sends
    // from a thread of its own, as a client on another computer does, so its steps keep their pace
    // while this thread, which runs the stand-in too, is held up on a busy machine.
    standIn->setBodyTimeout(3000);
    const quint16 port = standIn->port();
    std::atomic<bool> finished{false};
    int steps = 0;
    QByteArray answer;
    std::thread client([&] {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const timeval hang{testsupport::kHangMs / 1000, 0};
        if (fd >= 0 && ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &hang, sizeof hang) == 0 &&
            ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 &&
            ::send(fd, head.constData(), size_t(head.size()), MSG_NOSIGNAL) == head.size()) {
            const char piece[25] = {};
            for (; steps < 40; ++steps) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                if (::send(fd, piece, sizeof piece, MSG_NOSIGNAL) != ssize_t(sizeof piece))
                    break;
            }
            char buffer[4096];
            for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
                answer.append(buffer, n);
        }
        if (fd >= 0)
            ::close(fd);
        finished = true;
    });
    // The client's own limit on its answer (its receive time-out) ends it in any case.
    const bool ended = testsupport::waitUntil([&] { return finished.load(); }, 3 * testsupport::kHangMs);
    client.join();
    ASSERT_TRUE(ended);
    EXPECT_EQ(steps, 40) << "the body was cut off after " << steps << " steps";
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 ")) << answer.left(100).toStdString();
}

// Bodies held at once are bounded together by what their clients have sent of them (the bound
// lowered to 4 MB here): while three clients have each sent 1 MB of a body of 2 MB, a body whose
// bytes would take what is held past the bound is answered 503, a small one is served, and once
// the three have gone, a large body is held again and served.
TEST_F(StandInRequestsTest, BodiesHeldTogetherAreBoundedByWhatHasCome)
{
    const qint64 mb = 1024 * 1024;
    standIn->setMaxBodyBytesHeld(4 * mb);
    const auto headOf = [](qint64 length, bool expectContinue = false) {
        return "POST /common.html HTTP/1.1\r\nHost: web7.kestrune.example\r\nContent-Length: " + QByteArray::number(length) +
            (expectContinue ? "\r\nExpect: 100-continue" : "") + "\r\n\r\n";
    };
    std::vector<std::unique_ptr<Sender>> held;
    for (int i = 0; i < 3; ++i) {
        held.push_back(std::make_unique<Sender>(standIn->port(), headOf(2 * mb), headOf(2 * mb).size() + 2 * mb));
        held.back()->sendUpTo(headOf(2 * mb).size() + mb);
    }
    const quint16 port = standIn->port();
    ASSERT_TRUE(testsupport::waitWhileMoving([&] {
        return std::all_of(held.begin(), held.end(), [&](const auto &h) { return h->sent() && taken(port, h->localPort()); });
    }, [&] { return movedOf(held); }));

    Sender past(port, headOf(3 * mb / 2), headOf(3 * mb / 2).size() + 3 * mb / 2);
    past.sendAll();
    ASSERT_TRUE(testsupport::waitUntil([&] { return past.answered() || !past.open(); }));
    EXPECT_TRUE(past.received().startsWith("HTTP/1.1 503 ")) << past.received().left(100).toStdString();

    // A small body that comes after its head (once the head is read) is held, and served.
    Sender small(port, headOf(10, true), headOf(10, true).size() + 10);
    ASSERT_TRUE(testsupport::waitUntil([&] { return small.continued() || !small.open(); }));
    small.sendAll();
    ASSERT_TRUE(testsupport::waitUntil([&] { return small.answered() || !small.open(); }));
    EXPECT_TRUE(small.received().contains("HTTP/1.1 200 ")) << small.received().toStdString();
    EXPECT_TRUE(std::all_of(held.begin(), held.end(), [](const auto &h) { return h->open() && h->received().isEmpty(); }));

    // The three go; once the stand-in has closed its ends of them (established, or closed by their
    // client only, while it has not), what they held is let go.
    std::vector<quint16> heldPorts;
    for (const auto &h : held)
        heldPorts.push_back(h->localPort());
    held.clear();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return std::none_of(heldPorts.begin(), heldPorts.end(), [&](quint16 p) {
            const TcpEntry e = tcpEntry(port, p);
            return e.found && (e.state == 1 || e.state == 7 || e.state == 8);
        });
    }));
    Sender after(port, headOf(3 * mb / 2), headOf(3 * mb / 2).size() + 3 * mb / 2);
    after.sendAll();
    ASSERT_TRUE(testsupport::waitWhileMoving([&] { return after.answered() || !after.open(); }, [&] { return after.moved(); }));
    EXPECT_TRUE(after.received().startsWith("HTTP/1.1 200 ")) << after.received().left(100).toStdString();
}

// Four clients each announce a body of 64 MB (the bound of the bodies held together, with the four
// of them), send 1 MB of it and then a byte now and then. What they announce is not held: while
// they trickle, an upload of 200 KB and one of 1 KB whose bodies come after their heads are served.
TEST_F(StandInRequestsTest, AnnouncedBodiesDoNotTakeTheRoomOfOthers)
{
    const qint64 announced = standin::StandIn::kMaxBodyBytesHeld / 4, sent = 1024 * 1024;
    const QByteArray head = "POST /common.html HTTP/1.1\r\nHost: web7.kestrune.example\r\nContent-Length: " +
        QByteArray::number(announced) + "\r\n\r\n";
    const quint16 port = standIn->port();
    std::vector<std::unique_ptr<Trickler>> trickling;
    for (int i = 0; i < 4; ++i)
        trickling.push_back(std::make_unique<Trickler>(port, head + QByteArray(sent, 'b'), 200));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return std::all_of(trickling.begin(), trickling.end(), [&](const auto &t) { return t->trickled() > 0 && taken(port, t->localPort()); });
    }));

    for (const qint64 size : {qint64(200 * 1024), qint64(1024)}) {
        SCOPED_TRACE(size);
        const QByteArray uploadHead = "POST /common.html HTTP/1.1\r\nHost: web7.kestrune.example\r\nExpect: 100-continue\r\n"
                                      "Content-Length: " + QByteArray::number(size) + "\r\n\r\n";
        Sender upload(port, uploadHead, uploadHead.size() + size);
        ASSERT_TRUE(testsupport::waitUntil([&] { return upload.continued() || upload.answered() || !upload.open(); }));
        upload.sendAll();
        ASSERT_TRUE(testsupport::waitUntil([&] { return upload.answered() || !upload.open(); }));
        EXPECT_TRUE(upload.received().contains("HTTP/1.1 200 ")) << upload.received().left(100).toStdString();
    }
    EXPECT_TRUE(std::all_of(trickling.begin(), trickling.end(), [](const auto &t) { return t->connected() && t->received().isEmpty(); }));
}

// 300 clients each send 65,000 bytes of a head that has not ended: 19.5 MB in all, well under the
// bound of the unended heads held together, which counts what has come of them (counted by the
// room Qt gave each, 128 KB for a head read at once, they took it past 32 MB). None is refused.
TEST_F(StandInRequestsTest, UnendedHeadsAreCountedByWhatHasCome)
{
    ASSERT_TRUE(descriptorsAtLeast(1200)) << "this test needs 1,200 descriptors";
    standIn->setHeadTimeout(10 * testsupport::kHangMs); // no head ends by its time in this test
    const quint16 port = standIn->port();
    const QByteArray start = "GET /common.html HTTP/1.1\r\nHost: web7.kestrune.example\r\nX-Pad: ";
    const QByteArray unended = start + QByteArray(65000 - start.size(), 'h');
    std::vector<std::unique_ptr<Sender>> heads;
    for (int i = 0; i < 300; ++i)
        heads.push_back(std::make_unique<Sender>(port, unended, unended.size()));
    ASSERT_TRUE(testsupport::waitWhileMoving([&] {
        const TcpTable table;
        return std::all_of(heads.begin(), heads.end(), [&](const auto &h) { return !h->open() || (h->sent() && taken(port, h->localPort(), table)); });
    }, [&] { return movedOf(heads); }));
    // Another client is served after the stand-in has taken every byte of theirs: an answer to one
    // of them has been sent by then, and would be waiting at its client.
    EXPECT_EQ(rawget::get(port, "/common.html", "web7.kestrune.example").status, 200);
    const TcpTable table;
    for (const auto &h : heads) {
        const TcpEntry client = table.at(h->localPort(), port);
        ASSERT_TRUE(h->connected() && client.state == 1 && client.rx == 0 && h->received().isEmpty())
            << "a head was refused: " << (h->open() ? "open" : "closed") << ", state " << client.state << ", " << client.rx
            << " bytes waiting, " << (h->open() ? std::string() : h->error() + ", ") << h->received().left(100).toStdString();
    }
}

// A client whose body comes slower than its pace (a byte every 100 ms: never long without one) is
// answered 408 at the end of its window (shortened to half a second here) and closed; another
// client's upload is served meanwhile.
TEST_F(StandInRequestsTest, ABodySlowerThanItsPaceIsAnswered408)
{
    standIn->setBodyPaceWindow(500);
    const QByteArray head = "POST /common.html HTTP/1.1\r\nHost: web7.kestrune.example\r\nContent-Length: 100000\r\n\r\n";
    std::vector<std::unique_ptr<Trickler>> slow;
    for (int i = 0; i < 20; ++i)
        slow.push_back(std::make_unique<Trickler>(standIn->port(), head + "t", 100));
    ASSERT_TRUE(testsupport::waitUntil([&] { return std::all_of(slow.begin(), slow.end(), [](const auto &t) { return t->trickled() > 0; }); }));
    const QByteArray other = exchange(standIn->port(), "POST /common.html HTTP/1.1\r\nHost: web7.kestrune.example\r\nContent-Length: 10\r\n\r\n0123456789");
    EXPECT_TRUE(other.startsWith("HTTP/1.1 200 ")) << other.left(100).toStdString();
    ASSERT_TRUE(testsupport::waitUntil([&] { return std::none_of(slow.begin(), slow.end(), [](const auto &t) { return t->open(); }); }));
    for (const auto &t : slow)
        EXPECT_TRUE(t->received().startsWith("HTTP/1.1 408 ")) << t->received().toStdString();
}

// A refusal reaches a client that is still sending (a head past its bound, a body past what the
// bodies may hold together): the stand-in reads and drops what comes after its answer until the
// client has done, so that a client that sends its whole request before it reads, as libcurl and
// Qt's clients do, is not reset and finds the answer.
TEST_F(StandInRequestsTest, ARefusalReachesAClientThatIsStillSending)
{
    const qint64 mb = 1024 * 1024;
    standIn->setMaxBodyBytesHeld(mb);
    const struct Case {
        const char *what;
        QByteArray request;
        QByteArray status;
    } cases[] = {
        {"a head past its bound", "GET /common.html HTTP/1.1\r\nHost: web7.kestrune.example\r\nX-Pad: " + QByteArray(16 * mb, 'h'), "431"},
        {"a body past the bound", "POST /common.html HTTP/1.1\r\nHost: web7.kestrune.example\r\nContent-Length: " +
             QByteArray::number(16 * mb) + "\r\n\r\n" + QByteArray(16 * mb, 'b'), "503"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::atomic<bool> finished{false};
        qint64 sent = 0;
        QByteArray answer;
        std::string error;
        std::thread client([&] {
            RawClient raw(standIn->port());
            sent = raw.send(c.request);
            raw.endSending();
            answer = raw.readAll();
            error = raw.error();
            finished = true;
        });
        // The client's own limit on its answer ends it in any case.
        const bool ended = testsupport::waitOutsideLoop([&] { return finished.load(); }, 3 * testsupport::kHangMs);
        client.join();
        ASSERT_TRUE(ended);
        EXPECT_EQ(sent, c.request.size()) << "the connection failed after " << sent << " bytes: " << error;
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 " + c.status + " ")) << answer.left(100).toStdString();
    }
}

// The time limit of a body's pause whose timer comes late, because the stand-in's thread was held
// up, finds the bytes that have come meanwhile waiting to be read: the body has not stopped coming,
// and it is served. The thread is held up past the limit by a queued task of its own; the body's
// next bytes come while the thread, back from it, answers a request that was sent meanwhile, so
// that they wait unread when the overdue timer is handled right after.
TEST_F(StandInRequestsTest, ABodysLimitThatComesLateFindsTheBytesThatCame)
{
    using Clock = std::chrono::steady_clock;
    // Long enough that the thread is held up well inside it, even on a busy machine.
    const auto limit = std::chrono::milliseconds(3000);
    standIn->setBodyTimeout(int(limit.count()));
    const quint16 port = standIn->port();
    // 1: the thread is held up; 2: the other request has been sent; 3: it is being answered; 4:
    // the body's bytes wait at the stand-in.
    std::atomic<int> step{0};
    std::atomic<Clock::time_point> holdUntil{}, heldAt{};
    standIn->setRoute(QStringLiteral("/hold"), [&](const standin::Request &) {
        auto *task = new QObject; // on the stand-in's thread
        QMetaObject::invokeMethod(task, [&, task] {
            heldAt = Clock::now();
            step = 1;
            testsupport::waitOutsideLoop([&] { return step >= 2 && Clock::now() >= holdUntil.load(); });
            task->deleteLater();
        }, Qt::QueuedConnection);
        return standin::Reply{200, "text/plain", "held"};
    });
    standIn->setRoute(QStringLiteral("/meanwhile"), [&](const standin::Request &) {
        step = 3;
        testsupport::waitOutsideLoop([&] { return step == 4; });
        return standin::Reply{200, "text/plain", "answered meanwhile"};
    });

    // The stand-in's timer may come 5% early or late; a try in which the thread was held up only
    // after the body's limit may have run out says nothing, and is made again.
    QByteArray answer;
    bool tried = false;
    constexpr int kTries = 5;
    for (int attempt = 0; attempt < kTries && !tried; ++attempt) {
        step = 0;
        // Accepted before the body's client, so that the stand-in has it when it is held up.
        RawClient meanwhile(port);
        RawClient body(port);
        ASSERT_TRUE(meanwhile.connected() && body.connected());
        const Clock::time_point sentAt = Clock::now();
        body.send("POST /common.html HTTP/1.1\r\nHost: web7.kestrune.example\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\n");
        ASSERT_TRUE(body.readUntil("\r\n\r\n").startsWith("HTTP/1.1 100 "));
        // The body's limit started before its "100 Continue" came.
        holdUntil = Clock::now() + limit * 11 / 10 + std::chrono::milliseconds(20);
        // Its answer goes out only after the task that holds the thread up.
        RawClient hold(port);
        hold.send("GET /hold HTTP/1.1\r\nHost: web7.kestrune.example\r\n\r\n");
        ASSERT_TRUE(testsupport::waitOutsideLoop([&] { return step >= 1; }));
        meanwhile.send("GET /meanwhile HTTP/1.1\r\nHost: web7.kestrune.example\r\n\r\n");
        step = 2;
        ASSERT_TRUE(testsupport::waitOutsideLoop([&] { return step == 3; }));
        body.send("ab");
        ASSERT_TRUE(testsupport::waitOutsideLoop([&] { return tcpEntry(port, body.localPort()).rx == 2; }));
        step = 4;
        EXPECT_TRUE(meanwhile.readAll().endsWith("answered meanwhile"));
        EXPECT_TRUE(hold.readAll().endsWith("held"));
        answer = body.readAll().mid(int(qstrlen("HTTP/1.1 100 Continue\r\n\r\n")));
        tried = heldAt.load() < sentAt + limit * 9 / 10;
    }
    ASSERT_TRUE(tried) << "the stand-in's thread was held up only after the body's limit, " << kTries << " times";
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 ")) << answer.left(100).toStdString();
}

// The stand-in takes a connection's bytes 64 KB at a time at most: a client that sends a request
// that ends in its first 64 KB with 512 KB more after it, all waiting at the stand-in's end (given
// room for them while its thread is held up), finds the rest still unread when its request is
// answered.
TEST_F(StandInRequestsTest, AConnectionsBytesAreTakenAtMost64KBAtATime)
{
    const quint16 port = standIn->port();
    std::atomic<bool> holding{false}, release{false};
    std::atomic<int> end{-1};
    std::atomic<qint64> unreadWhenAnswered{-1};
    standIn->setRoute(QStringLiteral("/hold"), [&](const standin::Request &) {
        holding = true;
        testsupport::waitOutsideLoop([&] { return release.load(); });
        return standin::Reply{200, "text/plain", "held"};
    });
    standIn->setRoute(QStringLiteral("/probe"), [&](const standin::Request &) {
        int waiting = -1;
        if (::ioctl(end.load(), FIONREAD, &waiting) == 0)
            unreadWhenAnswered = waiting;
        return standin::Reply{200, "text/plain", "probed"};
    });

    RawClient client(port);
    ASSERT_TRUE(client.connected());
    ASSERT_TRUE(testsupport::waitOutsideLoop([&] { return (end = standInEnd(port, client.localPort())) >= 0; }));
    const int room = 1024 * 1024;
    ASSERT_EQ(::setsockopt(end.load(), SOL_SOCKET, SO_RCVBUF, &room, sizeof room), 0);

    RawClient holder(port);
    ASSERT_TRUE(holder.connected());
    holder.send("GET /hold HTTP/1.1\r\nHost: web7.kestrune.example\r\n\r\n");
    ASSERT_TRUE(testsupport::waitOutsideLoop([&] { return holding.load(); }));
    const QByteArray request = "GET /probe HTTP/1.1\r\nHost: web7.kestrune.example\r\n\r\n" + QByteArray(512 * 1024, 'p');
    ASSERT_EQ(client.send(request), request.size()) << client.error();
    ASSERT_TRUE(testsupport::waitOutsideLoop([&] { return tcpEntry(port, client.localPort()).rx == request.size(); }));
    release = true;

    EXPECT_TRUE(client.readAll().endsWith("probed"));
    EXPECT_TRUE(holder.readAll().endsWith("held"));
    EXPECT_GE(unreadWhenAnswered.load(), request.size() - standin::StandIn::kReadBufferBytes);
}

// At most kMaxConnections connections are open at once, however many descriptors the process may
// have: with that many open (all but two waiting for answers that never come, two with heads not
// yet ended), a further client waits to be accepted, and is served once one of them closes.
TEST(StandInConnectionsTest, NoMoreThanTheCapOfConnectionsIsOpen)
{
    const int cap = standin::StandIn::kMaxConnections;
    ASSERT_TRUE(descriptorsAtLeast(2 * cap + 200)) << "this test needs " << 2 * cap + 200 << " descriptors";
    standin::StandIn standIn; // started with room for more descriptors than its cap
    standIn.setHeadTimeout(10 * testsupport::kHangMs); // no head ends by its time in this test
    for (const char *path : {"/stalled", "/pace0", "/pace1"})
        standIn.setPathFault(QString::fromLatin1(path), standin::Fault::Stall);
    standIn.setRoute(QStringLiteral("/page"), [](const standin::Request &) { return standin::Reply{200, "text/plain", "served"}; });
    ASSERT_TRUE(standIn.start());
    const quint16 port = standIn.port();
    const auto recorded = [&](const QString &path) {
        const QList<standin::Request> requests = standIn.requests();
        return std::count_if(requests.begin(), requests.end(), [&](const standin::Request &r) { return r.path == path; });
    };

    // Two whose heads end later, to turn the stand-in's loop (their requests are never answered
    // either); connected first, so accepted first.
    std::vector<std::unique_ptr<QTcpSocket>> pacers;
    for (int i = 0; i < 2; ++i) {
        pacers.push_back(std::make_unique<QTcpSocket>());
        pacers.back()->connectToHost(QStringLiteral("127.0.0.1"), port);
        ASSERT_TRUE(pacers.back()->waitForConnected(testsupport::kHangMs));
        pacers.back()->write("GET /pace" + QByteArray::number(i) + " HTTP/1.1\r\nHost: web7.kestrune.example\r\n");
    }
    std::vector<std::unique_ptr<Sender>> stalled;
    for (int i = 0; i < cap - 2; ++i)
        stalled.push_back(std::make_unique<Sender>(port, "GET /stalled HTTP/1.1\r\nHost: web7.kestrune.example\r\n\r\n", 0));
    ASSERT_TRUE(testsupport::waitWhileMoving([&] { return recorded(QStringLiteral("/stalled")) == cap - 2; },
                                             [&] { return recorded(QStringLiteral("/stalled")); }));

    Sender further(port, "GET /page HTTP/1.1\r\nHost: web7.kestrune.example\r\n\r\n", 0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return (further.sent() && tcpEntry(port, 0).rx == 1) || further.answered() || !further.open(); }));
    // The stand-in's loop turns twice after it waits: the pacers' heads end one after the other.
    for (int i = 0; i < 2; ++i) {
        pacers[i]->write("\r\n");
        ASSERT_TRUE(testsupport::waitUntil([&] { return recorded(QStringLiteral("/pace%1").arg(i)) == 1; }));
    }
    EXPECT_EQ(tcpEntry(port, 0).rx, 1) << "connections waiting to be accepted";
    EXPECT_TRUE(further.received().isEmpty()) << further.received().toStdString();

    stalled.front().reset();
    ASSERT_TRUE(testsupport::waitUntil([&] { return further.answered() || !further.open(); }));
    EXPECT_TRUE(further.received().endsWith("served")) << further.received().toStdString();
}

// The stand-in program, started with limits of the system; its port ("" when it did not start).
struct Program {
    QProcess process;
    quint16 port = 0;

    // rlimits: (resource, limit) pairs set in the program before it starts; arguments after the
    // usual ones.
    explicit Program(const std::vector<std::pair<int, rlim_t>> &limits = {}, const QStringList &arguments = {})
    {
        process.setChildProcessModifier([limits] {
            for (const auto &[resource, value] : limits) {
                const rlimit limit{value, value};
                setrlimit(resource, &limit);
            }
        });
        process.start(QStringLiteral(STANDIN_TOOL), QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--quiet")} + arguments);
        QString line;
        testsupport::waitUntil([&] {
            line += QString::fromLocal8Bit(process.readAllStandardOutput());
            return line.contains(QLatin1Char('\n')) || process.state() == QProcess::NotRunning;
        });
        port = quint16(line.section(QLatin1Char('\n'), 0, 0).section(QLatin1Char(':'), -1).toUInt());
    }
    ~Program()
    {
        process.kill();
        process.waitForFinished(testsupport::kHangMs);
    }

    // A field of /proc/<pid>/status in KiB; -1 when it cannot be read.
    qint64 statusKb(const QByteArray &name) const { return ::statusKb(name, QString::number(process.processId())); }
    // The processor time the program has used, in clock ticks; -1 when it cannot be read.
    qint64 cpuTicks() const
    {
        QFile f(QStringLiteral("/proc/%1/stat").arg(process.processId()));
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        // The fields after the command's closing parenthesis: utime and stime are the 12th and 13th.
        const QByteArray stat = f.readAll();
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 1).trimmed().split(' ');
        return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
    }
    std::string errors() { return process.readAllStandardError().toStdString(); }
    // How many of the descriptors below a number the program has open (a new one takes the lowest
    // number free).
    int descriptorsBelow(int limit) const
    {
        const QStringList fds = QDir(QStringLiteral("/proc/%1/fd").arg(process.processId()))
                                    .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        return int(std::count_if(fds.begin(), fds.end(), [limit](const QString &fd) { return fd.toInt() < limit; }));
    }
};

// The stand-in program under an address-space cap that leaves room for only two bodies of 60 MB
// beyond what it takes to start, sent six at once: a body for which memory runs out is cut short
// alone, and the program lives on and answers the next client.
TEST(StandInMemoryTest, AProgramOutOfMemoryCutsRequestsShortAndServesOn)
{
    qint64 startKb = 0;
    {
        Program free;
        ASSERT_NE(free.port, 0) << free.errors();
        startKb = free.statusKb("VmSize");
        ASSERT_GT(startKb, 0);
    }
    Program standIn({{RLIMIT_AS, rlim_t(startKb + 160 * 1024) * 1024}});
    ASSERT_NE(standIn.port, 0) << "did not start in " << startKb / 1024 + 160 << " MB: " << standIn.errors();

    const qint64 body = 60 * 1024 * 1024;
    const QByteArray head = "POST /upload HTTP/1.1\r\nHost: web7.kestrune.example\r\nContent-Length: " + QByteArray::number(body) + "\r\n\r\n";
    std::vector<std::unique_ptr<Sender>> senders;
    for (int i = 0; i < 6; ++i) {
        senders.push_back(std::make_unique<Sender>(standIn.port, head, head.size() + body));
        senders.back()->sendAll();
    }
    EXPECT_TRUE(testsupport::waitWhileMoving([&] {
        return std::none_of(senders.begin(), senders.end(), [](const auto &s) { return s->open(); }) ||
               standIn.process.state() == QProcess::NotRunning;
    }, [&] { return movedOf(senders); }));
    const auto answered = std::count_if(senders.begin(), senders.end(), [](const auto &s) { return !s->received().isEmpty(); });
    EXPECT_LT(answered, 6) << "the address space did not run out";
    for (const auto &s : senders)
        EXPECT_TRUE(s->received().isEmpty() || s->received().startsWith("HTTP/1.1 404 ")) << s->received().left(100).toStdString();
    ASSERT_EQ(standIn.process.state(), QProcess::Running) << standIn.errors();
    EXPECT_EQ(rawget::get(standIn.port, "/upload", "web7.kestrune.example").status, 404);
    EXPECT_EQ(standIn.errors().find("exception"), std::string::npos);
}

// The stand-in program with 1 GB of address space: 14 clients each announce a body of 64 MB and
// send 63 MB of it, then 2,000 more each send 65,000 bytes of a head that does not end. What is
// past its bound is answered 503 (bodies and heads alike, counted by what has come); the program
// stays alive, holds less than its bound, and answers another client.
TEST(StandInMemoryTest, AProgramHoldsNoMoreThanItsBoundOverAllConnections)
{
    ASSERT_TRUE(descriptorsAtLeast(2200)) << "this test needs 2,200 descriptors";
    Program standIn({{RLIMIT_AS, rlim_t(1) << 30}});
    ASSERT_NE(standIn.port, 0) << standIn.errors();
    const qint64 startKb = standIn.statusKb("VmRSS");
    ASSERT_GT(startKb, 0);

    const qint64 announced = 64 * 1024 * 1024, sent = 63 * 1024 * 1024;
    const QByteArray head = "POST /upload HTTP/1.1\r\nHost: web7.kestrune.example\r\nContent-Length: " + QByteArray::number(announced) + "\r\n\r\n";
    std::vector<std::unique_ptr<Sender>> bodies, heads;
    for (int i = 0; i < 14; ++i) {
        bodies.push_back(std::make_unique<Sender>(standIn.port, head, head.size() + announced));
        bodies.back()->sendUpTo(head.size() + sent);
    }
    const auto running = [&] { return standIn.process.state() == QProcess::Running; };
    const auto refused = [](const std::vector<std::unique_ptr<Sender>> &senders) {
        return std::count_if(senders.begin(), senders.end(), [](const auto &s) { return s->received().startsWith("HTTP/1.1 503 "); });
    };
    // Every body has been taken by the program as far as it was sent, or refused.
    const auto bodiesTaken = [&] {
        const TcpTable table;
        return std::all_of(bodies.begin(), bodies.end(), [&](const auto &s) {
            return !s->open() || s->received().startsWith("HTTP/1.1 503 ") || (s->sent() && taken(standIn.port, s->localPort(), table));
        });
    };
    EXPECT_TRUE(testsupport::waitWhileMoving([&] { return (bodiesTaken() && refused(bodies) > 0) || !running(); }, [&] { return movedOf(bodies); }));

    // Then heads, until the program answers one of them 503: the heads it holds have reached their bound.
    const QByteArray start = "GET /common.html HTTP/1.1\r\nHost: web7.kestrune.example\r\nX-Pad: ";
    const QByteArray unended = start + QByteArray(65000 - start.size(), 'h');
    for (int i = 0; i < 2000; ++i)
        heads.push_back(std::make_unique<Sender>(standIn.port, unended, unended.size()));
    EXPECT_TRUE(testsupport::waitWhileMoving([&] { return refused(heads) > 0 || !running(); },
                                             [&] { return movedOf(heads) + movedOf(bodies); }));

    ASSERT_TRUE(running()) << standIn.errors();
    // Another client, served in its turn (the refused ones, whose clients read their answers and
    // close, make room).
    Sender other(standIn.port, "GET /upload HTTP/1.1\r\nHost: web7.kestrune.example\r\n\r\n", 0);
    EXPECT_TRUE(testsupport::waitWhileMoving([&] { return other.answered() || !other.open() || !running(); },
                                             [&] { return movedOf(heads) + movedOf(bodies); }));
    EXPECT_TRUE(other.received().startsWith("HTTP/1.1 404 ")) << other.received().left(100).toStdString();
    const qint64 peakKb = standIn.statusKb("VmHWM");
    RecordProperty("growth_kib", int(peakKb - startKb));
    EXPECT_LT(peakKb - startKb, standin::StandIn::kMaxHeldBytes / 1024) << "started at " << startKb << " KiB, peaked at " << peakKb << " KiB";
    EXPECT_GT(refused(bodies), 0);
    EXPECT_GT(refused(heads), 0);
    EXPECT_EQ(standIn.errors().find("exception"), std::string::npos);
}

// With every descriptor it may have taken by idle connections, the stand-in program waits for
// one without using the processor, and serves a waiting client once the connections close. Its
// limit of descriptors is lowered once it runs, below the cap of connections it took from the
// limit it started with, so that its descriptors run out before that cap is reached.
TEST(StandInDescriptorTest, AProgramWithNoDescriptorFreeWaitsAndServesAgain)
{
    const rlim_t started = 256, lowered = 64;
    Program standIn({{RLIMIT_NOFILE, started}}); // room for 224 connections
    ASSERT_NE(standIn.port, 0) << standIn.errors();
    const rlimit lower{lowered, started};
    ASSERT_EQ(prlimit(pid_t(standIn.process.processId()), RLIMIT_NOFILE, &lower, nullptr), 0) << std::strerror(errno);
    std::vector<std::unique_ptr<Sender>> idle;
    for (int i = 0; i < 70; ++i)
        idle.push_back(std::make_unique<Sender>(standIn.port, QByteArray(), 0));
    ASSERT_TRUE(testsupport::waitUntil([&] { return std::all_of(idle.begin(), idle.end(), [](const auto &s) { return s->connected(); }); }));
    // No descriptor is free: the program has every one below its limit open.
    ASSERT_TRUE(testsupport::waitUntil([&] { return standIn.descriptorsBelow(int(lowered)) == int(lowered); }))
        << standIn.descriptorsBelow(int(lowered));
    Sender waiting(standIn.port, "GET /common.html HTTP/1.1\r\nHost: web7.kestrune.example\r\n\r\n", 0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return waiting.connected() && waiting.sent(); }));

    const qint64 before = standIn.cpuTicks();
    ASSERT_GE(before, 0);
    testsupport::pause(2000);
    const qint64 used = standIn.cpuTicks() - before;
    EXPECT_LT(used, 20) << "clock ticks of processor time in 2 s of waiting";
    EXPECT_TRUE(waiting.received().isEmpty()) << waiting.received().toStdString();

    idle.clear();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !waiting.open(); }));
    EXPECT_TRUE(waiting.received().startsWith("HTTP/1.1 404 ")) << waiting.received().toStdString();
    EXPECT_EQ(standIn.process.state(), QProcess::Running) << standIn.errors();
}

// The stand-in program under 256 descriptors (room for 224 connections), the window of a body's
// pace shortened to half a second: 250 clients each announce a body of 100,000 bytes and send a
// byte of it every 200 ms, then another client asks for a page. The slow ones take every
// connection the program may open; each is answered 408 at the end of its window and closed, and
// the other client is served.
TEST(StandInDescriptorTest, SlowClientsOfAProgramWithFewDescriptorsAreCutAndOthersServed)
{
    ASSERT_TRUE(descriptorsAtLeast(600)) << "this test needs 600 descriptors";
    Program standIn({{RLIMIT_NOFILE, 256}}, {QStringLiteral("--body-pace-window"), QStringLiteral("500")});
    ASSERT_NE(standIn.port, 0) << standIn.errors();
    const QByteArray head = "POST /upload HTTP/1.1\r\nHost: web7.kestrune.example\r\nContent-Length: 100000\r\n\r\n";
    std::vector<std::unique_ptr<Trickler>> slow;
    for (int i = 0; i < 250; ++i)
        slow.push_back(std::make_unique<Trickler>(standIn.port, head + "t", 200));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return std::all_of(slow.begin(), slow.end(), [](const auto &t) { return t->connected() || !t->open(); });
    }));
    Sender other(standIn.port, "GET /upload HTTP/1.1\r\nHost: web7.kestrune.example\r\n\r\n", 0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return other.answered() || !other.open(); }));
    EXPECT_TRUE(other.received().startsWith("HTTP/1.1 404 ")) << other.received().toStdString();
    ASSERT_TRUE(testsupport::waitUntil([&] { return std::none_of(slow.begin(), slow.end(), [](const auto &t) { return t->open(); }); }));
    for (const auto &t : slow)
        EXPECT_TRUE(t->received().startsWith("HTTP/1.1 408 ")) << t->received().toStdString();
    EXPECT_EQ(standIn.process.state(), QProcess::Running) << standIn.errors();
}

} // namespace
