#pragma once
// The windows that hand one imported item to the editors: the item picker, which lists the
// goods of the shop-data file and hands the chosen item over in gstrInputPara (1 to 4), and the
// item-page reader, which reads that item's page and hands its pictures over in gstrImgPara.
#include "platform/gui/form.h"
#include "shop_import/goodswindow.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace platform {
class WebBrowser;
}

// The item picker. Confirm hides the window, which stays loaded: the next opening shows the
// same list and preview, and confirm hands over the last preview again.
class frm导入淘宝店铺商品 : public platform::Form<frm导入淘宝店铺商品, shop_import::GoodsWindow> {
public:
    frm导入淘宝店铺商品();
    void Form_Load() override;
    void cmdOK_Click();
    void cmdClose_Click();

    QLabel *Label1;
    QPushButton *cmdOK;
    QPushButton *cmdClose;

protected:
    void itemPreviewed(const shop_import::PreviewItem &item) override;
    void goodsReplaced() override;
    QString backupShopAddress() override;
    bool restoreChecksFolderFirst() const override { return true; }
    void showRestoreDone() override;

private:
    void handOver();
    shop_import::PreviewItem m_last; // the item last previewed in this window
};

// The item-page reader: reads the page at gstrInputPara(3) on its own, a timer tick at a time.
class frm读取宝贝信息 : public platform::Form<frm读取宝贝信息> {
public:
    frm读取宝贝信息();
    void Form_Load() override;
    void Timer1_Timer();
    void webTB_DocumentComplete();
    void webTB_ProgressChange(int progress, int progressMax);
    void cmdCancel_Click();

    // Timer interval in milliseconds of the windows created from now on (tests shorten it).
    static void setTimerInterval(int ms);

    QWidget *picInfo;
    QLabel *Label5;
    std::vector<QLabel *> Label6;
    QLabel *Label7;
    QPushButton *cmdCancel;
    QWidget *picProBar;
    QProgressBar *proBar;
    QWidget *Picture1;
    platform::WebBrowser *webTB;
    QTimer *Timer1;

    bool failed() const { return m_failed; }

private:
    void readPictures(const QStringList &addresses);

    bool blnFirstTick = false;
    qint64 intReadTicks = 0;
    bool m_failed = false; // the page was not an item page: the window waits for the cancel
};
