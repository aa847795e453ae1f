#pragma once
// The one pattern by which the program reaches the maker's web services.
//
// Address: "http://" + host label + gstrDomain + "/services/" + service + ".asmx?WSDL".
// Host label: the account's label (cell 6 of gstrUserInfo), lower-cased, with every "www"
// replaced by "web" for the account services and by "img" for the picture service, unchanged
// for the website services; a fixed default account host for the registration (and a login
// with no label saved); a fixed agent host for the agent services.
//
// A call creates a client, reads the service description and calls one operation; failures
// come as platform::VbError. Callers apply the failure rule: a description containing
// "WSDLReader" opens the network-error window (showNetErrorIfUnreachable); the login-type
// callers then look for "connection time out"; everything else gets the caller's own message.
#include "platform/error.h"
#include "platform/soap.h"

#include <QList>
#include <QString>

namespace core {

// The maker's fixed host labels.
inline constexpr const char16_t *kDefaultAccountHost = u"web";
inline constexpr const char16_t *kAgentHost = u"agent";
// The template-catalogue host: shop templates, sub-templates and the material library's pages.
inline constexpr const char16_t *kCatalogueHost = u"mb";

// Service names.
inline constexpr const char16_t *kAccountService = u"shopwebser001";
inline constexpr const char16_t *kAccountService2 = u"shopwebser002";
inline constexpr const char16_t *kRegistrationService = u"regser001";
inline constexpr const char16_t *kPictureService = u"shopimgser001";
inline constexpr const char16_t *kWebsiteService = u"shopwwwser001";

enum class HostKind {
    Account, // lower-cased, "www" -> "web"
    Picture, // lower-cased, "www" -> "img"
    Website, // lower-cased only
};

// The host label of a service from an account label.
QString serviceHostLabel(const QString &accountLabel, HostKind kind);
// "http://" + host label + gstrDomain + "/services/" + service + ".asmx?WSDL"
QString serviceAddress(const QString &hostLabel, const QString &service);

// Addresses on the logged-in account's label (cell 6 of gstrUserInfo; error 9 before login).
QString accountServiceAddress(const QString &service = QString::fromUtf16(kAccountService));
QString pictureServiceAddress();
QString websiteServiceAddress(const QString &service = QString::fromUtf16(kWebsiteService));
// Addresses on the fixed hosts.
QString defaultAccountServiceAddress(const QString &service);
QString registrationServiceAddress();
QString agentServiceAddress(const QString &service);

// Calls one operation at the service address with its arguments in order; returns the answer
// or throws platform::VbError.
QString callWebService(const QString &address, const QString &operation, const QList<platform::soap::Arg> &args);

// The failure rule.
bool isUnreachableFailure(const QString &description); // contains "WSDLReader", exactly so
bool isTimeOutFailure(const QString &description);     // lower-cased, contains "connection time out"
// Step 1 of the rule: when the failure says the service could not be reached, shows the
// network-error window (modally) and answers true; otherwise answers false and shows nothing.
bool showNetErrorIfUnreachable(const platform::VbError &e);

// Reply status of the operations other than login and registration.
inline constexpr const char16_t *kReplyOk = u"OK_0001";
inline constexpr const char16_t *kReplyOkData = u"OK_0001_";
// The whole answer is "OK_0001".
bool isReplyOk(const QString &answer);
// The first eight characters are "OK_0001_" (exactly, or without regard to case).
bool isReplyOkWithData(const QString &answer, Qt::CaseSensitivity cs = Qt::CaseSensitive);
// The answer without its first eight characters: the escaped record text.
QString replyData(const QString &answer);

} // namespace core
