// Layout of a radius or diameter dimension (element type 21) over plain values: the points on the
// dimension's ray, the text point a new dimension starts from, the text rotation and position
// with the connecting line to the text box, the dimension line, the centre mark and the arrowhead.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "annotation/dimensions/layout/LinearDimLayout.h"
#include "kernel/Records.h"

namespace annotation {
// The stored geometry of a radial dimension, in the payload's member order.
struct RadialDimGeometry {
  double radius = 0.0;        // centre to the picked circle point
  double textDistance = 0.0;  // centre to the text point
  double angle = 0.0;         // radians: the ray through the arrow point and the text point
  VessaPoint centre{0.0, 0.0};
  std::uint8_t diameter = 0;  // 1: the value shown is twice the radius
  std::array<std::int32_t, 2> reserved{};
  VessaPoint textPoint{0.0, 0.0};  // copy made by the last layout: where the connecting line starts
  VessaPoint leaderEnd{0.0, 0.0};  // where that line meets the text box (the text point when it does not)
  std::uint8_t textRotationFixed = 0;
  double textRotation = 0.0;  // radians
  std::uint8_t textPlaced = 0;
  VessaPoint textPosition{0.0, 0.0};  // centre of the text block
};

// The values of the dimension style the radial layout reads (lengths before the overall scale).
struct RadialDimStyleValues {
  double overallScale = 1.0;
  double arrowSize = 0.0;
  double textGap = 0.0;
  int alignment = 0;         // kTextHorizontal, kTextAligned, kTextAlignedInsideHorizontalOutside
  int verticalPosition = 0;  // above 0: the text stands above the line
  bool userPlacedText = false;
  int centreMarkKind = 0;
  double centreMarkSize = 0.0;
};
}  // namespace annotation

namespace annotation {
// centre + distance x (cos angle, sin angle).
VessaPoint RadialDimRayPoint(const VessaPoint& centre, double distance, double angle);
// The arrow point (on the circle) and the text point (at the text distance) of g.
VessaPoint RadialDimArrowPoint(const RadialDimGeometry& g);
VessaPoint RadialDimTextPoint(const RadialDimGeometry& g);
// The value shown: the radius, or twice it for a diameter.
double RadialDimValue(const RadialDimGeometry& g);
// The mark before the value (UTF-8): "Ø" for a diameter, "R" for a radius.
std::string RadialDimKindText(const RadialDimGeometry& g);

// Where a new dimension's line ends: the crossing of the unbounded line through centre and
// circlePoint with the horizontal through textPosition; without one (a horizontal or degenerate
// radial line) the midpoint of circlePoint and textPosition. A crossing farther from textPosition
// than the centre is (a line that rises only a little) gives way to the point of the radial line
// at textPosition's distance from the centre, on its side.
VessaPoint RadialDimCreationTextPoint(const VessaPoint& centre, const VessaPoint& circlePoint,
                                      const VessaPoint& textPosition);

// Puts the end of the dimension line at p: clears the reserved words, places the text at p when
// the style places texts at the picked point and it is not placed yet, and sets the text distance
// and the angle from the centre.
void SetRadialDimTextPoint(RadialDimGeometry& g, const RadialDimStyleValues& style, const VessaPoint& p);

// The regeneration for a text block of total size width x height: the text rotation (unless fixed;
// always wrapped into [-pi/2, pi/2] so it never reads upside down), the text position (unless
// placed), the text point and the leader end on the text box.
void LayoutRadialDim(RadialDimGeometry& g, const RadialDimStyleValues& style, double width, double height);

// The dimension line list: arrow point to text point, then text point to leader end when they differ.
std::vector<DimSegment> RadialDimLineSegments(const RadialDimGeometry& g);

// The centre mark of a circle of radius r about centre with s the mark size already times the
// overall scale: kind 2 gives four centre lines from R + s to 2s out from the centre, then the
// cross of kind 1; other kinds give nothing.
std::vector<DimSegment> DimCentreMarkSegments(const VessaPoint& centre, double r, int kind, double s);

// The one arrowhead: on the circle, pointing at the centre when the text point lies outside the
// circle (or on it), outwards when inside.
DimArrowheadPlace RadialDimArrowhead(const RadialDimGeometry& g, int kind);
}  // namespace annotation
