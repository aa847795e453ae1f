#include "shell/frmMain.h"

#include "core/globals.h"
#include "shell/display.h"
#include "shell/frmLogin.h"

frmMain::frmMain()
{
    // Client area 15240 x 10680 twips.
    shell::setTwipsRect(this, QRectF(0, 0, 15240, 10680));
}

QString frmMain::captionText()
{
    return QStringLiteral("Kestrune ") + gstrVersion + QStringLiteral("   欢迎 ") + gUserName +
           QStringLiteral(" 使用!");
}

void frmMain::Form_Load()
{
    // Every step on its own: a failing one is passed over and the window opens in any case.
    const auto step = [](auto &&f) {
        try {
            f();
        } catch (...) {
        }
    };
    step([this] {
        if (gblnSmallScreen) {
            setWindowState(windowState() | Qt::WindowMaximized);
        } else {
            centreAboveMiddle();
        }
    });
    step([] {
        gstrSpacePara.ReDim(1);
        gstrSpacePara(0) = QStringLiteral("0");
    });
    step([this] { setWindowTitle(captionText()); });
    step([] { frmLogin::unload(); });
}
