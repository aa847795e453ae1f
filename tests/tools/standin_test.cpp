#include "platform/gbk.h"
#include "platform/http.h"
#include "platform/soap.h"
#include "tests/tools/raw_get.h"
#include "tools/standin/marketplace.h"
#include "tools/standin/standin.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::soap::Arg;

namespace {

QString address(const QString &host, const QString &service)
{
    return QStringLiteral("http://%1.kestrune.example/services/%2.asmx?WSDL").arg(host, service);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The signature of a registration: the first sixteen arguments joined with spaces, every space
// made the joiner "37", the name appended in upper case, and digits 8 to 26 of the MD5 digest
// (the arguments here are ASCII, whose digest is the standard one).
QString signatureOf(const QList<Arg> &args)
{
    QStringList first16;
    for (int i = 0; i < 16; ++i)
        first16 << args[i].text();
    const QString text = first16.join(QLatin1Char(' ')).replace(QLatin1Char(' '), QStringLiteral("37")) +
                         args[0].text().trimmed().toUpper();
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex()).mid(7, 19);
}

class StandInTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        standIn = std::make_unique<standin::StandIn>(standin::StandIn::Options{dir.path(), {}});
        ASSERT_TRUE(standIn->start());
    }

    QTemporaryDir dir;
    std::unique_ptr<standin::StandIn> standIn;
};

// The description each service serves, read by the program's own client, lists the operations
// with their parameters in order, and the byte parameters as such.
TEST_F(StandInTest, ServesTheDescriptionsOfTheProgramsServices)
{
    standin::ScopedProxy proxy(*standIn);
    struct Case {
        const char *host, *service, *operation;
        int count;
        int bytesAt; // -1: none
    } cases[] = {
        {"web7", "shopwebser001", "LoginSoft2", 6, -1}, {"web7", "shopwebser001", "EditPsw", 4, -1},
        {"web", "regser001", "Register3", 19, -1},      {"img7", "shopimgser001", "UploadFile03", 9, 8},
        {"img7", "shopimgser001", "GetDirInfo", 3, -1}, {"img7", "shopimgser001", "GetDirFileInfo", 4, -1},
        {"img7", "shopimgser001", "UploadFile02", 8, 7}, {"img7", "shopimgser001", "DelFile", 5, -1},
        {"www7", "shopwwwser001", "TestDomain", 1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.operation);
        platform::soap::SoapClient client;
        client.init(address(QString::fromUtf8(c.host), QString::fromUtf8(c.service)));
        const auto &d = client.description();
        EXPECT_EQ(d.endpoint, QStringLiteral("http://%1.kestrune.example/services/%2.asmx")
                                  .arg(QString::fromUtf8(c.host), QString::fromUtf8(c.service)));
        const QString op = QString::fromUtf8(c.operation);
        ASSERT_TRUE(d.operations.contains(op));
        EXPECT_EQ(d.parameterNames(op), standIn->parameterNames(QString::fromUtf8(c.service), op));
        const auto params = d.operations.value(op).parameters;
        ASSERT_EQ(params.size(), c.count);
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(params[i].binary, i == c.bytesAt) << i;
    }
}

TEST_F(StandInTest, DemoAccountLogsInWithTheProgramsDigest)
{
    standin::ScopedProxy proxy(*standIn);
    standIn->addAccount(standin::Account::withPassword(QStringLiteral("Demo"), QStringLiteral("123456")));

    // The digest of "123456", worked out by hand from its MD5 e10adc3949ba59abbe56e057f20f883e:
    // salt "10a3", then the first three and last two digits of MD5(salt) around R and L.
    const QString m = QString::fromLatin1(QCryptographicHash::hash("10a3", QCryptographicHash::Md5).toHex());
    const QString digest = m.left(3) + QStringLiteral("be56e057f20f883e") + QStringLiteral("e10adc3949ba59ab") + m.right(2);
    EXPECT_EQ(standin::loginDigest(standin::md5Hex(QStringLiteral("123456"))), digest);

    const QString login = address(QStringLiteral("web"), QStringLiteral("shopwebser001"));
    auto args = [](const QString &user, const QString &dg) {
        return QList<Arg>{Arg(user), Arg(dg), Arg(QStringLiteral("192.168.1.2")), Arg(QStringLiteral("m")),
                          Arg(QStringLiteral("5.3")), Arg(QStringLiteral("1234"))};
    };
    const QString ok = platform::soap::callOperation(login, QStringLiteral("LoginSoft2"), args(QStringLiteral("demo"), digest));
    EXPECT_TRUE(ok.startsWith(QLatin1String("__Login__OK__"))) << ok.toStdString();
    EXPECT_TRUE(ok.contains(QStringLiteral("{/F}www7{/F}"))) << ok.toStdString();
    EXPECT_TRUE(ok.contains(QStringLiteral("LoginBackInfo{///T}")));
    EXPECT_TRUE(ok.endsWith(QStringLiteral("SysInfo{///T}")));

    EXPECT_EQ(platform::soap::callOperation(login, QStringLiteral("LoginSoft2"), args(QStringLiteral("demo"), m)),
              QStringLiteral("__Login__False__"));
    EXPECT_EQ(platform::soap::callOperation(login, QStringLiteral("LoginSoft2"), args(QStringLiteral("nobody"), digest)),
              QStringLiteral("__Login__False__"));
}

TEST_F(StandInTest, RegisteredAccountsPersistInTheStateFolder)
{
    standin::ScopedProxy proxy(*standIn);
    QList<Arg> reg;
    for (int i = 0; i < 19; ++i)
        reg << Arg(QString());
    reg[0] = Arg(QStringLiteral("NewUser"));
    reg[1] = Arg(standin::md5Hex(QStringLiteral("secret1")));
    reg[16] = Arg(signatureOf(reg));
    reg[17] = Arg(QStringLiteral("3"));
    const QString regAddress = address(QStringLiteral("web"), QStringLiteral("regser001"));
    EXPECT_EQ(platform::soap::callOperation(regAddress, QStringLiteral("Register3"), reg),
              QStringLiteral("__Reg__OK__www7__Area__"));
    EXPECT_EQ(platform::soap::callOperation(regAddress, QStringLiteral("Register3"), reg), QStringLiteral("__Reg__False__"));

    // A password change, then the next stand-in on the same folder knows the account as changed.
    const QString newMd5 = standin::md5Hex(QStringLiteral("secret2"));
    EXPECT_EQ(platform::soap::callOperation(address(QStringLiteral("web7"), QStringLiteral("shopwebser001")),
                                            QStringLiteral("EditPsw"),
                                            {Arg(QStringLiteral("newuser")), Arg(standin::md5Hex(QStringLiteral("secret1"))),
                                             Arg(newMd5), Arg(QStringLiteral("www7"))}),
              QStringLiteral("OK_0001"));
    standIn.reset();
    standin::StandIn second(standin::StandIn::Options{dir.path(), {}});
    ASSERT_TRUE(second.account(QStringLiteral("newuser")).has_value());
    EXPECT_EQ(second.account(QStringLiteral("newuser"))->passwordMd5, newMd5);
}

TEST_F(StandInTest, RegistrationChecksTheSignature)
{
    standin::ScopedProxy proxy(*standIn);
    QList<Arg> reg;
    for (int i = 0; i < 19; ++i)
        reg << Arg(QStringLiteral("x y"));
    reg[0] = Arg(QStringLiteral("signed1"));
    reg[1] = Arg(standin::md5Hex(QStringLiteral("secret1")));
    const QString regAddress = address(QStringLiteral("web"), QStringLiteral("regser001"));
    for (const QString &wrong : {QString(), signatureOf(reg).toUpper(), QStringLiteral("0123456789abcdef012")}) {
        reg[16] = Arg(wrong);
        EXPECT_EQ(platform::soap::callOperation(regAddress, QStringLiteral("Register3"), reg),
                  QStringLiteral("__Reg__Data_Error__"));
    }
    EXPECT_FALSE(standIn->account(QStringLiteral("signed1")).has_value());
    reg[16] = Arg(signatureOf(reg));
    EXPECT_TRUE(platform::soap::callOperation(regAddress, QStringLiteral("Register3"), reg).startsWith(QLatin1String("__Reg__OK__")));
    EXPECT_TRUE(standIn->account(QStringLiteral("signed1")).has_value());
}

TEST_F(StandInTest, ServesPagesFromItsFolder)
{
    standin::ScopedProxy proxy(*standIn);
    writeFile(dir.path() + QStringLiteral("/pages/shop5/maintop.aspx"), "common");
    writeFile(dir.path() + QStringLiteral("/pages/agent.kestrune.example/ad/notice.html"), "agent only");
    writeFile(dir.path() + QStringLiteral("/secret.txt"), "outside");

    auto r = platform::http::get(QStringLiteral("http://web7.kestrune.example/shop5/maintop.aspx?k1=10001&k2=www7"));
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, QByteArray("common"));
    EXPECT_EQ(r.contentType, QByteArray("text/html")); // no charset: pages are read as GBK
    EXPECT_EQ(standIn->requests().last().query, QStringLiteral("k1=10001&k2=www7"));

    EXPECT_EQ(platform::http::get(QStringLiteral("http://agent.kestrune.example/ad/notice.html")).body, QByteArray("agent only"));
    EXPECT_EQ(platform::http::get(QStringLiteral("http://web7.kestrune.example/ad/notice.html")).status, 404);
    EXPECT_EQ(platform::http::get(QStringLiteral("http://web7.kestrune.example/%2E%2E/secret.txt")).status, 404);
    EXPECT_EQ(platform::http::get(QStringLiteral("http://web7.kestrune.example/shop5/%2E%2E/%2E%2E/secret.txt")).status, 404);
}

// Without the proxy setting a request comes in origin form; the Host header names the host.
TEST_F(StandInTest, AnswersPlainRequestsToo)
{
    standin::ScopedProxy none(QString{});
    qunsetenv("http_proxy");
    const auto r = platform::http::get(
        QStringLiteral("http://127.0.0.1:%1/services/shopwwwser001.asmx?wsdl").arg(standIn->port()));
    EXPECT_EQ(r.status, 200);
    EXPECT_TRUE(r.body.contains("TestDomain"));
    const auto req = standIn->requests().last();
    EXPECT_FALSE(req.absolute);
    EXPECT_EQ(req.target, QStringLiteral("/services/shopwwwser001.asmx?wsdl"));
    EXPECT_EQ(req.host, QStringLiteral("127.0.0.1"));
}

// The browser engine sends a host name's characters that no host name holds as they are
// percent-encoded (the pages' "www.*" placeholder of a site label arrives as "www.%2A"), in the
// request line of a proxy request and in the Host header alike; either is the host as written.
TEST_F(StandInTest, RoutesAPercentEncodedHostAsTheHostItNames)
{
    const struct {
        const char *target, *host;
    } cases[] = {
        {"http://www.%2A.kestrune.example/", "www.%2A.kestrune.example"},
        {"http://www.%2a.KESTRUNE.example/", "www.%2a.kestrune.example"},
        {"http://www.*.kestrune.example/", "www.*.kestrune.example"},
        {"/", "www.%2A.kestrune.example"},
        {"/", "www.%2A.kestrune.example:80"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + c.host);
        const rawget::Answer r = rawget::get(standIn->port(), c.target, c.host);
        EXPECT_EQ(r.status, 200);
        EXPECT_TRUE(QString::fromUtf8(r.body).contains(QStringLiteral("官方网站")));
        EXPECT_EQ(standIn->requests().last().host, QStringLiteral("www.*.kestrune.example"));
    }
}

// A query is read in the encoding of the page that sent it: the program's GB2312 pages send the
// seller's name of a chat link in GBK, other pages in UTF-8. Bytes that read as UTF-8 are UTF-8,
// others GBK.
TEST_F(StandInTest, ReadsAQueryInTheEncodingOfThePageThatSentIt)
{
    const QString seller = QStringLiteral("快乐小王店");
    const struct {
        const char *encoding;
        QByteArray bytes;
    } cases[] = {
        {"GBK", platform::gbk::encode(seller)},
        {"UTF-8", seller.toUtf8()},
        {"GBK, not percent-encoded", platform::gbk::encode(seller)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.encoding);
        const bool raw = QByteArray(c.encoding).contains("not");
        const QByteArray name = raw ? c.bytes : c.bytes.toPercentEncoding();
        const rawget::Answer r = rawget::get(standIn->port(), "http://www.marketplace.example/webww/ww.php?ver=3&touid=" + name + "&siteid=cntaobao",
                                   "www.marketplace.example");
        EXPECT_EQ(r.status, 200);
        EXPECT_TRUE(QString::fromUtf8(r.body).contains(QStringLiteral("与卖家 ") + seller + QStringLiteral(" 在线交谈")))
            << r.body.toStdString();
        EXPECT_EQ(standIn->requests().last().query, QStringLiteral("ver=3&touid=") + seller + QStringLiteral("&siteid=cntaobao"));
    }
}

// A served picture's address followed by "_<W>x<H>.jpg" is that picture as a JPEG that fits the
// box, in its proportions; a size over an address that serves no picture is not served.
TEST_F(StandInTest, ServesAPictureAtTheSizeItsAddressAsksFor)
{
    standin::ScopedProxy proxy(*standIn);
    QImage png(300, 100, QImage::Format_RGB32);
    png.fill(Qt::darkCyan);
    QDir().mkpath(dir.path() + QStringLiteral("/pages/img.kestrune.example/g"));
    ASSERT_TRUE(png.save(dir.path() + QStringLiteral("/pages/img.kestrune.example/g/wide.png")));
    writeFile(dir.path() + QStringLiteral("/pages/img.kestrune.example/g/page.html"), "<html></html>");

    const QString item = standin::itemPictureUrl(3001, 1); // 120 x 80
    const struct {
        QString address;
        QSize size; // invalid: not served
    } cases[] = {
        {item + QStringLiteral("_50x50.jpg"), QSize(50, 33)},
        {item + QStringLiteral("_60x60.jpg"), QSize(60, 40)},
        {item + QStringLiteral("_310x310.jpg"), QSize(120, 80)}, // never larger than it is
        {QStringLiteral("http://img02.marketpics.example/bao/uploaded/i2/other_1.jpg_60x60.jpg"), QSize(60, 60)},
        {QStringLiteral("http://img.kestrune.example/g/wide.png_60x60.jpg"), QSize(60, 20)},
        {standin::itemPictureUrl(standin::kItemMissingPicture, 3) + QStringLiteral("_50x50.jpg"), QSize()},
        {QStringLiteral("http://img.kestrune.example/g/none.jpg_50x50.jpg"), QSize()},
        {QStringLiteral("http://img.kestrune.example/g/page.html_50x50.jpg"), QSize()},
        {item + QStringLiteral("_0x50.jpg"), QSize()},
        {item + QStringLiteral("_50x50.png"), QSize()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        const auto r = platform::http::get(c.address);
        if (!c.size.isValid()) {
            EXPECT_EQ(r.status, 404);
            continue;
        }
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(r.contentType, QByteArray("image/jpeg"));
        QBuffer buffer;
        buffer.setData(r.body);
        QImageReader reader(&buffer);
        EXPECT_EQ(reader.format(), QByteArray("jpeg"));
        EXPECT_EQ(reader.read().size(), c.size);
    }
    // The full pictures are served as before.
    EXPECT_EQ(platform::http::get(item).status, 200);
    EXPECT_EQ(platform::http::get(standin::itemPictureUrl(standin::kItemMissingPicture, 3)).status, 404);
}

TEST_F(StandInTest, StopsAndStartsAgain)
{
    standin::ScopedProxy proxy(*standIn);
    const QString url = address(QStringLiteral("www7"), QStringLiteral("shopwwwser001"));
    standIn->stop();
    EXPECT_FALSE(standIn->isRunning());
    EXPECT_EQ(platform::http::get(url).outcome, platform::http::Outcome::ConnectFailed);
    ASSERT_TRUE(standIn->start());
    standin::ScopedProxy again(*standIn); // the port may have changed
    EXPECT_TRUE(platform::http::get(url).ok());
}

} // namespace
