// The goods-slot dialog against the in-process stand-in's picture service.
#include "blocks/frm网店商品设置.h"
#include "blocks/slotdialog.h"
#include "core/paths.h"
#include "core/picturespace.h"
#include "platform/gbk.h"
#include "platform/testing/fake_browser.h"
#include "platform/windows.h"
#include "tests/blocks/upload_fixture.h"
#include "tools/standin/picture_service.h"
#include "tools/standin/standin.h"

#include <QDir>
#include <QFile>

using testsupport::saveShot;

namespace {

// Reads a file and decodes it from GBK; a file that fails to open reads as empty.
QString readAll(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return platform::gbk::decode(f.readAll());
}

// Field 0 with a 320 x 200 picture; name and price, picture, link; six pass-through fields.
QString goodsRecord()
{
    // Field 1 holds name and price, field 2 the picture address and field 3 the buy link. Fields 1
    // to 5 start with a line break, and fields 4 onward have to come back exactly as given.
    return QStringLiteral("0{,}0{,}0{,}320{,}200{,}</F>\r\nname{,}12.00</F>http://img.example/old.jpg{,}</F>"
                          "\r\nhttp://buy.example/1</F>\r\nf4</F>\r\n<div>html</div>{,}</F>f6</F>f7</F>f8</F>f9</F>");
}

// Returns the items of field f of the handed-back record. A missing field yields one empty item,
// so value(0) is then empty.
QStringList field(int f) { return gstrDlgPara(1).split(QStringLiteral("</F>")).value(f).split(QStringLiteral("{,}")); }

} // namespace

class GoodsTest : public blockstest::UploadTest {
protected:
    void SetUp() override
    {
        UploadTest::SetUp();
        // Stands in for the item picker. When shown, it fills the input parameters as a completed
        // import with state "1", name, price, buy link and picture address.
        platform::windows::add(blocks::itemPickerName(), {[](int) {
                                                              gstrInputPara(0) = QStringLiteral("1");
                                                              gstrInputPara(1) = QStringLiteral("imported");
                                                              gstrInputPara(2) = QStringLiteral("9.90");
                                                              gstrInputPara(3) = QStringLiteral("http://item.example/9");
                                                              gstrInputPara(4) = QStringLiteral("http://img.example/new.jpg");
                                                          },
                                                          {}, [] { return false; }, [] { return true; }});
    }
    void TearDown() override
    {
        frm网店商品设置::unload();
        platform::flushUnloadedForms();
        platform::windows::remove(blocks::itemPickerName());
        UploadTest::TearDown();
    }
    int uploads() const { return int(uploadCalls().size()); }

    platform::fakes::FakeBrowsers browsers;
};

TEST_F(GoodsTest, OkUntouchedRebuildsFieldsOneToThreeOnly)
{
    handOver(goodsRecord());
    run<frm网店商品设置>([&](frm网店商品设置 &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("商品设置"));
        EXPECT_EQ(d.labSizeInfo->text(), QStringLiteral("图片大小：320×200(像素)"));
        // The preview shows the 320 x 200 picture at half size, 160 x 100.
        EXPECT_TRUE(readAll(frm网店商品设置::previewPage()).contains(QStringLiteral("width=\"160\" height=\"100\"")));
        EXPECT_EQ(d.txtName->Text(), QStringLiteral("name"));
        EXPECT_TRUE(d.labPic->isHidden());
        EXPECT_TRUE(d.txtPicPath->isHidden());
        saveShot(&d, QStringLiteral("goods"));
        d.cmdOK_Click();
    });
    EXPECT_EQ(uploads(), 0);
    EXPECT_EQ(gstrDlgPara(0), QStringLiteral("1"));
    // OK without changes uploads nothing. It strips the leading line breaks of fields 1 to 3 and
    // ends fields 1 and 3 with an item separator, while fields 4 to 9 keep their line breaks.
    EXPECT_EQ(gstrDlgPara(1), QStringLiteral("0{,}0{,}0{,}320{,}200{,}</F>name{,}12.00{,}</F>http://img.example/old.jpg{,}</F>"
                                             "http://buy.example/1{,}</F>\r\nf4</F>\r\n<div>html</div>{,}</F>f6</F>f7</F>f8</F>f9</F>"));
}

TEST_F(GoodsTest, BuyLinkRuleOnLosingFocus)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("abc"), QStringLiteral("http://abc")},
        {QStringLiteral(" abc "), QStringLiteral("http://abc")},
        {QStringLiteral("HTTP://x"), QStringLiteral("HTTP://x")},
        {QStringLiteral("https://x"), QStringLiteral("https://x")},
        {QStringLiteral(" http://x "), QStringLiteral(" http://x ")},
        {QString(), QString()},
    };
    handOver(goodsRecord());
    run<frm网店商品设置>([&](frm网店商品设置 &d) {
        for (const auto &[typed, shown] : cases) {
            d.txtSellURL->setText(typed);
            d.txtSellURL_LostFocus();
            EXPECT_EQ(d.txtSellURL->Text(), shown) << typed.toStdString();
        }
        d.cmdQuit_Click();
    });
    EXPECT_EQ(gstrDlgPara(0), QStringLiteral("0"));
}

TEST_F(GoodsTest, UploadOnOkStoresTheGoodsAlbumAddressAndImportClearsThePendingFile)
{
    const QString local = localFile(QStringLiteral("g.png"), QByteArray(100, 'x'));
    handOver(goodsRecord());
    run<frm网店商品设置>([&](frm网店商品设置 &d) {
        d.labUploadPath->setText(local);
        // Import fills the fields from the picker and drops the pending picture file, so the file
        // is set again before OK.
        d.cmdInputGoods_Click();
        EXPECT_EQ(d.txtName->Text(), QStringLiteral("imported"));
        EXPECT_EQ(d.labUploadPath->text(), QString());
        d.labUploadPath->setText(local);
        d.txtName->setText(QStringLiteral(" spaced "));
        d.cmdOK_Click();
    });
    ASSERT_EQ(uploads(), 1);
    EXPECT_EQ(standIn.calls().back().arg(3), QStringLiteral("wwwgoods"));
    EXPECT_EQ(field(2).value(0), QStringLiteral("http://img7") + gstrDomain + QStringLiteral("/space/seg9/2024a/p1.jpg"));
    // Unlike the buy link, the name is stored untrimmed.
    EXPECT_EQ(field(1).value(0), QStringLiteral(" spaced "));
    EXPECT_EQ(field(3).value(0), QStringLiteral("http://item.example/9"));
}

TEST_F(GoodsTest, FailedUploadHandsBackAndStaysOpen)
{
    uploadAnswer = QStringLiteral("Error_0002");
    const QString local = localFile(QStringLiteral("g.png"), QByteArray(100, 'x'));
    handOver(goodsRecord());
    run<frm网店商品设置>([&](frm网店商品设置 &d) {
        d.labUploadPath->setText(local);
        d.cmdOK_Click();
        // After the failure the dialog stays usable, with its pending file kept for another try.
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.cmdOK->isEnabled());
        EXPECT_FALSE(d.busyShown());
        EXPECT_EQ(d.labUploadPath->text(), local);
        d.cmdQuit_Click();
    });
    // Quit after the failure still leaves state "1" and a record carrying the old picture address.
    EXPECT_EQ(gstrDlgPara(0), QStringLiteral("1"));
    EXPECT_EQ(field(2).value(0), QStringLiteral("http://img.example/old.jpg"));
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_EQ(env().messageBox.shown[0].text, QStringLiteral("商品图片上传失败！\r"));
    EXPECT_EQ(env().messageBox.shown[0].title, QString());
}
