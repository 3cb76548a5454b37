// Plane helpers of the dimension layouts: the rotated text box, crossings of segments and
// construction lines with it and with each other, and the range wrap of text angles. Plain
// functions over points, so every layout rule can be checked without elements or a device.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "kernel/Records.h"
#include "kernel/Tolerance.h"

// The geometric zero of the dimension layouts (drawing units or radians).
inline constexpr double kDimZero = tolerance::kZeroLength;
// pi/2 as the layouts write it; the lower text-angle bound of linear dimensions is a hair above
// -pi/2 so that a text turned exactly half a turn reads the right way up.
inline constexpr double kDimHalfPi = 1.570796326794897;
inline constexpr double kDimThreeHalvesPi = 4.71238898038469;
inline constexpr double kDimPi = 3.141592653589793;
inline constexpr double kDimTwoPi = 6.283185307179586;

namespace annotation {
// A rectangle centred on centre, turned by angle (radians) about it: the text box of a dimension.
struct DimBox {
  VessaPoint centre;
  double halfWidth;
  double halfHeight;
  double angle;
};
}  // namespace annotation

namespace annotation {
// The box around a text block of total size width x height with the text gap (already times the
// overall scale) on every side.
DimBox MakeDimTextBox(const VessaPoint& centre, double width, double height, double scaledGap, double angle);

// The closed outline of the box: (-hw, -hh), (hw, -hh), (hw, hh), (-hw, hh) and the first again,
// each turned about the centre.
std::array<VessaPoint, 5> DimBoxOutline(const DimBox& box);

// The points where segment a-b meets the box outline, ordered from a toward b; a point where the
// segment passes a corner counts once.
std::vector<VessaPoint> DimSegmentBoxCrossings(const VessaPoint& a, const VessaPoint& b, const DimBox& box);

// True when p lies inside the box or on its outline.
bool DimBoxContains(const DimBox& box, const VessaPoint& p);

// The crossing of two construction lines, each centred on its point with its direction angle and
// half length; none when they are parallel or do not reach each other.
std::optional<VessaPoint> DimCrossConstructionLines(const VessaPoint& p, double angleP, double halfLengthP,
                                                    const VessaPoint& q, double angleQ, double halfLengthQ);

// True when segments a-b and c-d share a point (touching counts).
bool DimSegmentsCross(const VessaPoint& a, const VessaPoint& b, const VessaPoint& c, const VessaPoint& d);

// Distance of p from segment a-b.
double DimDistanceToSegment(const VessaPoint& p, const VessaPoint& a, const VessaPoint& b);

// value brought into [low, high] by steps of high - low. Values that are not finite or lie beyond
// +-100 cannot be a turned angle and become 0.
double DimWrapIntoRange(double value, double low, double high);
}  // namespace annotation

// The flag of an active grip in the editing library's grip lists (a point record's set flag).
inline constexpr std::uint8_t kDimGripActive = 1;

namespace annotation {
// Small vector helpers the layouts share.
inline VessaPoint DimAt(const VessaPoint& p, const VessaPoint& dir, double distance) {
  return {p.x + distance * dir.x, p.y + distance * dir.y};
}
inline VessaPoint DimMid(const VessaPoint& a, const VessaPoint& b) { return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0}; }
double DimDistance(const VessaPoint& a, const VessaPoint& b);
double DimManhattan(const VessaPoint& a, const VessaPoint& b);
// The unit vector from a toward b; (0, 0) when they coincide.
VessaPoint DimUnit(const VessaPoint& a, const VessaPoint& b);
}  // namespace annotation
