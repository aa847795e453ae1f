#pragma once
// The shop-sign designer: edits the sign module of the open shop-home template. The workspace
// hands over the sign record in gstrDlgPara(1) (and the whole template in (2)); the designer
// reads it into its working state, decides from the markers of the template's sign code which
// feature panels the template supports, fills its controls and shows the sign as two pages:
// the full preview (webPic) and the text layers alone (webPic1).
//
// The class name is not readable by moc: no Q_OBJECT, signals go to lambdas.
#include "designers/signpage.h"
#include "designers/signrecord.h"
#include "platform/gui/form.h"

#include <QString>
#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace platform {
class WebBrowser;
}

class frm店铺招牌设置 : public platform::Form<frm店铺招牌设置> {
public:
    frm店铺招牌设置();
    ~frm店铺招牌设置() override;

    void Form_Load() override;

    // Builds the text-layer page and writes it; reloads webPic1 once the designer is loaded.
    void BuildSignTextPage();
    // Builds the full preview page, stores its body and reloads webPic (only once loaded).
    void BuildSignPreviewPage();

    // ---- working state ----
    bool mblnSignLoaded = false;
    designers::SignRecord rec;

    // ---- controls ----
    // Frames: 0 shop name, 1 subtitle, 2 background animation, 3 foreground animation,
    // 4 search box, 5 marquee, 6 favourites.
    std::vector<QGroupBox *> Frame1;
    QGroupBox *fraBackPic;
    QGroupBox *fraSite;

    QFrame *picView;
    QFrame *picSign;
    QFrame *picSign1;
    platform::WebBrowser *webPic;
    platform::WebBrowser *webPic1;
    QFrame *picTBDH;
    QLabel *labTBDHNote;
    std::array<QFrame *, 2> picViewLineS{};
    std::array<QFrame *, 2> picViewLineZ{};
    std::vector<QLabel *> picNonsupport; // 0 background animation, 1 foreground, 2 marquee, 3 search box
    QFrame *picNetToService;
    QLabel *labStatus;
    QLabel *labSizeInfo;
    QLabel *labW;
    QLabel *labH;
    QLabel *imgPicHW;
    QLabel *labSCURL;
    QLabel *labBackPicURL;

    // Text groups, index 0 shop name, 1 subtitle.
    std::array<QPlainTextEdit *, 2> txtTxt{};
    std::array<QLineEdit *, 2> txtBJS{};
    std::array<QLineEdit *, 2> txtBJZ{};
    std::array<QComboBox *, 2> cobFontSize{};
    std::array<QComboBox *, 2> cobFont{};
    std::array<QPushButton *, 2> cmdSetFontColor{};
    std::array<QLabel *, 2> labFontColor{};
    std::array<QLabel *, 2> labColor{};
    std::array<QPushButton *, 2> cmdSetBackColor{};
    std::array<QLabel *, 2> labFontBackColor{};
    std::array<QLabel *, 2> labColorB{};
    std::array<QCheckBox *, 2> cheBackStyle{};
    std::array<QComboBox *, 2> cobFontType{};
    std::array<QCheckBox *, 2> cheUnderline{};
    std::array<QCheckBox *, 2> cheStrikethru{};
    std::array<QComboBox *, 2> cobTX1{};
    std::array<QCheckBox *, 2> chkShowViewLine{};

    // Background picture.
    QLineEdit *txtBJ;
    QPushButton *cmdSearchBJ;
    QPushButton *CmdBJSC;
    QPushButton *cmdInputBJ;
    QPushButton *cmdDefault;
    // Background animation.
    std::array<QRadioButton *, 2> optBackGif{};
    QLineEdit *txtBJDH;
    QPushButton *cmdSearchBJDH;
    QPushButton *cmdBJDHSC;
    QPushButton *cmdInputBJDH;
    QPushButton *cmdDefaultBJDH;
    // Foreground animations.
    QComboBox *cobDH;
    std::array<QRadioButton *, 2> optTopGif{};
    QLineEdit *txtQJDH;
    QPushButton *cmdSearchQJDH;
    QPushButton *cmdQJDHSC;
    QPushButton *cmdInputQJDH;
    QPushButton *cmdDefaultQJDH;
    QLineEdit *txtDHLink;
    QFrame *picViewGif;
    platform::WebBrowser *webGif;
    // Official site.
    QCheckBox *cheSiteURL;
    QLineEdit *txtSiteURL;
    QLabel *Label3;
    QPushButton *cmdCreateSite;
    // Marquee.
    std::array<QRadioButton *, 2> optTxt{};
    QLineEdit *txtRoll;
    QComboBox *cobSpeed;
    QPushButton *cmdSetRollFontColor;
    QLabel *labRollFontColor;
    // Search box.
    std::array<QRadioButton *, 2> optSearch{};
    QLineEdit *txtBJH;
    QLabel *labBJH;
    QLineEdit *txtBJW;
    QLabel *labBJW;
    QLineEdit *txtKeyTxt;
    QLineEdit *txtShopURL;
    // Favourites.
    std::array<QRadioButton *, 2> optFavorites{};
    QLineEdit *txtFavoritesCode;
    // Height mode.
    std::array<QRadioButton *, 2> optHMode{};
    // Commands.
    QPushButton *cmdOK;
    QPushButton *cmdCopyCode;
    QPushButton *cmdHowtoupload;
    QPushButton *cmdQuit;
    QFrame *Shape1;
    QLabel *Label13;

    // The page files in the user's temporary folder.
    static QString previewPagePath();   // "picview.html"
    static QString textPagePath();      // "picview1.html"
    static QString animationPagePath(); // "pic.html"

    // The message and title shown when the handed-over record cannot be read.
    static QString badRecordMessage();

private:
    void buildControls();
    designers::SignTextInput textInput();
    void takeRepairedColours(const designers::SignTextInput &in);
    void fillFontList();
    void selectFont(int i, const QString &name);
    void fillTextGroup(int i, const QStringList &text, const QStringList &style);
    void showFirstAnimation();
    void detectFeatures();
    void disableAllFeatures();
    void disableFavourites();
    QString siteAddress() const;
};
