#pragma once
// The template text of the decoration workspace: one string holding a header block, the page
// code and one settings section per module kind. Parts are found by their first start marker
// and first end marker, compared exactly; a missing part reads as empty, and an end marker
// standing before its start marker is an error (5), not an empty part.
//
//   header block      "{*FHEAD}" lines "{/FHEAD}"    lines: "{,}" lists, each followed by "</F>"
//   page code         "{*HTML_Code*}" HTML "{/HTML_Code/}"
//   settings section  "{*" + name + "}" record or instance blocks "{/" + name + "}"
//   instance block    "{**" + kind + "_" + i + "}" record "{//" + kind + "_" + i + "}"
//
// A settings record is its fields, each followed by "</F>". It is read as the one-row table
// "HtmlDB" (the area and menu kinds: "MenuDB"); a field is read whole or as a "{,}" list.
#include "core/strarray.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace workspace {

inline const QString kHeadStart = QStringLiteral("{*FHEAD}");
inline const QString kHeadEnd = QStringLiteral("{/FHEAD}");
inline const QString kCodeStart = QStringLiteral("{*HTML_Code*}");
inline const QString kCodeEnd = QStringLiteral("{/HTML_Code/}");
inline const QString kListSep = QStringLiteral("{,}");
inline const QString kRecordTable = QStringLiteral("HtmlDB");
inline const QString kMenuTable = QStringLiteral("MenuDB");

// ---- locating parts ----------------------------------------------------------------------

// "{*" + name + "}" and "{/" + name + "}".
QString SectionStart(const QString &name);
QString SectionEnd(const QString &name);
// "{**" + kind + "_" + i + "}" and "{//" + kind + "_" + i + "}".
QString InstanceStart(const QString &kind, qint64 i);
QString InstanceEnd(const QString &kind, qint64 i);

// The text of a settings section of the whole template text.
QString SectionText(const QString &tpl, const QString &name);
// The record of instance i inside a section text.
QString InstanceText(const QString &section, const QString &kind, qint64 i);
// Calls f(position, i) for every occurrence of prefix + i + suffix in text, in order, where i is
// written without sign or leading zeros (at most 18 digits).
void ForEachNumberedMarker(const QString &text, const QString &prefix, const QString &suffix,
                           const std::function<void(qsizetype, qint64)> &f);
// Replaces, in one pass, every occurrence of blocks[i].first that starts at a marker prefix + i
// + suffix by blocks[i].second.
QString ReplaceNumberedBlocks(const QString &text, const QString &prefix, const QString &suffix,
                              const std::map<qint64, std::pair<QString, QString>> &blocks);
// The instance numbers below count whose start marker stands in the section, ascending, each
// once. Instances without a block are skipped by every reader, so a loop over these numbers
// does what a loop from 0 to count - 1 does, in time bounded by the section's length.
std::vector<qint64> InstanceNumbers(const QString &section, const QString &kind, qint64 count);
// The page code of a template text.
QString PageCode(const QString &tpl);
// How many byte-order marks (U+FEFF) stand in front of a template text. A file may hold any
// number of them (each save by an editor that adds one keeps the ones before); they are no part
// of the template, and the loader and the damage check both pass over all of them.
qsizetype ByteOrderMarksInFront(QStringView text);

// ---- records and lists -------------------------------------------------------------------

// A record parsed as a one-row table; fails as ParseTable does (an empty record: 5).
StrArray ParseRecord(const QString &record, const QString &tableName = kRecordTable);
// Fields of row 0, each followed by "</F>".
QString JoinRecord(const StrArray &row);
// A field split at "{,}": items 0 .. n-1 and the spare empty element n.
StrArray SplitList(const QString &field);
// The items of a split list without its spare element, each followed by "{,}".
QString JoinList(const StrArray &items);

// A settings record being rewritten: reads fields and list items, changes them, and gives the
// new record text. Every access outside the record or a list fails with 9, as reading the
// parsed arrays does; writing the spare element just past a list's end is allowed but does not
// reach the rebuilt field.
class RecordEdit {
public:
    explicit RecordEdit(const QString &record, const QString &tableName = kRecordTable);

    qsizetype fieldCount() const { return m_row.cols(); }
    QString field(qsizetype k) const;
    void setField(qsizetype k, const QString &value);
    // Item j of field k read as a list.
    QString item(qsizetype k, qsizetype j) const;
    void setItem(qsizetype k, qsizetype j, const QString &value);
    // The upper bound of field k's split list (= its number of items).
    qsizetype listUpper(qsizetype k) const;

    QString text() const;

private:
    StrArray m_row;
    std::map<qsizetype, StrArray> m_lists; // the list fields changed so far
};

// The records of the instances below count that InstanceText reads without failing (both
// markers present, in order), found in one pass over the section; an empty record included.
std::map<qint64, QString> InstanceRecords(const QString &section, const QString &kind, qint64 count);
// Rewrites the instance records of a kind in the first copy of its section: for every instance
// number below count whose block is present (its record read as InstanceText reads it, not
// empty), in ascending order, change(i, record) gives the new record; every occurrence of the
// old block in the section is replaced by the new one, then every occurrence of the old section
// block in the text by the new section block. An instance whose markers stand out of order, or
// whose change() fails, is left as it is. The text is read a fixed number of times, whatever
// the number of instances.
QString RewriteInstances(const QString &tpl, const QString &section, const QString &kind, qint64 count,
                         const std::function<QString(qint64 i, const QString &record)> &change);

// Replaces every occurrence of start + oldRecord + end in text by start + newRecord + end.
QString ReplaceBlock(const QString &text, const QString &start, const QString &end,
                     const QString &oldRecord, const QString &newRecord);

// ---- header ------------------------------------------------------------------------------

// The header lines of a header text (the text between the header markers): every CR LF
// removed, parsed as the one-row table "HEAD". Fails as ParseTable does.
StrArray ParseHeader(const QString &headerText);
// "{*FHEAD}" + every line of the header table, each followed by "</F>", + "{/FHEAD}".
QString HeaderBlock(const StrArray &head);
// The header block in front of the template text. The text keeps the header blocks it was loaded
// with, byte for byte: readers take the first block, so each save adds one block in front.
QString WithHeaderInFront(const StrArray &head, const QString &tpl);

// Header line numbers and items that the workspace reads.
enum HeaderLine : int { lineNames = 0, lineVersion = 1, lineSize = 7, lineCounts = 8 };
inline constexpr int kHeaderLines = 9;
inline constexpr int itemName = 1, itemViewPic = 2;                     // line 0
inline constexpr int itemVersion = 0, itemKind = 3, itemWP2012 = 8;     // line 1

// ---- module kinds ------------------------------------------------------------------------

// Count indices of the module kinds in header line 8.
enum KindIndex : int {
    kindCarousel = 0,
    kindSign = 1,
    kindText = 4,
    kindScrollPic = 5,
    kindFavorites = 7,
    kindGoods = 8,
    kindIM = 10,
    kindCustomRight = 12,
    kindCustomLeft = 13,
    kindCustomW950 = 14,
    kindCustomWP = 15,
    kindCredit = 16,
    kindShopHome = 18,
    kindGoodsPic = 19,
    kindGoodsText = 20,
    kindBuyNote = 21,
    kindCollocation = 22,
    kindSimilar = 23,
    kindTopArea = 24,
    kindPicXQArea = 25,
    kindGMXZArea = 26,
};

struct ModuleKind {
    int index;        // count index, -1 for kinds without a count
    QString section;  // settings-section name
    QString instance; // instance-block kind name, "" when the section holds the record
    QString region;   // region name of the page code ("" for placeholders and none)
    QString placeholder; // placeholder comment, "" for regions
};
// The kinds that have a count index, the background and the music (index -1), and the
// introduction link (index -1, no code).
const std::vector<ModuleKind> &ModuleKinds();
// The kind of a count index; nullptr when the index names no kind.
const ModuleKind *KindByIndex(int index);

// Item n of a count list read as a whole number (half to even, 64-bit); nullopt when the item
// is not numeric. Reading past the list fails with 9.
std::optional<qint64> CountOf(const StrArray &counts, int n);

} // namespace workspace
