// Record terminators, the list separator and section markers in a shop's page texts (its title,
// shop name, keeper and member name), imported through the newer layout's page parser and
// through the reader of the older layouts: the file the import writes reads whole, every header
// record in place, and the shop-data manager's header edit then keeps every item.
#include "shop_import/importstate.h"
#include "shop_import/oldlayout.h"
#include "shop_import/windows.h"
#include "tests/shop_import/goods_fixture.h"

#include "core/recordtext.h"
#include "core/shopdata.h"
#include "core/userinput.h"
#include "page_parser/jm01_interface.h"
#include "page_parser/market.h"
#include "platform/com.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

namespace sd = core::shopdata;
using shop_import::ImportState;

QString u16(std::u16string_view s) { return QString::fromUtf16(s.data(), qsizetype(s.size())); }

// Each of the six, one that forms again once the one inside it is taken out, and one whose
// letter the title's capitals turn into a terminator.
const QString kDirty = QStringLiteral("{,}</F><//R><///T>{*{/<//<///T>R></f>");

// A home page of the newer layout: the title, the keeper's span and the messenger's nick.
QString newerPage()
{
    return QStringLiteral("<HTML><HEAD><TITLE>Ab") + kDirty + QStringLiteral("店 首页-Cd") + kDirty
        + QStringLiteral("铺-淘宝网</TITLE></HEAD><BODY>淘宝<DIV><SPAN CLASS=TITLE TITLE=k>掌") + kDirty
        + QStringLiteral("柜</SPAN><B class=\"ww\" data-nick=\"ni") + kDirty + QStringLiteral("ck\">旺旺</B></DIV></BODY></HTML>");
}

// A home page of an older layout (标准版): the title and the keeper's card link.
QString olderPage()
{
    return QStringLiteral("<HTML><HEAD><TITLE>Ab") + kDirty + QStringLiteral("店 首页-Cd") + kDirty
        + QStringLiteral("铺-- 淘宝网</TITLE></HEAD><BODY>淘宝 旺铺标准版<A CLASS=\"HCARD FN\" HREF=\"HTTP://SHOP.")
        + u16(lumeth::market::kDomainUpper) + QStringLiteral("/\">掌") + kDirty + QStringLiteral("柜</A></BODY></HTML>");
}

class ImportMarkersTest : public GoodsWindowTest {
protected:
    void SetUp() override
    {
        GoodsWindowTest::SetUp();
        ASSERT_TRUE(registry.isValid());
        platform::com::setRegistryPath((registry.path() + QStringLiteral("/classes.reg")).toStdString());
        platform::com::writeClass({lumeth::CLSID_jm01,
                                   QFileInfo(QStringLiteral(LUMETH_LIBRARY)).canonicalFilePath().toStdString(), "Apartment"});
    }
    void TearDown() override
    {
        if (frm管理淘宝店铺数据::exists())
            frm管理淘宝店铺数据::instance().Unload();
        platform::com::setRegistryPath({});
        GoodsWindowTest::TearDown();
    }
    QTemporaryDir registry;
};

} // namespace

TEST_F(ImportMarkersTest, TextsHoldingRecordSequencesLeaveTheHeaderWholeAndTheManagerKeepsEveryItem)
{
    const struct {
        const char *what;
        QString page;
        int layout;
        QString keeper; // "": only checked to be clean
    } cases[] = {
        {"newer layout", newerPage(), shop_import::layoutNewer, QStringLiteral("掌柜")},
        // The older reader gives the keeper in small letters: what is left of the terminators
        // there is no terminator any more.
        {"older layout", olderPage(), shop_import::layout标准, QString()},
    };
    const shop_import::ImportContext context{QStringLiteral("http://shop1.m"), QStringLiteral("http://shop1.m"),
                                             QStringLiteral("2026-12-12 10:00"), gUserName};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ImportState import;
        ASSERT_EQ(import.start(c.page, context), ImportState::Start::Paging);
        EXPECT_EQ(import.layout(), c.layout);
        while (import.pageLoaded(QStringLiteral("<HTML>淘宝</HTML>")).kind == ImportState::Next::Open) {
        }
        ASSERT_TRUE(import.saved());
        ASSERT_TRUE(sd::WriteShopData(import.fileText(), sd::ShopDataPath()));

        // The file reads whole: ten records of ten items, none holding any of the six.
        const QString text = fileText();
        EXPECT_FALSE(sd::IsDamagedText(text));
        const StrArray header = sd::ReadShopHeader(text);
        ASSERT_EQ(header.cols(), 10) << text.toStdString();
        for (qsizetype k = 0; k < 10; ++k) {
            const StrArray items = sd::ShopRecord(header, k);
            EXPECT_EQ(items.UBound(), 10) << k; // ten items and the split's spare element
            for (qsizetype i = 0; i <= items.UBound(); ++i)
                EXPECT_EQ(core::ForbiddenRecordSequence(items(i)), QString()) << k << " " << i;
        }
        const StrArray record1 = sd::ShopRecord(header, 1);
        EXPECT_EQ(record1(0), QStringLiteral("AB店 首页-CD铺") + (c.layout == shop_import::layoutNewer ? QStringLiteral("-淘宝网")
                                                                                                       : QStringLiteral("-- 淘宝网")));
        EXPECT_EQ(record1(1), QStringLiteral("CD铺"));
        EXPECT_TRUE(record1(2).startsWith(QStringLiteral("掌")) && record1(2).endsWith(QStringLiteral("柜"))) << record1(2).toStdString();
        if (!c.keeper.isEmpty()) {
            EXPECT_EQ(record1(2), c.keeper);
        }
        EXPECT_EQ(record1(3), QStringLiteral("http://shop1.m"));
        if (c.layout == shop_import::layoutNewer) {
            EXPECT_EQ(sd::ShopRecord(header, 3)(1), QStringLiteral("nick"));
            EXPECT_TRUE(sd::ShopRecord(header, 3)(0).contains(QStringLiteral("&touid=nick&")));
        }

        // The manager shows the values and its edit of the shop name keeps every other item.
        frm管理淘宝店铺数据 &w = frm管理淘宝店铺数据::instance();
        EXPECT_EQ(w.txtShopName->text(), QStringLiteral("CD铺"));
        EXPECT_EQ(w.txtWWID->text(), record1(2));
        env().messageBox.shown.clear();
        w.cmdEditName_Click();
        w.txtEdit->setText(QStringLiteral("新店名"));
        w.cmdSave_Click();
        EXPECT_EQ(messages(), QStringList{QStringLiteral("保存成功！")});
        const StrArray after = sd::ReadShopHeader(fileText());
        ASSERT_EQ(after.cols(), 10);
        for (qsizetype k = 0; k < 10; ++k) {
            if (k == 1)
                continue;
            EXPECT_EQ(after(0, k), header(0, k)) << k;
        }
        QStringList edited = header(0, 1).split(QStringLiteral("{,}"));
        edited[1] = QStringLiteral("新店名");
        EXPECT_EQ(after(0, 1), edited.join(QStringLiteral("{,}")) + QStringLiteral("{,}"));
        w.Unload();
        platform::flushUnloadedForms();
    }
}
