// The item-page reader's logic: the picture addresses taken from thumbnail addresses, the
// progress step, the work-file names and the measuring of a picture.
#include "shop_import/itemreader.h"

#include "page_parser/market.h"
#include "tests/support/test_support.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

using namespace shop_import;

namespace {

QString pictureDomain()
{
    return QString::fromUtf16(lumeth::market::kPictureDomain.data(), qsizetype(lumeth::market::kPictureDomain.size()));
}

// A thumbnail as pages write it, after enough text that the suffix stands past position 200.
QString thumb(const QString &address, const QString &suffix = QStringLiteral("_50x50.jpg"))
{
    return QStringLiteral("<li><img src=\"") + address + suffix + QStringLiteral("\"></li>");
}

const QString kLead = QString(220, QLatin1Char('.'));

} // namespace

TEST(ItemReader, FivePicturesShownTwiceGiveFiveAddressesAndTheEmptyEntry)
{
    QString page = kLead;
    QStringList expected;
    for (int round = 0; round < 2; ++round)
        for (int k = 1; k <= 5; ++k)
            page += thumb(QStringLiteral("http://img01.%1/bao/%2.jpg").arg(pictureDomain()).arg(k));
    for (int k = 1; k <= 5; ++k)
        expected << QStringLiteral("http://img01.%1/bao/%2.jpg").arg(pictureDomain()).arg(k);
    const PictureList list = CollectPictureAddresses(page);
    EXPECT_TRUE(list.found);
    EXPECT_EQ(list.addresses, expected + QStringList{QString()});
}

TEST(ItemReader, SuffixChoiceAndLetterCase)
{
    // "_50X50" wins over "_60X60" wherever they stand; the suffix in any case, the address as written
    const QString page = kLead + thumb(QStringLiteral("http://a.x/Sixty.jpg"), QStringLiteral("_60X60.JPG"))
        + thumb(QStringLiteral("HTTP://A.x/Fifty.JPG"), QStringLiteral("_50x50.Jpg"));
    EXPECT_EQ(CollectPictureAddresses(page).addresses, (QStringList{QStringLiteral("HTTP://A.x/Fifty.JPG"), QString()}));
    // neither: "_40X40"
    const QString forty = kLead + thumb(QStringLiteral("http://a.x/f.jpg"), QStringLiteral("_40x40.jpg"));
    EXPECT_EQ(CollectPictureAddresses(forty).addresses.value(0), QStringLiteral("http://a.x/f.jpg"));
    // no thumbnail at all
    const PictureList none = CollectPictureAddresses(kLead + QStringLiteral("<img src=\"http://a.x/f.jpg\">"));
    EXPECT_FALSE(none.found);
    EXPECT_EQ(none.addresses, QStringList{QString()});
}

TEST(ItemReader, AnotherHostIsReplacedOnlyByThePictureDomain)
{
    const QString onPictures = QStringLiteral("http://img02.%1/i/a.jpg").arg(pictureDomain());
    struct Case {
        QStringList seen;
        QString kept;
    } cases[] = {
        {{QStringLiteral("http://other.example/x/a.jpg"), onPictures}, onPictures},
        {{onPictures, QStringLiteral("http://other.example/x/a.jpg")}, onPictures},
        {{QStringLiteral("http://one.example/a.jpg"), QStringLiteral("http://two.example/a.jpg")}, QStringLiteral("http://one.example/a.jpg")},
    };
    for (const Case &c : cases) {
        QString page = kLead;
        for (const QString &a : c.seen)
            page += thumb(a);
        EXPECT_EQ(CollectPictureAddresses(page).addresses, (QStringList{c.kept, QString()})) << testsupport::show(c.seen.join(' '));
    }
}

TEST(ItemReader, WindowBoundaries)
{
    // an "http://" in the last ten characters before the suffix is not an address start
    const QString late = kLead + QStringLiteral("http://a.x/long-name-") + QStringLiteral("http://ab") + QStringLiteral("_50x50.jpg");
    EXPECT_EQ(CollectPictureAddresses(late).addresses.value(0), QStringLiteral("http://a.x/long-name-http://ab"));
    // a suffix at position 200 or earlier has no window of its own: nothing before it is read
    const QString early = QStringLiteral("<img src=\"http://a.x/first.jpg_50x50.jpg\">");
    EXPECT_FALSE(CollectPictureAddresses(early).found);
    // the backward search starts at position 190 of the window: an address of 11 characters
    // starts there, one of 10 starts at 191
    EXPECT_EQ(CollectPictureAddresses(kLead + QStringLiteral("http://a.jp_50x50.jpg")).addresses.value(0), QStringLiteral("http://a.jp"));
    EXPECT_FALSE(CollectPictureAddresses(kLead + QStringLiteral("http://a.j_50x50.jpg")).found);
}

TEST(ItemReader, UrlFileNameStepAndWorkFiles)
{
    EXPECT_EQ(GetUrlFileName(QStringLiteral("http://a.x/b/c.jpg")), QStringLiteral("c.jpg"));
    EXPECT_EQ(GetUrlFileName(QStringLiteral("nothing")), QString());
    EXPECT_EQ(GetUrlFileName(QString()), QString());
    // 40 / n rounded half to even
    const std::pair<int, int> steps[] = {{1, 40}, {3, 13}, {5, 8}, {16, 2}, {48, 1}, {80, 0}, {14, 3}};
    for (auto [n, step] : steps)
        EXPECT_EQ(ReaderStep(n), step) << n;
    EXPECT_EQ(WorkFileName(0, QStringLiteral("http://a.x/p.jpg")), QStringLiteral("temp0.jpg"));
    EXPECT_EQ(WorkFileName(3, QStringLiteral("http://a.x/p.jpeg")), QStringLiteral("temp3jpeg"));
    EXPECT_EQ(WorkFileName(4, QStringLiteral("http://a.x/p?a=/b")), QStringLiteral("temp4.tmp"));
    EXPECT_EQ(WorkFileName(5, QStringLiteral("http://a.x/../..")), QStringLiteral("temp5.tmp"));
}

TEST(ItemReader, MeasuresPicturesInPixels)
{
    QTemporaryDir dir;
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString jpeg = dir.filePath(QStringLiteral("p.jpg"));
    ASSERT_TRUE(image.save(jpeg, "JPEG"));
    EXPECT_EQ(MeasurePicture(jpeg), QSize(120, 80));
    const QString text = dir.filePath(QStringLiteral("t.jpg"));
    testsupport::writeBytes(text, "not a picture");
    EXPECT_FALSE(MeasurePicture(text).isValid());
}
