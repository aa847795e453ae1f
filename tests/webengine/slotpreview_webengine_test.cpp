// A picture slot's preview over the real browser engine: the carousel's first slot shows the
// picture the stand-in's picture host serves.
#include "blocks/frm网店轮播图设置.h"
#include "core/globals.h"
#include "core/paths.h"
#include "platform/gui/browser.h"
#include "tests/support/test_support.h"
#include "tests/webengine/standin_env.h"
#include "tests/webengine/webengine_env.h"
#include "tools/standin/standin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

class SlotPreviewWebEngine : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        webenginetest::setUpEnvironment();
        QFile gif(QStringLiteral(STANDIN_DEMO_PAGES "/img.kestrune.example/sc/SearchBox.gif"));
        ASSERT_TRUE(gif.open(QIODevice::ReadOnly));
        const QByteArray picture = gif.readAll();
        webEngineStandIn().setRoute(QStringLiteral("/space/alice/f1/slot.gif"), [picture](const standin::Request &) {
            standin::Reply r;
            r.contentType = "image/gif";
            r.body = picture;
            return r;
        });
        core::setStartupValues();
        gUserName = QStringLiteral("alice");
        gstrUserPath = core::paths::userDir(gUserName);
        QDir().mkpath(core::paths::userTempDir(gstrUserPath));
    }
    void TearDown() override
    {
        frm网店轮播图设置::unload();
        platform::flushUnloadedForms();
        AppTest::TearDown();
    }
};

} // namespace

TEST_F(SlotPreviewWebEngine, CarouselSlotShowsTheStandInPicture)
{
    gstrDlgPara.ReDim(1);
    gstrDlgPara(0) = QStringLiteral("0");
    gstrDlgPara(1) = QStringLiteral("300{,}200{,}</F>300{,}200{,}</F>http://img7") + gstrDomain
                     + QStringLiteral("/space/alice/f1/slot.gif{,}</F></F></F></F></F></F></F></F>");
    int width = 0;
    platform::FormBase::setModalHandler([&](platform::FormBase &w) {
        auto &d = dynamic_cast<frm网店轮播图设置 &>(w);
        webenginetest::waitFor([&] {
            width = d.webPic[0]
                        ->evaluate(QStringLiteral("document.images.length ? document.images[0].naturalWidth : -1"))
                        .toInt();
            return width > 0;
        });
        // The empty slot shows the note instead.
        EXPECT_TRUE(webenginetest::waitFor(
            [&] { return d.webPic[1]->documentText().contains(QStringLiteral("没有图片")); }));
        d.cmdQuit_Click();
    });
    frm网店轮播图设置::instance().Show(platform::vbModal);
    platform::FormBase::setModalHandler({});
    EXPECT_GT(width, 0);
    EXPECT_EQ(gstrDlgPara(0), QStringLiteral("0"));
}
