/*
 * Does the agent platform's work apart from its window. Each call to the platform service goes
 * through platformCall, which shows the caller's busy panel around callAgent and hides it before
 * the answer is judged, so any message from tell appears with the panel gone. Record queries,
 * shelving and saves send credentials() first; the template load sends its own three arguments.
 * Answers are checked against kOk or the kOkData prefix and unpacked into a StrArray, where a
 * first cell of "null" marks a table without records. The other functions turn template records
 * into grid rows, filter them by type code, and keep the edit panel's byte limits.
 */
#include "reseller/agentplatform.h"

#include "core/globals.h"
#include "core/vb.h"
#include "platform/gbk.h"
#include "platform/services.h"
#include "reseller/agentcalls.h"

#include <QDate>
#include <QRegularExpression>

namespace reseller {

namespace {

// A null BusyPanel is allowed, so a call can run with no panel at all.
void setBusy(const BusyPanel &busy, bool on)
{
    if (busy)
        busy(on);
}

// A call of the platform service behind the busy panel, hidden again before the answer is
// judged (also after a failure, which is told).
std::optional<QString> platformCall(const QString &operation, const QList<platform::soap::Arg> &args, const BusyPanel &busy)
{
    setBusy(busy, true);
    // An empty optional means the call failed; every caller here returns at once on it and adds no
    // message of its own.
    std::optional<QString> answer = callAgent(QString::fromUtf16(kPlatformService), operation, args);
    setBusy(busy, false);
    return answer;
}

// The member's and the agent's credentials, the first four arguments of the platform's calls.
QList<platform::soap::Arg> credentials()
{
    // The order matters: member name, cell (0, 5) of gstrUserInfo, then the agent's cells (0, 2)
    // and (0, 3), always as the first four arguments of the operation.
    return {gUserName, gstrUserInfo.value(0, 5), gstrAgentInfo.value(0, 2), gstrAgentInfo.value(0, 3)};
}

// Every message told from here uses the information icon and the kHint caption.
void tell(const QString &text) { platform::MsgBox(text, platform::vbInformation, kHint); }

// The date boxes' text form: a four-digit year, then a two-digit month and a two-digit day, with
// no separators.
const QString kDateBox = QStringLiteral("yyyyMMdd");

} // namespace

QString discountText(const QString &balance, const QString &rate)
{
    // Only the exact text "0" counts here; a balance such as "0.00" goes on to the rate.
    if (balance == QLatin1String("0"))
        return QStringLiteral("0");
    // Exact on the decimal text: "0.29" is 29 hundredths, not the binary 28.999...
    static const QRegularExpression decimal(QStringLiteral("^\\s*([+-]?)(\\d*)(?:\\.(\\d*))?\\s*$"));
    // Example: "0.29" captures sign "", whole "0" and fraction "29"; the fraction padded to "2900"
    // and cut to "29" gives 0 x 100 + 29 = 29. "1.5" gives "50" and 150, and "0.295" gives 29,
    // because the third decimal is dropped.
    const QRegularExpressionMatch m = decimal.match(rate);
    qint64 percent = 0;
    // A lone sign or point matches with both digit groups empty, so it falls to the Val branch
    // below.
    if (m.hasMatch() && (!m.captured(2).isEmpty() || !m.captured(3).isEmpty())) {
        const QString fraction = (m.captured(3) + QStringLiteral("00")).left(2);
        percent = m.captured(2).toLongLong() * 100 + fraction.toLongLong();
        if (m.captured(1) == QLatin1String("-"))
            percent = -percent;
    } else {
        // Text the pattern does not take, such as one with letters or a comma, goes through
        // vb::Val, and vb::Fix cuts the product toward zero.
        percent = qint64(vb::Fix(vb::Val(rate) * 100));
    }
    return QString::number(percent) + QStringLiteral("%");
}

// Cell (0, 2) of the agent record is the agent number the login filled in.
bool isDemoAgentLoggedIn() { return isDemoAgent(gstrAgentInfo.value(0, 2)); }

bool refuseDemoAgent(const QString &message)
{
    // For any other agent nothing is shown, and the caller goes on because the result is false.
    if (!isDemoAgentLoggedIn())
        return false;
    tell(message);
    return true;
}

// The function-local static is built on first use and lives until the program ends, so the
// reference it returns stays valid for every caller.
const RecordKind &rechargeRecords()
{
    static const RecordKind k{QStringLiteral("RechargeInfo"),
                              QStringLiteral("|^[   充 值 日 期   ]|>[ 充值额度 ]|>[ 预付款余额 ]|>[代理折扣]|<[        备       注        ]")};
    return k;
}

const RecordKind &chargeRecords()
{
    static const RecordKind k{QStringLiteral("ChargeInfo"),
                              QStringLiteral("|^[    扣 费 时 间    ]|<[    扣   费   类   型    ]|<[   买 家 名 称    ]|>[扣费额度]|>[预付款余额]")};
    return k;
}

DateRange defaultRecordRange(const QString &loginTime)
{
    // Only the part before the first space, the day, is read; the time of day is dropped.
    const QString day = vb::Trim(loginTime).section(QLatin1Char(' '), 0, 0);
    QDate date;
    // The dash form is tried first, then the slash form, each taking a month and day of one or two
    // digits.
    for (const QString &format : {QStringLiteral("yyyy-M-d"), QStringLiteral("yyyy/M/d")}) {
        date = QDate::fromString(day, format);
        if (date.isValid())
            break;
    }
    if (!date.isValid())
        return {};
    // The start is 30 days before the login day and the end is the login day itself. addDays
    // carries the count across month and year ends.
    return {date.addDays(-30).toString(kDateBox), date.toString(kDateBox)};
}

bool isBoxDate(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^\\d{8}$"));
    // The digit check comes first. Eight digits can still fail to be a date, for example with a
    // thirteenth month, and QDate::fromString rejects those.
    return digits.match(text).hasMatch() && QDate::fromString(text, kDateBox).isValid();
}

QString queryStart(const QString &box)
{
    // vb::Mid counts from 1, so on a box "yyyymmdd" it takes characters 5 and 6, the month, and
    // vb::Right takes the day. The text is not checked here; isBoxDate is the window's check.
    return vb::Left(box, 4) + QStringLiteral("-") + vb::Mid(box, 5, 2) + QStringLiteral("-") + vb::Right(box, 2) +
           QStringLiteral(" 00:00:00");
}

QString queryEnd(const QString &box)
{
    return vb::Left(box, 4) + QStringLiteral("-") + vb::Mid(box, 5, 2) + QStringLiteral("-") + vb::Right(box, 2) +
           QStringLiteral(" 23:59:59");
}

std::optional<StrArray> queryRecords(const RecordKind &kind, const QString &startBox, const QString &endBox,
                                     const BusyPanel &busy)
{
    // The demo agent is refused before any call, so no busy panel shows for it.
    if (refuseDemoAgent(kDemoRefusal))
        return std::nullopt;
    QList<platform::soap::Arg> args = credentials();
    args << queryStart(startBox) << queryEnd(endBox);
    const std::optional<QString> answer = platformCall(kind.operation, args, busy);
    if (!answer)
        return std::nullopt;
    // Any answer that does not begin with kOkData, such as a refusal code, is told as unexpected,
    // and the grid keeps its rows.
    if (!startsWithPrefix(*answer, kOkData)) {
        tell(kUnexpected);
        return std::nullopt;
    }
    // The operation's name is also the table's name inside the answer.
    const StrArray table = unpackTable(*answer, kOkData, kind.operation);
    if (table.value(0, 0) == QLatin1String("null"))
        return StrArray(); // no records: the grid shows none rather than the last query's
    return table;
}

QStringList templateFilterItems()
{
    // The item's index is the filter code: index 0 ("所有模板") is "0", which filteredTemplates reads
    // as all, and indexes 1 to 4 are the type codes.
    return {QStringLiteral("所有模板"), templateTypeText(QStringLiteral("1")), templateTypeText(QStringLiteral("2")),
            templateTypeText(QStringLiteral("3")), templateTypeText(QStringLiteral("4"))};
}

QString templateTypeText(const QString &code)
{
    if (code == QLatin1String("1"))
        return QStringLiteral("店铺首页模板(电脑端)");
    if (code == QLatin1String("2"))
        return QStringLiteral("店铺首页模板(手机端)");
    if (code == QLatin1String("3"))
        return QStringLiteral("宝贝详情页模板(电脑端)");
    if (code == QLatin1String("4"))
        return QStringLiteral("宝贝详情页模板(手机端)");
    // An unknown code leaves the grid's type column empty.
    return QString();
}

QStringList templateRow(const StrArray &info, qsizetype record)
{
    const auto f = [&](int field) { return info.value(record, field); };
    // Only field 5 equal to "0" counts as taken off the shelf; any other value shows as on sale.
    const bool off = f(5) == QLatin1String("0");
    // Column 0 stays empty; column 1 is the type text; columns 2 to 5 are fields 1 to 4; column 6
    // is the status. Column 7 offers 上架 only when the template is off the shelf, and column 8
    // offers 下架 only when it is on sale. The window reads an empty action cell as an action that
    // does not apply.
    QStringList row{QString(),
                    templateTypeText(f(0)),
                    f(1),
                    f(2),
                    f(3),
                    f(4),
                    off ? QStringLiteral("已下架") : QStringLiteral("在售中"),
                    off ? QStringLiteral("上架") : QString(),
                    off ? QString() : QStringLiteral("下架"),
                    QStringLiteral("修改"),
                    QStringLiteral("删除")};
    // Fields 6 to 10 follow in columns 11 to 15, so every row has 16 cells.
    for (int field = 6; field <= 10; ++field)
        row << f(field);
    return row;
}

std::vector<qsizetype> filteredTemplates(const StrArray &info, const QString &filter)
{
    std::vector<qsizetype> out;
    for (qsizetype r = 0; r < info.rows(); ++r)
        if (filter == QLatin1String("0") || info.value(r, 0) == filter)
            out.push_back(r);
    return out;
}

// Example: 3 records give max(4, 25) = 25 rows, and 30 records give 31.
int templateGridRows(qsizetype records) { return int(std::max<qsizetype>(records + 1, kTemplateMinRows)); }

std::optional<StrArray> loadTemplates(const BusyPanel &busy)
{
    // This call does not use credentials(). Its order is agent cell (0, 2), agent cell (0, 3),
    // then the member name.
    const std::optional<QString> answer = platformCall(
        QStringLiteral("GetMBInfo2"), {gstrAgentInfo.value(0, 2), gstrAgentInfo.value(0, 3), gUserName}, busy);
    if (!answer)
        return std::nullopt;
    if (!startsWithPrefix(*answer, kOkData)) {
        tell(QStringLiteral("抱歉！遇到意外错误，模板信息调入失败。请您稍后再试..."));
        return std::nullopt;
    }
    const StrArray table = unpackTable(*answer, kOkData, QStringLiteral("MBInfo"));
    // The "null" table is still returned after the message, so the window marks the list as loaded
    // and does not ask again.
    if (table.value(0, 0) == QLatin1String("null"))
        tell(QStringLiteral("您还没有上传模板哦，上传您的模板后就可以在此处管理您的模板了哈！"));
    return table;
}

QString demoActionMessage(ShelfAction action)
{
    switch (action) {
    case ShelfAction::On:
        // Delete breaks out of the switch to the shared return below it, so every enumerator
        // yields a message.
        return QStringLiteral("您使用的是测试用的代理号“izduq92531”，无法进行上架操作。");
    case ShelfAction::Off:
        return QStringLiteral("您使用的是测试用的代理号“izduq92531”，无法进行下架操作。");
    case ShelfAction::Delete:
        break;
    }
    return QStringLiteral("您使用的是测试用的代理号“izduq92531”，无法进行删除操作。");
}

bool shelveTemplate(const QString &number, ShelfAction action, const BusyPanel &busy)
{
    // The operation takes "1" for on the shelf, "0" for off and "2" for delete, sent after the
    // template number.
    const QString code = action == ShelfAction::On    ? QStringLiteral("1")
                         : action == ShelfAction::Off ? QStringLiteral("0")
                                                      : QStringLiteral("2");
    QList<platform::soap::Arg> args = credentials();
    args << number << code;
    const std::optional<QString> answer = platformCall(QStringLiteral("MBShelves"), args, busy);
    if (!answer)
        return false;
    // Only the exact kOk answer counts as done; any other text is told as a failure.
    if (*answer == kOk)
        return true;
    tell(kActionFailed);
    return false;
}

EditResult saveTemplate(const TemplateEdit &edit, const BusyPanel &busy)
{
    QList<platform::soap::Arg> args = credentials();
    // The template number goes as it is; the six texts are trimmed, so spaces at their ends never
    // reach the platform.
    args << edit.number << vb::Trim(edit.name) << vb::Trim(edit.price) << vb::Trim(edit.marketLink)
         << vb::Trim(edit.paipaiLink) << vb::Trim(edit.description) << vb::Trim(edit.shops);
    const std::optional<QString> answer = platformCall(QStringLiteral("EditMB"), args, busy);
    if (!answer)
        return EditResult::Failed;
    if (*answer == kOk)
        return EditResult::Saved;
    // "Error_0005" is the only refusal told with its own text; the caller keeps the panel open so
    // the price can be corrected.
    if (*answer == QLatin1String("Error_0005")) {
        tell(QStringLiteral("错误：模板的价格低于限定价格，修改失败！"));
        return EditResult::PriceTooLow;
    }
    tell(kActionFailed);
    return EditResult::Failed;
}

const ByteLimit &byteLimit(EditField field)
{
    // The rows follow EditField's order (Name, MarketLink, PaipaiLink, Description, Shops),
    // because the enum's value is the index.
    static const ByteLimit limits[] = {
        {20, QStringLiteral("错误：模板名称的文字长度限定在20字节内，将截断超出的部分。")},
        {150, QStringLiteral("错误：淘宝链接的文字长度限定在150字节内，将截断超出的部分。")},
        {150, QStringLiteral("错误：拍拍链接的文字长度限定在150字节内，将截断超出的部分。")},
        {300, QStringLiteral("错误：模板描述的文字长度限定在300字节内，将截断超出的部分。")},
        {200, QStringLiteral("错误：适用店铺的文字长度限定在200字节内，将截断超出的部分。")},
    };
    return limits[int(field)];
}

std::optional<QString> cutToLimit(const QString &text, int bytes)
{
    // The text is trimmed first, so spaces at its ends cost no bytes and are also gone from the
    // returned text.
    QString t = vb::Trim(text);
    if (platform::gbk::byteLength(t) <= bytes)
        return std::nullopt;
    // Example: a limit of 20 and a trimmed name of 11 characters at two GBK bytes each is 22
    // bytes; one chop leaves 20, which fits.
    while (platform::gbk::byteLength(t) > bytes)
        t.chop(1);
    return t;
}

// An empty or blank text does not read as a number.
bool isPrice(const QString &text) { return vb::IsNumeric(vb::Trim(text)); }

} // namespace reseller
