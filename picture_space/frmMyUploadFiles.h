#pragma once
// The picture-space manager: the user's albums on the picture service as a tree, the files of
// the chosen album as pages of 15 thumbnail cells or as a list, and the preview of a picture.
//
// Opening: the opener puts the mode into gstrSpacePara(0) ("0" manage, "1" pick, "2" pick at
// thumbnail size) and the album to preselect into gintDlgState (2 the shop album, 3 the goods
// album) and shows the window modally; the load sets gstrSpacePara(0) back to "0".
#include "platform/gui/form.h"

#include <QString>

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;
class QTextEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
namespace core {
class GridTable;
}
namespace platform {
class WebBrowser;
}
namespace picture_space {
class ClickLabel;
class FileGrid;
} // namespace picture_space

class frmMyUploadFiles : public platform::Form<frmMyUploadFiles> {
public:
    static constexpr int kCells = 15;

    frmMyUploadFiles();

    void Form_Load() override;
    void Form_Unload(int &cancel) override;

    // ---- album tree ----
    void LoadAlbumTree();
    void tvwDir_NodeClick(QTreeWidgetItem *node);
    // The node of a key (compared exactly), or nullptr.
    QTreeWidgetItem *nodeByKey(const QString &key) const;
    static QString nodeKey(const QTreeWidgetItem *node);

    // ---- thumbnail pages ----
    void ShowPicturePage(qint64 item);

    // ---- list, paging, selection ----
    void grdFile_Click();
    void grdFile_DblClick();
    void tabFile_Click(int previousTab);
    void optSLT_Click();
    void optYT_Click();
    void srcFile_Change();
    void labGoTop_Click();
    void labPageUp_Click();
    void labPageDown_Click();
    void labGoEnd_Click();
    void cmdGotoPage_Click();
    void cheSelect_Click(int index);
    void cheSelectAll_Click();
    void cmdClose_Click();
    void cmdClosOpeMsg_Click(int index);
    void imgCloseOpe_Click(int index);
    void hideFileInfo(); // labCloss and the pointer moving over the tree, the cells or the area
    void cmdCloseFlash_Click();
    void picUpLoadPicture_Click() {}

    // ---- preview and file panel ----
    void imgView_Click(int index);
    void imgView_MouseMove(int index);
    void imgFileView_Click();

    // ---- picture actions ----
    void cmdDelSelectFiles_Click();
    void imgURL_Click(int index);
    void imgGridURL_Click();
    void cmdCopyURL_Click();
    void cmdCopyCode_Click();
    void imgPutIn_Click(int index);
    void imgGridPutIn_Click();
    void picEdit_Click(int index);
    void imgRenew_Click(int index);
    void imgGridRenew_Click();

    // The tip a panel shows (0 when none was shown in it).
    int panelTip(int panel) const { return m_panelTip[std::size_t(panel)]; }

    // ---- controls ----
    QTreeWidget *tvwDir;
    platform::WebBrowser *webAD;
    QTabWidget *tabFile;
    QLabel *picNetToService;
    QLabel *labDir;
    QLabel *labPicDir;
    QLabel *labPicDir2;
    QLabel *labMsgSN;

    // tab 0
    QFrame *picTitle;
    QLabel *Label1;
    QLabel *labP1;
    QLabel *labPS;
    QLabel *labP2;
    QLabel *labAllPS;
    QLabel *labP3;
    picture_space::ClickLabel *labGoTop;
    picture_space::ClickLabel *labPageUp;
    picture_space::ClickLabel *labPageDown;
    picture_space::ClickLabel *labGoEnd;
    QLabel *labGoto;
    QComboBox *cobPage;
    QPushButton *cmdGotoPage;
    QCheckBox *cheSelectAll;
    QPushButton *cmdDelSelectFiles;
    QFrame *Picture1;
    QFrame *picFile;
    QScrollBar *srcFile;

    std::vector<QFrame *> picPicInfo;
    std::vector<QFrame *> picView;
    std::vector<picture_space::ClickLabel *> imgView;
    std::vector<QLineEdit *> txtMemo;
    std::vector<QCheckBox *> cheSelect;
    std::vector<QToolButton *> imgPutIn;
    std::vector<QToolButton *> imgURL;
    std::vector<QToolButton *> imgRenew;
    std::vector<QToolButton *> picEdit;
    std::vector<QLabel *> labUpLoadDay;
    std::vector<QLabel *> labFileName;
    std::vector<QLabel *> labURL;
    std::vector<QLabel *> labSize;
    std::vector<QLabel *> labW;
    std::vector<QLabel *> labH;

    // tab 1
    picture_space::FileGrid *grdFile;
    QFrame *picGridPicInfo;
    QFrame *picGrdView;
    picture_space::ClickLabel *imgFileView;
    QTextEdit *txtGridMemo;
    QToolButton *imgGridRenew;
    QToolButton *imgGridPutIn;
    QToolButton *imgGridURL;

    // the form
    QLabel *Label4;
    QRadioButton *optSLT;
    QRadioButton *optYT;
    QFrame *picLoadInfo;
    QProgressBar *proDL;
    QLabel *labState;
    QFrame *picInputFlash;
    QPushButton *cmdCloseFlash;
    QToolButton *picUpLoadPicture;
    QPushButton *cmdClose;

    std::vector<QFrame *> picOpeMsg;
    std::vector<QLabel *> labOpeMsg;
    std::vector<QCheckBox *> chkIKnowOpe;
    std::vector<QPushButton *> cmdClosOpeMsg;
    std::vector<picture_space::ClickLabel *> imgCloseOpe;

    // the floating file panel
    QFrame *picFileInfo;
    QLabel *labShowUpLoadDay;
    QLabel *labShowFileName;
    QLabel *labShowSize;
    QLineEdit *txtShowURL;
    QLineEdit *txtShowCode;
    QPushButton *cmdCopyURL;
    QPushButton *cmdCopyCode;
    QLabel *labReplaceCode;
    picture_space::ClickLabel *labCloss;

    int mintPageSize = 0;
    bool mblnSelectAllActive = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildTitle(QWidget *tab);
    void buildCells();
    void buildListTab(QWidget *tab);
    void buildTips();
    void buildFileInfo();
    void showTip(int panel, int id, int top, int left);
    // Sizes a tip panel to the text it shows.
    void fitTip(int panel);
    // Puts the file of list row r into cell c (the picture loaded separately).
    void fillCell(int c, qint64 row);
    // Loads a cached thumbnail into cell c and centres it.
    void showThumbnail(int c, const QString &path);
    void placePageLine();
    // Puts a text on the clipboard and shows the success message, or the unexpected-error
    // message when the clipboard does not read the text back.
    void copyToClipboard(const QString &text, const QString &message);
    // Hands a picture back to the opener (elements 1 to 4 of gstrSpacePara, gintDlgState 1) and
    // unloads; a Flash picture is refused when the opener takes none or at thumbnail size.
    // Opens the replace dialog for one file; rebuilds the list after a replacement.
    void openReplace(const QString &index, const QString &fileName, const QString &address, const QLabel *thumbnail);
    void handBack(const QString &address, const QString &width, const QString &height, const QString &memo);
    // The download queue frmDB.grdT(0) emptied to one blank entry row.
    static core::GridTable &resetQueue();
    // Fetches the queue behind the loading panel, its bar from a tenth to 90 per cent.
    void downloadQueue();

    std::array<int, 3> m_panelTip{};
};
