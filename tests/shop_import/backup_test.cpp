// The backup's proposed name and the copy that backup and restore make.
#include "shop_import/backup.h"

#include "tests/support/test_support.h"

#include <QTemporaryDir>

using namespace shop_import;

TEST(Backup, ProposedName)
{
    // The name is the prefix plus the shop label, lower-cased, with ':', '/', '?', '"', '|', '*',
    // '<' and '>' removed; an "https" scheme stays and only loses its symbols, and an empty
    // address gives the bare prefix.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("http://shop123.marketplace.example"), QStringLiteral("淘宝店铺数据_shop123")},
        {QStringLiteral("HTTP://Shop9.MARKETPLACE.EXAMPLE/"), QStringLiteral("淘宝店铺数据_shop9")},
        {QString(), QStringLiteral("淘宝店铺数据_")},
        {QStringLiteral("https://a.b:8080/x?y=\"z\"|*<>"), QStringLiteral("淘宝店铺数据_httpsa.b8080xy=z")},
    };
    for (const auto &[address, name] : cases)
        EXPECT_EQ(ProposedBackupName(address), name) << testsupport::show(address);
    // the label itself only drops the scheme and the marketplace's domain
    EXPECT_EQ(ShopLabel(QStringLiteral("http://a.marketplace.example/b")), QStringLiteral("a/b"));
}

TEST(Backup, CopyIsByteForByteAndLeavesTheTargetWholeOnFailure)
{
    QTemporaryDir dir;
    const QString from = dir.filePath(QStringLiteral("tbdata.tbd"));
    const QString to = dir.filePath(QStringLiteral("copy.tbd"));
    const QByteArray bytes = testsupport::randomBytes(70000, 3);
    testsupport::writeBytes(from, bytes);
    // The target starts with other content, so the first check shows it is replaced whole.
    testsupport::writeBytes(to, "old");
    CopyShopDataFile(from, to);
    EXPECT_EQ(testsupport::readBytes(to), bytes);
    // A missing source raises error 53 and leaves the earlier copy intact, with no ".tmp" file
    // left beside it.
    EXPECT_EQ(testsupport::errorOf([&] { CopyShopDataFile(dir.filePath(QStringLiteral("none")), to); }), 53);
    EXPECT_EQ(testsupport::readBytes(to), bytes);
    EXPECT_FALSE(QFile::exists(to + QStringLiteral(".tmp")));
}
