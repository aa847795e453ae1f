/*
 * Fetches and reads the user's list of bought templates. FetchList calls the agent service's list
 * operation, and Interpret turns its reply into an Answer that is a table of rows, no table, or a
 * message to show. The caller passes FetchList's reply to Interpret. gridFormat and downloadPath
 * supply the grid's column format and the local file that a chosen template is downloaded to.
 */
#include "blocks/boughttemplates.h"

#include "core/globals.h"
#include "core/paths.h"
#include "core/recordtext.h"
#include "core/webservice.h"

namespace blocks::bought {

namespace {
// The maker's domain name as the messages name it.
const QString kMakerDomainName = QStringLiteral("kestrune.example");
} // namespace

QString FetchList()
{
    return core::callWebService(core::agentServiceAddress(QString::fromUtf16(kAgentService)),
                                QString::fromUtf16(kListOperation),
                                {gUserName, gstrUserInfo.value(0, 5), QStringLiteral("1"), gstrVersion});
}

Answer Interpret(const QString &answer)
{
    Answer a;
    if (core::isReplyOkWithData(answer)) {
        // Only the status prefix goes: the same letters inside the table are data.
        const QString text = core::UnescapeTerminators(answer.mid(8));
        // Any std::exception from parsing ends as NoTable with an empty table, so a malformed
        // table leaves the shown list as it is and does not reach the caller.
        try {
            a.table = core::GetTableFromText(text, QString::fromUtf16(kTable));
            // A table that parses but is null also counts as NoTable.
            a.kind = core::IsNullTable(a.table) ? Answer::NoTable : Answer::Table;
        } catch (const std::exception &) {
            a.table = StrArray();
            a.kind = Answer::NoTable;
        }
        return a;
    }
    // Every reply that is not a success with data becomes a Message. The three known status codes
    // each get their own text, two of them naming gUserName, and any other reply gets a general
    // text.
    a.kind = Answer::Message;
    if (answer == QLatin1String("Error_0002"))
        a.message = QStringLiteral("代理密码错误！请您输入正确的密码后再继续...");
    else if (answer == QLatin1String("Error_0005"))
        a.message = QStringLiteral("遇到错误：Kestrune用户数据库中不存在用户名为“") + gUserName + QStringLiteral("”的用户名。");
    else if (answer == QLatin1String("Error_0006"))
        a.message = QStringLiteral("遇到错误：用户名“") + gUserName + QStringLiteral("”不是Kestrune软件的注册用户，而是")
            + kMakerDomainName + QStringLiteral("旗下其他软件(如：Corvenna、Thaldrin等)的用户名。");
    else
        a.message = QStringLiteral("抱歉！遇到意外错误，请您稍后再继续...");
    return a;
}

QString gridFormat()
{
    return QStringLiteral("|<[                     店 铺 模 板 名 称                    ]|^[   购 买 日 期   ]|^[    模板开发者    ]");
}

// For the name "shop" this is the user's temporary folder joined with "shop.zxmb".
QString downloadPath(const QString &name)
{
    return core::paths::join(core::paths::userTempDir(gstrUserPath), name + QStringLiteral(".zxmb"));
}

} // namespace blocks::bought
