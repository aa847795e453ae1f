#pragma once
// The settings record of one module as the module dialogs edit it. The opener hands over the
// record's fields, each followed by "</F>", without row terminator or table name; a dialog
// parses them as row 0 of a table of its own name and hands back row 0's fields the same way.
// Lists inside a field keep each item followed by "{,}".
#include <QString>
#include <QStringList>

namespace blocks {

// Table names under which the dialogs parse their records.
inline constexpr char16_t kHtmlDB[] = u"HtmlDB";
inline constexpr char16_t kMenuDB[] = u"MenuDB";

class ModuleRecord {
public:
    ModuleRecord() = default;
    // Row 0 of the record text followed by "<//R>" + name + "<///T>", read with ParseTable.
    // A record that holds no whole field (an empty one, a template without the section) reads
    // as a record without fields.
    static ModuleRecord parse(const QString &recordText, const QString &tableName);

    qsizetype fieldCount() const { return m_fields.size(); }
    // The field, "" when the record has fewer fields.
    QString field(qsizetype i) const { return m_fields.value(i); }
    // Sets the field; a record with fewer fields gains empty ones up to it.
    void setField(qsizetype i, const QString &value);
    // Every field followed by "</F>".
    QString text() const;

private:
    QStringList m_fields;
};

// A list field split as SplitString splits it: the items and one extra empty element at the end.
// Joined back, every element but that last one is followed by "{,}", so a field that did not end
// with "{,}" comes back with one.
class ItemList {
public:
    ItemList() = default;
    static ItemList split(const QString &field);
    // The number of items (the extra last element not counted).
    qsizetype count() const { return m_items.size(); }
    // The item, "" when the list is shorter.
    QString item(qsizetype i) const { return m_items.value(i); }
    // Sets the item; a shorter list gains empty items up to it.
    void setItem(qsizetype i, const QString &value);
    // Removes every CR LF from the item (when it exists).
    void removeLineBreaks(qsizetype i);
    QString join() const;

private:
    QStringList m_items;
};

// Every CR LF removed.
QString WithoutLineBreaks(const QString &text);

} // namespace blocks
