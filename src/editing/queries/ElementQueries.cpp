// Feet, tangents, points along and centres of one element, through the kernel's projection and
// evaluation. Distances along a path walk its segments, which are exact for lines and arcs.
#include "editing/queries/ElementQueries.h"

#include <cmath>

#include "drawing/element/CadElement.h"
#include "drawing/element/PerTypeTable.h"
#include "drawing/values/ModelTolerances.h"
#include "drawing/values/Segment.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/evaluation/HitTest.h"

namespace {

// Control points a smart shape's centre is read from: x between corners 0 and 1, y between 0 and 3.
constexpr int kSmartShapeCorners = 4;

const VessaCurve* QueryCurve(CCadElement& element, const VessaCurve* curve) {
  return curve ? curve : element.GetCurve(0);
}

// Serves both ends of a path for PointAtDistance. The outputs are written only after the kernel
// call succeeds, so a failed call leaves the caller's values as they were.
bool EndPointAndAngle(const VessaCurve* c, bool atStart, double& x, double& y, double& angle) {
  VessaPoint p, tangent;
  const bool ok = atStart ? VessaCurveStartPointTangent(c, p, tangent) : VessaCurveEndPointTangent(c, p, tangent);
  if (!ok) return false;
  x = p.x;
  y = p.y;
  angle = std::atan2(tangent.y, tangent.x);
  return true;
}

// Control points (0,0), (10,0) and (0,4) at indices 0, 1 and 3 give the centre (5,2). Point 2
// takes no part, but the size check still asks for all four, which keeps index 3 in range.
bool SmartShapeCentre(const CCadElement& element, VessaPoint& centre) {
  const CSmartShapeData* shape = element.GetSmartShapeData();
  if (!shape || shape->points.GetSize() < kSmartShapeCorners) return false;
  const CPunto2D& p0 = *shape->points[0];
  centre = {(p0.x + shape->points[1]->x) / 2.0, (p0.y + shape->points[3]->y) / 2.0};
  return true;
}

}  // namespace

bool NearestPointParamAndAngle(CCadElement& element, double x, double y, double& footX, double& footY, double& angle,
                               double& t, int& segment, const VessaCurve* curve) {
  const VessaCurve* c = QueryCurve(element, curve);
  if (!c) return false;
  VessaParam position = c->start;
  VessaPoint foot;
  if (!VessaCurveProject(c, {x, y}, &position, foot)) return false;
  VessaPoint point, tangent;
  // Point and tangent are both taken at the projected position, so the foot and its angle belong
  // to the same parameter. The outputs are written only once projection and evaluation have both
  // succeeded.
  if (!VessaCurvePointTangentAt(c, position, &point, &tangent)) return false;
  footX = point.x;
  footY = point.y;
  angle = std::atan2(tangent.y, tangent.x);
  t = position.t;
  segment = position.segment;
  return true;
}

bool NearestPointAndAngle(CCadElement& element, double x, double y, double& footX, double& footY, double& angle,
                          const VessaCurve* curve) {
  double t = 0;
  int segment = 0;
  return NearestPointParamAndAngle(element, x, y, footX, footY, angle, t, segment, curve);
}

bool PointAtPosition(CCadElement& element, CPunto2D& out, const VessaParam& position, const VessaCurve* curve) {
  const VessaCurve* c = QueryCurve(element, curve);
  if (!c) return false;
  // The kernel works on a local copy, so the caller's position stays unchanged.
  VessaParam at = position;
  VessaPoint p;
  if (!VessaCurvePointAt(c, at, p)) return false;
  out.x = p.x;
  out.y = p.y;
  return true;
}

// The distance is used up segment by segment: with segments of 3 and 4 and s = 5, the first leaves
// 2 to go and the point lies 2 along the second.
bool PointAtDistance(CCadElement& element, double s, double& x, double& y, double& angle, const VessaCurve* curve) {
  const VessaCurve* c = QueryCurve(element, curve);
  if (!c || c->kind != kVessaPath) return false;
  const double tolerance = GetModelTolerance();
  // Every s below the tolerance ends here, negative ones included, so the walk below starts with a
  // distance of at least the tolerance.
  if (s < tolerance) return EndPointAndAngle(c, true, x, y, angle);
  if (std::fabs(VessaCurveLength(c) - s) < tolerance) return EndPointAndAngle(c, false, x, y, angle);
  CElencoSegmenti segments;
  if (!element.GetSegments(segments, false, c)) return false;
  double toGo = s;
  for (int i = 0; i < segments.GetSize(); ++i) {
    const CSegmento& segment = *segments.GetAt(i);
    const double length = segment.GetLength();
    // The comparison is strict: a distance ending exactly on a joint passes on to the next segment
    // with nothing left to go.
    if (length > toGo) {
      double px = 0, py = 0;
      if (!segment.PointAtDistance(toGo, px, py)) return false;
      // The segment yields only a point; projecting it back onto c supplies the tangent angle.
      // Passing c keeps the projection on the curve that was walked, which may not be the
      // element's own.
      return NearestPointAndAngle(element, px, py, x, y, angle, c);
    }
    toGo -= length;
  }
  // Reached when the segments are used up before the distance is.
  return false;
}

namespace {

using CentreOf = bool (*)(CCadElement& element, int segment, VessaPoint& centre);

// A null entry marks a type without a centre. Only the arc and polyline entry uses the segment
// index; the others ignore it.
constexpr drawing::PerTypeTable<CentreOf> kCentres{{
    {{kTypeArc, kTypePolyline},
     [](CCadElement& e, int segment, VessaPoint& centre) {
       CSegmento record;
       if (!e.GetSegment(record, segment, false) || !record.IsArc()) return false;
       centre = record.centre;
       return true;
     }},
    {{kTypeCircle, kTypePoint},
     [](CCadElement& e, int, VessaPoint& centre) {
       return VessaCurveGetArcData(e.GetCurve(1), &centre, nullptr, nullptr, nullptr, nullptr);
     }},
    {{kTypeEllipse, kTypeEllipticalArc},
     [](CCadElement& e, int, VessaPoint& centre) {
       double a = 0, b = 0, rotation = 0;
       return e.GetEllipseDefinition(centre, a, b, rotation);
     }},
    {{kTypeSmartShape}, [](CCadElement& e, int, VessaPoint& centre) { return SmartShapeCentre(e, centre); }},
    {{kTypeLine, kTypeConstructionLine, kTypeRay, kTypeSpline, kTypeRegion, kTypeText, kTypeCurveText, kTypeRichText,
      kTypeRasterImage, kTypeBlockRef, kTypeAttribute, kTypeXRef, kTypePrintArea},
     nullptr},
    {drawing::kDimensionTypes, nullptr},
}};

}  // namespace

bool GetCentre(CCadElement& element, int segment, VessaPoint& centre) {
  const CentreOf centreOf = kCentres[element.GetType()];
  // The pointer is tested first, so a null entry gives false and is not called.
  return centreOf && centreOf(element, segment, centre);
}

void AnchorForPoint(CCadElement& element, int end, double x, double y, double& outX, double& outY) {
  // The picked point is the default answer that both early returns leave in place; only a pick off
  // the element goes on to an end point. Any end other than 0 counts as 1.
  outX = x;
  outY = y;
  if (element.IsInfiniteLine()) return;
  const VessaCurve* c = element.GetCurve(0);
  if (c && VessaCurveHitTest(c, {x, y}, GetModelTolerance(), nullptr, nullptr)) return;
  element.GetEndPointXY(end == 0 ? 0 : 1, outX, outY);
}

// p, the centre and a touching point form a right-angled triangle with the right angle at the
// touching point. For p (0,0), centre (5,0) and radius 3, d is 5, reach is 4 and the sine of the
// opening is 0.6, giving t1 (3.2, 2.4) and t2 (3.2, -2.4).
bool TangentPointsToCircle(const VessaPoint& p, const VessaPoint& centre, double radius, VessaPoint& t1,
                           VessaPoint& t2) {
  const double d = std::hypot(centre.x - p.x, centre.y - p.y);
  // Written as a negation so that a NaN distance or radius is refused too. For a radius of zero or
  // more it also keeps the asin argument below 1 and the square root's argument from being
  // negative.
  if (!(d > radius)) return false;
  const double opening = std::asin(radius / d);
  const double reach = std::sqrt(d * d - radius * radius);
  const double heading = std::atan2(centre.y - p.y, centre.x - p.x);
  t1 = {p.x + reach * std::cos(heading + opening), p.y + reach * std::sin(heading + opening)};
  t2 = {p.x + reach * std::cos(heading - opening), p.y + reach * std::sin(heading - opening)};
  return true;
}
