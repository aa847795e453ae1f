#pragma once
// The table store: enciphered data files holding record text (core/recordtext.h), enciphered
// with the program's key text gstrFileKey (core/cipher.h). Every call reads or writes the whole
// file; nothing is cached. Writes go to a temporary sibling of the path (core/fileio.h), are
// flushed and renamed over the path, so at every moment the old or the new file is whole at the
// path. A leftover path + ".tmp" of an earlier crash is removed by the next write.
//
// Failures are numbered errors (platform::VbError): the parse errors of record text and the
// platform's file errors, raised to the caller. Only WriteTextFileEnciphered shows a message.
#include "core/strarray.h"

#include <QString>

namespace core {

// The message and title WriteTextFileEnciphered shows when its write fails.
QString writeFailedMessage();
QString writeFailedTitle();
// Shows that message (information icon, that title).
void ReportWriteFailed();

// True when a field holds a record terminator ("</F>", "<//R>", "<///T>"): written into a
// table it would read back shifted, so WriteTableFile refuses it.
bool HoldsRecordTerminator(const QString &field);

// The deciphered text of a file, or "" when the file does not exist or is empty.
QString ReadDatFileText(const QString &path);
// One table of a file, or the "null" table (missing or empty file, no such table). A table
// stored under the name "WP_HOME_Template" is read as "Template".
StrArray ReadTableFile(const QString &path, const QString &name);
// The rows of table `name` whose field `field` equals value, each without its last field,
// followed by one empty row; with no match, a 2 x 2 table with "null" at (0, 0).
StrArray SelectRows(const QString &path, const QString &name, int field, const QString &value);
// Writes a two-dimensional table as the only table of an enciphered file. Fails with 5 when a
// field holds a record terminator ("</F>", "<//R>", "<///T>"), since it would read back
// shifted; other failures are file errors. Returns true.
bool WriteTableFile(const StrArray &table, const QString &path, const QString &name);
// Writes any text enciphered. On failure shows the program's unexpected-error message and
// returns false.
bool WriteTextFileEnciphered(const QString &text, const QString &path);
// One table of a file deciphered with the given key text (a key of spaces only: the bytes are
// taken as UTF-16LE text as they are). A missing or empty file fails (53, 62). A filter that is
// not empty gives FilterTable's result.
StrArray ReadTableFileWithKey(const QString &path, const QString &name, const QString &filter,
                              const QString &keyText);
// An empty table array, whatever it is given.
StrArray FilterTable(const StrArray &table, const QString &filter);

} // namespace core
