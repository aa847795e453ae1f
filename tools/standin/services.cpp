// The services the program calls: one line per operation (service, operation, parameter names
// in order, handler). An operation without a handler answers "" until a test sets its answer.
#include "core/registration.h"
#include "tools/standin/agents.h"
#include "tools/standin/bought_templates.h"
#include "tools/standin/picture_service.h"
#include "tools/standin/marketplace.h"
#include "tools/standin/state.h"
#include "tools/standin/website_service.h"

#include <QDateTime>

namespace standin {
namespace {

// The login answer of an account: its account row and an announcement table with every
// announcement off.
QString loginAnswer(const Account &a)
{
    QStringList row(25);
    row[0] = a.user;
    row[3] = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    row[5] = a.passwordMd5;
    row[6] = a.hostLabel;
    row[7] = QStringLiteral("0");
    row[10] = a.user;
    row[11] = a.userId;
    row[12] = a.siteLabel;
    row[14] = QStringLiteral("0");
    row[16] = a.product;
    row[24] = QStringLiteral("1.0");
    QList<QStringList> sysInfo;
    for (int i = 0; i < 5; ++i)
        sysInfo << QStringList{QString::number(i), QStringLiteral("0"), QString()};
    return QStringLiteral("__Login__OK__") + escapedTable(QStringLiteral("LoginBackInfo"), {row}, true)
        + escapedTable(QStringLiteral("SysInfo"), sysInfo, true);
}

// The signature a registration must carry: the first sixteen arguments joined with spaces,
// signed as the program signs them.
QString registrationSignature(const Call &c)
{
    return core::RegistrationSignature(c.values.mid(0, 16).join(QLatin1Char(' ')), c.arg(0));
}

// The user id of a new member: one above every id given so far (and above the demo account's).
QString nextUserId(const QList<Account> &accounts)
{
    qint64 last = Account().userId.toLongLong();
    for (const Account &a : accounts)
        last = std::max(last, a.userId.toLongLong());
    return QString::number(last + 1);
}

} // namespace

void installStandardServices(StandIn &s)
{
    StandIn *self = &s;
    installMarketplace(s);

    // Account service.
    s.addOperation(QStringLiteral("shopwebser001"), QStringLiteral("LoginSoft2"),
                   {"strUserName", "strPassword", "strIP", "strMachineCode", "strVersion", "strRandom"},
                   [self](const Call &c) {
                       const std::optional<Account> a = self->account(c.arg(0));
                       if (!a || loginDigest(a->passwordMd5) != c.arg(1))
                           return QStringLiteral("__Login__False__");
                       return loginAnswer(*a);
                   });
    s.addOperation(QStringLiteral("shopwebser001"), QStringLiteral("EditPsw"),
                   {"strUserName", "strOldPassword", "strNewPassword", "strServerName"},
                   [self](const Call &c) {
                       std::optional<Account> a = self->account(c.arg(0));
                       if (!a || a->passwordMd5 != c.arg(1) || c.arg(2).size() != 32)
                           return QStringLiteral("Error_0001");
                       a->passwordMd5 = c.arg(2);
                       // A change the state folder did not take is refused, as a failed store.
                       if (!self->addAccount(*a))
                           return QStringLiteral("Error_0001");
                       return QStringLiteral("OK_0001");
                   });

    // Registration service.
    s.addOperation(QStringLiteral("regser001"), QStringLiteral("Register3"),
                   {"strUserName", "strPassword", "strQuestion", "strAnswer", "strBirthday", "strEmail",
                    "strProvince", "strProvinceCode", "strCity", "strCityCode", "strSex", "strSexFlag",
                    "strShopType", "strShopTypeCode", "strIP", "strSerial", "strSign", "strSoftID", "strVersion"},
                   [self](const Call &c) {
                       const QString user = c.arg(0).trimmed().toLower();
                       if (user.isEmpty() || c.arg(1).size() != 32 || c.arg(16) != registrationSignature(c))
                           return QStringLiteral("__Reg__Data_Error__");
                       if (self->account(user))
                           return QStringLiteral("__Reg__False__");
                       Account a;
                       a.user = user;
                       a.passwordMd5 = c.arg(1);
                       a.product = c.arg(17);
                       a.userId = nextUserId(self->accounts());
                       // A member the state folder did not take is not signed up: the database's
                       // failure.
                       if (!self->addAccount(a))
                           return QStringLiteral("__Reg__DB_Error__");
                       // The area is the host label of the new account; no note follows.
                       return QStringLiteral("__Reg__OK__") + a.hostLabel + QStringLiteral("__Area__");
                   });

    // Picture service.
    s.addOperation(QStringLiteral("shopimgser001"), QStringLiteral("UploadFile03"),
                   {"strUserName", "strPassword", "strServerName", "strDirID", "strField2", "strField3", "strExt",
                    "strMemo", Param::bytes("bytFile")});
    s.addOperation(QStringLiteral("shopimgser001"), QStringLiteral("GetDirInfo"),
                   {"strUserName", "strPassword", "strServerName"});
    s.addOperation(QStringLiteral("shopimgser001"), QStringLiteral("GetDirFileInfo"),
                   {"strUserName", "strPassword", "strServerName", "strDirID"});
    s.addOperation(QStringLiteral("shopimgser001"), QStringLiteral("UploadFile02"),
                   {"strUserName", "strPassword", "strServerName", "strDirID", "strFileName", "strExt", "strFileURL",
                    Param::bytes("bytFile")});
    s.addOperation(QStringLiteral("shopimgser001"), QStringLiteral("DelFile"),
                   {"strUserName", "strPassword", "strServerName", "strDirID", "strFileNames"});
    // The second account service: the description of a picture-space file.
    s.addOperation(QStringLiteral("shopwebser002"), QStringLiteral("EditPicMemo"),
                   {"strUserName", "strPassword", "strServerName", "strDirID", "strFileName", "strMemo"});
    // The picture space behind UploadFile03, GetDirInfo, GetDirFileInfo, DelFile, UploadFile02
    // and EditPicMemo.
    installPictureService(s);

    // Website service.
    s.addOperation(QStringLiteral("shopwwwser001"), QStringLiteral("TestDomain"), {"strDomainName"},
                   [self](const Call &c) {
                       const QString name = c.arg(0).trimmed().toLower();
                       if (name.isEmpty())
                           return QStringLiteral("Error_0004");
                       for (const Account &a : self->accounts())
                           if (a.siteLabel == name)
                               return QStringLiteral("Error_0003");
                       return QStringLiteral("OK_0001");
                   });
    // The publishing service of the hosted sites.
    installWebsiteService(s);

    // Agent service: the templates users bought.
    installBoughtTemplates(s);
    // Agent service: agent login, applications and the agent host's pages.
    installAgents(s);
}

} // namespace standin
