// A material picker over the real browser engine: it opens the stand-in's material page that the
// sign designer names, the user marks a material there, and OK hands its address back.
#include "blocks/materialpicker.h"
#include "core/globals.h"
#include "core/signfields.h"
#include "platform/gui/browser.h"
#include "tests/support/test_support.h"
#include "tests/webengine/painted.h"
#include "tests/webengine/standin_env.h"
#include "tests/webengine/webengine_env.h"
#include "tools/standin/standin.h"

#include <QFile>
#include <QPushButton>

TEST(MaterialPickerWebEngine, TheMarkedMaterialComesBack)
{
    webenginetest::setUpEnvironment();
    core::setStartupValues();
    QFile page(QStringLiteral(STANDIN_DEMO_PAGES "/velk/sc01/qjdh01.aspx"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray body = page.readAll();
    webEngineStandIn().setRoute(QStringLiteral("/velk/sc01/qjdh01.aspx"), [body](const standin::Request &) {
        standin::Reply r;
        r.body = body;
        return r;
    });

    gintSCFrom = 2;
    core::signdesigner::labSCURL.set(QStringLiteral("http://mb") + gstrDomain + QStringLiteral("/velk/sc01/qjdh01.aspx"));
    // Cleared first, so the check after the modal show can only pass if OK wrote the picked
    // material's address.
    core::signdesigner::labBackPicURL.set(QString());
    QString before;
    // The handler runs in place of a user while the modal show below is open, and it drives the
    // form through the page.
    platform::FormBase::setModalHandler([&](platform::FormBase &f) {
        auto &w = static_cast<frm素材2 &>(f);
        // Waits until the page is no longer busy and its text shows the marker, so the click below
        // finds the page's links.
        ASSERT_TRUE(webenginetest::waitFor([&] {
            return !w.webSC->isBusy() && testsupport::pageHolds([&] { return w.webSC->documentText().contains(QStringLiteral("[[[]]]")); });
        }));
        w.webSC->evaluate(QStringLiteral("document.links[0].click()"));
        ASSERT_TRUE(webenginetest::waitFor(
            [&] { return testsupport::pageHolds([&] { return w.webSC->documentText().contains(QStringLiteral("}}}")); }); }));
        // A drawn frame comes first so that the saved picture shows the page rather than a blank
        // view.
        EXPECT_TRUE(webenginetest::waitForFrame(w.webSC)); // painted
        testsupport::saveShot(&w, QStringLiteral("frm素材2"));
        w.cmdOK->click();
    });
    frm素材2::instance().Show(platform::vbModal);
    // Cleared again so that no later modal form in this process is driven by this lambda.
    platform::FormBase::setModalHandler({});
    EXPECT_EQ(core::signdesigner::labBackPicURL.value(), QStringLiteral("http://mb") + gstrDomain + QStringLiteral("/sc01/pic/star_120x60.gif"));
    // Clicking OK leaves the form in existence, so it is unloaded and flushed here.
    EXPECT_TRUE(frm素材2::exists());
    frm素材2::unload();
    platform::flushUnloadedForms();
    core::signdesigner::unbindAll();
}
