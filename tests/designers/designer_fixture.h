/*
 * Sets up a test user's globals and registers the designer windows before each test, then clears
 * them again afterwards. open() fills gstrDlgPara the way the workspace does and shows the sign
 * designer modally. A modal handler hands the shown window to the caller's check. TearDown unloads
 * the form, flushes it and drops its registration and field bindings, so the next test opens a new
 * window. file() reads a file the designer wrote into the user's temp folder, as GBK text.
 */
#pragma once
// The designer window opened the way the workspace opens it, with fake browsers and seams.
#include "core/globals.h"
#include "core/paths.h"
#include "core/signfields.h"
#include "core/workspacefields.h"
#include "designers/frm店铺招牌设置.h"
#include "designers/registry.h"
#include "platform/gbk.h"
#include "platform/testing/fake_browser.h"
#include "platform/windows.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <functional>

namespace {

using platform::FormBase;

// The one window name, used both to show the sign designer and to remove its registration
// afterwards.
const QString kName = QStringLiteral("frm店铺招牌设置");

class SignDesignerTest : public testsupport::AppTest {
protected:
    // Order matters: gUserName is set before gstrUserPath is derived from it, and the temp folder
    // under that path exists before any designer writes into it; registerWindows makes kName known
    // to platform::windows::Show.
    void SetUp() override
    {
        AppTest::SetUp();
        gUserName = QStringLiteral("tester");
        gstrUserPath = core::paths::userDir(gUserName);
        QDir().mkpath(core::paths::userTempDir(gstrUserPath));
        gstrUserInfo = StrArray::table(1, 25);
        gstrDomain = QStringLiteral(".kestrune.example");
        designers::registerWindows();
    }
    // The form is unloaded and flushed before its window name is removed, then both sets of field
    // bindings are dropped, so nothing carries into the next test.
    void TearDown() override
    {
        frm店铺招牌设置::unload();
        platform::flushUnloadedForms();
        platform::windows::remove(kName);
        core::workspace::unbindAll();
        core::signdesigner::unbindAll();
        AppTest::TearDown();
    }

    // Opens the designer on a record the way the workspace does and runs check while it shows.
    void open(const QString &record, const std::function<void(frm店铺招牌设置 &)> &check)
    {
        // ReDim(2) leaves room for indexes 0 to 2, the three parameters set below.
        gstrDlgPara.ReDim(2);
        gstrDlgPara(0) = QStringLiteral("0");
        gstrDlgPara(1) = record;
        gstrDlgPara(2) = QStringLiteral("{*FHEAD}{/FHEAD}template");
        bool shown = false;
        // The handler runs the check on the window instead of waiting for a user; shown records
        // that it really ran.
        FormBase::setModalHandler([&](FormBase &w) {
            shown = true;
            check(dynamic_cast<frm店铺招牌设置 &>(w));
        });
        ASSERT_TRUE(platform::windows::Show(kName, platform::windows::modal));
        // Without this, a window that never went modal would pass every check vacuously.
        ASSERT_TRUE(shown);
    }

    QString file(const QString &name) { return platform::gbk::decode(testsupport::readBytes(core::paths::join(core::paths::userTempDir(gstrUserPath), name))); }

    // Fake browsers for the designer's preview, kept for the whole test.
    platform::fakes::FakeBrowsers browsers;
};

} // namespace
