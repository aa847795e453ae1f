#pragma once
// Small pictures for the bitmap tests: every pixel a different colour, so that any pixel that
// lands in the wrong place shows.
#include "platform/picture.h"

#include <QColor>
#include <QImage>

namespace dibtest {

// Red = x, green = y, blue = 200 - x - y: unique for pictures up to 100 pixels each way.
inline QColor patternColour(int x, int y) { return QColor(x, y, (200 - x - y) & 0xFF); }

inline QImage pattern(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixelColor(x, y, patternColour(x, y));
    return img;
}

inline QImage filled(int w, int h, QColor c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// Largest difference of one colour channel between two colours.
inline int channelDistance(QColor a, QColor b)
{
    return qMax(qAbs(a.red() - b.red()), qMax(qAbs(a.green() - b.green()), qAbs(a.blue() - b.blue())));
}

// A bitmap picture object holding img.
inline platform::Picture bitmapPicture(const QImage &img)
{
    return std::make_shared<platform::StdPicture>(platform::vbPicTypeBitmap, img);
}

// The colour of picture pixel (x, y), counted from the top-left as seen, read from the memory of
// a bitmap kept bottom row first with BytesPerPixel bytes a pixel, blue, green and red first.
template <int BytesPerPixel, class Dib>
QColor pixelAt(const Dib &dib, int x, int y)
{
    const uchar *p = dib.DIBSectionBitsPtr() + qsizetype(dib.Height() - 1 - y) * dib.BytesPerScanLine() + x * BytesPerPixel;
    return QColor(p[2], p[1], p[0]);
}

} // namespace dibtest
