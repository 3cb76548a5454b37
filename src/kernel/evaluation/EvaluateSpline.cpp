// The curve-level queries for spline kinds 3, 4 and 5: forwarders to the spline evaluator and to
// the span-by-span measures of SplineMeasure.h (length and closest point). Offsets are honoured
// throughout.
#include <cmath>

#include "kernel/Box.h"
#include "kernel/evaluation/EvaluateInternal.h"
#include "kernel/splines/Spline.h"
#include "kernel/splines/SplineMeasure.h"

namespace {

const VessaSpline& SplineOf(const VessaCurve* c) { return *VessaCurveSpline(c); }

// Per-piece agreement of the speed integral for curve lengths. VessaSplineLength settles for 0.001,
// enough for the intersection engine's ordering, but curve lengths are shown and summed by callers
// that have always had them to about 1e-6 per span.
constexpr double kCurveLengthTolerance = 1e-6;

}  // namespace

namespace vessa_eval {

bool SplineLocate(const VessaCurve* c, VessaParam& position) {
  const VessaSpline& s = SplineOf(c);
  return VessaSplineFindSpan(s.count, s.order, s.knots, position);
}

bool SplineEvaluate(const VessaCurve* c, VessaParam& position, int m, VessaPoint* out) {
  return VessaSplineEvaluate(&SplineOf(c), position, m, out);
}

bool SplinePointTangent(const VessaCurve* c, VessaParam& position, VessaPoint* point, VessaPoint* tangent) {
  return VessaSplinePointTangent(&SplineOf(c), position, point, tangent);
}

bool SplineCurvature(const VessaCurve* c, VessaParam& position, double& out) {
  return VessaSplineCurvature(&SplineOf(c), position, out);
}

void SplineExtents(VessaCurve* c) {
  const VessaSpline& s = SplineOf(c);
  VessaBox box;
  if (!VessaSplineControlBox(s.points, s.count, box)) return;
  VessaBoxInflate(box, std::fabs(s.offset));
  c->extents = box;
}

double SplineLength(const VessaCurve* c, const VessaParam& from, const VessaParam& to) {
  const VessaSpline& s = SplineOf(c);
  double length = 0.0;
  // A piece that did not reach the tolerance still adds its best estimate: the length stays usable.
  VessaSplineIntegrate(s.points, s.count, s.order, s.knots, s.offset, from, to, 1, 1, kCurveLengthTolerance,
                       VessaCurveLengthIntegrand, &length);
  return length;
}

bool SplineProject(const VessaCurve* c, const VessaPoint& q, VessaParam& position, VessaPoint& foot) {
  const VessaSpline& s = SplineOf(c);
  return VessaSplineProject(s.points, s.count, s.order, s.knots, s.offset, c->start, c->end, q, position, &foot,
                            nullptr);
}

}  // namespace vessa_eval
