/*
 * Implements the overlay label and picture. Each setter stores its value and then calls refresh.
 * Refresh reapplies every stored setting at once, so the order in which a caller sets colours,
 * border, font or text does not change the result. Both classes draw their frame through the same
 * border helper.
 */
#include "picture_tools/overlays.h"

#include "core/olecolor.h"

#include <QPixmap>

namespace picture_tools {

// Only border style 1 draws a frame; any other style value, 0 included, clears it. With a frame,
// appearance 1 gives a two-pixel sunken panel and any other value gives a one-pixel plain box.
void applyBorder(QFrame *w, int borderStyle, int appearance)
{
    if (borderStyle != 1) {
        w->setFrameStyle(QFrame::NoFrame);
        w->setLineWidth(0);
    } else if (appearance == 1) {
        w->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        w->setLineWidth(2);
    } else {
        w->setFrameStyle(QFrame::Box | QFrame::Plain);
        w->setLineWidth(1);
    }
}

OverlayLabel::OverlayLabel(QWidget *parent) : QLabel(parent)
{
    // Refresh runs here so that the default black colours, transparent back and no border are in
    // force before any setter is called.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    refresh();
}

void OverlayLabel::setCaption(const QString &text)
{
    setText(text);
    refresh();
}

void OverlayLabel::setForeColour(quint32 ole)
{
    m_fore = ole;
    refresh();
}

void OverlayLabel::setBackColour(quint32 ole)
{
    m_back = ole;
    refresh();
}

void OverlayLabel::setTransparentBack(bool transparent)
{
    m_transparent = transparent;
    refresh();
}

void OverlayLabel::setBorderStyle(int style)
{
    m_border = style;
    refresh();
}

void OverlayLabel::setAppearance(int appearance)
{
    m_appearance = appearance;
    refresh();
}

void OverlayLabel::setLabelFont(const QFont &f)
{
    setFont(f);
    refresh();
}

void OverlayLabel::setAutoSize(bool on)
{
    m_autoSize = on;
    // Word wrap is off while the label is auto-sized, so adjustSize lays the text out on its own
    // lines instead of wrapping at the current width. A label with a fixed size wraps instead.
    setWordWrap(!on);
    refresh();
}

void OverlayLabel::refresh()
{
    QPalette p = palette();
    // The stored colour values are converted again on every refresh rather than being kept in
    // converted form.
    p.setColor(QPalette::WindowText, core::oleColour(m_fore));
    p.setColor(QPalette::Window, core::oleColour(m_back));
    setPalette(p);
    // With a transparent back the Window colour stays set in the palette but is not painted.
    setAutoFillBackground(!m_transparent);
    applyBorder(this, m_border, m_appearance);
    // The label sizes itself to its text.
    if (m_autoSize)
        adjustSize();
}

OverlayPicture::OverlayPicture(bool stretch, QWidget *parent) : QLabel(parent), m_stretch(stretch)
{
    setScaledContents(stretch);
}

void OverlayPicture::setPicture(const QImage &picture)
{
    m_picture = picture;
    refresh();
}

void OverlayPicture::setStretch(bool stretch)
{
    m_stretch = stretch;
    setScaledContents(stretch);
    refresh();
}

void OverlayPicture::setBorderStyle(int style)
{
    m_border = style;
    refresh();
}

void OverlayPicture::setAppearance(int appearance)
{
    m_appearance = appearance;
    refresh();
}

void OverlayPicture::refresh()
{
    applyBorder(this, m_border, m_appearance);
    // A null picture clears the pixmap but keeps the border and the control's current size.
    if (m_picture.isNull()) {
        clear();
        return;
    }
    setPixmap(QPixmap::fromImage(m_picture));
    if (!m_stretch) {
        // Unstretched, the control grows by the frame on both sides. With a frameWidth of 2, a
        // 100×80 picture gives a 104×84 control.
        const int f = 2 * frameWidth();
        resize(m_picture.width() + f, m_picture.height() + f);
    }
}

} // namespace picture_tools
