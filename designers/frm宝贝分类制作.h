#pragma once
// The category-picture maker: the user takes a background from the maker's gallery page or
// from a local file, types the category text and styles it; the window shows the result as a
// page in its preview browser (webPic) and turns that page into a JPEG that it saves or uploads
// (the link dialog then shows the picture's address).
//
// Setting a control in code raises its handler at once, so the handlers chain as the controls
// do; most of them do nothing until the start-up has filled the controls. The rules that need
// no window are in categorypage.h.
//
// The class name is not readable by moc: no Q_OBJECT, signals go to lambdas.
#include "platform/gui/form.h"

#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class WebBrowser;
}

class frm宝贝分类制作 : public platform::Form<frm宝贝分类制作> {
public:
    frm宝贝分类制作();
    ~frm宝贝分类制作() override;

    void Form_Load() override;

    // Writes "setpic.html" from the controls (background: the argument); once loaded the
    // preview reloads it and the upload command is enabled.
    QString BuildCategoryPage(const QString &backPic);

    // ---- settings handlers ----
    void txtText_Change();
    void cheStrikethru_Click();
    void cheUnderline_Click();
    void cobFont_Click();
    void cobFontSize_Click();
    void cobFontType_Click();
    void cheBackStyle_Click();
    void cobTX1_Click();
    void chkShowViewLine_Click();
    void txtBJS_Change();
    void txtBJZ_Change();
    void txtW_Change();
    void txtH_Change();
    void txtW_LostFocus();
    void txtH_LostFocus();
    void cmdSetFontColor_Click();
    void cmdSetBackColor_Click();
    void cmdLoadBackPic_Click();
    void cmdSearch_Click();
    // ---- output ----
    void cmdSave_Click();
    void cmdOK_Click();
    void cmdQuit_Click();

    // The picture of the preview at the picture area's size (guide lines hidden first).
    QImage CapturePicture();

    // The page file and the capture's work files in the user's temporary folder.
    static QString pagePath();     // "setpic.html"
    static QString workPath();     // "~temp.tmp"
    static QString uploadPath();   // "bbfl.jpg"

    // ---- form-level state ----
    QString mstrBackPic;
    bool mblnLoaded = false;

    // ---- controls ----
    QFrame *picLogoSet;
    QFrame *picBox;
    QFrame *picPic;
    platform::WebBrowser *webPic;
    QFrame *picViewLineZ;
    QFrame *picViewLineS;
    QCheckBox *chkShowViewLine;
    QGroupBox *fraMB;
    platform::WebBrowser *webMB;
    QPushButton *cmdLoadBackPic;
    QLineEdit *txtMyPic;
    QPushButton *cmdSearch;
    QLineEdit *txtW;
    QLineEdit *txtH;
    std::array<QLabel *, 4> Label3{}; // 2 and 3: the design box's width and height
    QPlainTextEdit *txtText;
    QLineEdit *txtBJS;
    QLineEdit *txtBJZ;
    QComboBox *cobFont;
    QComboBox *cobFontSize;
    QComboBox *cobFontType;
    QComboBox *cobTX1;
    QCheckBox *cheBackStyle;
    QCheckBox *cheStrikethru;
    QCheckBox *cheUnderline;
    QPushButton *cmdSetFontColor;
    QPushButton *cmdSetBackColor;
    QLabel *labFontColor;
    QLabel *labFontBackColor;
    QLabel *labColor;
    QLabel *labColorB;
    QPushButton *cmdSave;
    QPushButton *cmdOK;
    QPushButton *cmdQuit;
    QFrame *picNetToService;
    QLabel *labStatus;
    QLabel *labUploadPath;
    QLabel *imgMyPic;

private:
    void buildControls();
    void connectHandlers();
    void rebuild() { BuildCategoryPage(mstrBackPic); }
    // The common part of the two margin handlers.
    void marginChange(bool top);
    // The common part of the two size handlers; true when the text was numeric.
    bool sizeChange(bool across);
    void sizeLeft(bool across);
    // Places the guide line of a margin (its visibility unchanged).
    void placeLine(bool top, int margin);
    void fillFontList();

    // The last numeric text of the margin boxes (0 top, 1 left), given back after a character
    // that is not part of a number.
    std::array<QString, 2> mLastMargin{};
    // The colour the colour dialog opens with: the last one chosen in this window.
    quint32 mDialogColour = 0;
};
