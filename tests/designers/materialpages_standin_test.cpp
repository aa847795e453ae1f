// The stand-in serves the material library's three pages on the catalogue host: each offers
// materials and holds "[[[]]]" until one is marked, when its text holds "{{{" address "}}}".
#include "core/globals.h"
#include "designers/hosts.h"
#include "platform/http.h"
#include "tools/standin/standin.h"
#include "tests/support/test_support.h"

TEST(MaterialPages, ServedOnTheCatalogueHost)
{
    standin::StandIn::Options o;
    o.pagesDir = QStringLiteral(STANDIN_DEMO_PAGES);
    standin::StandIn standIn(o);
    ASSERT_TRUE(standIn.start());
    standin::ScopedProxy proxy(standIn);
    for (const char16_t *path : {designers::kBackPicturePage, designers::kBackAnimationPage, designers::kForeAnimationPage}) {
        const QString url = QStringLiteral("http://") + QString::fromUtf16(designers::kCatalogueHost) + QString::fromUtf16(core::kDomain)
            + QString::fromUtf16(path);
        const platform::http::Response r = platform::http::get(url);
        ASSERT_TRUE(r.ok()) << url.toStdString() << r.error.toStdString();
        const QString page = QString::fromLatin1(r.body);
        EXPECT_TRUE(page.contains(QStringLiteral("<span id=\"choice\">[[[]]]</span>"))) << url.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("\"{{{\" + \"http://\" + location.host + path + \"}}}\""))) << url.toStdString();
    }
}
