/*
 * Shows a fixed-size tip with a painted info icon, four text lines, a "don't show again" box and a
 * confirm button. The confirm button records the box in the user settings only when it is not
 * unchecked, then closes. Leaving it unchecked writes nothing, so any earlier stored value stays.
 */
#include "shell/frmRefreashInfo.h"

#include "core/settings.h"
#include "platform/gui/layout.h"

#include <QPainter>


frmRefreashInfo::frmRefreashInfo()
{
    setWindowTitle(QStringLiteral("提示"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    platform::gui::setTwipsRect(this, QRectF(0, 0, 7200, 2700));
    setFixedSize(size());

    Picture1 = platform::gui::placeControl(new platform::gui::PictureBox(this), platform::gui::kind::pictureBox, QRectF(240, 240, 480, 480));
    Picture1->setBackground([](QPainter &p, const QRect &r) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(40, 110, 210));
        p.setPen(Qt::NoPen);
        // The one-pixel inset keeps the antialiased edge of the circle inside the picture instead
        // of being clipped.
        p.drawEllipse(r.adjusted(1, 1, -1, -1));
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setBold(true);
        p.setFont(f);
        p.drawText(r, Qt::AlignCenter, QStringLiteral("i"));
    });
    Label1 = platform::gui::placeLabel(this, QStringLiteral("提示：1、若无法查看到刚才所修改的效果，请点击“刷新”按钮。"),
                        QRectF(900, 240, 6100, 255));
    Label2 = platform::gui::placeLabel(this, QStringLiteral("2、点击“刷新”按钮后仍无法查看到修改后的效果，则请"),
                        QRectF(1500, 600, 5500, 255));
    Label3 = platform::gui::placeLabel(this, QStringLiteral("点击“在系统浏览器中查看”按钮。"), QRectF(1740, 900, 5260, 255));
    Label4 = platform::gui::placeLabel(this, QStringLiteral("（在更新swf(flash)格式的图片后可能会出现上述现象）"),
                        QRectF(1500, 1260, 5500, 255));
    chkIKnow = platform::gui::placeControl(new QCheckBox(QStringLiteral("我知道了，请不要再提示我了。"), this), platform::gui::kind::checkBox,
                            QRectF(900, 2040, 3900, 300));
    cmdYes = platform::gui::placeControl(new QPushButton(QStringLiteral("&Y.确 定"), this), platform::gui::kind::commandButton,
                          QRectF(5400, 1980, 1500, 420));
    // Without auto-default, Enter does not press the button just because it has focus.
    cmdYes->setAutoDefault(false);
    QObject::connect(cmdYes, &QPushButton::clicked, this, [this] { cmdYes_Click(); });
}

void frmRefreashInfo::Form_Load() { centreOnScreen(); }

void frmRefreashInfo::cmdYes_Click()
{
    // Any state other than Unchecked counts, including a partial check. Only "1" is ever written
    // here; nothing is cleared.
    if (chkIKnow->checkState() != Qt::Unchecked)
        core::SetUserSetting(core::ucsNoRefreshNotice, QStringLiteral("1"));
    Unload();
}
