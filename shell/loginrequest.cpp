/*
 * Carries a login from the typed inputs into the program's global state. startLogin checks the
 * inputs and sets gUserName; buildRequest gathers the six service arguments; performLogin sends
 * them, classifies the answer and, on success, stores the record, fills gstrUserInfo,
 * gstrServerName and gstrSysInfo, plays the announcements and saves the login entry. The pure
 * helpers hold the rules, while the window supplies progress and dialogs through LoginUi. The
 * order matters: performLogin uses the gUserName that startLogin set.
 */
#include "shell/loginrequest.h"

#include "core/folders.h"
#include "core/globals.h"
#include "core/machineid.h"
#include "core/md5.h"
#include "core/neterror.h"
#include "core/paths.h"
#include "core/recordtext.h"
#include "core/settings.h"
#include "core/tablestore.h"
#include "core/vb.h"
#include "core/webservice.h"
#include "platform/error.h"
#include "platform/services.h"
#include "shell/display.h"

#include <cmath>

using vb::InStr;
using vb::Replace;

namespace shell::login {

QString titleText() { return QStringLiteral("提示"); }
QString busyText() { return QStringLiteral("正在登录，请您稍候..."); }
QString successText() { return QStringLiteral("登录成功！"); }

QString userNameOf(const QString &userText) { return vb::LCase(vb::Trim(userText)); }

InputCheck checkInput(const QString &userText, const QString &password)
{
    InputCheck c;
    const QString user = vb::Trim(userText);
    // Length is tested on the trimmed text first, so an over-long name is refused with the user
    // box focused and its text selected.
    if (user.size() > 20) {
        c = {false, QStringLiteral("用户名太长！(不符合本软件的注册限制)"), true, true};
    } else if (user.isEmpty() || vb::Trim(password).isEmpty()) {
        // Focus goes to the user box only when the name is empty; a name with an empty password
        // sends focus to the password box.
        c = {false, QStringLiteral("用户名或密码不能为空。"), user.isEmpty(), false};
    } else if (!core::paths::isSafeName(userNameOf(userText))) {
        // The name becomes the user's folder: a name that could leave it is an input error.
        c = {false, refusalMessage(AnswerKind::DataError), true, true};
    }
    return c;
}

QString passwordDigest(const QString &password)
{
    // Mid is 1-based: the 32-digit hash is split into halves, and the salt is characters 2 to 4 of
    // the left half plus the 15th of the right. The result is the salt hash's first 3 characters,
    // the right half, the left half and the salt hash's last 2: 3 + 16 + 16 + 2 = 37.
    const QString h = vb::LCase(core::MD5Hex(password, 32));
    const QString left = vb::Mid(h, 1, 16);
    const QString right = vb::Mid(h, 17, 16);
    const QString salt = vb::Mid(left, 2, 3) + vb::Mid(right, 15, 1);
    const QString m = vb::LCase(core::MD5Hex(salt, 32));
    return vb::Mid(m, 1, 3) + right + left + vb::Mid(m, 31, 2);
}

bool ownsSavedDigest(const QString &userText, const QString &savedFor)
{
    return !savedFor.isEmpty() && userNameOf(userText) == savedFor;
}

QString digestFor(const QString &user, const QString &savedDigest, const QString &savedFor,
                  const QString &password)
{
    // A saved digest is reused only for the user it was saved for; for anyone else the typed
    // password is hashed.
    if (!savedDigest.isEmpty() && ownsSavedDigest(user, savedFor))
        return savedDigest;
    return passwordDigest(password);
}

QString serviceHostLabel(const QString &savedLabel)
{
    if (savedLabel.isEmpty())
        return QString::fromUtf16(core::kDefaultAccountHost);
    return core::serviceHostLabel(savedLabel, core::HostKind::Account);
}

QString randomArgument(double r)
{
    // The draw stays below 1 in single precision, or the result could reach 11000.
    const float v = vb::SingleDraw(r) * 10000.0f + 1000.0f;
    // Example: r = 0.5 gives 5000 + 1000 = 6000; r = 0 gives 1000.
    return QString::number(qint64(std::floor(v)));
}

AnswerKind classifyAnswer(const QString &answer)
{
    // InStr gives a 1-based position, so > 0 means the word occurs anywhere in the answer.
    if (InStr(answer, QStringLiteral("__Login__OK__")) > 0)
        return AnswerKind::Ok;
    if (InStr(answer, QStringLiteral("__Login__False__")) > 0)
        return AnswerKind::False;
    if (InStr(answer, QStringLiteral("__Login__DBFalse__")) > 0)
        return AnswerKind::DbFalse;
    if (InStr(answer, QStringLiteral("__Login__Data_Error__")) > 0)
        return AnswerKind::DataError;
    return AnswerKind::Unknown;
}

QString refusalMessage(AnswerKind kind)
{
    switch (kind) {
    case AnswerKind::False: return QStringLiteral("用户名或密码错误！");
    case AnswerKind::DbFalse: return QStringLiteral("[错误:102]无法连接到Kestrune网络数据库，请您稍后再试。");
    case AnswerKind::DataError: return QStringLiteral("用户名或密码输入有误！");
    default: return QString();
    }
}

QString recordTextOf(const QString &answer)
{
    return core::UnescapeTransport(Replace(answer, QStringLiteral("__Login__OK__"), QString()));
}

AccountCheck checkAccount(const StrArray &userInfo)
{
    if (core::IsNullTable(userInfo))
        return AccountCheck::Unusable;
    // The row must reach index kLastAccountCell before cell 16 or any later cell is read.
    if (userInfo.cols() <= kLastAccountCell)
        return AccountCheck::Unusable;
    if (userInfo(0, 16) != QLatin1String("3"))
        return AccountCheck::OtherProduct;
    return AccountCheck::Usable;
}

QString unusableAccountMessage() { return QStringLiteral("遇到意外错误，请您稍后再试..."); }

QString otherProductMessage(const QString &user)
{
    const QString cr = QStringLiteral("\r");
    // A leading dot is dropped for display, so a domain held as ".x" shows as "x".
    const QString domain = gstrDomain.startsWith(QLatin1Char('.')) ? gstrDomain.mid(1) : gstrDomain;
    return QStringLiteral("抱歉！“") + user + QStringLiteral("”不是『Kestrune』软件 的注册用户，") + cr + cr +
           QStringLiteral("请您使用Kestrune软件的注册用户名登录和使用本软件。") + cr + cr + QStringLiteral("注：1、用户名“") + user +
           QStringLiteral("”可能是本平台(") + domain + QStringLiteral(")下的其它软件的用户（如“Thaldrin”或“Corvenna”)；") + cr +
           QStringLiteral("    2、请您在本软件下注册一个新的用户名再登录和使用本软件。");
}

std::vector<Announcement> announcementsOf(const StrArray &sysInfo, const StrArray &userInfo,
                                          const QString &user, const QString &serverName)
{
    std::vector<Announcement> out;
    if (core::IsNullTable(sysInfo))
        return out;
    // A row counts only with both its switch and its text cell; a table cut short is off there.
    const auto on = [&sysInfo](int row) {
        return row < sysInfo.rows() && sysInfo.cols() > 2 && sysInfo.value(row, 1) == QLatin1String("1");
    };
    const auto payload = [&sysInfo](int row) { return sysInfo.value(row, 2); };
    if (on(0))
        out.push_back({Announcement::Page, payload(0)});
    // Row 1 returns at once, so rows 2 to 4 are never listed, while a page from row 0 still comes
    // before the ending message.
    if (on(1)) {
        out.push_back({Announcement::EndProgram, payload(1)});
        return out;
    }
    if (on(2))
        out.push_back({Announcement::Message, payload(2)});
    // Row 3's page gets the user and server name appended as k1 and k2; row 4's message is skipped
    // when cell 14 of the account row is "1".
    if (on(3))
        out.push_back({Announcement::Page, payload(3) + QStringLiteral("?k1=") + user +
                                               QStringLiteral("&k2=") + serverName});
    if (on(4) && userInfo.value(0, 14) != QLatin1String("1"))
        out.push_back({Announcement::Message, payload(4)});
    return out;
}

Failure failureOf(int number, const QString &description)
{
    Failure f;
    // Unreachable is tested before time-out, so a description that matches both opens the
    // network-error window.
    if (core::isUnreachableFailure(description)) {
        f.netError = true;
    } else if (core::isTimeOutFailure(description)) {
        f.message = QStringLiteral("抱歉，网络繁忙，请稍后再重新登录...");
    } else {
        f.message = QStringLiteral("错误:") + QString::number(number) + description +
                    QStringLiteral("\r\r") + QStringLiteral("遇到错误，请您稍后再重新登录...");
    }
    return f;
}

// ---- the login as a whole ----

Start startLogin(const QString &userText, const QString &password)
{
    Start start;
    // Written before the input check, so a refused login still updates it; the stored value is "0"
    // for a small screen and empty otherwise.
    gblnSmallScreen = isSmallScreen(platform::screen().metrics());
    core::SetGlobalSetting(core::gcsSmallScreen, gblnSmallScreen ? QStringLiteral("0") : QString());
    start.input = checkInput(userText, password);
    if (!start.input.ok)
        return start;
    // Set only after the inputs pass; a refused attempt leaves the previous gUserName.
    gUserName = userNameOf(userText);
    start.savedLabel = core::GetUserSetting(core::ucsHostLabel);
    return start;
}

Request buildRequest(const QString &typedUser, const QString &password, const QString &savedDigest,
                     const QString &savedFor, const QString &savedLabel, LoginUi &ui)
{
    Request r;
    r.typedUser = typedUser;
    r.user = userNameOf(typedUser);
    r.savedLabel = savedLabel;
    r.ip = core::GetLocalIP();
    ui.progress(20);
    r.digest = digestFor(r.user, savedDigest, savedFor, password);
    // Serial and machine code are computed here the same way as in loginlist's thisMachineCode,
    // and kept for the settings written after success.
    r.serialText = QString::number(core::GetVolumeSerial(QStringLiteral("c:\\")));
    r.machineCode = core::MakeMachineCode(r.serialText);
    ui.progress(30);
    r.random = randomArgument(platform::random().next());
    r.version = gstrVersion;
    return r;
}

QString serviceAddressOf(const Request &r)
{
    return core::serviceAddress(serviceHostLabel(r.savedLabel), QString::fromUtf16(core::kAccountService));
}

QList<platform::soap::Arg> argumentsOf(const Request &r)
{
    return {r.user, r.digest, r.ip, r.machineCode, r.version, r.random};
}

namespace {
void message(const QString &text) { platform::MsgBox(text, platform::vbInformation, titleText()); }
} // namespace

void reportFailure(int number, const QString &description)
{
    const Failure f = failureOf(number, description);
    if (f.netError)
        core::showNetError();
    else
        message(f.message);
}

Outcome performLogin(const Request &r, LoginUi &ui)
{
    // A VbError from the call, the file write or the parsing lands in the catch below and ends in
    // RetryPassword.
    try {
        ui.progress(40);
        const QString answer =
            core::callWebService(serviceAddressOf(r), QStringLiteral("LoginSoft2"), argumentsOf(r));
        ui.progress(50);
        const AnswerKind kind = classifyAnswer(answer);
        // An answer with none of the known words is treated as a network failure, not as a
        // refusal.
        if (kind == AnswerKind::Unknown) {
            core::showNetError();
            return Outcome::RetryPassword;
        }
        if (kind != AnswerKind::Ok) {
            message(refusalMessage(kind));
            return Outcome::RetryPassword;
        }

        // The login record is the answer as it arrived; u1.dat is its copy for later reads.
        const QString record = recordTextOf(answer);
        core::CreateAppFolders();
        // Cleared before the account check, so a refused account leaves it empty rather than
        // holding the previous user's server.
        gstrServerName.clear();
        gstrUserPath = core::paths::userDir(gUserName);
        // Written before the account check, so even an unusable or other-product account leaves
        // the record in that user's folder.
        core::WriteTextFileEnciphered(record, core::paths::loginAnswerFile(gstrUserPath));
        gstrUserInfo = core::ParseTable(QStringLiteral("LoginBackInfo"), record);
        switch (checkAccount(gstrUserInfo)) {
        case AccountCheck::Unusable:
            message(unusableAccountMessage());
            return Outcome::RetryUser;
        case AccountCheck::OtherProduct:
            message(otherProductMessage(r.typedUser));
            return Outcome::RetryUser;
        case AccountCheck::Usable:
            break;
        }
        gstrServerName = gstrUserInfo(0, 6);
        ui.progress(60);
        ui.progress(80);
        // Only a user with no saved label takes the answer's server name as its label; an existing
        // label is kept.
        if (r.savedLabel.isEmpty())
            core::SetUserSetting(core::ucsHostLabel, gstrServerName);
        core::SetGlobalSetting(core::gcsMachineMark, QStringLiteral("1{") + r.serialText + QLatin1Char('}'));

        gstrSysInfo = core::ParseTable(QStringLiteral("SysInfo"), record);
        // EndProgram is always last in the list, so every earlier page and message has been shown
        // before the program ends.
        for (const Announcement &a : announcementsOf(gstrSysInfo, gstrUserInfo, gUserName, gstrServerName)) {
            switch (a.kind) {
            case Announcement::Page:
                ui.showSysInfo(a.text);
                break;
            case Announcement::Message:
                message(a.text);
                break;
            case Announcement::EndProgram:
                message(a.text);
                platform::End();
                return Outcome::Ended;
            }
        }
        ui.progress(90);
        // Runs only after all announcements, so an ending announcement skips both the saved entry
        // and the machine-code setting.
        ui.saveLoginEntry(gstrServerName, r.digest);
        core::SetGlobalSetting(core::gcsMachineCode, r.machineCode);
        ui.progress(100);
        ui.loggedIn();
        return Outcome::LoggedIn;
    } catch (const platform::VbError &e) {
        reportFailure(e.number(), e.description());
        return Outcome::RetryPassword;
    }
}

} // namespace shell::login
