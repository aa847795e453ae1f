#pragma once
// What every end-to-end road shares: the program's windows over the real browser engine, the
// stand-in of the maker's servers in this process with its demonstration data, a fresh
// installation and home folder, and a scripted user who acts on each window the program shows
// modally. A road fails when a page the windows load was answered with 404, when a message box
// was shown that the road did not expect, or when a window opened that the road did not expect.
#include "platform/gui/form.h"
#include "tests/support/test_support.h"
#include "tests/webengine/webengine_env.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>
#include <typeinfo>

namespace standin {
class StandIn;
class PictureSpace;
} // namespace standin

namespace e2e {

using webenginetest::waitFor;

// The one stand-in of this process: the demonstration pages, the account demo / 123456 (also the
// agent dl8001 / 123456), the picture space with its demonstration pictures, all kept in a
// state folder of its own. The program's proxy points at it before the browser engine starts.
standin::StandIn &standIn();
standin::PictureSpace &pictureSpace();
// Ends the stand-in and starts it again on the same state folder and port, as the next run of
// scripts/run would (references from standIn() and pictureSpace() taken before are gone). False
// when the port cannot be had again.
bool restartStandIn();

// True while the widget is there and the program has not unloaded its window (an unloaded window
// is deleted the next time the event loop turns).
bool isOpen(const QWidget *w);

class Road : public testsupport::AppTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The scripted user's hand on a window shown modally: the window is on the screen while act
    // runs, and its Show returns when act returns. Handlers wait in the order they were given and
    // each serves one window of its type; an "always" handler serves every one of its type.
    template <class W>
    void onModal(std::function<void(W &)> act)
    {
        addModal(typeid(W).name(), [act](platform::FormBase &f) { act(dynamic_cast<W &>(f)); }, false,
                 [](platform::FormBase &f) { return dynamic_cast<W *>(&f) != nullptr; });
    }
    template <class W>
    void onModalAlways(std::function<void(W &)> act)
    {
        addModal(typeid(W).name(), [act](platform::FormBase &f) { act(dynamic_cast<W &>(f)); }, true,
                 [](platform::FormBase &f) { return dynamic_cast<W *>(&f) != nullptr; });
    }
    // The scripted hand on every window shown modally that no handler given before serves.
    void onAnyModal(std::function<void(platform::FormBase &)> act)
    {
        addModal(QStringLiteral("any window"), std::move(act), true, [](platform::FormBase &) { return true; });
    }
    // Handlers of windows that have not been shown yet.
    QStringList waitingModals() const;
    // Drops the handlers of windows that have not been shown yet, for a road that ends early on
    // purpose.
    void forgetWaitingModals();

    // A message the road expects next: its text contains part; answer (platform::vbYes, ...)
    // answers it, 0 its default button. Expected before the step that can bring it (a window's
    // own timer may show it while the road still takes the window's picture). Answers a ticket
    // for expectedMessageShown.
    std::size_t expectMessage(const QString &part, int answer = 0);
    // True once the message expected with the ticket has been shown.
    bool expectedMessageShown(std::size_t ticket) const { return m_shownExpected > ticket; }
    // The messages shown so far, in order.
    QStringList messages();
    // Off: every message is taken with its default answer (a sweep that opens windows without a
    // road of its own); on again: messages are what the road expects.
    void checkMessages(bool on) { m_checkMessages = on; }

    // Starts the program as a user starts it: the start-up routine, the splash on a first start
    // (it runs its course), until the login window is on the screen.
    void startProgram();
    // Waits until the login window has run its loading bar (faster than it would) and its
    // controls take input. False when it did not come to that.
    bool loginWindowReady();
    // Types the user and password into the login window and logs in; returns when the main
    // window is on the screen and its start-up checks have run (on a first login the data-storage
    // dialog takes its default choice unless the road handles it).
    void logIn(const QString &user, const QString &password);
    // Closes the main window as the user does, with Yes to the exit question; every window is
    // unloaded and the program-wide values are gone. startProgram() afterwards is a restart on the
    // same installation and home folder.
    void closeProgram();

    // Runs the event loop for ms and the step delay (testsupport::stepDelayMs), whatever happens
    // meanwhile: for a page to paint.
    static void pause(int ms);

    // Saves a picture of a window under the build's screenshots/e2e/<road> folder (and KESTRUNE_SHOTS).
    // The picture waits for the window's pages and a moment more (lengthened by the step delay,
    // testsupport::stepDelayMs), and the program may close the window meanwhile
    // (a window that closes itself after its own message): then no picture is taken, the road
    // fails with the messages shown so far, and the answer is false. After a false answer the
    // window is gone and must not be touched.
    bool shot(QWidget *w, const QString &name);
    // True while the window w stands for is still open (isOpen); otherwise the road fails (a
    // fatal failure, as an assertion's), naming what was to be done and the messages shown so far.
    template <class W>
    bool stillOpen(const QPointer<W> &w, const QString &what)
    {
        if (isOpen(w))
            return true;
        windowClosed(what);
        return false;
    }
    // Every http address in html whose host contains hostPart answers 2xx from the stand-in (as
    // fetched through the proxy). Returns the addresses checked.
    QStringList expectAddressesAnswer(const QString &html, const QString &hostPart);
    // The home folder of this road (the default data-storage folder lies under it).
    QString home() const { return m_home->path(); }

private:
    struct Modal {
        QString type;
        std::function<void(platform::FormBase &)> act;
        bool always = false;
        std::function<bool(platform::FormBase &)> matches;
    };
    void addModal(const QString &type, std::function<void(platform::FormBase &)> act, bool always,
                  std::function<bool(platform::FormBase &)> matches);
    void dispatchModal(platform::FormBase &form);
    void unloadEveryWindow();
    void windowClosed(const QString &what);

    struct Expected {
        QString part;
        int answer = 0;
    };
    std::deque<Modal> m_modals;
    std::deque<Expected> m_expected;
    // Expectations registered and expectations met so far: the tickets of expectMessage.
    std::size_t m_expectedCount = 0;
    std::size_t m_shownExpected = 0;
    bool m_checkMessages = true;
    std::unique_ptr<QTemporaryDir> m_home;
    QByteArray m_savedHome;
};

} // namespace e2e
