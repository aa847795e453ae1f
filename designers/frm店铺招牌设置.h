#pragma once
// The shop-sign designer: edits the sign module of the open shop-home template. The workspace
// hands over the sign record in gstrDlgPara(1) (and the whole template in (2)); the designer
// reads it into its working state, decides from the markers of the template's sign code which
// feature panels the template supports, fills its controls and shows the sign as two pages:
// the full preview (webPic) and the text layers alone (webPic1).
//
// Its editing handlers (one per control event, named after it) store into the working lists
// and rebuild the pages that show the change; they run when the user acts and whenever code
// sets a control, so they chain as the controls do. The guarded ones do nothing until the
// start-up has filled the controls. The rules that need no window are in signedit.h.
//
// The class name is not readable by moc: no Q_OBJECT, signals go to lambdas.
#include "designers/signpage.h"
#include "designers/signrecord.h"
#include "platform/gui/form.h"

#include <QString>
#include <memory>
#include <optional>
#include <array>
#include <functional>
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
class StdPicture;
class WebBrowser;
}

class frm店铺招牌设置 : public platform::Form<frm店铺招牌设置> {
public:
    frm店铺招牌设置();
    ~frm店铺招牌设置() override;

    void Form_Load() override;
    // Closing by any means hands the record back as the return command does (while it is
    // enabled); the material pickers go first.
    void Form_QueryUnload(int &cancel, int unloadMode) override;

    // Sends the pictures still held as local files to the picture space (mode 1 also the baked
    // sign picture waiting in row 0), writes the addresses back and rebuilds the preview. Rows
    // that failed are named in one message. False only when the service refused a picture.
    bool UploadSignPictures(int mode);
    // Renders the text-layer page, rebuilt from the current settings, at the sign's size into
    // temp\signtemp.jpg and marks it pending in row 0. False (the user told) on any failure;
    // row 0 is then untouched.
    bool BakeSignPicture();
    // Copy: bakes and uploads what is needed, puts the sign code on the clipboard and shows the
    // code-usage help. No code when the baked picture or a picture of the code has no
    // picture-space address after the run (the user has been told why).
    void cmdCopyCode_Click();
    // The notice shown before the sign picture is made.
    static QString bakeNotice();
    // Return: uploads, hands the record back in gstrDlgPara (0 "1", 1 the record) and closes.
    void cmdQuit_Click();
    // Save: uploads, puts the record into the template text of gstrDlgPara(2) and offers it to
    // the template save dialog; gstrDlgPara(0) "1" only when that saved. The designer stays open.
    void cmdOK_Click();

    // Builds the text-layer page and writes it; reloads webPic1 once the designer is loaded.
    // Once loaded, a build asked for while the browser still loads the last one's page waits
    // for that load to end, so that the changes made meanwhile (keys typed faster than the
    // engine loads) fold into one build: the page written last is the same.
    void BuildSignTextPage();
    // Builds the full preview page, stores its body and reloads webPic (only once loaded; it
    // waits for a load as the text-layer page does).
    void BuildSignPreviewPage();
    // Runs the builds that wait for a load now (before the record is read).
    void flushPendingPages();

    // ---- editing handlers: texts, styles and features ----
    void txtTxt_Change(int i);
    void txtBJS_Change(int i);
    void txtBJZ_Change(int i);
    void cobFontSize_Click(int i);
    void cobFont_Click(int i);
    void cmdSetFontColor_Click(int i);
    void cmdSetBackColor_Click(int i);
    void cheBackStyle_Click(int i);
    void cobFontType_Click(int i);
    void cheUnderline_Click(int i);
    void cheStrikethru_Click(int i);
    void cobTX1_Click(int i);
    void chkShowViewLine_Click(int i);
    void cheSiteURL_Click();
    void txtSiteURL_Change();
    void optTxt_Click(int i);
    void txtRoll_Change();
    void cobSpeed_Click();
    void cmdSetRollFontColor_Click();
    void optSearch_Click(int i);
    void txtBJH_Change();
    void txtBJW_Change();
    void txtBJH_LostFocus();
    void txtBJW_LostFocus();
    void txtKeyTxt_Change();
    void txtShopURL_Change();
    void txtShopURL_LostFocus();
    void optFavorites_Click(int i);
    void txtFavoritesCode_Change();
    void optHMode_Click(int i);

    // ---- editing handlers: the twelve picture slots ----
    void cmdSearchBJ_Click();
    void CmdBJSC_Click();
    void cmdInputBJ_Click();
    void cmdDefault_Click();
    void cmdSearchBJDH_Click();
    void cmdBJDHSC_Click();
    void cmdInputBJDH_Click();
    void cmdDefaultBJDH_Click();
    void optBackGif_Click(int i);
    void cobDH_Click();
    void cmdSearchQJDH_Click();
    void cmdQJDHSC_Click();
    void cmdInputQJDH_Click();
    void cmdDefaultQJDH_Click();
    void optTopGif_Click(int i);
    void txtDHLink_Change();
    void cmdHowtoupload_Click();
    void cmdCreateSite_Click();

    // The commands that hand the lists on check first that the texts the user typed cannot break
    // the record: one message names the first forbidden sequence (the record's terminators and
    // markers, and "[,]" of the animation table); true when everything may be stored.
    bool CheckTypedTexts();

    // The material-library page of a picker: "http://" + the catalogue host + the path.
    static QString materialPageAddress(const QString &path);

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
    void connectHandlers();
    void rebuildBoth();
    // Return and save: checks the typed texts, uploads the local pictures (no bake) and writes
    // the record into gstrDlgPara(1); false when a typed text was refused.
    bool writeRecordBack();
    // Guarded: style entry n of group i := v, both pages rebuilt.
    void storeStyle(int i, int n, const QString &v);
    // Guarded: entry n := "1" for the show option (0), "0" for the hide option; preview rebuilt.
    void storeShownFlag(QStringList &list, int n, int option);
    void marginChange(int i, bool top);
    // The colour dialog, opened on the last colour chosen; false when it was cancelled.
    std::optional<QString> chooseFile();
    std::optional<QString> pickMaterial(const QString &picker, const QString &path);
    std::optional<std::array<QString, 3>> pickFromSpace();
    // A slot whose picture is one address in a working list: its path box, its pending row,
    // the list with the entries of its picture and of the template's default, and the step
    // that shows the new picture.
    struct SlotValues {
        QLineEdit *box;
        int row;
        QStringList *list;
        int current, fallback;
        std::function<void()> show;
    };
    SlotValues backPictureSlot();
    SlotValues backAnimationSlot();
    bool slotFromFile(const SlotValues &slot); // true when a file was taken
    void slotFromLibrary(const SlotValues &slot, const QString &picker, const QString &page);
    void slotFromSpace(const SlotValues &slot);
    void slotDefault(const SlotValues &slot, bool always);
    void switchOnBackAnimation();
    // Shows foreground animation k, which the record has just switched on, and rebuilds.
    void showForeAnimationOn(int k);
    void showAnimation(int k, bool keepDecimals);
    int foreIndex() const;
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

    // The last numeric text of each margin box (0, 1 top; 2, 3 left), given back after a
    // character that is not part of a number.
    std::array<QString, 4> mLastMargin{};
    // The colour the colour dialog opens with: the last one chosen in this window.
    quint32 mDialogColour = 0;
    // The file name the file dialog opens with: the last one chosen.
    QString mDialogFile;
    // True while the closing check runs the return command: the unload is already under way.
    bool mInQueryUnload = false;
    // The top of the full preview box while a bake moves it out of sight.
    int mlngSignTop = 0;
    // True when the last bake of an upload run failed.
    bool mBakeFailed = false;
    bool mPreviewPending = false; // a preview build waits for webPic's load
    bool mTextPending = false;    // a text-layer build waits for webPic1's load
    void writePreviewPage();
    void writeTextPage();
    // The baked text layers, as the text-layer box holds them after a bake.
    std::shared_ptr<platform::StdPicture> mSignPicture;
};
