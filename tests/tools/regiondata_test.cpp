// The generator of the sign-up window's province and city lists rebuilds the shipped files
// byte for byte from their source, and refuses a faulty source.
#include "tests/support/waits.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int run(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(REGIONDATA_TOOL), args);
    if (!p.waitForFinished(testsupport::kHangMs))
        return -1;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace

TEST(RegionData, RebuildsTheShippedListsByteForByte)
{
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const QString data = QStringLiteral(SHELL_DATA_DIR);
    ASSERT_EQ(run({data + QStringLiteral("/regions.txt"), out.path()}), 0);
    for (const char *name : {"/SF.dat", "/CS.dat"}) {
        const QByteArray shipped = readAll(data + QLatin1String(name));
        EXPECT_FALSE(shipped.isEmpty()) << name;
        EXPECT_EQ(readAll(out.path() + QLatin1String(name)), shipped) << name;
    }
}

TEST(RegionData, RefusesAFaultySource)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char *source;
        int status;
    } cases[] = {
        {"  3301 杭州\n", 1},          // a city before any region
        {"33 浙江\n  3301\n", 1},      // no name
        {"33 浙江\n", 1},              // no city at all
        {"# only a comment\n", 1},
    };
    for (const auto &c : cases) {
        QFile f(dir.path() + QStringLiteral("/regions.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.source);
        f.close();
        EXPECT_EQ(run({f.fileName(), dir.path()}), c.status) << c.source;
        EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/SF.dat"))) << c.source;
    }
    EXPECT_EQ(run({}), 2);
}
