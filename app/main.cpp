// Kestrune: sets up Qt and hands over to the start-up routine. The process lives while one of
// its windows is loaded and ends when the last one is unloaded.
#include "platform/gui/form.h"
#include "platform/gui/real_services.h"
#include "shell/frmLogin.h"
#include "shell/netwindows.h"
#include "shell/startup.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

int main(int argc, char *argv[])
{
    QElapsedTimer started;
    started.start();
    platform::gui::prepareEnvironment();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrune"));
    // Hidden windows that are still loaded keep the program; the count of loaded windows, not
    // of visible ones, decides when it ends.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::setLastFormUnloadedHandler([] { QCoreApplication::quit(); });
    platform::gui::setupApplication(app);
    platform::gui::installRealServices();
    shell::installNetErrorWindow();
    if (!shell::Main())
        return 0;
    // The first window may be gone already (the splash closed before it opened the login).
    if (platform::loadedFormCount() == 0)
        return 0;
    // KESTRUNE_TIMING=1 reports how long the start took until the login window was on the
    // screen, for measuring the start-up.
    QTimer timing;
    if (qEnvironmentVariableIntValue("KESTRUNE_TIMING") == 1) {
        timing.setInterval(5);
        QObject::connect(&timing, &QTimer::timeout, &app, [&] {
            if (frmLogin::exists() && frmLogin::instance().isVisible()) {
                timing.stop();
                // The wall-clock time lets a caller measure from before the process started.
                std::fprintf(stderr, "Kestrune: login window shown %lld ms after start (at %lld ms)\n",
                             static_cast<long long>(started.elapsed()),
                             static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
            }
        });
        timing.start();
    }
    return app.exec();
}
