// The rectangular layout of the automatic reference holes (see HoleLayouts.h).
#include "wing/mold/HoleLayouts.h"

#include <algorithm>
#include <cmath>

namespace wing {

namespace {

// Counts with a side pattern of their own; other multiples of 4 spread pairs over the sides.
constexpr int kCorners = 4;
constexpr int kSixHoles = 6;
constexpr int kEightHoles = 8;
constexpr int kTenHoles = 10;

void Add(std::vector<PointMM>& p, double x, double y) { p.push_back(PointMM{x, y}); }

// Pairs on the long sides: thirds of the inner length, then the middles of the short sides.
void TenHoles(std::vector<PointMM>& p, const HoleRectangle& r, double d) {
  const double w = r.xmax - r.xmin, h = r.ymax - r.ymin;
  const double cx = (r.xmin + r.xmax) / 2.0, cy = (r.ymin + r.ymax) / 2.0;
  if (h < w) {
    const double s = (w - 2.0 * d) / 3.0;
    for (int i = 1; i <= 2; ++i) {
      Add(p, r.xmin + d + i * s, r.ymin + d);
      Add(p, r.xmin + d + i * s, r.ymax - d);
    }
    Add(p, r.xmin + d, cy);
    Add(p, r.xmax - d, cy);
  } else {
    const double s = (h - 2.0 * d) / 3.0;
    for (int i = 1; i <= 2; ++i) {
      Add(p, r.xmin + d, r.ymin + d + i * s);
      Add(p, r.xmax - d, r.ymin + d + i * s);
    }
    Add(p, cx, r.ymin + d);
    Add(p, cx, r.ymax - d);
  }
}

// A multiple of 4: (count - 4) / 2 pairs shared between the horizontal and the vertical sides in
// proportion to the height, so the spacing is about even all round.
void SpreadPairs(std::vector<PointMM>& p, const HoleRectangle& r, double d, int count) {
  const double w = r.xmax - r.xmin, h = r.ymax - r.ymin;
  const int k = (count - kCorners) / 2;
  const double s = (w + h - 4.0 * d) / (k + 3);
  const int n = std::clamp(static_cast<int>(std::floor(h / s + 0.5)), 1, k + 1);
  const int m = k + 1 - n;
  for (int i = 1; i <= m; ++i) {
    const double x = r.xmin + d + i * (w - 2.0 * d) / (m + 1);
    Add(p, x, r.ymin + d);
    Add(p, x, r.ymax - d);
  }
  for (int j = 1; j <= n - 1; ++j) {
    const double y = r.ymin + d + j * (h - 2.0 * d) / n;
    Add(p, r.xmin + d, y);
    Add(p, r.xmax - d, y);
  }
}

}  // namespace

bool UsesRectangularLayout(bool boxShape, int distanceReference, bool keepTrailingEdgeBorder, int count) {
  if (!boxShape || distanceReference != kHoleDistanceOuterEdge || keepTrailingEdgeBorder) return false;
  return count == kSixHoles || count == kTenHoles || (count >= 0 && count % kCorners == 0);
}

std::vector<PointMM> RectangularHolePoints(const HoleRectangle& r, double d, int count) {
  std::vector<PointMM> p;
  Add(p, r.xmin + d, r.ymin + d);
  Add(p, r.xmax - d, r.ymin + d);
  Add(p, r.xmax - d, r.ymax - d);
  Add(p, r.xmin + d, r.ymax - d);
  const double w = r.xmax - r.xmin, h = r.ymax - r.ymin;
  const double cx = (r.xmin + r.xmax) / 2.0, cy = (r.ymin + r.ymax) / 2.0;
  if (count == kSixHoles) {
    if (h >= w) {
      Add(p, r.xmin + d, cy);
      Add(p, r.xmax - d, cy);
    } else {
      Add(p, cx, r.ymin + d);
      Add(p, cx, r.ymax - d);
    }
  } else if (count == kEightHoles) {
    Add(p, cx, r.ymin + d);
    Add(p, cx, r.ymax - d);
    Add(p, r.xmin + d, cy);
    Add(p, r.xmax - d, cy);
  } else if (count == kTenHoles) {
    TenHoles(p, r, d);
  } else if (count > kCorners) {
    SpreadPairs(p, r, d, count);
  }
  return p;
}

}  // namespace wing
