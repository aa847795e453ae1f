/*
 * Builds the oversize-picture choice dialog at a fixed design size in twips and acts on its two
 * buttons. Form_Load swaps the design prompt for one built from gstrPicPara (1) and (2). Confirm
 * reads the chosen option, unloads the dialog, and only for the first option resets gstrCropPara
 * to six elements and opens the crop dialog modally; the second option and Cancel only close it.
 */
#include "picture_tools/foregroundprompt.h"

#include "core/globals.h"
#include "picture_tools/controls.h"
#include "picture_tools/cropdialog.h"
#include "picture_tools/croplayout.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

frm前景图片设置::frm前景图片设置()
{
    setWindowTitle(QStringLiteral("图片设置"));
    platform::setTwipsGeometry(this, 0, 0, 9150, 2640);
    // The dialog keeps its design size; the user cannot resize it.
    setFixedSize(size());
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(10.5);
    setFont(font);

    // The 600×600 text here is the design prompt; Form_Load replaces it with the opener's area
    // size.
    Label1 = new QLabel(QStringLiteral("您所选的图片的尺寸大于当前设置区域的尺寸[600×600(像素)]，请您选择以下的处理方式："), this);
    Label1->move(platform::tw(90), platform::tw(270));
    Label1->adjustSize();
    Image1 = new QLabel(this);
    platform::setTwipsGeometry(Image1, 675, 750, 480, 480);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32));
    Opt1 = new QRadioButton(QStringLiteral("按图像比例缩小并剪裁（推荐）"), this);
    Opt1->move(platform::tw(1755), platform::tw(720));
    Opt1->adjustSize();
    // Confirming without a change takes the scale-and-crop choice.
    Opt1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("自动缩放到填满当前设置区域（不推荐，因为会使图片变形）"), this);
    Option2->move(platform::tw(1755), platform::tw(1170));
    Option2->adjustSize();
    using picture_tools::commandButton;
    cmdSelect = commandButton(this, QStringLiteral("&Y.确 定"), 3090, 1740, 1020, 330, [this] { cmdSelect_Click(); });
    cmdCancel = commandButton(this, QStringLiteral("&C.取 消"), 4785, 1740, 1020, 330, [this] { cmdCancel_Click(); });
    Label2 = new QLabel(QStringLiteral("[注：本设置仅适用于 .jpg 和 .bmp 格式的图片]"), this);
    QFont note(QStringLiteral("宋体"));
    note.setPointSizeF(9);
    Label2->setFont(note);
    QPalette red = Label2->palette();
    red.setColor(QPalette::WindowText, QColor(0xFF, 0, 0));
    Label2->setPalette(red);
    Label2->move(platform::tw(2550), platform::tw(2280));
    Label2->adjustSize();
    setTabOrder(Opt1, Option2);
    setTabOrder(Option2, cmdSelect);
    setTabOrder(cmdSelect, cmdCancel);
    centreOnScreen();
}

void frm前景图片设置::Form_Load()
{
    // Elements the opener left out read as empty texts.
    Label1->setText(picture_tools::ItemPromptQuestion(gstrPicPara.value(1), gstrPicPara.value(2)));
    // The new prompt may be longer or shorter than the design one, so the label is sized again.
    Label1->adjustSize();
}

void frm前景图片设置::cmdSelect_Click()
{
    // The choice is read while the dialog is still loaded, before Unload runs.
    const bool crop = Opt1->isChecked();
    Unload();
    if (!crop)
        return;
    // The crop dialog gets no request: no caller code, so it hands nothing back to anyone.
    gstrCropPara.ReDim(6);
    frm图像剪裁::instance().Show(platform::vbModal);
}

void frm前景图片设置::cmdCancel_Click() { Unload(); }
