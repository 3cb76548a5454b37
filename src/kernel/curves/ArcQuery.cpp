// Point queries on an arc: projection of a point (closed form, the arc point on the ray from the
// centre), hit test, the parameters where x or y turns, and boxes of a parameter window.
#include <cmath>
#include <numbers>
#include <utility>

#include "kernel/Box.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/curves/Arc.h"

bool VessaArcProject(const VessaArcGeom& arc, const VessaPoint& q, double& t, VessaPoint* point) {
  const double base = g_vessaBaseTolerance;
  const double b = arc.bulge;
  const double s = 2.0 * b / (1.0 + b * b), w = (1.0 - b * b) / (1.0 + b * b);
  const double dx = arc.end.x - arc.start.x, dy = arc.end.y - arc.start.y;
  const double c2 = dx * dx + dy * dy;
  t = 0.5;
  if (!(c2 > 0.0)) return false;  // no chord to measure q against
  const double qx = q.x - arc.start.x, qy = q.y - arc.start.y;
  const double u = (dx * qx + dy * qy) / c2;
  const double v = (dx * qy - dy * qx) / c2;
  const double bb = w * u - s * v;
  const double e = u - 0.5;
  const double a = bb * bb - 2.0 * bb * e * w + e * e;
  if (a < -base) return false;
  const double d = bb - e + (a > base ? std::sqrt(a) : 0.0);
  if (std::fabs(d) > base) {
    t = bb / d;
  } else {
    VessaPoint centre;
    VessaArcCentre(arc, centre);
    const bool atCentre = std::fabs(q.x - centre.x) <= g_vessaWorkingTolerance &&
                          std::fabs(q.y - centre.y) <= g_vessaWorkingTolerance;
    if (std::fabs(bb) > base || atCentre || !(std::fabs(1.0 - w) > 0.0)) {
      t = 0.5;
      return false;
    }
    t = 1.0 / (1.0 - w);
  }
  if (t < -base || t > 1.0 + base) return false;
  if (point) VessaArcPointTangent(arc, t, point, nullptr);
  return true;
}

bool VessaArcNearestInWindow(const VessaArcGeom& arc, double lo, double hi, const VessaPoint& q, double& t,
                             VessaPoint& point) {
  const double base = g_vessaBaseTolerance;
  if (!(lo <= hi)) return false;
  double u = 0.0;
  VessaPoint foot;
  if (VessaArcProject(arc, q, u, &foot) && u >= lo - base && u <= hi + base) {
    t = u;
    point = foot;
    return true;
  }
  // The distance to a circle's points falls towards the projection and rises beyond it, so
  // outside the window it is least at one of the window's ends.
  VessaPoint first, last;
  VessaArcPointTangent(arc, lo, &first, nullptr);
  VessaArcPointTangent(arc, hi, &last, nullptr);
  const bool lastNearer = VessaPointDistanceSquared(q, last) < VessaPointDistanceSquared(q, first);
  t = lastNearer ? hi : lo;
  point = lastNearer ? last : first;
  return true;
}

bool VessaArcHitTest(const VessaArcGeom& arc, const VessaPoint& q, double tolerance, double& t, double* distance) {
  VessaPoint foot;
  if (!VessaArcProject(arc, q, t, &foot)) return false;
  if (!(VessaPointManhattanDistance(q, foot) <= tolerance)) return false;
  if (distance) *distance = VessaPointDistance(q, foot);
  return true;
}

// The tangent at the point whose angle from the arc's middle is beta (signed like the sweep) is
// the chord direction turned by beta, and tan(beta/2) = (2t - 1)*b on the rational form. A
// coordinate turns where the tangent is perpendicular to its axis; those angles are found within
// +-sweep/2 and mapped to parameters, so no root of a chord-scaled polynomial is lost on arcs
// close to a full circle.
int VessaArcExtremeParams(const VessaArcGeom& arc, int coordinate, double* out) {
  constexpr double kPi = std::numbers::pi;
  const double b = arc.bulge;
  const double dx = arc.end.x - arc.start.x, dy = arc.end.y - arc.start.y;
  if (b == 0.0 || (dx == 0.0 && dy == 0.0) || !std::isfinite(b)) return 0;
  const double half = 2.0 * std::fabs(std::atan(b));  // |sweep| / 2, below pi
  // Tangent angle at which the coordinate turns: vertical for x, horizontal for y (modulo pi).
  const double target = coordinate == 0 ? kPi / 2.0 : 0.0;
  const double first = std::remainder(target - std::atan2(dy, dx), kPi);  // in [-pi/2, pi/2]
  int count = 0;
  for (int k = -1; k <= 1 && count < 2; ++k) {
    const double beta = first + k * kPi;
    if (std::fabs(beta) > half + g_vessaBaseTolerance) continue;
    const double t = 0.5 + std::tan(0.5 * beta) / (2.0 * b);
    if (t >= -g_vessaBaseTolerance && t <= 1.0 + g_vessaBaseTolerance) out[count++] = t;
  }
  if (count == 2 && out[1] < out[0]) std::swap(out[0], out[1]);
  return count;
}

void VessaArcBoxAddExtremes(const VessaArcGeom& arc, double a, double x, VessaBox& box) {
  VessaPoint p;
  VessaArcPointTangent(arc, x, &p, nullptr);
  VessaBoxAddPoint(box, p);
  for (int coordinate = 0; coordinate < 2; ++coordinate) {
    double u[2];
    const int n = VessaArcExtremeParams(arc, coordinate, u);
    for (int i = 0; i < n; ++i) {
      if (u[i] < a - g_vessaBaseTolerance || u[i] > x + g_vessaBaseTolerance) continue;
      VessaArcPointTangent(arc, u[i], &p, nullptr);
      VessaBoxAddPoint(box, p);
    }
  }
}

void VessaArcBox(const VessaArcGeom& arc, double a, double x, VessaBox& box) {
  VessaPoint p;
  VessaArcPointTangent(arc, a, &p, nullptr);
  VessaBoxFromPoint(box, p);
  VessaArcBoxAddExtremes(arc, a, x, box);
}

void VessaArcBoxExtend(const VessaArcGeom& arc, double a, double x, VessaBox& box) {
  VessaPoint p;
  VessaArcPointTangent(arc, a, &p, nullptr);
  VessaBoxAddPoint(box, p);
  VessaArcBoxAddExtremes(arc, a, x, box);
}
