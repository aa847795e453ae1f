// Saving login entries into the installation's g1.dat.
#include "shell/loginlist.h"

#include "core/globals.h"
#include "core/settings.h"
#include "core/tablestore.h"
#include "tests/shell/shell_fixture.h"

#include <QFile>

using namespace shell::loginlist;
using namespace shelltest;
using testsupport::show;

namespace {
class LoginListTest : public ShellTest {
protected:
    // saved() reads the file back through the table store under the same "LoginList" name the
    // writer uses, so each check sees what the last save left on disk.
    StrArray saved() { return core::ReadTableFile(core::paths::savedLoginsFile(), "LoginList"); }
};
} // namespace

TEST_F(LoginListTest, FirstLoginCreatesTheListAndKeepsTheLabel)
{
    gUserName = "amy";
    // SaveLoginEntry takes the user from gUserName, not from an argument, so the global is set
    // before every call; the last argument decides whether the digest is kept.
    SaveLoginEntry("www2", "d1", true);
    const StrArray t = saved();
    ASSERT_EQ(t.rows(), 2);
    EXPECT_EQ(t.row(0), QStringList({thisMachineCode(), "amy", "d1", "www2", ""}));
    EXPECT_EQ(t.row(1), QStringList({"", "", "", "", ""}));
    // The call also stores the label in global setting 3, so the latest label can be read back
    // from the settings.
    EXPECT_EQ(core::GetGlobalSetting(3), "www2");
    EXPECT_EQ(savedUsers(), QStringList({"amy", ""}));
    EXPECT_EQ(savedPasswordFor("amy").digest, "d1");
    EXPECT_FALSE(savedPasswordFor("Amy").found); // exact comparison

    gUserName = "bob";
    SaveLoginEntry("www3", "d2", false); // the box unticked: no digest kept
    EXPECT_EQ(savedUsers(), QStringList({"bob", "amy", ""}));
    EXPECT_EQ(saved()(0, 2), "");
    EXPECT_FALSE(savedPasswordFor("bob").found);

    gUserName = "amy";
    SaveLoginEntry("www5", "d3", true);
    EXPECT_EQ(savedUsers(), QStringList({"amy", "bob", ""}));
    EXPECT_EQ(saved().row(0), QStringList({thisMachineCode(), "amy", "d3", "www5", ""}));
}

TEST_F(LoginListTest, ElevenUsersKeepTheTenLatest)
{
    // Eleven saves with eleven different users: the list keeps ten users plus the trailing empty
    // row, so there are 11 items, with u10 first, u1 at index 9, and u0 dropped.
    for (int i = 0; i < 11; ++i) {
        gUserName = QStringLiteral("u%1").arg(i);
        SaveLoginEntry("www1", "", false);
    }
    const QStringList users = savedUsers();
    ASSERT_EQ(users.size(), 11);
    EXPECT_EQ(users.first(), "u10");
    EXPECT_EQ(users[9], "u1");
    EXPECT_FALSE(users.contains("u0"));
}

TEST_F(LoginListTest, DamagedListStartsAfreshAndNoFileMeansNoUsers)
{
    EXPECT_TRUE(savedUsers().isEmpty());
    EXPECT_FALSE(savedPasswordFor("amy").found);
    // Bytes that are not a table read as no users rather than as an error.
    testsupport::writeBytes(core::paths::savedLoginsFile(), "garbage!");
    EXPECT_TRUE(savedUsers().isEmpty());
    gUserName = "amy";
    SaveLoginEntry("www2", "d1", true);
    EXPECT_EQ(savedUsers(), QStringList({"amy", ""}));
    // The damaged list was kept beside the new one.
    EXPECT_EQ(testsupport::readBytes(core::paths::savedLoginsFile() + ".damaged"), QByteArray("garbage!"));

    // A list cut short reads as no users; the next login keeps it aside before starting anew.
    gUserName = "bob";
    SaveLoginEntry("www3", "d2", true);
    const QByteArray whole = testsupport::readBytes(core::paths::savedLoginsFile());
    // Dropping the last four bytes of a valid file makes it unreadable. The next save keeps it as
    // ".damaged2" because ".damaged" is already taken, so the earlier copy is not overwritten.
    const QByteArray cut = whole.left(whole.size() - 4);
    testsupport::writeBytes(core::paths::savedLoginsFile(), cut);
    EXPECT_TRUE(savedUsers().isEmpty());
    gUserName = "cid";
    SaveLoginEntry("www4", "d3", true);
    EXPECT_EQ(savedUsers(), QStringList({"cid", ""}));
    EXPECT_EQ(testsupport::readBytes(core::paths::savedLoginsFile() + ".damaged2"), cut);
    // A readable list is never copied.
    SaveLoginEntry("www4", "d3", true);
    // A save over a readable list makes no further copy.
    EXPECT_FALSE(QFile::exists(core::paths::savedLoginsFile() + ".damaged3"));
}
