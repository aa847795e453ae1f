#include "platform/gui/windowstack.h"

#include <QGuiApplication>
#include <QWindow>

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

} // namespace platform::gui
