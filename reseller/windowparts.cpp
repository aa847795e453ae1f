#include "reseller/windowparts.h"

#include "platform/gui/artwork.h"

using namespace shell;

namespace reseller {

void setUpWindow(QWidget *window, const QString &caption, int widthTwips, int heightTwips)
{
    window->setWindowTitle(caption);
    window->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window->setFont(QFont(QStringLiteral("宋体"), 9));
    setTwipsRect(window, QRectF(0, 0, widthTwips, heightTwips));
    window->setFixedSize(window->size());
}

QLabel *placeRedLabel(QWidget *parent, const QString &text, const QRectF &twips)
{
    QLabel *l = placeLabel(parent, text, twips);
    l->setStyleSheet(QStringLiteral("color:#FF0000"));
    return l;
}

QPushButton *placeButton(QWidget *parent, const QString &text, const QRectF &twips)
{
    auto *b = new QPushButton(text, parent);
    b->setAutoDefault(false);
    return placeControl(b, kind::commandButton, twips);
}

QLineEdit *placeBox(QWidget *parent, const QRectF &twips)
{
    return placeControl(new QLineEdit(parent), kind::textBox, twips);
}

QGroupBox *placeFrame(QWidget *parent, const QString &caption, const QRectF &twips)
{
    return placeControl(new QGroupBox(caption, parent), kind::pictureBox, twips);
}

platform::gui::PictureBox *busyPanel(QWidget *parent, const QString &text, const QRectF &twips, QLabel **label)
{
    auto *panel = placeControl(new platform::gui::PictureBox(parent), kind::pictureBox, twips);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 225));
    panel->setPalette(pal);
    panel->setFrameShape(QFrame::Box);
    auto *busy = placeControl(new platform::gui::ImageBox(panel), kind::image, QRectF(240, 180, 540, 540));
    busy->setPicture(platform::gui::artwork::busyPicture(36));
    *label = placeLabel(panel, text, QRectF(960, 330, twips.width() - 1100, 255));
    panel->hide();
    return panel;
}

void showBusy(QWidget *panel)
{
    panel->show();
    panel->raise();
    panel->repaint();
}

} // namespace reseller
