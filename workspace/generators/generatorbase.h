#pragma once
// What every module generator shares: reading a settings record, the cleaning rule, the
// position rows and the region replacement.
#include "core/strarray.h"
#include "workspace/generators/pagestate.h"

#include <QString>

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
// Every occurrence of the placeholder replaced by code.
void ReplacePlaceholder(QString &page, const QString &placeholder, const QString &code);

// An address or alternative text made safe inside a double-quoted attribute: '"', '<' and '>'
// become "&quot;", "&lt;" and "&gt;"; everything else stays byte-identical.
QString AttributeValue(const QString &value);

} // namespace workspace
