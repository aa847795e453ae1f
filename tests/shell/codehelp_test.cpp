// The code-usage help, the upload tutorials and their hub: the copy notice and the code-use
// flag, scrolling, the layout of a tutorial, and the chain of modal windows they open.
#include "core/globals.h"
#include "core/workspacefields.h"
#include "platform/gui/form.h"
#include "platform/windows.h"
#include "shell/frm代码使用提示.h"
#include "shell/picturebutton.h"
#include "shell/uploadtutorials.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/modalchain.h"

#include <QLabel>
#include <QScrollBar>
#include <QTimer>

using namespace shelltest;

namespace {

// TearDown clears the modal handler first, since the handlers below capture test locals. It then
// unloads all five forms, flushes the pending unloads and unbinds the workspace fields, so the
// next test starts with none of them.
class CodeHelpTest : public ShellTest {
protected:
    void TearDown() override
    {
        platform::FormBase::setModalHandler({});
        frm代码使用提示::unload();
        frm如何上传店铺招牌::unload();
        frm如何上传自定义区::unload();
        frm如何上传宝贝描述模板::unload();
        frm如何上传到淘宝::unload();
        platform::flushUnloadedForms();
        core::workspace::unbindAll();
        ShellTest::TearDown();
    }
};

// A name for the window a modal handler gets.
QString nameOf(platform::FormBase &f)
{
    // Only the three windows the chains below tell apart get names; the other tutorials give "?".
    if (dynamic_cast<frm代码使用提示 *>(&f))
        return QStringLiteral("help");
    if (dynamic_cast<frm如何上传店铺招牌 *>(&f))
        return QStringLiteral("sign");
    if (dynamic_cast<frm如何上传到淘宝 *>(&f))
        return QStringLiteral("hub");
    return QStringLiteral("?");
}

} // namespace

TEST_F(CodeHelpTest, NoticeOnlyAfterACopyAndTheFlagIsZeroAfterwards)
{
    // Only the exact text "0" brings the copy notice, while "01" does not, so the comparison is
    // textual. In every case instance() leaves the flag at "0".
    for (const char *flag : {"0", "1", "01"}) {
        SCOPED_TRACE(flag);
        env().messageBox.shown.clear();
        core::workspace::labCodeUseFlag.set(QString::fromLatin1(flag));
        auto &w = frm代码使用提示::instance();
        EXPECT_EQ(core::workspace::labCodeUseFlag.value(), u"0");
        const bool notice = QLatin1String(flag) == QLatin1String("0");
        // The notice waits on a 500 ms timer. The test calls Timer1_Timer directly instead of
        // running the event loop, and the timer stops after one firing.
        EXPECT_EQ(w.Timer1->isActive(), notice);
        EXPECT_EQ(w.Timer1->interval(), 500);
        if (notice) {
            w.Timer1_Timer();
            EXPECT_FALSE(w.Timer1->isActive()); // once
            EXPECT_EQ(messages(), QStringList{frm代码使用提示::copyNotice()});
            EXPECT_EQ(env().messageBox.shown[0].title, u"提示");
        }
        // The close click unloads the form; exists() is checked only after flushUnloadedForms has
        // finished the pending unloads.
        w.cmdClose->click();
        platform::flushUnloadedForms();
        EXPECT_FALSE(frm代码使用提示::exists());
    }
    EXPECT_EQ(frm代码使用提示::copyNotice(),
              QStringLiteral("亲，模板代码已成功复制到剪贴板中，但仍需要利用淘宝图片搬家的\r\r功能(按HTML源码)把代码转换成淘宝店铺识别的代码才能使用。具体\r\r操作方法请查看弹出界面的说明。"));
}

TEST_F(CodeHelpTest, ScrollRangeAndTheToTopButton)
{
    auto &w = frm代码使用提示::instance();
    EXPECT_EQ(w.vscTxt->maximum(), 3800);
    // The text picture moves up by the scroll value in pixels, and the to-top button appears from
    // a value of 200.
    w.vscTxt->setValue(199);
    EXPECT_TRUE(w.picToTop->isHidden());
    EXPECT_EQ(w.picTxt->y(), -199);
    w.vscTxt->setValue(200);
    EXPECT_FALSE(w.picToTop->isHidden());
    // picToTop_Click scrolls back to 0, which both moves the text back and hides the button again.
    w.picToTop_Click();
    EXPECT_EQ(w.vscTxt->value(), 0);
    EXPECT_EQ(w.picTxt->y(), 0);
    EXPECT_TRUE(w.picToTop->isHidden());
    w.Show();
    saveShot(&w, QStringLiteral("frm代码使用提示"));
    saveShot(w.picTxt, QStringLiteral("frm代码使用提示_text"));
    // The note of step 4 stands in a frame, both of its lines.
    const QLabel *note = nullptr;
    // The note is found by its opening words. Its frame and its last words show that both of its
    // lines sit in one boxed label.
    for (const QLabel *l : w.picTxt->findChildren<QLabel *>())
        if (l->text().startsWith(QStringLiteral("注：若是首次进入")))
            note = l;
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->frameShape(), QFrame::Box);
    EXPECT_TRUE(note->text().endsWith(QStringLiteral("安装完成后请关闭网页，然后再从步骤1开始重新操作。")));
    // Unloaded and flushed so the next instance() is built anew under the large-font scale.
    frm代码使用提示::unload();
    platform::flushUnloadedForms();

    gblnLargeFont = true;
    gdblScaleY = 0.8; // 12 twips per pixel
    // At 12 twips per pixel instead of 15, the range grows to 3800 * 15 / 12 = 4750.
    EXPECT_EQ(frm代码使用提示::instance().vscTxt->maximum(), 4750);
}

TEST_F(CodeHelpTest, ThePictureMovePageInTheProgramsBrowser)
{
    QStringList pages;
    // Registers callbacks under the window name frmIE, so the help's button is handled here. The
    // first callback receives the show mode and records the page; remove keeps the registration
    // out of later tests.
    platform::windows::add(QStringLiteral("frmIE"), {[&](int mode) {
                                                         EXPECT_EQ(mode, platform::windows::modal);
                                                         EXPECT_EQ(gstrPagePara.UBound(), 1);
                                                         pages << gstrPagePara(0);
                                                     },
                                                     [] {}, [] { return false; }, [] { return true; }});
    frm代码使用提示::instance().cmdGotoTBPic2_Click();
    platform::windows::remove(QStringLiteral("frmIE"));
    EXPECT_EQ(pages, QStringList{QStringLiteral("http://seller.marketplace.example/redaction/pmove/picture_move.htm?way=code")});
    // cmdV opens the lesson 3 help through the launcher rather than in a program window.
    frm代码使用提示::instance().cmdV_Click();
    EXPECT_EQ(env().launcher.opened, QStringList{QStringLiteral("http://www") + gstrDomain + QStringLiteral("/vhelp/lesson3.html")});
}

// The handler walks a chain. The hub opens the sign tutorial, which is scrolled and sends its code
// button to the help. The help, showing no copy notice, reopens a sign tutorial, which must be a
// new form at its top. By the time the hub's click returns, the help is gone.
TEST_F(CodeHelpTest, TheHelpsTutorialButtonReopensTheTutorialBelowIt)
{
    QStringList stack;
    frm如何上传店铺招牌 *firstTutorial = nullptr;
    platform::FormBase::setModalHandler([&](platform::FormBase &f) {
        const QString name = nameOf(f);
        stack << name;
        if (name == QLatin1String("hub")) {
            static_cast<frm如何上传到淘宝 &>(f).cmdUploadSign_Click();
            stack << QStringLiteral("back in hub");
            EXPECT_FALSE(frm代码使用提示::exists());
        } else if (name == QLatin1String("sign") && !firstTutorial) {
            firstTutorial = static_cast<frm如何上传店铺招牌 *>(&f);
            firstTutorial->vscTxt->setValue(500);
            firstTutorial->cmdCodeForTB->onClick();
        } else if (name == QLatin1String("sign")) {
            auto &fresh = static_cast<frm如何上传店铺招牌 &>(f);
            EXPECT_NE(&fresh, firstTutorial);
            EXPECT_EQ(fresh.vscTxt->value(), 0); // at its top
            // Unloads it as the window's close box would.
            fresh.Unload(platform::vbFormControlMenu);
        } else if (name == QLatin1String("help")) {
            EXPECT_FALSE(static_cast<frm代码使用提示 &>(f).Timer1->isActive()); // no copy notice
            static_cast<frm代码使用提示 &>(f).cmdHowtoupload->onClick();
        }
    });
    frm如何上传到淘宝::instance().Show(platform::vbModal);
    EXPECT_EQ(stack, (QStringList{"hub", "sign", "help", "sign", "back in hub"}));
    // The first tutorial is unloaded too, and no message box appeared along the way.
    EXPECT_FALSE(frm如何上传店铺招牌::exists());
    EXPECT_TRUE(env().messageBox.shown.empty());

    // Hub -> help: no notice either.
    stack.clear();
    platform::FormBase::setModalHandler([&](platform::FormBase &f) {
        stack << nameOf(f);
        if (auto *help = dynamic_cast<frm代码使用提示 *>(&f)) {
            EXPECT_FALSE(help->Timer1->isActive());
        }
    });
    // Opened from the hub, the help also starts no notice and leaves the flag at "0".
    frm如何上传到淘宝::instance().cmdCodeForTB_Click();
    EXPECT_EQ(stack, QStringList{"help"});
    EXPECT_EQ(core::workspace::labCodeUseFlag.value(), u"0");
}

// The code-usage help over the upload hub through the real modal loop: each is the window on top
// and takes input while shown, and the hub is on top again once the help closes.
TEST_F(CodeHelpTest, TheHelpOverTheHubTakesInputAndHandsBackThroughTheRealLoop)
{
    using testsupport::clickThroughWindow;
    // Each step names the form expected on top and the button clicked through it. The third step
    // also requires the help to be gone or hidden before the hub is closed.
    testsupport::ModalChain chain;
    chain.then<frm如何上传到淘宝>(QStringLiteral("hub"), [](frm如何上传到淘宝 &w) { clickThroughWindow(w.cmdCodeForTB); })
        .then<frm代码使用提示>(QStringLiteral("code help"), [](frm代码使用提示 &w) { clickThroughWindow(w.cmdClose); })
        .then<frm如何上传到淘宝>(
            QStringLiteral("hub again"), [](frm如何上传到淘宝 &w) { clickThroughWindow(w.cmdClose); },
            [](frm如何上传到淘宝 &) { return !frm代码使用提示::exists() || !frm代码使用提示::instance().isVisible(); });
    EXPECT_TRUE(chain.run([] { frm如何上传到淘宝::instance().Show(platform::vbModal); }));
    EXPECT_FALSE(frm如何上传到淘宝::exists());
    EXPECT_FALSE(frm代码使用提示::exists());
    EXPECT_TRUE(env().messageBox.shown.empty());
}

TEST_F(CodeHelpTest, TutorialLayoutAndScrolling)
{
    // Columns 11 and 6 of row 0 supply k1 and k2 of the advert URL, gstrVersion supplies k3, and
    // the tutorial number supplies k4.
    gstrUserInfo.ReDim(0, 30);
    gstrUserInfo(0, 11) = QStringLiteral("77");
    gstrUserInfo(0, 6) = QStringLiteral("www7");
    const QString base = QStringLiteral("http://ad") + gstrDomain + QStringLiteral("/shop5/howtoupload.html?k1=77&k2=www7&k3=") + gstrVersion + QStringLiteral("&k4=");
    EXPECT_EQ(shell::tutorialAdvertUrl(2), base + QStringLiteral("2"));
    EXPECT_EQ(shell::tutorialAdvertUrl(3), base + QStringLiteral("3"));
    EXPECT_EQ(shell::tutorialAdvertUrl(4), base + QStringLiteral("4"));

    // Building the sign tutorial navigates its advert browser to tutorial 2's URL.
    auto &w = frm如何上传店铺招牌::instance();
    EXPECT_EQ(navigations(), QStringList{base + QStringLiteral("2")});
    EXPECT_TRUE(w.webAD->isSilent());
    // Outer size 15375 x 11190 twips: a viewport of 15240 x 9090 twips.
    w.Show();
    // The viewport height of 9090 / 15 = 606 pixels sets picBox, and the scroll range is the 1750
    // page less 606 = 1144. The scroll bar stands at (15240 - 255) / 15 = 999, and the 997-wide
    // page is centred in what is left, at x = 1.
    w.layOut(15375, 11190);
    EXPECT_EQ(w.picBox->height(), 606);
    EXPECT_EQ(w.vscTxt->maximum(), 1144);
    EXPECT_EQ(w.picWeb->y(), 606);
    EXPECT_EQ(w.vscTxt->x(), (15240 - 255) / 15);
    EXPECT_EQ(w.picTxt->x(), ((15240 - 255) / 15 - 997) / 2);
    // The read hint hides on scrolling and stays hidden after scrolling back to 10, where the
    // to-top button is hidden as well.
    EXPECT_FALSE(w.imgRead->isHidden());
    w.vscTxt->setValue(200);
    EXPECT_TRUE(w.imgRead->isHidden());
    w.vscTxt->setValue(10);
    EXPECT_TRUE(w.imgRead->isHidden()); // hidden for good
    EXPECT_TRUE(w.picToTop->isHidden());
    // Section 1 lies at 950; asking for section 7 afterwards leaves the value at 950.
    w.ScrollToSection(1);
    EXPECT_EQ(w.vscTxt->value(), 950);
    w.ScrollToSection(7);
    EXPECT_EQ(w.vscTxt->value(), 950);
    w.picToTop_Click();
    saveShot(&w, QStringLiteral("frm如何上传店铺招牌"));

    // Smaller than its margins: sizes of zero.
    w.layOut(75, 75);
    // At 75 x 75 twips the margins leave nothing: heights clamp to 0, and the range becomes the
    // whole 1750 page.
    EXPECT_EQ(w.picBox->height(), 0);
    EXPECT_EQ(w.vscTxt->height(), 0);
    EXPECT_EQ(w.vscTxt->maximum(), 1750);

    // cmdV and cmdCodeV open lessons 4 and 3, in that order.
    w.cmdV_Click();
    w.cmdCodeV_Click();
    EXPECT_EQ(env().launcher.opened, (QStringList{QStringLiteral("http://www") + gstrDomain + QStringLiteral("/vhelp/lesson4.html"),
                                                  QStringLiteral("http://www") + gstrDomain + QStringLiteral("/vhelp/lesson3.html")}));
    EXPECT_NE(frm如何上传自定义区::instance().labHowToGetTBCode, nullptr);
    EXPECT_EQ(frm如何上传宝贝描述模板::instance().windowTitle(), u"如何上传宝贝详情页模板");
    // Each guide's page has its design height, and every step of it lies on the page, so that
    // scrolling reaches it: with the viewport of 9090 twips the scroll ranges are those of the
    // design heights.
    const struct {
        shell::UploadTutorial *tutorial;
        int pageHeight;
        int scrollMax;
    } guides[] = {{&w, 1750, 1144}, {&frm如何上传自定义区::instance(), 2700, 2094}, {&frm如何上传宝贝描述模板::instance(), 1200, 594}};
    // Each guide is laid out at the same outer size, giving a range of page height - 606, e.g.
    // 2700 - 606 = 2094. No direct child may end below the page.
    for (const auto &g : guides) {
        shell::UploadTutorial *t = g.tutorial;
        t->layOut(15375, 11190);
        EXPECT_EQ(t->picTxt->height(), g.pageHeight) << testsupport::show(t->windowTitle());
        EXPECT_EQ(t->vscTxt->maximum(), g.scrollMax) << testsupport::show(t->windowTitle());
        for (const QWidget *c : t->picTxt->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            EXPECT_LE(c->y() + c->height(), t->picTxt->height()) << testsupport::show(t->windowTitle());
    }
    // The two button pictures of the sign guide stand in the gaps of its first sentence: text
    // before each on its line, and the sentence going on after it.
    const QList<QLabel *> labels = w.picTxt->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    // The sentence's line is found by its opening words; only labels above it can count as the
    // sentence going on.
    const QLabel *blueLine = nullptr;
    for (const QLabel *l : labels)
        if (l->text().startsWith(QStringLiteral("如何把Kestrune")))
            blueLine = l;
    ASSERT_NE(blueLine, nullptr);
    for (const QString &face : {QStringLiteral("店铺招牌"), QStringLiteral("复制店铺招牌代码")}) {
        const QWidget *picture = nullptr;
        for (const QWidget *c : w.picTxt->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (c->toolTip() == face)
                picture = c;
        ASSERT_NE(picture, nullptr) << testsupport::show(face);
        bool before = false, after = false;
        for (const QLabel *l : labels) {
            // Same line means the vertical spans overlap. Before needs a label ending left of the
            // picture; after needs a label above blueLine, either right of the picture on its line
            // or below it.
            const bool sameLine = l->y() < picture->y() + picture->height() && picture->y() < l->y() + l->height();
            before = before || (sameLine && l->x() + l->width() <= picture->x());
            after = after || (l->y() < blueLine->y() && ((sameLine && l->x() >= picture->x() + picture->width()) || l->y() > picture->y() + picture->height()));
        }
        EXPECT_TRUE(before && after) << testsupport::show(face);
    }
    // The whole text of the two template guides, for a look at their steps.
    saveShot(frm如何上传自定义区::instance().picTxt, QStringLiteral("frm如何上传自定义区_text"));
    saveShot(frm如何上传宝贝描述模板::instance().picTxt, QStringLiteral("frm如何上传宝贝描述模板_text"));
    saveShot(w.picTxt, QStringLiteral("frm如何上传店铺招牌_text"));

    auto &hub = frm如何上传到淘宝::instance();
    hub.Show();
    saveShot(&hub, QStringLiteral("frm如何上传到淘宝"));
    EXPECT_EQ(hub.size(), QSize(418, 307));
}
