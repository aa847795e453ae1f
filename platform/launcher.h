#pragma once
// The launcher of the desktop: page addresses and folders go to the desktop's opener (xdg-open),
// which answers by its exit status whether it handled them; the system's web browser is started
// by its fixed path and judged the same way. While either decides, the windows on the screen take
// no input, and a press made then is dropped, not handled afterwards; a window shown meanwhile (a
// message) takes input as usual, and every window does once the wait is over.
#include "platform/services.h"

namespace platform {

class DesktopLauncher final : public LauncherSeam {
public:
    // browser: the system's web browser by its fixed path; waitMs: how long an opener may take to
    // say whether it handled an address before it counts as having handled it.
    explicit DesktopLauncher(QString browser = systemBrowserPath(), int waitMs = 3000);

    // True only when the opener ends with status 0, or is still at work after the wait (an
    // opener without a desktop of its own runs the browser it chose until that browser ends).
    // False when there is no opener, it cannot start, or it ends with another status.
    bool openDefault(const QString &target) override;
    // Starts the browser at the fixed path on the address, judged as openDefault judges the
    // opener: a browser that ends at once with an error has not opened it.
    bool startBrowser(const QString &url) override;
    // Hands the folder to the opener, as openDefault does.
    bool openFolder(const QString &path) override;

    // The system's web browser: the x-www-browser alternative.
    static QString systemBrowserPath();

private:
    // Runs the program on the target and waits for its answer (see openDefault).
    bool run(const QString &program, const QString &target);

    QString m_browser;
    int m_waitMs;
};

} // namespace platform
