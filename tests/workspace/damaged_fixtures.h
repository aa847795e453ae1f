#pragma once
// Damaged copies of a template file, as a disk, a copy or a transfer leaves them: the enciphered
// bytes cut at several points, and 64 bytes changed over a record's terminators or a section's
// end marker. Offsets are taken from the plain text (two bytes per character). A copy of an odd
// number of bytes may decipher to a whole text (the lost byte was half of the closing line
// break): the file's byte count shows it.
#include "core/cipher.h"
#include "core/globals.h"

#include <QByteArray>
#include <QString>
#include <string>
#include <vector>

namespace wsfixtures {

struct DamagedCopy {
    std::string what;
    QByteArray bytes;
};

// The template text enciphered as the program stores it.
inline QByteArray enciphered(const QString &text) { return core::EncodeText(text, gstrFileKey); }

// The bytes with n bytes from `at` changed (each one XOR 0xA5).
inline QByteArray changedBytes(QByteArray bytes, qsizetype at, qsizetype n = 64)
{
    for (qsizetype i = at; i < at + n && i < bytes.size(); ++i)
        bytes[i] = char(bytes[i] ^ 0xA5);
    return bytes;
}

// Byte offset of the first `needle` at or after the first `after` in text.
inline qsizetype byteAt(const QString &text, const QString &needle, const QString &after = QString())
{
    const qsizetype from = after.isEmpty() ? 0 : text.indexOf(after);
    const qsizetype at = text.indexOf(needle, from < 0 ? 0 : from);
    return at < 0 ? -1 : 2 * at;
}

// Damaged copies of a template: `record` names a settings section whose record gets changed
// bytes (the sign of a shop home template, a module of an item-detail one), `counted` the
// section of a counted module that stands after the record, before which one copy is cut
// exactly, so that the copy lacks that section and all after it.
inline std::vector<DamagedCopy> damagedCopies(const QString &tpl, const QString &record, const QString &counted)
{
    const QByteArray whole = enciphered(tpl);
    const QString start = QStringLiteral("{*") + record + u'}';
    const QString end = QStringLiteral("{/") + record + u'}';
    return {
        {"cut in half", whole.left(whole.size() / 2)},
        {"cut in half at a character", whole.left(whole.size() / 2 & ~qsizetype(1))},
        {"cut inside the page code", whole.left(byteAt(tpl, QStringLiteral("{/HTML_Code/}")) - 40)},
        {"cut inside the record", whole.left(byteAt(tpl, QStringLiteral("</F>"), start) + 4)},
        {"cut between two sections", whole.left(byteAt(tpl, QStringLiteral("{*") + counted + u'}'))},
        {"last byte gone", whole.left(whole.size() - 1)},
        {"64 bytes changed over the record's terminators",
         changedBytes(whole, byteAt(tpl, QStringLiteral("</F>"), start) - 16)},
        {"64 bytes changed up to the record's last terminator", changedBytes(whole, byteAt(tpl, end) - 68)},
        {"64 bytes changed over the section's end", changedBytes(whole, byteAt(tpl, end) - 8)},
    };
}

} // namespace wsfixtures
