// Backup and restore of the shop data through the program's real file dialogs: a backup saved
// under a name typed without its extension is listed by the restore's open dialog, which shows
// "*.tbd" files only, and restores from there.
#include "shop_import/windows.h"
#include "tests/shop_import/goods_fixture.h"

#include "core/shopdata.h"
#include "platform/gui/real_services.h"
#include "platform/services.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

namespace {

namespace sd = core::shopdata;

// While ask() runs, answers the file dialog it opens: once every name in wanted is listed in
// the dialog's folder view, typed is put into the name box and the dialog is accepted (cancelled
// when they are still not listed after a minute). A question the dialog asks then (whether a
// file may be replaced) is recorded in questions and answered Yes. Gives the names listed last.
QStringList answerDialog(const std::function<void()> &ask, const QStringList &wanted, const QString &typed,
                         QStringList *questions = nullptr)
{
    QStringList listed;
    QElapsedTimer clock;
    clock.start();
    QTimer poll, question;
    QObject::connect(&question, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (questions)
            *questions << box->text();
        if (QAbstractButton *yes = box->button(QMessageBox::Yes))
            yes->click();
        else
            box->reject();
    });
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto *view = dialog->findChild<QTreeView *>();
        if (!view || !view->model())
            return;
        const QAbstractItemModel *m = view->model();
        const QModelIndex root = view->rootIndex();
        QStringList names;
        for (int row = 0; row < m->rowCount(root); ++row)
            names << m->index(row, 0, root).data().toString();
        listed = names;
        for (const QString &name : wanted)
            if (!names.contains(name)) {
                if (clock.elapsed() > 60000) { // never listed: given up
                    poll.stop();
                    dialog->reject();
                }
                return; // the folder may still be being read
            }
        poll.stop();
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(typed);
        question.start(20);
        static_cast<QDialog *>(dialog)->accept(); // the dialog's own accept: suffix, checks
    });
    poll.start(20);
    ask();
    poll.stop();
    question.stop();
    return listed;
}

class BackupDialogsTest : public GoodsWindowTest {
protected:
    void SetUp() override
    {
        GoodsWindowTest::SetUp();
        ASSERT_TRUE(backups.isValid());
        // the real file dialogs, the other seams still the test's
        const platform::Services fakes = platform::services();
        platform::gui::installRealServices();
        platform::DialogSeam *real = platform::services().dialogs;
        platform::install(fakes);
        platform::services().dialogs = real;
        platform::setUserFilesFolder([this] { return backups.path(); });
    }
    void TearDown() override
    {
        if (frm管理淘宝店铺数据::exists())
            frm管理淘宝店铺数据::instance().Unload();
        platform::setUserFilesFolder({});
        GoodsWindowTest::TearDown();
    }
    QTemporaryDir backups;
};

} // namespace

TEST_F(BackupDialogsTest, ABackupNamedWithoutExtensionIsListedAndRestoredByTheRestoreDialog)
{
    writeGoods(items(3));
    const QByteArray original = testsupport::readBytes(sd::ShopDataPath());
    frm管理淘宝店铺数据 &w = frm管理淘宝店铺数据::instance();

    // the name typed, and the proposed name taken as it is
    answerDialog([&] { w.cmdBakData_Click(); }, {}, QStringLiteral("我的备份"));
    answerDialog([&] { w.cmdBakData_Click(); }, {}, QStringLiteral("淘宝店铺数据_shop123"));
    EXPECT_EQ(messages(), QStringList(2, QStringLiteral("备份完成！\r\r注：您可以把此备份文件拷贝到其他电脑上恢复使用。")));
    const QString mine = backups.filePath(QStringLiteral("我的备份.tbd"));
    EXPECT_EQ(testsupport::readBytes(mine), original);
    EXPECT_EQ(testsupport::readBytes(backups.filePath(QStringLiteral("淘宝店铺数据_shop123.tbd"))), original);
    EXPECT_EQ(QDir(backups.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("我的备份.tbd"), QStringLiteral("淘宝店铺数据_shop123.tbd")}));

    // the shop data changes, then the backup is chosen in the restore dialog's folder view
    writeGoods(items(7));
    env().messageBox.shown.clear();
    env().messageBox.answers = {platform::vbYes};
    const QStringList listed = answerDialog([&] { w.cmdRestore_Click(); },
                                            {QStringLiteral("我的备份.tbd"), QStringLiteral("淘宝店铺数据_shop123.tbd")},
                                            QStringLiteral("我的备份.tbd"));
    EXPECT_TRUE(listed.contains(QStringLiteral("我的备份.tbd"))) << listed.join(u'|').toStdString();
    EXPECT_EQ(testsupport::readBytes(sd::ShopDataPath()), original);
    EXPECT_EQ(w.labCount->text(), QStringLiteral("共 3 条商品记录"));
    EXPECT_EQ(messages().last(), QStringLiteral("数据恢复成功！"));
}

// Names that hold a dot (a date, a version) and names that end in the extension in another case
// get or keep ".tbd" as well: every backup is listed by the restore dialog and restores. The
// question whether a backup may be replaced is asked for the name that is saved.
TEST_F(BackupDialogsTest, EveryBackupNameIsListedAndRestoredByTheRestoreDialog)
{
    const struct {
        QString typed;
        QString saved;
        int goods;
    } cases[] = {
        {QStringLiteral("店铺备份2024.05.01"), QStringLiteral("店铺备份2024.05.01.tbd"), 2},
        {QStringLiteral("备份.TBD"), QStringLiteral("备份.TBD"), 4},
        {QStringLiteral("备份"), QStringLiteral("备份.tbd"), 5},
        {QStringLiteral("v1.2."), QStringLiteral("v1.2.tbd"), 6},
    };
    frm管理淘宝店铺数据 &w = frm管理淘宝店铺数据::instance();
    QStringList saved;
    for (const auto &c : cases) {
        writeGoods(items(c.goods));
        answerDialog([&] { w.cmdBakData_Click(); }, {}, c.typed);
        EXPECT_EQ(testsupport::readBytes(backups.filePath(c.saved)), testsupport::readBytes(sd::ShopDataPath()))
            << c.typed.toStdString();
        saved << c.saved;
    }
    QStringList files = QDir(backups.path()).entryList(QDir::Files);
    QStringList expected = saved;
    files.sort();
    expected.sort();
    EXPECT_EQ(files, expected);

    // the dated backup again: the dialog asks about the file that is replaced, and replaces it
    writeGoods(items(3));
    QStringList questions;
    answerDialog([&] { w.cmdBakData_Click(); }, {saved[0]}, cases[0].typed, &questions);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains(saved[0])) << questions[0].toStdString();
    EXPECT_EQ(testsupport::readBytes(backups.filePath(saved[0])), testsupport::readBytes(sd::ShopDataPath()));
    EXPECT_EQ(QDir(backups.path()).entryList(QDir::Files).size(), 4);

    const int goods[] = {3, 4, 5, 6};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(saved[i].toStdString());
        writeGoods(items(7));
        env().messageBox.shown.clear();
        env().messageBox.answers = {platform::vbYes};
        const QStringList listed = answerDialog([&] { w.cmdRestore_Click(); }, saved, saved[i]);
        for (const QString &name : saved)
            EXPECT_TRUE(listed.contains(name)) << name.toStdString() << " not in " << listed.join(u'|').toStdString();
        EXPECT_EQ(testsupport::readBytes(sd::ShopDataPath()), testsupport::readBytes(backups.filePath(saved[i])));
        EXPECT_EQ(w.labCount->text(), QStringLiteral("共 %1 条商品记录").arg(goods[i]));
        EXPECT_EQ(messages().value(messages().size() - 1), QStringLiteral("数据恢复成功！"));
    }
}
