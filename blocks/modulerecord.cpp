/*
 * Turns a module's record text into a list of fields and back, and splits a list field into items
 * and back. parse adds the row end, the table name and the table end so that ParseTable can read
 * the text as a one-row table. text and join rebuild the text with each element followed by its
 * terminator.
 */
#include "blocks/modulerecord.h"

#include "core/recordtext.h"
#include "platform/error.h"

namespace blocks {
namespace {
const QString kListEnd = QStringLiteral("{,}");
const QString kCrLf = QStringLiteral("\r\n");
} // namespace

ModuleRecord ModuleRecord::parse(const QString &recordText, const QString &tableName)
{
    ModuleRecord r;
    StrArray table;
    try {
        table = core::ParseTable(tableName, recordText + QString::fromUtf16(core::kRowEnd) + tableName
                                                + QString::fromUtf16(core::kTableEnd));
    } catch (const platform::VbError &) {
        // A ParseTable error does not propagate: the caller gets a record with fieldCount() 0.
        return r; // no whole field in the text
    }
    // Only a two-dimensional table that is not null gives fields. Any other shape leaves the
    // record empty.
    if (table.dims() == 2 && !core::IsNullTable(table))
        r.m_fields = table.row(0);
    return r;
}

void ModuleRecord::setField(qsizetype i, const QString &value)
{
    // Padding example: setField(3) on a one-field record appends three empty fields, so the record
    // has four fields and the last holds the value.
    while (m_fields.size() <= i)
        m_fields.append(QString());
    m_fields[i] = value;
}

QString ModuleRecord::text() const
{
    QString out;
    for (const QString &f : m_fields)
        out += f + QString::fromUtf16(core::kFieldEnd);
    return out;
}

ItemList ItemList::split(const QString &field)
{
    ItemList l;
    l.m_items = core::SplitString(field, kListEnd).toList();
    // Example: "a{,}b{,}" splits into a, b and "". Dropping the last element leaves two items, and
    // join gives back "a{,}b{,}".
    l.m_items.removeLast(); // the extra empty element
    return l;
}

void ItemList::setItem(qsizetype i, const QString &value)
{
    while (m_items.size() <= i)
        m_items.append(QString());
    m_items[i] = value;
}

void ItemList::removeLineBreaks(qsizetype i)
{
    if (i < m_items.size())
        m_items[i] = WithoutLineBreaks(m_items[i]);
}

QString ItemList::join() const
{
    QString out;
    for (const QString &item : m_items)
        out += item + kListEnd;
    return out;
}

QString WithoutLineBreaks(const QString &text) { return QString(text).remove(kCrLf); }

} // namespace blocks
