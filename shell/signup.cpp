/*
 * Validates the sign-up form, resolves province and city codes from the installed tables, and
 * sends the Register3 request. faultList gathers every input fault into one numbered message.
 * submit runs prepare, which checks agreement, region codes and reserved characters and builds the
 * arguments with the signature appended. It then calls the registration service and maps the
 * answer word through classifyAnswer to a message and an Outcome. The window owns the controls;
 * this code shares the globals gUserName, gstrDomain and gstrVersion with the rest of the program.
 */
#include "shell/signup.h"

#include "core/folders.h"
#include "core/globals.h"
#include "core/machineid.h"
#include "core/md5.h"
#include "core/neterror.h"
#include "core/paths.h"
#include "core/recordtext.h"
#include "core/registration.h"
#include "core/tablestore.h"
#include "core/utilities.h"
#include "core/vb.h"
#include "core/webservice.h"
#include "platform/error.h"
#include "platform/gbk.h"
#include "platform/services.h"

#include <QDate>
#include <exception>

using vb::InStr;
using vb::Trim;

namespace shell::signup {
namespace {

// Line break of the multi-line messages; the fault list and the answer messages join their parts
// with it.
const QString cr = QStringLiteral("\r");

QString piece(const char16_t *p) { return QString::fromUtf16(p); }

// The region tables of the installation.
QString provinceFile() { return core::paths::app(QStringLiteral("\\Data\\SF.dat")); }
QString cityFile() { return core::paths::app(QStringLiteral("\\Data\\CS.dat")); }

// SelectRows, with a damaged file read as no match. The trailing empty row that SelectRows
// appends is dropped: it is no entry of the list.
QList<QStringList> selectRows(const QString &path, const QString &name, int field, const QString &value)
{
    QList<QStringList> rows;
    try {
        const StrArray t = core::SelectRows(path, name, field, value);
        if (core::IsNullTable(t))
            return rows;
        // The last row is the appended empty one, so a table of four rows yields three entries.
        for (qsizetype r = 0; r + 1 < t.rows(); ++r)
            rows << t.row(r);
    } catch (const platform::VbError &) {
        // A damaged list offers nothing, as a missing one does.
    }
    return rows;
}

// Character classes of the member name.
enum CharClass { Letter = 0, Wide = 1 };
// GetCharType types 4 and 5 make a name character forbidden; every other type passes the
// per-character test.
bool isOther(int type) { return type == 4 || type == 5; }

// InStr is 1-based, so a match at the very start returns 1 and counts; 0 means absent.
bool contains(const QString &text, const QString &part) { return InStr(text, part) > 0; }

// The maker's domain as the messages write it: without its leading dot.
QString domainText() { return gstrDomain.startsWith(QLatin1Char('.')) ? gstrDomain.mid(1) : gstrDomain; }

// Every sign-up message is an information box titled by titleText.
void message(const QString &text) { platform::MsgBox(text, platform::vbInformation, titleText()); }

// One success step: a failure is passed over so the remaining steps still run.
template <class F>
void step(F &&f)
{
    // Only VbError and standard exceptions are swallowed; any other exception type still escapes.
    try {
        f();
    } catch (const platform::VbError &) {
    } catch (const std::exception &) {
    }
}

} // namespace

QString titleText() { return QStringLiteral("提示"); }

const QStringList &questions()
{
    static const QStringList list{
        QStringLiteral("您最爱看的一部电影的名称是？"), QStringLiteral("您的第一辆自行车是什么牌子的？"),
        QStringLiteral("您最爱吃菜的菜名是？"),         QStringLiteral("您的高中班主任是谁？"),
        QStringLiteral("您的初中语文老师是谁？"),       QStringLiteral("您最爱读的一本书是？"),
        QStringLiteral("您最喜欢的一首歌是？"),         QStringLiteral("您的父亲或母亲的名字？"),
        QStringLiteral("您最喜欢的运动员是？"),         QStringLiteral("您的小学学校是什么校名？"),
        QStringLiteral("您的家乡是？"),
    };
    return list;
}

const QStringList &shopTypes()
{
    // The order matters because shopTypeCode sends "S" + index; "其他" is sent as S99 whatever its
    // position.
    static const QStringList list{
        QStringLiteral("服装"), QStringLiteral("鞋类"), QStringLiteral("化妆品"), QStringLiteral("手机"),
        QStringLiteral("IT硬件、数码"), QStringLiteral("IT软件、网站"), QStringLiteral("虚拟、点卡"),
        QStringLiteral("箱包"), QStringLiteral("家居"), QStringLiteral("家电"), QStringLiteral("配饰"),
        QStringLiteral("母婴"), QStringLiteral("食品"), QStringLiteral("图书"), QStringLiteral("文体"),
        QStringLiteral("服务"), QStringLiteral("杂货店"), QStringLiteral("其他"),
    };
    return list;
}

// ---- the inputs ----

QString faultList(const Inputs &in, const QString &captchaCode)
{
    QString list;
    int count = 0;
    // Each later fault is prefixed with a CR and its running number, so the second reads
    // "\r2、...；".
    auto fault = [&](const QString &text) {
        ++count;
        list += cr + QString::number(count) + text;
    };

    const QString name = Trim(in.userName);
    // Length counts GBK bytes, so a wide character counts two: "ab" (2 bytes) fails, "ab中" (4
    // bytes) passes.
    const bool lengthFault = platform::gbk::byteLength(name) < 4;
    if (lengthFault) {
        // The length fault is always the first one and stands without a leading CR.
        ++count;
        list += QString::number(count) + QStringLiteral("、会员名的长度必须大于4位；");
    }
    // An empty name gets only the length fault; the character tests need at least one character.
    if (!name.isEmpty()) {
        const int first = core::GetCharType(name.left(1));
        if (first != Letter && first != Wide)
            fault(QStringLiteral("、会员名的起始字符必须是字母或汉字；"));
        for (QChar c : name) {
            if (isOther(core::GetCharType(QString(c)))) {
                fault(QStringLiteral("、会员名只能由小写字母a~z、数字0~9、下划线或汉字组成；"));
                // One fault for the whole name, however many forbidden characters it holds.
                break;
            }
        }
    }
    // The name pieces are tested on the text as typed, not on the trimmed name.
    const QString typed = in.userName;
    const QString b1 = piece(kBrandFirst), b2 = piece(kBrandSecond);
    const QString p1 = piece(kProductFirst), p2 = piece(kProductSecond), pl = piece(kProductLast);
    if (contains(typed, b1) && contains(typed, b2))
        fault(QStringLiteral("、会员名不能同时包含“") + b1 + QStringLiteral("”和“") + b2 + QStringLiteral("”；"));
    if (contains(typed, p1) && contains(typed, p2))
        fault(QStringLiteral("、会员名不能同时包含“") + p1 + QStringLiteral("”字和“") + p2 + QStringLiteral("”字；"));
    if (contains(typed, QStringLiteral("小")) && contains(typed, QStringLiteral("二")))
        fault(QStringLiteral("、会员名不能同时包含“小”字和“二”字；"));
    if (contains(typed, pl))
        fault(QStringLiteral("、会员名不能包含“") + pl + QStringLiteral("”；"));
    if (contains(typed, b1 + QStringLiteral("网")))
        fault(QStringLiteral("、会员名不能包含“") + b1 + QStringLiteral("网”；"));

    // The password length is checked untrimmed, like the digest that prepare takes of the text as
    // typed.
    if (in.password1.size() < 6 || in.password1.size() > 16)
        fault(QStringLiteral("、密码的位数必须在6-16个字符之间；"));
    if (in.password2 != in.password1)
        fault(QStringLiteral("、密码与重复密码必须相符；"));
    if (Trim(in.question).isEmpty())
        fault(QStringLiteral("、忘记密码的提示问题不能为空；"));
    if (Trim(in.answer).size() < 2)
        fault(QStringLiteral("、忘记密码的问题答案必须大于或等于2个字符；"));
    const QString email = Trim(in.email);
    if (email.isEmpty())
        fault(QStringLiteral("、电子邮箱不能为空；"));
    else if (!contains(in.email, QStringLiteral("@")) || !contains(in.email, QStringLiteral(".")))
        fault(QStringLiteral("、电子邮箱格式不对；"));

    const QString year = Trim(in.year);
    // "19.5" passes IsNumeric and the four-character and "19" tests, and is then caught by toInt
    // in the date test.
    if (!vb::IsNumeric(in.year) || year.size() != 4) {
        fault(QStringLiteral("、出生日期的年份填写错误(必须是4位数的数字)；"));
    } else if (!year.startsWith(QLatin1String("19")) && !year.startsWith(QLatin1String("20"))) {
        fault(QStringLiteral("、出生年份的头两位数必须是“19”或“20”；"));
    } else {
        bool yOk = false, mOk = false, dOk = false;
        const int y = year.toInt(&yOk), m = in.month.toInt(&mOk), d = in.day.toInt(&dOk);
        // QDate rejects impossible days: 2001-02-29 is invalid, 2000-02-29 is valid.
        if (!yOk || !mOk || !dOk || !QDate(y, m, d).isValid())
            fault(QStringLiteral("、出生日期不是一个有效的日期(例如某些月分是没有31日的)；"));
    }
    if (Trim(in.shopType).isEmpty())
        fault(QStringLiteral("、网店类型不能为空；"));
    // Case-insensitive with the box trimmed: typing " ab3k" matches a picture code "AB3K".
    if (vb::LCase(Trim(in.typedKey)) != vb::LCase(captchaCode))
        fault(QStringLiteral("、验证字符与图片中的文字不相符；"));

    if (list.isEmpty())
        return list;
    // Every fault ends in "；", and chop drops the last one so that the closing "。" takes its
    // place.
    list.chop(1);
    return QStringLiteral("您的注册信息有以下方面需要修改才能继续提交：") + cr + cr + list + QStringLiteral("。");
}

// An empty box is allowed so the user can clear it; "19a" is refused and loses its last character.
bool yearRefused(const QString &text) { return !text.isEmpty() && !vb::IsNumeric(text); }

QString yearMessage() { return QStringLiteral("年份只能输入数字。"); }

// ---- the province and city lists ----

QStringList provinceNames()
{
    QStringList names;
    try {
        // Field 1 holds the province name; provinceCode reads the code from field 0 of the same
        // table.
        const StrArray t = core::ReadTableFile(provinceFile(), QStringLiteral("SF"));
        if (!core::IsNullTable(t))
            for (qsizetype r = 0; r < t.rows(); ++r)
                names << t(r, 1);
    } catch (const platform::VbError &) {
        // A damaged list offers nothing, as a missing one does.
    }
    return names;
}

QStringList cityNames(const QString &province)
{
    QStringList names;
    // Rows are matched on field 3, the province name, and field 2, the city name, is listed.
    for (const QStringList &row : selectRows(cityFile(), QStringLiteral("CS"), 3, province))
        names << row.value(2);
    return names;
}

QString provinceCode(const QString &province)
{
    const QList<QStringList> rows = selectRows(provinceFile(), QStringLiteral("SF"), 1, province);
    return rows.isEmpty() ? QString() : rows.first().value(0);
}

QString cityCode(const QString &city, const QString &provinceCode)
{
    // Several cities may share a name, so field 1 must equal the province code; the first such row
    // wins.
    for (const QStringList &row : selectRows(cityFile(), QStringLiteral("CS"), 2, city))
        if (row.value(1) == provinceCode)
            return row.value(0);
    return QString();
}

// ---- the request ----

QString shopTypeCode(const QString &shopType, int index)
{
    // The text is checked before the index: "其他" sits at index 17 yet is sent as S99, while "服装"
    // at index 0 gives S0.
    if (shopType == QStringLiteral("其他"))
        return QStringLiteral("S99");
    return QStringLiteral("S") + QString::number(index);
}

// Only the first sixteen arguments are signed; the signature, "3" and gstrVersion appended after
// them are not.
QString signedTextOf(const QStringList &arguments) { return arguments.mid(0, 16).join(QLatin1Char(' ')); }

QString maskedPassword(const QString &password)
{
    if (password.size() < 2)
        return password;
    // "secret" becomes "s****t"; a one-character password is shown as it is, and a two-character
    // one shows both characters with no stars.
    return password.left(1) + QString(password.size() - 2, QLatin1Char('*')) + password.right(1);
}

Prepared prepare(const Inputs &in)
{
    Prepared p;
    // The checks run in this order, and the first refusal returns at once with no arguments.
    if (!in.agreed) {
        p.refusal = QStringLiteral("您必须无条件接收服务条款才能够注册为会员。");
        return p;
    }
    const QString province = provinceCode(in.province);
    if (province.isEmpty()) {
        p.refusal = QStringLiteral("[错误:205]省份信息错误，请修正后再继续...");
        return p;
    }
    // The city is looked up under the province code, so a city name from another province is
    // refused.
    const QString city = cityCode(in.city, province);
    if (city.isEmpty()) {
        p.refusal = QStringLiteral("[错误:206]城市信息错误，请修正后再继续...");
        return p;
    }
    // The digest of the password as typed: the login and the password change take theirs of the
    // untrimmed text too, so a password with outer spaces still logs in.
    const QString digest = vb::LCase(core::MD5Hex(in.password1, 32));
    // The argument order is the Register3 protocol; the sex is sent both as text and as a code,
    // "女"/"0" or "男"/"1".
    QStringList a{
        vb::LCase(Trim(in.userName)),
        digest,
        in.question,
        in.answer,
        Trim(in.year) + QLatin1Char('-') + in.month + QLatin1Char('-') + in.day,
        in.email,
        in.province,
        province,
        in.city,
        city,
        in.female ? QStringLiteral("女") : QStringLiteral("男"),
        in.female ? QStringLiteral("0") : QStringLiteral("1"),
        in.shopType,
        shopTypeCode(in.shopType, in.shopTypeIndex),
        core::GetLocalIP(),
        QString::number(core::GetVolumeSerial(QStringLiteral("c:\\"))),
    };
    const QString signedText = signedTextOf(a);
    // The reserved-character test covers exactly the signed text, so the appended arguments are
    // not tested.
    if (!core::IsSafeText(signedText)) {
        p.refusal = QStringLiteral("[错误:203]抱歉！注册信息中含有保留字符，请修正后再继续...");
        return p;
    }
    // The signature takes the untrimmed name, while argument 1 holds the trimmed lower-case one;
    // 16 + 3 gives nineteen arguments.
    a << core::RegistrationSignature(signedText, in.userName) << QStringLiteral("3") << gstrVersion;
    p.arguments = a;
    return p;
}

AnswerKind classifyAnswer(const QString &answer)
{
    // Only a leading success word counts; failure words may appear anywhere, and the first word of
    // the table found wins.
    if (answer.left(11) == QLatin1String("__Reg__OK__"))
        return AnswerKind::Ok;
    const struct {
        const char *word;
        AnswerKind kind;
    } words[] = {
        {"__Reg__False__", AnswerKind::False},         {"__Reg_Next_Hour__", AnswerKind::NextHour},
        {"__Reg__Can_Not_Name__", AnswerKind::CanNotName}, {"__Reg__Data_Error__", AnswerKind::DataError},
        {"__Reg__Data_NotSafe__", AnswerKind::NotSafe}, {"__Reg__DB_Error__", AnswerKind::DbError},
        {"__Reg__Error0000__", AnswerKind::Error0000},
    };
    for (const auto &w : words)
        if (contains(answer, QLatin1String(w.word)))
            return w.kind;
    return AnswerKind::Unknown;
}

QString answerMessage(AnswerKind kind, const QString &typedName, const QString &answer)
{
    switch (kind) {
    case AnswerKind::False:
        return QStringLiteral("抱歉！会员名：“") + typedName + QStringLiteral("”已经被注册，请重新输入新的会员名。") + cr + cr +
               QStringLiteral("注：本平台(") + domainText() + QStringLiteral(")共享会员名，但会员名不在本平台下的各个软件中") + cr +
               QStringLiteral("    通用，如：在“Thaldrin”或“Corvenna”中注册了会员名“ABCD”") + cr +
               QStringLiteral("    则不能在“Kestrune”中再注册会员名“ABCD”。");
    case AnswerKind::NextHour:
        // The hour and the IP are the last texts between "/" and "[" and between "[" and "]" of
        // the answer.
        return QStringLiteral("非常抱歉！在当前的小时内(") + core::GetLastMidText(answer, QStringLiteral("/"), QStringLiteral("[")) +
               QStringLiteral(")已有IP地址前3段与您的IP(") + core::GetLastMidText(answer, QStringLiteral("["), QStringLiteral("]")) +
               QStringLiteral(")") + cr +
               QStringLiteral("相同的用户进行了注册，为了防止暴力注册，本系统在此种情况下(每小时)只允许注册一位用户。") + cr +
               QStringLiteral("请您在下一个整点开始后再注册或者断网重新拨号(更换IP地址)后再试，由此给您带来的不便，我们深表歉意！");
    case AnswerKind::CanNotName:
        return QStringLiteral("抱歉！您不能注册会员名：“") + typedName + QStringLiteral("”，请重新输入新的会员名。");
    case AnswerKind::DataError:
        return QStringLiteral("生成密钥失败，您可能无法在此台电脑上完成注册。");
    case AnswerKind::NotSafe:
        return QStringLiteral("您的注册销信息中含有对服务器操作的关键字（英文单词），请您检查修改后再继续。");
    case AnswerKind::DbError:
        return QStringLiteral("连接Kestrune网络数据库失败，请您稍后再试...");
    case AnswerKind::Error0000:
        return QStringLiteral("抱歉！遇到意外错误，请您在退出此界面后重新进行注册操作。");
    case AnswerKind::Ok:
    case AnswerKind::Unknown:
        break;
    }
    return QString();
}

QString noteOf(const QString &answer)
{
    const QString marker = QStringLiteral("__Area__");
    // The success word goes first, then the text before "__Area__" together with the marker, so
    // "X__Area__note" leaves "note".
    QString rest = vb::Replace(answer, QStringLiteral("__Reg__OK__"), QString());
    if (contains(rest, marker))
        rest = vb::Replace(rest, core::GetLeftText(rest, marker) + marker, QString());
    return rest;
}

QString welcomeMessage(const QString &typedName, const QString &password, const QString &note)
{
    return QStringLiteral("新会员注册成功！欢迎 ") + typedName + QStringLiteral(" 加入Kestrune的大家庭！") + cr + cr +
           QStringLiteral("请在返回登录界面后输入您的注册密码[") + maskedPassword(password) + QStringLiteral("]登录本软件。") + cr +
           cr + note;
}

QString callFailureMessage(const QString &description)
{
    if (core::isTimeOutFailure(description))
        return QStringLiteral("抱歉，网络繁忙，请稍后再试...");
    return QStringLiteral("错误[reg0001]:抱歉！遇到意外错误，请您稍后再试...");
}

Outcome submit(const Inputs &in, const std::function<void(bool)> &busy)
{
    const Prepared p = prepare(in);
    if (!p.refusal.isEmpty()) {
        message(p.refusal);
        return Outcome::Refused;
    }

    QList<platform::soap::Arg> arguments;
    for (const QString &a : p.arguments)
        arguments << a;
    QString answer;
    // busy(false) comes on both paths before any message box opens.
    busy(true);
    try {
        answer = core::callWebService(core::registrationServiceAddress(), QStringLiteral("Register3"), arguments);
    } catch (const platform::VbError &e) {
        busy(false);
        // An unreachable service shows the shared network-error window; other failures, time-outs
        // included, get a message box.
        if (core::isUnreachableFailure(e.description()))
            core::showNetError();
        else
            message(callFailureMessage(e.description()));
        return Outcome::Refused;
    }
    busy(false);

    const AnswerKind kind = classifyAnswer(answer);
    switch (kind) {
    case AnswerKind::Ok: {
        QString note;
        // Each success step runs even if an earlier one throws, so the welcome still shows when
        // folder creation fails.
        step([&] { note = noteOf(answer); });
        // gUserName gets the trimmed lower-case name, the same form sent as argument 1.
        step([&] { gUserName = vb::LCase(Trim(in.userName)); });
        step([] { core::CreateAppFolders(); });
        step([&] { message(welcomeMessage(in.userName, in.password1, note)); });
        return Outcome::Registered;
    }
    case AnswerKind::Unknown:
        // An answer with no known word is treated as a network fault, and the window stays.
        core::showNetError();
        return Outcome::Stays;
    case AnswerKind::False:
    case AnswerKind::CanNotName:
        message(answerMessage(kind, in.userName, answer));
        return Outcome::RetryName;
    case AnswerKind::Error0000:
        message(answerMessage(kind, in.userName, answer));
        return Outcome::Close;
    // For NextHour, DataError, NotSafe and DbError the message is shown and the inputs stay for
    // another try.
    default:
        message(answerMessage(kind, in.userName, answer));
        return Outcome::Stays;
    }
}

} // namespace shell::signup
