// The web-picture grabber with the page snapshot replaced: requests it refuses and failures it
// reports, with the result element left as it was.
#include "picture_tools/frm网络截图.h"
#include "platform/gui/pagesnapshot.h"
#include "tests/picture_tools/picture_tools_fixture.h"

#include <QFile>
#include <QLabel>

namespace {

// Writes an empty HTML page into the user folder and swaps the page snapshotter for one that
// records each request. It answers `answer` scaled to the requested size, or a null image with an
// error text while `answer` is null, which it stays unless a test sets it.
class GrabberWindowTest : public picturetest::PictureToolsTest {
protected:
    void SetUp() override
    {
        PictureToolsTest::SetUp();
        page = core::paths::join(gstrUserPath, QStringLiteral("page.html"));
        QFile f(page);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html><body></body></html>");
        previous = platform::gui::setPageSnapshotter([this](const platform::gui::SnapshotRequest &r, QString *error) {
            requests.push_back(r);
            if (!answer.isNull())
                return answer.scaled(r.width, r.height);
            if (error)
                *error = QStringLiteral("failed");
            return QImage();
        });
    }
    void TearDown() override
    {
        // Puts back the snapshotter saved at setup so later tests render with it again.
        platform::gui::setPageSnapshotter(previous);
        frm网络截图::unload();
        platform::flushUnloadedForms();
        PictureToolsTest::TearDown();
    }
    void request(const QString &w, const QString &h, const QString &jpeg)
    {
        // ReDim(3) leaves indices 0 to 3: the page, the width, the height and the JPEG path, which
        // may be empty.
        gstrPagePara.ReDim(3);
        gstrPagePara(0) = page;
        gstrPagePara(1) = w;
        gstrPagePara(2) = h;
        gstrPagePara(3) = jpeg;
    }
    // Runs the grabber's first tick, which renders the page and closes the window.
    void grab()
    {
        frm网络截图 &w = frm网络截图::instance();
        EXPECT_EQ(w.windowTitle(), QStringLiteral("取网络图片"));
        w.Timer1_Timer();
    }
    QString page;
    QImage answer;
    std::vector<platform::gui::SnapshotRequest> requests;
    platform::gui::PageSnapshotter previous;
};

TEST_F(GrabberWindowTest, RendersThePageAtTheRequestedSize)
{
    answer = picturetest::quarters(10, 10);
    request(QStringLiteral("64"), QStringLiteral("48"), QString());
    frm网络截图 &w = frm网络截图::instance();
    EXPECT_EQ(w.labLoading->text(), QStringLiteral("正在加载图片, 请您稍候..."));
    EXPECT_EQ(w.picPic->size(), QSize(64, 48));
    // The window is the picture box plus 30 pixels each way: 64 × 48 gives 94 × 78.
    EXPECT_EQ(w.size(), QSize(64 + 30, 48 + 30));
    grab();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].width, 64);
    EXPECT_EQ(requests[0].height, 48);
    EXPECT_FALSE(frm网络截图::exists());
    // On success entry 3 is replaced by the grabber's work file, which holds the render as a BMP
    // of the requested size.
    EXPECT_EQ(gstrPagePara(3), frm网络截图::workFile());
    EXPECT_EQ(QImage(gstrPagePara(3), "BMP").size(), QSize(64, 48));
    EXPECT_TRUE(env().messageBox.shown.empty());
}

TEST_F(GrabberWindowTest, RefusesSizesThatAreNotWholePositiveNumbers)
{
    answer = picturetest::quarters(10, 10);
    // None of these widths is a whole number above zero; each must be refused before any render,
    // with one message and entry 3 left empty.
    for (const char *size : {"0", "-5", "1.5", "abc", ""}) {
        // Messages and requests are reset so each size is judged on its own.
        env().messageBox.shown.clear();
        requests.clear();
        request(QString::fromUtf8(size), QStringLiteral("20"), QString());
        grab();
        EXPECT_TRUE(requests.empty()) << size;
        ASSERT_EQ(env().messageBox.shown.size(), 1u) << size;
        EXPECT_EQ(env().messageBox.shown[0].text, QStringLiteral("遇到意外错误！"));
        EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("提示"));
        EXPECT_EQ(gstrPagePara(3), QString());
        EXPECT_FALSE(frm网络截图::exists());
    }
}

TEST_F(GrabberWindowTest, AFailedRenderOrJpegIsReportedAndChangesNothing)
{
    const QString jpeg = core::paths::join(gstrUserPath, QStringLiteral("out.jpg"));
    QFile old(jpeg);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    request(QStringLiteral("30"), QStringLiteral("20"), jpeg);
    // `answer` is still null here, so the snapshotter fails; the old JPEG must keep its bytes and
    // entry 3 its path.
    grab();
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_EQ(env().messageBox.shown[0].text, QStringLiteral("遇到意外错误！"));
    EXPECT_EQ(gstrPagePara(3), jpeg);
    QFile kept(jpeg);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old"));

    // A JPEG that cannot be written: its folder does not exist.
    env().messageBox.shown.clear();
    // Now the render succeeds and only the JPEG write can fail.
    answer = picturetest::quarters(10, 10);
    const QString nowhere = core::paths::join(gstrUserPath, QStringLiteral("\\missing\\out.jpg"));
    request(QStringLiteral("30"), QStringLiteral("20"), nowhere);
    grab();
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_EQ(gstrPagePara(3), nowhere);
    // The failed write leaves no file behind.
    EXPECT_FALSE(QFile::exists(nowhere));
}

} // namespace
