// The demo pages that scripts/run copies into the stand-in's pages folder.
#include "platform/http.h"
#include "tools/standin/standin.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(DemoPagesTest, MainWindowPagesAreServedWithTheirQueries)
{
    QTemporaryDir state;
    ASSERT_TRUE(state.isValid());
    standin::StandIn standIn(standin::StandIn::Options{state.path(), QStringLiteral(KESTRUNE_DEMO_PAGES)});
    ASSERT_TRUE(standIn.start());
    standin::ScopedProxy proxy(standIn);
    for (const char *page : {"maintop.aspx", "maininfo.aspx"}) {
        const auto r = platform::http::get(QStringLiteral("http://ad.kestrune.example/shop5/%1?k1=10001&k2=WWW7&k3=5.3")
                                               .arg(QLatin1String(page)));
        EXPECT_EQ(r.status, 200) << page;
        EXPECT_EQ(r.contentType, QByteArray("text/html")) << page;
        EXPECT_TRUE(r.body.contains("<meta charset=\"utf-8\">")) << page;
        EXPECT_TRUE(r.body.contains("Kestrune")) << page;
    }
}
