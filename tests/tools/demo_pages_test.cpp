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

// Every template of the demo catalogue is its plain source (tools/standin/templates) enciphered as
// the program stores templates; its catalogue page offers it, and every picture of the maker's
// picture host it names is served, so a page built from it loads no missing picture. After changing
// a source, regenerate the served files with
// KESTRUNE_WRITE_FIXTURES=1 build/bin/test_tools --gtest_filter=*CatalogueTemplatesMatch*
// (after a change of a sign record, first its stored sign page with the designer's test
// DemoTemplatesStoreTheSignPageTheDesignerWrites).
TEST(DemoPagesTest, CatalogueTemplatesMatchTheirSourcesAndTheirPicturesAreServed)
{
    const QString pages = QStringLiteral(KESTRUNE_DEMO_PAGES);
    const struct {
        const char *number, *source, *cataloguePage;
        int pictures; // at least
    } templates[] = {{"1001", "home1001.tpl", "sh10001.aspx", 12},
                     {"1002", "home1002.tpl", "sh10001.aspx", 5},
                     {"2001", "detail2001.tpl", "sh20001.aspx", 9}};
    core::setStartupValues();
    QTemporaryDir state;
    ASSERT_TRUE(state.isValid());
    standin::StandIn standIn(standin::StandIn::Options{state.path(), pages});
    ASSERT_TRUE(standIn.start());
    standin::ScopedProxy proxy(standIn);
    for (const auto &t : templates) {
        SCOPED_TRACE(t.number);
        QFile source(pages + QStringLiteral("/../templates/") + QLatin1String(t.source));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(source.readAll());
        text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        const QByteArray expected = core::EncodeText(text, gstrFileKey);
        const QString file = pages + QStringLiteral("/shop/") + QLatin1String(t.number) + QStringLiteral(".gif");
        if (qEnvironmentVariableIsSet("KESTRUNE_WRITE_FIXTURES"))
            testsupport::writeBytes(file, expected);
        EXPECT_EQ(testsupport::readBytes(file), expected);
        EXPECT_TRUE(testsupport::readBytes(pages + QStringLiteral("/shop/shop01/") + QLatin1String(t.cataloguePage))
                        .contains(QByteArray("pick('") + t.number + "')"));

        const auto download = platform::http::get(QStringLiteral("http://mb.kestrune.example/shop/%1.gif").arg(QLatin1String(t.number)));
        ASSERT_EQ(download.status, 200);
        EXPECT_EQ(core::DecodeBytes(download.body, QString::fromUtf16(core::kFileKey)), text);
        EXPECT_GE(expectPicturesServed(text), t.pictures);
    }
}
