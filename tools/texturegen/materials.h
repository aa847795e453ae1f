#pragma once
// The pictures of the maker's material library that the stand-in's demo material pages offer:
// the shop sign's background pictures (950 x 150 JPEG) and its background and foreground
// animations (looping GIF with a transparent ground, sized as their file names say).
#include <QByteArray>
#include <QList>
#include <QString>

namespace texturegen {

struct MaterialFile {
    QString name;    // file name, as the material pages name it
    QByteArray data; // the file's bytes; "" when it could not be made
};

QList<MaterialFile> materials();

} // namespace texturegen
