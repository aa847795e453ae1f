/*
 * Checks the path helpers. app() resolves a backslash-style relative path under the installation
 * folder, and the program's own folder names resolve to one spelling. isSafeName refuses names
 * that could reach outside a folder. The user's cache files map to fixed names in the user's data
 * folder, and albumCacheFile refuses unsafe album ids. User names are never respelled.
 */
#include "core/paths.h"
#include "platform/error.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>

using namespace core::paths;

class PathsTest : public testsupport::AppTest {};

TEST_F(PathsTest, DataAndDataNameOneFolder)
{
    // "data" and "Data" give the same path, so any letter case the callers use for the program's
    // folders lands in one place.
    EXPECT_EQ(app(QStringLiteral("\\data\\g0.dat")), app(QStringLiteral("\\Data\\g0.dat")));
    EXPECT_EQ(app(QStringLiteral("\\data\\g0.dat")), globalSettingsFile());
    // The folder is made as "Data\\Temp" and written as "data\\temp". Only one "Data" folder may
    // appear in the installation folder, even on a case-sensitive file system.
    QDir().mkpath(app(QStringLiteral("\\Data\\Temp")));
    QFile f(app(QStringLiteral("\\data\\temp\\x.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(QDir(installDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"Data"});
    EXPECT_TRUE(QFile::exists(dataTempDir() + QStringLiteral("/x.txt")));
    // join turns backslashes into slashes and merges the doubled separator. It respells
    // "upLoadPicture" as "UpLoadPicture", but keeps "bob" as given.
    EXPECT_EQ(join(QStringLiteral("/a/"), QStringLiteral("\\UserData\\bob\\upLoadPicture")),
              QStringLiteral("/a/UserData/bob/UpLoadPicture"));
}

TEST_F(PathsTest, SafeNames)
{
    // The refused names are: empty, "..", either separator, a reserved character, ".." inside a
    // name, and a control character.
    for (const char *bad : {"", "..", "a/b", "a\\b", "a:b", "a*", "a?", "a\"", "a<", "a>", "a|", "x..y", "\x01"})
        EXPECT_FALSE(isSafeName(QString::fromLatin1(bad))) << bad;
    EXPECT_TRUE(isSafeName(QStringLiteral("bob")));
    EXPECT_TRUE(isSafeName(QStringLiteral("店铺.v2")));
}

TEST_F(PathsTest, PictureServiceCachesLiveInTheUsersDataFolder)
{
    const QString user = userDir(QStringLiteral("bob"));
    EXPECT_EQ(albumListCacheFile(user), app(QStringLiteral("\\UserData\\bob\\data\\F01.dat")));
    EXPECT_EQ(albumListStampFile(user), app(QStringLiteral("\\UserData\\bob\\data\\F02.dat")));
    EXPECT_EQ(albumStampsFile(user), app(QStringLiteral("\\UserData\\bob\\data\\F03.dat")));
    EXPECT_EQ(albumCacheFile(user, QStringLiteral("wwwShop")), app(QStringLiteral("\\UserData\\bob\\data\\wwwShop.dat")));
    // For each name isSafeName refuses, albumCacheFile throws a VbError numbered 52 instead of
    // returning a path.
    for (const char *bad : {"../x", "a/b", "", "a\\b"}) {
        try {
            albumCacheFile(user, QString::fromLatin1(bad));
            ADD_FAILURE() << bad;
        } catch (const platform::VbError &e) {
            EXPECT_EQ(e.number(), 52) << bad;
        }
    }
}

TEST_F(PathsTest, UserNamesKeepTheirOwnSpelling)
{
    // User names that match the program's folder names keep their own lower-case spelling.
    EXPECT_EQ(userDir(QStringLiteral("data")), installDir() + QStringLiteral("/UserData/data"));
    EXPECT_EQ(userDir(QStringLiteral("temp")), installDir() + QStringLiteral("/UserData/temp"));
    EXPECT_EQ(dataStorageUserDir(QStringLiteral("/s/"), QStringLiteral("userdata")), QStringLiteral("/s/userdata"));
    // The program's own folders inside the user's folder still have one spelling.
    EXPECT_EQ(userTempDir(userDir(QStringLiteral("data"))), installDir() + QStringLiteral("/UserData/data/Temp"));
}
