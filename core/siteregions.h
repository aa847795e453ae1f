#pragma once
// The grid of the hosted site's pages: every region type (0 to 32) has a fixed size and owns ten
// consecutive columns of a gstrSiteInfo row, its block. Anything else (the footer page number 33,
// negative numbers) has no block and no size.
#include <QString>

namespace core {

inline constexpr int kRegionCount = 33;      // region types 0 to 32
inline constexpr int kFooterPageNumber = 33; // the footer page's number, not a region type

// First column of the region's block: type * 10 + 1, or 0 for anything but a region type.
int GetRegionLayerBase(int regionType);
// Size in pixels, 0 for anything but a region type.
int GetRegionWidth(int regionType);
int GetRegionHeight(int regionType);

// Offsets within a region block.
enum RegionOffset : int {
    kBackground = 0, // background picture of the region's cell
    kPicture = 1,    // picture address, or a Flash movie when it ends in ".swf"
    kPicWidth = 2,
    kPicHeight = 3,
    kDisplayCode = 4, // "0..." switched off; second character "1" opaque Flash; last two: alignment
    kLayerText = 5,
    kLayerMode = 7, // first character "2": the layer text is the positioned layer
    kLink = 9,      // link of the picture, the part before the first comma
};

// Cell attributes of a two-digit alignment code (vertical then horizontal digit), "" for any
// other code.
QString AlignmentAttributes(const QString &code);

} // namespace core
