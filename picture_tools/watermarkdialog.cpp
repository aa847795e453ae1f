/*
 * Implements the watermark and border settings window. The constructor builds a text-settings
 * strip on top, a picture-settings column on the left, and a 600 × 450 preview. The preview stacks
 * the border picture, the picture watermark and the text label. Form_Load fills the font list,
 * applies the defaults and then any values stored in wab.dat. Each handler updates the preview and
 * calls changed, and cmdSave's enabled state is the form's only dirty flag. cmdSave_Click writes
 * the row and copies any newly chosen pictures into the user folder. The lab* string members carry
 * the picture on/off flags and the paths from the handlers to the save.
 */
#include "picture_tools/watermarkdialog.h"

#include "core/fileio.h"
#include "core/globals.h"
#include "core/olecolor.h"
#include "core/shopdata.h"
#include "core/steps.h"
#include "core/tablestore.h"
#include "core/vb.h"
#include "picture_tools/overlays.h"
#include "picture_tools/watermark.h"
#include "platform/error.h"
#include "platform/picture.h"
#include "platform/services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace wm = picture_tools::watermark;
using picture_tools::OverlayLabel;
using picture_tools::OverlayPicture;

namespace {

const QColor kPanelColour(188, 252, 101);
// This is the default text colour, in the 32-bit form the overlay label takes. fields() stores it
// as a signed number.
constexpr quint32 kWhite = 0x00FFFFFF;

// The Window palette colour shows only because autoFillBackground is switched on.
QWidget *panel(QWidget *parent, const QColor &colour, int x, int y, int w, int h)
{
    auto *p = new QWidget(parent);
    p->setGeometry(x, y, w, h);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, colour);
    p->setPalette(pal);
    p->setAutoFillBackground(true);
    return p;
}

// The caption is shifted 3 pixels down so it lines up with the 22-pixel-high controls at the same
// y.
QLabel *caption(QWidget *parent, const QString &text, int x, int y, int w = 40)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(x, y + 3, w, 16);
    return l;
}

QComboBox *list(QWidget *parent, const QStringList &items, bool editable, int x, int y, int w)
{
    auto *c = new QComboBox(parent);
    c->setEditable(editable);
    c->addItems(items);
    c->setGeometry(x, y, w, 22);
    return c;
}

QPushButton *button(QWidget *parent, const QString &text, int x, int y, int w, int h = 23)
{
    auto *b = new QPushButton(text, parent);
    b->setGeometry(x, y, w, h);
    return b;
}

QCheckBox *check(QWidget *parent, const QString &text, int x, int y, int w = 70)
{
    auto *c = new QCheckBox(text, parent);
    c->setGeometry(x, y, w, 20);
    return c;
}

QStringList horizontalItems()
{
    return {QStringLiteral("左对齐"), QStringLiteral("居中对齐"), QStringLiteral("右对齐")};
}

QStringList verticalItems()
{
    return {QStringLiteral("顶端对齐"), QStringLiteral("居中对齐"), QStringLiteral("底端对齐")};
}

// "错误：" + number + CR CR + description, titled "错误提示".
void showFailure(const platform::VbError &e)
{
    platform::MsgBox(QStringLiteral("错误：") + QString::number(e.number()) + QStringLiteral("\r\r") + e.description(),
                     platform::vbInformation, QStringLiteral("错误提示"));
}

// Converts pixels to twips, the unit the placing rule and kMarginTwips use.
int tw(int pixels) { return pixels * platform::twipsPerPixel; }

} // namespace

frm水印设置::frm水印设置()
{
    setWindowTitle(QStringLiteral("水印、边框设置"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(728, 582);

    Picture2 = panel(this, kPanelColour, 0, 0, 727, 91);
    caption(Picture2, QStringLiteral("水印文字："), 8, 8, 64);
    // This text is only a starting value; Form_Load replaces it with either the stored text or one
    // built from the user data.
    txtWaterMark = new QLineEdit(QStringLiteral("www.kestrune.example"), Picture2);
    txtWaterMark->setGeometry(72, 8, 230, 22);
    cmdClearText = button(Picture2, QStringLiteral("清除"), 306, 8, 48, 22);
    cmdClearText->setToolTip(QStringLiteral("清空文本框中的水印文字"));
    caption(Picture2, QStringLiteral("字体："), 366, 8);
    cobFont = list(Picture2, {}, true, 404, 8, 150);
    cobFontSize = list(Picture2,
                       {QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"),
                        QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("15"),
                        QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20"), QStringLiteral("22"),
                        QStringLiteral("24"), QStringLiteral("26"), QStringLiteral("28"), QStringLiteral("36"),
                        QStringLiteral("42"), QStringLiteral("48"), QStringLiteral("54"), QStringLiteral("60"),
                        QStringLiteral("66"), QStringLiteral("72"), QStringLiteral("78")},
                       true, 558, 8, 60);
    cobFontType = list(Picture2,
                       {QStringLiteral("常规"), QStringLiteral("斜体"), QStringLiteral("粗体"), QStringLiteral("粗斜体")},
                       true, 622, 8, 96);
    cmdSetFontColor = button(Picture2, QStringLiteral("字体颜色"), 8, 36, 72);
    cmdSetBackColor = button(Picture2, QStringLiteral("背景颜色"), 84, 36, 72);
    cheBackStyle = check(Picture2, QStringLiteral("无背景色"), 166, 37, 80);
    // This runs before any connect below, so it starts no handler; the label's transparency is
    // left to its own default here.
    cheBackStyle->setChecked(true);
    cheBorder = check(Picture2, QStringLiteral("边框"), 252, 37, 56);
    che3DBorder = check(Picture2, QStringLiteral("3D边框"), 310, 37, 70);
    // The 3D options stay disabled until their border box is ticked (cheBorder_Click,
    // chePicBorder_Click).
    che3DBorder->setEnabled(false);
    cheUnderline = check(Picture2, QStringLiteral("下划线"), 386, 37);
    cheStrikethru = check(Picture2, QStringLiteral("删除线"), 460, 37);
    caption(Picture2, QStringLiteral("水平："), 8, 64);
    cobLevel = list(Picture2, horizontalItems(), false, 46, 64, 100);
    caption(Picture2, QStringLiteral("垂直："), 160, 64);
    cobVertical = list(Picture2, verticalItems(), false, 198, 64, 100);

    Picture3 = panel(this, kPanelColour, 0, 91, 123, 451);
    cmdInputWaterPic = button(Picture3, QStringLiteral("插入图片水印"), 8, 10, 107, 25);
    cmdCancelWaterPic = button(Picture3, QStringLiteral("取消图片水印"), 8, 40, 107, 25);
    caption(Picture3, QStringLiteral("水平："), 8, 72);
    cobPicLevel = list(Picture3, horizontalItems(), false, 8, 92, 107);
    caption(Picture3, QStringLiteral("垂直："), 8, 118);
    cobPicVertical = list(Picture3, verticalItems(), false, 8, 138, 107);
    chePicBorder = check(Picture3, QStringLiteral("边框"), 8, 166, 50);
    chePic3DBorder = check(Picture3, QStringLiteral("3D边框"), 58, 166, 62);
    chePic3DBorder->setEnabled(false);
    cmdBorder = button(Picture3, QStringLiteral("插入边框"), 8, 204, 107, 25);
    cmdCancelBorder = button(Picture3, QStringLiteral("取消边框"), 8, 234, 107, 25);
    caption(Picture3, QStringLiteral("说明："), 8, 280);
    Label3 = new QLabel(QStringLiteral("在上传图片时选择\"加入水印、边框\" 功能，则在上传时图片将被转换成600×600(像素) 以内的图片。"),
                        Picture3);
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label3->setGeometry(8, 300, 107, 140);

    picSetWaterMark = panel(this, QColor(128, 128, 128), 125, 91, 600, 450);
    // The border overlay covers the whole preview and is created first. Later sibling widgets
    // stack above earlier ones, so the watermark picture and the text are drawn over it.
    imgBorder = new OverlayPicture(true, picSetWaterMark);
    imgBorder->setGeometry(0, 0, 600, 450);
    imgWaterMark = new OverlayPicture(false, picSetWaterMark);
    // The watermark picture stays hidden until a picture is chosen or loaded.
    imgWaterMark->hide();
    labWaterMark = new OverlayLabel(picSetWaterMark);
    QFont f(QStringLiteral("Arial Black"));
    f.setPointSize(15);
    f.setWeight(QFont::Black);
    f.setItalic(true);
    labWaterMark->setForeColour(kWhite);
    labWaterMark->setBackColour(core::kSystemWindowColour);
    labWaterMark->setLabelFont(f);
    // The label starts with the same font, size and style that Form_Load later puts into the
    // lists.
    labWaterMark->setCaption(txtWaterMark->text());

    cmdSave = button(this, QStringLiteral("&S.保存设置"), 486, 550, 110, 26);
    // While disabled, the button means nothing is unsaved; changed() and a successful save switch
    // it on and off.
    cmdSave->setEnabled(false);
    cmdQuit = button(this, QStringLiteral("&Q.退 出"), 608, 550, 110, 26);

    connect(txtWaterMark, &QLineEdit::textChanged, this, [this] { txtWaterMark_Change(); });
    connect(cmdClearText, &QPushButton::clicked, this, [this] { cmdClearText_Click(); });
    // Only a pick reaches the preview from the font-name and style lists; the size box also
    // reacts to typing.
    connect(cobFont, &QComboBox::activated, this, [this] { cobFont_Click(); });
    // currentTextChanged fires on every keystroke and also on setEditText, so Form_Load's size
    // defaults reach the preview this way.
    connect(cobFontSize, &QComboBox::currentTextChanged, this, [this] { cobFontSize_Click(); });
    connect(cobFontType, &QComboBox::activated, this, [this] { cobFontType_Click(); });
    connect(cmdSetFontColor, &QPushButton::clicked, this, [this] { cmdSetFontColor_Click(); });
    connect(cmdSetBackColor, &QPushButton::clicked, this, [this] { cmdSetBackColor_Click(); });
    // toggled also fires on a setChecked call from code, so Form_Load's stored flags run these
    // handlers.
    connect(cheBackStyle, &QCheckBox::toggled, this, [this] { cheBackStyle_Click(); });
    connect(cheBorder, &QCheckBox::toggled, this, [this] { cheBorder_Click(); });
    connect(che3DBorder, &QCheckBox::toggled, this, [this] { che3DBorder_Click(); });
    connect(cheUnderline, &QCheckBox::toggled, this, [this] { cheUnderline_Click(); });
    connect(cheStrikethru, &QCheckBox::toggled, this, [this] { cheStrikethru_Click(); });
    // currentIndexChanged fires only when the index actually changes. Each list starts at index 0
    // after addItems, so setting 0 again emits nothing.
    connect(cobLevel, &QComboBox::currentIndexChanged, this, [this] { cobLevel_Click(); });
    connect(cobVertical, &QComboBox::currentIndexChanged, this, [this] { cobVertical_Click(); });
    connect(cobPicLevel, &QComboBox::currentIndexChanged, this, [this] { cobPicLevel_Click(); });
    connect(cobPicVertical, &QComboBox::currentIndexChanged, this, [this] { cobPicVertical_Click(); });
    connect(chePicBorder, &QCheckBox::toggled, this, [this] { chePicBorder_Click(); });
    connect(chePic3DBorder, &QCheckBox::toggled, this, [this] { chePic3DBorder_Click(); });
    connect(cmdInputWaterPic, &QPushButton::clicked, this, [this] { cmdInputWaterPic_Click(); });
    connect(cmdCancelWaterPic, &QPushButton::clicked, this, [this] { cmdCancelWaterPic_Click(); });
    connect(cmdBorder, &QPushButton::clicked, this, [this] { cmdBorder_Click(); });
    connect(cmdCancelBorder, &QPushButton::clicked, this, [this] { cmdCancelBorder_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdQuit, &QPushButton::clicked, this, [this] { cmdQuit_Click(); });

    centreOnScreen();
}

// ---- load and close ----

void frm水印设置::Form_Load()
{
    // Fonts of the screen in its order, without the printer-style names.
    cobFont->clear();
    // Upper-casing makes the CPI/POINT filter ignore case.
    for (const QString &name : platform::screen().fonts()) {
        const QString upper = vb::UCase(name);
        if (!upper.contains(QLatin1String("CPI")) && !upper.contains(QLatin1String("POINT")))
            cobFont->addItem(name);
    }

    // Defaults; setting a list position runs its handler.
    cobLevel->setCurrentIndex(2);
    cobVertical->setCurrentIndex(2);
    cobFont->setEditText(QStringLiteral("Arial Black"));
    cobFontSize->setEditText(QStringLiteral("15"));
    // cobFontType listens only to activated, which setCurrentIndex does not emit, so its handler
    // is called directly. Index 1 is 斜体.
    cobFontType->setCurrentIndex(1);
    cobFontType_Click();
    // Index 0 is already current, so no handler runs; the placePicture at the end places the
    // picture instead.
    cobPicLevel->setCurrentIndex(0);
    cobPicVertical->setCurrentIndex(2);

    if (!core::fileio::fileExists(wm::settingsFile())) {
        // With no settings file, the text is built from cell (0, 12) of gstrUserInfo and
        // gstrDomain.
        txtWaterMark->setText(QStringLiteral("www.") + gstrUserInfo.value(0, 12) + gstrDomain);
    } else {
        std::optional<QStringList> stored;
        try {
            // A reader error leaves stored empty, so the defaults stay.
            stored = wm::readSettings();
        } catch (const platform::VbError &) {
            // An unreadable file leaves the defaults.
        }
        // A damaged file shows the defaults too, but is said to be damaged and kept beside the
        // file that the next save writes.
        if (!stored && wm::settingsDamaged()) {
            core::runStep([] { core::fileio::keepDamagedFile(wm::settingsFile()); });
            platform::MsgBox(core::writeFailedMessage(), platform::vbInformation, QStringLiteral("提示"));
        }
        if (stored) {
            const QStringList &f = *stored;
            // Only a numeric field changes a box, and any non-zero value ticks it. An empty padded
            // field leaves the default.
            const auto flag = [&](int field, QCheckBox *box) {
                if (const auto n = wm::fieldNumber(f[field]))
                    box->setChecked(*n != 0);
            };
            // Only a number from 0 to count − 1 moves a list. With three items "2" selects the
            // last one, "3" is ignored, and "1.5" selects index 1.
            const auto position = [&](int field, QComboBox *box) {
                if (const auto n = wm::fieldNumber(f[field]); n && *n >= 0 && *n < box->count())
                    box->setCurrentIndex(int(*n));
            };
            txtWaterMark->setText(f[wm::fText]);
            cobFont->setEditText(f[wm::fFontName]);
            cobFontSize->setEditText(f[wm::fFontSize]);
            cobFontType->setEditText(f[wm::fFontStyle]);
            flag(wm::f3DBorder, che3DBorder);
            // Colours are stored as signed 32-bit numbers. Going through qint64 brings a stored −1
            // back to 0xFFFFFFFF.
            if (const auto n = wm::fieldNumber(f[wm::fForeColour]))
                labWaterMark->setForeColour(quint32(qint64(*n)));
            if (const auto n = wm::fieldNumber(f[wm::fBackColour]))
                labWaterMark->setBackColour(quint32(qint64(*n)));
            flag(wm::fTransparent, cheBackStyle);
            flag(wm::fBorder, cheBorder);
            flag(wm::fUnderline, cheUnderline);
            flag(wm::fStrikethru, cheStrikethru);
            position(wm::fTextH, cobLevel);
            position(wm::fTextV, cobVertical);
            position(wm::fPicH, cobPicLevel);
            position(wm::fPicV, cobPicVertical);
            flag(wm::fPicBorder, chePicBorder);
            flag(wm::fPic3DBorder, chePic3DBorder);
            // After loading, labPicWaterPath holds only the stored type, such as "gif", not a
            // path. cmdSave_Click relies on this to skip copying.
            labPicWatermark = f[wm::fPicOn];
            labPicWaterPath = f[wm::fPicType];
            if (labPicWatermark == QLatin1String("1") && !labPicWaterPath.isEmpty()) {
                const QString copy = wm::watermarkCopy(labPicWaterPath);
                if (core::fileio::fileExists(copy)) {
                    try {
                        // A picture that fails to load leaves the overlay hidden and the stored
                        // flags unchanged.
                        imgWaterMark->setPicture(platform::LoadPicture(copy)->Handle());
                        imgWaterMark->show();
                    } catch (const platform::VbError &) {
                    }
                }
            }
            labBorder = f[wm::fBorderOn];
            if (labBorder == QLatin1String("1") && core::fileio::fileExists(wm::borderCopy())) {
                try {
                    imgBorder->setPicture(platform::LoadPicture(wm::borderCopy())->Handle());
                } catch (const platform::VbError &) {
                }
            }
        }
    }

    // Both placements call changed(), so the save button is disabled again afterwards: loading is
    // not a change.
    placeText();
    placePicture();
    cmdSave->setEnabled(false);
}

void frm水印设置::Form_QueryUnload(int &cancel, int /*unloadMode*/)
{
    // Nothing unsaved means the window closes without asking.
    if (!isChanged())
        return;
    // Answering No closes without saving. Answering Yes saves, and the window closes only if the
    // save succeeds.
    if (platform::MsgBox(QStringLiteral("是否要保存刚才的设置？"), platform::vbQuestion | platform::vbYesNo,
                         QStringLiteral("提示")) == platform::vbYes
        && !cmdSave_Click())
        cancel = 1; // the settings could not be stored: stay open rather than lose them
}

void frm水印设置::cmdQuit_Click() { Unload(platform::vbFormCode); }

bool frm水印设置::isChanged() const { return cmdSave->isEnabled(); }

void frm水印设置::changed() { cmdSave->setEnabled(true); }

// ---- placing ----

void frm水印设置::placeItem(QWidget *item, QComboBox *horizontal, QComboBox *vertical)
{
    // Both sizes are converted to twips so placeOffset's 300-twip margin applies. For an item a
    // third as wide as the area, centring gives an offset of one third of the area.
    const double areaW = tw(picSetWaterMark->width()), areaH = tw(picSetWaterMark->height());
    QPoint pos = item->pos();
    // A null list leaves that axis as it is, which is why each item is placed with two calls, one
    // per axis.
    if (horizontal) {
        if (const auto left = wm::placeOffset(wm::alignmentCodeOfText(horizontal->currentText()), areaW,
                                              tw(item->width())))
            pos.setX(platform::tw(int(*left)));
    }
    if (vertical) {
        if (const auto top = wm::placeOffset(wm::alignmentCodeOfText(vertical->currentText()), areaH,
                                             tw(item->height())))
            pos.setY(platform::tw(int(*top)));
    }
    item->move(pos);
    picSetWaterMark->update();
    // Every placement marks the form changed, including font and caption changes that go through
    // placeText.
    changed();
}

void frm水印设置::placeText()
{
    placeItem(labWaterMark, cobLevel, nullptr);
    placeItem(labWaterMark, nullptr, cobVertical);
}

void frm水印设置::placePicture()
{
    placeItem(imgWaterMark, cobPicLevel, nullptr);
    placeItem(imgWaterMark, nullptr, cobPicVertical);
}

void frm水印设置::cobLevel_Click() { placeItem(labWaterMark, cobLevel, nullptr); }
void frm水印设置::cobVertical_Click() { placeItem(labWaterMark, nullptr, cobVertical); }
void frm水印设置::cobPicLevel_Click() { placeItem(imgWaterMark, cobPicLevel, nullptr); }
void frm水印设置::cobPicVertical_Click() { placeItem(imgWaterMark, nullptr, cobPicVertical); }

// ---- the text watermark ----

void frm水印设置::txtWaterMark_Change()
{
    // Record terminators never reach the stored text.
    const QString clean = core::CleanRecordValue(txtWaterMark->text());
    // Comparing with the current text stops the re-entry: the second run finds nothing to clean.
    if (clean != txtWaterMark->text()) {
        txtWaterMark->setText(clean); // runs this handler again with the clean text
        return;
    }
    // The text is placed again after the caption changes, so alignment uses the label's current
    // size.
    labWaterMark->setCaption(clean);
    placeText();
}

// setText runs txtWaterMark_Change, so the label and its place follow.
void frm水印设置::cmdClearText_Click() { txtWaterMark->setText(QString()); }

void frm水印设置::cobFont_Click()
{
    QFont f = labWaterMark->font();
    // The family is trimmed, matching what fields() stores.
    f.setFamily(vb::Trim(cobFont->currentText()));
    labWaterMark->setLabelFont(f);
    placeText();
}

void frm水印设置::cobFontSize_Click()
{
    const QString size = vb::Trim(cobFontSize->currentText());
    // A size that is not a number, or is zero or less, is ignored, but placement still runs.
    // Typing "12" applies 1 and then 12.
    if (const auto n = wm::fieldNumber(size); n && *n > 0) {
        QFont f = labWaterMark->font();
        f.setPointSizeF(*n);
        labWaterMark->setLabelFont(f);
    }
    placeText();
}

void frm水印设置::cobFontType_Click()
{
    QFont f = labWaterMark->font();
    // Only 常规 clears bold or italic, so styles picked one after another can add up.
    wm::applyFontStyle(f, cobFontType->currentText());
    labWaterMark->setLabelFont(f);
    placeText();
}

void frm水印设置::cmdSetFontColor_Click()
{
    // A cancelled colour dialog changes nothing.
    if (const auto colour = platform::dialogs().chooseColor(labWaterMark->foreColour())) {
        labWaterMark->setForeColour(*colour);
        changed();
    }
}

void frm水印设置::cmdSetBackColor_Click()
{
    const auto colour = platform::dialogs().chooseColor(labWaterMark->backColour());
    if (!colour)
        return;
    // Choosing a back colour turns transparency off. Unticking the box fires cheBackStyle_Click,
    // which sets transparency again from the now-unticked box and marks the form changed.
    labWaterMark->setTransparentBack(false);
    cheBackStyle->setChecked(false);
    labWaterMark->setBackColour(*colour);
    changed();
}

void frm水印设置::cheBackStyle_Click()
{
    labWaterMark->setTransparentBack(cheBackStyle->isChecked());
    changed();
}

void frm水印设置::cheBorder_Click()
{
    labWaterMark->setBorderStyle(cheBorder->isChecked() ? 1 : 0);
    // Disabling the 3D box leaves its tick as it was, and fields() still stores it.
    che3DBorder->setEnabled(cheBorder->isChecked());
    placeText();
}

void frm水印设置::che3DBorder_Click()
{
    // Both colours stay the same across the change of appearance.
    const quint32 fore = labWaterMark->foreColour(), back = labWaterMark->backColour();
    labWaterMark->setAppearance(che3DBorder->isChecked() ? 1 : 0);
    labWaterMark->setForeColour(fore);
    labWaterMark->setBackColour(back);
    placeText();
}

void frm水印设置::cheUnderline_Click()
{
    QFont f = labWaterMark->font();
    f.setUnderline(cheUnderline->isChecked());
    labWaterMark->setLabelFont(f);
    changed();
}

void frm水印设置::cheStrikethru_Click()
{
    QFont f = labWaterMark->font();
    f.setStrikeOut(cheStrikethru->isChecked());
    labWaterMark->setLabelFont(f);
    changed();
}

// ---- the picture watermark and the border ----

void frm水印设置::chePicBorder_Click()
{
    imgWaterMark->setBorderStyle(chePicBorder->isChecked() ? 1 : 0);
    chePic3DBorder->setEnabled(chePicBorder->isChecked());
    changed();
}

void frm水印设置::chePic3DBorder_Click()
{
    imgWaterMark->setAppearance(chePic3DBorder->isChecked() ? 1 : 0);
    changed();
}

bool frm水印设置::choosePicture(const QString &filter, QString &path, QImage &picture)
{
    platform::FileDialogRequest request;
    request.filter = filter;
    request.filterIndex = 0;
    const auto chosen = platform::dialogs().openFile(request);
    if (!chosen)
        return false;
    try {
        const platform::Picture loaded = platform::LoadPicture(*chosen);
        // A missing or empty picture is raised as error 481, so it goes through the same failure
        // message as a load error.
        if (!loaded || loaded->Handle().isNull())
            platform::raiseError(481);
        picture = loaded->Handle();
        // The out parameters are written only on success, so a failed or cancelled choice leaves
        // the caller's state alone.
        path = *chosen;
        return true;
    } catch (const platform::VbError &e) {
        showFailure(e);
        return false;
    }
}

void frm水印设置::cmdInputWaterPic_Click()
{
    QString path;
    QImage picture;
    if (!choosePicture(QStringLiteral("图片文件 (*.gif;*.jpg;*.ico)|*.gif;*.jpg;*.ico"), path, picture))
        return;
    imgWaterMark->setPicture(picture);
    imgWaterMark->show();
    // placePicture calls changed(), so no separate call is needed here.
    placePicture();
    // This is now an absolute path, which tells cmdSave_Click to copy the file.
    labPicWaterPath = path;
    labPicWatermark = QStringLiteral("1");
}

void frm水印设置::cmdCancelWaterPic_Click()
{
    imgWaterMark->setPicture(QImage());
    labPicWaterPath.clear();
    labPicWatermark = QStringLiteral("0");
    imgWaterMark->hide();
    changed();
}

void frm水印设置::cmdBorder_Click()
{
    QString path;
    QImage picture;
    // Only GIF files are accepted, matching the fixed border.gif name of the stored copy.
    if (!choosePicture(QStringLiteral("图片文件 (*.gif)|*.gif"), path, picture))
        return;
    // The border covers the whole preview, so it needs no placement.
    imgBorder->setPicture(picture);
    labBorder = QStringLiteral("1");
    // labBorderPath is kept separate from labBorder, so only a file chosen in this opening is
    // copied; after loading it stays empty.
    labBorderPath = path;
    changed();
}

void frm水印设置::cmdCancelBorder_Click()
{
    imgBorder->setPicture(QImage());
    labBorder = QStringLiteral("0");
    labBorderPath.clear();
    changed();
}

// ---- save ----

QStringList frm水印设置::fields() const
{
    const auto box = [](const QCheckBox *c) { return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); };
    // Colours are written as signed 32-bit values: 0x00FFFFFF gives "16777215" and 0xFFFFFFFF
    // gives "-1".
    const auto colour = [](quint32 v) { return QString::number(qint32(v)); };
    // The order must match the Field enum, 20 entries from fText to fBorderOn, because
    // readSettings reads them back by position. After a load the type field passes through
    // pictureType unchanged, since "gif" gives "gif".
    return {
        txtWaterMark->text(),
        vb::Trim(cobFont->currentText()),
        vb::Trim(cobFontSize->currentText()),
        vb::Trim(cobFontType->currentText()),
        colour(labWaterMark->foreColour()),
        colour(labWaterMark->backColour()),
        box(cheBackStyle),
        box(cheBorder),
        box(che3DBorder),
        box(cheUnderline),
        box(cheStrikethru),
        QString::number(cobLevel->currentIndex()),
        QString::number(cobVertical->currentIndex()),
        QString::number(cobPicLevel->currentIndex()),
        QString::number(cobPicVertical->currentIndex()),
        box(chePicBorder),
        box(chePic3DBorder),
        labPicWatermark,
        labPicWaterPath.isEmpty() ? QString() : wm::pictureType(labPicWaterPath),
        labBorder,
    };
}

void frm水印设置::copyChosen(const QString &source, const QString &target)
{
    // The stored copy chosen again stays where it is.
    const QFileInfo from(source), to(target);
    // Choosing the user folder's own copy as the source returns here instead of reading and
    // rewriting the same file. canonicalFilePath is compared only when the target exists.
    if (to.exists() && from.canonicalFilePath() == to.canonicalFilePath())
        return;
    // The whole source is read first, then written through writeFileAtomic.
    core::fileio::writeFileAtomic(target, core::fileio::readFile(source));
}

bool frm水印设置::cmdSave_Click()
{
    try {
        // Typed texts lose the record terminators before they are stored.
        QStringList f = fields();
        // The list texts can be typed, so every field is cleaned, not only the watermark text.
        for (QString &field : f)
            field = core::CleanRecordValue(field);
        // The settings are written before the copies. A write failure skips the copies. A copy
        // failure after the write leaves the new row stored, shows the error and keeps the form
        // marked changed.
        wm::writeSettings(f);
        // Only a file chosen in this opening is copied: after loading, labPicWaterPath holds the
        // stored type alone.
        if (labPicWatermark == QLatin1String("1") && QFileInfo(labPicWaterPath).isAbsolute()
            && core::fileio::fileExists(labPicWaterPath))
            copyChosen(labPicWaterPath, wm::watermarkCopy(wm::pictureType(labPicWaterPath)));
        // After a load labBorderPath is empty, so the border is copied only when it was chosen in
        // this opening.
        if (!labBorderPath.isEmpty() && QFileInfo(labBorderPath).isAbsolute() && core::fileio::fileExists(labBorderPath))
            copyChosen(labBorderPath, wm::borderCopy());
    } catch (const platform::VbError &e) {
        showFailure(e);
        return false;
    }
    platform::MsgBox(QStringLiteral("水印、边框信息保存成功！"), platform::vbInformation, QStringLiteral("提示"));
    // Disabling the button clears the dirty flag, so closing afterwards does not ask to save
    // again.
    cmdSave->setEnabled(false);
    return true;
}
