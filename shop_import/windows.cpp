#include "shop_import/windows.h"

#include "core/datastorage.h"
#include "core/fileio.h"
#include "core/globals.h"
#include "core/mainform.h"
#include "core/pagefuncs.h"
#include "core/paths.h"
#include "core/shopdata.h"
#include "core/steps.h"
#include "platform/error.h"
#include "platform/gui/browser.h"
#include "platform/services.h"
#include "platform/windows.h"
#include "shop_import/gate.h"
#include "shop_import/pagetext.h"
#include "shop_import/update.h"
#include "page_parser/market.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QPushButton>
#include <QTableWidget>

#include <utility>

using platform::setTwipsGeometry;

namespace {

const QString kTitle = QStringLiteral("提示");

int g_importInterval = 1000;
// Set by the import window when the shop's page could not be opened at the address: the address
// dialog then opens again for a correction.
bool g_addressNotOpened = false;
int g_updateInterval = 500;
shop_import::ParserFactory g_parsers;

void info(const QString &text) { platform::MsgBox(text, platform::vbInformation, kTitle); }

QLabel *label(QWidget *parent, const QString &text, int left, int top, int width, int height)
{
    auto *l = new QLabel(text, parent);
    setTwipsGeometry(l, left, top, width, height);
    return l;
}

// Enter in the address box acts as the OK button.
class EnterFilter : public QObject {
public:
    EnterFilter(QObject *parent, std::function<void()> onEnter) : QObject(parent), m_onEnter(std::move(onEnter)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_onEnter();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onEnter;
};

} // namespace

// ----- the address dialog ------------------------------------------------------------------------

frm导入淘宝数据::frm导入淘宝数据()
{
    setWindowTitle(QStringLiteral("获取淘宝店铺数据"));
    setTwipsGeometry(this, 0, 0, 8100, 3300);
    setFixedSize(size());
    Label1 = label(this, QStringLiteral("您的淘宝店铺网址："), 240, 300, 2000, 300);
    txtTBURL = new QLineEdit(this);
    setTwipsGeometry(txtTBURL, 2160, 240, 4680, 360);
    Label2 = label(this, QStringLiteral("如：http://shop1234567.")
                             + QString::fromUtf16(lumeth::market::kDomain.data(), qsizetype(lumeth::market::kDomain.size())),
                   2160, 720, 4680, 300);
    const QString lines[3] = {
        QStringLiteral("获取淘宝店铺数据可获取店铺宝贝信息、收藏本店代码、阿里旺旺代码、信用评价网址等"),
        QStringLiteral("数据，在您调用模板库中的模板时，这些数据信息将自动套入到模板中，免去您一个一个"),
        QStringLiteral("地设置的麻烦。"),
    };
    for (int i = 0; i < 3; ++i) {
        QLabel *l = label(this, lines[i], 240, 1200 + i * 300, 7680, 300);
        l->setStyleSheet(QStringLiteral("color: #666666"));
        Label3.push_back(l);
    }
    cmdOK = new QPushButton(QStringLiteral("&Y.确 定"), this);
    setTwipsGeometry(cmdOK, 4740, 2340, 1400, 420);
    cmdExit = new QPushButton(QStringLiteral("&E.退 出"), this);
    setTwipsGeometry(cmdExit, 6300, 2340, 1400, 420);
    cmdOK->setAutoDefault(false);
    cmdExit->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    txtTBURL->installEventFilter(new EnterFilter(this, [this] { cmdOK_Click(); }));
}

void frm导入淘宝数据::Form_Load()
{
    centreAboveMiddle();
    txtTBURL->setText(core::mainform::labTBShopURL.value());
}

void frm导入淘宝数据::cmdExit_Click() { Unload(); }

void frm导入淘宝数据::cmdOK_Click()
{
    const shop_import::ShopAddress a = shop_import::CheckShopAddress(txtTBURL->text());
    if (a.check != shop_import::ShopAddress::Ok) {
        info(shop_import::addressMessage(a.check));
        txtTBURL->setFocus();
        return;
    }
    txtTBURL->setText(a.address);
    core::mainform::labTBShopURL.set(a.address);
    Unload();
    platform::windows::Unload(shop_import::kImportWindow);
    g_addressNotOpened = false;
    platform::windows::Show(shop_import::kImportWindow, platform::windows::modal);
    if (std::exchange(g_addressNotOpened, false))
        platform::windows::Show(shop_import::kAddressDialog, platform::windows::modal);
}

// ----- the import window ---------------------------------------------------------------------------

// Marks a handler of the import window as running; the last one to return unloads the window
// when it was to end meanwhile.
class frm导入淘宝店铺::Handler {
public:
    explicit Handler(frm导入淘宝店铺 &w) : m_w(w) { ++m_w.m_handlers; }
    ~Handler()
    {
        if (--m_w.m_handlers == 0 && m_w.m_unloadPending)
            m_w.Unload();
    }
    Handler(const Handler &) = delete;
    Handler &operator=(const Handler &) = delete;

private:
    frm导入淘宝店铺 &m_w;
};

// Whoever unloads the window (the window itself, its close box, another window) while one of its
// handlers runs: the window hides now and ends once the outermost handler has returned.
void frm导入淘宝店铺::Form_QueryUnload(int &cancel, int)
{
    if (m_handlers == 0)
        return;
    cancel = 1;
    m_unloadPending = true;
    hide();
}

void frm导入淘宝店铺::setTimerInterval(int ms) { g_importInterval = ms; }
void frm导入淘宝店铺::setParserFactory(shop_import::ParserFactory factory) { g_parsers = std::move(factory); }

frm导入淘宝店铺::frm导入淘宝店铺() : m_import(g_parsers ? g_parsers : shop_import::ParserFactory(shop_import::createJm01))
{
    setWindowTitle(QStringLiteral("导入淘宝店铺数据"));
    setTwipsGeometry(this, 0, 0, 15360, 10200);

    picWeb2 = new QWidget(this);
    setTwipsGeometry(picWeb2, 0, 0, 1500, 1500);
    webTB1 = new platform::WebBrowser(picWeb2);
    webTB1->setGeometry(0, 0, 100, 100);

    picWeb = new QWidget(this);
    picWeb->setAutoFillBackground(true);
    webTB = new platform::WebBrowser(picWeb);

    picLoadInfo = new QFrame(picWeb);
    picLoadInfo->setFrameShape(QFrame::Box);
    picLoadInfo->setAutoFillBackground(true);
    setTwipsGeometry(picLoadInfo, 0, 0, 9000, 3600);
    Label1 = label(picLoadInfo, QStringLiteral("淘宝店铺网址："), 240, 300, 1500, 300);
    txtTBURL = new QLineEdit(picLoadInfo);
    setTwipsGeometry(txtTBURL, 1740, 240, 5400, 360);
    cmdRefresh = new QPushButton(QStringLiteral("&R.刷新"), picLoadInfo);
    setTwipsGeometry(cmdRefresh, 7320, 220, 1400, 400);
    labState = label(picLoadInfo, QStringLiteral("正在打开店铺网页，打开完毕后请点击下面的按钮导入店铺数据。"), 240, 840, 8500, 300);
    Label2 = label(picLoadInfo, QStringLiteral("请稍候，正在打开店铺网页过程中，打开完毕后下面的按钮将变成可点击状态。"), 240, 1200, 8500, 300);
    Label3 = label(picLoadInfo, QStringLiteral("若长时间无法完成打开店铺网页，则点击“刷新”按钮再试。"), 240, 1560, 8500, 300);
    Label4 = label(picLoadInfo, QStringLiteral("请点击下面的按钮开始导入您的店铺数据。"), 240, 1200, 8500, 300);
    Label4->hide();
    cmdGetTBData = new QPushButton(QStringLiteral("&Y.确定导入淘宝店铺数据"), picLoadInfo);
    setTwipsGeometry(cmdGetTBData, 2700, 2040, 3600, 480);
    cmdGetTBData->setEnabled(false);
    proIE = new QProgressBar(picLoadInfo);
    proIE->setRange(0, 100);
    proIE->setValue(0);
    setTwipsGeometry(proIE, 240, 2880, 8500, 300);
    frmLoad = new QGroupBox(picLoadInfo);
    setTwipsGeometry(frmLoad, 120, 720, 8760, 2000);
    frmLoad->setAutoFillBackground(true);
    Label5 = label(frmLoad, QStringLiteral("正在导入店铺数据，请您稍候..."), 240, 240, 8200, 300);
    Label6 = label(frmLoad, QStringLiteral("可能需要十几秒至十几分钟的时间，进度条可能会长时间不走动，请耐心等待。"), 240, 720, 8200, 300);
    Label7 = label(frmLoad, QStringLiteral("（取决于您的网络速度、电脑性能、店铺宝贝数量等)。"), 240, 1080, 8200, 300);
    frmLoad->hide();
    frmLoad->raise();

    Timer1 = new QTimer(this);
    Timer2 = new QTimer(this);
    Timer3 = new QTimer(this);
    for (QTimer *t : {Timer1, Timer2, Timer3})
        t->setInterval(g_importInterval);

    connect(cmdRefresh, &QPushButton::clicked, this, [this] { cmdRefresh_Click(); });
    connect(cmdGetTBData, &QPushButton::clicked, this, [this] { cmdGetTBData_Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });
    connect(Timer3, &QTimer::timeout, this, [this] { Timer3_Timer(); });
    connect(webTB, &platform::WebBrowser::documentComplete, this, [this] { webTB_DocumentComplete(); });
    connect(webTB, &platform::WebBrowser::progressChange, this,
            [this](int p, int max) { webTB_ProgressChange(p, max); });
    connect(webTB1, &platform::WebBrowser::documentComplete, this, [this] { webTB1_DocumentComplete(); });
}

void frm导入淘宝店铺::Form_Load()
{
    if (gblnSmallScreen)
        setWindowState(Qt::WindowMaximized);
    else
        centreAboveMiddle();
    blnPageReady = false;
    txtTBURL->setText(core::mainform::labTBShopURL.value());
    webTB->setSilent(true);
    webTB1->setSilent(true);
    webTB->navigate(txtTBURL->text());
    picWeb->move(0, 0);
    webTB->move(-2, -2);
    Timer2->start();
}

void frm导入淘宝店铺::resizeEvent(QResizeEvent *event)
{
    FormBase::resizeEvent(event);
    picWeb->setGeometry(0, 0, std::max(0, width() - 7), std::max(0, height() - 34));
    int webWidth = std::max(picWeb->width() + 20, 980);
    if (gblnLargeFont && gdblScaleX > 0 && gdblScaleY > 0) {
        // On a screen that scales, the panel's size is given in unscaled pixels.
        picWeb->resize(int(picWeb->width() / gdblScaleX), int(picWeb->height() / gdblScaleY));
        webWidth = picWeb->width() + 15;
    }
    webTB->setGeometry(-2, -2, webWidth, picWeb->height() + 4);
    picLoadInfo->move((picWeb->width() - picLoadInfo->width()) / 2,
                      std::max(0, (picWeb->height() - picLoadInfo->height()) / 2));
    picLoadInfo->raise();
}

void frm导入淘宝店铺::setProgress(int value)
{
    proIE->setValue(value);
    picLoadInfo->repaint();
}

std::optional<QString> frm导入淘宝店铺::pageText(platform::WebBrowser &browser)
{
    try {
        return shop_import::readPageText(browser);
    } catch (const platform::VbError &) {
        return std::nullopt;
    }
}

void frm导入淘宝店铺::webTB_DocumentComplete()
{
    const Handler running(*this);
    if (m_unloadPending)
        return;
    // A load cut short (the page stopped once it counts as ready, or a load replaced by a later
    // one) has completed no document and failed nothing.
    if (webTB->lastLoadEnd() == platform::LoadEnd::CutShort)
        return;
    // Whether the shop's address could be opened is told by the end of the load of that address,
    // not by the end of a page before it or of a page it went on to.
    if (webTB->loadFailed() && webTB->lastLoadWasAsked() && !m_importing) {
        addressNotOpened();
        return;
    }
    Timer1->start();
}

void frm导入淘宝店铺::addressNotOpened()
{
    // What the browser shows now is the server's error page, not the shop: it goes from the
    // screen, the progress goes back, and the owner may correct the address in its dialog. The
    // window, which closes after the message, steps aside before it: its loading texts would
    // otherwise stand half covered behind the message, still saying that the page is opening.
    Timer1->stop();
    Timer2->stop();
    webTB->hide();
    cmdGetTBData->setEnabled(false);
    setProgress(0);
    hide();
    info(shop_import::unopenedAddressMessage(txtTBURL->text()));
    g_addressNotOpened = true;
    Unload();
}

void frm导入淘宝店铺::webTB_ProgressChange(int progress, int progressMax)
{
    if (progress >= 1 && progress < progressMax && !blnPageReady)
        setProgress(int(qint64(progress) * 100 / progressMax));
}

void frm导入淘宝店铺::declarePageReady()
{
    Timer1->stop();
    Timer2->stop();
    if (m_importing)
        return; // a late document of the home page changes nothing while the import runs
    webTB->execCommand(QStringLiteral("Stop"));
    labState->hide();
    Label2->hide();
    Label3->hide();
    Label4->show();
    cmdGetTBData->setEnabled(true);
    blnPageReady = true;
    setProgress(100);
}

void frm导入淘宝店铺::Timer1_Timer()
{
    const Handler running(*this);
    if (m_unloadPending)
        return;
    if (++m_tick1 > 3) {
        m_tick1 = 0;
        declarePageReady();
    }
}

void frm导入淘宝店铺::Timer2_Timer()
{
    const Handler running(*this);
    if (m_unloadPending)
        return;
    // A page that does not answer is not ready yet: the watchdog reads it again on its next tick,
    // and asks about a refresh in the end.
    const shop_import::WatchdogTick t =
        shop_import::watchdogTick(intWaitCount, [this] { return pageText(*webTB).value_or(QString()); });
    if (m_unloadPending)
        return;
    if (t.ready)
        declarePageReady();
    if (t.ask) {
        Timer2->stop();
        const int answer = platform::MsgBox(
            QStringLiteral("店铺网页的打开时间过长，请确认是否需要“刷新”(重新打开店铺网页)？") + QStringLiteral("\r\r")
                + QStringLiteral("注：在打开店铺网页的过程中您可以随时点击“刷新”按钮重新打开。"),
            platform::vbYesNo + platform::vbQuestion, kTitle);
        if (answer == platform::vbYes && !m_unloadPending)
            cmdRefresh_Click();
    }
}

void frm导入淘宝店铺::cmdRefresh_Click()
{
    const Handler running(*this);
    if (m_unloadPending)
        return;
    blnPageReady = false;
    setProgress(0);
    m_tick1 = 0;
    intWaitCount = 0;
    Timer2->start();
    cmdGetTBData->setEnabled(false);
    webTB->navigate(txtTBURL->text());
}

void frm导入淘宝店铺::cmdGetTBData_Click()
{
    const Handler running(*this);
    if (m_unloadPending)
        return;
    cmdGetTBData->setEnabled(false);
    cmdRefresh->setEnabled(false);
    setProgress(0);
    const std::optional<QString> read = pageText(*webTB);
    if (m_unloadPending)
        return;
    if (!read) {
        // The shop's page did not answer: nothing is imported, and the button starts the import
        // once the page answers.
        importEnded(platform::noAnswerMessage());
        return;
    }
    const QString &text = *read;
    shop_import::ImportContext context;
    context.shopUrl = txtTBURL->text();
    context.listBase = core::mainform::labTBShopURL.value();
    context.stamp = gstrUserInfo.value(0, 3);
    context.user = gUserName;
    using Start = shop_import::ImportState::Start;
    const Start result = m_import.start(text, context);
    if (result == Start::NotMarketplace) {
        importEnded(shop_import::ImportState::failureMessage());
        return;
    }
    frmLoad->show();
    if (result != Start::Paging) {
        importEnded(result == Start::Refused ? shop_import::ImportState::refusalMessage()
                                             : shop_import::ImportState::failureMessage());
        return;
    }
    setProgress(m_import.progress());
    blnPageReady = true;
    m_importing = true;
    webTB1->navigate(m_import.firstListUrl());
}

void frm导入淘宝店铺::webTB1_DocumentComplete()
{
    if (m_unloadPending || !blnPageReady || !m_importing || m_import.saved())
        return;
    m_tick3 = 0;
    Timer3->start();
}

void frm导入淘宝店铺::importEnded(const QString &message)
{
    info(message);
    m_importing = false;
    setProgress(0);
    frmLoad->hide();
    cmdGetTBData->setEnabled(true);
    cmdRefresh->setEnabled(true);
}

void frm导入淘宝店铺::Timer3_Timer()
{
    const Handler running(*this);
    if (m_unloadPending || ++m_tick3 <= 3)
        return;
    Timer3->stop();
    m_tick3 = 0;
    webTB1->stop();
    const std::optional<QString> text = pageText(*webTB1);
    if (m_unloadPending)
        return;
    webTB1->stop();
    if (!text) {
        // A goods-list page did not answer: its goods cannot be read, and an import without them
        // is not saved as if whole. The import ends with nothing written, the shop data stored
        // before stays, and the window is ready to import again.
        importEnded(platform::noAnswerMessage());
        return;
    }
    const shop_import::ImportState::Next next = m_import.pageLoaded(*text);
    if (next.kind == shop_import::ImportState::Next::Open) {
        webTB1->navigate(next.url);
        setProgress(m_import.progress());
    } else if (next.kind == shop_import::ImportState::Next::Save) {
        SaveShopData();
    }
}

void frm导入淘宝店铺::SaveShopData()
{
    m_import.markSaved();
    if (m_import.goods().count() < 1)
        info(QStringLiteral("部份淘宝数据导出成功，但商品数据导出失败！") + QStringLiteral("\r\r")
             + QStringLiteral("注：您可以在网速好的时候重新导入淘宝数据。"));
    if (!core::isDataStorageFolder(gstrDataPath)) {
        info(core::dataStorageMissingMessage(gstrDataPath));
        core::ShowDataStorageDialog();
    }
    // A damaged file about to be replaced is kept beside it first, and the user is told where.
    const QString path = core::shopdata::ShopDataPath();
    QString copy;
    try {
        copy = core::shopdata::KeepIfDamaged(path);
    } catch (const platform::VbError &) {
        // no copy: the writer below tries once more, and refuses to replace the file without one
    }
    if (!copy.isEmpty())
        info(core::shopdata::damagedReplacedMessage(path, copy));
    if (!core::shopdata::WriteShopData(m_import.fileText(), path)) {
        info(QStringLiteral("淘宝店铺数据导出失败。"));
        return; // the window stays, inert
    }
    setProgress(100);
    info(QStringLiteral("淘宝店铺数据导出完成！") + QStringLiteral("\r\r")
         + QStringLiteral("注：建议您把店铺数据文件备份到U盘等设备上，以便在其他电脑或需要时进行数据恢复。"));
    platform::windows::Unload(shop_import::kManagerWindow);
    platform::windows::Unload(shop_import::kPickerWindow);
    platform::windows::Show(shop_import::kManagerWindow, platform::windows::modal);
    Unload();
}

// ----- the library update window -------------------------------------------------------------------

void frm导入淘宝数据模块::setTimerInterval(int ms) { g_updateInterval = ms; }

frm导入淘宝数据模块::frm导入淘宝数据模块()
{
    setWindowTitle(QStringLiteral("加载导入淘宝数据模块"));
    setTwipsGeometry(this, 0, 0, 5400, 1500);
    setFixedSize(size());
    Image1 = new QLabel(this);
    setTwipsGeometry(Image1, 240, 360, 480, 480);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(platform::tw(480)));
    Label1 = label(this, QStringLiteral("正在加载导入淘宝数据模块，请您稍候..."), 900, 480, 4300, 300);
    Timer1 = new QTimer(this);
    Timer1->setInterval(g_updateInterval);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void frm导入淘宝数据模块::Form_Load()
{
    centreAboveMiddle();
    Timer1->start();
}

void frm导入淘宝数据模块::Timer1_Timer()
{
    Timer1->stop();
    if (!shop_import::UpdateParserLibrary(gstrUserInfo.value(0, 24))) {
        info(shop_import::updateFailedMessage());
        if (gstrDlgPara.dims() == 1 && gstrDlgPara.UBound() >= 0)
            gstrDlgPara(0) = QStringLiteral("1");
    }
    Unload();
}

// ----- the shop-data manager -----------------------------------------------------------------------

frm管理淘宝店铺数据::frm管理淘宝店铺数据()
{
    setWindowTitle(QStringLiteral("管理淘宝店铺数据"));
    setTwipsGeometry(this, 0, 0, 12000, 9000);
    const QString captions[7] = {
        QStringLiteral("淘宝店网址："),   QStringLiteral("店铺名称："),     QStringLiteral("旺旺ID："),
        QStringLiteral("旺旺在线代码："), QStringLiteral("收藏本店代码："), QStringLiteral("信用评价网址："),
        QStringLiteral("店铺介绍网址："),
    };
    QLineEdit **boxes[7] = {&txtTBShopURL, &txtShopName, &txtWWID, &txtWWCode, &txtFavorite, &txtCredit, &txtIntroduce};
    for (int i = 0; i < 7; ++i) {
        label(this, captions[i], 240, 300 + i * 420, 1800, 300);
        *boxes[i] = new QLineEdit(this);
        (*boxes[i])->setReadOnly(true);
        setTwipsGeometry(*boxes[i], 2040, 240 + i * 420, 8400, 360);
    }
    QPushButton **edits[6] = {&cmdEditName, &cmdEditWWID, &cmdEditWWCode, &cmdEditFavorite, &cmdEditCredit, &cmdEidtIntroduce};
    void (frm管理淘宝店铺数据::*handlers[6])() = {
        &frm管理淘宝店铺数据::cmdEditName_Click,   &frm管理淘宝店铺数据::cmdEditWWID_Click,
        &frm管理淘宝店铺数据::cmdEditWWCode_Click, &frm管理淘宝店铺数据::cmdEditFavorite_Click,
        &frm管理淘宝店铺数据::cmdEditCredit_Click, &frm管理淘宝店铺数据::cmdEidtIntroduce_Click,
    };
    for (int i = 0; i < 6; ++i) {
        *edits[i] = new QPushButton(QStringLiteral("修改"), this);
        setTwipsGeometry(*edits[i], 10560, 240 + (i + 1) * 420, 1080, 360);
        connect(*edits[i], &QPushButton::clicked, this, [this, h = handlers[i]] { (this->*h)(); });
    }
    buildGoodsPanel(3300);
    // The edit panel lies over the search line and the top of the goods grid while it is open:
    // it paints its own background, so nothing of them shows through its caption and prompt.
    fraEdit = new QGroupBox(this);
    fraEdit->setAutoFillBackground(true);
    setTwipsGeometry(fraEdit, 240, 3240, 11400, 1320);
    labEdit = new QLabel(fraEdit);
    setTwipsGeometry(labEdit, 240, 300, 10800, 300);
    txtEdit = new QLineEdit(fraEdit);
    setTwipsGeometry(txtEdit, 240, 660, 8400, 360);
    cmdSave = new QPushButton(QStringLiteral("&S.保 存"), fraEdit);
    setTwipsGeometry(cmdSave, 8760, 660, 1200, 360);
    cmdColseEdit = new QPushButton(QStringLiteral("&C.取 消"), fraEdit);
    setTwipsGeometry(cmdColseEdit, 10020, 660, 1200, 360);
    fraEdit->hide();
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdColseEdit, &QPushButton::clicked, this, [this] { cmdColseEdit_Click(); });
    cmdClose = new QPushButton(QStringLiteral("&E.关 闭"), this);
    setTwipsGeometry(cmdClose, 10200, 8280, 1400, 420);
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

void frm管理淘宝店铺数据::Form_Load()
{
    if (gblnSmallScreen)
        setWindowState(Qt::WindowMaximized);
    else
        centreAboveMiddle();
    namespace sd = core::shopdata;
    m_damaged = false;
    m_damagedCopy.clear();
    const std::optional<QString> text = startLoading();
    if (!text)
        return;
    // A damaged file would read as fewer goods, or none, and the next save would write that over
    // it: it is reported with the place of its copy, kept beside it, and this window writes nothing.
    m_damaged = sd::IsDamagedText(*text);
    if (m_damaged) {
        const QString path = sd::ShopDataPath();
        core::runStep([&] { m_damagedCopy = core::fileio::keepDamagedFile(path); });
        info(sd::damagedMessage(path, m_damagedCopy));
    }
    StrArray header;
    core::runStep([&] { header = sd::ReadShopHeader(*text); }); // a damaged header shows as empty boxes
    m_header.clear();
    m_headerRead = header.dims() == 2 && header.rows() > 0;
    for (qsizetype k = 0; m_headerRead && k < header.cols(); ++k)
        m_header << header.value(0, k);
    const StrArray r1 = sd::ShopRecord(header, 1);
    txtTBShopURL->setText(sd::ShopItem(r1, 3));
    txtShopName->setText(sd::ShopItem(r1, 1));
    txtWWID->setText(sd::ShopItem(r1, 2));
    txtWWCode->setText(sd::ShopItem(sd::ShopRecord(header, 3), 0));
    txtFavorite->setText(sd::ShopItem(sd::ShopRecord(header, 2), 0));
    txtCredit->setText(sd::ShopItem(r1, 4));
    txtIntroduce->setText(sd::ShopItem(r1, 5));
    loadGoods(*text);
}

QString frm管理淘宝店铺数据::backupShopAddress() { return txtTBShopURL->text(); }

void frm管理淘宝店铺数据::showRestoreDone()
{
    platform::MsgBox(QStringLiteral("数据恢复成功！"), platform::vbInformation, QStringLiteral("提示'"));
}

void frm管理淘宝店铺数据::beforeAddressDialog() { platform::windows::Unload(shop_import::kAddressDialog); }

void frm管理淘宝店铺数据::openEdit(const QString &caption, const QString &prompt, const QString &text)
{
    fraEdit->setTitle(caption);
    labEdit->setText(prompt);
    txtEdit->setText(text);
    fraEdit->show();
    fraEdit->raise();
    txtEdit->setFocus();
}

void frm管理淘宝店铺数据::cmdEditName_Click()
{
    openEdit(QStringLiteral("修改店铺名称"), QStringLiteral("请输入店铺名称："), txtShopName->text());
}
void frm管理淘宝店铺数据::cmdEditWWID_Click()
{
    openEdit(QStringLiteral("修改旺旺ID"), QStringLiteral("请输入旺旺ID："), QString());
}
void frm管理淘宝店铺数据::cmdEditWWCode_Click()
{
    openEdit(QStringLiteral("修改旺旺在线代码"), QStringLiteral("请把旺旺在线代码复制到下面的输入框中："), QString());
}
void frm管理淘宝店铺数据::cmdEditFavorite_Click()
{
    openEdit(QStringLiteral("修改收藏本店代码"), QStringLiteral("请把收藏本店代码复制到下面的输入框中："), QString());
}
void frm管理淘宝店铺数据::cmdEditCredit_Click()
{
    openEdit(QStringLiteral("修改信用评价网址"), QStringLiteral("请把信用评价网址复制到下面的输入框中："), QString());
}
void frm管理淘宝店铺数据::cmdEidtIntroduce_Click()
{
    openEdit(QStringLiteral("修改店铺介绍网址"), QStringLiteral("请把店铺介绍网址复制到下面的输入框中："), QString());
}

void frm管理淘宝店铺数据::cmdColseEdit_Click() { fraEdit->hide(); }

void frm管理淘宝店铺数据::cmdSave_Click()
{
    struct Target {
        const char16_t *caption;
        int record;
        int item;
        QLineEdit *box;
    };
    const Target targets[] = {
        {u"修改店铺名称", 1, 1, txtShopName},     {u"修改旺旺ID", 1, 2, txtWWID},
        {u"修改旺旺在线代码", 3, 0, txtWWCode},   {u"修改收藏本店代码", 2, 0, txtFavorite},
        {u"修改信用评价网址", 1, 4, txtCredit},   {u"修改店铺介绍网址", 1, 5, txtIntroduce},
    };
    if (!core::isDataStorageFolder(gstrDataPath)) {
        info(core::dataStorageMissingMessage(gstrDataPath));
        core::ShowDataStorageDialog();
    }
    const QString failed = QStringLiteral("保存失败！请稍后再试。");
    const QString caption = fraEdit->title();
    for (const Target &t : targets) {
        if (caption != QString::fromUtf16(t.caption))
            continue;
        // The value must not break the file's structure when it is read back.
        const QString value = core::CleanRecordValue(txtEdit->text().trimmed());
        // A damaged file stays as it is until it is restored or imported again.
        if (m_damaged) {
            info(core::shopdata::damagedSaveMessage(core::shopdata::ShopDataPath(), m_damagedCopy));
            break;
        }
        // Without a header read at opening, or with a record too short for the item, there is
        // nothing sound to write: the file stays as it is.
        if (!m_headerRead || t.record >= m_header.size()) {
            info(failed);
            break;
        }
        const QString kept = m_header[t.record];
        QStringList items = kept.split(QStringLiteral("{,}"));
        if (t.item >= items.size() - 1) {
            info(failed);
            break;
        }
        items[t.item] = value;
        QString record;
        for (const QString &item : items)
            record += item + QStringLiteral("{,}");
        m_header[t.record] = record;
        const QString text = core::shopdata::RewriteText(m_header, goodsText());
        if (core::shopdata::WriteShopData(text, core::shopdata::ShopDataPath())) {
            info(QStringLiteral("保存成功！"));
            t.box->setText(value);
        } else {
            m_header[t.record] = kept; // what the file holds stays what the window keeps
            info(failed);
        }
        break;
    }
    fraEdit->hide();
}

void frm管理淘宝店铺数据::cmdClose_Click() { Unload(); }
