#include "shell/frmViewSFMB.h"

#include "core/globals.h"
#include "platform/gui/browser.h"
#include "platform/gui/statusbar.h"
#include "shell/browserwindow.h"

#include <QProgressBar>

frmViewSFMB::frmViewSFMB()
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Kestrune"));
    platform::setTwipsGeometry(this, 0, 0, shell::browserdesign::clientWidth, shell::browserdesign::clientHeight);
    web = new platform::WebBrowser(this);
    platform::setTwipsGeometry(web, 0, 0, shell::browserdesign::clientWidth - 70,
                               shell::browserdesign::clientHeight - shell::browserdesign::statusBarHeight - 485);
    proIE = shell::createBrowserProgressBar(this);
    staIE = shell::createBrowserStatusBar(this);
}

void frmViewSFMB::Form_Load()
{
    shell::placeBrowserWindow(*this);
    web->navigate(gstrWebFrameURL);
}

void frmViewSFMB::Form_Resize() { shell::layOutBrowserWindow(*this, web, proIE, staIE, 105); }

void frmViewSFMB::resizeEvent(QResizeEvent *event)
{
    platform::Form<frmViewSFMB>::resizeEvent(event);
    Form_Resize();
}
