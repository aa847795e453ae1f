/*
 * Checks, submits and queries the agent application through callAgent, and turns the AgentInfo
 * table into what the window shows. Every path that answers nothing has already told the user,
 * either by a message box here or by callAgent's failure report. Callers therefore act only on a
 * returned table. Both calls send field 5 of gstrUserInfo row 0 together with the user name.
 */
#include "reseller/agentapplication.h"

#include "core/globals.h"
#include "core/machineid.h"
#include "core/vb.h"
#include "platform/services.h"
#include "reseller/agentcalls.h"

namespace reseller {

namespace {

const QString kCr = QStringLiteral("\r");

// Shown after a stored submission, and for a status-0 application when shown from a status query;
// it includes the demo agent's login.
QString storedMessage()
{
    return QStringLiteral("您的申请信息已经成功提交，请您耐心等待我们的审核。") + kCr + kCr +
           QStringLiteral("在审核通过之前您可以用代理号：izduq92531，密码：908172 登录试用代理平台。");
}

void tell(const QString &text) { platform::MsgBox(text, platform::vbInformation, kHint); }

} // namespace

QString applicationProblem(const ApplicationForm &form)
{
    // Every field is checked trimmed, so spaces alone count as empty. Whichever field is blank,
    // the same message is given.
    for (const QString *field : {&form.shopUrl, &form.wangWang, &form.qq, &form.showUrl, &form.email, &form.aboutMe})
        if (vb::Trim(*field).isEmpty())
            return QStringLiteral("申请信息未填写完整，每一项都是必填项，请您填写完整后再提交。");
    // The only check is for an '@' anywhere in the text, so "a@" passes.
    if (!form.email.contains(QLatin1Char('@')))
        return QStringLiteral("E-mail 格式错误，请您修正后再提交。");
    return QString();
}

std::optional<StrArray> submitApplication(const ApplicationForm &form)
{
    // The machine code is built from drive C's volume serial written as a decimal string.
    const QString machineCode = core::MakeMachineCode(QString::number(core::GetVolumeSerial(QStringLiteral("c:\\"))));
    const std::optional<QString> answer =
        callAgent(QString::fromUtf16(kLoginService), QStringLiteral("RegAgent"),
                  {gUserName, gstrUserInfo.value(0, 5), vb::Trim(form.shopUrl), vb::Trim(form.wangWang),
                   vb::Trim(form.showUrl), vb::Trim(form.qq), form.email, form.aboutMe, core::GetLocalIP(), machineCode,
                   gstrVersion});
    if (!answer)
        return std::nullopt;
    // Exactly kOk, with nothing after it, means the application was stored. That is told here and
    // nothing is answered, since there is no table to show.
    if (*answer == kOk) {
        tell(storedMessage());
        return std::nullopt;
    }
    // An existing application comes back as kExists followed by its table. A "null" first cell
    // means the table was missing, and that falls through to the unexpected-answer message.
    if (startsWithPrefix(*answer, kExists)) {
        const StrArray info = unpackTable(*answer, kExists, QStringLiteral("AgentInfo"));
        if (info.value(0, 0) != QLatin1String("null"))
            return info;
    }
    // A missing table, and answers the service does not define.
    tell(kUnexpected);
    return std::nullopt;
}

std::optional<StrArray> queryApplication()
{
    const std::optional<QString> answer = callAgent(QString::fromUtf16(kLoginService), QStringLiteral("ViewAgent"),
                                                    {gUserName, gstrUserInfo.value(0, 5)});
    if (!answer)
        return std::nullopt;
    // kOk is matched as a prefix here, whereas submitApplication compares the whole answer with
    // it.
    if (startsWithPrefix(*answer, kOk)) {
        const StrArray info = unpackTable(*answer, kOk, QStringLiteral("AgentInfo"));
        if (info.value(0, 0) != QLatin1String("null"))
            return info;
        // A success without the table: told as any answer the service does not define.
    }
    // A success without a table also reaches this point; it is not kOkNone, so it gets
    // kUnexpected.
    if (*answer == kOkNone)
        tell(QStringLiteral("您尚未提交代理申请信息。"));
    else
        tell(kUnexpected);
    return std::nullopt;
}

ApplicationView applicationView(const StrArray &agentInfo, ApplicationShown when)
{
    ApplicationView v;
    const QString status = agentInfo.value(0, 9);
    const QString resultReady = QStringLiteral("您已经提交过申请，请点击“确定”查看审批结果。");
    // The status comes from field 9. A status outside 0 to 4 leaves message and info empty, but
    // about and fields are still filled.
    if (status == QLatin1String("0")) {
        v.message = when == ApplicationShown::AfterSubmit ? QStringLiteral("您已经提交过申请，请您耐心等待我们的审批，谢谢！")
                                                          : storedMessage();
    } else if (status == QLatin1String("1") || status == QLatin1String("2")) {
        v.message = QStringLiteral("您已经提交过申请，并且已经通我们的审批，代理号及密码已经通旺旺或QQ发送给您，您若没有") + kCr + kCr +
                    QStringLiteral("收到，则请您通过您申请时填写的旺旺或QQ联系我们的客服旺旺或QQ索取。");
        v.info = QStringLiteral("您的申请已经被审批通过，代理号及密码已经通旺旺或QQ发送给您，您若没有") + kCr +
                 QStringLiteral("收到，则请您通过您申请时填写的旺旺或QQ联系我们的客服旺旺或QQ索取。");
    } else if (status == QLatin1String("3")) {
        v.message = resultReady;
        // Field 10 holds the reason, appended after its label.
        v.info = QStringLiteral("很抱歉！您提交的申请没有通过我们的审批。") + kCr + QStringLiteral("原因：") + agentInfo.value(0, 10);
    } else if (status == QLatin1String("4")) {
        v.message = resultReady;
        v.info = QStringLiteral("您的申请已经被审批通过，但您并没有在规定时间内登录代理平台，目前您的") + kCr +
                 QStringLiteral("代理号已被冻结，若想解冻则请您通过申请时填写的旺旺或QQ联系我们的客服") + kCr +
                 QStringLiteral("旺旺或QQ。");
    }
    // Field 6 goes into the submission line; fields 0 to 5 fill the boxes in table order.
    v.about = QStringLiteral("您已在 ") + agentInfo.value(0, 6) + QStringLiteral(" 提交如下的申请信息：");
    for (int i = 0; i < 6; ++i)
        v.fields << agentInfo.value(0, i);
    return v;
}

} // namespace reseller
