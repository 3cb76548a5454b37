// Read-only geometric questions asked of an element: extents, closedness, end points and
// tangents, points at a parameter, projection, the segments and vertices of a path, key points.
// They work on the mode-0 curve (what is drawn and picked) unless a curve is passed in.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "drawing/element/CadElement.h"
#include "drawing/element/ElementTypeTable.h"
#include "drawing/element/PathHelpers.h"
#include "drawing/values/ModelTolerances.h"
#include "drawing/values/Rettangolo.h"
#include "drawing/values/Segment.h"
#include "kernel/construction/Construct.h"
#include "kernel/evaluation/Evaluate.h"

namespace {

constexpr double kHalfTurn = std::numbers::pi;

// The box of the ellipse about centre with semi-axis a at angle phi and b across it, between the
// parameters start and end (start <= end): the ends and every parameter between them where x or
// y turns back.
VessaBox EllipseBox(const VessaPoint& centre, double a, double b, double phi, double start, double end) {
  const double cf = std::cos(phi), sf = std::sin(phi);
  const auto at = [&](double u) {
    const double x = a * std::cos(u), y = b * std::sin(u);
    return VessaPoint{centre.x + x * cf - y * sf, centre.y + x * sf + y * cf};
  };
  VessaBox box{};
  const auto grow = [&box](const VessaPoint& p) {
    box.minX = std::min(box.minX, p.x), box.maxX = std::max(box.maxX, p.x);
    box.minY = std::min(box.minY, p.y), box.maxY = std::max(box.maxY, p.y);
  };
  const VessaPoint first = at(start);
  box = {first.x, first.y, first.x, first.y};
  grow(at(end));
  const double turnsX = std::atan2(-b * sf, a * cf), turnsY = std::atan2(b * cf, a * sf);
  for (double u : {turnsX, turnsX + kHalfTurn, turnsY, turnsY + kHalfTurn}) {
    // The same point at its first parameter from start on.
    u = start + std::fmod(std::fmod(u - start, 2 * kHalfTurn) + 2 * kHalfTurn, 2 * kHalfTurn);
    if (u <= end) grow(at(u));
  }
  return box;
}

}  // namespace

CRettangolo CCadElement::GetExtents() {
  CRettangolo r;
  const VessaCurve* c = GetCurve(0);
  if (!c || IsInfiniteLine()) return r;  // an infinite line has no extents of its own
  VessaBox box = c->extents;
  VessaPoint centre;
  double a = 0, b = 0, phi = 0;
  const bool elliptical = type == kTypeEllipse || type == kTypeEllipticalArc;
  if (elliptical && VessaCurveGetEllipseData(curve.get(), centre, a, b, phi)) {
    // The display polyline's chords cut inside the curve: the box comes from the curve itself.
    const CEllipticalArcData* arc = type == kTypeEllipticalArc ? GetEllipticalArcData() : nullptr;
    if (type == kTypeEllipse) box = EllipseBox(centre, a, b, phi, 0.0, 2 * kHalfTurn);
    if (arc) box = EllipseBox(centre, a, b, phi, arc->start, arc->end);
  }
  if (type == kTypeCurveText) {
    // The text payload (its style's height widens the box) is not part of this library yet.
  } else if (type == kTypeDimLeader || (IsDimensionType(type) && type <= kTypeDimRadial)) {
    if (DimensionPayload* dimension = GetDimensionData()) dimension->ExtendExtents(box);
  }
  r.left = box.minX;
  r.top = box.maxY;
  r.right = box.maxX;
  r.bottom = box.minY;
  return r;
}

double CCadElement::GetRelativeTolerance() {
  const CRettangolo r = GetExtents();
  const double t = GetModelTolerance();
  const double largest = std::max(r.Width(), r.Height());
  return t / (largest + t);
}

bool CCadElement::IsClosed() {
  const VessaCurve* c = GetCurve(0);
  if (!c) return false;
  switch (drawing::DescribeElementType(type).closure) {
    case drawing::TypeClosure::kOpen:
      return false;
    case drawing::TypeClosure::kClosed:
      return true;
    case drawing::TypeClosure::kSplineFlag:
      if (const CSplineData* spline = GetSplineData(); spline && spline->closed) return true;
      break;
    case drawing::TypeClosure::kByEnds:
      break;
  }
  // Arcs, polylines, elliptical arcs, regions, curve texts and open splines: the ends meet within
  // the model tolerance. Fewer than two segments (a lone arc) is the kernel's question.
  VessaPoint s, e;
  if (GetSegmentCount(c) >= 2 && GetCurveStartPoint(c, s) && GetCurveEndPoint(c, e)) {
    const double t = GetModelTolerance();
    return !(std::fabs(s.x - e.x) >= t || std::fabs(s.y - e.y) >= t);
  }
  return VessaCurveIsClosed(c);
}

bool CCadElement::GetEndPointXY(int which, double& x, double& y, const VessaCurve* source) {
  VessaPoint p;
  if (!GetEndPoint(which, p, source)) return false;
  x = p.x;
  y = p.y;
  return true;
}

bool CCadElement::GetEndPoint(int which, VessaPoint& point, const VessaCurve* source) {
  const VessaCurve* c = source ? source : GetCurve(0);
  if (!c) return false;
  return which == 0 ? GetCurveStartPoint(c, point) : GetCurveEndPoint(c, point);
}

bool CCadElement::GetEndTangent(int which, double& tx, double& ty, const VessaCurve* source) {
  const VessaCurve* c = source ? source : GetCurve(0);
  if (!c) return false;
  VessaPoint t;
  if (!(which == 0 ? VessaCurveStartTangent(c, t) : VessaCurveEndTangent(c, t))) return false;
  tx = t.x;
  ty = t.y;
  return true;
}

bool CCadElement::GetEndTangentAngle(int which, double& angle, const VessaCurve* source) {
  double tx = 0, ty = 0;
  if (!GetEndTangent(which, tx, ty, source)) {
    angle = 0;
    return false;
  }
  angle = std::atan2(ty, tx);
  return true;
}

bool CCadElement::PointAtParameter(double parameter, int segment, double& x, double& y, const VessaCurve* source) {
  const VessaCurve* c = source ? source : GetCurve(0);
  if (!c) return false;
  VessaParam position{parameter, segment};
  VessaPoint p;
  if (!VessaCurvePointAt(c, position, p)) return false;
  x = p.x;
  y = p.y;
  return true;
}

bool CCadElement::ProjectPoint(int& segment, double& parameter, const VessaPoint& point, VessaPoint* foot,
                               const VessaCurve* source) {
  const VessaCurve* c = source ? source : GetCurve(0);
  if (!c) return false;
  VessaParam position = c->start;
  VessaPoint nearest{point.x, point.y};
  const bool inside = VessaCurveProject(c, point, &position, nearest);
  segment = position.segment;
  parameter = position.t;
  if (foot) *foot = nearest;
  return inside;
}

int CCadElement::GetPolylineSegmentCount() {
  if ((type != kTypePolyline && type != kTypeRegion) || !curve) return 0;
  return GetSegmentCount(curve.get());
}

bool CCadElement::GetSegment(CSegmento& out, int index, bool withMiddle, const VessaCurve* source) {
  const VessaCurve* c = source ? source : GetCurve(0);
  if (!c) return false;
  CSegmento record;
  if (c->kind == kVessaLine) {
    if (index != 0) return false;  // a line is one segment
    if (!VessaCurveStartPoint(c, record.start) || !VessaCurveEndPoint(c, record.end)) return false;
  } else if (c->kind == kVessaPath) {
    if (index < 0 || index >= GetSegmentCount(c)) return false;
    bool isArc = false;
    if (!VessaCurveGetPathSegment(c, index, &isArc, &record.centre, &record.end, &record.radius, &record.startAngle,
                                  &record.sweep, &record.orientation)) {
      return false;
    }
    record.kind = isArc ? 1 : 0;
    const bool hasStart = index == 0 ? GetCurveStartPoint(c, record.start)
                                     : VessaCurveGetPathSegment(c, index - 1, nullptr, nullptr, &record.start, nullptr,
                                                                nullptr, nullptr, nullptr);
    if (!hasStart) return false;
  } else {
    return false;
  }
  if (withMiddle) record.ComputeMid();
  out = record;
  return true;
}

bool CCadElement::GetSegments(CElencoSegmenti& out, bool withMiddle, const VessaCurve* source) {
  out.RemoveAll();
  const VessaCurve* c = source ? source : GetCurve(0);
  if (!c || (c->kind != kVessaLine && c->kind != kVessaPath)) return false;
  const int count = c->kind == kVessaLine ? 1 : GetSegmentCount(c);
  for (int i = 0; i < count; ++i) {
    CSegmento segment;
    if (!GetSegment(segment, i, withMiddle, c)) break;
    out.Add(segment);
  }
  return true;
}

bool CCadElement::GetVertices(CPointList& out, const VessaCurve* source) {
  out.RemoveAll();
  const VessaCurve* c = source ? source : GetCurve(0);
  if (!c || c->kind != kVessaPath) return false;
  VessaPoint p;
  if (GetCurveStartPoint(c, p)) out.AddXY(p.x, p.y, 1);
  const int count = GetSegmentCount(c);
  for (int i = 0; i < count; ++i) {
    if (VessaCurveGetPathSegment(c, i, nullptr, nullptr, &p, nullptr, nullptr, nullptr, nullptr)) {
      out.AddXY(p.x, p.y, 1);
    }
  }
  return true;
}

bool CCadElement::FindNearestVertex(double x, double y, VessaPoint& point, int& index, const VessaCurve* source) {
  CPointList vertices;
  if (!GetVertices(vertices, source) || vertices.IsEmpty()) return false;
  double best = 0;
  int found = -1;
  for (int i = 0; i < vertices.GetSize(); ++i) {
    const double d = std::hypot(vertices[i]->x - x, vertices[i]->y - y);
    if (found < 0 || d < best) {  // strictly nearer: the earlier of equals wins
      best = d;
      found = i;
    }
  }
  point = VessaPoint{vertices[found]->x, vertices[found]->y};
  index = found;
  return true;
}

bool CCadElement::GetKeyPoints(CPointList& out) {
  VessaPoint p;
  switch (drawing::DescribeElementType(type).keyPoints) {
    case drawing::TypeKeyPoints::kDefiningPoints:
      // The defining points, not the far ends of the display line.
      if (curve && VessaCurveStartPoint(curve.get(), p)) out.AddXY(p.x, p.y, 1);
      if (curve && VessaCurveEndPoint(curve.get(), p)) out.AddXY(p.x, p.y, 1);
      break;
    case drawing::TypeKeyPoints::kCentre:
      if (curve && VessaCurveGetArcCentre(curve.get(), p)) out.AddXY(p.x, p.y, 1);
      break;
    case drawing::TypeKeyPoints::kFitPoints:
      if (const CSplineData* spline = GetSplineData()) {
        for (int i = 0; i < spline->points.GetSize(); ++i) {
          out.AddXYTag(spline->points[i]->x, spline->points[i]->y, spline->points[i]->tag);
        }
      }
      break;
    case drawing::TypeKeyPoints::kVertices:
    case drawing::TypeKeyPoints::kShownVertices: {
      // A region's holes join its boundary vertices once its payload is part of this library.
      const bool shown = drawing::DescribeElementType(type).keyPoints == drawing::TypeKeyPoints::kShownVertices;
      const VessaCurve* c = shown ? GetCurve(0) : curve.get();
      CPointList vertices;
      if (c && GetVertices(vertices, c)) out.AppendList(vertices, 1);  // keep what the list already holds
      break;
    }
  }
  return !out.IsEmpty();
}

namespace {

// True when two spline curves hold exactly the same numbers (kind, order, knots, control points,
// offset): then they were built from the same definition.
bool SameSplineBits(const VessaCurve* x, const VessaCurve* y) {
  if (!x || !y || x->kind != y->kind || !VessaKindIsSpline(x->kind)) return false;
  const VessaSpline* s = VessaCurveSpline(x);
  const VessaSpline* t = VessaCurveSpline(y);
  if (!s || !t || s->count != t->count || s->order != t->order || s->offset != t->offset) return false;
  const auto n = static_cast<std::size_t>(s->count);
  return std::equal(s->points, s->points + 3 * n, t->points) &&
         std::equal(s->knots, s->knots + n + static_cast<std::size_t>(s->order), t->knots);
}

}  // namespace

bool CCadElement::GetEllipseDefinition(VessaPoint& centre, double& a, double& b, double& rotation) const {
  if (!curve) return false;
  if (const ElementRare* rare = RareIfAny(); rare && rare->hasEllipse) {
    const EllipseDefinition& d = rare->ellipse;
    VessaCurvePtr rebuilt(VessaCurveNewEllipse(d.centre, d.a, d.b, d.rotation));
    if (SameSplineBits(rebuilt.get(), curve.get())) {
      centre = d.centre;
      a = d.a;
      b = d.b;
      rotation = d.rotation;
      return true;
    }
  }
  return VessaCurveGetEllipseData(curve.get(), centre, a, b, rotation);
}

namespace {

bool SameParam(const VessaParam& x, const VessaParam& y) { return x.t == y.t && x.segment == y.segment; }

}  // namespace

bool CCadElement::GetCircleDefinition(VessaPoint& centre, double& radius, double& start, double& sweep) const {
  const VessaCurve* c = curve.get();
  if (!c || c->kind != kVessaArc || !c->geometry) return false;
  if (side && side->hasCircle) {
    const CircleDefinition& d = side->circle;
    const VessaArc& now = *VessaCurveArc(c);
    if (now.start.x == d.builtStart.x && now.start.y == d.builtStart.y && now.bulge == d.builtBulge &&
        now.end.x == d.builtEnd.x && now.end.y == d.builtEnd.y && now.degenerate == side->circleDegenerate &&
        SameParam(c->start, {d.fromT, d.fromSegment}) && SameParam(c->end, {d.toT, d.toSegment})) {
      centre = d.centre;
      radius = d.radius;
      start = d.start;
      sweep = d.sweep;
      return true;
    }
  }
  return false;
}
