// The page snapshot over the real engine: exact size, no scroll bars, errors for missing pages.
#include "platform/gui/pagesnapshot.h"
#include "webengine_env.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <gtest/gtest.h>

using platform::gui::SnapshotPage;
using platform::gui::SnapshotRequest;

namespace {

QString writePage(const QTemporaryDir &dir, const QString &name, const QByteArray &html)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(html);
    return path;
}

bool allPixels(const QImage &image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != (colour & 0xFFFFFF))
                return false;
    return true;
}

} // namespace

TEST(PageSnapshot, RendersTheWholePageAtExactlyTheSizeAskedWithoutScrollBars)
{
    webenginetest::setUpEnvironment();
    QTemporaryDir dir;
    const QString red = writePage(dir, "red.html",
        "<html><body style=\"margin:0;background:#FF0000\"><div style=\"width:200px;height:100px\"></div></body></html>");
    QString error;
    // A limit only a hang reaches: a busy machine may take long over a snapshot.
    constexpr int limit = testsupport::kHangMs;
    QImage image = SnapshotPage({red, 200, 100, QString(), limit}, &error);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    EXPECT_EQ(image.size(), QSize(200, 100));
    EXPECT_TRUE(allPixels(image, qRgb(255, 0, 0)));

    // A page far larger than the picture: no scroll-bar pixels at the right or bottom edge.
    const QString big = writePage(dir, "big.html",
        "<html><body style=\"margin:0;background:#00FF00\"><div style=\"width:2000px;height:2000px\"></div></body></html>");
    image = SnapshotPage({big, 300, 200, QString(), limit}, &error);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    EXPECT_EQ(image.size(), QSize(300, 200));
    EXPECT_TRUE(allPixels(image, qRgb(0, 255, 0)));

    // The script runs before the picture is taken.
    image = SnapshotPage({red, 50, 40, "document.body.style.background = '#0000FF';", limit}, &error);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    EXPECT_TRUE(allPixels(image, qRgb(0, 0, 255)));
}

TEST(PageSnapshot, AMissingPageOrNoSizeIsAnError)
{
    webenginetest::setUpEnvironment();
    QString error;
    EXPECT_TRUE(SnapshotPage({"/nonexistent/page.html", 100, 100}, &error).isNull());
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    EXPECT_TRUE(SnapshotPage({"/nonexistent/page.html", 0, 100}, &error).isNull());
    EXPECT_FALSE(error.isEmpty());
}

// A snapshot that runs out of time, whether in the load, the script, the paint or the grab,
// answers its error and leaves nothing of its own behind: the engine's late answers, the page's
// ending and the timers of the call find nothing that is gone. The limits run from 1 ms up to
// a little more than a whole snapshot takes, and the event loop runs after every call so that
// whatever the call left would fire.
TEST(PageSnapshot, ALimitThatRunsOutInAnyPhaseAnswersAnErrorAndLeavesNothingBehind)
{
    webenginetest::setUpEnvironment();
    QTemporaryDir dir;
    const QString plain = writePage(dir, "plain.html",
        "<html><body style=\"margin:0;background:#FF0000\"><p>A few words.</p></body></html>");
    const QString scripted = writePage(dir, "scripted.html",
        "<html><head><script>window.addEventListener('load', function () {"
        " document.body.appendChild(document.createElement('div')).textContent = 'late'; });</script></head>"
        "<body style=\"margin:0;background:#00FF00\"><p>Words.</p></body></html>");
    const QString script = QStringLiteral("document.body.style.background = '#0000FF';");
    const auto windowsNow = [] { return QApplication::topLevelWidgets().size(); };
    const auto runEventLoop = [](int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    };

    // How long a whole snapshot takes here, so that the limits below end in each of its phases.
    // These two are given a limit only a hang reaches: a busy machine may take long over them.
    QString error;
    ASSERT_FALSE(SnapshotPage({plain, 120, 80, QString(), testsupport::kHangMs}, &error).isNull()) << error.toStdString();
    runEventLoop(100);
    const qsizetype windowsBefore = windowsNow();
    QElapsedTimer clock;
    clock.start();
    ASSERT_FALSE(SnapshotPage({scripted, 120, 80, script, testsupport::kHangMs}, &error).isNull()) << error.toStdString();
    // (At most 4 s: on a machine that slow the limits all end in the first phases, and 200
    // calls of a stalled snapshot's length would take the test half an hour.)
    const int whole = std::clamp<int>(int(clock.elapsed()) * 5 / 4, 20, 4000);
    runEventLoop(100);

    constexpr int calls = 200;
    int pictures = 0;
    int errors = 0;
    for (int i = 0; i < calls; ++i) {
        // Short limits come more often than long ones: the load, the script and the paint all
        // end within the first part of a snapshot, the grab in its last part.
        const double t = double(i / 2) / (calls / 2 - 1);
        const int limit = 1 + int((whole - 1) * t * t);
        const bool withScript = i % 2 == 1;
        SCOPED_TRACE(QStringLiteral("call %1, limit %2 ms%3").arg(i).arg(limit).arg(withScript ? ", with a script" : "").toStdString());
        error.clear();
        const QImage image = SnapshotPage({withScript ? scripted : plain, 120, 80, withScript ? script : QString(), limit}, &error);
        if (image.isNull()) {
            EXPECT_FALSE(error.isEmpty());
            ++errors;
        } else {
            EXPECT_EQ(image.size(), QSize(120, 80));
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
            ++pictures;
        }
        runEventLoop(50);
    }
    EXPECT_GT(errors, 0);
    // Every view the calls made has gone once the event loop has run (waited for while they go).
    EXPECT_TRUE(testsupport::waitWhileMoving([&] { return windowsNow() <= windowsBefore; }, [&] { return windowsNow(); }))
        << windowsNow() << " windows";
}

namespace {

// Notes, for every page it watches, whether the engine still had a load of it under way when the
// page's deferred deletion came.
class PageEndWatch : public QObject {
public:
    void watch(QWebEnginePage *page)
    {
        page->installEventFilter(this);
        ++watched;
    }
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::DeferredDelete) {
            ++ended;
            if (static_cast<QWebEnginePage *>(object)->isLoading())
                ++endedLoading;
        }
        return false;
    }
    int watched = 0;
    int ended = 0;
    int endedLoading = 0;
};

// The snapshot views the program has now that were not there before.
QList<QWebEngineView *> newViews(const QWidgetList &before)
{
    QList<QWebEngineView *> views;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *view = qobject_cast<QWebEngineView *>(w); view && !before.contains(w))
            views << view;
    return views;
}

} // namespace

// A page whose load runs out of time ends only once the engine says no load of it is under way,
// however late the engine's reports come: after every call the thread is kept busy for longer
// than the engine takes to report a load's start or end, as on a loaded machine, and after the
// last call for longer than a few seconds, as on a machine loaded far more. The page waits on
// a picture whose server never answers, so its load stays under way until the stop ends it; the
// limits run from one that ends before the load begins to several times the load's start.
TEST(PageSnapshot, APageCutShortOnABusyMachineEndsOnlyWhenNoLoadOfItIsUnderWay)
{
    webenginetest::setUpEnvironment();
    QTcpServer silent; // takes the picture's connection and never answers it
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QTemporaryDir dir;
    const QString page = writePage(dir, "waits.html",
        QStringLiteral("<html><body style=\"margin:0\"><p>Words.</p><img src=\"http://127.0.0.1:%1/never.png\"></body></html>")
            .arg(silent.serverPort()).toUtf8());
    const QWidgetList windowsBefore = QApplication::topLevelWidgets();
    PageEndWatch watch;
    int loadingAtReturn = 0;
    // How long the thread is kept busy after each call (KESTRUNE_TEST_BUSY_MS milliseconds when it
    // is set), and after the last.
    const int busyMs = qEnvironmentVariableIntValue("KESTRUNE_TEST_BUSY_MS") > 0 ? qEnvironmentVariableIntValue("KESTRUNE_TEST_BUSY_MS") : 300;
    const std::vector<int> limits{1, 2, 5, 10, 20, 40, 80, 150, 300, 600};
    for (const int limit : limits) {
        SCOPED_TRACE(limit);
        const QWidgetList before = QApplication::topLevelWidgets();
        QString error;
        EXPECT_TRUE(SnapshotPage({page, 120, 80, QString(), limit}, &error).isNull());
        EXPECT_FALSE(error.isEmpty());
        for (QWebEngineView *view : newViews(before)) {
            loadingAtReturn += view->page()->isLoading();
            watch.watch(view->page());
        }
        QThread::msleep(limit == limits.back() ? std::max(busyMs, 6000) : busyMs);
    }
    EXPECT_EQ(watch.watched, 10);
    // Some of the calls left a load under way that only the engine's report could end.
    EXPECT_GT(loadingAtReturn, 0);
    // Every page and view has gone once the engine has reported the loads' ends.
    EXPECT_TRUE(testsupport::waitWhileMoving([&] { return newViews(windowsBefore).isEmpty(); },
                                             [&] { return newViews(windowsBefore).size(); }))
        << newViews(windowsBefore).size() << " views";
    EXPECT_EQ(watch.ended, watch.watched);
    EXPECT_EQ(watch.endedLoading, 0);
}
