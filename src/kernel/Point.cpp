// Point and vector operations and the arc-parameter conversions.
#include "kernel/Point.h"

#include <cmath>
#include <numbers>

#include "kernel/Tolerance.h"

// Stateless arithmetic on pairs of doubles. Each result is worked out in full before the output
// record is assigned, which is what lets a caller pass one record as both input and output. Checks
// against a tolerance turn away vectors too short to have a direction, and the direction angle
// normalises before it measures. The functions at the end describe an arc by its bulge, the
// tangent of a quarter of its included angle, with parameter 0 at its start and 1 at its end.
void VessaPointMake(double x, double y, VessaPoint& out) { out = {x, y}; }
void VessaPointCopy(const VessaPoint& p, VessaPoint& out) { out = p; }
void VessaPointAddScaled(const VessaPoint& p, const VessaPoint& v, double s, VessaPoint& out) {
  out = {p.x + s * v.x, p.y + s * v.y};
}
void VessaPointSubtract(const VessaPoint& a, const VessaPoint& b, VessaPoint& out) { out = {a.x - b.x, a.y - b.y}; }
void VessaVectorNegate(const VessaPoint& v, VessaPoint& out) { out = {-v.x, -v.y}; }
void VessaPointMidpoint(const VessaPoint& a, const VessaPoint& b, VessaPoint& out) {
  out = {(a.x + b.x) / 2, (a.y + b.y) / 2};
}
double VessaVectorDot(const VessaPoint& a, const VessaPoint& b) { return a.x * b.x + a.y * b.y; }
double VessaVectorCross(const VessaPoint& a, const VessaPoint& b) { return a.x * b.y - a.y * b.x; }
namespace {

// sqrt(x*x + y*y) when the sum of squares is well inside the range of doubles (every length of a
// drawing), hypot otherwise: its guards against overflow and lost digits cost several times the
// square root, and distances are measured everywhere.
double Length(double x, double y) {
  const double s = x * x + y * y;
  // A sum of zero, infinity or NaN fails this test as well and goes to hypot, so coinciding points
  // take that route and still give 0.
  if (s > 0x1p-960 && s < 0x1p960) return std::sqrt(s);
  return std::hypot(x, y);
}

}  // namespace

double VessaVectorLength(const VessaPoint& v) { return Length(v.x, v.y); }
double VessaPointDistance(const VessaPoint& a, const VessaPoint& b) { return Length(a.x - b.x, a.y - b.y); }
double VessaPointDistanceSquared(const VessaPoint& a, const VessaPoint& b) {
  double dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}
double VessaPointManhattanDistance(const VessaPoint& a, const VessaPoint& b) {
  return std::fabs(a.x - b.x) + std::fabs(a.y - b.y);
}

bool VessaPointIsFinite(const VessaPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool VessaPointsAreFinite(const VessaPoint* points, int n) {
  for (int i = 0; i < n; ++i) {
    if (!VessaPointIsFinite(points[i])) return false;
  }
  return true;
}

bool VessaVectorNormalize(const VessaPoint& v, VessaPoint& out) {
  double d = std::fabs(v.x) + std::fabs(v.y);
  // The negated comparison refuses NaN coordinates as well as short vectors.
  if (!(d > g_vessaBaseTolerance)) return false;
  // Dividing by the L1 size first keeps the length well scaled for huge or tiny vectors: x*x + y*y
  // then lies in [1/2, 1], where a square root needs none of hypot's guards (and costs far less).
  double x = v.x / d, y = v.y / d;
  double len = std::sqrt(x * x + y * y);
  out = {x / len, y / len};
  return true;
}

bool VessaVectorNormalizeL1(const VessaPoint& v, VessaPoint& out) {
  double d = std::fabs(v.x) + std::fabs(v.y);
  if (!(d > g_vessaWorkingTolerance)) return false;
  // (3, 4) gives (3/7, 4/7): the sizes of the two parts add up to 1, while the Euclidean length
  // does not.
  out = {v.x / d, v.y / d};
  return true;
}

double VessaVectorAngle(double y, double x) {
  const double tol = g_vessaWorkingTolerance;
  // A component within the working tolerance counts as zero, so directions close to an axis give
  // exact quarter turns. The tolerance is absolute: a tiny vector gives 0 whatever its direction.
  if (!(std::fabs(x) > tol)) {
    if (!(std::fabs(y) > tol)) return 0;
    return y > 0 ? std::numbers::pi / 2 : 3 * std::numbers::pi / 2;
  }
  if (!(std::fabs(y) > tol)) return x > 0 ? 0 : std::numbers::pi;
  double a = std::atan2(y, x);
  if (a < -g_vessaBaseTolerance) a += 2 * std::numbers::pi;
  return a;
}

double VessaVectorDirectionAngle(const VessaPoint& v) {
  VessaPoint u;
  if (!VessaVectorNormalize(v, u)) return 0;
  return VessaVectorAngle(u.y, u.x);
}

void VessaPointRotateCosSin(const VessaPoint& p, double c, double s, VessaPoint& out) {
  out = {p.x * c - p.y * s, p.x * s + p.y * c};
}
void VessaPointRotate(const VessaPoint& p, double angle, VessaPoint& out) {
  VessaPointRotateCosSin(p, std::cos(angle), std::sin(angle), out);
}
void VessaPointRotateAboutCosSin(const VessaPoint& p, const VessaPoint& centre, double c, double s, VessaPoint& out) {
  VessaPoint d{p.x - centre.x, p.y - centre.y};
  VessaPointRotateCosSin(d, c, s, d);
  out = {centre.x + d.x, centre.y + d.y};
}
void VessaPointRotateAbout(const VessaPoint& p, const VessaPoint& centre, double angle, VessaPoint& out) {
  VessaPointRotateAboutCosSin(p, centre, std::cos(angle), std::sin(angle), out);
}

void VessaPointMirror(const VessaPoint& p, const VessaPoint& q, const VessaPoint& n, VessaPoint& out) {
  // k is twice the signed distance from the line, which holds only for a unit n. With q = (0, 0),
  // n = (0, 1) and p = (3, 2), k is 4 and the image (3, -2).
  double k = 2 * ((p.x - q.x) * n.x + (p.y - q.y) * n.y);
  out = {p.x - k * n.x, p.y - k * n.y};
}
void VessaPointMirrorOrigin(const VessaPoint& p, const VessaPoint& n, VessaPoint& out) {
  double k = 2 * (p.x * n.x + p.y * n.y);
  out = {p.x - k * n.x, p.y - k * n.y};
}

double VessaPointProjectOnLine(const VessaPoint& a, const VessaPoint& b, const VessaPoint& p, VessaPoint* out) {
  VessaPoint d{b.x - a.x, b.y - a.y};
  // t is not clamped: it is 0 at a, 1 at b, and outside 0..1 when the foot lies beyond them.
  double t = (d.x * (p.x - a.x) + d.y * (p.y - a.y)) / (d.x * d.x + d.y * d.y);
  if (out) *out = {a.x + t * d.x, a.y + t * d.y};
  return t;
}

int VessaPointSideOfLine(const VessaPoint& p, const VessaPoint& q, const VessaPoint& d) {
  // This product grows with the length of d, so the tolerance is a distance from the line only
  // when d is a unit vector.
  double c = (p.x - q.x) * d.y - (p.y - q.y) * d.x;
  if (c > g_vessaWorkingTolerance) return 1;
  if (c >= -g_vessaWorkingTolerance) return 0;
  return -1;
}

void VessaPointLineCoordinates(const VessaPoint& a, const VessaPoint& b, const VessaPoint& p, double& along,
                               double& across) {
  VessaPoint d{b.x - a.x, b.y - a.y}, e{p.x - a.x, p.y - a.y};
  // Dividing by the squared length puts both results in units of the distance from a to b, which
  // must differ. With a = (0, 0), b = (4, 0) and p = (1, 2), along is 0.25 and across 0.5,
  // positive on the left.
  double len2 = d.x * d.x + d.y * d.y;
  along = (d.x * e.x + d.y * e.y) / len2;
  across = (d.x * e.y - d.y * e.x) / len2;
}

double VessaBulgeToAngle(double b) { return 4 * std::atan(b); }

double VessaArcParamAtAngle(double phi, double b) {
  double s = std::sin(phi / 2), c = std::cos(phi / 2);
  // The parameter is not proportional to the angle: on a semicircle (b = 1) a turn of pi/2 gives
  // 0.5, but pi/3 gives 0.366.
  return s * (b * b + 1) / 2 / (b * (c + b * s));
}

double VessaSubArcBulge(double b, double t0, double t1) {
  double e = 2 * t1 - 1, f = 2 * t0 - 1;
  double b2 = b * b;
  // The half-angle formula for a tangent, with no trigonometric call. For b = 1 from 0 to 0.5, e =
  // 0 and f = -1 give 1 / (sqrt(2) + 1) = 0.414, the bulge of a quarter circle. Swapping t0 and t1
  // flips the sign.
  return b * (e - f) / (std::sqrt((b2 * e * e + 1) * (b2 * f * f + 1)) + b2 * e * f + 1);
}

double VessaArcBlendParam(double b, double u, double t0, double t1) {
  // The weights make up for the uneven parameter speed. With b = 1, t0 = 0, t1 = 0.5 and u = 0.5
  // they are 0.354 and 0.5, giving 0.293 where a plain blend gives 0.25. For b = 0 the blend is
  // linear.
  double g = (1 - u) / std::sqrt(b * b * (2 * t0 - 1) * (2 * t0 - 1) + 1);
  double h = u / std::sqrt(b * b * (2 * t1 - 1) * (2 * t1 - 1) + 1);
  return (t0 * g + t1 * h) / (g + h);
}
