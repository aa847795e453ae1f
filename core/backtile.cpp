/*
 * Keeps the crop dialog's background tile in a replaceable holder: MainBackTile and
 * SetMainBackTile use the bound functions when set, and the local g_tile otherwise.
 */
#include "core/backtile.h"

namespace core {

namespace {

std::function<QImage()> g_get;
std::function<void(const QImage &)> g_set;
// Filled at static start-up, so a tile is present before anything is bound.
QImage g_tile = DefaultBackTile();

} // namespace

QImage DefaultBackTile()
{
    constexpr int side = 80;
    QImage tile(side, side, QImage::Format_RGB32);
    // A fixed linear congruential sequence: mostly near-white with scattered darker specks.
    quint32 state = 0x2545F491u;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            state = state * 1664525u + 1013904223u;
            const quint32 r = (state >> 24) % 16;
            // r runs from 0 to 15: one value in 16 gives 211, three give 243, five give 252 and
            // seven give 255.
            const int grey = r < 1 ? 211 : r < 4 ? 243 : r < 9 ? 252 : 255;
            tile.setPixel(x, y, qRgb(grey, grey, grey));
        }
    }
    return tile;
}

QImage MainBackTile() { return g_get ? g_get() : g_tile; }

void SetMainBackTile(const QImage &picture)
{
    if (g_set)
        g_set(picture);
    else
        g_tile = picture;
}

void BindMainBackTile(std::function<QImage()> get, std::function<void(const QImage &)> set)
{
    g_get = std::move(get);
    g_set = std::move(set);
    // g_tile is reset even when functions are bound, so a later unbinding starts again from the
    // default tile.
    g_tile = DefaultBackTile();
}

} // namespace core
