/*
 * Builds web-service addresses from a host label and a service name, passes calls on to the SOAP
 * layer, and sorts failures and answers. The account, picture and website addresses take their
 * label from the logged-in account's cell, so they need a login first. The default, registration
 * and agent addresses use fixed labels. A caller gets the answer from callWebService. On a thrown
 * VbError it tries showNetErrorIfUnreachable and then isTimeOutFailure. A good answer is read with
 * isReplyOk, isReplyOkWithData and replyData.
 */
#include "core/webservice.h"

#include "core/globals.h"
#include "core/neterror.h"
#include "core/vb.h"

namespace core {

QString serviceHostLabel(const QString &accountLabel, HostKind kind)
{
    const QString label = vb::LCase(accountLabel);
    switch (kind) {
    case HostKind::Account:
        return vb::Replace(label, QStringLiteral("www"), QStringLiteral("web"));
    case HostKind::Picture:
        return vb::Replace(label, QStringLiteral("www"), QStringLiteral("img"));
    case HostKind::Website:
        return label;
    }
    // Reached only for a value outside the three enumerators; it falls back to the lower-cased
    // label.
    return label;
}

QString serviceAddress(const QString &hostLabel, const QString &service)
{
    // No separator is added between the host label and gstrDomain.
    return QStringLiteral("http://") + hostLabel + gstrDomain + QStringLiteral("/services/") + service
        + QStringLiteral(".asmx?WSDL");
}

namespace {
QString accountLabel() { return gstrUserInfo(0, 6); }
} // namespace

QString accountServiceAddress(const QString &service)
{
    return serviceAddress(serviceHostLabel(accountLabel(), HostKind::Account), service);
}

QString pictureServiceAddress()
{
    return serviceAddress(serviceHostLabel(accountLabel(), HostKind::Picture), QString::fromUtf16(kPictureService));
}

QString websiteServiceAddress(const QString &service)
{
    return serviceAddress(serviceHostLabel(accountLabel(), HostKind::Website), service);
}

QString defaultAccountServiceAddress(const QString &service)
{
    return serviceAddress(QString::fromUtf16(kDefaultAccountHost), service);
}

QString registrationServiceAddress()
{
    return defaultAccountServiceAddress(QString::fromUtf16(kRegistrationService));
}

QString agentServiceAddress(const QString &service)
{
    return serviceAddress(QString::fromUtf16(kAgentHost), service);
}

QString callWebService(const QString &address, const QString &operation, const QList<platform::soap::Arg> &args)
{
    return platform::soap::callOperation(address, operation, args);
}

// This test is case-sensitive, unlike the time-out test, which lower-cases first.
bool isUnreachableFailure(const QString &description) { return description.contains(QLatin1String("WSDLReader")); }

bool isTimeOutFailure(const QString &description)
{
    return vb::LCase(description).contains(QLatin1String("connection time out"));
}

bool showNetErrorIfUnreachable(const platform::VbError &e)
{
    if (!isUnreachableFailure(e.description()))
        return false;
    showNetError();
    return true;
}

bool isReplyOk(const QString &answer) { return answer == QString::fromUtf16(kReplyOk); }

bool isReplyOkWithData(const QString &answer, Qt::CaseSensitivity cs)
{
    // Left gives at most eight characters, so the bare "OK_0001" (seven characters) never matches
    // here.
    return vb::Left(answer, 8).compare(QString::fromUtf16(kReplyOkData), cs) == 0;
}

// Starting at position 9 skips exactly the eight characters of "OK_0001_". An answer of eight
// characters or fewer gives "".
QString replyData(const QString &answer) { return vb::Mid(answer, 9); }

} // namespace core
