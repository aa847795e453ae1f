#pragma once
// What describes the machine the program runs on: the volume serial, the machine code derived
// from it (which binds the saved logins and is sent at login), and the local IPv4 address.
#include <QString>

namespace core {

// The serial of the volume of drive (a root such as "c:\"), else of D, else of E, as a signed
// 32-bit value; 1000000000 when none has one. Never fails.
qint32 GetVolumeSerial(const QString &drive);

// 8 digest digits + the reversed text + 8 digest digits; a 32-character text is also
// reordered after reversal.
QString MakeMachineCode(const QString &text);

// The first address of the first adapter that has one, or "" (none, or "0.0.0.0").
QString GetLocalIP();

} // namespace core
