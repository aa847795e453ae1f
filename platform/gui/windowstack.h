#pragma once
// The window manager's stacking of the program's windows: a window that it keeps above another
// one (on X11, the native window's WM_TRANSIENT_FOR). Where the program runs without a window
// system (the offscreen platform) nothing is written.
class QWidget;
class QWindow;

namespace platform {
class FormBase;
}

namespace platform::gui {

// Tells the window manager that window stays above beneath. False when there is no X11 display
// or either window has no native window yet.
bool setTransientFor(QWindow *window, QWindow *beneath);

// The window a window shown modally was shown over (the top window it blocks), which the window
// manager keeps beneath it; null while it is not shown modally over another.
QWidget *windowBeneath(const FormBase &form);

} // namespace platform::gui
