// The item-detail page, walked as a shop owner walks it: log in, open the workspace for an
// item-detail page from the main window, take a template from the item-detail catalogue (the
// shop's data imported first), upload two item pictures (one wider than 600 pixels, cropped
// through the size prompt), write the description in the HTML editor with a picture in it, fill
// matching items from the imported goods, copy the whole page, save it, open it again and copy it
// again.
#include "tests/e2e/steps.h"

#include "blocks/frm上传宝贝图片.h"
#include "blocks/frm编辑网页.h"
#include "blocks/itemslots.h"
#include "core/globals.h"
#include "core/shopdata.h"
#include "core/tablestore.h"
#include "core/workspacefields.h"
#include "picture_tools/cropdialog.h"
#include "picture_tools/sizeprompts.h"
#include "platform/gui/browser.h"
#include "platform/http.h"
#include "shell/frmMain.h"
#include "shell/frm代码使用提示.h"
#include "shop_import/itemwindows.h"
#include "workspace/commands/itempictures.h"
#include "workspace/template/templatetext.h"
#include "workspace/window/frm网店旺铺装修.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QUrl>

using e2e::waitFor;

namespace {

// What the user types.
const QString kCaption = QStringLiteral("正面：手工采摘的明前绿茶");
const QString kDescription = QStringLiteral("本店茶叶产自高山茶园，当季新茶，密封包装。");
const QString kReason = QStringLiteral("配茶具一起买更划算");
const QString kTemplateName = QStringLiteral("明前绿茶详情页");

// A picture of the given size on the user's disk.
QString pictureFile(const QString &folder, const QString &name, int width, int height, Qt::GlobalColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = QDir(folder).filePath(name);
    image.save(path);
    return path;
}

// The editor's page has loaded and can be typed in (not yet while the page's answer is late).
bool editable(frm编辑网页 &e)
{
    return !e.webPage->isBusy()
           && testsupport::pageHolds([&] { return e.webPage->evaluate(QStringLiteral("document.designMode")).toString() == "on"; });
}

// The item-picture addresses of the template's item-pictures record.
QStringList itemPictures(const QString &tpl)
{
    const std::optional<QStringList> f = workspace::GoodsPicFields(tpl);
    return f ? workspace::ListItems(f->value(1)) : QStringList();
}

} // namespace

class ItemDetail : public e2e::RoadSteps {
protected:
    // The item-picture dialog of slot p: a picture from disk (through the size prompt and the
    // crop dialog when it is wider than 600 pixels) and a caption.
    void uploadItemPicture(frm网店旺铺装修 &ws, int slot, const QString &file, const QString &caption, bool wide)
    {
        onModal<frm上传宝贝图片>([&](frm上传宝贝图片 &d) {
            if (wide) {
                onModal<frm宝贝图片尺寸设置>([&](frm宝贝图片尺寸设置 &p) {
                    shot(&p, QStringLiteral("item-picture-size"));
                    p.Opt1->click(); // the proportional size, 600 pixels wide
                    p.cmdSelect->click();
                });
                onModal<frm图像剪裁>([&](frm图像剪裁 &c) {
                    shot(&c, QStringLiteral("item-picture-crop"));
                    c.cmdOK->click();
                });
            }
            env().dialogs.openAnswers.push_back(file);
            d.cmdSearchPic->click();
            d.txtBBText->setText(caption);
            if (wide)
                shot(&d, QStringLiteral("item-picture"));
            d.cmdOK->click();
        });
        ws.cmdUploadBBPic[slot]->click();
    }

    // The description in the HTML editor: the text typed at the end, a picture from disk inserted.
    void writeDescription(frm网店旺铺装修 &ws, const QString &text, const QString &picture)
    {
        onModal<frm编辑网页>([&](frm编辑网页 &e) {
            ASSERT_TRUE(waitFor([&] { return editable(e); })) << "the editor did not become editable";
            e.webPage->evaluate(QStringLiteral("(function(){var s=getSelection();s.selectAllChildren(document.body);"
                                               "s.collapseToEnd();return document.execCommand('insertText',false,'%1');})()")
                                    .arg(text));
            env().dialogs.openAnswers.push_back(picture);
            e.picInputPicture->click();
            shot(&e, QStringLiteral("html-editor"));
            e.cmdOK->click();
        });
        ws.cmdEditBBInfo->click();
    }

    // Matching items: goods rows 0 and 1 of the shop data imported into the first two slots.
    void matchGoods(frm网店旺铺装修 &ws, const QString &reason)
    {
        onModal<frm搭配宝贝设置>([&](frm搭配宝贝设置 &d) {
            for (int slot = 0; slot < 2; ++slot) {
                onModal<frm导入淘宝店铺商品>([&, slot](frm导入淘宝店铺商品 &p) {
                    p.grdGoods->setCurrentCell(slot, 1);
                    p.grdGoods_Click();
                    shot(&p, QStringLiteral("item-picker"));
                    p.cmdOK->click();
                });
                d.items.cmdInputGoods[slot]->click();
            }
            d.items.txtDPLY[0]->setText(reason);
            shot(&d, QStringLiteral("matching-items"));
            d.items.cmdOK->click();
        });
        ws.cmdEditDPBB->click();
    }

    // The whole page, as the copy button over the item-detail page puts it on the clipboard.
    QString copyPage(frm网店旺铺装修 &ws)
    {
        expectCodeHelp();
        ws.cmdGetBBMBCode->click();
        return env().clipboard.text();
    }
};

TEST_F(ItemDetail, PicturesDescriptionMatchingItemsCopiedSavedAndReopened)
{
    startProgram();
    logIn(QStringLiteral("demo"), QStringLiteral("123456"));
    shot(&frmMain::instance(), QStringLiteral("item-detail-main"));

    const QString wide = pictureFile(home(), QStringLiteral("wide.jpg"), 900, 700, Qt::darkGreen);
    const QString small = pictureFile(home(), QStringLiteral("small.jpg"), 400, 300, Qt::darkYellow);
    const QString inline_ = pictureFile(home(), QStringLiteral("inline.png"), 120, 90, Qt::red);
    QString firstCopy;
    QStringList uploaded; // picture-space addresses of the user's pictures
    StrArray goods;

    inWorkspace(e2e::PageKind::ItemDetail, [&](frm网店旺铺装修 &ws) {
        ASSERT_EQ(core::workspace::labAboutMe.value(), u"2");
        // The tips over the canvas, closed for good.
        ASSERT_TRUE(ws.picOpeMsg->isVisible());
        shot(&ws, QStringLiteral("item-detail-workspace"));
        ws.chkIKnowOpe->setChecked(true);
        ws.cmdClosOpeMsg->click();
        ASSERT_TRUE(pickCatalogueTemplate(ws, QStringLiteral("2001"), true, e2e::newerShopAddress()));
        goods = core::shopdata::ReadGoods(core::shopdata::ReadShopDataText(core::shopdata::ShopDataPath()));
        ASSERT_GE(goods.rows(), 2);
        ASSERT_TRUE(ws.picGoodsPic->isVisible());
        shot(&ws, QStringLiteral("item-detail-template"));

        uploadItemPicture(ws, 0, wide, kCaption, true);
        uploadItemPicture(ws, 1, small, QString(), false);
        const QStringList pictures = itemPictures(ws.m.mstrTemplate);
        ASSERT_GE(pictures.size(), 2);
        uploaded << pictures[0] << pictures[1];
        for (int slot = 0; slot < 2; ++slot) // the panes show the new pictures
            EXPECT_TRUE(waitFor([&] {
                return testsupport::pageHolds([&] { return ws.webBBPic[slot]->documentHtml().contains(pictures[slot]); });
            })) << slot;

        writeDescription(ws, kDescription, inline_);
        const QString body = gstrPagePara.value(2);
        ASSERT_TRUE(body.contains(kDescription)) << testsupport::show(body);
        const qsizetype src = body.indexOf(QStringLiteral("src=\""));
        ASSERT_GE(src, 0) << testsupport::show(body);
        uploaded << body.mid(src + 5, body.indexOf(QLatin1Char('"'), src + 5) - src - 5);
        EXPECT_TRUE(waitFor([&] { return testsupport::pageHolds([&] { return ws.webGoodsInfo->documentText().contains(kDescription); }); }))
            << "the description panel does not show the new text";

        matchGoods(ws, kReason);
        // The two goods took the places of the template's first two sample items.
        EXPECT_EQ(ws.labDPBBText->text(), QStringLiteral("已设置 5 个搭配宝贝。"));

        firstCopy = copyPage(ws);
        pause(300);
        shot(&ws, QStringLiteral("item-detail-edited"));
        shot(ws.picPage, QStringLiteral("item-detail-canvas"));

        const QString saved = saveTemplate(ws, kTemplateName);
        ASSERT_FALSE(saved.isEmpty());
        EXPECT_FALSE(ws.m.mblnChanged);
        const QString savedText = core::ReadDatFileText(saved);
        ASSERT_TRUE(openSavedTemplate(ws, kTemplateName));
        EXPECT_EQ(ws.m.mstrTemplate, savedText); // opened as it was saved
        EXPECT_EQ(copyPage(ws), firstCopy);      // and it gives the page that was copied
        // Saved again unchanged, the file holds one new header block in front of the text as
        // it was opened.
        EXPECT_EQ(saveTemplate(ws, kTemplateName, true), saved);
        EXPECT_EQ(core::ReadDatFileText(saved), workspace::HeaderBlock(ws.m.mstrHead) + savedText);
    });

    // What the user pastes into the marketplace: their texts, their pictures, the goods they chose.
    ASSERT_FALSE(firstCopy.isEmpty());
    for (const QString &text : {kCaption, kDescription, kReason})
        EXPECT_TRUE(firstCopy.contains(text)) << text.toStdString();
    for (const QString &address : uploaded)
        EXPECT_TRUE(firstCopy.contains(address)) << address.toStdString();
    for (int row = 0; row < 2; ++row) {
        EXPECT_TRUE(firstCopy.contains(goods.value(row, 2))) << goods.value(row, 2).toStdString();
        // Prices are written with ".oo" for ".00", as the page generator writes them.
        EXPECT_TRUE(firstCopy.contains(QStringLiteral("￥") + QString(goods.value(row, 3)).replace(QStringLiteral(".00"), QStringLiteral(".oo"))))
            << goods.value(row, 3).toStdString();
    }
    // The wide picture went in cropped to the proportional size the user chose: 600 wide.
    EXPECT_TRUE(firstCopy.contains(QStringLiteral("<img src=\"%1\" width=\"600\" height=\"466\" />").arg(uploaded.value(0))));
    EXPECT_EQ(QImage::fromData(platform::http::get(uploaded.value(0)).body).size(), QSize(600, 466));
    const QStringList checked = expectAddressesAnswer(firstCopy, QUrl(uploaded.value(0)).host());
    for (const QString &address : uploaded)
        EXPECT_TRUE(checked.contains(address)) << address.toStdString();
}
