#include "workspace/generators/generatorbase.h"

#include "core/recordtext.h"
#include "core/vb.h"
#include "platform/error.h"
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

namespace {

// Calls f(position, i) for every text prefix + i + suffix, i written without sign or leading
// zeros.
template <class F>
void forEachNumbered(const QString &text, const QString &prefix, const QString &suffix, F &&f)
{
    qsizetype at = text.indexOf(prefix);
    while (at >= 0) {
        const qsizetype digits = at + prefix.size();
        qsizetype end = digits;
        while (end < text.size() && end - digits < 18 && text[end] >= u'0' && text[end] <= u'9')
            ++end;
        const bool canonical = end > digits && (text[digits] != u'0' || end == digits + 1);
        if (canonical && QStringView(text).mid(end).startsWith(suffix))
            f(at, QStringView(text).mid(digits, end - digits).toLongLong());
        at = text.indexOf(prefix, digits);
    }
}

} // namespace

RegionBatch::RegionBatch(const QString &page, const QString &name) : m_name(name), m_page(page)
{
    const QString prefix = QStringLiteral("<!--") + name;
    forEachNumbered(page, prefix, QStringLiteral("_Star-->"), [&](qsizetype at, qint64 i) { m_start.try_emplace(i, at); });
    forEachNumbered(page, prefix, QStringLiteral("_End-->"), [&](qsizetype at, qint64 i) { m_end.try_emplace(i, at); });
}

void RegionBatch::replace(qint64 i, const QString &code)
{
    const auto s = m_start.find(i), e = m_end.find(i);
    if (s == m_start.end() || e == m_end.end())
        return;
    const QString endMarker = QStringLiteral("<!--") + m_name + QString::number(i) + QStringLiteral("_End-->");
    const qsizetype to = e->second + endMarker.size();
    if (to < s->second)
        platform::raiseError(platform::errInvalidArgument); // as GetOuterText
    m_regions[i] = {m_page.mid(s->second, to - s->second), code};
}

QString RegionBatch::apply(const QString &page) const
{
    if (m_regions.empty())
        return page;
    QString out;
    out.reserve(page.size());
    qsizetype copied = 0;
    forEachNumbered(page, QStringLiteral("<!--") + m_name, QStringLiteral("_Star-->"), [&](qsizetype at, qint64 i) {
        const auto r = m_regions.find(i);
        if (at < copied || r == m_regions.end() || !QStringView(page).mid(at).startsWith(r->second.first))
            return;
        out += QStringView(page).mid(copied, at - copied);
        out += r->second.second;
        copied = at + r->second.first.size();
    });
    out += QStringView(page).mid(copied);
    return out;
}

void ReplaceInstanceRegion(PageState &page, const QString &name, qint64 i, const QString &code)
{
    if (page.batch && page.batch->name() == name) {
        page.batch->replace(i, code);
        return;
    }
    ReplaceRegion(page.mstrPageCode, QStringLiteral("<!--") + name + QString::number(i) + QStringLiteral("_Star-->"),
                  QStringLiteral("<!--") + name + QString::number(i) + QStringLiteral("_End-->"), code);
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
