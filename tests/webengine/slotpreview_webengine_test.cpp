// A picture slot's preview over the real browser engine: the carousel's first slot shows the
// picture the stand-in's picture host serves.
#include "blocks/frm滚动图设置.h"
#include "blocks/frm网店轮播图设置.h"
#include "core/globals.h"
#include "core/paths.h"
#include "platform/gui/browser.h"
#include "tests/support/test_support.h"
#include "tests/webengine/standin_env.h"
#include "tests/webengine/webengine_env.h"
#include "tools/standin/standin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <functional>
#include <vector>

namespace {

class SlotPreviewWebEngine : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        webenginetest::setUpEnvironment();
        QFile gif(QStringLiteral(STANDIN_DEMO_PAGES "/img.kestrune.example/sc/SearchBox.gif"));
        ASSERT_TRUE(gif.open(QIODevice::ReadOnly));
        const QByteArray picture = gif.readAll();
        webEngineStandIn().setRoute(QStringLiteral("/space/alice/f1/slot.gif"), [picture](const standin::Request &) {
            standin::Reply r;
            r.contentType = "image/gif";
            r.body = picture;
            return r;
        });
        core::setStartupValues();
        gUserName = QStringLiteral("alice");
        gstrUserPath = core::paths::userDir(gUserName);
        QDir().mkpath(core::paths::userTempDir(gstrUserPath));
    }
    void TearDown() override
    {
        frm网店轮播图设置::unload();
        frm滚动图设置::unload();
        platform::flushUnloadedForms();
        AppTest::TearDown();
    }
};

} // namespace

TEST_F(SlotPreviewWebEngine, CarouselSlotShowsTheStandInPicture)
{
    gstrDlgPara.ReDim(1);
    gstrDlgPara(0) = QStringLiteral("0");
    gstrDlgPara(1) = QStringLiteral("300{,}200{,}</F>300{,}200{,}</F>http://img7") + gstrDomain
                     + QStringLiteral("/space/alice/f1/slot.gif{,}</F></F></F></F></F></F></F></F>");
    int width = 0;
    platform::FormBase::setModalHandler([&](platform::FormBase &w) {
        auto &d = dynamic_cast<frm网店轮播图设置 &>(w);
        webenginetest::waitFor([&] {
            return testsupport::pageHolds([&] {
                width = d.webPic[0]->evaluate(QStringLiteral("document.images.length ? document.images[0].naturalWidth : -1")).toInt();
                return width > 0;
            });
        });
        // The empty slot shows the note instead.
        EXPECT_TRUE(webenginetest::waitFor(
            [&] { return testsupport::pageHolds([&] { return d.webPic[1]->documentText().contains(QStringLiteral("没有图片")); }); }));
        d.cmdQuit_Click();
    });
    frm网店轮播图设置::instance().Show(platform::vbModal);
    platform::FormBase::setModalHandler({});
    EXPECT_GT(width, 0);
    EXPECT_EQ(gstrDlgPara(0), QStringLiteral("0"));
}

// The scrolling pictures' previews show on the window as soon as their pages have loaded, before
// the slot panel is ever scrolled: the slot with a picture and an empty slot alike.
TEST_F(SlotPreviewWebEngine, ScrollingPicturePreviewsShowBeforeAnyScroll)
{
    QString links, tips;
    for (int i = 0; i < 10; ++i) {
        links += QStringLiteral("l%1{,}").arg(i);
        tips += QStringLiteral("t%1{,}").arg(i);
    }
    gstrDlgPara.ReDim(1);
    gstrDlgPara(0) = QStringLiteral("0");
    gstrDlgPara(1) = QStringLiteral("0{,}1{,}2{,}300{,}200{,}600{,}210{,}</F>http://img7") + gstrDomain
                     + QStringLiteral("/space/alice/f1/slot.gif{,}{,}{,}{,}{,}{,}{,}{,}{,}{,}</F>") + links
                     + QStringLiteral("</F>") + tips + QStringLiteral("</F>x4</F>x5</F>x6</F>x7</F>x8</F>x9</F>");
    // The share of a preview box's pixels that meet a test, as the window shows them.
    const auto share = [](frm滚动图设置 &d, int slot, const std::function<bool(QColor)> &meets) {
        QWidget *box = d.webPic[slot]->parentWidget();
        const QImage window = d.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal ratio = window.devicePixelRatio();
        const QRect place(box->mapTo(&d, QPoint(2, 2)) * ratio, (box->size() - QSize(4, 4)) * ratio);
        int n = 0;
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = place.left(); x <= place.right(); ++x)
                n += meets(QColor(window.pixel(x, y))) ? 1 : 0;
        return double(n) / (place.width() * place.height());
    };
    // A slot with a picture shows the page's background (#EBE9EE) around it; an empty slot shows
    // the grey words of its page on white.
    const auto pageBackground = [](QColor c) {
        return std::abs(c.red() - 0xEB) < 6 && std::abs(c.green() - 0xE9) < 6 && std::abs(c.blue() - 0xEE) < 6;
    };
    const auto greyInk = [](QColor c) { return c.lightness() < 200; };
    // Slots 0 to 4 are in view at the top of the panel.
    const auto painted = [&](frm滚动图设置 &d, int slot) {
        return slot == 0 ? share(d, 0, pageBackground) > 0.2 : share(d, slot, greyInk) > 0.01;
    };
    std::vector<int> blank;
    platform::FormBase::setModalHandler([&](platform::FormBase &w) {
        auto &d = dynamic_cast<frm滚动图设置 &>(w);
        EXPECT_TRUE(webenginetest::waitFor([&] {
            return testsupport::pageHolds([&] {
                return d.webPic[0]->evaluate(QStringLiteral("document.images.length ? document.images[0].naturalWidth : -1")).toInt() > 0;
            });
        }));
        for (int slot = 1; slot < 5; ++slot)
            EXPECT_TRUE(webenginetest::waitFor([&] {
                return testsupport::pageHolds([&] { return d.webPic[slot]->documentText().contains(QStringLiteral("没有图片")); });
            }));
        // The engine paints a moment after the load; the window is never scrolled.
        webenginetest::waitFor([&] {
            for (int slot = 0; slot < 5; ++slot)
                if (!painted(d, slot))
                    return false;
            return true;
        }, 60000);
        for (int slot = 0; slot < 5; ++slot)
            if (!painted(d, slot))
                blank.push_back(slot);
        EXPECT_EQ(d.vscSet->value(), 0);
        testsupport::saveShot(&d, QStringLiteral("scrolling-pictures-previews"));
        env().messageBox.answers.push_back(platform::vbNo);
        d.cmdBack_Click();
    });
    frm滚动图设置::instance().Show(platform::vbModal);
    platform::FormBase::setModalHandler({});
    EXPECT_TRUE(blank.empty()) << "blank previews: " << blank.size() << ", the first in slot " << (blank.empty() ? -1 : blank[0]);
}
