#pragma once
// Small pieces the designers' windows share: colour swatches, captions and placing, the text of
// a multi-line box with CR LF breaks, and a handler for a control losing the focus.
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QPlainTextEdit;

namespace designers {

// A swatch shows a colour value (red in the low byte) and keeps it for the handlers that read
// it back.
void setSwatchColour(QLabel *swatch, qint32 value);
// The same for a colour text ("#RRGGBB"; the text itself is left as it is).
void setSwatch(QLabel *swatch, const QString &colourText);
qint32 swatchColour(const QLabel *swatch);
// The colour dialog, opened at dialogColour: a chosen colour becomes dialogColour, the swatch's
// colour and, when there is one, the colour text's "#RRGGBB". False, with nothing changed, when
// the dialog is cancelled.
bool chooseSwatchColour(quint32 &dialogColour, QLabel *swatch, QLabel *colourText = nullptr);

// The text of a multi-line box with its line breaks as CR LF.
QString crLfText(const QPlainTextEdit *box);

QLabel *caption(QWidget *parent, const QString &text, int x, int y, int w = 60, int h = 20);

template <class W>
W *place(W *w, int x, int y, int width, int height)
{
    w->setGeometry(x, y, width, height);
    return w;
}

// Runs handler whenever w loses the focus to another control (a message box or another window
// taking the activation leaves the focus where it is).
void onFocusOut(QWidget *w, std::function<void()> handler);

} // namespace designers
