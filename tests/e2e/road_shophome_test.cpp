// The shop home page, as a shop owner makes it from the first start to the pasted code: a new
// member signs up and logs in, chooses the data-storage folder, opens the workspace for a shop
// home page, takes a template from the online catalogue (importing the shop's data on the way),
// designs and bakes the sign, fills the carousel with two pictures of this computer (one
// cropped), fills a goods slot from the imported goods, sets the contact module, turns the wheel
// down to the shop notice below the first screen and edits it through its button, and saves the
// template; after a restart the saved template opens with every edit and its custom areas are
// copied for the marketplace and for another platform.
#include "blocks/frm图片尺寸设置.h"
#include "blocks/frm网店IM设置.h"
#include "blocks/frm网店商品设置.h"
#include "blocks/frm网店编辑文字.h"
#include "blocks/frm网店轮播图设置.h"
#include "core/globals.h"
#include "core/picturefile.h"
#include "core/webservice.h"
#include "core/shopdata.h"
#include "core/tablestore.h"
#include "core/workspacefields.h"
#include "designers/frm店铺招牌设置.h"
#include "picture_tools/cropdialog.h"
#include "platform/gui/browser.h"
#include "platform/http.h"
#include "shell/frmDataStoragePrompt.h"
#include "shell/frmLogin.h"
#include "shell/frmMain.h"
#include "shell/frmRegister.h"
#include "shell/frm代码使用提示.h"
#include "shop_import/itemwindows.h"
#include "tests/e2e/steps.h"
#include "tests/support/test_support.h"
#include "workspace/template/templatetext.h"
#include "workspace/window/frm网店旺铺装修.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QWebEngineView>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

const QString kUser = QStringLiteral("bluekeeper");
const QString kPassword = QStringLiteral("blue2026");
const QString kShopName = QStringLiteral("蓝调小铺");
const QString kSubtitle = QStringLiteral("手工茶具 品质之选");
const QString kCaptions[2] = {QStringLiteral("新品茶壶八折"), QStringLiteral("春茶上市")};
const QString kLinks[2] = {QStringLiteral("http://shop1000001.marketplace.example/new.htm"),
                           QStringLiteral("http://shop1000001.marketplace.example/spring.htm")};
const QString kContactName = QStringLiteral("客服小蓝");
const QString kTemplateName = QStringLiteral("我的蓝调首页");
const QString kNotice = QStringLiteral("春茶到店，满百包邮");

// A picture of this computer: a gradient with a few circles, saved as JPEG.
QString localPicture(const QString &folder, const QString &name, QSize size, QColor from, QColor to)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.fillRect(image.rect(), g);
    p.setBrush(QColor(255, 255, 255, 90));
    p.setPen(Qt::NoPen);
    for (int i = 1; i <= 4; ++i)
        p.drawEllipse(QPoint(size.width() * i / 5, size.height() / 2), size.height() / 6, size.height() / 6);
    p.end();
    const QString path = QDir(folder).filePath(name);
    EXPECT_TRUE(image.save(path, "JPEG", 92));
    return path;
}

// The picture host of the logged-in account.
QString pictureHost()
{
    return core::serviceHostLabel(gstrUserInfo(0, 6), core::HostKind::Picture) + gstrDomain;
}

} // namespace

class ShopHome : public e2e::RoadSteps {
protected:
    // The shop notice, a text module below the first screen of the page: the wheel turned over the
    // page brings its edit button into view (the page itself stays at its top, the canvas's bar
    // moves), the button stands on the notice, and its dialog changes the notice.
    void editNoticeBelowTheFirstScreen(frm网店旺铺装修 &ws, const QString &notice);
};

void ShopHome::editNoticeBelowTheFirstScreen(frm网店旺铺装修 &ws, const QString &notice)
{
    ASSERT_FALSE(ws.cmdEditTxt.empty());
    QPushButton *button = ws.cmdEditTxt.front();
    ASSERT_TRUE(button->isVisible());
    auto inView = [&] {
        const int top = button->mapTo(ws.picFrame, QPoint(0, 0)).y();
        return top >= 0 && top + button->height() <= ws.vscWeb->height();
    };
    ws.vscWeb->setValue(0);
    ASSERT_FALSE(inView()) << "the notice's button is on the first screen";
    auto *view = ws.webPage->findChild<QWebEngineView *>();
    ASSERT_NE(view, nullptr);
    QWidget *engine = view->focusProxy() ? view->focusProxy() : view;
    const QPoint middle(engine->width() / 2, ws.vscWeb->height() / 2);
    for (int notch = 0; notch < 10 && !inView(); ++notch) {
        QWheelEvent turn(middle, engine->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(engine, &turn);
    }
    ASSERT_TRUE(inView());
    EXPECT_GT(ws.vscWeb->value(), 0);
    EXPECT_EQ(ws.webPage->evaluate(QStringLiteral("window.scrollY")).toInt(), 0);
    const QVariantList area = ws.webPage
                                     ->evaluate(QStringLiteral("(function () { var r = document.getElementById('Txt_Code0')"
                                                               ".getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()"))
                                     .toList();
    ASSERT_EQ(area.size(), 4);
    const QRectF onPage(area[0].toDouble(), area[1].toDouble(), area[2].toDouble(), area[3].toDouble());
    EXPECT_TRUE(onPage.contains(button->mapTo(ws.picPage, QPoint(0, 0))));
    shot(&ws, QStringLiteral("workspace-scrolled"));

    onModal<frm网店编辑文字>([&](frm网店编辑文字 &w) {
        w.txtTxt->setText(notice);
        shot(&w, QStringLiteral("notice"));
        w.cmdOK->click();
    });
    ASSERT_TRUE(rebuilding(ws, [&] { e2e::clickWidget(button); }));
    EXPECT_TRUE(ws.page.mstrPageCode.contains(notice));
}

TEST_F(ShopHome, FirstStartToPastedCode)
{
    const QString pictures = QDir(installDir()).filePath(QStringLiteral("我的图片"));
    ASSERT_TRUE(QDir().mkpath(pictures));
    const QString signBack = localPicture(pictures, QStringLiteral("招牌背景.jpg"), {950, 150}, QColor(0x1E, 0x4D, 0x7B), QColor(0x8F, 0xC1, 0xE9));
    const QString wide = localPicture(pictures, QStringLiteral("茶壶大图.jpg"), {1000, 420}, QColor(0x6B, 0x3E, 0x1F), QColor(0xE8, 0xC8, 0x8F));
    const QString exact = localPicture(pictures, QStringLiteral("春茶.jpg"), {750, 250}, QColor(0x2F, 0x6B, 0x2A), QColor(0xC8, 0xE6, 0xA0));
    const QString dataFolder = QDir(installDir()).filePath(QStringLiteral("装修数据"));
    ASSERT_TRUE(QDir().mkpath(dataFolder));

    // ---- first start, sign-up, login, data-storage folder ----
    startProgram();
    ASSERT_TRUE(frmLogin::exists());
    shot(&frmLogin::instance(), QStringLiteral("login"));
    onModal<frmRegister>([&](frmRegister &w) {
        w.txtUserName->setText(kUser);
        w.txtPassword1->setText(kPassword);
        w.txtPassword2->setText(kPassword);
        w.cobQuestion->setCurrentIndex(2);
        w.txtAnswer->setText(QStringLiteral("蓝色"));
        w.txtEmail->setText(QStringLiteral("blue@example.com"));
        w.txtYear->setText(QStringLiteral("1988"));
        w.cobMonth->setCurrentIndex(3);
        w.cobDay->setCurrentIndex(11);
        w.cobShe->setCurrentIndex(w.cobShe->findText(QStringLiteral("浙江")));
        w.cobShe_Click();
        w.cobCity->setCurrentIndex(1);
        w.cobShopType->setCurrentIndex(3);
        w.optAgree->setChecked(true);
        w.txtKey->setText(w.captchaCode());
        shot(&w, QStringLiteral("signup"));
        expectMessage(QStringLiteral("新会员注册成功！"));
        w.cmdRegister->click();
    });
    // the sign-up link takes a click once the login window's loading bar has run
    ASSERT_TRUE(loginWindowReady());
    e2e::clickWidget(frmLogin::instance().labRegister);
    ASSERT_EQ(frmLogin::instance().cobUser->currentText(), kUser);

    onModal<frm数据存储提示>([&](frm数据存储提示 &w) {
        shot(&w, QStringLiteral("data-storage"));
        env().dialogs.folderAnswers.push_back(dataFolder);
        expectMessage(QStringLiteral("成功设置数据存储文件夹："));
        // the pointer over the "设置" button gives its pressable look, which takes the click
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), w.imgSet1->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w.imgSet1, &move);
        e2e::clickWidget(w.imgSet2);
    });
    logIn(kUser, kPassword);
    ASSERT_TRUE(frmMain::exists());
    EXPECT_EQ(QDir::cleanPath(gstrDataPath), QDir::cleanPath(dataFolder));
    shot(&frmMain::instance(), QStringLiteral("main-window"));

    QString saved;
    inWorkspace(e2e::PageKind::ShopHome, [&](frm网店旺铺装修 &ws) {
        // ---- the catalogue template, with the shop's data imported first ----
        ASSERT_TRUE(pickCatalogueTemplate(ws, QStringLiteral("1002"), true, e2e::newerShopAddress()));
        const StrArray goods = core::shopdata::ReadGoods(core::shopdata::ReadShopDataText(core::shopdata::ShopDataPath()));
        ASSERT_GE(goods.rows(), 3);
        // the first-use tip over the page goes for good
        if (ws.picOpeMsg->isVisible()) {
            ws.chkIKnowOpe->setChecked(true);
            ws.cmdClosOpeMsg_Click();
        }
        shot(&ws, QStringLiteral("workspace-template"));

        // ---- the sign: name, subtitle, colours, a background from disk; baked and copied ----
        bool signed_ = false;
        QString signCode;
        onModal<frm店铺招牌设置>([&](frm店铺招牌设置 &w) {
            ASSERT_TRUE(e2e::waitFor([&] { return !w.webPic->isBusy() && !w.webPic1->isBusy(); }));
            w.txtTxt[0]->setPlainText(kShopName);
            w.txtTxt[1]->setPlainText(kSubtitle);
            env().dialogs.colorAnswers.push_back(quint32(0x0000CCFF)); // #FFCC00
            w.cmdSetFontColor[0]->click();
            env().dialogs.colorAnswers.push_back(quint32(0x00F0F0F0)); // #F0F0F0
            w.cmdSetFontColor[1]->click();
            env().dialogs.openAnswers.push_back(signBack);
            w.cmdSearchBJ->click();
            e2e::waitFor([&] { return !w.webPic->isBusy() && !w.webPic1->isBusy(); }, 60000);
            shot(&w, QStringLiteral("sign-designer"));
            // the bake's notice, then the help the copy opens and its notice
            expectMessage(QStringLiteral("将创建新的背景图片并上传到Kestrune图片空间。"));
            expectCodeHelp();
            w.cmdCopyCode->click();
            // the sign's code names the baked picture on the picture space, which answers
            signCode = env().clipboard.text();
            EXPECT_EQ(expectAddressesAnswer(signCode, pictureHost()).size(), 1) << testsupport::show(signCode);
            w.cmdQuit->click();
            signed_ = true;
        });
        ASSERT_TRUE(rebuilding(ws, [&] { ws.cmdSign.front()->click(); }));
        ASSERT_TRUE(signed_);

        // ---- the carousel: a wide picture cropped, one of the carousel's size as it is ----
        onModal<frm网店轮播图设置>([&](frm网店轮播图设置 &w) {
            onModal<frm图片尺寸设置>([&](frm图片尺寸设置 &p) {
                shot(&p, QStringLiteral("size-prompt"));
                p.Opt1->setChecked(true);
                p.cmdSelect->click();
            });
            onModal<frm图像剪裁>([&](frm图像剪裁 &c) {
                pause(200);
                shot(&c, QStringLiteral("crop-dialog"));
                c.cmdOK->click();
            });
            // a wrong step first: a text file under a picture's name is refused with its name,
            // and the slot takes nothing from it
            const QString notAPicture = QDir(pictures).filePath(QStringLiteral("说明.jpg"));
            testsupport::writeBytes(notAPicture, QStringLiteral("这不是图片").toUtf8());
            expectMessage(core::notPictureMessage(notAPicture));
            env().dialogs.openAnswers.push_back(notAPicture);
            w.cmdSearchPic[0]->click();
            EXPECT_TRUE(w.labUploadPath[0]->text().isEmpty());
            env().dialogs.openAnswers.push_back(wide);
            w.cmdSearchPic[0]->click();
            EXPECT_TRUE(w.labUploadPath[0]->text().endsWith(QStringLiteral("picview0.jpg"))) << testsupport::show(w.labUploadPath[0]->text());
            env().dialogs.openAnswers.push_back(exact);
            w.cmdSearchPic[1]->click();
            EXPECT_EQ(w.labUploadPath[1]->text(), exact);
            for (int k = 0; k < 2; ++k) {
                w.txtTipText[k]->setText(kCaptions[k]);
                w.txtURL[k]->setText(kLinks[k]);
            }
            e2e::waitFor([&] { return !w.webPic[0]->isBusy() && !w.webPic[1]->isBusy(); }, 60000);
            shot(&w, QStringLiteral("carousel"));
            w.cmdOK->click();
        });
        ASSERT_TRUE(rebuilding(ws, [&] { ws.cmdLBT.front()->click(); }));

        // ---- goods slot 1 from the imported goods: the last item of the list ----
        const qsizetype pickRow = goods.rows() - 1;
        onModal<frm网店商品设置>([&](frm网店商品设置 &w) {
            onModal<frm导入淘宝店铺商品>([&](frm导入淘宝店铺商品 &p) {
                ASSERT_GT(p.grdGoods->rowCount(), int(pickRow));
                p.grdGoods->setCurrentCell(int(pickRow), 1);
                p.grdGoods_Click();
                shot(&p, QStringLiteral("item-picker"));
                p.cmdOK->click();
            });
            w.cmdInputGoods->click();
            EXPECT_EQ(w.txtName->Text(), goods.value(pickRow, 2));
            shot(&w, QStringLiteral("goods-slot"));
            w.cmdOK->click();
        });
        ASSERT_TRUE(rebuilding(ws, [&] { ws.cmdGoods.at(1)->click(); }));

        // ---- the contact module: the imported messenger button under the service's name ----
        onModal<frm网店IM设置>([&](frm网店IM设置 &w) {
            w.optSelect[1]->setChecked(true);
            w.optSelect_Click(1);
            w.txtIMName->setText(kContactName);
            shot(&w, QStringLiteral("contact"));
            w.cmdOK->click();
        });
        ASSERT_TRUE(rebuilding(ws, [&] { ws.cmdEditIM.front()->click(); }));

        // ---- the shop notice below the first screen, through its button ----
        editNoticeBelowTheFirstScreen(ws, kNotice);
        shot(&ws, QStringLiteral("workspace-edited"));

        saved = saveTemplate(ws, kTemplateName);
        ASSERT_FALSE(saved.isEmpty());
        EXPECT_FALSE(ws.m.mblnChanged);
    });
    ASSERT_FALSE(saved.isEmpty());
    closeProgram();

    // ---- restart: the saved template opens with every edit, and its areas are copied ----
    startProgram();
    logIn(kUser, kPassword);
    QString market, other;
    inWorkspace(e2e::PageKind::ShopHome, [&](frm网店旺铺装修 &ws) {
        const QString before = core::ReadDatFileText(saved);
        ASSERT_TRUE(openSavedTemplate(ws, kTemplateName));
        shot(&ws, QStringLiteral("workspace-reopened"));
        const QString &page = ws.page.mstrPageCode;
        for (const QString &text : {kShopName, kCaptions[0], kCaptions[1], kContactName, kNotice})
            EXPECT_TRUE(page.contains(text)) << testsupport::show(text);
        // every picture came from this computer and is on the picture space now: the sign's
        // background and the two carousel pictures, each answering
        EXPECT_FALSE(ws.m.mstrTemplate.contains(pictures)) << "a local picture in the saved template";
        EXPECT_GE(expectAddressesAnswer(page, pictureHost()).size(), 3);
        // saved again without a change, the file holds one new header block in front of the
        // text as it was opened
        ASSERT_EQ(saveTemplate(ws, kTemplateName, true), saved);
        EXPECT_EQ(core::ReadDatFileText(saved), workspace::HeaderBlock(ws.m.mstrHead) + before);

        market = copyCustomArea(ws, 0, true) + copyCustomArea(ws, 1, true);
        other = copyCustomArea(ws, 0, false) + copyCustomArea(ws, 1, false);
    });

    // What the user pastes: the texts, the uploaded pictures, the imported goods.
    const StrArray goods = core::shopdata::ReadGoods(core::shopdata::ReadShopDataText(core::shopdata::ShopDataPath()));
    for (const QString &code : {market, other}) {
        for (const QString &text : {kCaptions[0], kCaptions[1], kContactName, kLinks[0], kLinks[1]})
            EXPECT_TRUE(code.contains(text)) << testsupport::show(text);
        // slot 0 holds the first of the imported goods, slot 1 the one picked; a price shows
        // ".00" as ".oo"
        for (const qsizetype row : {qsizetype(0), goods.rows() - 1}) {
            EXPECT_TRUE(code.contains(goods.value(row, 2))) << testsupport::show(goods.value(row, 2));
            const QString price = QString(goods.value(row, 3)).replace(QStringLiteral(".00"), QStringLiteral(".oo"));
            EXPECT_TRUE(code.contains(QStringLiteral("￥") + price)) << testsupport::show(price);
        }
        EXPECT_FALSE(code.contains(pictures)) << "a local picture in the code";
        // both carousel pictures, uploaded, each answering; the wide one cropped to the
        // carousel's size
        const QStringList shown = expectAddressesAnswer(code, pictureHost());
        ASSERT_EQ(shown.size(), 2) << testsupport::show(code);
        for (const QString &address : shown)
            EXPECT_EQ(QImage::fromData(platform::http::get(address).body).size(), QSize(750, 250)) << address.toStdString();
    }
    EXPECT_NE(market, other);
}

