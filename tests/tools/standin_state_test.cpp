// The stand-in as scripts/run starts it keeps in its state folder what the program stores on it,
// so that a stand-in started again on that folder gives the same answers and bytes.
#include "core/globals.h"
#include "core/picturespace.h"
#include "core/registration.h"
#include "core/webservice.h"
#include "picture_space/replacelogic.h"
#include "platform/http.h"
#include "tests/support/standin_use.h"
#include "tests/support/test_support.h"
#include "tools/standin/agents.h"
#include "tools/standin/picture_service.h"
#include "tools/standin/standin.h"
#include "tools/standin/website_service.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>

using platform::soap::Arg;

namespace {

const QString kUser = QStringLiteral("demo");
const QString kAgent = QStringLiteral("dl8001");
const QString kShop = QStringLiteral("wwwshop");
const QString kGoods = QStringLiteral("wwwgoods");

class StandInStateTest : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(state.isValid());
        m_savedTimeouts = platform::http::defaultTimeouts();
        platform::http::setDefaultTimeouts({3000, 3000});
    }
    void TearDown() override
    {
        shutDown();
        platform::http::setDefaultTimeouts(m_savedTimeouts);
        AppTest::TearDown();
    }

    // The stand-in as scripts/run starts it on the state folder: the demo account with its
    // pictures, the demo agent, and the program's proxy pointing at it.
    void bringUp()
    {
        server = std::make_unique<standin::StandIn>(standin::StandIn::Options{state.path(), {}});
        space = standin::installPictureService(*server);
        standin::addDemonstrationAccount(*server, *space, standin::Account::withPassword(kUser, QStringLiteral("123456")));
        agents = standin::installAgents(*server);
        standin::addDemonstrationAgent(*agents, kUser, kAgent, QStringLiteral("123456"));
        sites = standin::installWebsiteService(*server);
        ASSERT_TRUE(server->start());
        proxy = std::make_unique<standin::ScopedProxy>(*server);
    }
    void shutDown()
    {
        proxy.reset();
        sites.reset();
        agents.reset();
        space.reset();
        server.reset();
    }
    void restart()
    {
        shutDown();
        bringUp();
    }

    // The program's login values for the demo account with a password MD5.
    void logIn(const QString &passwordMd5)
    {
        standin::Account a = *server->account(kUser);
        a.passwordMd5 = passwordMd5;
        ASSERT_TRUE(testsupport::logInUser(a));
    }

    QString picture(const QString &operation, const QList<Arg> &more = {})
    {
        return core::callWebService(core::pictureServiceAddress(), operation,
                                    QList<Arg>{gUserName, gstrUserInfo(0, 5), gstrUserInfo(0, 6)} + more);
    }
    QString agentPlatform(const QString &operation, const QList<Arg> &more)
    {
        return core::callWebService(core::agentServiceAddress(QStringLiteral("shopagent002")), operation,
                                    QList<Arg>{gUserName, gstrUserInfo(0, 5), kAgent, standin::md5Hex(QStringLiteral("123456"))} +
                                        more);
    }

    // Everything the program can read back of what it stored.
    struct Seen {
        QStringList answers;
        QList<QByteArray> bytes;
        QStringList sites;
    };
    Seen look(const QStringList &addresses)
    {
        Seen s;
        s.answers << picture(QStringLiteral("GetDirInfo")) << picture(QStringLiteral("GetDirFileInfo"), {kShop})
                  << picture(QStringLiteral("GetDirFileInfo"), {kGoods})
                  << core::callWebService(core::agentServiceAddress(QStringLiteral("shopagent002")),
                                          QStringLiteral("GetMBInfo2"),
                                          {kAgent, standin::md5Hex(QStringLiteral("123456")), kUser})
                  << agentPlatform(QStringLiteral("RechargeInfo"),
                                   {QStringLiteral("2000-01-01 00:00:00"), QStringLiteral("2100-01-01 00:00:00")})
                  << core::callWebService(core::agentServiceAddress(QStringLiteral("shopagent001")),
                                          QStringLiteral("ViewAgent"), {gUserName, gstrUserInfo(0, 5)});
        for (const QString &a : addresses) {
            const platform::http::Response r = platform::http::get(a);
            s.answers << QStringLiteral("%1 %2").arg(a).arg(r.status);
            s.bytes << (r.status == 200 ? r.body : QByteArray());
        }
        if (const auto site = sites->site(kUser))
            s.sites = site->arguments;
        return s;
    }

    QTemporaryDir state;
    std::unique_ptr<standin::StandIn> server;
    std::shared_ptr<standin::PictureSpace> space;
    std::shared_ptr<standin::Agents> agents;
    std::shared_ptr<standin::HostedSites> sites;
    std::unique_ptr<standin::ScopedProxy> proxy;

private:
    platform::http::Timeouts m_savedTimeouts{};
};

TEST_F(StandInStateTest, WhatTheProgramStoredIsThereAfterARestart)
{
    bringUp();
    const QString oldMd5 = standin::md5Hex(QStringLiteral("123456"));
    const QString newMd5 = standin::md5Hex(QStringLiteral("654321"));
    logIn(oldMd5);

    // A picture uploaded into the goods album, as a module dialog uploads it.
    const QString carousel = QDir(installDir()).filePath(QStringLiteral("轮播.jpg"));
    testsupport::writeBytes(carousel, testsupport::imageBytes(320, 120, "JPG"));
    const auto uploaded = core::ReadUploadAnswer(
        core::UploadFileToSpace(carousel, kGoods, QStringLiteral("0"), QString(), QStringLiteral("轮播图片")));
    ASSERT_TRUE(uploaded.has_value());
    const QString uploadedAddress = core::PictureAddress(uploaded->folder, uploaded->fileName);

    // A demo picture of the shop album replaced, as the picture space replaces it.
    standin::PictureSpace::Picture shopFirst;
    for (const standin::PictureSpace::Picture &p : space->pictures(kUser, kShop))
        if (shopFirst.address.isEmpty() && p.fileName.endsWith(QLatin1String(".jpg")))
            shopFirst = p;
    ASSERT_FALSE(shopFirst.address.isEmpty());
    const QString replacement = QDir(installDir()).filePath(QStringLiteral("招牌.jpg"));
    testsupport::writeBytes(replacement, testsupport::imageBytes(950, 150, "JPG"));
    ASSERT_TRUE(picture_space::isReplaceSuccess(picture_space::sendReplacement(
        replacement, kShop, shopFirst.fileName.chopped(4), shopFirst.address)));

    // A demo picture of the goods album deleted, and one described.
    const standin::PictureSpace::Picture goodsLast = space->pictures(kUser, kGoods).back();
    ASSERT_TRUE(picture(QStringLiteral("DelFile"), {kGoods, goodsLast.fileName + QLatin1Char(':')}).startsWith(QLatin1String("OK_0001_")));
    ASSERT_EQ(core::callWebService(core::accountServiceAddress(QStringLiteral("shopwebser002")), QStringLiteral("EditPicMemo"),
                                   {gUserName, gstrUserInfo(0, 5), gstrUserInfo(0, 6), kGoods, uploaded->fileName,
                                    QStringLiteral("首页轮播")}),
              QStringLiteral("OK_0001"));

    // The agent's templates edited, taken off the shelf and deleted; an agent application.
    ASSERT_EQ(agentPlatform(QStringLiteral("EditMB"), {QStringLiteral("2001"), QStringLiteral("春季新品首页"), QStringLiteral("88"),
                                                       QStringLiteral("http://item.market.example/item.htm?id=9"), QString(),
                                                       QStringLiteral("新的描述"), QStringLiteral("女装")}),
              QStringLiteral("OK_0001"));
    ASSERT_EQ(agentPlatform(QStringLiteral("MBShelves"), {QStringLiteral("2002"), QStringLiteral("0")}), QStringLiteral("OK_0001"));
    ASSERT_EQ(agentPlatform(QStringLiteral("MBShelves"), {QStringLiteral("2003"), QStringLiteral("2")}), QStringLiteral("OK_0001"));
    QList<Arg> application{gUserName, gstrUserInfo(0, 5)};
    for (int i = 0; i < 9; ++i)
        application << Arg(QStringLiteral("f%1").arg(i));
    ASSERT_EQ(core::callWebService(core::agentServiceAddress(QStringLiteral("shopagent001")), QStringLiteral("RegAgent"), application),
              QStringLiteral("OK_0001"));

    // The hosted site's tables and page published.
    const QString page = QStringLiteral("&x_;html&d_;站点&x_;/html&d_;");
    ASSERT_EQ(core::callWebService(core::websiteServiceAddress(QStringLiteral("ruzovadeza002")), QStringLiteral("UploadWebsite"),
                                   {gUserName, QStringLiteral("K2"), gstrUserInfo(0, 5), standin::HostedSites::checkText(page),
                                    gstrUserInfo(0, 6), QString(), QString(), QStringLiteral("0"),
                                    QStringLiteral("1{/F}2{/F}{//R}SiteInfo{///T}"), page, QString(), gstrVersion}),
              QStringLiteral("OK_0001"));

    // The password changed last: every call above used the old one.
    ASSERT_EQ(core::callWebService(core::accountServiceAddress(), QStringLiteral("EditPsw"),
                                   {gUserName, oldMd5, newMd5, gstrUserInfo(0, 6)}),
              QStringLiteral("OK_0001"));
    logIn(newMd5);

    const QStringList addresses{uploadedAddress, core::ThumbnailAddress(uploadedAddress), shopFirst.address,
                                core::ThumbnailAddress(shopFirst.address), goodsLast.address};
    const Seen before = look(addresses);
    EXPECT_EQ(before.bytes[0], testsupport::readBytes(carousel));
    EXPECT_EQ(before.bytes[2], testsupport::readBytes(replacement));
    EXPECT_FALSE(before.bytes[1].isEmpty());
    EXPECT_TRUE(before.answers.last().endsWith(QLatin1String(" 404")));
    ASSERT_FALSE(before.sites.isEmpty());

    restart();

    EXPECT_EQ(server->account(kUser)->passwordMd5, newMd5);
    const Seen after = look(addresses);
    EXPECT_EQ(after.answers, before.answers);
    EXPECT_EQ(after.bytes, before.bytes);
    EXPECT_EQ(after.sites, before.sites);
    EXPECT_EQ(space->pictures(kUser, kGoods).front().description, QStringLiteral("首页轮播"));

    // The old password is refused as before the restart.
    logIn(oldMd5);
    EXPECT_EQ(picture(QStringLiteral("GetDirInfo")), QStringLiteral("Error_0002"));
    logIn(newMd5);

    // Changes after the restart are kept too, and the stamps go on from where they were.
    ASSERT_TRUE(picture(QStringLiteral("DelFile"), {kGoods, uploaded->fileName + QLatin1Char(':')}).startsWith(QLatin1String("OK_0001_")));
    const QString stamp = space->albumStamp(kUser, kGoods);
    EXPECT_GT(stamp, uploaded->stamp);
    restart();
    EXPECT_EQ(space->albumStamp(kUser, kGoods), stamp);
    EXPECT_EQ(platform::http::get(uploadedAddress).status, 404);
    // Bytes no picture names any more are gone from the folder: the replaced and deleted ones.
    QSet<QString> kept;
    for (const QString &album : {kShop, kGoods})
        for (const standin::PictureSpace::Picture &p : space->pictures(kUser, album))
            kept << p.bytesKept << p.thumbnailKept;
    kept.remove(QString());
    const QStringList files = QDir(state.path() + QStringLiteral("/pictures")).entryList(QDir::Files);
    EXPECT_EQ(QSet<QString>(files.begin(), files.end()), kept);
}

// A state folder of the stand-in before it kept pictures holds only its accounts: they load as
// they were (a changed password stays), and the demo pictures and agent are added as on a fresh
// folder.
TEST_F(StandInStateTest, AStateFolderWithOnlyAccountsStillLoads)
{
    const QString changed = standin::md5Hex(QStringLiteral("changed"));
    const QJsonArray accounts{QJsonObject{{QStringLiteral("user"), kUser},
                                          {QStringLiteral("passwordMd5"), changed},
                                          {QStringLiteral("hostLabel"), QStringLiteral("www7")},
                                          {QStringLiteral("userId"), QStringLiteral("10001")},
                                          {QStringLiteral("siteLabel"), QString()},
                                          {QStringLiteral("product"), QStringLiteral("3")}},
                              QJsonObject{{QStringLiteral("user"), QStringLiteral("older")},
                                          {QStringLiteral("passwordMd5"), changed}}};
    testsupport::writeBytes(state.path() + QStringLiteral("/accounts.json"), QJsonDocument(accounts).toJson());
    bringUp();
    ASSERT_TRUE(server->account(kUser).has_value());
    EXPECT_EQ(server->account(kUser)->passwordMd5, changed);
    EXPECT_EQ(server->account(QStringLiteral("older"))->userId, QStringLiteral("10001"));
    EXPECT_EQ(space->pictures(kUser, kShop).size(), 5);
    EXPECT_EQ(space->pictures(kUser, kGoods).size(), 3);
    EXPECT_EQ(agents->templates(kAgent).size(), 8);

    // Started again, nothing is added twice.
    restart();
    EXPECT_EQ(space->pictures(kUser, kShop).size(), 5);
    EXPECT_EQ(space->pictures(kUser, kGoods).size(), 3);
    EXPECT_EQ(agents->templates(kAgent).size(), 8);
    EXPECT_EQ(agents->templates(standin::kDemoAgentNumber).size(), 6);
}

// Every member who signs up gets a user id of their own, also after a restart.
TEST_F(StandInStateTest, NewMembersGetUserIdsOfTheirOwn)
{
    bringUp();
    QSet<QString> ids{server->account(kUser)->userId};
    auto signUp = [&](const QString &user) {
        QList<Arg> reg;
        for (int i = 0; i < 19; ++i)
            reg << Arg(QString());
        reg[0] = Arg(user);
        reg[1] = Arg(standin::md5Hex(QStringLiteral("secret")));
        reg[17] = Arg(QStringLiteral("3"));
        QStringList first16;
        for (int i = 0; i < 16; ++i)
            first16 << reg[i].text();
        reg[16] = Arg(core::RegistrationSignature(first16.join(QLatin1Char(' ')), user));
        ASSERT_TRUE(core::callWebService(core::registrationServiceAddress(), QStringLiteral("Register3"), reg)
                        .startsWith(QLatin1String("__Reg__OK__")));
        const QString id = server->account(user)->userId;
        EXPECT_FALSE(ids.contains(id)) << testsupport::show(user) << " got " << testsupport::show(id);
        ids << id;
    };
    signUp(QStringLiteral("first"));
    signUp(QStringLiteral("second"));
    restart();
    signUp(QStringLiteral("third"));
    EXPECT_EQ(ids.size(), 4);
}

} // namespace
