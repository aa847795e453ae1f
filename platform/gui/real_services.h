#pragma once
// The real implementations of the visual seams, over Qt Widgets.
#include "platform/services.h"

class QApplication;

namespace platform::gui {

// Installs the real seams (message box, dialogs, clipboard, launcher, screen and the
// non-visual ones). Call once, after the QApplication exists.
void installRealServices();

// Before the QApplication exists: gives the program the user's own runtime folder
// (XDG_RUNTIME_DIR) when none usable is set, and keeps the browser engine's start-up notices
// (engine log lines, its graphics context report, the sandbox notice) off standard error. A
// developer's own QT_LOGGING_RULES or engine log flags still win. Points the program and the
// browser engine at the program's font configuration (platform/gui/fonts.h).
void prepareEnvironment();

// The program's language whatever the system's locale: Qt's own Chinese texts on standard
// dialogs and buttons, and the Chinese locale for their dates, sizes and numbers.
void setupLanguage();

// Start-up settings of the application: the program's language (setupLanguage), font substitutes
// for the font names the program uses, the style that draws frames on device pixels
// (platform/gui/framestyle.h), and the network proxy from http_proxy.
void setupApplication(QApplication &app);

// Converts a "description|pattern|..." filter into Qt's ";;"-separated form.
QString qtFilter(const QString &commonDialogFilter);

} // namespace platform::gui
