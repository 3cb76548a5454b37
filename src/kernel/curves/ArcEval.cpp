// Arc evaluation and the values derived from the five numbers: point and exact derivatives of the
// rational quadratic form, centre, radius, length, curvature, end directions, sweep and data.
// Everything is closed form: arcs are evaluated per sample by drawing, snapping and intersection.
#include <cmath>
#include <numbers>

#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/WorkArray.h"
#include "kernel/curves/Arc.h"
#include "kernel/splines/Spline.h"

namespace {

// Half-angle terms of the sweep: s = sin(sweep/2), w = cos(sweep/2), straight from the bulge.
struct HalfAngle {
  double s, w;
};
// Since b is tan(sweep/4), the half-angle sine and cosine are rational in b and need no
// trigonometric call: b = 0.5 gives s = 0.8, w = 0.6, and the half circle b = 1 gives s = 1, w =
// 0. The sign of s follows the turn, and w goes negative past half a turn.
HalfAngle HalfAngleOf(double b) {
  const double q = 1.0 + b * b;
  return {2.0 * b / q, (1.0 - b * b) / q};
}

// For small b, 4b approximates the sweep in radians. The negated comparison also counts a NaN
// bulge as straight.
bool IsStraight(double b) { return !(std::fabs(4.0 * b) > g_vessaBaseTolerance); }

// The middle control point from the half-angle terms and the chord (end - start) already at hand:
// evaluation is the arc's most frequent operation and need not work them out twice.
void MiddleControlPoint(const VessaArcGeom& arc, const HalfAngle& h, double dx, double dy, double* out) {
  const double mx = (arc.start.x + arc.end.x) / 2.0, my = (arc.start.y + arc.end.y) / 2.0;
  // The coordinates stay multiplied by the weight. Dividing by w would fail on a half circle,
  // where w is 0 and the control point lies at infinity.
  out[0] = h.w * mx + h.s / 2.0 * dy;
  out[1] = h.w * my - h.s / 2.0 * dx;
  out[2] = h.w;
}

}  // namespace

void VessaArcMiddleControlPoint(const VessaArcGeom& arc, double* out) {
  const double dx = arc.end.x - arc.start.x, dy = arc.end.y - arc.start.y;
  MiddleControlPoint(arc, HalfAngleOf(arc.bulge), dx, dy, out);
}

void VessaArcControlPoints(const VessaArcGeom& arc, double* out) {
  out[0] = arc.start.x;
  out[1] = arc.start.y;
  out[2] = 1.0;
  VessaArcMiddleControlPoint(arc, out + 3);
  out[6] = arc.end.x;
  out[7] = arc.end.y;
  out[8] = 1.0;
}

bool VessaArcPointTangent(const VessaArcGeom& arc, double t, VessaPoint* point, VessaPoint* derivative) {
  const HalfAngle h = HalfAngleOf(arc.bulge);
  const double dx = arc.end.x - arc.start.x, dy = arc.end.y - arc.start.y;
  const double u = 1.0 - t;
  const double b0 = u * u, b1 = 2.0 * t * u, b2 = t * t;
  // With w above -1 this denominator is positive on 0..1 and smallest at t = 0.5, where it equals
  // (1 + w) / 2.
  const double o = b0 + b1 * h.w + b2;
  if (point) {
    double mid[3];
    MiddleControlPoint(arc, h, dx, dy, mid);
    *point = {(b0 * arc.start.x + b1 * mid[0] + b2 * arc.end.x) / o,
              (b0 * arc.start.y + b1 * mid[1] + b2 * arc.end.y) / o};
  }
  if (derivative) {
    // The quotient rule reduces to the chord vector rotated and scaled by e and k. Because e*e +
    // k*k equals o*o, the derivative's length is chord / o: exactly the chord length at both ends.
    const double e = b1 + h.w * (b0 + b2);
    const double k = h.s * (b2 - b0);
    const double o2 = o * o;
    *derivative = {(-dy * k + dx * e) / o2, (dx * k + dy * e) / o2};
  }
  return true;
}

bool VessaArcHigherDerivatives(const VessaArcGeom& arc, double t, int m, VessaPoint* out) {
  if (m < 0) return false;
  double cp[9];
  VessaArcControlPoints(arc, cp);
  // Power form per homogeneous coordinate, a0 + a1*t + a2*t^2: rows above 2 are zero.
  VessaWorkArray<double> h(3 * (static_cast<std::size_t>(m) + 1));
  if (!h) return false;
  for (int i = 0; i < 3 * (m + 1); ++i) h[i] = 0.0;
  for (int k = 0; k < 3; ++k) {
    // Bernstein to power form. The middle point is already weighted, so x, y and weight convert
    // alike; weights 1, 0, 1 give 1 - 2t + 2t^2, which is 0.5 at t = 0.5, as o is in
    // VessaArcPointTangent.
    const double a0 = cp[k], a1 = 2.0 * (cp[3 + k] - cp[k]), a2 = cp[k] - 2.0 * cp[3 + k] + cp[6 + k];
    h[k] = a0 + t * (a1 + t * a2);
    if (m >= 1) h[3 + k] = a1 + 2.0 * a2 * t;
    if (m >= 2) h[6 + k] = 2.0 * a2;
  }
  return VessaRationalDerivatives(h.get(), m, out);
}

bool VessaArcEvaluate(const VessaArcGeom& arc, double t, int m, VessaPoint* out) {
  if (m < 0) return false;
  if (m >= 2 && !VessaArcHigherDerivatives(arc, t, m, out)) return false;
  // Runs after the higher derivatives, so out[0] and out[1] come from the same direct formulas
  // whatever m is.
  VessaArcPointTangent(arc, t, &out[0], m >= 1 ? &out[1] : nullptr);
  return true;
}

void VessaArcCentre(const VessaArcGeom& arc, VessaPoint& out) {
  const double b = arc.bulge;
  if (IsStraight(b)) {
    // A straight record has no centre; the end point is returned with no signal to the caller.
    out = arc.end;
    return;
  }
  const double dx = arc.end.x - arc.start.x, dy = arc.end.y - arc.start.y;
  // Signed distance from chord midpoint to centre, in chord lengths. Chord (0,0) to (8,0) with b =
  // 0.5 gives k = 0.375 and centre (4, 3). Past a half circle k changes sign and the centre
  // crosses the chord.
  const double k = (1.0 - b * b) / (4.0 * b);
  out = {(arc.start.x + arc.end.x) / 2.0 - k * dy, (arc.start.y + arc.end.y) / 2.0 + k * dx};
}

double VessaArcRadius(const VessaArcGeom& arc) {
  const double b = arc.bulge;
  // Callers must test for the negative value before using the radius as a length.
  if (IsStraight(b)) return -1.0;
  const double c = VessaPointDistance(arc.start, arc.end);
  return c * (1.0 + b * b) / (4.0 * std::fabs(b));
}

double VessaArcLength(const VessaArcGeom& arc) {
  const double b = arc.bulge;
  const double c = VessaPointDistance(arc.start, arc.end);
  if (IsStraight(b)) return c;
  // Radius times sweep. atan(b) / b is even in b, so the length is positive for either turn; the
  // straight case returned earlier avoids 0 / 0.
  return c * std::atan(b) * (1.0 + b * b) / b;
}

double VessaArcCurvature(const VessaArcGeom& arc) {
  const double b = arc.bulge;
  const double c = VessaPointDistance(arc.start, arc.end);
  if (!(c > g_vessaWorkingTolerance)) return 0.0;
  // Signed reciprocal of the radius: chord 8 and b = 0.5 give 0.2. It needs no straight branch
  // because it tends to 0 with b.
  return 4.0 * b / (c * (1.0 + b * b));
}

int VessaArcOrientation(const VessaArcGeom& arc) { return arc.bulge > 0.0 ? 1 : -1; }

double VessaArcBulge(const VessaArcGeom& arc) { return arc.bulge; }

void VessaArcGetEnds(const VessaArcGeom& arc, VessaPoint* start, VessaPoint* end, double* bulge) {
  if (start) *start = arc.start;
  if (end) *end = arc.end;
  if (bulge) *bulge = arc.bulge;
}

void VessaArcStartDirection(const VessaArcGeom& arc, VessaPoint& out) {
  const HalfAngle h = HalfAngleOf(arc.bulge);
  const double dx = arc.end.x - arc.start.x, dy = arc.end.y - arc.start.y;
  // The chord turned back by half the sweep, not normalised: it equals the derivative at t = 0.
  out = {h.w * dx + h.s * dy, h.w * dy - h.s * dx};
}

void VessaArcEndDirection(const VessaArcGeom& arc, VessaPoint& out) {
  const HalfAngle h = HalfAngleOf(arc.bulge);
  const double dx = arc.end.x - arc.start.x, dy = arc.end.y - arc.start.y;
  out = {h.w * dx - h.s * dy, h.w * dy + h.s * dx};
}

double VessaArcSweep(const VessaArcGeom& arc, double a, double x) {
  const double b = arc.bulge;
  const double tol = g_vessaBaseTolerance;
  if (std::fabs(a) <= tol && std::fabs(x - 1.0) <= tol) return std::fabs(4.0 * std::atan(b));
  if (std::fabs(a) <= tol && std::fabs(x - 2.0) <= tol) return 2.0 * std::numbers::pi;
  if (x <= 1.0) return std::fabs(VessaBulgeToAngle(VessaSubArcBulge(b, a, x)));
  // Past t = 1 the parameter runs on the complement, whose bulge is 1/b (= b for the half
  // circles full circles are stored as).
  const double bc = IsStraight(b) ? b : 1.0 / b;
  if (a >= 1.0) return std::fabs(VessaBulgeToAngle(VessaSubArcBulge(bc, a - 1.0, x - 1.0)));
  // The window straddles the arc's end. Both bulges share a sign, so the two angles add up: b =
  // 0.5 from 0.5 to 1.5 takes half the arc and half its complement, which is pi.
  return std::fabs(VessaBulgeToAngle(VessaSubArcBulge(b, a, 1.0)) +
                   VessaBulgeToAngle(VessaSubArcBulge(bc, 0.0, x - 1.0)));
}

bool VessaArcGetData(const VessaArcGeom& arc, VessaPoint* centre, VessaPoint* end, double* radius, double* startAngle,
                     double* sweep, int* orientation) {
  if (IsStraight(arc.bulge)) return false;
  const double r = VessaArcRadius(arc);
  if (radius && r < 0.0) return false;
  VessaPoint c;
  VessaArcCentre(arc, c);
  if (centre) *centre = c;
  if (end) *end = arc.end;
  if (radius) *radius = r;
  if (startAngle) *startAngle = VessaVectorDirectionAngle({arc.start.x - c.x, arc.start.y - c.y});
  // Signed by the turn, unlike the magnitude VessaArcSweep returns.
  if (sweep) *sweep = 4.0 * std::atan(arc.bulge);
  if (orientation) *orientation = VessaArcOrientation(arc);
  return true;
}
