// The program's real file and folder dialogs: they start where the user's files are (the
// data-storage folder, or the home folder before there is one), never in the folder the program
// was started from, and speak Chinese (buttons, dates) whatever the system's locale. ctest runs
// this program under LANG=C and LC_ALL=C.
#include "core/datastorage.h"
#include "core/globals.h"
#include "platform/gui/real_services.h"
#include "platform/services.h"
#include "tests/support/test_support.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

struct Seen {
    QString folder;
    QStringList buttons;
    QString fileDate; // the date column of the file named in wanted
    bool dateFits = false; // the date column is wide enough for that date
    QString folderType;    // the type column of the first folder listed
};

// Runs ask() while the dialog it opens is looked at, then cancels the dialog.
Seen lookAtDialog(const std::function<void()> &ask, const QString &wanted = QString())
{
    Seen seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen.folder = dialog->directory().absolutePath();
        seen.buttons.clear(); // looked at again while the folder is being read
        for (QPushButton *b : dialog->findChildren<QPushButton *>())
            if (b->isVisible())
                seen.buttons << b->text();
        if (!wanted.isEmpty()) {
            auto *view = dialog->findChild<QTreeView *>();
            if (!view)
                return;
            const QAbstractItemModel *m = view->model();
            const QModelIndex root = view->rootIndex();
            bool found = false;
            for (int row = 0; row < m->rowCount(root); ++row)
                if (m->index(row, 0, root).data().toString() == wanted) {
                    seen.fileDate = m->index(row, 3, root).data().toString();
                    seen.dateFits = view->fontMetrics().horizontalAdvance(seen.fileDate) < view->columnWidth(3);
                    found = true;
                } else if (seen.folderType.isEmpty()) {
                    seen.folderType = m->index(row, 2, root).data().toString();
                }
            if (!found)
                return; // the folder is still being read
        }
        poll.stop();
        testsupport::saveShot(dialog, wanted.isEmpty() ? QStringLiteral("filedialog_home")
                                                       : QStringLiteral("filedialog_datastorage"));
        dialog->reject();
    });
    poll.start(20);
    ask();
    return seen;
}

class RealFileDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::gui::setupLanguage();
        platform::gui::installRealServices();
        core::StartDialogsInDataStorage();
        savedDataPath = gstrDataPath;
    }
    void TearDown() override
    {
        platform::install(platform::Services{});
        platform::setUserFilesFolder({});
        gstrDataPath = savedDataPath;
    }
    QString savedDataPath;
};

} // namespace

TEST_F(RealFileDialogs, AnOpenDialogStartsInTheDataStorageFolderInChinese)
{
    QTemporaryDir data;
    QFile picture(data.filePath(QStringLiteral("店招.jpg")));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write(QByteArray(2048, 'x'));
    picture.close();
    QDir(data.path()).mkdir(QStringLiteral("模板"));
    const QDateTime modified = QFileInfo(picture).lastModified();
    gstrDataPath = data.path();

    platform::FileDialogRequest request; // as the windows ask: a filter, no folder of their own
    request.filter = QStringLiteral("图像文件(*.jpg)|*.jpg");
    std::optional<QString> chosen = QStringLiteral("not asked");
    const Seen seen = lookAtDialog([&] { chosen = platform::dialogs().openFile(request); }, QStringLiteral("店招.jpg"));

    EXPECT_FALSE(chosen.has_value()); // cancelled
    EXPECT_EQ(seen.folder, QDir(data.path()).absolutePath());
    EXPECT_NE(seen.folder, QDir::currentPath());
    EXPECT_TRUE(seen.buttons.contains(QStringLiteral("取消"))) << seen.buttons.join(u'|').toStdString();
    EXPECT_TRUE(seen.buttons.filter(QStringLiteral("打开")).size() == 1) << seen.buttons.join(u'|').toStdString();
    // The date in the program's Chinese form, not the system's.
    EXPECT_EQ(seen.fileDate, QLocale(QLocale::Chinese, QLocale::China).toString(modified, QLocale::ShortFormat));
    EXPECT_TRUE(seen.dateFits) << seen.fileDate.toStdString();
    // Type names in Chinese too, also those Qt's own translation lacks.
    EXPECT_EQ(seen.folderType, QStringLiteral("文件夹"));
}

TEST_F(RealFileDialogs, BeforeThereIsADataStorageFolderDialogsStartAtHome)
{
    QTemporaryDir gone;
    gstrDataPath = gone.path() + QStringLiteral("/missing");
    const Seen folder = lookAtDialog([] { platform::dialogs().chooseFolder(QStringLiteral("请选择"), QString()); });
    EXPECT_EQ(folder.folder, QDir::homePath());

    // A bare proposed name is put into that folder, and a save dialog speaks Chinese too.
    platform::FileDialogRequest request;
    request.fileName = QStringLiteral("tbdata.tbd");
    const Seen save = lookAtDialog([&] { platform::dialogs().saveFile(request); });
    EXPECT_EQ(save.folder, QDir::homePath());
    EXPECT_TRUE(save.buttons.filter(QStringLiteral("保存")).size() == 1) << save.buttons.join(u'|').toStdString();
}
