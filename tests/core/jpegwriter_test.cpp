/*
 * Tests SaveDIBToJPG, which turns a cDIBSection into a JPEG file through an encoder that
 * setJpegEncoder can replace. ForcedEncoder scripts the status that init and write return and
 * counts write and free calls, so each failure path can be driven on purpose. Every test checks
 * what ends up on disk: the picture's size, colours and quality, the replaced file's mode and
 * times, and the old bytes left in place after each failure. The fixture puts nullptr back as the
 * encoder after each test.
 */
#include "core/jpegwriter.h"
#include "platform/error.h"
#include "tests/core/dib_fixtures.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QImageReader>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>

using core::cDIBSection;
using core::SaveDIBToJPG;
using testsupport::errorOf;

namespace {

// An encoder that fails where it is told to and records what was asked of it.
class ForcedEncoder final : public core::JpegEncoder {
public:
    // init returns this status; a nonzero value makes the save fail with error 26001 and the
    // status in its text.
    int initStatus = 0;
    int writeStatus = 0;
    int writes = 0;
    int frees = 0;
    int init() override { return initStatus; }
    // Even a failing write hands back bytes, so the tests can check that none of them reach the
    // target file.
    int write(const QImage &, int, QByteArray &out) override
    {
        ++writes;
        out = "partial";
        return writeStatus;
    }
    // Counts free calls, so a test can check that free follows only an init that succeeded.
    void free() override { ++frees; }
};

class JpegWriterTest : public testsupport::AppTest {
protected:
    void TearDown() override
    {
        // The ForcedEncoder lives on one test's stack and must not stay installed once that test
        // has returned.
        core::setJpegEncoder(nullptr);
        AppTest::TearDown();
    }
    QString file(const QString &name) const { return installDir() + QLatin1Char('/') + name; }
    static void load(cDIBSection &dib, const QImage &img)
    {
        // An ASSERT here only returns from this helper; the test goes on after a failed load.
        ASSERT_TRUE(dib.CreateFromPicture(dibtest::bitmapPicture(img)));
    }
    static struct stat statOf(const QString &path)
    {
        // Zero-filled so that a failed stat returns zeros, with the EXPECT below reporting the
        // failure.
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        return st;
    }
};

} // namespace

TEST_F(JpegWriterTest, WritesAJpegOfTheBitmapTopRowFirst)
{
    // 1 pixel wide: each row has one filler byte, which must not shift the next row.
    cDIBSection dib;
    QImage column(1, 5, QImage::Format_RGB32);
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::white, Qt::black};
    for (int y = 0; y < 5; ++y)
        column.setPixelColor(0, y, colours[y]);
    load(dib, column);
    const QString path = file(QStringLiteral("column.jpg"));
    EXPECT_TRUE(SaveDIBToJPG(dib, path, 95));
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const QImage back = reader.read();
    // Only the size is checked here; the colour order is checked with the halves picture below.
    ASSERT_EQ(back.size(), QSize(1, 5));

    // Top half red, bottom half blue: the rows stored bottom first come out the right way up.
    QImage halves = dibtest::filled(16, 16, Qt::blue);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            halves.setPixelColor(x, y, Qt::red);
    load(dib, halves);
    EXPECT_TRUE(SaveDIBToJPG(dib, path, 95));
    const QImage decoded(path);
    // JPEG loses detail, so each channel may be off by up to 12. Point (4,2) lies in the red rows
    // 0 to 7, and (4,13) lies in the blue rows 8 to 15.
    EXPECT_LE(dibtest::channelDistance(decoded.pixelColor(4, 2), Qt::red), 12);
    EXPECT_LE(dibtest::channelDistance(decoded.pixelColor(4, 13), Qt::blue), 12);
    // A successful save leaves no path + ".tmp" file beside the target.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".tmp")));
}

TEST_F(JpegWriterTest, TheQualityComesFromTheCaller)
{
    QImage noise(64, 64, QImage::Format_RGB32);
    // The fixed seed 7 gives the same noise on every run, so the size comparison repeats exactly.
    QRandomGenerator random(7);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            noise.setPixel(x, y, random.generate() | 0xFF000000u);
    cDIBSection dib;
    load(dib, noise);
    ASSERT_TRUE(SaveDIBToJPG(dib, file(QStringLiteral("low.jpg")), 10));
    ASSERT_TRUE(SaveDIBToJPG(dib, file(QStringLiteral("high.jpg")), 95));
    // On noise the quality decides the size, and the quality 10 file must be less than half the
    // size of the quality 95 file.
    EXPECT_LT(QFileInfo(file(QStringLiteral("low.jpg"))).size() * 2, QFileInfo(file(QStringLiteral("high.jpg"))).size());
}

TEST_F(JpegWriterTest, AReplacedFileKeepsItsTimesAndMode)
{
    const QString path = file(QStringLiteral(".hidden.jpg"));
    testsupport::writeBytes(path, "old picture");
    const QByteArray name = QFile::encodeName(path);
    // 0604 is set on purpose, so the test can see whether the replaced file kept it.
    ASSERT_EQ(::chmod(name.constData(), 0604), 0);
    const struct timespec times[2] = {{981158400, 123456789}, {981072000, 987654321}}; // 2001-02-03, 2001-02-02
    ASSERT_EQ(::utimensat(AT_FDCWD, name.constData(), times, 0), 0);

    cDIBSection dib;
    load(dib, dibtest::filled(8, 8, Qt::green));
    EXPECT_TRUE(SaveDIBToJPG(dib, path, 95));
    const struct stat st = statOf(path);
    // The mask keeps the permission and special bits and drops the file type bits.
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    EXPECT_EQ(st.st_atim.tv_sec, times[0].tv_sec);
    EXPECT_EQ(st.st_atim.tv_nsec, times[0].tv_nsec);
    EXPECT_EQ(st.st_mtim.tv_sec, times[1].tv_sec);
    EXPECT_EQ(st.st_mtim.tv_nsec, times[1].tv_nsec);
    // The content really was replaced: the file now decodes as the 8 by 8 picture.
    EXPECT_EQ(QImage(path).size(), QSize(8, 8));

    // A new file gets the time it was written at: between the clock's readings before and after
    // (give or take the second that the file system's coarser clock may lie apart).
    const QString fresh = file(QStringLiteral("new.jpg"));
    const time_t before = ::time(nullptr);
    EXPECT_TRUE(SaveDIBToJPG(dib, fresh, 95));
    const time_t after = ::time(nullptr);
    EXPECT_GE(statOf(fresh).st_mtim.tv_sec, before - 1);
    EXPECT_LE(statOf(fresh).st_mtim.tv_sec, after + 1);
}

TEST_F(JpegWriterTest, EveryFailureKeepsTheOldPicture)
{
    cDIBSection dib;
    load(dib, dibtest::filled(4, 4, Qt::red));
    const QString path = file(QStringLiteral("old.jpg"));
    ForcedEncoder forced;

    // what names the case in failure messages; arrange installs the fault; number is the expected
    // error; a null text means the message is not checked.
    struct Case {
        const char *what;
        std::function<void()> arrange;
        int number;
        QString text;
    } cases[] = {
        {"encoder cannot start", [&] { forced.initStatus = 5; }, 26001,
         QStringLiteral("Failed to initialise the IJL library: 5")},
        {"encoder fails", [&] { forced.writeStatus = -7; }, 26001, QStringLiteral("Failed to save to JPG -7")},
        {"read-only file",
         [&] {
             // With nullptr installed, the save reaches the read-only file, which must give error
             // 70.
             core::setJpegEncoder(nullptr);
             ::chmod(QFile::encodeName(path).constData(), 0444);
         },
         70, QString()},
    };
    for (const Case &c : cases) {
        // Each pass restores the old bytes and a writable mode, so an earlier case leaves nothing
        // behind.
        testsupport::writeBytes(path, "old picture");
        ::chmod(QFile::encodeName(path).constData(), 0644);
        // Resets the counters and statuses before the encoder is installed again.
        forced = ForcedEncoder();
        core::setJpegEncoder(&forced);
        c.arrange();
        QString text;
        EXPECT_EQ(errorOf([&] { SaveDIBToJPG(dib, path, 95); }, &text), c.number) << c.what;
        // For the encoder cases, a second save is caught to read where the error says it came
        // from.
        if (!c.text.isNull()) {
            EXPECT_EQ(text, c.text) << c.what;
            try {
                SaveDIBToJPG(dib, path, 95);
            } catch (const platform::VbError &e) {
                EXPECT_EQ(e.source(), platform::programName() + QStringLiteral(".mIntelJPEGLibrary")) << c.what;
            }
        }
        // The old picture is untouched, and the folder holds only old.jpg, so no partial or
        // temporary file is left.
        EXPECT_EQ(testsupport::readBytes(path), QByteArray("old picture")) << c.what;
        EXPECT_EQ(QDir(installDir()).entryList(QDir::Files), QStringList{"old.jpg"}) << c.what;
    }
    // The encoder is released after every start that succeeded, and only then.
    forced = ForcedEncoder();
    // A write that fails after init succeeded must still lead to exactly one free.
    forced.writeStatus = -7;
    core::setJpegEncoder(&forced);
    EXPECT_THROW(SaveDIBToJPG(dib, path, 95), platform::VbError);
    EXPECT_EQ(forced.frees, 1);
    // Assigning to forced resets the same object that is still installed through its address, so
    // setJpegEncoder is not called again.
    forced = ForcedEncoder();
    forced.initStatus = 3;
    EXPECT_THROW(SaveDIBToJPG(dib, path, 95), platform::VbError);
    // When init fails, write is never called and free is not called either.
    EXPECT_EQ(forced.writes, 0);
    EXPECT_EQ(forced.frees, 0);
}

TEST_F(JpegWriterTest, AnEmptyBitmapOrAMissingFolderIsAnError)
{
    cDIBSection empty;
    QString text;
    // An empty bitmap fails with status -2 in the text and creates no file.
    EXPECT_EQ(errorOf([&] { SaveDIBToJPG(empty, file(QStringLiteral("e.jpg")), 95); }, &text), 26001);
    EXPECT_EQ(text, QStringLiteral("Failed to save to JPG -2"));
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("e.jpg"))));

    cDIBSection dib;
    load(dib, dibtest::filled(2, 2, Qt::red));
    // A target inside a folder that does not exist raises errPathNotFound.
    EXPECT_EQ(errorOf([&] { SaveDIBToJPG(dib, file(QStringLiteral("no/such/x.jpg")), 95); }), platform::errPathNotFound);
}
