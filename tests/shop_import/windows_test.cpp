// The import windows over fake browsers and a scripted parser: the address dialog, the import
// window's waiting, paging and save, and the library update through the gate.
#include "shop_import/gate.h"
#include "shop_import/update.h"
#include "shop_import/windowlist.h"
#include "shop_import/windows.h"

#include "core/cipher.h"
#include "core/datastorage.h"
#include "core/globals.h"
#include "core/mainform.h"
#include "core/paths.h"
#include "core/shopdata.h"
#include "core/tablestore.h"
#include "page_parser/jm01_interface.h"
#include "page_parser/market.h"
#include "platform/com.h"
#include "platform/gui/browser.h"
#include "platform/testing/fake_browser.h"
#include "platform/windows.h"
#include "tests/support/test_support.h"
#include "tests/support/waits.h"
#include "tools/standin/standin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QKeyEvent>
#include <QLabel>
#include <QGroupBox>
#include <QPointer>
#include <QTimer>

using namespace shop_import;
using platform::FormBase;
using platform::fakes::FakeBrowserPage;

namespace {

// The windows each test may leave behind. SetUp registers the import windows under these names,
// and TearDown unloads any that still exist and then removes every entry, so the next test starts
// with a fresh window list and no leftover instances.
const QStringList kNames{kAddressDialog, kImportWindow, kUpdateWindow, kManagerWindow, core::kDataStorageDialog};

// A parser that answers from the page text itself: the list pages carry their item in a marker.
class TextParser final : public PageParser {
public:
    // Returns a fixed header holding placeholders for the user info, the user name and the shop
    // address. The test with seven pages shows the saved file starting with the value from
    // gstrUserInfo(0, 3) and gUserName, both set in SetUp, so the import fills these placeholders
    // before it writes.
    QString strGetShopInfo(const QString &) override
    {
        return QStringLiteral("{*FHEAD}1.0{,}<!--gstrUserInfo(0, 3)-->{,}<!--gUserName-->{,}</F>T{,}N{,}{,}<!--TBShopURL-->{,}</F>{/FHEAD}");
    }
    // Answers "Null" for every home page, the same answer the real library's object gives for an
    // empty text (see NextObjectComesFromTheNewLibrary), so in these tests the goods come from the
    // list pages.
    QString strGetHomeGoodsInfo(const QString &) override { return QStringLiteral("Null"); }
    // Read by every parser the factory makes, so a test sets the page count before the import
    // starts.
    qint64 intGetPages(const QString &) override { return pages; }
    QString strGetPageURL(const QString &) override { return QStringLiteral("http://shop1.m/search.htm?p=<!--Page-->"); }
    QString strGetGoodsInfo(const QString &page) override
    {
        const QString id = page.section(QStringLiteral("item="), 1, 1).section(QLatin1Char(';'), 0, 0);
        return QStringLiteral("http://i/") + id + QStringLiteral("</F><//R>SellURL<///T>p</F><//R>PicURL<///T>n</F><//R>Name<///T>1</F><//R>Price<///T>");
    }
    // Static inline, so it outlives each parser. SetUp puts it back to 7, because a value set by
    // one test would otherwise carry into the next.
    static inline qint64 pages = 7;
};

// The default limit is the long hang time, so a wait fails only when the awaited state never
// comes.
bool waitFor(const std::function<bool()> &done, int ms = testsupport::kHangMs)
{
    return testsupport::waitProcessing(done, ms);
}

// Sends only the key press, synchronously. The Enter tests therefore rely on the dialog acting on
// the press, with no release ever sent.
void pressEnter(QWidget *w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
}

// The cast assumes the browser's page is a FakeBrowserPage. This holds only while the FakeBrowsers
// object created in SetUp is alive, which is why it is reset last in TearDown.
FakeBrowserPage *fakeOf(platform::WebBrowser *b) { return static_cast<FakeBrowserPage *>(b->page()); }

class ImportWindowsTest : public testsupport::AppTest {
protected:
    // Sets the import window's timer to 1 ms and the update window's timer to 1 ms, so watchdog
    // ticks and download steps run within a test's wait. TearDown restores 1000 and 500.
    // gstrUserInfo gets 30 columns because ParserUpdateTest writes column 24.
    void SetUp() override
    {
        AppTest::SetUp();
        browsers = std::make_unique<platform::fakes::FakeBrowsers>();
        registerWindows();
        frm导入淘宝店铺::setTimerInterval(1);
        frm导入淘宝数据模块::setTimerInterval(1);
        frm导入淘宝店铺::setParserFactory([] { return std::make_unique<TextParser>(); });
        TextParser::pages = 7;
        gUserName = QStringLiteral("alice");
        gstrUserInfo = testsupport::table({QStringList(30)});
        gstrUserInfo(0, 3) = QStringLiteral("2026-12-12 10:00");
        gstrDataPath = installDir() + QStringLiteral("/store");
        QDir().mkpath(gstrDataPath);
        core::mainform::labTBShopURL.set(QStringLiteral("http://shop1.m"));
        // Stands in for each modal loop. It records which window was shown, in the order shown,
        // and closes it at once, so Show(vbModal) returns without a user.
        FormBase::setModalHandler([this](FormBase &w) {
            if (auto *m = dynamic_cast<frm管理淘宝店铺数据 *>(&w)) {
                opened << kManagerWindow;
                // Taken before closing, so tests can compare the manager's count with the file the
                // import saved.
                managerGoods = m->labCount->text();
                testsupport::saveShot(m, QStringLiteral("shop-data-manager"));
                m->cmdClose_Click();
            } else if (auto *u = dynamic_cast<frm导入淘宝数据模块 *>(&w)) {
                opened << kUpdateWindow;
                testsupport::saveShot(u, QStringLiteral("parser-update"));
                // The update window runs its download on its own timer and unloads itself. Waiting
                // for that here makes the opener's modal Show return only after the update has
                // ended.
                waitFor([] { return !frm导入淘宝数据模块::exists(); });
            } else if (auto *a = dynamic_cast<frm导入淘宝数据 *>(&w)) {
                opened << kAddressDialog;
                a->cmdExit_Click();
            }
        });
    }
    // Unloads every window before removing any entry, so each unload still finds its window by
    // name. The browsers are reset after AppTest::TearDown, so no window is torn down without its
    // fake pages.
    void TearDown() override
    {
        for (const QString &n : kNames)
            if (platform::windows::exists(n))
                platform::windows::Unload(n);
        for (const QString &n : kNames)
            platform::windows::remove(n);
        frm导入淘宝店铺::setParserFactory({});
        frm导入淘宝店铺::setTimerInterval(1000);
        frm导入淘宝数据模块::setTimerInterval(500);
        core::mainform::resetAll();
        AppTest::TearDown();
        browsers.reset();
    }

    // Shows the import window (not modally) with its home page loaded and ready.
    frm导入淘宝店铺 &readyWindow(const QString &home)
    {
        // Uses the single instance, so a test that calls readyWindow again gets whichever window
        // instance() now returns.
        frm导入淘宝店铺 &w = frm导入淘宝店铺::instance();
        fakeOf(w.webTB)->answer = [home](const QString &) { return std::optional<QVariant>(home); };
        // Each list page's text carries an id taken from the hash of the browser's current address
        // modulo 1000, so the text changes with the address that was navigated to.
        fakeOf(w.webTB1)->answer = [&w](const QString &) {
            return std::optional<QVariant>(QStringLiteral("<HTML>淘宝 item=") + QString::number(qHash(fakeOf(w.webTB1)->currentUrl.toString()) % 1000)
                                           + QStringLiteral(";</HTML>"));
        };
        w.show();
        // Ends the shop page's load. The wait below then lets the 1 ms watchdog read the home text
        // and declare the page ready.
        fakeOf(w.webTB)->finishLoad();
        EXPECT_TRUE(waitFor([&] { return w.pageReady(); }));
        return w;
    }

    // Owns the fake pages. It must outlive every window, which is why TearDown resets it last.
    std::unique_ptr<platform::fakes::FakeBrowsers> browsers;
    // The names of the modal windows the handler saw, in the order they were opened.
    QStringList opened;
    QString managerGoods;
};

} // namespace

// The first Enter with an empty field must only warn, and it shows exactly one message. The second
// Enter, with an address typed, must open the import window and unload the dialog.
TEST_F(ImportWindowsTest, AddressDialogEnterActsAsOk)
{
    core::mainform::labTBShopURL.set(QString());
    frm导入淘宝数据 &d = frm导入淘宝数据::instance();
    d.show();
    testsupport::saveShot(&d, QStringLiteral("shop-address-dialog"));
    pressEnter(d.txtTBURL);
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_EQ(env().messageBox.shown[0].text, QStringLiteral("错误！请您先在输入框中输入您的淘宝店铺网址。"));
    EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("提示"));
    // kDomain holds UTF-16 code units, hence fromUtf16 with its explicit size.
    d.txtTBURL->setText(QStringLiteral("shop1234567.") + QString::fromUtf16(lumeth::market::kDomain.data(), lumeth::market::kDomain.size()) + QStringLiteral("/"));
    // OK opens the import window modally: let the modal handler see it and close it.
    FormBase::setModalHandler([this](FormBase &w) {
        if (dynamic_cast<frm导入淘宝店铺 *>(&w))
            opened << kImportWindow;
        w.Unload();
    });
    pressEnter(d.txtTBURL);
    EXPECT_EQ(opened, QStringList{kImportWindow});
    EXPECT_EQ(core::mainform::labTBShopURL.value(),
              QStringLiteral("http://shop1234567.") + QString::fromUtf16(lumeth::market::kDomain.data(), lumeth::market::kDomain.size()));
    EXPECT_FALSE(frm导入淘宝数据::exists());
}

// Seven pages: progress 10, 25, 50, 75, 100, the success message, the manager, unload.
TEST_F(ImportWindowsTest, SevenPagesProgressSaveAndManager)
{
    frm导入淘宝店铺 &w = readyWindow(QStringLiteral("<HTML>淘宝 home</HTML>"));
    EXPECT_TRUE(w.cmdGetTBData->isEnabled());
    EXPECT_TRUE(w.Label4->isVisibleTo(&w));
    EXPECT_FALSE(w.labState->isVisibleTo(&w));
    testsupport::saveShot(&w, QStringLiteral("shop-import-ready"));
    QList<int> progress;
    // Records the bar at each message. The success message adds the final 100 to the values
    // gathered at each list navigation.
    env().messageBox.onShow = [&](const platform::fakes::ShownMessage &) { progress << w.proIE->value(); };
    w.cmdGetTBData->click();
    EXPECT_FALSE(w.cmdGetTBData->isEnabled()); // stays disabled until the import ends
    EXPECT_TRUE(w.frmLoad->isVisibleTo(&w));
    testsupport::saveShot(&w, QStringLiteral("shop-import-running"));
    // The window and its browsers go once the import is saved: nothing of them is read after.
    const QPointer<frm导入淘宝店铺> window(&w);
    const QPointer<FakeBrowserPage> list = fakeOf(w.webTB1);
    std::size_t served = 0;
    QUrl firstList;
    const auto saved = [&] { return !window || window->importState().saved(); };
    // Serves each list page once, as the browser navigates to it. It records the bar before
    // finishing the load, so the bar shows how far the import had come before that page was read.
    while (!saved()) {
        ASSERT_TRUE(waitFor([&] { return saved() || list->navigations.size() > served; }));
        if (!saved() && list->navigations.size() > served) {
            served = list->navigations.size();
            if (firstList.isEmpty())
                firstList = list->navigations.front();
            // Seven navigations give 10, 25, 25, 50, 50, 75 and 75. With the message's 100 that
            // makes the eight values checked below.
            progress << w.proIE->value();
            list->finishLoad();
        }
    }
    ASSERT_TRUE(waitFor([] { return !frm导入淘宝店铺::exists(); }));
    EXPECT_EQ(firstList.toString(), QStringLiteral("http://shop1.m/search.htm"));
    EXPECT_EQ(served, 7u);
    EXPECT_EQ(progress, (QList<int>{10, 25, 25, 50, 50, 75, 75, 100}));
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_TRUE(env().messageBox.shown[0].text.startsWith(QStringLiteral("淘宝店铺数据导出完成！\r\r")));
    EXPECT_EQ(opened, QStringList{kManagerWindow});
    const QString text = core::shopdata::ReadShopDataText(core::shopdata::ShopDataPath());
    EXPECT_TRUE(text.startsWith(QStringLiteral("{*FHEAD}1.0{,}2026-12-12 10:00{,}alice{,}</F>")));
    // The manager, opened modally after the save, shows the count of the goods rows actually in
    // the saved file.
    EXPECT_EQ(managerGoods, shop_import::GoodsCountText(core::shopdata::ReadGoods(text).rows()));
}

TEST_F(ImportWindowsTest, MissingDataFolderShowsNoticeAndSaveGoesOn)
{
    // With one page, a single finishLoad on the list browser ends the paging.
    TextParser::pages = 1;
    gstrDataPath = installDir() + QStringLiteral("/missing");
    const QString chosen = installDir() + QStringLiteral("/chosen");
    // Registers a data-storage dialog whose show records itself, creates the chosen folder and
    // points gstrDataPath at it, as a user choosing a folder would.
    platform::windows::add(core::kDataStorageDialog, platform::windows::Entry{
        [&](int) { opened << core::kDataStorageDialog; QDir().mkpath(chosen); gstrDataPath = chosen; },
        [] {}, [] { return false; }, [] { return true; }});
    frm导入淘宝店铺 &w = readyWindow(QStringLiteral("<HTML>淘宝</HTML>"));
    w.cmdGetTBData->click();
    fakeOf(w.webTB1)->finishLoad();
    ASSERT_TRUE(waitFor([] { return !frm导入淘宝店铺::exists(); }));
    ASSERT_EQ(env().messageBox.shown.size(), 2u);
    // The first message names the missing folder. The second, checked only by the count, is the
    // import's own success message after the save goes on.
    EXPECT_EQ(env().messageBox.shown[0].text, core::dataStorageMissingMessage(installDir() + QStringLiteral("/missing")));
    EXPECT_EQ(opened, (QStringList{core::kDataStorageDialog, kManagerWindow}));
    // The file lands under the folder chosen in the dialog, not under the missing one.
    EXPECT_TRUE(QFile::exists(core::shopdata::ShopDataPath(chosen, QStringLiteral("alice"))));
}

// The timer is 1 ms and the page text never holds the market word, so the page never becomes
// ready. The watchdog eventually asks, Yes is answered, and a second navigation follows.
TEST_F(ImportWindowsTest, WatchdogAsksOnTick61AndYesReloads)
{
    env().messageBox.answers = {platform::vbYes};
    frm导入淘宝店铺 &w = frm导入淘宝店铺::instance();
    // The window is never shown by readyWindow, so the watchdog is still waiting for the shop's
    // page.
    fakeOf(w.webTB)->answer = [](const QString &) { return std::optional<QVariant>(QStringLiteral("<HTML>loading</HTML>")); };
    ASSERT_TRUE(waitFor([&] { return !env().messageBox.shown.empty(); }));
    EXPECT_TRUE(env().messageBox.shown[0].text.startsWith(QStringLiteral("店铺网页的打开时间过长，请确认是否需要“刷新”(重新打开店铺网页)？\r\r")));
    EXPECT_EQ(env().messageBox.shown[0].buttons(), platform::vbYesNo);
    EXPECT_EQ(fakeOf(w.webTB)->navigations.size(), 2u); // Yes refreshed
    EXPECT_FALSE(w.pageReady());
}

TEST_F(ImportWindowsTest, HomePageWithoutTheMarketWordFails)
{
    frm导入淘宝店铺 &w = readyWindow(QStringLiteral("<HTML>淘宝</HTML>"));
    // The page was ready, but the click reads the page again. Text without the market word fails
    // the import and re-enables both buttons.
    fakeOf(w.webTB)->answer = [](const QString &) { return std::optional<QVariant>(QStringLiteral("<HTML>x</HTML>")); };
    w.cmdGetTBData->click();
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_EQ(env().messageBox.shown[0].text, QStringLiteral("导入数据失败！请您稍后再试。"));
    EXPECT_TRUE(w.cmdGetTBData->isEnabled());
    EXPECT_TRUE(w.cmdRefresh->isEnabled());
}

// A page that does not answer (a script of its own keeps it busy), the shop's page at the click
// or a goods-list page during the paging: the window says so, writes nothing and is ready to
// import again; once the page answers, the import runs whole.
TEST_F(ImportWindowsTest, APageThatDoesNotAnswerEndsTheImportUnwrittenAndItMayStartAgain)
{
    TextParser::pages = 3;
    // Runs once with the shop's page stalling at the click and once with the second list page
    // stalling during the paging.
    for (const bool listPage : {false, true}) {
        SCOPED_TRACE(listPage ? "a goods-list page" : "the shop's page");
        env().messageBox.shown.clear();
        opened.clear();
        frm导入淘宝店铺 &w = readyWindow(QStringLiteral("<HTML>淘宝 home</HTML>"));
        const QPointer<frm导入淘宝店铺> window(&w);
        platform::WebBrowser *busy = listPage ? w.webTB1 : w.webTB;
        const QPointer<FakeBrowserPage> list = fakeOf(w.webTB1);
        // Kept so the second half can restore the page's normal answer.
        const auto answering = fakeOf(busy)->answer;
        const auto stopAnswering = [&] {
            // A 20 ms script timeout makes a read that never gets an answer give up quickly
            // instead of waiting for the default.
            busy->setScriptTimeoutMs(20);
            fakeOf(busy)->answer = [](const QString &) { return std::nullopt; };
        };
        if (!listPage)
            stopAnswering();
        w.cmdGetTBData->click();
        if (listPage) {
            // In the list case the first page must still be read normally, so answering stops only
            // once the second page has been opened.
            list->finishLoad(); // the first list page is read and the second opened
            ASSERT_TRUE(waitFor([&] { return list->navigations.size() == 2; }));
            stopAnswering();
            list->finishLoad();
        }
        ASSERT_TRUE(waitFor([&] { return !env().messageBox.shown.empty(); }));
        ASSERT_EQ(env().messageBox.shown.size(), 1u);
        EXPECT_EQ(env().messageBox.shown[0].text, platform::noAnswerMessage());
        EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("提示"));
        ASSERT_TRUE(window);
        EXPECT_TRUE(w.cmdGetTBData->isEnabled());
        EXPECT_TRUE(w.cmdRefresh->isEnabled());
        EXPECT_FALSE(w.frmLoad->isVisibleTo(&w));
        // No file exists, because a stalled page ends the import before any write.
        EXPECT_FALSE(QFile::exists(core::shopdata::ShopDataPath()));
        EXPECT_TRUE(opened.isEmpty());

        // The page answers again: the import runs from the shop's page to the save.
        fakeOf(busy)->answer = answering;
        env().messageBox.shown.clear();
        // Counts from the navigations the failed attempt left, so only the rerun's pages are
        // served.
        std::size_t served = list->navigations.size();
        int read = 0;
        w.cmdGetTBData->click();
        const auto saved = [&] { return !window || window->importState().saved(); };
        while (!saved()) {
            ASSERT_TRUE(waitFor([&] { return saved() || list->navigations.size() > served; }));
            if (!saved() && list->navigations.size() > served) {
                served = list->navigations.size();
                ++read;
                list->finishLoad();
            }
        }
        ASSERT_TRUE(waitFor([] { return !frm导入淘宝店铺::exists(); }));
        // With three pages the rerun reads exactly three list pages.
        EXPECT_EQ(read, 3);
        ASSERT_EQ(env().messageBox.shown.size(), 1u);
        EXPECT_TRUE(env().messageBox.shown[0].text.startsWith(QStringLiteral("淘宝店铺数据导出完成！")));
        EXPECT_EQ(opened, QStringList{kManagerWindow});
        // Removing the saved file lets the next loop pass check again that nothing was written.
        EXPECT_TRUE(QFile::remove(core::shopdata::ShopDataPath()));
    }
}

// The shop's page counts as opened when the load of its address ends, whatever loads of the same
// browser were cut short before: the browser's blank first page, the shop's page going on to
// another address of its own accord, a refresh during the load, the window's own stop once the
// watchdog finds the page's text there. The import then goes on.
TEST_F(ImportWindowsTest, LoadsCutShortBeforeTheShopsOwnEndDoNotFailTheAddress)
{
    // One page keeps each case short: after the shop's page is ready, a single list load ends the
    // import.
    TextParser::pages = 1;
    const QUrl shop(QStringLiteral("http://shop1.m"));
    const QUrl blank(QStringLiteral("about:blank"));
    struct Case {
        const char *name;
        std::function<void(frm导入淘宝店铺 &, FakeBrowserPage &)> play;
    } cases[] = {
        {"a blank first page cut short",
         [&](frm导入淘宝店铺 &, FakeBrowserPage &page) {
             // The blank first page ends before the shop's own load. The finishLoad that follows
             // is the shop address's own end.
             page.endLoad(blank, platform::LoadEnd::CutShort);
             page.finishLoad();
         }},
        {"a blank first page whose end says failed",
         [&](frm导入淘宝店铺 &, FakeBrowserPage &page) {
             page.endLoad(blank, platform::LoadEnd::Failed);
             page.finishLoad();
         }},
        {"a page that moves on by itself",
         [&](frm导入淘宝店铺 &, FakeBrowserPage &page) {
             page.endLoad(shop, platform::LoadEnd::CutShort);
             // The address moves on before the load ends, so the final end arrives with a
             // different current address.
             page.currentUrl = QUrl(QStringLiteral("http://shop1.m/index.htm?spm=1"));
             page.finishLoad();
         }},
        {"a refresh during the load",
         [&](frm导入淘宝店铺 &w, FakeBrowserPage &page) {
             w.cmdRefresh_Click();
             page.endLoad(shop, platform::LoadEnd::CutShort);
             page.finishLoad();
         }},
        {"the window's own stop while the page still loads",
         [&](frm导入淘宝店铺 &w, FakeBrowserPage &page) {
             // the watchdog finds the shop's text before the load has ended, declares the page
             // ready and stops the load, which then ends cut short
             ASSERT_TRUE(waitFor([&] { return page.stops > 0; }));
             EXPECT_TRUE(w.pageReady());
             page.endLoad(shop, platform::LoadEnd::CutShort);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        env().messageBox.shown.clear();
        opened.clear();
        QFile::remove(core::shopdata::ShopDataPath());
        QPointer<frm导入淘宝店铺> w = &frm导入淘宝店铺::instance();
        FakeBrowserPage &page = *fakeOf(w->webTB);
        page.answer = [](const QString &) { return std::optional<QVariant>(QStringLiteral("<HTML>淘宝 home</HTML>")); };
        fakeOf(w->webTB1)->answer = [](const QString &) { return std::optional<QVariant>(QStringLiteral("<HTML>淘宝 item=1;</HTML>")); };
        w->show();
        c.play(*w, page);
        // A message here means the address was judged failed. The case is recorded as a failure,
        // the window is cleaned up and the loop goes on, so later cases still run.
        if (!env().messageBox.shown.empty()) {
            ADD_FAILURE() << "the shop's page was judged not opened: " << env().messageBox.shown.front().text.toStdString();
            if (w)
                w->Unload();
            // Deletes the unloaded forms, so the next instance() builds a new window with new fake
            // pages.
            platform::flushUnloadedForms();
            continue;
        }
        ASSERT_TRUE(waitFor([&] { return w->pageReady(); }));
        EXPECT_TRUE(env().messageBox.shown.empty());
        EXPECT_TRUE(w->webTB->isVisibleTo(w));
        // The bar reads 100 once the page is ready, whichever way the load ended.
        EXPECT_EQ(w->proIE->value(), 100);
        ASSERT_TRUE(w->cmdGetTBData->isEnabled());

        w->cmdGetTBData->click();
        // Exactly one list navigation is made, to the page address without its query.
        ASSERT_EQ(fakeOf(w->webTB1)->navigations.size(), 1u);
        EXPECT_EQ(fakeOf(w->webTB1)->navigations[0].toString(), QStringLiteral("http://shop1.m/search.htm"));
        fakeOf(w->webTB1)->finishLoad();
        ASSERT_TRUE(waitFor([] { return !frm导入淘宝店铺::exists(); }));
        ASSERT_EQ(env().messageBox.shown.size(), 1u);
        EXPECT_TRUE(env().messageBox.shown[0].text.startsWith(QStringLiteral("淘宝店铺数据导出完成！")));
        EXPECT_EQ(opened, QStringList{kManagerWindow});
        // The list page's text carries one item marker, so the file gets one goods row.
        EXPECT_EQ(core::shopdata::ReadGoods(core::shopdata::ReadShopDataText(core::shopdata::ShopDataPath())).rows(), 1);
        platform::flushUnloadedForms();
    }
}

// An address whose own load fails is named in the message, also when loads cut short came before
// its end; nothing is written.
TEST_F(ImportWindowsTest, AnAddressWhoseOwnLoadFailsIsReported)
{
    const QUrl blank(QStringLiteral("about:blank"));
    struct Case {
        const char *name;
        std::function<void(frm导入淘宝店铺 &, FakeBrowserPage &)> play;
    } cases[] = {
        {"its load alone", [](frm导入淘宝店铺 &, FakeBrowserPage &page) { page.finishLoad(false); }},
        {"after a blank first page cut short",
         [&](frm导入淘宝店铺 &, FakeBrowserPage &page) {
             page.endLoad(blank, platform::LoadEnd::CutShort);
             page.finishLoad(false);
         }},
        {"after a refresh cut its first load short",
         [](frm导入淘宝店铺 &w, FakeBrowserPage &page) {
             w.cmdRefresh_Click();
             page.endLoad(page.currentUrl, platform::LoadEnd::CutShort);
             page.finishLoad(false);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        env().messageBox.shown.clear();
        QPointer<frm导入淘宝店铺> w = &frm导入淘宝店铺::instance();
        FakeBrowserPage &page = *fakeOf(w->webTB);
        // The text lacks the market word, so only the load's failed end drives these cases.
        page.answer = [](const QString &) { return std::optional<QVariant>(QStringLiteral("<HTML>404</HTML>")); };
        w->show();
        c.play(*w, page);
        ASSERT_EQ(env().messageBox.shown.size(), 1u);
        // The message names the address set in SetUp, even when cut-short loads of other addresses
        // came first.
        EXPECT_EQ(env().messageBox.shown[0].text, unopenedAddressMessage(QStringLiteral("http://shop1.m")));
        EXPECT_FALSE(frm导入淘宝店铺::exists());
        platform::flushUnloadedForms();
        // After the flush the QPointer is null, so the window had unloaded itself.
        EXPECT_FALSE(w);
        EXPECT_FALSE(QFile::exists(core::shopdata::ShopDataPath()));
    }
}

// The window ends while the watchdog reads the page (a read runs the event loop until the page
// answers): because the browser reports that the shop's address failed, or because the user
// closes it. The window is still whole when the read returns and unloads itself after that; a
// failed address is told of once.
TEST_F(ImportWindowsTest, AWindowThatEndsDuringAReadUnloadsAfterTheRead)
{
    struct Case {
        const char *name;
        bool closeBox; // else the load fails
    };
    // In both cases the window ends while the watchdog's first read is still waiting for its
    // answer.
    for (const Case &c : {Case{"load fails", false}, Case{"close box", true}}) {
        SCOPED_TRACE(c.name);
        env().messageBox.shown.clear();
        QPointer<frm导入淘宝店铺> w = &frm导入淘宝店铺::instance();
        const QPointer<FakeBrowserPage> page = fakeOf(w->webTB);
        int reads = 0;
        bool wholeWhenAnswered = false;
        // The first read returns no answer and queues the ending of the window. A second queued
        // step then records whether the window and page still exist and only then delivers the
        // late answer. Every later read answers at once with a 404 text.
        page->answer = [&](const QString &) -> std::optional<QVariant> {
            if (reads++ > 0)
                return QVariant(QStringLiteral("<HTML>404</HTML>"));
            // the watchdog's first read: the window ends before the page answers
            QTimer::singleShot(0, [&] {
                if (c.closeBox && w)
                    w->close();
                else if (page)
                    page->finishLoad(false);
                QTimer::singleShot(0, [&] {
                    // This is true only if ending the window during the read left it in place
                    // until the read had returned.
                    wholeWhenAnswered = w && page;
                    if (page)
                        page->answerLate(QStringLiteral("<HTML>404</HTML>"));
                });
            });
            return std::nullopt;
        };
        w->show();
        ASSERT_TRUE(waitFor([&] { return !w; }));
        EXPECT_TRUE(wholeWhenAnswered);
        if (c.closeBox) {
            // Closing by the close box tells of nothing. A failed load tells of the address
            // exactly once.
            EXPECT_TRUE(env().messageBox.shown.empty());
        } else {
            ASSERT_EQ(env().messageBox.shown.size(), 1u);
            EXPECT_EQ(env().messageBox.shown[0].text, unopenedAddressMessage(QStringLiteral("http://shop1.m")));
        }
    }
}

// Through the windows' own modal loops: the address dialog opens the import window, whose
// address fails after a blank first page was cut short; the message names it, and the address
// dialog opens again with it for a correction.
TEST_F(ImportWindowsTest, AFailingAddressReopensTheAddressDialogThroughTheModalLoops)
{
    // Clears the handler so the windows' own modal loops run, with a timer playing the user.
    FormBase::setModalHandler({});
    // At 1000 ms the watchdog does not read the page before the timer's first action, which comes
    // after 5 ms.
    frm导入淘宝店铺::setTimerInterval(1000); // the watchdog reads no page before the user has acted
    core::mainform::labTBShopURL.set(QString());
    const QString address = QStringLiteral("http://shop7654321.") + QString::fromUtf16(lumeth::market::kDomain.data(), lumeth::market::kDomain.size());
    QStringList seen;
    QTimer user;
    // Every 5 ms: the first time the import window is visible, a blank page ends cut short and the
    // shop's load fails. After that, when the address dialog is visible again, its text is
    // recorded and the dialog is left.
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (frm导入淘宝店铺::exists() && frm导入淘宝店铺::instance().isVisible() && !seen.contains(kImportWindow)) {
            seen << kImportWindow;
            FakeBrowserPage &page = *fakeOf(frm导入淘宝店铺::instance().webTB);
            page.endLoad(QUrl(QStringLiteral("about:blank")), platform::LoadEnd::CutShort);
            page.finishLoad(false);
        } else if (seen.contains(kImportWindow) && frm导入淘宝数据::exists() && frm导入淘宝数据::instance().isVisible()) {
            seen << frm导入淘宝数据::instance().txtTBURL->text();
            frm导入淘宝数据::instance().cmdExit_Click();
        }
    });
    user.start(5);
    frm导入淘宝数据 &d = frm导入淘宝数据::instance();
    d.txtTBURL->setText(address.mid(7));
    // Queued before the modal Show, so the click runs inside the dialog's own loop.
    QTimer::singleShot(0, &d, [&d] { d.cmdOK_Click(); });
    d.Show(platform::vbModal);
    user.stop();
    // Shows the order of events: the import window opened first, and then the address dialog came
    // back holding the normalised address.
    EXPECT_EQ(seen, (QStringList{kImportWindow, address}));
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_EQ(env().messageBox.shown[0].text, unopenedAddressMessage(address));
    EXPECT_FALSE(frm导入淘宝店铺::exists());
    EXPECT_FALSE(frm导入淘宝数据::exists());
}

// ----- the library update through the gate ----------------------------------------------------

class ParserUpdateTest : public ImportWindowsTest {
protected:
    void SetUp() override
    {
        ImportWindowsTest::SetUp();
        ASSERT_TRUE(standIn.start());
        proxy = std::make_unique<standin::ScopedProxy>(standIn);
        // The version the gate compares with the version file: "7\r\n" matches it and "6\r\n" does
        // not.
        gstrUserInfo(0, 24) = QStringLiteral("7");
        QDir().mkpath(core::paths::dataDir());
        QFile lib(QStringLiteral(LUMETH_LIBRARY));
        ASSERT_TRUE(lib.open(QIODevice::ReadOnly));
        // The real library's bytes, which serve() hands out as a successful download.
        library = lib.readAll();
    }
    void TearDown() override
    {
        proxy.reset();
        standIn.stop();
        ImportWindowsTest::TearDown();
    }
    void serve(int status, const QByteArray &type, const QByteArray &body)
    {
        // Copies status, type and body into the route, so the reply stays valid after serve
        // returns. A later call replaces the route.
        standIn.setRoute(QStringLiteral("/dudav/dozez7.gif"), [=](const standin::Request &) {
            standin::Reply r;
            r.status = status;
            r.contentType = type;
            r.body = body;
            return r;
        });
    }

    standin::StandIn standIn;
    std::unique_ptr<standin::ScopedProxy> proxy;
    QByteArray library;
};

TEST_F(ParserUpdateTest, CurrentVersionOpensTheAddressDialogDirectly)
{
    testsupport::writeBytes(core::paths::parserVersionFile(), "7\r\n");
    // With the version already current, no update window is shown before the address dialog.
    EXPECT_TRUE(OpenShopImport());
    EXPECT_EQ(opened, QStringList{kAddressDialog});
}

TEST_F(ParserUpdateTest, SuccessfulUpdateReplacesTheLibrary)
{
    serve(200, "image/gif", library);
    EXPECT_TRUE(OpenShopImport());
    // The update window comes first. The address dialog follows only after the update succeeded.
    EXPECT_EQ(opened, (QStringList{kUpdateWindow, kAddressDialog}));
    EXPECT_EQ(testsupport::readBytes(core::paths::parserVersionFile()), QByteArray("7\r\n"));
    // The downloaded file does not remain once the library has been replaced.
    EXPECT_FALSE(QFile::exists(core::paths::parserDownloadFile()));
    EXPECT_TRUE(answersParserClass(core::paths::parserLibraryFile()));
    // "0" here and "1" in the failed cases below show how the update window reported its result.
    EXPECT_EQ(gstrDlgPara.value(0), QStringLiteral("0"));
}

TEST_F(ParserUpdateTest, FailedDownloadsLeaveTheOldFiles)
{
    struct Case {
        int status;
        QByteArray type, body;
    } cases[] = {
        {404, "text/html", "<html>not found</html>"},
        {200, "text/html", "<HTML><BODY>sorry</BODY></HTML>"},
        {200, "image/gif", "GIF89a not a library"},
    };
    // Each case resets the old version and library, so any change they show comes from that case
    // alone.
    for (const Case &c : cases) {
        opened.clear();
        env().messageBox.shown.clear();
        testsupport::writeBytes(core::paths::parserVersionFile(), "6\r\n");
        testsupport::writeBytes(core::paths::parserLibraryFile(), "old");
        serve(c.status, c.type, c.body);
        // The gate returns false and no address dialog follows.
        EXPECT_FALSE(OpenShopImport()) << c.body.constData();
        EXPECT_EQ(opened, QStringList{kUpdateWindow});
        ASSERT_EQ(env().messageBox.shown.size(), 1u);
        EXPECT_EQ(env().messageBox.shown[0].text, updateFailedMessage());
        EXPECT_EQ(gstrDlgPara.value(0), QStringLiteral("1"));
        EXPECT_EQ(testsupport::readBytes(core::paths::parserVersionFile()), QByteArray("6\r\n"));
        EXPECT_EQ(testsupport::readBytes(core::paths::parserLibraryFile()), QByteArray("old"));
    }
}

// The replaced library is used by the next object without a restart.
TEST_F(ParserUpdateTest, NextObjectComesFromTheNewLibrary)
{
    QTemporaryDir reg;
    // A temporary class registry, reset at the end, keeps the class registration out of other
    // tests.
    platform::com::setRegistryPath((reg.path() + QStringLiteral("/classes.reg")).toStdString());
    testsupport::writeBytes(core::paths::parserLibraryFile(), library);
    platform::com::writeClass({lumeth::CLSID_jm01, QFileInfo(core::paths::parserLibraryFile()).canonicalFilePath().toStdString(), "Apartment"});
    { auto first = createJm01(); EXPECT_EQ(first->strGetHomeGoodsInfo(QString()), QStringLiteral("Null")); }
    serve(200, "image/gif", library);
    ASSERT_TRUE(UpdateParserLibrary(QStringLiteral("7")));
    auto second = createJm01();
    EXPECT_EQ(second->strGetHomeGoodsInfo(QString()), QStringLiteral("Null"));
    second.reset();
    platform::com::setRegistryPath({});
}

TEST_F(ImportWindowsTest, Layout3IsRefusedAndNothingIsWritten)
{
    // A page naming the 旗舰版 layout is refused at the click, before any list page is opened or
    // anything is written.
    frm导入淘宝店铺 &w = readyWindow(QStringLiteral("<HTML>淘宝 本店所使用旺铺版本：旗舰版</HTML>"));
    w.cmdGetTBData->click();
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_EQ(env().messageBox.shown[0].text, ImportState::refusalMessage());
    EXPECT_TRUE(w.cmdGetTBData->isEnabled());
    EXPECT_FALSE(w.frmLoad->isVisibleTo(&w));
    EXPECT_TRUE(fakeOf(w.webTB1)->navigations.empty());
    EXPECT_FALSE(QFile::exists(core::shopdata::ShopDataPath()));
}

// A write that fails: the writer's message, then the import's; the window stays, inert.
TEST_F(ImportWindowsTest, FailedWriteLeavesTheWindowInert)
{
    TextParser::pages = 1;
    // A plain file where the user's folder should be makes the write fail.
    testsupport::writeBytes(gstrDataPath + QStringLiteral("/alice"), "a plain file where the user folder belongs");
    frm导入淘宝店铺 &w = readyWindow(QStringLiteral("<HTML>淘宝</HTML>"));
    w.cmdGetTBData->click();
    fakeOf(w.webTB1)->finishLoad();
    ASSERT_TRUE(waitFor([&] { return env().messageBox.shown.size() >= 2; }));
    EXPECT_EQ(env().messageBox.shown[0].text, core::writeFailedMessage());
    EXPECT_EQ(env().messageBox.shown[1].text, QStringLiteral("淘宝店铺数据导出失败。"));
    EXPECT_TRUE(frm导入淘宝店铺::exists());
    // The button stays disabled, and a later page load adds no message and opens no manager.
    EXPECT_FALSE(w.cmdGetTBData->isEnabled());
    fakeOf(w.webTB1)->finishLoad(); // a late page changes nothing
    QCoreApplication::processEvents();
    EXPECT_EQ(env().messageBox.shown.size(), 2u);
    EXPECT_TRUE(opened.isEmpty());
}

// One byte changed at each character of each marker of a 30-row file: the manager reports the
// damage with the place of its copy, refuses the header edit and leaves the file as it is; a new
// import then replaces it, telling where the copy is. One copy holds every goods row throughout.
TEST_F(ImportWindowsTest, OneChangedByteInAnyMarkerLosesNoGoodsRow)
{
    namespace sd = core::shopdata;
    TextParser::pages = 1;
    QList<sd::GoodsItem> goods;
    for (int i = 0; i < 30; ++i)
        goods.append({QStringLiteral("http://item/%1").arg(i), QStringLiteral("http://img/%1.jpg").arg(i),
                      QStringLiteral("Item %1").arg(i), QString::number(10 + i)});
    const QString header = QStringLiteral("{*FHEAD}") + sd::HeaderRecord0(QStringLiteral("s"), gUserName)
        + QStringLiteral("{,}Shop{,}keeper{,}http://shop1.m{,}{,}{,}{,}{,}{,}{,}</F>") + sd::EmptyRecord().repeated(8)
        + QStringLiteral("{/FHEAD}");
    const QString text = sd::ImportText(header, goods);
    const QString path = sd::ShopDataPath();
    const QString copy = path + QStringLiteral(".damaged");
    ASSERT_TRUE(sd::WriteShopData(text, path));
    const QByteArray whole = testsupport::readBytes(path);
    // Each character takes two bytes in the file, so the byte 2 × (at + i) belongs to the
    // character at + i.
    ASSERT_EQ(whole.size(), text.size() * 2); // two bytes per character

    int cases = 0;
    // Takes the first occurrence of each marker. For "GoodsDB<///T>", that is the one at the first
    // goods row.
    for (const QString &marker : {QStringLiteral("{*FHEAD}"), QStringLiteral("{/FHEAD}"), QStringLiteral("{*TB_Goods}"),
                                 QStringLiteral("GoodsDB<///T>"), QStringLiteral("{/TB_Goods}")}) {
        const qsizetype at = text.indexOf(marker);
        ASSERT_GE(at, 0);
        for (qsizetype i = 0; i < marker.size(); ++i) {
            SCOPED_TRACE(marker.toStdString() + " character " + std::to_string(i));
            ++cases;
            QByteArray damaged = whole;
            // Flipping the low bit of one byte changes the marker's character. The next line
            // checks that after decoding.
            damaged[2 * (at + i)] = char(damaged[2 * (at + i)] ^ 0x01);
            ASSERT_NE(core::DecodeBytes(damaged, gstrFileKey).at(at + i), marker.at(i));
            // Removes any copies from earlier cases, so the check that no second copy exists is
            // made against this case alone.
            for (const QString &f : QDir(QFileInfo(path).path()).entryList({QStringLiteral("*.damaged*")}))
                QFile::remove(QFileInfo(path).path() + QLatin1Char('/') + f);
            testsupport::writeBytes(path, damaged);
            env().messageBox.shown.clear();
            opened.clear();

            frm管理淘宝店铺数据 &m = frm管理淘宝店铺数据::instance();
            // Opening the manager reports the damage. The name edit and save are then refused, and
            // the file must keep the damaged bytes.
            m.cmdEditName_Click();
            m.txtEdit->setText(QStringLiteral("新名"));
            m.cmdSave_Click();
            m.Unload();
            ASSERT_EQ(env().messageBox.shown.size(), 2u);
            EXPECT_EQ(env().messageBox.shown[0].text, sd::damagedMessage(path, copy));
            EXPECT_EQ(env().messageBox.shown[1].text, sd::damagedSaveMessage(path, copy));
            EXPECT_EQ(testsupport::readBytes(path), damaged);
            EXPECT_EQ(testsupport::readBytes(copy), damaged);

            env().messageBox.shown.clear();
            frm导入淘宝店铺 &w = readyWindow(QStringLiteral("<HTML>淘宝</HTML>"));
            // The import replaces the damaged file. Its first message tells where the kept copy
            // is, which already exists from the manager.
            w.cmdGetTBData->click();
            fakeOf(w.webTB1)->finishLoad();
            ASSERT_TRUE(waitFor([] { return !frm导入淘宝店铺::exists(); }));
            ASSERT_EQ(env().messageBox.shown.size(), 2u);
            EXPECT_EQ(env().messageBox.shown[0].text, sd::damagedReplacedMessage(path, copy));
            EXPECT_TRUE(env().messageBox.shown[1].text.startsWith(QStringLiteral("淘宝店铺数据导出完成！")));
            EXPECT_EQ(opened, QStringList{kManagerWindow});
            EXPECT_FALSE(sd::IsDamagedText(sd::ReadShopDataText(path)));

            // one copy, holding every row
            EXPECT_EQ(testsupport::readBytes(copy), damaged);
            EXPECT_FALSE(QFile::exists(copy + QStringLiteral("2")));
            const QString kept = core::DecodeBytes(testsupport::readBytes(copy), gstrFileKey);
            // Every one of the 30 rows must still be readable in the copy, whichever marker was
            // changed.
            for (const sd::GoodsItem &g : goods)
                EXPECT_TRUE(kept.contains(g.sellUrl + QStringLiteral("</F>") + g.picUrl + QStringLiteral("</F>") + g.name
                                          + QStringLiteral("</F>") + g.price + QStringLiteral("</F>")));
        }
    }
    // One case per character of each marker: 8 + 8 + 11 + 13 + 11 = 51.
    EXPECT_EQ(cases, 8 + 8 + 11 + 13 + 11);
}
