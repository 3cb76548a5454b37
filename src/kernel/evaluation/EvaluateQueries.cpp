// Data queries of arc curves (centre, radius, orientation, start angle, sweep), of path segments
// and of ellipses, and the piece of a curve between two positions.
#include <cmath>

#include "kernel/Point.h"
#include "kernel/curves/Arc.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/evaluation/EvaluateInternal.h"
#include "kernel/splines/Spline.h"
#include "kernel/splines/ToSpline.h"

using namespace vessa_eval;

namespace {

// The shared guard of the arc queries: null for a missing curve, another kind or absent geometry,
// which they turn into false.
const VessaArc* ArcOf(const VessaCurve* c) {
  return (c && c->kind == kVessaArc && c->geometry) ? VessaCurveArc(c) : nullptr;
}

// Signed angle of the part t0..t1 of an arc with bulge b, found by way of the part's own bulge.
double SubArcAngle(double b, double t0, double t1) { return VessaBulgeToAngle(VessaSubArcBulge(b, t0, t1)); }

}  // namespace

bool VessaCurveGetArcCentre(const VessaCurve* c, VessaPoint& centre) {
  const VessaArc* arc = ArcOf(c);
  if (!arc) return false;
  VessaArcCentre(VessaArcGeomOf(*arc), centre);
  return true;
}

// A degenerate arc is a valid answer with radius 0, not a failure.
bool VessaCurveGetArcRadius(const VessaCurve* c, double& radius) {
  const VessaArc* arc = ArcOf(c);
  if (!arc) return false;
  radius = arc->degenerate ? 0.0 : VessaArcRadius(VessaArcGeomOf(*arc));
  return true;
}

bool VessaCurveGetArcOrientation(const VessaCurve* c, int& orientation) {
  const VessaArc* arc = ArcOf(c);
  if (!arc) return false;
  orientation = arc->degenerate ? 0 : VessaArcOrientation(VessaArcGeomOf(*arc));
  return true;
}

// The angle is that of the direction from the centre to the point at the curve's start, not at the
// stored arc's start. A degenerate arc has no such direction, so the query fails.
bool VessaCurveGetArcStartAngle(const VessaCurve* c, double& angle) {
  const VessaArc* arc = ArcOf(c);
  if (!arc || arc->degenerate) return false;
  double local;
  // A start above 1 lies on the complement: 1.25 is read there at local 0.25. The cap at 2 keeps
  // the parameter within the full turn.
  const VessaArcGeom g = ArcPieceAt(*arc, std::fmin(c->start.t, 2.0), local);
  VessaPoint p, centre;
  VessaArcPointTangent(g, local, &p, nullptr);
  // The stored arc's centre serves in both cases, because the complement lies on the same circle.
  VessaArcCentre(VessaArcGeomOf(*arc), centre);
  VessaPoint v{p.x - centre.x, p.y - centre.y};
  angle = VessaVectorNormalizeL1(v, v) ? VessaVectorAngle(v.y, v.x) : 0.0;
  return true;
}

bool VessaCurveGetArcSweep(const VessaCurve* c, double& sweep) {
  const VessaArc* arc = ArcOf(c);
  if (!arc) return false;
  const double b = arc->bulge, base = g_vessaBaseTolerance;
  // For a small bulge, 4b is close to the swept angle, so this catches straight records. It must
  // come before the division by b below.
  if (arc->degenerate || std::fabs(4.0 * b) <= base) {
    sweep = 0.0;
    return true;
  }
  // The full stored arc and the full circle are recognised first and need no cutting. Otherwise
  // the range is split at 1: with bulge 1, a half circle, 0.5..1.5 adds two quarter turns to pi.
  const double s = c->start.t, e = c->end.t;
  const double rest = 1.0 / b;  // the complement's bulge
  if (std::fabs(s) <= base && std::fabs(e - 1.0) <= base)
    sweep = VessaBulgeToAngle(b);
  else if (std::fabs(s) <= base && std::fabs(e - 2.0) <= base)
    sweep = 2.0 * M_PI;
  else if (e > 1.0 && s >= 1.0)
    sweep = SubArcAngle(rest, s - 1.0, e - 1.0);
  else if (e > 1.0)
    sweep = SubArcAngle(b, s, 1.0) + SubArcAngle(rest, 0.0, e - 1.0);
  else
    sweep = SubArcAngle(b, s, e);
  // The sign of the bulge is dropped here; the direction is available from
  // VessaCurveGetArcOrientation.
  sweep = std::fabs(sweep);
  return true;
}

// Null outputs are skipped. The first query that fails ends the call, and outputs filled before it
// keep their new values.
bool VessaCurveGetArcData(const VessaCurve* c, VessaPoint* centre, double* radius, double* startAngle, double* sweep,
                          int* orientation) {
  if (!ArcOf(c)) return false;
  if (centre && !VessaCurveGetArcCentre(c, *centre)) return false;
  if (radius && !VessaCurveGetArcRadius(c, *radius)) return false;
  if (orientation && !VessaCurveGetArcOrientation(c, *orientation)) return false;
  if (startAngle && !VessaCurveGetArcStartAngle(c, *startAngle)) return false;
  if (sweep && !VessaCurveGetArcSweep(c, *sweep)) return false;
  return true;
}

// Counts as if all outlines formed one chain: outlines of 3 and 2 segments give 6. A path holding
// only lone vertices gives 1, an empty one 0.
int VessaCurveGetPathVertexCount(const VessaCurve* c) {
  if (!c || c->kind != kVessaPath || !c->geometry) return 0;
  int segments = 0;
  bool anyVertex = false;
  ForEachOutline(VessaCurvePath(c), [&](const VessaVertexArray& a, int) {
    segments += SegmentCount(a);
    anyVertex = anyVertex || a.count > 0;
    return false;
  });
  return anyVertex ? segments + 1 : 0;
}

bool VessaCurveGetPathSegment(const VessaCurve* c, int i, bool* isArc, VessaPoint* centre, VessaPoint* end,
                              double* radius, double* startAngle, double* sweep, int* orientation) {
  const int vertices = VessaCurveGetPathVertexCount(c);
  // The last valid index is the segment count less one. A null or non-path curve has a count of 0,
  // so any index is refused before c is used.
  if (i < 0 || i > vertices - 2) return false;
  VessaArcGeom g{};
  const bool found = ForEachOutline(VessaCurvePath(c), [&](const VessaVertexArray& a, int offset) {
    // With outlines of 3 and 2 segments, index 4 fails in the first and becomes segment 1 of the
    // second. Outlines without segments never match.
    if (i - offset < SegmentCount(a)) {
      g = SegmentOf(a, i - offset);
      return true;
    }
    return false;
  });
  if (!found) return false;
  const bool arc = std::fabs(4.0 * g.bulge) > g_vessaBaseTolerance;
  if (isArc) *isArc = arc;
  if (end) *end = g.end;
  // For a straight segment the arc outputs are left untouched, so callers must check isArc before
  // reading them.
  if (arc) VessaArcGetData(g, centre, nullptr, radius, startAngle, sweep, orientation);
  return true;
}

bool VessaCurveGetEllipseData(const VessaCurve* c, VessaPoint& centre, double& axis1, double& axis2, double& angle) {
  if (!c || c->kind != kVessaRationalSpline || !c->geometry) return false;
  const VessaSpline& s = *VessaCurveSpline(c);
  // The ellipse is derived from the control points alone, which takes a quadratic spline with at
  // least three of them.
  if (s.order != 3 || s.count < 3) return false;
  return VessaEllipseFromSpline(s.points, centre, axis1, axis2, angle);
}

// Returns a trimmed clone and leaves c unchanged; a null position keeps that end of c. Null comes
// back when the piece is no longer than the working tolerance, tested before anything is cloned.
VessaCurve* VessaCurveSubCurve(const VessaCurve* c, const VessaParam* from, const VessaParam* to) {
  if (!c || !c->geometry) return nullptr;
  if (VessaCurveLengthBetween(c, from, to) <= g_vessaWorkingTolerance) return nullptr;
  VessaCurve* piece = VessaCurveClone(c);
  if (!piece) return nullptr;
  if (from) VessaCurveSetStart(piece, *from);
  if (to) VessaCurveSetEnd(piece, *to);
  return piece;
}
