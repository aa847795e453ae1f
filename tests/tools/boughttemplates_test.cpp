#include "tools/standin/bought_templates.h"

#include <gtest/gtest.h>

namespace {

// These are the four values the operation is registered with, as the parameter count checks: user,
// credential, "1" and "5.3".
standin::Call listCall(const QString &user, const QString &credential)
{
    standin::Call c;
    c.operation = QStringLiteral("GetUserMBInfo");
    c.values = QStringList{user, credential, QStringLiteral("1"), QStringLiteral("5.3")};
    return c;
}

TEST(StandInBoughtTemplates, AnswersTheListOrTheStatusCodes)
{
    standin::StandIn s;
    standin::Account a = standin::Account::withPassword(QStringLiteral("buyer"), QStringLiteral("pw"));
    s.addAccount(a);
    standin::Account other = standin::Account::withPassword(QStringLiteral("other"), QStringLiteral("pw"));
    other.product = QStringLiteral("7");
    s.addAccount(other);
    const auto store = standin::installBoughtTemplates(s);
    EXPECT_EQ(s.parameterNames(QStringLiteral("shopagent002"), QStringLiteral("GetUserMBInfo")).size(), 4);

    // The expected codes: an unknown user gives 0005, the account with product "7" gives 0006 and
    // a wrong credential gives 0002.
    EXPECT_EQ(store->GetUserMBInfo(listCall(QStringLiteral("nobody"), a.passwordMd5)), QStringLiteral("Error_0005"));
    EXPECT_EQ(store->GetUserMBInfo(listCall(QStringLiteral("other"), other.passwordMd5)), QStringLiteral("Error_0006"));
    EXPECT_EQ(store->GetUserMBInfo(listCall(QStringLiteral("buyer"), QStringLiteral("x"))), QStringLiteral("Error_0002"));
    // With nothing bought yet, success is the bare prefix.
    EXPECT_EQ(store->GetUserMBInfo(listCall(QStringLiteral("buyer"), a.passwordMd5)), QStringLiteral("OK_0001_"));

    const QString url = store->add(QStringLiteral("Buyer"), {QStringLiteral("红"), QStringLiteral("2024-01-02"),
                                                             QStringLiteral("dev"), QByteArray("file")});
    // The user "Buyer" appears in lower case in the address, and the first template is numbered 1.
    EXPECT_EQ(url, QStringLiteral("http://agent.kestrune.example/agentmb/buyer/1.zxmb"));
    // The fields are joined by {/F}; a record ends with {//R}, then the table name and {///T}.
    EXPECT_EQ(store->GetUserMBInfo(listCall(QStringLiteral("buyer"), a.passwordMd5)),
              QStringLiteral("OK_0001_红{/F}2024-01-02{/F}dev{/F}") + url + QStringLiteral("{/F}{//R}UserMBInfo{///T}"));

    standin::Request r;
    r.path = QStringLiteral("/agentmb/buyer/1.zxmb");
    EXPECT_EQ(store->file(r).body, QByteArray("file"));
    // Only template 1 was added, so number 2 is not found.
    r.path = QStringLiteral("/agentmb/buyer/2.zxmb");
    EXPECT_EQ(store->file(r).status, 404);
}

} // namespace
