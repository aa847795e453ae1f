// The font names the program uses, drawn by the browser engine: each name resolves to an
// installed face of its kind (found by drawing the same text in the name and in each installed
// face and comparing the pixels), and the sign picture baked from a page in 黑体 shows the text
// as Qt lays it out in the face 黑体 stands for.
#include "designers/effects.h"
#include "designers/signpage.h"
#include "platform/gui/fonts.h"
#include "platform/gui/pagesnapshot.h"
#include "tests/support/font_kinds.h"
#include "tests/support/waits.h"
#include "webengine_env.h"

#include <QFontDatabase>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <gtest/gtest.h>

namespace {

QString jsonArray(const QStringList &items)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(items)).toJson(QJsonDocument::Compact));
}

// For every font and text: a digest of the text's pixels drawn in that font on a canvas, with the
// text's width. Equal digests mean the engine drew with the same face. The text stands on a fixed
// baseline, so characters a face lacks and takes from a fallback face look as they do in that face.
QJsonObject canvasDigests(const QStringList &fonts, const QStringList &texts)
{
    const QString script = QStringLiteral(R"((function (fonts, texts) {
  const c = document.createElement('canvas');
  c.width = 900; c.height = 80;
  const g = c.getContext('2d');
  const out = {};
  for (const f of fonts) {
    out[f] = [];
    for (const t of texts) {
      g.clearRect(0, 0, c.width, c.height);
      g.font = '40px "' + f + '"';
      g.fillStyle = '#000';
      g.textBaseline = 'alphabetic';
      g.fillText(t, 0, 60);
      const d = g.getImageData(0, 0, c.width, c.height).data;
      let h = 0;
      for (let i = 3; i < d.length; i += 4) h = (Math.imul(h, 31) + d[i]) | 0;
      out[f].push(h + ':' + g.measureText(t).width);
    }
  }
  return JSON.stringify(out);
})(%1, %2))").arg(jsonArray(fonts), jsonArray(texts));

    QWebEnginePage page;
    bool loaded = false;
    QObject::connect(&page, &QWebEnginePage::loadFinished, [&](bool) { loaded = true; });
    page.setHtml(QStringLiteral("<html><body></body></html>"));
    if (!webenginetest::waitFor([&] { return loaded; }))
        return {};
    QString result;
    bool done = false;
    page.runJavaScript(script, [&](const QVariant &v) {
        result = v.toString();
        done = true;
    });
    webenginetest::waitFor([&] { return done; });
    return QJsonDocument::fromJson(result.toUtf8()).object();
}

// The bounding box of the dark pixels.
QRect inkBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

// How much of the two texts' ink overlaps, their boxes laid on each other at the top left.
double inkOverlap(const QImage &a, const QImage &b)
{
    const QRect ra = inkBox(a), rb = inkBox(b);
    int both = 0, either = 0;
    for (int y = 0; y < std::max(ra.height(), rb.height()); ++y)
        for (int x = 0; x < std::max(ra.width(), rb.width()); ++x) {
            const QPoint pa = ra.topLeft() + QPoint(x, y), pb = rb.topLeft() + QPoint(x, y);
            const bool ia = ra.contains(pa) && qGray(a.pixel(pa)) < 128;
            const bool ib = rb.contains(pb) && qGray(b.pixel(pb)) < 128;
            both += ia && ib;
            either += ia || ib;
        }
    return either ? double(both) / either : 0.0;
}

QImage qtText(const QString &family, const QString &text, int pixelSize, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    QFont f(family);
    f.setPixelSize(pixelSize);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QPoint(10, 10 + QFontMetrics(f).ascent()), text);
    return image;
}

} // namespace

TEST(FontsInTheEngine, EveryOfferedNameIsDrawnInAFaceOfItsKind)
{
    webenginetest::setUpEnvironment();
    QStringList fonts;
    for (const auto &[name, kind] : fonttest::offeredNames())
        fonts << QString::fromUtf16(name);
    const QStringList installed = QFontDatabase::families();
    QStringList faces;
    for (const auto &[face, kind] : fonttest::knownFaces())
        if (installed.contains(face))
            faces << face;
    const QStringList texts{fonttest::latinSample(), fonttest::chineseSample()};
    const QJsonObject digests = canvasDigests(fonts + faces, texts);
    ASSERT_FALSE(digests.isEmpty());

    for (const auto &[name, kind] : fonttest::offeredNames()) {
        const QString n = QString::fromUtf16(name);
        for (int t = 0; t < texts.size(); ++t) {
            const bool chinese = t == 1;
            const QStringList expected = fonttest::expectedKinds(n, kind, chinese);
            const QString digest = digests[n].toArray()[t].toString();
            QStringList found;
            for (const QString &face : faces) {
                // Chinese text is compared with the faces that hold Chinese characters only: a
                // Latin face draws it through the same fallback as the name would.
                if (chinese && !fonttest::knownFaces().at(face).chinese)
                    continue;
                if (digests[face].toArray()[t].toString() == digest)
                    found << face;
            }
            ASSERT_FALSE(found.isEmpty()) << n.toStdString() << " / " << texts[t].toStdString()
                                          << ": drawn in no installed face of the list";
            for (const QString &face : found)
                EXPECT_TRUE(expected.contains(fonttest::kindOfFace(face)))
                    << n.toStdString() << " / " << texts[t].toStdString() << " drawn in " << face.toStdString();
        }
    }
}

TEST(FontsInTheEngine, ABakedSignIn黑体ShowsTheTextAsQtLaysItOutInTheMappedFace)
{
    webenginetest::setUpEnvironment();
    QTemporaryDir dir;
    const QString text = QStringLiteral("Kestrune 店铺 2026");
    designers::SignTextInput in;
    in.width = QStringLiteral("600");
    in.height = QStringLiteral("100");
    in.text[0] = text;
    in.storedShopName = text; // the page shows the shop name in its stored page form
    in.style[0] = {QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("48"), QStringLiteral("黑体"),
                   QStringLiteral("#000000"), QString(), 0, false, false, 0};
    in.style[1] = in.style[0];
    in.siteShown = false;
    const QString path = dir.filePath(QStringLiteral("sign.html"));
    const QString page = designers::BuildSignTextPage(in);
    EXPECT_TRUE(page.contains(QStringLiteral("FONT-FAMILY: 黑体;"))); // the page keeps the owner's name
    designers::WriteSignPage(path, page);
    QString error;
    // A limit only a hang reaches, not the bake's own 20 s: a busy machine may take long over it.
    const QImage baked = platform::gui::SnapshotPage({path, 600, 100, designers::textEffectsScript(), testsupport::kHangMs}, &error);
    ASSERT_FALSE(baked.isNull()) << error.toStdString();
    if (const QString shots = qEnvironmentVariable("KESTRUNE_SHOTS"); !shots.isEmpty())
        baked.save(shots + QStringLiteral("/font_baked_sign_heiti.png"));

    // 黑体 stands for a sans face; the same text in that face and in the serif face of 宋体.
    const QString sans = platform::gui::fontStandIns().at(3).faces.front();
    ASSERT_EQ(platform::gui::fontStandIns().at(3).name, QStringLiteral("黑体"));
    const QImage inSans = qtText(sans, text, 48, baked.size());
    const QImage inSerif = qtText(QStringLiteral("Noto Serif CJK SC"), text, 48, baked.size());
    const QRect bakedBox = inkBox(baked), sansBox = inkBox(inSans);
    ASSERT_FALSE(bakedBox.isEmpty());
    EXPECT_LE(std::abs(bakedBox.width() - sansBox.width()), 3) << bakedBox.width() << " vs " << sansBox.width();
    EXPECT_LE(std::abs(bakedBox.height() - sansBox.height()), 3) << bakedBox.height() << " vs " << sansBox.height();
    const double withSans = inkOverlap(baked, inSans);
    const double withSerif = inkOverlap(baked, inSerif);
    EXPECT_GT(withSans, 0.7);
    EXPECT_GT(withSans, withSerif + 0.1) << withSans << " vs serif " << withSerif;
}
