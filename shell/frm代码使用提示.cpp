/*
 * Builds a fixed-size help window whose tall white page is filled once by writeGuide and scrolled
 * by moving it inside a clipping box. writeGuide stores the page's buttons into the form's
 * members, and the constructor wires them only afterwards, so that order must hold. Form_Load uses
 * the workspace code-use flag to decide whether a half-second timer later shows the copy notice.
 * The other handlers open the picture-move page, the lesson or the upload tutorials, or scroll
 * back to the top.
 */
#include "shell/frm代码使用提示.h"

#include "core/globals.h"
#include "core/pagefuncs.h"
#include "core/vb.h"
#include "core/workspacefields.h"
#include "page_parser/market.h"
#include "platform/services.h"
#include "platform/windows.h"
#include "shell/guide.h"
#include "shell/hosts.h"
#include "shell/picturebutton.h"
#include "shell/uploadtutorials.h"

#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

namespace {

// Sizes of the design in pixels (15 twips each).
constexpr int kViewWidth = 885;   // 13275 twips
constexpr int kViewHeight = 552;  // 8280 twips
constexpr int kPageWidth = 867;   // 13005 twips
constexpr int kPageHeight = 4350; // 65250 twips
constexpr int kBarWidth = 17;
// Close to the page height minus the view height (4350 - 552 = 3798), so the largest value brings
// the page's bottom into view.
constexpr int kScrollMax = 3800;

// Writes the guide into the page and hands back its buttons.
void writeGuide(frm代码使用提示 &w)
{
    using namespace shell::guide;
    // Each Writer call places its item below the previous one, so the call order is the order on
    // the page.
    Writer g(w.picTxt, 20, kPageWidth - 40);
    g.text(QStringLiteral("代 码 使 用 说 明"), Qt::black, 16, true);
    w.cmdV = g.button(QStringLiteral("查看教学视频"), 150, 36);
    g.text(QStringLiteral("亲，模板代码成功复制，但需要把代码中图片的链接转换成淘宝图片空间的链接才能在淘宝店铺中使用。"), red, 10, true);
    g.text(QStringLiteral("PS:淘宝从2014年开始逐步屏蔽外部域名图片，因此要把图片搬家到淘宝图片空间、修改代码中的图片链接指向淘宝图片空间。"), blue);
    g.text(QStringLiteral("请按以下七个步骤(仅支持在IE浏览器中操作)即可完成图片批量搬家到淘宝图片空间和代码的转换（第7步最重要！）："), red);
    g.text(QStringLiteral("（注：淘宝操作界面时常有变化，但操作原理大同小异，希望本文能达到举一返三的效果）"), red);
    g.space(8);
    g.text(QStringLiteral("1、登录淘宝图片空间，有 3 种方式可选择(推荐用方式③)，若使用的是方式②、③则步骤2、3无须查看，直接跳到步骤4。"), Qt::black, 10, true);
    g.text(QStringLiteral("方式①：通过IE浏览器进入我的淘宝，然后点击“我是卖家”下的“店铺管理”下的“图片空间”，如下图所示："));
    g.text(QStringLiteral("(注意：不支持IE11，请用方式③)"), red);
    g.picture(QStringLiteral("我是卖家 › 店铺管理 › 图片空间"), 180);
    g.text(QStringLiteral("方式②：直接点击下面的按钮登录到图片空间的代码粘贴页面，不支持IE11。(步骤2、3无须查看，直接跳到步骤4)"));
    g.text(QStringLiteral("(注意：不支持IE11，IE浏览器必须是系统的默认浏览器，否则请使用方式③)"), red);
    w.cmdGotoTBPic = g.button(QStringLiteral("登录到淘宝图片空间代码粘贴页面(方式②)"), 360, 40, 20);
    g.text(QStringLiteral("方式③：直接点击下面的按钮登录到图片空间的代码粘贴页面。(推荐！步骤2、3无须查看，直接跳到步骤4)"));
    w.cmdGotoTBPic2 = g.button(QStringLiteral("登录到淘宝图片空间代码粘贴页面(方式③)"), 360, 40, 20);
    g.space(8);
    g.text(QStringLiteral("2、(方式②、③可忽略此步骤)进入图片空间后把鼠标移到“百宝箱”，在弹出的下拉菜单中选择“图片搬家”，如下图所示："), Qt::black, 10, true);
    g.picture(QStringLiteral("百宝箱 › 图片搬家"), 260);
    g.runs({{QStringLiteral("3、(方式②、③可忽略此步骤)在搬家方式中选择“按HTML源码”"), Qt::black},
            {QStringLiteral("(注意：仅支持在IE浏览器中操作)"), red},
            {QStringLiteral("，如下图所示："), Qt::black}});
    g.picture(QStringLiteral("搬家方式：按HTML源码"), 260);
    g.text(QStringLiteral("4、粘贴HTML代码，按下图中红色和蓝色字体的描述操作："), Qt::black, 10, true);
    g.picture(QStringLiteral("粘贴HTML代码"), 300);
    g.framedNote({QStringLiteral("注：若是首次进入“按HTML源码”界面，则会提示下载和安装搬家控件，请按提示下载并手动安装。"),
                  QStringLiteral("安装完成后请关闭网页，然后再从步骤1开始重新操作。")},
                 red);
    g.picture(QStringLiteral("下载和安装搬家控件"), 160);
    g.text(QStringLiteral("5、选择存放图片的文件夹，开始图片搬家，按下图中红色和蓝色字体的描述操作："), Qt::black, 10, true);
    g.picture(QStringLiteral("选择文件夹，开始搬家"), 300);
    g.text(QStringLiteral("6、搬家成功后点击“返回图空间”按钮，按下图中红色字体的描述操作："), Qt::black, 10, true);
    g.picture(QStringLiteral("返回图空间"), 260);
    g.runs({{QStringLiteral("7、复制搬家成功后的代码"), Qt::black},
            {QStringLiteral("(此步骤为整个搬家过程中最重要的一步！)"), red},
            {QStringLiteral("，按下图中红色字体的描述操作："), Qt::black}});
    g.picture(QStringLiteral("复制代码"), 300);
    g.text(QStringLiteral("若点击“复制代码”按钮后弹出是否允许访问剪粘板的问题时选择“允许访问”，如下图所示。"));
    g.picture(QStringLiteral("允许访问剪贴板"), 140);
    g.rule();
    g.text(QStringLiteral("如何把上述所复制出的代码上传到淘宝店铺中，请点击下面的相关按钮查看："), darkRed, 10, true);
    // The buttons come back in the order of their faces, which fixes which member gets which
    // button.
    const auto row = g.buttonRow({QStringLiteral("如何上传店铺招牌"), QStringLiteral("如何上传店铺首页模板"),
                                  QStringLiteral("如何上传宝贝描述模板")},
                                 200, 40);
    w.cmdHowtoupload = row[0];
    w.cmdUploadCustom = row[1];
    w.cmdUploadBBMB = row[2];
    g.rule();
    g.text(QStringLiteral("问：在Kestrune中修改了模板后重新上传，还需要再做图片搬家和复制搬家后的代码吗？"), darkBlue, 10, true);
    g.text(QStringLiteral("答：需要。每次上传都要这样做，因为淘宝店铺只显示淘宝图片空间中的图片，只有搬家后的代码中的图片才指向淘宝图片空间。"));
    g.text(QStringLiteral("问：多次搬家会不会在淘宝图片空间中产生很多重复的图片？"), darkBlue, 10, true);
    g.text(QStringLiteral("答：不会。已经搬家过的图片不会再次搬家，即使选择了另一个文件夹也一样（以上是2014年在淘宝中试用的结果）。"));
    g.text(QStringLiteral("PS：建议在淘宝图片空间中建立“店铺首页模板”和“宝贝详情页模板”两个文件夹，并在其中为每个模板名称建立一个子文件夹，如下图所示："));
    g.picture(QStringLiteral("店铺首页模板 / 宝贝详情页模板 文件夹"), 180);
}

} // namespace

QString frm代码使用提示::pictureMoveUrl()
{
    return QStringLiteral("http://") + QString::fromUtf16(lumeth::market::kSellerToolsHost.data(), lumeth::market::kSellerToolsHost.size()) +
           QStringLiteral("/redaction/pmove/picture_move.htm?way=code");
}

QString frm代码使用提示::codeLessonUrl() { return shell::lessonUrl(3); }

QString frm代码使用提示::copyNotice()
{
    // Joins three sentence pieces with a pair of carriage returns between each.
    return QStringLiteral("亲，模板代码已成功复制到剪贴板中，但仍需要利用淘宝图片搬家的") + QStringLiteral("\r\r") +
           QStringLiteral("功能(按HTML源码)把代码转换成淘宝店铺识别的代码才能使用。具体") + QStringLiteral("\r\r") +
           QStringLiteral("操作方法请查看弹出界面的说明。");
}

frm代码使用提示::frm代码使用提示()
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("代码使用说明"));
    setFixedSize(platform::tw(13260), platform::tw(8790));
    picBox = new QWidget(this);
    // picBox is the viewport and picTxt its taller child. Only the part of picTxt inside picBox
    // shows, and scrolling moves picTxt to a negative y.
    picBox->setGeometry(0, 0, kViewWidth, kViewHeight);
    picTxt = new QWidget(picBox);
    picTxt->setGeometry(0, 0, kPageWidth, kPageHeight);
    picTxt->setAutoFillBackground(true);
    QPalette pal = picTxt->palette();
    pal.setColor(QPalette::Window, Qt::white);
    picTxt->setPalette(pal);
    // Must run before the onClick assignments below, which use the buttons it creates. The scroll
    // bar and to-top button are created later, so they stack above the page.
    writeGuide(*this);
    vscTxt = shell::guide::newScrollBar(picBox);
    vscTxt->setGeometry(kViewWidth - kBarWidth, 0, kBarWidth, kViewHeight);
    vscTxt->setRange(0, kScrollMax);
    picToTop = shell::guide::newToTopButton(picBox);
    // Sits at the view's bottom right, just left of the scroll bar and 8 pixels above the bottom.
    picToTop->move(kViewWidth - kBarWidth - picToTop->width() - 1, kViewHeight - picToTop->height() - 8);
    cmdClose = new QPushButton(QStringLiteral("&C.关 闭"), this);
    // Fills the strip below the view, leaving 4 pixels above and below, and is 100 pixels wide
    // near the right edge.
    cmdClose->setGeometry(width() - 110, kViewHeight + 4, 100, height() - kViewHeight - 8);
    Timer1 = new QTimer(this);
    Timer1->setInterval(500);

    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(vscTxt, &QScrollBar::valueChanged, this, [this] { vscTxt_Change(); });
    connect(vscTxt, &QScrollBar::sliderMoved, this, [this] { vscTxt_Scroll(); });
    picToTop->onClick = [this] { picToTop_Click(); };
    cmdV->onClick = [this] { cmdV_Click(); };
    cmdGotoTBPic->onClick = [this] { cmdGotoTBPic_Click(); };
    cmdGotoTBPic2->onClick = [this] { cmdGotoTBPic2_Click(); };
    cmdHowtoupload->onClick = [this] { cmdHowtoupload_Click(); };
    cmdUploadCustom->onClick = [this] { cmdUploadCustom_Click(); };
    cmdUploadBBMB->onClick = [this] { cmdUploadBBMB_Click(); };
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

void frm代码使用提示::Form_Load()
{
    centreOnScreen();
    picTxt->move(0, 0);
    if (gblnLargeFont)
        vscTxt->setMaximum(int(vb::RoundHalfEven(vscTxt->maximum() / gdblScaleY)));
    if (core::workspace::labCodeUseFlag.value() == QLatin1String("0"))
        Timer1->start();
    // A caller that sets the flag to "1" suppresses the notice for this opening only, because the
    // flag is put back to "0" here.
    core::workspace::labCodeUseFlag.set(QStringLiteral("0"));
}

void frm代码使用提示::Timer1_Timer()
{
    // Stopped before the message box, so one start gives exactly one notice.
    Timer1->stop();
    platform::MsgBox(copyNotice(), platform::vbInformation, QStringLiteral("提示"));
}

// Dragging the thumb moves the page as it goes; showing or hiding the to-top button is left to
// vscTxt_Change.
void frm代码使用提示::vscTxt_Scroll() { picTxt->move(picTxt->x(), -vscTxt->value()); }

void frm代码使用提示::vscTxt_Change()
{
    picTxt->move(picTxt->x(), -vscTxt->value());
    // The to-top button shows at scroll values from 200 up and hides below that.
    picToTop->setVisible(vscTxt->value() >= 200);
}

// Setting 0 fires valueChanged when the value moves, so vscTxt_Change moves the page up and hides
// this button.
void frm代码使用提示::picToTop_Click() { vscTxt->setValue(0); }

void frm代码使用提示::cmdGotoTBPic_Click() { core::OpenWebPage(pictureMoveUrl()); }

void frm代码使用提示::cmdGotoTBPic2_Click()
{
    // The window named "frmIE" takes its address from the first slot of gstrPagePara, so that slot
    // is filled before the modal show.
    gstrPagePara.ReDim(1);
    gstrPagePara(0) = pictureMoveUrl();
    platform::windows::Show(QStringLiteral("frmIE"), platform::windows::modal);
}

void frm代码使用提示::cmdV_Click() { core::OpenWebPage(codeLessonUrl()); }

// Each tutorial button hands its form type and this window to shell::OpenOrReopen.
void frm代码使用提示::cmdHowtoupload_Click() { shell::OpenOrReopen<frm如何上传店铺招牌>(*this); }
void frm代码使用提示::cmdUploadCustom_Click() { shell::OpenOrReopen<frm如何上传自定义区>(*this); }
void frm代码使用提示::cmdUploadBBMB_Click() { shell::OpenOrReopen<frm如何上传宝贝描述模板>(*this); }

void frm代码使用提示::cmdClose_Click() { Unload(); }
