// The cursor readouts of a view while a command waits for a point: the tooltip text naming the
// snap in force with the distance and angle from the last point, where the tooltip goes, and the
// editing reference lines (a live dimension of the segment being drawn with its two labels).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "kernel/Records.h"

namespace editing {

// The snap-result flags of the cursor snapping the tooltip names.
struct SnapTooltipInput {
  bool cadView = true;               // the CAD view knows parallel, radial and deferred snaps
  std::uint32_t objectSnapMode = 0;  // the mode bit that placed the cursor, 0 when none
  bool ortho = false;
  bool polar = false;
  bool smartPolar = false;
  std::string hintText;  // the snap hint or hint crossing of the smart polar snap
  bool parallel = false;
  bool radial = false;
  bool deferredPerpendicular = false;
  bool deferredTangent = false;
  VessaPoint lastPoint{0.0, 0.0};
  VessaPoint cursor{0.0, 0.0};
};

// "[radial part][prefix : ]distance < angle°", e.g. "End point Snap : 25.0000 < 90.00°".
std::string SnapTooltipText(const SnapTooltipInput& input);

// The tooltip's client x: beside the cursor, or left of it when the text (7 pixels a character)
// would pass the window's right edge (screen coordinates for the test, client for the result).
int SnapTooltipX(int cursorClientX, int cursorScreenX, int windowRightScreen, std::size_t textLength);
inline constexpr int kTooltipCharPixels = 7;
inline constexpr int kTooltipGapPixels = 10;

// The reference lines from picked point 0 to the cursor, in world units.
struct ReferenceSegment {
  VessaPoint from{0.0, 0.0};
  VessaPoint to{0.0, 0.0};
};
struct ReferenceArc {
  VessaPoint centre{0.0, 0.0};
  double radius = 0.0;
  double startAngle = 0.0;  // radians, counter-clockwise to endAngle
  double endAngle = 0.0;
};
struct ReferenceLines {
  bool shown = false;                   // false when the segment is too short for the view
  std::vector<ReferenceSegment> lines;  // horizontal line (when turned), extension lines, dimension line
  std::vector<ReferenceArc> arcs;       // the angle arc (none when its sweep is within the zero angle)
  std::vector<VessaPoint> marks;        // point marks at H, Q1 and Q2
  std::string lengthText;               // "%.4lf" of the length
  VessaPoint lengthAnchor{0.0, 0.0};    // world; the label goes 25 pixels left and 10 up of it
  std::string angleText;                // "%.2lf°" of the angle
  VessaPoint angleAnchor{0.0, 0.0};     // world; the label goes angleShiftPixels right and 10 up
  int angleShiftPixels = 0;
};
// visibleWidth is the width of the visible world area.
ReferenceLines BuildReferenceLines(VessaPoint p0, VessaPoint cursor, double visibleWidth);

}  // namespace editing
