/*
 * Implements the dialog text boxes. TextArea turns line breaks into CR LF when read and into LF
 * when set, refuses edits past its maximum length by restoring the last accepted text, and passes
 * change and focus events to optional handlers. TextLine does the same for one line and flags text
 * set by the program. limitTyping installs a TypingLimit validator that accepts such text and
 * judges user edits against the last text. newLabel and newButton create controls placed in twips.
 */
#include "blocks/controls.h"

#include <QFocusEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QValidator>

namespace blocks {

TextArea::TextArea(QWidget *parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // textChanged also fires for setText, so onChange runs when code sets the text too.
    QObject::connect(this, &QPlainTextEdit::textChanged, this, [this] { textEdited(); });
}

QString TextArea::Text() const
{
    QString t = toPlainText();
    // Going to LF first keeps CR LF pairs from doubling, so "a\r\nb\nc" reads as "a\r\nb\r\nc".
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return t;
}

void TextArea::setText(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    setPlainText(t);
}

void TextArea::SelectAll() { selectAll(); }

void TextArea::SelectCurrentLine()
{
    QTextCursor c = textCursor();
    c.movePosition(QTextCursor::StartOfBlock);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void TextArea::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    if (onGotFocus)
        onGotFocus();
}

void TextArea::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (onLostFocus)
        onLostFocus();
}

void TextArea::textEdited()
{
    // Guards against the setPlainText below coming back here, where it would replace m_last.
    if (m_reverting)
        return;
    // The size is that of the CR LF form, so each line break counts as two characters. With a
    // limit of 60, 59 letters plus one break make 61 and are refused.
    if (m_maxLength > 0 && Text().size() > m_maxLength) {
        // Input beyond the limit is refused: the box goes back to its text before it.
        m_reverting = true;
        // The caret is clamped to the restored text's length, because its place in the longer,
        // refused text may lie past the end.
        const int pos = std::min<int>(textCursor().position(), int(m_last.size()));
        setPlainText(m_last);
        QTextCursor c = textCursor();
        c.setPosition(pos);
        setTextCursor(c);
        m_reverting = false;
        return;
    }
    // m_last is kept in LF form, since it is restored with setPlainText.
    m_last = toPlainText();
    if (onChange)
        onChange();
}

TextLine::TextLine(QWidget *parent) : QLineEdit(parent)
{
    QObject::connect(this, &QLineEdit::textChanged, this, [this] {
        if (onChange)
            onChange();
    });
}

void TextLine::setText(const QString &text)
{
    // The flag is true only while the base setText runs, which is when the validator is consulted
    // for program-set text.
    m_settingText = true;
    QLineEdit::setText(text);
    m_settingText = false;
}

void TextLine::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (onGotFocus)
        onGotFocus();
}

QLabel *newLabel(const QString &text, QWidget *parent, int left, int top, int width, int height)
{
    return placed(new QLabel(text, parent), left, top, width, height);
}

QPushButton *newButton(const QString &caption, QWidget *parent, int left, int top, int width, int height,
                       std::function<void()> onClick)
{
    auto *b = placed(new QPushButton(caption, parent), left, top, width, height);
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, b, std::move(onClick));
    return b;
}

namespace {

// Judges an edit against the text the box held before it: the box's text is already the new one
// while an edit is validated, so the last text is kept from the box's change signal. A text the
// program sets is always acceptable, so that the box takes it whole and judges the next edit.
class TypingLimit : public QValidator {
public:
    TypingLimit(TextLine *box, std::function<qsizetype(const QString &)> measure, qsizetype limit)
        : QValidator(box), m_box(box), m_measure(std::move(measure)), m_limit(limit), m_last(box->text())
    {
        // m_last follows each accepted change, so validate always compares against the text from
        // before the edit under test.
        QObject::connect(box, &QLineEdit::textChanged, this, [this](const QString &text) { m_last = text; });
    }
    State validate(QString &input, int &) const override
    {
        if (m_box->settingText())
            return Acceptable;
        const qsizetype size = m_measure(input);
        // An edit is refused only when it is over the limit and also larger than before. With a
        // limit of 60 and a 70-character text, cutting it to 65 passes, but typing it to 71 is
        // refused.
        return size > m_limit && size > m_measure(m_last) ? Invalid : Acceptable;
    }

private:
    const TextLine *m_box;
    std::function<qsizetype(const QString &)> m_measure;
    qsizetype m_limit;
    QString m_last;
};

} // namespace

void limitTyping(TextLine *box, std::function<qsizetype(const QString &)> measure, qsizetype limit)
{
    // The validator is parented to the box, so it lives as long as the box does.
    box->setValidator(new TypingLimit(box, std::move(measure), limit));
}

} // namespace blocks
