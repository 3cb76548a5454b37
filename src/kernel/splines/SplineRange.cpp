// Positions on any curve: the segment of a parameter for every kind, and the setters
// of a curve's start, end and range. They live with the splines because spline positions need the
// span search; the extents are recomputed by the curve evaluator (Evaluate.h).
#include <cmath>

#include "kernel/evaluation/Evaluate.h"
#include "kernel/splines/Spline.h"

bool VessaCurveParamSegment(const VessaCurve* curve, VessaParam& position) {
  if (!curve) return false;
  switch (curve->kind) {
    case kVessaLine:
      position.segment = 1;
      return true;
    case kVessaArc:
    case kVessaPath:
      position.segment = static_cast<int>(std::trunc(position.t));
      return true;
    case kVessaCorner:
      position.segment = 0;
      return true;
    case kVessaRationalSpline:
    case kVessaBSpline:
    case kVessaSplineVariant: {
      const VessaSpline* s = VessaCurveSpline(curve);
      if (!s) return false;
      if (VessaSplineFindSpan(s->count, s->order, s->knots, position)) return true;
      // Outside the knot range: the nearest end span, so the hint is at least valid.
      position.segment = position.t < s->knots[s->order - 1] ? s->order - 1 : s->count - 1;
      return false;
    }
    default:
      return false;
  }
}

void VessaCurveSetStart(VessaCurve* curve, const VessaParam& position) {
  if (!curve) return;
  curve->start = position;
  VessaCurveUpdateExtents(curve);
}

void VessaCurveSetEnd(VessaCurve* curve, const VessaParam& position) {
  if (!curve) return;
  curve->end = position;
  VessaCurveUpdateExtents(curve);
}

VessaCurve* VessaCurveSetRange(VessaCurve* curve, const VessaParam* start, const VessaParam* end) {
  if (!curve) return nullptr;
  if (start && end && start->t > end->t) return nullptr;
  if (start) curve->start = *start;
  if (end) curve->end = *end;
  VessaCurveUpdateExtents(curve);
  return curve;
}

void VessaCurveSetEndParameter(VessaCurve* curve, double t) {
  if (!curve) return;
  curve->end.t = t;
  VessaCurveParamSegment(curve, curve->end);
  VessaCurveUpdateExtents(curve);
}
