// The workspace's template library over the real browser engine: the catalogue page of the
// stand-in opens, the user marks a template with its "选择" link, OK downloads it and the
// workspace loads it.
#include "blocks/frm网店装修模板.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/workspacefields.h"
#include "platform/gui/browser.h"
#include "platform/gui/formregistry.h"
#include "platform/windows.h"
#include "tests/support/test_support.h"
#include "tests/webengine/painted.h"
#include "tests/webengine/standin_env.h"
#include "tests/webengine/webengine_env.h"
#include "tests/workspace/fixtures.h"
#include "tools/standin/standin.h"
#include "workspace/window/frm网店旺铺装修.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class CatalogueWebEngine : public testsupport::AppTest {};

} // namespace

TEST_F(CatalogueWebEngine, MarkedTemplateLoadsIntoTheWorkspace)
{
    webenginetest::setUpEnvironment();
    standin::ScopedProxy proxy(webEngineStandIn()); // the download goes to the stand-in too
    wsfixtures::logInWorkspaceUser();
    gstrDataPath = QDir(installDir()).filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(gstrDataPath));
    wsfixtures::installShopData();
    core::SetUserSetting(6, QStringLiteral("1"));
    wsfixtures::openingShopHome();
    const QString name = QStringLiteral("frm网店装修模板");
    platform::registerForm<frm网店装修模板>(name);

    auto &ws = frm网店旺铺装修::instance();
    ws.show();
    bool loaded = false;
    QObject::connect(ws.webPage, &platform::WebBrowser::documentComplete, &ws, [&](const QString &url) {
        loaded = loaded || url.endsWith(QStringLiteral("temp.html"));
    });
    bool shown = false;
    platform::FormBase::setModalHandler([&](platform::FormBase &f) {
        auto *w = dynamic_cast<frm网店装修模板 *>(&f);
        ASSERT_NE(w, nullptr);
        shown = true;
        ASSERT_TRUE(webenginetest::waitFor([&] {
            return !w->webMB->isBusy() && testsupport::pageHolds([&] { return w->webMB->documentText().contains(QStringLiteral("[[[]]]")); });
        }));
        EXPECT_EQ(w->webMB->locationUrl(), QStringLiteral("http://mb") + gstrDomain + QStringLiteral("/shop/shop01/sh10001.aspx"));
        ASSERT_TRUE(webenginetest::waitFor([&] { return !w->Timer1->isActive(); })); // the page check has run
        EXPECT_TRUE(w->cmdReload->isHidden());
        testsupport::saveShot(w, QStringLiteral("catalogue_opened"));
        w->webMB->evaluate(QStringLiteral("document.links[0].click()"));
        ASSERT_TRUE(webenginetest::waitFor(
            [&] { return testsupport::pageHolds([&] { return w->webMB->documentText().contains(QStringLiteral("{{{1001}}}")); }); }));
        testsupport::saveShot(w, QStringLiteral("catalogue_marked"));
        w->cmdOK->click();
        EXPECT_FALSE(w->isVisible());
    });
    ws.cmdTemplate_Click();
    platform::FormBase::setModalHandler({});
    EXPECT_TRUE(shown);
    EXPECT_TRUE(env().messageBox.shown.empty());
    EXPECT_EQ(core::workspace::labOpenFlag.value(), u"1");
    EXPECT_FALSE(QFile::exists(core::paths::join(core::paths::userTempDir(gstrUserPath), QStringLiteral("t.gif"))));
    // The page is in once the workspace's browser has finished loading it (its load may also
    // have finished while the catalogue window was still closing).
    EXPECT_TRUE(webenginetest::waitFor([&] {
        return loaded || (!ws.webPage->isBusy() && ws.webPage->locationUrl().endsWith(QStringLiteral("temp.html")));
    }));
    EXPECT_TRUE(webenginetest::waitForFrame(ws.webPage)); // the engine paints after the load
    testsupport::saveShot(&ws, QStringLiteral("catalogue_loaded_in_workspace"));
    EXPECT_TRUE(frm网店装修模板::exists()); // kept hidden for the next showing

    ws.m.mblnChanged = false;
    frm网店旺铺装修::unload();
    platform::windows::remove(name);
    platform::flushUnloadedForms();
    core::workspace::unbindAll();
}
