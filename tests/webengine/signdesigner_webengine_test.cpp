// The shop-sign designer over the real browser engine: opened by name as the workspace opens it,
// its two pages load, the shadow effect is drawn, and a screenshot of the window is saved.
#include "core/globals.h"
#include "core/paths.h"
#include "designers/frm店铺招牌设置.h"
#include "designers/registry.h"
#include "platform/gui/browser.h"
#include "platform/windows.h"
#include "tests/designers/sign_fixture.h"
#include "tests/support/test_support.h"
#include "tests/webengine/painted.h"
#include "tests/webengine/standin_env.h"
#include "tests/webengine/webengine_env.h"
#include "tools/standin/standin.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <functional>

using namespace signfixture;

namespace {

class SignDesignerWebEngine : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        webenginetest::setUpEnvironment();
        QFile gif(QStringLiteral(STANDIN_DEMO_PAGES "/img.kestrune.example/sc/SearchBox.gif"));
        ASSERT_TRUE(gif.open(QIODevice::ReadOnly));
        const QByteArray picture = gif.readAll();
        webEngineStandIn().setRoute(QStringLiteral("/sc/SearchBox.gif"), [picture](const standin::Request &) {
            standin::Reply r;
            r.contentType = "image/gif";
            r.body = picture;
            return r;
        });
        core::setStartupValues();
        gUserName = QStringLiteral("tester");
        gstrUserPath = core::paths::userDir(gUserName);
        QDir().mkpath(core::paths::userTempDir(gstrUserPath));
        gstrUserInfo = StrArray::table(1, 25);
        designers::registerWindows();
    }
    // Opens the designer by name on the record, as the workspace opens it; act runs once both
    // pages have loaded.
    void open(const QString &record, const std::function<void(frm店铺招牌设置 &)> &act)
    {
        gstrDlgPara.ReDim(2);
        gstrDlgPara(0) = QStringLiteral("0");
        gstrDlgPara(1) = record;
        gstrDlgPara(2) = QString();
        bool acted = false;
        platform::FormBase::setModalHandler([&](platform::FormBase &w) {
            auto &f = dynamic_cast<frm店铺招牌设置 &>(w);
            ASSERT_TRUE(webenginetest::waitFor([&] { return !f.webPic->isBusy() && !f.webPic1->isBusy() && !f.webPic->locationUrl().isEmpty(); }));
            act(f);
            acted = true;
        });
        ASSERT_TRUE(platform::windows::Show(QStringLiteral("frm店铺招牌设置"), platform::windows::modal));
        EXPECT_TRUE(acted);
    }
    void TearDown() override
    {
        frm店铺招牌设置::unload();
        platform::flushUnloadedForms();
        platform::windows::remove(QStringLiteral("frm店铺招牌设置"));
        AppTest::TearDown();
    }
};

} // namespace

TEST_F(SignDesignerWebEngine, ShowsTheSignAndSavesAScreenshot)
{
    auto c = cells();
    c[1] = items({"950", "150", "", "", "", "http://fav.example/", "1"});
    c[5].replace(QStringLiteral("{,}0{,}0{,}0{,}0{,}"), QStringLiteral("{,}2{,}0{,}0{,}1{,}")); // bold, shadow
    c[15] = QStringLiteral("<table width=\"950\" height=\"150\"><tr><td align=\"right\" valign=\"bottom\">"
                           "<!--{*SearchBox*}--></td></tr></table>");
    open(join(c), [&](frm店铺招牌设置 &f) {
        int completed = 0;
        QObject::connect(f.webPic, &platform::WebBrowser::documentComplete, &f, [&] { ++completed; });
        f.BuildSignPreviewPage(); // the full preview with the sign code, as after an edit
        ASSERT_TRUE(webenginetest::waitFor([&] { return completed > 0; }));
        EXPECT_TRUE(f.webPic->documentText().contains(QStringLiteral("我的")));
        // The shadow wrapper gets its text shadow in the text-layer page (read until it has, as
        // that page may still be loading).
        QString shadow;
        EXPECT_TRUE(webenginetest::waitFor([&] {
            return testsupport::pageHolds([&] {
                shadow = f.webPic1->evaluate(QStringLiteral("(function(){var d=document.querySelector('div[style*=\"shadow\"]');"
                                                            "return d?d.style.textShadow:'none';})()"))
                             .toString();
                return shadow.contains(QStringLiteral("255, 0, 0")) || shadow.contains(QStringLiteral("#FF0000"));
            });
        })) << shadow.toStdString();
        // The search-box picture came through the maker's picture host (read until it has).
        int pictureWidth = 0;
        EXPECT_TRUE(webenginetest::waitFor([&] {
            return testsupport::pageHolds([&] {
                pictureWidth = f.webPic->evaluate(QStringLiteral("(function(){var i=document.images;for(var k=0;k<i.length;k++)"
                                                                 "if(i[k].src.indexOf('SearchBox')>=0)return i[k].naturalWidth;return 0;})()"))
                                   .toInt();
                return pictureWidth == 222;
            });
        })) << pictureWidth;
        // The screenshot is taken once the engine has painted the picture where it stands.
        const QStringList box = f.webPic->evaluate(QStringLiteral("(function(){var i=document.images;for(var k=0;k<i.length;k++)"
                                                                  "if(i[k].src.indexOf('SearchBox')>=0){var r=i[k].getBoundingClientRect();"
                                                                  "return [r.left,r.top,r.width,r.height].map(Math.round).join(',');}"
                                                                  "return '';})()"))
                                    .toString()
                                    .split(QLatin1Char(','));
        ASSERT_EQ(box.size(), 4);
        const QRect boxRect(box[0].toInt(), box[1].toInt(), box[2].toInt(), box[3].toInt());
        EXPECT_TRUE(webenginetest::waitFor([&] { return webenginetest::paintedIn(f.webPic, boxRect); }));
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
        QDir().mkpath(dir);
        EXPECT_TRUE(f.grab().save(dir + QStringLiteral("/signdesigner.png")));
    });
}

// 320 characters typed key by key at speed into the shop name: the preview is loaded a handful of
// times, not once per key, and the last load shows the whole text.
TEST_F(SignDesignerWebEngine, TypingAtSpeedLoadsThePreviewAHandfulOfTimes)
{
    open(record(), [&](frm店铺招牌设置 &f) {
        int loads = 0;
        QObject::connect(f.webPic, &platform::WebBrowser::documentComplete, &f, [&] { ++loads; });
        f.txtTxt[0]->clear();
        f.txtTxt[0]->setFocus();
        QString typed;
        for (int i = 0; i < 320; ++i) {
            const QChar c(u'a' + i % 26);
            typed += c;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A + i % 26, Qt::NoModifier, QString(c));
            QApplication::sendEvent(f.txtTxt[0], &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_A + i % 26, Qt::NoModifier, QString(c));
            QApplication::sendEvent(f.txtTxt[0], &release);
            QCoreApplication::processEvents(); // the loop runs between keys, as it does for a typist
        }
        // Nothing more comes once both pages show the whole text and neither is loading, nor has
        // a reload folded in to run after the one that loads.
        ASSERT_TRUE(webenginetest::waitFor([&] {
            return loads > 0 && !f.webPic->isBusy() && !f.webPic->isRefreshing() && !f.webPic1->isBusy()
                && !f.webPic1->isRefreshing() && testsupport::pageHolds([&] {
                       return f.webPic->documentText().contains(typed) && f.webPic1->documentText().contains(typed);
                   });
        }));
        RecordProperty("previewLoads", loads);
        EXPECT_GE(loads, 1);
        EXPECT_LE(loads, 20) << "one load per key would be 321";
        EXPECT_TRUE(f.webPic->documentText().contains(typed));
        EXPECT_TRUE(f.webPic1->documentText().contains(typed));
    });
}
