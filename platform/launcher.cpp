#include "platform/launcher.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Takes the user's input away from the windows on the screen while an open waits for its answer.
// A press in that time (a second press of the button that asked for the open, say) is neither
// handled during the wait nor queued for afterwards, so it cannot open the page again. Only what
// starts an action is taken: releases, moves and painting go on, so a press made before the wait
// ends as usual. A window shown during the wait (a message that comes up meanwhile, with its own
// loop inside the wait) takes input as usual, and so does every window once the wait is over,
// also while such a loop still runs.
class InputTaker final : public QObject {
public:
    InputTaker()
    {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            for (QWindow *w : QGuiApplication::topLevelWindows())
                if (w->isVisible())
                    m_windows.emplace_back(w);
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~InputTaker() override { stop(); }
    InputTaker(const InputTaker &) = delete;
    InputTaker &operator=(const InputTaker &) = delete;

    // The wait is over: every window takes input again.
    void stop()
    {
        if (std::exchange(m_taking, false))
            QCoreApplication::instance()->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Goes to the focused control of the window the key is for, before the key itself.
            if (!isFocusOfTakenWindow(receiver))
                return false;
            event->accept(); // the key is no shortcut either
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            // The window system hands input to a window first, which passes it on to its
            // controls: taken there, it reaches none of them.
            return receiver->isWindowType() && isTaken(topLevel(static_cast<QWindow *>(receiver)));
        default:
            return false;
        }
    }

private:
    static QWindow *topLevel(QWindow *w)
    {
        while (QWindow *parent = w->parent())
            w = parent;
        return w;
    }
    bool isTaken(const QWindow *w) const
    {
        return std::any_of(m_windows.begin(), m_windows.end(), [w](const QPointer<QWindow> &t) { return t == w; });
    }
    bool isFocusOfTakenWindow(const QObject *receiver) const
    {
        return std::any_of(m_windows.begin(), m_windows.end(),
                           [receiver](const QPointer<QWindow> &t) { return t && t->focusObject() == receiver; });
    }

    std::vector<QPointer<QWindow>> m_windows; // the windows on the screen as the wait began
    bool m_taking = true;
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
        InputTaker taker;
        QEventLoop loop;
        QTimer limit;
        limit.setSingleShot(true);
        // The wait is over when the program answers or the time runs out, even while a window shown
        // meanwhile still runs its own loop inside this one (the loop returns once that one has).
        const auto over = [&taker, &loop] {
            taker.stop();
            loop.quit();
        };
        QObject::connect(&limit, &QTimer::timeout, &loop, over);
        QObject::connect(process, &QProcess::finished, &loop, over);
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
