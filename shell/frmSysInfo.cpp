/*
 * Shows one web page in a fixed-size window with an OK button below it. On load it navigates to
 * whatever readSysInfoURL returns, and OK unloads the window.
 */
#include "shell/frmSysInfo.h"

#include "platform/gui/browser.h"

#include <QPushButton>

frmSysInfo::frmSysInfo()
{
    setWindowTitle(QStringLiteral("系统信息 "));
    platform::setTwipsGeometry(this, 0, 0, 9690, 6795);
    webSysInfo = new platform::WebBrowser(this);
    platform::setTwipsGeometry(webSysInfo, 0, 0, 9690, 6075);
    cmdOk = new QPushButton(QStringLiteral("&Y.确 定"), this);
    // Centres the button in the 720-twip strip below the browser: left is (9690 - 1215) / 2 = 4237
    // and top is 6075 + 345 / 2 = 6247.
    platform::setTwipsGeometry(cmdOk, (9690 - 1215) / 2, 6075 + (6795 - 6075 - 375) / 2, 1215, 375);
    QObject::connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    centreOnScreen();
}

void frmSysInfo::Form_Load() { webSysInfo->navigate(readSysInfoURL ? readSysInfoURL() : QString()); }

void frmSysInfo::cmdOK_Click() { Unload(); }
