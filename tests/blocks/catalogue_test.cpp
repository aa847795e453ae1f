// The online template catalogue: the page it opens, when it checks the page, and what OK and the
// close box do with the page's choice.
#include "blocks/frm网店装修模板.h"
#include "core/globals.h"
#include "core/workspacefields.h"
#include "platform/gui/browser.h"
#include "platform/gui/form.h"
#include "platform/testing/fake_browser.h"
#include "tests/blocks/catalogue_fixture.h"
#include "tests/support/test_support.h"

#include <QLabel>
#include <QPushButton>

namespace {

class CatalogueTest : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        core::workspace::labAboutMe.set(QStringLiteral("1"));
        core::workspace::labWindow.set(QStringLiteral("1"));
        gintDlgState = 0;
    }
    void TearDown() override
    {
        core::workspace::labWindow.set(QStringLiteral("0"));
        frm网店装修模板::unload();
        platform::flushUnloadedForms();
        core::workspace::unbindAll();
        AppTest::TearDown();
    }

    static platform::fakes::FakeBrowserPage *page(frm网店装修模板 &w)
    {
        return static_cast<platform::fakes::FakeBrowserPage *>(w.webMB->page());
    }
    static void setText(frm网店装修模板 &w, const QString &text)
    {
        cataloguetest::setPageText(page(w), text);
    }

    void run(const std::function<void(frm网店装修模板 &)> &act)
    {
        platform::FormBase::setModalHandler([&](platform::FormBase &f) { act(static_cast<frm网店装修模板 &>(f)); });
        frm网店装修模板::instance().Show(platform::vbModal);
        platform::FormBase::setModalHandler({});
    }

    QStringList messages() { return cataloguetest::messageTexts(env()); }

    platform::fakes::FakeBrowsers browsers;
};

const QString kFailed = QStringLiteral("页面加载失败，请您点击“重新加载页面”按钮重新加载。");

} // namespace

TEST(TemplateFileUrl, TakesOnlyPlainNumbers)
{
    core::setStartupValues();
    EXPECT_EQ(blocks::TemplateNumber(QStringLiteral("12{,}a")), u"12");
    EXPECT_EQ(blocks::TemplateFileUrl(QStringLiteral("12")), QStringLiteral("http://mb") + gstrDomain + QStringLiteral("/shop/12.gif"));
    EXPECT_TRUE(blocks::TemplateFileUrl(QStringLiteral("a_B-9")));
    for (const char *bad : {"", "../x", "1 2", "1?a=b", "1/2", "%41"})
        EXPECT_FALSE(blocks::TemplateFileUrl(QString::fromUtf8(bad))) << bad;
    EXPECT_EQ(blocks::CatalogueUrl(QStringLiteral("2")), QStringLiteral("http://mb") + gstrDomain + QStringLiteral("/shop/shop01/sh20001.aspx"));
    EXPECT_EQ(blocks::CatalogueUrl(QStringLiteral("3")), u"");
}

TEST_F(CatalogueTest, ChecksThePageAfterTheLaterOfDelayAndLoadEnd)
{
    run([&](frm网店装修模板 &w) {
        ASSERT_EQ(page(w)->navigations.size(), 1u);
        EXPECT_EQ(page(w)->navigations[0].toString(), blocks::CatalogueUrl(QStringLiteral("1")));
        EXPECT_TRUE(w.Timer1->isActive());
        setText(w, QStringLiteral("Server Error"));
        w.webMB_ProgressChange(50, 200);
        EXPECT_EQ(w.labLoad->text(), u"已完成：25%");
        w.webMB_ProgressChange(5, 200); // 2.5 % goes to the even 2
        EXPECT_EQ(w.labLoad->text(), u"已完成：2%");
        w.webMB_ProgressChange(0, 200); // an end, but the delay has not passed
        EXPECT_EQ(w.labZT->text(), u"完成");
        EXPECT_TRUE(messages().isEmpty());
        w.Timer1_Timer(); // the load ended first: checked at the tick
        EXPECT_FALSE(w.Timer1->isActive());
        EXPECT_EQ(messages(), QStringList{kFailed});
        EXPECT_FALSE(w.cmdReload->isHidden());
        EXPECT_FALSE(w.shaReload->isHidden());
        EXPECT_TRUE(w.shaOK->isHidden());
        w.webMB_ProgressChange(-1, 0); // no check while the reload button shows
        EXPECT_EQ(messages().size(), 1);
        setText(w, QStringLiteral("Kestrune 模板 [[[]]]"));
        w.cmdReload->click();
        EXPECT_EQ(page(w)->reloads, 1);
        EXPECT_TRUE(w.cmdReload->isHidden());
        EXPECT_FALSE(w.shaOK->isHidden());
        w.webMB_ProgressChange(-1, 0); // checked at the load end now: the page is fine
        EXPECT_EQ(messages().size(), 1);
        testsupport::saveShot(&w, QStringLiteral("catalogue"));
        w.cmdCancel->click();
    });
    EXPECT_TRUE(frm网店装修模板::exists());
}

TEST_F(CatalogueTest, OkWithoutAUsableChoiceSaysSo)
{
    const struct {
        const char *page;
        const char *message;
    } cases[] = {
        {"Kestrune [[[]]]", "您尚未选择要调用的模板或模板尚未加载完成，请您稍后再试...\r\r注：1、需要用鼠标点击模板的“选择”选项。\r\r    2、您若已点击“选择”选项，则请稍等几秒后再点击“调用选择的模板”按钮。"},
        {"Kestrune", "模板数据尚未加载完成！请您稍后再试...\r\r注：您若已点击“选择”选项，则请稍等几秒(页面加载完成后)再点击此按钮。"},
        {"}}}", "模板数据加载失败！请您稍后再试..."},
        {"{{{../x}}}", "模板数据加载失败！请您稍后再试..."},
    };
    run([&](frm网店装修模板 &w) {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.page);
            env().messageBox.shown.clear();
            setText(w, QString::fromUtf8(c.page));
            w.cmdOK->click();
            EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)});
            EXPECT_TRUE(w.cmdOK->isEnabled());
            EXPECT_TRUE(w.isVisible());
            EXPECT_TRUE(w.picNetToService->isHidden());
        }
        EXPECT_EQ(w.labSave, u"1");
    });
    EXPECT_EQ(gintDlgState, 0);
    // OK was pressed: closing asks nothing.
    env().messageBox.shown.clear();
    frm网店装修模板::unload();
    EXPECT_TRUE(messages().isEmpty());
}

// A page that does not answer (a script of its own keeps it busy): OK says so and the window
// stays for another OK, which takes the template once the page answers; the page check offers
// the reload, as for a page that did not load; closing says so and closes.
TEST_F(CatalogueTest, APageThatDoesNotAnswerIsTold)
{
    run([&](frm网店装修模板 &w) {
        cataloguetest::setNoAnswer(*w.webMB);
        w.cmdOK->click();
        EXPECT_EQ(messages(), QStringList{platform::noAnswerMessage()});
        EXPECT_EQ(env().messageBox.shown[0].title, u"提示");
        EXPECT_TRUE(w.cmdOK->isEnabled());
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.picNetToService->isHidden());
        EXPECT_EQ(gintDlgState, 0);

        env().messageBox.shown.clear();
        w.Timer1_Timer();
        w.webMB_ProgressChange(-1, 0);
        EXPECT_EQ(messages(), QStringList{kFailed});
        EXPECT_FALSE(w.cmdReload->isHidden());
        w.cmdCancel->click();
    });
    EXPECT_EQ(gintDlgState, 0);
    frm网店装修模板::unload();
    platform::flushUnloadedForms();

    env().messageBox.shown.clear();
    run([&](frm网店装修模板 &w) { cataloguetest::setNoAnswer(*w.webMB); });
    frm网店装修模板::unload();
    EXPECT_EQ(messages(), QStringList{platform::noAnswerMessage()});
    EXPECT_FALSE(frm网店装修模板::exists());
}

TEST_F(CatalogueTest, ClosingAfterMarkingAsks)
{
    run([&](frm网店装修模板 &w) { setText(w, QStringLiteral("Kestrune {{{../x}}}")); });
    env().messageBox.answers.push_back(platform::vbYes);
    frm网店装修模板::unload();
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("是否要调用所选择的模板？"), QStringLiteral("模板数据加载失败！请您稍后再试...")}));

    // Nothing marked: the notice without its note lines, and the window closes anyway.
    env().messageBox.shown.clear();
    run([&](frm网店装修模板 &w) { setText(w, QStringLiteral("Kestrune [[[]]]")); });
    frm网店装修模板::unload();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("您尚未选择要调用的模板或模板尚未加载完成，请您稍后再试...")});
    EXPECT_FALSE(frm网店装修模板::exists());

    env().messageBox.shown.clear();
    run([&](frm网店装修模板 &w) { setText(w, QStringLiteral("Kestrune [[[]]]")); });
    core::workspace::labWindow.set(QStringLiteral("0"));
    frm网店装修模板::unload();
    EXPECT_TRUE(messages().isEmpty());
}
