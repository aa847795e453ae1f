// Record terminators, the list separator and section markers in a shop's page texts (its title,
// shop name, keeper and member name, the titles, links and prices of its goods), imported through
// the newer layout's page parser and through the reader of the older layouts: the file the import
// writes reads whole, every header record in place and every item with its own values, and the
// shop-data manager's edit then keeps every item.
#include "shop_import/goodspanel.h"
#include "shop_import/importstate.h"
#include "shop_import/oldlayout.h"
#include "shop_import/windows.h"
#include "tests/page_parser/hostile_pages.h"
#include "tests/shop_import/goods_fixture.h"
#include "tests/support/linear_time.h"

#include "core/recordtext.h"
#include "core/shopdata.h"
#include "core/userinput.h"
#include "page_parser/jm01_interface.h"
#include "page_parser/market.h"
#include "platform/com.h"

#include <QFileInfo>
#include <QLabel>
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
    // The newer-layout import of a home page whose goods list has no further pages, through the
    // page-parser library: the text it writes.
    static QString importedText(const QString &homePage)
    {
        const shop_import::ImportContext context{QStringLiteral("http://shop1.m"), QStringLiteral("http://shop1.m"),
                                                 QStringLiteral("2026-12-12 10:00"), gUserName};
        ImportState import;
        EXPECT_EQ(import.start(homePage, context), ImportState::Start::Paging);
        while (import.pageLoaded(QStringLiteral("<HTML>淘宝</HTML>")).kind == ImportState::Next::Open) {
        }
        EXPECT_TRUE(import.saved());
        return import.fileText();
    }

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

namespace {

// A goods list item of the newer layout: its link (twice: around the picture and around the
// title), its picture, its title and its price, each with `in` in it where the case says.
struct ItemTexts {
    QString link, title, price;
};

QString itemBlock(int i, const ItemTexts &t)
{
    const QString n = QString::number(i);
    return QStringLiteral("<DIV class=\"item\"><A href=\"//item.example/i.htm?id=") + t.link + n
        + QStringLiteral("\" target=\"_blank\"><IMG src=\"//img.example/") + n
        + QStringLiteral(".jpg\"></A><A href=\"//item.example/i.htm?id=") + t.link + n
        + QStringLiteral("\" target=\"_blank\">") + t.title + QStringLiteral(" ") + n
        + QStringLiteral("</A><BR><BR><BR><SPAN class=\"c-price\">") + t.price + QStringLiteral("</SPAN>") + QString(100, u' ')
        + QStringLiteral("</DIV>\n");
}

} // namespace

// Each of the six sequences, nested so that it forms again once the one inside is gone, and the
// terminators in small letters, in the titles, the links or the prices of three items: every item
// keeps its own cleaned values, there are as many goods rows as items, the import completes, and
// the manager shows every item and keeps them all through an edit and a save.
TEST_F(ImportMarkersTest, GoodsTextsHoldingRecordSequencesStayWithTheirItems)
{
    const QString sequences[] = {
        QStringLiteral("{,}"),       QStringLiteral("</F>"),        QStringLiteral("<//R>"),
        QStringLiteral("<///T>"),    QStringLiteral("{*"),          QStringLiteral("{/"),
        QStringLiteral("{{,},}"),    QStringLiteral("<</F>/F>"),    QStringLiteral("<//<//R>R>"),
        QStringLiteral("<///<///T>T>"), QStringLiteral("{{**"),     QStringLiteral("{{//"),
        QStringLiteral("</f>"),      QStringLiteral("<//r>"),       QStringLiteral("<///t>"),
        QStringLiteral("<</f>/F>"),  QStringLiteral("{,}</F><//R><///T>{*{/"),
    };
    enum Place { Title, Link, Price };
    const char *placeNames[] = {"title", "link", "price"};
    const shop_import::ImportContext context{QStringLiteral("http://shop1.m"), QStringLiteral("http://shop1.m"),
                                             QStringLiteral("2026-12-12 10:00"), gUserName};
    for (const QString &seq : sequences) {
        for (Place place : {Title, Link, Price}) {
            SCOPED_TRACE(seq.toStdString() + " in the " + placeNames[place]);
            const ItemTexts texts{place == Link ? seq : QString(), QStringLiteral("A") + (place == Title ? seq : QString()) + QStringLiteral("B"),
                                  QStringLiteral("2") + (place == Price ? seq : QString()) + QStringLiteral(".50")};
            QString page = QStringLiteral("<HTML><HEAD><TITLE>店 首页-铺-淘宝网</TITLE></HEAD><BODY>淘宝\n");
            for (int i = 1; i <= 3; ++i)
                page += itemBlock(i, texts);
            page += QStringLiteral("</BODY></HTML>");

            ImportState import;
            ASSERT_EQ(import.start(page, context), ImportState::Start::Paging);
            while (import.pageLoaded(QStringLiteral("<HTML>淘宝</HTML>")).kind == ImportState::Next::Open) {
            }
            ASSERT_TRUE(import.saved());
            ASSERT_TRUE(sd::WriteShopData(import.fileText(), sd::ShopDataPath()));

            const QString text = fileText();
            EXPECT_FALSE(sd::IsDamagedText(text));
            const StrArray goods = sd::ReadGoods(text);
            ASSERT_TRUE(goods.isAllocated()) << text.toStdString();
            ASSERT_EQ(goods.rows(), 3) << text.toStdString();
            for (int i = 1; i <= 3; ++i) {
                const qsizetype r = i - 1;
                EXPECT_EQ(goods(r, sd::colSellUrl), QStringLiteral("http://item.example/i.htm?id=%1").arg(i));
                EXPECT_EQ(goods(r, sd::colPicture), QStringLiteral("http://img.example/%1.jpg").arg(i));
                EXPECT_EQ(goods(r, sd::colName), QStringLiteral("AB %1").arg(i));
                EXPECT_EQ(goods(r, sd::colPrice), QStringLiteral("2.50"));
            }

            // The manager shows the three items and keeps them through the header edit's save.
            frm管理淘宝店铺数据 &w = frm管理淘宝店铺数据::instance();
            EXPECT_EQ(w.labCount->text(), shop_import::GoodsCountText(3));
            for (int i = 1; i <= 3; ++i) {
                shop_import::PreviewItem item;
                ASSERT_TRUE(w.goodsPanel().itemAt(i, item)) << i;
                EXPECT_EQ(item.name, QStringLiteral("AB %1").arg(i));
                EXPECT_EQ(item.sellUrl, QStringLiteral("http://item.example/i.htm?id=%1").arg(i));
            }
            env().messageBox.shown.clear();
            w.cmdEditName_Click();
            w.txtEdit->setText(QStringLiteral("新店名"));
            w.cmdSave_Click();
            EXPECT_EQ(messages(), QStringList{QStringLiteral("保存成功！")});
            const QString after = fileText();
            EXPECT_EQ(sd::ShopRecord(sd::ReadShopHeader(after), 1)(1), QStringLiteral("新店名"));
            EXPECT_EQ(sd::GoodsInside(after), sd::GoodsInside(text));
            w.Unload();
            platform::flushUnloadedForms();
        }
    }
}

// A home page with a nesting of record sequences, k levels deep, in its notice, title, keeper and
// scripts and a small one in every value of its items: the import writes the file of the page
// without the nestings, which cleaning them until nothing changes leaves, and its processor time
// grows with the page's length, not with its square, from k = 8,000 to k = 64,000.
TEST_F(ImportMarkersTest, NestedSequencesInTheHomePageAreCleanedInTimeLinearInItsLength)
{
    const QString plain = importedText(u16(hostilepages::newerHomePage(u"")));
    ASSERT_EQ(sd::ReadGoods(plain).rows(), 3) << plain.toStdString();
    EXPECT_EQ(sd::ShopRecord(sd::ReadShopHeader(plain), 1)(1), QStringLiteral("示例铺"));
    for (const hostilepages::Nesting &shape : hostilepages::nestings()) {
        SCOPED_TRACE(shape.what);
        const auto pageOf = [&](std::size_t k) { return u16(hostilepages::newerHomePage(shape(k), shape(40))); };
        for (std::size_t k : {2000, 64000})
            EXPECT_EQ(importedText(pageOf(k)), plain) << k;
        testsupport::expectLinear(pageOf, [](const QString &page) { importedText(page); }, 64000, shape.what);
    }
}
