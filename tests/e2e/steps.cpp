/*
 * Scripted steps that roads share, each driving the program's real windows. Before a command that
 * opens a modal window, a step registers an onModal handler for it (and expectMessage for each
 * message it will show), then clicks the command, so the handlers act while the program waits on
 * that window. Handlers keep a QPointer to their window and check it with isOpen or stillOpen
 * after every wait, because the program may close the window itself. Page loads are awaited either
 * by polling a condition under a time limit or, in rebuilding, by watching the browser's
 * documentComplete signal for temp.html.
 */
#include "tests/e2e/steps.h"

#include "blocks/frm代码选择.h"
#include "blocks/frm网店装修模板.h"
#include "blocks/savedtemplateswindow.h"
#include "blocks/templategrid.h"
#include "blocks/templatelibrary.h"
#include "blocks/templatesavedialog.h"
#include "core/globals.h"
#include "core/utilities.h"
#include "core/shopdata.h"
#include "core/workspacefields.h"
#include "platform/gui/browser.h"
#include "shell/frmMain.h"
#include "shell/frm代码使用提示.h"
#include "shop_import/windows.h"
#include "tools/standin/marketplace.h"
#include "tools/standin/standin.h"
#include "workspace/window/frm网店旺铺装修.h"

#include <QApplication>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace e2e {

QString newerShopAddress() { return standin::newerShopHost(); }

// Press and release go through sendEvent, so the control handles them before this returns. The
// ASSERTs return from this function on failure, so nothing is sent to a null, hidden or disabled
// control.
void clickWidget(QWidget *w)
{
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible() && w->isEnabled()) << "the control is not there to be clicked";
    // The point is in the control's own coordinates, e.g. a 100x40 control is pressed at (50, 20).
    const QPointF centre = QRectF(w->rect()).center();
    const QPointF global = w->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    // The release lists no buttons still held, since the left button is up once it is released.
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// Waits for work that asks the stand-in for many things: the limit runs from the last request.
static bool waitWhileServed(const std::function<bool()> &done)
{
    return testsupport::waitWhileMoving(done, [] { return standIn().requests().size(); });
}

void RoadSteps::expectShopImport(const QString &shopAddress)
{
    // The windows' timers tick faster than a second: the road does not wait for them.
    frm导入淘宝数据模块::setTimerInterval(50);
    frm导入淘宝店铺::setTimerInterval(100);
    // The library update works on its own once shown and closes itself when it is done.
    if (core::IsParserOutdated())
        onModal<frm导入淘宝数据模块>([](frm导入淘宝数据模块 &) {
            // This handler clicks nothing; it only waits, so it returns when the update window
            // closes itself or the wait gives up.
            EXPECT_TRUE(waitWhileServed([] { return !frm导入淘宝数据模块::exists(); })) << "the library update stopped";
        });
    // shopAddress is captured by copy because the handler runs later, during the command's click,
    // after this function has returned.
    onModal<frm导入淘宝数据>([this, shopAddress](frm导入淘宝数据 &w) {
        w.txtTBURL->setText(shopAddress);
        // shot is false when the program closed the window before its picture; then OK is not
        // clicked.
        if (shot(&w, QStringLiteral("shop-address")))
            w.cmdOK->click();
    });
    onModal<frm导入淘宝店铺>([this](frm导入淘宝店铺 &form) {
        // The window's watchdog asks whether to open the shop's page again after 60 of its ticks:
        // at the road's pace that would be six seconds, which a page load on a busy machine can
        // take. The watchdog keeps the program's own second, so its question cannot come before
        // the road has given up waiting for the page.
        form.Timer2->setInterval(1000);
        // The window closes itself when it cannot open the shop's page: from then on the road
        // ends with the window's message and touches nothing of it.
        const QPointer<frm导入淘宝店铺> w(&form);
        // The condition also holds once the window is gone, so the wait ends at once when the
        // program closes it, and stillOpen below then records why the road stopped.
        ASSERT_TRUE(waitFor([&] { return !isOpen(w) || w->pageReady(); }, 60000)) << "the shop's home page did not load";
        if (!stillOpen(w, QStringLiteral("its shop's page was ready")))
            return;
        // This wait's result is not checked: the picture and the import follow once the browser is
        // idle or after at most a minute.
        waitFor([&] { return !isOpen(w) || !w->webTB->isBusy(); }, 60000);
        if (!shot(w, QStringLiteral("shop-import")))
            return;
        // Registered before the click because the message comes while the click's work runs.
        expectMessage(QStringLiteral("淘宝店铺数据导出完成！"));
        w->cmdGetTBData->click();
        // The static exists() is asked because w may already point at nothing.
        EXPECT_TRUE(waitWhileServed([] { return !frm导入淘宝店铺::exists(); })) << "the import stopped";
    });
    onModal<frm管理淘宝店铺数据>([this](frm管理淘宝店铺数据 &w) {
        // what the import wrote from the shop's pages reads back whole
        EXPECT_FALSE(core::shopdata::IsDamagedText(core::shopdata::ReadShopDataText(core::shopdata::ShopDataPath())));
        if (shot(&w, QStringLiteral("shop-data-manager")))
            w.cmdClose_Click();
    });
}

static bool shopDataHoldsGoods()
{
    const QString text = core::shopdata::ReadShopDataText(core::shopdata::ShopDataPath());
    // True only when ReadGoods finds at least one row; a file with no goods rows gives false.
    return core::shopdata::ReadGoods(text).rows() > 0;
}

bool RoadSteps::importShop(frm网店旺铺装修 &workspace, const QString &shopAddress)
{
    expectShopImport(shopAddress);
    // The handlers registered by expectShopImport take the import through during this click, so
    // the file read afterwards is the one the import wrote.
    workspace.cmdGetTBData->click();
    return shopDataHoldsGoods();
}

void RoadSteps::inWorkspace(PageKind kind, const std::function<void(frm网店旺铺装修 &)> &act)
{
    bool shown = false;
    onModal<frm网店旺铺装修>([&](frm网店旺铺装修 &form) {
        shown = true;
        const QPointer<frm网店旺铺装修> w(&form);
        act(form);
        // act may have closed the workspace itself; then there is nothing to quit.
        if (!isOpen(w))
            return;
        if (HasFatalFailure())
            w->m.mblnChanged = false; // a road cut short asks nothing more
        w->cmdQuit->click();
    });
    // Index 0 of imgWP opens the shop-home workspace and index 4 the item-detail one; the handler
    // above is already registered when the workspace opens.
    clickWidget(frmMain::instance().imgWP.at(kind == PageKind::ShopHome ? 0 : 4));
    EXPECT_TRUE(shown) << "the workspace did not open";
}

bool RoadSteps::waitForWorkspacePage(frm网店旺铺装修 &workspace, int ms)
{
    const QPointer<frm网店旺铺装修> w(&workspace);
    const auto shown = [&] { return isOpen(w) && !w->webPage->isBusy() && w->webPage->locationUrl().endsWith(QStringLiteral("temp.html")); };
    waitFor([&] { return !isOpen(w) || shown(); }, ms);
    // waitFor's own result is ignored; the answer checks the page again, so a window still open
    // but not showing temp.html gives false.
    return stillOpen(w, QStringLiteral("its page was shown")) && shown();
}

bool RoadSteps::rebuilding(frm网店旺铺装修 &workspace, const std::function<void()> &command)
{
    bool loaded = false;
    // The connection's context is the workspace, so it ends if the workspace is destroyed; only a
    // completed load whose URL ends in temp.html sets loaded.
    const QMetaObject::Connection c = QObject::connect(
        workspace.webPage, &platform::WebBrowser::documentComplete, &workspace,
        [&loaded](const QString &url) { loaded = loaded || url.endsWith(QStringLiteral("temp.html")); });
    command();
    const bool shown = waitFor([&] { return loaded; }, 60000);
    // Disconnected before return because the slot holds a reference to the local flag.
    QObject::disconnect(c);
    pause(300); // the engine paints after the load
    return shown;
}

bool RoadSteps::pickCatalogueTemplate(frm网店旺铺装修 &workspace, const QString &number, bool importFirst,
                                      const QString &shopAddress)
{
    // Without a shop-data file the workspace asks first; importFirst answers Yes, which also
    // scripts the import, or No.
    if (!QFileInfo::exists(core::shopdata::ShopDataPath())) {
        expectMessage(QStringLiteral("您尚未在这台电脑中导入您的淘宝店铺数据，是否要现在导入？"),
                           importFirst ? platform::vbYes : platform::vbNo);
        if (importFirst)
            expectShopImport(shopAddress);
    }
    bool picked = false;
    onModal<frm网店装修模板>([&](frm网店装修模板 &form) {
        const QPointer<frm网店装修模板> w(&form);
        ASSERT_TRUE(waitFor([&] {
            return !isOpen(w)
                   || (!w->webMB->isBusy()
                       && testsupport::pageHolds([&] { return w->webMB->documentText().contains(QStringLiteral("[[[]]]")); }));
        }))
            << "the catalogue page did not load";
        if (!stillOpen(w, QStringLiteral("its catalogue page was shown")))
            return;
        // Waits up to a minute for the catalogue window's Timer1 to stop before the picture and
        // the pick.
        waitFor([&] { return !isOpen(w) || !w->Timer1->isActive(); }, 60000);
        if (!shot(w, QStringLiteral("catalogue")))
            return;
        w->webMB->evaluate(QStringLiteral("pick('%1')").arg(number));
        // The page marks a taken template with its number in triple braces, e.g. number 12 gives
        // "{{{12}}}".
        const QString marked = QStringLiteral("{{{") + number + QStringLiteral("}}}");
        ASSERT_TRUE(waitFor([&] { return !isOpen(w) || testsupport::pageHolds([&] { return w->webMB->documentText().contains(marked); }); }))
            << "the template was not marked";
        if (!stillOpen(w, QStringLiteral("the template was taken")))
            return;
        picked = true;
        w->cmdOK->click();
    });
    // This click opens the catalogue window handled above; the wait for the rebuilt page starts
    // only after that handler has run.
    const bool shown = rebuilding(workspace, [&] { workspace.cmdTemplate->click(); });
    return picked && shown;
}

QString RoadSteps::saveTemplate(frm网店旺铺装修 &workspace, const QString &name, bool overwrite)
{
    // A labAboutMe value of "2" means the item-detail kind; any other value, the shop home, which
    // picks both the dialog and the library kind below.
    const bool home = core::workspace::labAboutMe.value() != QStringLiteral("2");
    bool saved = false;
    auto act = [&](blocks::TemplateSaveDialog &w) {
        w.txtName->setText(name);
        if (!shot(&w, QStringLiteral("save-dialog")))
            return;
        // The overwrite question is expected before the success message, the order in which they
        // come.
        if (overwrite)
            expectMessage(QStringLiteral("”的模板已存在，您确认要覆盖吗？"), platform::vbOK);
        expectMessage(QStringLiteral("模板保存成功！"));
        w.cmdSave->click();
        // A first input parameter of "1" counts as saved; an empty list gives an empty value,
        // which counts as not saved.
        saved = gstrInputPara.value(0) == QStringLiteral("1");
    };
    if (home)
        onModal<frm保存店铺首页模板>([&](frm保存店铺首页模板 &w) { act(w); });
    else
        onModal<frm保存宝贝模板>([&](frm保存宝贝模板 &w) { act(w); });
    workspace.cmdSave->click();
    if (!saved)
        return QString();
    return blocks::library::templateFile(home ? blocks::library::Kind::ShopHome : blocks::library::Kind::ItemDetail, name);
}

bool RoadSteps::openSavedTemplate(frm网店旺铺装修 &workspace, const QString &name)
{
    bool chosen = false;
    auto act = [&](blocks::SavedTemplatesWindow &w) {
        // Rows from 1 on are searched and column 1 is compared with the name; the first match is
        // chosen.
        for (qsizetype r = 1; r < w.grdGoods->Rows(); ++r)
            if (w.grdGoods->TextMatrix(r, 1) == name) {
                w.grdGoods->setRow(r);
                w.grdGoods_Click();
                chosen = true;
                break;
            }
        // The picture is taken before a missing name fails the road, so it shows the list as it
        // was.
        if (!shot(&w, QStringLiteral("saved-templates")))
            return;
        if (!chosen) {
            ADD_FAILURE() << "no saved template named " << name.toStdString();
            w.cmdClose->click();
            return;
        }
        w.cmdEdit->click();
    };
    if (core::workspace::labAboutMe.value() != QStringLiteral("2"))
        onModal<frm保存的店铺首页模板>([&](frm保存的店铺首页模板 &w) { act(w); });
    else
        onModal<frm保存的宝贝模板>([&](frm保存的宝贝模板 &w) { act(w); });
    const QPointer<frm网店旺铺装修> ws(&workspace);
    const bool shown = rebuilding(workspace, [&] { workspace.cmdOpen->click(); });
    if (!stillOpen(ws, QStringLiteral("the opened template's page was shown")))
        return false;
    // The failure also reports the browser's location, whether it was busy, the open flag and
    // every message seen.
    EXPECT_TRUE(shown) << "the opened template's page was not shown: at " << ws->webPage->locationUrl().toStdString()
                       << (ws->webPage->isBusy() ? " (busy)" : "") << ", open flag " << core::workspace::labOpenFlag.value().toStdString()
                       << ", messages " << testsupport::show(messages().join(QStringLiteral(" | ")));
    return chosen && shown;
}

void RoadSteps::expectCodeHelp(const QString &shotName)
{
    // The returned index lets expectedMessageShown check later whether this very message has come.
    const std::size_t notice = expectMessage(QStringLiteral("亲，模板代码已成功复制到剪贴板中"));
    onModal<frm代码使用提示>([this, notice, shotName](frm代码使用提示 &help) {
        const QPointer<frm代码使用提示> w(&help);
        if (!shotName.isEmpty() && !shot(w, shotName))
            return;
        // A still-running timer is restarted at 10 ms, so the notice comes at once instead of
        // after its full delay.
        if (w->Timer1->isActive())
            w->Timer1->start(10);
        EXPECT_TRUE(waitFor([&] { return !isOpen(w) || expectedMessageShown(notice); }, 60000)) << "the help's notice did not come";
        if (stillOpen(w, QStringLiteral("its close button was clicked")))
            w->cmdClose_Click();
    });
}

QString RoadSteps::copyCustomArea(frm网店旺铺装修 &workspace, int area, bool marketplace)
{
    onModal<frm代码选择>([&](frm代码选择 &w) {
        (marketplace ? w.optTaobao : w.optNotTaobao)->setChecked(true);
        if (shot(&w, QStringLiteral("code-target")))
            w.cmdYes->click();
    });
    // Only marketplace copies open the code-usage help; other platforms show just the copy
    // message.
    if (marketplace)
        expectCodeHelp(QStringLiteral("code-help"));
    else
        expectMessage(QStringLiteral("模板代码成功复制到剪贴板中"));
    workspace.cmdCopyCode->click();
    // When the chooser's picture is not taken, no area is clicked and the clipboard is returned as
    // it is.
    if (!shot(&workspace, QStringLiteral("area-chooser")))
        return env().clipboard.text();
    if (workspace.cmdAreaCode[area]->isVisible())
        workspace.cmdAreaCode[area]->click();
    else
        ADD_FAILURE() << "the area chooser shows no button for area " << area;
    return env().clipboard.text();
}

} // namespace e2e
