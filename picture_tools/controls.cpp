/*
 * Supplies the two shared button captions and a push button that is placed in twips and whose
 * click runs a handler in the parent's context.
 */
#include "picture_tools/controls.h"

#include "platform/gui/form.h"

#include <QPushButton>

namespace picture_tools {

QString okCaption() { return QStringLiteral("&Y.确 定"); }
QString cancelCaption() { return QStringLiteral("&C.取 消"); }

QPushButton *commandButton(QWidget *parent, const QString &caption, int left, int top, int width, int height,
                           std::function<void()> click)
{
    auto *b = new QPushButton(caption, parent);
    platform::setTwipsGeometry(b, left, top, width, height);
    // The parent is the connection's context, so the connection is removed when the parent is
    // destroyed.
    QObject::connect(b, &QPushButton::clicked, parent, std::move(click));
    return b;
}

} // namespace picture_tools
