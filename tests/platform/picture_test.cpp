/*
 * Checks that SavePicture writes a bitmap that LoadPicture reads back with the same type, size and
 * pixel colour. It also checks that each failing save raises a VbError with its own number: a null
 * picture, an empty StdPicture, and a path whose folder does not exist.
 */
#include "platform/error.h"
#include "platform/picture.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

TEST(SavePicture, WritesABitmapFileThatLoadsBack)
{
    QTemporaryDir dir;
    QImage image(7, 3, QImage::Format_RGB32);
    image.fill(qRgb(10, 200, 30));
    const QString path = dir.filePath(QStringLiteral("webpic.tmp"));
    SavePicture(std::make_shared<StdPicture>(vbPicTypeBitmap, image), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(2), QByteArray("BM"));
    const Picture back = LoadPicture(path);
    EXPECT_EQ(back->Type(), vbPicTypeBitmap);
    EXPECT_EQ(back->Handle().size(), QSize(7, 3));
    // (6, 2) is the last pixel of the 7 by 3 image.
    EXPECT_EQ(back->Handle().pixel(6, 2), qRgb(10, 200, 30));
}

TEST(SavePicture, FailuresAreNumberedErrors)
{
    QTemporaryDir dir;
    // Gives the number of the VbError that f throws, or 0 when f returns normally.
    const auto number = [](const std::function<void()> &f) {
        try {
            f();
        } catch (const VbError &e) {
            return e.number();
        }
        return 0;
    };
    const Picture picture = std::make_shared<StdPicture>(vbPicTypeBitmap, QImage(2, 2, QImage::Format_RGB32));
    EXPECT_EQ(number([&] { SavePicture(nullptr, dir.filePath(QStringLiteral("a.bmp"))); }), 91);
    EXPECT_EQ(number([&] { SavePicture(std::make_shared<StdPicture>(), dir.filePath(QStringLiteral("a.bmp"))); }), 380);
    EXPECT_EQ(number([&] { SavePicture(picture, dir.filePath(QStringLiteral("missing/a.bmp"))); }), 75);
    // Neither of the failing saves aimed at a.bmp left a file behind.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("a.bmp"))));
}
