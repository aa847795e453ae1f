// The demo templates of the online catalogue, as a new shop owner works each one: log in, take
// the template from the catalogue with the demo shop imported first, edit every module the
// template offers through its dialog with a marker text, then copy through every copy button the
// workspace gives (the area chooser and, for the earlier shop editions, the buttons over the page;
// each for a marketplace shop and for another platform). The copied code is all the owner takes to
// the shop, so every marker must be in it, whichever copy buttons the owner's edition offers.
#include "tests/e2e/steps.h"

#include "blocks/frm代码选择.h"
#include "blocks/frm图片描述信息.h"
#include "blocks/frm滚动图设置.h"
#include "blocks/frm编辑网页.h"
#include "blocks/frm网店IM设置.h"
#include "blocks/frm网店商品设置.h"
#include "blocks/frm网店背景音乐设置.h"
#include "blocks/frm网店编辑文字.h"
#include "blocks/frm网店轮播图设置.h"
#include "blocks/itemslots.h"
#include "blocks/linkdialogs.h"
#include "core/globals.h"
#include "core/modulesection.h"
#include "core/shopdata.h"
#include "core/webservice.h"
#include "core/workspacefields.h"
#include "designers/frm店铺招牌设置.h"
#include "platform/gui/browser.h"
#include "shell/frmMain.h"
#include "shell/frm代码使用提示.h"
#include "workspace/commands/itempictures.h"
#include "workspace/template/shopfill.h"
#include "workspace/template/templatetext.h"
#include "workspace/window/frm网店旺铺装修.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using e2e::waitFor;
using Workspace = frm网店旺铺装修;
using Buttons = std::vector<QPushButton *> Workspace::*;

namespace {

// The picture host of the logged-in account.
QString pictureHost()
{
    return core::serviceHostLabel(gstrUserInfo(0, 6), core::HostKind::Picture) + gstrDomain;
}

// A sign background of this computer.
QString signBackground(const QString &folder)
{
    QImage image(950, 150, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 950, 150);
    g.setColorAt(0, QColor(0x14, 0x3D, 0x2B));
    g.setColorAt(1, QColor(0x7F, 0xB0, 0x8C));
    p.fillRect(image.rect(), g);
    p.end();
    const QString path = QDir(folder).filePath(QStringLiteral("招牌.jpg"));
    EXPECT_TRUE(image.save(path, "JPEG", 92));
    return path;
}

// The first slot of a picture module's instance that holds a picture: the first item of the
// record's picture list that is not empty.
int firstPictureSlot(const QString &tpl, const QString &section, const QString &kind, int instance, int field)
{
    const QStringList fields = core::TakeModuleRecord(tpl, {section, kind, instance}).split(QStringLiteral("</F>"));
    const QStringList pictures = fields.value(field).trimmed().split(QStringLiteral("{,}"));
    for (int k = 0; k < pictures.size(); ++k)
        if (!pictures[k].trimmed().isEmpty())
            return k;
    return -1;
}

} // namespace

class DemoTemplates : public e2e::RoadSteps {
protected:
    // A marker text for a module, remembered for the copies.
    QString mark(const QString &module)
    {
        const QString m = QStringLiteral("标记") + module;
        markers << m;
        return m;
    }
    // A marker address for a link module.
    QString markAddress(const QString &module)
    {
        const QString m = QStringLiteral("http://shop1000001.marketplace.example/mark-") + module + QStringLiteral(".htm");
        markers << m;
        return m;
    }

    // The template from the catalogue, the demo shop imported on the way; the shop's name is
    // then the sign's.
    void takeTemplate(Workspace &ws, const QString &number)
    {
        if (ws.picOpeMsg->isVisible()) {
            ws.chkIKnowOpe->setChecked(true);
            ws.cmdClosOpeMsg_Click();
        }
        ASSERT_TRUE(pickCatalogueTemplate(ws, number, true, e2e::newerShopAddress()));
        shot(&ws, QStringLiteral("template-") + number);
    }

    // Runs an edit that rebuilds the page: the dialog's handler is given, the button clicked.
    void edit(Workspace &ws, QPushButton *button, const QString &what)
    {
        ASSERT_NE(button, nullptr) << what.toStdString();
        ASSERT_TRUE(rebuilding(ws, [&] { button->click(); })) << "no new page after the edit of " << what.toStdString();
        EXPECT_TRUE(waitingModals().isEmpty()) << what.toStdString() << ": " << testsupport::show(waitingModals().join(u','));
        ++edited;
    }

    // Every instance of a kind whose button the page shows, edited with its dialog; the buttons
    // are placed anew by every build, so each is looked up again.
    void editEach(Workspace &ws, Buttons array, const std::function<void(int)> &expectDialog, const QString &what)
    {
        for (std::size_t i = 0; i < (ws.*array).size(); ++i) {
            if (!(ws.*array)[i]->isVisibleTo(ws.picPage))
                continue;
            expectDialog(int(i));
            edit(ws, (ws.*array)[i], what + QString::number(i));
        }
    }

    void editShopHomeModules(Workspace &ws);
    void editSign(Workspace &ws);
    void editItemDetailModules(Workspace &ws);

    // A per-instance custom-area button over the page, for one platform: the code target asked,
    // the copy told.
    QString copyWithButton(QPushButton *button, bool marketplace)
    {
        onModal<frm代码选择>([&](frm代码选择 &w) {
            (marketplace ? w.optTaobao : w.optNotTaobao)->setChecked(true);
            w.cmdYes->click();
        });
        expectMessage(QStringLiteral("模板代码成功复制到剪贴板中，请在淘宝"));
        env().clipboard.setText(QString());
        button->click();
        return env().clipboard.text();
    }
    // An item-detail copy that ends with the code-usage help.
    QString copyWithHelp(QPushButton *button, bool askPlatform, bool marketplace)
    {
        if (askPlatform)
            onModal<frm代码选择>([&](frm代码选择 &w) {
                (marketplace ? w.optTaobao : w.optNotTaobao)->setChecked(true);
                w.cmdYes->click();
            });
        expectCodeHelp();
        env().clipboard.setText(QString());
        button->click();
        return env().clipboard.text();
    }

    // Every marker is in the code; a copy named for the failure.
    void expectEveryMarker(const QString &code, const QString &copies)
    {
        ASSERT_FALSE(markers.isEmpty());
        for (const QString &m : markers)
            EXPECT_TRUE(code.contains(m)) << m.toStdString() << " is not in the code of " << copies.toStdString();
    }

    void shopHomeRoad(const QString &number, int modules);

    QStringList markers;
    int edited = 0;
};

void DemoTemplates::editShopHomeModules(Workspace &ws)
{
    editEach(ws, &Workspace::cmdShopHome, [&](int) {
        onModal<frm店铺网址设置>([&](frm店铺网址设置 &d) { d.txtCode->setText(markAddress(QStringLiteral("home"))); d.cmdOK->click(); });
    }, QStringLiteral("shop-home link "));
    editEach(ws, &Workspace::cmdCredit, [&](int) {
        onModal<frm信用评价设置>([&](frm信用评价设置 &d) { d.txtCode->setText(markAddress(QStringLiteral("rate"))); d.cmdOK->click(); });
    }, QStringLiteral("credit link "));
    editEach(ws, &Workspace::cmdFavorites, [&](int) {
        onModal<frm收藏本店设置>([&](frm收藏本店设置 &d) { d.txtCode->setText(markAddress(QStringLiteral("favourite"))); d.cmdOK->click(); });
    }, QStringLiteral("favourites link "));
    editEach(ws, &Workspace::cmdEditTxt, [&](int i) {
        onModal<frm网店编辑文字>([&, i](frm网店编辑文字 &d) {
            d.txtTxt->setText(mark(QStringLiteral("文字") + QString::number(i)));
            d.cmdOK->click();
        });
    }, QStringLiteral("text "));
    editEach(ws, &Workspace::cmdEditIM, [&](int i) {
        onModal<frm网店IM设置>([&, i](frm网店IM设置 &d) {
            d.optSelect[0]->setChecked(true);
            d.optSelect_Click(0);
            d.txtText->setText(mark(QStringLiteral("客服") + QString::number(i)));
            d.cmdOK->click();
        });
    }, QStringLiteral("contact "));
    editEach(ws, &Workspace::cmdLBT, [&](int i) {
        const int k = firstPictureSlot(ws.m.mstrTemplate, QStringLiteral("HTML_LB_Pic"), QStringLiteral("LB_Pic"), i, 2);
        ASSERT_GE(k, 0) << "carousel " << i << " holds no picture";
        onModal<frm网店轮播图设置>([&, i, k](frm网店轮播图设置 &d) {
            d.txtTipText[k]->setText(mark(QStringLiteral("轮播") + QString::number(i)));
            d.txtURL[k]->setText(markAddress(QStringLiteral("carousel") + QString::number(i)));
            d.cmdOK->click();
        });
    }, QStringLiteral("carousel "));
    editEach(ws, &Workspace::cmdScrollPic, [&](int i) {
        const int k = firstPictureSlot(ws.m.mstrTemplate, QStringLiteral("HTML_ScrollPic_Set"), QStringLiteral("ScrollPic"), i, 1);
        ASSERT_GE(k, 0) << "scrolling pictures " << i << " hold no picture";
        onModal<frm滚动图设置>([&, i, k](frm滚动图设置 &d) {
            d.txtTipText[k]->setText(mark(QStringLiteral("滚动") + QString::number(i)));
            d.txtURL[k]->setText(markAddress(QStringLiteral("scroll") + QString::number(i)));
            d.cmdOK->click();
        });
    }, QStringLiteral("scrolling pictures "));
    editEach(ws, &Workspace::cmdGoods, [&](int i) {
        onModal<frm网店商品设置>([&, i](frm网店商品设置 &d) {
            d.txtName->setText(mark(QStringLiteral("商品") + QString::number(i)));
            d.cmdOK->click();
        });
    }, QStringLiteral("goods slot "));
    // The music, from the toolbar: on, with a marker address.
    onModal<frm网店背景音乐设置>([&](frm网店背景音乐设置 &d) {
        d.optMusic[1]->setChecked(true);
        d.optMusic_Click(1);
        d.txtMusicURL->setText(markAddress(QStringLiteral("music")));
        d.cmdOK->click();
    });
    edit(ws, ws.cmdBgsound, QStringLiteral("music"));
}

// The sign: a subtitle typed, a background of this computer, the sign's own code copied (its
// texts baked into a picture that goes to the picture space), then back to the workspace.
void DemoTemplates::editSign(Workspace &ws)
{
    ASSERT_FALSE(ws.cmdSign.empty());
    const QString subtitle = QStringLiteral("标记招牌副标题");
    const QString back = signBackground(home());
    QString signCode;
    onModal<frm店铺招牌设置>([&](frm店铺招牌设置 &w) {
        ASSERT_TRUE(waitFor([&] { return !w.webPic->isBusy() && !w.webPic1->isBusy(); }));
        w.txtTxt[1]->setPlainText(subtitle);
        env().dialogs.openAnswers.push_back(back);
        w.cmdSearchBJ->click();
        waitFor([&] { return !w.webPic->isBusy() && !w.webPic1->isBusy(); }, 60000);
        shot(&w, QStringLiteral("sign-designer"));
        // The bake's notice, then the help the copy opens and its notice.
        expectMessage(QStringLiteral("将创建新的背景图片并上传到Kestrune图片空间。"));
        expectCodeHelp();
        w.cmdCopyCode->click();
        signCode = env().clipboard.text();
        w.cmdQuit->click();
    });
    edit(ws, ws.cmdSign.front(), QStringLiteral("sign"));
    // The sign's code shows the baked picture, which the picture space serves; the workspace's
    // sign shows the new subtitle.
    EXPECT_EQ(expectAddressesAnswer(signCode, pictureHost()).size(), 1) << testsupport::show(signCode);
    EXPECT_TRUE(ws.page.mstrPageCode.contains(subtitle));
}

void DemoTemplates::shopHomeRoad(const QString &number, int modules)
{
    startProgram();
    logIn(QStringLiteral("demo"), QStringLiteral("123456"));
    std::vector<QString> chooser[2], overPage[2]; // by platform: 0 marketplace, 1 another
    int pageButtons = 0;
    inWorkspace(e2e::PageKind::ShopHome, [&](Workspace &ws) {
        takeTemplate(ws, number);
        // The imported shop's name is the sign's.
        namespace sd = core::shopdata;
        const QString shop = sd::ShopItem(sd::ShopRecord(sd::ReadShopHeader(sd::ReadShopDataText(sd::ShopDataPath())), 1), 1);
        ASSERT_FALSE(shop.isEmpty());
        EXPECT_TRUE(ws.page.mstrPageCode.contains(workspace::SpaceShopName(shop))) << testsupport::show(shop);

        editShopHomeModules(ws);
        editSign(ws);
        EXPECT_EQ(edited, modules);
        shot(&ws, QStringLiteral("edited-") + number);

        // The 2012 editions: the chooser's area buttons.
        const int areas = ws.m.mintModuleCount(15).toInt();
        ASSERT_GE(areas, 2);
        for (int platform = 0; platform < 2; ++platform)
            for (int area = 0; area < areas; ++area)
                chooser[platform].push_back(copyCustomArea(ws, area, platform == 0));
        ws.labClose_Click();

        // The earlier editions: the copy button over each right-hand, left-hand and page-head area.
        ws.optWPVer[1]->click();
        shot(&ws, QStringLiteral("earlier-edition-") + number);
        for (Buttons array : {&Workspace::cmdGetCustomW950Code, &Workspace::cmdGetCustomLeftCode, &Workspace::cmdGetCustomRightCode})
            for (QPushButton *b : ws.*array)
                if (b->isVisibleTo(ws.picPage)) {
                    ++pageButtons;
                    for (int platform = 0; platform < 2; ++platform)
                        overPage[platform].push_back(copyWithButton(b, platform == 0));
                }
        ws.optWPVer[0]->click();
        ws.m.mblnChanged = false; // the road saves nothing
    });
    ASSERT_FALSE(HasFatalFailure());
    for (int platform = 0; platform < 2; ++platform) {
        const QString name = platform == 0 ? QStringLiteral("marketplace") : QStringLiteral("another platform");
        QString code;
        for (const QString &c : chooser[platform])
            code += c;
        expectEveryMarker(code, QStringLiteral("the chooser's areas for ") + name);
        if (pageButtons == 0)
            continue;
        code.clear();
        for (const QString &c : overPage[platform])
            code += c;
        expectEveryMarker(code, QStringLiteral("the buttons over the page for ") + name);
    }
}

void DemoTemplates::editItemDetailModules(Workspace &ws)
{
    // A caption under each item picture that the template holds.
    const std::optional<QStringList> fields = workspace::GoodsPicFields(ws.m.mstrTemplate);
    ASSERT_TRUE(fields.has_value());
    const QStringList pictures = workspace::ListItems(fields->value(1));
    for (int slot = 0; slot < int(ws.cmdEditPicTxt.size()) && slot < pictures.size(); ++slot) {
        if (pictures[slot].isEmpty())
            continue;
        const QString caption = mark(QStringLiteral("宝贝图片") + QString::number(slot));
        onModal<frm图片描述信息>([&](frm图片描述信息 &d) {
            d.txtBBText->setText(caption);
            d.cmdOK->click();
        });
        ws.cmdEditPicTxt[slot]->click();
        EXPECT_TRUE(waitingModals().isEmpty());
        ++edited;
    }
    // The description and the buy notes in the HTML editor: a marker typed at the end.
    const std::pair<QPushButton *, QString> pages[] = {{ws.cmdEditBBInfo, QStringLiteral("描述")},
                                                       {ws.cmdEditNote, QStringLiteral("须知")}};
    for (const auto &[button, what] : pages) {
        const QString text = mark(what);
        onModal<frm编辑网页>([&](frm编辑网页 &e) {
            ASSERT_TRUE(waitFor([&] {
                return !e.webPage->isBusy() && testsupport::pageHolds([&] {
                    return e.webPage->evaluate(QStringLiteral("document.designMode")).toString() == "on";
                });
            })) << "the editor did not become editable";
            e.webPage->evaluate(QStringLiteral("(function(){var s=getSelection();s.selectAllChildren(document.body);"
                                               "s.collapseToEnd();return document.execCommand('insertText',false,'%1');})()")
                                    .arg(text));
            e.cmdOK->click();
        });
        button->click();
        EXPECT_TRUE(waitingModals().isEmpty()) << what.toStdString();
        ++edited;
    }
    // The matching and the related items: the first item's name (their panels show the count).
    onModal<frm搭配宝贝设置>([&](frm搭配宝贝设置 &d) {
        d.items.txtName[0]->setText(mark(QStringLiteral("搭配")));
        d.items.cmdOK->click();
    });
    ws.cmdEditDPBB->click();
    onModal<frm相关宝贝设置>([&](frm相关宝贝设置 &d) {
        d.items.txtName[0]->setText(mark(QStringLiteral("相关")));
        d.items.cmdOK->click();
    });
    ws.cmdEditXGBB->click();
    EXPECT_TRUE(waitingModals().isEmpty());
    edited += 2;
}

TEST_F(DemoTemplates, Template1001EveryEditReachesTheCopiedCode) { shopHomeRoad(QStringLiteral("1001"), 16); }

TEST_F(DemoTemplates, Template1002EveryEditReachesTheCopiedCode) { shopHomeRoad(QStringLiteral("1002"), 10); }

TEST_F(DemoTemplates, Template2001EveryEditReachesTheCopiedCode)
{
    startProgram();
    logIn(QStringLiteral("demo"), QStringLiteral("123456"));
    QString whole, chosenWhole;
    std::vector<QString> areas[2];
    inWorkspace(e2e::PageKind::ItemDetail, [&](Workspace &ws) {
        takeTemplate(ws, QStringLiteral("2001"));
        editItemDetailModules(ws);
        EXPECT_EQ(edited, 6);
        shot(&ws, QStringLiteral("edited-2001"));

        whole = copyWithHelp(ws.cmdGetBBMBCode, false, false);
        // The chooser: each area for both platforms, and the whole page.
        for (int platform = 0; platform < 2; ++platform)
            for (int area = 0; area < 3; ++area) {
                ws.cmdCopyCode->click();
                ASSERT_TRUE(ws.cmdAreaCode[area]->isVisible()) << "no chooser button for area " << area;
                areas[platform].push_back(copyWithHelp(ws.cmdAreaCode[area], true, platform == 0));
            }
        ASSERT_TRUE(ws.cmdAllCode->isVisible());
        chosenWhole = copyWithHelp(ws.cmdAllCode, false, false);
        ws.labClose_Click();
        ws.m.mblnChanged = false;
    });
    ASSERT_FALSE(HasFatalFailure());
    expectEveryMarker(whole, QStringLiteral("the whole page"));
    EXPECT_EQ(chosenWhole, whole);
    for (int platform = 0; platform < 2; ++platform) {
        QString code;
        for (const QString &c : areas[platform])
            code += c;
        expectEveryMarker(code, platform == 0 ? QStringLiteral("the areas for the marketplace") : QStringLiteral("the areas for another platform"));
    }
}
