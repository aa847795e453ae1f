#pragma once
// What the tests of the two goods windows share: a user with a data folder, a shop-data file
// written from a list of item names, fake browsers, and stand-ins for the windows the goods panel
// opens by name (the data-storage notice, the library update, the address dialog), which record
// their openings.
#include "core/datastorage.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/shopdata.h"
#include "core/shopimport.h"
#include "platform/testing/fake_browser.h"
#include "platform/windows.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QStringList>

class GoodsWindowTest : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        browsers = std::make_unique<platform::fakes::FakeBrowsers>();
        gUserName = QStringLiteral("alice");
        gstrDataPath = installDir() + QStringLiteral("/store");
        gstrUserPath = core::paths::userDir(gUserName);
        QDir().mkpath(gstrDataPath);
        QDir().mkpath(core::paths::userTempDir(gstrUserPath));
        // the page-parser library is current: a re-import goes straight to the address dialog
        gstrUserInfo = testsupport::table({QStringList(30)});
        gstrUserInfo(0, 24) = QStringLiteral("7");
        testsupport::writeBytes(core::paths::parserVersionFile(), "7\r\n");
        for (const QString &name : kStandIns) {
            platform::windows::add(name, platform::windows::Entry{
                [this, name](int) {
                    opened << name;
                    if (onOpen)
                        onOpen(name);
                },
                [] {}, [] { return true; }, [this, name] { unloaded << name; return true; }});
        }
    }
    void TearDown() override
    {
        for (const QString &name : kStandIns)
            platform::windows::remove(name);
        browsers.reset();
        AppTest::TearDown();
    }
    static QList<core::shopdata::GoodsItem> goodsOf(const QStringList &names)
    {
        QList<core::shopdata::GoodsItem> goods;
        for (int i = 0; i < names.size(); ++i)
            goods.append({QStringLiteral("http://item/%1").arg(i), QStringLiteral("http://img/%1.jpg").arg(i), names[i],
                          QString::number(10 + i)});
        return goods;
    }
    static QString shopText(const QStringList &names, const QString &shopAddress = QStringLiteral("http://shop123.m"))
    {
        namespace sd = core::shopdata;
        const QString header = QStringLiteral("{*FHEAD}") + sd::HeaderRecord0(QStringLiteral("s"), gUserName)
                               + QStringLiteral("{,}Shop{,}keeper{,}") + shopAddress
                               + QStringLiteral("{,}http://credit{,}http://intro{,}{,}{,}{,}{,}</F>")
                               + QStringLiteral("fav{,}{,}{,}{,}{,}{,}{,}{,}{,}{,}</F>code{,}{,}{,}{,}{,}{,}{,}{,}{,}{,}</F>{/FHEAD}");
        return sd::ImportText(header, goodsOf(names));
    }
    void writeGoods(const QStringList &names, const QString &shopAddress = QStringLiteral("http://shop123.m"))
    {
        ASSERT_TRUE(core::shopdata::WriteShopData(shopText(names, shopAddress), core::shopdata::ShopDataPath()));
    }
    // n items named "Item 1" ... "Item n".
    static QStringList items(int n)
    {
        QStringList names;
        for (int i = 1; i <= n; ++i)
            names << QStringLiteral("Item %1").arg(i);
        return names;
    }
    QString pageText() const
    {
        QFile f(core::paths::join(core::paths::userTempDir(gstrUserPath), QStringLiteral("pic.html")));
        f.open(QIODevice::ReadOnly);
        return QString::fromLatin1(f.readAll());
    }
    static QString fileText() { return core::shopdata::ReadShopDataText(core::shopdata::ShopDataPath()); }
    static StrArray record(qsizetype k) { return core::shopdata::ShopRecord(core::shopdata::ReadShopHeader(fileText()), k); }
    // The texts of the messages shown so far.
    QStringList messages()
    {
        QStringList out;
        for (const auto &m : env().messageBox.shown)
            out << m.text;
        return out;
    }

    inline static const QStringList kStandIns{core::kDataStorageDialog, core::kParserUpdateWindow, core::kShopAddressDialog};
    std::unique_ptr<platform::fakes::FakeBrowsers> browsers;
    QStringList opened, unloaded;
    std::function<void(const QString &)> onOpen;
};
