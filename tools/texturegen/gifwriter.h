#pragma once
// A small GIF encoder (Qt writes no GIF): one still picture with a global palette of its own
// colours, or a looping animation whose clear pixels are transparent.
#include <QByteArray>
#include <QImage>
#include <QList>

namespace texturegen {

// The GIF of a picture of at most 256 colours (alpha is ignored); "" when it has more.
QByteArray encodeGif(const QImage &picture);

struct GifFrame {
    QImage image;      // every frame of an animation has the size of the first
    int delayCs = 10;  // shown for this many hundredths of a second
};

// A looping animation. A pixel whose alpha is below 128 is transparent; the others keep their
// colour. Each frame is drawn on a cleared screen. "" when the frames hold more than 255 colours
// or differ in size.
QByteArray encodeAnimatedGif(const QList<GifFrame> &frames);

} // namespace texturegen
