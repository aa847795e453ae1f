// The in-program browser windows: progress texts, layout, placement, new windows.
#include "core/globals.h"
#include "platform/gui/browser.h"
#include "platform/gui/statusbar.h"
#include "platform/testing/fake_browser.h"
#include "shell/browserwindow.h"
#include "shell/frmIE.h"
#include "shell/frmWebFrame.h"
#include "tests/support/test_support.h"

#include <QProgressBar>
#include <QPushButton>

using platform::FormBase;
using shell::BrowserProgress;

namespace {

// Panel 2 shows this only while loading goes on; the table below expects it just when 0 < progress
// < progressMax.
const QString kReading = QStringLiteral("正在读取网络页面，请您稍候...");
const QString kDone = QStringLiteral("完成");

// Fixes the screen at 1280 x 1024 pixels so the placement checks have known numbers. TearDown
// unloads both forms, so the next test's instance() builds a new window and a new page, which
// browsers.last() then finds.
class BrowserWindowsTest : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        testsupport::AppTest::SetUp();
        env().screen.values.widthPx = 1280;
        env().screen.values.heightPx = 1024;
    }
    void TearDown() override
    {
        frmIE::unload();
        frmWebFrame::unload();
        testsupport::AppTest::TearDown();
    }
    // Collects every page the windows create, so pages.size() shows whether a new-window request
    // made one.
    platform::fakes::FakeBrowsers browsers;
};

} // namespace

TEST(BrowserProgressText, FollowsTheProgressEvents)
{
    struct Case {
        qint32 progress, progressMax;
        BrowserProgress expected;
    };
    // The percent is progress * 100 / progressMax rounded half to even, e.g. 2/3 = 66.67 gives 67
    // and 9999/10000 gives 100 while still reading. Any case outside 0 < progress < progressMax
    // counts as ended, with bar 0 and the final text.
    const Case cases[] = {
        {1, 3, {33, QStringLiteral("已完成：33%"), kReading}},
        {1, 8, {12, QStringLiteral("已完成：12%"), kReading}}, // 12.5 goes to the even neighbour
        {3, 8, {38, QStringLiteral("已完成：38%"), kReading}}, // 37.5 likewise
        {2, 3, {67, QStringLiteral("已完成：67%"), kReading}},
        {9999, 10000, {100, QStringLiteral("已完成：100%"), kReading}},
        {100, 100, {0, kDone, QString()}}, // loading ended
        {-1, 100, {0, kDone, QString()}},
        {0, 100, {0, kDone, QString()}},
        {5, 0, {0, kDone, QString()}}, // no progress known
        {1000000, 2000000000, {0, QStringLiteral("已完成：0%"), kReading}},
    };
    // Each case uses a bar maximum of 100 and kDone as the final text. The last check shows the
    // bar value is scaled to the bar's own maximum: 1/4 of 200 gives 50.
    for (const Case &c : cases)
        EXPECT_EQ(shell::browserProgress(c.progress, c.progressMax, 100, kDone), c.expected)
            << c.progress << "/" << c.progressMax;
    // Without a final text panel 1 is emptied.
    EXPECT_EQ(shell::browserProgress(-1, 100, 100, QString()), (BrowserProgress{0, QString(), QString()}));
    // The bar follows its own maximum.
    EXPECT_EQ(shell::browserProgress(1, 4, 200, kDone).barValue, 50);
}

TEST(BrowserWindowLayout, FollowsTheOuterSize)
{
    // Arguments and results are in twips; in both cases the first result field is the outer width
    // less 70 (15360 - 70 = 15290, 12000 - 70 = 11930).
    EXPECT_EQ(shell::browserLayout(15360, 10680, 315, 0, 60, 0),
              (shell::BrowserLayout{15290, 9880, 9940, 15240, 9410, 14910}));
    EXPECT_EQ(shell::browserLayout(12000, 9000, 300, 0, 105, 1215),
              (shell::BrowserLayout{11930, 8215, 8320, 11880, 7790, 10335}));
}

TEST_F(BrowserWindowsTest, IeShowsThePageAndLetsItOpenNewWindows)
{
    // With one element, frmIE opens gstrPagePara(0) as a local file URL, as the navigation check
    // shows.
    gstrPagePara.ReDim(0);
    gstrPagePara(0) = QStringLiteral("/tmp/用户/preview.html");
    frmIE &f = frmIE::instance();
    platform::fakes::FakeBrowserPage &page = *browsers.last();
    EXPECT_EQ(page.navigations, std::vector<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/用户/preview.html"))});
    EXPECT_TRUE(page.silent);
    EXPECT_EQ(f.windowTitle(), QString());
    // At its design size, centred horizontally, 225 twips above the vertical centre.
    EXPECT_EQ(f.size(), QSize(1024, 712));
    // (1280 - 1024) / 2 = 128; (1024 - 712) / 2 = 156, less 225 twips / 15 = 15 pixels, gives 141.
    EXPECT_EQ(f.pos(), QPoint(128, 141));
    EXPECT_FALSE(f.windowState() & Qt::WindowMaximized);

    // The page's progress and finishLoad events drive the status panels and the bar as
    // browserProgress computes them.
    page.progress(33);
    EXPECT_EQ(f.staIE->panelText(1), QStringLiteral("已完成：33%"));
    EXPECT_EQ(f.staIE->panelText(2), kReading);
    EXPECT_EQ(f.proIE->value(), 33);
    page.finishLoad();
    EXPECT_EQ(f.staIE->panelText(1), kDone);
    EXPECT_EQ(f.staIE->panelText(2), QString());
    EXPECT_EQ(f.proIE->value(), 0);

    // frmIE grants the request with a new page in a window of its own. TearDown does not unload
    // that window, so the test deletes it through the page's parent.
    platform::BrowserPage *popup = page.askNewWindow(QUrl(QStringLiteral("http://www.kestrune.example/a.html")));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(browsers.pages.size(), 2u);
    delete qobject_cast<QWidget *>(popup->parent())->window();
}

TEST_F(BrowserWindowsTest, WebFrameShowsThePageAndRefusesNewWindows)
{
    // The web frame navigates to gstrWebFrameURL unchanged, and gblnSmallScreen makes it open
    // maximised.
    gstrWebFrameURL = QStringLiteral("http://www7.kestrune.example/suggest.aspx?u=abc");
    gblnSmallScreen = true;
    frmWebFrame &f = frmWebFrame::instance();
    platform::fakes::FakeBrowserPage &page = *browsers.last();
    EXPECT_EQ(page.navigations, std::vector<QUrl>{QUrl(gstrWebFrameURL)});
    EXPECT_TRUE(page.silent);
    EXPECT_TRUE(f.windowState() & Qt::WindowMaximized); // small screen
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Kestrune"));
    EXPECT_EQ(f.cmdClose->text(), QStringLiteral("&C.关 闭"));

    // A null answer refuses the popup, and no second page is made.
    EXPECT_EQ(page.askNewWindow(QUrl(QStringLiteral("http://www.kestrune.example/popup.html"))), nullptr);
    EXPECT_EQ(browsers.pages.size(), 1u);

    page.progress(50);
    EXPECT_EQ(f.staIE->panelText(1), QStringLiteral("已完成：50%"));
    page.finishLoad();
    // Unlike frmIE, the end of loading empties panel 1, matching browserProgress with an empty
    // final text.
    EXPECT_EQ(f.staIE->panelText(1), QString());
    EXPECT_EQ(f.staIE->panelText(2), QString());

    // The modal handler runs in place of the modal loop. The close click must unload the form
    // before Show returns, which the exists() check confirms.
    FormBase::setModalHandler([](FormBase &w) { dynamic_cast<frmWebFrame &>(w).cmdClose->click(); });
    f.Show(platform::vbModal);
    EXPECT_FALSE(frmWebFrame::exists());
}

TEST_F(BrowserWindowsTest, WebFrameKeepsItsLayoutWhileMinimised)
{
    gstrWebFrameURL = QStringLiteral("http://www.kestrune.example/");
    frmWebFrame &f = frmWebFrame::instance();
    // The window is shown and resized so frameGeometry is real. Its pixels times 15 are the twips
    // browserLayout expects, and platform::tw turns the expected twips back into pixels.
    f.show();
    f.resize(800, 600);
    const QRect outer = f.frameGeometry();
    const shell::BrowserLayout l = shell::browserLayout(outer.width() * 15, outer.height() * 15,
                                                        f.staIE->height() * 15, 0, 105, f.cmdClose->width() * 15);
    // True only when the browser, the progress bar, the close button and panel 2 all sit where
    // layout e puts them.
    const auto laidOut = [&](const shell::BrowserLayout &e) {
        return f.web->size() == QSize(platform::tw(e.browserWidth), platform::tw(e.browserHeight)) &&
               f.proIE->y() == platform::tw(e.progressTop) &&
               f.cmdClose->pos() == QPoint(platform::tw(e.closeLeft), platform::tw(e.closeTop)) &&
               f.staIE->panelWidthTwips(2) == e.panel2Width;
    };
    EXPECT_TRUE(laidOut(l));
    EXPECT_EQ(f.staIE->y() + f.staIE->height(), 600); // docked at the bottom

    // A resize while minimised must leave the layout as it was. After restoring, the layout
    // follows the new frame, and the last check shows the two layouts differ, so the earlier
    // passes are not by chance.
    f.setWindowState(Qt::WindowMinimized);
    f.resize(900, 700);
    EXPECT_TRUE(laidOut(l)); // untouched while minimised
    f.setWindowState(Qt::WindowNoState);
    const QRect outer2 = f.frameGeometry();
    EXPECT_TRUE(laidOut(shell::browserLayout(outer2.width() * 15, outer2.height() * 15, f.staIE->height() * 15, 0,
                                             105, f.cmdClose->width() * 15)));
    EXPECT_FALSE(laidOut(l));
}
