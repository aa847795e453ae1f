/*
 * Builds agent-host addresses, normalises agent numbers, derives the password digest, unpacks
 * answer tables and makes calls with one failure policy. callAgent catches a VbError from
 * core::callWebService and passes it to reportFailure. Its callers therefore see only an answer or
 * nullopt.
 */
#include "reseller/agentcalls.h"

#include "core/globals.h"
#include "core/md5.h"
#include "core/recordtext.h"
#include "core/vb.h"
#include "core/webservice.h"
#include "platform/services.h"

namespace reseller {

QString agentAddress(const QString &service)
{
    return core::agentServiceAddress(service);
}

QString agentPage(const QString &path)
{
    return QStringLiteral("http://") + QString::fromUtf16(core::kAgentHost) + gstrDomain + path;
}

QString agentNumber(const QString &typed)
{
    return vb::LCase(vb::Trim(typed));
}

bool isDemoAgent(const QString &number)
{
    return agentNumber(number) == kDemoAgent;
}

QString agentPasswordMd5(const QString &password)
{
    return vb::LCase(core::MD5Hex(password, 32));
}

QString agentPasswordDigest(const QString &password)
{
    // h is 32 hex characters, split into two 16-character halves. The salt is characters 1 to 3 of
    // the left half plus character 14 of the right half, 4 characters in all. The result is the
    // salt MD5's first 3 characters, then the right half, the left half and the salt MD5's last 2
    // characters: 3 + 16 + 16 + 2 = 37.
    const QString h = agentPasswordMd5(password);
    const QString left = h.left(16);
    const QString right = h.right(16);
    const QString salt = left.mid(1, 3) + right.mid(14, 1);
    const QString m = vb::LCase(core::MD5Hex(salt, 32));
    return m.left(3) + right + left + m.right(2);
}

bool startsWithPrefix(const QString &answer, const QString &prefix)
{
    return answer.startsWith(prefix, Qt::CaseSensitive);
}

StrArray unpackTable(const QString &answer, const QString &prefix, const QString &table)
{
    // Only the leading prefix goes: a field that happens to hold the same text keeps it.
    const QString body = core::UnescapeTerminators(startsWithPrefix(answer, prefix) ? answer.mid(prefix.size()) : answer);
    try {
        return core::GetTableFromText(body, table);
    } catch (const platform::VbError &) {
        // The table's name without rows (or broken rows): as a missing table.
        return core::GetTableFromText(QString(), table);
    }
}

bool agreementAccepted(const QString &rootOuterHtml) { return rootOuterHtml.contains(kAgreementMarker); }

QString failureMessage(const platform::VbError &e)
{
    // An unreachable failure gives "". reportFailure returns before showing any message when
    // showNetErrorIfUnreachable reports that it dealt with the failure.
    if (core::isUnreachableFailure(e.description()))
        return QString();
    if (core::isTimeOutFailure(e.description()))
        return QStringLiteral("抱歉，网络繁忙，请稍后再试...");
    // Any other failure shows its number and description run together, two carriage returns, then
    // the retry line.
    return QStringLiteral("错误:") + QString::number(e.number()) + e.description() + QStringLiteral("\r\r") +
           QStringLiteral("遇到错误，请您稍后再试...");
}

void reportFailure(const platform::VbError &e)
{
    if (core::showNetErrorIfUnreachable(e))
        return;
    platform::MsgBox(failureMessage(e), platform::vbInformation, kHint);
}

std::optional<QString> callAgent(const QString &service, const QString &operation, const QList<platform::soap::Arg> &args)
{
    try {
        return core::callWebService(agentAddress(service), operation, args);
    } catch (const platform::VbError &e) {
        reportFailure(e);
        return std::nullopt;
    }
}

} // namespace reseller
