// The browser control's page over Qt WebEngine.
#include "platform/gui/browser.h"
#include "platform/gui/localpage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWheelEvent>
#include <functional>
#include <memory>
#include <algorithm>
#include <utility>
#include <vector>

namespace platform {
namespace {

// A page that can keep its script dialogs to itself.
class QuietablePage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;
    bool silent = false;
    // Told when the page goes to another address of its own accord (a link, a form, a script,
    // the history), as opposed to a load or reload asked for by the program.
    std::function<void()> wentOnItsOwn;

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        if (isMainFrame && type != NavigationTypeTyped && type != NavigationTypeReload && wentOnItsOwn)
            wentOnItsOwn();
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    }
    void javaScriptAlert(const QUrl &origin, const QString &msg) override
    {
        if (!silent)
            QWebEnginePage::javaScriptAlert(origin, msg);
    }
    bool javaScriptConfirm(const QUrl &origin, const QString &msg) override
    {
        return silent ? false : QWebEnginePage::javaScriptConfirm(origin, msg);
    }
    bool javaScriptPrompt(const QUrl &origin, const QString &msg, const QString &defaultValue, QString *result) override
    {
        return silent ? false : QWebEnginePage::javaScriptPrompt(origin, msg, defaultValue, result);
    }
};

// Keeps a document at scroll offset 0: the root element clips its overflow (no wheel, key or
// middle-button scrolling, no scroll bars), and whatever still moves the viewport (a link to an
// anchor, focus moving to an element below, a script) is undone at once. It runs in a world of
// its own, so the page's scripts neither see nor disturb it, and the document's text is unchanged.
const char *const kScrollLockScript = R"(
(function () {
  try {
    var sheet = new CSSStyleSheet();
    sheet.replaceSync('html { overflow: hidden !important; }');
    document.adoptedStyleSheets = document.adoptedStyleSheets.concat([sheet]);
  } catch (e) {}
  try { history.scrollRestoration = 'manual'; } catch (e) {}
  var home = function () { if (window.scrollX !== 0 || window.scrollY !== 0) window.scrollTo(0, 0); };
  window.addEventListener('scroll', home, true);
  window.addEventListener('load', home);
})();
)";

class WebEngineBrowserPage final : public BrowserPage {
public:
    // The engine itself starts with the first page of the process (a shown view makes one), which
    // takes a good part of a second. So the first view and its page are made once their place in
    // the window has been painted (or after a short wait when it is not shown, or at once when
    // something needs them): the first window shows without waiting for the engine. Later views
    // are made at once.
    explicit WebEngineBrowserPage(QWidget *parent) : BrowserPage(parent)
    {
        m_place = new QWidget(parent);
        auto *layout = new QVBoxLayout(m_place);
        layout->setContentsMargins(0, 0, 0, 0);
        if (s_engineStarted)
            page();
        else
            m_place->installEventFilter(this);
    }
    ~WebEngineBrowserPage() override
    {
        // Nothing is reported from a page that is going away, and what the engine still does as
        // the page ends (a load it cuts short, scripts it calls back unanswered) reaches nothing
        // of this one: the page's signals are cut off and the page is gone before it ends.
        disconnect(this, nullptr, nullptr, nullptr);
        if (m_page) {
            disconnect(m_page, nullptr, this, nullptr);
            m_page->wentOnItsOwn = nullptr;
        }
        delete std::exchange(m_page, nullptr);
    }

    QWidget *view() override { return m_place; }
    void load(const QUrl &url) override
    {
        if (!m_page) {
            m_pendingUrl = url;
            if (!m_startScheduled) {
                m_startScheduled = true;
                QTimer::singleShot(kStartWait, this, [this] { page(); });
            }
            return;
        }
        m_asked.push_back(url);
        m_contentUrl.clear();
        m_copyUrl.clear();
        m_copyOf.clear();
        m_unshown.clear();
        m_local.reset();
        const quint64 serial = ++m_loads;
        // A local page without a declared character set is read as GBK, whole, with its own
        // address as the base (see localpage.h).
        auto local = std::make_unique<LocalPage>(url, LocalPage::Files::Html);
        switch (local->way()) {
        case LocalPage::Way::Content:
            m_contentUrl = url;
            m_page->setContent(local->content(), local->mimeType(), url);
            return;
        case LocalPage::Way::Copy:
            m_contentUrl = m_copyOf = url;
            m_copyUrl = local->copyUrl();
            m_local = std::move(local);
            m_page->load(m_copyUrl);
            return;
        case LocalPage::Way::Unreadable:
            // A file that is missing is left to the engine, which shows its error and fails the
            // load; one that is there but cannot be read (a folder, say, which the engine would
            // list) fails as below.
            if (!QFileInfo::exists(url.toLocalFile()))
                break;
            [[fallthrough]];
        case LocalPage::Way::NoCopy:
            // The engine could not read the page whole or in its encoding: the load fails, as
            // one the engine could not make does, and the page it showed before stays.
            m_unshown = url;
            m_page->triggerAction(QWebEnginePage::Stop);
            QTimer::singleShot(0, this, [this, serial, url] {
                if (serial != m_loads)
                    return;
                emit loadStarted();
                pageLoaded(url, LoadEnd::Failed);
            });
            return;
        case LocalPage::Way::Address:
            break;
        }
        m_page->load(url);
    }
    bool reload() override
    {
        // A local page handed over as content or as a copy, or one that could not be handed over,
        // is read again from its file (a copy of the address: load() clears them first).
        if (!m_contentUrl.isEmpty() || !m_unshown.isEmpty())
            load(QUrl(m_unshown.isEmpty() ? m_contentUrl : m_unshown));
        else
            page()->triggerAction(QWebEnginePage::Reload);
        return true;
    }
    void stop() override
    {
        if (m_page)
            m_page->triggerAction(QWebEnginePage::Stop);
        else
            m_pendingUrl.clear();
    }
    QUrl url() const override
    {
        if (!m_page)
            return m_pendingUrl;
        if (!m_unshown.isEmpty())
            return m_unshown;
        return pageAddress(m_page->url());
    }
    QString title() const override { return m_page ? m_page->title() : QString(); }
    void setSilent(bool silent) override
    {
        m_silent = silent;
        if (m_page)
            m_page->silent = silent;
    }
    void runScript(const QString &script, ScriptCallback done) override
    {
        page()->runJavaScript(script, [done = std::move(done)](const QVariant &v) { done(v); });
    }
    void editAction(const QString &action) override
    {
        static const std::pair<const char *, QWebEnginePage::WebAction> actions[] = {
            {"Copy", QWebEnginePage::Copy}, {"Cut", QWebEnginePage::Cut}, {"Paste", QWebEnginePage::Paste},
            {"Undo", QWebEnginePage::Undo}, {"Redo", QWebEnginePage::Redo}};
        for (const auto &[name, webAction] : actions)
            if (action == QLatin1String(name))
                page()->triggerAction(webAction);
    }

    void setScrollLocked(bool locked) override
    {
        if (m_scrollLocked == locked)
            return;
        m_scrollLocked = locked;
        if (m_page)
            applyScrollLock();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The view's place has been painted: the view and page follow once the event loop turns again.
        if (watched == m_place && event->type() == QEvent::Paint && !m_page && !m_pendingUrl.isEmpty())
            QTimer::singleShot(0, this, [this] { page(); });
        if (m_scrollLocked && watched != m_place) {
            // The engine draws into a widget of its own inside the view, made when the page starts.
            if (event->type() == QEvent::ChildAdded)
                if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
                    child->installEventFilter(this);
            if (event->type() == QEvent::Wheel) {
                passWheelOn(static_cast<QWidget *>(watched), static_cast<QWheelEvent *>(event));
                return true;
            }
        }
        return BrowserPage::eventFilter(watched, event);
    }

private:
    // The wheel turn goes to the widgets that hold the view, innermost first, until one takes it,
    // as a turn over a widget that does not scroll goes to its parents.
    void passWheelOn(QWidget *from, const QWheelEvent *wheel)
    {
        for (QWidget *w = m_place ? m_place->parentWidget() : nullptr; w; w = w->parentWidget()) {
            QWheelEvent e(w->mapFromGlobal(from->mapToGlobal(wheel->position())),
                          wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                          wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source());
            QCoreApplication::sendEvent(w, &e);
            if (e.isAccepted() || w->isWindow())
                return;
        }
    }

    void applyScrollLock()
    {
        m_page->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, !m_scrollLocked);
        const QString name = QStringLiteral("kestrune-scroll-lock");
        for (const QWebEngineScript &old : m_page->scripts().find(name))
            m_page->scripts().remove(old);
        if (!m_scrollLocked)
            return;
        QWebEngineScript script;
        script.setName(name);
        script.setInjectionPoint(QWebEngineScript::DocumentCreation);
        script.setWorldId(QWebEngineScript::ApplicationWorld);
        script.setRunsOnSubFrames(false);
        script.setSourceCode(QString::fromLatin1(kScrollLockScript));
        m_page->scripts().insert(script);
        m_view->installEventFilter(this);
        for (QWidget *child : m_view->findChildren<QWidget *>())
            child->installEventFilter(this);
    }

    // How long the first page waits for its view to be painted.
    static constexpr int kStartWait = 300;
    static inline bool s_engineStarted = false;

    // The page, made (and sent to the address asked for meanwhile) on first need.
    QuietablePage *page()
    {
        if (m_page)
            return m_page;
        if (m_place)
            m_place->removeEventFilter(this);
        s_engineStarted = true;
        m_view = new QWebEngineView(m_place);
        if (m_place)
            m_place->layout()->addWidget(m_view);
        m_page = new QuietablePage(QWebEngineProfile::defaultProfile(), this);
        m_page->silent = m_silent;
        // Content handed over for a local page is no longer what the page shows once the page has
        // gone elsewhere itself: a reload then reloads where it went.
        m_page->wentOnItsOwn = [this] {
            m_contentUrl.clear();
            m_unshown.clear();
            m_asked.clear();
        };
        // What the browser falls back on for pages that declare no character set.
        m_page->settings()->setDefaultTextEncoding(QStringLiteral("GBK"));
        // The program's own pages are local files that show pictures from the maker's servers
        // (previews of signs, modules and templates), as the classic browser control let them.
        m_page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
        // The windows show no page icons: the engine does not ask the servers for them.
        m_page->settings()->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
        m_page->settings()->setAttribute(QWebEngineSettings::TouchIconsEnabled, false);
        m_view->setPage(m_page);
        if (m_scrollLocked)
            applyScrollLock();

        connect(m_page, &QWebEnginePage::loadStarted, this, &BrowserPage::loadStarted);
        connect(m_page, &QWebEnginePage::loadProgress, this, &BrowserPage::loadProgress);
        // The end of a load, with the address it was for and how it went (the engine tells a load
        // it stopped from one that failed only here).
        connect(m_page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
            switch (info.status()) {
            case QWebEngineLoadingInfo::LoadStartedStatus:
                return;
            case QWebEngineLoadingInfo::LoadSucceededStatus:
                pageLoaded(info.url(), LoadEnd::Loaded);
                return;
            case QWebEngineLoadingInfo::LoadStoppedStatus:
                pageLoaded(info.url(), LoadEnd::CutShort);
                return;
            case QWebEngineLoadingInfo::LoadFailedStatus:
                pageLoaded(info.url(), LoadEnd::Failed);
                return;
            }
        });
        connect(m_page, &QWebEnginePage::titleChanged, this, &BrowserPage::titleChanged);
        connect(m_page, &QWebEnginePage::windowCloseRequested, this, &BrowserPage::closeRequested);
        connect(m_page, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest &request) {
            // Not opening the request in a page refuses the window.
            if (auto *target = dynamic_cast<WebEngineBrowserPage *>(requestNewWindow(request.requestedUrl())))
                request.openIn(target->page());
        });
        if (!m_pendingUrl.isEmpty())
            load(std::exchange(m_pendingUrl, QUrl()));
        return m_page;
    }

    // The address of the page the engine names: the engine names content handed over for a local
    // page by that page's address, except when the content cut short a load still under way: then
    // it names the content's data address, although the document itself has the page's address
    // and origin. The page is the local page either way. A page loaded from its copy is the page.
    QUrl pageAddress(const QUrl &named) const
    {
        if (!m_copyUrl.isEmpty() && named.adjusted(QUrl::RemoveFragment) == m_copyUrl) {
            QUrl page = m_copyOf;
            page.setFragment(named.fragment());
            return page;
        }
        if (!m_contentUrl.isEmpty() && named.scheme() == QLatin1String("data"))
            return m_contentUrl;
        return named;
    }

    void pageLoaded(const QUrl &named, LoadEnd how)
    {
        // The engine has read the copy, or will not: it goes.
        if (m_local && named.adjusted(QUrl::RemoveFragment) == m_copyUrl)
            m_local.reset();
        const QUrl url = named.isEmpty() ? this->url() : pageAddress(named);
        // The engine may fold a load asked for while an earlier one was under way into the
        // earlier load: it then reports one end, with the earlier address, and none for the later
        // page, which it goes on to show. That end is no end of the page asked for last: it is
        // not reported, and the page asked for last is loaded once more so its end is.
        const std::vector<QUrl> asked = std::exchange(m_asked, {});
        const auto earlier = [&](const QUrl &a) { return sameAddress(a, url); };
        if (asked.size() > 1 && !sameAddress(asked.back(), url) && std::any_of(asked.begin(), asked.end() - 1, earlier)) {
            load(asked.back());
            return;
        }
        if (m_contentUrl == url || how != LoadEnd::Loaded || !LocalPage::undeclared(url)) {
            emit loadFinished(url, how);
            return;
        }
        // A local page the page itself went to (a link, a script): when the browser's guess was
        // not GBK, the page is read again as above, and only that load's end is reported.
        QPointer<WebEngineBrowserPage> self(this);
        m_page->runJavaScript(QStringLiteral("document.characterSet"), [self, url, how](const QVariant &charset) {
            // The page ends, unanswered, with the browser: nothing is left to read or report.
            if (!self || !self->m_page)
                return;
            if (charset.toString().compare(QStringLiteral("GBK"), Qt::CaseInsensitive) != 0 && self->url() == url)
                self->load(url);
            else
                emit self->loadFinished(url, how);
        });
    }

    QUrl m_contentUrl; // the local page handed over as content or a copy, if that is what is shown
    QUrl m_copyUrl;    // the copy of the page last loaded from a copy (gone once read) ...
    QUrl m_copyOf;     // ... and that page
    QUrl m_unshown;    // the local page that could not be handed over, if it was the last asked
    std::unique_ptr<LocalPage> m_local; // the copy the engine is reading
    quint64 m_loads = 0; // the number of load() calls
    QUrl m_pendingUrl; // the address asked for before the page was made
    std::vector<QUrl> m_asked; // the addresses given to load() since the last load ended, in order
    bool m_startScheduled = false;
    bool m_silent = false;
    bool m_scrollLocked = false;
    QPointer<QWidget> m_place; // where the view goes
    QPointer<QWebEngineView> m_view;
    QuietablePage *m_page = nullptr;
};

} // namespace

BrowserPage *createWebEngineBrowserPage(QWidget *parent) { return new WebEngineBrowserPage(parent); }

} // namespace platform
