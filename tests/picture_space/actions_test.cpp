/*
 * Drives the picture-space window's delete, copy and pick actions through its click handlers and
 * checks what reaches the message boxes, the clipboard, the calls standIn records, the global
 * tables gstrDirInfo and gstrFileInfo, and the cache files on disk. PictureActionsTest adds three
 * helpers to the SpaceWindowTest fixture: it filters the recorded calls down to DelFile, scripts
 * the DelFile reply, and reads the shop album's stamp from gstrDirInfo. Each test first fills the
 * album (setFlashFiles, setFiles or the space store) and opens the window with open(). It then
 * scripts the message-box answers in env().messageBox.answers before clicking, because the
 * handler's question takes its reply from there.
 */
#include "tests/picture_space/window_fixture.h"
#include "tests/support/transfer_limits.h"

#include "core/globals.h"
#include "core/pagefuncs.h"
#include "core/paths.h"
#include "core/tablestore.h"
#include "picture_space/actions.h"
#include "picture_space/spacelogic.h"
#include "picture_space/widgets.h"
#include "platform/services.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// A clipboard that loses what it is given.
class LosingClipboard final : public platform::ClipboardSeam {
public:
    // Every member either discards what it is given or returns an empty value, so text set on this
    // clipboard never comes back; the copy test uses it to reach the unexpected-error message.
    void clear() override {}
    void setText(const QString &) override {}
    QString text() const override { return QString(); }
    void setImage(const QImage &) override {}
    QImage image() const override { return QImage(); }
};

} // namespace

class PictureActionsTest : public SpaceWindowTest {
protected:
    // Keeps only the recorded standIn calls whose operation is DelFile, in the order they were
    // recorded, so a test can count delete requests and read their values.
    QList<standin::Call> delCalls() const
    {
        QList<standin::Call> out;
        for (const standin::Call &c : standIn.calls())
            if (c.operation == QLatin1String("DelFile"))
                out << c;
        return out;
    }
    // Scripts the reply that the shopimgser001 service gives to DelFile; the tests vary this one
    // reply to reach either success or failure.
    void answerDelete(const QString &reply)
    {
        standIn.setAnswer(QStringLiteral("shopimgser001"), QStringLiteral("DelFile"), reply);
    }
    // Scans gstrDirInfo for the row keyed wwwshop and returns its column 6, the album stamp that a
    // successful delete replaces; it returns an empty string when no row has that key.
    QString shopStamp() const
    {
        for (qsizetype r = 0; r < gstrDirInfo.rows(); ++r)
            if (gstrDirInfo(r, 0) == QLatin1String("wwwshop"))
                return gstrDirInfo(r, 6);
        return QString();
    }
};

TEST_F(PictureActionsTest, DeleteAsksAboutTheVisibleTickedCellsAndSendsTheirNames)
{
    // Three Flash files fill cells 0 to 2 of the first page, while the later cells exist but stay
    // hidden.
    setFlashFiles(3);
    frmMyUploadFiles &w = open();
    ASSERT_EQ(visibleCells(w), 3);

    // Nothing ticked, or only a hidden cell: nothing is asked or sent.
    w.cheSelect[5]->setChecked(true);
    w.cmdDelSelectFiles_Click();
    // messages() is compared whole, so no confirmation question may come before this message.
    EXPECT_EQ(messages(), QStringList{picture_space::nothingToDeleteMessage()});
    EXPECT_TRUE(delCalls().isEmpty());

    // Cancel changes nothing.
    w.cheSelect[0]->setChecked(true);
    w.cheSelect[2]->setChecked(true);
    // Clearing the shown list makes index 0 the question raised by this click alone.
    env().messageBox.shown.clear();
    // Cancel is the only scripted answer, so the question returns it and the handler stops before
    // it makes any call.
    env().messageBox.answers = {platform::vbCancel};
    w.cmdDelSelectFiles_Click();
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    const platform::fakes::ShownMessage question = env().messageBox.shown[0];
    EXPECT_EQ(question.text, picture_space::deleteQuestion(2));
    EXPECT_TRUE(question.text.contains(QStringLiteral("您真的确定要删除选定的这2个图片吗？")));
    // The break before the closing note is two bare carriage returns, and the next check makes
    // sure no line feed appears anywhere in the text.
    EXPECT_TRUE(question.text.contains(QString(2, QChar(13)) + QStringLiteral("注意")));
    EXPECT_FALSE(question.text.contains(QChar(10)));
    // The question offers OK and Cancel together with the question icon.
    EXPECT_EQ(question.buttons(), platform::vbOKCancel);
    EXPECT_EQ(question.icon(), platform::vbQuestion);
    EXPECT_EQ(question.title, QStringLiteral("提示"));
    EXPECT_TRUE(delCalls().isEmpty());

    // OK: the names travel each followed by ":" and the answer's stamp is stored.
    const QString cache = core::paths::albumCacheFile(gstrUserPath, QStringLiteral("wwwshop"));
    // The album cache must exist beforehand, so the test can later see the deleted rows go from
    // it.
    ASSERT_TRUE(QFile::exists(cache));
    // OK_0001_ followed by a value is the success form, and the part after the second underscore,
    // S2 here, becomes the album's new stamp.
    answerDelete(QStringLiteral("OK_0001_S2"));
    env().messageBox.shown.clear();
    env().messageBox.answers = {platform::vbOK};
    w.cmdDelSelectFiles_Click();
    // Two ticked cells still make exactly one DelFile call.
    ASSERT_EQ(delCalls().size(), 1);
    const standin::Call call = delCalls().front();
    // The values are the user, the credential, the fixed account value, the album key, and the
    // names of cells 0 and 2 each followed by a colon, which gives f1.swf:f3.swf:.
    EXPECT_EQ(call.values, (QStringList{QStringLiteral("alice"), QString::fromLatin1(kCredential), QStringLiteral("WWW7"),
                                        QStringLiteral("wwwshop"), QStringLiteral("f1.swf:f3.swf:")}));
    EXPECT_EQ(messages().back(), picture_space::deleteSucceededMessage());
    // Deleted cells are hidden and their labels cleared, while cell 1 stays shown.
    EXPECT_TRUE(w.picPicInfo[0]->isHidden());
    EXPECT_FALSE(w.picPicInfo[1]->isHidden());
    EXPECT_TRUE(w.picPicInfo[2]->isHidden());
    EXPECT_TRUE(w.labURL[0]->text().isEmpty());
    EXPECT_TRUE(w.txtMemo[2]->text().isEmpty());
    // The remaining cell keeps its place; the select-all box is off.
    EXPECT_EQ(w.labFileName[1]->text(), QStringLiteral("f2.swf"));
    EXPECT_FALSE(w.cheSelectAll->isChecked());
    // The grid keeps its header row and the one file row that is left.
    ASSERT_EQ(w.grdFile->Rows(), 2);
    // Column 12 of a grid row holds the file name.
    EXPECT_EQ(w.grdFile->TextMatrix(1, 12), QStringLiteral("f2.swf"));
    // The album's new stamp, in memory and in F01.dat; the file list and its cache lose the rows.
    EXPECT_EQ(shopStamp(), QStringLiteral("S2"));
    // F01.dat is read back through ReadTableFile under the DirInfo table name, to show that the
    // stamp reached the disk and not only memory.
    const StrArray stored = core::ReadTableFile(core::paths::albumListCacheFile(gstrUserPath), QStringLiteral("DirInfo"));
    bool found = false;
    for (qsizetype r = 0; r < stored.rows(); ++r)
        found = found || (stored(r, 0) == QLatin1String("wwwshop") && stored(r, 6) == QLatin1String("S2"));
    EXPECT_TRUE(found);
    // Only the surviving row is left in gstrFileInfo, and its column 9 holds the file name.
    ASSERT_EQ(gstrFileInfo.rows(), 1);
    EXPECT_EQ(gstrFileInfo(0, 9), QStringLiteral("f2.swf"));
    // The album cache is rewritten with that same single row.
    const StrArray cached = core::ReadTableFile(cache, QStringLiteral("FileInfo"));
    ASSERT_EQ(cached.rows(), 1);
    EXPECT_EQ(cached(0, 9), QStringLiteral("f2.swf"));
}

TEST_F(PictureActionsTest, AnyOtherReplyIsAFailureThatChangesNothing)
{
    setFlashFiles(2);
    frmMyUploadFiles &w = open();
    // This is the stamp before any reply, and every failure must leave it unchanged.
    const QString stamp = shopStamp();
    // None of these replies has the exact success form: one has no stamp, one is lower case, one
    // is an error code and one is empty.
    for (const char *reply : {"OK_0001", "ok_0001_S2", "Error_0002", ""}) {
        SCOPED_TRACE(reply);
        answerDelete(QString::fromLatin1(reply));
        // Each pass ticks cell 0 again and answers OK, so the reply is the only thing that differs
        // between passes.
        w.cheSelect[0]->setChecked(true);
        env().messageBox.shown.clear();
        env().messageBox.answers = {platform::vbOK};
        w.cmdDelSelectFiles_Click();
        EXPECT_EQ(messages().back(), picture_space::deleteFailedMessage());
        EXPECT_FALSE(w.picPicInfo[0]->isHidden());
        // The grid still has three rows, the header and both files, because nothing was removed.
        EXPECT_EQ(w.grdFile->Rows(), 3);
        EXPECT_EQ(shopStamp(), stamp);
        EXPECT_TRUE(w.picNetToService->isHidden());
    }
}

TEST_F(PictureActionsTest, DeleteOnTheStandInEmptiesTheAlbumFoundWithoutRegardToCase)
{
    // The album is added on the service side with mixed case, while the tree shows it under its
    // lower-cased key.
    space->addAlbum(QString::fromLatin1(kUser), QStringLiteral("wwwShopSpring"));
    space->store(QString::fromLatin1(kUser), QStringLiteral("img7.kestrune.example"), QStringLiteral("wwwShopSpring"),
                 QStringLiteral("0"), QStringLiteral(".swf"), QStringLiteral("movie"), QByteArray("FWS\x06" "x"));
    frmMyUploadFiles &w = open();
    // nodeByKey finds the album by its lower-case key, and labDir then takes that key.
    w.tvwDir_NodeClick(w.nodeByKey(QStringLiteral("wwwshopspring")));
    ASSERT_EQ(w.labDir->text(), QStringLiteral("wwwshopspring"));
    ASSERT_EQ(visibleCells(w), 1);
    w.cheSelect[0]->setChecked(true);
    env().messageBox.answers = {platform::vbOK};
    w.cmdDelSelectFiles_Click();
    EXPECT_EQ(messages().back(), picture_space::deleteSucceededMessage());
    // The picture has gone from the service album under its original mixed-case name, so the
    // delete reached it even though the key sent was lower case.
    EXPECT_TRUE(space->pictures(QString::fromLatin1(kUser), QStringLiteral("wwwShopSpring")).isEmpty());
    // The only picture row gives way to the header and one empty row.
    ASSERT_EQ(w.grdFile->Rows(), 2);
    // Row 0 is the header row, and its column 1 holds the upload-time caption.
    EXPECT_EQ(w.grdFile->TextMatrix(0, 1), QStringLiteral("[   上  传  时  间   ]"));
    EXPECT_TRUE(w.grdFile->TextMatrix(1, 4).isEmpty());
    QString stored;
    // The gstrDirInfo row is matched by the mixed-case album name, not by the lower-case key.
    for (qsizetype r = 0; r < gstrDirInfo.rows(); ++r)
        if (gstrDirInfo(r, 0) == QLatin1String("wwwShopSpring"))
            stored = gstrDirInfo(r, 6);
    // The stamp kept in memory equals the one the service holds for the album after the delete.
    EXPECT_EQ(stored, space->albumStamp(QString::fromLatin1(kUser), QStringLiteral("wwwShopSpring")));
    // With no file left, column 0 of the first gstrFileInfo row holds the literal text null.
    EXPECT_EQ(gstrFileInfo(0, 0), QStringLiteral("null"));
}

TEST_F(PictureActionsTest, AnUnreachableServiceOpensTheNetworkErrorWindow)
{
    setFlashFiles(1);
    frmMyUploadFiles &w = open();
    // The service description for shopimgser001 stalls, so the DelFile request itself can never be
    // sent.
    standIn.setDescriptionFault(QStringLiteral("shopimgser001"), standin::Fault::Stall);
    // Short limits for the stalled description alone.
    const testsupport::TransferLimitsFor limits("GET", QStringLiteral("/shopimgser001.asmx"), {2000, 1000});
    w.cheSelect[0]->setChecked(true);
    env().messageBox.shown.clear();
    env().messageBox.answers = {platform::vbOK};
    w.cmdDelSelectFiles_Click();
    // netErrors counts how often the network error window opens, and the single stalled request
    // opens it once.
    EXPECT_EQ(netErrors, 1);
    EXPECT_EQ(messages().size(), 1); // the question alone
    EXPECT_TRUE(w.picNetToService->isHidden());
    // Cell 0 stays shown because nothing was deleted.
    EXPECT_FALSE(w.picPicInfo[0]->isHidden());
}

TEST_F(PictureActionsTest, CopiesTakeTheThumbnailAddressOfTheirOwnView)
{
    // The files are a GIF and a Flash file whose extension is upper case.
    setFiles({fileRow(QStringLiteral("p.gif")), fileRow(QStringLiteral("m.SWF"))});
    frmMyUploadFiles &w = open();
    // address() gives the full-size address of a file, and the thumbnail addresses add an
    // extension to it.
    const QString gif = address(QStringLiteral("p.gif"));
    // optSLT chooses the thumbnail size, so copies from a cell add .jpg to the address.
    w.optSLT->setChecked(true);
    env().messageBox.shown.clear();

    w.imgURL_Click(0);
    EXPECT_EQ(env().clipboard.text(), gif + QStringLiteral(".jpg"));
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_EQ(env().messageBox.shown[0].text, picture_space::copiedAddressMessage(gif + QStringLiteral(".jpg")));
    EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("复制成功"));

    // In the list on tab 1, the grid's copy adds the file's own extension, here .gif, instead of
    // .jpg.
    w.tabFile->setCurrentIndex(1);
    w.grdFile->setRow(1);
    w.imgGridURL_Click();
    EXPECT_EQ(env().clipboard.text(), gif + QStringLiteral(".gif"));

    // A Flash cell at thumbnail size is refused; the grid makes no such test.
    const int copies = env().clipboard.setTextCount;
    env().messageBox.shown.clear();
    w.imgURL_Click(1);
    EXPECT_EQ(messages(), QStringList{picture_space::flashThumbnailCopyMessage()});
    EXPECT_EQ(env().clipboard.setTextCount, copies);
    // The grid still copies the Flash row, adding its extension .SWF with its case kept.
    w.grdFile->setRow(2);
    w.imgGridURL_Click();
    EXPECT_EQ(env().clipboard.text(), address(QStringLiteral("m.SWF")) + QStringLiteral(".SWF"));

    // The full-size option copies the address itself.
    w.optYT->setChecked(true);
    // With optYT, the full size, no extension is added to the address.
    w.imgURL_Click(0);
    EXPECT_EQ(env().clipboard.text(), gif);
}

TEST_F(PictureActionsTest, FilePanelCopiesSelectTheirBoxAndAClipboardThatLosesTheTextIsReported)
{
    setFlashFiles(1);
    frmMyUploadFiles &w = open();
    // Hovering over cell 0 opens the file panel and fills its address and code boxes.
    w.imgView_MouseMove(0);
    env().messageBox.shown.clear();
    w.cmdCopyURL_Click();
    EXPECT_EQ(env().clipboard.text(), w.txtShowURL->text());
    // Each copy also selects the whole text of its box.
    EXPECT_EQ(w.txtShowURL->selectedText(), w.txtShowURL->text());
    w.cmdCopyCode_Click();
    EXPECT_EQ(env().clipboard.text(), w.txtShowCode->text());
    EXPECT_EQ(w.txtShowCode->selectedText(), w.txtShowCode->text());
    EXPECT_EQ(messages(), (QStringList{picture_space::copiedAddressMessage(w.txtShowURL->text()),
                                       picture_space::copiedCodeMessage()}));

    LosingClipboard losing;
    // The global clipboard seam is swapped for the losing one and put back before the checks, so
    // later tests get the clipboard the fixture installed.
    platform::ClipboardSeam *saved = platform::services().clipboard;
    platform::services().clipboard = &losing;
    env().messageBox.shown.clear();
    w.cmdCopyURL_Click();
    w.imgURL_Click(0);
    platform::services().clipboard = saved;
    // Both the panel's copy and the cell's copy report the unexpected-error message when the text
    // does not come back.
    EXPECT_EQ(messages(), (QStringList{picture_space::unexpectedErrorMessage(), picture_space::unexpectedErrorMessage()}));
}

// An address the service hands over goes into the copied code as an attribute value: the code
// pasted into the shop holds no markup of the server's.
TEST_F(PictureActionsTest, CopiedCodeKeepsAHostileAddressInsideItsAttribute)
{
    QStringList picture = fileRow(QStringLiteral("x.jpg"));
    // A quote followed by an attribute is appended to the picture address, which would close the
    // src value early if it went into the code raw.
    picture[0] += QStringLiteral("\" onerror=\"alert(1)");
    QStringList movie = fileRow(QStringLiteral("y.swf"));
    // The Flash address carries a closing quote, a script element and the start of a new tag.
    movie[0] = address(QStringLiteral("y.swf\"><script>alert(1)</script><a href=\"z.swf"));
    setFiles({picture, movie});
    frmMyUploadFiles &w = open();
    // Both sizes are tried, and at thumbnail size .jpg is added before the address is escaped.
    for (const bool thumbnail : {false, true}) {
        w.optSLT->setChecked(thumbnail);
        w.imgView_MouseMove(0);
        w.cmdCopyCode_Click();
        const QString shown = picture[0] + (thumbnail ? QStringLiteral(".jpg") : QString());
        // The expected code is an img tag whose src is the shown address passed through
        // core::AttributeText.
        EXPECT_EQ(env().clipboard.text(), QStringLiteral("<img src=\"") + core::AttributeText(shown) + QStringLiteral("\" />"));
        EXPECT_FALSE(env().clipboard.text().contains(QStringLiteral("\" onerror=\"")));
    }
    w.imgView_MouseMove(1);
    w.cmdCopyCode_Click();
    // flashCode builds the Flash code from the address, and the script tag survives in it only in
    // escaped form.
    EXPECT_EQ(env().clipboard.text(), picture_space::flashCode(movie[0]));
    EXPECT_FALSE(env().clipboard.text().contains(QStringLiteral("<script>")));
    EXPECT_TRUE(env().clipboard.text().contains(QStringLiteral("&lt;script&gt;")));
}

TEST_F(PictureActionsTest, PickHandsBackTheFullSizePictureOrRefusesFlash)
{
    setFiles({fileRow(QStringLiteral("a.jpg"), QStringLiteral("0"), QStringLiteral("first")),
              fileRow(QStringLiteral("b.SWF"))});
    // Each case gives the cell to click, the value of gstrSpacePara(5), whether the thumbnail size
    // is chosen, and which refusal is expected.
    struct Case {
        int cell;
        const char *element5;
        bool thumbnail;
        const char *refusal; // "" when the picture is handed back
    };
    const QString byOpener = picture_space::flashRefusedMessage();
    const QString byThumbnail = picture_space::flashThumbnailPickMessage();
    // The Flash cell 1 is refused by the opener rule when element 5 is 0, and refused as a
    // thumbnail pick when element 5 is empty at thumbnail size; when element 5 is 1 at full size
    // it is handed back, and the picture cell 0 is handed back even at thumbnail size.
    const Case cases[] = {
        {1, "0", true, "opener"}, {1, "", true, "thumbnail"}, {1, "1", false, ""}, {0, "0", true, ""}};
    for (const Case &c : cases) {
        // The trace key is the cell times ten plus the thumbnail flag; for example, cell 1 at
        // thumbnail size gives 11.
        SCOPED_TRACE(c.cell * 10 + c.thumbnail);
        // Six elements: element 0 is the mode, elements 1 to 4 receive the result, and element 5
        // is set per case.
        gstrSpacePara.ReDim(6);
        gstrSpacePara(0) = QStringLiteral("1");
        gstrSpacePara(5) = QString::fromLatin1(c.element5);
        // gintDlgState is 2 before the click; handing a file back sets it to 1, and a refusal
        // leaves it at 2.
        gintDlgState = 2;
        frmMyUploadFiles &w = open();
        ASSERT_FALSE(w.imgPutIn[c.cell]->isHidden());
        if (c.thumbnail)
            w.optSLT->setChecked(true);
        env().messageBox.shown.clear();
        w.imgPutIn_Click(c.cell);
        const QString refusal = QString::fromLatin1(c.refusal);
        if (!refusal.isEmpty()) {
            EXPECT_EQ(messages(), QStringList{refusal == QLatin1String("opener") ? byOpener : byThumbnail});
            EXPECT_EQ(gintDlgState, 2);
            EXPECT_TRUE(gstrSpacePara(1).isEmpty());
            // A refusal leaves the window loaded.
            EXPECT_TRUE(frmMyUploadFiles::exists());
        } else {
            EXPECT_TRUE(messages().isEmpty());
            EXPECT_EQ(gintDlgState, 1);
            // The address handed back is the cell's full-size address even at thumbnail size, so
            // it never ends in a second .jpg.
            EXPECT_EQ(gstrSpacePara(1), w.labURL[c.cell]->text());
            EXPECT_FALSE(gstrSpacePara(1).endsWith(QLatin1String(".jpg.jpg")));
            // Elements 2, 3 and 4 carry the width, the height and the description.
            EXPECT_EQ(gstrSpacePara(2), QStringLiteral("640"));
            EXPECT_EQ(gstrSpacePara(3), QStringLiteral("480"));
            EXPECT_EQ(gstrSpacePara(4), c.cell == 0 ? QStringLiteral("first") : QStringLiteral("memo b.SWF"));
        }
        // The window is reopened before the next case, so that case loads with its own parameters.
        reopen();
    }

    // The list's pick hands back its row the same way.
    gstrSpacePara.ReDim(6);
    gstrSpacePara(0) = QStringLiteral("1");
    gintDlgState = 2;
    frmMyUploadFiles &w = open();
    w.tabFile->setCurrentIndex(1);
    w.grdFile->setRow(1);
    // Row 1 is the first file row below the header, and clicking it shows the grid's pick button.
    w.grdFile_Click();
    ASSERT_FALSE(w.imgGridPutIn->isHidden());
    w.imgGridPutIn_Click();
    EXPECT_EQ(gintDlgState, 1);
    EXPECT_EQ(gstrSpacePara(1), address(QStringLiteral("a.jpg")));
    EXPECT_EQ(gstrSpacePara(4), QStringLiteral("first"));
}
