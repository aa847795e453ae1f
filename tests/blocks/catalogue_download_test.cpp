// The template catalogue against the stand-in: the sample templates it serves are the workspace's
// fixture templates enciphered as the program stores them, and OK downloads the marked one.
#include "blocks/frm网店装修模板.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/tablestore.h"
#include "core/workspacefields.h"
#include "platform/gui/browser.h"
#include "platform/gui/form.h"
#include "platform/testing/fake_browser.h"
#include "tests/blocks/catalogue_fixture.h"
#include "tests/support/test_support.h"
#include "tools/standin/standin.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

namespace {

const QString kPages = QStringLiteral(KESTRUNE_DEMO_PAGES);

// The sample templates of the catalogue pages and the plain source each one enciphers.
const struct {
    const char *number;
    const char *source;
} kSamples[] = {{"1001", "home1001.tpl"}, {"1002", "home1002.tpl"}, {"2001", "detail2001.tpl"}};

// A template source of the stand-in, with its LF line ends turned into CR LF as templates carry them.
QString sourceText(const char *source)
{
    QString text = QString::fromUtf8(testsupport::readBytes(kPages + QStringLiteral("/../templates/") + QLatin1String(source)));
    return text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

QString sampleFile(const char *number) { return kPages + QStringLiteral("/shop/") + QLatin1String(number) + QStringLiteral(".gif"); }

class CatalogueDownloadTest : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        gUserName = QStringLiteral("demo");
        gstrUserPath = core::paths::userDir(gUserName);
        ASSERT_TRUE(QDir().mkpath(core::paths::userTempDir(gstrUserPath)));
        core::workspace::labAboutMe.set(QStringLiteral("1"));
        core::workspace::labWindow.set(QStringLiteral("1"));
        gintDlgState = 0;
        ASSERT_TRUE(standIn.start());
        proxy = std::make_unique<standin::ScopedProxy>(standIn);
    }
    void TearDown() override
    {
        core::workspace::labWindow.set(QStringLiteral("0"));
        frm网店装修模板::unload();
        platform::flushUnloadedForms();
        core::workspace::unbindAll();
        proxy.reset();
        AppTest::TearDown();
    }

    void run(const std::function<void(frm网店装修模板 &)> &act)
    {
        platform::FormBase::setModalHandler([&](platform::FormBase &f) { act(static_cast<frm网店装修模板 &>(f)); });
        frm网店装修模板::instance().Show(platform::vbModal);
        platform::FormBase::setModalHandler({});
    }
    static platform::fakes::FakeBrowserPage *page(frm网店装修模板 &w)
    {
        return static_cast<platform::fakes::FakeBrowserPage *>(w.webMB->page());
    }
    QString tgif() const { return core::paths::join(core::paths::userTempDir(gstrUserPath), QStringLiteral("t.gif")); }

    platform::fakes::FakeBrowsers browsers;
    standin::StandIn standIn{standin::StandIn::Options{{}, kPages}};
    std::unique_ptr<standin::ScopedProxy> proxy;
};

} // namespace

// The samples are regenerated from their sources by the demo-pages test of tests/tools.
TEST_F(CatalogueDownloadTest, SamplesAreTheSourcesEnciphered)
{
    for (const auto &s : kSamples) {
        SCOPED_TRACE(s.number);
        const QString plain = sourceText(s.source);
        ASSERT_TRUE(plain.startsWith(QStringLiteral("{*FHEAD}")));
        EXPECT_EQ(core::ReadDatFileText(sampleFile(s.number)), plain);
    }
    // Each catalogue page offers its sample for the "选择" link.
    EXPECT_TRUE(testsupport::readBytes(kPages + QStringLiteral("/shop/shop01/sh10001.aspx")).contains("pick('1001')"));
    EXPECT_TRUE(testsupport::readBytes(kPages + QStringLiteral("/shop/shop01/sh10001.aspx")).contains("pick('1002')"));
    EXPECT_TRUE(testsupport::readBytes(kPages + QStringLiteral("/shop/shop01/sh20001.aspx")).contains("pick('2001')"));
}

TEST_F(CatalogueDownloadTest, OkDownloadsTheMarkedTemplateAndHides)
{
    run([&](frm网店装修模板 &w) {
        cataloguetest::setPageText(page(w), QStringLiteral("Kestrune 已选择：{{{1001}}}"));
        w.cmdOK->click();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_TRUE(cataloguetest::messageTexts(env()).isEmpty());
    EXPECT_EQ(gintDlgState, 1);
    EXPECT_EQ(testsupport::readBytes(tgif()), testsupport::readBytes(sampleFile("1001")));
    EXPECT_EQ(core::ReadDatFileText(tgif()), sourceText("home1001.tpl"));

    // Shown again, the window keeps its page: no new navigation.
    gintDlgState = 0;
    run([&](frm网店装修模板 &w) {
        EXPECT_EQ(page(w)->navigations.size(), 1u);
        w.cmdCancel->click();
    });
    EXPECT_EQ(gintDlgState, 0);
}

TEST_F(CatalogueDownloadTest, AnHtmlAnswerIsNoTemplate)
{
    standIn.setRoute(QStringLiteral("/shop/1002.gif"), [](const standin::Request &) {
        standin::Reply r;
        r.body = "<html><body>Server Error</body></html>";
        return r;
    });
    run([&](frm网店装修模板 &w) {
        cataloguetest::setPageText(page(w), QStringLiteral("Kestrune {{{1002}}}"));
        w.cmdOK->click();
        EXPECT_TRUE(w.isVisible());
        w.cmdCancel->click();
    });
    EXPECT_EQ(cataloguetest::messageTexts(env()), QStringList{QStringLiteral("模板数据加载失败！请您稍后再试...")});
    EXPECT_EQ(gintDlgState, 0);
    EXPECT_FALSE(QFile::exists(tgif()));
}
