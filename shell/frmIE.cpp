/*
 * Generic browser window. buildBrowserWindow creates the browser, the progress bar and the status
 * bar. Form_Load places the window and opens the first entry of gstrPagePara. Every resize lays
 * the parts out again with a 60-twip margin, and the browser's progress goes to the bar and the
 * status bar.
 */
#include "shell/frmIE.h"

#include "core/globals.h"
#include "platform/gui/browser.h"
#include "platform/gui/statusbar.h"
#include "shell/browserwindow.h"

#include <QProgressBar>

frmIE::frmIE()
{
    const shell::BrowserWindowParts parts = shell::buildBrowserWindow(this, QString(), false);
    webIE = parts.web;
    proIE = parts.progress;
    staIE = parts.status;
    QObject::connect(webIE, &platform::WebBrowser::progressChange, this,
                     [this](int progress, int progressMax) { webIE_ProgressChange(progress, progressMax); });
}

void frmIE::Form_Load()
{
    shell::placeBrowserWindow(*this);
    webIE->setSilent(true);
    webIE->navigate(gstrPagePara.value(0));
}

void frmIE::Form_Resize() { shell::layOutBrowserWindow(*this, webIE, proIE, staIE, 60); }

void frmIE::resizeEvent(QResizeEvent *event)
{
    // The base handler runs first, so the layout works from the new size.
    platform::Form<frmIE>::resizeEvent(event);
    Form_Resize();
}

void frmIE::webIE_ProgressChange(qint32 Progress, qint32 ProgressMax)
{
    shell::showBrowserProgress(proIE, staIE, Progress, ProgressMax, QStringLiteral("完成"));
}
