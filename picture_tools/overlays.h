#pragma once
// The overlay controls of the upload watermark windows: a text label that sizes itself to its
// text (transparent or opaque back, single-line or 3-D border) and a picture that shows a file at
// its own size or stretched over its rectangle. Colours are kept as the program's colour values
// so that a stored system colour stays a system colour.
#include <QLabel>
#include <QImage>

namespace picture_tools {

// Draws the frame of a control with a border: a single black line when flat, a sunken edge when
// three-dimensional.
void applyBorder(QFrame *w, int borderStyle, int appearance);

class OverlayLabel : public QLabel {
public:
    explicit OverlayLabel(QWidget *parent = nullptr);

    quint32 foreColour() const { return m_fore; }
    quint32 backColour() const { return m_back; }
    bool transparentBack() const { return m_transparent; }
    int borderStyle() const { return m_border; }
    int appearance() const { return m_appearance; }

    void setCaption(const QString &text);
    void setForeColour(quint32 ole);
    void setBackColour(quint32 ole);
    void setTransparentBack(bool transparent);
    void setBorderStyle(int style);
    void setAppearance(int appearance);
    void setLabelFont(const QFont &font);
    // An auto-sized label (the default) takes its text's size; otherwise it keeps its own.
    void setAutoSize(bool on);

private:
    void refresh();
    bool m_autoSize = true;
    quint32 m_fore = 0;
    quint32 m_back = 0;
    bool m_transparent = true;
    int m_border = 0;
    int m_appearance = 0;
};

class OverlayPicture : public QLabel {
public:
    explicit OverlayPicture(bool stretch, QWidget *parent = nullptr);

    // A null picture clears the control. Unstretched, the control takes the picture's size.
    void setPicture(const QImage &picture);
    const QImage &picture() const { return m_picture; }
    // Stretched, the picture fills the control; otherwise the control takes the picture's size.
    void setStretch(bool stretch);
    void setBorderStyle(int style);
    void setAppearance(int appearance);
    int borderStyle() const { return m_border; }
    int appearance() const { return m_appearance; }

private:
    void refresh();
    QImage m_picture;
    bool m_stretch;
    int m_border = 0;
    int m_appearance = 0;
};

} // namespace picture_tools
