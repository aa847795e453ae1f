/*
 * Checks the picture-space main window frmMyUploadFiles as it loads an album and pages through it:
 * the album tree, the cell buttons for each mode, thumbnail fetching and caching, paging,
 * selection, the tip panels, the list view, the file panel, the preview window and registration by
 * name. The tests use the SpaceWindowTest fixture: they set an album's files or add albums on the
 * service side, open the window, and then call its handlers. Afterwards they read the widgets, the
 * requests and calls that standIn recorded, the messages shown, and the files under the user
 * folder. Tests that change gstrSpacePara or the settings call reopen() between cases, so each
 * window loads with the new values.
 */
#include "tests/picture_space/window_fixture.h"

#include "core/settings.h"
#include "picture_space/spacelogic.h"
#include "picture_space/widgets.h"
#include "picture_space/windowlist.h"
#include "platform/gbk.h"
#include "platform/gui/browser.h"
#include "platform/windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

using platform::FormBase;

namespace {

// The tree as "parent>key=text" lines, depth first.
QStringList treeLines(QTreeWidget *tree)
{
    QStringList out;
    // QTreeWidgetItemIterator walks the tree depth first; a root has a null parent, whose nodeKey
    // is empty, so each root appears as a line starting with >.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QTreeWidgetItem *n = *it;
        out << frmMyUploadFiles::nodeKey(n->parent()) + QLatin1Char('>') + frmMyUploadFiles::nodeKey(n) + QLatin1Char('=')
                   + n->text(0);
    }
    return out;
}

// Converts a widget's left edge from pixels to twips with platform::twipsPerPixel, so it can be
// compared with the twip positions each mode sets.
int leftTwips(QWidget *w) { return w->x() * platform::twipsPerPixel; }

} // namespace

TEST_F(SpaceWindowTest, TreeListsShopAndGoodsAlbumsAndMakesEveryThumbnailFolder)
{
    // Albums are added on the service side: wwwShopSpring is listed under the shop root by its
    // lower-case key with the text Spring, while other1 gets a folder but no tree node.
    space->addAlbum(QString::fromLatin1(kUser), QStringLiteral("wwwShopSpring"));
    space->addAlbum(QString::fromLatin1(kUser), QStringLiteral("other1"));
    setFiles({});
    frmMyUploadFiles &w = open();
    EXPECT_EQ(treeLines(w.tvwDir), (QStringList{QStringLiteral(">wwwGoodsBoot=商品图片"),
                                                QStringLiteral("wwwGoodsBoot>wwwgoods=商品图片"),
                                                QStringLiteral(">wwwShopBoot=网店装修图片"),
                                                QStringLiteral("wwwShopBoot>wwwshop=网店装修素材"),
                                                QStringLiteral("wwwShopBoot>wwwshopspring=Spring")}));
    // Both roots start expanded and are drawn in red.
    for (int i = 0; i < 2; ++i) {
        QTreeWidgetItem *root = w.tvwDir->topLevelItem(i);
        EXPECT_TRUE(root->isExpanded());
        EXPECT_EQ(root->foreground(0).color(), QColor(Qt::red));
    }
    // Every album, including other1 which has no node, gets a folder under UpLoadPicture named by
    // its lower-case key.
    for (const char *folder : {"wwwshop", "wwwgoods", "wwwshopspring", "other1"})
        EXPECT_TRUE(QDir(userFile(QStringLiteral("UpLoadPicture/") + QString::fromLatin1(folder))).exists()) << folder;

    // The shop album was preselected; a click on a root does nothing, a click on an album
    // takes its key into labDir and its text into the album labels.
    EXPECT_EQ(w.labDir->text(), QStringLiteral("wwwshop"));
    // A click on a root leaves labDir on the album that was preselected.
    w.tvwDir_NodeClick(w.nodeByKey(QStringLiteral("wwwShopBoot")));
    EXPECT_EQ(w.labDir->text(), QStringLiteral("wwwshop"));
    w.tvwDir_NodeClick(w.nodeByKey(QStringLiteral("wwwshopspring")));
    EXPECT_EQ(w.labDir->text(), QStringLiteral("wwwshopspring"));
    EXPECT_EQ(w.labPicDir->text(), QStringLiteral("Spring"));
    EXPECT_EQ(w.labPicDir2->text(), QStringLiteral("Spring"));
}

TEST_F(SpaceWindowTest, PlaceholdersDoNothingWhenTheAccountHasNoAlbums)
{
    // A DirInfo table whose only value is null stands for an account with no albums.
    standIn.setAnswer(QStringLiteral("shopimgser001"), QStringLiteral("GetDirInfo"),
                      QStringLiteral("OK_0001_") + standin::escapedTable(QStringLiteral("DirInfo"), {{QStringLiteral("null")}}, false));
    frmMyUploadFiles &w = open();
    // Each root then holds a single placeholder node, keyed Goods or Shop.
    EXPECT_EQ(treeLines(w.tvwDir), (QStringList{QStringLiteral(">wwwGoodsBoot=商品图片"), QStringLiteral("wwwGoodsBoot>Goods=(无)"),
                                                QStringLiteral(">wwwShopBoot=网店装修图片"), QStringLiteral("wwwShopBoot>Shop=(无)")}));
    // Nothing preselected: tip 43 stays.
    EXPECT_EQ(w.labDir->text(), QStringLiteral("根目录"));
    EXPECT_FALSE(w.picOpeMsg[1]->isHidden());
    EXPECT_EQ(w.labMsgSN->text(), QStringLiteral("43"));
    EXPECT_EQ(w.labOpeMsg[1]->text(), picture_space::tipText(43));
    // Tip 43's panel sits at 2340 by 1875 twips.
    EXPECT_EQ(w.picOpeMsg[1]->pos(), QPoint(platform::tw(2340), platform::tw(1875)));
    // Counting the GetDirFileInfo calls before the click shows that a click on the placeholder
    // fetches nothing.
    const int calls = callsOf(QStringLiteral("GetDirFileInfo"));
    w.tvwDir_NodeClick(w.nodeByKey(QStringLiteral("Shop")));
    EXPECT_EQ(w.labDir->text(), QStringLiteral("根目录"));
    EXPECT_EQ(callsOf(QStringLiteral("GetDirFileInfo")), calls);
}

TEST_F(SpaceWindowTest, ModeDecidesTheCellButtonsAndIsResetAtLoad)
{
    setFiles({});
    // Each case gives the mode, whether the pick buttons show, the left edges in twips of the copy
    // and renew buttons, and whether the thumbnail size is chosen at start.
    struct Case {
        const char *mode;
        bool pick;
        int url, renew;
        bool thumbnail;
    };
    // Mode 0 places the copy button at 465 and renew at 1230 twips with no pick button; modes 1
    // and 2 show pick at 270 and move copy to 885 and renew to 1500; only mode 2 starts at
    // thumbnail size.
    const Case cases[] = {{"0", false, 465, 1230, false}, {"1", true, 885, 1500, false}, {"2", true, 885, 1500, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        gstrSpacePara.ReDim(6);
        gstrSpacePara(0) = QString::fromLatin1(c.mode);
        // picNetToService is set to true before the load, so the check below shows that loading
        // clears it.
        core::mainform::picNetToService.set(true);
        frmMyUploadFiles &w = open();
        for (int i = 0; i < frmMyUploadFiles::kCells; ++i) {
            EXPECT_EQ(!w.imgPutIn[i]->isHidden(), c.pick);
            EXPECT_EQ(leftTwips(w.imgURL[i]), c.url);
            EXPECT_EQ(leftTwips(w.imgRenew[i]), c.renew);
            if (c.pick) {
                EXPECT_EQ(leftTwips(w.imgPutIn[i]), 270);
            }
        }
        EXPECT_EQ(w.optSLT->isChecked(), c.thumbnail);
        // After reading the mode, the load resets element 0 to 0.
        EXPECT_EQ(gstrSpacePara(0), QStringLiteral("0"));
        EXPECT_FALSE(core::mainform::picNetToService.value());
        EXPECT_FALSE(w.tabFile->isTabEnabled(2));
        // The upload button whose click does nothing shows that it is not available, and does not
        // advertise what it would do; its tip comes back with the button.
        EXPECT_FALSE(w.picUpLoadPicture->isEnabled());
        EXPECT_EQ(w.picUpLoadPicture->toolTip(), QString());
        // Enabling the button brings its tooltip back, and disabling it clears the tooltip again.
        w.picUpLoadPicture->setEnabled(true);
        EXPECT_EQ(w.picUpLoadPicture->toolTip(), QStringLiteral("把图片上传到网络服务器中"));
        w.picUpLoadPicture->setEnabled(false);
        EXPECT_EQ(w.picUpLoadPicture->toolTip(), QString());
        // Each cell's selection box is drawn whole inside its cell, clear of the description.
        for (int i = 0; i < frmMyUploadFiles::kCells; ++i) {
            const QCheckBox *box = w.cheSelect[i];
            EXPECT_GE(box->width(), box->sizeHint().width());
            EXPECT_GE(box->height(), box->sizeHint().height());
            // Each box lies inside its cell, less a one-pixel margin, and clear of the description
            // box.
            EXPECT_TRUE(w.picPicInfo[i]->rect().adjusted(1, 1, -1, -1).contains(box->geometry())) << i;
            EXPECT_FALSE(box->geometry().intersects(w.txtMemo[i]->geometry())) << i;
        }
        EXPECT_EQ(w.windowTitle(), QStringLiteral("装修图像管理"));
        // The maker's page about the picture space.
        ASSERT_TRUE(browsers->last());
        EXPECT_EQ(browsers->last()->navigations.front().toString(),
                  QStringLiteral("http://ad.kestrune.example/shop5/picmanage.html?k1=10001&k2=WWW7&k3=5.3"));
        reopen();
    }
    // The thumbnail choice explains itself each time it is made; the full size says nothing.
    EXPECT_EQ(messages(), QStringList{picture_space::thumbnailChoiceMessage()});
}

TEST_F(SpaceWindowTest, ThumbnailCacheIsFilledOnceAndRefetchedWhenItsLengthIsOff)
{
    // servePicture makes the service answer this path with picture bytes and returns those bytes;
    // their count becomes the file's listed length.
    const QByteArray bytes = servePicture(QStringLiteral("/space/alice/202601/Pic01.JPG.jpg"));
    const QString length = QString::number(bytes.size());
    setFiles({fileRow(QStringLiteral("Pic01.JPG"), length), fileRow(QStringLiteral("Movie.swf"))});
    // The thumbnail cache takes the lower-cased base name plus .dat inside the album folder, so
    // Pic01.JPG becomes pic01.dat.
    const QString cache = userFile(QStringLiteral("UpLoadPicture/wwwshop/pic01.dat"));
    // The thumbnail path is the file's path with .jpg appended.
    const QString thumb = QStringLiteral("/space/alice/202601/Pic01.JPG.jpg");

    frmMyUploadFiles &w = open();
    EXPECT_EQ(testsupport::readBytes(cache), bytes);
    // A single fetch fills the cache with exactly the bytes that were served.
    EXPECT_EQ(requestsOf(thumb), 1);
    EXPECT_EQ(visibleCells(w), 2);
    EXPECT_FALSE(w.imgView[0]->pixmap().isNull());
    EXPECT_EQ(w.txtMemo[0]->text(), QStringLiteral("memo Pic01.JPG"));
    EXPECT_EQ(w.labW[0]->text(), QStringLiteral("640"));
    EXPECT_EQ(w.labH[0]->text(), QStringLiteral("480"));
    EXPECT_EQ(w.labURL[0]->text(), address(QStringLiteral("Pic01.JPG")));
    EXPECT_EQ(w.labSize[0]->text(), QStringLiteral("12KB"));
    // The Flash file shows the Flash picture and is never fetched.
    EXPECT_FALSE(w.imgView[1]->pixmap().isNull());
    EXPECT_EQ(requestsOf(QStringLiteral("/space/alice/202601/Movie.swf.jpg")), 0);
    EXPECT_TRUE(messages().isEmpty()) << testsupport::show(messages().join(QLatin1Char('|')));

    // From the cache next time.
    w.ShowPicturePage(1);
    EXPECT_EQ(requestsOf(thumb), 1);
    // One byte short: fetched again and replaced.
    testsupport::writeBytes(cache, bytes.left(bytes.size() - 1));
    w.ShowPicturePage(1);
    EXPECT_EQ(requestsOf(thumb), 2);
    EXPECT_EQ(testsupport::readBytes(cache), bytes);

    // A size that is no number: fetched every time.
    setFiles({fileRow(QStringLiteral("Pic01.JPG"), QStringLiteral("n/a"))});
    w.tvwDir_NodeClick(w.nodeByKey(QStringLiteral("wwwshop")));
    w.ShowPicturePage(1);
    // The count goes from 2 to 4 because the album click draws the page once and ShowPicturePage
    // draws it again, each with its own fetch.
    EXPECT_EQ(requestsOf(thumb), 4);
}

TEST_F(SpaceWindowTest, UnsafeNamesGetNoCacheFileAndNoDownload)
{
    // A name with a parent-folder part is still shown in its cell, but it gets no cache path and
    // no request.
    setFiles({fileRow(QStringLiteral("../evil.jpg"), QStringLiteral("10"))});
    frmMyUploadFiles &w = open();
    EXPECT_EQ(visibleCells(w), 1);
    EXPECT_TRUE(w.imgView[0]->pixmap().isNull());
    // No recorded request path contains any part of that name.
    for (const standin::Request &r : standIn.requests())
        EXPECT_FALSE(r.path.contains(QStringLiteral("evil"))) << testsupport::show(r.path);
    // Nothing is written beside the album folders.
    EXPECT_FALSE(QFile::exists(userFile(QStringLiteral("UpLoadPicture/evil.dat"))));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(SpaceWindowTest, APictureThatCannotBeFetchedLeavesItsCellWithoutPicture)
{
    setFiles({fileRow(QStringLiteral("gone.jpg"), QStringLiteral("10"))});
    frmMyUploadFiles &w = open();
    // One failed request is made and it is not retried; the cell keeps its text.
    EXPECT_EQ(requestsOf(QStringLiteral("/space/alice/202601/gone.jpg.jpg")), 1);
    EXPECT_EQ(visibleCells(w), 1);
    EXPECT_TRUE(w.imgView[0]->pixmap().isNull());
    EXPECT_EQ(w.txtMemo[0]->text(), QStringLiteral("memo gone.jpg"));
    EXPECT_TRUE(messages().isEmpty());
}

// A failed fetch leaves the stale copy in the cache as it was; the cell shows no picture from it,
// since the fetch's result decides, not whether a file stands at the path.
TEST_F(SpaceWindowTest, AThumbnailWhoseFetchFailsShowsNoStaleCopy)
{
    // Bytes of another served picture make a valid but stale cache file.
    const QByteArray old = servePicture(QStringLiteral("/elsewhere.jpg"));
    const QString cache = userFile(QStringLiteral("UpLoadPicture/wwwshop/pic01.dat"));
    QDir().mkpath(QFileInfo(cache).path());
    testsupport::writeBytes(cache, old);
    const QString thumb = QStringLiteral("/space/alice/202601/Pic01.JPG.jpg");
    standIn.setPathFault(thumb, standin::Fault::NotFound);
    // The listed length is one more than the cache's size, so the cache counts as stale and a
    // fetch is tried, which then fails with NotFound.
    setFiles({fileRow(QStringLiteral("Pic01.JPG"), QString::number(old.size() + 1))});
    frmMyUploadFiles &w = open();
    EXPECT_EQ(requestsOf(thumb), 1);
    // The stale bytes are kept as they were.
    EXPECT_EQ(testsupport::readBytes(cache), old);
    EXPECT_EQ(visibleCells(w), 1);
    EXPECT_TRUE(w.imgView[0]->pixmap().isNull());

    // The list's own copy likewise: its failed fetch keeps the copy and shows no preview of it.
    const QString copy = userFile(QStringLiteral("UpLoadPicture/wwwshop/Pic01.JPG"));
    // The list's copy is named by the file name itself, and its fetch path adds the file's own
    // extension.
    testsupport::writeBytes(copy, old);
    standIn.setPathFault(QStringLiteral("/space/alice/202601/Pic01.JPG.JPG"), standin::Fault::NotFound);
    w.tabFile->setCurrentIndex(1);
    // Showing the list selects row 1, and that selection fetches the copy.
    EXPECT_EQ(w.grdFile->Row(), 1);
    EXPECT_EQ(requestsOf(QStringLiteral("/space/alice/202601/Pic01.JPG.JPG")), 1);
    EXPECT_EQ(testsupport::readBytes(copy), old);
    EXPECT_TRUE(w.imgFileView->pixmap().isNull());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(SpaceWindowTest, ACachedFileThatIsNoPictureIsReportedAndItsCellStillShown)
{
    const QString cache = userFile(QStringLiteral("UpLoadPicture/wwwshop/bad.dat"));
    QDir().mkpath(QFileInfo(cache).path());
    // Ten bytes that form no picture match the listed length of 10, so no fetch is made and
    // loading the picture fails.
    testsupport::writeBytes(cache, "0123456789");
    setFiles({fileRow(QStringLiteral("bad.jpg"), QStringLiteral("10"))});
    frmMyUploadFiles &w = open();
    EXPECT_EQ(visibleCells(w), 1);
    // Exactly one error message appears, with the unexpected-error title, and the cell still
    // counts as visible.
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("意外错误提示"));
    EXPECT_EQ(requestsOf(QStringLiteral("/space/alice/202601/bad.jpg.jpg")), 0);
}

TEST_F(SpaceWindowTest, PagingThroughAlbumsAroundThePageSize)
{
    // Setting 44 set to 1 switches tip 44 off, so panel 2 can only show tip 45, and only on albums
    // with further pages.
    core::SetUserSetting(44, QStringLiteral("1"));
    // Each case gives the file count, the page and page-count labels, the cells on page 1, whether
    // navigation shows, the cells on the last page and that page's number.
    struct Case {
        int files;
        const char *ps, *allps;
        int cells;
        bool nav;
        int endFirstCells; // cells after 末页
        const char *endPage;
    };
    // A page holds 15 cells: 0 files give page 1 of 0, 15 files give one page, 16 give two pages
    // with one cell on the last, 30 give two full pages, and 31 give three pages with one cell on
    // the last.
    const Case cases[] = {
        {0, "1", "0", 0, false, 0, nullptr},  {15, "1", "1", 15, false, 0, nullptr},
        {16, "1", "2", 15, true, 1, "2"},     {30, "1", "2", 15, true, 15, "2"},
        {31, "1", "3", 15, true, 1, "3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.files);
        setFlashFiles(c.files);
        frmMyUploadFiles &w = open();
        EXPECT_EQ(w.labPS->text(), QString::fromLatin1(c.ps));
        EXPECT_EQ(w.labAllPS->text(), QString::fromLatin1(c.allps));
        EXPECT_EQ(visibleCells(w), c.cells);
        EXPECT_EQ(!w.labGoto->isHidden(), c.nav);
        EXPECT_EQ(!w.cobPage->isHidden(), c.nav);
        EXPECT_EQ(!w.labPageDown->isHidden(), c.nav);
        EXPECT_EQ(!w.labGoEnd->isHidden(), c.nav);
        EXPECT_TRUE(w.labPageUp->isHidden());
        EXPECT_TRUE(w.labGoTop->isHidden());
        // The page box lists one entry for each page.
        EXPECT_EQ(w.cobPage->count(), QString::fromLatin1(c.allps).toInt());
        EXPECT_EQ(w.cobPage->currentText(), QStringLiteral("1"));
        // Tip 45 only when there are further pages.
        EXPECT_EQ(!w.picOpeMsg[2]->isHidden(), c.nav);
        if (c.endPage) {
            w.labGoEnd_Click();
            EXPECT_EQ(w.labPS->text(), QString::fromLatin1(c.endPage));
            EXPECT_EQ(visibleCells(w), c.endFirstCells);
            EXPECT_TRUE(w.labPageDown->isHidden());
            EXPECT_TRUE(w.labGoEnd->isHidden());
            EXPECT_FALSE(w.labPageUp->isHidden());
            EXPECT_FALSE(w.labGoTop->isHidden());
            // When the last page holds one cell, that cell shows the last file, f16 or f31.
            if (c.files == 16 || c.files == 31) {
                EXPECT_EQ(w.labURL[0]->text(), address(QStringLiteral("f%1.swf").arg(c.files)));
            }
            // Top, down and up each move the page as their labels say.
            w.labGoTop_Click();
            EXPECT_EQ(w.labPS->text(), QStringLiteral("1"));
            w.labPageDown_Click();
            EXPECT_EQ(w.labPS->text(), QStringLiteral("2"));
            w.labPageUp_Click();
            EXPECT_EQ(w.labPS->text(), QStringLiteral("1"));
        }
        reopen();
    }
}

TEST_F(SpaceWindowTest, TypedPagesAreRoundedAndKeptInsideTheAlbum)
{
    setFlashFiles(31);
    frmMyUploadFiles &w = open();
    struct Case {
        const char *typed;
        const char *page;
    };
    // Each case starts from the page the previous one left: 2.5 gives 3, abc keeps 3, 0 gives 1, 2
    // gives 2, 70000 gives the last page 3, and -3 gives 1.
    for (const Case &c : {Case{"2.5", "3"}, Case{"abc", "3"}, Case{"0", "1"}, Case{"2", "2"}, Case{"70000", "3"},
                          Case{"-3", "1"}}) {
        w.cobPage->setEditText(QString::fromLatin1(c.typed));
        w.cmdGotoPage->click();
        EXPECT_EQ(w.labPS->text(), QString::fromLatin1(c.page)) << c.typed;
        EXPECT_GE(visibleCells(w), 1) << c.typed;
    }
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(SpaceWindowTest, SelectAllTicksTheShownCellsOnly)
{
    setFlashFiles(7);
    frmMyUploadFiles &w = open();
    ASSERT_EQ(visibleCells(w), 7);
    // Select-all ticks the seven cells that are shown.
    w.cheSelectAll->setChecked(true);
    int ticked = 0;
    for (QCheckBox *b : w.cheSelect)
        ticked += b->isChecked();
    EXPECT_EQ(ticked, 7);
    // Unticking one cell turns select-all off but leaves the other boxes ticked.
    w.cheSelect[3]->setChecked(false);
    EXPECT_FALSE(w.cheSelectAll->isChecked());
    EXPECT_TRUE(w.cheSelect[0]->isChecked());

    w.cheSelectAll->setChecked(true);
    // Unticking select-all itself clears every box.
    w.cheSelectAll->setChecked(false);
    for (QCheckBox *b : w.cheSelect)
        EXPECT_FALSE(b->isChecked());
    for (int i = 0; i < 7; ++i)
        w.cheSelect[i]->setChecked(true);
    // Ticking all seven boxes by hand does not tick select-all.
    EXPECT_FALSE(w.cheSelectAll->isChecked());
    EXPECT_TRUE(w.mblnSelectAllActive);
    // A new page clears every box.
    w.ShowPicturePage(1);
    for (QCheckBox *b : w.cheSelect)
        EXPECT_FALSE(b->isChecked());
}

TEST_F(SpaceWindowTest, TipsRememberTheirOwnIdAndTip44HandsItsPanelToTip45)
{
    setFlashFiles(16);
    gstrSpacePara(0) = QStringLiteral("1"); // pick mode: tips 44 and 46 at once
    frmMyUploadFiles &w = open();
    // Each panel shows its whole tip, with the check box's caption whole under it.
    const auto whole = [&w](int panel) {
        SCOPED_TRACE(panel);
        const QLabel *text = w.labOpeMsg[std::size_t(panel)];
        const QCheckBox *box = w.chkIKnowOpe[std::size_t(panel)];
        EXPECT_GE(text->height(), text->heightForWidth(text->width()));
        EXPECT_GE(box->width(), box->sizeHint().width());
        EXPECT_GT(box->y(), text->geometry().bottom());
        for (const QWidget *c : {static_cast<const QWidget *>(box), static_cast<const QWidget *>(w.cmdClosOpeMsg[std::size_t(panel)])}) {
            EXPECT_TRUE(w.picOpeMsg[std::size_t(panel)]->rect().contains(c->geometry()));
            EXPECT_FALSE(c->geometry().intersects(text->geometry()));
        }
        EXPECT_FALSE(box->geometry().intersects(w.cmdClosOpeMsg[std::size_t(panel)]->geometry()));
    };
    // panelTip gives the tip each panel last took: panel 2 holds 44 and panel 0 holds 46, the last
    // one shown, which labMsgSN also holds.
    EXPECT_EQ(w.panelTip(2), 44);
    EXPECT_EQ(w.panelTip(0), 46);
    EXPECT_EQ(w.labMsgSN->text(), QStringLiteral("46"));
    // Tip 44 sits at 8160 by 1875 twips, and tip 46 at 510 by 2145.
    EXPECT_EQ(w.picOpeMsg[2]->pos(), QPoint(platform::tw(8160), platform::tw(1875)));
    EXPECT_EQ(w.picOpeMsg[0]->pos(), QPoint(platform::tw(510), platform::tw(2145)));
    whole(2);
    whole(0);

    // Closing panel 2 ticked stores 44, not the 46 shown last, and brings up tip 45.
    w.chkIKnowOpe[2]->setChecked(true);
    w.cmdClosOpeMsg[2]->click();
    EXPECT_EQ(core::GetUserSetting(44), QStringLiteral("1"));
    EXPECT_NE(core::GetUserSetting(46), QStringLiteral("1"));
    // With 16 files there is a second page, so panel 2 returns unticked with tip 45 at 2040 by
    // 1875 twips.
    EXPECT_FALSE(w.picOpeMsg[2]->isHidden());
    EXPECT_EQ(w.panelTip(2), 45);
    EXPECT_EQ(w.labOpeMsg[2]->text(), picture_space::tipText(45));
    EXPECT_FALSE(w.chkIKnowOpe[2]->isChecked());
    EXPECT_EQ(w.picOpeMsg[2]->pos(), QPoint(platform::tw(2040), platform::tw(1875)));
    whole(2);

    // The close image of panel 0, ticked, stores 46.
    w.chkIKnowOpe[0]->setChecked(true);
    // The close image stores the ticked tip in the same way as the close button.
    w.imgCloseOpe_Click(0);
    EXPECT_EQ(core::GetUserSetting(46), QStringLiteral("1"));
    EXPECT_TRUE(w.picOpeMsg[0]->isHidden());
    // Closing tip 45 unticked stores nothing and brings nothing up.
    w.cmdClosOpeMsg_Click(2);
    EXPECT_TRUE(w.picOpeMsg[2]->isHidden());
    EXPECT_NE(core::GetUserSetting(45), QStringLiteral("1"));

    // Tips switched off stay off.
    reopen();
    // With 44 and 46 already stored and 43 and 45 now set, every panel stays hidden.
    core::SetUserSetting(43, QStringLiteral("1"));
    core::SetUserSetting(45, QStringLiteral("1"));
    frmMyUploadFiles &again = open();
    for (QFrame *p : again.picOpeMsg)
        EXPECT_TRUE(p->isHidden());
}

TEST_F(SpaceWindowTest, ListRowFetchesItsOwnCopyAndShowsPickOnlyInPickMode)
{
    // The list's copy path adds the file's own extension, .gif, while the cell's thumbnail uses
    // .jpg; both paths are served, the .gif one in green.
    const QByteArray bytes = servePicture(QStringLiteral("/space/alice/202601/Pic01.gif.gif"), Qt::green);
    servePicture(QStringLiteral("/space/alice/202601/Pic01.gif.jpg"));
    setFiles({fileRow(QStringLiteral("Pic01.gif"), QString::number(bytes.size()), QStringLiteral("first"))});
    for (const char *mode : {"0", "1"}) {
        SCOPED_TRACE(mode);
        // Mode 1 shows the list's pick button, while mode 0 hides it.
        gstrSpacePara(0) = QString::fromLatin1(mode);
        frmMyUploadFiles &w = open();
        w.tabFile->setCurrentIndex(1);
        EXPECT_EQ(w.grdFile->Row(), 1);
        EXPECT_EQ(w.txtGridMemo->toPlainText(), QStringLiteral("first"));
        EXPECT_FALSE(w.imgFileView->pixmap().isNull());
        EXPECT_FALSE(w.imgGridURL->isHidden());
        EXPECT_EQ(!w.imgGridPutIn->isHidden(), QByteArray(mode) == "1");
        reopen();
    }
    // The list's copy is stored under the plain file name inside the album folder.
    EXPECT_EQ(testsupport::readBytes(userFile(QStringLiteral("UpLoadPicture/wwwshop/Pic01.gif"))), bytes);
    EXPECT_EQ(requestsOf(QStringLiteral("/space/alice/202601/Pic01.gif.gif")), 1); // the second time from its copy

    // With the list showing, an album click selects row 1 and fills the panel; an album without
    // files empties it.
    frmMyUploadFiles &w = open();
    w.tabFile->setCurrentIndex(1);
    // The next album fetch will return no files.
    setFiles({});
    // An album click with the list showing selects row 1, which is empty, so the panel clears and
    // both buttons hide.
    w.tvwDir_NodeClick(w.nodeByKey(QStringLiteral("wwwgoods")));
    EXPECT_EQ(w.grdFile->Row(), 1);
    EXPECT_TRUE(w.txtGridMemo->toPlainText().isEmpty());
    EXPECT_TRUE(w.imgFileView->pixmap().isNull());
    EXPECT_TRUE(w.imgGridURL->isHidden());
    EXPECT_TRUE(w.imgGridPutIn->isHidden());
}

TEST_F(SpaceWindowTest, ListColumnsShowTheWholeUploadTimeDescriptionAndSize)
{
    // The description is longer than its header caption.
    setFiles({fileRow(QStringLiteral("a.swf"), QStringLiteral("0"), QStringLiteral("一段比表头还长得多的图片描述文字"))});
    frmMyUploadFiles &w = open();
    w.tabFile->setCurrentIndex(1);
    const QFontMetrics metrics = w.grdFile->fontMetrics();
    // Columns 1 to 3 must each be wider than both their header and their row text in the grid's
    // font.
    for (int c = 1; c <= 3; ++c) {
        SCOPED_TRACE(c);
        EXPECT_GT(w.grdFile->columnWidth(c), metrics.horizontalAdvance(w.grdFile->TextMatrix(1, c)));
        EXPECT_GT(w.grdFile->columnWidth(c), metrics.horizontalAdvance(w.grdFile->TextMatrix(0, c)));
    }
}

TEST_F(SpaceWindowTest, FilePanelShowsAddressAndCodeBesideTheCell)
{
    // Six files: Flash files in cells 0 to 4 and a picture in cell 5, whose thumbnail request gets
    // a 404.
    setFiles({fileRow(QStringLiteral("a1.swf")), fileRow(QStringLiteral("a2.swf")), fileRow(QStringLiteral("a3.swf")),
              fileRow(QStringLiteral("a4.swf")), fileRow(QStringLiteral("B.SWF")), fileRow(QStringLiteral("p6.jpg"), QStringLiteral("x"))});
    standIn.setRoute(QStringLiteral("/space/alice/202601/p6.jpg.jpg"), [](const standin::Request &) {
        standin::Reply r;
        r.status = 404;
        return r;
    });
    frmMyUploadFiles &w = open();
    const QRect cell4 = w.picPicInfo[4]->geometry();
    // Hovering over cell 4 opens the panel to the left of the cell, 15 twips below its top.
    w.imgView_MouseMove(4);
    EXPECT_FALSE(w.picFileInfo->isHidden());
    EXPECT_LT(w.picFileInfo->x(), cell4.x());
    EXPECT_EQ(w.picFileInfo->y(), cell4.y() + platform::tw(15));
    EXPECT_EQ(w.txtShowURL->text(), address(QStringLiteral("B.SWF")));
    EXPECT_EQ(w.txtShowCode->text(), picture_space::flashCode(address(QStringLiteral("B.SWF"))));

    w.optSLT->setChecked(true);
    w.imgView_MouseMove(5);
    const QRect cell5 = w.picPicInfo[5]->geometry();
    // For cell 5 the panel opens to the right of the cell, and at thumbnail size its address and
    // code use the .jpg address.
    EXPECT_GT(w.picFileInfo->x(), cell5.x());
    EXPECT_EQ(w.txtShowURL->text(), address(QStringLiteral("p6.jpg")) + QStringLiteral(".jpg"));
    EXPECT_EQ(w.txtShowCode->text(), QStringLiteral("<img src=\"") + address(QStringLiteral("p6.jpg")) + QStringLiteral(".jpg\" />"));
    EXPECT_EQ(w.labShowFileName->text(), QStringLiteral("p6.jpg"));
    EXPECT_EQ(w.picFileInfo->palette().color(QPalette::Window), QColor(0xFF, 0xE0, 0xC0));
    // Still Flash code with the thumbnail chosen.
    w.imgView_MouseMove(4);
    EXPECT_EQ(w.txtShowURL->text(), address(QStringLiteral("B.SWF")));

    w.labCloss->onClick();
    EXPECT_TRUE(w.picFileInfo->isHidden());
    // Hovering over cell 0 opens the panel again, and a mouse move over that cell's description
    // box hides it.
    w.imgView_MouseMove(0);
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w.txtMemo[0], &move);
    EXPECT_TRUE(w.picFileInfo->isHidden());
}

TEST_F(SpaceWindowTest, PreviewWritesItsPageAndDeletesItOnEveryClose)
{
    setFiles({fileRow(QStringLiteral("a b.jpg"), QStringLiteral("x")), fileRow(QStringLiteral("M.SWF"))});
    // The thumbnail request fails, so the cell has no picture, but the preview still builds its
    // page from the address.
    standIn.setRoute(QStringLiteral("/space/alice/202601/a b.jpg.jpg"), [](const standin::Request &) {
        standin::Reply r;
        r.status = 404;
        return r;
    });
    frmMyUploadFiles &w = open();
    // pagePath is the local page that the cell preview writes and then deletes.
    const QString page = frmViewPic::pagePath();
    QByteArray written;
    QList<QUrl> shown;
    int closes = 0;
    // The handler alternates between two ways of closing: even calls use cmdClose, and odd calls
    // send the space key to the browser.
    FormBase::setModalHandler([&](FormBase &f) {
        auto &view = dynamic_cast<frmViewPic &>(f);
        written = testsupport::readBytes(page);
        auto *fake = dynamic_cast<platform::fakes::FakeBrowserPage *>(view.webViewPic->page());
        shown << fake->navigations.back();
        EXPECT_EQ(view.windowTitle(), QStringLiteral("图片预览"));
        if (closes++ % 2 == 0) {
            view.cmdClose->click();
            // Closing with the button stops the browser once and then navigates it to the empty
            // address.
            EXPECT_EQ(fake->stops, 1);
            EXPECT_EQ(fake->navigations.back(), platform::WebBrowser::urlFor(QString()));
        } else {
            // The space key closes it, even with the browser focused.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            QApplication::sendEvent(view.webViewPic, &key);
        }
    });

    w.imgView_Click(0);
    // The page is the GBK encoding of previewPageText, with the space in the address written as
    // %20 and no CRLF at the end.
    EXPECT_EQ(written, platform::gbk::encode(picture_space::previewPageText(address(QStringLiteral("a b.jpg")))));
    EXPECT_TRUE(written.contains("<img src=http://img7.kestrune.example/space/alice/202601/a%20b.jpg />"));
    EXPECT_FALSE(written.endsWith("\r\n"));
    EXPECT_EQ(shown.back(), platform::WebBrowser::urlFor(page));
    EXPECT_FALSE(QFile::exists(page));
    EXPECT_FALSE(frmViewPic::exists());

    w.imgView_Click(1);
    // The Flash page splits into 20 parts at CRLF.
    EXPECT_EQ(platform::gbk::decode(written).split(QStringLiteral("\r\n")).size(), 20);
    EXPECT_FALSE(QFile::exists(page));
    EXPECT_FALSE(frmViewPic::exists());

    // From the list the browser goes straight to the address; a page left over is deleted.
    testsupport::writeBytes(page, "old");
    w.tabFile->setCurrentIndex(1);
    w.imgFileView_Click();
    EXPECT_EQ(shown.back(), platform::WebBrowser::urlFor(address(QStringLiteral("a b.jpg"))));
    EXPECT_FALSE(QFile::exists(page));
    // Three previews mean three handler calls.
    EXPECT_EQ(closes, 3);
}

TEST_F(SpaceWindowTest, PreviewLaysOutItsBrowserAndButton)
{
    frmViewPic &v = frmViewPic::instance();
    // The window's size converted to twips.
    const int width = v.width() * platform::twipsPerPixel;
    const int height = v.height() * platform::twipsPerPixel;
    // The browser is 100 twips narrower and 930 twips shorter than the window; the button sits
    // 1215 plus 200 twips left of the browser's right edge and 50 twips below its bottom.
    EXPECT_EQ(v.webViewPic->width(), platform::tw(width - 100));
    EXPECT_EQ(v.webViewPic->height(), platform::tw(height - 930));
    EXPECT_EQ(v.cmdClose->x(), platform::tw(width - 100 - 1215 - 200));
    EXPECT_EQ(v.cmdClose->y(), platform::tw(height - 930 + 50));
    v.show();
    // After a resize to 700 pixels the browser follows the new width, which the test converts at
    // 15 twips a pixel.
    v.resize(700, 500);
    EXPECT_EQ(v.webViewPic->width(), platform::tw(700 * 15 - 100));
}

TEST_F(SpaceWindowTest, RegisteredByNameAndUnloadedByName)
{
    // registerWindows registers the window under its class name, so Load and Unload by that name
    // create it and remove it.
    picture_space::registerWindows();
    setFiles({});
    EXPECT_TRUE(platform::windows::isRegistered(QStringLiteral("frmMyUploadFiles")));
    EXPECT_TRUE(platform::windows::Load(QStringLiteral("frmMyUploadFiles")));
    EXPECT_TRUE(frmMyUploadFiles::exists());
    EXPECT_TRUE(platform::windows::Unload(QStringLiteral("frmMyUploadFiles")));
    EXPECT_FALSE(frmMyUploadFiles::exists());
    // Both registrations are removed, so later tests start without them.
    platform::windows::remove(QStringLiteral("frmMyUploadFiles"));
    platform::windows::remove(QStringLiteral("frmViewPic"));
}

TEST_F(SpaceWindowTest, Screenshots)
{
    const QByteArray a = servePicture(QStringLiteral("/space/alice/202601/a.jpg.jpg"), QColor(0xE0, 0x60, 0x40));
    const QByteArray b = servePicture(QStringLiteral("/space/alice/202601/b.jpg.jpg"), QColor(0x40, 0x90, 0xD0));
    servePicture(QStringLiteral("/space/alice/202601/a.jpg.jpg"), QColor(0xE0, 0x60, 0x40));
    QList<QStringList> rows{fileRow(QStringLiteral("a.jpg"), QString::number(a.size()), QStringLiteral("店铺图片 1")),
                            fileRow(QStringLiteral("b.jpg"), QString::number(b.size()), QStringLiteral("店铺图片 2")),
                            fileRow(QStringLiteral("c.swf"))};
    // Fourteen more Flash files make 17 in all, more than fit on one page.
    for (int i = 0; i < 14; ++i)
        rows << fileRow(QStringLiteral("f%1.swf").arg(i));
    setFiles(rows);
    frmMyUploadFiles &w = open();
    w.show();
    w.imgView_MouseMove(1);
    saveShot(&w, QStringLiteral("picture-space-thumbnails"));
    // The file panel is hidden before the list screenshot is taken.
    w.hideFileInfo();
    w.tabFile->setCurrentIndex(1);
    saveShot(&w, QStringLiteral("picture-space-list"));
    FormBase::setModalHandler([](FormBase &f) {
        saveShot(&f, QStringLiteral("picture-preview"));
        dynamic_cast<frmViewPic &>(f).cmdClose_Click();
    });
    w.imgFileView_Click();
    EXPECT_FALSE(frmViewPic::exists());
}

TEST_F(SpaceWindowTest, DemoPicturesOfTheStandInShowInBothDefaultAlbums)
{
    // addDemoPictures fills both default albums on the service.
    space->addDemoPictures(QString::fromLatin1(kUser), QStringLiteral("img7.kestrune.example"));
    frmMyUploadFiles &w = open();
    // Four pictures and a Flash file in the shop album, newest first.
    EXPECT_EQ(visibleCells(w), 5);
    EXPECT_FALSE(w.imgView[0]->pixmap().isNull()); // the Flash picture
    for (int i = 1; i < 5; ++i)
        EXPECT_FALSE(w.imgView[i]->pixmap().isNull()) << i;
    EXPECT_TRUE(messages().isEmpty());
    // The goods album holds three files.
    w.tvwDir_NodeClick(w.nodeByKey(QStringLiteral("wwwgoods")));
    EXPECT_EQ(visibleCells(w), 3);
    EXPECT_FALSE(w.imgView[2]->pixmap().isNull());
}

TEST_F(SpaceWindowTest, AnEmptyAlbumStillShowsTheDeleteAndPickTips)
{
    setFiles({});
    // Pick mode makes tip 46 show alongside tip 44.
    gstrSpacePara(0) = QStringLiteral("1");
    frmMyUploadFiles &w = open();
    EXPECT_EQ(w.labPS->text(), QStringLiteral("1"));
    // An empty album counts zero pages but still labels page 1, and its page box is empty with
    // current text 1.
    EXPECT_EQ(w.labAllPS->text(), QStringLiteral("0"));
    EXPECT_EQ(w.cobPage->count(), 0);
    EXPECT_EQ(w.cobPage->currentText(), QStringLiteral("1"));
    EXPECT_EQ(visibleCells(w), 0);
    EXPECT_EQ(w.panelTip(2), 44);
    EXPECT_FALSE(w.picOpeMsg[2]->isHidden());
    EXPECT_EQ(w.labOpeMsg[2]->text(), picture_space::tipText(44));
    EXPECT_FALSE(w.picOpeMsg[0]->isHidden());
    EXPECT_EQ(w.labOpeMsg[0]->text(), picture_space::tipText(46));
    // Tip 43 went with the first page drawn.
    EXPECT_TRUE(w.picOpeMsg[1]->isHidden());
    // Closing tip 44 with one page brings up no tip 45.
    w.cmdClosOpeMsg_Click(2);
    EXPECT_TRUE(w.picOpeMsg[2]->isHidden());
}
