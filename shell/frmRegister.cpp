#include "shell/frmRegister.h"

#include "shell/display.h"
#include "shell/frmLogin.h"

frmRegister::frmRegister()
{
    shell::setTwipsRect(this, QRectF(0, 0, 6000, 2400));
    setFixedSize(size());
    cmdBack = new QPushButton(QStringLiteral("返回登录界面"), this);
    cmdBack->setAutoDefault(false);
    shell::setTwipsRect(cmdBack, QRectF(2040, 1500, 1920, 450));
    QObject::connect(cmdBack, &QPushButton::clicked, this, [this] { cmdBack_Click(); });
}

void frmRegister::Form_Load()
{
    // The sign-up window opens at the login window's position.
    if (frmLogin::exists())
        move(frmLogin::instance().pos());
    else
        centreOnScreen();
}

void frmRegister::cmdBack_Click() { Unload(); }
