// The sub-template picker over the real browser engine: the stand-in's item-description page,
// a click on a sub-template, OK, and the HTML handed to the editor.
#include "blocks/frm网店网页子模板.h"
#include "core/globals.h"
#include "tests/support/test_support.h"
#include "tests/webengine/painted.h"
#include "tests/webengine/webengine_env.h"

#include <QDir>
#include <QPushButton>
#include <gtest/gtest.h>

#include "platform/gui/browser.h"

namespace {

class SubTemplateWebEngine : public testsupport::AppTest {};

} // namespace

TEST_F(SubTemplateWebEngine, TheClickedSubTemplateReachesTheEditor)
{
    webenginetest::setUpEnvironment();
    gstrUserPath = installDir() + QStringLiteral("/UserData/u");
    ASSERT_TRUE(QDir().mkpath(gstrUserPath));
    gstrDlgPara.ReDim(2);
    gstrDlgPara(0) = QStringLiteral("1");
    gintDlgState = 0;
    // The handler runs in place of the modal loop when the form is shown, so the whole interaction
    // happens inside the Show call below.
    platform::FormBase::setModalHandler([&](platform::FormBase &f) {
        auto &w = static_cast<frm网店网页子模板 &>(f);
        // Waits for the page to finish loading and show its marker before clicking; clicking
        // earlier would find no links.
        ASSERT_TRUE(webenginetest::waitFor([&] {
            return !w.webMB->isBusy()
                   && testsupport::pageHolds([&] { return w.webMB->documentText().contains(QStringLiteral("[[[]]]")); });
        }));
        // The second link on the page is the sub-template being chosen.
        w.webMB->evaluate(QStringLiteral("document.links[1].click()"));
        ASSERT_TRUE(webenginetest::waitFor(
            [&] { return testsupport::pageHolds([&] { return w.webMB->documentText().contains(QStringLiteral("}}}")); }); }));
        EXPECT_TRUE(webenginetest::waitForFrame(w.webMB)); // painted
        testsupport::saveShot(&w, QStringLiteral("frm网店网页子模板"));
        w.cmdOK->click();
    });
    frm网店网页子模板::instance().Show(platform::vbModal);
    // Clearing the handler keeps later modal forms in this program from being driven by this
    // lambda.
    platform::FormBase::setModalHandler({});
    // OK sets the state from 0 to 1 and fills the second parameter with the chosen HTML.
    EXPECT_EQ(gintDlgState, 1);
    EXPECT_EQ(gstrDlgPara(1), QStringLiteral("<table width=\"100%\"><tr><td>Kestrune 102</td></tr></table>"));
    EXPECT_TRUE(env().messageBox.shown.empty());
    frm网店网页子模板::unload();
    // The unloaded form is only destroyed once the flush runs.
    platform::flushUnloadedForms();
}
