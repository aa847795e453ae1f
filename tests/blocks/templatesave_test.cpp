/*
 * Drives the two save-template dialogs through the fixture's save and handOverSave helpers and
 * checks what reaches disk: the template's own file, the kind's index file, the messages shown,
 * and gstrInputPara(0), which is "1" only after a save went through and closed the dialog. A save
 * refuses bad names before writing anything, reads the index, asks before overwriting a listed
 * name, writes the template to a temporary file, replaces the index and renames the template into
 * place last. The failure hook in core::fileio makes each of those steps throw in turn. The tests
 * require that any failure leaves both files and the dialog's list as they were, with no temporary
 * files left over. An index that cannot be read, whether malformed or cut short, is reported and
 * never rewritten.
 */
#include "tests/blocks/library_fixture.h"

namespace blockstest {
namespace {

using namespace blocks::library;

// The index text expected after a single shop-home save named 春季 at the fixture clock's time, with
// a picture address and no item address.
const QString kSpringIndex = QStringLiteral(
    "{*DPMB}春季</F>2024-05-01 10:00:00</F>2024-05-01 10:00:00</F></F>http://p/1.jpg</F></F></F></F></F></F><//R>"
    "DPMBDB<///T>{/DPMB}");
// The closing failure message that every failed save shows last.
const QString kFailed = QStringLiteral("遇到错误。模板保存失败！请您稍后再试......");

TEST_F(LibraryTest, SavingANewTemplateWritesTheFileThenItsIndexRow)
{
    // The name is typed with spaces around it; the file and the index row use the trimmed name,
    // and both times are the clock's current time.
    save(QStringLiteral("{*FHEAD}h{/FHEAD}body"), QStringLiteral("  春季  "), {}, QString(), QStringLiteral("http://p/1.jpg"));
    EXPECT_EQ(core::ReadDatFileText(templateFile(Kind::ShopHome, QStringLiteral("春季"))), QStringLiteral("{*FHEAD}h{/FHEAD}body"));
    EXPECT_EQ(indexText(), kSpringIndex);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("模板保存成功！")});
    EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("提示"));
    // "1" together with the closed dialog tells the caller the save succeeded.
    EXPECT_EQ(gstrInputPara(0), QStringLiteral("1"));
    EXPECT_FALSE(frm保存店铺首页模板::exists());
    // Neither temporary file is left behind in the kind folder.
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(LibraryTest, SavingUnderAnExistingNameAsksAndChangesOnlyTheLastSavedTime)
{
    save(QStringLiteral("one"), QStringLiteral("夏季"), {}, QString(), QStringLiteral("pic0"));
    save(QStringLiteral("old"), QStringLiteral("春季"), {}, QString(), QStringLiteral("http://p/1.jpg"));
    save(QStringLiteral("three"), QStringLiteral("秋季"));
    const QString before = indexText();
    clearMessages();

    // Cancel writes nothing and leaves the dialog open with its save button usable.
    handOverSave(QStringLiteral("new"), QStringLiteral("春季"), QStringLiteral("x"), QStringLiteral("y"));
    // The queued Cancel answers the overwrite question that a listed name triggers.
    env().messageBox.answers.push_back(platform::vbCancel);
    run<frm保存店铺首页模板>([&](frm保存店铺首页模板 &d) {
        d.cmdSave->click();
        EXPECT_TRUE(frm保存店铺首页模板::exists());
        EXPECT_TRUE(d.cmdSave->isEnabled());
        d.cmdCancel->click();
    });
    EXPECT_EQ(messages(), QStringList{QStringLiteral("名称为“春季”的模板已存在，您确认要覆盖吗？")});
    EXPECT_EQ(platform::msgButtons(env().messageBox.shown[0].style), platform::vbOKCancel);
    EXPECT_EQ(indexText(), before);
    EXPECT_EQ(core::ReadDatFileText(templateFile(Kind::ShopHome, QStringLiteral("春季"))), QStringLiteral("old"));
    // A cancelled overwrite reports "0", just as a dialog closed without saving does.
    EXPECT_EQ(gstrInputPara(0), QStringLiteral("0"));

    // The clock moves so the two times differ. The overwritten row keeps its created time, its
    // item and picture addresses (the "x" and "y" passed are not written) and its place between 夏季
    // and 秋季; only its last-saved time becomes 2024-06-02 08:09:10.
    env().clock.current = QDateTime(QDate(2024, 6, 2), QTime(8, 9, 10));
    save(QStringLiteral("new"), QStringLiteral("春季"), {platform::vbOK}, QStringLiteral("x"), QStringLiteral("y"));
    const Index index = ReadIndex(Kind::ShopHome);
    ASSERT_EQ(index.rows.size(), 3);
    EXPECT_EQ(index.rows[1], (Entry{QStringLiteral("春季"), QStringLiteral("2024-05-01 10:00:00"), QStringLiteral("2024-06-02 08:09:10"),
                                   QString(), QStringLiteral("http://p/1.jpg")}));
    EXPECT_EQ(index.rows[0].name, QStringLiteral("夏季"));
    EXPECT_EQ(index.rows[2].name, QStringLiteral("秋季"));
    EXPECT_EQ(core::ReadDatFileText(templateFile(Kind::ShopHome, QStringLiteral("春季"))), QStringLiteral("new"));
}

TEST_F(LibraryTest, TheItemDetailDialogWritesItsOwnKindWithTheItemAddress)
{
    save<frm保存宝贝模板>(QStringLiteral("t"), QStringLiteral("连衣裙"), {}, QStringLiteral("http://item/9"), QStringLiteral("http://p/9.jpg"));
    // The item-detail dialog writes its own markers and index file, with the item address in the
    // fourth field; the shop-home index is never created.
    EXPECT_EQ(indexText(Kind::ItemDetail),
              QStringLiteral("{*BBMB}连衣裙</F>2024-05-01 10:00:00</F>2024-05-01 10:00:00</F>http://item/9</F>http://p/9.jpg"
                             "</F></F></F></F></F></F><//R>BBMBDB<///T>{/BBMB}"));
    EXPECT_TRUE(core::fileio::fileExists(templateFile(Kind::ItemDetail, QStringLiteral("连衣裙"))));
    EXPECT_FALSE(core::fileio::fileExists(indexFile(Kind::ShopHome)));
}

TEST_F(LibraryTest, TheDialogShowsTheSavedListAndItsCount)
{
    handOverSave(QStringLiteral("t"), QStringLiteral("x"));
    run<frm保存店铺首页模板>([](frm保存店铺首页模板 &d) {
        // With no index file the count reads "共0个" without spaces, while any index that was read
        // shows "共 N 个" with spaces, even when N is 0.
        EXPECT_EQ(d.labCount->text(), QStringLiteral("已保存的店铺首页模板 共0个"));
        // The grid keeps at least 20 rows; 21 templates later give 22, a header row plus one per
        // template.
        EXPECT_EQ(d.grdGoods->Rows(), 20);
        EXPECT_EQ(d.grdGoods->TextMatrix(0, 1),
                  QStringLiteral("[                     店 铺 模 板 名 称                    ]"));
        EXPECT_EQ(d.grdGoods->TextMatrix(0, 3), QStringLiteral("[   最后保存时间   ]"));
        EXPECT_EQ(d.txtName->Text(), QStringLiteral("x"));
        EXPECT_TRUE(d.labSavePath->text().startsWith(QStringLiteral("[模板数据存储位置：")));
        EXPECT_TRUE(d.labSavePath->text().endsWith(QStringLiteral("/Kestrune数据/tester/模板/ ]")));
        saveShot(&d, QStringLiteral("frm保存店铺首页模板-empty"));
        d.cmdCancel->click();
    });
    EXPECT_EQ(gstrInputPara(0), QStringLiteral("0"));

    // A placeholder-only index lists a blank row and counts 0; the next save leaves one row.
    writeIndex(QStringLiteral("{*DPMB}</F></F></F></F></F></F></F></F></F></F><//R>DPMBDB<///T>{/DPMB}"));
    handOverSave(QStringLiteral("t"), QStringLiteral("春季"), QString(), QStringLiteral("http://p/1.jpg"));
    run<frm保存店铺首页模板>([](frm保存店铺首页模板 &d) {
        EXPECT_EQ(d.labCount->text(), QStringLiteral("已保存的店铺首页模板 共 0 个"));
        EXPECT_EQ(d.grdGoods->Rows(), 20);
        d.cmdSave->click();
    });
    // Saving replaces the placeholder, so the file holds exactly the one new row.
    EXPECT_EQ(indexText(), kSpringIndex);

    // Twenty more saves make 21 shop-home templates, enough to grow the grid past its 20 rows.
    for (int i = 0; i < 20; ++i)
        save(QStringLiteral("t"), QStringLiteral("模板") + QString::number(i));
    handOverSave(QStringLiteral("t"), QStringLiteral("x"));
    run<frm保存宝贝模板>([](frm保存宝贝模板 &d) {
        // The item-detail dialog reads only its own index, so it still counts 0.
        EXPECT_EQ(d.labCount->text(), QStringLiteral("已保存的宝贝模板 共0个"));
        d.cmdCancel->click();
    });
    run<frm保存店铺首页模板>([](frm保存店铺首页模板 &d) {
        EXPECT_EQ(d.labCount->text(), QStringLiteral("已保存的店铺首页模板 共 21 个"));
        EXPECT_EQ(d.grdGoods->Rows(), 22);
        // Grid row 1 holds 春季, so row 2 is the first of the twenty later saves; clicking a row
        // copies its name into the name box.
        d.grdGoods->setRow(2);
        d.grdGoods_Click();
        EXPECT_EQ(d.txtName->Text(), QStringLiteral("模板0"));
        saveShot(&d, QStringLiteral("frm保存店铺首页模板-list"));
        d.cmdCancel->click();
    });
}

TEST_F(LibraryTest, NamesThatCannotBeAFileNameAreRefusedBeforeAnythingIsWritten)
{
    // The one note shown for every refused name, whatever the reason.
    const QString note = QStringLiteral("注：模板名称应由汉字、数字、字母组成，不要使用特殊字符，30个字符以内。");
    // Empty and blank names, path separators, "..", a '<', and the field and section markers of
    // the index text are all refused.
    for (const QString &name : {QString(), QStringLiteral("   "), QStringLiteral("a/b"), QStringLiteral("a\\b"),
                                QStringLiteral(".."), QStringLiteral("a<b"), QStringLiteral("x</F>y"), QStringLiteral("{*DPMB}")}) {
        clearMessages();
        handOverSave(QStringLiteral("t"), name);
        run<frm保存店铺首页模板>([](frm保存店铺首页模板 &d) {
            d.cmdSave->click();
            EXPECT_TRUE(d.cmdSave->isEnabled());
            d.cmdCancel->click();
        });
        EXPECT_EQ(messages(), QStringList{note}) << testsupport::show(name);
        EXPECT_EQ(gstrInputPara(0), QStringLiteral("0"));
        // The folder holds no files at all, so neither the template nor the index was touched.
        EXPECT_TRUE(QDir(kindFolder(Kind::ShopHome)).entryList(QDir::Files).isEmpty()) << testsupport::show(name);
    }
}

TEST_F(LibraryTest, TheNameBoxStopsAtSixtyGbkBytes)
{
    handOverSave(QStringLiteral("t"), QString());
    run<frm保存店铺首页模板>([](frm保存店铺首页模板 &d) {
        d.txtName->setFocus();
        // 29 Chinese characters take 58 GBK bytes, and "a" brings the total to 59.
        type(d.txtName, QString(29, QChar(0x6625)));
        type(d.txtName, QStringLiteral("a"));
        EXPECT_EQ(platform::gbk::byteLength(d.txtName->Text()), 59);
        // A Chinese character is two bytes: it no longer fits, a letter still does.
        type(d.txtName, QStringLiteral("春"));
        EXPECT_EQ(d.txtName->Text(), QString(29, QChar(0x6625)) + QStringLiteral("a"));
        type(d.txtName, QStringLiteral("bc"));
        // "b" reaches exactly 60 bytes; "c" would make 61, so it is dropped.
        EXPECT_EQ(d.txtName->Text(), QString(29, QChar(0x6625)) + QStringLiteral("ab"));
        d.cmdCancel->click();
    });
}

TEST_F(LibraryTest, AFailureAtAnyStepOfASaveChangesNeitherFileNorTheList)
{
    save(QStringLiteral("old text"), QStringLiteral("春季"), {}, QString(), QStringLiteral("http://p/1.jpg"));
    // The clock moves so that any write that slipped through would change the index's last-saved
    // time and show up in the byte comparison.
    env().clock.current = QDateTime(QDate(2024, 7, 1), QTime(0, 0, 0));
    // Over a saved template and under a new name; a failure at the k-th write, flush or rename.
    for (const bool overwrite : {true, false}) {
        const QString name = overwrite ? QStringLiteral("春季") : QStringLiteral("夏季");
        const QString file = templateFile(Kind::ShopHome, name);
        const QByteArray oldIndex = testsupport::readBytes(indexFile(Kind::ShopHome));
        const QByteArray oldFile = overwrite ? testsupport::readBytes(file) : QByteArray();
        // Records how many hooked steps a full save takes, measured on the first run that does not
        // fail.
        int steps = 0;
        // k picks which counted step throws. The loop ends at the first k larger than the number
        // of steps, because that run saves normally.
        for (int k = 1;; ++k) {
            const QString what = name + QStringLiteral(" failing at step ") + QString::number(k);
            clearMessages();
            int calls = 0;
            // The hook sees every write step; the k-th one that is not a folder sync throws a
            // VbError 57.
            core::fileio::setFailureHook([&](core::fileio::WriteStep step, const QString &) {
                // the folder's flush after a rename is no step of the replacement itself
                if (step != core::fileio::WriteStep::SyncFolder && ++calls == k)
                    throw platform::VbError(57, QStringLiteral("Device I/O error"));
            });
            handOverSave(QStringLiteral("new text"), name);
            if (overwrite)
                env().messageBox.answers.push_back(platform::vbOK);
            bool failed = false;
            run<frm保存店铺首页模板>([&](frm保存店铺首页模板 &d) {
                const QList<Entry> listed = blocks::libraryGridEntries(d.grdGoods);
                const QString count = d.labCount->text();
                d.cmdSave->click();
                // Reaching k calls means the k-th step ran and threw; fewer means the save
                // finished without reaching it.
                failed = calls >= k;
                if (!failed)
                    return; // saved: the dialog has closed
                // After a failure, the dialog's grid and count show what they showed before the
                // click, and the dialog stays usable.
                EXPECT_EQ(blocks::libraryGridEntries(d.grdGoods), listed) << testsupport::show(what);
                EXPECT_EQ(d.labCount->text(), count) << testsupport::show(what);
                EXPECT_TRUE(d.cmdSave->isEnabled());
                d.cmdCancel->click();
            });
            core::fileio::setFailureHook({});
            if (!failed) {
                EXPECT_EQ(gstrInputPara(0), QStringLiteral("1"));
                EXPECT_EQ(core::ReadDatFileText(file), QStringLiteral("new text"));
                // The run where k exceeds the step count is the first to succeed, so the number of
                // steps is k - 1.
                steps = k - 1;
                break;
            }
            // A failure shows the write-failure message, then kFailed; an overwrite shows its
            // question first.
            QStringList expected{core::writeFailedMessage(), kFailed};
            if (overwrite)
                expected.prepend(QStringLiteral("名称为“春季”的模板已存在，您确认要覆盖吗？"));
            EXPECT_EQ(messages(), expected) << testsupport::show(what);
            EXPECT_EQ(gstrInputPara(0), QStringLiteral("0")) << testsupport::show(what);
            // The index bytes must be identical. An overwritten template keeps its old bytes, and
            // a new name leaves no file.
            EXPECT_EQ(testsupport::readBytes(indexFile(Kind::ShopHome)), oldIndex) << testsupport::show(what);
            if (overwrite)
                EXPECT_EQ(testsupport::readBytes(file), oldFile) << testsupport::show(what);
            else
                EXPECT_FALSE(QFile::exists(file)) << testsupport::show(what);
            EXPECT_TRUE(leftovers().isEmpty()) << testsupport::show(what);
        }
        // the template's temporary file opened, written and flushed; the index replaced in four
        // steps; the template renamed into place last
        EXPECT_EQ(steps, 8);
    }
}

TEST_F(LibraryTest, ASecondTryAfterAFailedSaveDoesNotAskToOverwrite)
{
    handOverSave(QStringLiteral("text"), QStringLiteral("夏季"));
    run<frm保存店铺首页模板>([&](frm保存店铺首页模板 &d) {
        // Only the data write of the shop-home index file throws (VbError 61); the template's own
        // writes pass.
        core::fileio::setFailureHook([](core::fileio::WriteStep step, const QString &path) {
            if (step == core::fileio::WriteStep::Write && path.endsWith(QStringLiteral("_pcdpmbinfo.dat")))
                throw platform::VbError(61, QStringLiteral("Disk full"));
        });
        d.cmdSave->click();
        core::fileio::setFailureHook({});
        // The failed name never entered the dialog's list, so the next click finds no listed name
        // and asks nothing.
        EXPECT_EQ(d.labCount->text(), QStringLiteral("已保存的店铺首页模板 共0个"));
        EXPECT_TRUE(d.grdGoods->TextMatrix(1, 1).isEmpty());
        d.cmdSave->click();
    });
    // No overwrite question appears between the failure and the success.
    EXPECT_EQ(messages(), (QStringList{core::writeFailedMessage(), kFailed, QStringLiteral("模板保存成功！")}));
    EXPECT_EQ(gstrInputPara(0), QStringLiteral("1"));
    EXPECT_EQ(ReadIndex(Kind::ShopHome).rows.size(), 1);
    EXPECT_EQ(core::ReadDatFileText(templateFile(Kind::ShopHome, QStringLiteral("夏季"))), QStringLiteral("text"));
}

TEST_F(LibraryTest, AnIndexThatCannotBeReadIsReportedAndNeverOverwritten)
{
    // A row without field separators makes the whole index unreadable.
    writeIndex(QStringLiteral("{*DPMB}broken<//R>DPMBDB<///T>{/DPMB}"));
    const QByteArray before = testsupport::readBytes(indexFile(Kind::ShopHome));
    handOverSave(QStringLiteral("t"), QStringLiteral("春季"));
    run<frm保存店铺首页模板>([](frm保存店铺首页模板 &d) {
        d.cmdSave->click();
        d.cmdCancel->click();
    });
    // An unreadable index is reported with a message asking to log in again, then kFailed. The
    // template file is not written either, so the check comes before any write.
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("遇到意外错误！请您退出软件后重新登录本软件再试。"), kFailed}));
    EXPECT_EQ(gstrInputPara(0), QStringLiteral("0"));
    EXPECT_EQ(testsupport::readBytes(indexFile(Kind::ShopHome)), before);
    EXPECT_FALSE(core::fileio::fileExists(templateFile(Kind::ShopHome, QStringLiteral("春季"))));
}

TEST_F(LibraryTest, AnIndexCutShortIsReportedShowsNothingAndIsNeverOverwritten)
{
    for (const QString &name : {QStringLiteral("春季"), QStringLiteral("夏季"), QStringLiteral("秋季"), QStringLiteral("冬季")})
        save(QStringLiteral("t"), name);
    const QByteArray whole = testsupport::readBytes(indexFile(Kind::ShopHome));
    // A 1 % cut, the last character's bytes, one byte (an odd length), everything but the start.
    for (const qsizetype cut : {whole.size() / 100 + 1, qsizetype(2), qsizetype(1), whole.size() - 16}) {
        // Each cut removes the end marker and possibly more, so reading fails. The dialog then
        // shows an empty grid and the spaceless "共0个" count, as if there were no index.
        const QByteArray damaged = whole.left(whole.size() - cut);
        testsupport::writeBytes(indexFile(Kind::ShopHome), damaged);
        clearMessages();
        handOverSave(QStringLiteral("t"), QStringLiteral("新模板"));
        run<frm保存店铺首页模板>([](frm保存店铺首页模板 &d) {
            EXPECT_EQ(d.grdGoods->TextMatrix(1, 1), QString());
            EXPECT_EQ(d.labCount->text(), QStringLiteral("已保存的店铺首页模板 共0个"));
            d.cmdSave->click();
            d.cmdCancel->click();
        });
        // A cut-short index is reported with the write-failure message instead of the log-in-again
        // message used for a malformed index.
        EXPECT_EQ(messages(), (QStringList{core::writeFailedMessage(), kFailed})) << cut;
        EXPECT_EQ(gstrInputPara(0), QStringLiteral("0")) << cut;
        // The damaged bytes stay exactly as written; the save never replaces them.
        EXPECT_EQ(testsupport::readBytes(indexFile(Kind::ShopHome)), damaged) << cut;
        EXPECT_FALSE(core::fileio::fileExists(templateFile(Kind::ShopHome, QStringLiteral("新模板")))) << cut;
    }
}

} // namespace
} // namespace blockstest
