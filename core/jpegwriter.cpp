#include "core/jpegwriter.h"

#include "core/fileio.h"
#include "platform/error.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace core {
namespace {

class BuiltInEncoder final : public JpegEncoder {
public:
    int init() override { return QImageWriter::supportedImageFormats().contains("jpeg") ? jpegOk : jpegNoEncoder; }
    int write(const QImage &image, int quality, QByteArray &out) override
    {
        if (image.isNull())
            return jpegNoPicture;
        QBuffer buffer(&out);
        if (!buffer.open(QIODevice::WriteOnly))
            return jpegEncodeFailed;
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(quality);
        return writer.write(image) ? jpegOk : jpegEncodeFailed;
    }
    void free() override {}
};

BuiltInEncoder g_builtIn;
JpegEncoder *g_encoder = nullptr;

JpegEncoder &encoder() { return g_encoder ? *g_encoder : g_builtIn; }

QString errorText(const char *what, int status) { return QString::fromLatin1(what) + QString::number(status); }

// The source of the writer's own failures.
QString writerSource() { return platform::programName() + QStringLiteral(".mIntelJPEGLibrary"); }

// The picture as the encoder reads it: rows top first, the filler at the end of each row skipped.
QImage pictureOf(const cDIBSection &cDib)
{
    if (!cDib.DIBSectionBitsPtr() || cDib.Width() < 1 || cDib.Height() < 1)
        return {};
    const QImage bottomFirst(cDib.DIBSectionBitsPtr(), cDib.Width(), cDib.Height(), cDib.BytesPerScanLine(),
                             QImage::Format_BGR888);
    return bottomFirst.mirrored(false, true).convertToFormat(QImage::Format_RGB888);
}

} // namespace

JpegEncoder *setJpegEncoder(JpegEncoder *encoderToUse)
{
    JpegEncoder *previous = g_encoder;
    g_encoder = encoderToUse;
    return previous;
}

bool SaveDIBToJPG(const cDIBSection &cDib, const QString &sFile, qint32 lQuality)
{
    JpegEncoder &jpeg = encoder();
    int status = jpeg.init();
    if (status != jpegOk)
        platform::raiseError(platform::errJpegWriter, errorText("Failed to initialise the IJL library: ", status),
                           writerSource());
    struct Release {
        JpegEncoder &e;
        ~Release() { e.free(); }
    } release{jpeg};

    // A file that is replaced hands its times and mode on; a read-only one is not replaced.
    const QByteArray target = QFile::encodeName(sFile);
    struct stat old {};
    const bool existed = ::stat(target.constData(), &old) == 0 && S_ISREG(old.st_mode);
    if (existed && !(old.st_mode & S_IWUSR))
        platform::raiseFileError(EACCES, sFile);

    QByteArray bytes;
    status = jpeg.write(pictureOf(cDib), lQuality, bytes);
    if (status != jpegOk)
        platform::raiseError(platform::errJpegWriter, errorText("Failed to save to JPG ", status),
                           writerSource());

    fileio::writeFileAtomic(sFile, bytes);

    if (existed) {
        // The picture is written whatever happens here: times or mode that cannot be set stay
        // as the new file has them.
        ::chmod(target.constData(), old.st_mode & 07777);
        const struct timespec times[2] = {old.st_atim, old.st_mtim};
        ::utimensat(AT_FDCWD, target.constData(), times, 0);
    }
    return true;
}

} // namespace core
