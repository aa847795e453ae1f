#include "shell/frmGetBackPsw.h"

#include "core/globals.h"
#include "shell/display.h"
#include "shell/hosts.h"

frmGetBackPsw::frmGetBackPsw()
{
    setWindowTitle(QStringLiteral("找回密码"));
    shell::setTwipsRect(this, QRectF(0, 0, 10800, 7800));
    webIE = new platform::WebBrowser(this);
    shell::setTwipsRect(webIE, QRectF(0, 0, 10800, 7080));
    cmdBack = new QPushButton(QStringLiteral("&B.返 回"), this);
    cmdBack->setAutoDefault(false);
    shell::setTwipsRect(cmdBack, QRectF(9240, 7200, 1320, 450));
    QObject::connect(cmdBack, &QPushButton::clicked, this, [this] { cmdBack_Click(); });
}

QString frmGetBackPsw::recoveryPageUrl()
{
    return QStringLiteral("http://") + QString::fromUtf16(shell::kAccountPageHost) + gstrDomain + QStringLiteral("/getbackpassword.aspx");
}

void frmGetBackPsw::Form_Load()
{
    centreOnScreen();
    webIE->navigate(recoveryPageUrl());
}

void frmGetBackPsw::cmdBack_Click() { Unload(); }
