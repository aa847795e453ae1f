// The sub-template picker: the page it opens, the HTML it hands to the HTML editor, the user's
// file it keeps the choice in, and what it says when the page offers none.
#include "blocks/frm网店网页子模板.h"
#include "core/globals.h"
#include "core/tablestore.h"
#include "platform/gui/form.h"
#include "platform/testing/fake_browser.h"
#include "tests/blocks/catalogue_fixture.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QPushButton>

namespace {

// Prepares a user folder and the dialog parameters the picker reads and writes.
class SubTemplateTest : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        gstrUserPath = installDir() + QStringLiteral("/UserData/u");
        QDir().mkpath(gstrUserPath);
        // Slot 0 holds the editor page number and slot 1 receives the chosen HTML. gintDlgState is
        // 1 only when HTML is handed back.
        gstrDlgPara.ReDim(2);
        gstrDlgPara(0) = QStringLiteral("1");
        gintDlgState = 0;
    }
    void TearDown() override
    {
        // The picker stays loaded after OK, so it is unloaded here to give each test a fresh
        // instance.
        frm网店网页子模板::unload();
        platform::flushUnloadedForms();
        AppTest::TearDown();
    }

    static platform::fakes::FakeBrowserPage *page(frm网店网页子模板 &w)
    {
        // The static_cast is unchecked, so the page must be a FakeBrowserPage.
        return static_cast<platform::fakes::FakeBrowserPage *>(w.webMB->page());
    }

    // Shows the picker modally with pageText in the page's HTML element; act plays the user.
    void run(const QString &pageText, const std::function<void(frm网店网页子模板 &)> &act)
    {
        // The handler runs inside Show, while the window is modal, and captures pageText and act
        // by reference.
        platform::FormBase::setModalHandler([&](platform::FormBase &f) {
            auto &w = static_cast<frm网店网页子模板 &>(f);
            cataloguetest::setPageText(page(w), pageText);
            act(w);
        });
        frm网店网页子模板::instance().Show(platform::vbModal);
    }

    QStringList messages() { return cataloguetest::messageTexts(env()); }

    // The picker keeps the user's choice in shopmb.dat in the user folder.
    QString savedChoice() const { return core::ReadDatFileText(gstrUserPath + QStringLiteral("/shopmb.dat")); }

    platform::fakes::FakeBrowsers browsers;
};

} // namespace

TEST(SubTemplateHtml, ReadsRowZeroFieldOneOfTheTemplateTable)
{
    // &x_; and &d_; decode to < and >. A table name ending in Template, such as WP_HOME_Template,
    // is accepted, and only row 0 is read.
    EXPECT_EQ(blocks::SubTemplateHtml(QStringLiteral("0{/F}&x_;p&d_;hi&x_;/p&d_;{/F}{//R}Template{///T}")), QStringLiteral("<p>hi</p>"));
    EXPECT_EQ(blocks::SubTemplateHtml(QStringLiteral("0{/F}a{/F}{//R}1{/F}b{/F}{//R}WP_HOME_Template{///T}")), QStringLiteral("a"));
    EXPECT_FALSE(blocks::SubTemplateHtml(QString()));
    EXPECT_FALSE(blocks::SubTemplateHtml(QStringLiteral("0{/F}{//R}Template{///T}")));    // no field 1
    EXPECT_FALSE(blocks::SubTemplateHtml(QStringLiteral("0{/F}a{/F}{//R}Other{///T}")));  // no Template table
    EXPECT_FALSE(blocks::SubTemplateHtml(QStringLiteral("0{/F}a{/F}Template{///T}")));    // rows without a row end
}

TEST(SubTemplatePageUrl, OnePagePerEditorPage)
{
    core::setStartupValues();
    // The page number goes into the file name: "1" gives mbsub201001, "2" gives mbsub202001.
    EXPECT_EQ(blocks::SubTemplatePageUrl(QStringLiteral("1")), QStringLiteral("http://mb") + gstrDomain + QStringLiteral("/shop/mb20/mbsub201001.aspx"));
    EXPECT_EQ(blocks::SubTemplatePageUrl(QStringLiteral("2")), QStringLiteral("http://mb") + gstrDomain + QStringLiteral("/shop/mb20/mbsub202001.aspx"));
}

TEST_F(SubTemplateTest, HandsTheChosenHtmlBackAndKeepsTheChoice)
{
    gstrDlgPara(0) = QStringLiteral("2");
    // The page has two {{{ }}} blocks. The HTML handed back comes from the table in the second
    // one.
    run(QStringLiteral("已选择：{{{x}}}{{{0{/F}&x_;p&d_;hi&x_;/p&d_;{/F}{//R}Template{///T}}}}"), [](frm网店网页子模板 &w) {
        ASSERT_EQ(page(w)->navigations.size(), 1u);
        EXPECT_EQ(page(w)->navigations[0].toString(), blocks::SubTemplatePageUrl(QStringLiteral("2")));
        EXPECT_EQ(w.windowTitle(), u"网页模板");
        testsupport::saveShot(&w, QStringLiteral("subtemplatepicker"));
        w.cmdOK->click();
        // OK hides the window without unloading it.
        EXPECT_TRUE(w.picNetToService->isHidden());
    });
    EXPECT_EQ(gintDlgState, 1);
    EXPECT_EQ(gstrDlgPara(1), u"<p>hi</p>");
    // The table is saved with its separators in </F> form and its HTML decoded.
    EXPECT_EQ(savedChoice(), u"0</F><p>hi</p></F><//R>Template<///T>");
    EXPECT_TRUE(frm网店网页子模板::exists());
    EXPECT_TRUE(messages().isEmpty());

    // Shown again, the page is as it was left: no new navigation; cancel hands nothing back.
    gintDlgState = 0;
    // Shown again with no page text, the picker does not navigate, and cancel leaves gintDlgState
    // at 0.
    run(QString(), [](frm网店网页子模板 &w) {
        EXPECT_EQ(page(w)->navigations.size(), 1u);
        w.cmdCancel->click();
    });
    EXPECT_EQ(gintDlgState, 0);
    EXPECT_TRUE(frm网店网页子模板::exists());
}

TEST_F(SubTemplateTest, APageWithoutAUsableChoiceSaysSoAndStaysOpen)
{
    const struct {
        const char *page;
        // An empty choice gets its own message; a page without a usable table gets the failure
        // message; a page that never answers gets the no-answer message.
        const char *message;
    } cases[] = {
        {"已选择：[[[]]]", "您尚未选择要调用的模板，请您先选择模板再继续..."},
        {"Server Error", "调用失败！请您稍后再试..."},
        {"{{{}}}", "调用失败！请您稍后再试..."},
        {"{{{0{/F}{//R}Template{///T}}}}", "调用失败！请您稍后再试..."},
        {nullptr, nullptr}, // a page that does not answer
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page ? c.page : "no answer");
        env().messageBox.shown.clear();
        bool visibleAfter = false;
        run(QString::fromUtf8(c.page), [&](frm网店网页子模板 &w) {
            if (!c.page)
                cataloguetest::setNoAnswer(*w.webMB);
            w.cmdOK->click();
            visibleAfter = w.isVisible();
        });
        EXPECT_EQ(messages(), QStringList{c.message ? QString::fromUtf8(c.message) : platform::noAnswerMessage()});
        // In every case the window stays visible and nothing is handed back.
        EXPECT_TRUE(visibleAfter);
        EXPECT_EQ(gintDlgState, 0);
    }
}
