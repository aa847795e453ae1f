// The login window's rules that need no window: display values, control scaling, the advert
// page and its index, and the loading progress.
#include "shell/display.h"
#include "shell/loginrules.h"

#include "core/globals.h"
#include "tests/support/test_support.h"

using namespace shell;
using testsupport::show;

TEST(DisplayValues, ScaleOnlyAwayFromFifteenTwipsPerPixel)
{
    // Default metrics are 15 twips per pixel, giving no large font and scale 1. At 12 twips the
    // scale is 12/15 = 0.8. A single axis at 12 is enough to switch on the large font, but it
    // scales only that axis.
    platform::ScreenMetrics m;
    DisplayValues v = displayValuesFor(m);
    EXPECT_FALSE(v.largeFont);
    EXPECT_EQ(v.scaleX, 1.0);
    EXPECT_EQ(v.scaleY, 1.0);
    m.twipsPerPixelX = m.twipsPerPixelY = 12; // 120 DPI
    v = displayValuesFor(m);
    EXPECT_TRUE(v.largeFont);
    EXPECT_DOUBLE_EQ(v.scaleX, 0.8);
    EXPECT_DOUBLE_EQ(v.scaleY, 0.8);
    m.twipsPerPixelX = 15; // one direction is enough
    v = displayValuesFor(m);
    EXPECT_TRUE(v.largeFont);
    EXPECT_DOUBLE_EQ(v.scaleX, 1.0);
    EXPECT_DOUBLE_EQ(v.scaleY, 0.8);
}

TEST(DisplayValues, SmallScreenIncludesTheLimits)
{
    // A screen is small when its width is at most 1024 or its height is at most 768. So 1024×1024
    // and 1280×768 are small, while 1025×769 is not.
    const struct {
        int w, h;
        bool small;
    } cases[] = {{1024, 768, true}, {1280, 1024, false}, {1024, 1024, true}, {1280, 768, true},
                 {1025, 769, false}};
    for (const auto &c : cases) {
        platform::ScreenMetrics m;
        m.widthPx = c.w;
        m.heightPx = c.h;
        EXPECT_EQ(isSmallScreen(m), c.small) << c.w << "x" << c.h;
    }
}

TEST(ControlScaling, SplashAndLoginRules)
{
    // At 0.8 every control but a timer moves to 800, 1600 (1000 × 0.8, 2000 × 0.8). Splash labels
    // keep their size and lose one font point, and splash pictures and progress bars scale fully
    // to 2400 × 320. Login labels and images keep their size, a login combo box scales only its
    // width, and timers stay as they are.
    const QRectF r(1000, 2000, 3000, 400);
    const struct {
        const QString &kindName;
        bool login;
        QRectF expected;
        int fontDelta;
    } cases[] = {
        {platform::gui::kind::label, false, QRectF(800, 1600, 3000, 400), -1},
        {platform::gui::kind::pictureBox, false, QRectF(800, 1600, 2400, 320), 0},
        {platform::gui::kind::progressBar, false, QRectF(800, 1600, 2400, 320), 0},
        {platform::gui::kind::timer, false, r, 0},
        {platform::gui::kind::label, true, QRectF(800, 1600, 3000, 400), 0},
        {platform::gui::kind::image, true, QRectF(800, 1600, 3000, 400), 0},
        {platform::gui::kind::comboBox, true, QRectF(800, 1600, 2400, 400), 0},
        {platform::gui::kind::textBox, true, QRectF(800, 1600, 2400, 320), 0},
        {platform::gui::kind::commandButton, true, QRectF(800, 1600, 2400, 320), 0},
        {platform::gui::kind::shape, true, QRectF(800, 1600, 2400, 320), 0},
        {platform::gui::kind::timer, true, r, 0},
    };
    for (const auto &c : cases) {
        const ScaledControl s = c.login ? scaleLoginControl(c.kindName, r, 0.8, 0.8)
                                        : scaleSplashControl(c.kindName, r, 0.8, 0.8);
        EXPECT_EQ(s.rect, c.expected) << show(c.kindName) << c.login;
        EXPECT_EQ(s.fontDelta, c.fontDelta) << show(c.kindName);
    }
}

TEST(AdvertChoice, PagesAndNextIndex)
{
    const struct {
        QString setting;
        int draw;
        QString page;
        QString next;
    } cases[] = {
        {"", 0, "0", "0"},       // first start: page 0, then random
        {"5", 0, "5", "1"},
        {"3", 0, "3", "4"},
        {"0", 5, "5", "1"},      // random page 5: next wraps to 1
        {"0", 2, "2", "3"},
        {"-3", 0, "0", "-2"},
        {"-1", 0, "0", "0"},
        {"7", 0, "7", "1"},
        {"abc", 0, "0", "0"},    // not a whole number: as if never set
        {"2.5", 0, "0", "0"},
        {" 4", 0, "0", "0"},
        {"99999999999", 0, "0", "0"},
    };
    for (const auto &c : cases) {
        int draws = 0;
        // The draw lambda counts its calls, so the test proves a random draw happens only for "0".
        const AdvertChoice a = chooseAdvert(c.setting, [&] {
            ++draws;
            return c.draw;
        });
        EXPECT_EQ(a.page, c.page) << show(c.setting);
        EXPECT_EQ(a.next, c.next) << show(c.setting);
        EXPECT_EQ(draws, c.setting == "0" ? 1 : 0) << show(c.setting);
    }
}

TEST(AdvertChoice, AddressCarriesTheVersion)
{
    core::resetGlobals();
    core::setStartupValues();
    // After startup values are set, the address ends with gstrDomain, "/shop5/loginad_", the page
    // and ".html?k1=5.3".
    EXPECT_TRUE(loginAdvertUrl("3").endsWith(gstrDomain + "/shop5/loginad_3.html?k1=5.3"))
        << show(loginAdvertUrl("3"));
    EXPECT_TRUE(loginAdvertUrl("3").startsWith("http://"));
}

TEST(LoadingTick, ControlsAppearOnTheNineteenthTick)
{
    // The value grows by a factor of 1.2 per tick (10 → 12 → 14.4) and is clamped at the maximum.
    // After 18 ticks it is about 266.2; the 19th would reach about 319.5, so it stops at 300 and
    // reports done.
    double value = 10;
    int ticks = 0;
    LoadingTick t;
    do {
        t = loadingTick(value, 300);
        value = t.value;
        ++ticks;
        if (ticks == 1) {
            // Values are compared as floats because repeated multiplication does not give exact
            // doubles.
            EXPECT_FLOAT_EQ(float(value), 12.0f);
        }
        if (ticks == 2) {
            EXPECT_FLOAT_EQ(float(value), 14.4f);
        }
    } while (!t.done && ticks < 100);
    EXPECT_EQ(ticks, 19);
    EXPECT_EQ(value, 300);
}
