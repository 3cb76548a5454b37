// Layout of an arc-length dimension (element type 18) over plain values: the dimension arc
// through a picked point, the measured length, the fit of text and arrowheads on the arc, the
// text's rotation and position, the gap the text cuts or the outside stubs, the leader to a text
// moved off the arc, and the arcs and lines the display draws.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "annotation/dimensions/layout/DimPlane.h"
#include "annotation/dimensions/layout/LinearDimLayout.h"
#include "kernel/Handles.h"
#include "kernel/Records.h"

namespace annotation {
// The stored geometry in the payload's member order. gapStart = gapEnd (within the geometric
// zero) means a whole dimension arc; both inside [start, end]: the part hidden behind the text;
// outside it: the outer ends of the stubs that carry outside arrowheads.
struct ArcLengthDimGeometry {
  double radius = 0.0;      // of the measured arc
  double startAngle = 0.0;  // radians; the arc runs counter-clockwise to the end angle
  double endAngle = 0.0;
  VessaPoint centre{0.0, 0.0};
  std::array<std::int32_t, 2> reserved{};  // cleared whenever the dimension arc is placed
  double arcRadius = 0.0;                  // of the dimension arc
  double gapStart = 0.0;
  double gapEnd = 0.0;
  VessaPoint leaderStart{0.0, 0.0};  // equal to leaderEnd: no leader
  VessaPoint leaderEnd{0.0, 0.0};
  std::uint8_t textRotationFixed = 0;
  double textRotation = 0.0;
  std::uint8_t textPlaced = 0;
  VessaPoint textPosition{0.0, 0.0};
};
}  // namespace annotation

// The dimension arc never comes closer to the centre than this share of the measured radius.
inline constexpr double kArcLengthDimMinArcShare = 0.125;

namespace annotation {
// (end - start) x radius.
double ArcLengthDimValue(const ArcLengthDimGeometry& g);

// The point of the dimension arc's circle at angle, and the derived points: the measured arc's
// ends (definition points 1 and 2), the dimension arc's ends, and the arc grip one third along it.
VessaPoint ArcLengthDimArcPoint(const ArcLengthDimGeometry& g, double angle);
VessaPoint ArcLengthDimDefPoint1(const ArcLengthDimGeometry& g);
VessaPoint ArcLengthDimDefPoint2(const ArcLengthDimGeometry& g);
VessaPoint ArcLengthDimArcStart(const ArcLengthDimGeometry& g);
VessaPoint ArcLengthDimArcEnd(const ArcLengthDimGeometry& g);
VessaPoint ArcLengthDimArcGrip(const ArcLengthDimGeometry& g);

// Places the dimension arc through p: clears the reserved words, takes p as the placed text
// position when the style says texts are placed by the user, and sets the arc radius to p's
// distance from the centre, but at least radius / 8.
void PlaceArcLengthDimArc(ArcLengthDimGeometry& g, const LinearDimStyleValues& style, const VessaPoint& p);

// The element's own curve: definition point 1, the dimension arc's start, the dimension arc, and
// definition point 2.
VessaCurvePtr ArcLengthDimPath(const ArcLengthDimGeometry& g);
}  // namespace annotation

namespace annotation {
// Arrow room (four arrow sizes), text room (the block's diagonal; none for a text above the arc
// and aligned with it) and the dimension arc's length, which the fit compares.
struct ArcLengthDimRoom {
  double arrows;
  double text;
  double available;
};
}  // namespace annotation
namespace annotation {
ArcLengthDimRoom ArcLengthDimRoomOf(const ArcLengthDimGeometry& g, const LinearDimStyleValues& style, double width,
                                    double height);

// Whether arrowheads and text stay on the arc: a placed text, or fit mode 4, keeps the text and
// sends only the arrowheads out, when the arrow room exceeds the arc; other modes as for linear
// dimensions.
DimFit ArcLengthDimFit(const ArcLengthDimGeometry& g, const LinearDimStyleValues& style, double width, double height);

// The regeneration after the text was measured (total size width x height): text rotation, fit,
// text position, the rotation brought upright, gap angles and leader. hitTolerance is the
// distance within which the text position counts as lying on the dimension arc.
void LayoutArcLengthDim(ArcLengthDimGeometry& g, const LinearDimStyleValues& style, double width, double height,
                        double hitTolerance);
}  // namespace annotation

namespace annotation {
// One piece of the dimension-line list: an arc about centre from start through sweep (negative
// for the outside stubs, which run from the extension lines outwards), or the segment a-b.
struct ArcLengthDimPiece {
  bool arc = true;
  VessaPoint centre{0.0, 0.0};
  double radius = 0.0;
  double start = 0.0;
  double sweep = 0.0;
  VessaPoint a{0.0, 0.0};
  VessaPoint b{0.0, 0.0};
};
}  // namespace annotation
namespace annotation {
// The dimension arc (whole, or the two pieces beside the gap or the outside stubs, run past
// tick arrowheads by the dimension line extension) and the leader.
std::vector<ArcLengthDimPiece> ArcLengthDimLinePieces(const ArcLengthDimGeometry& g, const LinearDimStyleValues& style);

// Extension lines 1 (along the start angle) and 2 (along the end angle), each absent when
// suppressed: from the measured arc (less the offset) to past the dimension arc, outwards or
// inwards; fixed-length lines end that far before the dimension arc.
std::array<std::optional<DimSegment>, 2> ArcLengthDimExtensionSegments(const ArcLengthDimGeometry& g,
                                                                       const LinearDimStyleValues& style);
}  // namespace annotation
