// The agent agreement over the real browser engine: the stand-in's page, which carries no html
// tag, is downloaded, shown, and its root element holds the agreement's marker.
#include "core/globals.h"
#include "core/paths.h"
#include "reseller/frm代理协议.h"
#include "tests/support/test_support.h"
#include "tests/webengine/standin_env.h"
#include "tests/webengine/webengine_env.h"
#include "tools/standin/standin.h"

#include <QCheckBox>
#include <QDir>

namespace {

const bool g_env = webenginetest::setUpEnvironment();
using webenginetest::waitFor;

class AgreementWebEngine : public testsupport::AppTest {};

} // namespace

TEST_F(AgreementWebEngine, TheAgreementPassesItsMarkerCheck)
{
    ASSERT_TRUE(g_env);
    core::setStartupValues();
    const standin::ScopedProxy proxy(webEngineStandIn()); // the download goes through http_proxy
    gUserName = QStringLiteral("tester");
    gstrUserPath = core::paths::userDir(gUserName);
    ASSERT_TRUE(QDir().mkpath(core::paths::userTempDir(gstrUserPath)));
    frm代理协议 &w = frm代理协议::instance();
    w.Show();
    w.Timer1_Timer();
    ASSERT_TRUE(frm代理协议::exists());
    ASSERT_TRUE(waitFor([&w] { return !frm代理协议::exists() || w.cheOK->isEnabled(); }));
    EXPECT_TRUE(frm代理协议::exists());
    EXPECT_TRUE(env().messageBox.shown.empty());
    if (frm代理协议::exists())
        frm代理协议::unload();
    platform::flushUnloadedForms();
}
