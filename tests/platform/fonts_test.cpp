// The font names the program uses, laid out by Qt: each is drawn in an installed face of its
// kind, Latin and Chinese text alike; and the program's fontconfig file never includes itself.
#include "platform/gui/fonts.h"
#include "platform/services.h"
#include "tests/support/font_kinds.h"

#include <QFile>
#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

// The faces Qt draws text in for the font name.
QStringList facesUsed(const QString &name, const QString &text)
{
    QFont font(name);
    font.setPixelSize(40);
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    for (const QGlyphRun &run : layout.glyphRuns())
        if (!faces.contains(run.rawFont().familyName()))
            faces << run.rawFont().familyName();
    return faces;
}

} // namespace

TEST(Fonts, EveryOfferedNameIsDrawnByQtInAFaceOfItsKind)
{
    for (const auto &[name, kind] : fonttest::offeredNames()) {
        const QString n = QString::fromUtf16(name);
        for (const QString &text : {fonttest::latinSample(), fonttest::chineseSample()}) {
            const QStringList expected = fonttest::expectedKinds(n, kind, text == fonttest::chineseSample());
            const QStringList faces = facesUsed(n, text);
            ASSERT_FALSE(faces.isEmpty()) << n.toStdString();
            for (const QString &face : faces)
                EXPECT_TRUE(expected.contains(fonttest::kindOfFace(face)))
                    << n.toStdString() << " / " << text.toStdString() << " drawn in " << face.toStdString();
        }
    }
}

TEST(Fonts, TheProgramsFontConfigurationIncludesTheSystemsNotItself)
{
    // The test program runs under the file already (as a process started by the program would);
    // writing it again must not make it include itself.
    const QString path = platform::gui::useProgramFontConfig();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(qEnvironmentVariable("FONTCONFIG_FILE"), path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral(">/etc/fonts/fonts.conf</include>")));
    EXPECT_FALSE(text.contains(path));
    // The aliases stand before the system's rules, so their faces and kinds decide.
    EXPECT_LT(text.indexOf(QStringLiteral("<family>黑体</family>")), text.indexOf(QStringLiteral("<include")));
}
