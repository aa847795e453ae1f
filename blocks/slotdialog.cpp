#include "blocks/slotdialog.h"

#include "blocks/controls.h"
#include "core/globals.h"
#include "core/shopdata.h"
#include "core/shopimport.h"
#include "platform/services.h"
#include "platform/windows.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QFile>
#include <QFontMetricsF>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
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
// would be.
constexpr int kTextMargin = 4;
// Blank rows kept at least above and below the ink of a line.
constexpr int kInkMargin = 1;

// The rows the ink of a line can take, relative to its baseline (top negative): the tallest
// and deepest glyphs of Latin text and of Chinese characters, which come from another face.
struct InkRows {
    int top = 0;
    int bottom = 0;
};

InkRows inkRows(const QFont &font)
{
    const QFontMetricsF metrics(font);
    QRectF ink;
    for (const QString &sample : {QStringLiteral("ÅÉÎ|{}[]()/\\gjpqy_"), QStringLiteral("国黄鬱齉"), QStringLiteral("，。！？")})
        ink = ink.united(metrics.tightBoundingRect(sample));
    return {int(std::floor(ink.top())), int(std::ceil(ink.bottom()))};
}

// A multi-line text box whose lines all get one height, which its text area shows exactly: as
// many whole lines as the area holds (at least one), each with its ink in the middle of its
// row, Latin text as well as Chinese characters (whose natural lines are taller, and may be
// taller than the whole area). The box scrolls by those lines: its scroll bar's value is the
// line shown at the top, the caret's line is always one of those shown, and whatever line the
// scroll bar is moved to is shown whole. The text itself lays out as in any text box.
class SlotTextBox final : public TextArea {
public:
    explicit SlotTextBox(QWidget *parent) : TextArea(parent)
    {
        document()->setDocumentMargin(0);
        setViewportMargins(kTextMargin, 0, kTextMargin, 0);
        // The margins beside the text area are the box's own, painted like the text area.
        setBackgroundRole(QPalette::Base);
        setAutoFillBackground(true);
        QScrollBar *bar = verticalScrollBar();
        // The box's own range replaces the one counted from the lines' natural heights.
        QObject::connect(bar, &QScrollBar::rangeChanged, this, [this] { fitRange(); });
        // The caret's line stays in view, however it moved.
        QObject::connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] { showCaretLine(); });
        // What the text area asks to repaint lies where its natural lines are; the box draws
        // them elsewhere, so it repaints the whole area.
        QObject::connect(this, &QPlainTextEdit::updateRequest, viewport(), [this] { viewport()->update(); });
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        TextArea::resizeEvent(event);
        fitRange();
        showCaretLine();
    }
    void changeEvent(QEvent *event) override
    {
        TextArea::changeEvent(event);
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
            fitRange();
            viewport()->update();
        }
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        TextArea::keyPressEvent(event);
        showCaretLine();
    }
    void inputMethodEvent(QInputMethodEvent *event) override
    {
        TextArea::inputMethodEvent(event);
        showCaretLine();
    }
    void focusInEvent(QFocusEvent *event) override
    {
        TextArea::focusInEvent(event);
        showCaretLine();
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        QMouseEvent moved = onNaturalLine(*event);
        TextArea::mousePressEvent(&moved);
        event->setAccepted(moved.isAccepted());
        showCaretLine();
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        QMouseEvent moved = onNaturalLine(*event);
        TextArea::mouseMoveEvent(&moved);
        event->setAccepted(moved.isAccepted());
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QMouseEvent moved = onNaturalLine(*event);
        TextArea::mouseReleaseEvent(&moved);
        event->setAccepted(moved.isAccepted());
        showCaretLine();
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        QMouseEvent moved = onNaturalLine(*event);
        TextArea::mouseDoubleClickEvent(&moved);
        event->setAccepted(moved.isAccepted());
    }

    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(viewport());
        painter.fillRect(event->rect(), palette().base());
        const QAbstractTextDocumentLayout::PaintContext context = getPaintContext();
        painter.setPen(context.palette.text().color());
        const Rows rows = this->rows();
        const int top = verticalScrollBar()->value();
        const bool editable = !isReadOnly() || (textInteractionFlags() & Qt::TextSelectableByKeyboard);
        for (int row = 0; row < rows.count; ++row) {
            const auto [block, line] = lineAt(top + row);
            if (!line.isValid())
                break;
            QTextLayout *layout = block.layout();
            const QRect slot(0, row * rows.height, viewport()->width(), rows.height);
            const QPointF offset = lineOffset(block, line, slot.top(), rows);
            // Only this line: the lines around it in its layout stay out of its row.
            const QRectF natural(0, offset.y() + block.layout()->position().y() + line.y(), viewport()->width(), line.height());
            painter.save();
            painter.setClipRect(QRectF(slot.intersected(event->rect())).intersected(natural));
            layout->draw(&painter, offset, selectionsIn(block, context), slot);
            const int caret = context.cursorPosition - block.position();
            if (editable && caret >= 0 && caret < block.length()
                && layout->lineForTextPosition(caret).lineNumber() == line.lineNumber())
                layout->drawCursor(&painter, offset, caret, cursorWidth());
            painter.restore();
        }
    }

private:
    struct Rows {
        int count = 1;   // whole lines shown at once
        int height = 1;  // the height of each
        int baseline = 0; // the baseline's row in a line
    };

    // The lines the text area shows: as many of the height the ink needs (with its margins) as
    // fit, at least one, sharing the area's height; the ink in the middle of each.
    Rows rows() const
    {
        const InkRows ink = inkRows(document()->defaultFont());
        const int inkHeight = ink.bottom - ink.top;
        const int area = std::max(1, viewport()->height());
        Rows r;
        r.count = std::max(1, area / (inkHeight + 2 * kInkMargin));
        r.height = area / r.count;
        r.baseline = (r.height - inkHeight) / 2 - ink.top;
        return r;
    }

    // The line with the given number counted over the whole text, and its block.
    std::pair<QTextBlock, QTextLine> lineAt(int number) const
    {
        if (number < 0)
            return {};
        const QTextBlock block = document()->findBlockByLineNumber(number);
        if (!block.isValid() || !block.layout())
            return {};
        return {block, block.layout()->lineAt(number - block.firstLineNumber())};
    }

    // Where a line's layout is drawn for the line to stand with its baseline on the row's.
    QPointF lineOffset(const QTextBlock &block, const QTextLine &line, int rowTop, const Rows &rows) const
    {
        const QPointF position = block.layout()->position();
        return {contentOffset().x(), rowTop + rows.baseline - (position.y() + line.y() + line.ascent())};
    }

    // The selections of the paint context that fall in the block, as its layout draws them.
    static QList<QTextLayout::FormatRange> selectionsIn(const QTextBlock &block,
                                                       const QAbstractTextDocumentLayout::PaintContext &context)
    {
        QList<QTextLayout::FormatRange> out;
        const int from = block.position();
        const int length = block.length();
        for (const QAbstractTextDocumentLayout::Selection &range : context.selections) {
            const int start = range.cursor.selectionStart() - from;
            const int end = range.cursor.selectionEnd() - from;
            if (start < length && end > 0 && end > start) {
                QTextLayout::FormatRange r;
                r.start = start;
                r.length = end - start;
                r.format = range.format;
                out.append(r);
            }
        }
        return out;
    }

    // The scroll bar goes from the first line to the last that still fills the area with lines.
    void fitRange()
    {
        QScrollBar *bar = verticalScrollBar();
        const Rows r = rows();
        const int last = std::max(0, document()->lineCount() - r.count);
        if (bar->minimum() != 0 || bar->maximum() != last)
            bar->setRange(0, last);
        bar->setSingleStep(1);
        bar->setPageStep(r.count);
    }

    // The number of the caret's line over the whole text.
    int caretLine() const
    {
        const QTextCursor cursor = textCursor();
        const QTextBlock block = cursor.block();
        if (!block.layout() || block.layout()->lineCount() == 0)
            return block.firstLineNumber();
        const QTextLine line = block.layout()->lineForTextPosition(cursor.positionInBlock());
        return block.firstLineNumber() + (line.isValid() ? line.lineNumber() : 0);
    }

    void showCaretLine()
    {
        fitRange();
        QScrollBar *bar = verticalScrollBar();
        const int caret = caretLine();
        const int shown = rows().count;
        if (caret < bar->value())
            bar->setValue(caret);
        else if (caret >= bar->value() + shown)
            bar->setValue(caret - shown + 1);
        viewport()->update();
    }

    // A mouse event at a point of the text area moved to where the line drawn there lies in the
    // text's own layout, so that a click puts the caret into the line under the pointer.
    QMouseEvent onNaturalLine(const QMouseEvent &event) const
    {
        const Rows r = rows();
        const int row = std::clamp(int(std::floor(event.position().y() / r.height)), 0, r.count - 1);
        const int wanted = std::clamp(verticalScrollBar()->value() + row, 0, std::max(0, document()->lineCount() - 1));
        QPointF at = event.position();
        if (const auto [block, line] = lineAt(wanted); line.isValid()) {
            const qreal blockTop = blockBoundingGeometry(block).translated(contentOffset()).top();
            at.setY(blockTop + block.layout()->position().y() + line.y() + line.height() / 2);
        }
        return QMouseEvent(event.type(), at, event.scenePosition(), event.globalPosition(), event.button(), event.buttons(),
                           event.modifiers(), event.pointingDevice());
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
