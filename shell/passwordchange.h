#pragma once
// The password change of the logged-in member: the checks of the typed passwords, and the call
// of EditPsw on the account service with what a success changes.
#include <QString>

namespace shell::password {

// The lower-case digest of a password as typed (blanks count). A text too long to digest gives
// "", which matches no stored digest.
QString digestOf(const QString &typed);

enum class Refusal { None, WrongOld, TooShort, TooLong, Mismatch };
// The checks in order: the old password against the current digest (cell 5 of the login
// record), then the length of the new password (6 to 16 characters), then its confirmation.
Refusal check(const QString &oldTyped, const QString &newTyped, const QString &confirmTyped,
              const QString &currentDigest);
// The refusal's message ("" for None).
QString refusalMessage(Refusal r);

enum class Outcome {
    Changed,     // cell 5 holds the new digest; the saved digest of this user is forgotten
    Refused,     // the service answered anything but "OK_0001": nothing changed
    Unreachable, // the service description could not be read: the network-error window was shown
    Failed,      // any other failure of the call
};
// Calls EditPsw with gUserName, the current digest, newDigest and the account label (cell 6 as
// stored). After a change the saved login of this user on this machine keeps no digest, so the
// next login asks for the new password instead of failing with the old one.
Outcome Change(const QString &newDigest);

QString changedMessage();
QString refusedMessage();
QString failedMessage();

} // namespace shell::password
