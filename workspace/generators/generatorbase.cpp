/*
 * Holds the helpers every generator shares. SettingsRecord reads the fields of a parsed record,
 * and the position-row helpers fill rows of a position table. ReplaceRegion rewrites a marked
 * region at once, while RegionBatch records one kind's regions and their new code per instance
 * number and applies them in one pass. ReplaceInstanceRegion chooses between the two, depending on
 * whether the page has a batch open under that name.
 */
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
    // The region includes both markers, and vb::Replace swaps every copy of that exact text, not
    // just the first.
    const QString region = core::GetOuterText(page, startComment, endComment);
    if (region.isEmpty())
        return;
    page = vb::Replace(page, region, code);
}

RegionBatch::RegionBatch(const QString &page, const QString &name) : m_name(name), m_page(page)
{
    const QString prefix = QStringLiteral("<!--") + name;
    // try_emplace keeps the first position of each instance's marker, so later markers with the
    // same number are ignored.
    ForEachNumberedMarker(page, prefix, QStringLiteral("_Star-->"), [&](qsizetype at, qint64 i) { m_start.try_emplace(i, at); });
    ForEachNumberedMarker(page, prefix, QStringLiteral("_End-->"), [&](qsizetype at, qint64 i) { m_end.try_emplace(i, at); });
}

void RegionBatch::replace(qint64 i, const QString &code)
{
    const auto s = m_start.find(i), e = m_end.find(i);
    if (s == m_start.end() || e == m_end.end())
        return;
    const QString endMarker = QStringLiteral("<!--") + m_name + QString::number(i) + QStringLiteral("_End-->");
    // The end marker's position plus its length gives the offset just past it, so the region cut
    // from the opening page includes both markers.
    const qsizetype to = e->second + endMarker.size();
    if (to < s->second)
        platform::raiseError(platform::errInvalidArgument); // as GetOuterText
    // Replacing the same instance again overwrites the code recorded before.
    m_regions[i] = {m_page.mid(s->second, to - s->second), code};
}

QString RegionBatch::apply(const QString &page) const
{
    return ReplaceNumberedBlocks(page, QStringLiteral("<!--") + m_name, QStringLiteral("_Star-->"), m_regions);
}

void ReplaceInstanceRegion(PageState &page, const QString &name, qint64 i, const QString &code)
{
    // A batch open for another kind is bypassed, and the region is replaced in the page at once.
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


} // namespace workspace
