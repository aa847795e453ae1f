// The workspace window over the real Qt WebEngine: the sample template's page is rendered in
// the canvas and the edit buttons stand over it.
#include "workspace/window/frm网店旺铺装修.h"

#include "core/globals.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/tablestore.h"
#include "core/workspacefields.h"
#include "platform/gui/browser.h"
#include "platform/windows.h"
#include "tests/support/test_support.h"
#include "tests/webengine/workspace_env.h"
#include "tests/workspace/fixtures.h"

#include <QDir>
#include <QImage>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

const bool g_env = [] {
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox");
    return true;
}();

// Pixels darker than mid grey: the page's text.
int darkPixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < 100;
    return n;
}

class WorkspaceWebEngine : public testsupport::AppTest {};

} // namespace

TEST_F(WorkspaceWebEngine, SamplePageRendersUnderTheEditButtons)
{
    ASSERT_TRUE(g_env);
    wsfixtures::logInWorkspaceUser();
    core::SetUserSetting(6, QStringLiteral("1"));
    wsfixtures::openingShopHome();
    ASSERT_TRUE(webenginetest::openInWorkspace(wsfixtures::shopHome(), installDir()));
    auto &w = frm网店旺铺装修::instance();
    // The engine paints some time after the load: the page's text shows once it has.
    int dark = 0;
    EXPECT_TRUE(webenginetest::waitFor([&] { return (dark = darkPixels(w.webPage->grab().toImage())) > 50; },
                                       testsupport::kHangMs))
        << dark << " dark pixels";
    testsupport::saveShot(&w, QStringLiteral("workspace_sample_rendered"));

    ASSERT_FALSE(w.cmdEditTxt.empty());
    QPushButton *b = w.cmdEditTxt[0];
    EXPECT_TRUE(b->isVisible());
    const QRect onCanvas(b->mapTo(w.picPage, QPoint(0, 0)), b->size());
    EXPECT_TRUE(w.webPage->geometry().contains(onCanvas));
    EXPECT_EQ(w.picPage->childAt(onCanvas.center()), b); // over the page, not under it
    // The page view starts at the canvas's corner and reaches 21 pixels beyond the page on the
    // right and at the bottom, at zoom 1, without scroll bars of its own.
    EXPECT_EQ(w.webPage->geometry(), QRect(0, 0, 950 + 21, 1800 + 21));
    EXPECT_EQ(w.webPage->evaluate(QStringLiteral("window.innerWidth")).toInt(), 950 + 21);
    EXPECT_EQ(w.webPage->evaluate(QStringLiteral("window.innerWidth - document.documentElement.clientWidth")).toInt(), 0);
    EXPECT_DOUBLE_EQ(w.webPage->evaluate(QStringLiteral("window.devicePixelRatio")).toDouble(), 1.0);

    webenginetest::closeWorkspace();
    core::workspace::unbindAll();
}
