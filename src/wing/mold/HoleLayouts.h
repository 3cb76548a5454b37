// Where the automatic reference holes go: on a box mold the corners of the mold outline's extents
// moved inward by the distance, and for larger counts points along the sides, spread by the
// rectangle's proportions (the other cases follow an outline, HoleOutlineLayout.h).
#pragma once
#include <vector>

#include "wing/project/Progetto.h"

namespace wing {

// Which edge the automatic distance is measured from.
inline constexpr int kHoleDistanceOuterEdge = 0;  // the mold outline, offset inward
inline constexpr int kHoleDistanceInnerEdge = 1;  // the cutting outline, offset outward

// The extents of the mold outline (mm).
struct HoleRectangle {
  double xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0;
};

// The rectangular layout serves a box mold measured from its outer edge without the kept
// trailing-edge border, for 4, 6, 8 or 10 holes or any multiple of 4 (0 included); every other
// case follows the offset mold outline instead.
bool UsesRectangularLayout(bool boxShape, int distanceReference, bool keepTrailingEdgeBorder, int count);

// The layout's points in hole order: the four corners first (counter-clockwise from the lowest
// x and y), then the side points. 0 gives the corners alone. Call only for a count
// UsesRectangularLayout accepts.
std::vector<PointMM> RectangularHolePoints(const HoleRectangle& r, double distance, int count);

}  // namespace wing
