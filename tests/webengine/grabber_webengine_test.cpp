// The web-picture grabber over the real engine: a local page becomes a bitmap or a JPEG of the
// requested size; a missing page writes nothing and leaves the notice up.
#include "core/globals.h"
#include "core/paths.h"
#include "picture_tools/editorlogic.h"
#include "picture_tools/frm网络截图.h"
#include "platform/gui/browser.h"
#include "platform/testing/fakes.h"
#include "tests/webengine/short_snapshots.h"
#include "tests/webengine/webengine_env.h"
#include "tools/standin/standin.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

standin::StandIn &webEngineStandIn();

namespace {

class GrabberTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        webenginetest::setUpEnvironment();
        m_cwd = QDir::currentPath();
        m_installDir = core::paths::installDir();
        core::paths::setInstallDir(dir.path());
        gUserName = QStringLiteral("tester");
        QDir().mkpath(core::paths::join(core::paths::userDir(gUserName), QStringLiteral("\\temp")));
        page = dir.filePath(QStringLiteral("page.html"));
        QFile f(page);
        f.open(QIODevice::WriteOnly);
        f.write("<html><body style=\"margin:0;background:#0000FF\"><div style=\"width:900px;height:900px\"></div></body></html>");
    }
    void TearDown() override
    {
        platform::FormBase::setModalHandler({});
        frm网络截图::unload();
        platform::flushUnloadedForms();
        QDir::setCurrent(m_cwd);
        core::paths::setInstallDir(m_installDir);
    }
    void request(const QString &file, const QString &jpeg)
    {
        gstrPagePara.ReDim(3);
        gstrPagePara(0) = file;
        gstrPagePara(1) = QStringLiteral("120");
        gstrPagePara(2) = QStringLiteral("80");
        gstrPagePara(3) = jpeg;
    }
    QTemporaryDir dir;
    QString page;
    QString m_cwd;
    QString m_installDir;
};

TEST_F(GrabberTest, WritesTheBitmapOrReplacesTheJpeg)
{
    request(page, QString());
    frm网络截图::instance().Show(platform::vbModal);
    EXPECT_FALSE(frm网络截图::exists());
    EXPECT_EQ(gstrPagePara(3), frm网络截图::workFile());
    QImage bitmap(gstrPagePara(3), "BMP");
    ASSERT_EQ(bitmap.size(), QSize(120, 80));
    EXPECT_EQ(bitmap.pixel(60, 40) & 0xFFFFFF, 0x0000FFu);

    const QString jpeg = dir.filePath(QStringLiteral("out.jpg"));
    QFile old(jpeg);
    old.open(QIODevice::WriteOnly);
    old.write("old");
    old.close();
    request(page, jpeg);
    frm网络截图::instance().Show(platform::vbModal);
    EXPECT_EQ(gstrPagePara(3), jpeg);
    QFile written(jpeg);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(2) == QByteArray("\xFF\xD8"));
    EXPECT_EQ(QImage(jpeg).size(), QSize(120, 80));
}

TEST_F(GrabberTest, AMissingPageWritesNothingAndKeepsTheNotice)
{
    QFile::remove(frm网络截图::workFile());
    request(dir.filePath(QStringLiteral("none.html")), QString());
    bool noticeShown = false;
    bool moreToCome = true;
    platform::FormBase::setModalHandler([&](platform::FormBase &) {
        // The page is looked for on the window's first tick, which stops the window's timer:
        // nothing comes after it.
        EXPECT_TRUE(webenginetest::waitFor([] { return frm网络截图::instance().mintTickCount > 0; }));
        moreToCome = frm网络截图::instance().Timer1->isActive();
        noticeShown = !frm网络截图::instance().labLoading->isHidden();
        frm网络截图::unload();
    });
    frm网络截图::instance().Show(platform::vbModal);
    EXPECT_FALSE(moreToCome);
    EXPECT_TRUE(noticeShown);
    EXPECT_EQ(gstrPagePara(3), QString());
    EXPECT_FALSE(QFile::exists(frm网络截图::workFile()));
}

// The grab runs out of time in the page snapshot: the grabber says it met an error while its
// window is still up and whole, closes, and writes nothing: the old JPEG keeps its bytes, no
// bitmap is left and the request's result element is as it was. Once the event loop has run on
// for a while nothing the snapshot gave up on has come back, and the next grab works.
TEST_F(GrabberTest, AGrabThatRunsOutOfTimeIsReportedAndWritesNothing)
{
    platform::fakes::FakeEnvironment env;
    QFile::remove(frm网络截图::workFile());
    const QString jpeg = dir.filePath(QStringLiteral("out.jpg"));
    QFile old(jpeg);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    bool wholeAtTheMessage = false;
    env.messageBox.onShow = [&](const platform::fakes::ShownMessage &) {
        frm网络截图 &w = frm网络截图::instance();
        wholeAtTheMessage = frm网络截图::exists() && w.isVisible() && w.picPic->isVisible() && w.picPic->size() == QSize(120, 80);
    };
    {
        const webenginetest::ShortSnapshots shortSnapshots;
        request(page, jpeg);
        frm网络截图::instance().Show(platform::vbModal);
    }
    ASSERT_EQ(env.messageBox.shown.size(), 1u);
    EXPECT_EQ(env.messageBox.shown[0].text, QStringLiteral("遇到意外错误！"));
    EXPECT_EQ(env.messageBox.shown[0].title, QStringLiteral("提示"));
    EXPECT_TRUE(wholeAtTheMessage);
    EXPECT_FALSE(frm网络截图::exists());
    EXPECT_EQ(gstrPagePara(3), jpeg);
    EXPECT_FALSE(QFile::exists(frm网络截图::workFile()));
    QFile kept(jpeg);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old"));
    kept.close();

    webenginetest::waitFor([] { return false; }, 2000);
    EXPECT_EQ(env.messageBox.shown.size(), 1u);
    EXPECT_FALSE(QFile::exists(frm网络截图::workFile()));
    env.messageBox.onShow = {};
    request(page, QString());
    frm网络截图::instance().Show(platform::vbModal);
    EXPECT_EQ(env.messageBox.shown.size(), 1u);
    EXPECT_EQ(gstrPagePara(3), frm网络截图::workFile());
    EXPECT_EQ(QImage(gstrPagePara(3), "BMP").size(), QSize(120, 80));
}

TEST(PictureEditorAdverts, TheDemoStripsAreServed)
{
    webenginetest::setUpEnvironment();
    core::setStartupValues();
    standin::StandIn &s = webEngineStandIn();
    platform::WebBrowser web;
    web.resize(141, 686);
    web.show();
    for (const QString &name : {QStringLiteral("picedit1.html"), QStringLiteral("picedit2.html")}) {
        bool done = false;
        const QMetaObject::Connection c =
            QObject::connect(&web, &platform::WebBrowser::documentComplete, [&] { done = true; });
        web.navigate(picture_tools::editor::AdvertAddress(name, QStringLiteral("10001"), QStringLiteral("www1"), gstrVersion));
        ASSERT_TRUE(webenginetest::waitFor([&] { return done; }));
        QObject::disconnect(c);
        EXPECT_TRUE(web.documentText().contains(QStringLiteral("10/10"))) << name.toStdString();
    }
    Q_UNUSED(s);
}

} // namespace
