// The check of a file chosen where a picture is expected: whole pictures of every type pass,
// text under a picture's name, empty and cut-off files do not.
#include "core/picturefile.h"
#include "tests/support/test_support.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives every pixel a value that varies with x and y, then encodes the image into memory in the
// given format. The test fails if that format cannot be written.
QByteArray encoded(const char *format, QSize size = {120, 80})
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 2, y * 3, (x * y) % 256));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes;
}

// A 1 x 1 GIF (the image writer writes no GIF).
QByteArray gif()
{
    return QByteArray::fromHex("474946383961010001008000" "00ffffff000000" "21f90401000000002c00000000010001000002024401003b");
}

// Keeps the first 60 percent, by integer arithmetic: a 1000-byte file becomes 600 bytes. The
// file's ending is lost.
QByteArray cut(const QByteArray &bytes) { return bytes.left(bytes.size() * 6 / 10); }

class PictureFileTest : public testsupport::AppTest {};

} // namespace

TEST(PictureFile, WholePicturesPassOthersAreRefused)
{
    QTemporaryDir dir;
    const QByteArray jpeg = encoded("JPG");
    const std::pair<QByteArray, bool> cases[] = {
        {jpeg, true},
        {jpeg + QByteArray(400, '\0'), true}, // padding after the end marker
        {encoded("PNG"), true},
        {encoded("BMP"), true},
        {gif(), true},
        {QByteArray("this is text, not a picture"), false},
        {QByteArray(), false},
        {cut(jpeg), false},
        {cut(encoded("PNG")), false},
        {cut(encoded("BMP")), false},
        {gif().left(gif().size() - 3), false},
    };
    int n = 0;
    for (const auto &[bytes, picture] : cases) {
        // Every case gets a ".jpg" name, whatever its content, so the result cannot come from the
        // extension. The failure message prints n - 1 because n has already moved on.
        const QString path = dir.filePath(QStringLiteral("case%1.jpg").arg(n++));
        testsupport::writeBytes(path, bytes);
        EXPECT_EQ(core::IsPictureFile(path), picture) << n - 1;
    }
    // A missing path and a folder are both refused.
    EXPECT_FALSE(core::IsPictureFile(dir.filePath(QStringLiteral("gone.jpg"))));
    EXPECT_FALSE(core::IsPictureFile(dir.path()));
}

TEST_F(PictureFileTest, TheRefusalNamesTheFile)
{
    QTemporaryDir dir;
    const QString fake = dir.filePath(QStringLiteral("fake.jpg"));
    testsupport::writeBytes(fake, "text");
    // The blanks around the path are removed to find the file, and the message names the path
    // without them.
    EXPECT_FALSE(core::CheckPictureFile(QStringLiteral(" ") + fake + QStringLiteral(" ")));
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_EQ(env().messageBox.shown[0].text,
              QStringLiteral("错误！文件：") + fake + QStringLiteral(" 不是有效的图片文件，请您重新选择。"));
    EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("提示"));
    EXPECT_EQ(env().messageBox.shown[0].icon(), platform::vbInformation);

    const QString real = dir.filePath(QStringLiteral("real.png"));
    testsupport::writeBytes(real, encoded("PNG"));
    EXPECT_TRUE(core::CheckPictureFile(real));
    // A picture that passes adds no message, so the count stays at one.
    EXPECT_EQ(env().messageBox.shown.size(), 1u);
}
