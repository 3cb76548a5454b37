// Zero-radius corner evaluation and offset. The offset arc's bulge comes from the cosine and sine
// of the turn in two algebraic forms, each used where it does not cancel.
#include "kernel/curves/Corner.h"

#include <cmath>

#include "kernel/Point.h"
#include "kernel/Tolerance.h"

namespace {

bool AtParam(double t, double at) { return std::fabs(t - at) <= g_vessaBaseTolerance; }

}  // namespace

bool VessaCornerEvaluate(const VessaCorner& corner, double t, int m, VessaPoint* out) {
  if (m < 0) return false;
  out[0] = corner.point;
  if (m == 0) return true;
  if (AtParam(t, 0.0)) {
    out[1] = corner.entry;
  } else if (AtParam(t, 1.0)) {
    out[1] = corner.exit;
  } else {
    return false;
  }
  for (int r = 2; r <= m; ++r) out[r] = {0.0, 0.0};
  return true;
}

bool VessaCornerPointTangent(const VessaCorner& corner, double t, VessaPoint* point, VessaPoint* tangent) {
  if (point) *point = corner.point;
  if (!tangent) return true;
  if (AtParam(t, 0.0)) {
    *tangent = corner.entry;
  } else if (AtParam(t, 1.0)) {
    *tangent = corner.exit;
  } else {
    return false;
  }
  return true;
}

bool VessaCornerOffsetArc(const VessaCorner& corner, double distance, VessaArcGeom& out) {
  VessaPoint e, x;
  if (!VessaVectorNormalize(corner.entry, e) || !VessaVectorNormalize(corner.exit, x)) return false;
  const VessaPoint& p = corner.point;
  out.start = {p.x + distance * e.y, p.y - distance * e.x};
  out.end = {p.x + distance * x.y, p.y - distance * x.x};
  // tan(turn/4) from c = cos(turn), s = sin(turn). Past a right angle the first form cancels,
  // so the second takes over; it is written for a left turn, so a right turn uses |s| and
  // takes the sign back afterwards (tan(turn/4) is odd in the turn).
  const double c = VessaVectorDot(e, x), s = VessaVectorCross(e, x);
  if (c >= 0.0) {
    out.bulge = s / (c + 1.0 + std::sqrt(2.0 * (c + 1.0)));
  } else {
    const double magnitude = (std::sqrt(2.0 * (1.0 - c)) - std::fabs(s)) / (1.0 - c);
    out.bulge = s < 0.0 ? -magnitude : magnitude;
  }
  return true;
}

bool VessaCornerOffset(const VessaCorner& corner, double distance, VessaArc& out) {
  if (!(std::fabs(distance) > g_vessaWorkingTolerance)) return false;
  VessaArcGeom g;
  if (!VessaCornerOffsetArc(corner, distance, g)) return false;
  out.start = g.start;
  out.bulge = g.bulge;
  out.end = g.end;
  out.degenerate = 0;
  return true;
}
