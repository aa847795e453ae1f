/*
 * Each setter here stores its value and calls update(), so the next paintEvent redraws from the
 * stored state. The caption button and the path label draw an altered copy of text() and leave the
 * text itself unchanged. The progress bar keeps a double range and value beside the integer ones
 * of its base. setTipWhileEnabled keeps the tip in a dynamic property, and an event filter
 * reapplies it on each enabled change.
 */
#include "platform/gui/controls.h"

#include "platform/error.h"
#include "platform/gui/framestyle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>
#include <cmath>

namespace platform::gui {

PictureBox::PictureBox(QWidget *parent) : QFrame(parent) { setFrameShape(QFrame::NoFrame); }

void PictureBox::setBackground(Painter painter)
{
    m_painter = std::move(painter);
    update();
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    if (m_painter) {
        QPainter p(this);
        m_painter(p, rect());
    }
    // The background goes down first, so the frame QFrame draws lies on top of it.
    QFrame::paintEvent(event);
}

ImageBox::ImageBox(QWidget *parent) : QWidget(parent) {}

void ImageBox::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void ImageBox::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture is stretched to the widget's whole rectangle, without keeping its proportions.
    p.drawPixmap(rect(), m_picture);
}

ShapeBox::ShapeBox(QWidget *parent) : QWidget(parent), m_border(Qt::black)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeBox::setBorderColor(const QColor &c)
{
    m_border = c;
    update();
}

void ShapeBox::setBorderWidth(int pixels)
{
    // Widths below 1 become 1.
    m_width = std::max(1, pixels);
    update();
}

void ShapeBox::setBorderStyle(Qt::PenStyle style)
{
    m_style = style;
    update();
}

void ShapeBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The border is filled rather than stroked: a stroked line on the widget's edge falls outside
    // its clip on a screen that scales by a fraction (120 DPI), losing whole edges.
    if (m_width > 1) {
        // The width is capped at half of each side, rounded up, and the same colour goes to both
        // bevel sides. For example, a 5×3 box with width 4 gets min(4, 3, 2) = 2.
        fillBevel(&p, rect(), m_border, m_border, std::min({m_width, (width() + 1) / 2, (height() + 1) / 2}));
        return;
    }
    fillPatternedBorder(&p, rect(), m_border, m_style);
}

WrappedOptionButton::WrappedOptionButton(const QString &caption, int breakAfter, QWidget *parent)
    : QRadioButton(caption, parent), m_breakAfter(breakAfter)
{
}

QString WrappedOptionButton::shownCaption() const
{
    const QString t = text();
    // There is no break at 0 or below, or at or past the end. For example, "Apple" with a break
    // after 2 shows "Ap\nple".
    if (m_breakAfter <= 0 || m_breakAfter >= t.size())
        return t;
    return t.left(m_breakAfter) + QLatin1Char('\n') + t.mid(m_breakAfter);
}

QSize WrappedOptionButton::sizeHint() const
{
    // The size of the same button showing the broken caption.
    QRadioButton shown(shownCaption());
    // The temporary button measures the broken caption in this button's font.
    shown.setFont(font());
    return shown.sizeHint();
}

void WrappedOptionButton::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    // initStyleOption fills in state and geometry; only the text is replaced.
    opt.text = shownCaption();
    p.drawControl(QStyle::CE_RadioButton, opt);
}

ClickLabel::ClickLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the label does nothing, so dragging off the label cancels the click. The
    // base handler runs either way.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick)
        onClick();
    QLabel::mouseReleaseEvent(event);
}

ProgressBar::ProgressBar(QWidget *parent) : QProgressBar(parent)
{
    setTextVisible(false);
    // The qualified calls reach the integer versions of the base, which the double overloads hide.
    QProgressBar::setRange(0, 100);
    QProgressBar::setValue(0);
}

void ProgressBar::setRange(double min, double max)
{
    m_min = min;
    m_max = max;
    // The value is clamped into the new range. The base gets truncated integers, so 0.5..10.7
    // becomes 0..10.
    m_value = std::clamp(m_value, min, max);
    QProgressBar::setRange(int(min), int(max));
    QProgressBar::setValue(int(m_value));
}

void ProgressBar::setValue(double v)
{
    if (v < m_min || v > m_max)
        platform::raiseError(380, QStringLiteral("Invalid property value"));
    // The value is rounded through float to single precision. The bar shows the floor, so 2.9
    // shows 2.
    m_value = double(float(v));
    QProgressBar::setValue(int(std::floor(m_value)));
}

PathLineLabel::PathLineLabel(const QString &lead, const QString &path, QWidget *parent)
    : QLabel(lead + path, parent), m_lead(lead), m_path(path)
{
    updateTip();
}

QString PathLineLabel::shownText() const
{
    const QFontMetrics fm = fontMetrics();
    const int room = contentsRect().width();
    if (fm.horizontalAdvance(text()) <= room)
        return text();
    // The lead stays whole, and the path is shortened in the middle to fit the width left over,
    // never below 0.
    return m_lead + fm.elidedText(m_path, Qt::ElideMiddle, std::max(0, room - fm.horizontalAdvance(m_lead)));
}

void PathLineLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The alignment is mirrored for right-to-left layouts.
    style()->drawItemText(&p, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shownText(), foregroundRole());
}

void PathLineLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    updateTip();
}

void PathLineLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    // A font or style change can change whether the line fits, so the tip is worked out again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateTip();
}

void PathLineLabel::updateTip() { setToolTip(shownText() == text() ? QString() : m_path); }

void addFontPoints(QWidget *w, int points)
{
    QFont f = w->font();
    // A font set in pixels reports no point size, so 9 points is used as the base.
    const double size = f.pointSizeF() > 0 ? f.pointSizeF() : 9.0;
    f.setPointSizeF(std::max(1.0, size + points));
    w->setFont(f);
}

namespace {
const char *const kEnabledTip = "kestruneTipWhileEnabled";

void applyEnabledTip(QWidget *w) { w->setToolTip(w->isEnabled() ? w->property(kEnabledTip).toString() : QString()); }

// Follows the control's enabled state (its own or its parent's) and shows or clears its tip.
class TipWhileEnabled final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::EnabledChange && watched->isWidgetType())
            applyEnabledTip(static_cast<QWidget *>(watched));
        // Returning false lets the enabled change be handled as usual.
        return false;
    }
};
} // namespace

void setTipWhileEnabled(QWidget *w, const QString &tip)
{
    // The property exists only after a first call, so the filter is installed once. The filter is
    // w's child and goes with it.
    const bool following = w->property(kEnabledTip).isValid();
    w->setProperty(kEnabledTip, tip);
    if (!following)
        w->installEventFilter(new TipWhileEnabled(w));
    applyEnabledTip(w);
}

} // namespace platform::gui
