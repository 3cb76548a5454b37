// Linear dimension layout: the dimension line of each subkind, the fit of text and arrowheads,
// text placement with its leader, and the display segments and arrowheads. Every length of the
// style is multiplied by the style's overall scale here, at the point of use.
#include "annotation/dimensions/layout/LinearDimLayout.h"

#include <algorithm>
#include <cmath>

#include "annotation/dimensions/layout/DimPlane.h"

using namespace annotation;

namespace {

// Construction lines reach this many times the dimension's own size either side of their point.
constexpr double kConstructionReach = 10.0;
// The arrow room of a dimension line holds both arrowheads, each two arrow sizes long.
constexpr double kArrowRoomInArrowSizes = 4.0;
// An outside arrowhead sits on a stub of this many arrow sizes beyond its extension line.
constexpr double kOutsideStubInArrowSizes = 2.0;
// Text moved off the line with no box crossing goes this many half sizes away.
constexpr double kOffLineFallback = 1.5;
// Text angles of linear dimensions stay within (-pi/2, pi/2]: a text never reads upside down.
constexpr double kLowestTextAngle = -1.570796226794897;

// The arrowhead kinds drawn across the line rather than along it: architectural tick, oblique,
// integral and none.
constexpr int kTickKinds[] = {4, 5, 18, 19};

VessaPoint Direction(double angle) { return {std::cos(angle), std::sin(angle)}; }

bool IsTextOverExtensionLine(int horizontalPosition) { return horizontalPosition == 3 || horizontalPosition == 4; }

bool IsTextAboveAlignedLine(const LinearDimStyleValues& style) {
  return style.verticalPosition == 1 && style.alignment == 1;
}

bool IsLineWhole(const LinearDimGeometry& g) { return DimManhattan(g.b1, g.b2) < kDimZero; }

// Step 3 of setting the line: the angle of the dimension line before X1 and X2 are known.
double LineAngleForSubkind(LinearDimGeometry& g, const VessaPoint& location, double reach) {
  double theta = g.angle;
  switch (g.subkind) {
    case kLinearDimAutomatic: {
      const VessaPoint along = Direction(theta), across = Direction(theta + kDimHalfPi);
      const bool alongCrosses =
          DimSegmentsCross(DimAt(location, along, -reach), DimAt(location, along, reach), g.p0, g.p1);
      const bool acrossCrosses =
          DimSegmentsCross(DimAt(location, across, -reach), DimAt(location, across, reach), g.p0, g.p1);
      if (alongCrosses && !acrossCrosses) theta = DimWrapIntoRange(theta + kDimHalfPi, 0.0, kDimTwoPi);
      g.subkind = std::fabs(std::sin(theta)) >= kDimZero ? kLinearDimVertical : kLinearDimHorizontal;
      return theta;
    }
    case kLinearDimHorizontal:
      return 0.0;
    case kLinearDimVertical:
      return kDimHalfPi;
    case kLinearDimAligned:
      return std::atan2(g.p1.y - g.p0.y, g.p1.x - g.p0.x);
    default:
      return theta;
  }
}

// Step 4: the direction of the extension lines, square to the line or along the oblique angle
// taken on the same side.
double ExtensionAngle(const LinearDimGeometry& g, double theta) {
  double phi = theta + kDimHalfPi;
  if (g.obliqueOn) {
    double a = DimWrapIntoRange(g.obliqueAngle, 0.0, kDimTwoPi);
    // Only the line matters, not its sense: phi taken within one turn keeps the catch-up below
    // to a step or two whatever angle a file stored.
    phi = DimWrapIntoRange(phi, 0.0, kDimTwoPi);
    while (phi - a > kDimPi) a += kDimPi;
    phi = a;
  }
  return phi;
}

// Step 5 of the layout: text placed between the extension lines by the horizontal position.
void PlaceTextInside(LinearDimGeometry& g, const LinearDimStyleValues& style, double width, double height,
                     double textLength, double arrowRoom) {
  const double sc = style.overallScale;
  const VessaPoint dir = Direction(g.angle);
  const VessaPoint mid = DimMid(g.x1, g.x2);
  switch (style.horizontalPosition) {
    case 0:
      g.textPosition = mid;
      break;
    case 1:
    case 2: {
      g.textPosition = mid;
      const double v = (g.length - arrowRoom - textLength) / 2.0;
      if (v > 0.0) {
        const double shift = style.horizontalPosition == 1 ? -v : v;
        g.textPosition = DimAt(g.textPosition, dir, shift);
        g.b1 = DimAt(g.b1, dir, shift);
        g.b2 = DimAt(g.b2, dir, shift);
      }
      break;
    }
    case 3:
    case 4: {
      const double e = (style.textGap + style.extensionBeyond) * sc + width / 2.0;
      if (style.horizontalPosition == 3) {
        g.textPosition = DimAt(g.x1, DimUnit(g.p0, g.x1), e);
      } else {
        g.textPosition = DimAt(g.x2, DimUnit(g.p1, g.x2), e);
      }
      break;
    }
    default:
      break;
  }
  if (style.verticalPosition != 0) {
    // Lifted off the line by half the text height, always upward whatever the text angle.
    const double up = g.textAngle + kDimHalfPi;
    g.textPosition.x += height / 2.0 * std::cos(up);
    g.textPosition.y += std::fabs(height / 2.0 * std::sin(up));
  }
}

// Step 6: text that does not fit goes past arrowhead 2 or off the line along extension line 1.
void PlaceTextOutside(LinearDimGeometry& g, const LinearDimStyleValues& style, double width, double height,
                      double textLength, double arrowRoom, bool arrowsInside) {
  const double sc = style.overallScale;
  if (style.alignment == 2) {
    g.textAngle = 0.0;
    textLength = LinearDimTextLength(g, style, width, height);
  }
  const VessaPoint dir = Direction(g.angle);
  if (style.textMovement == 0) {
    double reach = style.textGap * sc + textLength / 2.0;
    if (!arrowsInside && !style.suppressOutsideArrowheads) reach += arrowRoom / 2.0;
    g.textPosition = DimAt(g.x2, dir, reach);
  } else if (style.textMovement == 1) {
    g.textPosition = DimMid(g.x1, g.x2);
    const DimBox box = MakeDimTextBox(g.textPosition, width, height, style.textGap * sc, g.textAngle);
    const VessaPoint across = Direction(g.angle + kDimHalfPi);
    const double half = kConstructionReach * (textLength + arrowRoom);
    const auto hits =
        DimSegmentBoxCrossings(DimAt(g.textPosition, across, -half), DimAt(g.textPosition, across, half), box);
    const double lift = hits.size() == 2 ? DimDistance(hits[0], hits[1]) / 2.0
                                         : kOffLineFallback * std::max(box.halfWidth, box.halfHeight);
    if (lift > 0.0) g.textPosition = DimAt(g.textPosition, DimUnit(g.p0, g.x1), lift);
  }
  g.b1 = g.b2 = {0.0, 0.0};
}

// Step 9: a text away from the line gets a leader from the nearer tip (or the middle of a whole
// line when both tips are within the line's length) to the edge of its box.
void PlaceTextLeader(LinearDimGeometry& g, const LinearDimStyleValues& style, double width, double height,
                     double hitTolerance) {
  g.l1 = g.l2 = {0.0, 0.0};
  const DimBox box = MakeDimTextBox(g.textPosition, width, height, style.textGap * style.overallScale, g.textAngle);
  if (!DimSegmentBoxCrossings(g.x1, g.x2, box).empty()) return;
  if (DimDistanceToSegment(g.textPosition, g.x1, g.x2) <= hitTolerance) return;
  const double m = DimDistance(g.textPosition, g.x1), o = DimDistance(g.textPosition, g.x2);
  if (m < g.length && o < g.length && IsLineWhole(g)) {
    g.l1 = DimMid(g.x1, g.x2);
  } else {
    g.l1 = m < o ? g.x1 : g.x2;
  }
  const auto hits = DimSegmentBoxCrossings(g.l1, g.textPosition, box);
  g.l2 = hits.empty() ? g.l1 : hits.front();
}

}  // namespace

bool annotation::IsTickArrowheadKind(int kind) {
  for (const int tick : kTickKinds) {
    if (kind == tick) return true;
  }
  return false;
}

void annotation::SetLinearDimLine(LinearDimGeometry& g, const LinearDimStyleValues& style, const VessaPoint& location) {
  g.reserved = {};
  if (style.userPlacedText) {
    g.textPlacedByUser = 1;
    g.textPosition = location;
  }
  const double reach = kConstructionReach * (DimDistance(g.p0, g.p1) + DimDistance(g.p0, location));
  const double theta = LineAngleForSubkind(g, location, reach);
  const double phi = ExtensionAngle(g, theta);
  g.x1 = DimCrossConstructionLines(location, theta, reach, g.p0, phi, reach).value_or(g.p0);
  g.x2 = DimCrossConstructionLines(location, theta, reach, g.p1, phi, reach).value_or(g.p1);
  g.length = DimDistance(g.x1, g.x2);
  g.angle = std::atan2(g.x2.y - g.x1.y, g.x2.x - g.x1.x);
}

double annotation::LinearDimTextLength(LinearDimGeometry& g, const LinearDimStyleValues& style, double width,
                                       double height) {
  if (IsTextOverExtensionLine(style.horizontalPosition)) return 0.0;
  const VessaPoint centre = g.textPlacedByUser ? g.textPosition : DimMid(g.x1, g.x2);
  const double scaledGap = style.textGap * style.overallScale;
  const DimBox box = MakeDimTextBox(centre, width, height, scaledGap, g.textAngle);
  g.b1 = g.b2 = {0.0, 0.0};
  const auto hits = DimSegmentBoxCrossings(g.x1, g.x2, box);
  if (hits.size() == 2) {
    if (style.verticalPosition == 0) {
      const bool secondNearer = DimDistance(g.x1, hits[1]) <= DimDistance(g.x1, hits[0]);
      g.b1 = secondNearer ? hits[1] : hits[0];
      g.b2 = secondNearer ? hits[0] : hits[1];
    }
    return DimDistance(hits[0], hits[1]);
  }
  if (DimBoxContains(box, g.x1) || DimBoxContains(box, g.x2)) return width + 2.0 * scaledGap;
  return 0.0;
}

DimFit annotation::LinearDimFit(int fitMode, double textLength, double arrowRoom, double length) {
  DimFit fit{true, true};
  const bool tight = textLength + arrowRoom > length;
  if (!tight) return fit;
  switch (fitMode) {
    case 0:
      // Whichever of text and arrowheads is larger keeps the inside when it alone fits.
      if (textLength > arrowRoom) {
        if (textLength < length) {
          fit.arrowsInside = false;
        } else if (arrowRoom < length) {
          fit.textInside = false;
        } else {
          fit = {false, false};
        }
      } else if (arrowRoom < length) {
        fit.textInside = false;
      } else if (textLength < length) {
        fit.arrowsInside = false;
      } else {
        fit = {false, false};
      }
      break;
    case 1:
      fit.arrowsInside = false;
      fit.textInside = textLength <= length;
      break;
    case 2:
      fit.textInside = false;
      fit.arrowsInside = arrowRoom <= length;
      break;
    case 3:
      fit = {false, false};
      break;
    case 4:
      fit.arrowsInside = false;
      break;
    default:
      break;
  }
  return fit;
}

void annotation::LayoutLinearDim(LinearDimGeometry& g, const LinearDimStyleValues& style, double width, double height,
                                 double hitTolerance) {
  if (!g.textAngleFixed && !g.textPlacedByUser) {
    if (IsTextOverExtensionLine(style.horizontalPosition)) {
      g.textAngle = g.angle + kDimHalfPi;
    } else {
      g.textAngle = style.alignment == 0 ? 0.0 : g.angle;
    }
  }
  g.textAngle = DimWrapIntoRange(g.textAngle, kLowestTextAngle, kDimHalfPi);
  const double arrowRoom = kArrowRoomInArrowSizes * style.arrowSize * style.overallScale;
  double textLength = LinearDimTextLength(g, style, width, height);
  if (IsTextAboveAlignedLine(style)) textLength = 0.0;  // text above an aligned line takes no room on it
  DimFit fit{true, true};
  if (g.textPlacedByUser) {
    fit.arrowsInside = textLength + arrowRoom <= g.length;
  } else {
    fit = LinearDimFit(style.fitMode, textLength, arrowRoom, g.length);
    if (fit.textInside) {
      PlaceTextInside(g, style, width, height, textLength, arrowRoom);
    } else {
      PlaceTextOutside(g, style, width, height, textLength, arrowRoom, fit.arrowsInside);
    }
  }
  if (!fit.arrowsInside) {
    if (style.suppressOutsideArrowheads) {
      g.b1 = g.x1;
      g.b2 = g.x2;
    } else {
      const double stub = kOutsideStubInArrowSizes * style.arrowSize * style.overallScale;
      const VessaPoint dir = Direction(g.angle);
      g.b1 = DimAt(g.x1, dir, -stub);
      g.b2 = DimAt(g.x2, dir, stub);
    }
  }
  if (IsTextAboveAlignedLine(style)) g.b1 = g.b2 = {0.0, 0.0};
  PlaceTextLeader(g, style, width, height, hitTolerance);
}

std::vector<DimSegment> annotation::LinearDimLineSegments(const LinearDimGeometry& g,
                                                          const LinearDimStyleValues& style) {
  std::vector<DimSegment> out;
  const VessaPoint dir = Direction(g.angle);
  const double e = style.overallScale * style.dimLineExtension;
  const bool tick1 = e > 0.0 && IsTickArrowheadKind(style.arrowhead1);
  const bool tick2 = e > 0.0 && IsTickArrowheadKind(style.arrowhead2);
  if (IsLineWhole(g)) {
    // A whole line stops short of tick marks; the two parts of a broken one run past them.
    out.push_back({tick1 ? DimAt(g.x1, dir, e) : g.x1, tick2 ? DimAt(g.x2, dir, -e) : g.x2});
  } else {
    const VessaPoint a = tick1 ? DimAt(g.x1, dir, -e) : g.x1;
    const VessaPoint b = tick2 ? DimAt(g.x2, dir, e) : g.x2;
    // A part that ends where it starts (suppressed outside arrowheads leave B at X) draws nothing.
    if (!style.suppressDimLine1 && DimManhattan(g.b1, a) > kDimZero) out.push_back({g.b1, a});
    if (!style.suppressDimLine2 && DimManhattan(g.b2, b) > kDimZero) out.push_back({g.b2, b});
  }
  if (DimManhattan(g.l1, g.l2) > kDimZero) out.push_back({g.l1, g.l2});
  return out;
}

std::array<std::optional<DimSegment>, 2> annotation::LinearDimExtensionSegments(const LinearDimGeometry& g,
                                                                                const LinearDimStyleValues& style) {
  std::array<std::optional<DimSegment>, 2> out;
  const double sc = style.overallScale;
  const VessaPoint origins[2] = {g.p0, g.p1};
  const VessaPoint tips[2] = {g.x1, g.x2};
  const bool suppressed[2] = {style.suppressExtLine1, style.suppressExtLine2};
  for (int i = 0; i < 2; ++i) {
    if (suppressed[i]) continue;
    const VessaPoint u = DimUnit(origins[i], tips[i]);
    const VessaPoint end = style.extensionBeyond > 0.0 ? DimAt(tips[i], u, style.extensionBeyond * sc) : tips[i];
    VessaPoint start = origins[i];
    if (style.fixedExtension) {
      start = DimAt(tips[i], u, -style.fixedExtensionLength * sc);
    } else if (style.extensionOffset > 0.0) {
      start = DimAt(origins[i], u, style.extensionOffset * sc);
    }
    out[i] = DimSegment{start, end};
  }
  return out;
}

std::array<std::optional<DimArrowheadPlace>, 2> annotation::LinearDimArrowheads(const LinearDimGeometry& g,
                                                                                const LinearDimStyleValues& style) {
  std::array<std::optional<DimArrowheadPlace>, 2> out;
  // Outside arrowheads that the style suppresses leave the line broken at the tips (B1 = X1). A
  // whole line (B1 = B2, both at the origin) is never that case, or a line whose X1 lies at the
  // origin would lose its arrowheads.
  const bool broken = DimManhattan(g.b1, g.b2) >= kDimZero;
  if (style.suppressOutsideArrowheads && broken && DimManhattan(g.b1, g.x1) <= kDimZero) return out;
  const VessaPoint q1 = broken ? g.b1 : g.x2;
  const VessaPoint q2 = broken ? g.b2 : g.x1;
  if (!style.suppressDimLine1) {
    out[0] = DimArrowheadPlace{style.arrowhead1, g.x1, std::atan2(g.x1.y - q1.y, g.x1.x - q1.x)};
  }
  if (!style.suppressDimLine2) {
    out[1] = DimArrowheadPlace{style.arrowhead2, g.x2, std::atan2(g.x2.y - q2.y, g.x2.x - q2.x)};
  }
  return out;
}
