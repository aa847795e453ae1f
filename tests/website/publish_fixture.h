#pragma once
// A site with music items, and the stand-in's publishing service for the tests that submit it.
#include "core/neterror.h"
#include "platform/http.h"
#include "tests/website/website_fixture.h"
#include "tests/support/standin_use.h"
#include "tools/standin/standin.h"
#include "tools/standin/website_service.h"
#include "website/sitemusic.h"

using namespace website;

class MusicTest : public SiteTest {
protected:
    void SetUp() override
    {
        SiteTest::SetUp();
        gstrPicPara.ReDim(kMusicItemCount - 1);
    }
};

class PublishTest : public MusicTest, protected testsupport::StandInUse {
protected:
    static constexpr const char *kCredential = "0c9669ec677a29edba9daea8a68227df";

    void SetUp() override
    {
        MusicTest::SetUp();
        // The handler is cleared in TearDown, so later code never calls into a destroyed fixture.
        core::setNetErrorHandler([this] { ++netErrors; });
        standin::Account account;
        account.user = QStringLiteral("tester");
        account.passwordMd5 = QString::fromLatin1(kCredential);
        account.hostLabel = QStringLiteral("WWW3");
        standIn.addAccount(account);
        sites = standin::installWebsiteService(standIn);
        ASSERT_TRUE(startStandIn());
        gstrUserInfo(0, 5) = QString::fromLatin1(kCredential);
        for (StrArray *t : {&gstrHotInfo, &gstrShopInfo, &gstrGoodsInfo, &gstrGoodsAreaMode, &gstrAllGoods, &gstrGoodsType})
            *t = StrArray::table(1, 1);
        controls.interval = QStringLiteral("3.0秒");
        controls.opacity = QStringLiteral("50%");
        controls.filter = QStringLiteral("整体");
    }
    void TearDown() override
    {
        stopStandIn();
        core::setNetErrorHandler({});
        MusicTest::TearDown();
    }
    QString publish()
    {
        return PublishSite(controls, [this] { ++busyHidden; });
    }
    QStringList messages()
    {
        QStringList out;
        for (const auto &m : env().messageBox.shown)
            out << m.text;
        return out;
    }
    QList<standin::Call> uploads() const { return standIn.calls(QStringLiteral("UploadWebsite")); }

    std::shared_ptr<standin::HostedSites> sites;
    MusicControls controls;
    int netErrors = 0;
    int busyHidden = 0;
};

