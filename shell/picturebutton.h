#pragma once
// A picture button: an image control that acts on a click. It shows a hand-shaped pointer and
// looks pressed (a single-line border) while the mouse button is held on it.
#include "platform/gui/controls.h"

#include <functional>

namespace shell {

class PictureButton : public platform::gui::ImageBox {
public:
    explicit PictureButton(QWidget *parent = nullptr);
    bool isPressed() const { return m_pressed; }
    // Run when the left mouse button is released over the button.
    std::function<void()> onClick;
    // Run when the pointer moves over the button (with or without a button held).
    std::function<void()> onMouseMove;
    // The border while pressed; false for buttons that keep their look.
    void setPressedLook(bool on) { m_pressedLook = on; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_pressed = false;
    bool m_pressedLook = true;
};

// A transparent area that only reports the pointer moving over it.
class HoverArea : public QWidget {
public:
    explicit HoverArea(QWidget *parent = nullptr);
    std::function<void()> onMouseMove;

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
};

} // namespace shell
