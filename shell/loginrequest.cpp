#include "shell/loginrequest.h"

#include "core/globals.h"
#include "core/paths.h"
#include "core/vb.h"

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
    if (user.size() > 20) {
        c = {false, QStringLiteral("用户名太长！(不符合本软件的注册限制)"), true, true};
    } else if (user.isEmpty() || vb::Trim(password).isEmpty()) {
        c = {false, QStringLiteral("用户名或密码不能为空。"), user.isEmpty(), false};
    } else if (!core::paths::isSafeName(userNameOf(userText))) {
        // The name becomes the user's folder: a name that could leave it is an input error.
        c = {false, refusalMessage(AnswerKind::DataError), true, true};
    }
    return c;
}

QString randomArgument(double r)
{
    const float v = float(r) * 10000.0f + 1000.0f;
    return QString::number(qint64(std::floor(v)));
}

AnswerKind classifyAnswer(const QString &answer)
{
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
    QString t = Replace(answer, QStringLiteral("__Login__OK__"), QString());
    t = Replace(t, QStringLiteral("{/F}"), QStringLiteral("</F>"));
    t = Replace(t, QStringLiteral("{//R}"), QStringLiteral("<//R>"));
    t = Replace(t, QStringLiteral("{///T}"), QStringLiteral("<///T>"));
    t = Replace(t, QStringLiteral("&x_;"), QStringLiteral("<"));
    t = Replace(t, QStringLiteral("&d_;"), QStringLiteral(">"));
    return t;
}

AccountCheck checkAccount(const StrArray &userInfo)
{
    if (userInfo.dims() != 2 || userInfo.rows() == 0 || userInfo.value(0, 0) == QLatin1String("null"))
        return AccountCheck::Unusable;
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
    if (sysInfo.dims() != 2 || sysInfo.rows() == 0 || sysInfo.value(0, 0) == QLatin1String("null"))
        return out;
    const auto on = [&sysInfo](int row) { return sysInfo.value(row, 1) == QLatin1String("1"); };
    const auto payload = [&sysInfo](int row) { return sysInfo.value(row, 2); };
    if (on(0))
        out.push_back({Announcement::Page, payload(0)});
    if (on(1)) {
        out.push_back({Announcement::EndProgram, payload(1)});
        return out;
    }
    if (on(2))
        out.push_back({Announcement::Message, payload(2)});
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
    if (InStr(description, QStringLiteral("WSDLReader")) > 0) {
        f.netError = true;
    } else if (InStr(vb::LCase(description), QStringLiteral("connection time out")) > 0) {
        f.message = QStringLiteral("抱歉，网络繁忙，请稍后再重新登录...");
    } else {
        f.message = QStringLiteral("错误:") + QString::number(number) + description +
                    QStringLiteral("\r\r") + QStringLiteral("遇到错误，请您稍后再重新登录...");
    }
    return f;
}

} // namespace shell::login
