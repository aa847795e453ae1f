#pragma once
// The shop import's windows: the address dialog, the import window, the library update window
// and the shop-data manager.
#include "platform/gui/form.h"
#include "shop_import/goodswindow.h"
#include "shop_import/importstate.h"

#include <memory>
#include <optional>

#include <QTimer>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace platform {
class WebBrowser;
}

// The shop address dialog.
class frm导入淘宝数据 : public platform::Form<frm导入淘宝数据> {
public:
    frm导入淘宝数据();
    void Form_Load() override;
    void cmdOK_Click();
    void cmdExit_Click();

    QLabel *Label1;
    QLineEdit *txtTBURL;
    QLabel *Label2; // the example
    std::vector<QLabel *> Label3; // the three lines of explanation
    QPushButton *cmdOK;
    QPushButton *cmdExit;
};

// The import window.
class frm导入淘宝店铺 : public platform::Form<frm导入淘宝店铺> {
public:
    frm导入淘宝店铺();
    void Form_Load() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;

    void cmdRefresh_Click();
    void cmdGetTBData_Click();
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
    void webTB_DocumentComplete();
    void webTB_ProgressChange(int progress, int progressMax);
    void webTB1_DocumentComplete();

    // Timer interval in milliseconds of the windows created from now on (tests shorten it).
    static void setTimerInterval(int ms);
    // How the window creates jm01 (tests hand in a stand-in parser).
    static void setParserFactory(shop_import::ParserFactory factory);

    QWidget *picWeb;
    platform::WebBrowser *webTB;
    QFrame *picLoadInfo;
    QLabel *Label1;
    QLineEdit *txtTBURL;
    QPushButton *cmdRefresh;
    QLabel *labState;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    QPushButton *cmdGetTBData;
    QProgressBar *proIE;
    QGroupBox *frmLoad;
    QLabel *Label5;
    QLabel *Label6;
    QLabel *Label7;
    QWidget *picWeb2;
    platform::WebBrowser *webTB1;
    QTimer *Timer1;
    QTimer *Timer2;
    QTimer *Timer3;

    const shop_import::ImportState &importState() const { return m_import; }
    bool pageReady() const { return blnPageReady; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The window's handlers run the event loop (a page read, a message), in which the browsers
    // report: the window does not unload itself under a running handler of its own, but once the
    // outermost has returned; a handler whose nested loop saw the window end goes no further.
    class Handler;
    void declarePageReady();
    void addressNotOpened();
    void setProgress(int value);
    // An import that ends before anything is written: the owner is told why, and the window is
    // ready to import again.
    void importEnded(const QString &message);
    void SaveShopData();
    // The page's text; nothing when the page did not answer.
    std::optional<QString> pageText(platform::WebBrowser &browser);

    shop_import::ImportState m_import;
    bool blnPageReady = false;
    bool m_importing = false; // from the click until the import ends
    qint64 m_tick1 = 0;
    qint64 m_tick3 = 0;
    qint64 intWaitCount = 0;
    int m_handlers = 0;           // handlers of this window running
    bool m_unloadPending = false; // the window ends once none is
};

// The library update window: works on its own half a second after it is shown.
class frm导入淘宝数据模块 : public platform::Form<frm导入淘宝数据模块> {
public:
    frm导入淘宝数据模块();
    void Form_Load() override;
    void Timer1_Timer();

    static void setTimerInterval(int ms);

    QTimer *Timer1;
    QLabel *Image1;
    QLabel *Label1;
};

// The shop-data manager: the shop's header values and goods as the file holds them.
class frm管理淘宝店铺数据 : public platform::Form<frm管理淘宝店铺数据, shop_import::GoodsWindow> {
public:
    frm管理淘宝店铺数据();
    void Form_Load() override;
    void cmdClose_Click();
    // The header edits: each edit button opens the edit panel for its value; the save writes
    // the whole file again.
    void cmdEditName_Click();
    void cmdEditWWID_Click();
    void cmdEditWWCode_Click();
    void cmdEditFavorite_Click();
    void cmdEditCredit_Click();
    void cmdEidtIntroduce_Click();
    void cmdColseEdit_Click();
    void cmdSave_Click();

    QLineEdit *txtTBShopURL;
    QLineEdit *txtShopName;
    QLineEdit *txtWWID;
    QLineEdit *txtWWCode;
    QLineEdit *txtFavorite;
    QLineEdit *txtCredit;
    QLineEdit *txtIntroduce;
    QPushButton *cmdClose;
    QPushButton *cmdEditName;
    QPushButton *cmdEditWWID;
    QPushButton *cmdEditWWCode;
    QPushButton *cmdEditFavorite;
    QPushButton *cmdEditCredit;
    QPushButton *cmdEidtIntroduce;
    QGroupBox *fraEdit;
    QLabel *labEdit;
    QLineEdit *txtEdit;
    QPushButton *cmdSave;
    QPushButton *cmdColseEdit;

protected:
    QString backupShopAddress() override;
    bool restoreChecksFolderFirst() const override { return false; }
    void showRestoreDone() override;
    void beforeAddressDialog() override;

private:
    void openEdit(const QString &caption, const QString &prompt, const QString &text);
    QStringList m_header; // the header records as read at opening, changed by each save
    bool m_headerRead = false;
    // The file read at opening was damaged: it is reported and kept aside (m_damagedCopy, "" when
    // no copy could be made), and never written over from what this window read.
    bool m_damaged = false;
    QString m_damagedCopy;
};
