/*
 * Tests the name-keyed window registry in windows::, which lets Show, Load, Unload and exists act
 * on a registered form by its name. The test form counts its loads in g_loads and cancels its own
 * unload while g_refuse is set, so the tests can check how often loading happens and what a
 * refused unload does. Each test gets a fresh registration in SetUp, and TearDown removes the
 * instance, the name and the modal handler before the next test runs.
 */
#include "platform/gui/formregistry.h"
#include "platform/testing/fakes.h"
#include "platform/windows.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// These are globals because the registry creates the form, not the test; SetUp zeroes both before
// each test.
int g_loads = 0;
bool g_refuse = false;

class frm登记窗口 : public Form<frm登记窗口> {
public:
    void Form_Load() override { ++g_loads; }
    // A nonzero cancel stops the unload, so Unload by name returns false and the window stays.
    void Form_QueryUnload(int &cancel, int) override { cancel = g_refuse ? 1 : 0; }
};

const QString kName = QStringLiteral("frm登记窗口");

} // namespace

class WindowRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_loads = 0;
        g_refuse = false;
        // SetUp registers again each time because ALaterRegistrationReplacesTheEarlier overwrites
        // this entry.
        registerForm<frm登记窗口>(kName);
    }
    void TearDown() override
    {
        // g_refuse is cleared first, or the form would cancel its own unload here.
        g_refuse = false;
        frm登记窗口::unload();
        windows::remove(kName);
        FormBase::setModalHandler({});
        flushUnloadedForms();
    }
    fakes::FakeEnvironment env;
};

TEST_F(WindowRegistryTest, ModalShowByNameCreatesLoadsAndWaits)
{
    EXPECT_TRUE(windows::isRegistered(kName));
    EXPECT_FALSE(windows::exists(kName));
    bool sawItShown = false;
    // The handler runs in place of a modal loop; unloading inside it is what lets Show return.
    FormBase::setModalHandler([&](FormBase &w) {
        sawItShown = w.isVisible() && w.isModal() && &w == &frm登记窗口::instance();
        w.Unload();
    });
    EXPECT_TRUE(windows::Show(kName, windows::modal));
    EXPECT_TRUE(sawItShown);
    EXPECT_EQ(g_loads, 1);
    EXPECT_FALSE(windows::exists(kName)); // the window unloaded itself before Show returned
}

TEST_F(WindowRegistryTest, LoadCreatesHiddenAndUnloadRemovesUnlessRefused)
{
    EXPECT_TRUE(windows::Load(kName));
    ASSERT_TRUE(windows::exists(kName));
    EXPECT_FALSE(frm登记窗口::instance().isVisible());
    // Loading an already loaded window does not run Form_Load again, so g_loads stays 1.
    EXPECT_TRUE(windows::Load(kName));
    EXPECT_EQ(g_loads, 1);

    g_refuse = true;
    EXPECT_FALSE(windows::Unload(kName));
    EXPECT_TRUE(windows::exists(kName));
    g_refuse = false;
    EXPECT_TRUE(windows::Unload(kName));
    EXPECT_FALSE(windows::exists(kName));
    EXPECT_TRUE(windows::Unload(kName)); // nothing to unload
}

TEST_F(WindowRegistryTest, UnknownNamesDoNothing)
{
    const QString other = QStringLiteral("frm未登记");
    EXPECT_FALSE(windows::isRegistered(other));
    EXPECT_FALSE(windows::Show(other));
    EXPECT_FALSE(windows::Load(other));
    EXPECT_FALSE(windows::exists(other));
    // An unknown name unloads as true, the same as a known name with nothing loaded.
    EXPECT_TRUE(windows::Unload(other));
    EXPECT_TRUE(windows::names().contains(kName));
}

TEST_F(WindowRegistryTest, ALaterRegistrationReplacesTheEarlier)
{
    int stand = 0;
    // The replacing entry only counts Show calls, so the form class's Form_Load never runs and
    // g_loads stays 0.
    windows::add(kName, {[&](int) { ++stand; }, {}, [] { return false; }, {}});
    EXPECT_TRUE(windows::Show(kName, windows::modeless));
    EXPECT_EQ(stand, 1);
    EXPECT_EQ(g_loads, 0);
    EXPECT_FALSE(windows::Load(kName)); // this stand-in cannot be loaded hidden
}
