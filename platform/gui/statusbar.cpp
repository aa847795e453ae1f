/*
 * Builds one sunken plain-text label for each given width, docks the bar along the bottom edge of
 * its window and lays the labels out from the left. An event filter on the window re-docks the bar
 * whenever the window is resized. Changing a width lays the panels out again. Callers number
 * panels from 1, and panelLabel checks each number before any vector is indexed.
 */
#include "platform/gui/statusbar.h"

#include "platform/error.h"
#include "platform/gui/form.h"

#include <QEvent>
#include <QLabel>

namespace platform {

StatusBar::StatusBar(QWidget *window, int heightTwips, const std::vector<int> &panelWidthsTwips)
    : QWidget(window), m_widths(panelWidthsTwips)
{
    setFixedHeight(tw(heightTwips));
    for (size_t i = 0; i < m_widths.size(); ++i) {
        auto *l = new QLabel(this);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setTextFormat(Qt::PlainText);
        l->setIndent(2);
        m_panels.push_back(l);
    }
    // Without this filter the bar would stay where it was placed at construction while the window
    // grows or shrinks.
    window->installEventFilter(this);
    dock();
    arrange();
}

QLabel *StatusBar::panelLabel(int panel) const
{
    if (panel < 1 || panel > panelCount())
        raiseError(errOutOfRange);
    return m_panels[size_t(panel - 1)];
}

QString StatusBar::panelText(int panel) const { return panelLabel(panel)->text(); }
void StatusBar::setPanelText(int panel, const QString &text) { panelLabel(panel)->setText(text); }

int StatusBar::panelWidthTwips(int panel) const
{
    // Called only for its range check, so a bad panel number raises errOutOfRange before m_widths
    // is indexed.
    panelLabel(panel);
    return m_widths[size_t(panel - 1)];
}

void StatusBar::setPanelWidthTwips(int panel, int widthTwips)
{
    panelLabel(panel);
    m_widths[size_t(panel - 1)] = widthTwips;
    arrange();
}

bool StatusBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        dock();
    return QWidget::eventFilter(watched, event);
}

void StatusBar::dock()
{
    QWidget *w = parentWidget();
    setGeometry(0, w->height() - height(), w->width(), height());
    // Keeps the bar above sibling widgets that overlap the bottom strip.
    raise();
}

void StatusBar::arrange()
{
    int x = 0;
    for (size_t i = 0; i < m_panels.size(); ++i) {
        // A negative width gives a zero-width panel and leaves x unchanged for the panels after
        // it.
        const int width = std::max(0, tw(m_widths[i]));
        m_panels[i]->setGeometry(x, 0, width, height());
        x += width;
    }
}

} // namespace platform
