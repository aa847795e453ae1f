// The workspace window: opening, canvas layout, edit-button overlay, open/save/catalogue flows
// and module edit dispatch, with the dialogs it opens replaced by stand-ins.
#include "workspace/window/frm网店旺铺装修.h"

#include "core/globals.h"
#include "core/paths.h"
#include "core/recordtext.h"
#include "platform/gbk.h"
#include "core/settings.h"
#include "core/tablestore.h"
#include "core/utilities.h"
#include "core/workspacefields.h"
#include "platform/error.h"
#include "platform/gui/controls.h"
#include "platform/gui/browser.h"
#include "platform/testing/fake_browser.h"
#include "platform/windows.h"
#include "tests/support/test_support.h"
#include "tests/workspace/fixtures.h"
#include "workspace/template/templatetext.h"
#include "workspace/commands/itempictures.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <functional>
#include <map>

using testsupport::show;
using Window = frm网店旺铺装修;

namespace {

// Each test starts from a logged-in workspace user, with fake browsers installed and the shop-home
// opening prepared. Dialogs are windows registered through standIn, and TearDown removes them
// again.
class WorkspaceWindowTest : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // pageOf relies on this: it casts each browser's page to the fake page type.
        browsers = std::make_unique<platform::fakes::FakeBrowsers>();
        wsfixtures::logInWorkspaceUser();
        wsfixtures::openingShopHome();
    }
    void TearDown() override
    {
        if (Window::exists()) {
            // The changed flag is cleared first. With it set, Unload asks whether to save, as
            // CloseQuestionClosesOnlyAfterASave shows, and no answer is queued here.
            w().m.mblnChanged = false;
            Window::unload();
        }
        // Every window registered through standIn or platformDialog is removed, so the next test
        // starts without it.
        for (const QString &name : stand)
            platform::windows::remove(name);
        core::workspace::unbindAll();
        browsers.reset();
        AppTest::TearDown();
    }
    // After Window::unload, the next call yields a window loaded anew, which
    // TipsPanelStoresTheSettingOnlyWhenTicked relies on.
    Window &w() { return Window::instance(); }
    // A stand-in window: its show runs the action.
    void standIn(const QString &name, std::function<void()> onShow)
    {
        stand.push_back(name);
        platform::windows::add(name, {[onShow](int) { onShow(); }, [] {}, [] { return false; }, [] { return true; }});
    }
    QString savedTemplate(const QString &text, const QString &name = QStringLiteral("home.zxmb"))
    {
        // Writes the text enciphered into the install folder and returns the path. A failed write
        // fails the test, yet the path is still returned.
        const QString p = QDir(installDir()).filePath(name);
        EXPECT_TRUE(core::WriteTextFileEnciphered(text, p));
        return p;
    }
    // Opens a template through the saved-template list.
    void open(const QString &path)
    {
        // The saved-template list answers "1" in element 0 and the chosen path in element 1 for
        // cmdOpen_Click to read.
        standIn(QStringLiteral("frm保存的店铺首页模板"), [path] {
            gstrInputPara(0) = QStringLiteral("1");
            gstrInputPara(1) = path;
        });
        w().cmdOpen_Click();
    }
    void openSample() { open(savedTemplate(wsfixtures::shopHome())); }
    // The workspace for item-detail pages with the item-detail sample opened.
    Window &openItemDetail()
    {
        // Page parameter 0 is set to "2" before the window is fetched, for the item-detail
        // workspace this helper opens.
        gstrPagePara(0) = QStringLiteral("2");
        Window &win = w();
        const QString path = savedTemplate(wsfixtures::itemDetail(), QStringLiteral("item.zxmb"));
        // Item-detail templates come through their own saved-template list, answered the same way
        // as in open.
        standIn(QStringLiteral("frm保存的宝贝模板"), [path] {
            gstrInputPara(0) = QStringLiteral("1");
            gstrInputPara(1) = path;
        });
        win.cmdOpen_Click();
        return win;
    }
    std::vector<platform::fakes::ShownMessage> &messages() { return env().messageBox.shown; }
    platform::fakes::FakeBrowserPage *pageOf(platform::WebBrowser *b)
    {
        // Valid only while the fakes from SetUp are installed, because the static cast takes every
        // page to be a fake one.
        return static_cast<platform::fakes::FakeBrowserPage *>(b->page());
    }

    // Held by pointer so TearDown can drop the fakes after the window is unloaded.
    std::unique_ptr<platform::fakes::FakeBrowsers> browsers;
    // Names registered by standIn and platformDialog, removed in TearDown.
    std::vector<QString> stand;
};

// Builds a button-position table: one row per (x, y) pair with x in column 1 and y in column 2,
// plus an empty spare row unless extraRow is false. For {{10, 20}} it gives two rows of four
// columns, with row 0 reading "", "10", "20", "".
StrArray positions(std::initializer_list<std::pair<int, int>> rows, bool extraRow = true)
{
    StrArray t = StrArray::table(qsizetype(rows.size()) + (extraRow ? 1 : 0), 4);
    qsizetype r = 0;
    for (const auto &[x, y] : rows) {
        t(r, 1) = QString::number(x);
        t(r, 2) = QString::number(y);
        ++r;
    }
    return t;
}

// Builds a module-count list with indices 0 to 29 set to "0", then sets each given kind index to
// its count; {{4, 3}} makes element 4 read "3".
StrArray counts(std::map<int, int> set)
{
    StrArray c;
    c.ReDim(30);
    for (qsizetype i = 0; i < 30; ++i)
        c(i) = QStringLiteral("0");
    for (const auto &[k, v] : set)
        c(k) = QString::number(v);
    return c;
}

} // namespace

TEST_F(WorkspaceWindowTest, OpensWithCaptionBannerBlankPreviewAndTips)
{
    // A freshly fetched window with no template: the caption, the shared labels, the ad banner's
    // address, and a blank, silent preview page.
    Window &win = w();
    EXPECT_EQ(win.windowTitle(), QStringLiteral("网店装修 [旺铺首页装修] 版本：") + gstrVersion + QStringLiteral("        欢迎 demo 使用！"));
    EXPECT_EQ(core::workspace::labAboutMe.value(), "1");
    EXPECT_EQ(core::workspace::labWindow.value(), "1");
    EXPECT_EQ(core::workspace::labOpenFlag.value(), "0");
    EXPECT_TRUE(win.mblnFormLoaded);
    EXPECT_FALSE(win.m.mblnChanged);
    EXPECT_EQ(win.mintButCount.size(), 101u);
    ASSERT_FALSE(pageOf(win.webAD1)->navigations.empty());
    EXPECT_EQ(pageOf(win.webAD1)->navigations.back().toString(),
              "http://ad" + gstrDomain + "/shop5/govsitetop.aspx?k1=u77&k2=s1&k3=" + gstrVersion);
    EXPECT_TRUE(pageOf(win.webPage)->silent);
    EXPECT_EQ(pageOf(win.webPage)->navigations.back(), platform::WebBrowser::urlFor(core::paths::blankPageFile()));
    // The page canvas stays hidden until a template is opened; the tips panel shows instead.
    EXPECT_TRUE(win.picPage->isHidden());
    EXPECT_EQ(win.webAD1->pos(), QPoint(-2, -2));
    EXPECT_EQ(win.webPage->pos(), QPoint(0, 0));
    EXPECT_FALSE(win.picOpeMsg->isHidden());
    EXPECT_EQ(workspace::tipsText(), QStringLiteral("提示：\r    您可以从“模板库”中选择一个自己喜欢的模板，然后再进行自助设计。"));
    // The label receives the tip with each CR turned into LF.
    EXPECT_EQ(win.labOpeMsg->text(), QString(workspace::tipsText()).replace(u'\r', u'\n'));
    EXPECT_EQ(win.cmdSave->toolTip(), QStringLiteral("把模板保存起来，以便下次修改使用。"));
    // Unscaled geometry. LargeFontScreensScaleButtonsBoxesAndLabelsOnce checks the same button at
    // a scale of 0.8.
    EXPECT_EQ(win.cmdTemplate->geometry(), QRect(3, 32, 101, 25));
    testsupport::saveShot(&win, "workspace_opened");
}

TEST_F(WorkspaceWindowTest, TipsPanelStoresTheSettingOnlyWhenTicked)
{
    // Each round closes the tips panel and unloads, so the next round gets a window loaded anew.
    for (bool ticked : {false, true}) {
        Window &win = w();
        ASSERT_FALSE(win.picOpeMsg->isHidden());
        win.chkIKnowOpe->setChecked(ticked);
        win.cmdClosOpeMsg_Click();
        EXPECT_TRUE(win.picOpeMsg->isHidden());
        // User setting 6 becomes "1" only when the box is ticked; unticked, it stays empty.
        EXPECT_EQ(core::GetUserSetting(6), ticked ? "1" : "") << ticked;
        Window::unload();
    }
    // The second round stored "1", so the window loaded after it starts with the panel hidden.
    EXPECT_TRUE(w().picOpeMsg->isHidden()); // setting 6 = "1": not shown again
}

TEST_F(WorkspaceWindowTest, OpenedSampleShowsTheEditButtonsAtTheBuildersPositions)
{
    // The sample's header gives the page size 950 by 1800, and its count line places the edit
    // buttons.
    openSample();
    Window &win = w();
    EXPECT_EQ(core::workspace::labOpenFlag.value(), "1");
    // Setting 81 records the path of the template opened last.
    EXPECT_EQ(core::GetUserSetting(81), QDir(installDir()).filePath("home.zxmb"));
    EXPECT_FALSE(win.picPage->isHidden());
    EXPECT_EQ(win.picPage->size(), QSize(950, 1800));
    // the browser reaches beyond the canvas, so its own edges lie outside the visible page
    EXPECT_EQ(win.webPage->geometry(), QRect(0, 0, 950 + 21, 1800 + 21));
    EXPECT_TRUE(win.picLoading->isHidden());
    EXPECT_EQ(pageOf(win.webPage)->navigations.back(), platform::WebBrowser::urlFor(win.mstrPageFile));
    ASSERT_EQ(win.cmdEditTxt.size(), 2u);
    // The positions come from the page builder's table for the text kind.
    EXPECT_EQ(win.cmdEditTxt[0]->pos(), QPoint(30, 520));
    EXPECT_EQ(win.cmdEditTxt[1]->pos(), QPoint(30, 560));
    EXPECT_FALSE(win.cmdEditTxt[1]->isHidden());
    // Three goods buttons for the count 3 at index 8 of the sample's count line, and two text
    // buttons for the count 2 at index 4.
    EXPECT_EQ(win.cmdGoods.size(), 3u);
    EXPECT_EQ(win.cmdGoods[2]->pos(), QPoint(800, 1100));
    EXPECT_EQ(win.mintButCount[4], 2);
    EXPECT_FALSE(win.cmdSign[0]->isHidden());
    EXPECT_TRUE(win.picWPVer->isVisibleTo(&win));
    testsupport::saveShot(&win, "workspace_sample");
}

TEST_F(WorkspaceWindowTest, OverlayResetsAndPlacesByTheCountsAndOption)
{
    Window &win = w();
    // PlaceEditButtons rebuilds the overlay from the position tables and counts. Index 4 gives the
    // text buttons, 12 the right-hand custom areas, 15 the edition's own custom area, and 16 the
    // credit link.
    win.page.mstrTextButPos = positions({{10, 20}, {10, 40}, {10, 60}});
    win.page.mstrCustomRightButPos = positions({{5, 5}, {5, 50}});
    win.page.mstrCustomWPButPos = positions({{7, 7}});
    win.page.mstrCreditButPos = positions({{300, 10}});
    win.m.mintModuleCount = counts({{4, 3}, {12, 2}, {15, 1}, {16, 3}});
    win.PlaceEditButtons();
    ASSERT_EQ(win.cmdEditTxt.size(), 3u);
    EXPECT_EQ(win.cmdEditTxt[2]->pos(), QPoint(10, 60));
    ASSERT_EQ(win.cmdGetCustomRightCode.size(), 2u);
    for (QPushButton *b : win.cmdGetCustomRightCode)
        EXPECT_TRUE(b->isHidden()); // option 0
    EXPECT_TRUE(win.cmdGetWPCustomCode[0]->isHidden());
    EXPECT_EQ(win.cmdGetWPCustomCode[0]->pos(), QPoint(7, 7));
    // A link kind counted above 1 gets one button but records its count.
    EXPECT_EQ(win.cmdCredit.size(), 1u);
    EXPECT_EQ(win.mintButCount[16], 3);

    // Choosing option 1 and placing again must replace the earlier buttons, not add to them: three
    // text buttons become one.
    win.optWPVer[1]->setChecked(true);
    win.page.mstrTextButPos = positions({{11, 22}});
    win.m.mintModuleCount = counts({{4, 1}, {12, 2}, {15, 1}, {16, 3}});
    win.PlaceEditButtons();
    ASSERT_EQ(win.cmdEditTxt.size(), 1u);
    EXPECT_EQ(win.cmdEditTxt[0]->pos(), QPoint(11, 22));
    EXPECT_EQ(win.mintButCount[4], 1);
    for (QPushButton *b : win.cmdGetCustomRightCode)
        EXPECT_FALSE(b->isHidden()); // option 1
    EXPECT_TRUE(win.cmdGetWPCustomCode[0]->isHidden());

    // Panels: an item-detail template with 19 to 21 shows three; a shop-home one after it none.
    win.m.mintModuleCount = counts({{19, 1}, {20, 1}, {21, 1}});
    // Counts at 19, 20 and 21 show the picture, info and note panels. picDPBB and picXGBB, whose
    // counts stay 0, remain hidden.
    win.PlaceEditButtons();
    EXPECT_FALSE(win.picGoodsPic->isHidden());
    EXPECT_FALSE(win.picGoodsInfo->isHidden());
    EXPECT_FALSE(win.picNote->isHidden());
    EXPECT_TRUE(win.picDPBB->isHidden());
    EXPECT_TRUE(win.picXGBB->isHidden());
    win.m.mintModuleCount = counts({{4, 1}});
    // With every count but index 4 at 0, the item panels hide again, and so does the sign button.
    win.PlaceEditButtons();
    for (QWidget *p : {win.picGoodsPic, win.picGoodsInfo, win.picNote})
        EXPECT_TRUE(p->isHidden());
    EXPECT_TRUE(win.cmdSign[0]->isHidden());
}

TEST_F(WorkspaceWindowTest, CanvasCentresANarrowPageAndScrollsAWideOne)
{
    Window &win = w();
    win.picPage->resize(600, 500);
    win.picPage_Resize();
    // A page narrower than the view is centred, with x equal to half the spare width.
    EXPECT_EQ(win.picPage->x(), (win.picWeb->width() - 600) / 2);
    EXPECT_TRUE(win.hscWeb->isHidden());
    // Without a horizontal bar, the vertical bar runs the frame's height less 4; with one, less
    // 20, leaving room for it.
    EXPECT_EQ(win.vscWeb->height(), win.picFrame->height() - 4);
    EXPECT_EQ(win.cmdGetBBMBCode->x(), win.picPage->x());

    win.picPage->resize(1400, 80000); // far beyond 32,767 pixels
    win.picPage_Resize();
    EXPECT_EQ(win.picPage->x(), 0);
    EXPECT_FALSE(win.hscWeb->isHidden());
    EXPECT_EQ(win.vscWeb->height(), win.picFrame->height() - 20);
    // The maximum is the page height less the visible height, so the last screenful stays in view.
    EXPECT_EQ(win.vscWeb->maximum(), 80000 - win.vscWeb->height());
    win.hscWeb->setValue(120);
    // Bar values move the canvas by their negatives, here 120 pixels to the left.
    EXPECT_EQ(win.picPage->x(), -120);
    win.vscWeb->setValue(50000);
    // The vertical value 50000 moves the canvas to -50000 without clipping.
    EXPECT_EQ(win.picPage->y(), -50000);
    win.picPage->resize(1500, 80000);
    win.picPage_Resize();
    // Resizing the canvas puts the horizontal bar back at 0.
    EXPECT_EQ(win.hscWeb->value(), 0);
    EXPECT_EQ(win.picPage->x(), 0);
}

// A wheel turn over the canvas or over an edit button on it moves the bars, never past their ends:
// a notch by the desktop's lines of 20 pixels, a touch pad by its pixels, Shift sideways.
TEST_F(WorkspaceWindowTest, WheelOverTheCanvasOrAButtonMovesTheBars)
{
    Window &win = w();
    // A page of 1400 by 3000 needs both bars.
    win.picPage->resize(1400, 3000);
    win.picPage_Resize();
    win.picPage->show();
    QPushButton *button = win.cmdEditTxt.front();
    button->show();
    // One wheel notch scrolls the desktop's scroll lines times kScrollLine pixels.
    const int notch = QApplication::wheelScrollLines() * Window::kScrollLine;
    // Each case gives the widget under the wheel, the pixel and angle deltas, the keys held, and
    // the bar values before and after. An angle of -120 is one notch down, so -240 from 100 ends
    // at 100 + 2 × notch.
    const struct {
        QWidget *over;
        QPoint pixels, angle;
        Qt::KeyboardModifiers modifiers;
        int startV, startH, v, h;
    } cases[] = {
        {win.picPage, {}, {0, -120}, Qt::NoModifier, 0, 0, notch, 0},
        {button, {}, {0, -240}, Qt::NoModifier, 100, 0, 100 + 2 * notch, 0},
        {win.picPage, {}, {0, 120}, Qt::NoModifier, 10, 0, 0, 0},                       // not above the top
        {win.picPage, {0, -35}, {0, -120}, Qt::NoModifier, 0, 0, 35, 0},                  // a touch pad's pixels
        {button, {}, {0, -120}, Qt::ShiftModifier, 0, 0, 0, notch},                       // Shift: sideways
        {win.picPage, {}, {-120, 0}, Qt::NoModifier, 0, 0, 0, notch},                     // a sideways wheel
        {win.picPage, {}, {0, -120}, Qt::NoModifier, 2990, 0, 3000 - win.vscWeb->height(), 0}, // not past the end
    };
    for (const auto &c : cases) {
        win.vscWeb->setValue(c.startV);
        win.hscWeb->setValue(c.startH);
        QWheelEvent e(QPointF(5, 5), c.over->mapToGlobal(QPointF(5, 5)), c.pixels, c.angle, Qt::NoButton, c.modifiers,
                      Qt::NoScrollPhase, false);
        // The event goes to the widget itself, so in the button cases the bars move only if the
        // button passes the turn on.
        QCoreApplication::sendEvent(c.over, &e);
        EXPECT_EQ(win.vscWeb->value(), c.v) << c.angle.y() << " " << c.pixels.y();
        EXPECT_EQ(win.hscWeb->value(), c.h) << c.angle.x();
        // After every case, the canvas sits at the negated bar values.
        EXPECT_EQ(win.picPage->pos(), QPoint(-win.hscWeb->value(), -win.vscWeb->value()));
    }
}

TEST_F(WorkspaceWindowTest, SaveHandsTheTextWithANewHeaderBlockInFront)
{
    Window &win = w();
    // Before a template is open, the save must fail without its dialog; the registered callback
    // fails the test if the dialog is shown.
    standIn(QStringLiteral("frm保存店铺首页模板"), [] { ADD_FAILURE() << "no dialog before a template"; });
    EXPECT_FALSE(win.cmdSave_Click());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("遇到意外错误，请您稍后再试....."));

    // A text saved and reopened before: two header blocks with their CR LF layout.
    const QString sample = wsfixtures::shopHome();
    // 8 is the length of "{/FHEAD}", so the prefix is the sample up to the end of its first header
    // block. older is that block with version 5.0.
    const QString older = sample.left(sample.indexOf(QStringLiteral("{/FHEAD}")) + 8)
                              .replace(QStringLiteral("5.3{,}1001"), QStringLiteral("5.0{,}1001"));
    // loaded holds the sample's block, CR LF, the older block, and the rest of the sample, the
    // shape of a text saved and reopened.
    const QString loaded = sample.left(sample.indexOf(QStringLiteral("{/FHEAD}")) + 8) + QStringLiteral("\r\n") + older
                           + sample.mid(sample.indexOf(QStringLiteral("{/FHEAD}")) + 8);
    open(savedTemplate(loaded));
    ASSERT_EQ(win.m.mstrTemplate, loaded);
    win.m.mblnChanged = true;
    QStringList handed;
    // The save dialog gets five input parameters and answers "1" in element 0, after which the
    // template no longer counts as changed.
    standIn(QStringLiteral("frm保存店铺首页模板"), [&handed] {
        handed = gstrInputPara.toList();
        gstrInputPara(0) = QStringLiteral("1");
    });
    EXPECT_TRUE(win.cmdSave_Click());
    ASSERT_EQ(handed.size(), 5);
    // one new block in front of the whole loaded text: three blocks, the next two untouched
    const QString block = workspace::HeaderBlock(win.m.mstrHead);
    // Element 1 is the new header block before the whole loaded text, which is left untouched.
    EXPECT_EQ(handed[1], block + loaded);
    EXPECT_EQ(handed[1].count(QStringLiteral("{*FHEAD}")), 3);
    EXPECT_FALSE(block.contains(u'\r'));
    // The header goes only into the handed text; the template in memory stays as loaded.
    EXPECT_EQ(win.m.mstrTemplate, loaded);
    EXPECT_EQ(handed[2], QStringLiteral("示例店铺首页"));
    // With no imported item, the name and picture come from the header, and the link is empty.
    EXPECT_EQ(handed[3], QString());
    EXPECT_EQ(handed[4], QStringLiteral("http://img.kestrune.example/mb/home1001.jpg"));
    EXPECT_FALSE(win.m.mblnChanged);
    // the sign designer is handed the same text
    standIn(QStringLiteral("frm店铺招牌设置"), [&handed] { handed = gstrDlgPara.toList(); });
    // The sign designer gets three dialog parameters, element 2 being the same header-plus-text as
    // the save.
    win.cmdSign_Click(0);
    ASSERT_EQ(handed.size(), 3);
    EXPECT_EQ(handed[2], block + loaded);
}

TEST_F(WorkspaceWindowTest, CloseQuestionClosesOnlyAfterASave)
{
    openSample();
    bool saves = false;
    // The save dialog answers "1" or "0" in element 0, as the case says.
    standIn(QStringLiteral("frm保存店铺首页模板"), [&saves] { gstrInputPara(0) = saves ? "1" : "0"; });
    // Cancel keeps the window open. Yes with a save that does not complete keeps it open too. Only
    // Yes with a completed save closes it.
    struct Case {
        int answer;
        bool saves;
        bool closes;
    } cases[] = {{platform::vbCancel, false, false}, {platform::vbYes, false, false}, {platform::vbYes, true, true}};
    for (const Case &c : cases) {
        // Each round marks the template changed again so that the question is asked.
        w().m.mblnChanged = true;
        saves = c.saves;
        env().messageBox.answers = {c.answer};
        const bool unloaded = w().Unload();
        EXPECT_EQ(unloaded, c.closes) << c.answer << c.saves;
        EXPECT_EQ(messages().back().text, QStringLiteral("是否要把刚才的更改保存？"));
        EXPECT_EQ(messages().back().buttons(), platform::vbYesNoCancel);
        if (unloaded) {
            EXPECT_EQ(core::workspace::labWindow.value(), "1"); // unbound: the holder's design
            // The window is gone, so no later case could run.
            break;
        }
    }
}

TEST_F(WorkspaceWindowTest, FailedOpenKeepsThePreviousTemplate)
{
    openSample();
    Window &win = w();
    const QString before = win.m.mstrTemplate;
    QString broken = wsfixtures::shopHome();
    broken.replace(QStringLiteral("5.3{,}1001"), QStringLiteral("x.y{,}1001")); // version not a number
    open(savedTemplate(broken, QStringLiteral("broken.zxmb")));
    EXPECT_EQ(messages().back().text, QStringLiteral("打开文件失败！"));
    // A failed open leaves the previous template, the open flag, setting 81 and a hidden busy
    // panel as they were.
    EXPECT_EQ(win.m.mstrTemplate, before);
    EXPECT_EQ(core::workspace::labOpenFlag.value(), "1");
    EXPECT_EQ(core::GetUserSetting(81), QDir(installDir()).filePath("home.zxmb"));
    EXPECT_TRUE(win.picLoading->isHidden());
}

TEST_F(WorkspaceWindowTest, OpeningAnotherTemplateAsksAboutUnsavedChanges)
{
    openSample();
    Window &win = w();
    win.m.mblnChanged = true;
    const QString before = win.m.mstrTemplate;
    // Cancel to the save question keeps the current template.
    env().messageBox.answers = {platform::vbCancel};
    open(savedTemplate(wsfixtures::itemDetail(), QStringLiteral("item.zxmb")));
    EXPECT_EQ(messages().back().text, QStringLiteral("是否要把刚才的更改保存？"));
    EXPECT_EQ(win.m.mstrTemplate, before);
    env().messageBox.answers = {platform::vbNo};
    // No skips the save; the list window registered by open still answers with the item-detail
    // path.
    win.cmdOpen_Click();
    EXPECT_NE(win.m.mstrTemplate, before);
}

TEST_F(WorkspaceWindowTest, CatalogueFlowLoadsTheDownloadWithShopDataAndDeletesIt)
{
    Window &win = w();
    // t.gif in the user's temp folder is where the catalogue's download is read from.
    const QString tgif = core::paths::join(core::paths::userTempDir(gstrUserPath), "t.gif");
    // A data path with the user's storage folder created; the shop data is installed only for the
    // second round.
    gstrDataPath = QDir(installDir()).filePath("store");
    QDir().mkpath(core::paths::dataStorageUserDir(gstrDataPath, gUserName));
    int shown = 0;
    // The catalogue window finds the dialog state at 0 and sets 1. Counting its shows checks that
    // both rounds reach it.
    standIn(QStringLiteral("frm网店装修模板"), [&] {
        ++shown;
        EXPECT_EQ(gintDlgState, 0);
        gintDlgState = 1;
    });
    // Without shop data, the window asks a question about importing it, and this answer is No.
    env().messageBox.answers = {platform::vbNo}; // no import now
    // An empty download cannot be opened, so the error follows and the file stays.
    testsupport::writeBytes(tgif, QByteArray());
    win.cmdTemplate_Click();
    EXPECT_TRUE(QFile::exists(tgif)); // an empty download stays
    EXPECT_EQ(messages()[0].icon(), platform::vbQuestion);
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("\r\r说明:1、")));
    EXPECT_EQ(messages().back().text, QStringLiteral("遇到错误！模板文件调用失败。"));
    EXPECT_EQ(core::workspace::labOpenFlag.value(), "0");

    ASSERT_TRUE(core::WriteTextFileEnciphered(wsfixtures::shopHome(), tgif));
    // With shop data present, no question is asked, and the loaded template is marked to be filled
    // with it.
    wsfixtures::installShopData();
    const size_t before = messages().size();
    win.cmdTemplate_Click();
    EXPECT_EQ(messages().size(), before); // shop data present: no question, no error
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(win.m.mblnFillShopData);
    EXPECT_EQ(core::workspace::labOpenFlag.value(), "1");
    // Opening a template read from the download deletes the file.
    EXPECT_FALSE(QFile::exists(tgif));
    EXPECT_FALSE(win.mstrPageFile.isEmpty());
}

TEST_F(WorkspaceWindowTest, InstanceEditWritesOnlyThatInstance)
{
    openSample();
    Window &win = w();
    const QString before = win.m.mstrTemplate;
    QString handed;
    QString answer = QStringLiteral("0");
    QString record;
    // The IM dialog gets the instance record in element 1 and answers in element 0. It returns
    // either the record with its name changed or a record set by the test.
    standIn(QStringLiteral("frm网店IM设置"), [&] {
        handed = gstrDlgPara(1);
        gstrDlgPara(0) = answer;
        gstrDlgPara(1) = record.isEmpty() ? QString(handed).replace(QStringLiteral("客服小丽"), QStringLiteral("客服小王")) : record;
    });
    win.cmdEditIM_Click(1);
    EXPECT_EQ(handed, workspace::InstanceText(workspace::SectionText(before, "HTML_IM_Set"), "IM", 1));
    // An answer of "0" leaves the template and the changed flag alone.
    EXPECT_EQ(win.m.mstrTemplate, before); // "0": nothing changes
    EXPECT_FALSE(win.m.mblnChanged);

    answer = QStringLiteral("1");
    // The navigation count tells the rebuild after the accepted edit apart from earlier loads.
    const size_t loads = pageOf(win.webPage)->navigations.size();
    win.cmdEditIM_Click(1);
    EXPECT_TRUE(win.m.mblnChanged);
    // The new record sits between instance 1's markers, while instance 0 reads as before.
    EXPECT_TRUE(win.m.mstrTemplate.contains(QStringLiteral("{**IM_1}") + QString(handed).replace(QStringLiteral("客服小丽"), QStringLiteral("客服小王")) + QStringLiteral("{//IM_1}")));
    EXPECT_EQ(workspace::InstanceText(workspace::SectionText(win.m.mstrTemplate, "HTML_IM_Set"), "IM", 0),
              workspace::InstanceText(workspace::SectionText(before, "HTML_IM_Set"), "IM", 0));
    EXPECT_EQ(pageOf(win.webPage)->navigations.size(), loads + 1); // one rebuild
    EXPECT_EQ(pageOf(win.webPage)->reloads, 1);
    EXPECT_FALSE(win.picPage->isHidden());
    EXPECT_TRUE(win.picLoading->isHidden());

    // A record the build cannot place: the click shows the error, the page and the template stay.
    record = QStringLiteral("NEW</F>");
    // click() goes through the button's connection, which reports the build error as a message.
    // The template keeps the record handed back even though the build failed.
    win.cmdEditIM[1]->click();
    EXPECT_EQ(messages().back().text, QStringLiteral("错误:Subscript out of range"));
    EXPECT_TRUE(win.picLoading->isHidden());
    EXPECT_FALSE(win.picPage->isHidden());
    EXPECT_TRUE(win.m.mstrTemplate.contains(QStringLiteral("{**IM_1}NEW</F>{//IM_1}")));
    EXPECT_TRUE(Window::exists());

    // A module without a block: a notice, no dialog, nothing changed.
    win.m.mblnChanged = false;
    handed.clear();
    // Index 7 has no IM block in the sample, so the dialog is never shown.
    win.cmdEditIM_Click(7);
    EXPECT_EQ(messages().back().text, QStringLiteral("模板中没有找到此模块的设置。"));
    EXPECT_TRUE(handed.isEmpty());
    EXPECT_FALSE(win.m.mblnChanged);
}

TEST_F(WorkspaceWindowTest, TextLinkAndSignHandOffs)
{
    QString tpl = wsfixtures::shopHome();
    // The first text link loses its address and gains a CR LF inside its title.
    tpl.replace(QStringLiteral("新品上架{,}http://shop0.market.example/new.htm{,}"), QStringLiteral("新品\r\n上架{,}"));
    openSample();
    Window &win = w();
    // The edited text is set directly as the window's template.
    win.m.mstrTemplate = tpl;
    QStringList handed;
    // The text dialog gets four parameters and answers "1" with a new address in element 2.
    standIn(QStringLiteral("frm网店编辑文字"), [&] {
        handed = gstrDlgPara.toList();
        gstrDlgPara(0) = QStringLiteral("1");
        gstrDlgPara(2) = QStringLiteral("http://x.example/");
    });
    win.cmdEditTxt_Click(0);
    ASSERT_EQ(handed.size(), 4);
    // The title is handed without its line break, and the removed address is handed as empty.
    EXPECT_EQ(handed[1], QStringLiteral("新品上架"));
    EXPECT_EQ(handed[2], QString());
    // On return, the record is written from the handed title, so the CR LF is gone and the new
    // address is in place.
    EXPECT_TRUE(win.m.mstrTemplate.contains(QStringLiteral("新品上架{,}http://x.example/{,}</F>")));

    // The sign designer hands its record back on every close: the same record marks nothing,
    // a different one marks the template changed; element 2 is header block + template.
    win.m.mblnChanged = false;
    QString record;
    // The sign designer answers "1" and, when record is set, also returns that record in element
    // 1.
    standIn(QStringLiteral("frm店铺招牌设置"), [&] {
        handed = gstrDlgPara.toList();
        gstrDlgPara(0) = QStringLiteral("1");
        if (!record.isEmpty())
            gstrDlgPara(1) = record;
    });
    // the whole template as it would be saved: the header block in front of the text
    const QString whole = workspace::HeaderBlock(win.m.mstrHead) + win.m.mstrTemplate;
    win.cmdSign_Click(0);
    ASSERT_EQ(handed.size(), 3);
    EXPECT_EQ(handed[2], whole);
    EXPECT_FALSE(win.m.mblnChanged);
    record = handed[1] + QStringLiteral("extra</F>"); // a field of the designer's own
    win.cmdSign_Click(0);
    EXPECT_TRUE(win.m.mblnChanged);
    // The record returned by the designer replaces the whole sign section.
    EXPECT_TRUE(win.m.mstrTemplate.contains(QStringLiteral("{*HTML_Sign_Set}") + record + QStringLiteral("{/HTML_Sign_Set}")));
    record.clear();
    // Element 1 now comes back as it was handed, already holding extra.
    win.cmdSign_Click(0);
    EXPECT_TRUE(win.m.mblnChanged); // never cleared by the designer's return
}

TEST_F(WorkspaceWindowTest, CommandsThatNeedATemplateRefuse)
{
    Window &win = w();
    // Both commands refuse with an exclamation message while no template is open.
    win.cmdBgsound_Click();
    win.cmdView_Click();
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("请您先从“模板库”或“打开模板”功能中调出模板后再进行此操作。"));
    EXPECT_EQ(messages()[1].text, QStringLiteral("请您先从“模板库”或“打开模板”功能中调出网站模板后再进行预览的操作。"));
    for (const auto &m : messages())
        EXPECT_EQ(m.icon(), platform::vbExclamation);

    openSample();
    QString shownFile;
    standIn(QStringLiteral("frmIE"), [&] { shownFile = gstrPagePara(0); });
    win.cmdView_Click();
    // The preview writes temp.html in the user's temp folder and hands its path to the browser
    // window.
    EXPECT_EQ(shownFile, core::paths::join(core::paths::userTempDir(gstrUserPath), "temp.html"));
}

TEST_F(WorkspaceWindowTest, ItemDetailCommandsEditTheirFieldsWithoutRebuilding)
{
    Window &win = openItemDetail();
    ASSERT_FALSE(win.mstrPageFile.isEmpty());
    // All five item panels show for the item-detail sample.
    for (QWidget *p : {win.picGoodsPic, win.picGoodsInfo, win.picNote, win.picDPBB, win.picXGBB})
        EXPECT_FALSE(p->isHidden());
    const size_t loads = pageOf(win.webPage)->navigations.size();

    // Description: ("1", page path, HTML) out, the new HTML back into field 1 and the page.
    QStringList handed;
    // The description dialog gets four page parameters and answers with new HTML in element 2 and
    // dialog state 1.
    standIn(QStringLiteral("frm编辑网页"), [&handed] {
        handed = gstrPagePara.toList();
        gstrPagePara(2) = QStringLiteral("<p>新的描述</p>");
        gintDlgState = 1;
    });
    const QString bbinfo = core::paths::join(core::paths::userTempDir(gstrUserPath), "bbinfo.html");
    win.cmdEditBBInfo->click();
    ASSERT_EQ(handed.size(), 4);
    EXPECT_EQ(handed[0], "1");
    EXPECT_EQ(handed[1], bbinfo);
    EXPECT_EQ(handed[2], QStringLiteral("\r\n<p>这里是宝贝的详细描述。</p>")); // the record's line break is the field's
    // Field 1 of the description section takes the returned HTML as it is.
    EXPECT_EQ(workspace::RecordField(workspace::SectionText(win.m.mstrTemplate, "HTML_GoodsText_Set"), 1),
              QStringLiteral("<p>新的描述</p>"));
    // bbinfo.html is written in GBK with bare CR line breaks and the HTML in its body.
    const QString page = platform::gbk::decode(testsupport::readBytes(bbinfo));
    EXPECT_TRUE(page.startsWith(QStringLiteral("<html>\r<head>\r<title>宝贝描述</title>\r"))) << show(page);
    EXPECT_TRUE(page.endsWith(QStringLiteral("\r<body>\r<p>新的描述</p></body></html>"))) << show(page);
    EXPECT_FALSE(page.contains(u'\n'));
    // The description browser reloads once.
    EXPECT_EQ(pageOf(win.webGoodsInfo)->reloads, 1);
    EXPECT_TRUE(win.m.mblnChanged);

    // Caption button 3 edits caption 3 only.
    win.m.mblnChanged = false;
    // The caption dialog gets the slot in element 0 and the caption list in element 1. It writes
    // back ten items with item 3 replaced.
    standIn(QStringLiteral("frm图片描述信息"), [&handed] {
        handed = gstrPagePara.toList();
        StrArray items = core::SplitString(gstrPagePara(1), QStringLiteral("{,}"));
        QString list;
        for (qsizetype i = 0; i < 10; ++i)
            list += (i == 3 ? QStringLiteral("第四张") : items.value(i)) + QStringLiteral("{,}");
        gstrPagePara(1) = list;
        gintDlgState = 1;
    });
    win.cmdEditPicTxt[3]->click();
    EXPECT_EQ(handed[0], "3");
    // Field 2 of the picture section is the caption list, and only item 3 changed.
    EXPECT_EQ(workspace::RecordField(workspace::SectionText(win.m.mstrTemplate, "HTML_GoodsPic_Set"), 2),
              QStringLiteral("正面{,}侧面{,}{,}第四张{,}{,}{,}{,}{,}{,}{,}"));
    EXPECT_TRUE(win.m.mblnChanged);

    // Matching items: the dialog's record and count label, no rebuild.
    standIn(QStringLiteral("frm搭配宝贝设置"), [] {
        gstrDlgPara(0) = QStringLiteral("1");
        core::workspace::labDPBB.set(QStringLiteral("已设置 2 个搭配宝贝。"));
    });
    win.cmdEditDPBB->click();
    EXPECT_EQ(win.labDPBBText->text(), QStringLiteral("已设置 2 个搭配宝贝。"));
    // The main page is not navigated, because this edit needs no rebuild.
    EXPECT_EQ(pageOf(win.webPage)->navigations.size(), loads);

    // The save proposes the imported item, else the template's own name and picture.
    QStringList saved;
    // The save dialog's five input parameters are captured. It never answers "1", so nothing is
    // saved.
    standIn(QStringLiteral("frm保存宝贝模板"), [&saved] { saved = gstrInputPara.toList(); });
    win.cmdSave_Click();
    ASSERT_EQ(saved.size(), 5);
    // With no imported item, elements 2 to 4 are the template's name, an empty link, and its
    // picture.
    EXPECT_EQ(saved.mid(2), QStringList({QStringLiteral("示例宝贝详情"), QString(), QStringLiteral("http://img.kestrune.example/mb/item2001.jpg")}));
    // Once an item's labels are set, they replace the template's values.
    core::workspace::labEditBBMBName.set(QStringLiteral("宝贝A"));
    core::workspace::labEditBBURL.set(QStringLiteral("http://shop0.market.example/a.htm"));
    core::workspace::labEditBBPicURL.set(QStringLiteral("http://img.kestrune.example/a.jpg"));
    win.cmdSave_Click();
    EXPECT_EQ(saved.mid(2), QStringList({QStringLiteral("宝贝A"), QStringLiteral("http://shop0.market.example/a.htm"),
                                          QStringLiteral("http://img.kestrune.example/a.jpg")}));
    EXPECT_TRUE(win.m.mblnChanged); // not saved: still changed

    // The preview of an item page builds view.html and shows it.
    QString shownFile;
    standIn(QStringLiteral("frmIE"), [&] { shownFile = gstrPagePara(0); });
    win.cmdView->click();
    EXPECT_EQ(shownFile, core::paths::join(core::paths::userTempDir(gstrUserPath), "view.html"));
    // The view flag is back at "0" after the preview, and the main page was not navigated.
    EXPECT_EQ(core::workspace::labViewFlag.value(), "0");
    EXPECT_EQ(pageOf(win.webPage)->navigations.size(), loads);
}

TEST_F(WorkspaceWindowTest, LargeFontScreensScaleButtonsBoxesAndLabelsOnce)
{
    // Scaling is set before the window is fetched, so the window is laid out at a scale of 0.8.
    gblnLargeFont = true;
    gdblScaleX = 0.8;
    gdblScaleY = 0.8;
    Window &win = w();
    // Each value is scaled and rounded: 3 × 0.8 = 2.4 gives 2, 32 × 0.8 = 25.6 gives 26, 101 × 0.8
    // = 80.8 gives 81, and 25 × 0.8 = 20.
    EXPECT_EQ(win.cmdTemplate->geometry(), QRect(2, 26, 81, 20));   // button: all four
    EXPECT_EQ(win.picLoading->size(), QSize(322, 50));               // picture box: all four
    EXPECT_EQ(win.labState->width(), 306);                          // busy label: width too
    EXPECT_EQ(win.chkIKnowOpe->x(), 37);                            // tips check box: its top, and
    EXPECT_GE(win.chkIKnowOpe->y(), 65);                            // below the tip's lines in any font
    EXPECT_GE(win.chkIKnowOpe->y(), win.labOpeMsg->y() + win.labOpeMsg->heightForWidth(win.labOpeMsg->width()));
    EXPECT_LE(win.cmdClosOpeMsg->geometry().bottom(), win.picOpeMsg->height());
    EXPECT_GE(win.chkIKnowOpe->height(), win.chkIKnowOpe->sizeHint().height()); // drawn whole
    EXPECT_GE(win.chkIKnowOpe->width(), win.chkIKnowOpe->sizeHint().width());
    EXPECT_LT(win.chkIKnowOpe->geometry().bottom(), win.cmdClosOpeMsg->y());
    EXPECT_EQ(win.picPage->size(), QSize(600, 486));
    // The canvas keeps the bars of large fonts; the browser reaches 3 pixels further beyond it.
    win.picPage_Resize();
    EXPECT_EQ(win.webPage->size(), QSize(600 + 24, 486 + 24));
    // The vertical bar stands 30 pixels in from the frame's right edge.
    EXPECT_EQ(win.vscWeb->x(), win.picFrame->width() - 30);
    // The frame and its vertical bar stay inside the window, however it is sized.
    for (const QSize size : {QSize(1016, 712), QSize(880, 600), QSize(1200, 800)}) {
        win.resize(size);
        // Form_Resize is called directly after each resize so the layout follows at once.
        win.Form_Resize();
        EXPECT_LE(win.picFrame->geometry().right(), win.width()) << size.width();
        EXPECT_LE(win.vscWeb->mapTo(&win, QPoint(win.vscWeb->width(), 0)).x(), win.width()) << size.width();
        EXPECT_GE(win.vscWeb->mapTo(&win, QPoint(0, 0)).x(), win.width() - 40) << size.width();
    }
}

TEST_F(WorkspaceWindowTest, OpenRefusalsAndAFailingBuild)
{
    Window &win = w();
    // One path is never written; the other is written as an empty file.
    const QString missing = QDir(installDir()).filePath("gone.zxmb");
    const QString empty = QDir(installDir()).filePath("empty.zxmb");
    testsupport::writeBytes(empty, QByteArray());
    const struct {
        QString path;
        QString text;
    } cases[] = {
        {missing, QStringLiteral("遇到错误！模板文件：") + missing + QStringLiteral(" 不存在，打开模板失败。")},
        {empty, QStringLiteral("遇到错误！模板文件：") + empty + QStringLiteral(" 打开失败。")},
    };
    for (const auto &c : cases) {
        open(c.path);
        EXPECT_EQ(messages().back().text, c.text);
        EXPECT_EQ(messages().back().icon(), platform::vbInformation);
        // Neither refusal marks a template as open or records setting 81.
        EXPECT_EQ(core::workspace::labOpenFlag.value(), "0");
        EXPECT_EQ(core::GetUserSetting(81), "");
    }
    // A count list too short for the build: the template is loaded, the failure shown, the
    // window goes on with the page canvas shown and the busy panel hidden.
    QString shortCounts = wsfixtures::shopHome();
    // The sample's count line of 27 values is cut to three, too few for the build.
    shortCounts.replace(QStringLiteral("\r\n2{,}1{,}0{,}0{,}2{,}2{,}0{,}1{,}3{,}0{,}2{,}0{,}2{,}2{,}2{,}2{,}1{,}0{,}1{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}</F>"),
                        QStringLiteral("\r\n2{,}1{,}0{,}</F>"));
    open(savedTemplate(shortCounts, QStringLiteral("short.zxmb")));
    EXPECT_TRUE(messages().back().text.startsWith(QStringLiteral("错误:"))) << show(messages().back().text);
    // The template is kept even though its build failed.
    EXPECT_EQ(win.m.mstrTemplate, shortCounts);
    EXPECT_EQ(core::workspace::labOpenFlag.value(), "1");
    EXPECT_FALSE(win.picPage->isHidden());
    EXPECT_TRUE(win.picLoading->isHidden());
}

TEST_F(WorkspaceWindowTest, ShopDataImportSkipsTheImportWhenTheUpdateFailed)
{
    Window &win = w();
    int imports = 0;
    standIn(QStringLiteral("frm导入淘宝数据"), [&imports] { ++imports; });
    win.cmdGetTBData_Click();
    // The first click reaches the import window once.
    EXPECT_EQ(imports, 1);
    // Dialog parameters are redimensioned so that element 0 exists for the update window's answer.
    gstrDlgPara.ReDim(1);
    // The update window reports its failure through element 0.
    standIn(QStringLiteral("frm导入淘宝数据模块"), [] { gstrDlgPara(0) = QStringLiteral("1"); });
    ASSERT_TRUE(core::IsParserOutdated()); // no library version file in the test folder
    // With the reader reported outdated, the update window runs first, and its answer "1" keeps
    // the import window from being shown.
    win.cmdGetTBData_Click();
    EXPECT_EQ(imports, 1);
    QString address;
    standIn(QStringLiteral("frmWebFrame"), [&address] { address = gstrWebFrameURL; });
    // User info columns 11 and 6 supply k1 and k2 of the suggestion address.
    gstrUserInfo(0, 11) = QStringLiteral("u77");
    gstrUserInfo(0, 6) = QStringLiteral("s1");
    win.cmdSuggest_Click();
    EXPECT_EQ(address, "http://my" + gstrDomain + "/suggest.aspx?k1=u77&k2=s1&k3=" + gstrVersion + "&k4=1");
    // The lesson page goes to the launcher, not to a window.
    win.cmdOpenTeach_Click();
    ASSERT_FALSE(env().launcher.opened.empty());
    EXPECT_EQ(env().launcher.opened.back(), "http://www" + gstrDomain + "/vhelp/lesson1.html");
}

// ---- code export -------------------------------------------------------------------------

namespace {

// The platform dialog: OK with the marketplace (market) or another platform, or closed
// without OK (ok false).
void platformDialog(std::vector<QString> &stand, bool market, bool ok, int *shown = nullptr)
{
    // The name goes into stand, so TearDown removes it like the others.
    stand.push_back(QStringLiteral("frm代码选择"));
    platform::windows::add(QStringLiteral("frm代码选择"),
                           {[market, ok, shown](int) {
                                if (shown)
                                    ++*shown;
                                // Closed without OK, neither the label nor the dialog state is
                                // set.
                                if (!ok)
                                    return;
                                // The label tells the copy commands which platform was chosen, "1"
                                // for the marketplace; dialog state 1 marks OK.
                                core::workspace::labCodeFor.set(market ? QStringLiteral("1") : QStringLiteral("0"));
                                gintDlgState = 1;
                            },
                            [] {}, [] { return false; }, [] { return true; }});
}

} // namespace

TEST_F(WorkspaceWindowTest, CustomAreaCopyTakesTheChosenVariantAndCancelCopiesNothing)
{
    Window &win = w();
    const QString r0 = QStringLiteral("<!--Custom_Right_Code0_Star-->");
    const QString e0 = QStringLiteral("<!--Custom_Right_Code0_End-->");
    // The page code and the marketplace code hold different content in the same right-hand area 0.
    win.page.mstrPageCode = r0 + QStringLiteral("<marquee>跑马灯</marquee>") + e0;
    win.page.mstrTBPageCode = r0 + QStringLiteral("<div class=\"slide\">滑动</div>") + e0;
    int help = 0;
    standIn(QStringLiteral("frm代码使用提示"), [&help] { ++help; });
    auto &clip = env().clipboard;

    // With the marketplace chosen, its variant is copied, and the label is reset to "0"
    // afterwards.
    platformDialog(stand, true, true);
    win.cmdGetCustomRightCode[0]->click();
    EXPECT_EQ(clip.text(), QStringLiteral("<div class=\"slide\">滑动</div>"));
    EXPECT_EQ(core::workspace::labCodeFor.value(), "0");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages().back().text, workspace::copiedMessageA());
    EXPECT_EQ(messages().back().title, QStringLiteral("提示"));

    // Another platform takes the variant from the page code.
    platformDialog(stand, false, true);
    win.cmdGetCustomRightCode_Click(0);
    EXPECT_EQ(clip.text(), QStringLiteral("<marquee>跑马灯</marquee>"));

    // Closed without OK: nothing copied, nothing shown.
    clip.setText(QStringLiteral("before"));
    platformDialog(stand, true, false);
    win.cmdGetCustomRightCode_Click(0);
    win.cmdCopyTopCode_Click();
    win.cmdGetWPCustomCode_Click(0);
    EXPECT_EQ(clip.text(), "before");
    // The count is still the two messages of the earlier copies, and the window counted in help
    // was never shown.
    EXPECT_EQ(messages().size(), 2u);
    EXPECT_EQ(help, 0);

    // A missing area: the message, the clipboard as it was.
    platformDialog(stand, true, true);
    // Left-hand area 3 has no markers in the page code.
    win.cmdGetCustomLeftCode_Click(3);
    EXPECT_EQ(clip.text(), "before");
    EXPECT_EQ(messages().back().text, QStringLiteral("模板中没有找到此区域的代码。"));
    EXPECT_EQ(core::workspace::labCodeFor.value(), "0");
}

TEST_F(WorkspaceWindowTest, ShopEditionCopyUnwrapsAndTellsByPlatform)
{
    Window &win = w();
    // The counts make one right-hand area and one edition area.
    win.m.mintModuleCount = counts({{12, 1}, {15, 1}});
    // The edition's area encloses right-hand area 0, and copying it drops the inner markers,
    // leaving "AR".
    win.page.mstrPageCode = QStringLiteral("<!--Custom_WP_Code0_Star-->A<!--Custom_Right_Code0_Star-->R"
                                           "<!--Custom_Right_Code0_End--><!--Custom_WP_Code0_End-->");
    win.page.mstrTBPageCode = win.page.mstrPageCode;
    int help = 0;
    standIn(QStringLiteral("frm代码使用提示"), [&help] { ++help; });
    platformDialog(stand, false, true);
    // Another platform gives message B, and the window counted in help is not shown.
    win.cmdGetWPCustomCode_Click(0);
    EXPECT_EQ(env().clipboard.text(), "AR");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages().back().text, workspace::copiedMessageB());
    EXPECT_EQ(help, 0);
    platformDialog(stand, true, true);
    // The marketplace shows the window counted in help instead of a message.
    win.cmdGetWPCustomCode_Click(0);
    EXPECT_EQ(help, 1);
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_EQ(core::workspace::labCodeFor.value(), "0");
}

TEST_F(WorkspaceWindowTest, ChooserForShopHomeTemplates)
{
    Window &win = w();
    int asked = 0;
    platformDialog(stand, false, true, &asked);
    win.page.mstrPageCode = QStringLiteral("<!--Custom_WP_Code0_Star-->零<!--Custom_WP_Code0_End-->");
    win.m.mintModuleCount = counts({{15, 1}});
    win.cmdCopyCode_Click(); // no template yet: nothing
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(win.picSelectCopyCode->isHidden());
    // The open flag is set directly on the window's labels, so the command proceeds without a file
    // being opened.
    win.m.labels.labOpenFlag = QStringLiteral("1");
    win.cmdCopyCode_Click(); // one area: copied at once
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(env().clipboard.text(), QStringLiteral("零"));
    EXPECT_TRUE(win.picSelectCopyCode->isHidden());
    EXPECT_TRUE(win.cmdCopyCode->isEnabled());

    // Counts of 3, 2 and 4 edition areas open the chooser. 3 shows diagram 1 and area button 2; 2
    // shows diagram 0; 4 hides area button 0 and uses the note for 2.
    for (const QString &n : {QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("4")}) {
        win.m.mintModuleCount(15) = n;
        win.cmdCopyCode_Click();
        EXPECT_FALSE(win.picSelectCopyCode->isHidden());
        // The 602-pixel panel is centred across the window at a top of 132.
        EXPECT_EQ(win.picSelectCopyCode->pos(), QPoint((win.width() - 602) / 2, 132));
        EXPECT_FALSE(win.shaBox->isHidden());
        EXPECT_TRUE(win.cmdAllCode->isHidden());
        EXPECT_EQ(win.imgMB[1]->isHidden(), n != "3");
        EXPECT_EQ(win.imgMB[0]->isHidden(), n != "2");
        EXPECT_EQ(win.cmdAreaCode[2]->isHidden(), n != "3");
        EXPECT_EQ(win.cmdAreaCode[0]->isHidden(), n == "4");
        EXPECT_EQ(win.labAbout->text(), workspace::chooserNote(n == "3" ? 3 : 2));
        if (n != "4")
            testsupport::saveShot(&win, ("workspace_chooser_home" + n).toStdString().c_str());
    }
    // The loop ended with 4, which shares the layout of 2: 870/15 = 58 and 4650/15 = 310.
    EXPECT_EQ(win.cmdAreaCode[1]->pos(), QPoint(870 / 15, 4650 / 15)); // from the layout of "2"
    win.labClose_Click();
    EXPECT_TRUE(win.picSelectCopyCode->isHidden());
}

TEST_F(WorkspaceWindowTest, ItemDetailExportCutsFromAFreshViewBuild)
{
    Window &win = openItemDetail();
    ASSERT_FALSE(win.mstrPageFile.isEmpty());
    int help = 0;
    standIn(QStringLiteral("frm代码使用提示"), [&help] { ++help; });
    int asked = 0;
    platformDialog(stand, false, true, &asked);

    // The whole item template is copied without a platform question, then the window counted in
    // help is shown.
    win.cmdGetBBMBCode_Click();
    EXPECT_EQ(asked, 0); // no platform question
    EXPECT_EQ(help, 1);
    EXPECT_EQ(core::workspace::labViewFlag.value(), "0");
    const QString whole = env().clipboard.text();
    // The copy is cut from a fresh view build, so the user's picture p0.jpg is in it and the
    // bottom marker is not.
    EXPECT_EQ(whole, workspace::WholeTemplateCode(win.page.mstrPageCode).value());
    EXPECT_FALSE(whole.contains(QStringLiteral("<!--Bottom-Star-->")));
    EXPECT_TRUE(whole.contains(QStringLiteral("p0.jpg"))); // the user's picture is in the code

    // The item chooser shows diagram 3 and the whole-template button, without the shade box.
    win.cmdCopyCode_Click();
    ASSERT_FALSE(win.picSelectCopyCode->isHidden());
    EXPECT_FALSE(win.imgMB[3]->isHidden());
    EXPECT_TRUE(win.shaBox->isHidden());
    EXPECT_FALSE(win.cmdAllCode->isHidden());
    testsupport::saveShot(&win, "workspace_chooser_item3");
    // Area button 1 asks for the platform, copies the PicXQ region, and leaves the chooser open.
    win.cmdAreaCode[1]->click();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(help, 2);
    EXPECT_EQ(env().clipboard.text(),
              workspace::CutRegion(win.page.mstrPageCode, workspace::itemRegion(workspace::ItemArea::PicXQ)).value());
    EXPECT_FALSE(win.picSelectCopyCode->isHidden()); // stays open

    // Only the pictures-and-details and buy-notes areas: diagram 2, buttons 1 and 2.
    win.m.mintModuleCount(24) = QStringLiteral("0");
    // With count 24 at 0, only two areas remain: diagram 2 shows and area button 0 is hidden.
    win.cmdCopyCode_Click();
    EXPECT_FALSE(win.imgMB[2]->isHidden());
    EXPECT_TRUE(win.imgMB[3]->isHidden());
    EXPECT_TRUE(win.cmdAreaCode[0]->isHidden());
    EXPECT_FALSE(win.cmdAreaCode[1]->isHidden());
    EXPECT_FALSE(win.cmdAllCode->isHidden());
    testsupport::saveShot(&win, "workspace_chooser_item2");
    // Without the buy notes: the whole template at once.
    win.m.mintModuleCount(26) = QStringLiteral("0");
    // With count 26 also at 0, closing and copying again takes the whole template at once, with no
    // chooser.
    win.labClose_Click();
    win.cmdCopyCode_Click();
    EXPECT_TRUE(win.picSelectCopyCode->isHidden());
    EXPECT_EQ(help, 3);
}

TEST_F(WorkspaceWindowTest, EditionChoiceShowsAndHidesTheCopyButtons)
{
    Window &win = w();
    // The two options stand apart, each caption whole on its two lines; the captions themselves
    // stay unbroken.
    EXPECT_EQ(win.optWPVer[0]->text(), QStringLiteral("旺铺专业版旺铺基础版"));
    EXPECT_EQ(win.optWPVer[1]->text(), QStringLiteral("扶值版、标准版、拓展版、旗舰版"));
    // WrappedOptionButton shows option 0's caption broken into two lines, while text() keeps it
    // whole.
    auto *wrapped = dynamic_cast<platform::gui::WrappedOptionButton *>(win.optWPVer[0]);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(wrapped->shownCaption().split(QLatin1Char('\n')), (QStringList{"旺铺专业版", "旺铺基础版"}));
    // The two options do not overlap; each fits its caption and lies inside the option panel.
    EXPECT_FALSE(win.optWPVer[0]->geometry().intersects(win.optWPVer[1]->geometry()));
    for (QRadioButton *o : win.optWPVer) {
        EXPECT_LE(o->sizeHint().width(), o->width()) << o->text().toStdString();
        EXPECT_LE(o->geometry().right(), win.picWPVer->width() - 1);
    }
    win.page.mstrCustomRightButPos = positions({{5, 5}, {5, 50}});
    win.page.mstrCustomWPButPos = positions({{7, 7}});
    win.m.mintModuleCount = counts({{12, 2}, {15, 1}});
    // Placing first creates the custom-area buttons whose visibility the option then toggles.
    win.PlaceEditButtons();
    win.optWPVer[1]->click();
    // Option 1 stores "0" in setting 82 and shows the right-hand area buttons; option 0 stores "1"
    // and hides them.
    EXPECT_EQ(core::GetUserSetting(82), "0");
    EXPECT_FALSE(win.cmdGetCustomRightCode[1]->isHidden());
    EXPECT_TRUE(win.cmdGetWPCustomCode[0]->isHidden());
    win.optWPVer[0]->click();
    EXPECT_EQ(core::GetUserSetting(82), "1");
    for (QPushButton *b : win.cmdGetCustomRightCode)
        EXPECT_TRUE(b->isHidden());
    win.mblnFormLoaded = false; // a click while the window loads does nothing
    win.optWPVer_Click(1);
    EXPECT_EQ(core::GetUserSetting(82), "1");
}

// ---- item pictures -----------------------------------------------------------------------

TEST_F(WorkspaceWindowTest, OpenedItemDetailShowsEveryItemPicturePane)
{
    Window &win = openItemDetail();
    ASSERT_FALSE(win.picGoodsPic->isHidden());
    EXPECT_EQ(win.labBBPicInfo->text(), QStringLiteral("尺寸(像素) 宽度：600 高度：不限 [图片大于此范围时将自动对图片进行剪裁]"));
    // Every slot's pane and buttons lie inside the panel (730 pixels wide in the sample).
    ASSERT_EQ(win.picGoodsPic->width(), 730);
    // The slot panel is centred in the 730-pixel panel.
    EXPECT_EQ(win.picSetGoodsPic->x(), (730 - win.picSetGoodsPic->width()) / 2);
    // All eight slots, with their browser and four buttons, lie inside the panel.
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        for (QWidget *c : {static_cast<QWidget *>(win.webBBPic[std::size_t(i)]), static_cast<QWidget *>(win.cmdInputBBPic[std::size_t(i)]),
                           static_cast<QWidget *>(win.cmdRemoveBBPic[std::size_t(i)]), static_cast<QWidget *>(win.cmdEditPicTxt[std::size_t(i)]),
                           static_cast<QWidget *>(win.cmdUploadBBPic[std::size_t(i)])}) {
            const QRect r(c->mapTo(win.picGoodsPic, QPoint(0, 0)), c->size());
            EXPECT_TRUE(win.picGoodsPic->rect().contains(r)) << r.x() << "," << r.y();
        }
    }
    // Each slot browser shows its picview file, written in GBK. Slots past the sample's two
    // pictures hold the text asserted for empty slots.
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const QString file = core::paths::join(core::paths::userTempDir(gstrUserPath), QStringLiteral("picview%1.html").arg(i));
        ASSERT_FALSE(pageOf(win.webBBPic[std::size_t(i)])->navigations.empty());
        EXPECT_EQ(pageOf(win.webBBPic[std::size_t(i)])->navigations.back(), platform::WebBrowser::urlFor(file));
        const QString pane = platform::gbk::decode(testsupport::readBytes(file));
        // The sample has pictures in slots 0 and 1 only.
        EXPECT_EQ(pane.contains(QStringLiteral("http://img.kestrune.example/g/p%1.jpg").arg(i)), i < 2);
        EXPECT_EQ(pane.contains(QStringLiteral("没有图片")), i >= 2);
    }
}

TEST_F(WorkspaceWindowTest, ItemPictureSlotCommandsAndImport)
{
    Window &win = openItemDetail();
    ASSERT_FALSE(win.mstrPageFile.isEmpty());
    // field(k) reads field k of the picture section: 1 the addresses, 2 the captions, 3 the sizes
    // as "width,height".
    auto field = [&win](int k) { return workspace::GoodsPicFields(win.m.mstrTemplate).value().value(k); };
    auto items = [&](int k) { return workspace::ListItems(field(k)); };
    auto pane = [](int slot) {
        return platform::gbk::decode(testsupport::readBytes(core::paths::join(
            core::paths::userTempDir(gstrUserPath), QStringLiteral("picview%1.html").arg(slot))));
    };
    win.m.mblnChanged = false;

    // Picked from the picture space: the record keeps the address, the pane shows the thumbnail.
    int picked = 0;
    // The picture space window expects dialog state 3 and "1" in element 0. It returns an address,
    // width, height and caption with state 1.
    standIn(QStringLiteral("frmMyUploadFiles"), [&picked] {
        ++picked;
        EXPECT_EQ(gintDlgState, 3);
        EXPECT_EQ(gstrSpacePara.value(0), "1");
        gstrSpacePara(1) = QStringLiteral("http://img.kestrune.example/g/new.gif");
        gstrSpacePara(2) = QStringLiteral("800");
        gstrSpacePara(3) = QStringLiteral("400");
        gstrSpacePara(4) = QStringLiteral("新图");
        gintDlgState = 1;
    });
    // Picking for slot 2 writes item 2 of the address, size and caption lists, and the address
    // list keeps eight items.
    win.cmdInputBBPic[2]->click();
    EXPECT_EQ(items(1).value(2), "http://img.kestrune.example/g/new.gif");
    EXPECT_EQ(items(3).value(2), "800,400");
    EXPECT_EQ(items(2).value(2), QStringLiteral("新图"));
    EXPECT_EQ(items(1).size(), 8);
    EXPECT_TRUE(pane(2).contains(QStringLiteral("new.gif.gif"))) << show(pane(2));
    EXPECT_TRUE(win.m.mblnChanged);

    // Remove: No keeps everything, Yes empties the slot.
    const QString before = win.m.mstrTemplate;
    // No leaves the template unchanged; Yes clears the slot's address and size.
    env().messageBox.answers = {platform::vbNo};
    win.cmdRemoveBBPic[2]->click();
    EXPECT_EQ(win.m.mstrTemplate, before);
    EXPECT_EQ(messages().back().text, QStringLiteral("您真的确定要移除此图片吗？"));
    env().messageBox.answers = {platform::vbYes};
    win.cmdRemoveBBPic[2]->click();
    EXPECT_EQ(items(1).value(2), "");
    EXPECT_EQ(items(3).value(2), "");
    EXPECT_TRUE(pane(2).contains(QStringLiteral("没有图片")));

    // Upload dialog closed without a change: nothing changes.
    QStringList handed;
    // The upload dialog gets the slot in element 0 and the address and size fields. It never sets
    // a state, so nothing changes.
    standIn(QStringLiteral("frm上传宝贝图片"), [&handed] { handed = gstrPagePara.toList(); });
    const QString kept = win.m.mstrTemplate;
    win.cmdUploadBBPic[0]->click();
    ASSERT_EQ(handed.size(), 4);
    EXPECT_EQ(handed[0], "0");
    EXPECT_EQ(handed[1], field(1));
    EXPECT_EQ(handed[2], field(3));
    EXPECT_EQ(win.m.mstrTemplate, kept);

    // Import: the labels before the reader; 3 pictures into 8-item lists.
    standIn(QStringLiteral("frm导入淘宝店铺商品"), [] {
        // The import window answers "1" with the item's name, link and picture in elements 1, 3
        // and 4.
        gstrInputPara(0) = QStringLiteral("1");
        gstrInputPara(1) = QStringLiteral("宝贝名");
        gstrInputPara(3) = QStringLiteral("http://item.example/1");
        gstrInputPara(4) = QStringLiteral("http://img.example/1.jpg");
    });
    // The reader first returns without answering, then returns three pictures of 800 by 600.
    bool readerFails = true;
    standIn(QStringLiteral("frm读取宝贝信息"), [&readerFails] {
        // The name label must already be set when the reader is shown.
        EXPECT_EQ(core::workspace::labEditBBMBName.value(), QStringLiteral("宝贝名"));
        if (readerFails)
            return;
        gstrInputPara(0) = QStringLiteral("1");
        gstrImgPara.ReDim(3, 2);
        for (int i = 0; i < 3; ++i) {
            gstrImgPara(i, 0) = QStringLiteral("http://img.example/p%1.jpg").arg(i);
            gstrImgPara(i, 1) = QStringLiteral("800");
            gstrImgPara(i, 2) = QStringLiteral("600");
        }
    });
    const QString unread = win.m.mstrTemplate;
    // A failed read leaves the template unchanged, but the item's labels stay set.
    win.cmdInputBB_Click();
    EXPECT_EQ(win.m.mstrTemplate, unread);
    EXPECT_EQ(core::workspace::labEditBBURL.value(), QStringLiteral("http://item.example/1"));
    readerFails = false;
    win.cmdInputBB_Click();
    EXPECT_EQ(items(1).size(), 8);
    EXPECT_EQ(items(1).value(2), "http://img.example/p2.jpg");
    EXPECT_EQ(items(1).value(3), "");
    // 800 by 600 scaled to the width of 600 gives a height of 600 × 600 / 800 = 450.
    EXPECT_EQ(items(3).value(0), "600,450"); // largest width 600
    // The caption field is cleared to ten empty items.
    EXPECT_EQ(field(2), QString("{,}").repeated(10));
    // Slots past the three imported pictures show the empty-slot text.
    EXPECT_TRUE(pane(5).contains(QStringLiteral("没有图片")));
    EXPECT_EQ(messages().back().text, workspace::importDoneMessage());
    // After a completed import, the import button is hidden.
    EXPECT_TRUE(win.cmdInputBB->isHidden());
}
