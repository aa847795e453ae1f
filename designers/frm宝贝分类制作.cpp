/*
 * Builds the category-picture window's controls in code, wires each control's signal to a handler
 * and keeps a preview page in step with the controls. Most setting handlers end in rebuild, which
 * gathers the controls into a CategoryPageInput and writes setpic.html in the user's temporary
 * folder; once Form_Load has set mblnLoaded, it also refreshes the preview and enables upload. The
 * gallery browser and the file dialog supply the background by setting controls whose handlers
 * then run, and the gallery can also supply the other settings. Saving and uploading both snapshot
 * the page file at the picture area's size and write it as a JPEG.
 */
#include "designers/frm宝贝分类制作.h"

#include "core/picturefile.h"
#include "core/fileio.h"
#include "core/globals.h"
#include "core/pagefuncs.h"
#include "core/paths.h"
#include "core/vb.h"
#include "designers/categorypage.h"
#include "designers/designercontrols.h"
#include "designers/effects.h"
#include "designers/frm宝贝分类链接.h"
#include "designers/signedit.h"
#include "platform/error.h"
#include "platform/gui/browser.h"
#include "platform/gui/pagesnapshot.h"
#include "platform/picture.h"
#include "platform/services.h"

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
#include <QSignalBlocker>
#include <cmath>
#include <functional>
#include <optional>

using designers::caption;
using designers::crLfText;
using designers::place;
using designers::setSwatchColour;
using designers::swatchColour;

namespace {

const QString kTitle = QStringLiteral("提示");

// The page text of the gallery: the inner text of the document's first HTML element; nothing
// when the page does not answer.
std::optional<QString> galleryText(platform::WebBrowser &web)
{
    // The loop returns on its first element; a page with no HTML element gives an empty string,
    // not nothing, so the caller still reads it as a gallery choice, while a VbError from the page
    // gives nothing.
    try {
        for (const platform::HtmlElement &e : web.elements(QStringLiteral("HTML")))
            return e.innerText;
    } catch (const platform::VbError &) {
        return std::nullopt;
    }
    return QString();
}

// A whole number within the sizes a control can take, when the text is numeric.
std::optional<int> controlSize(const QString &text)
{
    if (!vb::IsNumeric(text))
        return std::nullopt;
    // The trimmed text's value is rounded before the range check, so "12.4" gives 12, while "-3",
    // "40000" or an infinite value give nothing.
    const double v = vb::RoundHalfEven(vb::Val(vb::Trim(text)));
    if (!std::isfinite(v) || v < 0 || v > 32767)
        return std::nullopt;
    return int(v);
}

} // namespace

// The controls must exist before connectHandlers takes their pointers; the handlers guarded by
// mblnLoaded stay inert until Form_Load ends.
frm宝贝分类制作::frm宝贝分类制作()
{
    buildControls();
    connectHandlers();
}

frm宝贝分类制作::~frm宝贝分类制作() = default;

void frm宝贝分类制作::buildControls()
{
    setWindowTitle(QStringLiteral("宝贝分类制作"));
    resize(800, 585);

    // ---- design area: the design box with the picture area and the guide lines ----
    picLogoSet = place(new QFrame(this), 8, 8, 392, 520);
    // picLogoSet holds picBox, the grey design box, which holds picPic, the white picture area,
    // and both guide lines; picPic holds the preview browser, so the lines and picPic share
    // picBox's coordinates.
    picLogoSet->setFrameShape(QFrame::StyledPanel);
    picBox = place(new QFrame(picLogoSet), 13, 10, 365, 190);
    picBox->setStyleSheet(QStringLiteral("background-color: #E8E8E8;"));
    picPic = place(new QFrame(picBox), 102, 70, 160, 50);
    picPic->setStyleSheet(QStringLiteral("background-color: #FFFFFF;"));
    // The browser is larger than picPic, so picPic's size clips what the preview shows; sizeChange
    // keeps it 500 pixels wider and 50 taller than the picture area.
    webPic = place(new platform::WebBrowser(picPic), -2, -2, 660, 100);
    picViewLineZ = place(new QFrame(picBox), 0, 0, 1, 190);
    picViewLineS = place(new QFrame(picBox), 0, 0, 365, 1);
    // The blue guide lines start hidden; chkShowViewLine_Click shows them and placeLine puts them
    // at the margins.
    for (QFrame *line : {picViewLineZ, picViewLineS}) {
        line->setStyleSheet(QStringLiteral("background-color: #0000FF;"));
        line->hide();
    }
    chkShowViewLine = place(new QCheckBox(QStringLiteral("显示参考线"), picLogoSet), 13, 205, 120, 20);

    caption(picLogoSet, QStringLiteral("宽："), 150, 207, 30);
    txtW = place(new QLineEdit(QStringLiteral("0"), picLogoSet), 180, 205, 50, 22);
    // Placeholder limits: Form_Load rewrites both labels from picBox's real width and height.
    Label3[2] = caption(picLogoSet, QStringLiteral("≤365"), 233, 207, 45);
    caption(picLogoSet, QStringLiteral("高："), 280, 207, 30);
    txtH = place(new QLineEdit(QStringLiteral("0"), picLogoSet), 305, 205, 40, 22);
    Label3[3] = caption(picLogoSet, QStringLiteral("≤190"), 348, 207, 40);

    caption(picLogoSet, QStringLiteral("写到图片上面的文字"), 13, 235, 200);
    txtText = place(new QPlainTextEdit(picLogoSet), 13, 255, 365, 62);

    caption(picLogoSet, QStringLiteral("边距(像素)： "), 13, 327, 80);
    caption(picLogoSet, QStringLiteral("上边距"), 95, 327, 45);
    txtBJS = place(new QLineEdit(picLogoSet), 140, 325, 45, 22);
    caption(picLogoSet, QStringLiteral("左边距"), 200, 327, 45);
    txtBJZ = place(new QLineEdit(picLogoSet), 245, 325, 45, 22);

    caption(picLogoSet, QStringLiteral("字体"), 13, 359, 35);
    cobFont = place(new QComboBox(picLogoSet), 48, 356, 150, 24);
    caption(picLogoSet, QStringLiteral("字号"), 210, 359, 35);
    cobFontSize = place(new QComboBox(picLogoSet), 245, 356, 70, 24);
    // Editable, so any typed size reaches the page; the list holds 8 to 16, 18 to 28 by 2 and 36
    // to 78 by 6.
    cobFontSize->setEditable(true);
    for (int s = 8; s <= 16; ++s)
        cobFontSize->addItem(QString::number(s));
    for (int s = 18; s <= 28; s += 2)
        cobFontSize->addItem(QString::number(s));
    for (int s = 36; s <= 78; s += 6)
        cobFontSize->addItem(QString::number(s));
    caption(picLogoSet, QStringLiteral("字形"), 13, 391, 35);
    cobFontType = place(new QComboBox(picLogoSet), 48, 388, 90, 24);
    cobFontType->addItems({QStringLiteral("常规"), QStringLiteral("斜体"), QStringLiteral("粗体"), QStringLiteral("粗斜体")});
    caption(picLogoSet, QStringLiteral("艺术字"), 150, 391, 45);
    cobTX1 = place(new QComboBox(picLogoSet), 195, 388, 90, 24);
    cobTX1->addItems({QStringLiteral("无"), QStringLiteral("艺术字1"), QStringLiteral("艺术字2")});

    cheBackStyle = place(new QCheckBox(QStringLiteral("无背景色"), picLogoSet), 13, 422, 90, 20);
    cheStrikethru = place(new QCheckBox(QStringLiteral("删除线"), picLogoSet), 110, 422, 70, 20);
    cheUnderline = place(new QCheckBox(QStringLiteral("下划线"), picLogoSet), 190, 422, 70, 20);

    cmdSetFontColor = place(new QPushButton(QStringLiteral("字体颜色"), picLogoSet), 13, 452, 80, 26);
    labFontColor = place(new QLabel(picLogoSet), 98, 455, 40, 20);
    cmdSetBackColor = place(new QPushButton(QStringLiteral("背景颜色"), picLogoSet), 160, 452, 80, 26);
    labFontBackColor = place(new QLabel(picLogoSet), 245, 455, 40, 20);
    // Hidden labels keep the colour texts the page is built from; cheBackStyle_Click empties
    // labColorB when no background colour is wanted.
    labColor = place(new QLabel(picLogoSet), 300, 455, 60, 20);
    labColorB = place(new QLabel(picLogoSet), 300, 480, 60, 20);
    labColor->hide();
    labColorB->hide();
    // Hidden: cmdOK_Click keeps the upload file's path here and reads it back for the upload.
    labUploadPath = place(new QLabel(picLogoSet), 13, 490, 200, 20);
    labUploadPath->hide();
    // Hidden holder of the local picture that cmdSearch_Click loads to measure.
    imgMyPic = place(new QLabel(picLogoSet), 13, 490, 10, 10);
    imgMyPic->hide();

    // ---- the background gallery and the local picture ----
    fraMB = place(new QGroupBox(QStringLiteral("背景图库"), this), 410, 8, 382, 318);
    auto *gallery = place(new QFrame(fraMB), 6, 20, 370, 260);
    gallery->setFrameShape(QFrame::StyledPanel);
    webMB = place(new platform::WebBrowser(gallery), platform::tw(-30), platform::tw(-30), 374, 264);
    webMB->setSilent(true);
    cmdLoadBackPic = place(new QPushButton(QStringLiteral("<< 调入背景图"), fraMB), 6, 285, 130, 26);

    auto *own = place(new QGroupBox(QStringLiteral("使用我自己的图片"), this), 410, 330, 382, 56);
    txtMyPic = place(new QLineEdit(own), 8, 22, 280, 24);
    cmdSearch = place(new QPushButton(QStringLiteral("浏览"), own), 295, 21, 78, 26);

    auto *notes = place(new QGroupBox(QStringLiteral("宝贝分类制作说明"), this), 410, 390, 382, 138);
    auto *steps = caption(notes,
                          QStringLiteral("1、在上面的背景图库中单击图片的“选择”选项；\n"
                                         "2、单击“<< 调入背景图”按钮调入所选的背景图；\n"
                                         "3、输入写到图片上面的文字，设置字体、颜色和边距；\n"
                                         "4、保存宝贝分类图片，或上传并获取图片链接；\n"
                                         "5、在网店平台的宝贝分类管理中使用该图片。"),
                          8, 20, 366, 112);
    steps->setWordWrap(true);
    steps->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // ---- commands ----
    cmdSave = place(new QPushButton(QStringLiteral("&S.保存宝贝分类图片到我的电脑中"), this), 8, 540, 250, 34);
    cmdOK = place(new QPushButton(QStringLiteral("&U.上传并获取宝贝分类图片链接"), this), 268, 540, 240, 34);
    // Upload stays off until a rebuild after start-up or a colour choice enables it.
    cmdOK->setEnabled(false);
    cmdQuit = place(new QPushButton(QStringLiteral("&B.返 回"), this), 692, 540, 100, 34);

    // ---- busy panel ----
    picNetToService = place(new QFrame(this), 250, 260, 300, 60);
    // Busy panel, hidden except while cmdOK_Click waits for the upload.
    picNetToService->setStyleSheet(QStringLiteral("background-color: #FFFFE1; border: 1px solid #808080;"));
    labStatus = caption(picNetToService, QStringLiteral("正在处理数据，请您稍候..."), 10, 20, 280);
    labStatus->setAlignment(Qt::AlignCenter);
    picNetToService->hide();

    // The preview draws the effect wrappers' shadow and glow, which the engine's style rules
    // do not know.
    designers::drawTextEffects(webPic);
}

void frm宝贝分类制作::connectHandlers()
{
    // Each signal runs its handler whether the user or code changed the control, so setting a
    // control in code chains into its handler and often into a rebuild.
    connect(txtText, &QPlainTextEdit::textChanged, this, [this] { txtText_Change(); });
    connect(cheStrikethru, &QCheckBox::toggled, this, [this] { cheStrikethru_Click(); });
    connect(cheUnderline, &QCheckBox::toggled, this, [this] { cheUnderline_Click(); });
    connect(cheBackStyle, &QCheckBox::toggled, this, [this] { cheBackStyle_Click(); });
    connect(chkShowViewLine, &QCheckBox::toggled, this, [this] { chkShowViewLine_Click(); });
    connect(cobFont, &QComboBox::currentIndexChanged, this, [this] { cobFont_Click(); });
    connect(cobFontSize, &QComboBox::currentIndexChanged, this, [this] { cobFontSize_Click(); });
    connect(cobFontType, &QComboBox::currentIndexChanged, this, [this] { cobFontType_Click(); });
    connect(cobTX1, &QComboBox::currentIndexChanged, this, [this] { cobTX1_Click(); });
    connect(txtBJS, &QLineEdit::textChanged, this, [this] { txtBJS_Change(); });
    connect(txtBJZ, &QLineEdit::textChanged, this, [this] { txtBJZ_Change(); });
    connect(txtW, &QLineEdit::textChanged, this, [this] { txtW_Change(); });
    connect(txtH, &QLineEdit::textChanged, this, [this] { txtH_Change(); });
    // Width and height are also checked on focus loss, since their change handlers let an emptied
    // box pass silently.
    designers::onFocusOut(txtW, [this] { txtW_LostFocus(); });
    designers::onFocusOut(txtH, [this] { txtH_LostFocus(); });
    connect(cmdSetFontColor, &QPushButton::clicked, this, [this] { cmdSetFontColor_Click(); });
    connect(cmdSetBackColor, &QPushButton::clicked, this, [this] { cmdSetBackColor_Click(); });
    connect(cmdLoadBackPic, &QPushButton::clicked, this, [this] { cmdLoadBackPic_Click(); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdQuit, &QPushButton::clicked, this, [this] { cmdQuit_Click(); });
}

QString frm宝贝分类制作::pagePath()
{
    // All three paths sit in the temporary folder of gUserName's folder, read at each call.
    return core::paths::join(core::paths::userTempDir(core::paths::userDir(gUserName)), QStringLiteral("setpic.html"));
}

QString frm宝贝分类制作::workPath()
{
    return core::paths::join(core::paths::userTempDir(core::paths::userDir(gUserName)), QStringLiteral("~temp.tmp"));
}

QString frm宝贝分类制作::uploadPath()
{
    return core::paths::join(core::paths::userTempDir(core::paths::userDir(gUserName)), designers::categoryUploadFileName());
}

void frm宝贝分类制作::Form_Load()
{
    // Kept false while the controls are filled, so the handlers chained from the setters below
    // skip their work; the steps those handlers would take are done here by hand.
    mblnLoaded = false;
    if (gblnSmallScreen)
        setWindowState(Qt::WindowMaximized);
    else
        centreAboveMiddle();

    // With the 160 by 50 area in the 365 by 190 box, integer halving puts picPic at (102, 70).
    picPic->move((picBox->width() - picPic->width()) / 2, (picBox->height() - picPic->height()) / 2);
    picNetToService->move((width() - picNetToService->width()) / 2, (height() - picNetToService->height()) / 2);
    webPic->move(-2, -2);
    webMB->move(platform::tw(-30), platform::tw(-30));
    webMB->navigate(designers::categoryGalleryAddress());

    // With the 365 by 190 design box the labels read "≤365" and "≤190".
    Label3[2]->setText(QStringLiteral("≤") + QString::number(picBox->width()));
    Label3[3]->setText(QStringLiteral("≤") + QString::number(picBox->height()));
    mstrBackPic.clear();

    // Its handler returns early here, which is why the no-background box is unticked and disabled
    // by hand below.
    cobTX1->setCurrentIndex(2);
    fillFontList();
    cobFontSize->setCurrentText(QStringLiteral("28"));
    cobFontType->setCurrentIndex(0);

    // White text on a red back: the hidden texts feed the page, and the swatches keep the colours
    // for cheBackStyle_Click.
    labColor->setText(QStringLiteral("#FFFFFF"));
    setSwatchColour(labFontColor, core::HexToColor(QStringLiteral("#FFFFFF")));
    labColorB->setText(QStringLiteral("#FF0000"));
    setSwatchColour(labFontBackColor, core::HexToColor(QStringLiteral("#FF0000")));
    cheBackStyle->setChecked(false);
    cheBackStyle->setEnabled(false);

    txtBJS->setText(QStringLiteral("20"));
    txtBJZ->setText(QStringLiteral("50"));
    // The margin handlers are inert now, so the last valid margins and the guide lines are set
    // here.
    mLastMargin = {txtBJS->text(), txtBJZ->text()};
    placeLine(true, 20);
    placeLine(false, 50);

    // Writes the first page with no background; with mblnLoaded still false it neither refreshes
    // the preview nor enables upload, so the navigate below loads the page.
    BuildCategoryPage(QString());
    webPic->navigate(pagePath());
    mblnLoaded = true;
}

void frm宝贝分类制作::fillFontList()
{
    QStringList names = platform::screen().fonts();
    names << QString();
    QStringList sorted = core::SortByFirstChar(names);
    sorted.removeLast(); // the sorter's extra element
    cobFont->clear();
    cobFont->addItems(sorted);
    // Prefers 华文彩云, then 宋体, both matched exactly and case-sensitively; with neither present the
    // combo keeps whatever entry addItems made current.
    const auto exact = Qt::MatchExactly | Qt::MatchCaseSensitive;
    int index = cobFont->findText(QStringLiteral("华文彩云"), exact);
    if (index < 0)
        index = cobFont->findText(QStringLiteral("宋体"), exact);
    if (index >= 0)
        cobFont->setCurrentIndex(index);
}

QString frm宝贝分类制作::BuildCategoryPage(const QString &backPic)
{
    // The controls are read as plain texts, indexes and flags; the page itself comes from
    // designers::BuildCategoryPage.
    designers::CategoryPageInput in;
    in.background = backPic;
    in.text = crLfText(txtText);
    in.width = txtW->text();
    in.height = txtH->text();
    designers::SignTextStyle &s = in.style;
    s.top = txtBJS->text();
    s.left = txtBJZ->text();
    s.size = cobFontSize->currentText();
    s.face = cobFont->currentText();
    s.colour = labColor->text();
    s.back = labColorB->text();
    s.fontType = cobFontType->currentIndex();
    s.underline = cheUnderline->isChecked();
    s.strike = cheStrikethru->isChecked();
    s.effect = cobTX1->currentIndex();
    const QString page = designers::BuildCategoryPage(in);
    // The hidden labels are set to the style's colour texts as they stand after the build.
    labColor->setText(s.colour);
    labColorB->setText(s.back);
    // A failed write returns before the refresh, so cmdOK keeps its state.
    try {
        designers::WriteSignPage(pagePath(), page);
    } catch (const platform::VbError &) {
        return QString(); // the preview keeps the page it shows
    }
    // Before start-up ends the page is only written, and Form_Load navigates to it.
    if (mblnLoaded) {
        webPic->execCommand(QStringLiteral("Refresh"));
        cmdOK->setEnabled(true);
    }
    return QString();
}

// ============================================================================================
// Settings handlers.

void frm宝贝分类制作::txtText_Change()
{
    // The shared guard: changes made by Form_Load before start-up ends do not rebuild.
    if (mblnLoaded)
        rebuild();
}

// These controls affect only the page, so they use the text handler's rebuild.
void frm宝贝分类制作::cheStrikethru_Click() { txtText_Change(); }
void frm宝贝分类制作::cheUnderline_Click() { txtText_Change(); }
void frm宝贝分类制作::cobFont_Click() { txtText_Change(); }
void frm宝贝分类制作::cobFontSize_Click() { txtText_Change(); }
void frm宝贝分类制作::cobFontType_Click() { txtText_Change(); }

void frm宝贝分类制作::cheBackStyle_Click()
{
    if (!mblnLoaded)
        return;
    // Ticked empties the back colour text; unticked restores it from the swatch, which still holds
    // the last colour.
    labColorB->setText(cheBackStyle->isChecked() ? QString() : core::ColorToHex(swatchColour(labFontBackColor)));
    rebuild();
}

void frm宝贝分类制作::cobTX1_Click()
{
    if (!mblnLoaded)
        return;
    // Either art effect (index 1 or 2) needs the back colour: if the box was ticked, unticking it
    // raises cheBackStyle_Click, which restores the colour and rebuilds before this handler's own
    // rebuild.
    if (cobTX1->currentIndex() != 0) {
        cheBackStyle->setChecked(false);
        cheBackStyle->setEnabled(false);
    } else {
        cheBackStyle->setEnabled(true);
    }
    rebuild();
}

void frm宝贝分类制作::placeLine(bool top, int margin)
{
    // The top margin moves the horizontal line and the left margin the vertical one, both measured
    // from picPic's current corner: picPic at y 70 with a top margin of 20 puts the line at y 90.
    if (top)
        picViewLineS->move(picViewLineS->x(), picPic->y() + margin);
    else
        picViewLineZ->move(picPic->x() + margin, picViewLineZ->y());
}

void frm宝贝分类制作::chkShowViewLine_Click()
{
    if (!chkShowViewLine->isChecked()) {
        picViewLineZ->hide();
        picViewLineS->hide();
        return;
    }
    // A line whose margin box holds no number Int16Value accepts is not shown by this call.
    if (const auto left = designers::Int16Value(txtBJZ->text())) {
        placeLine(false, *left);
        picViewLineZ->show();
    }
    if (const auto top = designers::Int16Value(txtBJS->text())) {
        placeLine(true, *top);
        picViewLineS->show();
    }
}

void frm宝贝分类制作::marginChange(bool top)
{
    if (!mblnLoaded)
        return;
    QLineEdit *box = top ? txtBJS : txtBJZ;
    // This is a reference, so the assignment below updates the stored margin.
    QString &lastValid = mLastMargin[top ? 0 : 1];
    // A valid number moves the guide line, becomes the value to restore and rebuilds; typing "20a"
    // after "20" warns and puts "20" back.
    if (const auto v = designers::Int16Value(box->text())) {
        placeLine(top, *v);
        lastValid = box->text();
        rebuild();
        return;
    }
    // One warning, then the box's last number back (an emptied box stays empty).
    platform::MsgBox(designers::marginWarning(), platform::vbExclamation, kTitle);
    if (!vb::Trim(box->text()).isEmpty()) {
        // The page and the guide line already stand at that number: nothing to raise again.
        const QSignalBlocker quiet(box);
        box->setText(lastValid);
    }
    // Focus returns to the box with the bad value, whether or not it was restored.
    box->setFocus();
}

void frm宝贝分类制作::txtBJS_Change() { marginChange(true); }
void frm宝贝分类制作::txtBJZ_Change() { marginChange(false); }

bool frm宝贝分类制作::sizeChange(bool across)
{
    QLineEdit *box = across ? txtW : txtH;
    // Numeric text always rebuilds and returns true, even when controlSize rejects it and the area
    // keeps its size.
    if (vb::IsNumeric(box->text())) {
        // Sizes a control cannot take (negative, too large) leave the picture area as it is.
        if (const auto n = controlSize(box->text())) {
            // Width "400" clamps picPic to the 365 box at x 0 while webPic becomes 900 wide; width
            // "160" centres it at x (365 − 160) / 2 = 102.
            if (across) {
                picPic->resize(*n, picPic->height());
                webPic->resize(*n + 500, webPic->height());
                if (picPic->width() > picBox->width())
                    picPic->resize(picBox->width(), picPic->height());
                picPic->move((picBox->width() - picPic->width()) / 2, picPic->y());
            } else {
                picPic->resize(picPic->width(), *n);
                webPic->resize(webPic->width(), *n + 50);
                if (picPic->height() > picBox->height())
                    picPic->resize(picPic->width(), picBox->height());
                picPic->move(picPic->x(), (picBox->height() - picPic->height()) / 2);
            }
        }
        rebuild();
        return true;
    }
    return false;
}

void frm宝贝分类制作::txtW_Change()
{
    // An emptied box is let through without a warning or a rebuild; txtW_LostFocus catches it when
    // the focus leaves.
    if (!sizeChange(true) && !txtW->text().isEmpty()) {
        platform::MsgBox(designers::categoryWidthWarning(), platform::vbExclamation, kTitle);
        txtW->setFocus();
    }
}

void frm宝贝分类制作::txtH_Change()
{
    if (!sizeChange(false) && !txtH->text().isEmpty()) {
        platform::MsgBox(designers::categoryHeightWarning(), platform::vbExclamation, kTitle);
        txtH->setFocus();
    }
}

// On focus loss any non-numeric text, empty included, warns and takes the focus back; a message
// box is not a focus loss, so this handler does not run again because of its own warning.
void frm宝贝分类制作::sizeLeft(bool across)
{
    QLineEdit *box = across ? txtW : txtH;
    if (vb::IsNumeric(box->text()))
        return;
    platform::MsgBox(across ? designers::categoryWidthWarning() : designers::categoryHeightWarning(), platform::vbExclamation,
                     kTitle);
    box->setFocus();
}

void frm宝贝分类制作::txtW_LostFocus() { sizeLeft(true); }
void frm宝贝分类制作::txtH_LostFocus() { sizeLeft(false); }

void frm宝贝分类制作::cmdSetFontColor_Click()
{
    // Cancel leaves everything as it was; a choice updates mDialogColour, the swatch and labColor,
    // and enables upload even before start-up ends.
    if (!designers::chooseSwatchColour(mDialogColour, labFontColor, labColor))
        return;
    cmdOK->setEnabled(true);
    if (mblnLoaded)
        rebuild();
}

void frm宝贝分类制作::cmdSetBackColor_Click()
{
    // The same for the back colour, with its swatch and labColorB.
    if (!designers::chooseSwatchColour(mDialogColour, labFontBackColor, labColorB))
        return;
    cmdOK->setEnabled(true);
    if (mblnLoaded)
        rebuild();
}

void frm宝贝分类制作::cmdLoadBackPic_Click()
{
    // Disabled while the message boxes and chained handlers run, and enabled again on every path
    // out.
    cmdLoadBackPic->setEnabled(false);
    const std::optional<QString> text = galleryText(*webMB);
    if (!text) {
        // The page did not answer: the owner is told, the design stays as it was and the button
        // takes the choice once the page answers.
        platform::MsgBox(platform::noAnswerMessage(), platform::vbInformation, kTitle);
        cmdLoadBackPic->setEnabled(true);
        return;
    }
    const designers::GalleryChoice c = designers::ReadGalleryChoice(*text);
    if (c.kind == designers::GalleryChoice::Chosen) {
        // Each value is applied on its own; a value the choice lacks, or one a control cannot
        // take, is skipped. The handlers of the boxes run for each as for a user's change.
        const auto value = [&c](int i) { return designers::galleryValue(c, i); };
        // Width and height come first, so their handlers size the picture area; each chained
        // handler rebuilds with the background held at that moment, and the rebuild after all
        // values writes the page with the new background.
        if (const auto v = value(1))
            txtW->setText(*v);
        if (const auto v = value(2))
            txtH->setText(*v);
        if (const auto v = value(0))
            mstrBackPic = designers::categoryGalleryPicture(*v);
        // Gallery text fills only an empty text box, so typed text is kept; its CR LF breaks
        // become LF for the box, and crLfText restores them when the page is built.
        if (const auto v = value(13); v && txtText->toPlainText().isEmpty())
            txtText->setPlainText(QString(*v).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        if (const auto v = value(3)) {
            // The effect must be a number within the combo's entries, three here.
            if (const auto i = designers::Int16Value(*v); i && *i >= 0 && *i < cobTX1->count())
                cobTX1->setCurrentIndex(*i);
        }
        const auto exact = Qt::MatchExactly | Qt::MatchCaseSensitive;
        // Font and font type are taken only when the combo has exactly that entry; a size goes
        // into the editable combo as it is.
        if (const auto v = value(4); v && cobFont->findText(*v, exact) >= 0)
            cobFont->setCurrentIndex(cobFont->findText(*v, exact));
        if (const auto v = value(5))
            cobFontSize->setCurrentText(*v);
        if (const auto v = value(6); v && cobFontType->findText(*v, exact) >= 0)
            cobFontType->setCurrentIndex(cobFontType->findText(*v, exact));
        if (const auto v = value(7)) {
            // Labels raise no handler, so these colours reach the page only through the final
            // rebuild.
            if (const auto colour = designers::galleryColour(*v)) {
                setSwatchColour(labFontColor, core::HexToColor(QString(*colour)));
                labColor->setText(*colour);
            }
        }
        if (const auto v = value(8)) {
            if (const auto colour = designers::galleryColour(*v)) {
                setSwatchColour(labFontBackColor, core::HexToColor(QString(*colour)));
                labColorB->setText(*colour);
            }
        }
        if (const auto v = value(9)) {
            if (const auto on = designers::galleryFlag(*v))
                cheUnderline->setChecked(*on);
        }
        if (const auto v = value(10)) {
            if (const auto on = designers::galleryFlag(*v))
                cheStrikethru->setChecked(*on);
        }
        if (const auto v = value(11))
            txtBJS->setText(*v);
        if (const auto v = value(12))
            txtBJZ->setText(*v);
        rebuild();
        // The gallery background now stands in for any local picture, so the local picture's name
        // is cleared.
        txtMyPic->clear();
    } else if (c.kind == designers::GalleryChoice::NothingChosen) {
        platform::MsgBox(designers::galleryNothingChosenMessage(), platform::vbInformation, kTitle);
    } else {
        platform::MsgBox(designers::galleryNotLoadedMessage(), platform::vbInformation, kTitle);
    }
    cmdLoadBackPic->setEnabled(true);
}

void frm宝贝分类制作::cmdSearch_Click()
{
    platform::FileDialogRequest r;
    r.filter = designers::categoryLocalPictureFilter();
    const auto chosen = platform::dialogs().openFile(r);
    if (!chosen)
        return;
    // A file that holds no picture is refused with its message and the background stays as it
    // was; a name of no file is still taken, as before.
    if (core::fileio::fileExists(vb::Trim(*chosen)) && !core::CheckPictureFile(vb::Trim(*chosen)))
        return;
    txtMyPic->setText(*chosen);
    const QString path = vb::Trim(*chosen);
    // Only a measured picture sets the size: its pixel width and height go into the size boxes,
    // whose handlers resize the area, so a 200 by 80 picture sits at (82, 55) in the 365 by 190
    // box.
    if (core::fileio::fileExists(path) && designers::isMeasuredPicture(path)) {
        try {
            const platform::Picture pic = platform::LoadPicture(path);
            if (pic && !pic->Handle().isNull()) {
                imgMyPic->setPixmap(QPixmap::fromImage(pic->Handle()));
                imgMyPic->resize(pic->widthPx(), pic->heightPx());
                txtW->setText(QString::number(pic->widthPx()));
                txtH->setText(QString::number(pic->heightPx()));
            }
        } catch (const platform::VbError &) {
            // an unreadable picture keeps the current size
        }
    }
    // Set after the size boxes, so their chained rebuilds still use the old background and this
    // rebuild uses the chosen one.
    mstrBackPic = txtMyPic->text();
    rebuild();
}

// ============================================================================================
// Output: the picture of the preview, saved or uploaded.

QImage frm宝贝分类制作::CapturePicture()
{
    // The lines are only hidden, not unticked, so after an upload the box can stay ticked with the
    // lines hidden; the text-effects script goes with the snapshot so the picture shows the
    // preview's shadows and glows.
    picViewLineZ->hide();
    picViewLineS->hide();
    picBox->repaint();
    // The picture comes from the page's own rendering at the picture area's size, so nothing
    // on the screen (the guide lines, another window) can get into it.
    return platform::gui::SnapshotPage({pagePath(), picPic->width(), picPic->height(), designers::textEffectsScript()});
}

void frm宝贝分类制作::cmdSave_Click()
{
    platform::FileDialogRequest r;
    // The suggested name comes from the text as the page gets it, with CR LF breaks.
    r.fileName = designers::categorySaveName(crLfText(txtText));
    r.filter = designers::categorySaveFilter();
    const auto chosen = platform::dialogs().saveFile(r);
    if (!chosen)
        return;
    const QString target = designers::withJpgEnding(*chosen);
    // Unticking raises the guide-line handler, which hides the lines before the capture.
    chkShowViewLine->setChecked(false);
    // The capture goes through workPath to the target; a false result is the only failure
    // reported.
    if (!designers::WriteCategoryJpeg(CapturePicture(), workPath(), target))
        platform::MsgBox(designers::categorySaveFailedMessage(), platform::vbCritical, kTitle);
}

void frm宝贝分类制作::cmdOK_Click()
{
    // Off for the upload; only a failed or refused upload turns it back on here, so after a
    // success it waits for the next rebuild or colour choice.
    cmdOK->setEnabled(false);
    const QImage picture = CapturePicture();
    // A picture of an earlier upload must never go up in place of this one.
    QFile::remove(uploadPath());
    designers::WriteCategoryJpeg(picture, workPath(), uploadPath());
    // labUploadPath carries the path that the upload call reads.
    labUploadPath->setText(uploadPath());

    labStatus->setText(designers::categoryUploadStatus());
    // Raised above the other controls and repainted at once so it shows before the upload call
    // runs; it is hidden as soon as the call returns.
    picNetToService->show();
    picNetToService->raise();
    picNetToService->repaint();

    const designers::CategoryUpload up = designers::UploadCategoryPicture(labUploadPath->text());
    picNetToService->hide();
    switch (up.kind) {
    // Success clears the held path and shows the link in the shared link window, modally.
    case designers::CategoryUpload::Uploaded: {
        labUploadPath->clear();
        frm宝贝分类链接 &link = frm宝贝分类链接::instance();
        link.txtLink->setText(up.link);
        link.Show(platform::vbModal);
        break;
    }
    case designers::CategoryUpload::Refused: // a refusal ends as any other failure: it is said, and
    case designers::CategoryUpload::Failed:  // the same picture may be sent again
        platform::MsgBox(designers::categoryUploadFailedMessage(), platform::vbInformation, QString());
        cmdOK->setEnabled(true);
        break;
    }
}

void frm宝贝分类制作::cmdQuit_Click() { Unload(); }
