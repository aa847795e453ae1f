/*
 * Builds the WebBrowser control over a BrowserPage taken from a replaceable factory, and turns the
 * page's signals into the control's progress, completion and state. A load's end is recorded
 * before documentComplete is sent, so handlers can read lastLoadEnd() and lastLoadWasAsked() at
 * once. Reads run a script and wait in a local event loop for its answer, up to the timeout.
 * Requests for a new window go to the newWindow signal first; if no handler refuses, a
 * BrowserWindow owned by the control's window is made.
 */
#include "platform/gui/browser.h"

#include "platform/error.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

namespace platform {
namespace {

// A function-local static exists on first use whatever the order of static initialisation; it
// starts empty, which createBrowserPage takes as Qt WebEngine.
BrowserPageFactory &factory()
{
    static BrowserPageFactory f;
    return f;
}

// A value written as a script literal.
QString scriptLiteral(const QVariant &value)
{
    // QJsonDocument only takes an array or an object, so the value is wrapped in a one-element
    // array and the brackets are cut: the string ab gives ["ab"], then "ab" with its quotes and
    // escapes.
    const QByteArray json = QJsonDocument(QJsonArray{QJsonValue::fromVariant(value)}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

QString scriptString(const QString &s) { return scriptLiteral(QVariant(s)); }

// The window a page opens when it asks for a new window and nobody refuses it. It belongs to the
// opener's window, so it takes input while that window is shown modally, and closes with it.
class BrowserWindow : public QWidget {
public:
    BrowserWindow(QWidget *owner, bool silent) : QWidget(owner, Qt::Window)
    {
        // Closing deletes the window and with it the WebBrowser and page inside it.
        setAttribute(Qt::WA_DeleteOnClose);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        web = new WebBrowser(this);
        web->setSilent(silent);
        layout->addWidget(web);
        resize(800, 600);
        connect(web->page(), &BrowserPage::titleChanged, this, [this](const QString &t) { setWindowTitle(t); });
        connect(web->page(), &BrowserPage::closeRequested, this, [this] { close(); });
    }
    WebBrowser *web;
};

} // namespace

QString noAnswerMessage() { return QStringLiteral("网页没有响应，请您稍后再试..."); }

BrowserPageFactory setBrowserPageFactory(BrowserPageFactory f)
{
    // The old factory is moved out before the new one goes in, so a caller can put it back
    // afterwards.
    BrowserPageFactory previous = std::move(factory());
    factory() = std::move(f);
    return previous;
}

BrowserPage *createBrowserPage(QWidget *parent)
{
    if (factory())
        return factory()(parent);
    return createWebEngineBrowserPage(parent);
}

bool htmlDeclaresCharset(const QByteArray &html)
{
    // The UTF-8, UTF-16 LE and UTF-16 BE byte-order marks each declare the encoding themselves.
    if (html.startsWith("\xEF\xBB\xBF") || html.startsWith("\xFF\xFE") || html.startsWith("\xFE\xFF"))
        return true;
    // The head: up to the body, at most 64 KiB.
    QByteArray head = html.left(64 * 1024).toLower();
    // The text is lowered first, so "<BODY" and "<META CHARSET" match; Latin-1 turns each byte
    // into one character, so no byte is lost before the match.
    const qsizetype body = head.indexOf("<body");
    if (body >= 0)
        head.truncate(body);
    static const QRegularExpression meta(QStringLiteral("<meta[^>]*charset"));
    return meta.match(QString::fromLatin1(head)).hasMatch();
}

WebBrowser::WebBrowser(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_page = createBrowserPage(this);
    if (QWidget *v = m_page->view())
        layout->addWidget(v);

    // Also set here for loads the page starts itself, not only through navigate().
    connect(m_page, &BrowserPage::loadStarted, this, [this] { m_busy = true; });
    connect(m_page, &BrowserPage::loadProgress, this, [this](int percent) {
        // The end of a load is reported once, by loadFinished.
        if (percent > 0 && percent < 100)
            emit progressChange(percent, 100);
    });
    connect(m_page, &BrowserPage::loadFinished, this, [this](const QUrl &url, LoadEnd how) {
        // State is stored before the signals, so documentComplete handlers see this end; a refresh
        // asked for during a refresh reload runs only after them.
        m_busy = false;
        m_lastEnd = how;
        m_lastEndUrl = url;
        const bool again = m_refreshLoading && m_refreshPending;
        m_refreshLoading = m_refreshPending = false;
        // -1 tells listeners that loading is over.
        emit progressChange(-1, 100);
        emit documentComplete(url.isLocalFile() ? url.toLocalFile() : url.toString());
        if (again)
            refresh();
    });
    m_page->setNewWindowHandler([this](const QUrl &url) { return openNewWindow(url); });
}

WebBrowser::~WebBrowser()
{
    // The page goes first, while the control it reports to is still whole.
    delete m_page;
}

QUrl WebBrowser::urlFor(const QString &address)
{
    if (address.isEmpty())
        return QUrl(QStringLiteral("about:blank"));
    if (address.startsWith(QLatin1Char('/')))
        return QUrl::fromLocalFile(address);
    if (address.contains(QStringLiteral("://")) || address.startsWith(QStringLiteral("about:"), Qt::CaseInsensitive))
        return QUrl(address, QUrl::TolerantMode);
    return QUrl::fromUserInput(address);
}

void WebBrowser::navigate(const QString &address)
{
    m_busy = true;
    // A new navigation drops any folded refresh, so a pending one cannot reload the new page.
    m_refreshLoading = m_refreshPending = false;
    m_askedUrl = urlFor(address);
    m_page->load(m_askedUrl);
}

bool sameAddress(const QUrl &a, const QUrl &b)
{
    const auto address = [](const QUrl &u) {
        QUrl n = u.adjusted(QUrl::RemoveFragment | QUrl::NormalizePathSegments);
        if (n.path().isEmpty() && !n.host().isEmpty())
            n.setPath(QStringLiteral("/"));
        return n;
    };
    return address(a) == address(b);
}

// False before any navigate(), when no address has been asked for.
bool WebBrowser::lastLoadWasAsked() const { return !m_askedUrl.isEmpty() && sameAddress(m_lastEndUrl, m_askedUrl); }

void WebBrowser::reload() { m_page->reload(); }

void WebBrowser::refresh()
{
    // A reload whose end never came (a page that reports none) holds nothing back for long.
    constexpr qint64 kLongestFold = 5000;
    // Example: a refresh at 0 s starts a reload; one at 2 s only marks pending and runs when that
    // reload ends; one at 6 s with no end reported reloads at once.
    if (m_refreshLoading && m_refreshSince.elapsed() < kLongestFold) {
        m_refreshPending = true;
        return;
    }
    m_refreshPending = false;
    // A page that reports the reload as done already leaves nothing to fold later requests into.
    m_refreshLoading = m_page->reload();
    m_refreshSince.start();
}
void WebBrowser::stop() { m_page->stop(); }

QString WebBrowser::locationUrl() const
{
    const QUrl u = m_page->url();
    return u.isLocalFile() ? u.toLocalFile() : u.toString();
}

QString WebBrowser::title() const { return m_page->title(); }

void WebBrowser::setSilent(bool silent)
{
    m_silent = silent;
    m_page->setSilent(silent);
}

void WebBrowser::setScrollLocked(bool locked) { m_page->setScrollLocked(locked); }

QVariant WebBrowser::evaluate(const QString &script)
{
    struct Wait {
        bool done = false;
        QVariant value;
        QEventLoop *loop = nullptr;
    };
    // The answer goes to a state the call shares with its callback: an answer that comes after
    // the limit has run out (or never, or as the page goes away) finds the call gone and changes
    // nothing.
    auto wait = std::make_shared<Wait>();
    m_page->runScript(script, [wait](const QVariant &v) {
        wait->value = v;
        wait->done = true;
        if (wait->loop)
            wait->loop->quit();
    });
    // The callback may have run inside runScript already; then no loop is needed.
    if (!wait->done) {
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        wait->loop = &loop;
        timer.start(m_scriptTimeoutMs);
        // The window that waits must not act on clicks and keys in the meantime.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        // Cleared so that a late answer does not touch the loop, which is gone once this block
        // ends.
        wait->loop = nullptr;
    }
    // With no answer the value stays an invalid QVariant.
    if (!wait->done)
        raiseError(kNoAnswerError, QStringLiteral("The page did not answer in time"));
    return wait->value;
}

std::vector<HtmlElement> WebBrowser::elements(const QString &tagName)
{
    // The tag goes in as a script literal; an empty tag gives an empty string, which is false in
    // the script, so every element ('*') is listed.
    const QString script = QStringLiteral(
        "(function(tag){var all=document.getElementsByTagName(tag||'*'),out=[];"
        "for(var i=0;i<all.length;i++){var e=all[i],t=e.innerText;"
        "out.push([e.tagName,e.outerHTML,(t===undefined||t===null)?'':t]);}"
        "return out;})(%1)")
                               .arg(scriptString(tagName));
    std::vector<HtmlElement> out;
    const QVariantList list = evaluate(script).toList();
    out.reserve(size_t(list.size()));
    for (const QVariant &item : list) {
        const QVariantList fields = item.toList();
        // Entries that are not three fields are skipped rather than guessed at.
        if (fields.size() != 3)
            continue;
        out.push_back(HtmlElement{fields[0].toString(), fields[1].toString(), fields[2].toString()});
    }
    return out;
}

QString WebBrowser::documentText()
{
    return evaluate(QStringLiteral("document.body?document.body.innerText:''")).toString();
}

QString WebBrowser::documentHtml()
{
    return evaluate(QStringLiteral("document.documentElement?document.documentElement.outerHTML:''")).toString();
}

bool WebBrowser::execCommand(const QString &command, bool showUI, const QVariant &value)
{
    // These two are answered by the control itself, without a script.
    if (command.compare(QStringLiteral("Refresh"), Qt::CaseInsensitive) == 0) {
        reload();
        return true;
    }
    if (command.compare(QStringLiteral("Stop"), Qt::CaseInsensitive) == 0) {
        stop();
        return true;
    }
    // Names are matched without case, but the page gets its canonical spelling.
    for (const char *action : {"Copy", "Cut", "Paste", "Undo", "Redo"})
        if (command.compare(QLatin1String(action), Qt::CaseInsensitive) == 0) {
            m_page->editAction(QLatin1String(action));
            return true;
        }
    // Example: execCommand("bold") runs document.execCommand("bold",false,null); a given value
    // goes in as a literal.
    const QString script = QStringLiteral("document.execCommand(%1,%2,%3)")
                               .arg(scriptString(command), showUI ? QStringLiteral("true") : QStringLiteral("false"),
                                    value.isValid() ? scriptLiteral(value) : QStringLiteral("null"));
    // A result that is not a boolean reads as false.
    return evaluate(script).toBool();
}

void WebBrowser::setEditMode(bool on)
{
    evaluate(on ? QStringLiteral("document.designMode='on'") : QStringLiteral("document.designMode='off'"));
}

BrowserPage *WebBrowser::openNewWindow(const QUrl &url)
{
    // Handlers get cancel by reference and refuse the window by setting it.
    bool cancel = false;
    emit newWindow(url, cancel);
    if (cancel)
        return nullptr;
    // The control's own window owns the new one, and it takes over this control's silent setting.
    auto *w = new BrowserWindow(window(), m_silent);
    w->show();
    // The engine opens the requested page in this page.
    return w->web->page();
}

} // namespace platform
