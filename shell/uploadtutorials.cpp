/*
 * Builds three scrollable illustrated upload guides from one shared window class, plus a hub that
 * opens them. Each TutorialDesign supplies the texts, page height, advert and lesson numbers and a
 * steps function. The constructor writes the guide onto a white page with guide::Writer, and the
 * steps function stores the code-help widgets it creates into the window. Only after that are
 * click handlers connected. The scroll bar moves the page up by its value, and layOut recomputes
 * every geometry from the outer window size in twips on load and on each resize.
 */
#include "shell/uploadtutorials.h"

#include "core/globals.h"
#include "core/pagefuncs.h"
#include "core/vb.h"
#include "core/workspacefields.h"
#include "platform/gui/browser.h"
#include "platform/gui/controls.h"
#include "shell/frm代码使用提示.h"
#include "shell/guide.h"
#include "shell/hosts.h"
#include "platform/gui/artwork.h"
#include "shell/picturebutton.h"

#include <QFrame>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace shell {

QString lessonUrl(int n)
{
    // Example: for lesson 4 the path ends in /vhelp/lesson4.html; gstrDomain is appended directly
    // after kMainWebHost.
    return QStringLiteral("http://") + QString::fromUtf16(kMainWebHost) + gstrDomain + QStringLiteral("/vhelp/lesson") +
           QString::number(n) + QStringLiteral(".html");
}

QString tutorialAdvertUrl(int number)
{
    // The query carries, as k1 to k4 and unencoded, fields 11 and 6 of row 0 of gstrUserInfo, then
    // gstrVersion, then the tutorial number.
    return QStringLiteral("http://") + QString::fromUtf16(kAdvertHost) + gstrDomain + QStringLiteral("/shop5/howtoupload.html?k1=") +
           gstrUserInfo.value(0, 11) + QStringLiteral("&k2=") + gstrUserInfo.value(0, 6) + QStringLiteral("&k3=") + gstrVersion +
           QStringLiteral("&k4=") + QString::number(number);
}

namespace {

// Width of the guide page in twips; the page height comes from each design instead.
constexpr int kPageWidthTwips = 14955;
// Scroll bar width in pixels, used directly without twips conversion.
constexpr int kBarWidth = 17;
// Height in twips of the strip under the guide that holds the advert browser.
constexpr int kWebHeightTwips = 1575;

// The reading hint at the top right of a guide: "drag the slider at the right edge to read".
class ReadingHint : public QWidget {
public:
    explicit ReadingHint(QWidget *parent) : QWidget(parent) { resize(150, 58); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(0xff, 0xf6, 0xd0));
        p.setPen(QColor(0xe0, 0x90, 0x20));
        // The bubble leaves 12 pixels free on the right for the right-pointing chevron that the
        // next two lines draw.
        p.drawRoundedRect(rect().adjusted(1, 1, -12, -1), 6, 6);
        p.drawLine(width() - 12, 12, width() - 2, 20);
        p.drawLine(width() - 2, 20, width() - 12, 28);
        p.setPen(QColor(0xc0, 0x30, 0x10));
        p.drawText(rect().adjusted(6, 2, -16, -2), Qt::AlignCenter | Qt::TextWordWrap,
                   QStringLiteral("请用鼠标拽动右侧边上的滑块进行阅读"));
    }
};

// A button picture set into a sentence of a guide: it only shows what to press.
QWidget *buttonPicture(guide::Writer &g, const QString &face)
{
    return g.button(face, 170, 32, 40);
}

void signSteps(guide::Writer &g, UploadTutorial &w)
{
    using namespace guide;
    // The pictures of the two buttons stand in the gaps of the sentence; they only show what to press.
    QWidget *signButton = g.newButton(QStringLiteral("店铺招牌"), 96, 26);
    QWidget *copyButton = g.newButton(QStringLiteral("复制店铺招牌代码"), 150, 26);
    // Both pictures ignore the mouse, so clicks pass through and they never act as buttons.
    for (QWidget *picture : {signButton, copyButton})
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    // flow lays out the texts and widgets as one sentence, in list order.
    g.flow({QStringLiteral("1、在Kestrune的网店装修窗口中点击"), signButton,
            QStringLiteral("按钮，然后在店铺招牌设置窗口中点击"), copyButton,
            QStringLiteral("按钮复制店铺招牌代码，再按提示利用淘宝图片搬家功能转换代码。")});
    g.text(QStringLiteral("如何把Kestrune生成的代码转换成淘宝识别的代码请点击此按钮查看——>："), blue);
    // Both row buttons are stored in the window so the constructor can connect them after the
    // steps run; otherwise they stay nullptr and unconnected.
    const auto row = g.buttonRow({QStringLiteral("如何转换代码成淘宝代码"), QStringLiteral("查看教学视频")}, 200, 36);
    w.cmdCodeForTB = row[0];
    w.cmdCodeV = row[1];
    g.text(QStringLiteral("2、登录淘宝，进入“卖家中心”的“店铺装修”："));
    g.picture(QStringLiteral("卖家中心 › 店铺装修"), 220);
    g.text(QStringLiteral("3、把鼠标移到店铺招牌的右上方，直到显示“编辑”按钮："));
    g.text(QStringLiteral("鼠标到位后会弹出一个“编辑”按钮："), red);
    g.picture(QStringLiteral("店铺招牌的“编辑”按钮"), 200);
    g.text(QStringLiteral("4、点击“编辑”按钮，选择“自定义招牌”，再点击“源码”按钮（导航栏的高度可设为150，建议用120）："));
    g.picture(QStringLiteral("自定义招牌 › 源码"), 260);
    g.text(QStringLiteral("5、把代码粘贴到源码框中，然后点击“保存”："));
    g.picture(QStringLiteral("粘贴代码并保存"), 260);
    g.text(QStringLiteral("6、点击页面右上方的“发布”按钮："));
    g.text(QStringLiteral("点击此处的“发布”按钮。"), red);
    g.picture(QStringLiteral("发布"), 180);
}

platform::gui::ClickLabel *codeHelpLabel(guide::Writer &g)
{
    QLabel *placed = g.text(QStringLiteral("如何利用淘宝图片搬家功能转换Kestrune复制出的代码？<——点击查看"), guide::blue);
    // The writer placed a plain QLabel. It is swapped for a ClickLabel with the same text, parent,
    // geometry and palette, so the text becomes clickable where and how the writer placed it. The
    // placed label is deleted only after its values are copied.
    auto *l = new platform::gui::ClickLabel(placed->text(), placed->parentWidget());
    l->setGeometry(placed->geometry());
    l->setPalette(placed->palette());
    l->setCursor(Qt::PointingHandCursor);
    delete placed;
    return l;
}

// A numbered step of a guide and the picture that shows it.
struct PictureStep {
    QString text;
    QString picture;
    int height;
};

void pictureSteps(guide::Writer &g, std::initializer_list<PictureStep> steps)
{
    // Each step adds its text and then its picture, in list order.
    for (const PictureStep &s : steps) {
        g.text(s.text);
        g.picture(s.picture, s.height);
    }
}

// The first step of the template guides: copy the template code and convert it.
void copyTemplateCodeStep(guide::Writer &g, UploadTutorial &w)
{
    g.text(QStringLiteral("1、在Kestrune的网店装修窗口中点击下面的按钮复制模板代码，再按提示利用淘宝图片搬家功能转换代码："));
    // Only a picture of the button that ignores the mouse, unlike the clickable code-help label
    // added next.
    buttonPicture(g, QStringLiteral("复制模板代码"))->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Stored so the constructor connects it; the custom-area and item guides get this label
    // instead of the sign guide's two buttons.
    w.labHowToGetTBCode = codeHelpLabel(g);
}

void customSteps(guide::Writer &g, UploadTutorial &w)
{
    copyTemplateCodeStep(g, w);
    g.text(QStringLiteral("然后再把从淘宝图片搬家功能中复制出的代码按以下步骤操作。"));
    pictureSteps(g, {
                        {QStringLiteral("2、登录淘宝，进入“卖家中心”的“店铺装修”："), QStringLiteral("卖家中心 › 店铺装修"), 260},
                        {QStringLiteral("3、把鼠标移到店铺招牌下面的模块（默认是图片轮播）上，点击它的“添加模块”按钮："),
                         QStringLiteral("添加模块"), 300},
                        {QStringLiteral("4、添加一个“自定义内容区”："), QStringLiteral("自定义内容区"), 300},
                        {QStringLiteral("5、点击新的自定义内容区的“编辑”按钮："), QStringLiteral("编辑"), 260},
                        {QStringLiteral("6、选择“不显示”标题，然后点击“源码”按钮："), QStringLiteral("不显示标题 › 源码"), 300},
                        {QStringLiteral("7、删除原有的代码，粘贴代码，然后点击“确定”保存："), QStringLiteral("粘贴代码并保存"), 300},
                        {QStringLiteral("8、点击页面右上方的“发布”按钮："), QStringLiteral("发布"), 220},
                    });
}

void itemSteps(guide::Writer &g, UploadTutorial &w)
{
    copyTemplateCodeStep(g, w);
    pictureSteps(g, {
                        {QStringLiteral("2、登录淘宝，进入“卖家中心”的“出售中的宝贝”："), QStringLiteral("卖家中心 › 出售中的宝贝"), 180},
                        {QStringLiteral("3、点击宝贝的“编辑宝贝”链接："), QStringLiteral("编辑宝贝"), 140},
                        {QStringLiteral("4、把宝贝描述切换到源码模式（旧版编辑器是“源码”按钮）："), QStringLiteral("宝贝描述 › 源码"), 170},
                        {QStringLiteral("5、清除原有的代码，粘贴代码："), QStringLiteral("粘贴代码"), 190},
                        {QStringLiteral("6、点击页面下方的“确认”按钮。"), QStringLiteral("确认"), 110},
                    });
}

QWidget *whitePage(QWidget *parent)
{
    auto *w = new QWidget(parent);
    // Without autofill, the white Window colour would not be painted behind the page.
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, Qt::white);
    w->setPalette(pal);
    return w;
}

} // namespace

UploadTutorial::UploadTutorial(const TutorialDesign &design) : m_design(design)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(design.caption);
    resize(platform::tw(15240), platform::tw(10680));
    picBox = new QWidget(this);
    picBox->setGeometry(0, 0, platform::tw(15225), platform::tw(9090));
    picTxt = whitePage(picBox);
    // The page height differs per guide, for example 26250 twips for the shop sign.
    picTxt->setGeometry(0, 0, platform::tw(kPageWidthTwips), platform::tw(design.pageHeightTwips));

    guide::Writer g(picTxt, 30, picTxt->width() - 60);
    g.text(design.title, guide::red, 15, true);
    cmdV = g.button(QStringLiteral("查看教学视频"), 150, 36);
    // The hint is placed outside the writer's flow, 10 pixels from the page's right edge and 8
    // from its top.
    imgRead = new ReadingHint(picTxt);
    imgRead->move(picTxt->width() - imgRead->width() - 10, 8);
    g.text(design.heading, guide::blue, 11, true);
    g.text(QStringLiteral("（淘宝操作界面时常有变化，但操作原理大同小异，希望本文能达到举一返三的效果）"), guide::red);
    // This must run before the connections below, because it fills cmdCodeForTB and cmdCodeV, or
    // labHowToGetTBCode, which start as nullptr.
    design.steps(g, *this);

    vscTxt = guide::newScrollBar(picBox);
    picLine = new QFrame(picBox);
    picLine->setFrameShape(QFrame::HLine);
    picLine->resize(picBox->width(), 2);
    picToTop = guide::newToTopButton(picBox);
    picWeb = new QWidget(this);
    // The advert strip starts just under picBox; layOut moves it again on every resize.
    picWeb->setGeometry(0, picBox->height(), picBox->width(), platform::tw(kWebHeightTwips));
    webAD = new platform::WebBrowser(picWeb);
    // The browser overhangs the strip by 30 twips on each side; Form_Load and layOut keep this
    // offset and extra width.
    platform::setTwipsGeometry(webAD, -30, -30, 15270, 1890);

    // valueChanged also fires for setValue from the to-top button and scrollToSection; sliderMoved
    // only follows a drag.
    connect(vscTxt, &QScrollBar::valueChanged, this, [this] { vscTxt_Change(); });
    connect(vscTxt, &QScrollBar::sliderMoved, this, [this] { vscTxt_Scroll(); });
    picToTop->onClick = [this] { picToTop_Click(); };
    cmdV->onClick = [this] { cmdV_Click(); };
    // Null checks are needed because each design creates only some of these three widgets.
    if (cmdCodeForTB)
        cmdCodeForTB->onClick = [this] { cmdCodeForTB_Click(); };
    if (cmdCodeV)
        cmdCodeV->onClick = [this] { cmdCodeV_Click(); };
    if (labHowToGetTBCode)
        labHowToGetTBCode->onClick = [this] { labHowToGetTBCode_Click(); };
}

void UploadTutorial::Form_Load()
{
    if (gblnSmallScreen)
        setWindowState(Qt::WindowMaximized);
    else
        centreAboveMiddle();
    QPalette pal = picBox->palette();
    // picBox is painted in the window's own background colour, so the area around the white page
    // matches the window.
    pal.setColor(QPalette::Window, palette().color(QPalette::Window));
    picBox->setPalette(pal);
    picBox->setAutoFillBackground(true);
    picBox->move(0, 0);
    picTxt->move(0, 0);
    webAD->move(platform::tw(-30), platform::tw(-30));
    webAD->setSilent(true);
    // Loads the advert page for this design's number, for example k4=2 for the shop-sign guide.
    webAD->navigate(tutorialAdvertUrl(m_design.advertNumber));
    // Lays out once for the size the window has after maximizing or centring.
    Form_Resize();
}

void UploadTutorial::resizeEvent(QResizeEvent *event)
{
    FormBase::resizeEvent(event);
    // Every resize reruns layOut, so the geometry always follows the outer frame size.
    Form_Resize();
}

void UploadTutorial::Form_Resize()
{
    // Uses the frame geometry, including the title bar and borders, converted to twips; the
    // margins in layOut are measured against this outer size.
    const QRect outer = frameGeometry();
    layOut(outer.width() * platform::twipsPerPixel, outer.height() * platform::twipsPerPixel);
}

void UploadTutorial::layOut(double W, double H)
{
    // A window smaller than the margins gets sizes of zero, not negative ones.
    const double boxW = std::max(0.0, W - 135);
    // Example: an outer size of 15240 by 10680 twips gives boxW 15105 and boxH 8580, so picBox
    // becomes 1007 by 572 pixels.
    const double boxH = std::max(0.0, H - 2100);
    // Rounds halves to even: 7.5 becomes 8, but 6.5 becomes 6.
    const auto px = [](double v) { return int(vb::RoundHalfEven(v)); };
    picBox->resize(px(boxW / 15), px(boxH / 15));
    // The line sits on picBox's bottom edge, with its y clamped at 0 when picBox is shorter than
    // the line.
    picLine->setGeometry(0, std::max(0, px(boxH / 15) - picLine->height()), px(boxW / 15), picLine->height());
    // Continuing the example, the bar starts at (15105 - 255) / 15 = 990 pixels, and its height is
    // round(8565 / 15) = 571.
    const double barLeft = std::max(0.0, (boxW - 255) / 15);
    vscTxt->setGeometry(px(barLeft), 0, kBarWidth, std::max(0, px((boxH - 15) / 15)));
    // The to-top button sits 1 pixel left of the bar and 8 pixels above the bar's bottom.
    picToTop->move(vscTxt->x() - picToTop->width() - 1, std::max(0, vscTxt->height() - picToTop->height() - 8));
    picWeb->setGeometry(0, px(boxH / 15), px(boxW / 15), platform::tw(kWebHeightTwips));
    // Only the width follows the window; it is 60 twips wider than picBox to match the 30-twip
    // overhang on each side.
    webAD->resize(px((boxW + 60) / 15), webAD->height());
    // Centres the page in the space left of the scroll bar and keeps its scrolled y; a page wider
    // than that space gets a negative x.
    picTxt->move(px((barLeft - picTxt->width()) / 2), picTxt->y());
    // The maximum lets the page's bottom reach the box's bottom: the page height less 572 in the
    // example, and 0 when the page is shorter than the box.
    vscTxt->setMaximum(std::max(0, px(picTxt->height() - boxH / 15)));
}

// During a drag this only moves the page; the to-top button and the hint are handled by
// vscTxt_Change through valueChanged.
void UploadTutorial::vscTxt_Scroll() { picTxt->move(picTxt->x(), -vscTxt->value()); }

void UploadTutorial::vscTxt_Change()
{
    picTxt->move(picTxt->x(), -vscTxt->value());
    // From 200 pixels of scroll the to-top button shows and the reading hint is hidden.
    if (vscTxt->value() >= 200) {
        picToTop->show();
        imgRead->hide(); // for good: nothing shows it again while the window is open
    } else {
        picToTop->hide();
    }
}

// Setting 0 fires valueChanged, which moves the page back up and hides the to-top button.
void UploadTutorial::picToTop_Click() { vscTxt->setValue(0); }

void UploadTutorial::cmdCodeForTB_Click()
{
    // The workspace flag is set to 1 before the help opens.
    core::workspace::labCodeUseFlag.set(QStringLiteral("1"));
    openCodeHelp();
}

void UploadTutorial::cmdV_Click() { core::OpenWebPage(lessonUrl(m_design.lesson)); }
// The code video is always lesson 3, whichever guide shows it.
void UploadTutorial::cmdCodeV_Click() { core::OpenWebPage(lessonUrl(3)); }

void UploadTutorial::scrollToSection(int section)
{
    // Scroll values in pixels for sections 0 to 2. Going through setValue also runs vscTxt_Change,
    // and the bar clamps each value to the maximum that layOut set.
    static const int positions[] = {416, 950, 2570};
    if (section >= 0 && section < 3)
        vscTxt->setValue(positions[section]);
}

} // namespace shell

// Sign guide: page 26250 twips, advert 2, lesson 4, codeButtons true, and signSteps, which creates
// the two code buttons.
frm如何上传店铺招牌::frm如何上传店铺招牌()
    : Form(shell::TutorialDesign{QStringLiteral("如何上传店铺招牌"), QStringLiteral("如何上传店铺招牌到淘宝店铺中"),
                                 QStringLiteral("上传店铺招牌步骤："), 26250, 2, 4, true, shell::signSteps})
{
}

// Each concrete guide opens the code-usage help through OpenOrReopen, passing itself.
void frm如何上传店铺招牌::openCodeHelp() { shell::OpenOrReopen<frm代码使用提示>(*this); }

// Custom-area guide: page 40500 twips, advert 3, lesson 5, and customSteps, which creates the
// code-help label.
frm如何上传自定义区::frm如何上传自定义区()
    : Form(shell::TutorialDesign{QStringLiteral("如何上传自定义区"), QStringLiteral("如何上传到模板到淘宝店铺(旺铺 专业版|基础版)"),
                                 QStringLiteral("上传淘宝店铺首页模板步骤："), 40500, 3, 5, false, shell::customSteps})
{
}

void frm如何上传自定义区::openCodeHelp() { shell::OpenOrReopen<frm代码使用提示>(*this); }

// Item-description guide: page 18000 twips, advert 4, lesson 6, and itemSteps.
frm如何上传宝贝描述模板::frm如何上传宝贝描述模板()
    : Form(shell::TutorialDesign{QStringLiteral("如何上传宝贝详情页模板"), QStringLiteral("如何上传宝贝详情页模板到淘宝网店中"),
                                 QStringLiteral("如何上传宝贝详情页模板："), 18000, 4, 6, false, shell::itemSteps})
{
}

void frm如何上传宝贝描述模板::openCodeHelp() { shell::OpenOrReopen<frm代码使用提示>(*this); }

// ---- the hub -------------------------------------------------------------------------------

frm如何上传到淘宝::frm如何上传到淘宝()
{
    // A fixed-size dialog with no minimize or maximize buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("如何上传到淘宝（旺铺2012）"));
    setFixedSize(platform::tw(6270), platform::tw(4605));
    shell::guide::Writer g(this, 40, width() - 80);
    g.text(QStringLiteral("淘宝旺铺基础版、专业版匀适用："), shell::guide::blue, 10, true);
    // The five buttons stack in the writer's flow in this order, each 240 by 38.
    cmdUploadSign = g.button(QStringLiteral("如何上传店铺招牌"), 240, 38, 40);
    cmdUploadCustom = g.button(QStringLiteral("如何上传店铺首页模板"), 240, 38, 40);
    cmdUploadBBMB = g.button(QStringLiteral("如何上传宝贝描述模板"), 240, 38, 40);
    cmdCodeForTB = g.button(QStringLiteral("如何转换代码成淘宝代码"), 240, 38, 40);
    cmdClose = g.button(QStringLiteral("退出"), 240, 38, 40);
    cmdUploadSign->onClick = [this] { cmdUploadSign_Click(); };
    cmdUploadCustom->onClick = [this] { cmdUploadCustom_Click(); };
    cmdUploadBBMB->onClick = [this] { cmdUploadBBMB_Click(); };
    cmdCodeForTB->onClick = [this] { cmdCodeForTB_Click(); };
    cmdClose->onClick = [this] { cmdClose_Click(); };
}

void frm如何上传到淘宝::Form_Load() { centreOnScreen(); }

// Each tutorial's single instance is shown modally.
void frm如何上传到淘宝::cmdUploadSign_Click() { frm如何上传店铺招牌::instance().Show(platform::vbModal); }
void frm如何上传到淘宝::cmdUploadCustom_Click() { frm如何上传自定义区::instance().Show(platform::vbModal); }
void frm如何上传到淘宝::cmdUploadBBMB_Click() { frm如何上传宝贝描述模板::instance().Show(platform::vbModal); }

void frm如何上传到淘宝::cmdCodeForTB_Click()
{
    // Sets the same flag and opens the same help as a tutorial's code-help button.
    core::workspace::labCodeUseFlag.set(QStringLiteral("1"));
    shell::OpenOrReopen<frm代码使用提示>(*this);
}

void frm如何上传到淘宝::cmdClose_Click() { Unload(); }
