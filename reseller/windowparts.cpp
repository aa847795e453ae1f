/*
 * Builds the controls that the reseller zone's windows share, placing each one at a rectangle in
 * twips through the platform layout helpers. setUpWindow fixes a window's caption, flags, font and
 * size. The place functions create a control under its parent and hand it to placeControl with its
 * control kind. busyPanel builds a hidden pale panel with a waiting picture and a label, and
 * showBusy later brings it to the front.
 */
#include "reseller/windowparts.h"

#include "platform/gui/artwork.h"


namespace reseller {

void setUpWindow(QWidget *window, const QString &caption, int widthTwips, int heightTwips)
{
    window->setWindowTitle(caption);
    window->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window->setFont(QFont(QStringLiteral("宋体"), 9));
    platform::gui::setTwipsRect(window, QRectF(0, 0, widthTwips, heightTwips));
    // Fixing the size to the size just set from twips keeps the dialog from being resized.
    window->setFixedSize(window->size());
}

QLabel *placeRedLabel(QWidget *parent, const QString &text, const QRectF &twips)
{
    QLabel *l = platform::gui::placeLabel(parent, text, twips);
    l->setStyleSheet(QStringLiteral("color:#FF0000"));
    return l;
}

QPushButton *placeButton(QWidget *parent, const QString &text, const QRectF &twips)
{
    auto *b = new QPushButton(text, parent);
    // With auto-default off, the button does not become the dialog's default button when it gets
    // focus.
    b->setAutoDefault(false);
    return platform::gui::placeControl(b, platform::gui::kind::commandButton, twips);
}

QLineEdit *placeBox(QWidget *parent, const QRectF &twips)
{
    return platform::gui::placeControl(new QLineEdit(parent), platform::gui::kind::textBox, twips);
}

QGroupBox *placeFrame(QWidget *parent, const QString &caption, const QRectF &twips)
{
    return platform::gui::placeControl(new QGroupBox(caption, parent), platform::gui::kind::pictureBox, twips);
}

platform::gui::PictureBox *busyPanel(QWidget *parent, const QString &text, const QRectF &twips, QLabel **label)
{
    auto *panel = platform::gui::placeControl(new platform::gui::PictureBox(parent), platform::gui::kind::pictureBox, twips);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 225));
    panel->setPalette(pal);
    panel->setFrameShape(QFrame::Box);
    auto *busy = platform::gui::placeControl(new platform::gui::ImageBox(panel), platform::gui::kind::image, QRectF(240, 180, 540, 540));
    busy->setPicture(platform::gui::artwork::busyPicture(36));
    *label = platform::gui::placeLabel(panel, text, QRectF(960, 330, twips.width() - 1100, 255));
    panel->hide();
    return panel;
}

void showBusy(QWidget *panel)
{
    panel->show();
    panel->raise();
    // repaint paints at once instead of queuing an update, so the panel is visible before the
    // blocking call that follows.
    panel->repaint();
}

} // namespace reseller
