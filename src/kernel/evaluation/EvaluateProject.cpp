// Closest point of a curve to a point, and the arc and path steps of the curve hit test.
// A path with several outlines compares the best foot of every outline: the nearest one wins,
// whichever outline it lies on (an earlier outline wins only a tie). On a path the nearest point
// may be a vertex: every point has one, closed outline or not.
#include <cmath>

#include "kernel/Point.h"
#include "kernel/curves/Arc.h"
#include "kernel/curves/Path.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/evaluation/EvaluateInternal.h"

using namespace vessa_eval;

namespace {

bool LineProject(const VessaCurve* c, const VessaPoint& q, VessaParam* position, VessaPoint& foot) {
  const VessaLine& l = *VessaCurveLine(c);
  const double dx = l.x1 - l.x0, dy = l.y1 - l.y0;
  double t = 0.0;
  // A zero-length line projects every point onto its start.
  if (std::fabs(dx) > g_vessaWorkingTolerance || std::fabs(dy) > g_vessaWorkingTolerance) {
    t = (dx * (q.x - l.x0) + dy * (q.y - l.y0)) / (dx * dx + dy * dy);
  }
  foot = VessaPoint{l.x0 + t * dx, l.y0 + t * dy};
  if (position) *position = VessaParam{t, 1};
  const double base = g_vessaBaseTolerance;
  return c->start.t - base <= t && t <= c->end.t + base;
}

bool ArcProject(const VessaCurve* c, const VessaPoint& q, VessaParam* position, VessaPoint& foot) {
  const VessaArc& arc = *VessaCurveArc(c);
  const VessaArcGeom stored = VessaArcGeomOf(arc);
  const double a = c->start.t, b = c->end.t, base = g_vessaBaseTolerance;
  double t = 0.0;
  bool found = false;
  if (arc.degenerate) {
    // Every point of a zero-radius arc is its centre.
    VessaArcCentre(stored, foot);
    t = (a + b) / 2.0;
    found = true;
  } else {
    double t1, u;
    VessaPoint f1, f2;
    const bool c1 = (b <= 1.0 || a < 1.0) && VessaArcProject(stored, q, t1, &f1) && t1 >= a - base && t1 <= b + base;
    VessaArcGeom rest;
    const bool c2 = b > 1.0 && VessaArcComplement(stored, rest) && VessaArcProject(rest, q, u, &f2) &&
                    u <= 1.0 - base && u + 1.0 >= a - base && u + 1.0 <= b + base;
    if (c1 && c2) {
      if (VessaPointDistanceSquared(q, f2) < VessaPointDistanceSquared(q, f1)) {
        t = u + 1.0;
        foot = f2;
      } else {
        t = t1;
        foot = f1;
      }
      found = true;
    } else if (c1) {
      t = t1;
      foot = f1;
      found = true;
    } else if (c2) {
      t = u + 1.0;
      foot = f2;
      found = true;
    } else {
      VessaPoint centre;
      VessaArcCentre(stored, centre);
      if (SamePoint(q, centre)) {
        t = (a + b) / 2.0;
        VessaParam mid{t, 0};
        VessaCurvePointAt(c, mid, foot);
        found = true;
      }
    }
  }
  if (!found) return false;
  if (position) *position = VessaParam{t, static_cast<int>(t)};
  return a <= t && t <= b;
}

// Nearest point on one outline with a global parameter inside a..b (a corner beyond which the
// point lies included).
bool OutlineProject(const VessaVertexArray& array, double a, double b, int offset, const VessaPoint& q, double& bestT,
                    VessaPoint& bestFoot, double& bestD2) {
  VessaParam position{0.0, 0};
  if (!VessaPathProject(&array, a, b, offset, q, position, &bestFoot)) return false;
  bestT = position.t;
  bestD2 = VessaPointDistanceSquared(q, bestFoot);
  return true;
}

// Nearest point over every outline within the path window a..b; an earlier outline wins a tie.
bool PathNearest(const VessaCurve* c, double a, double b, const VessaPoint& q, double& bestT, VessaPoint& foot,
                 double& bestD2) {
  bool any = false;
  ForEachOutline(VessaCurvePath(c), [&](const VessaVertexArray& array, int offset) {
    double t, d2;
    VessaPoint f;
    if (OutlineProject(array, a, b, offset, q, t, f, d2) && (!any || d2 < bestD2)) {
      bestT = t;
      bestD2 = d2;
      foot = f;
      any = true;
    }
    return false;
  });
  return any;
}

bool PathProject(const VessaCurve* c, const VessaPoint& q, VessaParam* position, VessaPoint& foot) {
  double bestT = 0.0, bestD2 = 0.0;
  if (!PathNearest(c, c->start.t, c->end.t, q, bestT, foot, bestD2)) return false;
  if (position) *position = VessaParam{bestT, static_cast<int>(bestT)};
  return true;
}

}  // namespace

bool VessaCurveProject(const VessaCurve* c, const VessaPoint& point, VessaParam* position, VessaPoint& foot) {
  if (!c || !c->geometry) return false;
  switch (c->kind) {
    case kVessaLine:
      return LineProject(c, point, position, foot);
    case kVessaArc:
      return ArcProject(c, point, position, foot);
    case kVessaPath:
      return PathProject(c, point, position, foot);
    case kVessaRationalSpline:
    case kVessaBSpline:
    case kVessaSplineVariant: {
      VessaParam p = c->start;
      if (!SplineProject(c, point, p, foot)) return false;
      if (position) *position = p;
      return true;
    }
    default:
      return false;
  }
}

bool VessaCurveArcHitTest(const VessaCurve* c, double a, double b, const VessaPoint& point, double tolerance,
                          VessaParam* position, double* distance) {
  if (!c || c->kind != kVessaArc || !c->geometry) return false;
  const VessaArc& arc = *VessaCurveArc(c);
  const VessaArcGeom stored = VessaArcGeomOf(arc);
  const double base = g_vessaBaseTolerance;
  if (arc.degenerate) {
    VessaPoint centre;
    VessaArcCentre(stored, centre);
    if (VessaPointManhattanDistance(point, centre) > tolerance) return false;
    if (position) *position = VessaParam{0.5, 0};
    if (distance) *distance = VessaPointDistance(point, centre);
    return true;
  }
  double t, d;
  if (VessaArcHitTest(stored, point, tolerance, t, &d) && t >= a - base && t <= b + base) {
    if (position) *position = VessaParam{t, static_cast<int>(t)};
    if (distance) *distance = d;
    return true;
  }
  VessaArcGeom rest;
  if (b > 1.0 + base && VessaArcComplement(stored, rest) && VessaArcHitTest(rest, point, tolerance, t, &d) &&
      t + 1.0 >= a - base && t + 1.0 <= b + base) {
    if (position) *position = VessaParam{t + 1.0, static_cast<int>(t + 1.0)};
    if (distance) *distance = d;
    return true;
  }
  return false;
}

bool VessaCurvePathHitTest(const VessaCurve* c, double a, double b, const VessaPoint& point, double tolerance,
                           VessaParam* position, double* distance) {
  if (!c || c->kind != kVessaPath || !c->geometry) return false;
  const double base = g_vessaBaseTolerance;
  double hitT = 0.0, hitD = 0.0;
  const bool hit = ForEachOutline(VessaCurvePath(c), [&](const VessaVertexArray& array, int offset) {
    bool any = false;
    for (int i = 0; i < SegmentCount(array); ++i) {
      double u, d;
      if (!VessaArcHitTest(SegmentOf(array, i), point, tolerance, u, &d)) continue;
      const double t = offset + i + u;
      if (t < a - base || t > b + base) continue;
      if (!distance) {
        hitT = t;
        hitD = d;
        return true;  // first hit wins
      }
      if (!any || d < hitD) {
        hitT = t;
        hitD = d;
        any = true;
      }
    }
    return any && hitD <= tolerance;
  });
  if (!hit) {
    // No segment passes within reach square to the point, yet a vertex may: just outside a corner.
    VessaPoint foot;
    double d2 = 0.0;
    if (!PathNearest(c, a, b, point, hitT, foot, d2) || !(VessaPointManhattanDistance(point, foot) <= tolerance)) {
      return false;
    }
    hitD = std::sqrt(d2);
  }
  if (position) *position = VessaParam{hitT, static_cast<int>(hitT)};
  if (distance) *distance = hitD;
  return true;
}
