#include "platform/gui/pagesnapshot.h"

#include "platform/gui/browser.h"

#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <memory>
#include <utility>

namespace platform::gui {
namespace {

PageSnapshotter &snapshotter()
{
    static PageSnapshotter s;
    return s;
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// Runs the event loop until `done` is set or the time is up; true when done.
bool waitUntil(const bool &done, QTimer &limit)
{
    if (done)
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done || !limit.isActive())
            loop.quit();
    });
    poll.start(5);
    loop.exec();
    return done;
}

QImage engineSnapshot(const SnapshotRequest &request, QString *error)
{
    auto view = std::make_unique<QWebEngineView>();
    view->setAttribute(Qt::WA_DontShowOnScreen);
    view->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    auto *page = new QWebEnginePage(QWebEngineProfile::defaultProfile(), view.get());
    page->settings()->setDefaultTextEncoding(QStringLiteral("GBK"));
    page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    page->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    view->setPage(page);
    view->setZoomFactor(1.0);
    view->setFixedSize(request.width, request.height);
    view->show();

    QTimer limit;
    limit.setSingleShot(true);
    limit.start(request.timeoutMs);

    bool loaded = false;
    bool loadOk = false;
    QObject::connect(page, &QWebEnginePage::loadFinished, page, [&](bool ok) {
        loaded = true;
        loadOk = ok;
    });
    const QUrl url = WebBrowser::urlFor(request.address);
    if (url.isLocalFile()) {
        QFile file(url.toLocalFile());
        if (!file.open(QIODevice::ReadOnly)) {
            setError(error, QStringLiteral("The page %1 cannot be read.").arg(request.address));
            return {};
        }
        const QByteArray html = file.readAll();
        // Local pages without a declared character set are GBK.
        page->setContent(html, htmlDeclaresCharset(html) ? QStringLiteral("text/html")
                                                         : QStringLiteral("text/html;charset=GBK"), url);
    } else {
        page->load(url);
    }
    if (!waitUntil(loaded, limit)) {
        setError(error, QStringLiteral("The page %1 did not load in time.").arg(request.address));
        return {};
    }
    if (!loadOk) {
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
    // asked for until it is set.
    bool painted = false;
    bool asking = false;
    QTimer ask;
    QObject::connect(&ask, &QTimer::timeout, page, [&] {
        if (asking || painted)
            return;
        asking = true;
        page->runJavaScript(QStringLiteral("window.__snapshotSettled === true"), [&](const QVariant &v) {
            asking = false;
            painted = painted || v.toBool();
        });
    });
    page->runJavaScript(request.script, [&](const QVariant &) {
        page->runJavaScript(settle, [&](const QVariant &) { ask.start(20); });
    });
    if (!waitUntil(painted, limit)) {
        setError(error, QStringLiteral("The page %1 was not painted in time.").arg(request.address));
        return {};
    }
    // The view takes the engine's frames a little later: the picture is taken once two grabs
    // a short while apart agree (or after a few tries on a machine too busy to settle).
    QImage image;
    for (int attempt = 0; attempt < 8; ++attempt) {
        bool settled = false;
        QTimer::singleShot(attempt == 0 ? 50 : 100, view.get(), [&] { settled = true; });
        waitUntil(settled, limit);
        QImage next = view->grab().toImage();
        const bool same = !image.isNull() && next == image;
        image = std::move(next);
        if (same || !limit.isActive())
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
