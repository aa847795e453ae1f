#pragma once
// The saved logins of this installation: table LoginList in the data folder's g1.dat lists the
// users newest first, each with the machine code of the machine it was saved on, the password
// digest when the user asked to keep it, and the account's host label. Every row has five fields
// and the table ends with one empty row; it holds at most ten users.
#include "core/strarray.h"

#include <QString>
#include <QStringList>

namespace shell::loginlist {

inline constexpr int kFields = 5;
inline constexpr int kMaxUsers = 10;
QString tableName(); // "LoginList"

// The texts the user box offers for a saved table: field 1 of every row in order, the trailing
// empty row included. A "null" (missing or damaged) table offers nothing.
QStringList usersOf(const StrArray &table);

// What choosing a saved user does to the password box.
struct SavedPassword {
    bool found = false;   // false: untick the save box, empty the password and the saved digest
    QString digest;       // the digest saved for the user on this machine
};
// rows: the rows of the table whose user field equals the chosen text (the "null" table when
// none). A digest counts only when its row was saved on this machine and holds one.
SavedPassword savedPasswordOf(const StrArray &rows, const QString &machineCode);

// True when a saved table can take an entry: a table of five fields a row.
bool isUsableList(const StrArray &table);

// The table after a successful login of user: the user's entry (machine code, user, digest,
// label, "") goes to the top; an existing entry of the user is moved there, otherwise the others
// move down and the eleventh distinct user drops the least recent one. A "null" or unusable
// table starts a new list.
StrArray withEntry(const StrArray &table, const QString &machineCode, const QString &user,
                   const QString &digest, const QString &label);

// ---- on the installation's g1.dat ----

// The user-box items of the saved table ("" entries included), empty when there is no table.
QStringList savedUsers();
// The saved password of a user text for this machine (the selection step of the user box).
SavedPassword savedPasswordFor(const QString &userText);
// Records the login of gUserName: the digest is kept only when savePassword is set. Each step
// that fails is passed over; the file is replaced whole or left as it was. A file that cannot be
// read as a list is kept beside the new one (name + ".damaged") before the new list replaces it.
// Also keeps the label in the global settings (item 3).
void SaveLoginEntry(const QString &label, const QString &digest, bool savePassword);

// This machine's code: the machine code of drive C's volume serial as signed decimal text.
QString thisMachineCode();
// The signed decimal text of drive C's volume serial.
QString volumeSerialText();

} // namespace shell::loginlist
