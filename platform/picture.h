#pragma once
// Picture objects: a bitmap (with its palette, when it has one) or an icon, shared by reference
// and released when the last reference goes. Picture boxes show them, the window capture makes
// them, and the bitmap classes copy their pixels.
#include <QImage>
#include <QList>
#include <QString>
#include <memory>

namespace platform {

enum PictureTypeConstants : int {
    vbPicTypeNone = 0,
    vbPicTypeBitmap = 1,
    vbPicTypeMetafile = 2,
    vbPicTypeIcon = 3,
    vbPicTypeEMetafile = 4,
};

class StdPicture {
public:
    StdPicture() = default;
    StdPicture(int type, QImage image, QList<QRgb> palette = {});

    int Type() const { return m_type; }
    // The pixels: the bitmap of a bitmap picture, the image of an icon; null for an empty picture.
    const QImage &Handle() const { return m_image; }
    // The palette that came with the bitmap (empty on true-colour screens, which is every screen
    // this program runs on).
    const QList<QRgb> &hPal() const { return m_palette; }
    int widthPx() const { return m_image.width(); }
    int heightPx() const { return m_image.height(); }

private:
    int m_type = vbPicTypeNone;
    QImage m_image;
    QList<QRgb> m_palette;
};

// A picture object variable: nullptr stands for no object.
using Picture = std::shared_ptr<StdPicture>;

// The picture loader: an empty name gives an empty picture; icon and cursor files give an icon
// picture; every other picture file that can be read (BMP, JPEG, GIF, PNG, ...) a bitmap picture.
// A missing file, or a name with a control character (files::isPlainPath), fails with 53, a file that is no readable picture with 481 "Invalid picture".
Picture LoadPicture(const QString &fileName);

// The picture saver: writes a bitmap picture as a bitmap file (an icon picture as an icon
// file), replacing the file whole. No picture object fails with 91, an empty picture with 380
// "Invalid property value", a file that cannot be written with 75 "Path/File access error".
void SavePicture(const Picture &picture, const QString &fileName);

} // namespace platform
