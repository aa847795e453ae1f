#pragma once
// Small controls of the program's windows in the forms' terms: picture boxes that hold other
// controls and paint their own background, image controls, rectangles, labels that act on a
// click, and a progress bar that keeps its value in single precision.
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QProgressBar>
#include <QWidget>
#include <functional>

namespace platform::gui {

// A container with an optional painted background (the window's own picture).
class PictureBox : public QFrame {
public:
    using Painter = std::function<void(QPainter &, const QRect &)>;
    explicit PictureBox(QWidget *parent = nullptr);
    void setBackground(Painter painter);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Painter m_painter;
};

// An image control: shows a picture scaled into its rectangle.
class ImageBox : public QWidget {
public:
    explicit ImageBox(QWidget *parent = nullptr);
    void setPicture(const QPixmap &picture);
    const QPixmap &picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};

// A rectangle drawn with a border and no fill, through which the mouse reaches what lies below.
// The border is one pixel wide (solid, dashed, ...) unless a width is set; a wider border is
// solid and lies inside the rectangle.
class ShapeBox : public QWidget {
public:
    explicit ShapeBox(QWidget *parent = nullptr);
    void setBorderColor(const QColor &c);
    void setBorderWidth(int pixels);
    void setBorderStyle(Qt::PenStyle style);
    Qt::PenStyle borderStyle() const { return m_width > 1 ? Qt::SolidLine : m_style; }
    int borderWidth() const { return m_width; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_border;
    int m_width = 1;
    Qt::PenStyle m_style = Qt::SolidLine;
};

// A label that runs its click handler when the left mouse button is released on it.
class ClickLabel : public QLabel {
public:
    explicit ClickLabel(const QString &text, QWidget *parent = nullptr);
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// An option button whose caption wraps onto a second line after a given number of characters,
// as a caption wraps in a narrow control: text() stays the caption as given, only the drawing
// (and the size the button asks for) breaks it.
class WrappedOptionButton : public QRadioButton {
public:
    WrappedOptionButton(const QString &caption, int breakAfter, QWidget *parent = nullptr);
    QString shownCaption() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_breakAfter;
};

// A label of one line that ends in a path: when the whole line does not fit the label, the path
// is shortened in the middle and the whole path becomes the label's tip. text() stays the whole
// line; only the drawing shortens it.
class PathLineLabel : public QLabel {
public:
    PathLineLabel(const QString &lead, const QString &path, QWidget *parent = nullptr);
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateTip();
    QString m_lead;
    QString m_path;
};

// A progress bar whose value is a single-precision number between its minimum and maximum; the
// bar shows its whole part.
class ProgressBar : public QProgressBar {
public:
    explicit ProgressBar(QWidget *parent = nullptr);
    double Min() const { return m_min; }
    double Max() const { return m_max; }
    double Value() const { return m_value; }
    void setRange(double min, double max);
    // Values outside the range fail with 380 (invalid property value), as the control does.
    void setValue(double v);

private:
    double m_min = 0;
    double m_max = 100;
    double m_value = 0;
};

// Font size of a control changed by points (never below 1).
void addFontPoints(QWidget *w, int points);

// Gives a control a tool tip that it shows only while it can be used: a greyed control does not
// advertise what it would do. The tip comes back when the control is enabled again.
void setTipWhileEnabled(QWidget *w, const QString &tip);

} // namespace platform::gui
