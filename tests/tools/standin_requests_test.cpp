// The stand-in listens on the loopback address, where any program or user of the computer can
// send it requests: whatever a request names as its host or path, it serves only the files of its
// pages folder, never one outside it nor a file of its state folder; and however much or however
// slowly a client sends, it holds only a bounded request and serves the other clients on.
#include "platform/gbk.h"
#include "tests/tools/raw_get.h"
#include "tools/standin/standin.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include <sys/resource.h>

namespace {

// A line of /proc/self/status in KiB (VmRSS, VmHWM); -1 when it cannot be read.
qint64 statusKb(const QByteArray &name)
{
    QFile f(QStringLiteral("/proc/self/status"));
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
    // Everything up to the present limit has gone to the system.
    bool sent() const { return m_sent >= m_limit && m_socket.bytesToWrite() == 0; }
    // What the server answered.
    const QByteArray &received() const { return m_received; }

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
    ASSERT_TRUE(testsupport::waitUntil([&] {
        sample();
        return stalledRequests() == 8 && std::all_of(heads.begin(), heads.end(), [](const auto &h) { return h->sent(); });
    }));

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
    EXPECT_TRUE(testsupport::waitUntil([&] {
        sample();
        return std::none_of(heads.begin(), heads.end(), [](const auto &h) { return h->open(); }) &&
               std::all_of(stalled.begin(), stalled.end(), [](const auto &h) { return h->sent(); });
    }));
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

// A request whose handling runs out of memory closes its own connection, without an answer; the
// stand-in serves on.
TEST_F(StandInRequestsTest, ARequestThatRunsOutOfMemoryClosesItsConnectionAlone)
{
    standIn->setRoute(QStringLiteral("/huge"), [](const standin::Request &) -> standin::Reply { throw std::bad_alloc(); });
    EXPECT_EQ(exchange(standIn->port(), "GET /huge HTTP/1.1\r\nHost: web7.kestrune.example\r\n\r\n"), QByteArray());
    EXPECT_EQ(rawget::get(standIn->port(), "/common.html", "web7.kestrune.example").status, 200);
}

// The stand-in program with 1 GB of address space, sent 24 bodies of 60 MB at once: it holds each
// body until the whole of it has come, and every body but its last byte goes out before any ends,
// so that the bodies are held all at once whatever the pace of the machine. The requests for which
// memory runs out are cut short, and the program lives on and answers the next client.
TEST(StandInMemoryTest, AProgramOutOfMemoryCutsRequestsShortAndServesOn)
{
    QProcess standIn;
    standIn.setChildProcessModifier([] {
        const rlimit limit{rlim_t(1) << 30, rlim_t(1) << 30};
        setrlimit(RLIMIT_AS, &limit);
    });
    standIn.start(QStringLiteral(STANDIN_TOOL), {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--quiet")});
    QString line;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        line += QString::fromLocal8Bit(standIn.readAllStandardOutput());
        return line.contains(QLatin1Char('\n')) || standIn.state() == QProcess::NotRunning;
    }));
    const quint16 port = quint16(line.section(QLatin1Char('\n'), 0, 0).section(QLatin1Char(':'), -1).toUInt());
    ASSERT_NE(port, 0) << line.toStdString() << standIn.readAllStandardError().toStdString();

    const qint64 body = 60 * 1024 * 1024;
    const QByteArray head = "POST /upload HTTP/1.1\r\nHost: web7.kestrune.example\r\nContent-Length: " + QByteArray::number(body) + "\r\n\r\n";
    std::vector<std::unique_ptr<Sender>> senders;
    for (int i = 0; i < 24; ++i) {
        senders.push_back(std::make_unique<Sender>(port, head, head.size() + body));
        senders.back()->sendUpTo(head.size() + body - 1);
    }
    EXPECT_TRUE(testsupport::waitUntil([&] {
        return std::all_of(senders.begin(), senders.end(), [](const auto &s) { return s->sent() || !s->open(); }) ||
               standIn.state() == QProcess::NotRunning;
    }));
    for (const auto &s : senders)
        s->sendAll();
    EXPECT_TRUE(testsupport::waitUntil([&] {
        return std::none_of(senders.begin(), senders.end(), [](const auto &s) { return s->open(); }) ||
               standIn.state() == QProcess::NotRunning;
    }));
    const auto answered = std::count_if(senders.begin(), senders.end(), [](const auto &s) { return !s->received().isEmpty(); });
    EXPECT_LT(answered, 24) << "the address space did not run out";
    ASSERT_EQ(standIn.state(), QProcess::Running) << standIn.readAllStandardError().toStdString();
    EXPECT_EQ(rawget::get(port, "/upload", "web7.kestrune.example").status, 404);
    EXPECT_FALSE(standIn.readAllStandardError().contains("exception"));
    standIn.kill();
    standIn.waitForFinished(testsupport::kHangMs);
}

} // namespace
