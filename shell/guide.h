#pragma once
// The illustrated guides of the code-usage help and the upload tutorials: a tall page of text
// lines, pictures and buttons inside a viewport, scrolled by a bar in pixels; and the rule by
// which these windows open one another modally.
#include "platform/gui/form.h"

#include <QColor>
#include <QString>

#include <functional>
#include <variant>
#include <vector>

class QLabel;
class QScrollBar;
class QWidget;

namespace shell {

class PictureButton;

namespace guide {

// Colours of the guides' texts.
inline const QColor red(0xff, 0, 0);
inline const QColor blue(0, 0, 0xff);
inline const QColor darkRed(0x80, 0, 0);
inline const QColor darkBlue(0, 0, 0x80);

// Writes a guide's content from top to bottom into its page; positions are in pixels.
class Writer {
public:
    Writer(QWidget *page, int left, int width) : m_page(page), m_left(left), m_width(width) {}
    // A line (wrapped to the page's width) in the colour; bold for titles.
    QLabel *text(const QString &text, const QColor &colour = Qt::black, int points = 9, bool bold = false);
    // Several texts one after another on the same line, each in its colour.
    QLabel *runs(const std::initializer_list<std::pair<QString, QColor>> &parts);
    // A screenshot of the marketplace's page that a step names, as our own drawing: a framed
    // panel with the caption in its middle.
    QWidget *picture(const QString &caption, int height);
    // A picture button with the face text, at the given left offset on the current line.
    PictureButton *button(const QString &face, int width, int height, int indent = 0);
    // A picture button with the face text, made on the page but not yet placed.
    PictureButton *newButton(const QString &face, int width, int height);
    // A sentence with pictures set into its gaps: its texts (in the colour) and the widgets flow
    // from left to right and wrap at the page's width; the parts of a line are centred on it.
    void flow(const std::vector<std::variant<QString, QWidget *>> &parts, const QColor &colour = Qt::black);
    // A note of a few lines inside a frame, in the colour.
    QLabel *framedNote(const QStringList &lines, const QColor &colour);
    // A row of picture buttons of one size.
    std::vector<PictureButton *> buttonRow(const QStringList &faces, int width, int height);
    void rule();
    void space(int pixels) { m_y += pixels; }
    int y() const { return m_y; }

private:
    QWidget *m_page;
    int m_left;
    int m_width;
    int m_y = 10;
};

// The vertical scroll bar of a guide's viewport: its value (pixels) is minus the page's top.
QScrollBar *newScrollBar(QWidget *viewport, int smallChange = 200, int largeChange = 500);

// The back-to-top button of a guide (an arrow), hidden at first.
PictureButton *newToTopButton(QWidget *viewport);

} // namespace guide

// Shows the window modally. False, without showing it, when it is already shown modally further
// down the chain of modal windows (a window cannot be shown modally twice).
template <class T>
bool ShowModalInChain()
{
    if (T::exists() && T::instance().isShownModally())
        return false;
    T::instance().Show(platform::vbModal);
    return true;
}

// Opens the window `Target` modally from the window `self`; when `Target` is already open lower in
// the chain (it opened `self`, directly or not), closes `self` and that `Target` and shows a
// fresh `Target`, so the user lands in a newly loaded window and returns below the old one.
template <class Target>
void OpenOrReopen(platform::FormBase &self)
{
    if (ShowModalInChain<Target>())
        return;
    self.Unload();
    Target::unload();
    Target::instance().Show(platform::vbModal);
}

} // namespace shell
