// Extents of the used part of a curve and the closedness test. Arcs and path segments add the
// axis-extreme points of their circle that lie inside the range; splines use their control box.
#include <cmath>

#include "kernel/Box.h"
#include "kernel/curves/Arc.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/evaluation/EvaluateInternal.h"

using namespace vessa_eval;

namespace {

// The parameters are not clamped to 0..1, so a range that runs past the stored ends gives a box
// that runs past them too.
void LineExtents(VessaCurve* c) {
  const VessaLine& l = *VessaCurveLine(c);
  const double a = c->start.t, b = c->end.t;
  VessaBoxFromPoint(c->extents, VessaPoint{(1 - a) * l.x0 + a * l.x1, (1 - a) * l.y0 + a * l.y1});
  VessaBoxAddPoint(c->extents, VessaPoint{(1 - b) * l.x0 + b * l.x1, (1 - b) * l.y0 + b * l.y1});
}

// Parameters 0..1 run over the stored arc and 1..2 over the rest of its circle. Only a range
// ending by 1 gets a tight box; one that goes further takes the box of the whole circle, even if
// it covers just 0.5..1.5.
void ArcExtents(VessaCurve* c) {
  const VessaArc& arc = *VessaCurveArc(c);
  const VessaArcGeom g = VessaArcGeomOf(arc);
  const double base = g_vessaBaseTolerance;
  if (arc.degenerate) {
    VessaPoint centre;
    VessaArcCentre(g, centre);
    VessaBoxFromPoint(c->extents, centre);
    return;
  }
  // Ordering and clamping the two parameters keeps an end that overshoots 1 by the tolerance from
  // reaching beyond the stored arc.
  if (c->end.t <= 1.0 + base) {
    const double a = std::fmax(0.0, std::fmin(c->start.t, c->end.t));
    const double b = std::fmin(1.0, std::fmax(c->start.t, c->end.t));
    VessaArcBox(g, a, b, c->extents);
    return;
  }
  const double r = VessaArcRadius(g);
  if (r >= 0.0) {
    VessaPoint centre;
    VessaArcCentre(g, centre);
    VessaBoxFromCentre(c->extents, &centre, 2.0 * r, 2.0 * r);
    return;
  }
  // Reached only with a negative radius, when there is no circle to box: the two end points must
  // do. The evaluator gets copies, so the curve's own range stays as it is.
  VessaParam s = c->start, e = c->end;
  VessaPoint p0, p1;
  VessaCurvePointAt(c, s, p0);
  VessaCurvePointAt(c, e, p1);
  VessaBoxFromPoint(c->extents, p0);
  VessaBoxAddPoint(c->extents, p1);
}

// Segment i of an outline covers offset + i to offset + i + 1 of the path's range. With offset 0
// and range 1.5..3.25, segment 0 is skipped, 1 gives 0.5..1, 2 gives 0..1 and 3 gives 0..0.25. The
// start must not exceed the end, or no segment overlaps the range.
void PathExtents(VessaCurve* c) {
  const VessaPath* path = VessaCurvePath(c);
  const double a = c->start.t, b = c->end.t;
  bool started = false;
  ForEachOutline(path, [&](const VessaVertexArray& array, int offset) {
    const int s = SegmentCount(array);
    if (s == 0 && array.count == 1 && a - offset <= g_vessaBaseTolerance && b - offset >= -g_vessaBaseTolerance) {
      // A lone vertex is a point of the path.
      if (!started)
        VessaBoxFromPoint(c->extents, VertexOf(array, 0));
      else
        VessaBoxAddPoint(c->extents, VertexOf(array, 0));
      started = true;
    }
    for (int i = 0; i < s; ++i) {
      const double lo = std::fmax(a - offset - i, 0.0);
      const double hi = std::fmin(b - offset - i, 1.0);
      // Equality passes on purpose: a range that only touches a joint still adds that point.
      if (lo > hi) continue;
      const VessaArcGeom g = SegmentOf(array, i);
      if (!started) {
        VessaArcBox(g, lo, hi, c->extents);
        started = true;
      } else {
        VessaArcBoxExtend(g, lo, hi, c->extents);
      }
    }
    // Returning false keeps the walk going, so later outlines are included.
    return false;
  });
  // An empty path has no points: its box stays a point at the origin.
  if (!started) c->extents = VessaBox{0.0, 0.0, 0.0, 0.0};
}

}  // namespace

void VessaCurveUpdateExtents(VessaCurve* c) {
  if (!c || !c->geometry) return;
  switch (c->kind) {
    case kVessaLine:
      LineExtents(c);
      break;
    case kVessaArc:
      ArcExtents(c);
      break;
    case kVessaPath:
      PathExtents(c);
      break;
    case kVessaRationalSpline:
    case kVessaBSpline:
    case kVessaSplineVariant:
      SplineExtents(c);
      break;
    case kVessaCorner:
      VessaBoxFromPoint(c->extents, VessaCurveCorner(c)->point);
      break;
    default:
      break;
  }
}

// A range of no length counts as closed for any kind, even a line. An arc is judged by its range
// alone, which must span 0..2; kinds other than line and arc compare their end points.
bool VessaCurveIsClosed(const VessaCurve* c) {
  if (!c) return false;
  const double base = g_vessaBaseTolerance;
  if (std::fabs(c->end.t - c->start.t) <= base) return true;
  if (c->kind == kVessaLine) return false;
  if (c->kind == kVessaArc) return c->start.t <= base && c->end.t >= 2.0 - base;
  VessaPoint p0, p1;
  if (!VessaCurveStartPoint(c, p0) || !VessaCurveEndPoint(c, p1)) return false;
  return SamePoint(p0, p1);
}
