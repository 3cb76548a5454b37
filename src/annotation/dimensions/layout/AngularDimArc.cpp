// Angular dimension definition: exchanging and reversing the lines, the derived points, the
// choice of the measured angle by pie slices about the vertex, keeping that angle through later
// edits, and the element's own curve (extension segments and the arc).
#include <algorithm>
#include <cmath>

#include "annotation/dimensions/layout/AngularDimLayout.h"
#include "kernel/construction/Construct.h"
#include "kernel/evaluation/Evaluate.h"

using namespace annotation;

namespace {

// Pie slices are tested at twice the arc radius, so the picked point never lies on their rim.
constexpr double kSliceRadiusFactor = 2.0;
constexpr double kThird = 1.0 / 3.0;

// Directions of line 1 and of line 2, the second in [first, first + 2 pi).
std::array<double, 2> LineAngles(const AngularDimGeometry& g) {
  const double a1 = AngularDimDirection(g.line1a, g.line1b);
  return {a1, AngularDimWrapFrom(AngularDimDirection(g.line2a, g.line2b), a1)};
}

// The crossing of the two unbounded lines; none when they are parallel (or a line has no length).
std::optional<VessaPoint> LinesCrossing(const AngularDimGeometry& g) {
  const VessaPoint d1{g.line1b.x - g.line1a.x, g.line1b.y - g.line1a.y};
  const VessaPoint d2{g.line2b.x - g.line2a.x, g.line2b.y - g.line2a.y};
  const double l1 = std::hypot(d1.x, d1.y), l2 = std::hypot(d2.x, d2.y);
  if (l1 <= kDimZero || l2 <= kDimZero) return std::nullopt;
  const double cross = d1.x * d2.y - d1.y * d2.x;
  if (std::fabs(cross) / (l1 * l2) <= kDimZero) return std::nullopt;
  const double t = ((g.line2a.x - g.line1a.x) * d2.y - (g.line2a.y - g.line1a.y) * d2.x) / cross;
  return VessaPoint{g.line1a.x + t * d1.x, g.line1a.y + t * d1.y};
}

// The end of segment a-b for a point derived on its line: the point itself when it lies on the
// segment, else the nearer end (b on a tie).
VessaPoint OnOrNearerEnd(const VessaPoint& p, const VessaPoint& a, const VessaPoint& b) {
  const double da = DimDistance(p, a), db = DimDistance(p, b);
  if (da + db - DimDistance(a, b) < kDimZero) return p;
  return da < db ? a : b;
}

// Two lines: the quarter of the plane that holds pick, turned into the measured angle.
void ChooseTwoLineAngle(AngularDimGeometry& g, const VessaPoint& pick, double sliceRadius) {
  const auto [a1, a2] = LineAngles(g);
  const double sweep = a2 - a1;
  if (AngularDimSliceContains(g.centre, sliceRadius, a1, sweep, pick)) return;
  if (AngularDimSliceContains(g.centre, sliceRadius, a1 + kDimPi, sweep - kDimPi, pick)) {
    ReverseAngularDimLine(g, 1);
    SwapAngularDimLines(g);
  } else if (AngularDimSliceContains(g.centre, sliceRadius, a1 + kDimPi, sweep, pick)) {
    ReverseAngularDimLine(g, 1);
    ReverseAngularDimLine(g, 2);
  } else if (AngularDimSliceContains(g.centre, sliceRadius, a1, sweep - kDimPi, pick)) {
    ReverseAngularDimLine(g, 2);
    SwapAngularDimLines(g);
  }
}

}  // namespace

double annotation::AngularDimWrapFrom(double value, double low) {
  double v = std::fmod(value - low, kDimTwoPi);
  if (v < 0) v += kDimTwoPi;
  if (v >= kDimTwoPi) v = 0;  // a value a hair below the top rounds up to it
  return low + v;
}

double annotation::AngularDimDirection(const VessaPoint& from, const VessaPoint& to) {
  return std::atan2(to.y - from.y, to.x - from.x);
}

void SwapAngularDimLines(AngularDimGeometry& g) {
  std::swap(g.line1a, g.line2a);
  std::swap(g.line1b, g.line2b);
  std::swap(g.words[0], g.words[1]);
  std::swap(g.words[2], g.words[3]);
  std::swap(g.line1Reversed, g.line2Reversed);
  g.linesSwapped = g.linesSwapped == 1 ? 0 : 1;
}

void ReverseAngularDimLine(AngularDimGeometry& g, int line) {
  if (line == 1) {
    std::swap(g.line1a, g.line1b);
    g.line1Reversed = g.line1Reversed == 1 ? 0 : 1;
  } else if (line == 2) {
    std::swap(g.line2a, g.line2b);
    g.line2Reversed = g.line2Reversed == 1 ? 0 : 1;
  }
}

VessaPoint annotation::AngularDimArcPoint(const AngularDimGeometry& g, double angle) {
  return {g.centre.x + g.radius * std::cos(angle), g.centre.y + g.radius * std::sin(angle)};
}

VessaPoint annotation::AngularDimArcStart(const AngularDimGeometry& g) { return AngularDimArcPoint(g, g.startAngle); }

VessaPoint annotation::AngularDimArcEnd(const AngularDimGeometry& g) { return AngularDimArcPoint(g, g.endAngle); }

VessaPoint annotation::AngularDimArcGrip(const AngularDimGeometry& g) {
  return AngularDimArcPoint(g, g.startAngle + (g.endAngle - g.startAngle) * kThird);
}

VessaPoint annotation::AngularDimExtPoint1(const AngularDimGeometry& g) {
  if (g.kind != kAngularDimTwoLines) return g.line1b;
  return OnOrNearerEnd(AngularDimArcStart(g), g.line1a, g.line1b);
}

VessaPoint annotation::AngularDimExtPoint2(const AngularDimGeometry& g) {
  if (g.kind != kAngularDimTwoLines) return g.line2b;
  return OnOrNearerEnd(AngularDimArcEnd(g), g.line2a, g.line2b);
}

bool annotation::AngularDimSliceContains(const VessaPoint& centre, double radius, double start, double sweep,
                                         const VessaPoint& p) {
  const double d = DimDistance(centre, p);
  if (d <= kDimZero || d > radius) return false;
  if (sweep < 0) {
    start += sweep;
    sweep = -sweep;
  }
  const double along = AngularDimWrapFrom(AngularDimDirection(centre, p), start) - start;
  // An edge counts from either side: a point on the start ray wraps to just below 2 pi.
  return along <= sweep + kDimZero || along >= kDimTwoPi - kDimZero;
}

void annotation::SetAngularDimArc(AngularDimGeometry& g, const LinearDimStyleValues& style, const VessaPoint& pick,
                                  bool reflex) {
  g.words = {};
  if (style.userPlacedText) {
    g.textPlaced = 1;
    g.textPosition = pick;
  }
  if (g.kind == kAngularDimVertex || g.kind == kAngularDimVertexToo) {
    g.centre = g.line1a;
  } else if (g.kind == kAngularDimTwoLines) {
    if (const auto crossing = LinesCrossing(g)) {
      g.centre = *crossing;
    } else if (std::fabs(g.centre.x) + std::fabs(g.centre.y) < kDimZero) {
      g.centre = DimMid(g.line1a, g.line2a);  // parallel lines: a centre between them
    }
  }
  g.radius = DimDistance(g.centre, pick);
  if (g.kind == kAngularDimTwoLines) {
    // Both lines point away from the vertex and the first angle is at most half a turn.
    if (DimDistance(g.line1a, g.centre) > DimDistance(g.line1b, g.centre)) ReverseAngularDimLine(g, 1);
    if (DimDistance(g.line2a, g.centre) > DimDistance(g.line2b, g.centre)) ReverseAngularDimLine(g, 2);
    const auto [a1, a2] = LineAngles(g);
    if (a2 - a1 > kDimPi) SwapAngularDimLines(g);
  }
  const double sliceRadius = kSliceRadiusFactor * g.radius;
  if (g.kind == kAngularDimVertex || g.kind == kAngularDimVertexToo) {
    const auto [a1, a2] = LineAngles(g);
    if (!AngularDimSliceContains(g.centre, sliceRadius, a1, a2 - a1, pick)) SwapAngularDimLines(g);
  } else if (g.kind == kAngularDimTwoLines) {
    ChooseTwoLineAngle(g, pick, sliceRadius);
    if (reflex) SwapAngularDimLines(g);
  }
  AngularDimAngles(g);
}

void annotation::AngularDimAngles(AngularDimGeometry& g) {
  const auto [a1, a2] = LineAngles(g);
  g.startAngle = a1;
  g.endAngle = a2;
}

AngularDimKeep annotation::AngularDimKeepAngle(const AngularDimGeometry& g, double radius) {
  AngularDimGeometry at = g;
  at.radius = radius;
  const VessaPoint grip = AngularDimArcGrip(at);
  const double sweep = g.endAngle - g.startAngle;
  if (g.kind != kAngularDimTwoLines || sweep <= kDimPi) return {grip, grip, false};
  // A reflex angle between two lines is the reflex of the quarter it leaves open.
  return {AngularDimArcPoint(at, g.endAngle + (kDimTwoPi - sweep) / 2), grip, true};
}

void annotation::ApplyAngularDimKeep(AngularDimGeometry& g, const LinearDimStyleValues& style,
                                     const AngularDimKeep& keep) {
  SetAngularDimArc(g, style, keep.pick, keep.reflex);
  if (keep.reflex && style.userPlacedText) g.textPosition = keep.grip;
}

VessaCurvePtr annotation::AngularDimPath(const AngularDimGeometry& g) {
  const VessaPoint e1 = AngularDimExtPoint1(g), e2 = AngularDimExtPoint2(g);
  const VessaPoint s = AngularDimArcStart(g), e = AngularDimArcEnd(g);
  const bool lead = DimManhattan(e1, s) > kDimZero, trail = DimManhattan(e2, e) > kDimZero;
  VessaCurve* path = VessaCurveNewPathAtPoint(lead ? e1 : s);
  if (!path) return nullptr;
  auto grow = [&path](VessaCurve* grown) {
    if (grown) path = grown;
  };
  if (lead) grow(VessaCurvePathLineTo(path, s));
  const double sweep = g.endAngle - g.startAngle;
  if (sweep > kDimZero) grow(VessaCurvePathArcTo(path, AngularDimArcPoint(g, g.startAngle + sweep / 2), e));
  if (trail) grow(VessaCurvePathLineTo(path, e2));
  VessaCurveUpdateExtents(path);
  return VessaCurvePtr(path);
}
