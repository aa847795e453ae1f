// The login request's rules that need no window and no server.
#include "shell/loginrequest.h"

#include "core/globals.h"
#include "tests/support/test_support.h"

using namespace shell::login;
using testsupport::show;

TEST(LoginInput, RefusalsAndTheirFocus)
{
    const QString tooLong = QStringLiteral("用户名太长！(不符合本软件的注册限制)");
    const QString empty = QStringLiteral("用户名或密码不能为空。");
    const QString bad = QStringLiteral("用户名或密码输入有误！");
    // focusUser and select are checked only for refusals, so their values on accepted rows are
    // ignored.
    const struct {
        QString user, password;
        bool ok;
        QString message;
        bool focusUser, select;
    } cases[] = {
        {QString(20, 'a'), "pw", true, "", false, false},
        {"  " + QString(20, 'a') + "  ", "pw", true, "", false, false}, // trimmed first
        {QString(21, 'a'), "pw", false, tooLong, true, true},
        {"", "pw", false, empty, true, false},
        {"   ", "pw", false, empty, true, false},
        {"bob", "", false, empty, false, false},
        {"bob", "   ", false, empty, false, false}, // blanks only count as empty
        {"", "", false, empty, true, false},
        {"../bob", "pw", false, bad, true, true},
        {"a/b", "pw", false, bad, true, true},
        {"a\\b", "pw", false, bad, true, true},
        {"..", "pw", false, bad, true, true},
        {QStringLiteral("a\tb"), "pw", false, bad, true, true},
        {QStringLiteral("用户甲"), "pw", true, "", false, false},
    };
    // The cases show that the 20-character limit is applied after trimming. An empty or blank user
    // name focuses the user box, while a blank password with a user given does not. Slashes,
    // backslashes, ".." and a tab are all refused with the text selected.
    for (const auto &c : cases) {
        const InputCheck r = checkInput(c.user, c.password);
        EXPECT_EQ(r.ok, c.ok) << show(c.user);
        EXPECT_EQ(r.message, c.message) << show(c.user);
        if (!c.ok) {
            EXPECT_EQ(r.focusUser, c.focusUser) << show(c.user);
            EXPECT_EQ(r.selectText, c.select) << show(c.user);
        }
    }
    // userNameOf trims and lowercases, so " Bob " is sent as "bob".
    EXPECT_EQ(userNameOf(" Bob "), "bob");
}

TEST(LoginRequest, RandomArgumentRange)
{
    // The cases fit 1000 + floor(draw × 10000). For 0.12345 that is 1000 + 1234 = 2234, and for
    // 0.99999 it is 1000 + 9999 = 10999. The result therefore stays between 1000 and 10999 for any
    // draw below 1.
    EXPECT_EQ(randomArgument(0.0), "1000");
    EXPECT_EQ(randomArgument(0.5), "6000");
    EXPECT_EQ(randomArgument(0.12345), "2234");
    EXPECT_EQ(randomArgument(0.99999), "10999");
    // A draw just below 1 that single precision would round up to 1 still stays in range.
    EXPECT_EQ(randomArgument(0.99999999), "10999");
}

// The success marker wins wherever it stands, even after a refusal marker. Markers are matched
// with exact case and may follow other text. Empty or unrelated text is Unknown.
TEST(LoginAnswer, ClassifiedInTheirOrder)
{
    const struct {
        QString answer;
        AnswerKind kind;
    } cases[] = {
        {"__Login__OK__x</F>", AnswerKind::Ok},
        {"__Login__False__", AnswerKind::False},
        {"xx__Login__DBFalse__", AnswerKind::DbFalse},
        {"__Login__Data_Error__", AnswerKind::DataError},
        {"__Login__False____Login__OK__", AnswerKind::Ok}, // success wins
        {"__login__ok__", AnswerKind::Unknown},             // exact case
        {"", AnswerKind::Unknown},
        {"<html>error</html>", AnswerKind::Unknown},
    };
    for (const auto &c : cases)
        EXPECT_EQ(classifyAnswer(c.answer), c.kind) << show(c.answer);
    EXPECT_EQ(refusalMessage(AnswerKind::False), QStringLiteral("用户名或密码错误！"));
    EXPECT_EQ(refusalMessage(AnswerKind::DbFalse),
              QStringLiteral("[错误:102]无法连接到Kestrune网络数据库，请您稍后再试。"));
    // The data-error refusal uses the same text as checkInput's bad-input refusal.
    EXPECT_EQ(refusalMessage(AnswerKind::DataError), QStringLiteral("用户名或密码输入有误！"));
}

TEST(LoginAnswer, RecordTextUndoesTheEscapesInOrder)
{
    // Traced: the two OK markers are stripped. Then "{/F}" becomes "</F>", "&x_;" becomes "<",
    // "&d_;" becomes ">", "{//R}" becomes "<//R>" and "{///T}" becomes "<///T>". That gives
    // "a</F><b></F><//R>T<///T>".
    EXPECT_EQ(recordTextOf("__Login__OK__a{/F}&x_;b&d_;{/F}{//R}T{///T}__Login__OK__"),
              "a</F><b></F><//R>T<///T>");
    // "&x_;" becomes "<" only after the terminators: "{&x_;/F}" is not a field end.
    EXPECT_EQ(recordTextOf("{&x_;/F}"), "{</F}");
}

TEST(LoginAccount, UsableOnlyWithAFullRowOfThisProduct)
{
    // Only a 25-column row with field 16 set to "3" is usable, and "2" there means another
    // product. A 17-column row with "3" is still unusable, as is the single "null" cell.
    StrArray row = StrArray::table(1, 25);
    row(0, 16) = "3";
    EXPECT_EQ(checkAccount(row), AccountCheck::Usable);
    row(0, 16) = "2";
    EXPECT_EQ(checkAccount(row), AccountCheck::OtherProduct);
    StrArray shortRow = StrArray::table(1, 17);
    shortRow(0, 16) = "3";
    EXPECT_EQ(checkAccount(shortRow), AccountCheck::Unusable);
    StrArray none = StrArray::table(1, 1);
    none(0, 0) = "null";
    EXPECT_EQ(checkAccount(none), AccountCheck::Unusable);
}

TEST(LoginAccount, OtherProductMessageShowsTheUserAsTyped)
{
    // The message is built from startup values, so the globals are reset and set first. The user
    // name appears untrimmed, spaces included, in both places.
    core::resetGlobals();
    core::setStartupValues();
    const QString m = otherProductMessage(" Bob ");
    EXPECT_TRUE(m.startsWith(QStringLiteral("抱歉！“ Bob ”不是『Kestrune』软件 的注册用户，\r\r")))
        << show(m);
    EXPECT_TRUE(m.contains(QStringLiteral("注：1、用户名“ Bob ”可能是本平台(kestrune.example)下")))
        << show(m);
    EXPECT_TRUE(m.endsWith(QStringLiteral("；\r    2、请您在本软件下注册一个新的用户名再登录和使用本软件。")));
}

TEST(LoginAnnouncements, RowsInOrderMissingCellsOff)
{
    // System rows have three fields: field 1 switches a row on with "1" and field 2 holds its
    // text. The row's position decides the kind: row 0 is a page, row 1 ends the program, row 2 is
    // a message, and row 3 is a page with k1 set to the user and k2 to the label.
    StrArray user = StrArray::table(1, 25);
    StrArray sys = StrArray::table(5, 3);
    for (int r = 0; r < 5; ++r)
        sys(r, 2) = QStringLiteral("p%1").arg(r);
    EXPECT_TRUE(announcementsOf(sys, user, "bob", "www2").empty());

    sys(0, 1) = sys(2, 1) = sys(3, 1) = sys(4, 1) = "1";
    auto a = announcementsOf(sys, user, "bob", "www2");
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[0].kind, Announcement::Page);
    EXPECT_EQ(a[0].text, "p0");
    EXPECT_EQ(a[1].kind, Announcement::Message);
    EXPECT_EQ(a[1].text, "p2");
    EXPECT_EQ(a[2].kind, Announcement::Page);
    EXPECT_EQ(a[2].text, "p3?k1=bob&k2=www2");
    EXPECT_EQ(a[3].text, "p4");
    // Field 14 of the user row set to "1" drops row 4 only, leaving three announcements.
    user(0, 14) = "1"; // row 4 suppressed for this account
    EXPECT_EQ(announcementsOf(sys, user, "bob", "www2").size(), 3u);

    // Once row 1 is on, the list stops after it: only rows 0 and 1 remain.
    sys(1, 1) = "1"; // row 1 ends the program: nothing after it
    a = announcementsOf(sys, user, "bob", "www2");
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[1].kind, Announcement::EndProgram);
    EXPECT_EQ(a[1].text, "p1");

    // Two rows of two fields: without their text cells the switched-on rows are off, so no empty
    // message is shown and the program does not end.
    StrArray shortSys = StrArray::table(2, 2);
    shortSys(0, 1) = "1";
    shortSys(1, 1) = "1";
    EXPECT_TRUE(announcementsOf(shortSys, user, "bob", "www2").empty());
    StrArray none = StrArray::table(1, 1);
    none(0, 0) = "null";
    EXPECT_TRUE(announcementsOf(none, user, "bob", "www2").empty());
}

TEST(LoginFailure, NetErrorBusyOrTheErrorItself)
{
    // Code -1 is a network error. Code 28 gets the busy message without the network flag. Any
    // other code gets "错误:" + code + the error text + two carriage returns + the retry text.
    EXPECT_TRUE(failureOf(-1, "WSDLReader: cannot load").netError);
    const Failure busy = failureOf(28, "Connection Time Out after 30 s");
    EXPECT_FALSE(busy.netError);
    EXPECT_EQ(busy.message, QStringLiteral("抱歉，网络繁忙，请稍后再重新登录..."));
    EXPECT_EQ(failureOf(9, "Subscript out of range").message,
              QStringLiteral("错误:9Subscript out of range\r\r遇到错误，请您稍后再重新登录..."));
}
