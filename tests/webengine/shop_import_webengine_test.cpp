// The shop import over the real browser engine: two shops of the stand-in's marketplace, read
// through the registered page-parser library (newer layout) and the program's own reader (older
// layout), end in the shop-data file.
#include "core/globals.h"
#include "core/mainform.h"
#include "core/paths.h"
#include "core/shopdata.h"
#include "platform/com.h"
#include "platform/gui/browser.h"
#include "platform/testing/fakes.h"
#include "platform/windows.h"
#include "shop_import/gate.h"
#include "shop_import/goodspanel.h"
#include "shop_import/itemwindows.h"
#include "shop_import/pagetext.h"
#include "shop_import/windowlist.h"
#include "shop_import/windows.h"
#include "tests/support/test_support.h"
#include "tests/support/waits.h"
#include "tools/standin/marketplace.h"
#include "tools/standin/standin.h"
#include "tests/webengine/standin_env.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

bool waitFor(const std::function<bool()> &done, int ms)
{
    return testsupport::waitProcessing(done, ms);
}



class ShopImportWebEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        core::paths::setInstallDir(dir.path());
        core::resetGlobals();
        core::setStartupValues();
        env = std::make_unique<platform::fakes::FakeEnvironment>();
        platform::com::setRegistryPath((dir.path() + QStringLiteral("/classes.reg")).toStdString());
        platform::com::registerServer(LUMETH_LIBRARY);
        shop_import::registerWindows();
        frm导入淘宝店铺::setTimerInterval(100);
        gUserName = QStringLiteral("alice");
        gstrUserInfo = testsupport::table({QStringList(30)});
        gstrUserInfo(0, 3) = QStringLiteral("2026-12-12 10:00");
        gstrDataPath = dir.path() + QStringLiteral("/store");
        QDir().mkpath(gstrDataPath);
        platform::FormBase::setModalHandler([this](platform::FormBase &w) {
            if (auto *m = dynamic_cast<frm管理淘宝店铺数据 *>(&w)) {
                managerGoods = m->labCount->text();
                testsupport::saveShot(m, QStringLiteral("shop-data-manager-") + shot);
                m->cmdClose_Click();
            }
        });
    }
    void TearDown() override
    {
        for (const QString &n : {QStringLiteral("frm导入淘宝数据"), QStringLiteral("frm导入淘宝店铺"),
                                 QStringLiteral("frm导入淘宝数据模块"), QStringLiteral("frm管理淘宝店铺数据")})
            platform::windows::remove(n);
        platform::FormBase::setModalHandler({});
        platform::flushUnloadedForms();
        frm导入淘宝店铺::setTimerInterval(1000);
        platform::com::unregisterServer(LUMETH_LIBRARY);
        platform::com::setRegistryPath({});
        core::mainform::resetAll();
        env.reset();
        core::resetGlobals();
        core::paths::setInstallDir(QString());
    }

    // Imports the shop at the address and answers the file's text.
    QString importShop(const QString &host)
    {
        core::mainform::labTBShopURL.set(QStringLiteral("http://") + host);
        auto &w = frm导入淘宝店铺::instance();
        w.show();
        EXPECT_TRUE(waitFor([&] { return w.pageReady(); }, 60000));
        testsupport::saveShot(&w, QStringLiteral("shop-import-home-") + shot);
        w.cmdGetTBData->click();
        // The import asks for many pages: the wait's limit runs from the last one served.
        EXPECT_TRUE(testsupport::waitWhileMoving([] { return !frm导入淘宝店铺::exists(); },
                                                 [] { return webEngineStandIn().requests().size(); }, testsupport::kHangMs,
                                                 testsupport::waitProcessing))
            << "the import stopped";
        return core::shopdata::ReadShopDataText(core::shopdata::ShopDataPath());
    }

    QTemporaryDir dir;
    std::unique_ptr<platform::fakes::FakeEnvironment> env;
    QString managerGoods;
    QString shot;
};

} // namespace

TEST_F(ShopImportWebEngine, NewerLayoutShopOfThreePages)
{
    shot = QStringLiteral("newer");
    const QString text = importShop(standin::newerShopHost());
    ASSERT_FALSE(env->messageBox.shown.empty());
    EXPECT_TRUE(env->messageBox.shown.back().text.startsWith(QStringLiteral("淘宝店铺数据导出完成！")))
        << env->messageBox.shown.back().text.toStdString();
    const StrArray goods = core::shopdata::ReadGoods(text);
    ASSERT_EQ(goods.rows(), 7); // the home page's item and two of each list page
    EXPECT_EQ(goods.value(6, 2), QStringLiteral("Bowl 6"));
    EXPECT_EQ(managerGoods, shop_import::GoodsCountText(7));
    const StrArray head = core::shopdata::ReadShopHeader(text);
    EXPECT_EQ(core::shopdata::ShopRecord(head, 0).value(2), QStringLiteral("alice"));
    EXPECT_EQ(core::shopdata::ShopRecord(head, 1).value(3), QStringLiteral("http://") + standin::newerShopHost());
}

TEST_F(ShopImportWebEngine, OlderLayoutShopOfTwoPages)
{
    shot = QStringLiteral("older");
    const QString text = importShop(standin::olderShopHost());
    const StrArray goods = core::shopdata::ReadGoods(text);
    ASSERT_EQ(goods.rows(), 5); // the home page's item and two of each list page
    EXPECT_EQ(goods.value(0, 2), QStringLiteral("Old Lamp"));
    EXPECT_EQ(goods.value(0, 3), QStringLiteral("88.00"));
    EXPECT_EQ(goods.value(4, 2), QStringLiteral("Old Bowl 4"));
    EXPECT_TRUE(goods.value(1, 0).endsWith(QStringLiteral("&from=list")));
    const StrArray head = core::shopdata::ReadShopHeader(text);
    const StrArray r1 = core::shopdata::ShopRecord(head, 1);
    EXPECT_EQ(r1.value(1), QStringLiteral("OLD SHOP"));
    EXPECT_EQ(r1.value(2), QStringLiteral("oldkeeper"));
}

// A shop address the marketplace does not know: its page answers 404. The owner is told that
// the address could not be opened, with the address; the error page does not stand as the shop
// at 100 %; the address dialog opens again for a correction; no shop-data file is written.
TEST_F(ShopImportWebEngine, AnUnknownShopAddressIsReportedAndMayBeCorrected)
{
    const QString unknown = QStringLiteral("http://shop9999999.") + standin::newerShopHost().section(QLatin1Char('.'), 1);
    QString reopenedWith;
    int progressAtMessage = -1;
    bool errorPageShown = true;
    bool windowShown = true;
    platform::FormBase::setModalHandler([&](platform::FormBase &w) {
        if (auto *d = dynamic_cast<frm导入淘宝数据 *>(&w)) {
            if (!d->txtTBURL->text().isEmpty()) { // the second opening
                reopenedWith = d->txtTBURL->text();
                testsupport::saveShot(d, QStringLiteral("shop-import-address-again"));
                d->cmdExit_Click();
                return;
            }
            d->txtTBURL->setText(unknown.mid(7));
            d->cmdOK_Click();
        } else if (auto *i = dynamic_cast<frm导入淘宝店铺 *>(&w)) {
            env->messageBox.onShow = [&](const platform::fakes::ShownMessage &) {
                progressAtMessage = i->proIE->value();
                errorPageShown = i->webTB->isVisibleTo(i);
                windowShown = i->isVisible();
                testsupport::saveShot(i, QStringLiteral("shop-import-unknown-address"));
            };
            EXPECT_TRUE(waitFor([] { return !frm导入淘宝店铺::exists(); }, 90000));
        }
    });
    core::mainform::labTBShopURL.set(QString());
    frm导入淘宝数据::instance().Show(platform::vbModal);
    env->messageBox.onShow = {};

    ASSERT_EQ(env->messageBox.shown.size(), 1u);
    EXPECT_EQ(env->messageBox.shown[0].text, shop_import::unopenedAddressMessage(unknown));
    EXPECT_TRUE(env->messageBox.shown[0].text.contains(unknown));
    EXPECT_EQ(progressAtMessage, 0);
    EXPECT_FALSE(errorPageShown);
    // The window that closes after the message is off the screen while the message is up, so
    // that no half-covered loading text stands behind it.
    EXPECT_FALSE(windowShown);
    EXPECT_EQ(reopenedWith, unknown);
    EXPECT_FALSE(QFileInfo::exists(core::shopdata::ShopDataPath()));
}

// The page text is the document in the old browser's markup: tag names in capitals, a value
// without quotes when it is a plain word, quoted (with "&" and '"' as entities) otherwise.
TEST(ShopImportPageText, OldMarkupSerialisation)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("p.html"));
    testsupport::writeBytes(file, QStringLiteral("<html><head><meta charset=\"utf-8\"><title>淘宝</title></head><body>"
                                                 "<div class=\"item\"><a href=\"http://x/?a=1&amp;b=2\" target=\"_blank\">A &lt; B</a>"
                                                 "<span class=\"hcard fn\" title='say \"hi\"'>t</span><br></div></body></html>").toUtf8());
    platform::WebBrowser web;
    bool done = false;
    QObject::connect(&web, &platform::WebBrowser::documentComplete, [&] { done = true; });
    web.navigate(file);
    ASSERT_TRUE(waitFor([&] { return done; }, 60000));
    const QString text = shop_import::readPageText(web);
    EXPECT_TRUE(text.startsWith(QStringLiteral("<HTML><HEAD><META charset=utf-8><TITLE>淘宝</TITLE></HEAD><BODY>"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("<DIV class=item><A href=\"http://x/?a=1&amp;b=2\" target=_blank>A &lt; B</A>"
                                             "<SPAN class=\"hcard fn\" title=\"say &quot;hi&quot;\">t</SPAN><BR></DIV></BODY></HTML>")))
        << text.toStdString();
}

TEST_F(ShopImportWebEngine, ItemPageReaderCollectsTheItemsPictures)
{
    // the page through the browser engine, the pictures through the downloads; both reach the
    // stand-in as their proxy
    const standin::ScopedProxy proxy(webEngineStandIn());
    QDir().mkpath(core::paths::dataDir());
    frm读取宝贝信息::setTimerInterval(50);
    const int id = standin::kItemReaderDemo;
    gstrInputPara.ReDim(6);
    gstrInputPara(0) = QStringLiteral("0");
    gstrInputPara(3) = standin::itemPageUrl(id);
    frm读取宝贝信息::instance().show();
    EXPECT_TRUE(waitFor([] { return !frm读取宝贝信息::exists(); }, 60000));
    frm读取宝贝信息::setTimerInterval(1000);
    EXPECT_EQ(gstrInputPara.value(0), QStringLiteral("1"));
    ASSERT_EQ(gstrImgPara.UBound(1), 5);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(gstrImgPara.value(k - 1, 0), standin::itemPictureUrl(id, k));
        EXPECT_EQ(gstrImgPara.value(k - 1, 1), QString::number(100 + 20 * k));
        EXPECT_EQ(gstrImgPara.value(k - 1, 2), QStringLiteral("80"));
    }
    EXPECT_TRUE(gstrImgPara.value(5, 0).isEmpty());
}
