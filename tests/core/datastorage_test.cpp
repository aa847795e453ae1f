/*
 * Checks three things: only an existing folder counts as a data storage folder, the missing-folder
 * message has the expected text, and the storage dialog opens modally once a window of that name
 * is registered.
 */
#include "core/datastorage.h"
#include "platform/windows.h"
#include "tests/support/test_support.h"

#include <QDir>

class DataStorageTest : public testsupport::AppTest {
protected:
    void TearDown() override
    {
        // Removes the dialog a test registered, so the next test again starts with nothing
        // registered under that name.
        platform::windows::remove(core::kDataStorageDialog);
        AppTest::TearDown();
    }
};

TEST_F(DataStorageTest, OnlyAFolderIsADataStorageFolder)
{
    const QString dir = installDir() + QStringLiteral("/store");
    QDir().mkpath(dir);
    testsupport::writeBytes(installDir() + QStringLiteral("/file"), "x");
    EXPECT_TRUE(core::isDataStorageFolder(dir));
    EXPECT_FALSE(core::isDataStorageFolder(installDir() + QStringLiteral("/file")));
    EXPECT_FALSE(core::isDataStorageFolder(installDir() + QStringLiteral("/missing")));
    EXPECT_FALSE(core::isDataStorageFolder(QString()));
    EXPECT_EQ(core::dataStorageMissingMessage(QStringLiteral("/x/数据")),
              QStringLiteral("遇到错误：找不到Kestrune数据存储文件夹“/x/数据”，需要重新设置。"));
}

TEST_F(DataStorageTest, TheDialogOpensModallyByName)
{
    EXPECT_FALSE(core::ShowDataStorageDialog()); // not registered: nothing happens
    std::vector<int> modes;
    // Only the first callable is given; it records the mode the window is opened with.
    platform::windows::add(core::kDataStorageDialog, {[&](int mode) { modes.push_back(mode); }, {}, {}, {}});
    EXPECT_TRUE(core::ShowDataStorageDialog());
    EXPECT_EQ(modes, std::vector<int>{platform::windows::modal});
}
