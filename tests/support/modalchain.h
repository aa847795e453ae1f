#pragma once
// Chains of windows shown modally, run through the real modal loop (no modal handler), the way a
// user meets them. A timer looks for the next window of the chain among the shown windows; once it
// is there (and ready, when the step says when), the window's native window is made anew, as Qt
// makes it when a browser view first appears in a window already shown; the window must then be
// the application's active modal window and take a key from the window system. Then the step acts
// on it, through the window system where it clicks, and usually opens the next window or closes
// this one. A chain that stalls, or a window that is not on top or takes no input, ends the chain:
// the failure is reported and every window shown modally is closed, so the loops return instead of
// hanging.
#include "platform/gui/form.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>


namespace testsupport {

// A click on a control the way the mouse gives it: through the window system, which passes it
// over when a modal window blocks the control's window.
void clickThroughWindow(QWidget *control);
// A key pressed and released in a window the way the keyboard gives it: through the window system.
void keyThroughWindow(QWidget *window, Qt::Key key);

// True when a key handed straight to the window's native window (not through the window system,
// so past whatever modal window blocks it) gets past the application's event filters to it.
bool keyReachesWindow(QWidget &window);

// Steps run from the event loop, inside whatever modal loops run meanwhile: each acts once its
// condition holds, in order. A step whose condition does not come within a minute is a hang: it
// is reported, and the give-up action ends what still runs, so that the loops return.
class Steps {
public:
    Steps &then(const QString &name, std::function<bool()> ready, std::function<void()> act = {});
    // Ticks from now on, until every step has acted or one has hung.
    void start(std::function<void()> giveUp);
    bool finished() const { return m_next == m_steps.size() || m_failed; }
    bool failed() const { return m_failed; }

private:
    struct Step {
        QString name;
        std::function<bool()> ready;
        std::function<void()> act;
    };
    void tick();

    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    bool m_failed = false;
    bool m_acting = false;
    std::function<void()> m_giveUp;
    QTimer m_timer;
    QElapsedTimer m_since;
};

class ModalChain {
public:
    // The next window of the chain, of type W: ready tells when the step may act (by default as
    // soon as the window is shown), act acts on it.
    template <class W>
    ModalChain &then(const QString &name, std::function<void(W &)> act, std::function<bool(W &)> ready = {})
    {
        Step s;
        s.name = name;
        s.find = [] () -> QWidget * {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (dynamic_cast<W *>(w) && w->isVisible())
                    return w;
            return nullptr;
        };
        s.ready = [ready](QWidget *w) { return !ready || ready(*dynamic_cast<W *>(w)); };
        s.act = [act](QWidget *w) { act(*dynamic_cast<W *>(w)); };
        m_steps.push_back(std::move(s));
        return *this;
    }

    // Runs start (which shows the first window modally and returns when its loop has ended) with
    // the chain's timer going. True when every step ran and no check failed; the failures are
    // reported to the running test. The watchdog runs from the chain's start and again from each
    // step, so a long chain is not cut short; its default is one that only a hang reaches.
    bool run(const std::function<void()> &start, int watchdogMs = 60000);

private:
    struct Step {
        QString name;
        std::function<QWidget *()> find;
        std::function<bool(QWidget *)> ready;
        std::function<void(QWidget *)> act;
    };
    void tick();
    void fail(const QString &why);

    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    bool m_failed = false;
    QTimer *m_watchdog = nullptr;
};

} // namespace testsupport
