// The stand-in listens on the loopback address, where any program or user of the computer can
// send it requests: whatever a request names as its host or path, it serves only the files of its
// pages folder, never one outside it nor a file of its state folder.
#include "platform/gbk.h"
#include "tests/tools/raw_get.h"
#include "tools/standin/standin.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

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

} // namespace
