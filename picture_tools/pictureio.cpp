/*
 * Reads and writes the tools' picture files. Reading and bitmap writing turn their errors into a
 * null image or false. writeJpeg95 catches nothing, so the JPEG writer's errors reach its caller.
 */
#include "picture_tools/pictureio.h"

#include "core/dibsection.h"
#include "core/fileio.h"
#include "core/jpegwriter.h"
#include "core/paths.h"
#include "platform/error.h"
#include "platform/picture.h"

#include <QBuffer>
#include <QDir>

namespace picture_tools {

QImage loadImage(const QString &path)
{
    try {
        const platform::Picture pic = platform::LoadPicture(path);
        // An empty picture handle also gives a null image, the same result as a read error.
        return pic ? pic->Handle() : QImage();
    } catch (const platform::VbError &) {
        return QImage();
    }
}

bool saveBitmapFile(const QImage &image, const QString &path)
{
    if (image.isNull())
        return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The picture is converted to 24-bit RGB before encoding, so any alpha channel is dropped. The
    // whole bitmap is encoded in memory first, so the path is not touched if encoding fails.
    if (!image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP"))
        return false;
    try {
        core::fileio::writeFileAtomic(path, bytes);
        return true;
    } catch (const platform::VbError &) {
        return false;
    }
}

bool writeJpeg95(const QImage &image, const QString &path)
{
    // The current folder changes even when the image is null and nothing is written.
    QDir::setCurrent(core::paths::installDir());
    if (image.isNull())
        return false;
    core::cDIBSection dib;
    const platform::Picture pic = std::make_shared<platform::StdPicture>(platform::vbPicTypeBitmap, image);
    return dib.CreateFromPicture(pic) && core::SaveDIBToJPG(dib, path, 95);
}

} // namespace picture_tools
