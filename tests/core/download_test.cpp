#include "tests/core/picturespace_fixture.h"

#include "platform/error.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>

using testsupport::randomBytes;
using testsupport::readBytes;
using testsupport::writeBytes;

namespace {

const QString kHost = QStringLiteral("http://files.kestrune.example");

// A progress bar that records what the queue does with it.
struct RecordingBar final : core::ProgressSink {
    double value() const override { return current; }
    double maximum() const override { return max; }
    void setValue(double v) override
    {
        current = v;
        values.push_back(v);
    }
    void setVisible(bool v) override { visibility.push_back(v); }
    void repaint() override { ++repaints; }

    double current = 0;
    double max = 100;
    std::vector<double> values;
    std::vector<bool> visibility;
    int repaints = 0;
};

} // namespace

class DownloadTest : public PictureServiceTest {
protected:
    // Serves bytes at a path of the file host.
    void serve(const QString &path, const QByteArray &body, int status = 200, const QByteArray &type = "application/octet-stream")
    {
        standIn.setRoute(path, [=](const standin::Request &) {
            standin::Reply r;
            r.status = status;
            r.contentType = type;
            r.body = body;
            return r;
        });
    }
    QString target(const QString &name) const { return core::paths::join(installDir(), name); }
    int requestsFor(const QString &path) const
    {
        int n = 0;
        for (const standin::Request &r : standIn.requests())
            n += r.path == path;
        return n;
    }
};

TEST_F(DownloadTest, WholeBodyArrivesIdenticalThroughTheProxy)
{
    const QByteArray body = randomBytes(3 * 1024 * 1024, 11);
    serve(QStringLiteral("/big.bin"), body);
    const QString path = target(QStringLiteral("big.bin"));
    writeBytes(path, "old content");

    EXPECT_TRUE(core::DownloadUrlToFile(kHost + QStringLiteral("/big.bin"), path));
    EXPECT_EQ(readBytes(path), body);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".tmp")));

    const QList<standin::Request> requests = standIn.requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_TRUE(requests[0].absolute); // reached as the proxy
    EXPECT_EQ(requests[0].host, QStringLiteral("files.kestrune.example"));
    EXPECT_EQ(requests[0].headers.value(QStringLiteral("user-agent")), platform::http::userAgent());
    EXPECT_TRUE(requests[0].headers.value(QStringLiteral("cache-control")).contains(QStringLiteral("no-cache")));
}

// Every refused body answers false and leaves what stood at the path as it was: the old file,
// or no file when there was none.
TEST_F(DownloadTest, RefusedBodiesKeepTheFileThatWasThere)
{
    serve(QStringLiteral("/page.html"), "<p>x</p>\r\n<html><body>Not here</body></html>");
    serve(QStringLiteral("/upper.txt"), "text <HtMl> text");
    serve(QStringLiteral("/error.bin"), "not an html page", 500);
    serve(QStringLiteral("/empty.bin"), QByteArray());
    serve(QStringLiteral("/short.bin"), "abc");
    standIn.setPathFault(QStringLiteral("/short.bin"), standin::Fault::ShortBody);
    standIn.setPathFault(QStringLiteral("/gone.bin"), standin::Fault::NotFound);
    standIn.setPathFault(QStringLiteral("/blank.bin"), standin::Fault::EmptyBody);
    standIn.setPathFault(QStringLiteral("/fail.bin"), standin::Fault::HtmlErrorPage);

    for (const char *name : {"/page.html", "/upper.txt", "/error.bin", "/empty.bin", "/short.bin", "/gone.bin",
                             "/blank.bin", "/fail.bin"}) {
        SCOPED_TRACE(name);
        const QString path = target(QStringLiteral("out.bin"));
        writeBytes(path, "old");
        EXPECT_FALSE(core::DownloadUrlToFile(kHost + QString::fromLatin1(name), path));
        EXPECT_EQ(readBytes(path), QByteArray("old"));
        QFile::remove(path);
        EXPECT_FALSE(core::DownloadUrlToFile(kHost + QString::fromLatin1(name), path));
        EXPECT_FALSE(QFile::exists(path));
        // No temporary file is left beside it either.
        EXPECT_EQ(QDir(installDir()).entryList({QStringLiteral("*out.bin*")}, QDir::Files | QDir::Hidden), QStringList());
    }
    EXPECT_TRUE(env().messageBox.shown.empty());
}

TEST_F(DownloadTest, UnreachableServerLeavesTheFileUntouched)
{
    const QString path = target(QStringLiteral("keep.bin"));
    writeBytes(path, "keep");
    standIn.stop();
    EXPECT_FALSE(core::DownloadUrlToFile(kHost + QStringLiteral("/x.bin"), path));
    EXPECT_EQ(readBytes(path), QByteArray("keep"));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".tmp")));
}

// A server that never answers, and one that answers and then trickles its body too slowly,
// leave the file at the path as it was. Each ends by its own time-out, and the queue goes on
// with its next row, whose old file a failure keeps too.
TEST_F(DownloadTest, StalledDownloadsEndAsTheirOutcomeSays)
{
    platform::http::Timeouts limits{2000, 1000};
    limits.lowSpeedWindowMs = 1000;
    platform::http::setDefaultTimeouts(limits);
    standIn.setTrickle(1, 50);
    serve(QStringLiteral("/slow.bin"), QByteArray(4000, 's'));
    standIn.setPathFault(QStringLiteral("/slow.bin"), standin::Fault::Trickle);
    standIn.setPathFault(QStringLiteral("/stall.bin"), standin::Fault::Stall);
    serve(QStringLiteral("/ok.bin"), "fine");

    const QString path = target(QStringLiteral("keep.bin"));
    writeBytes(path, "keep");
    EXPECT_FALSE(core::DownloadUrlToFile(kHost + QStringLiteral("/stall.bin"), path));
    EXPECT_EQ(readBytes(path), QByteArray("keep"));
    EXPECT_EQ(platform::http::lastTransfer().error, QStringLiteral("no data moved for 1000 ms"));
    {
        // Only the slow-transfer rule may end the trickle: a busy machine that holds its next byte
        // back for a second must not end it as idle first.
        const testsupport::TransferLimits slowRule(testsupport::slowRuleLimits());
        EXPECT_FALSE(core::DownloadUrlToFile(kHost + QStringLiteral("/slow.bin"), path));
    }
    EXPECT_EQ(readBytes(path), QByteArray("keep"));
    EXPECT_EQ(platform::http::lastTransfer().error, QStringLiteral("fewer than 1000 bytes per second moved for 1000 ms"));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".tmp")));

    core::GridTable &queue = core::frmDB::instance().grdT(0);
    queue.setRows(4);
    queue.setCols(5);
    const char *names[] = {"/stall.bin", "/slow.bin", "/ok.bin"};
    for (int r = 1; r <= 3; ++r) {
        queue.setTextMatrix(r, 0, kHost + QString::fromLatin1(names[r - 1]));
        queue.setTextMatrix(r, 1, target(QStringLiteral("q%1.bin").arg(r)));
    }
    writeBytes(target(QStringLiteral("q2.bin")), "older");
    RecordingBar bar;
    EXPECT_TRUE(core::DownloadQueuedFiles(bar, 100));
    EXPECT_EQ(queue.TextMatrix(1, 4), QStringLiteral("0"));
    EXPECT_EQ(queue.TextMatrix(2, 4), QStringLiteral("0"));
    EXPECT_EQ(queue.TextMatrix(3, 4), QStringLiteral("1"));
    EXPECT_EQ(readBytes(target(QStringLiteral("q2.bin"))), QByteArray("older"));
    EXPECT_EQ(readBytes(target(QStringLiteral("q3.bin"))), QByteArray("fine"));
    EXPECT_TRUE(env().messageBox.shown.empty());
}

// A body that keeps arriving faster than the slow-transfer rule asks still ends at the limit on
// the whole download, as a time-out that keeps the old file.
TEST_F(DownloadTest, WholeDownloadHasATimeLimit)
{
    const long saved = core::downloadLimitMs();
    core::setDownloadLimitMs(1000);
    standIn.setTrickle(200, 50); // 4000 bytes a second: 40 s for the whole body
    serve(QStringLiteral("/long.bin"), QByteArray(160000, 'l'));
    standIn.setPathFault(QStringLiteral("/long.bin"), standin::Fault::Trickle);
    const QString path = target(QStringLiteral("keep.bin"));
    writeBytes(path, "keep");
    EXPECT_FALSE(core::DownloadUrlToFile(kHost + QStringLiteral("/long.bin"), path));
    EXPECT_EQ(readBytes(path), QByteArray("keep"));
    // Ended by the limit on the whole transfer (libcurl's words), the body cut short.
    const platform::http::TransferRecord ended = platform::http::lastTransfer();
    EXPECT_EQ(ended.outcome, platform::http::Outcome::TimedOut);
    EXPECT_TRUE(ended.error.contains(QLatin1String("timed out after"), Qt::CaseInsensitive)) << ended.error.toStdString();
    EXPECT_LT(ended.bytesReceived, 160000);
    core::setDownloadLimitMs(saved);
}

TEST_F(DownloadTest, MissingFolderGoesToTheCaller)
{
    serve(QStringLiteral("/a.bin"), "abc");
    EXPECT_THROW(core::DownloadUrlToFile(kHost + QStringLiteral("/a.bin"), target(QStringLiteral("no/such/a.bin"))),
                 platform::VbError);
}

TEST_F(DownloadTest, ValidityTestLooksForTheHtmlMarkerInAnyCase)
{
    EXPECT_FALSE(core::IsDownloadedFileValid(target(QStringLiteral("missing"))));
    EXPECT_FALSE(core::IsDownloadedFileValid(QString()));
    struct Case {
        QByteArray bytes;
        bool valid;
    } cases[] = {
        {QByteArray(), true},
        {randomBytes(200000, 3).replace("<", "("), true},
        // The marker across the reader's block boundary, and after a false start.
        {QByteArray(65533, 'a') + "<<hTmL>", false},
        {"<html", true},
        {"<ht\r\nml>", true},
        {"\xd6\xd0<HTML>\xce\xc4", false},
    };
    for (const Case &c : cases) {
        const QString path = target(QStringLiteral("v.bin"));
        writeBytes(path, c.bytes);
        EXPECT_EQ(core::IsDownloadedFileValid(path), c.valid) << c.bytes.left(20).toStdString();
    }
    EXPECT_TRUE(env().messageBox.shown.empty());

    // A file that cannot be read: the platform's description of the error, and false.
    EXPECT_FALSE(core::IsDownloadedFileValid(QStringLiteral("/proc/self/mem")));
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_EQ(env().messageBox.shown[0].icon(), platform::vbInformation);
    EXPECT_EQ(env().messageBox.shown[0].title, QString::fromUtf8("\xe9\x94\x99\xe8\xaf\xaf\xe6\x8f\x90\xe7\xa4\xba"));
    EXPECT_FALSE(env().messageBox.shown[0].text.isEmpty());
}

// ---- the queue ---------------------------------------------------------------------------------

TEST_F(DownloadTest, QueueRecordsEachRowAndMovesTheBar)
{
    serve(QStringLiteral("/1.jpg"), "JPEGDATA");
    serve(QStringLiteral("/2.htm"), "<html>page</html>");
    serve(QStringLiteral("/3.bin"), QByteArray());
    standIn.setPathFault(QStringLiteral("/4.bin"), standin::Fault::NotFound);
    serve(QStringLiteral("/5.bin"), "fresh");
    serve(QStringLiteral("/6.bin"), "second");

    core::GridTable &q = core::frmDB::instance().grdT(0);
    q.Clear();
    q.setRows(7);
    q.setCols(7);
    const QStringList names{QString(), "1.jpg", "2.htm", "3.bin", "4.bin", "5.bin", "6.bin"};
    for (int r = 1; r < 7; ++r) {
        q.setTextMatrix(r, 0, kHost + QLatin1Char('/') + names[r]);
        q.setTextMatrix(r, 1, target(names[r]));
        q.setTextMatrix(r, 6, QStringLiteral("caller %1").arg(r));
    }
    // Row 5: present with the expected length and the check flag: skipped, column 4 untouched.
    writeBytes(target(QStringLiteral("5.bin")), "12345");
    q.setTextMatrix(5, 2, QStringLiteral("5"));
    q.setTextMatrix(5, 3, QStringLiteral("1"));
    q.setTextMatrix(5, 4, QStringLiteral("x"));
    // Row 3: present, answered with an empty body.
    writeBytes(target(QStringLiteral("3.bin")), "old 3");
    // Row 6: present, but not with the expected length: fetched again.
    writeBytes(target(QStringLiteral("6.bin")), "old");
    q.setTextMatrix(6, 2, QStringLiteral("99"));
    q.setTextMatrix(6, 3, QStringLiteral("1"));

    RecordingBar bar;
    bar.current = 10;
    bar.max = 200;
    // The last row holds a valid file, so the queue answers true.
    EXPECT_TRUE(core::DownloadQueuedFiles(bar, 90));

    EXPECT_EQ(q.TextMatrix(1, 4), QStringLiteral("1"));
    EXPECT_EQ(q.TextMatrix(2, 4), QStringLiteral("1")); // an HTML page is a file like any other here
    EXPECT_EQ(q.TextMatrix(3, 4), QStringLiteral("0"));
    EXPECT_EQ(q.TextMatrix(4, 4), QStringLiteral("0"));
    EXPECT_EQ(q.TextMatrix(5, 4), QStringLiteral("x"));
    EXPECT_EQ(q.TextMatrix(6, 4), QStringLiteral("1"));
    EXPECT_EQ(readBytes(target(QStringLiteral("1.jpg"))), QByteArray("JPEGDATA"));
    EXPECT_EQ(readBytes(target(QStringLiteral("3.bin"))), QByteArray("old 3")); // an empty body keeps the old file
    EXPECT_FALSE(QFile::exists(target(QStringLiteral("4.bin"))));
    EXPECT_EQ(readBytes(target(QStringLiteral("5.bin"))), QByteArray("12345"));
    EXPECT_EQ(requestsFor(QStringLiteral("/5.bin")), 0);
    EXPECT_EQ(readBytes(target(QStringLiteral("6.bin"))), QByteArray("second"));
    EXPECT_EQ(q.TextMatrix(3, 6), QStringLiteral("caller 3"));

    // From 10 to 90 % of 200 = 180, in equal steps per row; the bar stays visible.
    ASSERT_EQ(bar.values.size(), 6u);
    for (int r = 1; r <= 6; ++r)
        EXPECT_DOUBLE_EQ(bar.values[size_t(r - 1)], 10 + 170.0 * r / 6) << r;
    EXPECT_EQ(bar.visibility, std::vector<bool>{true});
    EXPECT_GE(bar.repaints, 7);
}

TEST_F(DownloadTest, QueueAnswerIsTheValidityOfTheLastFile)
{
    serve(QStringLiteral("/ok.bin"), "data");
    serve(QStringLiteral("/page.htm"), "<HTML></HTML>");
    core::GridTable &q = core::frmDB::instance().grdT(0);
    q.setRows(3);
    q.setCols(5);
    q.setTextMatrix(1, 0, kHost + QStringLiteral("/ok.bin"));
    q.setTextMatrix(1, 1, target(QStringLiteral("ok.bin")));
    q.setTextMatrix(2, 0, kHost + QStringLiteral("/page.htm"));
    q.setTextMatrix(2, 1, target(QStringLiteral("page.htm")));
    RecordingBar bar;
    EXPECT_FALSE(core::DownloadQueuedFiles(bar, 100));
    EXPECT_EQ(q.TextMatrix(1, 4), QStringLiteral("1"));
    EXPECT_EQ(q.TextMatrix(2, 4), QStringLiteral("1"));

    // A last row without a path does not count.
    q.setRows(4);
    EXPECT_FALSE(core::DownloadQueuedFiles(bar, 100));
    q.setTextMatrix(2, 1, QString());
    q.setTextMatrix(2, 0, QString());
    q.setRows(3);
    EXPECT_TRUE(core::DownloadQueuedFiles(bar, 100));
}

TEST_F(DownloadTest, QueueBarEdgeCases)
{
    core::GridTable &q = core::frmDB::instance().grdT(0);
    // Only the header row: nothing is fetched, the bar is shown and, at 100 %, hidden again.
    q.setRows(1);
    RecordingBar bar;
    EXPECT_FALSE(core::DownloadQueuedFiles(bar, 100));
    EXPECT_TRUE(bar.values.empty());
    EXPECT_EQ(bar.visibility, (std::vector<bool>{true, false}));
    EXPECT_TRUE(standIn.requests().isEmpty());

    // A bar at 50 of 100 with end percent 30 ends at 51; the start is rounded half to even.
    serve(QStringLiteral("/a.bin"), "a");
    q.setRows(2);
    q.setCols(5);
    q.setTextMatrix(1, 0, kHost + QStringLiteral("/a.bin"));
    q.setTextMatrix(1, 1, target(QStringLiteral("a.bin")));
    for (double startValue : {50.0, 50.5}) {
        RecordingBar b;
        b.current = startValue;
        core::DownloadQueuedFiles(b, 30);
        EXPECT_EQ(b.values, std::vector<double>{51}) << startValue;
    }
    // A value past the bar's maximum is not set.
    RecordingBar over;
    over.current = 100;
    core::DownloadQueuedFiles(over, 50); // end 50 is below the start: 101
    EXPECT_TRUE(over.values.empty());
}

TEST_F(DownloadTest, QueueDrivesAWidgetBar)
{
    serve(QStringLiteral("/a.bin"), "a");
    core::GridTable &q = core::frmDB::instance().grdT(0);
    q.setRows(3);
    q.setCols(5);
    for (int r = 1; r < 3; ++r) {
        q.setTextMatrix(r, 0, kHost + QStringLiteral("/a.bin"));
        q.setTextMatrix(r, 1, target(QStringLiteral("a%1.bin").arg(r)));
    }
    QProgressBar widget;
    widget.setRange(0, 100);
    widget.setValue(20);
    widget.setVisible(false);
    core::BarProgress<QProgressBar> bar(widget);
    EXPECT_TRUE(core::DownloadQueuedFiles(bar, 90));
    EXPECT_EQ(widget.value(), 90);
    EXPECT_TRUE(widget.isVisible());
}
