// Each module dialog opened from its button in the workspace window, with the dialogs registered
// by name as the program registers them: the dialog gets the module's record, a change made in it
// is written into the template, and a screenshot shows the dialog as it opened that way.
#include "workspace/window/frm网店旺铺装修.h"

#include "blocks/frm上传宝贝图片.h"
#include "blocks/frm代码选择.h"
#include "blocks/frm图片尺寸设置.h"
#include "blocks/frm图片描述信息.h"
#include "blocks/frm滚动图设置.h"
#include "blocks/frm网店IM设置.h"
#include "blocks/frm网店商品设置.h"
#include "blocks/frm网店背景音乐设置.h"
#include "blocks/frm网店编辑文字.h"
#include "blocks/frm网店轮播图设置.h"
#include "blocks/frm编辑网页.h"
#include "blocks/itemslots.h"
#include "blocks/templatesavedialog.h"
#include "blocks/linkdialogs.h"
#include "blocks/windowlist.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/recordtext.h"
#include "core/settings.h"
#include "core/tablestore.h"
#include "core/utilities.h"
#include "core/workspacefields.h"
#include "platform/testing/fake_browser.h"
#include "platform/windows.h"
#include "tests/support/modalchain.h"
#include "tests/support/test_support.h"
#include "tests/workspace/fixtures.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QRadioButton>
#include <functional>

using Window = frm网店旺铺装修;
using platform::fakes::FakeBrowserPage;
using testsupport::saveShot;

namespace {

// SetUp diffs the window names before and after registerWindows, so TearDown unloads and removes
// exactly the windows added here, plus the list windows that open() adds to stand.
class ModuleFlowTest : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        browsers = std::make_unique<platform::fakes::FakeBrowsers>();
        wsfixtures::logInWorkspaceUser();
        const QStringList before = platform::windows::names();
        blocks::registerWindows();
        for (const QString &name : platform::windows::names())
            if (!before.contains(name))
                registered << name;
    }
    void TearDown() override
    {
        // The modal handler is cleared first, since the lambda that flow installs captures locals
        // of an earlier call.
        platform::FormBase::setModalHandler({});
        if (Window::exists()) {
            // mblnChanged is cleared before the window is unloaded, as the modal-loop test also
            // does before its Unload, since flows in these tests set it.
            Window::instance().m.mblnChanged = false;
            Window::unload();
        }
        for (const QString &name : registered)
            platform::windows::Unload(name);
        // Forms that were unloaded are flushed before their names are removed from the window
        // registry.
        platform::flushUnloadedForms();
        for (const QString &name : registered + stand)
            platform::windows::remove(name);
        core::workspace::unbindAll();
        browsers.reset();
        AppTest::TearDown();
    }
    // The workspace with a fixture template opened through the saved-template list.
    Window &open(const QString &kind, const QString &text)
    {
        // cmdOpen_Click reads the kind from gstrPagePara(0). The fixture text is written
        // enciphered to t.zxmb, and a list window is registered whose first callback puts "1" and
        // that path into gstrInputPara, as if the user chose the file.
        gstrPagePara.ReDim(2);
        gstrPagePara(0) = kind;
        gstrPagePara(1) = QStringLiteral("网店装修");
        const QString path = QDir(installDir()).filePath(QStringLiteral("t.zxmb"));
        EXPECT_TRUE(core::WriteTextFileEnciphered(text, path));
        // Kind "1" uses the shop-home list and any other kind uses the item list.
        const QString list = kind == QLatin1String("1") ? QStringLiteral("frm保存的店铺首页模板") : QStringLiteral("frm保存的宝贝模板");
        // Any list window of that name is removed before adding, because a test may open the
        // workspace more than once.
        platform::windows::remove(list);
        stand << list;
        platform::windows::add(list, {[path](int) {
                                          gstrInputPara(0) = QStringLiteral("1");
                                          gstrInputPara(1) = path;
                                      },
                                      [] {}, [] { return false; }, [] { return true; }});
        Window &w = Window::instance();
        w.cmdOpen_Click();
        // labOpenFlag "1" confirms that the open went through.
        EXPECT_EQ(core::workspace::labOpenFlag.value(), "1");
        return w;
    }
    Window &shopHome() { return open(QStringLiteral("1"), wsfixtures::shopHome()); }
    Window &itemDetail() { return open(QStringLiteral("2"), wsfixtures::itemDetail()); }

    // Clicks a workspace button; the dialog it opens modally is found and handed to act (as T).
    template <class T>
    bool flow(QPushButton *button, const std::function<void(T &)> &act)
    {
        // Each form shown modally during the click comes to the handler. A T is handed to act
        // after pending events are processed, and any other form goes to other if it is set. found
        // reports whether a T appeared.
        bool found = false;
        platform::FormBase::setModalHandler([&](platform::FormBase &f) {
            if (auto *dialog = dynamic_cast<T *>(&f)) {
                found = true;
                QApplication::processEvents();
                act(*dialog);
            } else if (other) {
                other(f);
            }
        });
        button->click();
        // The handler captures found and act by reference, so it is cleared before they go out of
        // scope.
        platform::FormBase::setModalHandler({});
        platform::flushUnloadedForms();
        return found;
    }
    QString section(const QString &name) const
    {
        // The result runs from "{*name}" up to but not including "{/name}". For example,
        // "x{*A}1{/A}" gives "{*A}1", and either marker missing gives an empty string.
        const QString &t = Window::instance().m.mstrTemplate;
        const qsizetype from = t.indexOf(QStringLiteral("{*") + name + QStringLiteral("}"));
        const qsizetype to = t.indexOf(QStringLiteral("{/") + name + QStringLiteral("}"));
        return from < 0 || to < 0 ? QString() : t.mid(from, to - from);
    }

    std::unique_ptr<platform::fakes::FakeBrowsers> browsers;
    QStringList registered, stand;
    // This stays set for the rest of the test once assigned, and applies to every later flow in
    // it.
    std::function<void(platform::FormBase &)> other;
};

template <class T>
void applyLink(T &d, const QString &code, const QString &shot)
{
    // The code is set, a screenshot is taken, and then OK is clicked, so the screenshot shows the
    // dialog before it is confirmed.
    d.txtCode->setText(code);
    saveShot(&d, shot);
    d.cmdOK_Click();
}

} // namespace

TEST_F(ModuleFlowTest, LinkDialogsFromTheirButtons)
{
    Window &w = shopHome();
    EXPECT_TRUE(flow<frm信用评价设置>(w.cmdCredit[0], [](frm信用评价设置 &d) {
        EXPECT_TRUE(d.txtCode->Text().contains(QStringLiteral("信用评价")));
        applyLink(d, QStringLiteral("<a href=\"http://r.example/\">新评价</a>"), QStringLiteral("flow_credit"));
    }));
    // The new code replaces the record's first item, which is then followed by a separator and the
    // line end.
    EXPECT_TRUE(section(QStringLiteral("HTML_CreditURL_Set")).contains(QStringLiteral("<a href=\"http://r.example/\">新评价</a>{,}</F>")));
    EXPECT_TRUE(flow<frm收藏本店设置>(w.cmdFavorites[0], [](frm收藏本店设置 &d) {
        applyLink(d, QStringLiteral("<a>收藏</a>"), QStringLiteral("flow_favourites"));
    }));
    // Only the first item changes, and the next two items keep their old text. The bound label
    // takes the new code as well.
    EXPECT_TRUE(section(QStringLiteral("HTML_Favorites_Set")).contains(QStringLiteral("<a>收藏</a>{,}旧第二项{,}旧第三项{,}")));
    EXPECT_EQ(core::workspace::labFavoritesCode.value(), QStringLiteral("<a>收藏</a>"));
    EXPECT_TRUE(flow<frm店铺网址设置>(w.cmdShopHome[0], [](frm店铺网址设置 &d) {
        applyLink(d, QStringLiteral("<a>首页新</a>"), QStringLiteral("flow_shophome"));
    }));
    EXPECT_TRUE(section(QStringLiteral("HTML_ShopHomeURL_Set")).contains(QStringLiteral("<a>首页新</a>{,}</F>")));
    // Any stored edit marks the workspace as changed.
    EXPECT_TRUE(w.m.mblnChanged);
}

TEST_F(ModuleFlowTest, MusicTextAndContactFromTheirButtons)
{
    Window &w = shopHome();
    EXPECT_TRUE(flow<frm网店背景音乐设置>(w.cmdBgsound, [](frm网店背景音乐设置 &d) {
        // The dialog opens with the URL that the fixture's music record holds.
        EXPECT_EQ(d.txtMusicURL->Text(), QStringLiteral("http://img.kestrune.example/mb/music.mp3"));
        d.txtMusicURL->setText(QStringLiteral("http://m.example/new.mp3"));
        saveShot(&d, QStringLiteral("flow_music"));
        d.cmdOK_Click();
    }));
    EXPECT_TRUE(section(QStringLiteral("HTML_Bgsound")).contains(QStringLiteral("http://m.example/new.mp3")));

    EXPECT_TRUE(flow<frm网店编辑文字>(w.cmdEditTxt[1], [](frm网店编辑文字 &d) {
        EXPECT_EQ(d.txtTxt->Text(), QStringLiteral("本店 所有商品\r\n均为正品"));
        d.txtTxt->setText(QStringLiteral("全场  包邮\r\n欢迎"));
        saveShot(&d, QStringLiteral("flow_text"));
        d.cmdOK_Click();
    }));
    // Each space is stored as &nbsp; and each CR LF as <br />, so "全场  包邮\r\n欢迎" becomes
    // "全场&nbsp;&nbsp;包邮<br />欢迎".
    EXPECT_TRUE(section(QStringLiteral("HTML_Text_Set")).contains(QStringLiteral("全场&nbsp;&nbsp;包邮<br />欢迎{,}")));

    // Instance 1 is in text mode: the text and its link are what OK stores.
    EXPECT_TRUE(flow<frm网店IM设置>(w.cmdEditIM[1], [](frm网店IM设置 &d) {
        EXPECT_EQ(d.txtText->Text(), QStringLiteral("营业时间 9:00-22:00"));
        d.txtText->setText(QStringLiteral("联系我们"));
        d.txtTxtLink->setText(QStringLiteral("www.x.com"));
        saveShot(&d, QStringLiteral("flow_contact"));
        d.cmdOK_Click();
    }));
    EXPECT_TRUE(section(QStringLiteral("HTML_IM_Set"))
                    .contains(QStringLiteral("0{,}ww{,}客服小丽{,}</F>\r\n<a href=\"http://im.market.example/?uid=demo2\">旺旺</a></F>"
                                             "联系我们{,}{,}{,}{,}http://www.x.com{,}</F>")))
        << testsupport::show(section(QStringLiteral("HTML_IM_Set")));
}

TEST_F(ModuleFlowTest, CodeTargetFromACopyCommand)
{
    Window &w = shopHome();
    // The clipboard is seeded so that the cancelled run can be seen to leave it untouched.
    env().clipboard.setText(QStringLiteral("before"));
    EXPECT_TRUE(flow<frm代码选择>(w.cmdGetCustomLeftCode[0], [](frm代码选择 &d) {
        // The first option is checked when the dialog opens.
        EXPECT_TRUE(d.optTaobao->isChecked());
        saveShot(&d, QStringLiteral("flow_codetarget"));
        d.cmdCancel_Click();
    }));
    EXPECT_EQ(env().clipboard.text(), QStringLiteral("before"));
    EXPECT_TRUE(flow<frm代码选择>(w.cmdGetCustomLeftCode[0], [](frm代码选择 &d) {
        // With the second option and Yes, labCodeFor becomes "0" and the clipboard gets the code
        // of left custom area 0.
        d.optNotTaobao->setChecked(true);
        d.cmdYes_Click();
    }));
    EXPECT_EQ(core::workspace::labCodeFor.value(), QStringLiteral("0"));
    EXPECT_TRUE(env().clipboard.text().contains(QStringLiteral("左侧自定义区 0")));
}

// The dialogs the workspace opens modally, through the real modal loop over the workspace shown
// modally: the save dialog (cancelled) and the code-target question (answered, the code copied).
// Each dialog is the window on top and takes input; then the workspace is on top again.
TEST_F(ModuleFlowTest, DialogsOverTheWorkspaceTakeInputAndHandBackThroughTheRealLoop)
{
    using testsupport::clickThroughWindow;
    struct Case {
        const char *name;
        std::function<void(Window &)> open;              // opens the dialog from the workspace
        std::function<void(testsupport::ModalChain &)> dialog; // the dialog's step
        std::function<void()> check;                     // after the dialog closed
    };
    // Each case opens a dialog from the workspace, runs the dialog's step, then checks the result
    // once the workspace is back on top.
    const Case cases[] = {
        {"save", [](Window &w) { w.cmdSave->click(); },
         [](testsupport::ModalChain &c) {
             c.then<frm保存店铺首页模板>(QStringLiteral("save dialog"), [](frm保存店铺首页模板 &d) { clickThroughWindow(d.cmdCancel); });
         },
         [] { EXPECT_NE(gstrInputPara.value(0), QStringLiteral("1")); }},
        {"code target", [](Window &w) { w.cmdGetCustomLeftCode[0]->click(); },
         [](testsupport::ModalChain &c) {
             c.then<frm代码选择>(QStringLiteral("code target"), [](frm代码选择 &d) {
                 clickThroughWindow(d.optNotTaobao);
                 clickThroughWindow(d.cmdYes);
             });
         },
         [this] { EXPECT_TRUE(env().clipboard.text().contains(QStringLiteral("左侧自定义区 0"))); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The clipboard is reset and the workspace reopened for each case, since the previous case
        // unloaded it.
        env().clipboard.setText(QStringLiteral("before"));
        Window &w = shopHome();
        testsupport::ModalChain chain;
        chain.then<Window>(QStringLiteral("workspace"), c.open);
        c.dialog(chain);
        chain.then<Window>(
            QStringLiteral("workspace again"),
            [&c](Window &win) {
                c.check();
                win.m.mblnChanged = false;
                win.Unload();
            },
            [](Window &) {
                // This third argument is the condition for the last step: neither dialog still
                // exists and is visible.
                return !(frm代码选择::exists() && frm代码选择::instance().isVisible())
                       && !(frm保存店铺首页模板::exists() && frm保存店铺首页模板::instance().isVisible());
            });
        // run shows the workspace modally, and the chain's last step unloads it, which ends the
        // modal loop.
        EXPECT_TRUE(chain.run([&w] { w.Show(platform::vbModal); }));
        platform::flushUnloadedForms();
        EXPECT_FALSE(Window::exists());
    }
}

TEST_F(ModuleFlowTest, PictureSlotDialogsFromTheirButtons)
{
    Window &w = shopHome();
    // The carousel with a picture of another size: the size prompt shows (cancelled here).
    QImage(300, 120, QImage::Format_RGB32).save(QDir(installDir()).filePath(QStringLiteral("p.jpg")));
    other = [](platform::FormBase &f) {
        if (auto *prompt = dynamic_cast<frm图片尺寸设置 *>(&f)) {
            saveShot(prompt, QStringLiteral("flow_sizeprompt"));
            prompt->cmdCancel_Click();
        }
    };
    EXPECT_TRUE(flow<frm网店轮播图设置>(w.cmdLBT[0], [&](frm网店轮播图设置 &d) {
        EXPECT_EQ(d.txtTipText[1]->Text(), QStringLiteral("第二张"));
        // The queued answer is the path the file dialog returns when slot 2's search opens it.
        env().dialogs.openAnswers.push_back(QDir(installDir()).filePath(QStringLiteral("p.jpg")));
        d.cmdSearchPic_Click(2);
        // Once the prompt is cancelled, slot 2's upload path stays empty.
        EXPECT_EQ(d.labUploadPath[2]->text(), QString());
        d.txtTipText[1]->setText(QStringLiteral("新二"));
        saveShot(&d, QStringLiteral("flow_carousel"));
        d.cmdOK_Click();
    }));
    // Tip 0 is kept and tip 1 holds the new text.
    EXPECT_TRUE(section(QStringLiteral("HTML_LB_Pic")).contains(QStringLiteral("第一张{,}新二{,}")));

    EXPECT_TRUE(flow<frm滚动图设置>(w.cmdScrollPic[0], [](frm滚动图设置 &d) {
        d.txtTipText[0]->setText(QStringLiteral("新滚动"));
        saveShot(&d, QStringLiteral("flow_scrolling"));
        d.cmdOK_Click();
    }));
    EXPECT_TRUE(section(QStringLiteral("HTML_ScrollPic_Set")).contains(QStringLiteral("新滚动{,}滚动 1{,}")));

    EXPECT_TRUE(flow<frm网店商品设置>(w.cmdGoods[1], [](frm网店商品设置 &d) {
        EXPECT_EQ(d.txtName->Text(), QStringLiteral("默认商品 1"));
        d.txtName->setText(QStringLiteral("新商品"));
        saveShot(&d, QStringLiteral("flow_goods"));
        d.cmdOK_Click();
    }));
    // The goods record stores the new name, followed by the price that was already there.
    EXPECT_TRUE(section(QStringLiteral("HTML_Goods_Set")).contains(QStringLiteral("新商品{,}99.5{,}")));
}

TEST_F(ModuleFlowTest, ItemDetailDialogsFromTheirButtons)
{
    Window &w = itemDetail();
    EXPECT_TRUE(flow<frm搭配宝贝设置>(w.cmdEditDPBB, [](frm搭配宝贝设置 &d) {
        // Both item dialogs keep their fields and OK on their items member.
        d.items.txtName[0]->setText(QStringLiteral("搭配新名"));
        saveShot(&d, QStringLiteral("flow_matching"));
        d.items.cmdOK_Click();
    }));
    EXPECT_TRUE(section(QStringLiteral("HTML_Collocation_Goods")).contains(QStringLiteral("搭配新名{,}")));
    EXPECT_TRUE(flow<frm相关宝贝设置>(w.cmdEditXGBB, [](frm相关宝贝设置 &d) {
        d.items.txtName[0]->setText(QStringLiteral("相关新名"));
        saveShot(&d, QStringLiteral("flow_related"));
        d.items.cmdOK_Click();
    }));
    EXPECT_TRUE(section(QStringLiteral("HTML_Similar_Goods")).contains(QStringLiteral("相关新名{,}")));

    // Picture text is edited through slot 1 and the upload dialog through slot 0, and both end up
    // in the same section.
    EXPECT_TRUE(flow<frm图片描述信息>(w.cmdEditPicTxt[1], [](frm图片描述信息 &d) {
        d.txtBBText->setText(QStringLiteral("第二张的说明"));
        saveShot(&d, QStringLiteral("flow_picturetext"));
        d.cmdOK_Click();
    }));
    EXPECT_TRUE(section(QStringLiteral("HTML_GoodsPic_Set")).contains(QStringLiteral("第二张的说明")));

    EXPECT_TRUE(flow<frm上传宝贝图片>(w.cmdUploadBBPic[0], [](frm上传宝贝图片 &d) {
        d.txtBBText->setText(QStringLiteral("第一张的描述"));
        saveShot(&d, QStringLiteral("flow_itempicture"));
        d.cmdOK_Click();
    }));
    EXPECT_TRUE(section(QStringLiteral("HTML_GoodsPic_Set")).contains(QStringLiteral("第一张的描述")));

    const QString edited = QStringLiteral("\r\n<p>新的<b>描述</b></p>");
    EXPECT_TRUE(flow<frm编辑网页>(w.cmdEditBBInfo, [&](frm编辑网页 &d) {
        auto *page = static_cast<FakeBrowserPage *>(d.webPage->page());
        EXPECT_EQ(d.windowTitle(), QStringLiteral("编辑宝贝描述信息"));
        // The fake page answers the outerHTML script with a whole document that wraps the edited
        // body, and answers true to any other script.
        page->answer = [&](const QString &script) -> std::optional<QVariant> {
            if (script.contains(QStringLiteral("outerHTML")))
                return QStringLiteral("<html><head></head><body>") + edited + QStringLiteral("</body></html>");
            return true;
        };
        page->finishLoad();
        saveShot(&d, QStringLiteral("flow_editor"));
        d.cmdOK_Click();
    }));
    // Only the body's content, with its leading CR LF, is stored, followed by the record end.
    EXPECT_TRUE(section(QStringLiteral("HTML_GoodsText_Set")).contains(edited + QStringLiteral("</F>")));
}
