/*
 * Loads picture files into shared picture objects and saves them back. Loading checks the name and
 * the file, lets the reader tell the format from the file's bytes, and picks the icon or bitmap
 * type from that format. Saving encodes into memory first and only then replaces the file, turning
 * either failure into one error.
 */
#include "platform/picture.h"

#include "platform/error.h"
#include "platform/files.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

#include <cerrno>

namespace platform {

StdPicture::StdPicture(int type, QImage image, QList<QRgb> palette)
    : m_type(type), m_image(std::move(image)), m_palette(std::move(palette))
{
}

Picture LoadPicture(const QString &fileName)
{
    // An empty name is no error: it yields a picture of type none with a null image.
    if (fileName.isEmpty())
        return std::make_shared<StdPicture>();
    if (!files::isPlainPath(fileName))
        raiseFileError(ENOENT, fileName); // a name from a record that no file can have
    const QFileInfo info(fileName);
    if (!info.exists())
        raiseFileError(ENOENT, fileName);
    if (!info.isFile())
        raiseFileError(EISDIR, fileName);

    QImageReader reader(fileName);
    // The format comes from the content, not the suffix: a PNG file named x.ico gives a bitmap
    // picture, and an icon file named x.bmp gives an icon picture.
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format().toLower();
    QImage image = reader.read();
    if (image.isNull())
        raiseError(481, QStringLiteral("Invalid picture"));
    const bool icon = format == "ico" || format == "cur";
    return std::make_shared<StdPicture>(icon ? vbPicTypeIcon : vbPicTypeBitmap, std::move(image));
}

void SavePicture(const Picture &picture, const QString &fileName)
{
    if (!picture)
        raiseError(91);
    if (picture->Type() == vbPicTypeNone || picture->Handle().isNull())
        raiseError(380);
    // Encoding into memory first means a picture that cannot be encoded leaves the target file
    // untouched.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Every type other than icon, metafile types included, is written as BMP.
    QImageWriter writer(&buffer, picture->Type() == vbPicTypeIcon ? "ico" : "bmp");
    if (!writer.write(picture->Handle()))
        raiseError(75);
    try {
        // A VbError from the atomic write is reported as the same access error as a failed
        // encoding.
        files::writeFileAtomic(fileName, bytes);
    } catch (const VbError &) {
        raiseError(75);
    }
}

} // namespace platform
