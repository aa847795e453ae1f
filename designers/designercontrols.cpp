/*
 * Small helpers for the designer windows. A colour swatch is a label whose style sheet shows the
 * colour and whose "colourValue" property holds the number, which the setters keep in step.
 * Further helpers wire the colour dialog to a swatch and its caption, read CR LF text from a
 * plain-text box, place captions, and run handlers on focus loss.
 */
#include "designers/designercontrols.h"

#include "core/pagefuncs.h"
#include "platform/services.h"

#include <QColor>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QPlainTextEdit>

namespace designers {

namespace {

// Red sits in the low byte, green in the next and blue in the third: 0x0000FF is pure red,
// 0xFF0000 pure blue.
QColor colourOf(qint32 value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

class FocusOutFilter final : public QObject {
public:
    FocusOutFilter(QObject *parent, std::function<void()> handler) : QObject(parent), m_handler(std::move(handler)) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::FocusOut) {
            const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
            // Focus lost because the window was deactivated or a popup opened does not run the
            // handler.
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
                m_handler();
        }
        // Returning false lets the widget still receive the event.
        return false;
    }

private:
    std::function<void()> m_handler;
};

} // namespace

void setSwatchColour(QLabel *swatch, qint32 value)
{
    swatch->setProperty("colourValue", value);
    swatch->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #808080;").arg(colourOf(value).name()));
}

void setSwatch(QLabel *swatch, const QString &colourText)
{
    QString copy = colourText; // the caption or entry keeps its "#"
    setSwatchColour(swatch, core::HexToColor(copy));
}

// A label never set through setSwatchColour gives 0.
qint32 swatchColour(const QLabel *swatch) { return swatch->property("colourValue").toInt(); }

bool chooseSwatchColour(quint32 &dialogColour, QLabel *swatch, QLabel *colourText)
{
    // dialogColour is the dialog's starting colour. It is updated only on a choice, so a cancel
    // leaves it, the swatch and the text unchanged.
    const std::optional<quint32> chosen = platform::dialogs().chooseColor(dialogColour);
    if (!chosen)
        return false;
    dialogColour = *chosen;
    setSwatchColour(swatch, qint32(dialogColour));
    if (colourText)
        colourText->setText(core::ColorToHex(qint32(dialogColour)));
    return true;
}

// QPlainTextEdit separates lines with '\n'; each one becomes CR LF.
QString crLfText(const QPlainTextEdit *box) { return box->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")); }

QLabel *caption(QWidget *parent, const QString &text, int x, int y, int w, int h)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(x, y, w, h);
    return l;
}

// The filter is parented to the widget, so it is deleted along with it.
void onFocusOut(QWidget *w, std::function<void()> handler) { w->installEventFilter(new FocusOutFilter(w, std::move(handler))); }

} // namespace designers
