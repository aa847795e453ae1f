#pragma once
// Placing the controls of a window laid out in twips: each control gets its kind (the name the
// scaling rules go by) and its design rectangle in twips.
#include <QLabel>
#include <QRectF>
#include <QString>

class QWidget;

namespace platform::gui {

// Kinds of controls as the scaling rules name them (the lower-case type names).
namespace kind {
inline const QString label = QStringLiteral("label");
inline const QString pictureBox = QStringLiteral("picturebox");
inline const QString progressBar = QStringLiteral("progressbar");
inline const QString comboBox = QStringLiteral("combobox");
inline const QString textBox = QStringLiteral("textbox");
inline const QString checkBox = QStringLiteral("checkbox");
inline const QString commandButton = QStringLiteral("commandbutton");
inline const QString image = QStringLiteral("image");
inline const QString shape = QStringLiteral("shape");
inline const QString timer = QStringLiteral("timer");
inline const QString webBrowser = QStringLiteral("webbrowser");
} // namespace kind

// Controls keep their design rectangle in twips, so that repeated scaling and arithmetic in
// twips lose nothing to pixel rounding. The widget is placed at the screen's twips per pixel
// (15 at 96 DPI, 12 at 120 DPI), as the classic screen measures twips.
void setTwipsRect(QWidget *w, const QRectF &twips);
QRectF twipsRect(const QWidget *w);
// The kind a control was given (see kind::), "" when none.
void setControlKind(QWidget *w, const QString &kindName);
QString controlKind(const QWidget *w);

template <class W>
W *placeControl(W *w, const QString &kindName, const QRectF &twips)
{
    setControlKind(w, kindName);
    setTwipsRect(w, twips);
    return w;
}

// A label with a transparent background.
inline QLabel *placeLabel(QWidget *parent, const QString &text, const QRectF &twips)
{
    auto *l = new QLabel(text, parent);
    l->setAttribute(Qt::WA_TranslucentBackground);
    return placeControl(l, kind::label, twips);
}

} // namespace platform::gui
