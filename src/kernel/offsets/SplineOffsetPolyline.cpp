// Offsets of order-2 splines (polygons): a vertex goes to the miter point of its two offset legs,
// and a run of offset vertices ends where the offset would turn back on itself, so that the
// single-curve offset can start a new polygon there.
#include <cmath>

#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/WorkArray.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Curve.h"
#include "kernel/offsets/SplineOffset.h"
#include "kernel/splines/Spline.h"

namespace {

void NormalOffset(const VessaPoint& vertex, const VessaPoint& direction, double distance, VessaPoint& out) {
  // Right-hand normal of a unit direction d is (d.y, -d.x).
  out = {vertex.x + distance * direction.y, vertex.y - distance * direction.x};
}

bool UnitLeg(const VessaPoint& a, const VessaPoint& b, VessaPoint& out) {
  return VessaVectorNormalize(VessaPoint{b.x - a.x, b.y - a.y}, out);
}

bool SameWithin(const VessaPoint& a, const VessaPoint& b, double tolerance) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

}  // namespace

bool VessaOffsetVertex(const VessaPoint& vertex, const VessaPoint* incoming, const VessaPoint* outgoing,
                       double distance, VessaPoint& out) {
  if (!incoming && !outgoing) return false;
  if (!incoming) {
    NormalOffset(vertex, *outgoing, distance, out);
    return true;
  }
  if (!outgoing) {
    NormalOffset(vertex, *incoming, distance, out);
    return true;
  }
  const double cross = VessaVectorCross(*incoming, *outgoing);
  if (std::fabs(cross) > g_vessaBaseTolerance) {
    // The two offset lines cross at vertex + d/(in x out) * (in - out).
    const double s = distance / cross;
    out = {vertex.x + s * (incoming->x - outgoing->x), vertex.y + s * (incoming->y - outgoing->y)};
    return true;
  }
  if (VessaVectorDot(*incoming, *outgoing) < 0.0) return false;  // a U-turn has no miter
  NormalOffset(vertex, *incoming, distance, out);
  return true;
}

int VessaPolylineOffsetPiece(const VessaPoint* v, int count, double distance, VessaPoint* out) {
  if (!v || !out || count < 2) return 0;
  VessaPoint incoming;
  if (!UnitLeg(v[0], v[1], incoming)) return 0;
  VessaOffsetVertex(v[0], nullptr, &incoming, distance, out[0]);
  for (int i = 1; i < count; ++i) {
    VessaPoint outgoing;
    const bool last = i == count - 1;
    const bool hasOutgoing = !last && UnitLeg(v[i], v[i + 1], outgoing);
    bool ends = !hasOutgoing;  // the end of the polygon, or a leg of zero length
    if (hasOutgoing && !VessaOffsetVertex(v[i], &incoming, &outgoing, distance, out[i])) ends = true;  // U-turn
    if (ends) VessaOffsetVertex(v[i], &incoming, nullptr, distance, out[i]);
    // The offset leg must run the way its source leg runs; otherwise this vertex's offset lies
    // behind the previous one and the piece stops before it.
    const VessaPoint leg{out[i].x - out[i - 1].x, out[i].y - out[i - 1].y};
    if (SameWithin(out[i], out[i - 1], g_vessaBaseTolerance) || VessaVectorDot(leg, incoming) < 0.0) return i;
    if (ends) return i + 1;
    incoming = outgoing;
  }
  return count;
}

VessaCurve* VessaCurveNewPolylineSpline(const VessaPoint* points, int count, const double* knots) {
  if (!points || !knots || count < 2) return nullptr;
  VessaCurve* curve = VessaCurveNew();
  if (!curve) return nullptr;
  if (!VessaCurveMakeSpline(curve, count, 2)) {
    VessaCurveFree(curve);
    return nullptr;
  }
  VessaSpline* spline = VessaCurveSpline(curve);
  VessaSplineSetPoints(spline, points);
  VessaSplineSetKnots(knots, spline);
  return VessaCurveFinishSpline(curve);
}
