#pragma once
// What the item-page reader takes from an item page: the addresses of the item's pictures, found
// through the thumbnail addresses on the page, and the work file each picture is measured in.
#include <QSize>
#include <QString>
#include <QStringList>

namespace shop_import {

// The text after the last "/" of an address; "" when it is empty or holds no "/".
QString GetUrlFileName(const QString &address);

// The pictures of an item page.
struct PictureList {
    // Every distinct picture file name of the page once, in the order of first appearance,
    // followed by one empty entry.
    QStringList addresses{QString()};
    bool found = false; // at least one address was collected
};

// Collects the picture addresses from the page's thumbnail addresses: one thumbnail suffix
// serves the page ("_50X50.JPG" before "_60X60.JPG" before "_40X40.JPG", in any letter case);
// each address is the "http://" text that begins in the 200 characters before a suffix (not in
// the last ten of them) and runs up to the suffix. Of two addresses with the same file name the
// one on the marketplace's picture domain wins; otherwise the first one met stays.
PictureList CollectPictureAddresses(const QString &page);

// The progress step per picture: 40 / count, rounded half to even.
int ReaderStep(qsizetype count);

// The work file of picture i: "temp" + i + the address's last four characters when they are
// letters, digits or "." only (an extension), else "temp" + i + ".tmp".
QString WorkFileName(qsizetype i, const QString &address);

// The size in pixels of the picture in a file; an invalid size when it cannot be read.
QSize MeasurePicture(const QString &path);

} // namespace shop_import
