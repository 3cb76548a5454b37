// Point, derivatives, tangent and curvature of any curve, switched on its kind, and the start,
// end and middle conveniences built on them. Arcs read parameters above 1 on the complementary
// arc; paths locate the outline and segment by the global numbering.
#include "kernel/evaluation/Evaluate.h"

#include <cmath>

#include "kernel/curves/Arc.h"
#include "kernel/curves/Corner.h"
#include "kernel/evaluation/EvaluateInternal.h"
#include "kernel/splines/Spline.h"

using namespace vessa_eval;

// Evaluates a curve by switching on its kind and passing the work to a helper here or to the arc,
// spline and corner routines. The start, end and middle functions choose a parameter from the
// curve's own range and go through the same switches. ArcPieceAt serves the arc cases: it turns t
// into a piece and a local parameter from 0 to 1, on the stored arc up to t = 1 and on its
// complement above. No state is kept between calls, but a position passed by reference may come
// back with a new segment hint.
VessaArcGeom vessa_eval::ArcPieceAt(const VessaArc& arc, double t, double& local) {
  const VessaArcGeom stored = VessaArcGeomOf(arc);
  if (t < 0.0) t = 0.0;
  if (t <= 1.0) {
    local = t;
    return stored;
  }
  VessaArcGeom rest;
  // An arc without a complement has nothing beyond t = 1, so larger parameters stay at its end.
  if (!VessaArcComplement(stored, rest)) {
    local = 1.0;
    return stored;
  }
  // t = 1.25 gives 0.25 on the complement. Anything above 2 is held at the complement's end, local
  // 1.
  local = std::fmin(t, 2.0) - 1.0;
  return rest;
}

namespace {

void Zero(VessaPoint* out, int from, int m) {
  // Does nothing when from is above m, so callers need not test for low orders.
  for (int i = from; i <= m; ++i) out[i] = VessaPoint{0.0, 0.0};
}

bool LineEvaluate(const VessaLine& l, double t, int m, VessaPoint* out) {
  if (m < 0) return false;
  // t is not clamped, so values outside 0..1 continue the line past its ends. The weighted form
  // gives exactly the stored end points at t = 0 and t = 1.
  out[0] = VessaPoint{(1.0 - t) * l.x0 + t * l.x1, (1.0 - t) * l.y0 + t * l.y1};
  if (m >= 1) out[1] = VessaPoint{l.x1 - l.x0, l.y1 - l.y0};
  Zero(out, 2, m);
  return true;
}

bool ArcEvaluate(const VessaArc& arc, double t, int m, VessaPoint* out) {
  if (m < 0) return false;
  // A zero-radius arc stays at its centre for every t, so its derivatives are zero.
  // VessaCurvePointTangentAt still gives a direction for such an arc.
  if (arc.degenerate) {
    VessaArcCentre(VessaArcGeomOf(arc), out[0]);
    Zero(out, 1, m);
    return true;
  }
  double local;
  const VessaArcGeom g = ArcPieceAt(arc, t, local);
  return VessaArcEvaluate(g, local, m, out);
}

bool PathEvaluate(const VessaPath& path, double t, int m, VessaPoint* out) {
  if (m < 0) return false;
  // Before the start: the first vertex, reported as a failure.
  const bool before = t < 0.0;
  if (before) t = 0.0;
  int segment;
  double local;
  const VessaVertexArray* a = LocateOnPath(&path, t, segment, local);
  if (!a) return false;
  // A negative segment means there is none to evaluate, so the first vertex stands for the path
  // and the derivatives are zero.
  if (segment < 0) {
    out[0] = VertexOf(*a, 0);
    Zero(out, 1, m);
    return !before;
  }
  VessaArcEvaluate(SegmentOf(*a, segment), local, m, out);
  return !before;
}

// Follows the same rules as PathEvaluate for a negative t and for a path without a segment. Point
// and tangent may each be null.
bool PathPointTangent(const VessaPath& path, double t, VessaPoint* point, VessaPoint* tangent) {
  const bool before = t < 0.0;
  if (before) t = 0.0;
  int segment;
  double local;
  const VessaVertexArray* a = LocateOnPath(&path, t, segment, local);
  if (!a) return false;
  if (segment < 0) {
    if (point) *point = VertexOf(*a, 0);
    if (tangent) *tangent = VessaPoint{0.0, 0.0};
    return !before;
  }
  VessaArcPointTangent(SegmentOf(*a, segment), local, point, tangent);
  return !before;
}

}  // namespace

bool VessaCurveEvaluate(const VessaCurve* c, VessaParam& position, int m, VessaPoint* out) {
  if (!c || !c->geometry || !out || m < 0) return false;
  // Only the spline cases receive the position itself and can update its segment hint; the others
  // read just its t.
  switch (c->kind) {
    case kVessaLine:
      return LineEvaluate(*VessaCurveLine(c), position.t, m, out);
    case kVessaArc:
      return ArcEvaluate(*VessaCurveArc(c), position.t, m, out);
    case kVessaPath:
      return PathEvaluate(*VessaCurvePath(c), position.t, m, out);
    case kVessaRationalSpline:
    case kVessaBSpline:
    case kVessaSplineVariant:
      return SplineEvaluate(c, position, m, out);
    case kVessaCorner:
      return VessaCornerEvaluate(*VessaCurveCorner(c), position.t, m, out);
    default:
      return false;
  }
}

bool VessaCurvePointAt(const VessaCurve* c, VessaParam& position, VessaPoint& point) {
  // Order 0 writes a single entry, so one point is room enough.
  return VessaCurveEvaluate(c, position, 0, &point);
}

bool VessaCurvePointTangentAt(const VessaCurve* c, VessaParam& position, VessaPoint* point, VessaPoint* tangent) {
  if (!c || !c->geometry) return false;
  switch (c->kind) {
    case kVessaLine: {
      // Order 1 fills two entries, the point and the derivative. The tangent is the vector from
      // start to end, not a unit vector.
      VessaPoint r[2];
      LineEvaluate(*VessaCurveLine(c), position.t, 1, r);
      if (point) *point = r[0];
      if (tangent) *tangent = r[1];
      return true;
    }
    case kVessaArc: {
      const VessaArc& arc = *VessaCurveArc(c);
      double local;
      const VessaArcGeom g = ArcPieceAt(arc, position.t, local);
      // Must run before the degenerate case below, which replaces the point and keeps this
      // tangent.
      VessaArcPointTangent(g, local, point, tangent);
      // A zero-radius arc is its centre; the proxy arc still carries the corner's directions.
      if (arc.degenerate && point) VessaArcCentre(VessaArcGeomOf(arc), *point);
      return true;
    }
    case kVessaPath:
      return PathPointTangent(*VessaCurvePath(c), position.t, point, tangent);
    case kVessaRationalSpline:
    case kVessaBSpline:
    case kVessaSplineVariant:
      return SplinePointTangent(c, position, point, tangent);
    case kVessaCorner:
      return VessaCornerPointTangent(*VessaCurveCorner(c), position.t, point, tangent);
    default:
      return false;
  }
}

bool VessaCurveTangentAt(const VessaCurve* c, VessaParam& position, VessaPoint& tangent) {
  return VessaCurvePointTangentAt(c, position, nullptr, &tangent);
}

bool VessaCurveStartPoint(const VessaCurve* c, VessaPoint& point) {
  if (!c) return false;
  // A copy, because evaluation takes the position by reference and may write its segment hint,
  // while the curve is const.
  VessaParam p = c->start;
  return VessaCurvePointAt(c, p, point);
}

bool VessaCurveEndPoint(const VessaCurve* c, VessaPoint& point) {
  if (!c) return false;
  // The end of the used part, which need not be t = 1: on an arc it may lie above 1, and the point
  // then comes from the complement.
  VessaParam p = c->end;
  return VessaCurvePointAt(c, p, point);
}

bool VessaCurveStartTangent(const VessaCurve* c, VessaPoint& tangent) {
  if (!c) return false;
  VessaParam p = c->start;
  return VessaCurvePointTangentAt(c, p, nullptr, &tangent);
}

bool VessaCurveEndTangent(const VessaCurve* c, VessaPoint& tangent) {
  if (!c) return false;
  VessaParam p = c->end;
  return VessaCurvePointTangentAt(c, p, nullptr, &tangent);
}

bool VessaCurveStartPointTangent(const VessaCurve* c, VessaPoint& point, VessaPoint& tangent) {
  if (!c) return false;
  VessaParam p = c->start;
  return VessaCurvePointTangentAt(c, p, &point, &tangent);
}

bool VessaCurveEndPointTangent(const VessaCurve* c, VessaPoint& point, VessaPoint& tangent) {
  if (!c) return false;
  VessaParam p = c->end;
  return VessaCurvePointTangentAt(c, p, &point, &tangent);
}

void VessaCurveMidParam(const VessaCurve* c, VessaParam& out) {
  if (!c) return;
  // Halves the parameter range, not the length: a range of 0 to 3 gives 1.5, wherever that falls
  // along the curve.
  out.t = (c->start.t + c->end.t) / 2.0;
  // Whole-number division gives only a first guess, 2 for segments 1 and 4, which
  // VessaCurveParamSegment then settles for the new t. So t has to be set before that call.
  out.segment = (c->start.segment + c->end.segment) / 2;
  VessaCurveParamSegment(c, out);
}

bool VessaCurveMidPoint(const VessaCurve* c, VessaPoint& point) {
  if (!c) return false;
  VessaParam p;
  VessaCurveMidParam(c, p);
  return VessaCurvePointAt(c, p, point);
}

bool VessaCurveMidPointTangent(const VessaCurve* c, int direction, VessaPoint& point, VessaPoint& tangent) {
  if (!c) return false;
  VessaParam p;
  VessaCurveMidParam(c, p);
  if (!VessaCurvePointTangentAt(c, p, &point, &tangent)) return false;
  // Only -1 reverses the tangent; any other direction, 0 included, leaves it as it is.
  if (direction == -1) tangent = VessaPoint{-tangent.x, -tangent.y};
  return true;
}

bool VessaCurveCurvatureAt(const VessaCurve* c, VessaParam& position, double& out) {
  if (!c || !c->geometry) return false;
  switch (c->kind) {
    case kVessaLine:
      out = 0.0;
      return true;
    case kVessaArc: {
      const VessaArc& arc = *VessaCurveArc(c);
      // A zero radius has no finite curvature, so the call fails and out keeps its old value.
      if (arc.degenerate) return false;
      // The complement has bulge 1/b and the same chord: the same signed curvature.
      out = VessaArcCurvature(VessaArcGeomOf(arc));
      return true;
    }
    case kVessaPath: {
      int segment;
      double local;
      // Unlike PathEvaluate, a parameter before the start is not reported: it gets the curvature
      // found at t = 0.
      const double t = position.t < 0.0 ? 0.0 : position.t;
      const VessaVertexArray* a = LocateOnPath(VessaCurvePath(c), t, segment, local);
      // A segment has one curvature along its whole length, so local is not used. Where no segment
      // is found the answer is 0 and still true.
      out = (a && segment >= 0) ? VessaArcCurvature(SegmentOf(*a, segment)) : 0.0;
      return true;
    }
    case kVessaRationalSpline:
    case kVessaBSpline:
    case kVessaSplineVariant:
      return SplineCurvature(c, position, out);
    default:
      // Corners end up here too: they answer false and leave out untouched, though their point and
      // tangent can be evaluated.
      return false;
  }
}
