/*
 * Builds and runs the two item windows. The picker lays out its controls on the GoodsWindow base
 * and keeps the item last previewed. It writes that item into gstrInputPara 1 to 4 on every
 * preview, then again on confirm, when it also sets element 0 to "1". The reader is driven by
 * Timer1: the first tick sends webTB to gstrInputPara(3), and each completed document restarts the
 * timer. The fourth counted tick reads the page, downloads and measures its pictures into
 * gstrImgPara, and unloads the window.
 */
#include "shop_import/itemwindows.h"

#include "core/download.h"
#include "core/fileio.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/shopdata.h"
#include "core/steps.h"
#include "core/vb.h"
#include "platform/gui/browser.h"
#include "platform/services.h"
#include "shop_import/itemreader.h"
#include "shop_import/pagetext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

using platform::setTwipsGeometry;

namespace {

const QString kTitle = QStringLiteral("提示");
// Read once by each reader's constructor, so setTimerInterval only affects windows built after the
// call.
int g_readerInterval = 1000;

// A word-wrapping label placed in twips; the parent widget owns it.
QLabel *label(QWidget *parent, const QString &text, int left, int top, int width, int height)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    setTwipsGeometry(l, left, top, width, height);
    return l;
}

} // namespace

// ----- the item picker ---------------------------------------------------------------------------

frm导入淘宝店铺商品::frm导入淘宝店铺商品()
{
    setWindowTitle(QStringLiteral("导入淘宝店铺商品"));
    setTwipsGeometry(this, 0, 0, 12000, 6600);
    Label1 = label(this, QStringLiteral("请在下表中选择要导入的商品，然后点击底部的“确定导入此商品”按钮。"), 240, 180, 11400, 300);
    buildGoodsPanel(600);
    cmdOK = new QPushButton(QStringLiteral("&Y.确定导入此商品"), this);
    setTwipsGeometry(cmdOK, 7320, 5580, 2400, 420);
    cmdOK->setEnabled(false); // until an item has been previewed here
    cmdClose = new QPushButton(QStringLiteral("&E.关 闭"), this);
    setTwipsGeometry(cmdClose, 10200, 5580, 1400, 420);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

void frm导入淘宝店铺商品::Form_Load()
{
    // The goods are loaded only when startLoading yields a text.
    if (const std::optional<QString> text = startLoading())
        loadGoods(*text);
}

void frm导入淘宝店铺商品::handOver()
{
    // the openers give the array at least elements 0 to 4; a shorter one takes nothing
    if (gstrInputPara.dims() != 1 || gstrInputPara.UBound() < 4)
        return;
    // Element 3 is the sell address that the item-page reader opens in Timer1_Timer.
    gstrInputPara(1) = m_last.name;
    gstrInputPara(2) = m_last.price;
    gstrInputPara(3) = m_last.sellUrl;
    gstrInputPara(4) = m_last.picUrl;
}

void frm导入淘宝店铺商品::itemPreviewed(const shop_import::PreviewItem &item)
{
    m_last = item;
    cmdOK->setEnabled(true);
    // The array already holds the previewed item before any confirm, and a plain close leaves it
    // there; only element 0 waits for cmdOK_Click.
    handOver();
}

void frm导入淘宝店铺商品::goodsReplaced()
{
    // A new list drops the kept item, so confirm stays off until the next preview.
    m_last = {};
    cmdOK->setEnabled(false);
}

void frm导入淘宝店铺商品::cmdOK_Click()
{
    // Also covers direct calls: without a preview there is nothing to hand over.
    if (!cmdOK->isEnabled())
        return;
    // Element 0 set to "1" marks the confirm. It is written only when the one-dimensional array
    // has that element.
    if (gstrInputPara.dims() == 1 && gstrInputPara.UBound() >= 0)
        gstrInputPara(0) = QStringLiteral("1");
    handOver();
    Hide();
}

void frm导入淘宝店铺商品::cmdClose_Click() { Unload(); }

QString frm导入淘宝店铺商品::backupShopAddress()
{
    // the picker shows no header: the address comes from the file
    namespace sd = core::shopdata;
    // The file is read again on each call, so the address is the one saved on disk at that moment.
    const QString text = sd::ReadShopDataText(sd::ShopDataPath());
    return sd::ShopItem(sd::ShopRecord(sd::ReadShopHeader(text), 1), 3);
}

void frm导入淘宝店铺商品::showRestoreDone()
{
    platform::MsgBox(QStringLiteral("数据恢复成功!"), platform::vbInformation, kTitle);
}

// ----- the item-page reader ----------------------------------------------------------------------

void frm读取宝贝信息::setTimerInterval(int ms) { g_readerInterval = ms; }

frm读取宝贝信息::frm读取宝贝信息()
{
    setWindowTitle(QStringLiteral("读取宝贝信息"));
    setTwipsGeometry(this, 0, 0, 6600, 3300);
    Picture1 = new QWidget(this);
    setTwipsGeometry(Picture1, 0, 0, 6600, 3300);
    webTB = new platform::WebBrowser(Picture1);
    webTB->setGeometry(0, 0, platform::tw(6600), platform::tw(3300));
    auto *info = new QFrame(this);
    info->setAutoFillBackground(true);
    picInfo = info;
    setTwipsGeometry(picInfo, 120, 120, 6600, 3300);
    Label5 = label(picInfo, QStringLiteral("正在读取宝贝数据，请您稍候..."), 240, 240, 6120, 300);
    Label6.push_back(label(picInfo, QStringLiteral("在网络正常的情况下通常会在2分钟内完成，进度条可能会长时间不走动，请耐心等待。"), 240, 600, 6120, 480));
    Label7 = label(picInfo, QStringLiteral("（取决于您的网络速度、电脑性能等)。"), 240, 1080, 6120, 300);
    picProBar = new QWidget(picInfo);
    setTwipsGeometry(picProBar, 240, 1500, 6120, 360);
    proBar = new QProgressBar(picProBar);
    proBar->setRange(0, 100);
    proBar->setValue(0);
    proBar->setTextVisible(false);
    proBar->setGeometry(0, 0, platform::tw(6120), platform::tw(360));
    Label6.push_back(label(picInfo, QStringLiteral("若长时间无法导入宝贝信息，可以点击下面的按钮终止导入。"), 240, 2040, 6120, 300));
    cmdCancel = new QPushButton(QStringLiteral("&C.取 消 导 入"), picInfo);
    setTwipsGeometry(cmdCancel, 2160, 2520, 2280, 420);
    Timer1 = new QTimer(this);
    Timer1->setInterval(g_readerInterval);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(webTB, &platform::WebBrowser::documentComplete, this, [this] { webTB_DocumentComplete(); });
    connect(webTB, &platform::WebBrowser::progressChange, this, [this](int p, int max) { webTB_ProgressChange(p, max); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frm读取宝贝信息::Form_Load()
{
    webTB->setSilent(true);
    // The info panel was built at 120,120 twips; it is moved to the corner so it covers the
    // browser while the page loads.
    picInfo->move(0, 0);
    // The first tick, one interval after loading, opens the item page.
    blnFirstTick = true;
    Timer1->start();
}

void frm读取宝贝信息::webTB_DocumentComplete()
{
    // After the failure message the window only waits for the cancel: the start page it shows
    // then is not read again.
    if (!m_failed)
        Timer1->start();
}

void frm读取宝贝信息::webTB_ProgressChange(int progress, int progressMax)
{
    // Only reports strictly between 0 and the total move the bar, which also keeps progressMax
    // above 0 for the division below.
    if (progress <= 0 || progress >= progressMax)
        return;
    // Loading fills at most the first half: progress 30 of 60 with a maximum of 100 gives 100 * 30
    // / 60 / 2 = 25.
    proBar->setValue(vb::CInt(double(proBar->maximum()) * progress / progressMax / 2));
    picProBar->repaint();
}

void frm读取宝贝信息::cmdCancel_Click()
{
    // Stopped first so no further tick reads the page while the window unloads.
    Timer1->stop();
    Unload();
}

void frm读取宝贝信息::Timer1_Timer()
{
    if (blnFirstTick) {
        // From here the timer runs again only when webTB reports a completed document.
        Timer1->stop();
        blnFirstTick = false;
        webTB->navigate(gstrInputPara.value(3));
        return;
    }
    // The first three counted ticks only wait; the fourth stops the timer and reads. The counter
    // is not reset during the window's life.
    if (++intReadTicks <= 3)
        return;
    Timer1->stop();
    QString page;
    // A page left empty fails the marketplace-word check below.
    core::runStep([&] { page = shop_import::readPageText(*webTB); });
    // Reading the page marks the half-way point, the cap of webTB_ProgressChange.
    proBar->setValue(proBar->maximum() / 2);
    // A page without the marketplace word is no item page. The browser goes to the blank page, and
    // m_failed stops DocumentComplete from restarting the timer, so the window waits for the
    // cancel.
    if (!page.contains(QStringLiteral("淘宝"))) {
        m_failed = true;
        core::runStep([&] {
            webTB->navigate(core::paths::blankPageFile());
            webTB->execCommand(QStringLiteral("Refresh"));
        });
        platform::MsgBox(QStringLiteral("读取此宝贝数据失败！您可以尝试先导入其他宝贝，一会再回来导入此宝贝。"),
                         platform::vbInformation, kTitle);
        return;
    }
    shop_import::PictureList pictures;
    core::runStep([&] { pictures = shop_import::CollectPictureAddresses(page); });
    // Collecting ends at 60; ReaderStep shares the remaining 40 among the pictures.
    proBar->setValue(60);
    // With no address found, gstrImgPara and gstrInputPara(0) are left as they were, and the
    // window still unloads.
    if (pictures.found)
        core::runStep([&] { readPictures(pictures.addresses); });
    Unload();
}

void frm读取宝贝信息::readPictures(const QStringList &addresses)
{
    const qsizetype last = addresses.size() - 1; // the number of addresses; the last entry is empty
    // Four pictures give a step of 10, so 60 + 40 reaches 100. Three give 13, reaching 99 before
    // the bar is set to its maximum below.
    const int step = shop_import::ReaderStep(last);
    // Rows 0 to last, columns 0 to 2 for address, width and height; the last row receives the
    // empty closing entry.
    gstrImgPara.ReDim(last, 2);
    core::runStep([] { core::fileio::makeFolders(core::paths::dataDir(), true); }); // owner-only, as CreateAppFolders
    for (qsizetype i = 0; i <= last; ++i) {
        const QString &address = addresses[i];
        gstrImgPara(i, 0) = address;
        if (address.isEmpty())
            continue;
        // The name carries the index i, so no two addresses share a work file in one read.
        const QString file = core::paths::join(core::paths::dataDir(), shop_import::WorkFileName(i, address));
        bool downloaded = false;
        core::runStep([&] { downloaded = core::DownloadUrlToFile(address, file); });
        if (downloaded) {
            const QSize size = shop_import::MeasurePicture(file);
            // An unreadable picture keeps its address in its row but gets no size.
            if (size.isValid()) {
                gstrImgPara(i, 1) = QString::number(size.width());
                gstrImgPara(i, 2) = QString::number(size.height());
            }
            // A step that would pass the maximum is skipped.
            if (proBar->value() + step <= proBar->maximum()) {
                proBar->setValue(proBar->value() + step);
                picProBar->repaint();
            }
        }
        // Removed whether or not the download succeeded, so no work file stays in the data folder.
        QFile::remove(file);
    }
    // Marks the read as done in element 0, as the picker's confirm does, when the array has that
    // element.
    if (gstrInputPara.dims() == 1 && gstrInputPara.UBound() >= 0)
        gstrInputPara(0) = QStringLiteral("1");
    proBar->setValue(proBar->maximum());
    picProBar->repaint();
}
