#pragma once
// Small control helpers shared by the picture tools' windows.
#include <QString>

#include <functional>

class QPushButton;
class QWidget;

namespace picture_tools {

// The captions of the confirm and cancel buttons.
QString okCaption();
QString cancelCaption();

// A push button at a place given in twips whose click runs the handler.
QPushButton *commandButton(QWidget *parent, const QString &caption, int left, int top, int width, int height,
                           std::function<void()> click);

} // namespace picture_tools
