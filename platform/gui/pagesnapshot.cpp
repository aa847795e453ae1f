#include "platform/gui/pagesnapshot.h"

#include "platform/gui/browser.h"
#include "platform/gui/localpage.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace platform::gui {
namespace {

PageSnapshotter &snapshotter()
{
    static PageSnapshotter s;
    return s;
}

int &longestSnapshot()
{
    static int ms = 0;
    return ms;
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// Runs the event loop until done() holds or the deadline has passed; true when done.
bool waitUntil(const std::function<bool()> &done, const QDeadlineTimer &deadline)
{
    if (done())
        return true;
    if (deadline.hasExpired())
        return false;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || deadline.hasExpired())
            loop.quit();
    });
    poll.start(5);
    loop.exec();
    return done();
}

// Runs the event loop for ms milliseconds, or until the deadline if that comes first.
void pause(int ms, const QDeadlineTimer &deadline)
{
    const QDeadlineTimer after(ms);
    waitUntil([] { return false; }, deadline < after ? deadline : after);
}

// What one snapshot shares with the engine's answers. The engine may answer a script, report a
// load's end or call back a script it cancels with the page's ending after the call has given
// up and returned: those answers find this state (they hold it) marked over and do nothing.
struct SnapshotState {
    bool over = false;
    bool loaded = false;
    bool loadOk = false;
    bool painted = false;
    bool asking = false;
    QPointer<QWebEnginePage> page;
    QPointer<QTimer> ask;
    QMetaObject::Connection loadEnd;
};

// How long a page whose load was cut short may go without a word from the engine about its load
// before it is ended all the same: kLoadEndSilentTicks ticks of kLoadEndTickMs, counted only while
// the event loop turns (a thread kept busy holds the engine's reports back too, and a late timer
// ticks once), and counted again from nothing whenever the engine reports the load's progress.
// A slow machine never reaches it; only an engine that hangs does.
constexpr int kLoadEndTickMs = 1000;
constexpr int kLoadEndSilentTicks = 60;

// The ends of the cut-short pages that wait for the engine's word. When the program quits they
// are ended at once: no event loop runs after that to end them.
std::map<quint64, std::function<void()>> &waitingPages()
{
    static std::map<quint64, std::function<void()>> pages;
    return pages;
}

void endWaitingPagesOnQuit()
{
    static bool connected = false;
    if (connected || !QCoreApplication::instance())
        return;
    connected = true;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] {
        auto pages = std::exchange(waitingPages(), {});
        for (auto &[key, endNow] : pages)
            endNow();
    });
}

// Ends a page and then its view: the page first, while the view it is shown in is whole, so the
// page unbinds itself from the view; the view once the page is gone.
void endPageThenView(const QPointer<QWebEnginePage> &page, const QPointer<QWebEngineView> &view)
{
    if (!page) {
        if (view)
            view->deleteLater();
        return;
    }
    QObject::connect(page, &QObject::destroyed, view, [view] {
        if (view)
            view->deleteLater();
    });
    page->deleteLater();
}

// The hidden view of one snapshot. When the call returns, whatever it has left under way (a
// load, a script, a settle, a grab) is cut off: the state is marked over, the page's signals
// reach nothing of the call, and its load is stopped. The page and then the view end once the
// event loop runs again, when none of the engine's own handlers is still on the stack, and only
// once the engine says that no load of the page is under way: at once when its loading state says
// so after the stop, else when the load reports its end (or when the engine has hung: see
// kLoadEndSilentTicks). So a page never ends in the middle of a navigation, however late the
// engine's reports come on a busy machine. Meanwhile the page is hidden and costs only memory.
class SnapshotView {
public:
    SnapshotView(std::shared_ptr<SnapshotState> state) : m_state(std::move(state)), m_view(new QWebEngineView) {}
    ~SnapshotView()
    {
        m_state->over = true;
        QObject::disconnect(m_state->loadEnd);
        if (m_state->ask) {
            m_state->ask->stop();
            QObject::disconnect(m_state->ask, nullptr, nullptr, nullptr);
        }
        m_view->hide();
        const QPointer<QWebEnginePage> page = m_state->page;
        const QPointer<QWebEngineView> view = m_view;
        if (!page) {
            endPageThenView(page, view);
            return;
        }
        static quint64 lastKey = 0;
        const quint64 key = ++lastKey;
        const auto ended = std::make_shared<bool>(false);
        const auto end = [ended, key, page, view] {
            if (std::exchange(*ended, true))
                return;
            waitingPages().erase(key);
            endPageThenView(page, view);
        };
        QObject::connect(page, &QWebEnginePage::loadFinished, m_view, end);
        page->triggerAction(QWebEnginePage::Stop);
        // The engine marks a page loading as it begins a load and not loading as the load ends or
        // is stopped, before the signals that report either come on a later turn of the event
        // loop. A page that is not loading now has no load under way: a load the stop ended, or
        // one the engine had not begun, which the stop drops (the engine then reports nothing).
        if (!page->isLoading()) {
            end();
            return;
        }
        const auto silentTicks = std::make_shared<int>(0);
        const auto heard = [silentTicks] { *silentTicks = 0; };
        QObject::connect(page, &QWebEnginePage::loadStarted, m_view, heard);
        QObject::connect(page, &QWebEnginePage::loadProgress, m_view, heard);
        auto *silence = new QTimer(m_view);
        QObject::connect(silence, &QTimer::timeout, m_view, [silentTicks, end] {
            if (++*silentTicks >= kLoadEndSilentTicks)
                end();
        });
        silence->start(kLoadEndTickMs);
        // At the program's end nothing is left waiting: the page and then its view go at once,
        // from the program's quitting, outside any of the engine's handlers.
        endWaitingPagesOnQuit();
        waitingPages()[key] = [ended, page, view] {
            if (std::exchange(*ended, true))
                return;
            delete page.data();
            delete view.data();
        };
    }
    SnapshotView(const SnapshotView &) = delete;
    SnapshotView &operator=(const SnapshotView &) = delete;
    QWebEngineView *operator->() const { return m_view; }
    QWebEngineView *get() const { return m_view; }

private:
    std::shared_ptr<SnapshotState> m_state;
    QWebEngineView *m_view;
};

QImage engineSnapshot(const SnapshotRequest &request, QString *error)
{
    const int limitMs = longestSnapshot() > 0 ? std::min(longestSnapshot(), request.timeoutMs) : request.timeoutMs;
    const QDeadlineTimer deadline(limitMs);
    const auto state = std::make_shared<SnapshotState>();
    SnapshotView view(state);
    view->setAttribute(Qt::WA_DontShowOnScreen);
    view->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    auto *page = new QWebEnginePage(QWebEngineProfile::defaultProfile(), view.get());
    state->page = page;
    page->settings()->setDefaultTextEncoding(QStringLiteral("GBK"));
    page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    page->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    view->setPage(page);
    view->setZoomFactor(1.0);
    view->setFixedSize(request.width, request.height);
    view->show();

    state->loadEnd = QObject::connect(page, &QWebEnginePage::loadFinished, page, [state](bool ok) {
        if (state->over || state->loaded)
            return;
        state->loaded = true;
        state->loadOk = ok;
    });
    const QUrl url = WebBrowser::urlFor(request.address);
    // Local pages without a declared character set are GBK, read whole whatever their size; a
    // copy made for the engine goes when the call returns.
    const LocalPage local(url, LocalPage::Files::Every);
    switch (local.way()) {
    case LocalPage::Way::Unreadable:
        setError(error, QStringLiteral("The page %1 cannot be read.").arg(request.address));
        return {};
    case LocalPage::Way::NoCopy:
        setError(error, QStringLiteral("The page %1 cannot be handed to the browser whole.").arg(request.address));
        return {};
    case LocalPage::Way::Content:
        page->setContent(local.content(), local.mimeType(), url);
        break;
    case LocalPage::Way::Copy:
        page->load(local.copyUrl());
        break;
    case LocalPage::Way::Address:
        page->load(url);
        break;
    }
    if (!waitUntil([&] { return state->loaded; }, deadline)) {
        setError(error, QStringLiteral("The page %1 did not load in time.").arg(request.address));
        return {};
    }
    if (!state->loadOk) {
        setError(error, QStringLiteral("The page %1 failed to load.").arg(request.address));
        return {};
    }

    // The script runs; then every picture the page shows (its images and the backgrounds of its
    // elements) is decoded, and two animation frames pass so the engine has painted the result.
    // A background still decoding when the picture is taken would be missing from it.
    static const QString settle = QStringLiteral(
        "window.__snapshotSettled = false;"
        "(function (done) {"
        "  var urls = [];"
        "  Array.prototype.forEach.call(document.images, function (i) { if (i.src) urls.push(i.src); });"
        "  Array.prototype.forEach.call(document.querySelectorAll('*'), function (e) {"
        "    var b = getComputedStyle(e).backgroundImage, m, re = /url\\(\\s*[\"']?([^\"')]*)[\"']?\\s*\\)/g;"
        "    while (b && (m = re.exec(b))) urls.push(m[1]);"
        "  });"
        "  var pending = urls.map(function (u) {"
        "    var i = new Image(); i.src = u;"
        "    return i.decode ? i.decode().catch(function () { return 0; }) : 0;"
        "  });"
        "  var frames = function () { requestAnimationFrame(function () {"
        "    requestAnimationFrame(function () { done(1); }); }); };"
        "  Promise.all(pending).then(frames, frames);"
        "})(function () { window.__snapshotSettled = true; });");
    // A script's result is not awaited when it is a promise, so the page raises a flag that is
    // asked for until it is set. The asking timer belongs to the view and ends with it.
    auto *ask = new QTimer(view.get());
    state->ask = ask;
    QObject::connect(ask, &QTimer::timeout, page, [state] {
        if (state->over || state->asking || state->painted || !state->page)
            return;
        state->asking = true;
        state->page->runJavaScript(QStringLiteral("window.__snapshotSettled === true"), [state](const QVariant &v) {
            if (state->over)
                return;
            state->asking = false;
            state->painted = state->painted || v.toBool();
        });
    });
    page->runJavaScript(request.script, [state](const QVariant &) {
        if (state->over || !state->page)
            return;
        state->page->runJavaScript(settle, [state](const QVariant &) {
            if (!state->over && state->ask)
                state->ask->start(20);
        });
    });
    if (!waitUntil([&] { return state->painted; }, deadline)) {
        setError(error, QStringLiteral("The page %1 was not painted in time.").arg(request.address));
        return {};
    }
    state->ask->stop();
    // The view takes the engine's frames a little later: the picture is taken once two grabs
    // a short while apart agree (or after a few tries on a machine too busy to settle).
    QImage image;
    for (int attempt = 0; attempt < 8; ++attempt) {
        pause(attempt == 0 ? 50 : 100, deadline);
        QImage next = view->grab().toImage();
        const bool same = !image.isNull() && next == image;
        image = std::move(next);
        if (same || deadline.hasExpired())
            break;
    }
    if (image.isNull()) {
        setError(error, QStringLiteral("The page %1 gave no picture.").arg(request.address));
        return {};
    }
    image.setDevicePixelRatio(1.0);
    if (image.size() != QSize(request.width, request.height))
        image = image.scaled(request.width, request.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

PageSnapshotter setPageSnapshotter(PageSnapshotter s) { return std::exchange(snapshotter(), std::move(s)); }

int setLongestSnapshot(int ms) { return std::exchange(longestSnapshot(), std::max(0, ms)); }

QImage SnapshotPage(const SnapshotRequest &request, QString *error)
{
    if (request.width < 1 || request.height < 1) {
        setError(error, QStringLiteral("A snapshot needs a size of at least one pixel."));
        return {};
    }
    if (snapshotter())
        return snapshotter()(request, error);
    return engineSnapshot(request, error);
}

} // namespace platform::gui
