// The material-library pickers: the page they open, the choice they hand to the sign designer's
// labels, and what they do when the page offers none.
#include "blocks/cataloguepage.h"
#include "blocks/materialpicker.h"
#include "core/globals.h"
#include "core/signfields.h"
#include "platform/gui/browser.h"
#include "platform/gui/form.h"
#include "platform/testing/fake_browser.h"
#include "tests/blocks/catalogue_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/windowfit.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

class MaterialPickerTest : public testsupport::AppTest {
protected:
    void TearDown() override
    {
        frm素材::unload();
        frm素材1::unload();
        frm素材2::unload();
        platform::flushUnloadedForms();
        platform::FormBase::setModalHandler({});
        core::signdesigner::unbindAll();
        AppTest::TearDown();
    }

    // Shows the picker modally; the page's HTML element holds pageText; act plays the user.
    template <class T>
    void run(const QString &pageText, const std::function<void(T &)> &act)
    {
        platform::FormBase::setModalHandler([&](platform::FormBase &f) {
            auto &w = static_cast<T &>(f);
            auto *page = static_cast<platform::fakes::FakeBrowserPage *>(w.webSC->page());
            cataloguetest::setPageText(page, pageText);
            act(w);
        });
        T::instance().Show(platform::vbModal);
    }

    QStringList messages() { return cataloguetest::messageTexts(env()); }

    platform::fakes::FakeBrowsers browsers;
};

} // namespace

TEST(CatalogueChoice, TakesTheTextBetweenTheLastMarkers)
{
    EXPECT_EQ(blocks::CatalogueChoice(QStringLiteral("x{{{a}}} y {{{http://h/b_1x2.gif}}}z")), QStringLiteral("http://h/b_1x2.gif"));
    EXPECT_EQ(blocks::CatalogueChoice(QStringLiteral("{{{a[[[1]]]}}}")), QStringLiteral("a[[[1]]]"));
    EXPECT_EQ(blocks::CatalogueChoice(QStringLiteral("x{{{12{,}a}}}y")), QStringLiteral("12{,}a"));
    EXPECT_EQ(blocks::CatalogueChoice(QStringLiteral("{{{1}}}{{{2}}}")), QStringLiteral("2"));
    EXPECT_FALSE(blocks::CatalogueChoice(QStringLiteral("[[[]]]")));
    EXPECT_FALSE(blocks::CatalogueChoice(QString()));
    EXPECT_EQ(blocks::CatalogueChoice(QStringLiteral("}}}")), QString()); // no start marker: nothing chosen
    EXPECT_TRUE(blocks::CatalogueNothingMarked(QStringLiteral("已选择：[[[]]]")));
    EXPECT_FALSE(blocks::CatalogueNothingMarked(QStringLiteral("[[[1]]]")));
}

TEST_F(MaterialPickerTest, OpensTheDesignersPageAndHandsTheChoiceBack)
{
    gintSCFrom = 2;
    core::signdesigner::labSCURL.set(QStringLiteral("http://mb.kestrune.example/velk/sc01/qjdh01.aspx"));
    run<frm素材2>(QStringLiteral("已选择：{{{http://mb.kestrune.example/sc01/pic/star_120x60.gif}}}"), [](frm素材2 &w) {
        auto *page = static_cast<platform::fakes::FakeBrowserPage *>(w.webSC->page());
        ASSERT_EQ(page->navigations.size(), 1u);
        EXPECT_EQ(page->navigations[0].toString(), u"http://mb.kestrune.example/velk/sc01/qjdh01.aspx");
        EXPECT_EQ(w.windowTitle(), u"素材库");
        testsupport::saveShot(&w, QStringLiteral("materialpicker"));
        w.cmdOK->click();
    });
    EXPECT_EQ(core::signdesigner::labBackPicURL.value(), u"http://mb.kestrune.example/sc01/pic/star_120x60.gif");
    EXPECT_TRUE(frm素材2::exists()); // hidden, still loaded
    EXPECT_TRUE(messages().isEmpty());

    // A second showing opens no page again; cancel writes nothing.
    core::signdesigner::labBackPicURL.set(QString());
    run<frm素材2>(QString(), [](frm素材2 &w) {
        EXPECT_EQ(static_cast<platform::fakes::FakeBrowserPage *>(w.webSC->page())->navigations.size(), 1u);
        w.cmdRefresh->click();
        EXPECT_EQ(static_cast<platform::fakes::FakeBrowserPage *>(w.webSC->page())->reloads, 1);
        w.cmdCancel->click();
    });
    EXPECT_EQ(core::signdesigner::labBackPicURL.value(), u"");
    EXPECT_TRUE(frm素材2::exists());
}

TEST_F(MaterialPickerTest, APageWithoutAChoiceSaysSo)
{
    gintSCFrom = 2;
    run<frm素材>(QStringLiteral("已选择：[[[]]]"), [](frm素材 &w) { w.cmdOK->click(); });
    EXPECT_EQ(messages(), QStringList{QStringLiteral("您尚未选择要调用的素材，请您先选择素材再按“确定”按钮。")});
    EXPECT_TRUE(frm素材::exists());

    run<frm素材1>(QStringLiteral("Server Error"), [](frm素材1 &w) { w.cmdOK->click(); });
    platform::flushUnloadedForms();
    EXPECT_EQ(messages().last(), u"调用失败！请您稍后再试...");
    EXPECT_FALSE(frm素材1::exists());
    EXPECT_EQ(core::signdesigner::labBackPicURL.value(), u"");
}

TEST_F(MaterialPickerTest, AnEmptyChoiceHidesAndHandsBackNothing)
{
    gintSCFrom = 2;
    core::signdesigner::labBackPicURL.set(QStringLiteral("old"));
    run<frm素材>(QStringLiteral("{{{a}}}{{{}}}"), [](frm素材 &w) { w.cmdOK->click(); });
    EXPECT_EQ(core::signdesigner::labBackPicURL.value(), u"");
    EXPECT_TRUE(frm素材::exists());
    EXPECT_TRUE(frm素材::instance().isHidden());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(MaterialPickerTest, AfterAFailureTheNextShowingOpensThePageAfresh)
{
    gintSCFrom = 2;
    core::signdesigner::labSCURL.set(QStringLiteral("http://mb.kestrune.example/shop/sc01/bj0.aspx"));
    run<frm素材>(QStringLiteral("Server Error"), [](frm素材 &w) { w.cmdOK->click(); });
    platform::flushUnloadedForms();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("调用失败！请您稍后再试...")});
    EXPECT_FALSE(frm素材::exists());
    run<frm素材>(QStringLiteral("{{{http://h/p.gif}}}"), [](frm素材 &w) {
        EXPECT_EQ(static_cast<platform::fakes::FakeBrowserPage *>(w.webSC->page())->navigations.size(), 1u);
        w.cmdOK->click();
    });
    EXPECT_EQ(core::signdesigner::labBackPicURL.value(), u"http://h/p.gif");
}

// OK while the page does not answer (a script of its own keeps it busy): the picker says so,
// hands nothing back and stays with its page; OK once the page answers takes the choice.
TEST_F(MaterialPickerTest, APageThatDoesNotAnswerIsToldAndOkWorksOnceItAnswers)
{
    gintSCFrom = 2;
    core::signdesigner::labBackPicURL.set(QStringLiteral("old"));
    run<frm素材>(QString(), [&](frm素材 &w) {
        auto *page = static_cast<platform::fakes::FakeBrowserPage *>(w.webSC->page());
        w.webSC->setScriptTimeoutMs(50);
        page->answer = [](const QString &) { return std::nullopt; };
        w.cmdOK->click();
        EXPECT_EQ(messages(), QStringList{platform::noAnswerMessage()});
        EXPECT_EQ(env().messageBox.shown.back().title, u"提示");
        EXPECT_TRUE(frm素材::exists() && w.isVisible());
        EXPECT_EQ(core::signdesigner::labBackPicURL.value(), u"old");
        page->answerLate(QVariantList{}); // the late answer of the read that ran out goes nowhere
        cataloguetest::setPageText(page, QStringLiteral("{{{http://h/p.gif}}}"));
        w.cmdOK->click();
    });
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(core::signdesigner::labBackPicURL.value(), u"http://h/p.gif");
    EXPECT_TRUE(frm素材::instance().isHidden());
}

TEST_F(MaterialPickerTest, ThePageFillsTheWindowAboveTheButtons)
{
    auto &w = frm素材1::instance();
    w.resize(platform::tw(15000), platform::tw(9000));
    w.Form_Resize();
    const int width = w.frameGeometry().width() * platform::twipsPerPixel;
    const int height = w.frameGeometry().height() * platform::twipsPerPixel;
    EXPECT_EQ(w.webSC->geometry(), QRect(platform::tw(-15), platform::tw(-15), platform::tw(width - 75), platform::tw(height - 1560)));
    const int top = height - 1560 + 405;
    EXPECT_EQ(w.cmdOK->pos(), QPoint(platform::tw(width - 4320), platform::tw(top)));
    EXPECT_EQ(w.cmdCancel->pos(), QPoint(platform::tw(width - 4320 + 1815), platform::tw(top)));
    EXPECT_EQ(w.cmdRefresh->pos(), QPoint(platform::tw(width - 4320 - 1815), platform::tw(top)));
    // Narrower than the rule assumes, the note keeps 120 twips from the left edge.
    EXPECT_EQ(w.fraMome->pos(), QPoint(platform::tw(std::max(120, width - 4320 - 10830)), platform::tw(top - 270)));
}

// Each picker shows its page, buttons and note whole: every control lies inside the window, and
// the note's text fits its label, as built and when a small screen maximises the window narrower.
// ctest runs it at 96 DPI and once more at 120 DPI (test_blocks_120dpi), where the text is larger.
TEST_F(MaterialPickerTest, EveryControlLiesInsideTheWindow)
{
    struct Case {
        const char *name;
        int width, height; // pixels; 0: as built
        bool textWhole;    // the note's text fits (at 120 DPI four lines do not, in the narrowest)
    };
    const bool at96 = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch()) == 96;
    const Case cases[] = {{"as built", 0, 0, true},
                          {"maximised on 1024 x 768", 1024, 740, true},
                          {"maximised on 800 x 600", 800, 570, at96}};
    const auto check = [&](blocks::MaterialPicker &picker, QWidget &w, const QString &shot) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            if (c.width > 0)
                w.resize(c.width, c.height);
            w.show();
            QCoreApplication::processEvents();
            EXPECT_EQ(testsupport::controlsOutside(&w), QStringList());
            EXPECT_GE(picker.fraMome->x(), platform::tw(120));
            EXPECT_LE(picker.fraMome->geometry().right(), picker.cmdRefresh->x()) << "the note runs under the buttons";
            if (c.textWhole) {
                EXPECT_LE(picker.Label1->heightForWidth(picker.Label1->width()), picker.Label1->height())
                    << "the note's text is cut off";
            }
            if (c.width == 0) {
                // The note at its design left, give or take the window's frame (the rule measures
                // the window with its frame).
                EXPECT_LE(picker.fraMome->x() - platform::tw(120), w.frameGeometry().width() - w.width());
                testsupport::saveShot(&w, shot + QStringLiteral("-%1dpi").arg(w.logicalDpiX()));
            }
            w.hide();
        }
    };
    check(frm素材::instance(), frm素材::instance(), QStringLiteral("materialpicker"));
    check(frm素材1::instance(), frm素材1::instance(), QStringLiteral("materialpicker1"));
    check(frm素材2::instance(), frm素材2::instance(), QStringLiteral("materialpicker2"));
}
