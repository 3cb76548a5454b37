// The curve hit test switched on the kind (each kind's rule lives with its geometry), and the
// moved and turned deep copies that element editing and rendering draw from.
#include <cmath>

#include "kernel/Point.h"
#include "kernel/Transform.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/evaluation/HitTest.h"
#include "kernel/intersections/IntersectPrim.h"
#include "kernel/splines/SplineMeasure.h"

bool VessaCurveHitTest(const VessaCurve* curve, const VessaPoint& point, double tolerance, VessaParam* position,
                       double* distance) {
  if (!curve || !curve->geometry) return false;
  const double a = curve->start.t, b = curve->end.t;
  switch (curve->kind) {
    case kVessaLine: {
      double t = 0.0;
      if (!VessaLineHitTest(*VessaCurveLine(curve), a, b, point, tolerance, &t, distance)) return false;
      if (position) *position = VessaParam{t, 1};
      return true;
    }
    case kVessaArc:
    case kVessaPath: {
      VessaParam found{};
      const bool hit = curve->kind == kVessaArc
                           ? VessaCurveArcHitTest(curve, a, b, point, tolerance, &found, distance)
                           : VessaCurvePathHitTest(curve, a, b, point, tolerance, &found, distance);
      if (!hit) return false;
      if (position) *position = VessaParam{found.t, static_cast<int>(found.t)};
      return true;
    }
    case kVessaRationalSpline:
    case kVessaBSpline:
    case kVessaSplineVariant: {
      const VessaSpline& s = *VessaCurveSpline(curve);
      VessaParam found{};
      // Asked for a distance, every span is tried and the nearest wins; otherwise the first.
      double best = HUGE_VAL;
      if (!VessaSplineHitTest(s.points, s.count, s.order, s.knots, s.offset, curve->start, curve->end, point, tolerance,
                              &found, distance ? &best : nullptr)) {
        return false;
      }
      if (position) *position = found;
      if (distance) *distance = best;
      return true;
    }
    case kVessaCorner: {
      // A corner is a single point with directions; it is picked like one, never as a spline.
      const VessaPoint& p = VessaCurveCorner(curve)->point;
      if (!(VessaPointManhattanDistance(p, point) <= tolerance)) return false;
      if (position) *position = curve->start;
      if (distance) *distance = VessaPointDistance(p, point);
      return true;
    }
    default:
      return false;
  }
}

VessaCurve* VessaCurveCopyTranslated(const VessaCurve* curve, const VessaPoint& vector) {
  VessaCurve* copy = VessaCurveClone(curve);
  if (!copy) return nullptr;
  return VessaCurveTranslate(copy, vector);
}

VessaCurve* VessaCurveCopyRotated(const VessaCurve* curve, const VessaPoint& centre, double c, double s) {
  VessaCurve* copy = VessaCurveClone(curve);
  if (!copy) return nullptr;
  return VessaCurveRotateCosSin(copy, centre, c, s);
}
