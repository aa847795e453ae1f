/*
 * Shows the capture tip with a don't-remind box in fixed twip positions, centred slightly above
 * the middle. OK stores "1" under the settings id of the current upload mode only when the box is
 * ticked, then closes the form either way.
 */
#include "picture_space/frm上传截屏提示.h"

#include "core/mainform.h"
#include "core/settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

using platform::setTwipsGeometry;
using platform::tw;

frm上传截屏提示::frm上传截屏提示()
{
    setWindowTitle(QStringLiteral("提示"));
    setFixedSize(tw(7080), tw(3180));

    Image3 = new QLabel(this);
    Image3->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(tw(480), tw(480)));
    setTwipsGeometry(Image3, 180, 180, 540, 540);

    Label1 = new QLabel(QStringLiteral("重要提示（请务必认真阅读）："), this);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    setTwipsGeometry(Label1, 900, 180, 5900, 300);

    // The warning is five fixed lines, each its own label placed 300 twips below the last from
    // 600. Label2 keeps them in that order.
    const QStringList lines{QStringLiteral("在上传的过程中，请务必保持上传界面置于屏幕的最前端，不要在"),
                            QStringLiteral("屏幕上显示其它程序的运行界面（如QQ聊天、浏览网页等），在上传的"),
                            QStringLiteral("过程中若有其它程序的界面遮挡住上传界面，则本软件在对图像进行截"),
                            QStringLiteral("屏压缩时可能会把其它程序的界面截入到上传图像中，因此，请务必保"),
                            QStringLiteral("持在上完毕之前，不要在屏幕上显示其它程序的运行界面。")};
    for (int i = 0; i < lines.size(); ++i) {
        auto *l = new QLabel(lines[i], this);
        setTwipsGeometry(l, 900, 600 + 300 * i, 6000, 300);
        Label2.push_back(l);
    }

    chkIKnow = new QCheckBox(QStringLiteral("我知道了，请不要再提示我了。"), this);
    setTwipsGeometry(chkIKnow, 900, 2280, 4000, 330);
    cmdYes = new QPushButton(QStringLiteral("&Y.确 定"), this);
    setTwipsGeometry(cmdYes, 5520, 2640, 1335, 405);
    cmdYes->setDefault(true);
    QObject::connect(cmdYes, &QPushButton::clicked, this, [this] { cmdYes_Click(); });
    centreAboveMiddle();
}

// Each known mode maps to its own settings id. Any other mode text, including an empty one, gives
// 0, which cmdYes_Click treats as nothing to store.
int frm上传截屏提示::settingIdForMode(const QString &mode)
{
    if (mode == QLatin1String("1"))
        return 5;
    if (mode == QLatin1String("2"))
        return 36;
    if (mode == QLatin1String("3"))
        return 37;
    return 0;
}

void frm上传截屏提示::cmdYes_Click()
{
    // Leaving the box unticked leaves the setting untouched, so the tip can appear again.
    if (chkIKnow->isChecked()) {
        // The mode is read at click time from the main window's labUploadJM, so the opener must
        // fill it before the user confirms.
        const int id = settingIdForMode(core::mainform::labUploadJM.value());
        if (id > 0)
            core::SetUserSetting(id, QStringLiteral("1"));
    }
    Unload();
}
