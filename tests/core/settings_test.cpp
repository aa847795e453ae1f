/*
 * Checks the global settings table (Data/g0.dat, table name GCS) and each user's table
 * (UserData/<user>/u0.dat, table name UCS). A new file holds 501 rows of 3 fields, with ids 0 to
 * 499 in field 0 and values in field 1. A get creates a missing file, and answers "" where a file
 * is damaged, absent or a folder, or where the id is out of range. A set writes through fileio's
 * write steps. A failure at any step leaves the old table, and a damaged file is replaced with a
 * copy kept beside it. The fixture makes the data folder and clears the failure hook after each
 * test.
 */
#include "core/settings.h"

#include "core/cipher.h"
#include "core/fileio.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/recordtext.h"
#include "core/tablestore.h"
#include "platform/error.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace core;
using core::fileio::WriteStep;
using testsupport::errorOf;
using testsupport::readBytes;
using testsupport::writeBytes;

namespace {

// The table a new settings file holds.
StrArray freshSettings()
{
    // Row 500 exists but stays empty. Only rows 0 to 499 carry their id in field 0.
    StrArray t = StrArray::table(501, 3);
    for (int i = 0; i < 500; ++i)
        t(i, 0) = QString::number(i);
    return t;
}

class SettingsTest : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // A first read without the data folder fails, so every test starts with the folder in
        // place.
        ASSERT_TRUE(QDir().mkpath(paths::dataDir()));
    }
    void TearDown() override
    {
        // Clears any injected write failure so it cannot reach the next test.
        fileio::setFailureHook({});
        AppTest::TearDown();
    }
    static QString gcsFile() { return paths::globalSettingsFile(); }
    static StrArray gcs() { return ReadTableFile(gcsFile(), QStringLiteral("GCS")); }
    // Sets the two globals the user-settings routines take the user from.
    static void logIn(const QString &user)
    {
        gUserName = user;
        gstrUserPath = paths::userDir(user);
    }
};

} // namespace

TEST_F(SettingsTest, TheFirstReadCreatesTheTable)
{
    // The first get both creates the file and answers "" for the unset value.
    EXPECT_FALSE(QFile::exists(gcsFile()));
    EXPECT_EQ(GetGlobalSetting(gcsMachineMark), QString());
    ASSERT_TRUE(QFile::exists(gcsFile()));
    EXPECT_EQ(gcsFile(), installDir() + QStringLiteral("/Data/g0.dat"));
    const StrArray t = gcs();
    // Upper bounds 500 and 2 mean 501 rows and 3 fields.
    EXPECT_EQ(t.UBound(1), 500);
    EXPECT_EQ(t.UBound(2), 2);
    EXPECT_EQ(t, freshSettings());
    EXPECT_EQ(t(499, 0), QStringLiteral("499"));
    EXPECT_EQ(t.row(500), (QStringList{"", "", ""}));
}

TEST_F(SettingsTest, ASetChangesOnlyTheRowOfItsId)
{
    const QString folder = QStringLiteral("/home/u/Kestrune数据");
    EXPECT_TRUE(SetGlobalSetting(84, folder));
    EXPECT_EQ(GetGlobalSetting(84), folder);
    StrArray expected = freshSettings();
    expected(84, 1) = folder;
    EXPECT_EQ(gcs(), expected);

    EXPECT_TRUE(SetGlobalSetting(84, QStringLiteral("second")));
    EXPECT_TRUE(SetGlobalSetting(gcsMachineCode, QStringLiteral("abc")));
    EXPECT_EQ(GetGlobalSetting(84), QStringLiteral("second"));
    EXPECT_EQ(GetGlobalSetting(gcsMachineCode), QStringLiteral("abc"));
    EXPECT_EQ(GetGlobalSetting(gcsLoginAdvert), QString());
    // Repeated sets leave only g0.dat, with no temporary or backup file beside it.
    EXPECT_EQ(QDir(paths::dataDir()).entryList(QDir::Files), QStringList{"g0.dat"});
}

TEST_F(SettingsTest, IdsOutsideTheTable)
{
    // Row 500 can be written, but no id reads it.
    EXPECT_TRUE(SetGlobalSetting(500, QStringLiteral("v")));
    // The set stores "v" in field 1 of row 500, yet the get below treats 500 as outside the
    // readable ids.
    EXPECT_EQ(gcs()(500, 1), QStringLiteral("v"));
    EXPECT_EQ(GetGlobalSetting(500), QString());
    for (int id : {-1, 501, 30000})
        EXPECT_EQ(GetGlobalSetting(id), QString()) << id;

    // A set outside 0 to 500 fails before anything is written.
    QFile::remove(gcsFile());
    for (int id : {501, -1}) {
        // Error 9 comes before any file is created, since the file was removed just above.
        EXPECT_EQ(errorOf([&] { SetGlobalSetting(id, QStringLiteral("x")); }), 9) << id;
        EXPECT_FALSE(QFile::exists(gcsFile()));
    }
}

TEST_F(SettingsTest, ADamagedFileIsRecreatedBeforeASet)
{
    // Four damages: an empty file, text cut off before the table end, a different key, and a
    // second row with fewer fields than the first.
    const QByteArray damages[] = {
        QByteArray(),                                                            // emptied
        EncodeText(QStringLiteral("0</F></F></F><//R>1</F></F></F><//R>GC"), gstrFileKey), // cut short
        // another key (whose key byte differs from the file key's)
        EncodeText(QStringLiteral("0</F>v</F></F><//R>GCS<///T>"), QStringLiteral("another key!")),
        EncodeText(QStringLiteral("0</F>v</F><//R>1</F><//R>GCS<///T>"), gstrFileKey), // does not parse
    };
    for (const QByteArray &bytes : damages) {
        // The pointer difference gives the case's index, 0 to 3, in failure messages.
        SCOPED_TRACE(int(&bytes - damages));
        const QString kept = gcsFile() + QStringLiteral(".damaged");
        QFile::remove(kept);
        writeBytes(gcsFile(), bytes);
        EXPECT_EQ(GetGlobalSetting(0), QString());
        EXPECT_EQ(GetGlobalSetting(84), QString());
        // A get of a damaged file answers "" but leaves the file untouched.
        EXPECT_FALSE(QFile::exists(kept)); // a get changes nothing
        EXPECT_TRUE(SetGlobalSetting(84, QStringLiteral("kept")));
        StrArray expected = freshSettings();
        expected(84, 1) = QStringLiteral("kept");
        EXPECT_EQ(gcs(), expected);
        EXPECT_EQ(GetGlobalSetting(84), QStringLiteral("kept"));
        // The damaged file is kept beside the new one (an empty one holds nothing to keep).
        EXPECT_EQ(QFile::exists(kept), !bytes.isEmpty());
        if (!bytes.isEmpty()) {
            EXPECT_EQ(readBytes(kept), bytes);
        }
    }
}

TEST_F(SettingsTest, AFolderWhereTheFileBelongsReadsAsNoTable)
{
    QFile::remove(gcsFile());
    ASSERT_TRUE(QDir().mkpath(gcsFile()));
    // An error number of 0 means the get raises nothing and still answers "".
    EXPECT_EQ(errorOf([] { EXPECT_EQ(GetGlobalSetting(0), QString()); }), 0);
    EXPECT_TRUE(QFileInfo(gcsFile()).isDir());
    // A set cannot replace the folder, so it raises an error and the folder stays.
    EXPECT_NE(errorOf([] { SetGlobalSetting(0, QStringLiteral("x")); }), 0);
    EXPECT_TRUE(QFileInfo(gcsFile()).isDir());
}

// A readable table that is merely short (fewer rows, or no third field) keeps its values when a
// set extends it; the rows it lacks are added as a new table has them.
TEST_F(SettingsTest, AShortTableKeepsItsRowsWhenASetExtendsIt)
{
    // For example, {100, 2} is 100 rows without a third field. After the set, rows 100 to 500 and
    // field 2 take a new table's contents, and v0 to v99 stay.
    struct Case {
        qsizetype rows, cols;
    } cases[] = {{3, 3}, {100, 2}, {501, 2}, {1, 3}};
    for (const Case &c : cases) {
        StrArray shortTable = StrArray::table(c.rows, c.cols);
        for (qsizetype r = 0; r < c.rows; ++r) {
            shortTable(r, 0) = QString::number(r);
            shortTable(r, 1) = QStringLiteral("v%1").arg(r);
        }
        ASSERT_TRUE(WriteTableFile(shortTable, gcsFile(), QStringLiteral("GCS")));

        EXPECT_TRUE(SetGlobalSetting(84, QStringLiteral("new")));
        StrArray expected = freshSettings();
        for (qsizetype r = 0; r < c.rows; ++r)
            expected(r, 1) = QStringLiteral("v%1").arg(r);
        expected(84, 1) = QStringLiteral("new");
        if (c.rows == 501)
            expected(500, 0) = QStringLiteral("500"); // the short table's own row 500 is kept
        EXPECT_EQ(gcs(), expected) << c.rows << "x" << c.cols;
        EXPECT_EQ(GetGlobalSetting(0), QStringLiteral("v0"));
        EXPECT_EQ(GetGlobalSetting(84), QStringLiteral("new"));
    }
}

TEST_F(SettingsTest, ASetKilledAtAnyStepKeepsTheOldTable)
{
    SetGlobalSetting(84, QStringLiteral("old"));
    // Each write step is made to fail in turn with error 57, which must come out of the set
    // unchanged.
    for (WriteStep failAt : {WriteStep::OpenTemp, WriteStep::Write, WriteStep::Flush, WriteStep::Rename}) {
        fileio::setFailureHook([&](WriteStep s, const QString &) {
            if (s == failAt)
                throw platform::VbError(57);
        });
        EXPECT_EQ(errorOf([] { SetGlobalSetting(84, QStringLiteral("new")); }), 57);
        fileio::setFailureHook({});
        // The value from before the failed set is still read, and no temporary file is left.
        EXPECT_EQ(GetGlobalSetting(84), QStringLiteral("old")) << int(failAt);
        EXPECT_EQ(QDir(paths::dataDir()).entryList(QDir::Files), QStringList{"g0.dat"});
    }
}

TEST_F(SettingsTest, WithoutTheDataFolderTheFirstReadFails)
{
    // Without the folder, creating the file fails, so a get raises an error too.
    QDir(paths::dataDir()).removeRecursively();
    EXPECT_NE(errorOf([] { GetGlobalSetting(0); }), 0);
    EXPECT_NE(errorOf([] { SetGlobalSetting(0, QStringLiteral("x")); }), 0);
}

TEST_F(SettingsTest, UserSettingsLiveInTheUsersFolder)
{
    logIn(QStringLiteral("alice"));
    const QString file = installDir() + QStringLiteral("/UserData/alice/u0.dat");

    // Before the user's folder exists nothing is written; a get answers "" and a set fails.
    EXPECT_FALSE(CreateUserSettings());
    EXPECT_EQ(GetUserSetting(ucsHostLabel), QString());
    EXPECT_NE(errorOf([] { SetUserSetting(ucsHostLabel, QStringLiteral("www1")); }), 0);
    EXPECT_FALSE(QFile::exists(file));
    // Nothing falls back to the UserData folder itself.
    EXPECT_FALSE(QFile::exists(paths::userDataDir() + QStringLiteral("/u0.dat")));

    ASSERT_TRUE(QDir().mkpath(paths::userDir(QStringLiteral("alice"))));
    EXPECT_TRUE(SetUserSetting(ucsHostLabel, QStringLiteral("www1")));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(GetUserSetting(ucsHostLabel), QStringLiteral("www1"));
    StrArray expected = freshSettings();
    expected(0, 1) = QStringLiteral("www1");
    // The value lands in row 0, field 1, of the UCS table.
    EXPECT_EQ(ReadTableFile(file, QStringLiteral("UCS")), expected);

    // The file follows the user name (the login reads it before setting the user's path).
    gstrUserPath.clear();
    EXPECT_EQ(GetUserSetting(ucsHostLabel), QStringLiteral("www1"));
    logIn(QStringLiteral("bob"));
    ASSERT_TRUE(QDir().mkpath(paths::userDir(QStringLiteral("bob"))));
    // Bob's first get answers "" and creates his own u0.dat.
    EXPECT_EQ(GetUserSetting(ucsHostLabel), QString());
    EXPECT_TRUE(QFile::exists(installDir() + QStringLiteral("/UserData/bob/u0.dat")));
    // The installation's table is a separate file.
    EXPECT_EQ(GetGlobalSetting(0), QString());
}

TEST_F(SettingsTest, UserSettingsNeedAUserNameThatIsAFolderName)
{
    ASSERT_TRUE(QDir().mkpath(paths::userDataDir()));
    // An empty name, a parent reference, a path into Data and a name with a slash all fail.
    // CreateUserSettings gives false, a get answers "" and a set raises error 5.
    for (const char *name : {"", "..", "../Data", "a/b"}) {
        logIn(QString::fromUtf8(name));
        EXPECT_FALSE(CreateUserSettings()) << name;
        EXPECT_EQ(GetUserSetting(ucsDataPath), QString()) << name;
        EXPECT_EQ(errorOf([] { SetUserSetting(ucsDataPath, QStringLiteral("x")); }), 5) << name;
    }
    // No file is written in UserData or in Data for any of these names.
    EXPECT_TRUE(QDir(paths::userDataDir()).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(QFile::exists(paths::dataDir() + QStringLiteral("/u0.dat")));
}
