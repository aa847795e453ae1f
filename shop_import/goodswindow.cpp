/*
 * Builds the goods panel's controls for the common base of the shop-data manager and the item
 * picker, and runs their commands. loadGoods puts the goods from a file's text into the GoodsPanel
 * and previews the first row. A preview writes a local HTML page for the picture and sends webPic
 * to it. Backup copies the shop-data file to a chosen name. Restore copies a chosen file over it,
 * empties every list and preview box, then calls goodsReplaced, Form_Load and showRestoreDone in
 * that order. The subclass hooks give the backup's address and decide when the data folder is
 * checked.
 */
#include "shop_import/goodswindow.h"

#include "core/datastorage.h"
#include "core/globals.h"
#include "core/pagefuncs.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shopdata.h"
#include "core/shopimport.h"
#include "core/steps.h"
#include "platform/error.h"
#include "platform/gui/browser.h"
#include "platform/services.h"
#include "shop_import/backup.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

namespace shop_import {

namespace sd = core::shopdata;
using platform::setTwipsGeometry;

namespace {

const QString kTitle = QStringLiteral("提示");

void info(const QString &text) { platform::MsgBox(text, platform::vbInformation, kTitle); }

QLabel *label(QWidget *parent, const QString &text, int left, int top, int width, int height)
{
    auto *l = new QLabel(text, parent);
    setTwipsGeometry(l, left, top, width, height);
    return l;
}

QPushButton *button(QWidget *parent, const QString &text, int left, int top, int width, int height)
{
    auto *b = new QPushButton(text, parent);
    setTwipsGeometry(b, left, top, width, height);
    return b;
}

} // namespace

GoodsWindow::GoodsWindow(QWidget *parent) : platform::FormBase(parent) {}

GoodsWindow::~GoodsWindow() = default;

void GoodsWindow::buildGoodsPanel(int top)
{
    label(this, QStringLiteral("商品名称："), 240, top + 60, 1000, 300);
    txtGoodsName = new QLineEdit(this);
    setTwipsGeometry(txtGoodsName, 1240, top, 3000, 360);
    cmdSearch = button(this, QStringLiteral("&S.搜索"), 4320, top, 1000, 360);
    cmdShowAll = button(this, QStringLiteral("&A.显示全部商品"), 5400, top, 1700, 360);
    labCount = label(this, QStringLiteral("共有 0 个商品"), 7200, top + 60, 1500, 300);
    grdGoods = new QTableWidget(this);
    setTwipsGeometry(grdGoods, 240, top + 420, 8400, 4320);
    picPic = new QWidget(this);
    setTwipsGeometry(picPic, 8760, top + 420, 2880, 2200);
    webPic = new platform::WebBrowser(picPic);
    webPic->setGeometry(0, 0, platform::tw(2880), platform::tw(2200));
    const QString previewCaptions[4] = {QStringLiteral("商品名称："), QStringLiteral("价格：          元"),
                                        QStringLiteral("购买链接："), QStringLiteral("图片链接：")};
    // Pointers to the members let one loop create all four read-only preview boxes, 540 twips
    // apart: caption i sits at top + 2700 + 540i and its box 240 below it.
    QLineEdit **preview[4] = {&txtName, &txtPrice, &txtSellURL, &txtPicURL};
    for (int i = 0; i < 4; ++i) {
        label(this, previewCaptions[i], 8760, top + 2700 + i * 540, 2880, 240);
        *preview[i] = new QLineEdit(this);
        (*preview[i])->setReadOnly(true);
        setTwipsGeometry(*preview[i], 8760, top + 2940 + i * 540, 2880, 300);
    }
    cmdBakData = button(this, QStringLiteral("&B.备份淘宝店铺数据"), 240, top + 4980, 2100, 420);
    cmdRestore = button(this, QStringLiteral("&G.恢复淘宝店铺数据"), 2460, top + 4980, 2100, 420);
    cmdReLoadTBData = button(this, QStringLiteral("&R.重新导入淘宝店铺数据"), 4680, top + 4980, 2400, 420);

    // The panel is created only after grdGoods, labCount and txtGoodsName exist, because its
    // constructor formats the grid and keeps those pointers.
    m_goods = std::make_unique<GoodsPanel>(grdGoods, labCount, txtGoodsName);
    // Clicking the cell that is already current emits no currentCellChanged, so both signals are
    // connected to get a preview for clicks and for key moves.
    connect(grdGoods, &QTableWidget::cellClicked, this, [this] { grdGoods_Click(); });
    connect(grdGoods, &QTableWidget::currentCellChanged, this, [this] { grdGoods_Click(); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(cmdShowAll, &QPushButton::clicked, this, [this] { cmdShowAll_Click(); });
    connect(cmdBakData, &QPushButton::clicked, this, [this] { cmdBakData_Click(); });
    connect(cmdRestore, &QPushButton::clicked, this, [this] { cmdRestore_Click(); });
    connect(cmdReLoadTBData, &QPushButton::clicked, this, [this] { cmdReLoadTBData_Click(); });
}

void GoodsWindow::showPreviewPage(const QString &picUrl)
{
    // Each preview rewrites the same page in the user's temp folder and then navigates to it
    // again.
    const QString page = core::paths::join(core::paths::userTempDir(gstrUserPath), QStringLiteral("pic.html"));
    const QString size = QStringLiteral("160");
    core::runStep([&] { core::WritePicViewPage(picUrl, size, size, size, size, QStringLiteral("#EBE9EE"), page); });
    webPic->navigate(page);
}

void GoodsWindow::resetPreview()
{
    webPic->move(platform::tw(-30), platform::tw(-30));
    showPreviewPage(QString());
}

std::optional<QString> GoodsWindow::startLoading()
{
    resetPreview();
    const QString path = sd::ShopDataPath();
    // A missing file gives nullopt, which is different from an empty text.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QString text;
    core::runStep([&] { text = sd::ReadShopDataText(path); });
    return text;
}

void GoodsWindow::loadGoods(const QString &fileText)
{
    StrArray goods;
    core::runStep([&] {
        m_goodsText = sd::GoodsInside(fileText);
        goods = sd::ReadGoods(fileText);
    });
    m_goods->load(goods);
    // Only a non-empty load previews; table row 0 is grid row 1.
    if (goods.dims() == 2 && goods.rows() > 0) {
        grdGoods->setCurrentCell(0, 1);
        grdGoods_Click();
    }
}

void GoodsWindow::grdGoods_Click()
{
    PreviewItem item;
    // currentRow is a table row, so + 1 turns it into the grid row that itemAt expects. With no
    // current row it is -1, which gives grid row 0, and itemAt rejects that.
    if (!m_goods->itemAt(grdGoods->currentRow() + 1, item))
        return;
    txtName->setText(item.name);
    txtPrice->setText(item.price);
    txtSellURL->setText(item.sellUrl);
    txtPicURL->setText(item.picUrl);
    itemPreviewed(item);
    showPreviewPage(item.picUrl);
}

void GoodsWindow::cmdSearch_Click()
{
    // the search must not preview: the current-cell change it causes is passed over
    const QSignalBlocker block(grdGoods);
    m_goods->search();
}

void GoodsWindow::cmdShowAll_Click()
{
    // Blocked for the same reason as the search, since showAll also searches.
    const QSignalBlocker block(grdGoods);
    m_goods->showAll();
}

void GoodsWindow::cmdBakData_Click()
{
    QString proposed;
    // If building the name fails, the backup stops before any dialog opens.
    if (!core::runStep([&] { proposed = ProposedBackupName(backupShopAddress()); }))
        return;
    platform::FileDialogRequest request;
    request.fileName = proposed;
    request.filter = ShopDataFilter();
    // A name that does not end in the filter's extension gets it, also one with a dot of its own
    // (a date, a version), so the restore's open dialog, which lists "*.tbd" only, shows the backup.
    request.defaultSuffix = ShopDataSuffix();
    const std::optional<QString> chosen = platform::dialogs().saveFile(request);
    if (!chosen || chosen->isEmpty())
        return;
    const QString source = sd::ShopDataPath();
    // The source is checked only after the dialog, so the missing-data message comes after a name
    // has been chosen.
    if (gstrDataPath.isEmpty() || !QFileInfo(source).isFile()) {
        info(backupMissingMessage());
        return;
    }
    try {
        // File errors arrive as VbError, and their description goes into the failure message.
        CopyShopDataFile(source, *chosen);
    } catch (const platform::VbError &e) {
        info(backupFailedMessage(e.description()));
        return;
    }
    info(backupDoneMessage());
}

bool GoodsWindow::checkDataFolder()
{
    if (!core::isDataStorageFolder(gstrDataPath)) {
        info(core::dataStorageMissingMessage(gstrDataPath));
        core::ShowDataStorageDialog();
    }
    // Returns whether the shop-data file's folder exists or could be created; showing the
    // data-storage dialog does not change this result.
    return QDir().mkpath(QFileInfo(sd::ShopDataPath()).absolutePath());
}

void GoodsWindow::cmdRestore_Click()
{
    if (platform::MsgBox(restoreQuestion(), platform::vbYesNo | platform::vbInformation, kTitle) != platform::vbYes)
        return;
    // restoreChecksFolderFirst decides whether the folder check runs before or after the open
    // dialog; exactly one of the two checks runs.
    if (restoreChecksFolderFirst() && !checkDataFolder()) {
        info(restoreFailedMessage());
        return;
    }
    platform::FileDialogRequest request;
    request.filter = ShopDataFilter();
    // The open dialog starts at a name read from the user settings.
    core::runStep([&] { request.fileName = core::GetUserSetting(80); });
    const std::optional<QString> chosen = platform::dialogs().openFile(request);
    if (!chosen || chosen->isEmpty()) {
        info(restoreFailedMessage());
        return;
    }
    if (!restoreChecksFolderFirst() && !checkDataFolder()) {
        info(restoreFailedMessage());
        return;
    }
    // A chosen path that is not a file ends the restore without a message.
    if (!QFileInfo(*chosen).isFile())
        return;
    try {
        CopyShopDataFile(*chosen, sd::ShopDataPath());
    } catch (const platform::VbError &) {
        info(restoreFailedMessage());
        return;
    }
    // The lists show exactly what the restored file holds: nothing left from the old goods.
    m_goods->clear();
    m_goodsText.clear();
    for (QLineEdit *box : {txtName, txtPrice, txtSellURL, txtPicURL})
        box->clear();
    goodsReplaced();
    // Form_Load reloads the window from the restored file after everything has been emptied.
    Form_Load();
    showRestoreDone();
}

void GoodsWindow::cmdReLoadTBData_Click()
{
    // The callback unloads this window and then runs the hook, both before the address dialog
    // opens.
    core::OpenShopImport([this] {
        Unload();
        beforeAddressDialog();
    });
}

} // namespace shop_import
