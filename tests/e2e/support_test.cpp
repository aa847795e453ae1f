// The roads' own support when the program closes a window a road is acting on: the road fails
// with the program's message and its own word on what it could not do, and touches nothing of
// the closed window.
#include "core/mainform.h"
#include "shell/frm代码使用提示.h"
#include "shop_import/gate.h"
#include "shop_import/windows.h"
#include "tests/e2e/steps.h"
#include "tests/support/scoped_env.h"
#include "tools/standin/marketplace.h"
#include "tools/standin/standin.h"

#include <QTimer>
#include <gtest/gtest-spi.h>

namespace {

class RoadSupport : public e2e::RoadSteps {
protected:
    // The failures that a step records, taken out of this test's own result.
    QStringList failuresOf(const std::function<void()> &step)
    {
        ::testing::TestPartResultArray results;
        {
            const ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            step();
        }
        QStringList out;
        for (int i = 0; i < results.size(); ++i)
            out << QString::fromStdString(results.GetTestPartResult(i).message());
        return out;
    }
};

constexpr const char *kStepDelay = "KESTRUNE_TEST_STEP_DELAY_MS";

} // namespace

TEST_F(RoadSupport, TheStepDelayIsTheSwitchsCountOfMilliseconds)
{
    const struct {
        QByteArray value; // null: unset
        int ms;
    } cases[] = {{QByteArray(), 0}, {"", 0}, {"2000", 2000}, {"0", 0}, {"-300", 0}, {"soon", 0}, {"150ms", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value.isNull() ? std::string("unset") : c.value.toStdString());
        const testsupport::ScopedEnv delay(kStepDelay, c.value);
        EXPECT_EQ(testsupport::stepDelayMs(), c.ms);
    }
}

// The help's notice comes half a second after the help opens, while the road still takes the
// help's picture (longer than that with the step delay). The notice was expected before the help
// opened: it is what the road waited for, and the road closes the help without a failure.
TEST_F(RoadSupport, ACodeHelpWhoseNoticeComesDuringItsPictureIsTheNoticeTheRoadExpected)
{
    const testsupport::ScopedEnv delay(kStepDelay, "1000");
    const QStringList failures = failuresOf([&] {
        expectCodeHelp(QStringLiteral("code-help"));
        frm代码使用提示::instance().Show(platform::vbModal);
    });
    EXPECT_TRUE(failures.isEmpty()) << testsupport::show(failures.join(QStringLiteral(" | ")));
    EXPECT_EQ(messages(), QStringList{frm代码使用提示::copyNotice()});
    EXPECT_TRUE(waitingModals().isEmpty());
    EXPECT_FALSE(frm代码使用提示::exists());
}

TEST_F(RoadSupport, APictureOfAWindowTheProgramClosesMeanwhileIsNotTaken)
{
    frm导入淘宝数据 &w = frm导入淘宝数据::instance();
    w.show();
    // the program closes the window while the picture waits for it to be painted
    QTimer::singleShot(0, [] { frm导入淘宝数据::unload(); });
    bool taken = true;
    const QStringList failures = failuresOf([&] { taken = shot(&w, QStringLiteral("closing")); });
    EXPECT_FALSE(taken);
    ASSERT_EQ(failures.size(), 1) << testsupport::show(failures.join(QStringLiteral(" | ")));
    EXPECT_TRUE(failures[0].contains(QStringLiteral("the program closed the window before its picture closing")))
        << testsupport::show(failures[0]);
}

// A shop address the marketplace does not have: the import window gives its message and closes
// itself while the road waits for the shop's page. The road ends with that message, and the
// address dialog that the program opens again is a window the road did not expect.
TEST_F(RoadSupport, AShopImportWhoseWindowClosesItselfEndsWithItsMessage)
{
    const QString unknown = QStringLiteral("shop9999999.") + standin::newerShopHost().section(QLatin1Char('.'), 1);
    core::mainform::labTBShopURL.set(QString());
    const QStringList failures = failuresOf([&] {
        expectShopImport(unknown);
        frm导入淘宝数据::instance().Show(platform::vbModal);
        // what the road did not come to, and the page the marketplace does not have
        forgetWaitingModals();
        e2e::standIn().clearRecords();
    });
    ASSERT_EQ(failures.size(), 3) << testsupport::show(failures.join(QStringLiteral(" | ")));
    EXPECT_TRUE(failures[0].contains(QStringLiteral("a message the road did not expect: ")
                                     + shop_import::unopenedAddressMessage(QStringLiteral("http://") + unknown)))
        << testsupport::show(failures[0]);
    EXPECT_TRUE(failures[1].contains(QStringLiteral("the program closed the window before its shop's page was ready")))
        << testsupport::show(failures[1]);
    EXPECT_TRUE(failures[2].contains(QStringLiteral("a window the road did not expect: 获取淘宝店铺数据"))) << testsupport::show(failures[2]);
}
