// The demo pages that scripts/run copies into the stand-in's pages folder.
#include "core/cipher.h"
#include "core/globals.h"
#include "platform/http.h"
#include "tests/support/test_support.h"
#include "tools/standin/standin.h"

#include <QFile>
#include <QImage>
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

namespace {

// Every address on the maker's picture host that a template text names answers with a picture
// from the stand-in the proxy points at; answers how many there were.
int expectPicturesServed(const QString &text)
{
    static const QRegularExpression address(QStringLiteral("http://img\\.kestrune\\.example/[^\"{)<\\s]+"));
    int pictures = 0;
    for (auto m = address.globalMatch(text); m.hasNext(); ++pictures) {
        const QString url = m.next().captured();
        const auto r = platform::http::get(url);
        EXPECT_EQ(r.status, 200) << url.toStdString();
        EXPECT_FALSE(QImage::fromData(r.body).isNull()) << url.toStdString();
    }
    return pictures;
}

} // namespace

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
    EXPECT_GE(expectPicturesServed(text), 9);
}

// The catalogue's sample template with a full shop sign is its plain source enciphered as the
// program stores templates; the catalogue page offers it, and every picture it names is served.
TEST(DemoPagesTest, SignTemplateMatchesItsSourceAndItsPicturesAreServed)
{
    const QString pages = QStringLiteral(KESTRUNE_DEMO_PAGES);
    QFile source(pages + QStringLiteral("/../templates/home1002.tpl"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(source.readAll());
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    core::setStartupValues();
    const QByteArray expected = core::EncodeText(text, gstrFileKey);
    const QString file = pages + QStringLiteral("/shop/1002.gif");
    if (qEnvironmentVariableIsSet("KESTRUNE_WRITE_FIXTURES"))
        testsupport::writeBytes(file, expected);
    EXPECT_EQ(testsupport::readBytes(file), expected);
    EXPECT_TRUE(testsupport::readBytes(pages + QStringLiteral("/shop/shop01/sh10001.aspx")).contains("pick('1002')"));

    QTemporaryDir state;
    ASSERT_TRUE(state.isValid());
    standin::StandIn standIn(standin::StandIn::Options{state.path(), pages});
    ASSERT_TRUE(standIn.start());
    standin::ScopedProxy proxy(standIn);
    EXPECT_GE(expectPicturesServed(text), 3);
}
