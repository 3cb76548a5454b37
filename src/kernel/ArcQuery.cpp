// Point queries on an arc: projection of a point (closed form, the arc point on the ray from the
// centre), hit test, the parameters where x or y turns, and boxes of a parameter window.
#include <cmath>

#include "kernel/Arc.h"
#include "kernel/Box.h"
#include "kernel/Point.h"
#include "kernel/Roots.h"
#include "kernel/Tolerance.h"

// Works in a chord frame where the start is (0, 0) and the end (1, 0), so the result does not
// depend on the arc's size or direction. On failure t is still written, but point is left alone.
bool VessaArcProject(const VessaArcGeom& arc, const VessaPoint& q, double& t, VessaPoint* point) {
  const double base = g_vessaBaseTolerance;
  const double b = arc.bulge;
  const double s = 2.0 * b / (1.0 + b * b), w = (1.0 - b * b) / (1.0 + b * b);
  const double dx = arc.end.x - arc.start.x, dy = arc.end.y - arc.start.y;
  const double c2 = dx * dx + dy * dy;
  t = 0.5;
  if (!(c2 > 0.0)) return false;  // no chord to measure q against
  const double qx = q.x - arc.start.x, qy = q.y - arc.start.y;
  // For a half circle from (0, 0) to (2, 0) with bulge 1 and q = (1, -3), u = 0.5, v = -1.5, bb =
  // 1.5, e = 0, a = 2.25 and d = 3, so t = 0.5, the arc's middle.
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
    // Here bb / d cannot be formed. With bb also near zero, q lies on the line through the start
    // and the centre, beyond the centre, and its ray meets the circle opposite the start, at 1 /
    // (1 - w). At the centre itself every direction fits, and a straight arc (w = 1) has no
    // opposite point.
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
  // An accepted t may lie a tolerance outside [0, 1]; it is not clamped.
  if (t < -base || t > 1.0 + base) return false;
  if (point) VessaArcPointTangent(arc, t, point, nullptr);
  return true;
}

bool VessaArcHitTest(const VessaArcGeom& arc, const VessaPoint& q, double tolerance, double& t, double* distance) {
  VessaPoint foot;
  if (!VessaArcProject(arc, q, t, &foot)) return false;
  // The limit applies to the Manhattan distance, while the caller receives the straight one. By
  // now t is set, even when the hit is refused.
  if (!(VessaPointManhattanDistance(q, foot) <= tolerance)) return false;
  if (distance) *distance = VessaPointDistance(q, foot);
  return true;
}

// Coordinate 0 asks for x, any other value for y; out needs room for two.
int VessaArcExtremeParams(const VessaArcGeom& arc, int coordinate, double* out) {
  const double b = arc.bulge;
  const double s = 2.0 * b / (1.0 + b * b), w = (1.0 - b * b) / (1.0 + b * b);
  const double dx = arc.end.x - arc.start.x, dy = arc.end.y - arc.start.y;
  // Numerators of dx/dt and dy/dt in Bernstein form on [0, 1].
  double roots[2];
  const int n = coordinate == 0 ? VessaBernsteinQuadraticRoots(w * dx + s * dy, dx, w * dx - s * dy, roots, nullptr)
                                : VessaBernsteinQuadraticRoots(w * dy - s * dx, dy, w * dy + s * dx, roots, nullptr);
  int count = 0;
  for (int i = 0; i < n; ++i) {  // n = -1 (no turning at all) writes nothing
    if (roots[i] >= -g_vessaBaseTolerance && roots[i] <= 1.0 + g_vessaBaseTolerance) out[count++] = roots[i];
  }
  return count;
}

// Between turning points x and y each run one way, so the window's ends and the turns inside it
// bound the arc. The point at a must already be in the box, and a must not exceed x.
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

// Unlike VessaArcBox this keeps what the box already holds, so it must have been set before.
void VessaArcBoxExtend(const VessaArcGeom& arc, double a, double x, VessaBox& box) {
  VessaPoint p;
  VessaArcPointTangent(arc, a, &p, nullptr);
  VessaBoxAddPoint(box, p);
  VessaArcBoxAddExtremes(arc, a, x, box);
}
