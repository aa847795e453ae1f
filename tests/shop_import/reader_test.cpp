// The item-page reader over a fake browser that shows the stand-in's item pages: its timer steps,
// the pictures it downloads and measures from the stand-in's picture hosts, and its failures.
#include "shop_import/itemwindows.h"

#include "core/globals.h"
#include "core/paths.h"
#include "platform/gui/browser.h"
#include "platform/http.h"
#include "platform/testing/fake_browser.h"
#include "tests/support/test_support.h"
#include "tests/support/waits.h"
#include "tools/standin/marketplace.h"
#include "tools/standin/standin.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>

using platform::fakes::FakeBrowserPage;

namespace {

class ReaderTest : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        browsers = std::make_unique<platform::fakes::FakeBrowsers>();
        ASSERT_TRUE(standIn.start());
        proxy = std::make_unique<standin::ScopedProxy>(standIn);
        frm读取宝贝信息::setTimerInterval(5);
        QDir().mkpath(core::paths::dataDir());
        gstrInputPara.ReDim(6);
        gstrInputPara(0) = QStringLiteral("0");
        gstrImgPara.ReDim(0, 2);
        gstrImgPara(0, 0) = QStringLiteral("untouched");
    }
    void TearDown() override
    {
        if (frm读取宝贝信息::exists())
            frm读取宝贝信息::instance().Unload();
        frm读取宝贝信息::setTimerInterval(1000);
        proxy.reset();
        standIn.stop();
        browsers.reset();
        AppTest::TearDown();
    }
    // Opens the reader on an item page; the fake browser shows that page's text as the
    // stand-in serves it once asked to load it.
    frm读取宝贝信息 &open(const QString &address)
    {
        gstrInputPara(3) = address;
        frm读取宝贝信息 &w = frm读取宝贝信息::instance();
        FakeBrowserPage *page = static_cast<FakeBrowserPage *>(w.webTB->page());
        const QString text = QString::fromUtf8(platform::http::get(address).body);
        page->answer = [text](const QString &) { return std::optional<QVariant>(text); };
        return w;
    }
    static FakeBrowserPage *pageOf(frm读取宝贝信息 &w) { return static_cast<FakeBrowserPage *>(w.webTB->page()); }
    // Runs the events until done() holds or the time, by default a minute that only a hang takes,
    // is up.
    static bool waitFor(const std::function<bool()> &done, int ms = testsupport::kHangMs)
    {
        return testsupport::waitProcessing(done, ms);
    }
    static QStringList row(qsizetype r) { return {gstrImgPara.value(r, 0), gstrImgPara.value(r, 1), gstrImgPara.value(r, 2)}; }
    // The work files left in the program's data folder.
    static QStringList workFiles() { return QDir(core::paths::dataDir()).entryList({QStringLiteral("temp*")}, QDir::Files); }

    std::unique_ptr<platform::fakes::FakeBrowsers> browsers;
    standin::StandIn standIn;
    std::unique_ptr<standin::ScopedProxy> proxy;
};

} // namespace

TEST_F(ReaderTest, ReadsFivePicturesWithTheirSizes)
{
    const int id = standin::kItemReaderDemo;
    frm读取宝贝信息 &w = open(standin::itemPageUrl(id));
    EXPECT_TRUE(pageOf(w)->silent);
    // the first tick navigates and waits for the document
    ASSERT_TRUE(waitFor([&] { return !pageOf(w)->navigations.empty(); }));
    EXPECT_EQ(pageOf(w)->navigations[0].toString(), standin::itemPageUrl(id));
    EXPECT_FALSE(w.Timer1->isActive());
    w.webTB_ProgressChange(50, 100);
    EXPECT_EQ(w.proBar->value(), 25); // loading moves the bar half as far
    pageOf(w)->finishLoad();
    ASSERT_TRUE(waitFor([] { return !frm读取宝贝信息::exists(); }));

    EXPECT_EQ(gstrInputPara.value(0), QStringLiteral("1"));
    ASSERT_EQ(gstrImgPara.UBound(1), 5);
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(row(k - 1), (QStringList{standin::itemPictureUrl(id, k), QString::number(100 + 20 * k), QStringLiteral("80")}));
    EXPECT_EQ(row(5), (QStringList{QString(), QString(), QString()}));
    EXPECT_TRUE(workFiles().isEmpty());
}

TEST_F(ReaderTest, MissingPictureKeepsItsAddressWithEmptySizes)
{
    const int id = standin::kItemMissingPicture;
    frm读取宝贝信息 &w = open(standin::itemPageUrl(id));
    ASSERT_TRUE(waitFor([&] { return !pageOf(w)->navigations.empty(); }));
    pageOf(w)->finishLoad();
    ASSERT_TRUE(waitFor([] { return !frm读取宝贝信息::exists(); }));
    EXPECT_EQ(gstrInputPara.value(0), QStringLiteral("1"));
    EXPECT_EQ(row(2), (QStringList{standin::itemPictureUrl(id, 3), QString(), QString()}));
    EXPECT_EQ(row(3).value(1), QStringLiteral("180")); // picture 4
    EXPECT_TRUE(workFiles().isEmpty());
}

TEST_F(ReaderTest, PageWithoutThumbnailsClosesAndTouchesNothing)
{
    frm读取宝贝信息 &w = open(standin::itemPageUrl(standin::kItemWithoutThumbnails));
    ASSERT_TRUE(waitFor([&] { return !pageOf(w)->navigations.empty(); }));
    pageOf(w)->finishLoad();
    ASSERT_TRUE(waitFor([] { return !frm读取宝贝信息::exists(); }));
    EXPECT_EQ(gstrInputPara.value(0), QStringLiteral("0"));
    EXPECT_EQ(gstrImgPara.UBound(1), 0);
    EXPECT_EQ(gstrImgPara.value(0, 0), QStringLiteral("untouched"));
    EXPECT_TRUE(env().messageBox.shown.empty());
}

TEST_F(ReaderTest, NotAnItemPageFailsOnceAndWaitsForCancel)
{
    frm读取宝贝信息 &w = open(standin::itemPageUrl(99999)); // the stand-in's 404 page
    ASSERT_TRUE(waitFor([&] { return !pageOf(w)->navigations.empty(); }));
    // later documents do not restart the count of four ticks
    pageOf(w)->finishLoad();
    pageOf(w)->finishLoad();
    ASSERT_TRUE(waitFor([&] { return !env().messageBox.shown.empty(); }));
    EXPECT_EQ(env().messageBox.shown[0].text,
              QStringLiteral("读取此宝贝数据失败！您可以尝试先导入其他宝贝，一会再回来导入此宝贝。"));
    EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("提示"));
    ASSERT_EQ(pageOf(w)->navigations.size(), 2u);
    EXPECT_EQ(pageOf(w)->navigations[1], platform::WebBrowser::urlFor(core::paths::blankPageFile()));
    EXPECT_EQ(w.proBar->value(), 50);
    // the start page completes too; nothing repeats: no tick is left to read it again
    pageOf(w)->finishLoad();
    QCoreApplication::processEvents(); // what the load's end posts is delivered
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_TRUE(frm读取宝贝信息::exists());
    w.cmdCancel->click();
    EXPECT_FALSE(frm读取宝贝信息::exists());
    EXPECT_EQ(gstrInputPara.value(0), QStringLiteral("0"));
}

TEST_F(ReaderTest, CancelWhileLoading)
{
    frm读取宝贝信息 &w = open(standin::itemPageUrl(standin::kItemReaderDemo));
    ASSERT_TRUE(waitFor([&] { return !pageOf(w)->navigations.empty(); }));
    testsupport::saveShot(&w, QStringLiteral("item-page-reader"));
    w.cmdCancel_Click();
    EXPECT_FALSE(frm读取宝贝信息::exists());
    EXPECT_EQ(gstrInputPara.value(0), QStringLiteral("0"));
    EXPECT_EQ(gstrImgPara.value(0, 0), QStringLiteral("untouched"));
}
