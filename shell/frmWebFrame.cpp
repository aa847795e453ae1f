/*
 * Builds the shared browser window plus a close button and navigates silently to gstrWebFrameURL
 * on load. It lays the controls out again on every resize or window-state change. Progress events
 * go to the progress and status bars, and every request for a new window is cancelled.
 */
#include "shell/frmWebFrame.h"

#include "core/globals.h"
#include "platform/gui/browser.h"
#include "platform/gui/statusbar.h"
#include "shell/browserwindow.h"

#include <QEvent>
#include <QProgressBar>
#include <QPushButton>

frmWebFrame::frmWebFrame()
{
    const shell::BrowserWindowParts parts = shell::buildBrowserWindow(this, QStringLiteral("Kestrune"), true);
    web = parts.web;
    proIE = parts.progress;
    staIE = parts.status;
    cmdClose = new QPushButton(QStringLiteral("&C.关 闭"), this);
    // Sits 1665 twips in from the right of the client width and 530 twips above the progress bar's
    // top. Raising it keeps it above the browser created earlier.
    platform::setTwipsGeometry(cmdClose, shell::browserdesign::clientWidth - 1215 - 450,
                               proIE->y() * platform::twipsPerPixel - 530, 1215, 375);
    cmdClose->raise();

    QObject::connect(web, &platform::WebBrowser::progressChange, this,
                     [this](int progress, int progressMax) { web_ProgressChange(progress, progressMax); });
    QObject::connect(web, &platform::WebBrowser::newWindow, this,
                     [this](const QUrl &url, bool &cancel) { web_NewWindow2(url, cancel); });
    QObject::connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

void frmWebFrame::Form_Load()
{
    shell::placeBrowserWindow(*this);
    web->setSilent(true);
    web->navigate(gstrWebFrameURL);
}

void frmWebFrame::Form_Resize() { shell::layOutBrowserWindow(*this, web, proIE, staIE, 105, cmdClose); }

void frmWebFrame::resizeEvent(QResizeEvent *event)
{
    platform::Form<frmWebFrame>::resizeEvent(event);
    Form_Resize();
}

void frmWebFrame::changeEvent(QEvent *event)
{
    platform::Form<frmWebFrame>::changeEvent(event);
    // Restored from the minimised state: lay the window out again.
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

void frmWebFrame::web_ProgressChange(qint32 Progress, qint32 ProgressMax)
{
    shell::showBrowserProgress(proIE, staIE, Progress, ProgressMax, QString());
}

// Setting Cancel stops pages from opening any new window; the requested URL is ignored.
void frmWebFrame::web_NewWindow2(const QUrl &, bool &Cancel) { Cancel = true; }

void frmWebFrame::cmdClose_Click() { Unload(); }
