#pragma once
// Member sign-up: the checks of the sign-up inputs with their numbered fault list, the province
// and city lists, and the sign-up request (its nineteen arguments and signature, the call, the
// answer words and what a new member leaves behind). The window (frmRegister) reads its
// controls, calls these and acts on the outcome.
#include <QString>
#include <QStringList>
#include <functional>

namespace shell::signup {

// Pieces of the maker's own names that no member name may hold (see the fault list).
inline constexpr const char16_t *kBrandFirst = u"orv";        // the brand word's first part
inline constexpr const char16_t *kBrandSecond = u"ane";       // the brand word's second part
inline constexpr const char16_t *kProductFirst = u"thal";     // the other product's first piece
inline constexpr const char16_t *kProductSecond = u"drin";    // its second piece
inline constexpr const char16_t *kProductLast = u"thaldrin";  // its last piece

// The password-recovery questions and the shop types, in list order. The request sends the shop
// type's list index, so that order belongs to the protocol.
const QStringList &questions();
const QStringList &shopTypes();

QString titleText(); // "提示", the title of every message of the sign-up

// ---- the inputs ----
struct Inputs {
    QString userName;   // as typed
    QString password1;  // as typed
    QString password2;
    QString question;
    QString answer;     // as typed
    QString email;      // as typed
    QString year;       // as typed
    QString month;      // "01" to "12"
    QString day;        // "01" to "31"
    QString province;   // the province list's text
    QString city;       // the city list's text
    bool female = true;
    QString shopType;
    int shopTypeIndex = -1;
    bool agreed = false;
    QString typedKey;   // the captcha box
};

// The numbered list of every fault of the inputs, with its header, or "" when every input is
// acceptable. captchaCode is the code of the picture shown.
QString faultList(const Inputs &in, const QString &captchaCode);

// The year box: true when its text must lose its last character (not empty, not numeric).
bool yearRefused(const QString &text);
QString yearMessage();

// ---- the province and city lists (Data/SF.dat, Data/CS.dat) ----
// Province names in file order; none when the file is missing or damaged.
QStringList provinceNames();
// The cities of a province in file order; none when the file is missing or damaged.
QStringList cityNames(const QString &province);
// The code of a province, "" when there is none.
QString provinceCode(const QString &province);
// The code of the first city of that name under the province code, "" when there is none.
QString cityCode(const QString &city, const QString &provinceCode);

// ---- the request ----
struct Prepared {
    QString refusal;      // the message that stops the request, "" when it may be sent
    QStringList arguments; // the nineteen arguments of Register3
};
// The checks before the call (agreement, province, city, reserved words) and the arguments.
Prepared prepare(const Inputs &in);
// Arguments 1 to 16 joined with single spaces.
QString signedTextOf(const QStringList &arguments);
// "S99" for "其他", else "S" + the list index.
QString shopTypeCode(const QString &shopType, int index);
// The first and last characters with a "*" for every character between them.
QString maskedPassword(const QString &password);

enum class AnswerKind { Ok, False, NextHour, CanNotName, DataError, NotSafe, DbError, Error0000, Unknown };
// Tested in this order: the first 11 characters "__Reg__OK__", then each failure word by
// containment; anything else is Unknown.
AnswerKind classifyAnswer(const QString &answer);
// The message of an answer word ("" for Ok and Unknown); typedName is the name box's text.
QString answerMessage(AnswerKind kind, const QString &typedName, const QString &answer);
// What a successful answer says after its success word and its area: the note.
QString noteOf(const QString &answer);
QString welcomeMessage(const QString &typedName, const QString &password, const QString &note);
// The message of a failed call that is not shown as the network-error window.
QString callFailureMessage(const QString &description);

enum class Outcome {
    Refused,    // stopped before the call, or the call failed: the window stays
    Registered, // the member exists: hand the name to the login window and close
    RetryName,  // the name is refused: focus the name box with its text selected
    Stays,      // any other answer: the window stays
    Close,      // "__Reg__Error0000__": the window closes
};
// Runs the request from the checks before the call to the success steps, showing its messages
// and the network-error window. busy(true) comes right before the call, busy(false) as soon as
// it is over.
Outcome submit(const Inputs &in, const std::function<void(bool)> &busy);

} // namespace shell::signup
