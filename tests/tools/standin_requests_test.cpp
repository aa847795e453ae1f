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
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <new>
#include <thread>
#include <utility>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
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

// How far the exchanges of senders have gone, all together.
qint64 movedOf(const std::vector<std::unique_ptr<Sender>> &senders)
{
    qint64 moved = 0;
    for (const auto &s : senders)
        moved += s->moved();
    return moved;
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

// Bodies held all at once are bounded together: one whose announced length would take what they
// hold past the bound is answered 503 when its head ends, and once the others have gone a body is
// held again. A body that comes whole with its head is never held, and is served.
TEST_F(StandInRequestsTest, BodiesHeldTogetherAreBounded)
{
    const auto headOf = [](qint64 length) {
        return "POST /common.html HTTP/1.1\r\nHost: web7.kestrune.example\r\nContent-Length: " + QByteArray::number(length) + "\r\n\r\n";
    };
    const qint64 share = standin::StandIn::kMaxBodyBytesHeld / 4;
    std::vector<std::unique_ptr<Sender>> held;
    for (int i = 0; i < 4; ++i)
        held.push_back(std::make_unique<Sender>(standIn->port(), headOf(share), headOf(share).size() + share));
    // The held bodies' heads have ended once a stalled request sent after them is recorded.
    standIn->setPathFault(QStringLiteral("/stalled"), standin::Fault::Stall);
    const auto waitForTheHeldHeads = [&] {
        standIn->clearRecords();
        Sender marker(standIn->port(), "GET /stalled HTTP/1.1\r\nHost: web7.kestrune.example\r\n\r\n", 0);
        return testsupport::waitUntil([&] {
            const QList<standin::Request> requests = standIn->requests();
            return std::any_of(requests.begin(), requests.end(), [](const standin::Request &r) { return r.path == QStringLiteral("/stalled"); });
        });
    };
    for (const auto &h : held)
        ASSERT_TRUE(testsupport::waitUntil([&] { return h->sent(); }));
    ASSERT_TRUE(waitForTheHeldHeads());

    const QByteArray small = headOf(10);
    Sender past(standIn->port(), small, small.size() + 10);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !past.open(); }));
    EXPECT_TRUE(past.received().startsWith("HTTP/1.1 503 ")) << past.received().toStdString();
    EXPECT_EQ(exchange(standIn->port(), small + "0123456789").left(13), QByteArray("HTTP/1.1 200 "));
    EXPECT_TRUE(std::all_of(held.begin(), held.end(), [](const auto &h) { return h->open() && h->received().isEmpty(); }));

    held.clear();
    ASSERT_TRUE(waitForTheHeldHeads());
    Sender after(standIn->port(), small, small.size() + 10);
    ASSERT_TRUE(testsupport::waitUntil([&] { return after.sent(); }));
    ASSERT_TRUE(waitForTheHeldHeads());
    after.sendAll();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !after.open(); }));
    EXPECT_TRUE(after.received().startsWith("HTTP/1.1 200 ")) << after.received().toStdString();
}

// The stand-in program, started with limits of the system; its port ("" when it did not start).
struct Program {
    QProcess process;
    quint16 port = 0;

    // rlimits: (resource, limit) pairs set in the program before it starts.
    explicit Program(const std::vector<std::pair<int, rlim_t>> &limits = {})
    {
        process.setChildProcessModifier([limits] {
            for (const auto &[resource, value] : limits) {
                const rlimit limit{value, value};
                setrlimit(resource, &limit);
            }
        });
        process.start(QStringLiteral(STANDIN_TOOL), {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--quiet")});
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
};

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
// past its bound is answered 503; the program stays alive, holds less than its bound, and answers
// another client.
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
    const auto sentOrClosed = [](const std::vector<std::unique_ptr<Sender>> &senders) {
        return std::all_of(senders.begin(), senders.end(), [](const auto &s) { return s->sent() || !s->open(); });
    };
    EXPECT_TRUE(testsupport::waitWhileMoving([&] { return sentOrClosed(bodies) || !running(); }, [&] { return movedOf(bodies); }));

    const QByteArray start = "GET /common.html HTTP/1.1\r\nHost: web7.kestrune.example\r\nX-Pad: ";
    const QByteArray unended = start + QByteArray(65000 - start.size(), 'h');
    for (int i = 0; i < 2000; ++i)
        heads.push_back(std::make_unique<Sender>(standIn.port, unended, unended.size()));
    EXPECT_TRUE(testsupport::waitWhileMoving([&] { return sentOrClosed(heads) || !running(); },
                                             [&] { return movedOf(heads) + movedOf(bodies); }));

    ASSERT_TRUE(running()) << standIn.errors();
    EXPECT_EQ(rawget::get(standIn.port, "/upload", "web7.kestrune.example").status, 404);
    const qint64 peakKb = standIn.statusKb("VmHWM");
    RecordProperty("growth_kib", int(peakKb - startKb));
    EXPECT_LT(peakKb - startKb, standin::StandIn::kMaxHeldBytes / 1024) << "started at " << startKb << " KiB, peaked at " << peakKb << " KiB";
    const auto refused = [](const std::vector<std::unique_ptr<Sender>> &senders) {
        return std::count_if(senders.begin(), senders.end(), [](const auto &s) { return s->received().startsWith("HTTP/1.1 503 "); });
    };
    EXPECT_GT(refused(bodies), 0);
    EXPECT_GT(refused(heads), 0);
    EXPECT_EQ(standIn.errors().find("exception"), std::string::npos);
}

// With every descriptor it may have taken by idle connections, the stand-in program waits for
// one without using the processor, and serves a waiting client once the connections close.
TEST(StandInDescriptorTest, AProgramWithNoDescriptorFreeWaitsAndServesAgain)
{
    Program standIn({{RLIMIT_NOFILE, 64}});
    ASSERT_NE(standIn.port, 0) << standIn.errors();
    std::vector<std::unique_ptr<Sender>> idle;
    for (int i = 0; i < 70; ++i)
        idle.push_back(std::make_unique<Sender>(standIn.port, QByteArray(), 0));
    ASSERT_TRUE(testsupport::waitUntil([&] { return std::all_of(idle.begin(), idle.end(), [](const auto &s) { return s->connected(); }); }));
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

} // namespace
