// The demo pages that scripts/run copies into the stand-in's pages folder.
#include "core/cipher.h"
#include "core/globals.h"
#include "platform/http.h"
#include "tools/standin/standin.h"

#include <QRegularExpression>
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

// The item-detail template of the demo catalogue shows pictures of the maker's picture host; each
// of them is served, so a page built from the template loads no missing picture.
TEST(DemoPagesTest, ItemDetailCatalogueTemplatePicturesAreServed)
{
    QTemporaryDir state;
    ASSERT_TRUE(state.isValid());
    standin::StandIn standIn(standin::StandIn::Options{state.path(), QStringLiteral(KESTRUNE_DEMO_PAGES)});
    ASSERT_TRUE(standIn.start());
    standin::ScopedProxy proxy(standIn);
    const auto download = platform::http::get(QStringLiteral("http://mb.kestrune.example/shop/2001.gif"));
    ASSERT_EQ(download.status, 200);
    const QString text = core::DecodeBytes(download.body, QString::fromUtf16(core::kFileKey));
    ASSERT_TRUE(text.startsWith(QStringLiteral("{*FHEAD}")));
    const QRegularExpression address(QStringLiteral("http://img\\.kestrune\\.example/[^{\"<\\s]+"));
    int pictures = 0;
    for (auto m = address.globalMatch(text); m.hasNext(); ++pictures) {
        const QString url = m.next().captured();
        const auto r = platform::http::get(url);
        EXPECT_EQ(r.status, 200) << url.toStdString();
        EXPECT_EQ(r.contentType, QByteArray("image/jpeg")) << url.toStdString();
    }
    EXPECT_GE(pictures, 9);
}
