/*
 * Checks the typed passwords of a change and sends the change to the account service. check
 * digests the old text with digestOf and compares it with the caller's current digest before the
 * length and confirmation tests. Change takes the digest of the new password and calls EditPsw.
 * Only on an accepted reply does it update cell 5 of gstrUserInfo and clear the digest of the
 * saved login entry; a refusal or a failed call leaves both as they were.
 */
#include "shell/passwordchange.h"

#include "core/globals.h"
#include "core/md5.h"
#include "core/webservice.h"
#include "platform/error.h"
#include "shell/loginlist.h"

namespace shell::password {

QString digestOf(const QString &typed)
{
    // A VbError from MD5Hex becomes "", which check then treats as a wrong old password.
    try {
        return core::MD5Hex(typed, 32).toLower();
    } catch (const platform::VbError &) {
        return QString();
    }
}

Refusal check(const QString &oldTyped, const QString &newTyped, const QString &confirmTyped,
              const QString &currentDigest)
{
    const QString oldDigest = digestOf(oldTyped);
    if (oldDigest.isEmpty() || oldDigest != currentDigest)
        return Refusal::WrongOld;
    // Sizes count UTF-16 units: "abcde" (5) is refused, "abcdef" (6) passes, and 17 units is too
    // long.
    if (newTyped.size() < 6)
        return Refusal::TooShort;
    if (newTyped.size() > 16)
        return Refusal::TooLong;
    if (confirmTyped != newTyped)
        return Refusal::Mismatch;
    return Refusal::None;
}

QString refusalMessage(Refusal r)
{
    switch (r) {
    case Refusal::None:
        break;
    case Refusal::WrongOld:
        return QStringLiteral("旧密码错误!请您重新输入。");
    case Refusal::TooShort:
        return QStringLiteral("新密码不能少于6位，请您重新输入。");
    case Refusal::TooLong:
        return QStringLiteral("新密码不能大于16位，请您重新输入。");
    case Refusal::Mismatch:
        return QStringLiteral("两次输入的新密码不一致，请您重新输入。");
    }
    return QString();
}

Outcome Change(const QString &newDigest)
{
    QString answer;
    try {
        answer = core::callWebService(core::accountServiceAddress(), QStringLiteral("EditPsw"),
                                      {gUserName, gstrUserInfo(0, 5), newDigest, gstrUserInfo(0, 6)});
    } catch (const platform::VbError &e) {
        return core::showNetErrorIfUnreachable(e) ? Outcome::Unreachable : Outcome::Failed;
    }
    if (!core::isReplyOk(answer))
        return Outcome::Refused;
    // The digest is updated only after an OK reply, so a refused or failed call leaves the current
    // digest for the next check.
    gstrUserInfo(0, 5) = newDigest;
    // The saved digest belongs to the old password: keep the entry, drop its digest.
    loginlist::SaveLoginEntry(gstrServerName, QString(), false);
    return Outcome::Changed;
}

QString changedMessage() { return QStringLiteral("密码修改成功！"); }
QString refusedMessage() { return QStringLiteral("遇到意外错误！密码修改失败，请您销后再试。"); }
QString failedMessage() { return QStringLiteral("错误:抱歉！遇到意外错误，请您稍后再试..."); }

} // namespace shell::password
