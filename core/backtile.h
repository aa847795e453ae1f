#pragma once
// The background tile of the crop dialog, kept for the whole run in the main window's hidden
// picture holder imgBack. At program start it holds the default tile, 80 x 80 pixels of light
// grey speckles; the crop dialog reads it when it opens, replaces it when it is confirmed with a
// background shown and empties it (a null image) when the user removes the background. The main
// window binds the holder to its control when it is created; until something is bound the
// picture lives here.
#include <QImage>

#include <functional>

namespace core {

QImage MainBackTile();
void SetMainBackTile(const QImage &picture);
// Binds the holder to a field; empty functions put the built-in holder back in force, holding
// the default tile.
void BindMainBackTile(std::function<QImage()> get, std::function<void(const QImage &)> set);

// The default tile: 80 x 80 pixels of the greys 211, 243, 252 and 255, mixed irregularly (the
// same pattern every time).
QImage DefaultBackTile();

} // namespace core
