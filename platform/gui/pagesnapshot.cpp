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

    // The script runs, then two animation frames pass so the engine has painted the result.
    bool painted = false;
    page->runJavaScript(request.script, [&](const QVariant &) {
        page->runJavaScript(QStringLiteral("new Promise(function (r) { requestAnimationFrame(function () {"
                                           " requestAnimationFrame(function () { r(1); }); }); })"),
                            [&](const QVariant &) { painted = true; });
    });
    if (!waitUntil(painted, limit)) {
        setError(error, QStringLiteral("The page %1 was not painted in time.").arg(request.address));
        return {};
    }
    // One more turn of the event loop lets the view take the engine's last frame.
    bool settled = false;
    QTimer::singleShot(50, view.get(), [&] { settled = true; });
    waitUntil(settled, limit);

    QImage image = view->grab().toImage();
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
