#include "platform/gui/windowstack.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

namespace platform::gui {

bool setTransientFor(QWindow *window, QWindow *beneath)
{
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !window || !beneath || !window->handle() || !beneath->handle())
        return false;
    xcb_connection_t *connection = x11->connection();
    const auto parent = xcb_window_t(beneath->winId());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), XCB_ATOM_WM_TRANSIENT_FOR,
                        XCB_ATOM_WINDOW, 32, 1, &parent);
    xcb_flush(connection);
    return true;
}

} // namespace platform::gui
