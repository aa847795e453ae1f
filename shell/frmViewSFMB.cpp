/*
 * Builds a browser window with the shared shell helpers, places it on load and navigates to
 * gstrWebFrameURL. Each resize runs the shared layout again over the browser, progress bar and
 * status bar.
 */
#include "shell/frmViewSFMB.h"

#include "core/globals.h"
#include "platform/gui/browser.h"
#include "platform/gui/statusbar.h"
#include "shell/browserwindow.h"

#include <QProgressBar>

frmViewSFMB::frmViewSFMB()
{
    const shell::BrowserWindowParts parts = shell::buildBrowserWindow(this, QStringLiteral("Kestrune"), true);
    web = parts.web;
    proIE = parts.progress;
    staIE = parts.status;
}

void frmViewSFMB::Form_Load()
{
    shell::placeBrowserWindow(*this);
    web->navigate(gstrWebFrameURL);
}

// Passes 105 as it stands, the same value that frmWebFrame passes.
void frmViewSFMB::Form_Resize() { shell::layOutBrowserWindow(*this, web, proIE, staIE, 105); }

void frmViewSFMB::resizeEvent(QResizeEvent *event)
{
    platform::Form<frmViewSFMB>::resizeEvent(event);
    Form_Resize();
}
