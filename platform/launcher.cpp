#include "platform/launcher.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <utility>

namespace platform {

namespace {

// Takes the user's input away from the windows while an open waits for its answer. A press in
// that time (a second press of the button that asked for the open, say) is neither handled
// during the wait nor queued for afterwards, so it cannot open the page again. Only what starts
// an action is taken: releases, moves and painting go on, so a press made before the wait ends
// as usual.
class InputTaker final : public QObject {
public:
    InputTaker() { QCoreApplication::instance()->installEventFilter(this); }
    ~InputTaker() override { QCoreApplication::instance()->removeEventFilter(this); }
    InputTaker(const InputTaker &) = delete;
    InputTaker &operator=(const InputTaker &) = delete;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            event->accept(); // the key is no shortcut either
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            return true;
        default:
            return false;
        }
    }
};

} // namespace

DesktopLauncher::DesktopLauncher(QString browser, int waitMs) : m_browser(std::move(browser)), m_waitMs(waitMs) {}

QString DesktopLauncher::systemBrowserPath() { return QStringLiteral("/usr/bin/x-www-browser"); }

bool DesktopLauncher::run(const QString &program, const QString &target)
{
    if (program.isEmpty())
        return false;
    // No parent: a program still at work when the program ends is left running, not killed.
    auto *process = new QProcess;
    process->setProgram(program);
    process->setArguments({target});
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    // The windows keep painting while the program decides, but take no input meanwhile.
    if (QCoreApplication::instance()) {
        const InputTaker taker;
        QEventLoop loop;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(process, &QProcess::finished, &loop, &QEventLoop::quit);
        limit.start(m_waitMs);
        if (process->state() != QProcess::NotRunning)
            loop.exec();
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

bool DesktopLauncher::openDefault(const QString &target)
{
    return run(QStandardPaths::findExecutable(QStringLiteral("xdg-open")), target);
}

bool DesktopLauncher::startBrowser(const QString &url)
{
    const QFileInfo browser(m_browser);
    if (m_browser.isEmpty() || !browser.isFile() || !browser.isExecutable())
        return false;
    return run(m_browser, url);
}

bool DesktopLauncher::openFolder(const QString &path) { return openDefault(path); }

} // namespace platform
