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
    const bool atCentre =
        std::fabs(q.x - centre.x) <= g_vessaWorkingTolerance && std::fabs(q.y - centre.y) <= g_vessaWorkingTolerance;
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

namespace {

// Arcs of more than half a turn (|bulge| above 1) are measured from the centre and angles: the
// rational form and the chord coordinates cancel ever worse as the arc closes (its chord shrinks
// while the points stay where they are), far from the origin most of all.
constexpr double kAngularBulge = 1.0;

// Unit vector from the centre to the arc's middle: the chord direction turned a quarter clockwise
// for a counter-clockwise arc, anticlockwise for a clockwise one. False for a point chord.
bool MiddleDirection(const VessaArcGeom& arc, VessaPoint& out) {
  VessaPoint chord{arc.end.x - arc.start.x, arc.end.y - arc.start.y};
  if (!VessaVectorNormalize(chord, chord)) return false;
  out = arc.bulge > 0.0 ? VessaPoint{chord.y, -chord.x} : VessaPoint{-chord.y, chord.x};
  return true;
}

// The projection of q onto an arc of more than half a turn, found from the centre and the angle
// of q from the arc's middle: t = 0.5 + tan(beta / 2) / (2b). False as VessaArcProject.
bool ProjectByAngle(const VessaArcGeom& arc, const VessaPoint& q, double& t, VessaPoint& foot) {
  VessaPoint centre, middle;
  VessaArcCentre(arc, centre);
  const double r = VessaArcRadius(arc);
  const VessaPoint v{q.x - centre.x, q.y - centre.y};
  const double length = VessaVectorLength(v);
  if (!(r > 0.0) || !(length > 0.0) || !MiddleDirection(arc, middle)) return false;
  const double beta = std::atan2(VessaVectorCross(middle, v), VessaVectorDot(middle, v));
  const double half = 2.0 * std::fabs(std::atan(arc.bulge));
  if (std::fabs(beta) > half + g_vessaBaseTolerance) return false;
  t = 0.5 + std::tan(0.5 * beta) / (2.0 * arc.bulge);
  foot = VessaPoint{centre.x + r * v.x / length, centre.y + r * v.y / length};
  return t >= -g_vessaBaseTolerance && t <= 1.0 + g_vessaBaseTolerance;
}

// The point where `coordinate` turns at parameter u: the centre plus or minus the radius along
// that axis, the sign read from the outward normal there (the tangent at angle beta from the
// middle is the chord direction turned by beta).
VessaPoint TurningPoint(const VessaArcGeom& arc, int coordinate, double u) {
  VessaPoint centre;
  VessaArcCentre(arc, centre);
  const double r = VessaArcRadius(arc);
  const double beta = 2.0 * std::atan((2.0 * u - 1.0) * arc.bulge);
  const double tangent = std::atan2(arc.end.y - arc.start.y, arc.end.x - arc.start.x) + beta;
  // Outward normal: the tangent turned a quarter clockwise (counter-clockwise arc) or anticlockwise.
  const double ccw = arc.bulge > 0.0 ? 1.0 : -1.0;
  const double outward = coordinate == 0 ? ccw * std::sin(tangent) : -ccw * std::cos(tangent);
  const double shift = outward >= 0.0 ? r : -r;
  return coordinate == 0 ? VessaPoint{centre.x + shift, centre.y} : VessaPoint{centre.x, centre.y + shift};
}

}  // namespace

bool VessaArcHitTest(const VessaArcGeom& arc, const VessaPoint& q, double tolerance, double& t, double* distance) {
  VessaPoint foot;
  const bool found = std::fabs(arc.bulge) > kAngularBulge && std::isfinite(arc.bulge)
                         ? ProjectByAngle(arc, q, t, foot)
                         : VessaArcProject(arc, q, t, &foot);
  if (!found) return false;
  if (!(VessaPointManhattanDistance(q, foot) <= tolerance)) return false;
  if (distance) *distance = VessaPointDistance(q, foot);
  return true;
}

namespace {

// The two angles the extremes of both coordinates are found from: half the sweep's size and the
// chord's direction. False for an arc with no turning coordinate (straight, a point, not finite).
struct ExtremeAngles {
  double half, chord;
};

bool ExtremeAnglesOf(const VessaArcGeom& arc, ExtremeAngles& out) {
  const double b = arc.bulge;
  const double dx = arc.end.x - arc.start.x, dy = arc.end.y - arc.start.y;
  if (b == 0.0 || (dx == 0.0 && dy == 0.0) || !std::isfinite(b)) return false;
  out = {2.0 * std::fabs(std::atan(b)), std::atan2(dy, dx)};  // |sweep| / 2 is below pi
  return true;
}

// The tangent at the point whose angle from the arc's middle is beta (signed like the sweep) is
// the chord direction turned by beta, and tan(beta/2) = (2t - 1)*b on the rational form. A
// coordinate turns where the tangent is perpendicular to its axis; those angles are found within
// +-sweep/2 and mapped to parameters, so no root of a chord-scaled polynomial is lost on arcs
// close to a full circle.
int ExtremeParams(const VessaArcGeom& arc, const ExtremeAngles& angles, int coordinate, double* out) {
  constexpr double kPi = std::numbers::pi;
  const double b = arc.bulge;
  // Tangent angle at which the coordinate turns: vertical for x, horizontal for y (modulo pi).
  const double target = coordinate == 0 ? kPi / 2.0 : 0.0;
  const double first = std::remainder(target - angles.chord, kPi);  // in [-pi/2, pi/2]
  int count = 0;
  for (int k = -1; k <= 1 && count < 2; ++k) {
    const double beta = first + k * kPi;
    if (std::fabs(beta) > angles.half + g_vessaBaseTolerance) continue;
    const double t = 0.5 + std::tan(0.5 * beta) / (2.0 * b);
    if (t >= -g_vessaBaseTolerance && t <= 1.0 + g_vessaBaseTolerance) out[count++] = t;
  }
  if (count == 2 && out[1] < out[0]) std::swap(out[0], out[1]);
  return count;
}

// Bulges above this sort the axis points of a whole arc by its chord (AddWholeArcExtremes): the
// radius then stays within a few hundred chords, so the centre and radius carry no more rounding
// than the rational form's points.
constexpr double kChordSideBulge = 1e-3;

// The turning points of the whole arc (parameters 0 to 1) added to box without angles: a point of
// the circle lies on the arc exactly when it lies on the arc's side of the chord (right of it for a
// counter-clockwise arc), so each of the circle's four axis points is kept or not by one cross
// product. False, adding nothing, for a flat, a point-chord or a non-finite arc.
bool AddWholeArcExtremes(const VessaArcGeom& arc, VessaBox& box) {
  const double b = arc.bulge;
  const double dx = arc.end.x - arc.start.x, dy = arc.end.y - arc.start.y;
  if (!(std::fabs(b) > kChordSideBulge) || !std::isfinite(b) || (dx == 0.0 && dy == 0.0)) return false;
  VessaPoint c;
  VessaArcCentre(arc, c);
  const double r = VessaArcRadius(arc);
  const VessaPoint axis[4] = {{c.x + r, c.y}, {c.x - r, c.y}, {c.x, c.y + r}, {c.x, c.y - r}};
  for (const VessaPoint& q : axis) {
    const double side = dx * (q.y - arc.start.y) - dy * (q.x - arc.start.x);
    if (side * b < 0.0) VessaBoxAddPoint(box, q);
  }
  return true;
}

}  // namespace

int VessaArcExtremeParams(const VessaArcGeom& arc, int coordinate, double* out) {
  ExtremeAngles angles{};
  return ExtremeAnglesOf(arc, angles) ? ExtremeParams(arc, angles, coordinate, out) : 0;
}

void VessaArcBoxAddExtremes(const VessaArcGeom& arc, double a, double x, VessaBox& box) {
  VessaPoint p;
  VessaArcPointTangent(arc, x, &p, nullptr);
  VessaBoxAddPoint(box, p);
  if (a <= 0.0 && x >= 1.0 && AddWholeArcExtremes(arc, box)) return;
  // Both coordinates turn at angles measured from the same two.
  ExtremeAngles angles{};
  if (!ExtremeAnglesOf(arc, angles)) return;
  for (int coordinate = 0; coordinate < 2; ++coordinate) {
    double u[2];
    const int n = ExtremeParams(arc, angles, coordinate, u);
    for (int i = 0; i < n; ++i) {
      if (u[i] < a - g_vessaBaseTolerance || u[i] > x + g_vessaBaseTolerance) continue;
      if (std::fabs(arc.bulge) > kAngularBulge) {
        p = TurningPoint(arc, coordinate, u[i]);
      } else {
        VessaArcPointTangent(arc, u[i], &p, nullptr);
      }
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
