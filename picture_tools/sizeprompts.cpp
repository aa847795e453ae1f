/*
 * Holds the two prompts shown when a chosen picture is larger than its area. Both offer a
 * proportional crop. The item prompt also offers a fixed 500×500 crop, and the background prompt
 * offers tiling instead. Each prompt closes itself before the crop dialog opens modally, and
 * choosing tiling or Cancel only closes the prompt.
 */
#include "picture_tools/sizeprompts.h"

#include "core/globals.h"
#include "picture_tools/controls.h"
#include "picture_tools/croplayout.h"
#include "picture_tools/cropdialog.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

using picture_tools::cancelCaption;
using picture_tools::commandButton;
using picture_tools::okCaption;

namespace {

QLabel *redNote(QWidget *parent, const QString &text, int left, int top, int width, int height)
{
    auto *l = new QLabel(text, parent);
    // Only the text colour changes; the background is left as the parent's.
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    l->setPalette(p);
    platform::setTwipsGeometry(l, left, top, width, height);
    return l;
}

QLabel *promptIcon(QWidget *parent)
{
    auto *l = new QLabel(parent);
    platform::setTwipsGeometry(l, 240, 240, 480, 480);
    // The icon is sized in pixels to the same 480 twips as its geometry, so it fills its label
    // exactly.
    l->setPixmap(parent->style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(platform::tw(480)));
    return l;
}

void promptFont(QWidget *w)
{
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(9);
    w->setFont(font);
}

} // namespace

// ---- the item-picture prompt ----

frm宝贝图片尺寸设置::frm宝贝图片尺寸设置()
{
    setWindowTitle(QStringLiteral("宝贝图片设置"));
    platform::setTwipsGeometry(this, 0, 0, 9150, 2805);
    // The window is fixed at the size just set, because every control is placed at an absolute
    // twips position.
    setFixedSize(size());
    promptFont(this);
    Image1 = promptIcon(this);
    Label1 = new QLabel(QStringLiteral("您所选的图片的尺寸大于当前设置区域的尺寸[600×600(像素)]，请您选择以下的处理方式："), this);
    Label1->setWordWrap(true);
    platform::setTwipsGeometry(Label1, 960, 240, 7950, 480);
    Opt0 = new QRadioButton(QStringLiteral("按图像比例缩小并剪裁成500×500(像素)的图像（推荐）"), this);
    platform::setTwipsGeometry(Opt0, 960, 780, 7950, 300);
    Label3 = redNote(this, QStringLiteral("500×500的图像占用空间小,在网上打开速度快,尺寸大小适合宝贝展示,推荐使用。"), 1245,
                     1080, 7665, 270);
    Opt1 = new QRadioButton(QStringLiteral("按图像比例缩小并剪裁"), this);
    platform::setTwipsGeometry(Opt1, 960, 1395, 7950, 300);
    Label2 = redNote(this, QStringLiteral("[注：本设置仅适用于 .jpg 和 .bmp 格式的图片]"), 240, 2310, 5400, 270);
    cmdSelect = commandButton(this, okCaption(), 5880, 2190, 1455, 450, [this] { cmdSelect_Click(); });
    cmdCancel = commandButton(this, cancelCaption(), 7455, 2190, 1455, 450, [this] { cmdCancel_Click(); });
    centreOnScreen();
}

void frm宝贝图片尺寸设置::Form_Load()
{
    // The constructor's text, which names a fixed 600×600, is replaced by a question built from
    // the requested width and height in gstrCropPara (2) and (3).
    Label1->setText(picture_tools::ItemPromptQuestion(gstrCropPara.value(2), gstrCropPara.value(3)));
    // The recommended option starts checked, so confirming without a choice takes the 500×500
    // crop.
    Opt0->setChecked(true);
}

void frm宝贝图片尺寸设置::cmdSelect_Click()
{
    // The prompt is gone before the crop dialog shows.
    if (Opt0->isChecked()) {
        Unload();
        // The size cells are overwritten only when gstrCropPara has one dimension and reaches
        // index 3; otherwise the request stays as it was and the crop dialog still opens. For
        // example, a request of 800 by 600 becomes 500 by 500.
        if (gstrCropPara.dims() == 1 && gstrCropPara.UBound() >= 3) {
            gstrCropPara(2) = QStringLiteral("500");
            gstrCropPara(3) = QStringLiteral("500");
        }
    } else {
        Unload();
    }
    // Both options end in the crop dialog; the second option keeps the requested size.
    frm图像剪裁::instance().Show(platform::vbModal);
}

void frm宝贝图片尺寸设置::cmdCancel_Click() { Unload(); }

// ---- the background-picture prompt ----

frm背景图片设置::frm背景图片设置()
{
    setWindowTitle(QStringLiteral("背景图片设置"));
    platform::setTwipsGeometry(this, 0, 0, 9150, 2640);
    setFixedSize(size());
    promptFont(this);
    Image1 = promptIcon(this);
    Label1 = new QLabel(this);
    Label1->setWordWrap(true);
    platform::setTwipsGeometry(Label1, 960, 240, 7950, 480);
    Opt1 = new QRadioButton(QStringLiteral("按图像比例缩小并剪裁（推荐）"), this);
    platform::setTwipsGeometry(Opt1, 960, 840, 7950, 300);
    Option2 = new QRadioButton(QStringLiteral("平铺到整个区域中。"), this);
    platform::setTwipsGeometry(Option2, 960, 1230, 7950, 300);
    Label2 = redNote(this, QStringLiteral("[注：本设置仅适用于 .jpg 和 .bmp 格式的图片]"), 240, 2145, 5400, 270);
    cmdSelect = commandButton(this, okCaption(), 5880, 2025, 1455, 450, [this] { cmdSelect_Click(); });
    cmdCancel = commandButton(this, cancelCaption(), 7455, 2025, 1455, 450, [this] { cmdCancel_Click(); });
    centreOnScreen();
}

void frm背景图片设置::Form_Load()
{
    // The question is built from the width and height in gstrPicPara (1) and (2).
    Label1->setText(picture_tools::BackPromptQuestion(gstrPicPara.value(1), gstrPicPara.value(2)));
    Opt1->setChecked(true);
}

void frm背景图片设置::cmdSelect_Click()
{
    // The choice is read before Unload, so it does not depend on the prompt's controls after it
    // closes.
    const bool crop = Opt1->isChecked();
    Unload();
    if (crop)
        frm图像剪裁::instance().Show(platform::vbModal);
}

// Cancel leaves the parameters untouched, the same as choosing tiling.
void frm背景图片设置::cmdCancel_Click() { Unload(); }
