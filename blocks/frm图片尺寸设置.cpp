/*
 * Asks how a picture whose size does not match its target area should be handled, and hands the
 * answer back through gstrCropPara. Form_Load puts the target size from items 2 and 3 into the
 * question and preselects the crop choice. OK with the stretch choice writes "2" into item 1, then
 * unloads the prompt; with the crop choice it unloads first and then opens the crop dialog
 * modally. Cancel only unloads, leaving item 1 untouched.
 */
#include "blocks/frm图片尺寸设置.h"

#include "blocks/controls.h"
#include "core/globals.h"
#include "platform/windows.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

frm图片尺寸设置::frm图片尺寸设置()
{
    using namespace blocks;
    setWindowTitle(QStringLiteral("图片设置"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
    // The geometry is given in twips and then frozen by setFixedSize, so the dialog cannot be
    // resized.
    platform::setTwipsGeometry(this, 0, 0, 9150, 2640);
    setFixedSize(size());
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(9);
    setFont(font);

    Image1 = placed(new QLabel(this), 240, 240, 480, 480);
    // The icon is drawn at the same 480-twip side as its label, so it fills Image1 without
    // scaling.
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(platform::tw(480)));
    Label1 = newLabel(QString(), this, 960, 240, 7950, 480);
    Label1->setWordWrap(true);
    Opt1 = placed(new QRadioButton(QStringLiteral("按图像比例缩放并剪裁（推荐）"), this), 960, 840, 7950, 300);
    Option2 = placed(new QRadioButton(QStringLiteral("自动缩放到填满当前设置区域（不推荐，因为会使图片变形）"), this),
                     960, 1230, 7950, 300);
    Label2 = newLabel(QStringLiteral("[注：本设置仅适用于 .jpg 和 .bmp 格式的图片]"), this, 240, 2145, 5400, 270);
    QPalette p = Label2->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    Label2->setPalette(p);
    cmdSelect = newButton(QStringLiteral("&Y.确 定"), this, 5880, 2025, 1455, 450, [this] { cmdSelect_Click(); });
    cmdCancel = newButton(QStringLiteral("&C.取 消"), this, 7455, 2025, 1455, 450, [this] { cmdCancel_Click(); });
    centreOnScreen();
}

// Example: width "300" and height "200" give a question that ends in "[300×200(像素)]" followed by
// the choice prompt.
QString frm图片尺寸设置::question(const QString &width, const QString &height)
{
    return QStringLiteral("您所选的图片的尺寸与当前设置区域的尺寸[") + width + QStringLiteral("×") + height
           + QStringLiteral("(像素)]不相符，请您选择以下的处理方式：");
}

QString frm图片尺寸设置::cropDialogName() { return QStringLiteral("frm图像剪裁"); }

void frm图片尺寸设置::Form_Load()
{
    Label1->setText(question(gstrCropPara.value(2), gstrCropPara.value(3)));
    // The recommended choice is checked again on every load, so an earlier stretch answer does not
    // carry over.
    Opt1->setChecked(true);
}

void frm图片尺寸设置::cmdSelect_Click()
{
    const bool crop = Opt1->isChecked();
    // The write happens only when gstrCropPara is one-dimensional with an index 1, so an array of
    // another shape is left as it is.
    if (!crop && gstrCropPara.dims() == 1 && gstrCropPara.UBound() >= 1)
        gstrCropPara(1) = QStringLiteral("2");
    // The prompt is gone before the crop dialog shows; the caller's modal call returns only
    // after the crop dialog has closed.
    Unload();
    if (crop)
        platform::windows::Show(cropDialogName(), platform::windows::modal);
}

void frm图片尺寸设置::cmdCancel_Click() { Unload(); }
