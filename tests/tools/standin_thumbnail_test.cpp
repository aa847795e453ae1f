// The thumbnails the stand-in's picture space makes of uploaded pictures.
#include "platform/http.h"
#include "tools/standin/picture_service.h"
#include "tools/standin/standin.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A 240 x 120 PNG: clear on its left third, half-clear blue in the middle, opaque red on the
// right third.
QByteArray partlyClearPng()
{
    QImage image(240, 120, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(80, 0, 80, 120, QColor(0, 0, 255, 128));
        p.fillRect(160, 0, 80, 120, QColor(255, 0, 0));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

bool near(QRgb pixel, QColor expected)
{
    return std::abs(qRed(pixel) - expected.red()) <= 12 && std::abs(qGreen(pixel) - expected.green()) <= 12 &&
           std::abs(qBlue(pixel) - expected.blue()) <= 12;
}

} // namespace

// A picture with transparency gets a thumbnail laid on white, as the program shows pictures:
// clear is white, half-clear is lightened, opaque stays as it is; the picture itself is served
// unchanged, the thumbnail under both names the program asks for.
TEST(StandInThumbnail, ClearPartsOfAPictureAreWhite)
{
    standin::StandIn standIn;
    const auto space = standin::installPictureService(standIn);
    ASSERT_TRUE(standIn.start());
    standin::ScopedProxy proxy(standIn);

    const QByteArray png = partlyClearPng();
    const QString album = standin::PictureSpace::defaultAlbums().at(0);
    ASSERT_TRUE(space->store(QStringLiteral("demo"), QStringLiteral("img7.kestrune.example"), album, QStringLiteral("0"),
                             QStringLiteral(".png"), QStringLiteral("clear"), png)
                    .startsWith(QStringLiteral("OK_0001_")));
    const standin::PictureSpace::Picture stored = space->pictures(QStringLiteral("demo"), album).first();

    const auto full = platform::http::get(stored.address);
    ASSERT_EQ(full.status, 200);
    EXPECT_EQ(full.body, png);

    for (const QString &name : {stored.address + QStringLiteral(".jpg"), stored.address + stored.address.right(4)}) {
        SCOPED_TRACE(name.toStdString());
        const auto r = platform::http::get(name);
        ASSERT_EQ(r.status, 200);
        EXPECT_EQ(r.contentType, QByteArray("image/jpeg"));
        const QImage thumb = QImage::fromData(r.body);
        ASSERT_EQ(thumb.size(), QSize(120, 60));
        const struct {
            int x;
            QColor expected;
        } cases[] = {{5, QColor(255, 255, 255)}, {20, QColor(255, 255, 255)}, {60, QColor(127, 127, 255)},
                     {100, QColor(255, 0, 0)}};
        for (const auto &c : cases)
            for (const int y : {2, 30, 57})
                EXPECT_TRUE(near(thumb.pixel(c.x, y), c.expected))
                    << "at " << c.x << "," << y << ": " << std::hex << thumb.pixel(c.x, y);
    }
}
