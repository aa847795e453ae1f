#pragma once
// What every module generator shares: reading a settings record, the cleaning rule, the
// position rows and the region replacement.
#include "core/pagefuncs.h"
#include "core/strarray.h"
#include "workspace/generators/pagestate.h"

#include <QString>
#include <map>

namespace workspace {

// A settings record parsed as the one-row table "HtmlDB", read field by field. list(k) splits
// field k at "{,}"; with clean, every CR LF of its item 0 is removed (the other items keep
// theirs). Reading outside the record or a list fails with 9.
class SettingsRecord {
public:
    explicit SettingsRecord(const QString &record);
    StrArray list(qsizetype k, bool clean = true) const;
    QString text(qsizetype k) const;

private:
    StrArray m_row;
};

// Writes row i, columns 0 to 2, of a position table from items 0 to 2 of a field-0 list.
void WritePositionRow(StrArray &table, qsizetype i, const StrArray &field0);
// A position table of rows 0 .. rows and columns 0 to 3, empty.
StrArray NewPositionTable(qsizetype rows);

// The region from the first start comment through the end of the first end comment; every
// occurrence of it in page is replaced by code. No region: nothing changes.
void ReplaceRegion(QString &page, const QString &startComment, const QString &endComment, const QString &code);
// Replaces the region "<!--" + name + i + "_Star-->" ... "<!--" + name + i + "_End-->" of the
// display variant by code, through the page's region batch when one is open for that name.
void ReplaceInstanceRegion(PageState &page, const QString &name, qint64 i, const QString &code);

// The region replacements of one instance kind, collected while its generators run and applied
// in one pass: the first markers of every instance are found in one scan, and every occurrence
// of each region is replaced in another, so a kind costs the page's length once, not once per
// instance. Regions are those of the page as it stood when the batch opened.
class RegionBatch {
public:
    RegionBatch(const QString &page, const QString &name);
    // As ReplaceRegion for instance i: no region, nothing; markers out of order fail with 5.
    void replace(qint64 i, const QString &code);
    QString apply(const QString &page) const;
    const QString &name() const { return m_name; }

private:
    QString m_name;
    std::map<qint64, qsizetype> m_start, m_end; // first marker positions
    std::map<qint64, std::pair<QString, QString>> m_regions; // region text and its code
    QString m_page; // the page as the batch opened (shared, not copied)
};

// Every occurrence of the placeholder replaced by code.
void ReplacePlaceholder(QString &page, const QString &placeholder, const QString &code);

} // namespace workspace
