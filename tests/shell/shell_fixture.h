#pragma once
// The shell's window tests: a fresh installation with its data folder, the platform doubles,
// browser controls over recording pages, and no window left behind.
#include "core/neterror.h"
#include "core/paths.h"
#include "platform/gui/form.h"
#include "platform/testing/fake_browser.h"
#include "shell/frmGetBackPsw.h"
#include "shell/frmLogin.h"
#include "shell/frmMain.h"
#include "shell/frmNetError.h"
#include "shell/frmNetToOrvane.h"
#include "shell/frmRegister.h"
#include "shell/frmSysInfo.h"
#include "shell/netwindows.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QPixmap>
#include <QString>
#include <memory>

namespace shelltest {

// Unloads every window of the shell that exists.
inline void unloadShellWindows()
{
    frmNetToOrvane::unload();
    frmRegister::unload();
    frmGetBackPsw::unload();
    frmNetError::unload();
    frmSysInfo::unload();
    frmMain::unload();
    frmLogin::unload();
    platform::flushUnloadedForms();
}

using testsupport::saveShot;

class ShellTest : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        QDir().mkpath(core::paths::dataDir());
        m_browsers = std::make_unique<platform::fakes::FakeBrowsers>();
        shell::installNetErrorWindow();
    }
    void TearDown() override
    {
        unloadShellWindows();
        core::setNetErrorHandler({});
        frmSysInfo::readSysInfoURL = {};
        AppTest::TearDown();
        m_browsers.reset();
    }
    platform::fakes::FakeBrowsers &browsers() { return *m_browsers; }
    // Every address the browser controls were sent to, in order (local files as paths).
    QStringList navigations() const
    {
        QStringList out;
        for (const auto &p : m_browsers->pages)
            if (p)
                for (const QUrl &u : p->navigations)
                    out << (u.isLocalFile() ? u.toLocalFile() : u.toString());
        return out;
    }
    // The texts of the messages shown so far.
    QStringList messages()
    {
        QStringList out;
        for (const auto &m : env().messageBox.shown)
            out << m.text;
        return out;
    }

private:
    std::unique_ptr<platform::fakes::FakeBrowsers> m_browsers;
};

} // namespace shelltest
