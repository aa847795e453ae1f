#pragma once
// The window manager's stacking of the program's windows: a window that it keeps above another
// one (on X11, the native window's WM_TRANSIENT_FOR). Where the program runs without a window
// system (the offscreen platform) nothing is written, but the window beneath is still known.
class QWidget;
class QWindow;

namespace platform::gui {

// Tells the window manager that window stays above beneath. False when there is no X11 display
// or either window has no native window yet.
bool setTransientFor(QWindow *window, QWindow *beneath);

// Keeps a window (a window of the program shown modally, or a message box) above beneath from
// now on: once its native window is on the screen (after each showing, and again when Qt makes it
// anew), and again whenever the window beneath gets a new native window. Qt writes that name
// itself only for windows of the dialog kind, as the window they were made with or one of its own
// choosing, and removes it from other windows each time they are shown. A null beneath holds the
// window above none.
void holdAbove(QWidget *window, QWidget *beneath);

// The window a window is held above (for a window shown modally, the top window it blocks); null
// while it is held above none.
QWidget *windowBeneath(const QWidget &window);

// The program's windows note each showing here, so that the window shown last is known.
void noteShown(QWidget *window);

// The top window that a window about to be shown modally blocks: the modal window on top, else
// the active window, else (the program has no active window while the window system gives
// another program the focus) the window shown last.
QWidget *topWindowBlockedBy(const QWidget *window);

} // namespace platform::gui
