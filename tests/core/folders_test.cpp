/*
 * Tests core's folder setup in a per-test install folder. CreateAppFolders builds the program
 * folders and the user's folders and throws platform::VbError to its caller. CreateDataFolders and
 * CreateUserBaseFolder build the user's tree under gstrDataPath; CreateDataFolders reports a
 * failure in one message box and stops. NarrowPrivateFolders tightens the modes of saved logins
 * and settings. None of these take arguments, so each test sets the globals gUserName and
 * gstrDataPath before calling, then checks which folders, messages and permission bits result.
 */
#include "core/fileio.h"
#include "core/folders.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/tablestore.h"
#include "platform/error.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace core;
using testsupport::writeBytes;

namespace {

// Every folder under root, relative and sorted.
QStringList foldersUnder(const QString &root)
{
    QStringList out;
    // Walks directories only, recursively; the paths are made relative to root and sorted, so the
    // comparison does not depend on walk order.
    QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(root).relativeFilePath(it.next());
    out.sort();
    return out;
}

// Takes the list by value so a brace list can be sorted inline.
QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

} // namespace

class FoldersTest : public testsupport::AppTest {};

TEST_F(FoldersTest, AppFoldersWithoutUserAreTheThreeProgramFolders)
{
    // With no user name, no folder is made under UserData.
    gUserName.clear();
    CreateAppFolders();
    EXPECT_EQ(foldersUnder(installDir()), sorted({"Data", "Data/Temp", "UserData"}));
}

TEST_F(FoldersTest, AppFoldersOfAUserAndASecondRunMakesNothing)
{
    gUserName = QStringLiteral("bob");
    CreateAppFolders();
    const QStringList expected =
        sorted({"Data", "Data/Temp", "UserData", "UserData/bob", "UserData/bob/UpLoadPicture", "UserData/bob/Temp",
                "UserData/bob/Data"});
    EXPECT_EQ(foldersUnder(installDir()), expected);
    // The user folder's names are the ones the rest of the program uses.
    const QString user = paths::userDir(gUserName);
    EXPECT_TRUE(QDir(paths::userTempDir(user)).exists());
    EXPECT_TRUE(QDir(paths::userCacheDir(user)).exists());
    EXPECT_TRUE(QDir(paths::userUploadPictureDir(user)).exists());

    // A file placed in a user folder survives the second run, so an existing folder is neither
    // remade nor emptied.
    writeBytes(paths::userTempDir(user) + QStringLiteral("/keep.txt"), "kept");
    CreateAppFolders();
    EXPECT_EQ(foldersUnder(installDir()), expected);
    EXPECT_TRUE(QFile::exists(paths::userTempDir(user) + QStringLiteral("/keep.txt")));
    EXPECT_TRUE(env().messageBox.shown.empty());
}

TEST_F(FoldersTest, AFileWhereAnAppFolderBelongsIsReported)
{
    gUserName = QStringLiteral("bob");
    ASSERT_TRUE(QDir(installDir()).mkpath(QStringLiteral("UserData/bob")));
    // A plain file sits where the upload picture folder belongs.
    writeBytes(paths::userUploadPictureDir(paths::userDir(gUserName)), "not a folder");
    try {
        CreateAppFolders();
        FAIL();
    } catch (const platform::VbError &e) {
        // The error carries errPathFileAccess and names the blocked folder.
        EXPECT_EQ(e.number(), platform::errPathFileAccess);
        EXPECT_TRUE(e.description().contains(QStringLiteral("UpLoadPicture")));
    }
    // The folders beside it are still made.
    EXPECT_TRUE(QDir(paths::userTempDir(paths::userDir(gUserName))).exists());
    EXPECT_TRUE(QDir(paths::userCacheDir(paths::userDir(gUserName))).exists());
}

TEST_F(FoldersTest, AFolderThatCannotBeMadeGoesToTheCaller)
{
    gUserName.clear();
    // Data is blocked by a file, and UserData is never made, so this failure stops
    // CreateAppFolders before its later folders.
    writeBytes(paths::dataDir(), "not a folder");
    EXPECT_THROW(CreateAppFolders(), platform::VbError);
    EXPECT_FALSE(QDir(paths::userDataDir()).exists());
}

class DataFoldersTest : public testsupport::AppTest {
protected:
    // Points gstrDataPath at a fresh temporary folder and sets a user, so the tree is built under
    // storage/<user>; the ASSERT ends the test if no temporary folder could be made.
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(m_storage.isValid());
        gstrDataPath = m_storage.path();
        gUserName = QStringLiteral("bob");
    }
    QString base() const { return m_storage.path() + QStringLiteral("/bob"); }
    QTemporaryDir m_storage;
};

TEST_F(DataFoldersTest, MakesTheUserTreeOnceAndQuietly)
{
    const QStringList tree{
        QStringLiteral("bob"),
        QStringLiteral("bob/店铺数据"),
        QStringLiteral("bob/模板"),
        QStringLiteral("bob/模板/店铺首页模板"),
        QStringLiteral("bob/模板/店铺首页模板/电脑端"),
        QStringLiteral("bob/模板/店铺首页模板/手机端"),
        QStringLiteral("bob/模板/宝贝详情页模板"),
        QStringLiteral("bob/模板/宝贝详情页模板/电脑端"),
        QStringLiteral("bob/模板/宝贝详情页模板/手机端"),
        QStringLiteral("bob/宝贝详情页手机端图片"),
        QStringLiteral("bob/店铺首页手机端图片"),
    };
    CreateDataFolders();
    EXPECT_EQ(foldersUnder(m_storage.path()), sorted(tree));
    EXPECT_TRUE(env().messageBox.shown.empty());
    // The layout lists the same folders, parents first.
    QStringList layout{QStringLiteral("bob")};
    // dataFolderLayout leaves out the user base folder, which is added by hand before it, and
    // lists the rest in creation order.
    for (paths::DataFolder f : paths::dataFolderLayout())
        layout << QDir(m_storage.path()).relativeFilePath(paths::dataFolder(base(), f));
    EXPECT_EQ(layout, tree);

    // A second call finds everything present: no change and no message.
    CreateDataFolders();
    EXPECT_EQ(foldersUnder(m_storage.path()), sorted(tree));
    EXPECT_TRUE(env().messageBox.shown.empty());
}

TEST_F(DataFoldersTest, NothingWithoutAStorageFolder)
{
    // An empty path and one that does not exist both make CreateDataFolders do nothing quietly; it
    // never makes the storage folder itself.
    gstrDataPath.clear();
    CreateDataFolders();
    gstrDataPath = m_storage.path() + QStringLiteral("/missing");
    CreateDataFolders();
    EXPECT_TRUE(foldersUnder(m_storage.path()).isEmpty());
    EXPECT_TRUE(env().messageBox.shown.empty());
}

TEST_F(DataFoldersTest, AFileAsTheStorageFolderIsReported)
{
    // A file at the storage path is present: the user's base folder cannot be made under it.
    writeBytes(m_storage.path() + QStringLiteral("/file"), "x");
    gstrDataPath = m_storage.path() + QStringLiteral("/file");
    // Reported through one information box with a fixed title and text prefix, not by a throw.
    CreateDataFolders();
    EXPECT_TRUE(foldersUnder(m_storage.path()).isEmpty());
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    const auto &m = env().messageBox.shown[0];
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("遇到错误："))) << m.text.toStdString();
    EXPECT_EQ(m.title, QStringLiteral("提示"));
    EXPECT_EQ(m.icon(), platform::vbInformation);
}

TEST_F(DataFoldersTest, AFileWhereAFolderBelongsIsReported)
{
    ASSERT_TRUE(QDir().mkpath(base()));
    const QString blocked = paths::dataFolder(base(), paths::DataFolder::ShopData);
    writeBytes(blocked, "not a folder");
    CreateDataFolders();
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    const auto &m = env().messageBox.shown[0];
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("遇到错误："))) << m.text.toStdString();
    // The message names the blocked path.
    EXPECT_TRUE(m.text.contains(blocked));
    EXPECT_EQ(m.title, QStringLiteral("提示"));
    EXPECT_EQ(m.icon(), platform::vbInformation);
    // The folders that do not lie under it are still made.
    EXPECT_TRUE(QDir(paths::dataFolder(base(), paths::DataFolder::HomeMobilePictures)).exists());
    EXPECT_TRUE(QDir(paths::dataFolder(base(), paths::DataFolder::DetailTemplatesMobile)).exists());
}

TEST_F(DataFoldersTest, AFailureStopsTheWalkWithOneMessage)
{
    // Templates exists, while HomeTemplates, a folder under it, is blocked by a plain file.
    ASSERT_TRUE(QDir().mkpath(paths::dataFolder(base(), paths::DataFolder::Templates)));
    writeBytes(paths::dataFolder(base(), paths::DataFolder::HomeTemplates), "not a folder");
    CreateDataFolders();
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_TRUE(env().messageBox.shown[0].text.startsWith(QStringLiteral("遇到错误：")));
    // Its child cannot be made, which ends the walk; what was made stays.
    EXPECT_TRUE(QDir(paths::dataFolder(base(), paths::DataFolder::ShopData)).exists());
    EXPECT_FALSE(QDir(paths::dataFolder(base(), paths::DataFolder::DetailTemplates)).exists());
}

TEST_F(DataFoldersTest, UserBaseFolderAloneAndItsFailures)
{
    CreateUserBaseFolder();
    EXPECT_EQ(foldersUnder(m_storage.path()), QStringList{QStringLiteral("bob")});
    CreateUserBaseFolder(); // there already: nothing
    EXPECT_TRUE(env().messageBox.shown.empty());

    // The cases run in order and build on one another: the first removes the base folder and puts
    // a file at its place, and the later ones change gstrDataPath.
    const struct {
        const char *what;
        std::function<void()> prepare;
        int error;
    } cases[] = {
        {"a plain file at its place", [this] { QDir(base()).removeRecursively(); writeBytes(base(), "x"); },
         platform::errPathFileAccess},
        {"no storage folder", [this] { gstrDataPath = m_storage.path() + QStringLiteral("/missing"); },
         platform::errPathNotFound},
        {"empty storage path", [] { gstrDataPath.clear(); }, platform::errPathNotFound},
    };
    for (const auto &c : cases) {
        c.prepare();
        // errorOf gives the number of the error that CreateUserBaseFolder throws, which must match
        // each case's constant.
        EXPECT_EQ(testsupport::errorOf([] { CreateUserBaseFolder(); }), c.error) << c.what;
    }
    // With gstrDataPath empty, joining it with the user name gives /bob; nothing may have been
    // made there.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/bob")));
    // CreateUserBaseFolder reports by throwing, never by a message box.
    EXPECT_TRUE(env().messageBox.shown.empty());
}

namespace {

// Permission bits of every entry under root (links not followed), by relative path.
QMap<QString, uint> modesUnder(const QString &root)
{
    QMap<QString, uint> out;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        struct stat st {};
        // Links are left out entirely, and hidden and system entries are included, so no real file
        // escapes the check.
        if (::lstat(QFile::encodeName(p).constData(), &st) == 0 && !S_ISLNK(st.st_mode))
            out.insert(QDir(root).relativeFilePath(p), st.st_mode & 07777);
    }
    return out;
}

} // namespace

TEST_F(FoldersTest, SavedLoginsAndSettingsAreTheOwnersAlone)
{
    gUserName = QStringLiteral("bob");
    CreateAppFolders();
    const QString user = paths::userDir(gUserName);
    // Each file is written through the program's own functions, so the modes checked are the ones
    // they produce.
    EXPECT_TRUE(SetGlobalSetting(gcsMachineCode, QStringLiteral("x")));
    StrArray logins = StrArray::table(2, 5);
    logins(0, 1) = gUserName;
    EXPECT_TRUE(WriteTableFile(logins, paths::savedLoginsFile(), QStringLiteral("LoginList")));
    EXPECT_TRUE(SetUserSetting(ucsDataPath, QStringLiteral("/d")));
    EXPECT_TRUE(WriteTextFileEnciphered(QStringLiteral("answer"), paths::loginAnswerFile(user)));
    EXPECT_TRUE(WriteTextFileEnciphered(QStringLiteral("list"), paths::albumListCacheFile(user)));
    fileio::makeFolders(paths::userUploadPictureDir(user) + QStringLiteral("/wwwshop"));
    fileio::writeFileAtomic(paths::userUploadPictureDir(user) + QStringLiteral("/wwwshop/p.dat"), "jpeg");

    const QMap<QString, uint> modes = modesUnder(installDir());
    EXPECT_EQ(modes.value("Data/g0.dat"), 0600u);
    EXPECT_EQ(modes.value("Data/g1.dat"), 0600u);
    EXPECT_EQ(modes.value("UserData/bob/u0.dat"), 0600u);
    // No entry anywhere under the install folder may grant any group or other bit.
    for (auto it = modes.begin(); it != modes.end(); ++it)
        EXPECT_EQ(it.value() & 077, 0u) << it.key().toStdString() << " " << std::oct << it.value();
    EXPECT_EQ(modes.value("UserData/bob/UpLoadPicture/wwwshop"), 0700u);
    // The lower bound keeps the loop above from passing on a tree that holds almost nothing.
    EXPECT_GE(modes.size(), 14);
}

TEST_F(FoldersTest, StartUpNarrowsWhatAnEarlierVersionLeftOpen)
{
    gUserName = QStringLiteral("bob");
    const QString user = paths::userDir(gUserName);
    // Recreates the folders and files with the open modes 0755, 0644 and 0664, as an earlier run
    // could have left them.
    for (const QString &f : {paths::dataDir(), paths::userDataDir(), user, paths::userCacheDir(user)})
        QDir().mkpath(f);
    writeBytes(paths::savedLoginsFile(), "digest");
    writeBytes(paths::loginAnswerFile(user), "answer");
    writeBytes(paths::albumListCacheFile(user), "list");
    // A link in the tree leads out of it: what it points to is not the program's to change.
    const QString outside = installDir() + QStringLiteral("/outside.txt");
    writeBytes(outside, "other");
    // The link inside Data leads to a file outside the program's folders.
    ASSERT_TRUE(QFile::link(outside, paths::dataDir() + QStringLiteral("/link")));
    for (const QString &p : {paths::dataDir(), paths::userDataDir(), user, paths::userCacheDir(user)})
        ::chmod(QFile::encodeName(p).constData(), 0755);
    for (const QString &p : {paths::savedLoginsFile(), paths::loginAnswerFile(user), outside})
        ::chmod(QFile::encodeName(p).constData(), 0644);
    ::chmod(QFile::encodeName(paths::albumListCacheFile(user)).constData(), 0664);

    NarrowPrivateFolders();
    const QMap<QString, uint> modes = modesUnder(installDir());
    // The folders end at 0700 and the files written above at 0600.
    EXPECT_EQ(modes.value("Data"), 0700u);
    EXPECT_EQ(modes.value("UserData"), 0700u);
    EXPECT_EQ(modes.value("UserData/bob"), 0700u);
    EXPECT_EQ(modes.value("UserData/bob/Data"), 0700u);
    EXPECT_EQ(modes.value("Data/g1.dat"), 0600u);
    EXPECT_EQ(modes.value("UserData/bob/u1.dat"), 0600u);
    EXPECT_EQ(modes.value("UserData/bob/Data/F01.dat"), 0600u);
    // outside.txt, reached only through the link, keeps 0644.
    EXPECT_EQ(modes.value("outside.txt"), 0644u);
    // Nothing to narrow is no failure; neither is a missing tree.
    QDir(paths::userDataDir()).removeRecursively();
    EXPECT_NO_THROW(NarrowPrivateFolders());
}
