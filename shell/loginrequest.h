#pragma once
// The login request and the login record: checking the inputs, the password digest, the six
// arguments of LoginSoft2, the answer words, and what a successful answer leaves for the whole
// program (the stored answer, gUserName, gstrUserInfo, gstrSysInfo, the settings, the saved
// login entry). The window (frmLogin) reads its controls, calls these and shows the outcome.
#include "core/strarray.h"
#include "platform/soap.h"

#include <QList>
#include <QString>
#include <vector>

namespace shell::login {

// ---- the inputs ----
struct InputCheck {
    bool ok = true;
    QString message;         // shown with the title "提示" and the information icon
    bool focusUser = false;  // focus to the user box (else the password box)
    bool selectText = false; // the focused box's text selected
};
// The user text and the password as typed. Refuses a user name of more than 20 characters, an
// empty user name or password, and a name that could not be a folder name of its own.
InputCheck checkInput(const QString &userText, const QString &password);
// The user name as it is sent and stored: trimmed (spaces) and lower case.
QString userNameOf(const QString &userText);

// ---- the request ----
// The 37-character digest sent for a typed password (taken exactly as typed).
QString passwordDigest(const QString &password);
// The sixth argument for a draw r in [0, 1): the integer part of r * 10000 + 1000 in single
// precision, 1000 to 10999.
QString randomArgument(double r);
// The label the account service host is made of: the user's saved label lower-cased with every
// "www" made "web", or the default account host when none is saved.
QString serviceHostLabel(const QString &savedLabel);

// ---- the answer ----
enum class AnswerKind { Ok, False, DbFalse, DataError, Unknown };
// Tested in this order, by containment: "__Login__OK__" first, so an answer with both a success
// and a refusal word is a success.
AnswerKind classifyAnswer(const QString &answer);
// The refusal message of an answer word ("" for Ok and Unknown).
QString refusalMessage(AnswerKind kind);
// The record text of a successful answer: every success marker removed, then the transport
// escapes undone ("{/F}", "{//R}", "{///T}", "&x_;", "&d_;", in that order).
QString recordTextOf(const QString &answer);

// ---- the account row ----
enum class AccountCheck { Usable, Unusable, OtherProduct };
// The last cell the program reads of the account row.
inline constexpr int kLastAccountCell = 24;
// Unusable: no LoginBackInfo table, or a row too short for the cells the program reads.
// OtherProduct: cell 16 other than "3", an account of another product of the maker.
AccountCheck checkAccount(const StrArray &userInfo);
// The message for an account of another product; user is the user box's text as typed.
QString otherProductMessage(const QString &user);
QString unusableAccountMessage();

// ---- the announcements of table SysInfo ----
struct Announcement {
    enum Kind { Page, EndProgram, Message } kind = Message;
    QString text; // the page address, or the message
};
// Rows 0 to 4 in order, those whose field 1 is "1"; rows or cells that are missing count as off.
// Row 1 ends the program after its message, so nothing after it is listed.
std::vector<Announcement> announcementsOf(const StrArray &sysInfo, const StrArray &userInfo,
                                          const QString &user, const QString &serverName);

// ---- failures ----
struct Failure {
    bool netError = false; // the network-error window instead of a message
    QString message;
};
// A failure on the way to the service or while taking the answer in: the network-error window
// for an unreadable service description, a busy message for a time-out, else the error itself.
Failure failureOf(int number, const QString &description);
// Shows a failure as failureOf says: the network-error window, or its message.
void reportFailure(int number, const QString &description);

// ---- the login as a whole ----

// What the login needs of its window while it runs.
class LoginUi {
public:
    virtual ~LoginUi() = default;
    // The progress bar at percent of its maximum, repainted at once.
    virtual void progress(int percent) = 0;
    // The announcement window, modally, on a page address.
    virtual void showSysInfo(const QString &address) = 0;
    // The entry of the saved logins (the window knows whether the password is to be kept).
    virtual void saveLoginEntry(const QString &label, const QString &digest) = 0;
    // The login succeeded: the success text and the main window.
    virtual void loggedIn() = 0;
};

// Steps 1 to 5 of a login, before anything is sent: the screen size (global setting 2), the
// input checks, gUserName and the user's saved host label. A failing setting is thrown.
struct Start {
    InputCheck input;   // !input.ok: refused, nothing else was done
    QString savedLabel; // the user's saved host label ("" when none)
};
Start startLogin(const QString &userText, const QString &password);

// The six arguments of LoginSoft2 and what the login keeps of them.
struct Request {
    QString user;        // gUserName
    QString digest;      // 37 characters
    QString ip;          // "" when the machine has no address
    QString machineCode;
    QString version;
    QString random;      // 1000 to 10999
    QString serialText;  // drive C's volume serial, signed decimal
    QString savedLabel;  // the user's saved host label ("" when none)
    QString typedUser;   // the user box's text as typed, for messages
};
// The owner rule of a saved digest: it belongs to the user it was chosen for (savedFor, as user
// names are sent) and to nobody else, whatever the user box says now.
bool ownsSavedDigest(const QString &userText, const QString &savedFor);
// The digest a login sends: the saved one when user owns it, else the digest of the typed
// password.
QString digestFor(const QString &user, const QString &savedDigest, const QString &savedFor,
                  const QString &password);
// Takes the machine's address (progress 20 %), the digest (digestFor), the machine code (30 %) and
// the random number. Every failure is thrown: a request that cannot be built is not sent.
Request buildRequest(const QString &typedUser, const QString &password, const QString &savedDigest,
                     const QString &savedFor, const QString &savedLabel, LoginUi &ui);
// The service address of the login: the user's saved host, or the default account host.
QString serviceAddressOf(const Request &r);
QList<platform::soap::Arg> argumentsOf(const Request &r);

enum class Outcome {
    LoggedIn,      // the main window is open
    RetryPassword, // a refusal or a failure: back to the password box
    RetryUser,     // an unusable or refused account: back to the user box
    Ended,         // an announcement ended the program
};
// Sends the request and takes the answer in. Messages and the network-error window are shown
// here; failures of the call and of taking the answer in end in RetryPassword.
Outcome performLogin(const Request &r, LoginUi &ui);

// Texts of the login.
QString titleText();        // "提示"
QString busyText();         // the status while the login runs
QString successText();      // the status after a successful login

} // namespace shell::login
