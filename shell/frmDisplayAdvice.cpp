/*
 * Builds the display-advice window and runs its scrolling. A white viewport box (picBox) clips a
 * taller content box (picTxt) that holds thirteen labels, four sketches and a red ring. A scroll
 * bar beside the viewport moves the content box up by its value times 15 twips, and a to-top
 * button appears once the value reaches 200. Form_Load resets the content box to the top. When the
 * screen is not at 15 twips per pixel, Form_Load scales the window and every child that has a
 * control kind through scaleControl, and scales the scroll bar on its own. Closing ends the
 * program unless Continue set m_continue first.
 */
#include "shell/frmDisplayAdvice.h"

#include "core/globals.h"
#include "platform/services.h"
#include "platform/gui/layout.h"
#include "platform/gui/artwork.h"

#include <QPainter>

using namespace shell;

namespace {
// Matches a whole name in a list delimited by bars: "label" becomes "|label|", which "|label|"
// contains, while "lab" becomes "|lab|", which it does not. The list must be lower case with a bar
// at each end. An empty name never matches.
bool listedKind(const char *list, const QString &kindName)
{
    return !kindName.isEmpty() &&
           QString::fromLatin1(list).contains(QLatin1Char('|') + kindName.toLower() + QLatin1Char('|'));
}

// Places an image box and draws the advice sketch for the step at the box's pixel size at 15 twips
// per pixel, so 9000 x 4200 twips gives 600 x 280 pixels.
platform::gui::ImageBox *sketch(QWidget *parent, int step, const QRectF &twips)
{
    auto *img = platform::gui::placeControl(new platform::gui::ImageBox(parent), platform::gui::kind::image, twips);
    img->setPicture(platform::gui::artwork::adviceSketch(step, QSize(qRound(twips.width() / 15), qRound(twips.height() / 15))));
    return img;
}

// The viewport's pixel height and the content's, as designed.
constexpr double kBoxHeight = 8280;
// The content is far taller than the viewport, and the scroll bar's maximum of 1250 moves it up by
// 1250 x 15 = 18750 twips.
constexpr double kContentHeight = 27000;
// The viewport and the content box are kWidth - kBarWidth = 11145 twips wide, and the scroll bar
// fills the last 255.
constexpr double kWidth = 11400;
constexpr double kBarWidth = 255;
} // namespace

frm显示设置提示::frm显示设置提示()
{
    setWindowTitle(QStringLiteral("Kestrune —— 屏幕分辨率的放大或缩小文本的兼容性设置说明"));
    // A resizable border with a close button in the title bar.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    setFont(QFont(QStringLiteral("宋体"), 9));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // The window is 9720 twips high: the viewport takes the top 8280 and the button row sits at
    // 8520 to 9240 below it.
    platform::gui::setTwipsRect(this, QRectF(0, 0, kWidth, 9720));

    // picBox takes the same white palette, and because picTxt is its child, whatever of picTxt
    // lies outside the viewport is clipped.
    picBox = platform::gui::placeControl(new platform::gui::PictureBox(this), platform::gui::kind::pictureBox, QRectF(0, 0, kWidth - kBarWidth, kBoxHeight));
    picBox->setAutoFillBackground(true);
    picBox->setPalette(pal);
    picTxt = platform::gui::placeControl(new platform::gui::PictureBox(picBox), platform::gui::kind::pictureBox, QRectF(0, 0, kWidth - kBarWidth, kContentHeight));

    const QString texts[] = {
        QStringLiteral("亲，Kestrune软件与您当前电脑“屏幕分辨率”的“放大或缩小文本”的设置存在兼容性问题，问题主要表现在进行模板"), QStringLiteral("设计时由于字体不能按正确的大小显示从而导致模板错位、显示比例失调、某些窗口无法完整显等等。这些问题可能会影"), QStringLiteral("响您对对本软件的使用，为了让您更好地使用本软件，强烈建议您按以下说明进行屏幕显示的设置。"),
        QStringLiteral("下面以Win7为例进行说明（Win8、Win10的设置与Win7相类似，XP的设置在本文最后部份讲解）："), QStringLiteral("1、在电脑桌面的空白处当击鼠标右键，在弹出的菜单上选择“屏幕分辨率”，如下图所示："), QStringLiteral("2、在弹出的窗口上点击“放大或缩小文本和其他项目”，如下图所示："),
        QStringLiteral("3、在弹出的窗口上选择“较小-100%”的选项，然后点击“应用”按钮，如下图所示："), QStringLiteral("4、更改显示参数后需要注销计算机（重新启动）才能生效，请按提示操作即可，如下图所示："), QStringLiteral("XP系统请按以下说明进行设置："),
        QStringLiteral("1、在电脑桌面的空白处当击鼠标右键，在弹出的菜单上选择“属性”。"), QStringLiteral("2、在弹出的窗口上选择“设置”选项卡，然后点击“高级”按钮。"), QStringLiteral("3、在弹出窗口的“常规”选项卡下的“DPI 设置”处选择“正常尺寸(96 DPI)”，然后点击“确定”按钮。"),
        QStringLiteral("4、更改显示参数后需要注销计算机（重新启动）才能生效，请按提示重新启动计算机即可。"),
    };
    // The large gaps hold the sketches. For example, the label at 1800 is followed by sketch 1
    // from 2160 to 6360, and the next label is at 6600.
    const double tops[] = {240, 540, 840, 1320, 1800, 6600, 11400, 16200, 21240, 21720, 22200, 22680, 23160};
    for (int i = 0; i < 13; ++i) {
        auto *l = platform::gui::placeControl(new QLabel(texts[i], picTxt), platform::gui::kind::label, QRectF(300, tops[i], 10600, 255));
        // Entries 3 and 8 are the two section headings, drawn in bold red.
        if (i == 3 || i == 8)
            l->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
        labText.push_back(l);
    }
    Image1 = sketch(picTxt, 1, QRectF(600, 2160, 9000, 4200));
    Image2 = sketch(picTxt, 2, QRectF(600, 6960, 9000, 4200));
    Image3 = sketch(picTxt, 3, QRectF(600, 11760, 9000, 4200));
    Image4 = sketch(picTxt, 4, QRectF(600, 16560, 9000, 4200));
    // The mark on a detail of the third screenshot: a red ring.
    Image5 = platform::gui::placeControl(new platform::gui::ImageBox(picTxt), platform::gui::kind::image, QRectF(6000, 13500, 1500, 900));
    {
        // At 15 twips per pixel, the 1500 x 900 twip box is 100 x 60 pixels. The ellipse is inset
        // by 2 so that the 3-pixel pen is not cut off at the edges.
        QPixmap ring(100, 60);
        ring.fill(Qt::transparent);
        QPainter p(&ring);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(220, 0, 0), 3));
        p.drawEllipse(QRectF(2, 2, 96, 56));
        p.end();
        Image5->setPicture(ring);
    }

    // Sits in the viewport's lower right corner, 900 twips in from the scroll bar and from the
    // bottom. It stays hidden until vscTxt_Change shows it.
    picToTop = platform::gui::placeControl(new PictureButton(picBox), platform::gui::kind::pictureBox,
                            QRectF(kWidth - kBarWidth - 900, kBoxHeight - 900, 600, 600));
    picToTop->setPicture(platform::gui::artwork::toTopPicture(40));
    picToTop->setPressedLook(false);
    picToTop->hide();

    // The scroll bar is a child of the window, not of picBox, so it never moves with the content.
    // Its value is in pixels, and each step or page is 200.
    vscTxt = new QScrollBar(Qt::Vertical, this);
    // Tagged with a kind like the other controls, but Form_Load leaves it out of the general loop
    // and scales it separately.
    platform::gui::setControlKind(vscTxt, QStringLiteral("vscrollbar"));
    platform::gui::setTwipsRect(vscTxt, QRectF(kWidth - kBarWidth, 0, kBarWidth, kBoxHeight));
    vscTxt->setRange(0, 1250);
    vscTxt->setSingleStep(200);
    vscTxt->setPageStep(200);

    // Each red frame extends 60 twips beyond its button on every side: the frame starts at 3240
    // against the button's 3300, and is 2220 wide against 2100.
    shaContinue = platform::gui::placeControl(new platform::gui::ShapeBox(this), platform::gui::kind::shape, QRectF(3240, 8520, 2220, 720));
    shaContinue->setBorderColor(QColor(255, 0, 0));
    shaEnd = platform::gui::placeControl(new platform::gui::ShapeBox(this), platform::gui::kind::shape, QRectF(5940, 8520, 2220, 720));
    shaEnd->setBorderColor(QColor(255, 0, 0));
    cmdContinue = platform::gui::placeControl(new PictureButton(this), platform::gui::kind::commandButton, QRectF(3300, 8580, 2100, 600));
    cmdContinue->setPicture(platform::gui::artwork::buttonFace(QStringLiteral("继续使用"), QColor(40, 140, 70), QSize(140, 40)));
    cmdEnd = platform::gui::placeControl(new PictureButton(this), platform::gui::kind::commandButton, QRectF(6000, 8580, 2100, 600));
    cmdEnd->setPicture(platform::gui::artwork::buttonFace(QStringLiteral("退出软件"), QColor(190, 60, 50), QSize(140, 40)));

    // valueChanged covers clicks, keys and the to-top button's setValue(0). sliderMoved moves the
    // content during a drag.
    QObject::connect(vscTxt, &QScrollBar::valueChanged, this, [this] { vscTxt_Change(); });
    QObject::connect(vscTxt, &QScrollBar::sliderMoved, this, [this] { vscTxt_Scroll(); });
    picToTop->onClick = [this] { picToTop_Click(); };
    cmdContinue->onClick = [this] { cmdContinue_Click(); };
    cmdEnd->onClick = [this] { cmdEnd_Click(); };
}

// Labels and images only move, with their size kept. Picture boxes, command buttons and shapes
// move and resize. For example, with sx = sy = 0.8, a label at (300, 1800) moves to (240, 1440)
// and its font drops one point. Any other kind comes back unchanged with a font change of 0.
ScaledControl frm显示设置提示::scaleControl(const QString &kindName, const QRectF &r, double sx, double sy)
{
    ScaledControl out{r, 0};
    if (listedKind("|label|", kindName)) {
        out.rect.moveTo(r.left() * sx, r.top() * sy);
        out.fontDelta = -1;
    } else if (listedKind("|image|", kindName)) {
        out.rect.moveTo(r.left() * sx, r.top() * sy);
    } else if (listedKind("|picturebox|commandbutton|shape|", kindName)) {
        out.rect = QRectF(r.left() * sx, r.top() * sy, r.width() * sx, r.height() * sy);
    }
    return out;
}

QString frm显示设置提示::endMessage()
{
    // The two sentences are separated by two carriage returns.
    return QStringLiteral("请您按说明把屏幕显示设置成与Kestrune软件相兼容的选项后") + QStringLiteral("\r\r") + QStringLiteral("再重新运行本软件。");
}

void frm显示设置提示::Form_Load()
{
    // Runs one step and swallows any exception, so one control that fails does not stop the rest
    // of the scaling.
    const auto skip = [](auto &&f) {
        try {
            f();
        } catch (...) {
        }
    };
    // Puts the content box back at the top left before any scaling.
    QRectF content = platform::gui::twipsRect(picTxt);
    content.moveTo(0, 0);
    platform::gui::setTwipsRect(picTxt, content);

    const platform::ScreenMetrics m = platform::screen().metrics();
    // Only a screen at other than 96 DPI is rescaled. The factors also go into the globals
    // gdblScaleX and gdblScaleY.
    if (m.twipsPerPixelX != 15 || m.twipsPerPixelY != 15) {
        const DisplayValues v = displayValuesFor(m);
        gdblScaleX = v.scaleX;
        gdblScaleY = v.scaleY;
        const double sx = gdblScaleX, sy = gdblScaleY;
        skip([&] {
            const QRectF own = platform::gui::twipsRect(this);
            // The window keeps its top left corner, and only its width and height are scaled.
            platform::gui::setTwipsRect(this, QRectF(own.topLeft(), QSizeF(own.width() * sx, own.height() * sy)));
        });
        // findChildren searches recursively, so it reaches the labels and images inside picTxt as
        // well as picTxt itself. Widgets without a kind are passed over.
        for (QWidget *w : findChildren<QWidget *>()) {
            const QString k = platform::gui::controlKind(w);
            if (k.isEmpty() || w == vscTxt)
                continue;
            skip([&] {
                const ScaledControl c = scaleControl(k, platform::gui::twipsRect(w), sx, sy);
                platform::gui::setTwipsRect(w, c.rect);
                if (c.fontDelta)
                    platform::gui::addFontPoints(w, c.fontDelta);
            });
        }
        skip([&] {
            const QRectF r = platform::gui::twipsRect(vscTxt);
            // The scroll bar keeps its top at 0, its left and width follow sx, and its height
            // follows sy.
            platform::gui::setTwipsRect(vscTxt, QRectF(r.left() * sx, r.top(), r.width() * sx, r.height() * sy));
        });
    }
    // Centring comes after scaling, so it uses the final size.
    centreOnScreen();
}

// Every close ends the program with the message, except one started by Continue. Nothing sets
// cancel here.
void frm显示设置提示::Form_QueryUnload(int &cancel, int)
{
    Q_UNUSED(cancel);
    if (m_continue)
        return;
    platform::MsgBox(endMessage(), platform::vbInformation, QStringLiteral("提示"));
    platform::End(0);
}

void frm显示设置提示::cmdContinue_Click()
{
    // The flag must be set before Unload, because Unload runs Form_QueryUnload.
    m_continue = true;
    Unload();
}

void frm显示设置提示::cmdEnd_Click()
{
    platform::MsgBox(endMessage(), platform::vbInformation, QStringLiteral("提示"));
    platform::End(0);
}

void frm显示设置提示::vscTxt_Scroll()
{
    QRectF r = platform::gui::twipsRect(picTxt);
    // The pixel value times 15 gives twips: a value of 200 puts the content top at -3000. The
    // factor stays 15 even after the window has been scaled.
    r.moveTop(-vscTxt->value() * 15.0);
    platform::gui::setTwipsRect(picTxt, r);
}

void frm显示设置提示::vscTxt_Change()
{
    vscTxt_Scroll();
    // Raising keeps the button above picTxt, its sibling in picBox.
    const bool far = vscTxt->value() >= 200;
    picToTop->setVisible(far);
    if (far)
        picToTop->raise();
}

// Setting the value fires valueChanged, which scrolls the content back to the top and hides this
// button.
void frm显示设置提示::picToTop_Click() { vscTxt->setValue(0); }
