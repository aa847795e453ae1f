#pragma once
// Controls the zone's windows share: buttons, boxes, frames and the busy panel.
#include "platform/gui/controls.h"
#include "platform/gui/layout.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRectF>

namespace reseller {

// A fixed-size dialog window of the zone: its caption, the zone's font, its size in twips.
void setUpWindow(QWidget *window, const QString &caption, int widthTwips, int heightTwips);
// A label in red: notes beside the inputs and limit hints.
QLabel *placeRedLabel(QWidget *parent, const QString &text, const QRectF &twips);
QPushButton *placeButton(QWidget *parent, const QString &text, const QRectF &twips);
QLineEdit *placeBox(QWidget *parent, const QRectF &twips);
QGroupBox *placeFrame(QWidget *parent, const QString &caption, const QRectF &twips);
// A busy panel: a pale box with the waiting picture and the label text; hidden.
platform::gui::PictureBox *busyPanel(QWidget *parent, const QString &text, const QRectF &twips, QLabel **label);
// Shows the panel over its siblings and paints it at once (the call that follows blocks).
void showBusy(QWidget *panel);

} // namespace reseller
