#include "reseller/frm代理平台.h"

#include "core/globals.h"
#include "reseller/windowparts.h"

using namespace shell;
using namespace reseller;

frm代理平台::frm代理平台()
{
    setWindowTitle(QStringLiteral("代理系统"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("宋体"), 9));
    setTwipsRect(this, QRectF(0, 0, 9000, 1500));
    setFixedSize(size());
    placeLabel(this, QStringLiteral("用户名"), QRectF(240, 300, 720, 255));
    labUserName = placeLabel(this, QString(), QRectF(960, 300, 1800, 255));
    placeLabel(this, QStringLiteral("代理号"), QRectF(2880, 300, 720, 255));
    labAgentSN = placeLabel(this, QString(), QRectF(3600, 300, 1800, 255));
    placeLabel(this, QStringLiteral("预付款余额"), QRectF(5520, 300, 1080, 255));
    labMoney = placeLabel(this, QString(), QRectF(6600, 300, 1800, 255));
    cmdQuit = placeButton(this, QStringLiteral("&B.退 出"), QRectF(7440, 840, 1320, 420));
    connect(cmdQuit, &QPushButton::clicked, this, [this] { cmdQuit_Click(); });
}

void frm代理平台::Form_Load()
{
    centreAboveMiddle();
    labUserName->setText(gstrAgentInfo.value(0, 0));
    labAgentSN->setText(gstrAgentInfo.value(0, 2));
    labMoney->setText(gstrAgentInfo.value(0, 4) + QStringLiteral("元"));
}

void frm代理平台::cmdQuit_Click() { Unload(); }
