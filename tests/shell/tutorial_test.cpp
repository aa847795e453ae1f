// The sign-upload tutorial window shows the maker's tutorial page for the account.
#include "core/globals.h"
#include "platform/testing/fake_browser.h"
#include "shell/frm如何上传店铺招牌.h"
#include "tests/support/test_support.h"

namespace {

class TutorialTest : public testsupport::AppTest {
protected:
    void TearDown() override
    {
        frm如何上传店铺招牌::unload();
        testsupport::AppTest::TearDown();
    }
    platform::fakes::FakeBrowsers browsers;
};

} // namespace

TEST_F(TutorialTest, SignTutorialShowsTheTutorialPageOfTheAccount)
{
    gstrDomain = QStringLiteral(".kestrune.example");
    gstrVersion = QStringLiteral("5.2");
    // One user row of 25 columns is enough: the page address reads column 11 as k1 ("1234") and
    // column 6 as k2 ("WWW2"), as the expected URL below shows.
    gstrUserInfo = StrArray::table(1, 25);
    gstrUserInfo(0, 6) = QStringLiteral("WWW2");
    gstrUserInfo(0, 11) = QStringLiteral("1234");
    frm如何上传店铺招牌 &f = frm如何上传店铺招牌::instance();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("如何上传店铺招牌"));
    // The host is "ad" put before gstrDomain and k3 is gstrVersion; comparing whole vectors
    // demands exactly one navigation.
    EXPECT_EQ(browsers.last()->navigations,
              std::vector<QUrl>{QUrl(QStringLiteral("http://ad.kestrune.example/shop5/howtoupload.html?k1=1234&k2=WWW2&k3=5.2&k4=2"))});
}
