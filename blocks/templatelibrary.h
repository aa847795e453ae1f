#pragma once
// The local template library: saved page templates, one enciphered file per template
// (<kind folder>/<name>.zxmb) and one enciphered index per kind listing the saved templates in
// order. The index text is one section holding one record-text table of ten-field rows:
//
//   "{*DPMB}" + rows + "DPMBDB<///T>{/DPMB}"      (item-detail kind: BBMB / BBMBDB)
//
// fields 0 name, 1 creation time, 2 last-saved time ("yyyy-MM-dd hh:mm:ss"), 3 item address,
// 4 preview picture address, 5 to 9 empty. An index whose list became empty holds one row of
// ten empty fields (the placeholder row), which reads as a blank row counting as no template.
//
// The library never parses the template text it stores. The template file is written before
// the index, and both through a temporary file renamed over the old one, so a failure at any
// step leaves each file whole.
#include <QDateTime>
#include <QList>
#include <QString>

namespace blocks::library {

enum class Kind { ShopHome, ItemDetail };

// "{*DPMB}" / "{*BBMB}", "{/DPMB}" / "{/BBMB}", "DPMBDB" / "BBMBDB".
QString sectionStart(Kind kind);
QString sectionEnd(Kind kind);
QString tableName(Kind kind);
// "_pcdpmbinfo.dat" / "_pcbbmbinfo.dat"
QString indexFileName(Kind kind);

// Folders and files below gstrDataPath for gUserName.
QString templatesFolder();           // <data>/<user>/模板
QString kindFolder(Kind kind);       // <data>/<user>/模板/店铺首页模板/电脑端 (or 宝贝详情页模板)
QString indexFile(Kind kind);        // kind folder + index file name
QString templateFile(Kind kind, const QString &name); // kind folder + name + ".zxmb"

// The folder step before a load, a save or a deletion: the data-storage folder dialog when
// gstrDataPath is empty, again when it names no folder; then every level of the kind folder
// that is missing is created. Goes on with whatever gstrDataPath then holds.
void EnsureKindFolder(Kind kind);

// The time text of index rows.
QString timeText(const QDateTime &t);
QString nowText(); // the clock seam's time

// One index row: fields 0 to 4 (5 to 9 are always empty).
struct Entry {
    QString name, created, saved, itemUrl, pictureUrl;
    bool operator==(const Entry &) const = default;
};

// What reading an index gave.
struct Index {
    QList<Entry> rows;  // in list order; the placeholder row reads as one blank row
    bool readable = true; // false: the file exists but its text or its table cannot be read
};

// Reads an index text: the section between the first start and the first end marker (text
// outside is ignored); an empty text or an empty section is an empty list. readable is false
// when a marker is missing (a text cut short, or no index at all) or the section's table does
// not parse: such an index lists nothing and is never written over.
Index ParseIndexText(Kind kind, const QString &text);
// Reads the kind's index file (missing or 0 bytes: an empty list; a file that cannot be read:
// not readable).
Index ReadIndex(Kind kind);

// The number of templates a list holds: the rows with a name (the placeholder counts 0).
qsizetype templateCount(const QList<Entry> &rows);

// The index text of a list: rows with an empty name are skipped; with no row left the text
// holds the placeholder row. Fields are written as they stand.
QString IndexText(Kind kind, const QList<Entry> &rows);
// Writes the index text of a list to the kind's index file (WriteTextFileEnciphered: its own
// message on failure). True when written.
bool WriteIndex(Kind kind, const QList<Entry> &rows);

// The list after a save under name at time now: the first row of that name (exact comparison)
// keeps its place, creation time, item and picture and takes now as its last-saved time; a new
// name fills the first row without a name, or follows the last row.
QList<Entry> ListAfterSave(QList<Entry> rows, const QString &name, const QString &item, const QString &picture,
                           const QString &now);
// The position of the first row of that name, or -1.
qsizetype rowOf(const QList<Entry> &rows, const QString &name);

// Saves a template text under a name together with the index of its kind, so that both change or
// neither does: the text goes to a temporary file beside its final name and is flushed, the
// index is replaced, and only then is the template renamed into place (the old index is put back
// when that rename fails). After a failure the old template file (or, for a new name, none) and
// the old index stay as they were, no temporary file is left, and the writer's message has been
// shown. True when both were stored.
bool SaveTemplate(Kind kind, const QString &name, const QString &text, const QList<Entry> &rows);

// The positions (from 0) of the names a search shows: with an empty search text the names up
// to the first empty one; otherwise every name containing the text (case-sensitive).
QList<qsizetype> matchingRows(const QStringList &names, const QString &searchText);

// The message of an index that cannot be read: the program's unexpected-error text.
QString unreadableIndexMessage();

} // namespace blocks::library
