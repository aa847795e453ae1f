#include "core/paths.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>

using namespace core::paths;

class PathsTest : public testsupport::AppTest {};

TEST_F(PathsTest, DataAndDataNameOneFolder)
{
    EXPECT_EQ(app(QStringLiteral("\\data\\g0.dat")), app(QStringLiteral("\\Data\\g0.dat")));
    EXPECT_EQ(app(QStringLiteral("\\data\\g0.dat")), globalSettingsFile());
    QDir().mkpath(app(QStringLiteral("\\Data\\Temp")));
    QFile f(app(QStringLiteral("\\data\\temp\\x.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(QDir(installDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"Data"});
    EXPECT_TRUE(QFile::exists(dataTempDir() + QStringLiteral("/x.txt")));
    EXPECT_EQ(join(QStringLiteral("/a/"), QStringLiteral("\\UserData\\bob\\upLoadPicture")),
              QStringLiteral("/a/UserData/bob/UpLoadPicture"));
}

TEST_F(PathsTest, SafeNames)
{
    for (const char *bad : {"", "..", "a/b", "a\\b", "a:b", "a*", "a?", "a\"", "a<", "a>", "a|", "x..y", "\x01"})
        EXPECT_FALSE(isSafeName(QString::fromLatin1(bad))) << bad;
    EXPECT_TRUE(isSafeName(QStringLiteral("bob")));
    EXPECT_TRUE(isSafeName(QStringLiteral("店铺.v2")));
}
