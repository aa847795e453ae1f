// The website panel's registration and site-preview commands, and the maker's pages the help
// and the tutorials open, as the stand-in serves them.
#include "platform/http.h"
#include "shell/frm代码使用提示.h"
#include "shell/sitewindows.h"
#include "shell/uploadtutorials.h"
#include "tests/shell/mainwindow_fixture.h"
#include "tools/standin/standin.h"

#include <QFile>
#include <QLineEdit>

using namespace shelltest;

namespace {

class WebsitePanelTest : public MainWindowTest {
protected:
    void TearDown() override
    {
        // Both windows are unloaded so that neither carries over into the next test.
        frmRegDomain::unload();
        frmSitePreview::unload();
        MainWindowTest::TearDown();
    }
};

} // namespace

TEST_F(WebsitePanelTest, RegistrationGetsTheTrimmedNameWhileLabRegIsOne)
{
    frmMain &w = frmMain::instance();
    QStringList seen;
    // The handler reads labReg and the name box while the registration window is modal, then
    // changes the box and closes, showing that nothing typed there flows back.
    platform::FormBase::setModalHandler([&](platform::FormBase &f) {
        auto &reg = dynamic_cast<frmRegDomain &>(f);
        seen << core::mainform::labReg.value() + QLatin1Char('|') + reg.txtDomainName->text();
        reg.txtDomainName->setText(QStringLiteral("kept"));
        reg.cmdClose->click();
    });
    // A padded name reaches the window trimmed to "myshop"; a name of only spaces trims to empty.
    for (const char *typed : {"  myshop ", "   "}) {
        w.txtDomainName->setText(QString::fromLatin1(typed));
        w.cmdRegDomain_Click(1);
        // After the window closes, labReg is back to "0" and the button is enabled again.
        EXPECT_EQ(core::mainform::labReg.value(), u"0");
        EXPECT_TRUE(w.cmdRegDomain[1]->isEnabled());
    }
    // An empty name leaves the fresh window's box as it is.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("1|myshop"), QStringLiteral("1|")}));
}

TEST_F(WebsitePanelTest, SitePreviewOpensOverABlankPage)
{
    const QString page = frmSitePreview::pageFile();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(page).absolutePath()));
    {
        QFile old(page);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // 500 bytes of old content show that the page is rewritten whole: the blank page is 26
        // bytes.
        old.write(QByteArray(500, 'x'));
    }
    frmMain &w = frmMain::instance();
    int shown = 0;
    // The page already holds the blank document by the time each preview window becomes modal.
    platform::FormBase::setModalHandler([&](platform::FormBase &f) {
        EXPECT_NE(dynamic_cast<frmSitePreview *>(&f), nullptr);
        EXPECT_EQ(testsupport::readBytes(page), QByteArray("<html><body></body></html>"));
        ++shown;
    });
    w.imgPCSite_Click();
    w.imgOrgSite_Click();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(testsupport::readBytes(page).size(), 26);
    // The preview navigates to the page file itself.
    EXPECT_TRUE(navigations().contains(page));
}

TEST_F(WebsitePanelTest, TheStandInServesTheHelpAndTutorialPages)
{
    // Pages come from SHELL_DEMO_PAGES; ScopedProxy sends HTTP requests through standIn until it
    // goes out of scope.
    standin::StandIn standIn(standin::StandIn::Options{{}, QStringLiteral(SHELL_DEMO_PAGES)});
    ASSERT_TRUE(standIn.start());
    standin::ScopedProxy proxy(standIn);
    // Six addresses: the picture-move help, tutorial advert 2 and lessons 3 to 6.
    QStringList addresses{frm代码使用提示::pictureMoveUrl(), shell::tutorialAdvertUrl(2)};
    for (int n = 3; n <= 6; ++n)
        addresses << shell::lessonUrl(n);
    for (const QString &a : addresses) {
        const platform::http::Response r = platform::http::get(a);
        EXPECT_TRUE(r.ok()) << a.toStdString();
        // Each body must contain one of the two markers.
        EXPECT_TRUE(r.body.contains("Kestrune") || r.body.contains("<h2>")) << a.toStdString();
    }
}
