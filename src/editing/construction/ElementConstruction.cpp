// Construction of lines, points, polylines, rectangles and rounded corners. Each builder resets
// the element, makes the kernel curve and only then gives the element its type code, so a refused
// input leaves a plain type-0 element behind.
#include "editing/construction/ElementConstruction.h"

#include <array>
#include <cmath>
#include <variant>

#include "drawing/element/CadElement.h"
#include "drawing/values/ModelTolerances.h"
#include "drawing/values/Segment.h"
#include "kernel/Tolerance.h"
#include "kernel/construction/Construct.h"

namespace {

// The Point element a degenerate line becomes: a plain point (kind 0, no symbol) drawn at scale 5.
constexpr double kDegenerateLinePointScale = 5.0;
// A polyline started for interactive drawing has room for this many vertices before it grows.
constexpr int kStartPolylineCapacity = 10;

bool IsFinitePoint(const CPunto2D& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

VessaPoint ToVessa(const CPunto2D& p) { return VessaPoint{p.x, p.y}; }

// Installs a freshly built curve with its type code; a missing curve leaves the element reset.
int InstallCurve(CCadElement& element, VessaCurvePtr curve, std::int16_t typeCode) {
  if (!curve) return 0;
  return element.SetGeometry(typeCode, std::move(curve), std::monostate{}) ? 1 : 0;
}

}  // namespace

int SetLine(CCadElement& element, const CPunto2D& first, const CPunto2D& second, std::int16_t typeCode) {
  element.Reset(false, false);
  if (!IsFinitePoint(first) || !IsFinitePoint(second)) return 0;
  const double length = std::hypot(second.x - first.x, second.y - first.y);
  if (length < tolerance::kZeroLength) {
    PointArgs point;
    point.position = ToVessa(first);
    point.scale = kDegenerateLinePointScale;
    element.SetPoint(point);
    return 1;
  }
  return InstallCurve(element, VessaCurvePtr(VessaCurveNewLine(ToVessa(first), ToVessa(second))), typeCode);
}

int StartPolyline(CCadElement& element, double x, double y) {
  element.Reset(false, false);
  return InstallCurve(element, VessaCurvePtr(VessaCurveNewPathAt(VessaPoint{x, y}, kStartPolylineCapacity)),
                      kTypePolyline);
}

int StartPolylineReserve(CCadElement& element, double x, double y, int n) {
  element.Reset(false, false);
  if (n < 0) n = 0;
  return InstallCurve(element, VessaCurvePtr(VessaCurveNewPathAt(VessaPoint{x, y}, n + 1)), kTypePolyline);
}

int SetPolylineCurve(CCadElement& element, VessaCurvePtr path) {
  element.Reset(false, false);
  if (!path || path->kind != kVessaPath || !path->geometry) return 0;
  return InstallCurve(element, std::move(path), kTypePolyline);
}

int SetPolylineCurve(CCadElement& element, const VessaCurve* path) {
  element.Reset(false, false);
  if (!path || path->kind != kVessaPath || !path->geometry) return 0;
  return InstallCurve(element, CloneCurve(path), kTypePolyline);
}

int RemoveLastVertex(CCadElement& element) {
  VessaCurve* path = element.GetCurve();
  if (element.GetType() != kTypePolyline || !path || path->kind != kVessaPath) return 0;
  // The kernel keeps the end position and the box in step with the vertex count.
  if (!VessaCurvePathRemoveLast(path)) return 0;
  element.SetModifiedFlag(true);
  element.InvalidateCaches();
  return 1;
}

int SetRectangle(CCadElement& element, const CPunto2D& corner, double width, double height, double chamfer1,
                 double chamfer2) {
  element.Reset(false, false);
  const double tolerance = GetModelTolerance();
  const double x0 = corner.x, y0 = corner.y, w = width, h = height;
  // Written so that a NaN side or corner is refused as too small.
  if (!IsFinitePoint(corner) || !(std::fabs(w) >= tolerance) || !(std::fabs(h) >= tolerance) || !std::isfinite(w) ||
      !std::isfinite(h)) {
    return 0;
  }
  const double c1 = chamfer1, c2 = chamfer2;
  const bool chamfered = std::fabs(w) >= c1 + c2 && std::fabs(h) >= c1 + c2 && c1 >= tolerance && c2 >= tolerance;
  VessaCurvePtr path;
  if (!chamfered) {
    const std::array<VessaPoint, 5> v{{{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}, {x0, y0}}};
    path.reset(VessaCurveNewPathFromVertices(v.data(), static_cast<int>(v.size())));
  } else {
    const double sx = w >= 0 ? 1.0 : -1.0;
    const double sy = h >= 0 ? 1.0 : -1.0;
    // Every side starts c1 after its first corner and ends c2 before its second.
    const std::array<VessaPoint, 9> v{{{x0 + sx * c1, y0},
                                       {x0 + w - sx * c2, y0},
                                       {x0 + w, y0 + sy * c1},
                                       {x0 + w, y0 + h - sy * c2},
                                       {x0 + w - sx * c1, y0 + h},
                                       {x0 + sx * c2, y0 + h},
                                       {x0, y0 + h - sy * c1},
                                       {x0, y0 + sy * c2},
                                       {x0 + sx * c1, y0}}};
    path.reset(VessaCurveNewPathFromVertices(v.data(), static_cast<int>(v.size())));
  }
  return InstallCurve(element, std::move(path), kTypePolyline);
}

int SetCornerSpline(CCadElement& element, const CPunto2D& a, const CPunto2D& b, const CPunto2D& c, const CPunto2D& d,
                    double d1, double d2) {
  element.Reset(false, false);
  if (!IsFinitePoint(a) || !IsFinitePoint(b) || !IsFinitePoint(c) || !IsFinitePoint(d)) return 0;
  // A negative distance would put the rounding beyond the corner, on the far side of the lines.
  if (!(d1 >= 0.0) || !(d2 >= 0.0) || !std::isfinite(d1) || !std::isfinite(d2)) return 0;
  VessaPoint q = ToVessa(b);
  if (std::hypot(d.x - b.x, d.y - b.y) > GetModelTolerance()) {
    if (!IntersectLineSegments(ToVessa(a), ToVessa(b), ToVessa(c), ToVessa(d), q)) return 0;
  }
  const double toA = std::hypot(a.x - q.x, a.y - q.y);
  const double toC = std::hypot(c.x - q.x, c.y - q.y);
  // A side of no length has no direction to round along.
  if (toA < d1 || toC < d2 || toA < tolerance::kZeroLength || toC < tolerance::kZeroLength) return 0;
  const VessaPoint u{(a.x - q.x) / toA, (a.y - q.y) / toA};
  const VessaPoint v{(c.x - q.x) / toC, (c.y - q.y) / toC};
  CPointList fit;
  fit.AddXY(q.x + d1 * u.x, q.y + d1 * u.y, 1);
  fit.AddXY(q.x + d2 * v.x, q.y + d2 * v.y, 1);
  // The start tangent points into the corner, the end tangent out of it.
  const int built = element.SetSplineFitPointsTangents(&fit, VessaPoint{-2.0 * d1 * u.x, -2.0 * d1 * u.y},
                                                       VessaPoint{2.0 * d2 * v.x, 2.0 * d2 * v.y});
  if (!built) element.Reset(false, false);
  return built;
}
