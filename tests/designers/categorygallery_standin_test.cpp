// The stand-in serves the category maker's background gallery on the picture host: the page
// holds "[[[]]]" until a background is selected, and every background it offers is there.
#include "core/globals.h"
#include "designers/categorypage.h"
#include "platform/http.h"
#include "tools/standin/standin.h"
#include "tests/support/test_support.h"

#include <QImage>
#include <QRegularExpression>

TEST(CategoryGalleryPage, ServedWithItsBackgrounds)
{
    standin::StandIn::Options o;
    o.pagesDir = QStringLiteral(STANDIN_DEMO_PAGES);
    standin::StandIn standIn(o);
    ASSERT_TRUE(standIn.start());
    standin::ScopedProxy proxy(standIn);
    const QString before = gstrDomain;
    gstrDomain = QString::fromUtf16(core::kDomain);
    const platform::http::Response r = platform::http::get(designers::categoryGalleryAddress());
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    const QString page = QString::fromLatin1(r.body);
    EXPECT_TRUE(page.contains(QStringLiteral("<span id=\"choice\">[[[]]]</span>")));
    // Each choice: fourteen values, the first a picture the host serves at the size named.
    const QRegularExpression choice(QStringLiteral("pick\\('([^']*)'\\)"));
    int n = 0;
    for (auto it = choice.globalMatch(page); it.hasNext(); ++n) {
        const QStringList values = it.next().captured(1).split(QLatin1Char(','));
        ASSERT_EQ(values.size(), 14) << values.join(QLatin1Char(',')).toStdString();
        const platform::http::Response picture = platform::http::get(designers::categoryGalleryPicture(values[0]));
        ASSERT_TRUE(picture.ok()) << values[0].toStdString();
        const QImage image = QImage::fromData(picture.body);
        EXPECT_EQ(image.size(), QSize(values[1].toInt(), values[2].toInt())) << values[0].toStdString();
    }
    EXPECT_GE(n, 3);
    gstrDomain = before;
}
