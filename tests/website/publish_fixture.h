#pragma once
// A site with music items, and the stand-in's publishing service for the tests that submit it.
#include "core/neterror.h"
#include "platform/http.h"
#include "tests/website/website_fixture.h"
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

class PublishTest : public MusicTest {
protected:
    static constexpr const char *kCredential = "0cc175b9c0f1b6a831c399e269772661";

    void SetUp() override
    {
        MusicTest::SetUp();
        m_savedTimeouts = platform::http::defaultTimeouts();
        platform::http::setDefaultTimeouts({3000, 3000});
        core::setNetErrorHandler([this] { ++netErrors; });
        standin::Account account;
        account.user = QStringLiteral("tester");
        account.passwordMd5 = QString::fromLatin1(kCredential);
        account.hostLabel = QStringLiteral("WWW3");
        standIn.addAccount(account);
        sites = standin::installWebsiteService(standIn);
        ASSERT_TRUE(standIn.start());
        proxy = std::make_unique<standin::ScopedProxy>(standIn);
        gstrUserInfo(0, 5) = QString::fromLatin1(kCredential);
        for (StrArray *t : {&gstrHotInfo, &gstrShopInfo, &gstrGoodsInfo, &gstrGoodsAreaMode, &gstrAllGoods, &gstrGoodsType})
            *t = StrArray::table(1, 1);
        controls.interval = QStringLiteral("3.0秒");
        controls.opacity = QStringLiteral("50%");
        controls.filter = QStringLiteral("整体");
    }
    void TearDown() override
    {
        proxy.reset();
        standIn.stop();
        core::setNetErrorHandler({});
        platform::http::setDefaultTimeouts(m_savedTimeouts);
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
    QList<standin::Call> uploads() const
    {
        QList<standin::Call> out;
        for (const standin::Call &c : standIn.calls())
            if (c.operation == QLatin1String("UploadWebsite"))
                out << c;
        return out;
    }

    standin::StandIn standIn;
    std::shared_ptr<standin::HostedSites> sites;
    std::unique_ptr<standin::ScopedProxy> proxy;
    MusicControls controls;
    int netErrors = 0;
    int busyHidden = 0;

private:
    platform::http::Timeouts m_savedTimeouts;
};

