#include "tests/support/modalchain.h"
#include "tests/support/waits.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>
#include <gtest/gtest.h>

namespace testsupport {
namespace {

// Makes a shown window's native window anew, as Qt does when a view that draws through another
// kind of surface (the browser's) first appears in it.
struct NativeWindow : QWidget {
    static void remake(QWidget *w)
    {
        const auto destroyIt = &NativeWindow::destroy;
        const auto createIt = &NativeWindow::create;
        (w->*destroyIt)(true, true);
        (w->*createIt)(0, true, true);
    }
};

// Counts the key presses the window system delivers into one window.
struct KeyCounter : QObject {
    QWidget *window = nullptr;
    int presses = 0;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress)
            if (auto *w = qobject_cast<QWidget *>(o); w && w->window() == window)
                ++presses;
        return false;
    }
};

// True when a key sent through the window system to the window reaches it.
bool takesKeys(QWidget *window)
{
    QWindow *native = window->windowHandle();
    if (!native)
        return false;
    KeyCounter counter;
    counter.window = window;
    qApp->installEventFilter(&counter);
    QTest::keyClick(native, Qt::Key_Shift);
    qApp->removeEventFilter(&counter);
    return counter.presses > 0;
}

} // namespace

void clickThroughWindow(QWidget *control)
{
    QWidget *window = control->window();
    QWindow *native = window->windowHandle();
    ASSERT_NE(native, nullptr);
    QTest::mouseClick(native, Qt::LeftButton, Qt::NoModifier, control->mapTo(window, control->rect().center()));
}

void keyThroughWindow(QWidget *window, Qt::Key key)
{
    QWindow *native = window->window()->windowHandle();
    ASSERT_NE(native, nullptr);
    QTest::keyClick(native, key);
}

bool keyReachesWindow(QWidget &window)
{
    struct Counter : QObject {
        int keys = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            keys += e->type() == QEvent::KeyPress;
            return false;
        }
    } counter;
    QWindow *native = window.windowHandle();
    if (!native)
        return false;
    // A window's own filters see an event after the application's.
    native->installEventFilter(&counter);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    QCoreApplication::sendEvent(native, &key);
    native->removeEventFilter(&counter);
    return counter.keys > 0;
}

Steps &Steps::then(const QString &name, std::function<bool()> ready, std::function<void()> act)
{
    m_steps.push_back({name, std::move(ready), std::move(act)});
    return *this;
}

void Steps::start(std::function<void()> giveUp)
{
    m_giveUp = std::move(giveUp);
    m_since.start();
    QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    m_timer.start(20);
}

void Steps::tick()
{
    if (finished() || m_acting)
        return;
    const Step &step = m_steps[m_next];
    // A condition or an act that raises ends the steps as a hang does, with the raise as the failure.
    bool ready = false;
    if (!guarded("the condition of the step " + step.name.toStdString(), [&] { ready = step.ready(); })) {
        m_failed = true;
        guarded("the give-up action", m_giveUp);
        return;
    }
    if (!ready) {
        if (m_since.elapsed() > kHangMs) {
            m_failed = true;
            ADD_FAILURE() << "stalled before: " << step.name.toStdString();
            guarded("the give-up action", m_giveUp);
        }
        return;
    }
    // The act runs outside this timer's handler: it may run a modal loop, in which the timer has
    // to go on firing.
    m_acting = true;
    QTimer::singleShot(0, [this, act = step.act, name = step.name] {
        ++m_next;
        m_since.start();
        m_acting = false;
        if (act && !guarded("the act of the step " + name.toStdString(), act)) {
            m_failed = true;
            guarded("the give-up action", m_giveUp);
        }
    });
}

bool ModalChain::run(const std::function<void()> &start, int watchdogMs)
{
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [this] { tick(); });
    timer.start();
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [this] {
        fail(m_next < m_steps.size() ? QStringLiteral("stalled before %1").arg(m_steps[m_next].name)
                                     : QStringLiteral("the windows did not close"));
    });
    watchdog.start(watchdogMs);
    m_watchdog = &watchdog;
    if (!guarded("the start of the chain", start))
        fail(QStringLiteral("the chain did not start"));
    m_watchdog = nullptr;
    timer.stop();
    if (m_next < m_steps.size() && !m_failed)
        fail(QStringLiteral("the chain ended before %1").arg(m_steps[m_next].name));
    return !m_failed;
}

void ModalChain::tick()
{
    if (m_failed || m_next >= m_steps.size())
        return;
    const Step &step = m_steps[m_next];
    QWidget *w = nullptr;
    bool ready = false;
    if (!guarded("the condition of the step " + step.name.toStdString(), [&] { ready = (w = step.find()) && step.ready(w); })) {
        fail(QStringLiteral("the chain ended at %1").arg(step.name));
        return;
    }
    if (!ready)
        return;
    NativeWindow::remake(w);
    if (QApplication::activeModalWidget() != w) {
        const QWidget *top = QApplication::activeModalWidget();
        fail(QStringLiteral("%1 is not the active modal window (%2 is)").arg(step.name, top ? top->windowTitle() : QStringLiteral("none")));
        return;
    }
    if (!takesKeys(w)) {
        fail(QStringLiteral("%1 takes no keys").arg(step.name));
        return;
    }
    // The next step is looked for from now on, and the watchdog starts again. The act runs outside
    // this timer's handler: it may open the next window and run its loop, in which this timer has
    // to go on firing.
    ++m_next;
    if (m_watchdog)
        m_watchdog->start();
    const QPointer<QWidget> window(w);
    // An act that raises fails the test; a window it leaves open is closed by the watchdog.
    QTimer::singleShot(0, w, [act = step.act, window, name = step.name] {
        if (window)
            guarded("the act of the step " + name.toStdString(), [&] { act(window); });
    });
}

void ModalChain::fail(const QString &why)
{
    if (m_failed)
        return;
    m_failed = true;
    ADD_FAILURE() << why.toStdString();
    // Every window shown modally closes, the latest first, so that each loop returns.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (auto *f = qobject_cast<platform::FormBase *>(*it); f && f->isVisible() && f->isShownModally()) {
            const QPointer<platform::FormBase> alive(f);
            if (!f->Unload() && alive)
                alive->done(0);
        }
}

} // namespace testsupport
