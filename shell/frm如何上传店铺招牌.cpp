/*
 * Shows one web page filling an 800×600 window. On load it navigates to the address built by
 * tutorialPageAddress.
 */
#include "shell/frm如何上传店铺招牌.h"

#include "core/globals.h"
#include "platform/gui/browser.h"
#include "shell/hosts.h"

#include <QVBoxLayout>

frm如何上传店铺招牌::frm如何上传店铺招牌()
{
    setWindowTitle(QStringLiteral("如何上传店铺招牌"));
    resize(800, 600);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    webAD = new platform::WebBrowser(this);
    layout->addWidget(webAD);
}

QString frm如何上传店铺招牌::tutorialPageAddress()
{
    // The query carries fields 11 and 6 of row 0 of gstrUserInfo, the program version, and 2 as
    // k4.
    return QStringLiteral("http://") + QString::fromUtf16(shell::kAdvertHost) + gstrDomain + QStringLiteral("/shop5/howtoupload.html?k1=")
        + gstrUserInfo.value(0, 11) + QStringLiteral("&k2=") + gstrUserInfo.value(0, 6) + QStringLiteral("&k3=") + gstrVersion
        + QStringLiteral("&k4=2");
}

void frm如何上传店铺招牌::Form_Load() { webAD->navigate(tutorialPageAddress()); }
