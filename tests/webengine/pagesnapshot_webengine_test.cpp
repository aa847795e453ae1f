// The page snapshot over the real engine: exact size, no scroll bars, errors for missing pages.
#include "platform/gui/pagesnapshot.h"
#include "webengine_env.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::gui::SnapshotPage;
using platform::gui::SnapshotRequest;

namespace {

QString writePage(const QTemporaryDir &dir, const QString &name, const QByteArray &html)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(html);
    return path;
}

bool allPixels(const QImage &image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != (colour & 0xFFFFFF))
                return false;
    return true;
}

} // namespace

TEST(PageSnapshot, RendersTheWholePageAtExactlyTheSizeAskedWithoutScrollBars)
{
    webenginetest::setUpEnvironment();
    QTemporaryDir dir;
    const QString red = writePage(dir, "red.html",
        "<html><body style=\"margin:0;background:#FF0000\"><div style=\"width:200px;height:100px\"></div></body></html>");
    QString error;
    QImage image = SnapshotPage({red, 200, 100}, &error);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    EXPECT_EQ(image.size(), QSize(200, 100));
    EXPECT_TRUE(allPixels(image, qRgb(255, 0, 0)));

    // A page far larger than the picture: no scroll-bar pixels at the right or bottom edge.
    const QString big = writePage(dir, "big.html",
        "<html><body style=\"margin:0;background:#00FF00\"><div style=\"width:2000px;height:2000px\"></div></body></html>");
    image = SnapshotPage({big, 300, 200}, &error);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    EXPECT_EQ(image.size(), QSize(300, 200));
    EXPECT_TRUE(allPixels(image, qRgb(0, 255, 0)));

    // The script runs before the picture is taken.
    image = SnapshotPage({red, 50, 40, "document.body.style.background = '#0000FF';"}, &error);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    EXPECT_TRUE(allPixels(image, qRgb(0, 0, 255)));
}

TEST(PageSnapshot, AMissingPageOrNoSizeIsAnError)
{
    webenginetest::setUpEnvironment();
    QString error;
    EXPECT_TRUE(SnapshotPage({"/nonexistent/page.html", 100, 100}, &error).isNull());
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    EXPECT_TRUE(SnapshotPage({"/nonexistent/page.html", 0, 100}, &error).isNull());
    EXPECT_FALSE(error.isEmpty());
}
