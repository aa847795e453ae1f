/*
 * Reads and writes whole table files through one path. ReadDatFileText deciphers a file with
 * gstrFileKey, ReadTableFile parses one named table from that text, and SelectRows filters its
 * rows by one field. WriteTableFile does the reverse: it builds record text from a two-dimensional
 * array and hands it, enciphered, to fileio::writeFileAtomic. ReadTableFileWithKey skips the
 * program key and uses the caller's key text, or raw UTF-16LE bytes when that key is blank.
 */
#include "core/tablestore.h"

#include "core/cipher.h"
#include "core/fileio.h"
#include "core/globals.h"
#include "core/recordtext.h"
#include "core/vb.h"
#include "platform/error.h"
#include "platform/services.h"

#include <exception>

using platform::raiseError;

namespace core {
namespace {

// Parse the table of a file's text as ReadTableFile reads it: the old name of the template
// table is read under its current name.
StrArray parseStoredTable(QString text, const QString &name)
{
    // The match includes the row end before the name and the table end after it, so only a whole
    // stored table name is renamed. For example "…<//R>WP_HOME_Template<///T>" becomes
    // "…<//R>Template<///T>", and ReadTableFile(path, "Template") then finds it.
    text.replace(QStringLiteral("<//R>WP_HOME_Template<///T>"), QStringLiteral("<//R>Template<///T>"));
    return ParseTable(name, text);
}

// Bytes taken as UTF-16LE text as they are; an odd last byte is dropped.
QString utf16le(const QByteArray &bytes)
{
    // Integer division drops an odd last byte: 5 bytes give 2 characters.
    const qsizetype n = bytes.size() / 2;
    QString out(n, Qt::Uninitialized);
    const auto *src = reinterpret_cast<const quint8 *>(bytes.constData());
    auto *dst = reinterpret_cast<char16_t *>(out.data());
    for (qsizetype i = 0; i < n; ++i)
        dst[i] = char16_t(src[2 * i] | (src[2 * i + 1] << 8));
    return out;
}

} // namespace

bool HoldsRecordTerminator(const QString &field)
{
    return field.contains(QStringView(kFieldEnd)) || field.contains(QStringView(kRowEnd))
        || field.contains(QStringView(kTableEnd));
}

QString writeFailedMessage() { return QStringLiteral("遇到意外错误！请您退出软件后重新登录本软件再试。"); }
QString writeFailedTitle() { return QStringLiteral("提示"); }
void ReportWriteFailed() { platform::MsgBox(writeFailedMessage(), platform::vbInformation, writeFailedTitle()); }

QString ReadDatFileText(const QString &path)
{
    if (!fileio::fileExists(path))
        return QString();
    const QByteArray bytes = fileio::readFile(path);
    // An empty file returns "" before any deciphering, so ReadTableFile turns it into the null
    // table.
    if (bytes.isEmpty())
        return QString();
    return DecodeBytes(bytes, gstrFileKey);
}

StrArray ReadTableFile(const QString &path, const QString &name)
{
    const QString text = ReadDatFileText(path);
    if (text.isEmpty())
        return NullTable();
    return parseStoredTable(text, name);
}

StrArray SelectRows(const QString &path, const QString &name, int field, const QString &value)
{
    const StrArray t = ReadTableFile(path, name);
    std::vector<qsizetype> matches;
    // A null table yields no matches and falls through to the 2 x 2 result.
    if (!IsNullTable(t))
        for (qsizetype r = 0; r <= t.UBound(1); ++r)
            if (t(r, field) == value)
                matches.push_back(r);
    if (matches.empty()) {
        StrArray none = StrArray::table(2, 2);
        none(0, 0) = QString::fromUtf16(kNullTable);
        return none;
    }
    const qsizetype lastField = t.UBound(2);
    // The table has one more row than there are matches, so its last row stays empty. The copy
    // stops before lastField, so the last column stays empty too: 2 matches in a 4-field table
    // give a 3 x 4 result with fields 0 to 2 filled.
    StrArray out = StrArray::table(qsizetype(matches.size()) + 1, lastField + 1);
    for (size_t k = 0; k < matches.size(); ++k)
        for (qsizetype f = 0; f < lastField; ++f)
            out(qsizetype(k), f) = t(matches[k], f);
    return out;
}

bool WriteTableFile(const StrArray &table, const QString &path, const QString &name)
{
    // A name holding a terminator would write a file whose table cannot be found again.
    if (HoldsRecordTerminator(name))
        raiseError(platform::errInvalidArgument);
    // UBound fails with 9 for an array without elements, so such a table raises an error before
    // the file is touched.
    const qsizetype lastRow = table.UBound(1);
    const qsizetype lastField = table.UBound(2);
    QString text;
    // The estimate counts the terminators' lengths: 6 for the table end, 5 per row end and 4 per
    // field end. With name "T" and 2 rows of 3 two-character fields it reserves 1 + 6 + 2 × (5 + 3
    // × 6) = 53.
    qsizetype size = name.size() + 6;
    for (qsizetype r = 0; r <= lastRow; ++r) {
        size += 5;
        for (qsizetype f = 0; f <= lastField; ++f)
            size += table(r, f).size() + 4;
    }
    text.reserve(size);
    for (qsizetype r = 0; r <= lastRow; ++r) {
        for (qsizetype f = 0; f <= lastField; ++f) {
            const QString &v = table(r, f);
            // The check runs while the text is built and before the write, so a refused field
            // leaves the file at path as it was.
            if (HoldsRecordTerminator(v))
                raiseError(platform::errInvalidArgument);
            text += v;
            text += QStringView(kFieldEnd);
        }
        text += QStringView(kRowEnd);
    }
    // The name sits between the last row end and the table end, which is the layout
    // parseStoredTable's rename matches.
    text += name;
    text += QStringView(kTableEnd);
    fileio::writeFileAtomic(path, EncodeText(text, gstrFileKey));
    // There is no false path: every failure raises an error instead.
    return true;
}

bool WriteTextFileEnciphered(const QString &text, const QString &path)
{
    try {
        fileio::writeFileAtomic(path, EncodeText(text, gstrFileKey));
        return true;
    } catch (const std::exception &) {
        // Because the write is atomic, the file at path still holds its old content when this
        // message shows.
        ReportWriteFailed();
        return false;
    }
}

StrArray ReadTableFileWithKey(const QString &path, const QString &name, const QString &filter,
                              const QString &keyText)
{
    const QByteArray bytes = fileio::readFile(path);
    if (bytes.isEmpty())
        raiseError(platform::errInputPastEnd);
    QString text;
    // vb::Trim removes spaces only, so a key made only of tabs is still used to decipher.
    if (vb::Trim(keyText).isEmpty())
        text = utf16le(bytes);
    else
        text = DecodeBytes(bytes, keyText);
    const StrArray t = ParseTable(name, text);
    if (!filter.isEmpty())
        return FilterTable(t, filter);
    return t;
}

// Every input gives an empty array, so ReadTableFileWithKey with a non-empty filter always returns
// an empty table.
StrArray FilterTable(const StrArray &, const QString &) { return StrArray(); }

} // namespace core
