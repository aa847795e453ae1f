// The picture generator rebuilds the shipped pictures byte for byte: the gallery's built-in
// textures and the pictures of the stand-in's material library, whose animations loop.
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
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
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TEXTUREGEN_TOOL), args);
    if (!p.waitForFinished(60000))
        return -1;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace

TEST(TextureGen, RebuildsTheShippedPicturesByteForByte)
{
    const struct {
        QStringList options;
        QString shipped;
        int files;
    } cases[] = {{{}, QStringLiteral(PICTURE_TOOLS_TEXTURES), 20},
                 {{QStringLiteral("--materials")}, QStringLiteral(KESTRUNE_DEMO_PAGES "/mb.kestrune.example/sc01/pic"), 8}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shipped.toStdString());
        QTemporaryDir out;
        ASSERT_TRUE(out.isValid());
        ASSERT_EQ(run(c.options + QStringList{out.path()}), 0);
        const QStringList made = QDir(out.path()).entryList(QDir::Files, QDir::Name);
        EXPECT_EQ(made, QDir(c.shipped).entryList(QDir::Files, QDir::Name));
        EXPECT_EQ(made.size(), c.files);
        for (const QString &name : made)
            EXPECT_EQ(readAll(out.filePath(name)), readAll(c.shipped + QLatin1Char('/') + name)) << name.toStdString();
    }
}

// The library's animations are GIF animations of several frames that loop, of the size their
// names give (the sign designer takes a foreground animation's size from its name).
TEST(TextureGen, MaterialAnimationsLoopAtTheSizeTheirNamesGive)
{
    const QDir shipped(QStringLiteral(KESTRUNE_DEMO_PAGES "/mb.kestrune.example/sc01/pic"));
    int animations = 0;
    for (const QString &name : shipped.entryList({QStringLiteral("*.gif")}, QDir::Files)) {
        SCOPED_TRACE(name.toStdString());
        QImageReader reader(shipped.filePath(name));
        EXPECT_EQ(reader.format(), QByteArray("gif"));
        EXPECT_GE(reader.imageCount(), 6);
        EXPECT_EQ(reader.loopCount(), -1); // for ever
        const QImage first = reader.read();
        ASSERT_FALSE(first.isNull());
        EXPECT_TRUE(first.hasAlphaChannel()); // a clear ground over the sign
        const auto size = QRegularExpression(QStringLiteral("_(\\d+)x(\\d+)\\.gif$")).match(name);
        if (size.hasMatch()) {
            EXPECT_EQ(first.size(), QSize(size.captured(1).toInt(), size.captured(2).toInt()));
        }
        ++animations;
    }
    EXPECT_EQ(animations, 5);
}
