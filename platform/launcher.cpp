#include "platform/launcher.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <utility>

namespace platform {

DesktopLauncher::DesktopLauncher(QString browser, int waitMs) : m_browser(std::move(browser)), m_waitMs(waitMs) {}

QString DesktopLauncher::systemBrowserPath() { return QStringLiteral("/usr/bin/x-www-browser"); }

bool DesktopLauncher::runOpener(const QString &target)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return false;
    // No parent: an opener still at work when the program ends is left running, not killed.
    auto *process = new QProcess;
    process->setProgram(opener);
    process->setArguments({target});
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    // The windows keep painting while the opener decides, but take no input meanwhile.
    if (QCoreApplication::instance()) {
        QEventLoop loop;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(process, &QProcess::finished, &loop, &QEventLoop::quit);
        limit.start(m_waitMs);
        if (process->state() != QProcess::NotRunning)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    } else {
        process->waitForFinished(m_waitMs);
    }
    if (process->state() != QProcess::NotRunning) {
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return true;
    }
    const bool handled = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    delete process;
    return handled;
}

bool DesktopLauncher::openDefault(const QString &target) { return runOpener(target); }

bool DesktopLauncher::startBrowser(const QString &url)
{
    const QFileInfo browser(m_browser);
    if (m_browser.isEmpty() || !browser.isFile() || !browser.isExecutable())
        return false;
    return QProcess::startDetached(m_browser, {url});
}

bool DesktopLauncher::openFolder(const QString &path) { return runOpener(path); }

} // namespace platform
