// The saved-logins table as values: which users the user box offers, when a saved digest fills
// the password, and how a login updates the table.
#include "shell/loginlist.h"

#include "tests/support/test_support.h"

using namespace shell::loginlist;
using testsupport::show;

namespace {

const QString kHere = QStringLiteral("18a135879753108642b6cfd0c9");
const QString kOther = QStringLiteral("0000000099999999990000000000");

StrArray nullTable()
{
    StrArray t = StrArray::table(1, 1);
    t(0, 0) = QStringLiteral("null");
    return t;
}

// A saved table with the given users newest first and the trailing empty row.
StrArray tableOf(const QStringList &users)
{
    StrArray t = StrArray::table(users.size() + 1, kFields);
    for (qsizetype r = 0; r < users.size(); ++r) {
        t(r, 0) = kHere;
        t(r, 1) = users[r];
        t(r, 2) = QStringLiteral("d-") + users[r];
        t(r, 3) = QStringLiteral("www-") + users[r];
    }
    return t;
}

QStringList usersIn(const StrArray &t)
{
    QStringList u;
    for (qsizetype r = 0; r < t.rows(); ++r)
        u << t(r, 1);
    return u;
}

} // namespace

TEST(LoginListRules, UserBoxItemsIncludeTheEmptyRow)
{
    EXPECT_TRUE(usersOf(nullTable()).isEmpty());
    EXPECT_EQ(usersOf(tableOf({"amy", "bob"})), QStringList({"amy", "bob", ""}));
}

TEST(LoginListRules, SavedDigestOnlyForThisMachine)
{
    StrArray rows = StrArray::table(2, kFields);
    rows(0, 0) = kHere;
    rows(0, 1) = "amy";
    rows(0, 2) = "digest";
    SavedPassword p = savedPasswordOf(rows, kHere);
    EXPECT_TRUE(p.found);
    EXPECT_EQ(p.digest, "digest");
    EXPECT_FALSE(savedPasswordOf(rows, kOther).found);
    rows(0, 2) = "";
    EXPECT_FALSE(savedPasswordOf(rows, kHere).found); // saved without the password
    StrArray none = StrArray::table(2, 2);
    none(0, 0) = "null";
    EXPECT_FALSE(savedPasswordOf(none, kHere).found);
}

TEST(LoginListRules, FirstLoginStartsTheTable)
{
    const StrArray t = withEntry(nullTable(), kHere, "amy", "dg", "www3");
    ASSERT_EQ(t.rows(), 2);
    ASSERT_EQ(t.cols(), kFields);
    EXPECT_EQ(t.row(0), QStringList({kHere, "amy", "dg", "www3", ""}));
    EXPECT_EQ(t.row(1), QStringList({"", "", "", "", ""}));
    // A table of another shape is started afresh too.
    EXPECT_EQ(withEntry(StrArray::table(3, 2), kHere, "amy", "", "w").rows(), 2);
}

TEST(LoginListRules, SameUserMovesToTheTopInPlace)
{
    const StrArray t = withEntry(tableOf({"amy", "bob", "cat"}), kHere, "cat", "", "www9");
    EXPECT_EQ(usersIn(t), QStringList({"cat", "amy", "bob", ""}));
    EXPECT_EQ(t.row(0), QStringList({kHere, "cat", "", "www9", ""}));
    EXPECT_EQ(t.row(1), QStringList({kHere, "amy", "d-amy", "www-amy", ""}));
    // The latest user again: nothing moves, the entry is renewed.
    const StrArray again = withEntry(tableOf({"amy", "bob"}), kOther, "amy", "new", "www1");
    EXPECT_EQ(usersIn(again), QStringList({"amy", "bob", ""}));
    EXPECT_EQ(again.row(0), QStringList({kOther, "amy", "new", "www1", ""}));
}

TEST(LoginListRules, NewUserGoesFirstAndTheEleventhDropsTheOldest)
{
    EXPECT_EQ(usersIn(withEntry(tableOf({"amy"}), kHere, "bob", "", "w")),
              QStringList({"bob", "amy", ""}));
    QStringList ten;
    for (int i = 0; i < 10; ++i)
        ten << QStringLiteral("u%1").arg(i);
    const StrArray t = withEntry(tableOf(ten), kHere, "new", "", "w");
    ASSERT_EQ(t.rows(), 11);
    QStringList expected = QStringList{"new"} + ten.mid(0, 9);
    expected << "";
    EXPECT_EQ(usersIn(t), expected);
    // Nine users: the table grows to ten and the empty row.
    EXPECT_EQ(withEntry(tableOf(ten.mid(0, 9)), kHere, "new", "", "w").rows(), 11);
}

TEST(LoginListRules, TheEmptyRowIsNotTakenForAUser)
{
    // A user named "" (the empty row) is not found there: it becomes a new entry.
    const StrArray t = withEntry(tableOf({"amy"}), kHere, "", "", "w");
    EXPECT_EQ(t.rows(), 3);
}
