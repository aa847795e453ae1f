/*
 * Mouse handling for clickable image widgets: a left press marks the button pressed and repaints,
 * a release over it runs onClick, and painting adds a one-pixel border while it is pressed.
 * HoverArea only forwards pointer moves.
 */
#include "shell/picturebutton.h"

#include <QMouseEvent>
#include <QPainter>

namespace shell {

PictureButton::PictureButton(QWidget *parent) : platform::gui::ImageBox(parent)
{
    setCursor(Qt::PointingHandCursor);
    // Tracking makes mouseMoveEvent fire with no button held, so onMouseMove also sees plain
    // hovering.
    setMouseTracking(true);
}

void PictureButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    update();
}

void PictureButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    update();
    // A release dragged outside the rectangle only clears the pressed state.
    if (rect().contains(event->position().toPoint()) && onClick)
        onClick();
}

void PictureButton::mouseMoveEvent(QMouseEvent *)
{
    if (onMouseMove)
        onMouseMove();
}

void PictureButton::paintEvent(QPaintEvent *event)
{
    platform::gui::ImageBox::paintEvent(event);
    if (m_pressed && m_pressedLook) {
        QPainter p(this);
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

HoverArea::HoverArea(QWidget *parent) : QWidget(parent) { setMouseTracking(true); }

void HoverArea::mouseMoveEvent(QMouseEvent *)
{
    if (onMouseMove)
        onMouseMove();
}

} // namespace shell
