#include "platform/gui/windowstack.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <vector>

#include <xcb/xcb.h>

namespace platform::gui {

bool setTransientFor(QWindow *window, QWindow *beneath)
{
    // Only the xcb platform's windows are X11 windows (the offscreen platform may hold a display
    // connection of its own for drawing).
    if (!qGuiApp || QGuiApplication::platformName() != u"xcb" || !window || !beneath || !window->handle() ||
        !beneath->handle())
        return false;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    const auto parent = xcb_window_t(beneath->winId());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), XCB_ATOM_WM_TRANSIENT_FOR,
                        XCB_ATOM_WINDOW, 32, 1, &parent);
    xcb_flush(connection);
    return true;
}

namespace {

// Keeps one window above the window beneath it, through the window manager. It watches the window
// (shown, or its native window made anew), the window's native window (on the screen) and the
// window beneath (its native window made anew).
class WindowAbove final : public QObject {
public:
    explicit WindowAbove(QWidget *window) : QObject(window), m_window(window) { window->installEventFilter(this); }

    static WindowAbove *of(const QWidget *window)
    {
        for (QObject *child : window->children())
            if (auto *above = dynamic_cast<WindowAbove *>(child))
                return above;
        return nullptr;
    }

    QWidget *beneath() const { return m_beneath; }
    void holdAbove(QWidget *beneath)
    {
        if (m_beneath != beneath) {
            if (m_beneath)
                m_beneath->removeEventFilter(this);
            m_beneath = beneath;
            if (m_beneath)
                m_beneath->installEventFilter(this);
        }
        nameAgain();
        // A window already on the screen is not exposed anew.
        if (m_pending && m_window->windowHandle()->isExposed())
            name();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window) {
            // Qt writes the native window's properties as it shows it, before it is mapped; a
            // native window made anew is shown afresh.
            if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange)
                nameAgain();
        } else if (watched == m_beneath.data()) {
            // The window beneath has a new native window: the window above is told its name.
            if (event->type() == QEvent::WinIdChange && m_window->isVisible())
                name();
        } else if (event->type() == QEvent::Expose && m_pending && watched == m_window->windowHandle() &&
                   m_window->windowHandle()->isExposed()) {
            name();
        }
        return false;
    }

private:
    // The native window is shown or made anew: it names the window beneath once it is on the
    // screen (Qt removes the name as it shows the window, and a native window made anew may still
    // count as exposed until it is).
    void nameAgain()
    {
        m_pending = m_beneath != nullptr;
        QWindow *native = m_window->windowHandle();
        if (!native || !m_pending) {
            m_pending = false;
            return;
        }
        native->removeEventFilter(this);
        native->installEventFilter(this);
    }
    void name()
    {
        m_pending = false;
        if (m_beneath && m_window->windowHandle())
            setTransientFor(m_window->windowHandle(), m_beneath->windowHandle());
    }

    QWidget *m_window;
    QPointer<QWidget> m_beneath;
    bool m_pending = false;
};

// The program's windows in the order they were last shown.
std::vector<QPointer<QWidget>> g_shownWindows;

} // namespace

void holdAbove(QWidget *window, QWidget *beneath)
{
    if (!window)
        return;
    WindowAbove *above = WindowAbove::of(window);
    if (!above && !beneath)
        return;
    (above ? above : new WindowAbove(window))->holdAbove(beneath);
}

QWidget *windowBeneath(const QWidget &window)
{
    const WindowAbove *above = WindowAbove::of(&window);
    return above ? above->beneath() : nullptr;
}

void noteShown(QWidget *window)
{
    std::erase_if(g_shownWindows, [window](const QPointer<QWidget> &w) { return !w || w == window; });
    g_shownWindows.emplace_back(window);
}

QWidget *topWindowBlockedBy(const QWidget *window)
{
    for (QWidget *w : {QApplication::activeModalWidget(), QApplication::activeWindow()})
        if (w && w->window() != window && w->window()->isVisible())
            return w->window();
    for (auto it = g_shownWindows.rbegin(); it != g_shownWindows.rend(); ++it)
        if (*it && *it != window && (*it)->isVisible())
            return *it;
    return nullptr;
}

} // namespace platform::gui
