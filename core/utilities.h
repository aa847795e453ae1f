#pragma once
// Small shared helpers: the blank start page of the browser controls, bounded random numbers,
// the check of form input for database and shell words, the character classes of name checks,
// plain text files in the ANSI code page (GBK), and the version check of the page-parser
// library beside the program.
#include <QString>

namespace core {

// Writes the blank start page to the data folder's "Temp.html" and returns its path. Errors
// are ignored: the path is returned all the same.
QString WriteBlankPage();

// A whole number from lower to upper (upper >= lower), drawn from the one process-wide
// generator: Int((upper - lower + 1) * r + lower) in single precision. With upper < lower the
// same formula gives upper + 1 ... lower.
int GetRandomNumber(int upper, int lower);

// False when the text holds DELETE, UPDATE, SELECT, INSERT or NET USER in any letter case,
// also inside longer words.
bool IsSafeText(const QString &text);

// Class of one character: 0 Latin letter, 1 code-page code of 128 or more (Chinese), 2 digit,
// 3 "_", 4 other character above "~", 5 any other character up to "~". "" fails with 5.
int GetCharType(const QString &ch);

// The text of a GBK file. A missing file shows a notice and gives "<!--NotFile-->"; other
// errors go to the caller.
QString ReadTextFile(const QString &path);
// Replaces the file with the text in GBK followed by CR LF. Errors go to the caller.
bool WriteTextFile(const QString &path, const QString &text);

// True when "dozez.dat" beside the program is missing or names another page-parser library
// version than the login record (gstrUserInfo(0, 24)).
bool IsParserOutdated();

} // namespace core
