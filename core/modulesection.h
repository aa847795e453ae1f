#pragma once
// Where a module's settings record sits in a template text, and how an edited record goes back.
// A whole-section module's record is the text between "{*" + section + "}" and "{/" + section
// + "}"; a module with instances keeps each instance's record between "{**" + kind + "_" + n +
// "}" and "{//" + kind + "_" + n + "}" inside its section. Markers are found first from the
// beginning; a missing marker gives an empty record.
#include <QString>

namespace core {

struct ModulePlace {
    QString section;    // "HTML_Favorites_Set"
    QString kind;       // "IM" for "{**IM_" + n + "}"; "" for a whole-section module
    int instance = 0;   // n, for a module with instances
};

// The record the module dialog is handed.
QString TakeModuleRecord(const QString &templateText, const ModulePlace &place);

// The template text with the module's new record in place: every occurrence of the old wrapped
// instance inside the old section is replaced, then every occurrence of the old wrapped section
// in the template text (exact, case-sensitive compares).
QString PutModuleRecord(const QString &templateText, const ModulePlace &place, const QString &newRecord);

} // namespace core
