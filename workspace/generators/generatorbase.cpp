#include "workspace/generators/generatorbase.h"

#include "core/recordtext.h"
#include "core/vb.h"
#include "workspace/template/templatetext.h"

namespace workspace {

SettingsRecord::SettingsRecord(const QString &record) : m_row(ParseRecord(record)) {}

StrArray SettingsRecord::list(qsizetype k, bool clean) const
{
    StrArray items = SplitList(m_row(0, k));
    if (clean)
        items(0).remove(QStringLiteral("\r\n"));
    return items;
}

QString SettingsRecord::text(qsizetype k) const { return m_row(0, k); }

void WritePositionRow(StrArray &table, qsizetype i, const StrArray &field0)
{
    for (int c = 0; c <= 2; ++c)
        table(i, c) = field0(c);
}

StrArray NewPositionTable(qsizetype rows)
{
    StrArray t;
    t.ReDim(rows, 3);
    return t;
}

void ReplaceRegion(QString &page, const QString &startComment, const QString &endComment, const QString &code)
{
    const QString region = core::GetOuterText(page, startComment, endComment);
    if (region.isEmpty())
        return;
    page = vb::Replace(page, region, code);
}

void ReplacePlaceholder(QString &page, const QString &placeholder, const QString &code)
{
    page = vb::Replace(page, placeholder, code);
}

QString AttributeValue(const QString &value)
{
    if (!value.contains(u'"') && !value.contains(u'<') && !value.contains(u'>'))
        return value;
    QString out;
    out.reserve(value.size() + 16);
    for (QChar c : value) {
        if (c == u'"')
            out += QStringLiteral("&quot;");
        else if (c == u'<')
            out += QStringLiteral("&lt;");
        else if (c == u'>')
            out += QStringLiteral("&gt;");
        else
            out += c;
    }
    return out;
}

} // namespace workspace
