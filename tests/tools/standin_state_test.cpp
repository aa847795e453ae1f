// The stand-in as scripts/run starts it keeps in its state folder what the program stores on it,
// so that a stand-in started again on that folder gives the same answers and bytes.
#include "core/globals.h"
#include "core/picturespace.h"
#include "core/registration.h"
#include "core/webservice.h"
#include "picture_space/replacelogic.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/http.h"
#include "tests/support/standin_use.h"
#include "tests/support/test_support.h"
#include "tools/standin/agents.h"
#include "tools/standin/picture_service.h"
#include "tools/standin/standin.h"
#include "tools/standin/website_service.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>

#include <cerrno>

using platform::soap::Arg;

namespace {

const QString kUser = QStringLiteral("demo");
const QString kAgent = QStringLiteral("dl8001");
const QString kShop = QStringLiteral("wwwshop");
const QString kGoods = QStringLiteral("wwwgoods");

// Every file under a folder (links to files too, but no folder behind a link), by its path
// inside the folder, with its bytes.
QMap<QString, QByteArray> filesUnder(const QString &folder)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out.insert(QDir(folder).relativeFilePath(path), testsupport::readBytes(path));
    }
    return out;
}

// A call as the stand-in's server hands it to a handler.
standin::Call callOf(const QStringList &values, const QString &host = QString())
{
    standin::Call c;
    c.host = host;
    c.values = values;
    return c;
}

bool logSays(const standin::StandIn &server, const QString &what, const QString &also)
{
    for (const QString &line : server.logLines())
        if (line.contains(what) && line.contains(also))
            return true;
    return false;
}

class StandInStateTest : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(state.isValid());
        stateDir = state.path();
        m_savedTimeouts = platform::http::defaultTimeouts();
        platform::http::setDefaultTimeouts({3000, 3000});
    }
    void TearDown() override
    {
        shutDown();
        platform::files::setFailureHook({});
        platform::http::setDefaultTimeouts(m_savedTimeouts);
        AppTest::TearDown();
    }

    // The stand-in as scripts/run starts it on the state folder: the demo account with its
    // pictures, the demo agent, and the program's proxy pointing at it.
    void bringUp()
    {
        server = std::make_unique<standin::StandIn>(standin::StandIn::Options{stateDir, {}});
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
    QString stateDir; // the stand-in's state folder: state's own unless a test picks another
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

// What the owner stores through the services, for the tests of damage below: a member who signed
// up, the demo member's changed password, a picture, an agent application and a published site.
struct Stored {
    QString user;
    QString pictureDescription;
};

void storeTheOwnersThings(standin::StandIn &server, standin::PictureSpace &space, standin::Agents &agents,
                          standin::HostedSites &sites, const Stored &what)
{
    server.addAccount(standin::Account::withPassword(what.user, QStringLiteral("secret")));
    standin::Account demo = *server.account(kUser);
    demo.passwordMd5 = standin::md5Hex(QStringLiteral("654321"));
    server.addAccount(demo);
    const QString host = QUrl(space.pictures(kUser, kShop).front().address).host();
    ASSERT_TRUE(space.store(kUser, host, kGoods, QStringLiteral("0"), QStringLiteral(".jpg"), what.pictureDescription,
                            testsupport::imageBytes(160 + what.user.size(), 90, "JPG"))
                    .startsWith(QLatin1String("OK_0001_")));
    agents.setApplication(what.user, {QStringLiteral("http://shop.market.example/") + what.user});
    const QString page = QStringLiteral("&x_;html&d_;") + what.user + QStringLiteral("&x_;/html&d_;");
    ASSERT_EQ(sites.UploadWebsite(callOf({what.user, QStringLiteral("K2"), standin::md5Hex(QStringLiteral("secret")),
                                          standin::HostedSites::checkText(page), QStringLiteral("www7"), QString(),
                                          QString(), QStringLiteral("0"), QStringLiteral("1{/F}{//R}SiteInfo{///T}"),
                                          page, QString(), QStringLiteral("1")},
                                         QStringLiteral("www7.kestrune.example"))),
              QStringLiteral("OK_0001"));
}

// Each state file damaged in turn (cut off half-way, as a full disk or a crash of the machine
// leaves it), then the stand-in started again twice with changes that rewrite every file: the
// damaged file is kept aside and the log says so, every picture stored stays in the folder, and
// the other files still hold what the owner stored.
TEST_F(StandInStateTest, ADamagedStateFileIsKeptAsideAndNothingStoredIsDeleted)
{
    for (const QString &damaged : {QStringLiteral("accounts.json"), QStringLiteral("pictures.json"),
                                  QStringLiteral("agents.json"), QStringLiteral("sites.json")}) {
        SCOPED_TRACE(damaged.toStdString());
        stateDir = state.path() + QLatin1Char('/') + damaged.chopped(5);
        bringUp();
        storeTheOwnersThings(*server, *space, *agents, *sites, {QStringLiteral("owner"), QStringLiteral("我的图片")});
        shutDown();

        const QMap<QString, QByteArray> before = filesUnder(stateDir);
        ASSERT_TRUE(before.contains(damaged));
        const QByteArray cut = before.value(damaged).left(before.value(damaged).size() / 2);
        testsupport::writeBytes(stateDir + QLatin1Char('/') + damaged, cut);

        for (int start = 1; start <= 2; ++start) {
            bringUp();
            if (start == 1) {
                EXPECT_TRUE(logSays(*server, stateDir + QLatin1Char('/') + damaged, QStringLiteral(".damaged")));
            }
            const QString later = QStringLiteral("later%1").arg(start);
            storeTheOwnersThings(*server, *space, *agents, *sites, {later, later});
            // A picture deleted, so that the folder is swept of bytes no list names.
            const standin::PictureSpace::Picture latest = space->pictures(kUser, kGoods).front();
            ASSERT_EQ(latest.description, later);
            EXPECT_TRUE(space->DelFile(callOf({kUser, server->account(kUser)->passwordMd5, QString(), kGoods,
                                               latest.fileName + QLatin1Char(':')}))
                            .startsWith(QLatin1String("OK_0001_")));
            shutDown();
        }

        const QMap<QString, QByteArray> after = filesUnder(stateDir);
        EXPECT_EQ(after.value(damaged + QStringLiteral(".damaged")), cut);
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (it.key().startsWith(QLatin1String("pictures/"))) {
                EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
            }
        }

        bringUp();
        if (damaged != QLatin1String("accounts.json")) {
            EXPECT_TRUE(server->account(QStringLiteral("owner")).has_value());
            EXPECT_EQ(server->account(kUser)->passwordMd5, standin::md5Hex(QStringLiteral("654321")));
        }
        if (damaged != QLatin1String("pictures.json")) {
            QStringList descriptions;
            for (const standin::PictureSpace::Picture &p : space->pictures(kUser, kGoods))
                descriptions << p.description;
            EXPECT_TRUE(descriptions.contains(QStringLiteral("我的图片"))) << descriptions.join(QLatin1Char(' ')).toStdString();
        }
        if (damaged != QLatin1String("agents.json")) {
            EXPECT_TRUE(agents->application(QStringLiteral("owner")).has_value());
        }
        if (damaged != QLatin1String("sites.json")) {
            EXPECT_TRUE(sites->site(QStringLiteral("owner")).has_value());
        }
        shutDown();
    }
}

// A list of pictures that cannot be written leaves the old list in place, and with it every
// picture it names: a deletion and a replacement remove no bytes, and the next start serves the
// pictures as the old list has them.
TEST_F(StandInStateTest, AFailingWriteOfThePictureListDeletesNoPicture)
{
    bringUp();
    const QString md5 = server->account(kUser)->passwordMd5;
    const standin::PictureSpace::Picture deleted = space->pictures(kUser, kGoods).back();
    const standin::PictureSpace::Picture replaced = space->pictures(kUser, kShop).back();
    ASSERT_TRUE(replaced.fileName.endsWith(QLatin1String(".jpg")));
    const QMap<QString, QByteArray> before = filesUnder(stateDir);

    platform::files::setFailureHook([](platform::files::WriteStep step, const QString &path) {
        if (step == platform::files::WriteStep::Rename && path.endsWith(QLatin1String("/pictures.json")))
            platform::raiseFileError(ENOSPC, path);
    });
    EXPECT_TRUE(space->DelFile(callOf({kUser, md5, QString(), kGoods, deleted.fileName + QLatin1Char(':')}))
                    .startsWith(QLatin1String("OK_0001_")));
    EXPECT_TRUE(space->UploadFile02(callOf({kUser, md5, QString(), kShop, replaced.fileName.chopped(4), QStringLiteral(".jpg"),
                                            replaced.address,
                                            QString::fromLatin1(testsupport::imageBytes(90, 60, "JPG").toBase64())}))
                    .startsWith(QLatin1String("OK_0001_")));
    platform::files::setFailureHook({});
    EXPECT_TRUE(logSays(*server, stateDir + QStringLiteral("/pictures.json"), QStringLiteral("cannot be written")));

    // The new bytes are there beside the old ones; nothing of before has gone or changed.
    const QMap<QString, QByteArray> after = filesUnder(stateDir);
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();

    restart();
    for (const standin::PictureSpace::Picture &p : {deleted, replaced}) {
        const platform::http::Response r = platform::http::get(p.address);
        EXPECT_EQ(r.status, 200) << p.address.toStdString();
        EXPECT_EQ(r.body, p.bytes) << p.address.toStdString();
    }
}

// A link where the pictures folder or a state file belongs is not followed: nothing is written or
// removed behind it, nothing is read through it, and the log says so. The stand-in serves what is
// stored meanwhile from memory.
TEST_F(StandInStateTest, ALinkInTheStateFolderIsNotFollowed)
{
    for (const QString &linked : {QStringLiteral("pictures"), QStringLiteral("pictures.json"), QStringLiteral("accounts.json"),
                                 QStringLiteral("agents.json"), QStringLiteral("sites.json")}) {
        SCOPED_TRACE(linked.toStdString());
        // Somewhere else: files of the owner's own, one of them under a name such as the stand-in
        // gives to bytes, and a state file of another stand-in.
        QTemporaryDir elsewhere;
        ASSERT_TRUE(elsewhere.isValid());
        testsupport::writeBytes(elsewhere.filePath(QStringLiteral("holiday.jpg")), testsupport::imageBytes(80, 60, "JPG"));
        testsupport::writeBytes(elsewhere.filePath(QStringLiteral("0123456789abcdef0123456789abcdef01234567")), "mine");
        const QJsonArray otherAccounts{QJsonObject{{QStringLiteral("user"), QStringLiteral("elsewhere")},
                                                   {QStringLiteral("passwordMd5"), standin::md5Hex(QStringLiteral("x"))}}};
        testsupport::writeBytes(elsewhere.filePath(QStringLiteral("state.json")), QJsonDocument(otherAccounts).toJson());
        const QMap<QString, QByteArray> outside = filesUnder(elsewhere.path());

        stateDir = state.path() + QLatin1Char('/') + linked;
        ASSERT_TRUE(QDir().mkpath(stateDir));
        const QString target = linked == QLatin1String("pictures") ? elsewhere.path() : elsewhere.filePath(QStringLiteral("state.json"));
        ASSERT_TRUE(QFile::link(target, stateDir + QLatin1Char('/') + linked));

        bringUp();
        EXPECT_TRUE(logSays(*server, stateDir + QLatin1Char('/') + linked, QStringLiteral("symbolic link")));
        EXPECT_FALSE(server->account(QStringLiteral("elsewhere")).has_value());
        storeTheOwnersThings(*server, *space, *agents, *sites, {QStringLiteral("owner"), QStringLiteral("我的图片")});
        const standin::PictureSpace::Picture stored = space->pictures(kUser, kGoods).front();
        EXPECT_EQ(platform::http::get(stored.address).body, stored.bytes);
        EXPECT_TRUE(space->DelFile(callOf({kUser, server->account(kUser)->passwordMd5, QString(), kGoods,
                                           stored.fileName + QLatin1Char(':')}))
                        .startsWith(QLatin1String("OK_0001_")));
        restart();
        shutDown();

        EXPECT_EQ(filesUnder(elsewhere.path()), outside);
        EXPECT_EQ(QFileInfo(stateDir + QLatin1Char('/') + linked).symLinkTarget(), target);
    }
}

// Bytes whose digest is not their name any more (changed on disk) are not served under the
// picture's address: they are kept aside, and the picture is left out of its album. A changed
// thumbnail is made again from the picture.
TEST_F(StandInStateTest, AChangedPictureFileIsNotServedAsTheOriginal)
{
    bringUp();
    const standin::PictureSpace::Picture changed = space->pictures(kUser, kShop).back();
    const standin::PictureSpace::Picture thumbnailChanged = space->pictures(kUser, kGoods).back();
    ASSERT_FALSE(thumbnailChanged.thumbnailKept.isEmpty());
    shutDown();

    const QString bytesFile = stateDir + QStringLiteral("/pictures/") + changed.bytesKept;
    const QString thumbnailFile = stateDir + QStringLiteral("/pictures/") + thumbnailChanged.thumbnailKept;
    const QByteArray other = testsupport::imageBytes(50, 50, "JPG");
    const QByteArray otherThumbnail = testsupport::imageBytes(40, 40, "JPG");
    testsupport::writeBytes(bytesFile, other);
    testsupport::writeBytes(thumbnailFile, otherThumbnail);

    bringUp();
    EXPECT_TRUE(logSays(*server, bytesFile, QStringLiteral(".damaged")));
    EXPECT_EQ(testsupport::readBytes(bytesFile + QStringLiteral(".damaged")), other);
    EXPECT_EQ(testsupport::readBytes(thumbnailFile + QStringLiteral(".damaged")), otherThumbnail);
    EXPECT_NE(platform::http::get(changed.address).body, other);
    for (const standin::PictureSpace::Picture &p : space->pictures(kUser, kShop))
        EXPECT_NE(p.fileName, changed.fileName);
    // The list that named the picture is kept as it was.
    EXPECT_TRUE(QFileInfo::exists(stateDir + QStringLiteral("/pictures.json.damaged")));

    const platform::http::Response thumbnail = platform::http::get(core::ThumbnailAddress(thumbnailChanged.address));
    EXPECT_EQ(thumbnail.status, 200);
    EXPECT_NE(thumbnail.body, otherThumbnail);
    EXPECT_EQ(QImage::fromData(thumbnail.body).size(), QImage::fromData(thumbnailChanged.thumbnail).size());
    EXPECT_EQ(platform::http::get(thumbnailChanged.address).body, thumbnailChanged.bytes);
}

} // namespace
