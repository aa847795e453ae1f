/*
 * Tests the machine identity helpers against the machine data in env(). GetVolumeSerial takes
 * drive C's serial and falls back to D and then E when a serial is 0 or missing. It returns
 * 1000000000 when none of the three drives has a serial. The tests also check the signed form of a
 * large serial, fixed MakeMachineCode outputs, and how GetLocalIP uses only the first adapter's
 * address.
 */
#include "core/machineid.h"
#include "core/vb.h"
#include "tests/support/test_support.h"

using namespace core;

class MachineIdTest : public testsupport::AppTest {};

TEST_F(MachineIdTest, VolumeSerialFallsBackThroughDAndE)
{
    auto &serials = env().machine.serials;
    const QString root = QStringLiteral("c:\\");

    // C has a nonzero serial, so D is never consulted.
    serials = {{QLatin1Char('C'), 1234u}, {QLatin1Char('D'), 99u}};
    EXPECT_EQ(GetVolumeSerial(root), 1234);

    // C's 0 counts as no serial, so D's serial is used.
    serials = {{QLatin1Char('C'), 0u}, {QLatin1Char('D'), 99u}, {QLatin1Char('E'), 7u}};
    EXPECT_EQ(GetVolumeSerial(root), 99);

    // C and D are missing entirely, so the lookup falls through to E.
    serials = {{QLatin1Char('E'), 7u}};
    EXPECT_EQ(GetVolumeSerial(root), 7);

    serials = {{QLatin1Char('C'), 0u}, {QLatin1Char('D'), 0u}, {QLatin1Char('E'), 0u}};
    // If every drive is 0, or the map is empty, the fixed value 1000000000 is returned.
    EXPECT_EQ(GetVolumeSerial(root), 1000000000);
    serials.clear();
    EXPECT_EQ(GetVolumeSerial(root), 1000000000);
}

TEST_F(MachineIdTest, SerialAboveTheSignedRangeIsNegativeText)
{
    env().machine.serials = {{QLatin1Char('C'), 2468013579u}};
    const qint32 serial = GetVolumeSerial(QStringLiteral("c:\\"));
    // 2468013579 − 4294967296 = −1826953717, so the unsigned serial comes back as a negative
    // qint32.
    EXPECT_EQ(serial, -1826953717);
    EXPECT_EQ(vb::CStr(serial), QStringLiteral("-1826953717"));
    // The reversed text then ends with the minus sign.
    EXPECT_EQ(MakeMachineCode(vb::CStr(serial)), QStringLiteral("2b0133107173596281-1b1e53d6"));
}

TEST(MachineCode, IsDigestAroundTheReversedText)
{
    // The 26-character code is 8 characters, then the 10 reversed characters, then 8 more.
    EXPECT_EQ(MakeMachineCode(QStringLiteral("2468013579")), QStringLiteral("18a135879753108642b6cfd0c9"));
    // A 32-character text is reordered after reversal.
    EXPECT_EQ(MakeMachineCode(QStringLiteral("0123456789abcdefghijklmnopqrstuv")),
              QStringLiteral("55f7fa31gfedcbavutsr9876543210qponmlkjih36d2a799"));
}

TEST_F(MachineIdTest, LocalAddressIsTheFirstOneFound)
{
    const struct {
        QStringList addresses;
        const char *expected;
    } cases[] = {
        {{QStringLiteral("192.0.2.10"), QStringLiteral("10.0.0.2")}, "192.0.2.10"},
        {{QString(), QStringLiteral("10.0.0.2")}, "10.0.0.2"},
        // A disconnected first adapter hides the later ones.
        {{QStringLiteral("0.0.0.0"), QStringLiteral("10.0.0.2")}, ""},
        {{}, ""},
    };
    // An empty expected text is compared as an empty QLatin1String; on failure the addresses are
    // printed joined by commas.
    for (const auto &c : cases) {
        env().machine.addresses = c.addresses;
        EXPECT_EQ(GetLocalIP(), QLatin1String(c.expected)) << c.addresses.join(QLatin1Char(',')).toStdString();
    }
}
