/*
 * Checks a sub-domain name against local rules and turns the website service's reply into messages
 * for the user. CheckDomainName gathers every problem into one numbered list. TestDomain asks the
 * service, and answerMessage maps its reply code to a message. emptyNameMessage and failedMessage
 * cover the cases around that call.
 */
#include "shell/domaincheck.h"

#include "core/globals.h"
#include "core/utilities.h"
#include "core/vb.h"
#include "core/webservice.h"
#include "platform/error.h"

#include <QStringList>

namespace shell::domain {

namespace {
const QChar kCR(u'\r');
} // namespace

QString CheckDomainName(const QString &name)
{
    // Lengths are plain sizes: a very long name is checked by the same rules as any other.
    const QString s = name.toLower().trimmed();
    QStringList problems;  // texts, each starting with "、"
    QList<bool> afterCR;   // whether the problem is preceded by a CR

    // add keeps the two lists the same length, which the numbering loop below relies on.
    auto add = [&](const QString &text, bool cr) {
        problems << text;
        afterCR << cr;
    };

    // Only one of length, www prefix or numbered prefix is reported, checked in that order.
    // "web123" gets the prefix problem because "123" is numeric; "webshop" passes this rule.
    if (s.size() < 4) {
        add(QStringLiteral("、域名的长度必须大于或等于4位；"), false);
    } else if (s.startsWith(QLatin1String("www"))) {
        add(QStringLiteral("、不能注册前三位字符是“www”的域名(因为有特殊用途)；"), false);
    } else {
        static const char *const prefixes[] = {"web", "wap", "img", "frm", "sys", "bbs"};
        for (const char *p : prefixes) {
            const QString prefix = QString::fromLatin1(p);
            if (s.startsWith(prefix) && vb::IsNumeric(s.mid(3))) {
                add(QStringLiteral("、不能注册前三位字符是“") + prefix +
                        QStringLiteral("”而后面紧跟着数字串的域名(因为有特殊用途)；"),
                    false);
                break;
            }
        }
    }

    for (qsizetype i = 0; i < s.size(); ++i) {
        const int type = core::GetCharType(s.mid(i, 1));
        // The first character whose type is neither 0 nor 2 adds the problem once and stops the
        // scan.
        if (type != 0 && type != 2) {
            add(QStringLiteral("、域名只能由字母a~z、数字0~9组成；"), true);
            break;
        }
    }

    if (s.contains(QLatin1String("orvane")))
        add(QStringLiteral("、域名不能包含“orvane”；"), true);

    if (problems.isEmpty())
        return QString();

    QString list;
    for (qsizetype i = 0; i < problems.size(); ++i) {
        if (afterCR[i])
            list += kCR;
        list += QString::number(i + 1) + problems[i];
    }
    // Every problem text ends in "；", so chop drops the last one and "。" closes the list. With two
    // problems, the second found after a CR, the list is "1" plus the first text, then a CR, then
    // "2" plus the second text ending in "。".
    list.chop(1);
    list += QStringLiteral("。");
    return QStringLiteral("您要注册的域名有以下方面需要修改才能成功注册：") + kCR + kCR + list;
}

QString emptyNameMessage()
{
    return QStringLiteral("错误：域名不能为空。请您先在域名输入框中输入您的域名后再试。");
}

QString answerMessage(const QString &answer, const QString &name)
{
    if (answer == QLatin1String("OK_0001"))
        return QStringLiteral("恭喜！恭喜！") + kCR + kCR + QStringLiteral("域名：www.") + name + gstrDomain +
               QStringLiteral(" 还没有被注册，您可以注册此域名。");
    if (answer == QLatin1String("Error_0001"))
        return QStringLiteral("抱歉！域名“") + name + QStringLiteral("”中包含系统关键字，不能被注册。");
    if (answer == QLatin1String("Error_0002"))
        return QStringLiteral("抱歉！您不能注册域名“") + name + QStringLiteral("”。");
    if (answer == QLatin1String("Error_0003"))
        return QStringLiteral("抱歉！域名“") + name + QStringLiteral("”已经被注册，您不能注册此域名。");
    // Any reply other than the four codes above gets the generic error text.
    return QStringLiteral("抱歉！遇到意外错误，请您稍后再试。");
}

QString failedMessage() { return QStringLiteral("错误:抱歉！遇到意外错误，请您稍后再试..."); }

Outcome TestDomain(const QString &name, QString &answer)
{
    try {
        answer = core::callWebService(core::websiteServiceAddress(), QStringLiteral("TestDomain"), {name});
    } catch (const platform::VbError &e) {
        // Only platform::VbError is caught. On either failure outcome the assignment never
        // happens, so answer keeps whatever it held.
        return core::showNetErrorIfUnreachable(e) ? Outcome::Unreachable : Outcome::Failed;
    }
    return Outcome::Answered;
}

} // namespace shell::domain
