#pragma once
// The web-browser control that windows embed as their `web...` controls.
//
// A WebBrowser shows one page and tells its window how loading goes:
//   navigate(address)        a local file path or an address ("" shows a blank page)
//   reload(), stop()
//   setSilent(true)          the page raises no dialog boxes of its own (alerts, confirmations,
//                            prompts are answered silently)
//   progressChange(p, max)   while loading, 0 < p < max; p == max or p == -1 when done
//   documentComplete(url)    a load has ended, url the address it was for: the page has loaded,
//                            or it failed (the page shows the error), or it was cut short;
//                            lastLoadEnd() tells which
//   newWindow(url, cancel)   the page asks for a new window; a handler sets cancel to refuse it,
//                            otherwise the page opens in a window of its own (owned by the
//                            control's window)
// and lets its window read and edit the document, synchronously:
//   elements([tag])          the document's elements in document order (tagName, outerHTML,
//                            innerText), all or only those with one tag name
//   documentText(), documentHtml()
//   setScrollLocked(true)    the document never scrolls by itself (wheel, keys, anchors, focus)
//                            and shows no scroll bars; wheel turns over it go on to the widgets
//                            that hold the control, as over any other widget
//   execCommand(cmd, ...)    the document's editing and formatting commands, plus "Refresh" and
//                            "Stop"; setEditMode(true) makes the whole document editable
//   evaluate(script)         any other script; its value
// A read waits for the page in a local event loop (user input stays queued meanwhile) and fails
// with error 91 (kNoAnswerError) when the page does not answer within scriptTimeoutMs(): by
// default kScriptHangMs, a limit that only a page that hangs reaches, however large the document
// or busy the machine. The window that asked says so when it runs out, with noAnswerMessage().
// A read that has run out leaves nothing behind: the page's late answer goes nowhere.
//
// The page behind the control is a BrowserPage: Qt WebEngine in the program, a recording fake in
// tests (platform/testing/fake_browser.h). setBrowserPageFactory() chooses which; window tests
// create a platform::fakes::FakeBrowsers, which installs the fake for its lifetime.
// Pages without a declared character set are read as GBK: local pages for certain, pages from
// servers as the browser's fallback when its own guess finds nothing better.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// How a load ended: the page is there; or the server answered with an error status or nothing
// could be loaded (the page shows the error); or the load was cut short before its end (stopped).
// A load that a later load of the same page replaces while it runs has no end of its own with the
// engine: the later load's end stands for both.
enum class LoadEnd { Loaded, Failed, CutShort };

// True when two addresses name one page however they are written: "http://host" is
// "http://host/", and the place in the page (#...) is no other page.
bool sameAddress(const QUrl &a, const QUrl &b);

struct HtmlElement {
    QString tagName;   // upper case, as the document reports it ("DIV", "A")
    QString outerHTML;
    QString innerText;
};

// The page behind a WebBrowser: loads addresses, runs scripts, reports loading.
class BrowserPage : public QObject {
    Q_OBJECT
public:
    using ScriptCallback = std::function<void(const QVariant &)>;
    // Asked when the page wants a new window: returns the page to open it in, or nullptr to
    // refuse the window.
    using NewWindowHandler = std::function<BrowserPage *(const QUrl &url)>;

    explicit BrowserPage(QObject *parent = nullptr) : QObject(parent) {}
    ~BrowserPage() override = default;

    // The widget that shows the page (nullptr for a page nobody sees).
    virtual QWidget *view() = 0;
    virtual void load(const QUrl &url) = 0;
    // True when the reload goes on after the call (loadFinished reports its end), false when it
    // is done already.
    virtual bool reload() = 0;
    virtual void stop() = 0;
    virtual QUrl url() const = 0;
    virtual QString title() const = 0;
    virtual void setSilent(bool silent) = 0;
    // Runs a script in the page; done gets its value later (never, when the page goes away).
    virtual void runScript(const QString &script, ScriptCallback done) = 0;
    // The engine's own edit action "Copy", "Cut", "Paste", "Undo" or "Redo" (a script cannot
    // reach the clipboard).
    virtual void editAction(const QString &action) = 0;
    // Keeps the document at scroll offset 0 and passes wheel turns to the widgets around the view.
    virtual void setScrollLocked(bool locked) { Q_UNUSED(locked); }
    void setNewWindowHandler(NewWindowHandler handler) { m_newWindowHandler = std::move(handler); }

signals:
    void loadStarted();
    void loadProgress(int percent);
    // A load has ended; url is the address it was for (after redirections), as the page names it.
    void loadFinished(const QUrl &url, platform::LoadEnd how);
    void titleChanged(const QString &title);
    // The page's script asked to close its window.
    void closeRequested();

protected:
    // For implementations: the page to open a requested window in, or nullptr.
    BrowserPage *requestNewWindow(const QUrl &url)
    {
        return m_newWindowHandler ? m_newWindowHandler(url) : nullptr;
    }

private:
    NewWindowHandler m_newWindowHandler;
};

// The error number of a read that the page did not answer in time.
constexpr int kNoAnswerError = 91;
// What a window tells the owner when a read it made for them ran out: one text for every window.
QString noAnswerMessage();

using BrowserPageFactory = std::function<BrowserPage *(QWidget *parent)>;
// Chooses the pages of the WebBrowsers created from now on; an empty factory means Qt WebEngine.
// Returns the previous factory.
BrowserPageFactory setBrowserPageFactory(BrowserPageFactory factory);
// A new page from the factory in force.
BrowserPage *createBrowserPage(QWidget *parent);
// True when an HTML text names its character set itself (a byte-order mark, or a meta element
// with a charset before the body).
bool htmlDeclaresCharset(const QByteArray &html);
// A page over Qt WebEngine, whatever the factory.
BrowserPage *createWebEngineBrowserPage(QWidget *parent);

class WebBrowser : public QWidget {
    Q_OBJECT
public:
    explicit WebBrowser(QWidget *parent = nullptr);
    ~WebBrowser() override;

    // Loads a local file (an absolute path) or an address; "" loads a blank page.
    void navigate(const QString &address);
    void reload();
    // Reloads the page for a file that has been written again. While such a reload is still
    // loading, later requests fold into one reload that runs once it has finished: a page
    // rewritten faster than the engine loads it is loaded a few times, the last time as it was
    // written last.
    void refresh();
    // True while a reload of refresh() is loading.
    bool isRefreshing() const { return m_refreshLoading; }
    void stop();
    // The address of the page shown (as the page reports it after redirections).
    QString locationUrl() const;
    QString title() const;
    // True from the start of a load until it has finished.
    bool isBusy() const { return m_busy; }
    // How the last load that ended went.
    LoadEnd lastLoadEnd() const { return m_lastEnd; }
    // True when the last load that ended failed: the server answered with an error status (a page
    // that is not there) or nothing could be loaded. The page then shows the error. A load that
    // was cut short has not failed.
    bool loadFailed() const { return m_lastEnd == LoadEnd::Failed; }
    // True when the last load that ended was for the address last given to navigate(): a window
    // that judges the page it asked for judges that load's end, not the end of a page before it
    // or of a page the asked one went on to.
    bool lastLoadWasAsked() const;

    void setSilent(bool silent);
    bool isSilent() const { return m_silent; }
    // The document is shown at scroll offset 0, always: the window scrolls the control itself.
    void setScrollLocked(bool locked);

    std::vector<HtmlElement> elements(const QString &tagName = QString());
    QString documentText();
    QString documentHtml();
    // The document's command; "Refresh" reloads and "Stop" stops loading; "Copy", "Cut",
    // "Paste", "Undo" and "Redo" are the engine's own edit actions. The command's result.
    bool execCommand(const QString &command, bool showUI = false, const QVariant &value = QVariant());
    void setEditMode(bool on);
    // The value of a script run in the page.
    QVariant evaluate(const QString &script);

    // How long a read waits for the page's answer (tests shorten it to reach a hang quickly).
    static constexpr int kScriptHangMs = 3 * 60 * 1000;
    int scriptTimeoutMs() const { return m_scriptTimeoutMs; }
    void setScriptTimeoutMs(int ms) { m_scriptTimeoutMs = ms; }

    BrowserPage *page() const { return m_page; }

    // The address a navigate() call loads.
    static QUrl urlFor(const QString &address);

signals:
    void progressChange(int progress, int progressMax);
    void documentComplete(const QString &url);
    void newWindow(const QUrl &url, bool &cancel);

private:
    BrowserPage *openNewWindow(const QUrl &url);

    BrowserPage *m_page = nullptr;
    bool m_busy = false;
    LoadEnd m_lastEnd = LoadEnd::Loaded;
    QUrl m_lastEndUrl; // the address of the last load that ended
    QUrl m_askedUrl;   // the address last given to navigate()
    bool m_silent = false;
    bool m_refreshLoading = false; // a reload of refresh() has not finished yet
    bool m_refreshPending = false; // a refresh asked for meanwhile
    QElapsedTimer m_refreshSince;
    int m_scriptTimeoutMs = kScriptHangMs;
};

} // namespace platform
