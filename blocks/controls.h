#pragma once
// Text boxes of the module dialogs in the forms' terms: their text reads and takes line breaks
// as CR LF, a change runs the change handler (also when code sets the text), receiving the
// focus runs the focus handler, and a maximum length (in characters) refuses longer input.
#include "platform/gui/form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>

namespace blocks {

// A text box of several lines with a vertical scroll bar; Enter starts a new line, Tab moves on.
class TextArea : public QPlainTextEdit {
public:
    explicit TextArea(QWidget *parent = nullptr);
    QString Text() const;
    void setText(const QString &text);
    // Selects the whole text.
    void SelectAll();
    // Moves the caret to the start of its line and selects to the end of that line.
    void SelectCurrentLine();
    // 0: no limit.
    void setMaxLength(int characters) { m_maxLength = characters; }

    std::function<void()> onChange;
    std::function<void()> onGotFocus;
    std::function<void()> onLostFocus;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void textEdited();
    int m_maxLength = 0;
    QString m_last;
    bool m_reverting = false;
};

// A text box of one line.
class TextLine : public QLineEdit {
public:
    explicit TextLine(QWidget *parent = nullptr);
    QString Text() const { return text(); }
    void setText(const QString &text);
    void SelectAll() { selectAll(); }
    // True while the program sets the text (setText), which no typing limit refuses.
    bool settingText() const { return m_settingText; }

    std::function<void()> onChange;
    std::function<void()> onGotFocus;

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    bool m_settingText = false;
};

// A control placed at its rectangle in twips.
template <class W>
W *placed(W *w, int left, int top, int width, int height)
{
    platform::setTwipsGeometry(w, left, top, width, height);
    return w;
}
QLabel *newLabel(const QString &text, QWidget *parent, int left, int top, int width, int height = 270);
// Limits what the user types into a box: an edit (typing, pasting, inserting) after which the
// text measures more than the limit, and more than before, is refused. Text the program sets is
// taken whole, and a text longer than the limit can still be shortened.
void limitTyping(TextLine *box, std::function<qsizetype(const QString &)> measure, qsizetype limit);
// A command button that runs its handler when clicked; Enter in a box does not press it.
QPushButton *newButton(const QString &caption, QWidget *parent, int left, int top, int width, int height,
                       std::function<void()> onClick);

} // namespace blocks
