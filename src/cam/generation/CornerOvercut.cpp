// Concave corner overcuts of offset contours.
#include "cam/generation/CornerOvercut.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/ModelTolerances.h"
#include "drawing/values/Segment.h"
#include "editing/construction/ElementConstruction.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * std::numbers::pi;

double Distance(const VessaPoint& a, const VessaPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// One outline of the region: its element, curve and segments.
struct Outline {
  CCadElement* owner = nullptr;
  CElencoSegmenti segments;
};

// The region corner candidate nearest p: the point, outline and segment.
struct Foot {
  VessaPoint point{0, 0};
  int outline = -1;
  int segment = -1;
  double distance = 0;
};

// The outline corner nearest p: the end point of a segment (the segment it ends is G). A corner
// is a vertex: the nearest point of the outline itself would lie on a side next to the corner.
bool NearestOnOutlines(std::vector<std::unique_ptr<Outline>>& outlines, const VessaPoint& p, Foot& out) {
  bool found = false;
  for (int i = 0; i < static_cast<int>(outlines.size()); ++i) {
    const CElencoSegmenti& segments = outlines[static_cast<std::size_t>(i)]->segments;
    for (int j = 0; j < segments.GetSize(); ++j) {
      const double d = Distance(segments.GetAt(j)->end, p);
      if (found && d >= out.distance) continue;
      found = true;
      out = Foot{segments.GetAt(j)->end, i, j, d};
    }
  }
  return found;
}

// Distance of point (on the segment) from the segment's start along it.
double DistanceAlong(const CSegmento& s, const VessaPoint& p) {
  if (!s.IsArc()) {
    const double length = s.GetLength();
    if (length <= 0) return 0;
    return ((p.x - s.start.x) * (s.end.x - s.start.x) + (p.y - s.start.y) * (s.end.y - s.start.y)) / length;
  }
  double phi = std::atan2(p.y - s.centre.y, p.x - s.centre.x) - s.startAngle;
  while (s.sweep >= 0 && phi < 0) phi += kTwoPi;
  while (s.sweep < 0 && phi > 0) phi -= kTwoPi;
  return std::fabs(phi) * s.radius;
}

bool PointAlong(const CSegmento& s, double d, VessaPoint& out) { return s.PointAtDistance(d, out.x, out.y) != 0; }

// The overcut point at vertex v between the contour segments before and after it, when the region
// has a corner there.
bool OvercutPoint(std::vector<std::unique_ptr<Outline>>& outlines, const CSegmento& before, const CSegmento& after,
                  double a, VessaPoint& overcut) {
  const double alpha = before.GetEndAngle(), beta = after.GetStartAngle();
  const double e = std::fmod(std::fabs(alpha - (beta + kPi)), kTwoPi);
  if (std::fabs(e - kPi) < kOvercutSmallestTurn) return false;
  const VessaPoint v = before.end;
  const double gamma = (alpha + beta + kPi) / 2;
  const VessaPoint p1{v.x + a * std::cos(gamma), v.y + a * std::sin(gamma)};
  const VessaPoint p2{v.x + a * std::cos(gamma + kPi), v.y + a * std::sin(gamma + kPi)};
  Foot f1, f2;
  const bool has1 = NearestOnOutlines(outlines, p1, f1), has2 = NearestOnOutlines(outlines, p2, f2);
  if (!has1 && !has2) return false;
  const Foot k = has1 && (!has2 || f1.distance < f2.distance) ? f1 : f2;
  const CElencoSegmenti& segments = outlines[static_cast<std::size_t>(k.outline)]->segments;
  const int n = segments.GetSize();
  if (n == 0) return false;
  const int g = k.segment < 0 || k.segment >= n ? n - 1 : k.segment;
  const CSegmento& sg = *segments.GetAt(g);
  const CSegmento& sh = *segments.GetAt((g + 1) % n);
  const double m = std::fabs(sg.GetEndAngle() - sh.GetStartAngle());
  if (m < kOvercutSmallestTurn || m > kTwoPi - kOvercutSmallestTurn) return false;
  const double q = Distance(k.point, v), reach = kOvercutSideReach * q;
  VessaPoint onG, onH;
  if (!PointAlong(sg, DistanceAlong(sg, k.point) - q, onG) || !PointAlong(sh, DistanceAlong(sh, k.point) + q, onH))
    return false;
  if (Distance(onG, v) > reach || Distance(onH, v) > reach || q <= 0) return false;
  overcut = VessaPoint{k.point.x + a * (v.x - k.point.x) / q, k.point.y + a * (v.y - k.point.y) / q};
  return true;
}

// The contour with its overcuts; false when it has none.
bool OvercutContour(std::vector<std::unique_ptr<Outline>>& outlines, CCadElement& contour, double a, double tol) {
  CElencoSegmenti segments;
  if (!contour.GetSegments(segments, false) || segments.GetSize() == 0) return false;
  CElencoSegmenti rebuilt;
  bool added = false;
  const int n = segments.GetSize();
  for (int j = 0; j < n; ++j) {
    const CSegmento& s = *segments.GetAt(j);
    rebuilt.Add(s);
    VessaPoint o;
    if (!OvercutPoint(outlines, s, *segments.GetAt((j + 1) % n), a, o) || Distance(o, s.end) < tol) continue;
    CSegmento out, back;
    out.start = s.end;
    out.end = o;
    back.start = o;
    back.end = s.end;
    rebuilt.Add(out);
    rebuilt.Add(back);
    added = true;
  }
  if (!added) return false;
  const VessaPoint start = segments.GetAt(0)->start;
  StartPolyline(contour, start.x, start.y);
  for (int j = 0; j < rebuilt.GetSize(); ++j) contour.AddSegment(*rebuilt.GetAt(j));
  contour.UpdateCurveExtents();
  return true;
}

}  // namespace

namespace cam {

void ApplyCornerOvercut(CCadElement& region, CVessaCurves& contours, double a, double tol) {
  std::vector<std::unique_ptr<Outline>> outlines;
  auto add = [&outlines](CCadElement* owner) {
    if (!owner) return;
    auto o = std::make_unique<Outline>();
    o->owner = owner;
    if (owner->GetSegments(o->segments, false, owner->GetCurve())) outlines.push_back(std::move(o));
  };
  add(&region);
  for (int h = 0; h < region.GetHoleCount(); ++h) add(region.GetHole(h));
  if (outlines.empty()) return;
  for (int i = 0; i < contours.GetSize(); ++i) OvercutContour(outlines, *contours.GetAt(i), a, tol);
}

}  // namespace cam
