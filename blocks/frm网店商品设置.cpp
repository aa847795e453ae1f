/*
 * Runs the goods-slot dialog over one module record kept as ten item lists. Form_Load parses
 * fields 0 to 9, fills in the name, price and link, and writes and opens a local preview page for
 * the stored picture. A picture comes either from the shop import, which puts its address straight
 * into field 2, or from disk through PickIntoSlot, which leaves a local path in the hidden
 * labUploadPath. cmdOK_Click uploads any such path first, then rewrites fields 1 to 3 and hands
 * the record back in gstrDlgPara.
 */
#include "blocks/frm网店商品设置.h"

#include "blocks/picturepipeline.h"
#include "blocks/slotdialog.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/userinput.h"
#include "core/vb.h"
#include "platform/services.h"

#include <QGroupBox>

#include <exception>

namespace {
// Side in pixels of the preview box and of the preview page written for it.
constexpr int kPreviewSide = 160;
// The album that a picture chosen from disk is uploaded into.
const QString kGoodsAlbum = QStringLiteral("wwwgoods");
} // namespace

QString frm网店商品设置::previewPage()
{
    return core::paths::join(core::paths::userTempDir(gstrUserPath), QStringLiteral("picview.html"));
}

QString frm网店商品设置::cropFile()
{
    return core::paths::join(core::paths::userTempDir(gstrUserPath), QStringLiteral("picview.jpg"));
}

frm网店商品设置::frm网店商品设置()
{
    using namespace blocks;
    setWindowTitle(QStringLiteral("商品设置"));
    setFixedSize(platform::tw(8280), platform::tw(4560));
    auto *Frame1 = placed(new QGroupBox(this), 120, 60, 8040, 3720);

    newLabel(QStringLiteral("商品名称："), Frame1, 2640, 300, 1100, 270);
    txtName = placed(new TextLine(Frame1), 3720, 270, 4080, 300);
    newLabel(QStringLiteral("最多60字节（30个汉字）"), Frame1, 3720, 630, 4080, 270);
    newLabel(QStringLiteral("价格：          元"), Frame1, 2640, 990, 2400, 270);
    txtPrice = placed(new TextLine(Frame1), 3240, 960, 1080, 300);
    txtPrice->setMaxLength(15);
    txtPrice->setAlignment(Qt::AlignRight);
    newLabel(QStringLiteral("购买链接："), Frame1, 2640, 1380, 1100, 270);
    txtSellURL = placed(new TextArea(Frame1), 3720, 1350, 4080, 660);
    txtSellURL->onLostFocus = [this] { txtSellURL_LostFocus(); };

    webPic = newPreviewBox(Frame1, 120, 270, kPreviewSide);
    // picPic is the preview box's parent widget, as newPreviewBox builds it.
    picPic = webPic->parentWidget();
    labSizeInfo = newLabel(QStringLiteral("图片大小：160×160(像素)"), Frame1, 120, 2760, 2400, 270);
    cmdUploadPic = newButton(QStringLiteral("<< &C.更 换 新 图 片"), Frame1, 2640, 2160, 2200, 360,
                             [this] { cmdUploadPic_Click(); });
    labPic = newLabel(QStringLiteral("图片："), Frame1, 2640, 2640, 700, 270);
    txtPicPath = placed(new TextLine(Frame1), 3240, 2610, 4560, 300);
    txtPicPath->setReadOnly(true);
    // The path line and its label stay hidden until a picture from disk is picked.
    labPic->hide();
    txtPicPath->hide();
    cmdInputGoods = newButton(QStringLiteral("&D.从淘宝店铺数据中导入商品"), Frame1, 2640, 3120, 3000, 420,
                              [this] { cmdInputGoods_Click(); });
    newLabel(QStringLiteral("<< 推 荐"), Frame1, 5760, 3195, 1200, 270);
    // labUploadPath is never shown; it holds the local file waiting for upload, and is empty when
    // there is none.
    labUploadPath = new QLabel(this);
    labUploadPath->hide();

    cmdOK = newButton(QStringLiteral("&Y.确定应用到模板中"), this, 3840, 3960, 2400, 450, [this] { cmdOK_Click(); });
    cmdQuit = newButton(QStringLiteral("&Q.退 出"), this, 6420, 3960, 1500, 450, [this] { cmdQuit_Click(); });
    picNetToService = newBusyPanel(this, labStatus);
}

void frm网店商品设置::writePreview(const QString &picture)
{
    // The preview uses the slot's own size from items 3 and 4 of field 0, drawn inside the
    // 160-pixel box.
    blocks::WriteSlotPreview(picture, m_lists[0].item(3), m_lists[0].item(4), kPreviewSide, previewPage());
}

void frm网店商品设置::Form_Load()
{
    centreOnScreen();
    m_record = blocks::ModuleRecord::parse(gstrDlgPara.value(1), QString::fromUtf16(blocks::kMenuDB));
    // All ten fields are split, but only fields 1 to 3 are written back on OK; fields 0 and 4 to 9
    // go back as the record holds them.
    for (int f = 0; f < 10; ++f) {
        m_lists[f] = blocks::ItemList::split(m_record.field(f));
        m_lists[f].removeLineBreaks(0);
    }
    // Example: size items "310" and "310" show "图片大小：310×310(像素)".
    labSizeInfo->setText(QStringLiteral("图片大小：") + m_lists[0].item(3) + QStringLiteral("×") + m_lists[0].item(4)
                         + QStringLiteral("(像素)"));
    // The preview page is written before navigating, because the browser loads that file.
    writePreview(m_lists[2].item(0));
    webPic->navigate(previewPage());
    txtName->setText(m_lists[1].item(0));
    txtPrice->setText(m_lists[1].item(1));
    txtSellURL->setText(m_lists[3].item(0));
}

void frm网店商品设置::cmdInputGoods_Click()
{
    blocks::PickedItem item;
    // A cancelled pick returns false and leaves every box as it was.
    if (!blocks::PickShopItem(item))
        return;
    txtName->setText(item.name);
    txtPrice->setText(item.price);
    txtSellURL->setText(item.link);
    // The address goes into the list at once but reaches the record only when OK is pressed.
    m_lists[2].setItem(0, item.picture);
    // The imported picture replaces one chosen from disk: OK stores what the preview shows.
    labUploadPath->setText(QString());
    txtPicPath->setText(QString());
    labPic->hide();
    txtPicPath->hide();
    writePreview(item.picture);
    // Refresh reloads the rewritten preview page in place.
    webPic->execCommand(QStringLiteral("Refresh"));
}

void frm网店商品设置::cmdUploadPic_Click()
{
    const QSize target(int(vb::Val(m_lists[0].item(3))), int(vb::Val(m_lists[0].item(4))));
    // Any picture that is not exactly the slot's size is flagged. For a 160×160 slot, a 160×161
    // picture is flagged and a 160×160 one is not.
    blocks::PickOrder order{QStringLiteral("19"), 0, m_lists[0].item(3), m_lists[0].item(4), kPreviewSide,
                          blocks::OversizeText::LongError, [target](QSize s) { return s != target; }};
    order.cropFile = cropFile();
    order.previewPage = previewPage();
    blocks::PickIntoSlot(order, txtPicPath, labUploadPath, webPic, cmdOK);
    // The path line and its label are shown only when the pick left a local path.
    if (!labUploadPath->text().isEmpty()) {
        labPic->show();
        txtPicPath->show();
    }
}

void frm网店商品设置::txtSellURL_LostFocus()
{
    const QString trimmed = vb::Trim(txtSellURL->Text());
    // A typed address keeps its own scheme ("https://..."); a bare one gains "http://".
    if (!trimmed.isEmpty() && !core::HasScheme(trimmed))
        txtSellURL->setText(QStringLiteral("http://") + trimmed);
}

void frm网店商品设置::cmdOK_Click()
{
    // Each typed box is checked before anything else; a failing box stops OK without moving the
    // focus.
    for (const QString &typed : {txtName->Text(), txtPrice->Text(), txtSellURL->Text()})
        if (!core::CheckTypedText(typed))
            return;
    try {
        // OK stays disabled for the whole apply; EndApply or ApplyFailed then handle the button
        // and the busy panel.
        cmdOK->setEnabled(false);
        QString failures;
        if (!labUploadPath->text().isEmpty()) {
            labStatus->setText(QStringLiteral("正在上传商品图片..."));
            blocks::showBusyPanel(picNetToService, true);
            QStringList pending{labUploadPath->text()};
            blocks::UploadOrder upload;
            upload.album = kGoodsAlbum;
            // Only one picture is pending, so the index is ignored and the uploaded address
            // replaces item 0 of field 2.
            upload.setAddress = [this](int, const QString &address) { m_lists[2].setItem(0, address); };
            if (!blocks::UploadPending(pending, upload).isEmpty())
                failures = QStringLiteral("商品图片上传失败！") + QLatin1Char('\r');
            // labUploadPath takes the first entry left in pending after the upload, or becomes
            // empty when none remains.
            labUploadPath->setText(pending.value(0));
        }
        m_lists[1].setItem(0, txtName->Text());
        m_lists[1].setItem(1, txtPrice->Text());
        m_lists[3].setItem(0, txtSellURL->Text());
        // Fields 1 to 3 are written even when the upload failed; the failure text goes to
        // EndApply, and the dialog closes only when EndApply returns true.
        for (int f = 1; f <= 3; ++f)
            m_record.setField(f, m_lists[f].join());
        gstrDlgPara(1) = m_record.text();
        gstrDlgPara(0) = QStringLiteral("1");
        if (blocks::EndApply(failures, picNetToService, cmdOK))
            Unload();
    } catch (const std::exception &) {
        // An exception during the apply leaves the dialog open, and ApplyFailed restores the panel
        // and the button.
        blocks::ApplyFailed(picNetToService, cmdOK);
    }
}

void frm网店商品设置::cmdQuit_Click() { Unload(); }
