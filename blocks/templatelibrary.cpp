/*
 * Stores page templates of two kinds under the user's data folder. Each template is its own
 * enciphered file, and each kind has one enciphered index listing the saved names. Every path is
 * rebuilt from gstrDataPath and gUserName on each call, so paths follow a change of data folder.
 * ReadIndex and ParseIndexText turn index text into Entry rows, and ListAfterSave changes those
 * rows for one save. SaveTemplate then writes the template together with IndexText of the new
 * rows, inside folders that EnsureKindFolder creates.
 */
#include "blocks/templatelibrary.h"

#include "core/cipher.h"
#include "core/datastorage.h"
#include "core/fileio.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/recordtext.h"
#include "core/tablestore.h"
#include "platform/files.h"
#include "platform/services.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace blocks::library {

namespace {

// The kind code shared by the section markers and the table name; any kind other than ShopHome
// takes the item-detail code.
QString code(Kind kind) { return kind == Kind::ShopHome ? QStringLiteral("DPMB") : QStringLiteral("BBMB"); }

core::paths::DataFolder desktopFolder(Kind kind)
{
    return kind == Kind::ShopHome ? core::paths::DataFolder::HomeTemplatesDesktop
                                  : core::paths::DataFolder::DetailTemplatesDesktop;
}

// Read on each call, so every path below follows the current gstrDataPath and gUserName.
QString userBase() { return core::paths::dataStorageUserDir(gstrDataPath, gUserName); }

// Creates one folder level when it is missing; a failure shows up when the files are written.
void makeLevel(const QString &path)
{
    if (!core::fileio::folderExists(path))
        QDir().mkdir(path);
}

// Written when no named row is left, so an emptied list still has one table row; it reads back as
// a single blank Entry.
const QString kPlaceholderRow = QStringLiteral("</F></F></F></F></F></F></F></F></F></F><//R>");

} // namespace

QString sectionStart(Kind kind) { return QStringLiteral("{*") + code(kind) + QLatin1Char('}'); }
QString sectionEnd(Kind kind) { return QStringLiteral("{/") + code(kind) + QLatin1Char('}'); }
QString tableName(Kind kind) { return code(kind) + QStringLiteral("DB"); }

QString indexFileName(Kind kind)
{
    return kind == Kind::ShopHome ? QStringLiteral("_pcdpmbinfo.dat") : QStringLiteral("_pcbbmbinfo.dat");
}

QString templatesFolder() { return core::paths::dataFolder(userBase(), core::paths::DataFolder::Templates); }
QString kindFolder(Kind kind) { return core::paths::dataFolder(userBase(), desktopFolder(kind)); }
QString indexFile(Kind kind) { return core::paths::join(kindFolder(kind), indexFileName(kind)); }

QString templateFile(Kind kind, const QString &name)
{
    // The name is joined as it stands: callers refuse names that cannot be one path component.
    return kindFolder(kind) + QLatin1Char('/') + name + QStringLiteral(".zxmb");
}

void EnsureKindFolder(Kind kind)
{
    // The two checks run one after the other: after the dialog for an empty path, the second check
    // can still find no folder and open the dialog again, and nothing here stops if the path stays
    // unset.
    if (gstrDataPath.isEmpty())
        core::ShowDataStorageDialog();
    if (!core::isDataStorageFolder(gstrDataPath))
        core::ShowDataStorageDialog();
    const QString base = userBase();
    makeLevel(base);
    const core::paths::DataFolder home = kind == Kind::ShopHome ? core::paths::DataFolder::HomeTemplates
                                                                 : core::paths::DataFolder::DetailTemplates;
    // Parent before child: makeLevel creates a single level, so Templates must exist before the
    // kind's home folder, and that before its desktop folder.
    for (core::paths::DataFolder level : {core::paths::DataFolder::Templates, home, desktopFolder(kind)})
        makeLevel(core::paths::dataFolder(base, level));
}

QString timeText(const QDateTime &t) { return t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")); }
QString nowText() { return timeText(platform::clock().now()); }

Index ParseIndexText(Kind kind, const QString &text)
{
    Index index;
    // An empty text, as from a 0-byte file, is a readable empty list.
    if (text.isEmpty())
        return index;
    // The index is written whole, markers included: a text that lacks one was cut short or is
    // not an index at all, and must not read as an empty list that the next save writes over.
    if (!text.contains(sectionStart(kind)) || !text.contains(sectionEnd(kind)))
        return Index{{}, false};
    try {
        const QString section = core::GetMidText(text, sectionStart(kind), sectionEnd(kind));
        if (section.isEmpty())
            return index;
        const StrArray t = core::ParseTable(tableName(kind), section);
        if (core::IsNullTable(t)) {
            // The section holds no table of this kind: nothing in it can be a list.
            index.readable = false;
            return index;
        }
        index.rows.reserve(t.rows());
        // Columns 0 to 4 become name, created, saved, item and picture; the other columns are
        // dropped, and IndexText writes them back empty.
        for (qsizetype r = 0; r < t.rows(); ++r)
            index.rows.append(Entry{t.value(r, 0), t.value(r, 1), t.value(r, 2), t.value(r, 3), t.value(r, 4)});
    } catch (const std::exception &) {
        // An exception from the marker search or the table parser drops any rows already read, so
        // a half-read list never looks complete.
        index.rows.clear();
        index.readable = false;
    }
    return index;
}

Index ReadIndex(Kind kind)
{
    const QString path = indexFile(kind);
    // A missing file is a readable empty list, so the first save of a kind writes a new index.
    if (!core::fileio::fileExists(path))
        return Index{};
    try {
        return ParseIndexText(kind, core::ReadDatFileText(path));
    } catch (const std::exception &) {
        // A read or decipher error marks the index unreadable rather than empty.
        return Index{{}, false};
    }
}

qsizetype templateCount(const QList<Entry> &rows)
{
    qsizetype n = 0;
    for (const Entry &e : rows)
        if (!e.name.isEmpty())
            ++n;
    return n;
}

QString IndexText(Kind kind, const QList<Entry> &rows)
{
    const QString f = QString::fromUtf16(core::kFieldEnd);
    // The length is known beforehand: one allocation, however long the list.
    qsizetype size = kPlaceholderRow.size() + 32;
    // The estimate counts each row's five fields plus 45 characters for separators and the closing
    // tail; too low an estimate only costs a regrowth.
    for (const Entry &e : rows)
        size += e.name.size() + e.created.size() + e.saved.size() + e.itemUrl.size() + e.pictureUrl.size() + 45;
    QString body;
    body.reserve(size);
    for (const Entry &e : rows) {
        // Blank rows, including a read-back placeholder, are dropped, so the placeholder never
        // doubles. Example: rows A, blank, B write two rows, A then B.
        if (e.name.isEmpty())
            continue;
        for (const QString *field : {&e.name, &e.created, &e.saved, &e.itemUrl}) {
            body += *field;
            body += f;
        }
        body += e.pictureUrl;
        // Closes the row so that fields 5 to 9 stay empty, giving the same ten-field shape as the
        // placeholder.
        body += QStringLiteral("</F></F></F></F></F></F><//R>");
    }
    if (body.isEmpty())
        body = kPlaceholderRow;
    // The markers and the table name wrap the rows last: sectionStart, rows, tableName, the table
    // end, then sectionEnd.
    body.prepend(sectionStart(kind));
    body += tableName(kind);
    body += QStringLiteral("<///T>");
    body += sectionEnd(kind);
    return body;
}

bool WriteIndex(Kind kind, const QList<Entry> &rows)
{
    return core::WriteTextFileEnciphered(IndexText(kind, rows), indexFile(kind));
}

qsizetype rowOf(const QList<Entry> &rows, const QString &name)
{
    for (qsizetype r = 0; r < rows.size(); ++r)
        if (rows[r].name == name)
            return r;
    return -1;
}

QList<Entry> ListAfterSave(QList<Entry> rows, const QString &name, const QString &item, const QString &picture,
                           const QString &now)
{
    // Example: saving A into A, blank, B only sets A's saved time, and the item and picture passed
    // in are ignored. Saving C fills the blank slot, with created and saved both set to now.
    const qsizetype found = rowOf(rows, name);
    if (found >= 0) {
        rows[found].saved = now;
        return rows;
    }
    const Entry added{name, now, now, item, picture};
    // QString() compares equal to any empty name, so this finds the first unnamed row, the
    // placeholder included.
    const qsizetype blank = rowOf(rows, QString());
    if (blank >= 0)
        rows[blank] = added;
    else
        rows.append(added);
    return rows;
}

namespace {

// Puts a file back as it was: its old bytes, or no file when there was none.
void restoreFile(const QString &path, const std::optional<QByteArray> &old)
{
    if (old)
        core::fileio::writeFileAtomic(path, *old);
    else
        QFile::remove(path);
}

} // namespace

bool SaveTemplate(Kind kind, const QString &name, const QString &text, const QList<Entry> &rows)
{
    const QString index = indexFile(kind);
    try {
        // The template text goes to the AtomicFile and stays uncommitted, so the final template
        // file is untouched until commit.
        core::fileio::AtomicFile file(templateFile(kind, name));
        // Unlike WriteIndex, both files are enciphered here with EncodeText and gstrFileKey, so
        // any failure arrives as an exception and is reported once below.
        file.append(core::EncodeText(text, gstrFileKey));
        file.flush();
        // The old index bytes, or their absence, are captured just before the index is replaced,
        // so a failed commit can put back exactly that state.
        const std::optional<QByteArray> oldIndex = platform::files::readIfPresent(index);
        core::fileio::writeFileAtomic(index, core::EncodeText(IndexText(kind, rows), gstrFileKey));
        try {
            // The template is renamed into place only after the index is stored. If the index
            // write throws, control goes straight to the outer handler and the template is never
            // committed.
            file.commit();
        } catch (const std::exception &) {
            try {
                restoreFile(index, oldIndex);
            } catch (const std::exception &) {
                // The failure reported is the save's own; the index then lists the new row.
            }
            // Rethrown so that the outer handler reports the failure once and returns false.
            throw;
        }
        return true;
    } catch (const std::exception &) {
        core::ReportWriteFailed();
        return false;
    }
}

QList<qsizetype> matchingRows(const QStringList &names, const QString &searchText)
{
    QList<qsizetype> out;
    for (qsizetype i = 0; i < names.size(); ++i) {
        // With no search text, the names are a list that ends at its first empty name: A, B,
        // empty, C give 0 and 1. With a search text every name is tested, so B in A, B, empty, AB
        // gives 1 and 3.
        if (searchText.isEmpty()) {
            if (names[i].isEmpty())
                break;
            out.append(i);
        } else if (names[i].contains(searchText, Qt::CaseSensitive)) {
            out.append(i);
        }
    }
    return out;
}

// An unreadable index shows the same text as a failed write.
QString unreadableIndexMessage() { return core::writeFailedMessage(); }

} // namespace blocks::library
