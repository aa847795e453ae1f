#include "core/picturefile.h"

#include "core/vb.h"
#include "platform/services.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>

#include <cstdlib>

namespace core {

namespace {

// A JPEG ends with its end-of-image marker after the last scan. Inside a scan's data a 0xFF
// byte is always followed by 0x00 or a restart marker, so the last start-of-scan marker is the
// last scan's own and an end marker after it means the scan was not cut off.
bool wholeJpeg(const QByteArray &bytes)
{
    const qsizetype scan = bytes.lastIndexOf(QByteArrayView("\xFF\xDA", 2));
    return scan >= 0 && bytes.indexOf(QByteArrayView("\xFF\xD9", 2), scan + 2) >= 0;
}

// A GIF ends with its trailer byte ";".
bool wholeGif(const QByteArray &bytes) { return bytes.endsWith(';'); }

// An uncompressed bitmap holds every row of its pixels after the offset its header gives.
bool wholeBmp(const QByteArray &bytes)
{
    if (bytes.size() < 34)
        return false;
    const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    const auto i32 = [&](int at) { return qFromLittleEndian<qint32>(bytes.constData() + at); };
    const quint32 headerSize = u32(14);
    if (headerSize < 40)
        return true; // the old core header: the loader's word holds
    const qint64 width = std::abs(i32(18));
    const qint64 height = std::abs(i32(22));
    const qint64 bits = qFromLittleEndian<quint16>(bytes.constData() + 28);
    const quint32 compression = u32(30);
    if (compression != 0 && compression != 3)
        return true; // run-length data have no fixed length
    const qint64 stride = (width * bits + 31) / 32 * 4;
    return qint64(bytes.size()) >= qint64(u32(10)) + stride * height;
}

} // namespace

bool IsPictureData(const QByteArray &bytes, const QByteArray &formatHint)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    // Read as the picture loader reads a file: by its content, the name's format as a hint.
    QImageReader reader(&buffer, formatHint.toLower());
    reader.setDecideFormatFromContent(true);
    if (reader.read().isNull())
        return false;
    if (bytes.startsWith("\xFF\xD8"))
        return wholeJpeg(bytes);
    if (bytes.startsWith("GIF8"))
        return wholeGif(bytes);
    if (bytes.startsWith("BM"))
        return wholeBmp(bytes);
    return true;
}

bool IsPictureFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return IsPictureData(file.readAll(), info.suffix().toLatin1());
}

QString notPictureMessage(const QString &path)
{
    return QStringLiteral("错误！文件：") + vb::Trim(path) + QStringLiteral(" 不是有效的图片文件，请您重新选择。");
}

bool CheckPictureFile(const QString &path)
{
    if (IsPictureFile(vb::Trim(path)))
        return true;
    platform::MsgBox(notPictureMessage(path), platform::vbInformation, QStringLiteral("提示"));
    return false;
}

} // namespace core
