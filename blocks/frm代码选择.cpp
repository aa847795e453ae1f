/*
 * Builds the shop-kind question as two radio buttons with OK and Cancel. Form_Load centres the
 * form and focuses the first option. The answer is written only when OK is pressed, and
 * cmdYes_Click then flags the dialog state and unloads; Cancel only unloads.
 */
#include "blocks/frm代码选择.h"

#include "blocks/controls.h"
#include "core/globals.h"
#include "core/workspacefields.h"


frm代码选择::frm代码选择()
{
    setWindowTitle(QStringLiteral("请您选择"));
    setFixedSize(platform::tw(5400), platform::tw(2880));
    Label1 = blocks::newLabel(QStringLiteral("请您选择代码将应用到的店铺："), this, 240, 180, 4920, 300);
    optTaobao = blocks::placed(new QRadioButton(QStringLiteral("淘宝店铺"), this), 480, 600, 4500, 300);
    optNotTaobao = blocks::placed(new QRadioButton(QStringLiteral("非淘宝店铺(如:拍拍网等)"), this), 480, 960, 4500, 300);
    Label2 = blocks::newLabel(QStringLiteral("注：本软件系统将根据您选择的平台自动优化代码。"), this, 240, 1440, 4920, 300);
    cmdYes = blocks::newButton(QStringLiteral("&Y.确 定"), this, 1920, 2040, 1440, 450, [this] { cmdYes_Click(); });
    cmdCancel = blocks::newButton(QStringLiteral("&C.取 消"), this, 3600, 2040, 1440, 450, [this] { cmdCancel_Click(); });
    // The first option is checked in the constructor, so each new form starts with it chosen.
    optTaobao->setChecked(true);
    setCancelButton(cmdCancel);
    // Tab moves through the two options, then OK, then Cancel.
    QWidget::setTabOrder(optTaobao, optNotTaobao);
    QWidget::setTabOrder(optNotTaobao, cmdYes);
    QWidget::setTabOrder(cmdYes, cmdCancel);
}

void frm代码选择::Form_Load()
{
    centreOnScreen();
    optTaobao->setFocus();
}

void frm代码选择::cmdYes_Click()
{
    // The answer depends only on optTaobao: "1" when it is checked, otherwise "0".
    core::workspace::labCodeFor.set(optTaobao->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    gintDlgState = 1;
    Unload();
}

void frm代码选择::cmdCancel_Click() { Unload(); }
