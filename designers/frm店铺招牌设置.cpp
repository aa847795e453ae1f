/*
 * Runs the shop-sign designer window. Form_Load reads a sign record from the dialog parameters
 * into rec, fills the controls from it, and shows two browser previews: the full sign and its text
 * layer. Every edit handler writes into rec and then asks for a rebuild. mblnSignLoaded stays
 * false while Form_Load fills the controls, so the handlers those fills raise return early; a
 * rebuild asked for while a browser is still loading sets a pending flag and runs on that
 * browser's documentComplete. Picture slots, material pickers and the picture space change record
 * entries and mark or clear pending uploads, while copy, save and return bake the sign picture,
 * upload it and write the record text back into gstrDlgPara.
 */
#include "designers/frm店铺招牌设置.h"

#include "core/dibsection.h"
#include "core/fileio.h"
#include "core/picturefile.h"
#include "core/jpegwriter.h"
#include "core/globals.h"
#include "core/shopdata.h"
#include "core/pagefuncs.h"
#include "core/paths.h"
#include "core/recordtext.h"
#include "core/utilities.h"
#include "core/vb.h"
#include "core/workspacefields.h"
#include "core/signfields.h"
#include "core/userinput.h"
#include "designers/signcode.h"
#include "designers/signslots.h"
#include "designers/signupload.h"
#include "designers/signedit.h"
#include "designers/signrules.h"
#include "page_parser/market.h"
#include "platform/windows.h"
#include "designers/designercontrols.h"
#include "designers/effects.h"
#include "designers/hosts.h"
#include "platform/error.h"
#include "platform/gbk.h"
#include "platform/gui/browser.h"
#include "platform/gui/pagesnapshot.h"
#include "platform/picture.h"
#include "platform/services.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <cmath>
#include <functional>
#include <optional>
#include <tuple>

using designers::caption;
using designers::crLfText;
using designers::entry;
using designers::onFocusOut;
using designers::place;
using designers::setSwatch;
using designers::setSwatchColour;
using designers::swatchColour;

namespace {

// Index 0 of every option pair carries kShow and index 1 kHide; that index is what the option
// handlers receive.
const QString kShow = QStringLiteral("显示");
const QString kHide = QStringLiteral("不显示");
// Title the favourites panel takes when the sign code lacks the favourites marker or all optional
// features are off.
const QString kFavouritesUnsupported = QStringLiteral("收藏本店代码(此模板的店铺招牌不支持收藏本店代码)");

// The text of a list entry, when the list has it.
std::optional<QString> at(const QStringList &list, qsizetype i)
{
    // Negative and past-the-end indexes give no value, so callers can tell a missing entry from an
    // empty one; a list of five entries asked for entry 8 gives nullopt, and the control keeps its
    // built value.
    if (i < 0 || i >= list.size())
        return std::nullopt;
    return list[i];
}

// A text as the nearest whole number (halves to the even one), when it is numeric.
std::optional<qint64> whole(const QString &s)
{
    // Non-numeric text gives no value instead of a number, so callers leave their control
    // unchanged.
    if (!vb::IsNumeric(s))
        return std::nullopt;
    // Halves round to the even neighbour: "2.5" gives 2, "3.5" gives 4, "-0.5" gives 0.
    const double v = vb::RoundHalfEven(vb::Val(vb::Trim(s)));
    // Infinite, NaN and huge values are refused; 9.0e15 lies below 2^53, so every accepted value
    // is a whole number a double holds exactly and that fits a qint64.
    if (!std::isfinite(v) || std::fabs(v) > 9.0e15)
        return std::nullopt;
    return qint64(v);
}

// An option pair "显示" / "不显示" in its own exclusive group.
std::array<QRadioButton *, 2> optionPair(QWidget *parent, int x, int y)
{
    std::array<QRadioButton *, 2> pair{place(new QRadioButton(kShow, parent), x, y, 60, 20),
                                       place(new QRadioButton(kHide, parent), x + 62, y, 70, 20)};
    // Each pair gets its own group, parented to the panel so it lives as long as the buttons; the
    // group ids 0 and 1 equal the array indexes.
    auto *group = new QButtonGroup(parent);
    group->addButton(pair[0], 0);
    group->addButton(pair[1], 1);
    return pair;
}

// The controls of one picture slot: its path box with the browse command, the material
// library and picture-space commands, and the command that restores the template's picture.
struct PictureSlot {
    QLineEdit *path;
    QPushButton *browse, *library, *import, *restore;
};

// Builds one slot's controls below the given top, with the two command rows 29 and 57 pixels
// lower; only the restore button's caption and width differ between slots.
PictureSlot pictureSlot(QWidget *parent, int top, const QString &restoreCaption, int restoreWidth)
{
    PictureSlot p;
    p.path = place(new QLineEdit(parent), 10, top, 140, 22);
    p.browse = place(new QPushButton(QStringLiteral("&S.浏览..."), parent), 155, top - 1, 80, 24);
    p.library = place(new QPushButton(QStringLiteral("从素材库中选择"), parent), 10, top + 29, 110, 24);
    p.import = place(new QPushButton(QStringLiteral("导入"), parent), 125, top + 29, 55, 24);
    p.restore = place(new QPushButton(restoreCaption, parent), 10, top + 57, restoreWidth, 24);
    return p;
}

} // namespace

// Controls are built before any handler is connected, so the values set while building raise no
// handler.
frm店铺招牌设置::frm店铺招牌设置()
{
    buildControls();
    connectHandlers();
    // Binds a core text field to a hidden label, so other windows that read or write that field
    // reach the label's text.
    const auto bindLabel = [](core::TextField &f, QLabel *l) {
        f.bind([l] { return l->text(); }, [l](const QString &v) { l->setText(v); });
    };
    bindLabel(core::signdesigner::labSCURL, labSCURL);
    bindLabel(core::signdesigner::labBackPicURL, labBackPicURL);
}

frm店铺招牌设置::~frm店铺招牌设置()
{
    // The bindings to the hidden labels are dropped here, before the base destructor deletes the
    // labels they point at.
    core::signdesigner::unbindAll();
    // The material pickers stay loaded while the designer lives; they go with it.
    for (const char16_t *picker : {u"frm素材", u"frm素材1", u"frm素材2"}) {
        const QString name = QString::fromUtf16(picker);
        if (platform::windows::exists(name))
            platform::windows::Unload(name);
    }
}

void frm店铺招牌设置::buildControls()
{
    setWindowTitle(QStringLiteral("店铺招牌设置"));
    // Every control has a fixed pixel place, so the window keeps one fixed size.
    setFixedSize(1000, 725);

    // ---- preview area ----
    picView = place(new QFrame(this), 5, 5, 990, 200);
    // The object-name selector keeps the grey background on picView alone instead of passing it
    // down to its child frames.
    picView->setStyleSheet(QStringLiteral("QFrame#picView { background-color: #808080; }"));
    picView->setObjectName(QStringLiteral("picView"));
    // picSign1 holds the text-layer browser and picSign the full preview; picSign is created
    // later, so it lies on top, and the text layer sits hidden under the preview in the same
    // place.
    picSign1 = place(new QFrame(picView), 20, 10, 950, 150);
    // Each browser starts 2 pixels up and left of its frame and is larger than it, so the frame
    // clips its edges; Form_Load resizes both browsers to the record's sign size plus 50.
    webPic1 = place(new platform::WebBrowser(picSign1), -2, -2, 1000, 200);
    picSign = place(new QFrame(picView), 20, 10, 950, 150);
    webPic = place(new platform::WebBrowser(picSign), -2, -2, 1000, 200);
    // Orange bar under the sign standing for the marketplace's 30-pixel navigation bar;
    // optHMode_Click shows or hides it.
    picTBDH = place(new QFrame(picView), 20, 160, 950, 30);
    picTBDH->setStyleSheet(QStringLiteral("background-color: #FF6600;"));
    labTBDHNote = caption(picTBDH, QStringLiteral("淘宝导航条，高度30像素。"), 10, 5, 300, 20);
    // Two red guide lines per text group: picViewLineS follows the top margin and picViewLineZ the
    // left margin, both hidden until chkShowViewLine_Click places them.
    for (int i = 0; i < 2; ++i) {
        picViewLineS[i] = place(new QFrame(picView), 0, 0, 990, 1);
        picViewLineZ[i] = place(new QFrame(picView), 0, 0, 1, 200);
        for (QFrame *f : {picViewLineS[i], picViewLineZ[i]}) {
            f->setStyleSheet(QStringLiteral("background-color: #FF0000;"));
            f->hide();
        }
    }
    imgPicHW = place(new QLabel(picView), 0, 0, 1, 1);
    imgPicHW->hide();

    // Hidden labels carry the sign's width and height as text; textInput reads them, and Form_Load
    // overwrites the 950 and 150 start values from the record.
    labW = new QLabel(QStringLiteral("950"), this);
    labH = new QLabel(QStringLiteral("150"), this);
    // labSCURL and labBackPicURL are hidden exchange slots for the material pickers, reached
    // through the core fields bound in the constructor.
    labSCURL = new QLabel(this);
    labBackPicURL = new QLabel(this);
    for (QLabel *hidden : {labW, labH, labSCURL, labBackPicURL})
        hidden->hide();

    // ---- the two text groups ----
    const QStringList sizes{"8", "9", "10", "11", "12", "13", "14", "15", "16", "18", "20", "22",
                            "24", "26", "28", "36", "42", "48", "54", "60", "66", "72", "78"};
    // Frame1 holds 0 and 1 for the text groups, 2 background animation, 3 foreground animation, 4
    // search box, 5 marquee and 6 favourites; disableAllFeatures and detectFeatures rely on these
    // indexes.
    Frame1.resize(7);
    for (int i = 0; i < 2; ++i) {
        // Group 0 edits the shop name and group 1 the subtitle; the second group sits 335 pixels
        // to the right.
        QGroupBox *f = Frame1[i] = place(new QGroupBox(i == 0 ? QStringLiteral("店铺名称设置") : QStringLiteral("副标题设置"), this),
                                         5 + i * 335, 210, 330, 250);
        txtTxt[i] = place(new QPlainTextEdit(f), 10, 20, 200, 55);
        caption(f, QStringLiteral("可输入多行，"), 215, 22, 100);
        caption(f, QStringLiteral("回车换行。"), 215, 42, 100);
        caption(f, QStringLiteral("上边距"), 10, 82, 45);
        txtBJS[i] = place(new QLineEdit(QStringLiteral("0"), f), 55, 82, 50, 20);
        caption(f, QStringLiteral("左边距"), 115, 82, 45);
        txtBJZ[i] = place(new QLineEdit(QStringLiteral("0"), f), 160, 82, 50, 20);
        chkShowViewLine[i] = place(new QCheckBox(QStringLiteral("显示参考线"), f), 220, 82, 100, 20);
        caption(f, QStringLiteral("字体"), 10, 108, 30);
        cobFont[i] = place(new QComboBox(f), 40, 108, 150, 22);
        caption(f, QStringLiteral("字号"), 200, 108, 30);
        cobFontSize[i] = place(new QComboBox(f), 230, 108, 60, 22);
        cobFontSize[i]->setEditable(true);
        cobFontSize[i]->addItems(sizes);
        cobFontSize[i]->setCurrentText(QStringLiteral("16"));
        cmdSetFontColor[i] = place(new QPushButton(QStringLiteral("字体颜色"), f), 10, 136, 70, 24);
        labFontColor[i] = place(new QLabel(f), 85, 138, 20, 20);
        labColor[i] = caption(f, QString(), 110, 138, 70);
        cmdSetBackColor[i] = place(new QPushButton(QStringLiteral("背景颜色"), f), 10, 164, 70, 24);
        labFontBackColor[i] = place(new QLabel(f), 85, 166, 20, 20);
        labColorB[i] = caption(f, QString(), 110, 166, 70);
        cheBackStyle[i] = place(new QCheckBox(QStringLiteral("无背景色"), f), 185, 166, 90, 20);
        // The font swatch starts black and the background swatch empty until fillTextGroup copies
        // the record's colours.
        setSwatch(labFontColor[i], QStringLiteral("#000000"));
        setSwatch(labFontBackColor[i], QString());
        caption(f, QStringLiteral("字形"), 10, 194, 30);
        cobFontType[i] = place(new QComboBox(f), 40, 194, 80, 22);
        // The entry order gives the index stored as the font type, 0 for regular up to 3 for bold
        // italic.
        cobFontType[i]->addItems({QStringLiteral("常规"), QStringLiteral("斜体"), QStringLiteral("粗体"), QStringLiteral("粗斜体")});
        cheUnderline[i] = place(new QCheckBox(QStringLiteral("下划线"), f), 130, 194, 80, 20);
        cheStrikethru[i] = place(new QCheckBox(QStringLiteral("删除线"), f), 215, 194, 80, 20);
        caption(f, QStringLiteral("艺术字"), 10, 222, 45);
        cobTX1[i] = place(new QComboBox(f), 55, 222, 90, 22);
        // The selected index is stored as the effect; IsArtEffect decides which indexes force a
        // background colour.
        cobTX1[i]->addItems({QStringLiteral("无"), QStringLiteral("艺术字1"), QStringLiteral("艺术字2")});
    }

    // ---- official site ----
    fraSite = place(new QGroupBox(QStringLiteral("官方网站网址设置"), this), 675, 210, 320, 120);
    // Its check state, the partial state included, is what the record keeps as the site option
    // (see checkValue).
    cheSiteURL = place(new QCheckBox(QStringLiteral("不显示官网网址"), fraSite), 10, 20, 150, 20);
    caption(fraSite, QStringLiteral("官网网址"), 10, 45, 60);
    txtSiteURL = place(new QLineEdit(fraSite), 70, 45, 240, 20);
    // Form_Load hides this label and the create command when the user info already has a site
    // address.
    Label3 = caption(fraSite, QStringLiteral("您还没有独立的官方网站？点击此按钮创建一个吧->"), 10, 72, 300, 18);
    cmdCreateSite = place(new QPushButton(QStringLiteral("&C.创建我的官方网站"), fraSite), 160, 92, 150, 24);

    // ---- favourites ----
    Frame1[6] = place(new QGroupBox(QStringLiteral("收藏本店设置"), this), 675, 335, 320, 125);
    // optFavorites[0] shows the favourites code and [1] hides it; the choice goes to entry 6 of
    // mstrSignPicture.
    optFavorites = optionPair(Frame1[6], 10, 22);
    txtFavoritesCode = place(new QLineEdit(Frame1[6]), 10, 50, 300, 20);

    // ---- background picture ----
    fraBackPic = place(new QGroupBox(QStringLiteral("背景图设置"), this), 5, 465, 245, 170);
    caption(fraBackPic, QStringLiteral("从我的电脑中选择图片："), 10, 20, 200);
    const PictureSlot back = pictureSlot(fraBackPic, 42, QStringLiteral("恢复模板默认背景图"), 150);
    // std::tie copies the slot's pointers into the named members the handlers use.
    std::tie(txtBJ, cmdSearchBJ, CmdBJSC, cmdInputBJ, cmdDefault) =
        std::tuple(back.path, back.browse, back.library, back.import, back.restore);
    cmdInputBJ->setToolTip(QStringLiteral("从已经上传到Kestrune图片空间的图片中导入图片。"));
    // Form_Load rewrites this text with the record's sign size.
    labSizeInfo = caption(fraBackPic, QStringLiteral("图片大小：950×150(像素)"), 10, 135, 220);

    // ---- background animation ----
    Frame1[2] = place(new QGroupBox(QStringLiteral("背景动画设置"), this), 255, 465, 245, 170);
    optBackGif = optionPair(Frame1[2], 10, 20);
    const PictureSlot backAnim = pictureSlot(Frame1[2], 45, QStringLiteral("恢复模板默认图片"), 150);
    std::tie(txtBJDH, cmdSearchBJDH, cmdBJDHSC, cmdInputBJDH, cmdDefaultBJDH) =
        std::tuple(backAnim.path, backAnim.browse, backAnim.library, backAnim.import, backAnim.restore);

    // ---- foreground animations ----
    Frame1[3] = place(new QGroupBox(QStringLiteral("前景动画设置"), this), 505, 465, 245, 170);
    caption(Frame1[3], QStringLiteral("动画"), 10, 20, 30);
    // Filled by detectFeatures with one entry per foreground-animation marker; its current index
    // selects the row of mstrForeAnim.
    cobDH = place(new QComboBox(Frame1[3]), 40, 20, 80, 22);
    optTopGif = optionPair(Frame1[3], 125, 20);
    const PictureSlot foreAnim = pictureSlot(Frame1[3], 47, QStringLiteral("恢复模板默认图片"), 125);
    std::tie(txtQJDH, cmdSearchQJDH, cmdQJDHSC, cmdInputQJDH, cmdDefaultQJDH) =
        std::tuple(foreAnim.path, foreAnim.browse, foreAnim.library, foreAnim.import, foreAnim.restore);
    caption(Frame1[3], QStringLiteral("链接"), 10, 134, 30);
    txtDHLink = place(new QLineEdit(Frame1[3]), 40, 134, 80, 22);
    picViewGif = place(new QFrame(Frame1[3]), 140, 101, 100, 68); // below the import button
    picViewGif->setStyleSheet(QStringLiteral("background-color: #EBE9EE;"));
    // The animation page is written for a 150×68 area, and the browser overhangs the 100×68 frame,
    // which clips it.
    webGif = place(new platform::WebBrowser(picViewGif), -2, -2, 154, 72);

    // ---- search box ----
    Frame1[4] = place(new QGroupBox(QStringLiteral("搜索框设置"), this), 755, 465, 240, 170);
    optSearch = optionPair(Frame1[4], 10, 20);
    caption(Frame1[4], QStringLiteral("上边距"), 10, 45, 45);
    txtBJH = place(new QLineEdit(Frame1[4]), 55, 45, 50, 20);
    // The range labels show these defaults until detectFeatures writes the record's own limits.
    labBJH = caption(Frame1[4], QStringLiteral("(0≤范围≤98)"), 110, 45, 120);
    caption(Frame1[4], QStringLiteral("左边距"), 10, 70, 45);
    txtBJW = place(new QLineEdit(Frame1[4]), 55, 70, 50, 20);
    labBJW = caption(Frame1[4], QStringLiteral("(0≤范围≤770)"), 110, 70, 120);
    caption(Frame1[4], QStringLiteral("默认搜索关键词"), 10, 95, 100);
    txtKeyTxt = place(new QLineEdit(Frame1[4]), 110, 95, 120, 20);
    caption(Frame1[4], QStringLiteral("搜索的店铺网址"), 10, 120, 100);
    txtShopURL = place(new QLineEdit(Frame1[4]), 10, 140, 220, 20);

    // ---- marquee ----
    Frame1[5] = place(new QGroupBox(QStringLiteral("滚动文字设置"), this), 5, 640, 495, 80);
    optTxt = optionPair(Frame1[5], 10, 20);
    caption(Frame1[5], QStringLiteral("滚动文字"), 150, 20, 60);
    txtRoll = place(new QLineEdit(Frame1[5]), 210, 20, 275, 20);
    caption(Frame1[5], QStringLiteral("滚动速度"), 10, 50, 60);
    cobSpeed = place(new QComboBox(Frame1[5]), 70, 50, 60, 22);
    // Speeds 1 to 10 sit at indexes 0 to 9, so a stored speed s selects index s - 1.
    for (int s = 1; s <= 10; ++s)
        cobSpeed->addItem(QString::number(s));
    cmdSetRollFontColor = place(new QPushButton(QStringLiteral("字体颜色"), Frame1[5]), 150, 48, 70, 24);
    labRollFontColor = place(new QLabel(Frame1[5]), 225, 50, 20, 20);
    setSwatch(labRollFontColor, QStringLiteral("#FF0000"));

    // ---- the notes over unsupported panels ----
    const QStringList notes{QStringLiteral("此模板不支持背景动画功能。"), QStringLiteral("此模板不支持前景动画功能。"),
                            QStringLiteral("此模板不支持滚动文字功能。"), QStringLiteral("此模板不支持搜索框功能。")};
    // The frames are listed so picNonsupport gets 0 background animation, 1 foreground animation,
    // 2 marquee and 3 search box, the indexes detectFeatures shows.
    QGroupBox *noteFrames[] = {Frame1[2], Frame1[3], Frame1[5], Frame1[4]};
    for (int n = 0; n < 4; ++n) {
        // Each note is a child of its panel, stays hidden unless the template lacks that feature,
        // and is sized in Form_Load to cover the panel.
        auto *note = new QLabel(notes[n], noteFrames[n]);
        note->setStyleSheet(QStringLiteral("color: #FF0000; background-color: #FFFFE1; border: 1px solid #808080;"));
        note->setAlignment(Qt::AlignCenter);
        note->hide();
        picNonsupport.push_back(note);
    }

    // ---- height mode and commands ----
    optHMode = {place(new QRadioButton(QStringLiteral("高度150模式"), this), 510, 641, 110, 20),
                place(new QRadioButton(QStringLiteral("高度120模式"), this), 510, 661, 110, 20)};
    auto *heightGroup = new QButtonGroup(this);
    heightGroup->addButton(optHMode[0], 0);
    heightGroup->addButton(optHMode[1], 1);
    optHMode[1]->setChecked(true);
    Label13 = caption(this, QStringLiteral("注：此处为淘宝的导航条，在上传店铺招牌时把高度设置为120会出现，设置为150会消失。"), 510, 686, 485, 34);
    Label13->setWordWrap(true);
    Shape1 = place(new QFrame(this), 625, 638, 370, 46);
    Shape1->setFrameShape(QFrame::Box);
    cmdCopyCode = place(new QPushButton(QStringLiteral("复制代码"), this), 630, 642, 85, 38);
    cmdCopyCode->setToolTip(QStringLiteral("复制店铺招牌代码"));
    cmdOK = place(new QPushButton(QStringLiteral("保存模板"), this), 720, 642, 85, 38);
    cmdOK->setToolTip(QStringLiteral("把模板保存起来，以便下次修改使用。"));
    cmdHowtoupload = place(new QPushButton(QStringLiteral("如何上传"), this), 810, 642, 85, 38);
    cmdQuit = place(new QPushButton(QStringLiteral("返回"), this), 900, 642, 90, 38);
    cmdQuit->setToolTip(QStringLiteral("返回到模板设计界面，对店铺招牌所做的修改也一同带回。"));

    // ---- busy panel ----
    picNetToService = place(new QFrame(this), 350, 300, 300, 60);
    picNetToService->setStyleSheet(QStringLiteral("background-color: #FFFFE1; border: 1px solid #808080;"));
    labStatus = caption(picNetToService, QStringLiteral("正在处理数据，请您稍候..."), 10, 20, 280);
    labStatus->setAlignment(Qt::AlignCenter);
    picNetToService->hide();

    // The browsers draw the effect wrappers' shadow and glow, which the engine's style rules
    // do not know.
    for (platform::WebBrowser *w : {webPic, webPic1})
        designers::drawTextEffects(w);
    // A build that waited for a load runs when it has ended.
    connect(webPic, &platform::WebBrowser::documentComplete, this, [this] {
        if (mPreviewPending)
            writePreviewPage();
    });
    // The same for the text layer, whose flag BuildSignTextPage sets.
    connect(webPic1, &platform::WebBrowser::documentComplete, this, [this] {
        if (mTextPending)
            writeTextPage();
    });
}

// All three pages live in the user's temp directory and are rewritten on each build; the browsers
// load them from there.
QString frm店铺招牌设置::previewPagePath()
{
    return core::paths::join(core::paths::userTempDir(gstrUserPath), QStringLiteral("picview.html"));
}

QString frm店铺招牌设置::textPagePath()
{
    return core::paths::join(core::paths::userTempDir(gstrUserPath), QStringLiteral("picview1.html"));
}

QString frm店铺招牌设置::animationPagePath()
{
    return core::paths::join(core::paths::userTempDir(gstrUserPath), QStringLiteral("pic.html"));
}

// Also the message shown when the sign picture cannot be baked.
QString frm店铺招牌设置::badRecordMessage() { return QStringLiteral("遇到意外错误！"); }

QString frm店铺招牌设置::siteAddress() const
{
    // The address comes from column 12 of the user info and the user's domain; Form_Load uses the
    // same column to hide the create-site command.
    return designers::SignSiteAddress(gstrUserInfo.value(0, 12), gstrDomain);
}

void frm店铺招牌设置::Form_Load()
{
    // Stays false until the controls are filled, so every guarded handler raised by the setText
    // and setChecked calls below returns without touching the record.
    mblnSignLoaded = false;
    if (!gblnSmallScreen) {
        const platform::ScreenMetrics m = platform::screen().metrics();
        // Centred horizontally; vertically the window sits 225 twips above centre, which is 15
        // pixels higher at 15 twips per pixel.
        move((m.widthPx - width()) / 2, (m.heightPx - height()) / 2 - 225 / platform::twipsPerPixel);
    } else {
        setWindowState(Qt::WindowMaximized);
    }

    // The record text is entry 1 of gstrDlgPara; writeRecordBack puts the edited record back into
    // the same entry.
    auto read = designers::ReadSignRecord(gstrDlgPara.value(1));
    if (!read) {
        // The record cannot be opened: say so and close; the workspace keeps its template.
        platform::MsgBox(badRecordMessage(), platform::vbCritical, QStringLiteral("提示"));
        // The unload is posted to the event loop instead of running inside Form_Load.
        QTimer::singleShot(0, this, [this] { Unload(platform::vbFormCode); });
        return;
    }
    rec = std::move(*read);

    // Search address and favourites code: the workspace's when the record has none.
    if (auto shop = at(rec.mstrSearchBox, 8))
        txtShopURL->setText(shop->isEmpty() ? core::workspace::labShopURL.value() : *shop);
    if (auto fav = at(rec.mstrSignPicture, 5)) {
        // Unlike the shop address, an empty favourites code is written into the record as well.
        if (fav->isEmpty()) {
            txtFavoritesCode->setText(core::workspace::labFavoritesCode.value());
            rec.mstrSignPicture[5] = txtFavoritesCode->text();
        } else {
            txtFavoritesCode->setText(*fav);
        }
    }

    // Option entry 3 must be exactly "1" for any optional feature; otherwise all optional panels
    // are disabled without looking at the sign code.
    if (entry(rec.mstrSignOptions, 3) != u"1") {
        disableAllFeatures();
    } else {
        detectFeatures();
    }

    // Sizes and places.
    const QString w = entry(rec.mstrSignPicture, 0), h = entry(rec.mstrSignPicture, 1);
    labSizeInfo->setText(QStringLiteral("图片大小：") + w + QStringLiteral("×") + h + QStringLiteral("(像素)"));
    labW->setText(w);
    labH->setText(h);
    // Only sizes from 1 to 99999 in both directions move the frames; others keep the built 950×150
    // layout. A width of 950 gives left = (990 - 950) / 2 = 20, the built place.
    if (auto W = whole(w), H = whole(h); W && H && *W > 0 && *H > 0 && *W < 100000 && *H < 100000) {
        const int left = (picView->width() - int(*W)) / 2;
        for (QFrame *box : {picSign, picSign1})
            box->setGeometry(left, 10, int(*W), int(*H));
        for (platform::WebBrowser *web : {webPic, webPic1})
            web->setGeometry(-2, -2, int(*W) + 50, int(*H) + 50);
    }
    webGif->move(-2, -2);
    for (QLabel *note : picNonsupport)
        note->setGeometry(5, 20, note->parentWidget()->width() - 10, note->parentWidget()->height() - 25);
    picNetToService->move((width() - picNetToService->width()) / 2, picNetToService->y());

    // The first full preview from the stored body.
    const QString first = designers::FirstSignPreviewPage(entry(rec.mstrSignPreviewBody, 0), entry(rec.mstrSignOptions, 3) == u"1",
                                                          entry(rec.mstrSiteOptions, 1) == u"0", siteAddress(),
                                                          entry(rec.mstrShopNameText, 0));
    try {
        // The page passes through withCharacterReferences before it is written.
        core::WriteTextFile(previewPagePath(), platform::gbk::withCharacterReferences(first));
    } catch (const platform::VbError &) {
        // The preview stays empty; the designer works on.
    }
    webPic->navigate(previewPagePath());

    // The font lists must be filled before fillTextGroup selects the stored fonts.
    fillFontList();
    fillTextGroup(0, rec.mstrShopNameText, rec.mstrShopNameStyle);
    fillTextGroup(1, rec.mstrSubtitleText, rec.mstrSubtitleStyle);

    // Official site.
    txtSiteURL->setText(siteAddress());
    // Stored values 0, 1 and 2 map to unchecked, checked and partially checked; any other value
    // keeps the box unchecked.
    if (auto hidden = whole(entry(rec.mstrSiteOptions, 1)); hidden && *hidden >= 0 && *hidden <= 2 && rec.mstrSiteOptions.size() > 1)
        cheSiteURL->setCheckState(*hidden == 0 ? Qt::Unchecked : *hidden == 1 ? Qt::Checked : Qt::PartiallyChecked);
    if (!gstrUserInfo.value(0, 12).isEmpty()) {
        Label3->hide();
        cmdCreateSite->hide();
    }

    // A background picture on this computer that is gone.
    const QString back = entry(rec.mstrSignPicture, 2);
    if (!back.isEmpty() && !vb::LCase(back).startsWith(QLatin1String("http://")) && !core::fileio::fileExists(back))
        platform::MsgBox(QStringLiteral("提示：在此台电脑上找不到背景图文件：") + back + QStringLiteral("，\r\r     可能该文件已被删除。\r\r"
                                                                                   "注：您可以在背景图设置处点击“恢复默认背景图”按钮恢复默认的背景图或者重新设置背景图。"),
                         platform::vbInformation, QStringLiteral("提示"));

    // With large fonts the navigation bar, the command buttons and the note are scaled by the
    // global factors, and the note's font is one point smaller.
    if (gblnLargeFont) {
        picTBDH->move(picTBDH->x(), int(picTBDH->y() * gdblScaleY));
        for (QWidget *c : std::initializer_list<QWidget *>{cmdOK, Shape1, cmdCopyCode, cmdHowtoupload, cmdQuit})
            c->resize(int(c->width() * gdblScaleX), int(c->height() * gdblScaleY));
        Label13->move(int(Label13->x() * gdblScaleX), int(Label13->y() * gdblScaleY));
        QFont f = Label13->font();
        f.setPointSizeF(f.pointSizeF() - 1);
        Label13->setFont(f);
    }

    // mblnSignLoaded is still false, so this writes the text page without refreshing, and the
    // navigate below loads it.
    BuildSignTextPage();
    webPic1->navigate(textPagePath());
    // The starting margins are kept only when numeric, so marginChange can restore them; an
    // invalid stored margin leaves an empty restore value.
    for (int i = 0; i < 2; ++i) {
        mLastMargin[i] = designers::Int16Value(txtBJS[i]->text()) ? txtBJS[i]->text() : QString();
        mLastMargin[2 + i] = designers::Int16Value(txtBJZ[i]->text()) ? txtBJZ[i]->text() : QString();
    }
    // From here on, control changes reach the record and rebuild the previews.
    mblnSignLoaded = true;
}

void frm店铺招牌设置::disableAllFeatures()
{
    // Panels 2 to 5 are the optional features, and all four notes cover them.
    for (int k : {2, 3, 4, 5})
        Frame1[k]->setEnabled(false);
    for (QLabel *note : picNonsupport)
        note->show();
    disableFavourites();
    picViewGif->hide();
}

void frm店铺招牌设置::disableFavourites()
{
    Frame1[6]->setEnabled(false);
    Frame1[6]->setTitle(kFavouritesUnsupported);
    txtFavoritesCode->setStyleSheet(QStringLiteral("color: #808080;"));
}

void frm店铺招牌设置::detectFeatures()
{
    // The template's sign code; each feature is enabled only when its marker text appears in it.
    const QString s = entry(rec.mstrSignCode, 0);

    if (s.contains(QStringLiteral("{*TD_GIF*}"))) {
        // The option is set only when the record has entry 5; otherwise both buttons stay
        // unchecked.
        if (rec.mstrSignOptions.size() > 5)
            optBackGif[entry(rec.mstrSignOptions, 5) == u"1" ? 0 : 1]->setChecked(true);
    } else {
        Frame1[2]->setEnabled(false);
        picNonsupport[0]->show();
    }

    if (s.contains(QStringLiteral("<!--{*GIF_0*}-->"))) {
        // Markers must run without gaps: with GIF_0, GIF_1 and GIF_2 present and GIF_3 absent the
        // list gets three entries, even if GIF_5 exists; at most ten.
        for (int n = 0; n < 10; ++n) {
            if (!s.contains(QStringLiteral("<!--{*GIF_%1*}-->").arg(n)))
                break;
            cobDH->addItem(QStringLiteral("第 %1 张").arg(n + 1));
        }
        cobDH->setCurrentIndex(0);
        // Row 0 of the animation table gives the first entry's shown flag from column 0 and its
        // link from column 7.
        optTopGif[rec.mstrForeAnim(0, 0) == u"1" ? 0 : 1]->setChecked(true);
        txtDHLink->setText(rec.mstrForeAnim(0, 7));
        showFirstAnimation();
    } else {
        Frame1[3]->setEnabled(false);
        picViewGif->hide();
        picNonsupport[1]->show();
    }

    if (s.contains(QStringLiteral("<!--{*SignMarquee_Text*}-->"))) {
        if (!rec.mstrMarquee.isEmpty())
            optTxt[entry(rec.mstrMarquee, 0) == u"1" ? 0 : 1]->setChecked(true);
        if (auto text = at(rec.mstrMarquee, 1))
            txtRoll->setText(*text);
        // A speed from 1 to 10 selects index speed - 1: "2.5" rounds to 2, and "0" or "11" is
        // ignored.
        if (auto speed = whole(entry(rec.mstrMarquee, 2)); speed && *speed >= 1 && *speed <= cobSpeed->count())
            cobSpeed->setCurrentIndex(int(*speed - 1));
        // The swatch gets a copy of the colour: the entry keeps its "#".
        if (const QString colour = entry(rec.mstrMarquee, 3); !colour.isEmpty())
            setSwatch(labRollFontColor, colour);
    } else {
        Frame1[5]->setEnabled(false);
        picNonsupport[2]->show();
    }

    // Only this panel depends on the favourites marker; its option is still set from the record
    // below.
    if (!s.contains(QStringLiteral("<!--SignFavorites_Star-->")))
        disableFavourites();
    if (rec.mstrSignPicture.size() > 6)
        optFavorites[entry(rec.mstrSignPicture, 6) == u"1" ? 0 : 1]->setChecked(true);

    if (s.contains(QStringLiteral("<!--{*SearchBox*}-->"))) {
        // Search entries: 0 shown flag, 1 top, 2 left, 3 and 4 the top range, 5 and 6 the left
        // range, 7 keyword, 8 shop address.
        const QStringList &b = rec.mstrSearchBox;
        if (!b.isEmpty())
            optSearch[entry(b, 0) == u"1" ? 0 : 1]->setChecked(true);
        if (auto v = at(b, 7))
            txtKeyTxt->setText(*v);
        if (auto v = at(b, 1))
            txtBJH->setText(*v);
        if (auto v = at(b, 2))
            txtBJW->setText(*v);
        if (b.size() > 4)
            labBJH->setText(QStringLiteral("(") + b[3] + QStringLiteral("≤范围≤") + b[4] + QStringLiteral(")"));
        if (b.size() > 6)
            labBJW->setText(QStringLiteral("(") + b[5] + QStringLiteral("≤范围≤") + b[6] + QStringLiteral(")"));
    } else {
        Frame1[4]->setEnabled(false);
        picNonsupport[3]->show();
    }
}

// The first animation is shown with keepDecimals true, as cobDH_Click does; the pick handlers pass
// false.
void frm店铺招牌设置::showFirstAnimation() { showAnimation(0, true); }

void frm店铺招牌设置::fillFontList()
{
    QStringList names = platform::screen().fonts();
    names << QString();
    QStringList sorted = core::SortByFirstChar(names);
    sorted.removeLast(); // the sorter's extra element
    // Both groups get the same sorted font list.
    for (QComboBox *box : cobFont) {
        box->clear();
        box->addItems(sorted);
    }
}

void frm店铺招牌设置::selectFont(int i, const QString &name)
{
    QComboBox *box = cobFont[i];
    // Matching is exact and case-sensitive; a stored font that is not installed falls back to the
    // first of two fixed faces found, and when neither exists the index -1 leaves the box with no
    // current font.
    const auto exact = Qt::MatchExactly | Qt::MatchCaseSensitive;
    int index = box->findText(name, exact);
    if (index < 0)
        index = box->findText(QStringLiteral("华文彩云"), exact);
    if (index < 0)
        index = box->findText(QStringLiteral("宋体"), exact);
    box->setCurrentIndex(index);
}

// Reads entry 0 of the text list and entries 1 to 10 of the style list into group i; a missing
// entry leaves its control as built.
void frm店铺招牌设置::fillTextGroup(int i, const QStringList &text, const QStringList &style)
{
    if (auto t = at(text, 0)) {
        // Stored text uses <br /> for line ends and &nbsp; for spaces: "A<br />B&nbsp;C" shows as
        // the two lines "A" and "B C".
        QString shown = vb::Replace(*t, QStringLiteral("<br />"), QStringLiteral("\r\n"));
        shown = vb::Replace(shown, QStringLiteral("&nbsp;"), QStringLiteral(" "));
        // The edit box uses \n, so CR LF pairs become \n here; crLfText turns them back when the
        // text is read.
        txtTxt[i]->setPlainText(QString(shown).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    // The effect index from entry 10 is kept only when it is a valid index of the effect box.
    if (auto effect = whole(entry(style, 10)); effect && *effect >= 0 && *effect < cobTX1[i]->count())
        cobTX1[i]->setCurrentIndex(int(*effect));
    if (auto v = at(style, 1))
        txtBJS[i]->setText(*v);
    if (auto v = at(style, 2))
        txtBJZ[i]->setText(*v);
    if (auto v = at(style, 4))
        selectFont(i, *v);
    if (auto v = at(style, 3))
        cobFontSize[i]->setCurrentText(*v);
    if (auto type = whole(entry(style, 7)); type && *type >= 0 && *type < cobFontType[i]->count())
        cobFontType[i]->setCurrentIndex(int(*type));
    if (auto v = at(style, 5)) {
        labColor[i]->setText(*v);
        setSwatch(labFontColor[i], *v);
    }
    if (auto v = at(style, 6)) {
        labColorB[i]->setText(*v);
        setSwatch(labFontBackColor[i], *v);
    }
    // No-background starts cleared and disabled whatever effect is loaded; cobTX1_Click enables it
    // only when the effect is changed to a non-art one.
    cheBackStyle[i]->setChecked(false);
    cheBackStyle[i]->setEnabled(false);
    // Underline and strikethrough open as the record has them.
    cheUnderline[i]->setChecked(entry(style, 8) == u"1");
    cheStrikethru[i]->setChecked(entry(style, 9) == u"1");
}

// Gathers the text layer's input from the controls and rec; the builders read only this struct, so
// the pages show the controls as they stand.
designers::SignTextInput frm店铺招牌设置::textInput()
{
    designers::SignTextInput in;
    in.width = labW->text();
    in.height = labH->text();
    for (int i = 0; i < 2; ++i) {
        // crLfText gives the text with CR LF line ends.
        in.text[i] = crLfText(txtTxt[i]);
        designers::SignTextStyle &s = in.style[i];
        s.top = txtBJS[i]->text();
        s.left = txtBJZ[i]->text();
        s.size = cobFontSize[i]->currentText();
        s.face = cobFont[i]->currentText();
        s.colour = labColor[i]->text();
        s.back = labColorB[i]->text();
        s.fontType = cobFontType[i]->currentIndex();
        s.underline = cheUnderline[i]->isChecked();
        s.strike = cheStrikethru[i]->isChecked();
        s.effect = cobTX1[i]->currentIndex();
    }
    // Only an unticked box shows the site; the partial state hides it like a tick.
    in.siteShown = cheSiteURL->checkState() == Qt::Unchecked;
    in.siteLead = entry(rec.mstrSiteOptions, 2);
    in.siteAlign = entry(rec.mstrSiteOptions, 3);
    in.siteStyle = designers::SiteStyleFromList(rec.mstrSiteStyle);
    in.background = entry(rec.mstrSignPicture, 2);
    in.storedShopName = entry(rec.mstrShopNameText, 0);
    in.siteAddress = siteAddress();
    return in;
}

// Copies the colours left in the input back to the labels and to site-style entries 5 and 6, so
// later builds and saves start from what the last build used; a shorter site-style list is left as
// it is.
void frm店铺招牌设置::takeRepairedColours(const designers::SignTextInput &in)
{
    for (int i = 0; i < 2; ++i) {
        labColor[i]->setText(in.style[i].colour);
        labColorB[i]->setText(in.style[i].back);
    }
    if (rec.mstrSiteStyle.size() > 5)
        rec.mstrSiteStyle[5] = in.siteStyle.colour;
    if (rec.mstrSiteStyle.size() > 6)
        rec.mstrSiteStyle[6] = in.siteStyle.back;
}

void frm店铺招牌设置::BuildSignTextPage()
{
    // While the browser still loads the page of the last build, the build waits for the end of
    // that load and then runs once for every change made meanwhile.
    if (mblnSignLoaded && webPic1->isRefreshing()) {
        // One flag stands for any number of changes, so a single build follows the load and reads
        // the controls as they then stand.
        mTextPending = true;
        return;
    }
    // During Form_Load mblnSignLoaded is false, so the page is written at once whatever the
    // browser is doing.
    writeTextPage();
}

void frm店铺招牌设置::writeTextPage()
{
    // The flag is cleared first, so a change made during this build sets it again.
    mTextPending = false;
    designers::SignTextInput in = textInput();
    const QString page = designers::BuildSignTextPage(in);
    // Called after the build so the repaired colours reach the labels and the record.
    takeRepairedColours(in);
    try {
        designers::WriteSignPage(textPagePath(), page);
    } catch (const platform::VbError &) {
        return; // the browser keeps the page it has
    }
    // During Form_Load the caller navigates to the page itself.
    if (mblnSignLoaded)
        webPic1->refresh();
}

void frm店铺招牌设置::BuildSignPreviewPage()
{
    // While loading, the preview shows the stored body written in Form_Load.
    if (!mblnSignLoaded)
        return;
    if (webPic->isRefreshing()) { // as for the text-layer page
        mPreviewPending = true;
        // The save command is enabled even though the build waits.
        cmdOK->setEnabled(true);
        return;
    }
    writePreviewPage();
}

void frm店铺招牌设置::writePreviewPage()
{
    mPreviewPending = false;
    designers::SignTextInput in = textInput();
    designers::SignCodeInput code = designers::SignCodeInputOf(rec);
    // The search-box picture address is made from the picture host and the user's domain.
    code.searchBoxPicture = QStringLiteral("http://") + QString::fromUtf16(designers::kPictureHost) + gstrDomain
        + QString::fromUtf16(designers::kSearchBoxPicturePath);
    const designers::SignPreview p = designers::BuildSignPreviewPage(in, code);
    takeRepairedColours(in);
    // The body list gets an entry 0 when it is empty, so writing [0] stays in range.
    if (rec.mstrSignPreviewBody.isEmpty())
        rec.mstrSignPreviewBody << QString();
    // The body is stored even if the page write below fails, so a later save keeps the new sign.
    rec.mstrSignPreviewBody[0] = p.body;
    try {
        designers::WriteSignPage(previewPagePath(), p.page);
    } catch (const platform::VbError &) {
        // The stored body is new; the browser keeps the page it shows.
    }
    webPic->refresh();
    cmdOK->setEnabled(true);
}

// Runs any deferred build at once, without waiting for the browser, so the record's preview body
// matches the controls before an upload.
void frm店铺招牌设置::flushPendingPages()
{
    if (mPreviewPending)
        writePreviewPage();
    if (mTextPending)
        writeTextPage();
}

// ============================================================================================
// Editing handlers. Setting a control in code raises its handler at once, so the handlers
// chain as the controls do; the guarded ones return while start-up fills the controls.

namespace {

// Clicking an option button that is not yet selected.
void onSelected(const std::array<QRadioButton *, 2> &pair, const std::function<void(int)> &handler)
{
    // toggled fires for both buttons of a pair; only the one turning on calls the handler, with
    // its index, so one click runs the handler once.
    for (int i = 0; i < 2; ++i)
        QObject::connect(pair[i], &QRadioButton::toggled, pair[i], [handler, i](bool on) {
            if (on)
                handler(i);
        });
}

// A check box's state as the record keeps it: 0 unticked, 1 ticked, 2 greyed.
int checkValue(const QCheckBox *box) { return box->checkState() == Qt::Checked ? 1 : box->checkState() == Qt::PartiallyChecked ? 2 : 0; }

} // namespace

void frm店铺招牌设置::connectHandlers()
{
    for (int i = 0; i < 2; ++i) {
        // Each handler gets the group index i, so one method serves both text groups.
        connect(txtTxt[i], &QPlainTextEdit::textChanged, this, [this, i] { txtTxt_Change(i); });
        connect(txtBJS[i], &QLineEdit::textChanged, this, [this, i] { txtBJS_Change(i); });
        connect(txtBJZ[i], &QLineEdit::textChanged, this, [this, i] { txtBJZ_Change(i); });
        // The size box also takes a typed size.
        connect(cobFontSize[i], &QComboBox::editTextChanged, this, [this, i] { cobFontSize_Click(i); });
        connect(cobFont[i], &QComboBox::currentIndexChanged, this, [this, i] { cobFont_Click(i); });
        connect(cmdSetFontColor[i], &QPushButton::clicked, this, [this, i] { cmdSetFontColor_Click(i); });
        connect(cmdSetBackColor[i], &QPushButton::clicked, this, [this, i] { cmdSetBackColor_Click(i); });
        connect(cheBackStyle[i], &QCheckBox::stateChanged, this, [this, i] { cheBackStyle_Click(i); });
        connect(cobFontType[i], &QComboBox::currentIndexChanged, this, [this, i] { cobFontType_Click(i); });
        connect(cheUnderline[i], &QCheckBox::stateChanged, this, [this, i] { cheUnderline_Click(i); });
        connect(cheStrikethru[i], &QCheckBox::stateChanged, this, [this, i] { cheStrikethru_Click(i); });
        connect(cobTX1[i], &QComboBox::currentIndexChanged, this, [this, i] { cobTX1_Click(i); });
        connect(chkShowViewLine[i], &QCheckBox::stateChanged, this, [this, i] { chkShowViewLine_Click(i); });
    }
    connect(cheSiteURL, &QCheckBox::stateChanged, this, [this] { cheSiteURL_Click(); });
    connect(txtSiteURL, &QLineEdit::textChanged, this, [this] { txtSiteURL_Change(); });
    onSelected(optTxt, [this](int i) { optTxt_Click(i); });
    connect(txtRoll, &QLineEdit::textChanged, this, [this] { txtRoll_Change(); });
    connect(cobSpeed, &QComboBox::currentIndexChanged, this, [this] { cobSpeed_Click(); });
    connect(cmdSetRollFontColor, &QPushButton::clicked, this, [this] { cmdSetRollFontColor_Click(); });
    onSelected(optSearch, [this](int i) { optSearch_Click(i); });
    connect(txtBJH, &QLineEdit::textChanged, this, [this] { txtBJH_Change(); });
    connect(txtBJW, &QLineEdit::textChanged, this, [this] { txtBJW_Change(); });
    // Leaving these boxes is where the search margins and the shop address are checked and
    // corrected.
    onFocusOut(txtBJH, [this] { txtBJH_LostFocus(); });
    onFocusOut(txtBJW, [this] { txtBJW_LostFocus(); });
    connect(txtKeyTxt, &QLineEdit::textChanged, this, [this] { txtKeyTxt_Change(); });
    connect(txtShopURL, &QLineEdit::textChanged, this, [this] { txtShopURL_Change(); });
    onFocusOut(txtShopURL, [this] { txtShopURL_LostFocus(); });
    onSelected(optFavorites, [this](int i) { optFavorites_Click(i); });
    connect(txtFavoritesCode, &QLineEdit::textChanged, this, [this] { txtFavoritesCode_Change(); });
    // optHMode_Click has no loading guard; no record entry changes with it.
    onSelected(optHMode, [this](int i) { optHMode_Click(i); });

    connect(cmdQuit, &QPushButton::clicked, this, [this] { cmdQuit_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCopyCode, &QPushButton::clicked, this, [this] { cmdCopyCode_Click(); });
    connect(cmdSearchBJ, &QPushButton::clicked, this, [this] { cmdSearchBJ_Click(); });
    connect(CmdBJSC, &QPushButton::clicked, this, [this] { CmdBJSC_Click(); });
    connect(cmdInputBJ, &QPushButton::clicked, this, [this] { cmdInputBJ_Click(); });
    connect(cmdDefault, &QPushButton::clicked, this, [this] { cmdDefault_Click(); });
    connect(cmdSearchBJDH, &QPushButton::clicked, this, [this] { cmdSearchBJDH_Click(); });
    connect(cmdBJDHSC, &QPushButton::clicked, this, [this] { cmdBJDHSC_Click(); });
    connect(cmdInputBJDH, &QPushButton::clicked, this, [this] { cmdInputBJDH_Click(); });
    connect(cmdDefaultBJDH, &QPushButton::clicked, this, [this] { cmdDefaultBJDH_Click(); });
    onSelected(optBackGif, [this](int i) { optBackGif_Click(i); });
    connect(cobDH, &QComboBox::currentIndexChanged, this, [this] { cobDH_Click(); });
    connect(cmdSearchQJDH, &QPushButton::clicked, this, [this] { cmdSearchQJDH_Click(); });
    connect(cmdQJDHSC, &QPushButton::clicked, this, [this] { cmdQJDHSC_Click(); });
    connect(cmdInputQJDH, &QPushButton::clicked, this, [this] { cmdInputQJDH_Click(); });
    connect(cmdDefaultQJDH, &QPushButton::clicked, this, [this] { cmdDefaultQJDH_Click(); });
    onSelected(optTopGif, [this](int i) { optTopGif_Click(i); });
    connect(txtDHLink, &QLineEdit::textChanged, this, [this] { txtDHLink_Change(); });
    connect(cmdHowtoupload, &QPushButton::clicked, this, [this] { cmdHowtoupload_Click(); });
    connect(cmdCreateSite, &QPushButton::clicked, this, [this] { cmdCreateSite_Click(); });
}

// The preview is rebuilt before the text layer, and each may be deferred on its own.
void frm店铺招牌设置::rebuildBoth()
{
    BuildSignPreviewPage();
    BuildSignTextPage();
}

// Style store for group i: n is one of the kStyle indexes and v its text.
void frm店铺招牌设置::storeStyle(int i, int n, const QString &v)
{
    if (!mblnSignLoaded)
        return;
    designers::StoreSignStyle(rec, i, n, v);
    rebuildBoth();
}

// Shown flags change only the full preview, so the text layer is not rebuilt; option is the pair
// index, 0 for the show button.
void frm店铺招牌设置::storeShownFlag(QStringList &list, int n, int option)
{
    if (!mblnSignLoaded)
        return;
    designers::StoreShownOption(list, n, option);
    BuildSignPreviewPage();
}

// ---- text groups ----

void frm店铺招牌设置::txtTxt_Change(int i)
{
    if (!mblnSignLoaded)
        return;
    // The record takes the text with CR LF line ends.
    designers::StoreSignText(rec, i, crLfText(txtTxt[i]));
    rebuildBoth();
}

void frm店铺招牌设置::marginChange(int i, bool top)
{
    if (!mblnSignLoaded)
        return;
    // Top margins use txtBJS and mLastMargin 0 and 1, left margins txtBJZ and mLastMargin 2 and 3.
    QLineEdit *box = top ? txtBJS[i] : txtBJZ[i];
    QString &lastValid = mLastMargin[(top ? 0 : 2) + i];
    // Int16Value decides what counts as a valid margin.
    const auto v = designers::Int16Value(box->text());
    if (v) {
        QFrame *line = top ? picViewLineS[i] : picViewLineZ[i];
        // The guide line moves relative to the sign frame: a top margin of 12 with the frame at y
        // 10 puts the line at y 22.
        if (top)
            line->move(line->x(), picSign->y() + *v);
        else
            line->move(picSign->x() + *v, line->y());
        rebuildBoth();
        designers::StoreSignMargin(rec, i, top, box->text());
        // Kept so that a later invalid edit can put this text back.
        lastValid = box->text();
        return;
    }
    // One warning, then the box's last number back (an emptied box stays empty); the entry
    // keeps the last numeric margin.
    platform::MsgBox(designers::marginWarning(), platform::vbExclamation, QStringLiteral("提示"));
    if (!vb::Trim(box->text()).isEmpty()) {
        // The entry and the guide line already stand at that number: nothing to raise again.
        const QSignalBlocker quiet(box);
        box->setText(lastValid);
    }
    // Focus goes back to the box so the user corrects it there.
    box->setFocus();
}

void frm店铺招牌设置::txtBJS_Change(int i) { marginChange(i, true); }

void frm店铺招牌设置::txtBJZ_Change(int i) { marginChange(i, false); }

void frm店铺招牌设置::cobFontSize_Click(int i)
{
    // The store returns false for a size it does not take, and then nothing is rebuilt.
    if (mblnSignLoaded && designers::StoreFontSize(rec, i, cobFontSize[i]->currentText()))
        rebuildBoth();
}

void frm店铺招牌设置::cobFont_Click(int i) { storeStyle(i, designers::kStyleFont, cobFont[i]->currentText()); }

void frm店铺招牌设置::cmdSetFontColor_Click(int i)
{
    // chooseSwatchColour returns false when no colour is chosen; otherwise it has already updated
    // the swatch and the label text.
    if (!designers::chooseSwatchColour(mDialogColour, labFontColor[i], labColor[i]))
        return;
    // The save command is enabled even while loading.
    cmdOK->setEnabled(true);
    if (!mblnSignLoaded)
        return;
    rebuildBoth();
    designers::StoreSignStyle(rec, i, designers::kStyleColour, labColor[i]->text());
}

void frm店铺招牌设置::cmdSetBackColor_Click(int i)
{
    if (!designers::chooseSwatchColour(mDialogColour, labFontBackColor[i], labColorB[i]))
        return;
    cmdOK->setEnabled(true);
    if (!mblnSignLoaded)
        return;
    rebuildBoth();
    designers::StoreSignStyle(rec, i, designers::kStyleBackColour, labColorB[i]->text());
}

void frm店铺招牌设置::cheBackStyle_Click(int i)
{
    if (!mblnSignLoaded)
        return;
    // StoreNoBackground gets the swatch colour so unticking can return to it; its result becomes
    // the label text that textInput hands to the builders.
    labColorB[i]->setText(designers::StoreNoBackground(rec, i, cheBackStyle[i]->isChecked(), swatchColour(labFontBackColor[i])));
    rebuildBoth();
}

void frm店铺招牌设置::cobFontType_Click(int i) { storeStyle(i, designers::kStyleType, QString::number(cobFontType[i]->currentIndex())); }

void frm店铺招牌设置::cheUnderline_Click(int i) { storeStyle(i, designers::kStyleUnderline, QString::number(checkValue(cheUnderline[i]))); }

void frm店铺招牌设置::cheStrikethru_Click(int i) { storeStyle(i, designers::kStyleStrikeOut, QString::number(checkValue(cheStrikethru[i]))); }

void frm店铺招牌设置::cobTX1_Click(int i)
{
    if (!mblnSignLoaded)
        return;
    const int effect = cobTX1[i]->currentIndex();
    if (designers::IsArtEffect(effect)) {
        // An art effect always has a background colour: clearing a ticked box restores it.
        cheBackStyle[i]->setChecked(false);
        cheBackStyle[i]->setEnabled(false);
    } else {
        cheBackStyle[i]->setEnabled(true);
    }
    designers::StoreSignStyle(rec, i, designers::kStyleEffect, QString::number(effect));
    rebuildBoth();
}

void frm店铺招牌设置::chkShowViewLine_Click(int i)
{
    // Unticking hides both lines whatever the margins are.
    if (!chkShowViewLine[i]->isChecked()) {
        picViewLineS[i]->hide();
        picViewLineZ[i]->hide();
        return;
    }
    // A margin that is not a valid number leaves its line hidden.
    if (const auto left = designers::Int16Value(txtBJZ[i]->text())) {
        picViewLineZ[i]->move(picSign->x() + *left, picViewLineZ[i]->y());
        picViewLineZ[i]->show();
        // raise keeps the line above the sign frames and the navigation bar.
        picViewLineZ[i]->raise();
    }
    if (const auto top = designers::Int16Value(txtBJS[i]->text())) {
        picViewLineS[i]->move(picViewLineS[i]->x(), picSign->y() + *top);
        picViewLineS[i]->show();
        picViewLineS[i]->raise();
    }
}

// ---- official site ----

void frm店铺招牌设置::cheSiteURL_Click()
{
    if (!mblnSignLoaded)
        return;
    // The record takes 0, 1 or 2, as checkValue gives them.
    designers::StoreSiteShown(rec, checkValue(cheSiteURL));
    rebuildBoth();
}

void frm店铺招牌设置::txtSiteURL_Change()
{
    if (!mblnSignLoaded)
        return;
    // The address matters only while the site is shown, and the text layer is not rebuilt.
    if (cheSiteURL->checkState() == Qt::Unchecked)
        BuildSignPreviewPage();
}

// ---- marquee ----

void frm店铺招牌设置::optTxt_Click(int i) { storeShownFlag(rec.mstrMarquee, 0, i); }

void frm店铺招牌设置::txtRoll_Change()
{
    if (!mblnSignLoaded)
        return;
    // Stored on every keystroke; only the full preview shows the marquee.
    designers::StoreMarqueeText(rec, txtRoll->text());
    BuildSignPreviewPage();
}

void frm店铺招牌设置::cobSpeed_Click()
{
    if (!mblnSignLoaded)
        return;
    // StoreMarqueeSpeed is told whether the marquee is hidden and returns true when the option has
    // to switch to shown.
    if (designers::StoreMarqueeSpeed(rec, cobSpeed->currentText(), optTxt[1]->isChecked())) {
        // A speed chosen for a hidden marquee shows it; the option's own handler rebuilds.
        optTxt[0]->setChecked(true);
    } else {
        BuildSignPreviewPage();
    }
}

void frm店铺招牌设置::cmdSetRollFontColor_Click()
{
    if (!designers::chooseSwatchColour(mDialogColour, labRollFontColor))
        return;
    // The record takes the dialog's colour value, not the swatch text.
    designers::StoreMarqueeColour(rec, qint32(mDialogColour));
    BuildSignPreviewPage();
}

// ---- search box ----

void frm店铺招牌设置::optSearch_Click(int i) { storeShownFlag(rec.mstrSearchBox, 0, i); }

void frm店铺招牌设置::txtBJH_Change()
{
    if (!mblnSignLoaded)
        return;
    // The top margin is corrected only when the box is left.
    designers::StoreSearchTop(rec, txtBJH->text());
    // Only a shown search box changes the preview.
    if (optSearch[0]->isChecked())
        BuildSignPreviewPage();
}

void frm店铺招牌设置::txtBJW_Change()
{
    if (!mblnSignLoaded)
        return;
    // StoreSearchLeft refuses some texts at once; then the text stays in the box with focus and a
    // selection, and the preview is not rebuilt.
    if (!designers::StoreSearchLeft(rec, txtBJW->text())) {
        platform::MsgBox(designers::searchLeftMarginRefusal(), platform::vbInformation, QStringLiteral("提示"));
        txtBJW->setFocus();
        txtBJW->setSelection(1, int(txtBJW->text().size()) - 1);
        return;
    }
    if (optSearch[0]->isChecked())
        BuildSignPreviewPage();
}

void frm店铺招牌设置::txtBJH_LostFocus()
{
    // Trimming raises txtBJH_Change, which stores the trimmed text.
    txtBJH->setText(vb::Trim(txtBJH->text()));
    // Entries 3 and 4 give the allowed range; a non-empty message means the text was corrected,
    // and setting the corrected text stores it through txtBJH_Change.
    const auto c = designers::CorrectSearchMargin(txtBJH->text(), entry(rec.mstrSearchBox, 3), entry(rec.mstrSearchBox, 4), true);
    if (!c.message.isEmpty()) {
        platform::MsgBox(c.message, platform::vbInformation, QStringLiteral("提示"));
        txtBJH->setText(c.text);
    }
}

void frm店铺招牌设置::txtBJW_LostFocus()
{
    txtBJW->setText(vb::Trim(txtBJW->text()));
    // The left margin uses entries 5 and 6 as its range; the corrected text is stored through
    // txtBJW_Change.
    const auto c = designers::CorrectSearchMargin(txtBJW->text(), entry(rec.mstrSearchBox, 5), entry(rec.mstrSearchBox, 6), false);
    if (!c.message.isEmpty()) {
        platform::MsgBox(c.message, platform::vbInformation, QStringLiteral("提示"));
        txtBJW->setText(c.text);
    }
}

void frm店铺招牌设置::txtKeyTxt_Change()
{
    // Keyword and shop address change no preview; they are only stored.
    if (mblnSignLoaded)
        designers::StoreSearchKeyword(rec, txtKeyTxt->text());
}

void frm店铺招牌设置::txtShopURL_Change()
{
    if (mblnSignLoaded)
        designers::StoreSearchShop(rec, txtShopURL->text());
}

void frm店铺招牌设置::txtShopURL_LostFocus()
{
    // The normalised text replaces the box text whether valid or not, and raises txtShopURL_Change
    // to store it.
    const designers::ShopAddress a = designers::NormaliseShopAddress(txtShopURL->text());
    txtShopURL->setText(a.text);
    if (!a.ok) {
        platform::MsgBox(designers::shopAddressMessage(), platform::vbCritical, QStringLiteral("提示"));
        txtShopURL->setFocus();
        txtShopURL->selectAll();
    }
}

// ---- favourites and height mode ----

void frm店铺招牌设置::optFavorites_Click(int i) { storeShownFlag(rec.mstrSignPicture, 6, i); }

void frm店铺招牌设置::txtFavoritesCode_Change()
{
    if (mblnSignLoaded)
        designers::StoreFavouritesCode(rec, txtFavoritesCode->text());
}

void frm店铺招牌设置::optHMode_Click(int i)
{
    // Only shows how the sign looks under the marketplace's navigation bar.
    picTBDH->setVisible(i != 0);
    if (i != 0)
        picTBDH->raise();
}

// ---- picture slots ----

std::optional<QString> frm店铺招牌设置::chooseFile()
{
    // The dialog opens at the last chosen file, which mDialogFile keeps for every slot.
    platform::FileDialogRequest r;
    r.filter = designers::pictureFileFilter();
    r.filterIndex = 0;
    r.fileName = mDialogFile;
    // A cancelled dialog gives no path, and mDialogFile keeps its old value.
    const auto path = platform::dialogs().openFile(r);
    if (!path)
        return std::nullopt;
    mDialogFile = *path;
    return path;
}

QString frm店铺招牌设置::materialPageAddress(const QString &path)
{
    // The page address is the catalogue host, the user's domain and the page path.
    return QStringLiteral("http://") + QString::fromUtf16(designers::kCatalogueHost) + gstrDomain + path;
}

std::optional<QString> frm店铺招牌设置::pickMaterial(const QString &picker, const QString &path)
{
    // gintSCFrom = 2 and the page address in labSCURL are handed to the picker; labBackPicURL is
    // cleared, so an empty value after the modal window means nothing was chosen.
    gintSCFrom = 2;
    labSCURL->setText(materialPageAddress(path));
    labBackPicURL->clear();
    platform::windows::Show(picker, platform::windows::modal);
    // The save command is enabled even when nothing is chosen.
    cmdOK->setEnabled(true);
    // What a page hands back goes into the record: it loses the record's own sequences.
    const QString chosen = core::CleanRecordValue(labBackPicURL->text());
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

std::optional<std::array<QString, 3>> frm店铺招牌设置::pickFromSpace()
{
    // ReDim(6) gives entries 0 to 6; entry 0 set to "1" and gintDlgState 2 go to the upload-files
    // window, and only state 1 after it closes counts as a choice.
    gstrSpacePara.ReDim(6);
    gstrSpacePara(0) = QStringLiteral("1");
    gintDlgState = 2;
    platform::windows::Show(QStringLiteral("frmMyUploadFiles"), platform::windows::modal);
    if (gintDlgState != 1)
        return std::nullopt;
    // Entries 1 to 3 come back cleaned; the slot handlers use entry 0 of the result and the
    // foreground handler all three.
    return std::array<QString, 3>{core::CleanRecordValue(gstrSpacePara.value(1)), core::CleanRecordValue(gstrSpacePara.value(2)),
                                  core::CleanRecordValue(gstrSpacePara.value(3))};
}

frm店铺招牌设置::SlotValues frm店铺招牌设置::backPictureSlot()
{
    // Background picture: box txtBJ, pending-upload row 1, the current path in entry 2 of
    // mstrSignPicture and the template's default in entry 3; a change rebuilds both pages.
    return {txtBJ, 1, &rec.mstrSignPicture, 2, 3, [this] { rebuildBoth(); }};
}

frm店铺招牌设置::SlotValues frm店铺招牌设置::backAnimationSlot()
{
    // Background animation: pending-upload row 2, the current entry 4 of mstrSignOptions and the
    // default in entry 6; a change switches the animation on.
    return {txtBJDH, 2, &rec.mstrSignOptions, 4, 6, [this] { switchOnBackAnimation(); }};
}

void frm店铺招牌设置::switchOnBackAnimation()
{
    // When the animation is hidden, entry 5 becomes "1" and checking the show button raises
    // optBackGif_Click, which rebuilds the preview; otherwise the preview is rebuilt here.
    if (optBackGif[1]->isChecked()) {
        designers::SetEntry(rec.mstrSignOptions, 5, QStringLiteral("1"));
        optBackGif[0]->setChecked(true);
    } else {
        BuildSignPreviewPage();
    }
}

bool frm店铺招牌设置::slotFromFile(const SlotValues &slot)
{
    const auto path = chooseFile();
    if (!path)
        return false;
    // A file that holds no picture is refused with its message before the slot changes; a name
    // of no file keeps its own handling (the preview shows nothing).
    if (core::fileio::fileExists(vb::Trim(*path)) && !core::CheckPictureFile(vb::Trim(*path)))
        return false;
    // The box shows the choice as the dialog gave it, and the record gets the trimmed path.
    slot.box->setText(*path);
    const QString p = vb::Trim(*path);
    if (p.isEmpty())
        return false;
    designers::SetEntry(*slot.list, slot.current, p);
    slot.show();
    // The new file is marked after the show step, which re-arms the slot's former file.
    designers::MarkPending(rec, slot.row, p);
    return true;
}

void frm店铺招牌设置::slotFromLibrary(const SlotValues &slot, const QString &picker, const QString &page)
{
    const auto chosen = pickMaterial(picker, page);
    if (!chosen)
        return;
    // A library pick is an address, so the slot's pending upload is cleared.
    designers::ClearPending(rec, slot.row);
    designers::SetEntry(*slot.list, slot.current, *chosen);
    slot.show();
}

void frm店铺招牌设置::slotFromSpace(const SlotValues &slot)
{
    // The path box is cleared even when the space window is cancelled.
    slot.box->clear();
    const auto picked = pickFromSpace();
    if (!picked)
        return;
    designers::SetEntry(*slot.list, slot.current, (*picked)[0]);
    designers::ClearPending(rec, slot.row);
    slot.show();
}

void frm店铺招牌设置::slotDefault(const SlotValues &slot, bool always)
{
    slot.box->clear();
    // With always false, a slot already at its default is left alone; the background picture
    // passes true and rebuilds even then.
    if (!always && entry(*slot.list, slot.current) == entry(*slot.list, slot.fallback))
        return;
    designers::SetEntry(*slot.list, slot.current, entry(*slot.list, slot.fallback));
    designers::ClearPending(rec, slot.row);
    slot.show();
}

void frm店铺招牌设置::cmdSearchBJ_Click()
{
    // Only the background picture enables the save command after a file pick.
    if (slotFromFile(backPictureSlot()))
        cmdOK->setEnabled(true);
}

void frm店铺招牌设置::CmdBJSC_Click() { slotFromLibrary(backPictureSlot(), QStringLiteral("frm素材"), QString::fromUtf16(designers::kBackPicturePage)); }

void frm店铺招牌设置::cmdInputBJ_Click() { slotFromSpace(backPictureSlot()); }

void frm店铺招牌设置::cmdDefault_Click() { slotDefault(backPictureSlot(), true); }

void frm店铺招牌设置::cmdSearchBJDH_Click() { slotFromFile(backAnimationSlot()); }

void frm店铺招牌设置::cmdBJDHSC_Click() { slotFromLibrary(backAnimationSlot(), QStringLiteral("frm素材1"), QString::fromUtf16(designers::kBackAnimationPage)); }

void frm店铺招牌设置::cmdInputBJDH_Click() { slotFromSpace(backAnimationSlot()); }

void frm店铺招牌设置::cmdDefaultBJDH_Click() { slotDefault(backAnimationSlot(), false); }

void frm店铺招牌设置::optBackGif_Click(int i)
{
    if (!mblnSignLoaded)
        return;
    designers::ShowBackAnimation(rec, i == 0);
    BuildSignPreviewPage();
}

int frm店铺招牌设置::foreIndex() const
{
    // An empty list gives -1, as does any index from ten up, and the foreground handlers then do
    // nothing.
    const int k = cobDH->currentIndex();
    return k >= 0 && k < 10 ? k : -1;
}

void frm店铺招牌设置::showAnimation(int k, bool keepDecimals)
{
    // Columns 2 and 3 hold the animation's size, fitted into the preview area; keepDecimals is
    // passed through.
    const auto [w, h] = designers::FitAnimationPreview(rec.mstrForeAnim(k, 2), rec.mstrForeAnim(k, 3), keepDecimals);
    // A picture on this computer is shown by its file address; the record keeps the path.
    core::WritePicViewPage(designers::PageAddress(rec.mstrForeAnim(k, 1)), QStringLiteral("150"), QStringLiteral("68"), w, h,
                           QStringLiteral("#EBE9EE"), animationPagePath());
    // The same pic.html is rewritten for each animation shown.
    webGif->navigate(animationPagePath());
}

void frm店铺招牌设置::showForeAnimationOn(int k)
{
    // The pick handlers show the new animation with keepDecimals false.
    showAnimation(k, false);
    {
        // The record already has the animation switched on: the option only shows it.
        const QSignalBlocker quiet0(optTopGif[0]), quiet1(optTopGif[1]);
        optTopGif[0]->setChecked(true);
    }
    // This rebuild stands in for the one optTopGif_Click would have made.
    BuildSignPreviewPage();
}

void frm店铺招牌设置::cobDH_Click()
{
    const int k = foreIndex();
    if (!mblnSignLoaded || k < 0)
        return;
    // Switching animation clears the file box; setting the link raises txtDHLink_Change, which
    // writes the trimmed link back into the same cell, and setting the option raises
    // optTopGif_Click, which stores the same flag and rebuilds the preview.
    txtQJDH->clear();
    txtDHLink->setText(rec.mstrForeAnim(k, 7));
    optTopGif[rec.mstrForeAnim(k, 0) == u"1" ? 0 : 1]->setChecked(true);
    showAnimation(k, true);
}

void frm店铺招牌设置::cmdSearchQJDH_Click()
{
    const int k = foreIndex();
    if (k < 0)
        return;
    const auto chosen = chooseFile();
    if (!chosen)
        return;
    // Setting and then trimming leaves the box with the trimmed path.
    txtQJDH->setText(*chosen);
    txtQJDH->setText(vb::Trim(txtQJDH->text()));
    const QString path = txtQJDH->text();
    if (path.isEmpty())
        return;
    // A file that is no readable picture is refused before the slot changes.
    const auto size = designers::MeasureAnimationFile(path, rec.mstrForeAnim(k, 8), rec.mstrForeAnim(k, 9));
    if (!size) {
        platform::MsgBox(designers::unreadablePictureMessage(), platform::vbInformation, QStringLiteral("提示"));
        return;
    }
    // The row takes the path and the measured size before it is shown and switched on.
    designers::TakeForeFile(rec, k, path, *size);
    showForeAnimationOn(k);
    cmdOK->setEnabled(true);
}

void frm店铺招牌设置::cmdQJDHSC_Click()
{
    const int k = foreIndex();
    if (k < 0)
        return;
    const auto chosen = pickMaterial(QStringLiteral("frm素材2"), QString::fromUtf16(designers::kForeAnimationPage));
    if (!chosen)
        return;
    designers::TakeForeMaterial(rec, k, *chosen);
    showForeAnimationOn(k);
}

void frm店铺招牌设置::cmdInputQJDH_Click()
{
    const int k = foreIndex();
    if (k < 0)
        return;
    txtQJDH->clear();
    const auto picked = pickFromSpace();
    if (!picked)
        return;
    // All three picture-space entries go into the row.
    designers::TakeForeSpace(rec, k, *picked);
    showForeAnimationOn(k);
}

void frm店铺招牌设置::cmdDefaultQJDH_Click()
{
    const int k = foreIndex();
    if (k < 0)
        return;
    txtQJDH->clear();
    // RestoreForeDefault returns false when nothing changed, and then nothing is shown or rebuilt.
    if (designers::RestoreForeDefault(rec, k))
        showForeAnimationOn(k);
}

void frm店铺招牌设置::optTopGif_Click(int i)
{
    const int k = foreIndex();
    if (!mblnSignLoaded || k < 0)
        return;
    designers::ShowForeAnimation(rec, k, i == 0);
    BuildSignPreviewPage();
}

void frm店铺招牌设置::txtDHLink_Change()
{
    const int k = foreIndex();
    if (mblnSignLoaded && k >= 0)
        rec.mstrForeAnim(k, 7) = vb::Trim(txtDHLink->text());
}

bool frm店铺招牌设置::CheckTypedTexts()
{
    // Texts the user typed: shop name, subtitle, marquee text, search keyword, shop address and
    // favourites code, then every animation link.
    QStringList typed{entry(rec.mstrShopNameText, 0), entry(rec.mstrSubtitleText, 0), entry(rec.mstrMarquee, 1),
                      entry(rec.mstrSearchBox, 7),     entry(rec.mstrSearchBox, 8),     entry(rec.mstrSignPicture, 5)};
    for (int k = 0; k < rec.mstrForeAnim.rows(); ++k)
        typed << rec.mstrForeAnim(k, 7);
    // Each text passes CheckTypedText first, which gives its own refusal; the "[,]" check then
    // runs over all of them.
    for (const QString &text : typed) {
        if (!core::CheckTypedText(text))
            return false;
    }
    // The animation table separates its entries with "[,]".
    const QString cell = QStringLiteral("[,]");
    for (const QString &text : typed) {
        if (text.contains(cell)) {
            platform::MsgBox(core::forbiddenSequenceMessage(cell), platform::vbInformation, QStringLiteral("提示"));
            return false;
        }
    }
    return true;
}

void frm店铺招牌设置::cmdHowtoupload_Click()
{
    // Nothing opens while the tutorial window is not part of the program.
    platform::windows::Show(QStringLiteral("frm如何上传店铺招牌"), platform::windows::modal);
}

void frm店铺招牌设置::cmdCreateSite_Click()
{
    // The program has no site-creation window: the command opens nothing and changes nothing.
}

// ============================================================================================
// Upload, return and save

QString frm店铺招牌设置::bakeNotice() { return QStringLiteral("将创建新的背景图片并上传到Kestrune图片空间。"); }

namespace {

// Deletes a file when it is there; a file that stays is a file error.
void removeFile(const QString &path)
{
    if (core::fileio::fileExists(path) && !QFile::remove(path))
        platform::raiseError(75);
}

} // namespace

// Renders the text layer to a JPEG in the temp directory and marks it as pending-upload row 0; the
// sign frame is hidden and moved off the view during the work and restored on success and on
// failure.
bool frm店铺招牌设置::BakeSignPicture()
{
    // The frame's top is kept in mlngSignTop so restoreSign can put it back after the move to
    // -150.
    mlngSignTop = picSign->y();
    const auto restoreSign = [this] {
        picSign->move(picSign->x(), mlngSignTop);
        picSign->show();
    };
    try {
        picSign->hide();
        picSign->move(picSign->x(), -150);
        picView->repaint();
        // Unticking the guide boxes raises chkShowViewLine_Click, which hides the lines.
        for (QCheckBox *box : chkShowViewLine)
            box->setChecked(false); // its handler hides the guide lines
        picView->repaint();
        platform::MsgBox(bakeNotice(), platform::vbInformation, QStringLiteral("提示"));

        const QString temp = core::paths::userTempDir(gstrUserPath);
        const QString jpg = core::paths::join(temp, QStringLiteral("signtemp.jpg"));
        const QString bitmap = core::paths::join(temp, QStringLiteral("webpic.tmp"));
        // A stale bitmap is removed first; if it cannot be deleted, the raised error ends the
        // bake.
        removeFile(bitmap);
        // The navigation bar and guide lines are hidden; after success only the 120 mode shows the
        // bar again.
        picTBDH->hide();
        for (int i = 0; i < 2; ++i) {
            picViewLineZ[i]->hide();
            picViewLineS[i]->hide();
        }
        picView->repaint();

        // The picture is made from the text-layer page as the settings stand now, rendered at
        // the sign's own size: what the screen shows (or hides) does not matter.
        designers::SignTextInput in = textInput();
        const QString page = designers::BuildSignTextPage(in);
        takeRepairedColours(in);
        designers::WriteSignPage(textPagePath(), page);
        if (mblnSignLoaded)
            webPic1->refresh();
        QString error;
        // The snapshot has picSign1's size and runs the text-effects script.
        const QImage shot = platform::gui::SnapshotPage(
            {textPagePath(), picSign1->width(), picSign1->height(), designers::textEffectsScript()}, &error);
        // A null image raises an error carrying the snapshot's message, which the catch below
        // turns into the failure message.
        if (shot.isNull())
            platform::raiseError(481, error);
        // The shot is saved as a bitmap and read back, so mSignPicture is a loaded picture the DIB
        // can be made from.
        platform::SavePicture(std::make_shared<platform::StdPicture>(platform::vbPicTypeBitmap, shot), bitmap);
        mSignPicture = platform::LoadPicture(bitmap);

        removeFile(jpg);
        core::cDIBSection dib;
        if (!dib.CreateFromPicture(mSignPicture))
            platform::raiseError(481);
        // Written at JPEG quality 95.
        core::SaveDIBToJPG(dib, jpg, 95);

        // Row 0 gets "1" in column 0, the JPEG path in column 1 and an empty column 2.
        rec.mstrPendingUpload(0, 0) = QStringLiteral("1");
        rec.mstrPendingUpload(0, 1) = jpg;
        rec.mstrPendingUpload(0, 2).clear();
        if (optHMode[1]->isChecked())
            picTBDH->show();
        restoreSign();
        return true;
    } catch (const platform::VbError &) {
        restoreSign();
        platform::MsgBox(badRecordMessage(), platform::vbCritical, QStringLiteral("提示"));
        return false;
    }
}

bool frm店铺招牌设置::UploadSignPictures(int mode)
{
    flushPendingPages(); // the stored preview body as the controls stand
    mBakeFailed = false;
    // Mode 1 is the copy-code path and bakes a new picture when entry 4 of mstrSignPicture is
    // empty or the sign picture has changed; mode 0 never bakes.
    const bool changed = designers::IsSignPictureChanged(rec);
    if (mode == 1 && (entry(rec.mstrSignPicture, 4).isEmpty() || changed))
        mBakeFailed = !BakeSignPicture();
    picNetToService->setVisible(true);
    picNetToService->repaint();
    // The callback shows each status text and repaints the label at once.
    const designers::SignUploadRun run = designers::UploadSignRows(rec, mode == 1, [this](const QString &text) {
        labStatus->setText(text);
        labStatus->repaint();
    });
    picNetToService->setVisible(false);
    // The upload's failures are reported together in one message.
    if (!run.failures.isEmpty())
        platform::MsgBox(run.failures, platform::vbInformation, QStringLiteral("提示"));
    BuildSignPreviewPage();
    // True unless the upload run was refused.
    return !run.refused;
}

void frm店铺招牌设置::cmdCopyCode_Click()
{
    // The button stays disabled through the upload and code build and is enabled again on every
    // path.
    cmdCopyCode->setEnabled(false);
    UploadSignPictures(1);
    // A code that points at a picture the shop cannot load is not handed out: the bake or the
    // upload that failed has been reported.
    const bool ready = !mBakeFailed && designers::SignCodePicturesOnline(rec);
    // The code uses the picture address in entry 4 of mstrSignPicture and the shop address suffix;
    // no code is built when not ready.
    const QString code = ready ? designers::BuildSignCode(designers::SignCodeInputOf(rec), entry(rec.mstrSignPicture, 4),
                                                          designers::shopAddressSuffix())
                               : QString();
    picNetToService->setVisible(false);
    if (ready) {
        platform::clipboard().clear();
        platform::clipboard().setText(code);
        // The clipboard holds the code before the usage-tip window opens.
        platform::windows::Show(QStringLiteral("frm代码使用提示"), platform::windows::modal);
    }
    cmdCopyCode->setEnabled(true);
}

bool frm店铺招牌设置::writeRecordBack()
{
    // A refused text stops the write before any upload.
    if (!CheckTypedTexts())
        return false;
    UploadSignPictures(0);
    // gstrDlgPara must be one-dimensional with at least entries 0 to 2; ReDimPreserve keeps what
    // it held, so a two-entry array grows to three with entries 0 and 1 kept.
    if (gstrDlgPara.dims() != 1 || gstrDlgPara.UBound() < 2)
        gstrDlgPara.ReDimPreserve(2);
    // The edited record text replaces entry 1, the one Form_Load read.
    gstrDlgPara(1) = designers::WriteSignRecord(rec);
    return true;
}

void frm店铺招牌设置::cmdQuit_Click()
{
    if (!writeRecordBack())
        return;
    // Entry 0 set to "1" tells the caller that a record came back.
    gstrDlgPara(0) = QStringLiteral("1");
    // The disabled command marks the return as done; Form_QueryUnload checks it, so the record is
    // not written back twice.
    cmdQuit->setEnabled(false);
    if (!mInQueryUnload)
        Unload(); // from the closing check, the unload under way goes on by itself
}

void frm店铺招牌设置::cmdOK_Click()
{
    if (!writeRecordBack())
        return;
    // The template text in entry 2 holds the sign record between these markers.
    const QString start = QStringLiteral("{*HTML_Sign_Set}"), end = QStringLiteral("{/HTML_Sign_Set}");
    QString old;
    try {
        old = core::GetOuterText(gstrDlgPara(2), start, end);
    } catch (const platform::VbError &) {
        // An end marker before its start: the text is not touched.
    }
    // Every occurrence of the old block, markers included, is replaced by the new record between
    // the same markers; nothing is replaced when no block is found.
    if (!old.isEmpty())
        gstrDlgPara(2) = vb::Replace(gstrDlgPara(2), old, start + gstrDlgPara(1) + end);
    // ReDim(4) gives entries 0 to 4: 0 is "0" until the save window sets "1", 1 the template text,
    // 2 its name, 3 empty and 4 its preview picture.
    gstrInputPara.ReDim(4);
    gstrInputPara(0) = QStringLiteral("0");
    gstrInputPara(1) = gstrDlgPara(2);
    gstrInputPara(2) = core::workspace::labMBName.value();
    gstrInputPara(3) = QString();
    gstrInputPara(4) = core::workspace::labMBViewPic.value();
    platform::windows::Show(QStringLiteral("frm保存店铺首页模板"), platform::windows::modal);
    // Only a confirmed save marks the dialog result.
    if (gstrInputPara.value(0) == u"1")
        gstrDlgPara(0) = QStringLiteral("1");
}

void frm店铺招牌设置::Form_QueryUnload(int &cancel, int unloadMode)
{
    // The material pickers are closed before the return path runs.
    for (const char16_t *picker : {u"frm素材", u"frm素材1", u"frm素材2"}) {
        const QString name = QString::fromUtf16(picker);
        if (platform::windows::exists(name))
            platform::windows::Unload(name);
    }
    // A record that could not be read is not handed back: the designer never held one.
    if (mblnSignLoaded && cmdQuit->isEnabled()) {
        // mInQueryUnload makes cmdQuit_Click skip its own Unload, since a close is already under
        // way.
        mInQueryUnload = true;
        cmdQuit_Click();
        mInQueryUnload = false;
        // The return refused a typed text and said why: the close box leaves the designer open
        // with the session's edits, instead of closing with nothing handed back.
        if (cmdQuit->isEnabled() && unloadMode == platform::vbFormControlMenu)
            cancel = 1;
    }
}
