// The sign-up's rules without its window: the numbered fault list, the province and city lists
// shipped with the program, the arguments and signature of the request, and the answer words.
#include "shell/signup.h"

#include "core/globals.h"
#include "core/md5.h"
#include "core/paths.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>

using namespace shell::signup;
using testsupport::show;

namespace {

// Every fault list starts with this header. The length fault follows it directly, but any other
// fault gets one more \r first, so a list that starts elsewhere reads \r\r\r1.
const QString kHeader = QStringLiteral("您的注册信息有以下方面需要修改才能继续提交：\r\r");
// The code the typed key is compared with; valid() types ab3K, which differs only in case and
// passes.
const QString kCode = QStringLiteral("aB3k");

// Inputs that pass every check.
Inputs valid()
{
    Inputs in;
    in.userName = QStringLiteral("Shopkeeper1");
    in.password1 = in.password2 = QStringLiteral("secret12");
    in.question = questions().at(0);
    in.answer = QStringLiteral("my film");
    in.email = QStringLiteral("shop@example.com");
    in.year = QStringLiteral("1985");
    in.month = QStringLiteral("06");
    in.day = QStringLiteral("15");
    in.province = QStringLiteral("浙江");
    in.city = QStringLiteral("杭州");
    in.female = true;
    in.shopType = QStringLiteral("鞋类");
    // Index 1 is what becomes code S1 in the request; month 06 and day 15 give 1985-06-15.
    in.shopTypeIndex = 1;
    in.agreed = true;
    in.typedKey = QStringLiteral("ab3K");
    return in;
}

// Copies the shipped province and city files into a fresh data folder before each test.
class SignupRulesTest : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        QDir().mkpath(core::paths::dataDir());
        for (const char *f : {"SF.dat", "CS.dat"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(SHELL_DATA_DIR "/") + QLatin1String(f),
                                    core::paths::dataDir() + QLatin1Char('/') + QLatin1String(f)));
    }
};

} // namespace

TEST_F(SignupRulesTest, EmptyInputsListEveryFaultInOrder)
{
    Inputs in;
    // Month and day take the window's defaults, so no date fault joins the list; the eight faults
    // appear in check order.
    in.month = QStringLiteral("01");
    in.day = QStringLiteral("01");
    EXPECT_EQ(faultList(in, kCode),
              kHeader + QStringLiteral("1、会员名的长度必须大于4位；\r2、密码的位数必须在6-16个字符之间；\r"
                                       "3、忘记密码的提示问题不能为空；\r4、忘记密码的问题答案必须大于或等于2个字符；\r"
                                       "5、电子邮箱不能为空；\r6、出生日期的年份填写错误(必须是4位数的数字)；\r"
                                       "7、网店类型不能为空；\r8、验证字符与图片中的文字不相符。"));
    // Inputs without a fault give an empty string, not the header alone.
    EXPECT_EQ(faultList(valid(), kCode), QString());
}

TEST_F(SignupRulesTest, NameRules)
{
    const QString len = QStringLiteral("、会员名的长度必须大于4位");
    const QString first = QStringLiteral("、会员名的起始字符必须是字母或汉字");
    const QString chars = QStringLiteral("、会员名只能由小写字母a~z、数字0~9、下划线或汉字组成");
    const QString brand = QStringLiteral("、会员名不能同时包含“orv”和“ane”");
    const QString pieces = QStringLiteral("、会员名不能同时包含“thal”字和“drin”字");
    const QString xiaoEr = QStringLiteral("、会员名不能同时包含“小”字和“二”字");
    const QString product = QStringLiteral("、会员名不能包含“thaldrin”");
    const QString brandNet = QStringLiteral("、会员名不能包含“orv网”");
    // Length counts bytes of the trimmed name, a Chinese character counting two, so 中 fails and 中文
    // passes. An empty name reports only the length fault. A character fault is listed once
    // however many bad characters appear. A_b9中 passes despite its upper-case letter. The pair
    // checks match exact case, and one name can collect several faults, numbered in check order.
    const struct {
        QString name;
        QStringList faults;
    } cases[] = {
        {QStringLiteral("abcd"), {}},
        {QStringLiteral("中"), {len}},            // 2 bytes
        {QStringLiteral("中文"), {}},             // 4 bytes
        {QStringLiteral("  ab  "), {len}},        // trimmed first
        {QString(), {len}},                       // nothing more to examine
        {QStringLiteral("_abc"), {first}},
        {QStringLiteral("9abc"), {first}},
        {QStringLiteral("a-b-c-d"), {chars}},     // reported once
        {QStringLiteral("ab cd"), {chars}},
        {QStringLiteral("A_b9中"), {}},
        {QStringLiteral("xorvyane"), {brand}},
        {QStringLiteral("xorvANE"), {}},          // exact case
        {QStringLiteral("xthalydrin"), {pieces}},
        {QStringLiteral("mythaldrin"), {pieces, product}},
        {QStringLiteral("小二abc"), {xiaoEr}},
        {QStringLiteral("orv网店"), {brandNet}},
        {QStringLiteral("-orvane"), {first, chars, brand}},
    };
    // Each case changes only the name of otherwise valid inputs.
    for (const auto &c : cases) {
        Inputs in = valid();
        in.userName = c.name;
        QString expected;
        for (int i = 0; i < c.faults.size(); ++i)
            expected += QStringLiteral("\r") + QString::number(i + 1) + c.faults[i] + (i + 1 < c.faults.size() ? "；" : "。");
        if (!expected.isEmpty()) {
            // Only the length fault stands right behind the header's two carriage returns.
            if (c.faults.first() == len)
                expected.remove(0, 1);
            expected = kHeader + expected;
        }
        EXPECT_EQ(faultList(in, kCode), expected) << show(c.name);
    }
}

TEST_F(SignupRulesTest, OtherChecks)
{
    // Each case breaks one rule of valid(). Password length counts spaces (" 1234 " is six), and
    // the repeat comparison is case-sensitive. The answer and e-mail are trimmed first. A year
    // must be four digits beginning 19 or 20, the date must exist (29 February 2000 does), and the
    // typed code is trimmed and compared without case.
    const struct {
        const char *what;
        std::function<void(Inputs &)> change;
        QString fault; // "" when the inputs pass
    } cases[] = {
        {"short password", [](Inputs &i) { i.password1 = i.password2 = "12345"; }, "、密码的位数必须在6-16个字符之间"},
        {"long password", [](Inputs &i) { i.password1 = i.password2 = QString(17, 'x'); }, "、密码的位数必须在6-16个字符之间"},
        {"padded password", [](Inputs &i) { i.password1 = i.password2 = " 1234 "; }, ""},
        {"repetition", [](Inputs &i) { i.password2 = "Secret12"; }, "、密码与重复密码必须相符"},
        {"short answer", [](Inputs &i) { i.answer = " a "; }, "、忘记密码的问题答案必须大于或等于2个字符"},
        {"no e-mail", [](Inputs &i) { i.email = "  "; }, "、电子邮箱不能为空"},
        {"no dot", [](Inputs &i) { i.email = "a@b"; }, "、电子邮箱格式不对"},
        {"no at", [](Inputs &i) { i.email = "a.b"; }, "、电子邮箱格式不对"},
        {"three-digit year", [](Inputs &i) { i.year = "198"; }, "、出生日期的年份填写错误(必须是4位数的数字)"},
        {"letters in year", [](Inputs &i) { i.year = "19a0"; }, "、出生日期的年份填写错误(必须是4位数的数字)"},
        {"1899", [](Inputs &i) { i.year = "1899"; }, "、出生年份的头两位数必须是“19”或“20”"},
        {"30 February", [](Inputs &i) { i.month = "02"; i.day = "30"; }, "、出生日期不是一个有效的日期(例如某些月分是没有31日的)"},
        {"29 February 2000", [](Inputs &i) { i.year = "2000"; i.month = "02"; i.day = "29"; }, ""},
        {"no shop type", [](Inputs &i) { i.shopType = ""; }, "、网店类型不能为空"},
        {"code in upper case", [](Inputs &i) { i.typedKey = " AB3K "; }, ""},
        {"code in lower case", [](Inputs &i) { i.typedKey = "ab3k"; }, ""},
        {"wrong code", [](Inputs &i) { i.typedKey = "ab3x"; }, "、验证字符与图片中的文字不相符"},
    };
    for (const auto &c : cases) {
        Inputs in = valid();
        c.change(in);
        // A single fault carries the extra \r, since the name is valid.
        const QString expected = c.fault.isEmpty() ? QString() : kHeader + "\r1" + c.fault + "。";
        EXPECT_EQ(faultList(in, kCode), expected) << c.what;
    }
    // Several faults are numbered in the order of the checks.
    Inputs in = valid();
    in.email = "a@b";
    in.password2 = "other";
    // The repeat check runs before the e-mail check, so it is numbered 1.
    EXPECT_EQ(faultList(in, kCode), kHeader + "\r1、密码与重复密码必须相符；\r2、电子邮箱格式不对。");
}

TEST_F(SignupRulesTest, YearBoxRefusesWhatIsNotANumber)
{
    // Empty and all-digit text are accepted; any non-digit character is refused.
    EXPECT_FALSE(yearRefused(""));
    EXPECT_FALSE(yearRefused("19"));
    EXPECT_TRUE(yearRefused("19a"));
    EXPECT_TRUE(yearRefused("a"));
}

TEST_F(SignupRulesTest, ShippedProvinceAndCityLists)
{
    const QStringList provinces = provinceNames();
    // The shipped list has 34 provinces with 北京 first; 浙江's code 33 is the prefix of its city code
    // 3301.
    EXPECT_EQ(provinces.size(), 34);
    EXPECT_EQ(provinces.first(), QStringLiteral("北京"));
    EXPECT_TRUE(provinces.contains(QStringLiteral("浙江")));
    EXPECT_EQ(provinceCode("浙江"), "33");
    const QStringList cities = cityNames("浙江");
    EXPECT_EQ(cities.size(), 11);
    EXPECT_EQ(cities.first(), QStringLiteral("杭州"));
    EXPECT_FALSE(cities.last().isEmpty()); // no trailing empty entry
    EXPECT_EQ(cityCode("杭州", "33"), "3301");
    // Every region has cities.
    for (const QString &p : provinces)
        EXPECT_FALSE(cityNames(p).isEmpty()) << show(p);
    // A city is found only under its own province: 海南 is a province and a prefecture of 青海.
    EXPECT_EQ(cityCode("海南", provinceCode("青海")), "6325");
    EXPECT_EQ(cityCode("海南", provinceCode("海南")), "");
    EXPECT_EQ(cityCode("海口", "33"), "");
    // Empty names give empty results, not an error.
    EXPECT_EQ(provinceCode(""), "");
    EXPECT_TRUE(cityNames("").isEmpty());

    // A damaged list offers nothing; a missing one neither.
    testsupport::writeBytes(core::paths::dataDir() + "/CS.dat", testsupport::randomBytes(64, 7));
    // A city file of random bytes yields no cities and no codes; without SF.dat there are no
    // provinces or province codes either.
    EXPECT_TRUE(cityNames("浙江").isEmpty());
    EXPECT_EQ(cityCode("杭州", "33"), "");
    QFile::remove(core::paths::dataDir() + "/SF.dat");
    EXPECT_TRUE(provinceNames().isEmpty());
    EXPECT_EQ(provinceCode("浙江"), "");
}

TEST_F(SignupRulesTest, RequestArgumentsAndSignature)
{
    Inputs in = valid();
    // Padded fields show which arguments are trimmed: the name is trimmed and lowered, while the
    // password (before hashing), the answer and the e-mail go as typed.
    in.userName = " ShopKeeper1 ";
    in.password1 = in.password2 = " pass word ";
    in.answer = " my film ";
    in.email = " shop@example.com ";
    in.shopType = "其他";
    // Index 17 maps to S99, unlike index 1 (S1) and index 0 (S0).
    in.shopTypeIndex = 17;
    in.female = false;
    const Prepared p = prepare(in);
    ASSERT_EQ(p.refusal, QString());
    const QString serial = QString::number(qint32(2468013579u));
    const QStringList first16{
        "shopkeeper1", core::MD5Hex(" pass word ", 32), questions().at(0), " my film ", "1985-06-15",
        " shop@example.com ", "浙江", "33", "杭州", "3301", "男", "1", "其他", "S99", "192.0.2.10", serial,
    };
    // 19 arguments: the 16 signed fields, the signature, then 3 and 5.3.
    ASSERT_EQ(p.arguments.size(), 19);
    EXPECT_EQ(p.arguments.mid(0, 16), first16);
    EXPECT_EQ(p.arguments[17], "3");
    EXPECT_EQ(p.arguments[18], "5.3");
    // Every space, also those inside the fields, becomes the joiner "37"; the name follows in
    // upper case; the signature is digits 8 to 26 of the digest.
    QString joined = first16.join(' ');
    joined.replace(' ', "37");
    EXPECT_EQ(p.arguments[16], core::MD5Hex(joined + "SHOPKEEPER1", 32).mid(7, 19));
    // signedTextOf rebuilds the space-joined text from the arguments, before spaces become 37.
    EXPECT_EQ(signedTextOf(p.arguments), first16.join(' '));

    in = valid();
    const Prepared female = prepare(in);
    // female true gives 女 with 0; false gave 男 with 1.
    EXPECT_EQ(female.arguments[10], "女");
    EXPECT_EQ(female.arguments[11], "0");
    EXPECT_EQ(female.arguments[13], "S1");
    EXPECT_EQ(shopTypeCode("服装", 0), "S0");
    // The mask keeps the first and last characters, spaces included, and stars the rest: secret
    // (six characters) gives s****t.
    EXPECT_EQ(maskedPassword("secret"), "s****t");
    EXPECT_EQ(maskedPassword(" ab "), " ** ");
}

TEST_F(SignupRulesTest, RefusalsBeforeTheCall)
{
    // Province and city must be found in the shipped lists, and the city under its own province
    // (海口 is not under 浙江). Reserved words are found regardless of case (Select) and anywhere in a
    // field (net user in the e-mail).
    const struct {
        const char *what;
        std::function<void(Inputs &)> change;
        QString refusal;
    } cases[] = {
        {"disagreed", [](Inputs &i) { i.agreed = false; }, "您必须无条件接收服务条款才能够注册为会员。"},
        {"no province", [](Inputs &i) { i.province = ""; }, "[错误:205]省份信息错误，请修正后再继续..."},
        {"unknown province", [](Inputs &i) { i.province = "火星"; }, "[错误:205]省份信息错误，请修正后再继续..."},
        {"no city", [](Inputs &i) { i.city = ""; }, "[错误:206]城市信息错误，请修正后再继续..."},
        {"city of another province", [](Inputs &i) { i.city = "海口"; }, "[错误:206]城市信息错误，请修正后再继续..."},
        {"select", [](Inputs &i) { i.answer = "please Select me"; }, "[错误:203]抱歉！注册信息中含有保留字符，请修正后再继续..."},
        {"net user", [](Inputs &i) { i.email = "net user@x.com"; }, "[错误:203]抱歉！注册信息中含有保留字符，请修正后再继续..."},
    };
    for (const auto &c : cases) {
        Inputs in = valid();
        c.change(in);
        const Prepared p = prepare(in);
        // A refusal leaves no arguments, so nothing is sent.
        EXPECT_EQ(p.refusal, c.refusal) << c.what;
        EXPECT_TRUE(p.arguments.isEmpty()) << c.what;
    }
}

TEST_F(SignupRulesTest, AnswerWords)
{
    // The OK word counts only at the very start, and there it wins over later words. Other words
    // are found anywhere, so x__Reg__OK__ followed by a DB error word is a DB error. Matching is
    // case-sensitive, and text without a known word is Unknown.
    const struct {
        QString answer;
        AnswerKind kind;
    } cases[] = {
        {"__Reg__OK__", AnswerKind::Ok},
        {"__Reg__OK__www7__Area__note", AnswerKind::Ok},
        {"__Reg__OK____Reg__False__", AnswerKind::Ok},
        {"x__Reg__OK__", AnswerKind::Unknown},
        {"x__Reg__OK____Reg__DB_Error__", AnswerKind::DbError},
        {"a__Reg__False__", AnswerKind::False},
        {"__Reg_Next_Hour__/15[1.2.3]", AnswerKind::NextHour},
        {"__Reg__Can_Not_Name__", AnswerKind::CanNotName},
        {"__Reg__Data_Error__", AnswerKind::DataError},
        {"__Reg__Data_NotSafe__", AnswerKind::NotSafe},
        {"__Reg__DB_Error__", AnswerKind::DbError},
        {"__Reg__Error0000__", AnswerKind::Error0000},
        {"", AnswerKind::Unknown},
        {"__reg__ok__", AnswerKind::Unknown},
    };
    for (const auto &c : cases)
        EXPECT_EQ(classifyAnswer(c.answer), c.kind) << show(c.answer);

    // The taken-name message quotes the name as passed, spaces included.
    EXPECT_EQ(answerMessage(AnswerKind::False, " Bob ", ""),
              "抱歉！会员名：“ Bob ”已经被注册，请重新输入新的会员名。\r\r注：本平台(kestrune.example)共享会员名，但会员名不在本平台下的各个软件中\r"
              "    通用，如：在“Thaldrin”或“Corvenna”中注册了会员名“ABCD”\r    则不能在“Kestrune”中再注册会员名“ABCD”。");
    // The hour in the message is the answer's text after its last slash up to [, and the address
    // comes from inside the brackets.
    EXPECT_EQ(answerMessage(AnswerKind::NextHour, "bob", "__Reg_Next_Hour__2026/01/02 15时[192.0.2.*]"),
              "非常抱歉！在当前的小时内(02 15时)已有IP地址前3段与您的IP(192.0.2.*)\r"
              "相同的用户进行了注册，为了防止暴力注册，本系统在此种情况下(每小时)只允许注册一位用户。\r"
              "请您在下一个整点开始后再注册或者断网重新拨号(更换IP地址)后再试，由此给您带来的不便，我们深表歉意！");
    EXPECT_EQ(answerMessage(AnswerKind::CanNotName, "Bob", ""), "抱歉！您不能注册会员名：“Bob”，请重新输入新的会员名。");

    // The note is what follows __Area__, or the text after the OK word when there is no Area
    // marker. In the third example both OK words and each a__Area__ go, leaving b c.
    EXPECT_EQ(noteOf("__Reg__OK__www7__Area__欢迎加入"), "欢迎加入");
    EXPECT_EQ(noteOf("__Reg__OK__只有说明"), "只有说明");
    EXPECT_EQ(noteOf("__Reg__OK__a__Area__b a__Area__c__Reg__OK__"), "b c");
    // The welcome ends with two \r and then the note.
    EXPECT_EQ(welcomeMessage("Bob", "secret", "n"),
              "新会员注册成功！欢迎 Bob 加入Kestrune的大家庭！\r\r请在返回登录界面后输入您的注册密码[s****t]登录本软件。\r\rn");

    // A time-out text maps to the busy message; any other failure, such as HTTP 500, maps to
    // reg0001.
    EXPECT_EQ(callFailureMessage("Connection Time Out (5000 ms)"), "抱歉，网络繁忙，请稍后再试...");
    EXPECT_EQ(callFailureMessage("HTTP 500"), "错误[reg0001]:抱歉！遇到意外错误，请您稍后再试...");
}
