// Arc construction: arcs through three points, about a centre from a start to an end direction or
// through a sweep, from a chord and its included angle, and the arc-or-polyline builder. Arcs are
// one-segment paths (type 4); an arc the kernel cannot build is reported, never left as a
// one-vertex path that claims to be an arc.
#include <cmath>
#include <numbers>

#include "drawing/element/CadElement.h"
#include "drawing/values/OwnedCurve.h"
#include "drawing/values/Segment.h"
#include "editing/AngleWrap.h"
#include "editing/construction/ElementConstruction.h"
#include "kernel/Tolerance.h"
#include "kernel/construction/Construct.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/intersections/Intersect.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

bool IsFinitePoint(const CPunto2D& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

VessaPoint ToVessa(const CPunto2D& p) { return VessaPoint{p.x, p.y}; }

void Give(double* out, double value) {
  if (out) *out = value;
}

// The element after a builder appended its arc: given the type code when its path holds at least
// one segment, else reset (the kernel refused the arc).
int FinishPath(CCadElement& element, std::int16_t typeCode) {
  const VessaCurve* path = element.GetCurve();
  if (!path || VessaCurveGetPathVertexCount(path) < 2) {
    element.Reset(false, false);
    return 0;
  }
  element.SetCurve(element.DetachCurve(), typeCode);
  return 1;
}

// The arc about centre (radius r) from start angle a0 through the signed sweep, as a type-4 path.
int BuildArc(CCadElement& element, const VessaPoint& centre, double r, double a0, double sweep) {
  element.AddArcSegment(centre, r, a0, sweep, sweep >= 0 ? 1 : -1, false);
  return FinishPath(element, kTypeArc);
}

// The counter-clockwise sweep from the direction of start to the direction of end about centre,
// in (0, 2*pi); false when either point lies on the centre or both directions are one (a sweep
// within the geometric zero of 0 or of a whole turn).
bool CounterClockwiseSweep(const CPunto2D& start, const CPunto2D& centre, const CPunto2D& end, double& radius,
                           double& a0, double& sweep) {
  radius = std::hypot(start.x - centre.x, start.y - centre.y);
  const double toEnd = std::hypot(end.x - centre.x, end.y - centre.y);
  if (!(radius >= tolerance::kZeroLength) || !(toEnd >= tolerance::kZeroLength) || !std::isfinite(radius) ||
      !std::isfinite(toEnd))
    return false;
  a0 = std::atan2(start.y - centre.y, start.x - centre.x);
  sweep = std::atan2(end.y - centre.y, end.x - centre.x) - a0;
  if (!NormalizeAngle(sweep, 0.0)) return false;
  // A difference of -1e-17 wraps to a whole turn: the same direction still.
  return sweep >= tolerance::kZeroAngle && kTwoPi - sweep >= tolerance::kZeroAngle;
}

// The angular distance of a from b modulo a whole turn, in [0, pi].
double TurnDistance(double a, double b) {
  const double d = std::fabs(std::remainder(a - b, kTwoPi));
  return d;
}

}  // namespace

int SetArc3Points(CCadElement& element, const CPunto2D& first, const CPunto2D& second, const CPunto2D& third,
                  double* outRadius, double* outSweep, double* outChord) {
  element.Reset(false, false);
  Give(outChord, std::hypot(third.x - first.x, third.y - first.y));
  if (!IsFinitePoint(first) || !IsFinitePoint(second) || !IsFinitePoint(third)) return 0;
  element.AddArc3P(ToVessa(first), ToVessa(second), ToVessa(third));
  if (element.GetCurve()) element.SetCurve(element.DetachCurve(), kTypeArc);
  // Collinear or coincident points give no arc; that is a failure whether or not the caller asked
  // for the radius and sweep.
  CSegmento segment;
  if (!element.GetSegment(segment, 0, false, element.GetCurve()) || !segment.IsArc() ||
      std::fabs(segment.sweep) < tolerance::kZeroAngle) {
    return 0;
  }
  Give(outRadius, segment.radius);
  Give(outSweep, segment.sweep);
  return 1;
}

int SetArcCentreStartEnd(CCadElement& element, const CPunto2D& start, const CPunto2D& centre, const CPunto2D& end,
                         double* outRadius, double* outSweep, double* outChord) {
  return SetArcCentreStartEndDir(element, start, centre, end, 1, outRadius, outSweep, outChord);
}

int SetArcCentreStartEndDir(CCadElement& element, const CPunto2D& start, const CPunto2D& centre, const CPunto2D& end,
                            int direction, double* outRadius, double* outSweep, double* outChord) {
  element.Reset(false, false);
  double r = 0, a0 = 0, sweep = 0;
  if (!IsFinitePoint(start) || !IsFinitePoint(centre) || !IsFinitePoint(end) ||
      !CounterClockwiseSweep(start, centre, end, r, a0, sweep)) {
    return 0;
  }
  // Clockwise: the rest of the turn, travelled the other way.
  if (direction <= 0) sweep = -(kTwoPi - sweep);
  if (!BuildArc(element, ToVessa(centre), r, a0, sweep)) return 0;
  Give(outRadius, r);
  Give(outSweep, sweep);
  Give(outChord, std::hypot(end.x - start.x, end.y - start.y));
  return 1;
}

int SetArcCentreSweep(CCadElement& element, const CPunto2D& start, const CPunto2D& centre, double sweep,
                      double* outRadius, double* outSweep, double* outChord) {
  element.Reset(false, false);
  const double r = std::hypot(start.x - centre.x, start.y - centre.y);
  // More than a whole turn cannot be drawn through three points: it would come out as another arc.
  if (!IsFinitePoint(start) || !IsFinitePoint(centre) || !(r >= tolerance::kZeroLength) || !std::isfinite(r) ||
      !(std::fabs(sweep) >= tolerance::kZeroAngle) || !(std::fabs(sweep) <= kTwoPi)) {
    return 0;
  }
  const double a0 = std::atan2(start.y - centre.y, start.x - centre.x);
  if (!BuildArc(element, ToVessa(centre), r, a0, sweep)) return 0;
  const double a1 = a0 + sweep;
  Give(outRadius, r);
  Give(outSweep, sweep);
  Give(outChord, std::hypot(centre.x + r * std::cos(a1) - start.x, centre.y + r * std::sin(a1) - start.y));
  return 1;
}

int SetArcChordAngle(CCadElement& element, const CPunto2D& p1, const CPunto2D& p2, double angle, double* outRadius,
                     double* outAngle, double* outChord) {
  element.Reset(false, false);
  const double c = std::hypot(p2.x - p1.x, p2.y - p1.y);
  // sin(angle / 2) vanishes at 0 and at a whole turn: no arc has such an included angle.
  if (!IsFinitePoint(p1) || !IsFinitePoint(p2) || !(c >= tolerance::kZeroLength) || !std::isfinite(c) ||
      !(std::fabs(angle) >= tolerance::kZeroAngle) || !(kTwoPi - std::fabs(angle) >= tolerance::kZeroAngle)) {
    return 0;
  }
  const double radius = (c / 2.0) / std::sin(angle / 2.0);
  VessaCurvePtr circle1(VessaCurveNewCircle(ToVessa(p1), std::fabs(radius)));
  VessaCurvePtr circle2(VessaCurveNewCircle(ToVessa(p2), std::fabs(radius)));
  double params1[2], params2[2];
  VessaPoint meets[2];
  int multiplicities[2];
  const int found =
      VessaCurveIntersectLineArc(circle1.get(), circle2.get(), params1, params2, meets, multiplicities, nullptr);
  if (found <= 0) return 0;
  Give(outRadius, radius);
  Give(outAngle, angle);
  Give(outChord, c);
  // Of two candidate centres, the one from which p1 turns to p2 by the angle; the nearer match
  // wins, so a centre a little off from rounding is still told from the mirrored one.
  int pick = 0;
  if (found == 2) {
    auto turn = [&](const VessaPoint& q) {
      return std::atan2(p2.y - q.y, p2.x - q.x) - std::atan2(p1.y - q.y, p1.x - q.x);
    };
    if (TurnDistance(turn(meets[1]), angle) < TurnDistance(turn(meets[0]), angle)) pick = 1;
  }
  const CPunto2D centre{meets[pick].x, meets[pick].y};
  // A negative angle is the counter-clockwise arc from p2 back to p1.
  return angle > 0 ? SetArcCentreStartEnd(element, p1, centre, p2) : SetArcCentreStartEnd(element, p2, centre, p1);
}

int SetArcOrPolyline(CCadElement& element, const CPunto2D& centre, double radius, double startAngle, double sweep,
                     int direction) {
  element.Reset(false, false);
  if (!IsFinitePoint(centre) || !std::isfinite(radius) || !std::isfinite(startAngle) || !std::isfinite(sweep)) return 0;
  element.AddArcSegment(ToVessa(centre), radius, startAngle, sweep, direction, false);
  bool isArc = false;
  const VessaCurve* path = element.GetCurve();
  if (!path || !VessaCurveGetPathSegment(path, 0, &isArc, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)) {
    element.Reset(false, false);
    return 0;
  }
  // A short arc was stored as one straight segment: that is a polyline, not an arc.
  return FinishPath(element, isArc ? kTypeArc : kTypePolyline);
}
