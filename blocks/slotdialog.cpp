#include "blocks/slotdialog.h"

#include "blocks/controls.h"
#include "core/globals.h"
#include "core/shopdata.h"
#include "core/shopimport.h"
#include "platform/services.h"
#include "platform/windows.h"

#include <QFile>
#include <QFrame>

namespace blocks {

void placeSlotDialog(platform::FormBase &form)
{
    if (gblnSmallScreen)
        form.setWindowState(Qt::WindowMaximized);
    else
        form.centreAboveMiddle();
}

SlotColumn newSlotColumn(QWidget *parent, int left, int top, int width, int viewHeight, int panelHeight,
                         int scrollRange, int smallStep, int largeStep)
{
    SlotColumn c;
    c.view = placed(new QWidget(parent), left, top, width, viewHeight);
    c.panel = placed(new QWidget(c.view), 0, 0, width, panelHeight);
    c.scroll = placed(new QScrollBar(Qt::Vertical, parent), left + width + 45, top, 300, viewHeight);
    c.scroll->setRange(0, scrollRange);
    c.scroll->setSingleStep(smallStep);
    c.scroll->setPageStep(largeStep);
    return c;
}

void scrollSlotColumn(const SlotColumn &column, int panelLeft)
{
    column.panel->move(platform::tw(panelLeft), -platform::tw(column.scroll->value()));
}

platform::WebBrowser *newPreviewBox(QWidget *frame, int left, int top, int side)
{
    const int twips = side * 15;
    auto *box = placed(new QFrame(frame), left, top, twips, twips);
    box->setFrameShape(QFrame::Box);
    return placed(new platform::WebBrowser(box), -30, -30, twips + 60, twips + 60);
}

QString busyText() { return QStringLiteral("正在处理数据，请您稍候..."); }
QString applyErrorMessage() { return QStringLiteral("抱歉!遇到意外错误。请稍后再试..."); }

bool EndApply(const QString &failures, QWidget *busyPanel, QPushButton *cmdOK)
{
    if (failures.isEmpty())
        return true;
    showBusyPanel(busyPanel, false);
    platform::MsgBox(failures, platform::vbInformation, QString());
    if (cmdOK)
        cmdOK->setEnabled(true);
    return false;
}

void ApplyFailed(QWidget *busyPanel, QPushButton *cmdOK)
{
    showBusyPanel(busyPanel, false);
    platform::MsgBox(applyErrorMessage(), platform::vbInformation, QStringLiteral("提示"));
    if (cmdOK)
        cmdOK->setEnabled(true);
}

QWidget *newBusyPanel(QWidget *parent, QLabel *&status)
{
    auto *panel = placed(new QFrame(parent), 0, 0, 7320, 720);
    panel->setFrameShape(QFrame::Box);
    panel->setAutoFillBackground(true);
    status = newLabel(busyText(), panel, 240, 240, 6840, 270);
    panel->hide();
    return panel;
}

void showBusyPanel(QWidget *panel, bool on)
{
    if (!on) {
        panel->hide();
        return;
    }
    QWidget *w = panel->parentWidget();
    panel->move((w->width() - panel->width()) / 2, (w->height() - panel->height()) / 2);
    panel->show();
    panel->raise();
    panel->repaint();
}

QString itemPickerName() { return core::kShopItemPicker; }

bool PickShopItem(PickedItem &item)
{
    gstrInputPara.Erase();
    gstrInputPara.ReDim(6);
    gstrInputPara(0) = QStringLiteral("0");
    platform::windows::Show(itemPickerName(), platform::windows::modal);
    if (gstrInputPara.value(0) != QLatin1String("1"))
        return false;
    item.name = core::CleanRecordValue(gstrInputPara.value(1));
    item.price = core::CleanRecordValue(gstrInputPara.value(2));
    item.link = core::CleanRecordValue(gstrInputPara.value(3));
    item.picture = core::CleanRecordValue(gstrInputPara.value(4));
    return true;
}

bool PickIntoSlot(const PickOrder &order, TextLine *txtPic, QLabel *labUploadPath, platform::WebBrowser *webPic,
                  QPushButton *cmdOK)
{
    const SlotPick slot = PickPicture(order, {txtPic->Text(), labUploadPath->text()});
    txtPic->setText(slot.txtPic);
    labUploadPath->setText(slot.uploadPath);
    if (slot.previewed) {
        webPic->execCommand(QStringLiteral("Refresh"));
        cmdOK->setEnabled(true);
    }
    return slot.passed;
}

QString pictureUploadText(int slot)
{
    return QStringLiteral("正在上传第") + QString::number(slot + 1) + QStringLiteral("张图片...");
}

QString UploadSlots(const std::array<QLabel *, 10> &labUploadPath, QLabel *labStatus,
                    const std::function<QString(int slot)> &statusText, UploadOrder order)
{
    QStringList pending;
    for (QLabel *l : labUploadPath)
        pending << l->text();
    order.showStatus = [labStatus, statusText](int i) {
        labStatus->setText(statusText(i));
        labStatus->repaint();
    };
    const QString failures = UploadPending(pending, order);
    for (std::size_t i = 0; i < labUploadPath.size(); ++i)
        labUploadPath[i]->setText(pending[qsizetype(i)]);
    return failures;
}

QString MovePendingPicture(const QString &pending, int from, int to)
{
    if (pending.isEmpty() || pending != SlotCropFile(from))
        return pending;
    QFile::remove(SlotCropFile(to));
    QFile::copy(pending, SlotCropFile(to));
    return SlotCropFile(to);
}

void RemoveSlot(int index, const SlotRemoval &r)
{
    auto &labels = *r.labUploadPath;
    auto &lists = *r.lists;
    const int last = int(labels.size()) - 1;
    for (int k = index; k <= last; ++k) {
        const bool moved = k < last;
        r.moveTexts(k, moved ? k + 1 : -1);
        const QString pending = moved ? MovePendingPicture(labels[k + 1]->text(), k + 1, k) : QString();
        labels[k]->setText(pending);
        for (int f = r.firstField; f <= r.lastField; ++f)
            lists[f].setItem(k, moved ? lists[f].item(k + 1) : QString());
        // The moved slot's preview shows the same picture under the slot's own work files.
        r.writePreview(k, pending.isEmpty() ? lists[r.pictureField].item(k) : pending);
        (*r.webPic)[k]->execCommand(QStringLiteral("Refresh"));
    }
}

} // namespace blocks
