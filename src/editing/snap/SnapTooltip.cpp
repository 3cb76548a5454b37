// The cursor readouts of a view (see SnapTooltip.h).
#include "editing/snap/SnapTooltip.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "editing/snap/SnapModes.h"
#include "kernel/Tolerance.h"

namespace editing {
namespace {

// Builds the two readouts that follow the cursor: a line of text with snap names, distance and
// angle, and the geometry and labels that measure from the last point to the cursor. The functions
// keep no state and draw nothing; they return values for the caller to show.
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
// The offset of the dimension line, and the shortest segment shown, as shares of the visible width.
constexpr double kOffsetShareOfWidth = 0.05;
// Multiplies the offset, not the width: 0.1 of 0.05 is 0.005, so at a visible width of 1000 a
// segment must be longer than 5 to be shown.
constexpr double kShortestShareOfOffset = 0.1;
// Below this angle the angle label sits beside the horizontal line rather than on the arc.
constexpr double kLabelBesideAngle = std::numbers::pi / 20.0;

// The first state that applies wins, in the order tested. An object snap is joined to the deferred
// text with a dash, whereas ortho, polar, smart polar and parallel replace that text.
std::string Prefix(const SnapTooltipInput& in) {
  std::string prefix;
  if (in.cadView) {
    if (in.deferredPerpendicular) {
      prefix = "Deferred Perpendicular Snap";
    } else if (in.deferredTangent) {
      prefix = "Deferred Tangent Snap";
    }
  }
  if (in.objectSnapMode != 0) {
    if (!prefix.empty()) prefix += " - ";
    return prefix + SnapModeName(in.objectSnapMode);
  }
  if (in.ortho) return "Ortho Snap";
  if (in.polar) return "Polar Snap";
  if (in.smartPolar) return in.hintText.empty() ? "Smart Polar Snap" : "Smart Polar Snap (" + in.hintText + ")";
  if (in.cadView && in.parallel) return "Parallel Object Snap";
  return prefix;
}

}  // namespace

std::string SnapTooltipText(const SnapTooltipInput& in) {
  const double dx = in.cursor.x - in.lastPoint.x, dy = in.cursor.y - in.lastPoint.y;
  const double distance = std::hypot(dx, dy);
  const double angle = std::atan2(dy, dx) * kDegreesPerRadian;
  std::string prefix = Prefix(in);
  std::string radial;
  if (in.cadView && in.radial) {
    radial = "Radial Snap";
    if (!prefix.empty()) radial += " / ";
  }
  // One separator serves both parts. A radial end point snap at offset (3, 4) reads "Radial Snap /
  // End point Snap : 5.0000 < 53.13°".
  if (!prefix.empty() || !radial.empty()) prefix += " : ";
  char text[512];
  std::snprintf(text, sizeof text, "%s%s%.4lf < %.2lf°", radial.c_str(), prefix.c_str(), distance, angle);
  return text;
}

int SnapTooltipX(int cursorClientX, int cursorScreenX, int windowRightScreen, std::size_t textLength) {
  const int width = kTooltipCharPixels * static_cast<int>(textLength);
  // The overflow test uses screen coordinates, but the result is in client coordinates. On the
  // left side the text ends at the cursor without a gap.
  if (cursorScreenX + width + kTooltipGapPixels > windowRightScreen) return cursorClientX - width;
  return cursorClientX + kTooltipGapPixels;
}

ReferenceLines BuildReferenceLines(VessaPoint p0, VessaPoint c, double visibleWidth) {
  ReferenceLines out;
  const double d = std::hypot(c.x - p0.x, c.y - p0.y);
  const double w = kOffsetShareOfWidth * visibleWidth;
  // The negated comparison also gives the empty result for a NaN distance.
  if (!(d > kShortestShareOfOffset * w)) return out;
  out.shown = true;
  const double a = std::atan2(c.y - p0.y, c.x - p0.x);
  const VessaPoint h{p0.x + d, p0.y};
  if (std::fabs(a) > tolerance::kZeroAngle) out.lines.push_back({p0, h});
  const bool above = a > tolerance::kZeroAngle;
  const double sweep = std::fabs(a);
  // The arc runs from the smaller angle to the larger: 0 to 0.5 for a cursor above, -0.5 to 0 for
  // one below.
  if (sweep > tolerance::kZeroAngle) out.arcs.push_back({p0, d, above ? 0.0 : a, above ? a : 0.0});
  const double side = above ? 1.0 : -1.0;
  // The segment's direction turned by 90 degrees, flipped for a cursor that is not above, so the
  // dimension line lies away from the horizontal. With w 10, 45 degrees gives about (-7.07, 7.07)
  // and -45 degrees about (-7.07, -7.07).
  const VessaPoint v{side * w * std::cos(a + std::numbers::pi / 2), side * w * std::sin(a + std::numbers::pi / 2)};
  const VessaPoint q1{p0.x + v.x, p0.y + v.y};
  const VessaPoint q2{c.x + v.x, c.y + v.y};
  out.lines.push_back({p0, q1});
  out.lines.push_back({c, q2});
  out.lines.push_back({q1, q2});
  out.marks = {h, q1, q2};
  char text[64];
  std::snprintf(text, sizeof text, "%.4lf", d);
  out.lengthText = text;
  out.lengthAnchor = {(q1.x + q2.x) / 2, (q1.y + q2.y) / 2};
  std::snprintf(text, sizeof text, "%.2lf°", a * kDegreesPerRadian);
  out.angleText = text;
  if (std::fabs(a) < kLabelBesideAngle) {
    // A small arc leaves no room for the label, so it goes past the horizontal's end on the side
    // away from the segment.
    out.angleAnchor = {h.x, h.y + (a > 0 ? -w / 3 : w / 3)};
  } else {
    out.angleAnchor = {p0.x + d * std::cos(a / 2), p0.y + d * std::sin(a / 2)};
  }
  // 2 * w is a tenth of the visible width.
  out.angleShiftPixels = d > 2 * w ? -15 : 5;
  return out;
}

}  // namespace editing
