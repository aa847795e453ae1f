/*
 * The main window of the shop decoration workspace: it holds the template text (m.mstrTemplate
 * with its header m.mstrHead), builds a page from it and lays edit buttons and item panels over
 * the page's browser. The constructor builds every control at fixed pixel geometry, and Form_Load,
 * Form_Resize and picPage_Resize size and scroll the canvas. buildPage runs workspace::BuildPage
 * into `page`, then PlaceEditButtons places the buttons from page's position tables and fillPanels
 * fills the panels. Each edit handler opens a modal window, passes data both ways through the
 * global parameter arrays and gintDlgState, writes the record back, sets m.mblnChanged and may
 * rebuild. Commands run through guarded, which turns a VbError into a message and shows the canvas
 * again.
 */
#include "workspace/window/frm网店旺铺装修.h"

#include "core/datastorage.h"
#include "core/globals.h"
#include "core/pagefuncs.h"
#include "core/paths.h"
#include "core/picturespace.h"
#include "core/settings.h"
#include "core/shopdata.h"
#include "core/shopimport.h"
#include "core/tablestore.h"
#include "core/utilities.h"
#include "core/vb.h"
#include "core/workspacefields.h"
#include "platform/error.h"
#include "platform/gui/browser.h"
#include "platform/gui/controls.h"
#include "platform/services.h"
#include "platform/windows.h"
#include "workspace/build/pagebuilder.h"
#include "workspace/build/pagefile.h"
#include "workspace/commands/itempictures.h"
#include "workspace/window/hosts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QFrame>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

using workspace::EditCommand;

namespace {

// The caption of every message box this window shows.
const QString kTitle = QStringLiteral("提示");

// The window is built from these plain coloured panels; the "pictureBox" property is what
// ScaleControls looks for to scale a panel's whole geometry, and autoFillBackground makes the
// palette colour paint.
QWidget *box(QWidget *parent, int left, int top, int width, int height, const QColor &colour)
{
    auto *w = new QWidget(parent);
    w->setProperty("pictureBox", true);
    w->setGeometry(left, top, width, height);
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
    return w;
}

// A colour given as &H00BBGGRR.
QColor bgr(unsigned v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

// An image control that runs a handler on a click.
class ClickImage : public QLabel {
public:
    using QLabel::QLabel;
    // An empty handler makes a click do nothing. A click counts only when the left button is
    // released inside the image, so a press dragged off the image does not run it.
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onClick)
            onClick();
    }
};

// The label is joined straight to gstrDomain with nothing between them, and the path is appended
// by the caller.
QString host(const char16_t *label) { return QStringLiteral("http://") + QString::fromUtf16(label) + gstrDomain; }

// The account query "?k1=" user id "&k2=" host label "&k3=" version.
QString accountQuery()
{
    // Reads row 0 of gstrUserInfo, columns 11 and 6, and appends the global version string.
    return QStringLiteral("?k1=") + gstrUserInfo.value(0, 11) + QStringLiteral("&k2=") + gstrUserInfo.value(0, 6) +
           QStringLiteral("&k3=") + gstrVersion;
}

// Every number read from the page's position tables and the module count list goes through
// vb::CInt, so it converts and rounds as the program does elsewhere.
int toInt(const QString &text) { return vb::CInt(text); }

// A length or position times a scale factor, rounded as the program rounds.
int scaled(int v, double factor) { return vb::CInt(v * factor); }

// The size never drops below one point: 9 pt with -1 gives 8 pt, and 1.5 pt with -1 gives 1 pt,
// not 0.5.
void addFontPoints(QWidget *w, int points)
{
    QFont f = w->font();
    f.setPointSizeF(std::max(1.0, f.pointSizeF() + points));
    w->setFont(f);
}

// The import question of the catalogue flow.
QString importQuestion()
{
    // CR characters (13) break the message-box text into lines, and two in a row leave a blank
    // line between the paragraphs.
    const QChar cr(13);
    return QStringLiteral("您尚未在这台电脑中导入您的淘宝店铺数据，是否要现在导入？") + cr + cr +
           QStringLiteral("说明:1、导入淘宝店铺数据仅需要输入您的店铺网址即可，非常方便") + cr +
           QStringLiteral("        快捷。") + cr + cr +
           QStringLiteral("     2、导入您的淘宝店铺数据后，当您从模板库中调用模板时本软") + cr +
           QStringLiteral("        件将自动把您的店铺信息套入到模板中(如旺旺代码、收藏") + cr +
           QStringLiteral("        店铺代码、宝贝图片、购买链接等)，省去您大量的“复制”、") + cr +
           QStringLiteral("       “粘贴”的工作。");
}

} // namespace

// Only builds controls and binds fields. Nothing is navigated or loaded here; Form_Load does that,
// and the canvas stays hidden until a build shows it.
frm网店旺铺装修::frm网店旺铺装修()
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    resize(1016, 712);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    // The advert browser is 128 high inside a 70-high box, which clips it, so only its top part
    // shows; Form_Load also shifts it by -2,-2 inside the box.
    picAD = box(this, 0, 0, 1023, 70, Qt::white);
    webAD1 = new platform::WebBrowser(picAD);
    webAD1->setGeometry(0, 0, 1023, 128);

    // picTools spans the window width and picToolsFrame, which carries the buttons, is centred in
    // it by Form_Resize.
    picTools = box(this, -2, 69, 1025, 63, bgr(0x00F2FFFF));
    picToolsFrame = box(picTools, 0, 0, 1021, 63, bgr(0x00F2FFFF));
    // toolButton runs the handler through guarded, so a VbError raised by any of these commands
    // ends as an error message and not as an escaped exception.
    cmdGetTBData = toolButton(QStringLiteral("获取淘宝店铺数据"), 4, 3, 161,
                              QStringLiteral("获取淘宝店铺上的宝贝信息、旺旺代码、收藏本店代码等数据。"),
                              &frm网店旺铺装修::cmdGetTBData_Click);
    cmdManageTBData = toolButton(QStringLiteral("管理淘宝店铺数据"), 170, 3, 161,
                                 QStringLiteral("导入淘宝店铺首页上的货品信息、旺旺代码、收藏本店代码等数据。"),
                                 &frm网店旺铺装修::cmdManageTBData_Click);
    cmdOpenTeach = toolButton(QStringLiteral("打开教学视频"), 338, 3, 132, QString(), &frm网店旺铺装修::cmdOpenTeach_Click);
    cmdPicManage = toolButton(QStringLiteral("图片管理"), 476, 3, 101, QStringLiteral("管理图片空间里面图片"),
                              &frm网店旺铺装修::cmdPicManage_Click);
    cmdSuggest = toolButton(QStringLiteral("意见和建议"), 583, 3, 114, QString(), &frm网店旺铺装修::cmdSuggest_Click);
    cmdQuit = toolButton(QStringLiteral("退出"), 840, 3, 71, QString(), &frm网店旺铺装修::cmdQuit_Click);
    cmdTemplate = toolButton(QStringLiteral("模板库"), 3, 32, 101, QStringLiteral("打开模板库，调用现成的模板"),
                             &frm网店旺铺装修::cmdTemplate_Click);
    cmdOpen = toolButton(QStringLiteral("打开模板"), 109, 32, 87, QStringLiteral("打开我保存的模板"),
                         &frm网店旺铺装修::cmdOpen_Click);
    // cmdSave_Click returns whether the save went through, so it cannot be the void handler
    // toolButton takes; it is connected here without guarded and reports its own failures.
    cmdSave = toolButton(QStringLiteral("保存模板"), 202, 32, 101, QStringLiteral("把模板保存起来，以便下次修改使用。"), nullptr);
    QObject::connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    cmdBgsound = toolButton(QStringLiteral("音乐设置"), 308, 32, 101, QStringLiteral("设置网站模板的背景音乐"),
                            &frm网店旺铺装修::cmdBgsound_Click);
    cmdView = toolButton(QStringLiteral("预览"), 414, 32, 71, QStringLiteral("预览模板"), &frm网店旺铺装修::cmdView_Click);
    cmdCopyCode = toolButton(QStringLiteral("复制模板代码"), 491, 32, 117, QString(), &frm网店旺铺装修::cmdCopyCode_Click);
    cmdHowtoupload = toolButton(QStringLiteral("如何上传到淘宝?"), 614, 32, 142, QString(),
                                &frm网店旺铺装修::cmdHowtoupload_Click);
    cmdInputBB = toolButton(QStringLiteral("套入宝贝"), 883, 32, 101, QStringLiteral("选择要套入当前模板的宝贝。"),
                            &frm网店旺铺装修::cmdInputBB_Click);
    cmdInputBB->hide();

    // The edition choice starts hidden; setEditionPanelVisible shows or hides it.
    picWPVer = new QWidget(picToolsFrame);
    picWPVer->setProperty("pictureBox", true);
    picWPVer->setGeometry(762, 30, 250, 30);
    // The two options side by side, each caption drawn on two lines: option 0's names two
    // editions, which would read as one word on one line.
    optWPVer[0] = new platform::gui::WrappedOptionButton(QStringLiteral("旺铺专业版旺铺基础版"), 5, picWPVer);
    optWPVer[0]->setGeometry(0, 0, 86, 30);
    optWPVer[1] = new platform::gui::WrappedOptionButton(QStringLiteral("扶值版、标准版、拓展版、旗舰版"), 8, picWPVer);
    optWPVer[1]->setGeometry(88, 0, 162, 30);
    // setChecked emits no clicked signal, so optWPVer_Click does not run for this default; only
    // user clicks reach it.
    optWPVer[0]->setChecked(true);
    for (int k = 0; k < 2; ++k)
        QObject::connect(optWPVer[k], &QRadioButton::clicked, this, [this, k] { optWPVer_Click(k); });
    picWPVer->hide();

    // Three nested layers: picFrame is the viewport with the two bars, picWeb the white area
    // inside it, and picPage the canvas holding the page browser and all edit buttons, which the
    // bars move.
    picFrame = box(this, 0, 131, 1015, 581, bgr(0x00808080));
    hscWeb = new QScrollBar(Qt::Horizontal, picFrame);
    hscWeb->setGeometry(0, 560, 995, 18);
    vscWeb = new QScrollBar(Qt::Vertical, picFrame);
    vscWeb->setGeometry(994, 0, 18, 561);
    // Both bars scroll nothing until picPage_Resize sets their maxima from the canvas size.
    hscWeb->setRange(0, 0);
    vscWeb->setRange(0, 0);
    picWeb = box(picFrame, 0, 0, 995, 560, Qt::white);
    // The bars were created before picWeb, so they are raised to stay drawn on top of it.
    hscWeb->raise();
    vscWeb->raise();
    cmdGetBBMBCode = new QPushButton(QStringLiteral("复制宝贝描述模板代码"), picWeb);
    cmdGetBBMBCode->setGeometry(0, 0, 182, 24);
    cmdGetBBMBCode->hide();
    // This button sits on picWeb, not on the canvas, so scrolling does not move it; the resize
    // code keeps it at the canvas's left edge.
    QObject::connect(cmdGetBBMBCode, &QPushButton::clicked, this, [this] { guarded([this] { cmdGetBBMBCode_Click(); }); });
    // The canvas starts at 750 by 608 in the window colour and hidden; a build sizes and shows it.
    picPage = box(picWeb, 0, 0, 750, 608, QApplication::palette().color(QPalette::Window));
    picPage->hide();
    webPage = new platform::WebBrowser(picPage);
    // The page is scrolled only by moving the canvas with the bars: the document stays at its
    // top-left corner, where the edit buttons' page positions are measured from.
    webPage->setScrollLocked(true);
    // Wheel turns over the canvas itself are caught in eventFilter and scroll the bars.
    picPage->installEventFilter(this);
    // kScrollLine is the distance of one arrow click, and wheelOverPage uses the same unit per
    // wheel line.
    for (QScrollBar *bar : {hscWeb, vscWeb})
        bar->setSingleStep(kScrollLine);

    // The canvas is moved to minus the bar's value: a vertical value of 200 puts the canvas top at
    // -200, so page rows from 200 on are visible.
    QObject::connect(hscWeb, &QScrollBar::valueChanged, this, [this](int v) { picPage->move(-v, picPage->y()); });
    QObject::connect(vscWeb, &QScrollBar::valueChanged, this, [this](int v) { picPage->move(picPage->x(), -v); });

    // The edit buttons' element 0 of each array.
    auto edit = [this](void (frm网店旺铺装修::*h)(int)) { return [this, h](int i) { (this->*h)(i); }; };
    // Each array gets only its element 0 here; PlaceEditButtons adds further elements with
    // addElement for each further row of a kind's position table.
    cmdSign = makeArray(QStringLiteral("招牌设置"), 70, 20, QStringLiteral("店铺招牌设置"), edit(&frm网店旺铺装修::cmdSign_Click));
    cmdLBT = makeArray(QStringLiteral("轮播图"), 60, 20, QStringLiteral("轮播图设置"), edit(&frm网店旺铺装修::cmdLBT_Click));
    cmdEditTxt = makeArray(QStringLiteral("编辑"), 40, 20, QStringLiteral("编辑文字信息"),
                           edit(&frm网店旺铺装修::cmdEditTxt_Click));
    cmdScrollPic = makeArray(QStringLiteral("滚动图"), 60, 20, QStringLiteral("滚动图设置"),
                             edit(&frm网店旺铺装修::cmdScrollPic_Click));
    cmdGoods = makeArray(QStringLiteral("商品设置"), 70, 20, QStringLiteral("设置商品信息(图片、名称、价格)"),
                         edit(&frm网店旺铺装修::cmdGoods_Click));
    cmdEditIM = makeArray(QStringLiteral("在线工具"), 70, 20, QStringLiteral("在线工具设置(如QQ、淘宝旺旺等)"),
                          edit(&frm网店旺铺装修::cmdEditIM_Click));
    cmdShopHome = makeArray(QStringLiteral("网址设置"), 70, 20, QStringLiteral("设置您的店铺首页网址链接"),
                            edit(&frm网店旺铺装修::cmdShopHome_Click));
    cmdCredit = makeArray(QStringLiteral("信用评价"), 70, 20, QStringLiteral("设置您的店铺的信用评价链接"),
                          edit(&frm网店旺铺装修::cmdCredit_Click));
    cmdFavorites = makeArray(QStringLiteral("收藏本店"), 70, 20, QStringLiteral("收藏本店设置"),
                             edit(&frm网店旺铺装修::cmdFavorites_Click));
    cmdGetCustomRightCode = makeArray(QStringLiteral("复制代码"), 70, 20, QString(),
                                      edit(&frm网店旺铺装修::cmdGetCustomRightCode_Click));
    cmdGetCustomLeftCode = makeArray(QStringLiteral("复制代码"), 70, 20, QString(),
                                      edit(&frm网店旺铺装修::cmdGetCustomLeftCode_Click));
    cmdGetCustomW950Code = makeArray(QStringLiteral("复制代码"), 70, 20, QString(),
                                      edit(&frm网店旺铺装修::cmdGetCustomW950Code_Click));
    cmdGetWPCustomCode = makeArray(QStringLiteral("复制代码"), 70, 20, QString(), edit(&frm网店旺铺装修::cmdGetWPCustomCode_Click));
    // These four arrays get an empty click function, which connectElement checks, so their buttons
    // do nothing when clicked.
    cmdAreaSet = makeArray(QStringLiteral("区域设置"), 70, 20, QStringLiteral("可设置该区域的背景、前景图片及文字信息"), nullptr);
    cmdWeibo = makeArray(QStringLiteral("微博"), 50, 20, QStringLiteral("微博设置(插入新浪、腾讯、搜狐等微博)"), nullptr);
    cmdLogo = makeArray(QStringLiteral("Logo"), 50, 20, QStringLiteral("Logo设计"), nullptr);
    cmdAnimation = makeArray(QStringLiteral("背景动画"), 70, 20, QStringLiteral("更换背景动画"), nullptr);

    // The five item panels start at 100 by 100 and hidden; PlaceEditButtons gives them the
    // geometry the build reports.
    const QColor panelColour = bgr(0x00E6FFFD);
    picGoodsPic = box(picPage, 0, 0, 100, 100, panelColour);
    picGoodsInfo = box(picPage, 0, 0, 100, 100, panelColour);
    picNote = box(picPage, 0, 0, 100, 100, panelColour);
    picDPBB = box(picPage, 0, 0, 100, 100, panelColour);
    picXGBB = box(picPage, 0, 0, 100, 100, panelColour);
    for (QWidget *p : {picGoodsPic, picGoodsInfo, picNote, picDPBB, picXGBB})
        p->hide();
    webGoodsInfo = new platform::WebBrowser(picGoodsInfo);
    webNote = new platform::WebBrowser(picNote);
    // A 60 by 22 panel button whose handler runs through guarded.
    auto panelButton = [this](const QString &face, QWidget *panel, void (frm网店旺铺装修::*h)()) {
        auto *b = new QPushButton(face, panel);
        b->resize(60, 22);
        QObject::connect(b, &QPushButton::clicked, this, [this, h] { guarded([this, h] { (this->*h)(); }); });
        return b;
    };
    cmdEditBBInfo = panelButton(QStringLiteral("编辑"), picGoodsInfo, &frm网店旺铺装修::cmdEditBBInfo_Click);
    cmdEditNote = panelButton(QStringLiteral("编辑"), picNote, &frm网店旺铺装修::cmdEditNote_Click);
    cmdEditDPBB = panelButton(QStringLiteral("设置"), picDPBB, &frm网店旺铺装修::cmdEditDPBB_Click);
    cmdEditXGBB = panelButton(QStringLiteral("设置"), picXGBB, &frm网店旺铺装修::cmdEditXGBB_Click);
    labDPBBText = new QLabel(picDPBB);
    labXGBBText = new QLabel(picXGBB);
    for (QLabel *l : {labDPBBText, labXGBBText})
        l->setGeometry(70, 4, 300, 18);
    // The eight item-picture slots lie in two rows of four on an inner frame that the build centres
    // in the panel, under the size note: a page is narrower than eight panes side by side.
    picSetGoodsPic = box(picGoodsPic, 0, 0, kSetGoodsPicWidth, kSetGoodsPicHeight, panelColour);
    labBBPicInfo = new QLabel(picSetGoodsPic);
    labBBPicInfo->setGeometry(0, 6, kSetGoodsPicWidth, 18);
    labBBPicInfo->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // Slot k lies in column k % 4 and row k / 4, with columns 110 apart and rows 160 apart: slot 5
    // is at column 1, row 1, so its left is (kSetGoodsPicWidth - 440) / 2 + 115 and its top is
    // 190.
    for (int k = 0; k <= 7; ++k) {
        const int slotLeft = (kSetGoodsPicWidth - 4 * 110) / 2 + 5 + (k % 4) * 110;
        const int slotTop = 30 + (k / 4) * 160;
        auto *b = new QPushButton(QStringLiteral("描述"), picSetGoodsPic);
        // The picture pane fills the top 100 by 100 of the slot, the import and remove buttons sit
        // 105 below its top, and this button and the upload button sit 130 below it.
        b->setGeometry(slotLeft, slotTop + 130, 40, 20);
        b->setToolTip(QStringLiteral("在图片的下面增加文字描述信息"));
        QObject::connect(b, &QPushButton::clicked, this, [this, k] { guarded([this, k] { cmdEditPicTxt_Click(k); }); });
        // The four vectors are filled in slot order, so index k in each of them is slot k, as the
        // handlers expect.
        cmdEditPicTxt.push_back(b);
        auto *web = new platform::WebBrowser(picSetGoodsPic);
        web->setGeometry(slotLeft, slotTop, 100, 100);
        webBBPic.push_back(web);
        // Captures the slot number k, so each of the slot's buttons passes its own slot to the
        // handler.
        auto slotButton = [this, k, slotLeft, slotTop](const QString &face, int left, int top, int width, const QString &tip,
                                                       void (frm网店旺铺装修::*h)(int)) {
            auto *s = new QPushButton(face, picSetGoodsPic);
            s->setGeometry(slotLeft + left, slotTop + top, width, 20);
            s->setToolTip(tip);
            QObject::connect(s, &QPushButton::clicked, this, [this, k, h] { guarded([this, k, h] { (this->*h)(k); }); });
            return s;
        };
        cmdInputBBPic.push_back(slotButton(QStringLiteral("导入"), 0, 105, 40, QStringLiteral("导入已经上传的图片"),
                                           &frm网店旺铺装修::cmdInputBBPic_Click));
        cmdRemoveBBPic.push_back(slotButton(QStringLiteral("移除"), 44, 105, 40, QStringLiteral("把此图片从模板中移除"),
                                            &frm网店旺铺装修::cmdRemoveBBPic_Click));
        cmdUploadBBPic.push_back(slotButton(QStringLiteral("上传新图片"), 42, 130, 62, QString(),
                                            &frm网店旺铺装修::cmdUploadBBPic_Click));
    }

    // The tip box starts hidden; Form_Load shows it unless user setting 6 is "1".
    picOpeMsg = box(this, 0, 0, 300, 125, bgr(0x00FFF8EC));
    picOpeMsg->hide();
    labOpeMsg = new QLabel(picOpeMsg);
    labOpeMsg->setGeometry(13, 31, 276, 63);
    labOpeMsg->setWordWrap(true);
    // The tip's lines start at the top of its box, above the check box below them.
    labOpeMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    labOpeMsg->setStyleSheet(QStringLiteral("color: blue"));
    chkIKnowOpe = new QCheckBox(QStringLiteral("我知道了，请不要再提示我了"), picOpeMsg);
    chkIKnowOpe->setGeometry(37, 81, 179, 12);
    // The ampersand makes Alt+C press the close button.
    cmdClosOpeMsg = new QPushButton(QStringLiteral("&C.关闭"), picOpeMsg);
    cmdClosOpeMsg->setGeometry(116, 99, 57, 21);
    QObject::connect(cmdClosOpeMsg, &QPushButton::clicked, this, [this] { cmdClosOpeMsg_Click(); });
    // The × image closes the tip through the same handler as the button, so the "don't show again"
    // check box counts either way.
    auto *close = new ClickImage(QStringLiteral("×"), picOpeMsg);
    close->setGeometry(278, 2, 19, 19);
    close->setToolTip(QStringLiteral("关闭"));
    close->onClick = [this] { cmdClosOpeMsg_Click(); };
    imgCloseOpe = close;

    // picLoading is the busy panel with a 0 to 100 progress bar. picNetToService is shown while
    // the picture space is being contacted.
    picLoading = box(this, 0, 0, 403, 62, bgr(0x00FFF8EC));
    picLoading->hide();
    labState = new QLabel(QStringLiteral("正在读取数据，请您稍候..."), picLoading);
    labState->setGeometry(10, 8, 383, 18);
    proLoading = new QProgressBar(picLoading);
    proLoading->setGeometry(10, 32, 383, 18);
    proLoading->setRange(0, 100);
    picNetToService = box(this, 0, 0, 404, 60, bgr(0x008080FF));
    picNetToService->hide();
    labInfo = new QLabel(QStringLiteral("正在读取数据，请您稍候..."), picNetToService);
    labInfo->setGeometry(50, 20, 340, 18);
    // The code chooser starts hidden; buildChooser fills it and cmdCopyCode_Click shows it.
    picSelectCopyCode = box(this, 0, 0, 602, 420, Qt::white);
    picSelectCopyCode->hide();
    buildChooser();

    bindFields();
}

// The bound fields hold lambdas that point into m.labels, so they are unbound before the window
// goes away; Form_Unload unbinds them as well.
frm网店旺铺装修::~frm网店旺铺装修() { core::workspace::unbindAll(); }

// Binds each workspace text field to one string of m.labels, so code that reads or writes the
// field reads or writes that string of this window.
void frm网店旺铺装修::bindFields()
{
    namespace f = core::workspace;
    auto &l = m.labels;
    const std::pair<core::TextField *, QString *> fields[] = {
        {&f::labAboutMe, &l.labAboutMe},         {&f::labWindow, &l.labWindow},
        {&f::labOpenFlag, &l.labOpenFlag},       {&f::labViewFlag, &l.labViewFlag},
        {&f::labFavoritesCode, &l.labFavoritesCode}, {&f::labCodeFor, &l.labCodeFor},
        {&f::labCodeUseFlag, &l.labCodeUseFlag}, {&f::labShopURL, &l.labShopURL},
        {&f::labMBName, &l.labMBName},           {&f::labMBViewPic, &l.labMBViewPic},
        {&f::labEditBBMBName, &l.labEditBBMBName}, {&f::labEditBBURL, &l.labEditBBURL},
        {&f::labEditBBPicURL, &l.labEditBBPicURL}, {&f::labDPBB, &l.labDPBB},
        {&f::labXGBB, &l.labXGBB},               {&f::labSignFlag, &l.labSignFlag},
    };
    // The getter and setter capture only the string's address, which stays valid for as long as m
    // does.
    for (const auto &[field, label] : fields)
        field->bind([label] { return *label; }, [label](const QString &v) { *label = v; });
}

// A flat 25-high button on the toolbar frame; a null handler leaves it unconnected for the caller
// to connect.
QPushButton *frm网店旺铺装修::toolButton(const QString &face, int left, int top, int width, const QString &tip,
                                      void (frm网店旺铺装修::*handler)())
{
    auto *b = new QPushButton(face, picToolsFrame);
    b->setGeometry(left, top, width, 25);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setToolTip(tip);
    if (handler)
        QObject::connect(b, &QPushButton::clicked, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    return b;
}

// Creates element 0 of an edit-button array on the canvas, hidden. Its "click" property is the
// position of the handler in m_clicks, which later elements copy so that all elements of an array
// share one handler: the first array made (cmdSign) gets 0 and cmdLBT gets 1.
frm网店旺铺装修::ButtonArray frm网店旺铺装修::makeArray(const QString &face, int width, int height, const QString &tip,
                                                      std::function<void(int)> click)
{
    auto *b = new QPushButton(face, picPage);
    b->resize(width, height);
    b->setToolTip(tip);
    b->hide();
    // The number is taken before push_back, so it is the position that the push fills.
    b->setProperty("click", static_cast<int>(m_clicks.size()));
    m_clicks.push_back(std::move(click));
    ButtonArray array{b};
    connectElement(array, 0);
    return array;
}

// The handler receives the element's position in the array, so element 3 of cmdEditTxt calls
// cmdEditTxt_Click(3). The handler is looked up in m_clicks by number at click time.
void frm网店旺铺装修::connectElement(const ButtonArray &array, int index)
{
    // A wheel turn over an edit button scrolls the canvas, as over the page beside it.
    array[index]->installEventFilter(this);
    // The click number is read from element 0, which every later element copies in addElement.
    const int click = array.front()->property("click").toInt();
    QObject::connect(array[index], &QPushButton::clicked, this, [this, click, index] {
        if (m_clicks[click])
            guarded([this, click, index] { m_clicks[click](index); });
    });
}

// The new element copies element 0's caption, size, tip and click number, starts hidden, and is
// returned for the caller to place.
QPushButton *frm网店旺铺装修::addElement(ButtonArray &array)
{
    QPushButton *first = array.front();
    auto *b = new QPushButton(first->text(), picPage);
    b->resize(first->size());
    b->setToolTip(first->toolTip());
    b->setProperty("click", first->property("click"));
    b->hide();
    array.push_back(b);
    connectElement(array, static_cast<int>(array.size()) - 1);
    return b;
}

// Leaves the array with only element 0, hidden. The count index is not used.
void frm网店旺铺装修::resetArray(ButtonArray &array, int countIndex)
{
    Q_UNUSED(countIndex);
    array.front()->hide();
    // Elements 1 and up that exist are destroyed; a link kind counted above 1 created only
    // element 0, so nothing further exists to destroy.
    while (array.size() > 1) {
        delete array.back();
        array.pop_back();
    }
}

// ---- opening, layout, closing ------------------------------------------------------------

void frm网店旺铺装修::Form_Load()
{
    // While this is false, optWPVer_Click ignores clicks, so nothing is written to the settings
    // during loading.
    mblnFormLoaded = false;
    m.mblnChanged = false;
    // Item 1 of gstrPagePara gives the title and item 0 gives labAboutMe, which later code
    // compares with "1" and "2" to choose dialogs, lessons and copy paths.
    setWindowTitle(gstrPagePara.value(1) + QStringLiteral("        欢迎 ") + gUserName + QStringLiteral(" 使用！"));
    m.labels.labAboutMe = gstrPagePara.value(0);
    webAD1->move(-2, -2);
    picAD->move(0, 0);
    picWeb->move(0, 0);
    picPage->move(picPage->x(), 0);
    webPage->move(0, 0);
    cmdGetBBMBCode->move(0, 0);
    // labWindow reads "1" while the window is open; Form_Unload sets it back to "0".
    m.labels.labWindow = QStringLiteral("1");
    webAD1->navigate(host(workspace::kAdvertHost) + QStringLiteral("/shop5/govsitetop.aspx") + accountQuery());
    webPage->setSilent(true);
    // The page browser is silenced before it shows the blank page that stands until the first
    // build.
    webPage->navigate(core::paths::blankPageFile());
    // One count per count index from 0 to 100; PlaceEditButtons clears the first 100 before each
    // placement.
    mintButCount.assign(101, 0);
    if (gblnLargeFont)
        ScaleControls();
    // cmdClosOpeMsg_Click writes "1" to setting 6 when the user ticks the check box, and after
    // that the tip is no longer shown.
    if (core::GetUserSetting(6) != QStringLiteral("1")) {
        QFont f = labOpeMsg->font();
        f.setPointSize(10);
        labOpeMsg->setFont(f);
        // The label breaks the line where the text has its CR.
        labOpeMsg->setText(workspace::tipsText().replace(QChar(13), QChar(10)));
        picOpeMsg->move(picToolsFrame->x() + 57, picTools->y() + 60);
        picOpeMsg->show();
        picOpeMsg->raise();
        if (gblnLargeFont) {
            // ScaleControls skips the close image, so in large-font mode it is moved here, and
            // only horizontally.
            imgCloseOpe->move(scaled(imgCloseOpe->x(), gdblScaleX), imgCloseOpe->y());
            addFontPoints(labOpeMsg, -1);
            labOpeMsg->resize(scaled(labOpeMsg->width(), gdblScaleX), labOpeMsg->height());
            chkIKnowOpe->move(chkIKnowOpe->x(), scaled(chkIKnowOpe->y(), gdblScaleY));
            addFontPoints(chkIKnowOpe, -1);
        }
        // A font with taller lines than the box was laid out for: the check box and the close
        // button move down, and the panel grows, so that no line of the tip is covered.
        const int below = labOpeMsg->y() + labOpeMsg->heightForWidth(labOpeMsg->width()) + 2 - chkIKnowOpe->y();
        // A label whose wrapped text is 70 high at y 31 gives 31 + 70 + 2 - 81 = 22, so the check
        // box and the close button move 22 down and the panel grows by 22.
        if (below > 0) {
            chkIKnowOpe->move(chkIKnowOpe->x(), chkIKnowOpe->y() + below);
            cmdClosOpeMsg->move(cmdClosOpeMsg->x(), cmdClosOpeMsg->y() + below);
            picOpeMsg->resize(picOpeMsg->width(), picOpeMsg->height() + below);
        }
        // The check box is as large as its box and caption need; the close button stays below it.
        const QSize need = chkIKnowOpe->sizeHint();
        chkIKnowOpe->resize(std::max(chkIKnowOpe->width(), need.width()), std::max(chkIKnowOpe->height(), need.height()));
        // The close button keeps 2 pixels below the check box's bottom edge, and the panel grows
        // by what the button moves.
        const int overlap = chkIKnowOpe->geometry().bottom() + 2 - cmdClosOpeMsg->y();
        if (overlap > 0) {
            cmdClosOpeMsg->move(cmdClosOpeMsg->x(), cmdClosOpeMsg->y() + overlap);
            picOpeMsg->resize(picOpeMsg->width(), picOpeMsg->height() + overlap);
        }
    }
    // The window is centred only after its layout is set. Setting the flag afterwards is what lets
    // the edition options act.
    centreOnScreen();
    mblnFormLoaded = true;
}

// Scales every descendant widget by the large-font factors. Push buttons and picture boxes get
// their whole geometry scaled, and labels other than the close image are only moved. Buttons and
// labels also lose one font point: at X = 1.25, a button at x 100 and 80 wide moves to x 125 and
// becomes 100 wide.
void frm网店旺铺装修::ScaleControls()
{
    const double X = gdblScaleX, Y = gdblScaleY;
    for (QWidget *c : findChildren<QWidget *>()) {
        const QRect g = c->geometry();
        if (qobject_cast<QPushButton *>(c)) {
            c->setGeometry(scaled(g.x(), X), scaled(g.y(), Y), scaled(g.width(), X), scaled(g.height(), Y));
            addFontPoints(c, -1);
        } else if (c->property("pictureBox").toBool()) {
            c->setGeometry(scaled(g.x(), X), scaled(g.y(), Y), scaled(g.width(), X), scaled(g.height(), Y));
        } else if (c != imgCloseOpe && qobject_cast<QLabel *>(c)) {
            c->move(scaled(g.x(), X), scaled(g.y(), Y));
            addFontPoints(c, -1);
        }
    }
    // These buttons were already made a point smaller in the loop, so they end two points below
    // their starting size.
    for (QPushButton *b : cmdEditPicTxt)
        addFontPoints(b, -1);
    // The progress bar is neither a push button nor a picture box, so the loop left it alone; its
    // left edge stays put while its other values are scaled.
    const QRect p = proLoading->geometry();
    proLoading->setGeometry(p.x(), scaled(p.y(), Y), scaled(p.width(), X), scaled(p.height(), Y));
    labState->setGeometry(labState->x(), scaled(labState->y(), Y), scaled(labState->width(), X), labState->height());
}

void frm网店旺铺装修::resizeEvent(QResizeEvent *event)
{
    // The base class handles the event first; then the layout follows the new size.
    platform::FormBase::resizeEvent(event);
    Form_Resize();
}

void frm网店旺铺装修::Form_Resize()
{
    // The outer size of the window (the client area with the classic border and caption around
    // it) in pixels of a 96-DPI screen, as its size in twips divided by 15: on a large-font screen
    // that is the screen's pixels times the scale factors, and the large-font steps below divide
    // by the factors again, so that the frame and its bars stay inside the window.
    const double outerX = gblnLargeFont ? gdblScaleX : 1.0, outerY = gblnLargeFont ? gdblScaleY : 1.0;
    // Without large fonts, a 1000 by 700 client area gives W = 1008 and H = 734, so the toolbar
    // becomes 1001 wide and the frame 734 - 165 = 569 high.
    const int W = int(std::lround((width() + 8) * outerX));
    const int H = int(std::lround((height() + 34) * outerY));
    // A negative size is never applied; the control keeps its previous size instead.
    auto valid = [](int v) { return v >= 0; };
    if (valid(W - 7))
        picTools->resize(W - 7, picTools->height());
    // Centres the button frame in the toolbar: a toolbar 1201 wide and a frame 1021 wide put the
    // frame at x 90.
    picToolsFrame->move((picTools->width() - picToolsFrame->width()) / 2, picToolsFrame->y());
    picOpeMsg->move(picToolsFrame->x() + 57, picOpeMsg->y());
    // The busy panels are centred horizontally and set 33 pixels above the vertical centre.
    picLoading->move((W - picLoading->width()) / 2, (H - picLoading->height()) / 2 - 33);
    picNetToService->move((W - picNetToService->width()) / 2, (H - picNetToService->height()) / 2 - 33);
    picAD->resize(picTools->width(), picAD->height());
    webAD1->resize(picAD->width() + 30, 128);
    picFrame->resize(picTools->width(), valid(H - 165) ? H - 165 : picFrame->height());
    if (valid(picFrame->width() - 20))
        picWeb->resize(picFrame->width() - 20, picWeb->height());
    picPage->move((picWeb->width() - picPage->width()) / 2, picPage->y());
    cmdGetBBMBCode->move(picPage->x(), cmdGetBBMBCode->y());
    // picWeb is always 300 pixels taller than the frame, so its white area runs below the visible
    // part.
    picWeb->resize(picWeb->width(), picFrame->height() + 300);
    // picPage_Resize lays out the canvas and bars for the normal case; in large-font mode the
    // steps below then redo it with the sizes divided back by the factors.
    picPage_Resize();
    if (!gblnLargeFont)
        return;
    const double X = gdblScaleX, Y = gdblScaleY;
    // At X = 1.25, a toolbar computed as 1250 wide becomes 1000.
    picTools->resize(int(picTools->width() / X), picTools->height());
    picAD->resize(picTools->width(), picAD->height());
    webAD1->resize(picAD->width() + 30, webAD1->height());
    picFrame->resize(picTools->width(), int(picFrame->height() / Y));
    picToolsFrame->move((picTools->width() - picToolsFrame->width()) / 2, picToolsFrame->y());
    picOpeMsg->move(picToolsFrame->x() + 57, picOpeMsg->y());
    if (picFrame->width() - 24 >= 0)
        picWeb->resize(picFrame->width() - 24, picFrame->height() + 300);
    int left = (picWeb->width() - picPage->width()) / 2;
    if (left < 0) {
        left = 0;
        hscWeb->setValue(0);
    }
    picPage->move(left, picPage->y());
    cmdGetBBMBCode->move(picPage->x(), cmdGetBBMBCode->y());
    picLoading->move(int(picLoading->x() / X), int(picLoading->y() / Y));
    // In large-font mode the vertical bar leaves 24 pixels for a horizontal bar, or 5 when the
    // canvas fits; picPage_Resize uses 20 and 4.
    const int vh = picFrame->height() - (picWeb->width() >= picPage->width() ? 5 : 24);
    if (vh >= 0)
        vscWeb->resize(vscWeb->width(), vh);
    vscWeb->move(picFrame->width() - 30, vscWeb->y());
    if (picFrame->width() - 26 >= 0)
        hscWeb->resize(picFrame->width() - 26, hscWeb->height());
    hscWeb->move(hscWeb->x(), vscWeb->y() + vscWeb->height() - 1);
    // The maxima are set again because the bars' lengths have just changed.
    vscWeb->setMaximum(std::max(0, picPage->height() - vscWeb->height()));
    hscWeb->setMaximum(std::max(0, picPage->width() - hscWeb->width()));
}

// Edit buttons have the filter installed by connectElement. A wheel event over the canvas or over
// any push button whose parent is the canvas is handled here and not passed on, so the browser and
// buttons do not scroll on their own.
bool frm网店旺铺装修::eventFilter(QObject *watched, QEvent *event)
{
    // A wheel turn over the page or over an edit button scrolls the canvas.
    if (event->type() == QEvent::Wheel &&
        (watched == picPage || (qobject_cast<QPushButton *>(watched) && static_cast<QWidget *>(watched)->parentWidget() == picPage))) {
        wheelOverPage(*static_cast<QWheelEvent *>(event));
        return true;
    }
    return platform::FormBase::eventFilter(watched, event);
}

// One notch up gives angleDelta.y = 120; with 3 lines per notch the step is -3 * kScrollLine, so
// the vertical bar moves back by three lines and the page moves toward its top.
void frm网店旺铺装修::wheelOverPage(const QWheelEvent &wheel)
{
    // Shift turns the wheel sideways; a wheel that turns sideways itself moves the horizontal bar.
    QPoint pixels = wheel.pixelDelta();
    QPoint angle = wheel.angleDelta();
    // Swapping x and y makes a Shift plus vertical turn move the horizontal bar.
    if (wheel.modifiers() & Qt::ShiftModifier) {
        pixels = pixels.transposed();
        angle = angle.transposed();
    }
    // A notch (120 eighths of a degree) moves the bar by the desktop's lines per notch; a touch
    // pad's pixel deltas move it by as many pixels.
    auto step = [](int pixelDelta, int angleDelta) {
        // Pixel deltas take precedence: a touch pad that reports them moves the bar by exactly
        // those pixels, and the angle is ignored.
        if (pixelDelta != 0)
            return -pixelDelta;
        return -int(std::lround(double(angleDelta) / 120.0 * QApplication::wheelScrollLines() * kScrollLine));
    };
    const int dy = step(pixels.y(), angle.y()), dx = step(pixels.x(), angle.x());
    if (dy != 0)
        vscWeb->setValue(vscWeb->value() + dy);
    // The horizontal bar moves only while it is shown; picPage_Resize hides it when the canvas
    // fits.
    if (dx != 0 && !hscWeb->isHidden())
        hscWeb->setValue(hscWeb->value() + dx);
}

void frm网店旺铺装修::picPage_Resize()
{
    // The browser is larger than the canvas, so that anything of its own at its edges lies outside
    // the visible canvas; the engine draws no border, so page pixels are canvas pixels from the
    // corner on and the edit buttons stand where the builder put them.
    const int extra = 21 + (gblnLargeFont ? 3 : 0);
    // 21 extra pixels, or 24 in large-font mode.
    webPage->setGeometry(0, 0, picPage->width() + extra, picPage->height() + extra);
    // The canvas is centred in picWeb: a 995-wide area and a 750-wide canvas give left 122. A
    // canvas wider than the area is pinned at 0 and the horizontal bar is reset.
    int left = (picWeb->width() - picPage->width()) / 2;
    if (left < 0) {
        left = 0;
        hscWeb->setValue(0);
    }
    picPage->move(left, picPage->y());
    cmdGetBBMBCode->move(picPage->x(), cmdGetBBMBCode->y());
    const bool fits = picWeb->width() >= picPage->width();
    hscWeb->setVisible(!fits);
    // When the horizontal bar shows, the vertical bar ends 20 above the frame's bottom to make
    // room for it; otherwise it ends 4 above.
    const int vh = picFrame->height() - (fits ? 4 : 20);
    if (vh >= 0)
        vscWeb->resize(vscWeb->width(), vh);
    vscWeb->move(picFrame->width() - 22, vscWeb->y());
    if (picFrame->width() - 20 >= 0)
        hscWeb->resize(picFrame->width() - 20, hscWeb->height());
    // The horizontal bar starts one pixel above the vertical bar's bottom end.
    hscWeb->move(hscWeb->x(), vscWeb->height() + vscWeb->y() - 1);
    // Wide ranges: pages of any height scroll (the bars' values are not limited to 16 bits).
    vscWeb->setMaximum(std::max(0, picPage->height() - vscWeb->height()));
    hscWeb->setMaximum(std::max(0, picPage->width() - hscWeb->width()));
    // A page step is the bar's own length, so a click in the trough scrolls one visible width or
    // height; at least 1.
    hscWeb->setPageStep(std::max(1, hscWeb->width()));
    vscWeb->setPageStep(std::max(1, vscWeb->height()));
    // In large-font mode the vertical bar is moved 8 pixels further left and the horizontal bar
    // shortened to match.
    if (gblnLargeFont) {
        vscWeb->move(picFrame->width() - 30, vscWeb->y());
        if (picFrame->width() - 26 >= 0)
            hscWeb->resize(picFrame->width() - 26, hscWeb->height());
    }
}

// Asks only when the template has unsaved changes. Cancel keeps the window, and so does Yes
// followed by a save that did not happen. No lets the window close and drops the changes.
void frm网店旺铺装修::Form_QueryUnload(int &cancel, int unloadMode)
{
    Q_UNUSED(unloadMode);
    if (!m.mblnChanged)
        return;
    const int answer = platform::MsgBox(workspace::saveQuestion(), platform::vbQuestion | platform::vbYesNoCancel, kTitle);
    if (answer == platform::vbCancel)
        cancel = 1;
    else if (answer == platform::vbYes && !cmdSave_Click())
        cancel = 1; // a save that did not happen keeps the window and the changes
}

void frm网店旺铺装修::Form_Unload(int &cancel)
{
    Q_UNUSED(cancel);
    // labWindow goes back to "0", the catalogue window is unloaded with this one, and the bound
    // fields are released.
    m.labels.labWindow = QStringLiteral("0");
    platform::windows::Unload(QStringLiteral("frm网店装修模板"));
    core::workspace::unbindAll();
}

void frm网店旺铺装修::cmdQuit_Click() { Unload(platform::vbFormCode); }

void frm网店旺铺装修::cmdClosOpeMsg_Click()
{
    // The tip is hidden either way; setting 6 is written only when the box is ticked, so closing
    // it unticked shows it again at the next load.
    picOpeMsg->hide();
    if (chkIKnowOpe->isChecked())
        core::SetUserSetting(6, QStringLiteral("1"));
}

// ---- busy panel, failures ----------------------------------------------------------------

void frm网店旺铺装修::showBusy(int percent)
{
    // Both repaints paint at once, so the panel and its progress show during a long step that runs
    // without returning to the event loop.
    picLoading->show();
    picLoading->raise();
    proLoading->setValue(percent);
    picLoading->repaint();
    repaint();
}

void frm网店旺铺装修::hideBusyPanel() { picLoading->hide(); }

void frm网店旺铺装修::message(const QString &text)
{
    platform::MsgBox(text, platform::vbInformation | platform::vbOKOnly, kTitle);
}

void frm网店旺铺装修::guarded(const std::function<void()> &command)
{
    // Only VbError is caught; any other exception passes on. On an error the busy and network
    // panels are hidden and the canvas shown, so a failed command never leaves the canvas hidden
    // behind a busy panel.
    try {
        command();
    } catch (const platform::VbError &e) {
        picLoading->hide();
        picNetToService->hide();
        picPage->show();
        message(QStringLiteral("错误:") + e.description());
    }
}

void frm网店旺铺装修::reportBuildFailure(const platform::VbError &error)
{
    // As guarded does for a build failure, except that the network panel is left as it is.
    picLoading->hide();
    picPage->show();
    message(QStringLiteral("错误:") + error.description());
}

// ---- page build and overlay --------------------------------------------------------------

void frm网店旺铺装修::buildPage(const QString &tpl)
{
    workspace::BuildResult result;
    proLoading->setValue(10);
    picLoading->repaint();
    // The build fills `page` (the button position tables, panel geometry and page code variants)
    // and result, which carries the page file and the optional size and display flag.
    workspace::BuildPage(tpl, m, page, result);
    mstrPageFile = result.pageFile;
    // The canvas is resized only when the build reports a size; a missing width or height keeps
    // the current one. A width of 2^40 is clamped to QWIDGETSIZE_MAX and a negative one to 0.
    if (result.width || result.height) {
        // Wide sizes are kept as they are; the canvas takes what a widget can be.
        const int w = result.width ? static_cast<int>(std::clamp<qint64>(*result.width, 0, QWIDGETSIZE_MAX)) : picPage->width();
        const int h = result.height ? static_cast<int>(std::clamp<qint64>(*result.height, 0, QWIDGETSIZE_MAX)) : picPage->height();
        picPage->resize(w, h);
        picPage_Resize();
    }
    // Without display, only the page file name is kept; the browser, edit buttons and panels are
    // not touched.
    if (result.display) {
        webPage->navigate(mstrPageFile);
        PlaceEditButtons();
        fillPanels();
    }
    proLoading->setValue(100);
    picLoading->repaint();
    // The build always ends with the busy panel hidden and the canvas shown, which rebuild relies
    // on after hiding the canvas.
    picLoading->hide();
    picPage->show();
}

void frm网店旺铺装修::PlaceEditButtons()
{
    // Every edit-button array goes back to element 0, hidden, before the buttons are placed again;
    // the count indices are passed but resetArray does not use them.
    const std::pair<ButtonArray *, int> resets[] = {
        {&cmdShopHome, 18}, {&cmdCredit, 16}, {&cmdFavorites, 7}, {&cmdLBT, 0}, {&cmdScrollPic, 5}, {&cmdGoods, 8},
        {&cmdAreaSet, -1},  {&cmdEditTxt, 4}, {&cmdWeibo, -1},    {&cmdEditIM, 10}, {&cmdLogo, -1}, {&cmdAnimation, -1},
        {&cmdGetCustomRightCode, 12}, {&cmdGetCustomLeftCode, 13}, {&cmdGetCustomW950Code, 14}, {&cmdGetWPCustomCode, 15},
    };
    for (const auto &[array, index] : resets)
        resetArray(*array, index);
    cmdSign.front()->hide();
    for (QWidget *p : {picGoodsPic, picGoodsInfo, picNote, picDPBB, picXGBB})
        p->hide();
    proLoading->setValue(85);
    picLoading->repaint();
    // Index 100 is not cleared; each placed kind then records its count at its own index.
    std::fill(mintButCount.begin(), mintButCount.begin() + 100, 0);

    // Item `index` of the module count list, read with CInt; a count of 0 or less places no
    // buttons for the kind.
    auto count = [this](int index) { return toInt(m.mintModuleCount.value(index)); };
    // Row `row` of a position table gives the canvas x in column 1 and y in column 2.
    auto at = [](const StrArray &table, qsizetype row, QPushButton *b) {
        b->move(toInt(table(row, 1)), toInt(table(row, 2)));
    };
    // The sign button is placed only when count index 1 is above 0, at row 0 of its table.
    if (count(1) > 0) {
        at(page.mstrSignButPos, 0, cmdSign.front());
        cmdSign.front()->show();
        cmdSign.front()->raise();
    }
    // Always: the buttons show. Option1: they show only while the second edition option is
    // checked. Never: they are placed but stay hidden.
    enum class Shown { Always, Option1, Never };
    struct Kind {
        ButtonArray *array;
        int index;
        const StrArray *table;
        Shown shown;
        // The link kinds get a single button whatever their table holds.
        bool single;
    };
    const Kind kinds[] = {
        {&cmdGetCustomRightCode, 12, &page.mstrCustomRightButPos, Shown::Option1, false},
        {&cmdGetCustomLeftCode, 13, &page.mstrCustomLeftButPos, Shown::Option1, false},
        {&cmdGetCustomW950Code, 14, &page.mstrCustomW950ButPos, Shown::Option1, false},
        {&cmdGetWPCustomCode, 15, &page.mstrCustomWPButPos, Shown::Never, false},
        {&cmdShopHome, 18, &page.mstrShopHomeButPos, Shown::Always, true},
        {&cmdCredit, 16, &page.mstrCreditButPos, Shown::Always, true},
        {&cmdFavorites, 7, &page.mstrFavoritesButPos, Shown::Always, true},
        {&cmdEditTxt, 4, &page.mstrTextButPos, Shown::Always, false},
        {&cmdLBT, 0, &page.mstrCarouselButPos, Shown::Always, false},
        {&cmdScrollPic, 5, &page.mstrScrollPicButPos, Shown::Always, false},
        {&cmdEditIM, 10, &page.mstrIMButPos, Shown::Always, false},
        {&cmdGoods, 8, &page.mstrGoodsButPos, Shown::Always, false},
    };
    for (const Kind &k : kinds) {
        const int n = count(k.index);
        if (n <= 0)
            continue;
        mintButCount[k.index] = n;
        // The other kinds get one button per row below the table's upper bound: with upper bound
        // 3, rows 0 to 2 are placed, element 0 is reused and elements 1 and 2 are added.
        const qsizetype last = k.single ? 1 : k.table->UBound(1);
        for (qsizetype i = 0; i < last; ++i) {
            QPushButton *b = i == 0 ? k.array->front() : addElement(*k.array);
            at(*k.table, i, b);
            b->raise();
            if (k.shown == Shown::Always)
                b->show();
            else
                b->setVisible(k.shown == Shown::Option1 && optWPVer[1]->isChecked());
        }
    }
    // Panels belong to count indices 19 to 23 in the same order as the geometry list. A panel is
    // shown when its count is above 0, and moved only when the build placed it.
    const std::pair<QWidget *, int> panels[] = {{picGoodsPic, 19}, {picGoodsInfo, 20}, {picNote, 21}, {picDPBB, 22}, {picXGBB, 23}};
    const workspace::PanelGeometry *geometry[] = {&page.panels.goodsPic, &page.panels.goodsInfo, &page.panels.note,
                                                  &page.panels.dpbb, &page.panels.xgbb};
    for (int p = 0; p < 5; ++p) {
        if (count(panels[p].second) <= 0)
            continue;
        const workspace::PanelGeometry &g = *geometry[p];
        if (g.placed)
            panels[p].first->setGeometry(int(g.left), int(g.top), int(g.width), int(g.height));
        // The inner frame of the eight picture slots is centred horizontally in the item-picture
        // panel.
        if (panels[p].first == picGoodsPic)
            picSetGoodsPic->move((picGoodsPic->width() - picSetGoodsPic->width()) / 2, picSetGoodsPic->y());
        panels[p].first->show();
        panels[p].first->raise();
    }
}

// Loads the panels' browsers from the build's files. Only panels that PlaceEditButtons left
// visible are touched, and an empty file name leaves the browser as it was.
void frm网店旺铺装修::fillPanels()
{
    const workspace::ItemPanels &p = page.panels;
    auto frame = [](platform::WebBrowser *web, const workspace::PanelGeometry &g, const QString &file) {
        if (g.placed)
            web->setGeometry(int(g.left), int(g.top), int(g.width), int(g.height));
        if (!file.isEmpty())
            web->navigate(file);
    };
    labBBPicInfo->setText(p.labBBPicInfo);
    // Every build writes the eight item-picture panes; each shows its slot's picture or "没有图片".
    if (!picGoodsPic->isHidden())
        for (std::size_t i = 0; i < webBBPic.size() && i < std::size(p.panes); ++i)
            if (!p.panes[i].file.isEmpty())
                webBBPic[i]->navigate(p.panes[i].file);
    if (!picGoodsInfo->isHidden())
        frame(webGoodsInfo, p.goodsWeb, p.goodsInfoFile);
    if (!picNote->isHidden())
        frame(webNote, p.noteWeb, p.noteFile);
    // The two link panels show the current label strings, which the DPBB and XGBB dialogs may
    // change.
    labDPBBText->setText(m.labels.labDPBB);
    labXGBBText->setText(m.labels.labXGBB);
}

void frm网店旺铺装修::setEditionPanelVisible(bool visible) { picWPVer->setVisible(visible); }
bool frm网店旺铺装修::editionOption1Selected() const { return optWPVer[1]->isChecked(); }

// The upper bound of the area's button-position table, which is the number of buttons
// PlaceEditButtons placed for it; -1 for a value outside the three areas.
qsizetype frm网店旺铺装修::customAreaUpperRow(workspace::CustomArea area) const
{
    switch (area) {
    case workspace::CustomArea::Right: return page.mstrCustomRightButPos.UBound(1);
    case workspace::CustomArea::Left: return page.mstrCustomLeftButPos.UBound(1);
    case workspace::CustomArea::W950: return page.mstrCustomW950ButPos.UBound(1);
    }
    return -1;
}

void frm网店旺铺装修::hideCustomCopyButton(workspace::CustomArea area, qsizetype i)
{
    // Any area other than Right or Left selects the W950 array.
    const ButtonArray &a = area == workspace::CustomArea::Right  ? cmdGetCustomRightCode
                           : area == workspace::CustomArea::Left ? cmdGetCustomLeftCode
                                                                 : cmdGetCustomW950Code;
    // An index outside the array raises error 340 instead of touching a missing button.
    if (i < 0 || i >= qsizetype(a.size()))
        platform::raiseError(340); // the control array has no such element
    a[i]->hide();
}

// ---- template open, save and catalogue ---------------------------------------------------

bool frm网店旺铺装修::mayReplaceTemplate()
{
    // True lets the caller replace the template: when nothing changed, when the user answers No,
    // or when the user answers Yes and the save goes through. Cancel, or a save that does not
    // happen, gives false.
    if (!m.mblnChanged)
        return true;
    const int answer = platform::MsgBox(workspace::saveQuestion(), platform::vbQuestion | platform::vbYesNoCancel, kTitle);
    if (answer == platform::vbCancel)
        return false;
    if (answer == platform::vbYes)
        return cmdSave_Click();
    return true;
}

// Three outcomes: Loaded; Refused, when the loader declines or the header is malformed; Damaged.
// labOpenFlag becomes "1" only on Loaded, and cmdBgsound and cmdCopyCode test it.
frm网店旺铺装修::LoadOutcome frm网店旺铺装修::loadTemplateText(const QString &text, const QString &damagedMessage)
{
    try {
        if (!workspace::LoadTemplate(m, *this, text))
            return LoadOutcome::Refused;
    } catch (const workspace::TemplateDamaged &) {
        // The text does not read whole: the loader changed nothing, the previous template stays
        // in memory and on screen, so a later save writes it and never the damaged text.
        picLoading->hide();
        message(damagedMessage);
        return LoadOutcome::Damaged;
    } catch (const platform::VbError &) {
        // A malformed header: the loader changed nothing, the previous template stays.
        picLoading->hide();
        message(workspace::openFailedMessage());
        return LoadOutcome::Refused;
    }
    m.labels.labOpenFlag = QStringLiteral("1");
    return LoadOutcome::Loaded;
}

void frm网店旺铺装修::cmdTemplate_Click()
{
    // A missing data-storage folder is reported and its dialog shown, but the command goes on
    // either way.
    if (!core::isDataStorageFolder(gstrDataPath)) {
        message(core::dataStorageMissingMessage(gstrDataPath));
        core::ShowDataStorageDialog();
    }
    const QString shopDataDir = QFileInfo(core::shopdata::ShopDataPath()).absolutePath();
    // mkdir creates only the last folder level, and its result is not checked.
    if (!QFileInfo(shopDataDir).isDir())
        QDir().mkdir(shopDataDir); // only the last level; a failure is passed over
    // With no shop data file yet, the user may start an import before the catalogue opens.
    if (!QFileInfo::exists(core::shopdata::ShopDataPath())) {
        if (platform::MsgBox(importQuestion(), platform::vbQuestion | platform::vbYesNo, kTitle) == platform::vbYes)
            cmdGetTBData_Click();
    }
    // The catalogue sets gintDlgState to 1 when a template was chosen; the chosen template is then
    // read from t.gif in the user's temp folder.
    gintDlgState = 0;
    const QString catalogue = QStringLiteral("frm网店装修模板");
    // A Show that fails is retried once after the window is unloaded; a second failure goes on to
    // guarded.
    try {
        platform::windows::Show(catalogue, platform::windows::modal);
    } catch (const platform::VbError &) {
        platform::windows::Unload(catalogue);
        platform::windows::Show(catalogue, platform::windows::modal);
    }
    if (gintDlgState != 1)
        return;
    // The save question comes only after the catalogue, so Cancel keeps the current template and
    // leaves the downloaded file where it is.
    if (!mayReplaceTemplate())
        return;
    showBusy(10);
    const QString file = core::paths::join(core::paths::userTempDir(gstrUserPath), QStringLiteral("t.gif"));
    const QString failed = QStringLiteral("遇到错误！模板文件调用失败。");
    QString text;
    try {
        text = workspace::ReadTemplateFile(file);
    } catch (const workspace::TemplateDamaged &) {
        text.clear(); // a download that lost bytes is no template
    }
    // An empty or damaged download gives the same failure message and is not removed.
    if (text.isEmpty()) {
        picLoading->hide();
        message(failed);
        return;
    }
    // Catalogue templates load with mblnFillShopData true; cmdOpen_Click loads its files with it
    // false.
    m.mblnFillShopData = true;
    // A damaged download stays where it is, as an empty one does.
    if (loadTemplateText(text, failed) != LoadOutcome::Damaged)
        QFile::remove(file);
    picLoading->hide();
}

void frm网店旺铺装修::cmdOpen_Click()
{
    // The open dialog writes "1" to item 0 when a file was chosen and puts its path in item 1.
    // labAboutMe "2" selects the item-template dialog.
    gstrInputPara.ReDim(2);
    gstrInputPara(0) = QStringLiteral("0");
    platform::windows::Show(m.labels.labAboutMe == QStringLiteral("2") ? QStringLiteral("frm保存的宝贝模板")
                                                                       : QStringLiteral("frm保存的店铺首页模板"),
                            platform::windows::modal);
    if (gstrInputPara.value(0) != QStringLiteral("1"))
        return;
    const QString path = gstrInputPara.value(1);
    // The path must name an existing file before the save question is asked.
    if (!QFileInfo(path).isFile()) {
        message(QStringLiteral("遇到错误！模板文件：") + path + QStringLiteral(" 不存在，打开模板失败。"));
        return;
    }
    if (!mayReplaceTemplate())
        return;
    showBusy(10);
    QString text;
    try {
        text = workspace::ReadTemplateFile(path);
    } catch (const workspace::TemplateDamaged &) {
        picLoading->hide();
        message(workspace::damagedFileMessage(path));
        return;
    }
    if (text.isEmpty()) {
        picLoading->hide();
        message(QStringLiteral("遇到错误！模板文件：") + path + QStringLiteral(" 打开失败。"));
        return;
    }
    m.mblnFillShopData = false;
    // User setting 81 keeps the path of the last file that loaded.
    if (loadTemplateText(text, workspace::damagedFileMessage(path)) == LoadOutcome::Loaded)
        core::SetUserSetting(81, path);
    picLoading->hide();
}

bool frm网店旺铺装修::cmdSave_Click()
{
    QString text;
    try {
        // Header and template are joined before the dialog opens; a failure there stops the save
        // with nothing shown to the dialog.
        text = workspace::SavedText(m.mstrHead, m.mstrTemplate);
    } catch (const platform::VbError &) {
        message(QStringLiteral("遇到意外错误，请您稍后再试....."));
        return false;
    }
    // Items 1 to 4 carry the text, the name, a URL and the preview picture; the save dialog writes
    // "1" to item 0 when it saved.
    gstrInputPara.ReDim(4);
    gstrInputPara(0) = QStringLiteral("0");
    gstrInputPara(1) = text;
    const auto &l = m.labels;
    QString dialog;
    if (l.labAboutMe != QStringLiteral("2")) {
        gstrInputPara(2) = l.labMBName;
        gstrInputPara(3) = QString();
        gstrInputPara(4) = l.labMBViewPic;
        dialog = QStringLiteral("frm保存店铺首页模板");
    } else {
        // For item templates, an empty item name or picture falls back to the template's own.
        gstrInputPara(2) = l.labEditBBMBName.isEmpty() ? l.labMBName : l.labEditBBMBName;
        gstrInputPara(3) = l.labEditBBURL;
        gstrInputPara(4) = l.labEditBBPicURL.isEmpty() ? l.labMBViewPic : l.labEditBBPicURL;
        dialog = QStringLiteral("frm保存宝贝模板");
    }
    try {
        platform::windows::Show(dialog, platform::windows::modal);
    } catch (const platform::VbError &) {
        message(QStringLiteral("遇到意外错误，请您稍后再试....."));
        return false;
    }
    if (gstrInputPara.value(0) != QStringLiteral("1"))
        return false;
    // Only a completed save clears the change flag and returns true, which the close question and
    // mayReplaceTemplate rely on.
    m.mblnChanged = false;
    return true;
}

void frm网店旺铺装修::cmdGetTBData_Click() { core::OpenShopImport(); }

void frm网店旺铺装修::cmdManageTBData_Click() { platform::windows::Show(core::kShopDataManager, platform::windows::modal); }

void frm网店旺铺装修::cmdHowtoupload_Click()
{
    platform::windows::Show(QStringLiteral("frm如何上传到淘宝"), platform::windows::modal);
}

void frm网店旺铺装修::cmdOpenTeach_Click()
{
    // labAboutMe "1" opens lesson 1; any other value opens lesson 2.
    core::OpenWebPage(host(workspace::kWebsiteHost) + (m.labels.labAboutMe == QStringLiteral("1")
                                                           ? QStringLiteral("/vhelp/lesson1.html")
                                                           : QStringLiteral("/vhelp/lesson2.html")));
}

void frm网店旺铺装修::cmdPicManage_Click()
{
    // The network panel is painted at once because LoadDirInfo runs without returning to the event
    // loop.
    picNetToService->show();
    picNetToService->raise();
    picNetToService->repaint();
    try {
        core::LoadDirInfo();
    } catch (const platform::VbError &) {
        // the manager shows the albums it can; its own window reports what fails there
    }
    picNetToService->hide();
    // The picture-space window reads items 0 to 6, so the array is allocated only when it is not
    // already; mode "0" and state 2 open it for browsing.
    if (!gstrSpacePara.isAllocated())
        gstrSpacePara.ReDim(6);
    gstrSpacePara(0) = QStringLiteral("0");
    gintDlgState = 2;
    platform::windows::Show(QStringLiteral("frmMyUploadFiles"), platform::windows::modal);
}

void frm网店旺铺装修::cmdSuggest_Click()
{
    // The member host, the suggestion page, the account query and "&k4=1", shown in the web-frame
    // window.
    gstrWebFrameURL = host(workspace::kMemberHost) + QStringLiteral("/suggest.aspx") + accountQuery() + QStringLiteral("&k4=1");
    platform::windows::Show(QStringLiteral("frmWebFrame"), platform::windows::modal);
}

void frm网店旺铺装修::cmdView_Click()
{
    // A preview needs a page file from an earlier build.
    if (mstrPageFile.isEmpty()) {
        platform::MsgBox(workspace::previewNeedsPageMessage(), platform::vbExclamation | platform::vbOKOnly, kTitle);
        return;
    }
    // With labAboutMe "2" the page is rebuilt with labViewFlag set to "1". The flag goes back to
    // "0" even when the build throws, and the error is then passed on to guarded.
    if (m.labels.labAboutMe == QStringLiteral("2")) {
        m.labels.labViewFlag = QStringLiteral("1");
        showBusy(10);
        try {
            buildPage(m.mstrTemplate);
        } catch (...) {
            m.labels.labViewFlag = QStringLiteral("0");
            throw;
        }
        m.labels.labViewFlag = QStringLiteral("0");
        picLoading->hide();
    }
    // The preview window reads the page file from item 0.
    gstrPagePara.ReDim(1);
    gstrPagePara(0) = mstrPageFile;
    platform::windows::Show(QStringLiteral("frmIE"), platform::windows::modal);
}

// ---- module edit dispatch ----------------------------------------------------------------

void frm网店旺铺装修::rebuild()
{
    // The canvas is hidden during the build, and the browser is refreshed afterwards so it shows
    // the new file.
    picPage->hide();
    showBusy(10);
    buildPage(m.mstrTemplate);
    picPage->show();
    webPage->execCommand(QStringLiteral("Refresh"));
    picLoading->hide();
}

void frm网店旺铺装修::editRecord(EditCommand command, int instance)
{
    // editTarget gives the record's place in the template, the dialog's name and whether an edit
    // rebuilds the page. A record whose block is missing stops the edit with a message.
    const workspace::EditTarget target = workspace::editTarget(command, instance);
    const std::optional<QString> old = workspace::presentRecord(m.mstrTemplate, target.place);
    if (!old) {
        message(workspace::blockMissingMessage());
        return;
    }
    const bool sign = command == EditCommand::Sign;
    const bool text = command == EditCommand::Text;
    // The dialog inputs depend on the command. Sign: item 1 is the record and item 2 the whole
    // saved text. Text: items 1 and 2 are the record's two link items. Any other command: item 1
    // is the record. Item 0 is "0" until the dialog accepts.
    if (sign) {
        const QString whole = workspace::SavedText(m.mstrHead, m.mstrTemplate);
        gstrDlgPara.ReDim(2);
        gstrDlgPara(1) = *old;
        gstrDlgPara(2) = whole;
    } else if (text) {
        const QStringList items = workspace::TextLinkItems(*old);
        gstrDlgPara.ReDim(3);
        gstrDlgPara(1) = items.value(0);
        gstrDlgPara(2) = items.value(1);
    } else {
        gstrDlgPara.ReDim(1);
        gstrDlgPara(1) = *old;
    }
    gstrDlgPara(0) = QStringLiteral("0");
    platform::windows::Show(target.dialog, platform::windows::modal);
    if (gstrDlgPara.value(0) != QStringLiteral("1"))
        return;
    // For text the new record is the old one with the two link items replaced; for the others the
    // dialog's item 1 is the whole record.
    const QString record = text ? workspace::TextLinkRecord(*old, gstrDlgPara.value(1), gstrDlgPara.value(2))
                                : gstrDlgPara.value(1);
    // The sign designer hands its record back on every close: only a different record is a
    // change, and its return never clears a change made before.
    if (!sign || record != *old)
        m.mblnChanged = true;
    // The record is written back even when the sign designer returned it unchanged, which leaves
    // the template text as it was.
    m.mstrTemplate = core::PutModuleRecord(m.mstrTemplate, target.place, record);
    if (target.rebuilds)
        rebuild();
}

// The single-instance kinds always edit instance 0, whichever element was clicked.
void frm网店旺铺装修::cmdSign_Click(int) { editRecord(EditCommand::Sign, 0); }
void frm网店旺铺装修::cmdShopHome_Click(int) { editRecord(EditCommand::ShopHome, 0); }
void frm网店旺铺装修::cmdCredit_Click(int) { editRecord(EditCommand::Credit, 0); }
void frm网店旺铺装修::cmdFavorites_Click(int) { editRecord(EditCommand::Favorites, 0); }
void frm网店旺铺装修::cmdEditTxt_Click(int index) { editRecord(EditCommand::Text, index); }
void frm网店旺铺装修::cmdEditIM_Click(int index) { editRecord(EditCommand::IM, index); }
void frm网店旺铺装修::cmdScrollPic_Click(int index) { editRecord(EditCommand::ScrollPic, index); }
void frm网店旺铺装修::cmdGoods_Click(int index) { editRecord(EditCommand::Goods, index); }
void frm网店旺铺装修::cmdLBT_Click(int index) { editRecord(EditCommand::Carousel, index); }
void frm网店旺铺装修::cmdEditDPBB_Click()
{
    editRecord(EditCommand::DPBB, 0);
    // The label is refreshed even when the dialog was cancelled; it then shows the same text.
    labDPBBText->setText(m.labels.labDPBB);
}

void frm网店旺铺装修::cmdEditXGBB_Click()
{
    editRecord(EditCommand::XGBB, 0);
    labXGBBText->setText(m.labels.labXGBB);
}

// Field 1 of the section's record holds the HTML. The editor gets the kind, the file and the HTML
// in items 0 to 2 and returns the edited HTML in item 2. The template, the panel's page file and
// the panel are updated, without a rebuild.
void frm网店旺铺装修::editInfoPage(const QString &section, const QString &kind, const QString &file,
                                 const QString &titleLine, platform::WebBrowser *panel)
{
    const core::ModulePlace place{section, QString(), 0};
    const std::optional<QString> old = workspace::presentRecord(m.mstrTemplate, place);
    if (!old) {
        message(workspace::blockMissingMessage());
        return;
    }
    gstrPagePara.ReDim(3);
    gstrPagePara(0) = kind;
    gstrPagePara(1) = file;
    gstrPagePara(2) = workspace::RecordField(*old, 1);
    gintDlgState = 0;
    platform::windows::Show(QStringLiteral("frm编辑网页"), platform::windows::modal);
    if (gintDlgState != 1)
        return;
    const QString html = gstrPagePara.value(2);
    m.mstrTemplate = core::PutModuleRecord(m.mstrTemplate, place, workspace::RecordWithField(*old, 1, html));
    m.mblnChanged = true; // an applied edit is a change the close question must know of
    // The panel's file is rewritten as a page with the given title line, so the refresh shows the
    // new HTML at once.
    workspace::WriteHtmlPage(file, workspace::ItemInfoPage(titleLine, html), false);
    panel->execCommand(QStringLiteral("Refresh"));
}

void frm网店旺铺装修::cmdEditBBInfo_Click()
{
    editInfoPage(QStringLiteral("HTML_GoodsText_Set"), QStringLiteral("1"),
                 core::paths::join(core::paths::userTempDir(gstrUserPath), QStringLiteral("bbinfo.html")),
                 QStringLiteral("<title>宝贝描述</title>"), webGoodsInfo);
}

void frm网店旺铺装修::cmdEditNote_Click()
{
    editInfoPage(QStringLiteral("HTML_BuyNote_Set"), QStringLiteral("2"),
                 core::paths::join(core::paths::userTempDir(gstrUserPath), QStringLiteral("buynote.html")),
                 QStringLiteral("<title>购买须知</title>"), webNote);
}

void frm网店旺铺装修::cmdEditPicTxt_Click(int index)
{
    const core::ModulePlace place{QStringLiteral("HTML_GoodsPic_Set"), QString(), 0};
    const std::optional<QString> old = workspace::presentRecord(m.mstrTemplate, place);
    if (!old) {
        message(workspace::blockMissingMessage());
        return;
    }
    gstrPagePara.ReDim(2);
    gstrPagePara(0) = QString::number(index);
    // The descriptions field is sent with its CR LF pairs removed, together with the slot number;
    // on acceptance the dialog's item 1 replaces the whole field.
    gstrPagePara(1) = workspace::RecordField(*old, 2).remove(QStringLiteral("\r\n"));
    gintDlgState = 0;
    platform::windows::Show(QStringLiteral("frm图片描述信息"), platform::windows::modal);
    if (gintDlgState != 1)
        return;
    m.mstrTemplate = core::PutModuleRecord(m.mstrTemplate, place, workspace::RecordWithField(*old, 2, gstrPagePara.value(1)));
    m.mblnChanged = true;
}

void frm网店旺铺装修::cmdBgsound_Click()
{
    // The music setting needs a loaded template; labOpenFlag is set to "1" by a successful load.
    if (m.labels.labOpenFlag == QStringLiteral("0")) {
        platform::MsgBox(workspace::needTemplateMessage(), platform::vbExclamation | platform::vbOKOnly, kTitle);
        return;
    }
    editRecord(EditCommand::Bgsound, 0);
}

// ---- code export -------------------------------------------------------------------------

namespace {

// One diagram of the chooser: the page's areas as labelled bands, top to bottom.
QPixmap areaDiagram(const QStringList &areas, const QList<int> &heights)
{
    // The areas are drawn as bands stacked from the top, each inset by 4 pixels. With heights 30,
    // 145 and 140, bands start at y 4, 34 and 179, and the last ends at 311 of the 315-pixel
    // picture. Each area needs a height; heights beyond the areas are ignored.
    QPixmap pix(190, 315);
    pix.fill(Qt::white);
    QPainter p(&pix);
    p.setPen(QColor(128, 128, 128));
    int top = 0;
    for (qsizetype i = 0; i < areas.size(); ++i) {
        const QRect band(4, top + 4, 181, heights[i] - 8);
        // Only a first band named as the sign area gets the blue tint; every other band is light
        // grey.
        p.fillRect(band, i == 0 && areas.size() > 0 && areas[0] == QStringLiteral("店铺招牌区") ? QColor(0xE0, 0xE8, 0xF8)
                                                                                               : QColor(0xF4, 0xF4, 0xF4));
        p.drawRect(band);
        p.drawText(band.adjusted(0, 4, 0, 0), Qt::AlignHCenter | Qt::AlignTop, areas[i]);
        top += heights[i];
    }
    return pix;
}

// 15 twips make a pixel and the division truncates: 4905 twips become 327 pixels.
QPoint fromTwips(const QPoint &twips) { return QPoint(twips.x() / 15, twips.y() / 15); }

} // namespace

void frm网店旺铺装修::buildChooser()
{
    // The note starts as chooserNote(2); cmdCopyCode_Click replaces it with the plan's text each
    // time the chooser opens.
    labAbout = new QLabel(workspace::chooserNote(2), picSelectCopyCode);
    labAbout->setGeometry(240 / 15, 210 / 15, 7560 / 15, 36);
    labAbout->setWordWrap(true);
    labAbout->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0)"));
    auto *close = new ClickImage(QStringLiteral("×关闭"), picSelectCopyCode);
    close->setGeometry(8295 / 15, 30 / 15, 40, 18);
    close->setCursor(Qt::PointingHandCursor);
    close->onClick = [this] { labClose_Click(); };
    labClose = close;
    // Diagrams 0 and 1 frame the custom areas under the sign; 2 and 3 the item-detail areas.
    const QStringList names[4] = {
        {QStringLiteral("店铺招牌区"), QStringLiteral("自定义区1"), QStringLiteral("自定义区2")},
        {QStringLiteral("店铺招牌区"), QStringLiteral("自定义区1"), QStringLiteral("自定义区2"), QStringLiteral("自定义区3")},
        {QStringLiteral("宝贝图片及详情区"), QStringLiteral("购物须知区")},
        {QStringLiteral("顶部区域"), QStringLiteral("宝贝图片及详情区"), QStringLiteral("购物须知区")},
    };
    const QList<int> heights[4] = {{30, 145, 140}, {30, 97, 97, 91}, {165, 150}, {62, 123, 130}};
    for (int k = 0; k < 4; ++k) {
        imgMB[k] = new QLabel(picSelectCopyCode);
        // All four diagrams share one place; cmdCopyCode_Click shows at most one of them.
        imgMB[k]->setGeometry(210 / 15, 780 / 15, 190, 315);
        imgMB[k]->setPixmap(areaDiagram(names[k], heights[k]));
        imgMB[k]->hide();
    }
    shaBox = new QFrame(picSelectCopyCode);
    shaBox->setGeometry(225 / 15, 1260 / 15, 2835 / 15, 4245 / 15);
    shaBox->setStyleSheet(QStringLiteral("border: 1px solid red; background: transparent"));
    // The red outline lets mouse events through, so the area buttons under it can still be
    // clicked.
    shaBox->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (int k = 0; k < 3; ++k) {
        cmdAreaCode[k] = new QPushButton(QStringLiteral("复制代码"), picSelectCopyCode);
        // The three area buttons have only a size here; each opening of the chooser moves them to
        // the plan's positions.
        cmdAreaCode[k]->resize(100, 25);
        cmdAreaCode[k]->hide();
        QObject::connect(cmdAreaCode[k], &QPushButton::clicked, this, [this, k] { guarded([this, k] { cmdAreaCode_Click(k); }); });
    }
    cmdAllCode = new QPushButton(QStringLiteral("复制整个模板代码"), picSelectCopyCode);
    cmdAllCode->setGeometry(4905 / 15, 2625 / 15, 140, 25);
    QObject::connect(cmdAllCode, &QPushButton::clicked, this, [this] { guarded([this] { cmdAllCode_Click(); }); });
}

bool frm网店旺铺装修::askPlatform()
{
    // True only when the code-choice window sets gintDlgState to 1.
    gintDlgState = 0;
    platform::windows::Show(QStringLiteral("frm代码选择"), platform::windows::modal);
    return gintDlgState == 1;
}

// Builds the page with labViewFlag "1", as cmdView_Click does, but a VbError is reported here and
// gives false instead of going on. The flag goes back to "0" in both cases.
bool frm网店旺铺装修::viewBuild()
{
    m.labels.labViewFlag = QStringLiteral("1");
    showBusy(10);
    try {
        buildPage(m.mstrTemplate);
    } catch (const platform::VbError &e) {
        m.labels.labViewFlag = QStringLiteral("0");
        reportBuildFailure(e);
        return false;
    }
    m.labels.labViewFlag = QStringLiteral("0");
    picLoading->hide();
    return true;
}

bool frm网店旺铺装修::copyOrReport(const std::optional<QString> &code)
{
    // A missing region leaves the clipboard untouched and reports the area as missing.
    if (!code) {
        message(workspace::areaMissingMessage());
        return false;
    }
    // The clipboard is cleared first, so it ends up holding only the copied code.
    platform::clipboard().clear();
    platform::clipboard().setText(*code);
    return true;
}

const QString &frm网店旺铺装修::chosenVariant(bool *market)
{
    // labCodeFor "1" selects the marketplace variant of the page code and is reset at once, so the
    // next copy uses the plain variant unless it is chosen again. The flag is also passed out to
    // callers that ask for it.
    const bool chosen = m.labels.labCodeFor == QStringLiteral("1");
    if (chosen)
        m.labels.labCodeFor = QStringLiteral("0"); // the marketplace answer serves this copy only
    if (market)
        *market = chosen;
    return chosen ? page.mstrTBPageCode : page.mstrPageCode;
}

void frm网店旺铺装修::showCodeHelp()
{
    platform::windows::Show(QStringLiteral("frm代码使用提示"), platform::windows::modal);
}

void frm网店旺铺装修::copyItemArea(workspace::ItemArea area)
{
    if (!askPlatform())
        return;
    // The areas are cut from a fresh view build, which holds the user's pictures and texts.
    if (m.labels.labAboutMe == QStringLiteral("2") && !viewBuild())
        return;
    if (copyOrReport(workspace::CutRegion(chosenVariant(), workspace::itemRegion(area))))
        showCodeHelp();
}

void frm网店旺铺装修::copyCustomArea(workspace::CustomKind kind, int index)
{
    if (!askPlatform())
        return;
    if (copyOrReport(workspace::CutRegion(chosenVariant(), workspace::customRegion(kind, index))))
        message(workspace::copiedMessageA());
}

void frm网店旺铺装修::cmdCopyTopCode_Click() { copyItemArea(workspace::ItemArea::Top); }
void frm网店旺铺装修::cmdCopyPicXQCode_Click() { copyItemArea(workspace::ItemArea::PicXQ); }
void frm网店旺铺装修::cmdCopyGMXZCode_Click() { copyItemArea(workspace::ItemArea::GMXZ); }
void frm网店旺铺装修::cmdGetCustomRightCode_Click(int index) { copyCustomArea(workspace::CustomKind::Right, index); }
void frm网店旺铺装修::cmdGetCustomLeftCode_Click(int index) { copyCustomArea(workspace::CustomKind::Left, index); }
void frm网店旺铺装修::cmdGetCustomW950Code_Click(int index) { copyCustomArea(workspace::CustomKind::W950, index); }

// The shop-edition area is cut from the chosen variant using the module counts. The marketplace
// variant is followed by the help window; the plain one by a copied message.
void frm网店旺铺装修::cmdGetWPCustomCode_Click(int index)
{
    if (!askPlatform())
        return;
    bool market = false;
    if (!copyOrReport(workspace::ShopEditionAreaCode(chosenVariant(&market), index, m.mintModuleCount)))
        return;
    if (market)
        showCodeHelp();
    else
        message(workspace::copiedMessageB());
}

void frm网店旺铺装修::cmdGetBBMBCode_Click()
{
    // The whole template is always copied from the plain variant, without the platform question.
    if (m.labels.labAboutMe == QStringLiteral("2") && !viewBuild())
        return;
    if (copyOrReport(workspace::WholeTemplateCode(page.mstrPageCode)))
        showCodeHelp();
}

void frm网店旺铺装修::cmdAllCode_Click() { cmdGetBBMBCode_Click(); }

void frm网店旺铺装修::labClose_Click() { picSelectCopyCode->hide(); }

void frm网店旺铺装修::cmdCopyCode_Click()
{
    if (m.labels.labOpenFlag == QStringLiteral("0"))
        return;
    // The button stays disabled while the command runs; Enable's destructor enables it again on
    // every return path, including an exception.
    cmdCopyCode->setEnabled(false);
    struct Enable {
        QPushButton *b;
        ~Enable() { b->setEnabled(true); }
    } enable{cmdCopyCode};
    for (QLabel *d : imgMB)
        d->hide();
    for (QPushButton *b : cmdAreaCode)
        b->hide();
    // PlanChooser decides from labAboutMe and the counts: copy shop-edition area 0 at once, copy
    // the whole template at once, or open the chooser with a diagram, button positions in twips,
    // the whole-code button, the outline and a note.
    const workspace::ChooserPlan plan = workspace::PlanChooser(m.labels.labAboutMe, m.mintModuleCount);
    if (plan.action == workspace::ChooserPlan::Action::CopyShopEditionArea0) {
        cmdGetWPCustomCode_Click(0);
        return;
    }
    if (plan.action == workspace::ChooserPlan::Action::CopyWhole) {
        cmdGetBBMBCode_Click();
        return;
    }
    if (plan.diagram >= 0)
        imgMB[plan.diagram]->show();
    for (int k = 0; k < 3; ++k) {
        if (!plan.buttons[k])
            continue;
        cmdAreaCode[k]->move(fromTwips(*plan.buttons[k]));
        cmdAreaCode[k]->show();
        cmdAreaCode[k]->raise();
    }
    cmdAllCode->setVisible(plan.allCode);
    shaBox->setVisible(plan.outline);
    shaBox->raise();
    labAbout->setText(plan.about);
    // The chooser is centred horizontally, 132 pixels from the top, just below the toolbar.
    picSelectCopyCode->move((width() - picSelectCopyCode->width()) / 2, 132);
    picSelectCopyCode->show();
    picSelectCopyCode->raise();
}

void frm网店旺铺装修::cmdAreaCode_Click(int index)
{
    // AreaButtonCommand maps the button's index to a copy command; for the shop-edition area the
    // same index selects the area.
    switch (workspace::AreaButtonCommand(m.labels.labAboutMe, m.mintModuleCount, index)) {
    case workspace::AreaCommand::ShopEditionArea: cmdGetWPCustomCode_Click(index); break;
    case workspace::AreaCommand::Top: cmdCopyTopCode_Click(); break;
    case workspace::AreaCommand::PicXQ: cmdCopyPicXQCode_Click(); break;
    case workspace::AreaCommand::GMXZ: cmdCopyGMXZCode_Click(); break;
    case workspace::AreaCommand::None: break;
    }
}

void frm网店旺铺装修::optWPVer_Click(int index)
{
    // Clicks made before Form_Load finishes are ignored.
    if (!mblnFormLoaded)
        return;
    try {
        const bool earlier = index == 1;
        // Option 1 writes "0" to user setting 82; option 0 writes "1".
        core::SetUserSetting(82, earlier ? QStringLiteral("0") : QStringLiteral("1"));
        const std::pair<ButtonArray *, const StrArray *> kinds[] = {
            {&cmdGetCustomRightCode, &page.mstrCustomRightButPos},
            {&cmdGetCustomLeftCode, &page.mstrCustomLeftButPos},
            {&cmdGetCustomW950Code, &page.mstrCustomW950ButPos},
            {&cmdGetWPCustomCode, &page.mstrCustomWPButPos},
        };
        // With option 1 the right, left and W950 copy buttons are shown and the shop-edition ones
        // hidden. With option 0 the first three are hidden and the shop-edition buttons are
        // skipped, so they keep their state. Buttons are changed only for rows below both the
        // table's upper bound and the array's size.
        for (const auto &[array, table] : kinds) {
            const bool wp = array == &cmdGetWPCustomCode;
            if (!earlier && wp)
                continue;
            // An unallocated table counts as no rows.
            const qsizetype rows = table->isAllocated() ? table->UBound(1) : 0;
            for (qsizetype i = 0; i < rows && i < qsizetype(array->size()); ++i)
                (*array)[i]->setVisible(earlier && !wp);
        }
    } catch (const platform::VbError &) {
        // a kind the last build did not place has no buttons
    }
}

// ---- item pictures -----------------------------------------------------------------------

void frm网店旺铺装修::refreshPane(int slot, const QString &address, const QString &width, const QString &height)
{
    // PaneFit gives the fitted size of the picture; when it gives none, the size is passed as
    // empty strings.
    const std::optional<workspace::PaneSize> size = workspace::PaneFit(width, height);
    // Each slot has its own view file, picview0.html to picview7.html in the user's temp folder,
    // written with a 100 by 100 box and then loaded into the slot's pane.
    const QString file = core::paths::join(core::paths::userTempDir(gstrUserPath),
                                           QStringLiteral("picview") + QString::number(slot) + QStringLiteral(".html"));
    core::WritePicViewPage(address, QStringLiteral("100"), QStringLiteral("100"), size ? size->width : QString(),
                           size ? size->height : QString(), QString(), file);
    webBBPic[slot]->navigate(file);
    webBBPic[slot]->execCommand(QStringLiteral("Refresh"));
}

void frm网店旺铺装修::cmdInputBBPic_Click(int index)
{
    // The picture-space window, in mode "1" with state 3, returns the chosen picture's address,
    // width, height and description in items 1 to 4 and sets gintDlgState to 1.
    gstrSpacePara.ReDim(6);
    gstrSpacePara(0) = QStringLiteral("1");
    gintDlgState = 3;
    platform::windows::Show(QStringLiteral("frmMyUploadFiles"), platform::windows::modal);
    if (gintDlgState != 1)
        return;
    const std::optional<QStringList> f = workspace::GoodsPicFields(m.mstrTemplate);
    if (!f) {
        message(workspace::blockMissingMessage());
        return;
    }
    // The three lists are written together: addresses in field 1, sizes as "width,height" in field
    // 3 (400 and 300 give "400,300"), descriptions in field 2. The slot number selects the item in
    // each list.
    m.mstrTemplate = workspace::WithGoodsPicFields(
        m.mstrTemplate,
        {{1, workspace::WithListItem(f->value(1), index, gstrSpacePara.value(1))},
         {3, workspace::WithListItem(f->value(3), index, gstrSpacePara.value(2) + QStringLiteral(",") + gstrSpacePara.value(3))},
         {2, workspace::WithListItem(f->value(2), index, gstrSpacePara.value(4))}});
    m.mblnChanged = true;
    refreshPane(index, core::ThumbnailAddress(gstrSpacePara.value(1)), gstrSpacePara.value(2), gstrSpacePara.value(3));
}

// The upload window gets the whole address, size and description lists and returns all three,
// replacing the fields wholesale.
void frm网店旺铺装修::cmdUploadBBPic_Click(int index)
{
    const std::optional<QStringList> f = workspace::GoodsPicFields(m.mstrTemplate);
    if (!f) {
        message(workspace::blockMissingMessage());
        return;
    }
    gstrPagePara.ReDim(3);
    gstrPagePara(0) = QString::number(index);
    gstrPagePara(1) = f->value(1);
    gstrPagePara(2) = f->value(3);
    gstrPagePara(3) = f->value(2);
    gintDlgState = 0;
    platform::windows::Show(QStringLiteral("frm上传宝贝图片"), platform::windows::modal);
    if (gintDlgState != 1)
        return;
    m.mstrTemplate = workspace::WithGoodsPicFields(
        m.mstrTemplate, {{1, gstrPagePara.value(1)}, {3, gstrPagePara.value(2)}, {2, gstrPagePara.value(3)}});
    m.mblnChanged = true;
    const QString address = workspace::ListItems(gstrPagePara.value(1)).value(index);
    // The slot's size item is split at the comma; a height is used only when there are exactly two
    // parts, so "400" gives width 400 and no height.
    const QStringList wh = workspace::ListItems(gstrPagePara.value(2)).value(index).split(QLatin1Char(','));
    refreshPane(index, core::ThumbnailAddress(address), wh.value(0), wh.size() == 2 ? wh.value(1) : QString());
}

void frm网店旺铺装修::cmdRemoveBBPic_Click(int index)
{
    if (platform::MsgBox(workspace::removePictureQuestion(), platform::vbQuestion | platform::vbYesNo, kTitle) !=
        platform::vbYes)
        return;
    const std::optional<QStringList> f = workspace::GoodsPicFields(m.mstrTemplate);
    if (!f) {
        message(workspace::blockMissingMessage());
        return;
    }
    // All three list items of the slot are emptied, and the pane is drawn with no picture.
    m.mstrTemplate = workspace::WithGoodsPicFields(m.mstrTemplate, {{1, workspace::WithListItem(f->value(1), index, QString())},
                                                                    {3, workspace::WithListItem(f->value(3), index, QString())},
                                                                    {2, workspace::WithListItem(f->value(2), index, QString())}});
    m.mblnChanged = true;
    refreshPane(index, QString(), QString(), QString());
}

void frm网店旺铺装修::cmdInputBB_Click()
{
    // Two windows in turn: the product chooser, whose item 0 is "1" on acceptance, and then the
    // information reader. Item 0 is reset to "0" in between, so the second "1" is the reader's own
    // answer.
    gstrInputPara.ReDim(6);
    gstrInputPara(0) = QStringLiteral("0");
    platform::windows::Show(QStringLiteral("frm导入淘宝店铺商品"), platform::windows::modal);
    if (gstrInputPara.value(0) != QStringLiteral("1"))
        return;
    gstrInputPara(0) = QStringLiteral("0");
    m.labels.labEditBBMBName = gstrInputPara.value(1);
    m.labels.labEditBBURL = gstrInputPara.value(3);
    m.labels.labEditBBPicURL = gstrInputPara.value(4);
    platform::windows::Show(QStringLiteral("frm读取宝贝信息"), platform::windows::modal);
    repaint();
    if (gstrInputPara.value(0) != QStringLiteral("1"))
        return;
    // The reader's rows 0 to n - 1 are used, with n the upper bound of gstrImgPara; an unallocated
    // array gives no rows.
    const qsizetype n = gstrImgPara.isAllocated() ? gstrImgPara.UBound(1) : 0;
    try {
        const std::optional<QStringList> f = workspace::GoodsPicFields(m.mstrTemplate);
        if (f) {
            // The current lists are merged with the reader's rows; a VbError there skips the merge
            // and leaves the template and the change flag as they were.
            const workspace::ImportedLists lists = workspace::ImportLists(*f, gstrImgPara, n);
            m.mstrTemplate = workspace::WithGoodsPicFields(
                m.mstrTemplate, {{1, lists.addresses}, {3, lists.sizes}, {2, lists.descriptions}});
            m.mblnChanged = true;
        }
    } catch (const platform::VbError &) {
        // a step that fails after the reader is skipped
    }
    // Each of the picture slots is redrawn: slots below n show the reader's row (address, width,
    // height) and the rest are cleared. A failure in one slot does not stop the others.
    for (int i = 0; i < workspace::kPictureSlots; ++i) {
        try {
            if (i < n)
                refreshPane(i, gstrImgPara(i, 0), gstrImgPara(i, 1), gstrImgPara(i, 2));
            else
                refreshPane(i, QString(), QString(), QString());
        } catch (const platform::VbError &) {
        }
    }
    // The completion message is shown whether or not the merge and the panes succeeded.
    message(workspace::importDoneMessage());
}
