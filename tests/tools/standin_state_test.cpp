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
#include "tests/support/transfer_limits.h"
#include "tools/standin/agents.h"
#include "tools/standin/picture_service.h"
#include "tools/standin/standin.h"
#include "tools/standin/website_service.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <unistd.h>
#include <fcntl.h>
#include <sys/stat.h>

using platform::soap::Arg;

namespace {

const QString kUser = QStringLiteral("demo");
const QString kAgent = QStringLiteral("dl8001");
const QString kShop = QStringLiteral("wwwshop");
const QString kGoods = QStringLiteral("wwwgoods");

// The account the stand-in keeps for a member. A missing one is a failure of the test naming the
// member, and the answer an empty account, so that the steps after it fail instead of crashing
// the test program (which would leave behind what the test set up, its small file systems too).
standin::Account storedAccount(const standin::StandIn &server, const QString &user)
{
    const std::optional<standin::Account> a = server.account(user);
    if (!a) {
        ADD_FAILURE() << "the stand-in keeps no account " << user.toStdString();
        return {};
    }
    return *a;
}

// The newest and the oldest picture of a member's album; a missing one is a failure naming the
// album, and the answer an empty picture, as above.
standin::PictureSpace::Picture albumPicture(const standin::PictureSpace &space, const QString &user, const QString &album,
                                            bool newest)
{
    const QList<standin::PictureSpace::Picture> pictures = space.pictures(user, album);
    if (pictures.isEmpty()) {
        ADD_FAILURE() << "the album " << album.toStdString() << " of " << user.toStdString() << " holds no picture";
        return {};
    }
    return newest ? pictures.front() : pictures.back();
}
standin::PictureSpace::Picture newestPicture(const standin::PictureSpace &space, const QString &user, const QString &album)
{
    return albumPicture(space, user, album, true);
}
standin::PictureSpace::Picture oldestPicture(const standin::PictureSpace &space, const QString &user, const QString &album)
{
    return albumPicture(space, user, album, false);
}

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
        // Saved before any step can end the set-up, since the tear-down puts them back.
        m_savedTimeouts = platform::http::defaultTimeouts();
        platform::http::setDefaultTimeouts(testsupport::hangOnlyLimits());
        AppTest::SetUp();
        ASSERT_TRUE(state.isValid());
        stateDir = state.path();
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
        ASSERT_NO_FATAL_FAILURE(bringUp());
    }

    // The program's login values for the demo account with a password MD5; false, with a failure
    // saying why, when the stand-in is not up or keeps no demo account.
    [[nodiscard]] bool logIn(const QString &passwordMd5)
    {
        if (!server) {
            ADD_FAILURE() << "no stand-in to log in to";
            return false;
        }
        std::optional<standin::Account> a = server->account(kUser);
        if (!a) {
            ADD_FAILURE() << "the stand-in keeps no account " << kUser.toStdString() << " to log in with";
            return false;
        }
        a->passwordMd5 = passwordMd5;
        if (!testsupport::logInUser(*a)) {
            ADD_FAILURE() << "the user folders of " << kUser.toStdString() << " cannot be made";
            return false;
        }
        return true;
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
    ASSERT_NO_FATAL_FAILURE(bringUp());
    const QString oldMd5 = standin::md5Hex(QStringLiteral("123456"));
    const QString newMd5 = standin::md5Hex(QStringLiteral("654321"));
    ASSERT_TRUE(logIn(oldMd5));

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
    const standin::PictureSpace::Picture goodsLast = oldestPicture(*space, kUser, kGoods);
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
    ASSERT_TRUE(logIn(newMd5));

    const QStringList addresses{uploadedAddress, core::ThumbnailAddress(uploadedAddress), shopFirst.address,
                                core::ThumbnailAddress(shopFirst.address), goodsLast.address};
    const Seen before = look(addresses);
    EXPECT_EQ(before.bytes[0], testsupport::readBytes(carousel));
    EXPECT_EQ(before.bytes[2], testsupport::readBytes(replacement));
    EXPECT_FALSE(before.bytes[1].isEmpty());
    EXPECT_TRUE(before.answers.last().endsWith(QLatin1String(" 404")));
    ASSERT_FALSE(before.sites.isEmpty());

    ASSERT_NO_FATAL_FAILURE(restart());

    EXPECT_EQ(storedAccount(*server, kUser).passwordMd5, newMd5);
    const Seen after = look(addresses);
    EXPECT_EQ(after.answers, before.answers);
    EXPECT_EQ(after.bytes, before.bytes);
    EXPECT_EQ(after.sites, before.sites);
    EXPECT_EQ(newestPicture(*space, kUser, kGoods).description, QStringLiteral("首页轮播"));

    // The old password is refused as before the restart.
    ASSERT_TRUE(logIn(oldMd5));
    EXPECT_EQ(picture(QStringLiteral("GetDirInfo")), QStringLiteral("Error_0002"));
    ASSERT_TRUE(logIn(newMd5));

    // Changes after the restart are kept too, and the stamps go on from where they were.
    ASSERT_TRUE(picture(QStringLiteral("DelFile"), {kGoods, uploaded->fileName + QLatin1Char(':')}).startsWith(QLatin1String("OK_0001_")));
    const QString stamp = space->albumStamp(kUser, kGoods);
    EXPECT_GT(stamp, uploaded->stamp);
    ASSERT_NO_FATAL_FAILURE(restart());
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
    ASSERT_NO_FATAL_FAILURE(bringUp());
    ASSERT_TRUE(server->account(kUser).has_value());
    EXPECT_EQ(storedAccount(*server, kUser).passwordMd5, changed);
    EXPECT_EQ(storedAccount(*server, QStringLiteral("older")).userId, QStringLiteral("10001"));
    EXPECT_EQ(space->pictures(kUser, kShop).size(), 5);
    EXPECT_EQ(space->pictures(kUser, kGoods).size(), 3);
    EXPECT_EQ(agents->templates(kAgent).size(), 8);

    // Started again, nothing is added twice.
    ASSERT_NO_FATAL_FAILURE(restart());
    EXPECT_EQ(space->pictures(kUser, kShop).size(), 5);
    EXPECT_EQ(space->pictures(kUser, kGoods).size(), 3);
    EXPECT_EQ(agents->templates(kAgent).size(), 8);
    EXPECT_EQ(agents->templates(standin::kDemoAgentNumber).size(), 6);
}

// Every member who signs up gets a user id of their own, also after a restart.
TEST_F(StandInStateTest, NewMembersGetUserIdsOfTheirOwn)
{
    ASSERT_NO_FATAL_FAILURE(bringUp());
    QSet<QString> ids{storedAccount(*server, kUser).userId};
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
        const QString id = storedAccount(*server, user).userId;
        EXPECT_FALSE(ids.contains(id)) << testsupport::show(user) << " got " << testsupport::show(id);
        ids << id;
    };
    signUp(QStringLiteral("first"));
    signUp(QStringLiteral("second"));
    ASSERT_NO_FATAL_FAILURE(restart());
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
    standin::Account demo = storedAccount(server, kUser);
    demo.passwordMd5 = standin::md5Hex(QStringLiteral("654321"));
    server.addAccount(demo);
    const QString host = QUrl(newestPicture(space, kUser, kShop).address).host();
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
        ASSERT_NO_FATAL_FAILURE(bringUp());
        storeTheOwnersThings(*server, *space, *agents, *sites, {QStringLiteral("owner"), QStringLiteral("我的图片")});
        shutDown();

        const QMap<QString, QByteArray> before = filesUnder(stateDir);
        ASSERT_TRUE(before.contains(damaged));
        const QByteArray cut = before.value(damaged).left(before.value(damaged).size() / 2);
        testsupport::writeBytes(stateDir + QLatin1Char('/') + damaged, cut);

        for (int start = 1; start <= 2; ++start) {
            ASSERT_NO_FATAL_FAILURE(bringUp());
            if (start == 1) {
                EXPECT_TRUE(logSays(*server, stateDir + QLatin1Char('/') + damaged, QStringLiteral(".damaged")));
            }
            const QString later = QStringLiteral("later%1").arg(start);
            storeTheOwnersThings(*server, *space, *agents, *sites, {later, later});
            // A picture deleted, so that the folder is swept of bytes no list names.
            const standin::PictureSpace::Picture latest = newestPicture(*space, kUser, kGoods);
            ASSERT_EQ(latest.description, later);
            EXPECT_TRUE(space->DelFile(callOf({kUser, storedAccount(*server, kUser).passwordMd5, QString(), kGoods,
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

        ASSERT_NO_FATAL_FAILURE(bringUp());
        if (damaged != QLatin1String("accounts.json")) {
            EXPECT_TRUE(server->account(QStringLiteral("owner")).has_value());
            EXPECT_EQ(storedAccount(*server, kUser).passwordMd5, standin::md5Hex(QStringLiteral("654321")));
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
// picture it names: a deletion and a replacement are refused, remove no bytes, and the stand-in
// and the next start serve the pictures as the old list has them.
TEST_F(StandInStateTest, AFailingWriteOfThePictureListDeletesNoPicture)
{
    ASSERT_NO_FATAL_FAILURE(bringUp());
    const QString md5 = storedAccount(*server, kUser).passwordMd5;
    const standin::PictureSpace::Picture deleted = oldestPicture(*space, kUser, kGoods);
    const standin::PictureSpace::Picture replaced = oldestPicture(*space, kUser, kShop);
    ASSERT_TRUE(replaced.fileName.endsWith(QLatin1String(".jpg")));
    const QMap<QString, QByteArray> before = filesUnder(stateDir);

    platform::files::setFailureHook([](platform::files::WriteStep step, const QString &path) {
        if (step == platform::files::WriteStep::Rename && path.endsWith(QLatin1String("/pictures.json")))
            platform::raiseFileError(ENOSPC, path);
    });
    // Neither change is kept, so neither is made: each is answered as the service's failure.
    EXPECT_EQ(space->DelFile(callOf({kUser, md5, QString(), kGoods, deleted.fileName + QLatin1Char(':')})),
              QStringLiteral("Error_0001"));
    EXPECT_EQ(space->UploadFile02(callOf({kUser, md5, QString(), kShop, replaced.fileName.chopped(4), QStringLiteral(".jpg"),
                                          replaced.address,
                                          QString::fromLatin1(testsupport::imageBytes(90, 60, "JPG").toBase64())})),
              QStringLiteral("Error_0004"));
    platform::files::setFailureHook({});
    EXPECT_TRUE(logSays(*server, stateDir + QStringLiteral("/pictures.json"), QStringLiteral("cannot be written")));
    for (const standin::PictureSpace::Picture &p : {deleted, replaced}) {
        const platform::http::Response r = platform::http::get(p.address);
        EXPECT_EQ(r.status, 200) << p.address.toStdString();
        EXPECT_EQ(r.body, p.bytes) << p.address.toStdString();
    }
    EXPECT_EQ(oldestPicture(*space, kUser, kGoods).fileName, deleted.fileName);

    // The new bytes are there beside the old ones; nothing of before has gone or changed.
    const QMap<QString, QByteArray> after = filesUnder(stateDir);
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();

    ASSERT_NO_FATAL_FAILURE(restart());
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

        ASSERT_NO_FATAL_FAILURE(bringUp());
        EXPECT_TRUE(logSays(*server, stateDir + QLatin1Char('/') + linked, QStringLiteral("symbolic link")));
        EXPECT_FALSE(server->account(QStringLiteral("elsewhere")).has_value());
        storeTheOwnersThings(*server, *space, *agents, *sites, {QStringLiteral("owner"), QStringLiteral("我的图片")});
        const standin::PictureSpace::Picture stored = newestPicture(*space, kUser, kGoods);
        EXPECT_EQ(platform::http::get(stored.address).body, stored.bytes);
        EXPECT_TRUE(space->DelFile(callOf({kUser, storedAccount(*server, kUser).passwordMd5, QString(), kGoods,
                                           stored.fileName + QLatin1Char(':')}))
                        .startsWith(QLatin1String("OK_0001_")));
        ASSERT_NO_FATAL_FAILURE(restart());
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
    ASSERT_NO_FATAL_FAILURE(bringUp());
    const standin::PictureSpace::Picture changed = oldestPicture(*space, kUser, kShop);
    const standin::PictureSpace::Picture thumbnailChanged = oldestPicture(*space, kUser, kGoods);
    ASSERT_FALSE(thumbnailChanged.thumbnailKept.isEmpty());
    shutDown();

    const QString bytesFile = stateDir + QStringLiteral("/pictures/") + changed.bytesKept;
    const QString thumbnailFile = stateDir + QStringLiteral("/pictures/") + thumbnailChanged.thumbnailKept;
    const QByteArray other = testsupport::imageBytes(50, 50, "JPG");
    const QByteArray otherThumbnail = testsupport::imageBytes(40, 40, "JPG");
    testsupport::writeBytes(bytesFile, other);
    testsupport::writeBytes(thumbnailFile, otherThumbnail);

    ASSERT_NO_FATAL_FAILURE(bringUp());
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

// What a start shows of the owner's things stored by storeTheOwnersThings, file by file.
void expectTheOwnersThings(standin::StandIn &server, standin::PictureSpace &space, standin::Agents &agents,
                           standin::HostedSites &sites, const QString &except)
{
    if (except != QLatin1String("accounts.json")) {
        EXPECT_TRUE(server.account(QStringLiteral("owner")).has_value());
        const std::optional<standin::Account> user = server.account(kUser);
        if (user)
            EXPECT_EQ(user->passwordMd5, standin::md5Hex(QStringLiteral("654321")));
        else
            ADD_FAILURE() << "the account " << kUser.toStdString() << " is missing";
    }
    if (except != QLatin1String("pictures.json")) {
        QStringList descriptions;
        for (const standin::PictureSpace::Picture &p : space.pictures(kUser, kGoods))
            descriptions << p.description;
        EXPECT_TRUE(descriptions.contains(QStringLiteral("我的图片"))) << descriptions.join(QLatin1Char(' ')).toStdString();
    }
    if (except != QLatin1String("agents.json")) {
        EXPECT_TRUE(agents.application(QStringLiteral("owner")).has_value());
    }
    if (except != QLatin1String("sites.json")) {
        EXPECT_TRUE(sites.site(QStringLiteral("owner")).has_value());
    }
}

// A state file that still parses, but with one byte changed in a key (of an entry, or at the top)
// no longer reads as the stand-in wrote it. Read as far as it goes, it would lose what the key
// held at the next write; it is damaged as a whole instead: kept aside once before the start
// writes anything, named in the log, and the copy stays as it was through later starts and
// writes. The other files keep what the owner stored, and no stored picture goes.
TEST_F(StandInStateTest, AStateFileWhoseKeysNoLongerReadAsWrittenIsKeptAsideWhole)
{
    struct Case {
        const char *file, *from, *to;
    } const cases[] = {
        // accounts.json is a list: its keys are those of its entries.
        {"accounts.json", "\"user\"", "\"usxr\""},
        {"accounts.json", "\"passwordMd5\"", "\"passwordMd6\""},
        {"agents.json", "\"member\"", "\"mxmber\""},       // a key of an agent
        {"agents.json", "\"agents\"", "\"agxnts\""},       // a key at the top
        {"agents.json", "\"applications\"", "\"applicatixns\""},
        {"sites.json", "\"owner\":", "\"owxer\":"},        // the key of a user's site
        {"sites.json", "\"sites\"", "\"sxtes\""},          // the key at the top
        {"pictures.json", "\"description\"", "\"descriptixn\""},
        {"pictures.json", "\"spaces\"", "\"spxces\""},
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString file = QString::fromLatin1(c.file);
        SCOPED_TRACE(std::string(c.file) + " " + c.to);
        stateDir = state.path() + QStringLiteral("/%1").arg(++n);
        ASSERT_NO_FATAL_FAILURE(bringUp());
        storeTheOwnersThings(*server, *space, *agents, *sites, {QStringLiteral("owner"), QStringLiteral("我的图片")});
        shutDown();

        const QString path = stateDir + QLatin1Char('/') + file;
        QByteArray changed = testsupport::readBytes(path);
        const qsizetype at = changed.indexOf(c.from);
        ASSERT_GE(at, 0);
        changed.replace(at, qsizetype(qstrlen(c.from)), c.to);
        QJsonParseError error{};
        QJsonDocument::fromJson(changed, &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError);
        testsupport::writeBytes(path, changed);
        const QMap<QString, QByteArray> before = filesUnder(stateDir);

        for (int start = 1; start <= 2; ++start) {
            ASSERT_NO_FATAL_FAILURE(bringUp());
            if (start == 1) {
                EXPECT_TRUE(logSays(*server, path + QStringLiteral(": damaged ("), path + QStringLiteral(".damaged")));
            }
            const QString later = QStringLiteral("later%1").arg(start);
            storeTheOwnersThings(*server, *space, *agents, *sites, {later, later});
            shutDown();
        }

        const QMap<QString, QByteArray> after = filesUnder(stateDir);
        // The file as it was, with all it held, kept once and untouched since.
        EXPECT_EQ(after.value(file + QStringLiteral(".damaged")), changed);
        QStringList copies;
        for (auto it = after.cbegin(); it != after.cend(); ++it)
            if (it.key().contains(QLatin1String(".damaged")))
                copies << it.key();
        EXPECT_EQ(copies, QStringList{file + QStringLiteral(".damaged")});
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (it.key().startsWith(QLatin1String("pictures/"))) {
                EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
            }
        }
        ASSERT_NO_FATAL_FAILURE(bringUp());
        expectTheOwnersThings(*server, *space, *agents, *sites, file);
        shutDown();
    }
}

namespace {

// Every file under a folder with its bytes and its time of change.
QMap<QString, QPair<QByteArray, QDateTime>> filesAndTimes(const QString &folder)
{
    QMap<QString, QPair<QByteArray, QDateTime>> out;
    const QMap<QString, QByteArray> files = filesUnder(folder);
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        out.insert(it.key(), {it.value(), QFileInfo(QDir(folder).filePath(it.key())).lastModified()});
    return out;
}

// The files whose bytes or time of change differ between two looks at a folder, or that only
// one of them has.
QStringList changedFiles(const QMap<QString, QPair<QByteArray, QDateTime>> &before,
                         const QMap<QString, QPair<QByteArray, QDateTime>> &after)
{
    QStringList out;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!after.contains(it.key()) || after.value(it.key()) != it.value())
            out << it.key();
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (!before.contains(it.key()))
            out << it.key();
    return out;
}

// Sets every file under a folder a day back, so that a write, even of the same bytes, shows.
void ageFiles(const QString &folder)
{
    const timespec dayBack{::time(nullptr) - 86400, 0};
    const timespec times[2] = {dayBack, dayBack};
    for (const QString &name : filesUnder(folder).keys())
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(QDir(folder).filePath(name)).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// The stand-in program as scripts/run starts it, on a state folder and a port, with an account
// and an agent it does not know yet; answers its exit code and error output.
int runStandIn(const QString &stateDir, quint16 port, QString *errors)
{
    QProcess p;
    p.start(QStringLiteral(STANDIN_TOOL), {QStringLiteral("--port"), QString::number(port), QStringLiteral("--state"), stateDir,
                                           QStringLiteral("--account"), QStringLiteral("visitor:123456"),
                                           QStringLiteral("--agent"), QStringLiteral("visitor:dl7001:123456"),
                                           QStringLiteral("--quiet")});
    // Refused, it ends by itself; a limit only a hang reaches.
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    *errors = QString::fromLocal8Bit(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace

// Two stand-ins on one state folder would each write their own view over the other's: while one
// runs there, a second is refused, started in-process or as the program scripts/run starts, with
// a line that names the folder; it writes nothing there, and the first goes on serving.
TEST_F(StandInStateTest, ASecondStandInOnAStateFolderInUseIsRefusedAndWritesNothing)
{
    ASSERT_NO_FATAL_FAILURE(bringUp());
    storeTheOwnersThings(*server, *space, *agents, *sites, {QStringLiteral("owner"), QStringLiteral("我的图片")});
    ageFiles(stateDir);
    const auto before = filesAndTimes(stateDir);
    ASSERT_TRUE(before.contains(QStringLiteral("standin.lock")));

    {
        standin::StandIn second(standin::StandIn::Options{stateDir, {}});
        EXPECT_TRUE(second.stateDir().isEmpty());
        EXPECT_TRUE(logSays(second, QStringLiteral("the state folder ") + stateDir, QStringLiteral("in use by another stand-in")));
        EXPECT_EQ(second.stateRefusal(), second.logLines().value(0));
        const std::shared_ptr<standin::PictureSpace> secondSpace = standin::installPictureService(second);
        standin::addDemonstrationAccount(second, *secondSpace, standin::Account::withPassword(QStringLiteral("visitor"), QStringLiteral("1")));
        standin::addDemonstrationAgent(*standin::installAgents(second), QStringLiteral("visitor"), QStringLiteral("dl7001"),
                                       QStringLiteral("1"));
        standin::installWebsiteService(second);
        EXPECT_FALSE(second.account(kUser).has_value()); // nothing read there either
    }
    EXPECT_EQ(changedFiles(before, filesAndTimes(stateDir)), QStringList());

    QString errors;
    EXPECT_EQ(runStandIn(stateDir, 0, &errors), 3);
    EXPECT_TRUE(errors.contains(QStringLiteral("the state folder ") + stateDir +
                                QStringLiteral(" is in use by another stand-in (process %1)").arg(QCoreApplication::applicationPid())))
        << errors.toStdString();
    EXPECT_EQ(changedFiles(before, filesAndTimes(stateDir)), QStringList());

    EXPECT_TRUE(server->account(QStringLiteral("owner")).has_value());
    EXPECT_TRUE(server->addAccount(standin::Account::withPassword(QStringLiteral("after"), QStringLiteral("1"))));
    shutDown();
    // Once the first has ended, the folder is free again.
    ASSERT_NO_FATAL_FAILURE(bringUp());
    EXPECT_TRUE(server->account(QStringLiteral("after")).has_value());
    EXPECT_TRUE(server->stateRefusal().isEmpty());
}

// A stand-in whose port is taken ends without reading or writing its state folder, also when it
// is given an account and an agent that the folder does not hold yet.
TEST_F(StandInStateTest, AStandInThatCannotHaveItsPortWritesNothing)
{
    ASSERT_NO_FATAL_FAILURE(bringUp());
    storeTheOwnersThings(*server, *space, *agents, *sites, {QStringLiteral("owner"), QStringLiteral("我的图片")});
    shutDown();
    ageFiles(stateDir);
    const auto before = filesAndTimes(stateDir);

    QTcpServer busy;
    ASSERT_TRUE(busy.listen(QHostAddress::LocalHost, 0));
    QString errors;
    EXPECT_EQ(runStandIn(stateDir, busy.serverPort(), &errors), 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("cannot listen"))) << errors.toStdString();
    EXPECT_EQ(changedFiles(before, filesAndTimes(stateDir)), QStringList());
}

// A store whose state cannot be written (a full disk) is answered with the operation's failure,
// as the maker's servers answer a store that failed, and is not made: the stand-in goes on
// serving what was stored before, and so does the next start, where the same store then succeeds.
TEST_F(StandInStateTest, AStoreTheStateFolderCannotTakeIsRefusedAndNotMade)
{
    const auto signUp = [this]() {
        QList<Arg> reg;
        for (int i = 0; i < 19; ++i)
            reg << Arg(QString());
        reg[0] = Arg(QStringLiteral("newbie"));
        reg[1] = Arg(standin::md5Hex(QStringLiteral("secret")));
        reg[17] = Arg(QStringLiteral("3"));
        QStringList first16;
        for (int i = 0; i < 16; ++i)
            first16 << reg[i].text();
        reg[16] = Arg(core::RegistrationSignature(first16.join(QLatin1Char(' ')), QStringLiteral("newbie")));
        return core::callWebService(core::registrationServiceAddress(), QStringLiteral("Register3"), reg);
    };
    const auto md5 = [this] { return storedAccount(*server, kUser).passwordMd5; };
    const auto goods = [this] {
        QStringList out;
        for (const standin::PictureSpace::Picture &p : space->pictures(kUser, kGoods))
            out << p.fileName + QLatin1Char(' ') + p.description;
        return out.join(QLatin1Char(','));
    };
    const QString picture = QString::fromLatin1(testsupport::imageBytes(70, 50, "JPG").toBase64());
    const QString page = QStringLiteral("&x_;html&d_;demo&x_;/html&d_;");
    struct Case {
        const char *what;
        QString failing; // what fails to be written, in the state folder: a file, or a folder ("/" at its end)
        std::function<QString()> store;
        QString failure, success; // the answer (success: its start)
        std::function<QString()> look;
    } const cases[] = {
        {"a sign-up", QStringLiteral("/accounts.json"), signUp, QStringLiteral("__Reg__DB_Error__"), QStringLiteral("__Reg__OK__"),
         [this] { return server->account(QStringLiteral("newbie")) ? QStringLiteral("known") : QStringLiteral("unknown"); }},
        {"a password change", QStringLiteral("/accounts.json"),
         [md5] {
             return core::callWebService(core::accountServiceAddress(), QStringLiteral("EditPsw"),
                                         {gUserName, md5(), standin::md5Hex(QStringLiteral("new one")), gstrUserInfo(0, 6)});
         },
         QStringLiteral("Error_0001"), QStringLiteral("OK_0001"), md5},
        {"an agent application", QStringLiteral("/agents.json"),
         [this, md5] {
             QStringList args{kUser, md5()};
             for (int i = 0; i < 9; ++i)
                 args << QStringLiteral("f%1").arg(i);
             return agents->RegAgent(callOf(args));
         },
         QStringLiteral("Error_0001"), QStringLiteral("OK_0001"),
         [this] { return agents->application(kUser) ? agents->application(kUser)->fields.join(QLatin1Char(',')) : QString(); }},
        {"a template change", QStringLiteral("/agents.json"),
         [this, md5] {
             return agents->EditMB(callOf({kUser, md5(), kAgent, standin::md5Hex(QStringLiteral("123456")), QStringLiteral("2001"),
                                           QStringLiteral("新名字"), QStringLiteral("66"), QString(), QString(), QString(), QString()}));
         },
         QStringLiteral("Error_0001"), QStringLiteral("OK_0001"),
         [this] { return agents->templates(kAgent).value(0).join(QLatin1Char(',')); }},
        {"a site published", QStringLiteral("/sites.json"),
         [this, md5, page] {
             return sites->UploadWebsite(callOf({kUser, QStringLiteral("K2"), md5(), standin::HostedSites::checkText(page),
                                                 QStringLiteral("www7"), QString(), QString(), QStringLiteral("0"),
                                                 QStringLiteral("1{/F}{//R}SiteInfo{///T}"), page, QString(), QStringLiteral("1")},
                                                QStringLiteral("www7.kestrune.example")));
         },
         QStringLiteral("Error_0001"), QStringLiteral("OK_0001"), [this] { return QString::number(sites->uploadCount(kUser)); }},
        {"a picture upload", QStringLiteral("/pictures.json"),
         [this, md5, picture] {
             return space->UploadFile03(callOf({kUser, md5(), QString(), kGoods, QStringLiteral("0"), QString(), QStringLiteral(".jpg"),
                                                QStringLiteral("新图片"), picture},
                                               QStringLiteral("img7.kestrune.example")));
         },
         QStringLiteral("ERROR_0004"), QStringLiteral("OK_0001_"), goods},
        {"the bytes of a picture upload", QStringLiteral("/pictures/"),
         [this, md5, picture] {
             return space->UploadFile03(callOf({kUser, md5(), QString(), kGoods, QStringLiteral("0"), QString(), QStringLiteral(".jpg"),
                                                QStringLiteral("新图片"), picture},
                                               QStringLiteral("img7.kestrune.example")));
         },
         QStringLiteral("ERROR_0004"), QStringLiteral("OK_0001_"), goods},
        {"a picture's description", QStringLiteral("/pictures.json"),
         [this, md5] {
             return space->EditPicMemo(callOf({kUser, md5(), QString(), kGoods, newestPicture(*space, kUser, kGoods).fileName,
                                               QStringLiteral("新的描述")}));
         },
         QStringLiteral("Error_0001"), QStringLiteral("OK_0001"), goods},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        stateDir = state.path() + QStringLiteral("/%1").arg(++n);
        ASSERT_NO_FATAL_FAILURE(bringUp());
        storeTheOwnersThings(*server, *space, *agents, *sites, {QStringLiteral("owner"), QStringLiteral("我的图片")});
        ASSERT_TRUE(logIn(md5()));
        const QString before = c.look();

        const QString failing = stateDir + c.failing;
        platform::files::setFailureHook([failing](platform::files::WriteStep step, const QString &path) {
            const bool fails = failing.endsWith(QLatin1Char('/')) ? path.startsWith(failing) : path == failing;
            if (step == platform::files::WriteStep::Write && fails)
                platform::raiseFileError(ENOSPC, path);
        });
        EXPECT_EQ(c.store(), c.failure);
        platform::files::setFailureHook({});
        EXPECT_TRUE(logSays(*server, failing, QStringLiteral("cannot be written")));
        EXPECT_EQ(c.look(), before);

        ASSERT_NO_FATAL_FAILURE(restart());
        ASSERT_TRUE(logIn(md5()));
        EXPECT_EQ(c.look(), before);
        EXPECT_TRUE(c.store().startsWith(c.success));
        EXPECT_NE(c.look(), before);
        shutDown();
    }
}

namespace {

// A state folder that takes no write, made so for a test and given back at its end. As root,
// whom file modes do not stop, it is a small file system of its own (tmpfs) mounted there:
// remounted read-only, or filled to its last byte; otherwise a read-only folder is one of mode
// 0555, and a full disk cannot be made (why() tells).
class UnwritableFolder {
public:
    enum Kind { ReadOnly, Full };
    // Makes the folder (filled by fill first) read-only or full.
    UnwritableFolder(const QString &folder, Kind kind, const std::function<void()> &fill) : m_folder(folder)
    {
        QDir().mkpath(folder);
        const bool root = ::geteuid() == 0;
        if (root) {
            if (!mount({QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                        kind == Full ? QStringLiteral("size=64k") : QStringLiteral("size=4m"), QStringLiteral("tmpfs"), folder})) {
                m_why = QStringLiteral("a file system cannot be mounted here");
                return;
            }
            m_mounted = true;
        } else if (kind == Full) {
            m_why = QStringLiteral("a full disk is made as root only");
            return;
        }
        fill();
        if (kind == Full) {
            // Filled to the last byte: a file as large as the file system takes.
            QFile filler(folder + QStringLiteral("/filler"));
            if (!filler.open(QIODevice::WriteOnly)) {
                m_why = QStringLiteral("the filler cannot be written");
                return;
            }
            const QByteArray block(1024, 'f');
            while (filler.write(block) == block.size() && filler.flush()) {
            }
            filler.close();
        } else if (root) {
            if (!mount({QStringLiteral("-o"), QStringLiteral("remount,ro"), folder}))
                m_why = QStringLiteral("the file system cannot be made read-only");
        } else {
            ::chmod(QFile::encodeName(folder).constData(), 0555);
        }
    }
    ~UnwritableFolder()
    {
        // Lazily: a stand-in of a failed test may still hold files there until its tear-down.
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_folder});
        else
            ::chmod(QFile::encodeName(m_folder).constData(), 0755);
    }
    UnwritableFolder(const UnwritableFolder &) = delete;
    UnwritableFolder &operator=(const UnwritableFolder &) = delete;

    // Why the folder could not be made so ("" when it is).
    const QString &why() const { return m_why; }

private:
    static bool mount(const QStringList &args)
    {
        QProcess p;
        p.start(QStringLiteral("mount"), args);
        return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    QString m_folder;
    QString m_why;
    bool m_mounted = false;
};

// The stand-in program as scripts/run starts it, on a state folder: answers the line it prints once
// it listens ("" when it ends first, with its exit status in *status), and ends it.
QString listeningLine(const QString &stateDir, int *status, QString *errors)
{
    QProcess p;
    p.start(QStringLiteral(STANDIN_TOOL), {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--state"), stateDir,
                                           QStringLiteral("--account"), QStringLiteral("demo:123456"), QStringLiteral("--agent"),
                                           QStringLiteral("demo:dl8001:123456"), QStringLiteral("--quiet")});
    QString line;
    // A limit only a hang reaches.
    while (line.isEmpty() && p.state() != QProcess::NotRunning && p.waitForReadyRead(120000))
        line = QString::fromLocal8Bit(p.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0);
    p.terminate();
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
    }
    *status = p.exitCode();
    *errors = QString::fromLocal8Bit(p.readAllStandardError());
    return line;
}

} // namespace

// A state folder that can be read but not written (a read-only folder or mount) or a full disk:
// the stand-in serves all the same. What the folder keeps is read; the demo account given for
// the run logs in, with its agent and pictures; a store the folder cannot take is refused; and
// the log says once that nothing will be kept, and why. The stand-in program starts there, and
// leaves the folder as it was.
TEST_F(StandInStateTest, AStateFolderThatCannotBeWrittenServesTheRunFromMemory)
{
    struct Case {
        const char *what;
        UnwritableFolder::Kind kind;
        bool simulated; // the disk's failure simulated by the writer's hook
    } const cases[] = {
        {"a read-only folder", UnwritableFolder::ReadOnly, false},
        {"a full disk", UnwritableFolder::Full, false},
        {"a full disk, its failure simulated", UnwritableFolder::Full, true},
    };
    int n = 0;
    int made = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        stateDir = state.path() + QStringLiteral("/unwritable%1").arg(++n);
        // What an earlier run kept there, for the read-only folder: a member who signed up.
        const auto earlierRun = [&] {
            ASSERT_NO_FATAL_FAILURE(bringUp());
            ASSERT_TRUE(server->addAccount(standin::Account::withPassword(QStringLiteral("owner"), QStringLiteral("secret"))));
            shutDown();
            QFile::remove(stateDir + QStringLiteral("/standin.lock"));
        };
        std::unique_ptr<UnwritableFolder> folder;
        QString reason;
        if (c.simulated) {
            QDir().mkpath(stateDir);
            const QString failing = stateDir + QLatin1Char('/');
            platform::files::setFailureHook([failing](platform::files::WriteStep step, const QString &path) {
                if (step == platform::files::WriteStep::Write && path.startsWith(failing))
                    platform::raiseFileError(ENOSPC, path);
            });
            reason = QStringLiteral("Disk full");
        } else {
            folder = std::make_unique<UnwritableFolder>(stateDir, c.kind, c.kind == UnwritableFolder::ReadOnly ? earlierRun
                                                                                                              : std::function<void()>([] {}));
            if (!folder->why().isEmpty()) {
                std::cout << "  " << c.what << " is not made here: " << folder->why().toStdString() << "\n";
                continue;
            }
            reason = c.kind == UnwritableFolder::Full ? QStringLiteral("Disk full")
                     : ::geteuid() == 0              ? QString::fromLocal8Bit(std::strerror(EROFS))
                                                     : QString::fromLocal8Bit(std::strerror(EACCES));
        }
        ++made;
        const QMap<QString, QByteArray> before = filesUnder(stateDir);

        ASSERT_NO_FATAL_FAILURE(bringUp());
        const auto toldOnce = [&] {
            QStringList told;
            for (const QString &line : server->logLines())
                if (line.contains(QStringLiteral("nothing will be kept")))
                    told << line;
            EXPECT_EQ(told.size(), 1) << told.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(told.value(0).contains(stateDir) && told.value(0).contains(reason)) << told.value(0).toStdString();
        };
        toldOnce();
        EXPECT_FALSE(server->notKept().isEmpty());
        EXPECT_TRUE(server->stateRefusal().isEmpty());

        // demo / 123456 logs in, as the program logs in.
        ASSERT_TRUE(logIn(standin::md5Hex(QStringLiteral("123456"))));
        const QString login = core::callWebService(
            core::accountServiceAddress(), QStringLiteral("LoginSoft2"),
            {kUser, standin::loginDigest(standin::md5Hex(QStringLiteral("123456"))), QStringLiteral("127.0.0.1"),
             QStringLiteral("m"), QStringLiteral("5.3"), QStringLiteral("1")});
        EXPECT_TRUE(login.startsWith(QLatin1String("__Login__OK__"))) << login.toStdString();
        EXPECT_TRUE(agents->hasAgent(kAgent));
        ASSERT_EQ(space->pictures(kUser, kShop).size(), 5);
        const standin::PictureSpace::Picture shown = newestPicture(*space, kUser, kShop);
        EXPECT_EQ(platform::http::get(shown.address).body, shown.bytes);
        if (c.kind == UnwritableFolder::ReadOnly) {
            EXPECT_TRUE(server->account(QStringLiteral("owner")).has_value()); // read as kept
        }

        // What the program stores is refused, and the log says nothing more.
        QList<Arg> reg;
        for (int i = 0; i < 19; ++i)
            reg << Arg(QString());
        reg[0] = Arg(QStringLiteral("newbie"));
        reg[1] = Arg(standin::md5Hex(QStringLiteral("secret")));
        QStringList first16;
        for (int i = 0; i < 16; ++i)
            first16 << reg[i].text();
        reg[16] = Arg(core::RegistrationSignature(first16.join(QLatin1Char(' ')), QStringLiteral("newbie")));
        EXPECT_EQ(core::callWebService(core::registrationServiceAddress(), QStringLiteral("Register3"), reg),
                  QStringLiteral("__Reg__DB_Error__"));
        EXPECT_FALSE(server->account(QStringLiteral("newbie")).has_value());
        EXPECT_EQ(space->UploadFile03(callOf({kUser, storedAccount(*server, kUser).passwordMd5, QString(), kGoods, QStringLiteral("0"),
                                              QString(), QStringLiteral(".jpg"), QStringLiteral("新图片"),
                                              QString::fromLatin1(testsupport::imageBytes(70, 50, "JPG").toBase64())},
                                             QStringLiteral("img7.kestrune.example"))),
                  QStringLiteral("ERROR_0004"));
        EXPECT_EQ(space->pictures(kUser, kGoods).size(), 3);
        toldOnce();
        shutDown();

        platform::files::setFailureHook({});
        if (c.simulated)
            continue; // the program's writes fail by the hook of this process only
        // The program scripts/run starts serves there too (exit status 3 would say that another
        // stand-in holds the folder).
        int status = 0;
        QString errors;
        EXPECT_TRUE(listeningLine(stateDir, &status, &errors).startsWith(QLatin1String("kestrune-standin listening on http://127.0.0.1:")))
            << "exit status " << status << ": " << errors.toStdString();
        EXPECT_TRUE(errors.contains(QStringLiteral("nothing will be kept"))) << errors.toStdString();
        if (c.kind == UnwritableFolder::ReadOnly) {
            EXPECT_EQ(filesUnder(stateDir), before);
        }
    }
    EXPECT_GE(made, 1);
}

namespace {

// scripts/run sourced and its own main run, with the build and installation left out, the
// stand-in built here, and a program that only says how it was started, on the data folder
// home; answers the exit status with the output and the error output.
int runTheScript(const QString &home, QString *out, QString *errors)
{
    const QString programDir = home + QStringLiteral("/program");
    QDir().mkpath(programDir);
    testsupport::writeBytes(programDir + QStringLiteral("/Kestrune"), "#!/bin/sh\necho \"the program runs with http_proxy=$http_proxy\"\n");
    QFile::setPermissions(programDir + QStringLiteral("/Kestrune"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), home);
    env.insert(QStringLiteral("KESTRUNE_PROGRAM_DIR"), programDir);
    env.insert(QStringLiteral("KESTRUNE_STANDIN_PORT"), QStringLiteral("0"));
    env.insert(QStringLiteral("TMPDIR"), home);
    env.remove(QStringLiteral("KESTRUNE_PROXY"));
    run.setProcessEnvironment(env);
    const QString script = QStringLiteral(KESTRUNE_DEMO_PAGES) + QStringLiteral("/../../../scripts/run");
    run.start(QStringLiteral("bash"), {QStringLiteral("-c"),
                                       QStringLiteral("source \"$1\"; build_and_install() { :; }; standin_bin=\"$2\"; main"),
                                       QStringLiteral("run-test"), script, QStringLiteral(STANDIN_TOOL)});
    if (!run.waitForFinished(180000)) { // a limit only a hang reaches
        run.kill();
        run.waitForFinished();
        return -1;
    }
    *out = QString::fromLocal8Bit(run.readAllStandardOutput());
    *errors = QString::fromLocal8Bit(run.readAllStandardError());
    return run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1;
}

} // namespace

// scripts/run on a read-only state folder starts the stand-in, says that nothing will be kept,
// and starts the program; on a state folder that another stand-in holds, it says so and does not.
TEST_F(StandInStateTest, ScriptsRunStartsTheProgramOnAReadOnlyStateFolder)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString folder = home.filePath(QStringLiteral("kestrune/standin-state"));
    {
        const UnwritableFolder readOnly(folder, UnwritableFolder::ReadOnly, [&] { QDir().mkpath(folder + QStringLiteral("/pages")); });
        if (!readOnly.why().isEmpty())
            GTEST_SKIP() << readOnly.why().toStdString();
        QString out, errors;
        EXPECT_EQ(runTheScript(home.path(), &out, &errors), 0) << errors.toStdString();
        EXPECT_TRUE(out.contains(QStringLiteral("stand-in of the maker's servers at http://127.0.0.1:"))) << out.toStdString();
        EXPECT_TRUE(out.contains(QStringLiteral("the program runs with http_proxy=http://127.0.0.1:"))) << out.toStdString();
        EXPECT_TRUE(errors.contains(QStringLiteral("keeps nothing in this run"))) << errors.toStdString();
        EXPECT_FALSE(errors.contains(QStringLiteral("in use"))) << errors.toStdString();
    }

    // The same folder, writable again and held by a stand-in of this process.
    stateDir = folder;
    ASSERT_NO_FATAL_FAILURE(bringUp());
    QString out, errors;
    EXPECT_EQ(runTheScript(home.path(), &out, &errors), 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("the stand-in did not start, as its state folder is in use"))) << errors.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("the program runs"))) << out.toStdString();
}

} // namespace
