/*
 * Asks which kind of shop generated code is for, using two exclusive radio buttons with the first
 * preselected. Confirming stores "1" or "0" in the workspace field labCodeFor and closes;
 * cancelling closes without storing anything.
 */
#include "shell/frmSelectCodeFor.h"

#include "core/workspacefields.h"
#include "platform/gui/layout.h"


namespace {

QPushButton *button(QWidget *parent, const QString &text, const QRectF &twips)
{
    auto *b = new QPushButton(text, parent);
    // Without auto-default, Enter does not press whichever button has focus.
    b->setAutoDefault(false);
    return platform::gui::placeControl(b, platform::gui::kind::commandButton, twips);
}

} // namespace

frmSelectCodeFor::frmSelectCodeFor()
{
    setWindowTitle(QStringLiteral("请您选择"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    platform::gui::setTwipsRect(this, QRectF(0, 0, 6150, 2040));
    setFixedSize(size());

    Label1 = platform::gui::placeLabel(this, QStringLiteral("请您选择代码将应用到的店铺："), QRectF(240, 180, 5640, 255));
    optTaobao = platform::gui::placeControl(new QRadioButton(QStringLiteral("淘宝店铺"), this), platform::gui::kind::checkBox,
                             QRectF(480, 600, 1800, 300));
    optNotTaobao = platform::gui::placeControl(new QRadioButton(QStringLiteral("非淘宝店铺(如:拍拍网等)"), this), platform::gui::kind::checkBox,
                                QRectF(2520, 600, 3360, 300));
    // The two options share a parent, so Qt's auto-exclusive radio buttons allow only one to be
    // checked.
    optTaobao->setChecked(true);
    cmdYes = button(this, QStringLiteral("&Y.确 定"), QRectF(2520, 1320, 1560, 420));
    cmdCancel = button(this, QStringLiteral("&C.取 消"), QRectF(4260, 1320, 1560, 420));
    QObject::connect(cmdYes, &QPushButton::clicked, this, [this] { cmdYes_Click(); });
    QObject::connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmSelectCodeFor::Form_Load() { centreOnScreen(); }

void frmSelectCodeFor::cmdYes_Click()
{
    // The stored value is "1" only when optTaobao is checked, otherwise "0".
    core::workspace::labCodeFor.set(optTaobao->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    Unload();
}

void frmSelectCodeFor::cmdCancel_Click() { Unload(); }
