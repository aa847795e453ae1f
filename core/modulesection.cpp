/*
 * Reads and rewrites one module's settings record in a template text by its marker text. Both
 * functions find the section first and then, when the place has a kind, the instance inside that
 * section. An instance is therefore only looked for within its own section. PutModuleRecord
 * rebuilds the wrapped text it found and substitutes the new record wrapped in the same markers.
 */
#include "core/modulesection.h"

#include "core/recordtext.h"
#include "core/vb.h"

namespace core {
namespace {
QString sectionStart(const ModulePlace &p) { return QStringLiteral("{*") + p.section + QLatin1Char('}'); }
QString sectionEnd(const ModulePlace &p) { return QStringLiteral("{/") + p.section + QLatin1Char('}'); }
// Example: kind "IM" with instance 3 gives "IM_3", so the markers are "{**IM_3}" and "{//IM_3}".
QString instanceName(const ModulePlace &p) { return p.kind + QLatin1Char('_') + QString::number(p.instance); }
QString instanceStart(const ModulePlace &p) { return QStringLiteral("{**") + instanceName(p) + QLatin1Char('}'); }
QString instanceEnd(const ModulePlace &p) { return QStringLiteral("{//") + instanceName(p) + QLatin1Char('}'); }
} // namespace

QString TakeModuleRecord(const QString &templateText, const ModulePlace &place)
{
    const QString section = GetMidText(templateText, sectionStart(place), sectionEnd(place));
    // With no kind, the whole section text is the record.
    if (place.kind.isEmpty())
        return section;
    return GetMidText(section, instanceStart(place), instanceEnd(place));
}

QString PutModuleRecord(const QString &templateText, const ModulePlace &place, const QString &newRecord)
{
    const QString oldSection = GetMidText(templateText, sectionStart(place), sectionEnd(place));
    QString newSection = newRecord;
    if (!place.kind.isEmpty()) {
        const QString oldInstance = GetMidText(oldSection, instanceStart(place), instanceEnd(place));
        // The search text is rebuilt from the markers and the record just found. With the instance
        // missing, it is the two markers side by side.
        newSection = vb::Replace(oldSection, instanceStart(place) + oldInstance + instanceEnd(place),
                                 instanceStart(place) + newRecord + instanceEnd(place));
    }
    // The old section is swapped out as a whole, so for a module with a kind, only its instance's
    // text differs inside it.
    return vb::Replace(templateText, sectionStart(place) + oldSection + sectionEnd(place),
                       sectionStart(place) + newSection + sectionEnd(place));
}

} // namespace core
