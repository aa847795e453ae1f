/*
 * Runs the item-picture dialog. A local file is picked through blocks::PickPicture and previewed,
 * scaled into a kPreviewSide square. On OK the file is uploaded to the goods album, and item
 * m_number of the address, size and description lists goes back into gstrPagePara. Form_Load must
 * run before the buttons are used, because it reads the number and the three lists from
 * gstrPagePara. The hidden labels labUploadPath, labPicW and labPicH carry the pending file and
 * its measured size from the pick to OK.
 */
#include "blocks/frm上传宝贝图片.h"

#include "blocks/picturepipeline.h"
#include "blocks/slotdialog.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/userinput.h"
#include "core/vb.h"
#include "platform/services.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QPixmap>

#include <cmath>
#include <exception>

namespace {
const QString kGoodsAlbum = QStringLiteral("wwwgoods");
constexpr int kWidestPicture = 600;
} // namespace

QString frm上传宝贝图片::cropFile()
{
    return core::paths::join(core::paths::userTempDir(gstrUserPath), QStringLiteral("picview.jpg"));
}

QSize frm上传宝贝图片::promptTarget(QSize measured)
{
    // The height is scaled by the same ratio as the width and truncated. A 1200 x 900 picture has
    // a ratio of 2 and gives 600 x 450.
    const double height = std::trunc(double(measured.height()) / (double(measured.width()) / kWidestPicture));
    return {kWidestPicture, int(height)};
}

frm上传宝贝图片::frm上传宝贝图片()
{
    using namespace blocks;
    setWindowTitle(QStringLiteral("上传宝贝图片"));
    setFixedSize(platform::tw(7560), platform::tw(4800));
    auto *fraSetShop = placed(new QGroupBox(this), 120, 60, 7320, 4020);

    Label1 = newLabel(QStringLiteral("图片"), fraSetShop, 2640, 330, 600, 270);
    txtPic = placed(new TextLine(fraSetShop), 3240, 300, 2880, 300);
    txtPic->setReadOnly(true);
    cmdSearchPic = newButton(QStringLiteral("浏览"), fraSetShop, 6240, 270, 900, 360, [this] { cmdSearchPic_Click(); });
    auto *box = placed(new QFrame(fraSetShop), 240, 300, kPreviewSide * 15, kPreviewSide * 15);
    box->setFrameShape(QFrame::Box);
    box->setAutoFillBackground(true);
    QPalette white = box->palette();
    white.setColor(QPalette::Window, Qt::white);
    box->setPalette(white);
    picPic = box;
    // The picture label sits inside the white frame with scaled contents, so the pixmap stretches
    // to whatever size showPreview gives it; it stays hidden until a picture is picked.
    imgView = new QLabel(picPic);
    imgView->setScaledContents(true);
    imgView->hide();
    Label2 = newLabel(QStringLiteral("图片描述(在图片下方增加文字说明)："), fraSetShop, 2640, 900, 4500, 270);
    txtBBText = placed(new TextArea(fraSetShop), 2640, 1230, 4500, 1200);
    txtBBText->setMaxLength(kMaxLength);
    labLimitWord = newLabel(QStringLiteral("[可空，请根据需求设置（限定在60个字符内）]"), fraSetShop, 2640, 2550, 4500, 270);
    cmdClearTxt = newButton(QStringLiteral("清 空"), fraSetShop, 6060, 2940, 1080, 360, [this] { cmdClearTxt_Click(); });
    labUploadPath = new QLabel(this);
    labUploadPath->hide();
    labPicW = new QLabel(QStringLiteral("0"), this);
    labPicW->hide();
    labPicH = new QLabel(QStringLiteral("0"), this);
    labPicH->hide();

    cmdOK = newButton(QStringLiteral("&Y.确定上传"), this, 3960, 4200, 1680, 450, [this] { cmdOK_Click(); });
    cmdQuit = newButton(QStringLiteral("&Q.退 出"), this, 5760, 4200, 1680, 450, [this] { cmdQuit_Click(); });
    picNetToService = newBusyPanel(this, labStatus);
}

void frm上传宝贝图片::Form_Load()
{
    // Centred over the window that opened it (the workspace).
    if (QWidget *opener = QApplication::activeWindow(); opener && opener != this)
        move(opener->geometry().center() - rect().center());
    else
        centreOnScreen();
    // m_number indexes all three lists. Elements missing from gstrPagePara read as empty text
    // through value().
    m_number = int(vb::Val(gstrPagePara.value(0)));
    m_addresses = blocks::ItemList::split(gstrPagePara.value(1));
    m_sizes = blocks::ItemList::split(gstrPagePara.value(2));
    m_texts = blocks::ItemList::split(gstrPagePara.value(3));
    // The description box starts from item m_number of the description list.
    txtBBText->setText(m_texts.item(m_number));
}

void frm上传宝贝图片::showPreview()
{
    // The measured width and height are fitted into the preview square. The result is centred in
    // the frame by halving the space left over on each axis.
    const auto [w, h] = blocks::PreviewSize(labPicW->text(), labPicH->text(), kPreviewSide);
    const QSize size(int(vb::Val(w)), int(vb::Val(h)));
    imgView->setPixmap(QPixmap(labUploadPath->text()));
    imgView->resize(size);
    imgView->move((picPic->width() - size.width()) / 2, (picPic->height() - size.height()) / 2);
    imgView->show();
}

void frm上传宝贝图片::cmdSearchPic_Click()
{
    // Only pictures wider than 600 pixels count as oversize. For those, fitTarget supplies the
    // 600-wide target shown by the size prompt window.
    blocks::PickOrder order{QStringLiteral("3"), 0, QString(), QString(), kPreviewSide, blocks::OversizeText::Short,
                          [](QSize s) { return s.width() > kWidestPicture; }};
    order.fitTarget = promptTarget;
    order.promptWindow = QStringLiteral("frm宝贝图片尺寸设置");
    order.stretch = false;
    order.writePreview = false;
    order.cropFile = cropFile();
    const blocks::SlotPick pick = blocks::PickPicture(order, {txtPic->Text(), labUploadPath->text()});
    // txtPic takes the pick's text even when the pick did not pass.
    txtPic->setText(pick.txtPic);
    if (!pick.passed)
        return;
    labUploadPath->setText(pick.uploadPath);
    // Every picture is measured (a .gif or .png too), so that its size entry holds its real size.
    labPicW->setText(pick.size.isValid() ? QString::number(pick.size.width()) : QStringLiteral("0"));
    labPicH->setText(pick.size.isValid() ? QString::number(pick.size.height()) : QStringLiteral("0"));
    // A passed pick without an upload path hides the preview and leaves OK as it was.
    if (pick.uploadPath.isEmpty()) {
        imgView->hide();
        return;
    }
    showPreview();
    // OK is enabled only once a picture has been previewed.
    cmdOK->setEnabled(true);
}

void frm上传宝贝图片::cmdClearTxt_Click() { txtBBText->setText(QString()); }

void frm上传宝贝图片::cmdOK_Click()
{
    // When the typed description fails the check, nothing is written and the focus goes back to
    // the box.
    if (!core::CheckTypedText(txtBBText->Text())) {
        txtBBText->setFocus();
        return;
    }
    try {
        labStatus->setText(blocks::busyText());
        blocks::showBusyPanel(picNetToService, true);
        QString failures;
        const QString description = vb::Trim(txtBBText->Text());
        // With no pending file only the description is written, and the address and size stay as
        // they were.
        if (!labUploadPath->text().isEmpty()) {
            labStatus->setText(QStringLiteral("正在上传图片，请您稍候..."));
            labStatus->repaint();
            QStringList pending{labUploadPath->text()};
            blocks::UploadOrder upload;
            upload.album = kGoodsAlbum;
            // An empty description uploads with a fixed caption; otherwise the caption is the
            // result of CutDescription.
            upload.description = [&description](int) {
                return description.isEmpty() ? QStringLiteral("商品图片") : blocks::CutDescription(description);
            };
            // The address and size are written together in setAddress, so a picture's size entry
            // changes only when its address does.
            upload.setAddress = [this](int, const QString &address) {
                m_addresses.setItem(m_number, address);
                // The size entry goes with the address: the uploaded picture's own size.
                m_sizes.setItem(m_number, labPicW->text() + QStringLiteral(",") + labPicH->text());
            };
            // A non-empty result from UploadPending counts as a failed upload. Afterwards
            // labUploadPath takes pending's first entry, or "" when pending holds none.
            if (!blocks::UploadPending(pending, upload).isEmpty())
                failures = QStringLiteral("图片上传失败！请您稍后再试...") + QLatin1Char('\r');
            labUploadPath->setText(pending.value(0));
        }
        m_texts.setItem(m_number, description);
        bool changed = false;
        // Each list is joined and compared with its gstrPagePara element. Only the ones that
        // differ are written, and any difference sets gintDlgState to 1.
        const std::pair<int, const blocks::ItemList *> lists[] = {{1, &m_addresses}, {2, &m_sizes}, {3, &m_texts}};
        for (const auto &[element, list] : lists) {
            const QString joined = list->join();
            if (joined != gstrPagePara.value(element)) {
                gstrPagePara(element) = joined;
                changed = true;
            }
        }
        blocks::showBusyPanel(picNetToService, false);
        if (changed)
            gintDlgState = 1;
        // After a failure the lists are already written, but the dialog stays open with the
        // message shown and OK enabled again.
        if (failures.isEmpty()) {
            Unload();
            return;
        }
        platform::MsgBox(failures, platform::vbInformation, QString());
        cmdOK->setEnabled(true);
    } catch (const std::exception &) {
        blocks::ApplyFailed(picNetToService, cmdOK);
    }
}

void frm上传宝贝图片::cmdQuit_Click() { Unload(); }
