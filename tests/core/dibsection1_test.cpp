/*
 * Checks cDIBSection1, a 32-bit bitmap kept bottom row first. The tests cover its row size and
 * header, loading from picture files, images and packed bitmaps, and painting onto device contexts
 * by mode. They also cover best-fit sizing, freeing, saving as BMP and copying to the clipboard.
 * Pixels are read through dibtest::pixelAt with four bytes a pixel, so coordinates in the checks
 * count from the top-left as seen. For failing loads, the tests check whether the object is left
 * as it was or emptied.
 */
#include "core/dibsection1.h"
#include "platform/error.h"
#include "tests/core/dib_fixtures.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QImageWriter>

using core::cDIBSection1;
using core::SRCCOPY;
using dibtest::pattern;

namespace {

// Four bytes a pixel, matching the 32 bits ColorBit reports after Create.
constexpr auto pixelAt = &dibtest::pixelAt<4, cDIBSection1>;

class DibSection1Test : public testsupport::AppTest {
protected:
    QString file(const QString &name) const { return installDir() + QLatin1Char('/') + name; }
    // The writer is told the format outright. The path is returned even when the write fails,
    // which the EXPECT then reports.
    QString save(const QImage &img, const QString &name, const char *format) const
    {
        QImageWriter writer(file(name), format);
        EXPECT_TRUE(writer.write(img)) << format;
        return file(name);
    }
};

} // namespace

TEST_F(DibSection1Test, RowsHoldFourBytesAPixelAndTheHeaderReportsIt)
{
    cDIBSection1 dib;
    EXPECT_EQ(dib.BytesPerScanLine(), 0);
    EXPECT_EQ(dib.ColorBit(), 0);
    // At four bytes a pixel every row is already a multiple of 4, so none needs filler: 3 pixels
    // take 12 bytes.
    for (auto [width, bytes] : {std::pair{1, 4}, {3, 12}, {4, 16}}) {
        ASSERT_TRUE(dib.Create(width, 2));
        EXPECT_EQ(dib.BytesPerScanLine(), bytes);
        EXPECT_EQ(dib.dataSize(), bytes * 2);
    }
    EXPECT_EQ(dib.ColorBit(), 32);
    try {
        // A width this large raises errOverflow instead of returning false.
        dib.Create(70000000, 1);
        FAIL();
    } catch (const platform::VbError &e) {
        EXPECT_EQ(e.number(), platform::errOverflow);
    }
    // After the failed Create there is no device context.
    EXPECT_EQ(dib.hDC(), nullptr);
}

TEST_F(DibSection1Test, CreateFromFileLoadsPictureFilesWithTheirSize)
{
    struct Case {
        const char *format;
        const char *name;
        int tolerance;
    } cases[] = {{"jpeg", "a.jpg", 8}, {"bmp", "a.bmp", 0}, {"png", "a.png", 0}, {"gif", "a.gif", 0}};
    const QImage picture = dibtest::filled(37, 23, QColor(200, 40, 90));
    for (const Case &c : cases) {
        if (!QImageWriter::supportedImageFormats().contains(c.format)) // no GIF writer in every build
            continue;
        cDIBSection1 dib;
        ASSERT_TRUE(dib.CreateFromFile(save(picture, QString::fromLatin1(c.name), c.format))) << c.name;
        EXPECT_EQ(dib.Width(), 37);
        EXPECT_EQ(dib.Height(), 23);
        // Pixel (36, 0) is the top-right corner as seen, the far end of memory's last row.
        EXPECT_LE(dibtest::channelDistance(pixelAt(dib, 36, 0), QColor(200, 40, 90)), c.tolerance) << c.name;
    }

    // Memory row 0 is the bottom row of the file's picture.
    cDIBSection1 dib;
    // Every pixel of the distinct-colour pattern is checked, so a flipped or shifted row would
    // show.
    ASSERT_TRUE(dib.CreateFromFile(save(pattern(9, 7), QStringLiteral("p.bmp"), "bmp")));
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x)
            ASSERT_EQ(pixelAt(dib, x, y), dibtest::patternColour(x, y));
}

TEST_F(DibSection1Test, CreateFromFileRefusesWhatGivesNoBitmapAndLeavesTheObjectAlone)
{
    // Twenty-three bytes of text under a .jpg name: the extension alone does not make a picture.
    testsupport::writeBytes(file(QStringLiteral("garbage.jpg")), QByteArray("this is not a picture\r\n", 23));
    testsupport::writeBytes(file(QStringLiteral("empty.bmp")), QByteArray());
    QDir(installDir()).mkdir(QStringLiteral("folder.jpg"));
    QString icon = file(QStringLiteral("i.ico"));
    if (QImageWriter::supportedImageFormats().contains("ico"))
        icon = save(dibtest::filled(16, 16, Qt::red), QStringLiteral("i.ico"), "ico");
    else
        ADD_FAILURE() << "no icon writer to make the fixture";

    // An icon, text, an empty file, a missing file and a folder all give no bitmap.
    for (const QString &name : {icon, file(QStringLiteral("garbage.jpg")), file(QStringLiteral("empty.bmp")),
                                file(QStringLiteral("missing.jpg")), file(QStringLiteral("folder.jpg"))}) {
        cDIBSection1 dib;
        ASSERT_TRUE(dib.Create(2, 3));
        EXPECT_FALSE(dib.CreateFromFile(name)) << testsupport::show(name);
        // Each refusal keeps the 2 × 3 object and its pixels from before.
        EXPECT_EQ(dib.Width(), 2);
        EXPECT_NE(dib.DIBSectionBitsPtr(), nullptr);
    }
}

TEST_F(DibSection1Test, CreateFromHandleCopiesARegionOrTheWholeBitmap)
{
    const QImage img = pattern(20, 10);
    cDIBSection1 dib;
    // The region is 5 × 2 at (4, 3), so section pixel (x, y) holds image pixel (x + 4, y + 3).
    ASSERT_TRUE(dib.CreateFromHandle(img, 4, 3, 5, 2));
    ASSERT_EQ(dib.Width(), 5);
    ASSERT_EQ(dib.Height(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(pixelAt(dib, x, y), dibtest::patternColour(x + 4, y + 3));

    // One negative size takes the bitmap's whole size; the copy still has the given height.
    ASSERT_TRUE(dib.CreateFromHandle(img, 0, 0, -1, 4));
    EXPECT_EQ(dib.Width(), 20);
    EXPECT_EQ(dib.Height(), 10);
    EXPECT_EQ(pixelAt(dib, 19, 3), dibtest::patternColour(19, 3));
    // Only the given 4 rows are copied, so rows from y = 4 down stay black.
    EXPECT_EQ(pixelAt(dib, 19, 4), QColor(Qt::black));

    // A null image fails and, unlike a failing CreateFromFile, frees the pixels the object had.
    EXPECT_FALSE(dib.CreateFromHandle(QImage(), 0, 0, -1, -1));
    EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
    // A null picture raises an error rather than returning false.
    EXPECT_THROW(dib.CreateFromPicture(nullptr, 0, 0, -1, -1), platform::VbError);
}

TEST_F(DibSection1Test, PaintPictureCopiesOrStretchesByMode)
{
    cDIBSection1 dib;
    ASSERT_TRUE(dib.CreateFromHandle(pattern(6, 4), 0, 0, -1, -1));

    // Modes 1 and 2 with all sizes -1 draw the whole object 1:1.
    for (int mode : {1, 2}) {
        QImage canvas = dibtest::filled(10, 10, Qt::white);
        core::DeviceContext dc(&canvas);
        // Target at (2, 3); the -1 sizes at both ends take the object's own 6 × 4.
        EXPECT_TRUE(dib.PaintPicture(&dc, mode, 2, 3, -1, -1, 0, 0, -1, -1, SRCCOPY));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
                ASSERT_EQ(canvas.pixelColor(x + 2, y + 3), dibtest::patternColour(x, y)) << mode;
        // The copy covers x 2 to 7 and y 3 to 6, so (8, 3) and (2, 7) lie just outside it.
        EXPECT_EQ(canvas.pixelColor(8, 3), QColor(Qt::white));
        EXPECT_EQ(canvas.pixelColor(2, 7), QColor(Qt::white));
    }

    // Modes 3 and 4 stretch smoothly and give the target its own stretch mode back.
    cDIBSection1 flat;
    // A single colour gives the same pixels whatever filter the stretch uses, so 3 × 3 stretched
    // to 12 × 9 can be checked exactly.
    ASSERT_TRUE(flat.CreateFromHandle(dibtest::filled(3, 3, QColor(10, 120, 250)), 0, 0, -1, -1));
    for (int mode : {3, 4}) {
        QImage canvas = dibtest::filled(12, 9, Qt::white);
        core::DeviceContext dc(&canvas);
        dc.SetStretchBltMode(core::COLORONCOLOR);
        EXPECT_TRUE(flat.PaintPicture(&dc, mode, 0, 0, 12, 9, 0, 0, -1, -1, SRCCOPY));
        // The COLORONCOLOR set before painting is back afterwards.
        EXPECT_EQ(dc.GetStretchBltMode(), core::COLORONCOLOR);
        for (QPoint p : {QPoint(0, 0), QPoint(11, 8), QPoint(6, 4)})
            EXPECT_EQ(canvas.pixelColor(p), QColor(10, 120, 250)) << mode;
    }

    // The working copy of the picture tools: Create at the same size, halftone into its hDC.
    cDIBSection1 copy;
    ASSERT_TRUE(copy.Create(dib.Width(), dib.Height()));
    // Create gives the section a device context, so it can be the painting target.
    EXPECT_TRUE(dib.PaintPicture(copy.hDC(), 3, 0, 0, -1, -1, 0, 0, -1, -1, SRCCOPY));
    EXPECT_EQ(pixelAt(copy, 5, 0), dibtest::patternColour(5, 0));

    QImage canvas = dibtest::filled(10, 10, Qt::white);
    core::DeviceContext dc(&canvas);
    // Mode 5 is refused, and so is an object with no pixels; neither touches the canvas.
    EXPECT_FALSE(dib.PaintPicture(&dc, 5, 0, 0, -1, -1, 0, 0, -1, -1, SRCCOPY));
    EXPECT_FALSE(cDIBSection1().PaintPicture(&dc, 1, 0, 0, -1, -1, 0, 0, -1, -1, SRCCOPY));
    EXPECT_EQ(canvas, dibtest::filled(10, 10, Qt::white));
}

TEST_F(DibSection1Test, GetBestFitInfoCentresTheFittedRectangle)
{
    struct Case {
        int w, h, dstW, dstH;
        bool stretch;
        int bfx, bfy, bfW, bfH;
    } cases[] = {
        {400, 100, 200, 100, false, 0, 25, 200, 50}, // wider: sx 0.5, sy 1
        {100, 400, 200, 100, false, 87, 0, 25, 100}, // taller: touches top and bottom
        {50, 20, 200, 100, false, 75, 40, 50, 20},   // fits: own size, centred
        {50, 20, 200, 100, true, 0, 10, 200, 80},    // stretched to the nearer edges
        {5, 200, 100, 100, false, 49, 0, 2, 100},    // 2.5 rounds to even
        {200, 100, 200, 100, false, 0, 0, 200, 100},
    };
    // For example, 100 × 400 in 200 × 100 scales by 0.25 to 25 × 100. That leaves 175 spare
    // columns, which the expected x of 87 splits with the odd column on the right.
    for (const Case &c : cases) {
        cDIBSection1 dib;
        ASSERT_TRUE(dib.Create(c.w, c.h));
        // Outputs start at -1 so that one the method leaves unset shows as a mismatch.
        qint32 bfx = -1, bfy = -1, bfW = -1, bfH = -1;
        dib.GetBestFitInfo(c.dstW, c.dstH, bfx, bfy, bfW, bfH, c.stretch);
        EXPECT_EQ((std::array{bfx, bfy, bfW, bfH}), (std::array{c.bfx, c.bfy, c.bfW, c.bfH}))
            << c.w << "x" << c.h << " in " << c.dstW << "x" << c.dstH;
    }
}

TEST_F(DibSection1Test, ClearUpFreesThePixelsButKeepsTheSize)
{
    cDIBSection1 dib;
    ASSERT_TRUE(dib.Create(8, 5));
    dib.ClearUp();
    EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
    EXPECT_EQ(dib.hDC(), nullptr);
    EXPECT_EQ(dib.Width(), 8);
    EXPECT_EQ(dib.Height(), 5);
}

TEST_F(DibSection1Test, PackedBitmapsAreReadInTheirOwnLayout)
{
    // A 3 x 2 packed bitmap of 24 bits: rows of 12 bytes (9 of pixels and 3 of filler), bottom first.
    core::BitmapInfoHeader h;
    h.biWidth = 3;
    h.biHeight = 2;
    h.biPlanes = 1;
    h.biBitCount = 24;
    // The rows follow the header directly; 24 bits a pixel needs no palette.
    QByteArray packed = h.toBytes();
    const char rows[] = "\x01\x02\x03\x04\x05\x06\x07\x08\x09\0\0\0"
                        "\x11\x12\x13\x14\x15\x16\x17\x18\x19\0\0\0";
    packed += QByteArray(rows, 24);
    cDIBSection1 dib;
    ASSERT_TRUE(dib.CreateFromPackedDIBPointer(packed));
    EXPECT_EQ(dib.Width(), 3);
    // The 24-bit rows are widened to four bytes a pixel.
    EXPECT_EQ(dib.ColorBit(), 32);
    const uchar *b = dib.DIBSectionBitsPtr();
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(b), 3), QByteArray("\x01\x02\x03"));
    // Pixel 2 starts at byte 8. Row 1 starts at byte 12 (3 pixels × 4), so its pixel 1 is at 16.
    // Each pixel keeps its three bytes in file order.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(b) + 8, 3), QByteArray("\x07\x08\x09"));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(b) + 12 + 4, 3), QByteArray("\x14\x15\x16"));

    // Short of its rows, palette-sized, or shorter than a header: refused.
    EXPECT_FALSE(dib.CreateFromPackedDIBPointer(packed.left(packed.size() - 1)));
    // 20 bytes are fewer than the header itself.
    EXPECT_FALSE(dib.CreateFromPackedDIBPointer(packed.left(20)));
    h.biBitCount = 8;
    // An 8-bit bitmap is refused even with more bytes than its two rows need.
    EXPECT_FALSE(dib.CreateFromPackedDIBPointer(h.toBytes() + QByteArray(64, '\0')));
    EXPECT_EQ(dib.ColorBit(), 8);
}

TEST_F(DibSection1Test, SaveBitmapWritesABmpFileThatReadsBack)
{
    cDIBSection1 dib;
    EXPECT_FALSE(dib.SaveBitmap(file(QStringLiteral("none.bmp"))));
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("none.bmp"))));
    ASSERT_TRUE(dib.CreateFromHandle(pattern(5, 4), 0, 0, -1, -1));
    ASSERT_TRUE(dib.SaveBitmap(file(QStringLiteral("out.bmp"))));
    const QByteArray bytes = testsupport::readBytes(file(QStringLiteral("out.bmp")));
    // A 54-byte file and info header, then 5 × 4 pixels of 4 bytes: 134 bytes, with no row filler.
    EXPECT_EQ(bytes.size(), 54 + 5 * 4 * 4);
    EXPECT_TRUE(bytes.startsWith("BM"));
    EXPECT_EQ(QImage(file(QStringLiteral("out.bmp"))).convertToFormat(QImage::Format_RGB32), pattern(5, 4));
    EXPECT_FALSE(dib.SaveBitmap(file(QStringLiteral("no/such/folder/out.bmp"))));
}

TEST_F(DibSection1Test, CopyToClipboardCopiesARegionOrRefusesADib)
{
    cDIBSection1 dib;
    ASSERT_TRUE(dib.CreateFromHandle(pattern(8, 6), 0, 0, -1, -1));
    // Copying as a DIB is refused with one message box and leaves the clipboard empty.
    EXPECT_FALSE(dib.CopyToClipboard(0, 0, -1, -1, true));
    EXPECT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_TRUE(env().clipboard.image().isNull());
    // A 3 × 2 region from (2, 1) goes to the clipboard as a bitmap.
    EXPECT_TRUE(dib.CopyToClipboard(2, 1, 3, 2, false));
    EXPECT_EQ(env().clipboard.image().convertToFormat(QImage::Format_RGB32), pattern(8, 6).copy(2, 1, 3, 2));
}

TEST_F(DibSection1Test, CreateFromImageTakesTheBottomRowsFirst)
{
    cDIBSection1 dib;
    // Here y counts from the image's bottom row. Rows 0 and 1 are image rows 5 and 4, so section
    // pixel (0, 1) as seen holds image row 5.
    ASSERT_TRUE(dib.CreateFromImage(pattern(4, 6), 0, 0, 4, 2));
    // The section holds the bitmap's two bottom rows.
    EXPECT_EQ(pixelAt(dib, 0, 1), dibtest::patternColour(0, 5));
    EXPECT_EQ(pixelAt(dib, 3, 0), dibtest::patternColour(3, 4));
}
