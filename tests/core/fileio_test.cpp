/*
 * Tests core::fileio's file primitives against a fresh install folder per test. writeFileAtomic
 * and AtomicFile replace a target through a temporary file beside it and a rename, while readFile
 * and makeFolders report failures as platform::VbError with a file error number. keepDamagedFile
 * copies a bad file aside under a free name. A failure hook, set through setFailureHook and
 * cleared in TearDown, throws at a chosen WriteStep so a test can check that the old file
 * survives. Further tests compare permission bits in owner-only and open folders, and check that
 * any path holding a control character is absent to every lookup and to LoadPicture.
 */
#include "core/fileio.h"
#include "platform/error.h"
#include "platform/picture.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <sys/stat.h>
#include <unistd.h>

using namespace core::fileio;

// Adds only the hook cleanup: a test that ends early, for example on a failed ASSERT, still leaves
// no hook to make writes throw in later tests.
class FileIoTest : public testsupport::AppTest {
protected:
    void TearDown() override
    {
        setFailureHook({});
        AppTest::TearDown();
    }
};

TEST_F(FileIoTest, ReplacesWholeAndLeavesNoTemporaryFile)
{
    const QString path = installDir() + QStringLiteral("/a.dat");
    // The old content is longer than the new: a write that overwrote in place would leave "new
    // content" behind, not "new".
    writeFileAtomic(path, "old content");
    writeFileAtomic(path, "new");
    EXPECT_EQ(readFile(path), QByteArray("new"));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".tmp")));
    // Listing the whole folder catches any leftover temporary, whatever its name, not just
    // path.tmp.
    EXPECT_EQ(QDir(installDir()).entryList(QDir::Files), QStringList{"a.dat"});
}

TEST_F(FileIoTest, AFailureAtAnyStepKeepsTheOldFileWhole)
{
    const QString path = installDir() + QStringLiteral("/a.dat");
    // Each pass first restores the old content, then installs a hook that throws only at the step
    // under test. OpenTemp, Write and Flush fail before the swap and Rename fails at it, so all
    // four must leave the old bytes whole.
    for (WriteStep failAt : {WriteStep::OpenTemp, WriteStep::Write, WriteStep::Flush, WriteStep::Rename}) {
        writeFileAtomic(path, "old content");
        setFailureHook([&](WriteStep s, const QString &) {
            if (s == failAt)
                throw platform::VbError(57, QStringLiteral("simulated"));
        });
        // The new content is longer than the old, so a partly written target would differ in
        // length as well as in bytes.
        EXPECT_THROW(writeFileAtomic(path, "new content that is longer"), platform::VbError);
        setFailureHook({});
        EXPECT_EQ(readFile(path), QByteArray("old content")) << int(failAt);
        EXPECT_FALSE(QFile::exists(path + QStringLiteral(".tmp")));
    }
}

TEST_F(FileIoTest, ErrorsCarryFileNumbers)
{
    try {
        // A path that does not exist is expected to carry 53.
        readFile(installDir() + QStringLiteral("/missing"));
        FAIL();
    } catch (const platform::VbError &e) {
        EXPECT_EQ(e.number(), 53);
    }
    try {
        writeFileAtomic(installDir() + QStringLiteral("/no/such/dir/x"), "x");
        FAIL();
    } catch (const platform::VbError &e) {
        EXPECT_EQ(e.number(), 76); // a folder on the way is missing, not the file
    }
    // A file that cannot be opened keeps the reason: no permission, or a folder in its place.
    const QString locked = installDir() + QStringLiteral("/locked");
    writeFileAtomic(locked, "x");
    ::chmod(QFile::encodeName(locked).constData(), 0);
    // The 70 case is asserted only when the mode change really took effect; otherwise it is
    // skipped, not failed.
    if (::access(QFile::encodeName(locked).constData(), R_OK) != 0) { // root reads anything
        try {
            readFile(locked);
            FAIL();
        } catch (const platform::VbError &e) {
            EXPECT_EQ(e.number(), 70);
        }
    }
    try {
        // A folder standing where a file is read is expected to give 75, not the missing-file
        // number.
        readFile(installDir());
        FAIL();
    } catch (const platform::VbError &e) {
        EXPECT_EQ(e.number(), 75);
    }
}

TEST_F(FileIoTest, TwoWritersOfOneFileNeverShareATemporaryFile)
{
    const QString path = installDir() + QStringLiteral("/a.dat");
    // Two writers for one target exist at once, each with its own temporary named
    // path.<something>.tmp, before either commits.
    AtomicFile first(path), second(path);
    EXPECT_NE(first.tempPath(), second.tempPath());
    for (const AtomicFile *f : {&first, &second}) {
        EXPECT_TRUE(f->tempPath().startsWith(path + QStringLiteral(".")));
        EXPECT_TRUE(f->tempPath().endsWith(QStringLiteral(".tmp")));
    }
    first.append(QByteArray("first writer's whole content"));
    second.append(QByteArray("second"));
    // Each commit renames its own temporary over the target, so the last commit wins whole: the
    // shorter second content replaces the longer first with no tail left over.
    first.commit();
    EXPECT_EQ(readFile(path), QByteArray("first writer's whole content"));
    second.commit();
    EXPECT_EQ(readFile(path), QByteArray("second"));
    EXPECT_EQ(QDir(installDir()).entryList(QDir::Files), QStringList{"a.dat"});
}

TEST_F(FileIoTest, NothingStandingAtTheOldTemporaryNameIsFollowed)
{
    // A link planted where the temporary file used to be created would have been followed and
    // its target truncated.
    const QString path = installDir() + QStringLiteral("/a.dat");
    const QString victim = installDir() + QStringLiteral("/victim");
    testsupport::writeBytes(victim, "keep me");
    // A symlink sits at the exact name path.tmp and points at victim.
    ASSERT_TRUE(QFile::link(victim, path + QStringLiteral(".tmp")));
    writeFileAtomic(path, "new");
    EXPECT_EQ(readFile(path), QByteArray("new"));
    EXPECT_EQ(readFile(victim), QByteArray("keep me"));
    // The target ends up a regular file, not the planted link.
    EXPECT_FALSE(QFileInfo(path).isSymLink());
}

TEST_F(FileIoTest, AFolderThatCannotBeFlushedAfterTheRenameIsNoFailure)
{
    const QString path = installDir() + QStringLiteral("/a.dat");
    writeFileAtomic(path, "old");
    // Only the folder sync after the rename throws. By then the new content is in place, so
    // writeFileAtomic must not report the write as failed.
    setFailureHook([](WriteStep s, const QString &) {
        if (s == WriteStep::SyncFolder)
            throw platform::VbError(57, QStringLiteral("simulated"));
    });
    EXPECT_NO_THROW(writeFileAtomic(path, "new"));
    EXPECT_EQ(readFile(path), QByteArray("new"));
    EXPECT_EQ(QDir(installDir()).entryList(QDir::Files), QStringList{"a.dat"});
}

TEST_F(FileIoTest, FilesInAnOwnerOnlyFolderAreTheOwnersAlone)
{
    // Reads permission bits without following links; 07777 marks a path that could not be
    // examined, a value no check below expects.
    const auto modeOf = [](const QString &p) {
        struct stat st {};
        return ::lstat(QFile::encodeName(p).constData(), &st) == 0 ? st.st_mode & 07777 : 07777u;
    };
    const QString open = installDir() + QStringLiteral("/open");
    const QString closed = installDir() + QStringLiteral("/closed");
    ASSERT_EQ(::mkdir(QFile::encodeName(open).constData(), 0755), 0);
    ASSERT_EQ(::mkdir(QFile::encodeName(closed).constData(), 0700), 0);
    ::chmod(QFile::encodeName(open).constData(), 0755); // whatever the umask
    writeFileAtomic(open + QStringLiteral("/a"), "x");
    writeFileAtomic(closed + QStringLiteral("/a"), "x");
    // A new file gets 0644 in a 0755 folder but 0600 in a 0700 folder.
    EXPECT_EQ(modeOf(open + QStringLiteral("/a")), 0644u);
    EXPECT_EQ(modeOf(closed + QStringLiteral("/a")), 0600u);
    // A replaced file keeps its permissions, narrowed in an owner-only folder.
    ::chmod(QFile::encodeName(open + QStringLiteral("/a")).constData(), 0640);
    ::chmod(QFile::encodeName(closed + QStringLiteral("/a")).constData(), 0644);
    writeFileAtomic(open + QStringLiteral("/a"), "y");
    writeFileAtomic(closed + QStringLiteral("/a"), "y");
    // 0640 survives the replace in the open folder; in the owner-only folder the 0644 file comes
    // back as 0600, with the group and other bits dropped.
    EXPECT_EQ(modeOf(open + QStringLiteral("/a")), 0640u);
    EXPECT_EQ(modeOf(closed + QStringLiteral("/a")), 0600u);
    // Folders made inside an owner-only folder are owner-only too.
    makeFolders(closed + QStringLiteral("/b/c"));
    makeFolders(open + QStringLiteral("/b"));
    // makeFolders made both missing levels, b and b/c, and each is 0700.
    EXPECT_EQ(modeOf(closed + QStringLiteral("/b")), 0700u);
    EXPECT_EQ(modeOf(closed + QStringLiteral("/b/c")), 0700u);
    // In the open folder only the owner bits are fixed; the group and other bits depend on the
    // umask, so the test checks just that some are set.
    EXPECT_EQ(modeOf(open + QStringLiteral("/b")) & 0700, 0700u);
    EXPECT_NE(modeOf(open + QStringLiteral("/b")) & 077, 0u);
    testsupport::writeBytes(open + QStringLiteral("/f"), "x");
    // A plain file on the way makes makeFolders throw, so it does not build past it.
    EXPECT_THROW(makeFolders(open + QStringLiteral("/f/g")), platform::VbError);
}

TEST_F(FileIoTest, ADamagedFileIsKeptBesideItWithoutLosingEarlierCopies)
{
    const QString path = installDir() + QStringLiteral("/t.dat");
    // A missing file and an empty file both yield an empty string, and nothing is copied.
    EXPECT_EQ(keepDamagedFile(path), QString()); // nothing there
    testsupport::writeBytes(path, QByteArray());
    EXPECT_EQ(keepDamagedFile(path), QString()); // nothing in it
    testsupport::writeBytes(path, "damaged once");
    // Each distinct damaged content takes the next free name: .damaged, then .damaged2.
    EXPECT_EQ(keepDamagedFile(path), path + QStringLiteral(".damaged"));
    testsupport::writeBytes(path, "damaged twice");
    EXPECT_EQ(keepDamagedFile(path), path + QStringLiteral(".damaged2"));
    EXPECT_EQ(readFile(path + QStringLiteral(".damaged")), QByteArray("damaged once"));
    EXPECT_EQ(readFile(path + QStringLiteral(".damaged2")), QByteArray("damaged twice"));
    EXPECT_EQ(readFile(path), QByteArray("damaged twice")); // the file itself stays
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path + QStringLiteral(".damaged")).constData(), &st), 0);
    // The kept copy is owner-only, 0600.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The same damage found again is kept once: the copy that holds it is named, none is added.
    EXPECT_EQ(keepDamagedFile(path), path + QStringLiteral(".damaged2"));
    testsupport::writeBytes(path, "damaged once");
    // Content matching the first copy returns that copy's name, so keepDamagedFile compares
    // against every earlier copy, not just the newest.
    EXPECT_EQ(keepDamagedFile(path), path + QStringLiteral(".damaged"));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".damaged3")));
}

// A path with a control character is no file, folder or entry, reads as nothing and loads no
// picture, even where the name cut at a NUL, or the name with the character, stands on disk.
TEST_F(FileIoTest, APathWithAControlCharacterIsNoFile)
{
    const QString file = installDir() + QStringLiteral("/a.png");
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(file, "PNG"));
    const QString folder = installDir() + QStringLiteral("/d");
    // The four tails are NUL followed by x, a newline, 0x01 and DEL (0x7F).
    for (const QString &tail : {QString(QChar(0)) + QStringLiteral("x"), QStringLiteral("\n"), QStringLiteral("\x01"),
                                QString(QChar(0x7F))}) {
        SCOPED_TRACE(int(tail[0].unicode()));
        // A name holding NUL cannot be made on disk, so only the other tails get a real file and
        // folder. For NUL the file at the cut-off name, a.png, already exists.
        if (tail[0] != QChar(0)) {
            ASSERT_TRUE(picture.save(file + tail, "PNG"));
            ASSERT_TRUE(QDir().mkpath(folder + tail));
        }
        // Each lookup must report absence even when a real entry with that exact name stands on
        // disk.
        EXPECT_FALSE(fileExists(file + tail));
        EXPECT_FALSE(entryExists(file + tail));
        EXPECT_FALSE(folderExists(folder + tail));
        EXPECT_FALSE(platform::files::readIfPresent(file + tail).has_value());
        EXPECT_THROW(readFile(file + tail), platform::VbError);
        try {
            platform::LoadPicture(file + tail);
            ADD_FAILURE() << "loaded";
        } catch (const platform::VbError &e) {
            // LoadPicture fails with the same number as a missing file.
            EXPECT_EQ(e.number(), 53);
        }
    }
    // The plain name still works, so the refusal comes from the character, not the file.
    EXPECT_TRUE(fileExists(file));
    EXPECT_TRUE(platform::LoadPicture(file)->Handle().size() == QSize(4, 4));
}
