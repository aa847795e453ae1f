#pragma once
// The font names the program's windows, records and pages use but a Linux system does not have
// under those names (the classic Chinese names and the common Latin faces of the other
// platform), each with the installed faces of the same kind that stand in for it. One table
// serves the program's own controls (Qt's font substitutions) and the browser engine, which reads
// the same table as a fontconfig file; so a name looks the same in a window, in a page and in a
// picture baked from a page. Pages keep the names as written: only their rendering is mapped.
#include <QString>
#include <QStringList>
#include <vector>

namespace platform::gui {

struct FontStandIn {
    QString name;      // the name as pages and records write it
    QStringList faces; // installed faces of the same kind, the first one present wins
    QString generic;   // fontconfig's generic family of that kind: "sans-serif", "serif", "monospace"
};

const std::vector<FontStandIn> &fontStandIns();

// The names of the table, in its order.
QStringList standInFontNames();

// The fontconfig file: every name of the table as an alias whose faces come before anything else
// the system would choose for it, then the configuration at systemConfig, then the plain Chinese
// faces for the generic families.
QString fontConfigText(const QString &systemConfig);

// Before the QApplication and the browser engine exist: writes the fontconfig file into the
// user's runtime folder and points FONTCONFIG_FILE at it, so the program's controls and the
// engine's processes resolve the names alike. A FONTCONFIG_FILE the user set is included in place
// of the system's own configuration. Returns the file's path, or "" when it could not be written
// (the system's configuration then applies alone).
QString useProgramFontConfig();

// Qt's substitutions for the names of the table (after the QApplication exists).
void insertFontSubstitutions();

} // namespace platform::gui
