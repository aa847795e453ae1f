// The search-box placeholder picture that the sign preview shows is served by the stand-in on
// the maker's picture host.
#include "core/globals.h"
#include "designers/hosts.h"
#include "platform/http.h"
#include "tools/standin/standin.h"
#include "tests/support/test_support.h"

#include <QImage>

TEST(SearchBoxPicture, ServedOnThePictureHost)
{
    standin::StandIn::Options o;
    o.pagesDir = QStringLiteral(STANDIN_DEMO_PAGES);
    standin::StandIn standIn(o);
    ASSERT_TRUE(standIn.start());
    standin::ScopedProxy proxy(standIn);
    const QString url = QStringLiteral("http://") + QString::fromUtf16(designers::kPictureHost) + QString::fromUtf16(core::kDomain)
        + QString::fromUtf16(designers::kSearchBoxPicturePath);
    const platform::http::Response r = platform::http::get(url);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.contentType, QByteArray("image/gif"));
    const QImage picture = QImage::fromData(r.body, "GIF");
    EXPECT_EQ(picture.size(), QSize(222, 22));
}
