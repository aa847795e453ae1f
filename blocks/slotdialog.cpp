#include "blocks/slotdialog.h"

#include "blocks/controls.h"
#include "core/globals.h"
#include "core/shopdata.h"
#include "core/shopimport.h"
#include "platform/services.h"
#include "platform/windows.h"

#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextLine>

#include <algorithm>
#include <cmath>
#include <utility>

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

namespace {

// The margin left and right of the text of a slot text box, as a text box's document margin
// would be, and at most above and below it.
constexpr int kTextMargin = 4;

// The height of the tallest line a box's text can have: one laid out as the box lays out its
// lines (leading included, height rounded up), with a Latin and a Chinese character, which may
// come from faces of different heights.
int tallestLine(const TextArea *box)
{
    QTextLayout layout(QStringLiteral("Xg国"), box->document()->defaultFont());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLeadingIncluded(true);
    layout.endLayout();
    return std::max(1, int(std::ceil(line.height())));
}

class SlotTextBox final : public TextArea {
public:
    explicit SlotTextBox(QWidget *parent) : TextArea(parent)
    {
        // The text's margin is kept by the text area's place in the box, so that every line
        // starts at the text area's top: the document's own margin lies above the first line
        // only, and after a scroll the lines would start higher by as much.
        document()->setDocumentMargin(0);
        // The margins around the text area are the box's own, painted like the text area.
        setBackgroundRole(QPalette::Base);
        setAutoFillBackground(true);
        fitTextArea();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        fitTextArea();
        TextArea::resizeEvent(event);
    }
    void changeEvent(QEvent *event) override
    {
        TextArea::changeEvent(event);
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            fitTextArea();
    }
    // Only whole lines are shown: a line of Latin text is lower than one with Chinese characters
    // (they come from another face), so no text area is a whole number of lines of every kind. A
    // line that does not fit whole below the lines above it is left blank, and so is the rest of
    // the line above the top edge that a scroll can leave there (the box scrolls by the line's
    // text, not its full height).
    void paintEvent(QPaintEvent *event) override
    {
        TextArea::paintEvent(event);
        const auto [start, end] = wholeLines();
        QPainter painter(viewport());
        if (start > 0)
            painter.fillRect(QRect(0, 0, viewport()->width(), start), palette().base());
        if (end < viewport()->height())
            painter.fillRect(QRect(0, end, viewport()->width(), viewport()->height() - end), palette().base());
    }

private:
    // The text area stands between the margins, as tall as the box allows and at least as tall
    // as the tallest line, with less margin above and below where the box is low.
    void fitTextArea()
    {
        const int room = contentsRect().height();
        const int margin = std::clamp((room - tallestLine(this)) / 2, 0, kTextMargin);
        setViewportMargins(kTextMargin, margin, kTextMargin, margin);
    }
    // The rows of the text area from the top of the first line that begins inside it to the top
    // of the first line that does not fit whole in it (or the text area's bottom).
    std::pair<int, int> wholeLines() const
    {
        const int height = viewport()->height();
        int start = 0;
        const QPointF offset = contentOffset();
        for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
            if (!block.isVisible() || !block.layout())
                continue;
            const qreal top = blockBoundingGeometry(block).translated(offset).top();
            if (top >= height)
                break;
            const QTextLayout *layout = block.layout();
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                const qreal lineTop = top + line.y();
                if (lineTop < 0) {
                    start = std::max(start, int(std::ceil(std::min<qreal>(lineTop + line.height(), height))));
                    continue;
                }
                if (lineTop >= height)
                    return {start, height};
                if (lineTop + line.height() > height)
                    return {start, std::max(start, int(std::floor(lineTop)))};
            }
        }
        return {start, height};
    }
};

} // namespace

TextArea *newSlotTextBox(QWidget *frame, int left, int top, int width, int height)
{
    return placed(new SlotTextBox(frame), left, top, width, height);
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
