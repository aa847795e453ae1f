#include "core/fileio.h"
#include "platform/error.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

using namespace core::fileio;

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
    writeFileAtomic(path, "old content");
    writeFileAtomic(path, "new");
    EXPECT_EQ(readFile(path), QByteArray("new"));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".tmp")));
    EXPECT_EQ(QDir(installDir()).entryList(QDir::Files), QStringList{"a.dat"});
}

TEST_F(FileIoTest, AFailureAtAnyStepKeepsTheOldFileWhole)
{
    const QString path = installDir() + QStringLiteral("/a.dat");
    for (WriteStep failAt : {WriteStep::OpenTemp, WriteStep::Write, WriteStep::Flush, WriteStep::Rename}) {
        writeFileAtomic(path, "old content");
        setFailureHook([&](WriteStep s, const QString &) {
            if (s == failAt)
                throw platform::VbError(57, QStringLiteral("simulated"));
        });
        EXPECT_THROW(writeFileAtomic(path, "new content that is longer"), platform::VbError);
        setFailureHook({});
        EXPECT_EQ(readFile(path), QByteArray("old content")) << int(failAt);
        EXPECT_FALSE(QFile::exists(path + QStringLiteral(".tmp")));
    }
}

TEST_F(FileIoTest, ErrorsCarryFileNumbers)
{
    try {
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
    if (::access(QFile::encodeName(locked).constData(), R_OK) != 0) { // root reads anything
        try {
            readFile(locked);
            FAIL();
        } catch (const platform::VbError &e) {
            EXPECT_EQ(e.number(), 70);
        }
    }
    try {
        readFile(installDir());
        FAIL();
    } catch (const platform::VbError &e) {
        EXPECT_EQ(e.number(), 75);
    }
}
