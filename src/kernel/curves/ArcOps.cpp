// New arcs from an arc: the piece between two parameters (closed-form bulge, no angle formed),
// reversal, the complement that closes the circle, and the homogeneous Bezier control points the
// conversion to spline form starts from.
#include <cmath>

#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/curves/Arc.h"
#include "kernel/splines/Bezier.h"

void VessaArcPiece(const VessaArcGeom& arc, double a, double x, VessaArcGeom& out) {
  VessaPoint p0, p1;
  VessaArcPointTangent(arc, a, &p0, nullptr);
  VessaArcPointTangent(arc, x, &p1, nullptr);
  out = {p0, VessaSubArcBulge(arc.bulge, a, x), p1};
}

void VessaArcReverse(const VessaArcGeom& arc, VessaArcGeom& out) { out = {arc.end, -arc.bulge, arc.start}; }

bool VessaArcComplement(const VessaArcGeom& arc, VessaArcGeom& out) {
  if (!(std::fabs(4.0 * arc.bulge) > g_vessaBaseTolerance)) return false;
  out = {arc.end, 1.0 / arc.bulge, arc.start};
  return true;
}

int VessaArcBezierPoints(const VessaArcGeom& arc, bool fullCircle, double* out) {
  double cp[9];
  VessaArcControlPoints(arc, cp);
  if (fullCircle) {
    VessaBezierSplitHalf(cp, 3, 3, out);
    VessaArcGeom rest;
    if (!VessaArcComplement(arc, rest)) rest = {arc.end, arc.bulge, arc.start};  // only for a straight record
    double cc[9], halves[15];
    VessaArcControlPoints(rest, cc);
    VessaBezierSplitHalf(cc, 3, 3, halves);
    for (int i = 0; i < 12; ++i) out[15 + i] = halves[3 + i];  // its first point is our last
    return 9;
  }
  if (std::fabs(arc.bulge) <= 1.0 - g_vessaBaseTolerance) {
    for (int i = 0; i < 9; ++i) out[i] = cp[i];
    return 3;
  }
  VessaBezierSplitHalf(cp, 3, 3, out);
  return 5;
}
