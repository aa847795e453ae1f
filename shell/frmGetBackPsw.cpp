/*
 * Builds the password-recovery window in fixed twip positions: a browser on top, with a progress
 * bar, a back button and a two-panel status bar below it. Form_Load centres the window and opens
 * recoveryPageUrl. The browser's progress events go through showBrowserProgress to the bar and the
 * status bar, and Back unloads the window.
 */
#include "shell/frmGetBackPsw.h"

#include "core/globals.h"
#include "platform/gui/statusbar.h"
#include "shell/browserwindow.h"
#include "shell/display.h"
#include "shell/hosts.h"

#include <QProgressBar>

namespace {
// Client area 10800 x 7800 twips: the page, below it the bar and the button, the status bar last.
constexpr int kWidth = 10800;
// The browser takes 0 to 6840, the bar sits at 7050, the button runs from 6960 to 7365, and the
// 315-twip status bar is at the bottom.
constexpr int kHeight = 7800;
constexpr int kStatusHeight = 315;
} // namespace

frmGetBackPsw::frmGetBackPsw()
{
    setWindowTitle(QStringLiteral("找回密码"));
    platform::gui::setTwipsRect(this, QRectF(0, 0, kWidth, kHeight));
    webIE = new platform::WebBrowser(this);
    platform::gui::setTwipsRect(webIE, QRectF(0, 0, kWidth, 6840));
    proIE = new QProgressBar(this);
    proIE->setRange(0, 100);
    proIE->setValue(0);
    proIE->setTextVisible(false);
    platform::gui::setTwipsRect(proIE, QRectF(240, 7050, 3360, 210));
    // The status bar has two panels, 1500 and 10800 - 1620 = 9180 twips wide.
    staIE = new platform::StatusBar(this, kStatusHeight, {1500, kWidth - 1620});
    cmdBack = new QPushButton(QStringLiteral("&B.返 回"), this);
    // With auto-default off, a focused button does not take over as the default button.
    cmdBack->setAutoDefault(false);
    platform::gui::setTwipsRect(cmdBack, QRectF(9240, 6960, 1320, 405));
    QObject::connect(webIE, &platform::WebBrowser::progressChange, this,
                     [this](int progress, int progressMax) { webIE_ProgressChange(progress, progressMax); });
    QObject::connect(cmdBack, &QPushButton::clicked, this, [this] { cmdBack_Click(); });
}

QString frmGetBackPsw::recoveryPageUrl()
{
    // The host and gstrDomain are joined with nothing added between them, and the page path
    // follows.
    return QStringLiteral("http://") + QString::fromUtf16(shell::kAccountPageHost) + gstrDomain + QStringLiteral("/getbackpassword.aspx");
}

void frmGetBackPsw::Form_Load()
{
    centreOnScreen();
    webIE->navigate(recoveryPageUrl());
}

void frmGetBackPsw::webIE_ProgressChange(qint32 Progress, qint32 ProgressMax)
{
    shell::showBrowserProgress(proIE, staIE, Progress, ProgressMax, QStringLiteral("完成"));
}

void frmGetBackPsw::cmdBack_Click() { Unload(); }
