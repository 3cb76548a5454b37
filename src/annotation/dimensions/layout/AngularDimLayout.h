// Layout of an angular dimension (element type 20) over plain points: which of the angles two
// lines form is measured, the dimension arc about their vertex, the fit of text and arrowheads,
// the text position and rotation, the arc's gap or stubs, the leader, and what the display draws.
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
// Definition kinds: 0 and 1 the vertex form (the vertex is line 1's first point), 2 two lines
// whose crossing is the vertex. Other stored values keep their centre as it is.
enum AngularDimKind : std::int16_t {
  kAngularDimVertex = 0,
  kAngularDimVertexToo = 1,
  kAngularDimTwoLines = 2,
};

// The stored geometry of an angular dimension in the payload's member order. Each line runs from
// its first point (a) to its second (b). limit1 = limit2 means no gap and no stubs.
struct AngularDimGeometry {
  VessaPoint line1a{0.0, 0.0};
  VessaPoint line1b{0.0, 0.0};
  VessaPoint line2a{0.0, 0.0};
  VessaPoint line2b{0.0, 0.0};
  std::int16_t kind = kAngularDimVertex;
  // Line 1 first, line 2 first, line 1 second, line 2 second: kept, swapped and stored only.
  std::array<std::int32_t, 4> words{};
  std::uint8_t linesSwapped = 0;
  std::uint8_t line1Reversed = 0;
  std::uint8_t line2Reversed = 0;
  VessaPoint centre{0.0, 0.0};
  double radius = 0.0;
  double startAngle = 0.0;  // direction of line 1
  double endAngle = 0.0;    // direction of line 2, in [start, start + 2 pi)
  double limit1 = 0.0;      // arrowheads inside: the text's gap; outside: the stub ends
  double limit2 = 0.0;
  VessaPoint leaderStart{0.0, 0.0};
  VessaPoint leaderEnd{0.0, 0.0};
  std::uint8_t textRotationFixed = 0;
  double textRotation = 0.0;
  std::uint8_t textPlaced = 0;
  VessaPoint textPosition{0.0, 0.0};
};
}  // namespace annotation

namespace annotation {
// value brought into [low, low + 2 pi).
double AngularDimWrapFrom(double value, double low);
// The direction (radians) from one point toward another.
double AngularDimDirection(const VessaPoint& from, const VessaPoint& to);
}  // namespace annotation

// Exchanges the two lines with their words and reversed flags, and toggles the swapped flag.
void SwapAngularDimLines(annotation::AngularDimGeometry& g);
// Exchanges the points of line 1 or 2 and toggles its reversed flag; other numbers do nothing.
void ReverseAngularDimLine(annotation::AngularDimGeometry& g, int line);

namespace annotation {
// The point of the dimension arc's circle at angle (radians).
VessaPoint AngularDimArcPoint(const AngularDimGeometry& g, double angle);
VessaPoint AngularDimArcStart(const AngularDimGeometry& g);
VessaPoint AngularDimArcEnd(const AngularDimGeometry& g);
// One third of the way along the arc from its start.
VessaPoint AngularDimArcGrip(const AngularDimGeometry& g);
// Where extension line 1 (2) starts: for two lines the arc end itself when it lies on the line's
// segment, else the line's end nearer to it; for the vertex form the line's second point.
VessaPoint AngularDimExtPoint1(const AngularDimGeometry& g);
VessaPoint AngularDimExtPoint2(const AngularDimGeometry& g);

// True when p lies in the pie slice about centre of the given radius from start through the
// signed sweep (edges included); never for a point at the centre.
bool AngularDimSliceContains(const VessaPoint& centre, double radius, double start, double sweep, const VessaPoint& p);

// Sets the arc through pick: clears the words, takes pick as the placed text position when the
// style places texts by the user, finds the centre and radius, orients the lines and chooses the
// angle that holds pick, then the angles. reflex (two lines only) measures the reflex of that
// angle instead: it is a parameter of whoever sets the arc, never read from the keyboard here.
void SetAngularDimArc(AngularDimGeometry& g, const LinearDimStyleValues& style, const VessaPoint& pick, bool reflex);
// Start and end angle from the lines' directions.
void AngularDimAngles(AngularDimGeometry& g);
}  // namespace annotation

namespace annotation {
// How to set the arc again so that it keeps the angle it measures now: pick lies in the angle to
// choose (for a reflex angle between two lines, in the gap it leaves), grip on the measured arc.
struct AngularDimKeep {
  VessaPoint pick;
  VessaPoint grip;
  bool reflex;
};
}  // namespace annotation
namespace annotation {
// The keep points at the given radius.
AngularDimKeep AngularDimKeepAngle(const AngularDimGeometry& g, double radius);
// SetAngularDimArc through keep.pick; a text the style places by the user goes to keep.grip.
void ApplyAngularDimKeep(AngularDimGeometry& g, const LinearDimStyleValues& style, const AngularDimKeep& keep);

// The element's own curve: extension point 1 to the arc start (when apart), the arc, the arc end
// to extension point 2 (when apart).
VessaCurvePtr AngularDimPath(const AngularDimGeometry& g);

// Fit of text (total size width x height) and arrowheads on the arc: the style's fit mode, or
// mode 4 for a placed text.
DimFit AngularDimFit(const AngularDimGeometry& g, const LinearDimStyleValues& style, double width, double height);

// The points where the arc about centre from start through sweep (counter-clockwise) meets the
// box outline; a point where two edges meet or the arc touches counts once.
std::vector<VessaPoint> DimArcBoxCrossings(const VessaPoint& centre, double radius, double start, double sweep,
                                           const DimBox& box);

// The layout after the text was measured (total size width x height): text rotation, fit, text
// position, the rotation brought upright, arc limits and leader. hitTolerance is the distance
// within which the text position counts as lying on the arc.
void LayoutAngularDim(AngularDimGeometry& g, const LinearDimStyleValues& style, double width, double height,
                      double hitTolerance);
}  // namespace annotation

namespace annotation {
// One primitive of the dimension-line list: an arc of the dimension circle (or the leader's
// circle) from start through sweep, or the segment a-b.
struct AngularDimPiece {
  bool arc = true;
  double start = 0.0;
  double sweep = 0.0;
  VessaPoint a{0.0, 0.0};
  VessaPoint b{0.0, 0.0};
};
}  // namespace annotation
namespace annotation {
std::vector<AngularDimPiece> AngularDimLinePieces(const AngularDimGeometry& g, const LinearDimStyleValues& style);
// Extension lines 1 and 2, each absent when suppressed or when its extension point is the arc end.
std::array<std::optional<DimSegment>, 2> AngularDimExtensionSegments(const AngularDimGeometry& g,
                                                                     const LinearDimStyleValues& style);
}  // namespace annotation

namespace annotation {
struct DimArcArrowhead {
  int kind;
  VessaPoint tip;
  double angle;  // radians, the direction it points
};
}  // namespace annotation
namespace annotation {
// Arrowheads 1 and 2 as drawn, for the fit the layout made. Suppressing outside arrowheads hides
// them only while they are outside.
std::array<std::optional<DimArcArrowhead>, 2> AngularDimArrowheads(const AngularDimGeometry& g,
                                                                   const LinearDimStyleValues& style,
                                                                   const DimFit& fit);
}  // namespace annotation
