// The CAM view's contour commands on one element: a new start point on a contour and the reversal
// of its direction. The start point and direction carry over to the paths generated from it.
#include <cmath>
#include <numbers>

#include "cam/machining/MachiningElementOps.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/PerTypeTable.h"
#include "drawing/payloads/regions/RegionData.h"
#include "drawing/values/ModelTolerances.h"
#include "drawing/values/Segment.h"
#include "editing/polylines/PolylineReverse.h"
#include "kernel/construction/Construct.h"
#include "kernel/evaluation/Evaluate.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The element (and its curve) holding the contour a command works on.
struct Contour {
  CCadElement* owner = nullptr;
  VessaCurve* curve = nullptr;
};

// A circle becomes a closed polyline of two half arcs: from angle 0 counter-clockwise through pi
// and back to the start. Its id, attributes and machining attributes stay.
bool CircleToTwoArcs(CCadElement& e) {
  VessaPoint c{0, 0};
  double r = 0;
  if (!VessaCurveGetArcData(e.GetCurve(1), &c, &r, nullptr, nullptr, nullptr)) return false;
  const VessaPoint start{c.x + r, c.y};
  VessaCurvePtr path(VessaCurveNewPathAtPoint(start));
  if (!path || !VessaCurvePathArcTo(path.get(), {c.x, c.y + r}, {c.x - r, c.y}) ||
      !VessaCurvePathArcTo(path.get(), {c.x, c.y - r}, start))
    return false;
  VessaCurveUpdateExtents(path.get());
  e.SetCurve(std::move(path), kTypePolyline);
  return true;
}

// Where the contour commands find the contour of an element.
enum class ContourKind { kNone, kLine, kCircle, kOwnPath, kNearestLoop };

constexpr drawing::PerTypeTable<ContourKind> kContourKinds{{
    {{kTypeLine}, ContourKind::kLine},
    {{kTypeCircle}, ContourKind::kCircle},
    {{kTypeArc, kTypePolyline}, ContourKind::kOwnPath},
    {{kTypeRegion}, ContourKind::kNearestLoop},
    {{kTypeConstructionLine, kTypeRay, kTypeSpline, kTypeEllipse, kTypeEllipticalArc, kTypePoint, kTypeSmartShape,
      kTypeText, kTypeCurveText, kTypeRichText, kTypeRasterImage, kTypeBlockRef, kTypeAttribute, kTypeXRef,
      kTypePrintArea},
     ContourKind::kNone},
    {drawing::kDimensionTypes, ContourKind::kNone},
}};

// The contour of the element nearest to point; lines are handled by the callers. False for types
// without one (or a circle whose data cannot be read).
bool FindContour(CCadElement& e, const CPunto2D& point, Contour& out) {
  switch (kContourKinds[e.GetType()]) {
    case ContourKind::kNone:
    case ContourKind::kLine:
      return false;
    case ContourKind::kCircle:
      if (!CircleToTwoArcs(e)) return false;
      [[fallthrough]];
    case ContourKind::kOwnPath:
      out = {&e, e.GetCurve(1)};
      return out.curve != nullptr;
    case ContourKind::kNearestLoop: {
      const int loop = e.FindNearestLoop(point.x, point.y);
      CCadElement* owner = loop < 0 ? &e : e.GetHole(loop);
      if (!owner) return false;
      out = {owner, owner->GetCurve(1)};
      return out.curve != nullptr;
    }
  }
  return false;
}

// The fraction by angle at which p lies on the arc segment, clamped to [0, 1].
double ArcFraction(const CSegmento& s, const VessaPoint& p) {
  double phi = std::fmod(std::atan2(p.y - s.centre.y, p.x - s.centre.x) - s.startAngle, kTwoPi);
  if (s.sweep >= 0 && phi < 0) phi += kTwoPi;
  if (s.sweep < 0 && phi > 0) phi -= kTwoPi;
  const double f = s.sweep != 0 ? phi / s.sweep : 0.0;
  return f < 0 ? 0 : (f > 1 ? 1 : f);
}

// Appends the piece of segment s from the angle fraction f0 (or point from) to f1 (or point to);
// pieces shorter than kShortestContourPiece are left out.
void AppendPiece(VessaCurve* path, const CSegmento& s, const VessaPoint& from, const VessaPoint& to, double f0,
                 double f1) {
  if (!s.IsArc()) {
    if (std::hypot(to.x - from.x, to.y - from.y) >= kShortestContourPiece) VessaCurvePathLineTo(path, to);
    return;
  }
  const double sweep = (f1 - f0) * s.sweep;
  if (std::fabs(sweep) * s.radius < kShortestContourPiece) return;
  const double mid = s.startAngle + (f0 + f1) / 2 * s.sweep;
  VessaCurvePathArcTo(path, {s.centre.x + s.radius * std::cos(mid), s.centre.y + s.radius * std::sin(mid)}, to);
}

// The closed path rebuilt to start at its point nearest to point; null when it needs no change.
// ok false when the nearest point cannot be found.
VessaCurvePtr RestartClosedPath(CCadElement& owner, VessaCurve* curve, const CPunto2D& point, bool& ok) {
  ok = false;
  VessaParam at = curve->start;
  VessaPoint foot;
  CElencoSegmenti segments;
  if (!VessaCurveProject(curve, {point.x, point.y}, &at, foot) || !owner.GetSegments(segments, false, curve) ||
      segments.GetSize() == 0)
    return nullptr;
  ok = true;
  const CSegmento& first = *segments.GetAt(0);
  if (std::hypot(first.start.x - point.x, first.start.y - point.y) < GetModelTolerance()) return nullptr;
  const int n = segments.GetSize();
  const int k = at.segment < 0 ? 0 : (at.segment >= n ? n - 1 : at.segment);
  const CSegmento& cut = *segments.GetAt(k);
  const double f = cut.IsArc() ? ArcFraction(cut, foot) : 0.0;
  VessaCurvePtr path(VessaCurveNewPathAtPoint(foot));
  if (!path) {
    ok = false;
    return nullptr;
  }
  AppendPiece(path.get(), cut, foot, cut.end, f, 1.0);
  for (int i = 1; i < n; ++i) {
    const CSegmento& s = *segments.GetAt((k + i) % n);
    AppendPiece(path.get(), s, s.start, s.end, 0.0, 1.0);
  }
  AppendPiece(path.get(), cut, cut.start, foot, 0.0, f);
  VessaCurveUpdateExtents(path.get());
  return path;
}

// Puts a rebuilt contour in place of the old one: the element's own curve, or a region's loop.
void ReplaceContour(CCadElement& element, const Contour& contour, VessaCurvePtr path) {
  contour.owner->SetCurve(std::move(path), -1);
  if (contour.owner != &element) element.InvalidateCaches();
}

// After a reversal in place: the owner (and a region holding the loop) forget their caches.
void Reversed(CCadElement& element, const Contour& contour) {
  contour.owner->SetModifiedFlag(true);
  contour.owner->InvalidateCaches();
  if (contour.owner != &element) element.InvalidateCaches();
}

}  // namespace

namespace cam {

int MoveStartPoint(CCadElement& element, const CPunto2D& point) {
  int result = 0;
  Contour contour;
  if (kContourKinds[element.GetType()] == ContourKind::kLine) {
    result = ReverseElement(element) ? 1 : 0;
  } else if (FindContour(element, point, contour)) {
    if (!VessaCurveIsClosed(contour.curve)) {
      result = Reverse(*contour.owner, contour.curve) ? 1 : 0;
      if (result) Reversed(element, contour);
    } else {
      bool ok = false;
      VessaCurvePtr path = RestartClosedPath(*contour.owner, contour.curve, point, ok);
      if (path) ReplaceContour(element, contour, std::move(path));
      result = ok ? 1 : 0;
    }
  }
  ClearWorkPoints(element);
  return result;
}

int InvertRotation(CCadElement& element, const CPunto2D& point) {
  int result = 0;
  Contour contour;
  if (kContourKinds[element.GetType()] == ContourKind::kLine) {
    result = ReverseElement(element) ? 1 : 0;
  } else if (FindContour(element, point, contour) && Reverse(*contour.owner, contour.curve)) {
    Reversed(element, contour);
    result = 1;
  }
  ClearWorkPoints(element);
  return result;
}

}  // namespace cam
