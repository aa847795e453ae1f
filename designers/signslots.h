#pragma once
// The twelve picture slots of the sign as record rules, without a window: the background
// picture (upload row 1), the background animation (row 2) and the ten foreground animations
// (rows 3 to 12). A picture from this computer marks its row ("1", path, ""); one from the
// material library or the picture space, or the template's default, clears it; hiding an
// animation clears its row's flag and showing it again re-arms the flag when the row still
// holds a path. The window shows the result and rebuilds the pages.
#include "designers/signrecord.h"

#include <QString>

#include <array>
#include <utility>

namespace designers {

// Upload-table rows of the slots.
inline constexpr int kBackPictureRow = 1;
inline constexpr int kBackAnimationRow = 2;
inline constexpr int foreAnimationRow(int k) { return 3 + k; }

void MarkPending(SignRecord &r, int row, const QString &path);
void ClearPending(SignRecord &r, int row);

// The background animation's and foreground animation k's switch.
void ShowBackAnimation(SignRecord &r, bool shown);
void ShowForeAnimation(SignRecord &r, int k, bool shown);

// Foreground animation k takes a picture. Each switches the animation on first, then (for a
// file) marks its row, so a former file the switch re-armed is replaced by the new one.
// A file from this computer with its measured size:
void TakeForeFile(SignRecord &r, int k, const QString &path, const std::pair<QString, QString> &size);
// A material-library address; the size its file name names, the old size otherwise:
void TakeForeMaterial(SignRecord &r, int k, const QString &address);
// A picture-space pick: address, width, height:
void TakeForeSpace(SignRecord &r, int k, const std::array<QString, 3> &picked);
// The template's own animation (columns 4 to 6); false, nothing changed, when it is already in.
bool RestoreForeDefault(SignRecord &r, int k);

} // namespace designers
