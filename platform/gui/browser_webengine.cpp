// The browser control's page over Qt WebEngine.
#include "platform/gui/browser.h"

#include <QFile>
#include <QPointer>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <optional>

namespace platform {
namespace {

// A page that can keep its script dialogs to itself.
class QuietablePage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;
    bool silent = false;

protected:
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

// The browser guesses the character set of a page that names none, and short Chinese texts fool
// it (GBK bytes read as Korean). A local page without a declared character set is therefore
// handed to it as GBK content, with its own address as the base, so relative addresses and the
// page's origin stay those of the file. Content handed over this way is limited in size; a larger
// file is left to the browser's guess.
constexpr qint64 kMaxContent = 1500 * 1024;

std::optional<QByteArray> undeclaredLocalPage(const QUrl &url)
{
    if (!url.isLocalFile())
        return std::nullopt;
    const QString path = url.toLocalFile();
    if (!(path.endsWith(QStringLiteral(".htm"), Qt::CaseInsensitive) ||
          path.endsWith(QStringLiteral(".html"), Qt::CaseInsensitive)))
        return std::nullopt;
    QFile f(path);
    if (f.size() > kMaxContent || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = f.readAll();
    if (htmlDeclaresCharset(bytes))
        return std::nullopt;
    return bytes;
}

class WebEngineBrowserPage final : public BrowserPage {
public:
    explicit WebEngineBrowserPage(QWidget *parent) : BrowserPage(parent)
    {
        m_view = new QWebEngineView(parent);
        m_page = new QuietablePage(QWebEngineProfile::defaultProfile(), this);
        // What the browser falls back on for pages that declare no character set.
        m_page->settings()->setDefaultTextEncoding(QStringLiteral("GBK"));
        // The program's own pages are local files that show pictures from the maker's servers
        // (previews of signs, modules and templates), as the classic browser control let them.
        m_page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
        m_view->setPage(m_page);

        connect(m_page, &QWebEnginePage::loadStarted, this, &BrowserPage::loadStarted);
        connect(m_page, &QWebEnginePage::loadProgress, this, &BrowserPage::loadProgress);
        connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool ok) { pageLoaded(ok); });
        connect(m_page, &QWebEnginePage::titleChanged, this, &BrowserPage::titleChanged);
        connect(m_page, &QWebEnginePage::windowCloseRequested, this, &BrowserPage::closeRequested);
        connect(m_page, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest &request) {
            // Not opening the request in a page refuses the window.
            if (auto *target = dynamic_cast<WebEngineBrowserPage *>(requestNewWindow(request.requestedUrl())))
                request.openIn(target->m_page);
        });
    }
    ~WebEngineBrowserPage() override
    {
        // Nothing is reported from a page that is going away.
        disconnect(this, nullptr, nullptr, nullptr);
        delete m_page;
    }

    QWidget *view() override { return m_view; }
    void load(const QUrl &url) override
    {
        m_contentUrl.clear();
        if (std::optional<QByteArray> bytes = undeclaredLocalPage(url)) {
            m_contentUrl = url;
            m_page->setContent(*bytes, QStringLiteral("text/html;charset=GBK"), url);
            return;
        }
        m_page->load(url);
    }
    void reload() override
    {
        if (!m_contentUrl.isEmpty())
            load(m_contentUrl); // read the file again
        else
            m_page->triggerAction(QWebEnginePage::Reload);
    }
    void stop() override { m_page->triggerAction(QWebEnginePage::Stop); }
    QUrl url() const override { return m_page->url(); }
    QString title() const override { return m_page->title(); }
    void setSilent(bool silent) override { m_page->silent = silent; }
    void runScript(const QString &script, ScriptCallback done) override
    {
        m_page->runJavaScript(script, [done = std::move(done)](const QVariant &v) { done(v); });
    }

private:
    void pageLoaded(bool ok)
    {
        const QUrl url = m_page->url();
        if (m_contentUrl == url || !ok || !undeclaredLocalPage(url)) {
            emit loadFinished(ok);
            return;
        }
        // A local page the page itself went to (a link, a script): when the browser's guess was
        // not GBK, the page is read again as above, and only that load's end is reported.
        QPointer<WebEngineBrowserPage> self(this);
        m_page->runJavaScript(QStringLiteral("document.characterSet"), [self, url, ok](const QVariant &charset) {
            if (!self)
                return;
            if (charset.toString().compare(QStringLiteral("GBK"), Qt::CaseInsensitive) != 0 && self->url() == url)
                self->load(url);
            else
                emit self->loadFinished(ok);
        });
    }

    QUrl m_contentUrl; // the local page handed over as GBK content, if that is what is shown
    QPointer<QWebEngineView> m_view;
    QuietablePage *m_page;
};

} // namespace

BrowserPage *createWebEngineBrowserPage(QWidget *parent) { return new WebEngineBrowserPage(parent); }

} // namespace platform
