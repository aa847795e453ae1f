/*
 * Maps each region type to its fixed pixel size and to the first column of its ten-column block,
 * and turns a two-digit alignment code into cell attributes. Every lookup checks the type first,
 * so anything outside 0 to 32 gives 0.
 */
#include "core/siteregions.h"

namespace core {
namespace {

struct RegionSize {
    int width;
    int height;
};

// Entry t holds the width and height of region type t; the array is declared kRegionCount long, so
// the table and the range check share one bound.
constexpr RegionSize kSizes[kRegionCount] = {
    {950, 150}, {120, 120}, {300, 40}, {950, 25},  {280, 210}, {350, 210}, {320, 210},
    {950, 50},  {188, 498}, {750, 500}, {170, 130}, {170, 130}, {170, 130}, {170, 130},
    {290, 290}, {690, 120}, {950, 50},  {950, 50},  {950, 290}, {950, 50},  {100, 70},
    {160, 70},  {690, 70},  {100, 440}, {100, 440}, {158, 879}, {690, 880}, {950, 50},
    {25, 1395}, {25, 1395}, {25, 970},  {25, 970},  {1000, 25},
};

bool isRegion(int t) { return t >= 0 && t < kRegionCount; }

} // namespace

// Type 0 starts at column 1, type 1 at 11 and type 32 at 321, each block ten columns wide.
int GetRegionLayerBase(int regionType) { return isRegion(regionType) ? regionType * 10 + 1 : 0; }
int GetRegionWidth(int regionType) { return isRegion(regionType) ? kSizes[regionType].width : 0; }
int GetRegionHeight(int regionType) { return isRegion(regionType) ? kSizes[regionType].height : 0; }

QString AlignmentAttributes(const QString &code)
{
    static const char *const vertical[] = {"top", "middle", "bottom"};
    static const char *const horizontal[] = {"left", "center", "right"};
    if (code.size() != 2)
        return QString();
    // Digits are read by subtracting '0'; any other character falls outside 0 to 2. Code "12": v
    // is 1, middle, and h is 2, right, giving align="right" valign="middle".
    const int v = code.at(0).unicode() - '0';
    const int h = code.at(1).unicode() - '0';
    if (v < 0 || v > 2 || h < 0 || h > 2)
        return QString();
    return QStringLiteral(" align=\"%1\" valign=\"%2\"").arg(QLatin1String(horizontal[h]), QLatin1String(vertical[v]));
}

} // namespace core
