// Evaluation of stored splines for the release-12 writer and the import: de Boor's algorithm in
// homogeneous coordinates (so the weights shape the curve) and cubic Hermite pieces through fit
// points.
#include "dxf/writer/DxfSplinePath.h"

#include <algorithm>
#include <cmath>

namespace dxf {

namespace {

// x, y and z are already multiplied by the weight w, which lets plain linear blending of all four
// values yield a rational curve; dividing by w gives the point.
struct Homogeneous {
  double x, y, z, w;
};

// Control points, knots and weights must all be turned around together, or a weight would fall on
// the wrong point.
template <typename T>
std::vector<T> Reversed(const std::vector<T>& items) {
  return std::vector<T>(items.rbegin(), items.rend());
}

// Four control points of degree 3 need 8 knots. Repeated knots are allowed, falling ones are not.
bool KnotsUsable(const std::vector<double>& knots, size_t controlCount, int degree) {
  if (knots.size() != controlCount + static_cast<size_t>(degree) + 1) return false;
  for (size_t i = 1; i < knots.size(); ++i) {
    if (!(knots[i] >= knots[i - 1])) return false;  // also refuses NaN
  }
  // The curve runs from knots[degree] to knots[controlCount]. Requiring a length here guarantees a
  // non-empty span, which the backward search in ControlPointPath needs in order to stop.
  return knots[static_cast<size_t>(degree)] < knots[controlCount];
}

// Needs more control points than the degree. Five points of degree 3 give two spans and the 9
// knots 0 0 0 0 1 2 2 2 2; the repeated ends make the curve start and finish on the outer control
// points.
std::vector<double> ClampedUniformKnots(size_t controlCount, int degree) {
  std::vector<double> knots;
  const int spans = static_cast<int>(controlCount) - degree;
  for (int i = 0; i <= degree; ++i) knots.push_back(0.0);
  for (int i = 1; i < spans; ++i) knots.push_back(i);
  for (int i = 0; i <= degree; ++i) knots.push_back(spans);
  return knots;
}

// The point at t in span [knots[span], knots[span + 1]).
DxfPoint DeBoor(const std::vector<Homogeneous>& points, const std::vector<double>& knots, int degree, size_t span,
                double t) {
  // Only the degree + 1 control points ending at span shape it, so d[j] starts as points[i] with
  // the i computed below.
  std::vector<Homogeneous> d(points.begin() + static_cast<long>(span) - degree,
                             points.begin() + static_cast<long>(span) + 1);
  for (int r = 1; r <= degree; ++r) {
    // Runs downwards because d[j - 1] must still hold the previous round's value when d[j] is
    // replaced.
    for (int j = degree; j >= r; --j) {
      const size_t i = span - static_cast<size_t>(degree) + static_cast<size_t>(j);
      const double denominator = knots[i + static_cast<size_t>(degree) + 1 - static_cast<size_t>(r)] - knots[i];
      // In a non-empty span the denominator is positive, as the two knots lie on either side of
      // it. The test keeps a zero-length interval from dividing by zero.
      const double a = denominator > 0.0 ? (t - knots[i]) / denominator : 0.0;
      Homogeneous& p = d[static_cast<size_t>(j)];
      const Homogeneous& q = d[static_cast<size_t>(j - 1)];
      p = {q.x + a * (p.x - q.x), q.y + a * (p.y - q.y), q.z + a * (p.z - q.z), q.w + a * (p.w - q.w)};
    }
  }
  const Homogeneous& h = d[static_cast<size_t>(degree)];
  return {h.x / h.w, h.y / h.w, h.z / h.w};
}

// Measured in x and y only; z is ignored. The nearest place is held between a and b, and a chord
// of no length gives the distance to a. For (5, 1) and the chord (0, 0) to (10, 0), t is 0.5 and
// the result 1.
double DistanceToChord(const DxfPoint& p, const DxfPoint& a, const DxfPoint& b) {
  const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  const double t = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
  return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

// Needs at least two control points, which DxfSplinePath checks; with fewer the bounds of the
// degree would cross.
std::vector<DxfPoint> ControlPointPath(const DxfSplineData& spline, double chordTolerance) {
  const std::vector<DxfPoint> control = Reversed(spline.controlPoints);
  const size_t n = control.size();
  // Two points stored with degree 3 are drawn with degree 1, a straight line.
  const int degree = std::clamp<int>(spline.degree, 1, static_cast<int>(n) - 1);
  std::vector<double> knots = Reversed(spline.knots);
  if (!KnotsUsable(knots, n, degree)) knots = ClampedUniformKnots(n, degree);
  std::vector<double> weights = Reversed(spline.weights);
  // The weights are taken as a set: a wrong count or one value that is not positive makes all of
  // them 1.
  const bool weightsUsable =
      weights.size() == n && std::all_of(weights.begin(), weights.end(), [](double w) { return w > 0.0; });
  std::vector<Homogeneous> points;
  for (size_t i = 0; i < n; ++i) {
    const double w = weightsUsable ? weights[i] : 1.0;
    points.push_back({control[i].x * w, control[i].y * w, control[i].z * w, w});
  }
  std::vector<DxfPoint> path;
  const size_t last = n - 1;
  for (size_t span = static_cast<size_t>(degree); span <= last; ++span) {
    // Repeated knots make empty spans, which have no curve of their own and would only add
    // repeated points.
    if (!(knots[span] < knots[span + 1])) continue;
    const double t0 = knots[span], length = knots[span + 1] - knots[span];
    const auto at = [&](double t) { return DeBoor(points, knots, degree, span, t); };
    int segments = kDxfSplineSegmentsPerSpan;
    // Finer while the middle of some piece strays from its chord by more than the tolerance.
    while (chordTolerance > 0.0 && segments < kDxfSplineMaxSegmentsPerSpan) {
      bool within = true;
      for (int s = 0; s < segments && within; ++s) {
        const double a = t0 + length * s / segments, b = t0 + length * (s + 1) / segments;
        // The middle is taken halfway in the parameter, and the first piece out of tolerance ends
        // the pass.
        within = DistanceToChord(at((a + b) / 2), at(a), at(b)) <= chordTolerance;
      }
      if (within) break;
      // From 16 segments, eight doublings reach 4096, where the loop ends without measuring again.
      segments *= 2;
    }
    // Each span gives its start but not its end, which is the start of the next non-empty span.
    // Two spans of 16 segments give 32 points, and the end added below makes 33.
    for (int s = 0; s < segments; ++s) path.push_back(at(t0 + length * s / segments));
  }
  // The end of the last non-empty span, evaluated inside it.
  size_t endSpan = last;
  while (!(knots[endSpan] < knots[endSpan + 1])) --endSpan;
  path.push_back(DeBoor(points, knots, degree, endSpan, knots[endSpan + 1]));
  return path;
}

double Distance(const DxfPoint& a, const DxfPoint& b) { return std::hypot(b.x - a.x, b.y - a.y, b.z - a.z); }

// A tangent of zeros counts as not given, so Scaled is not called with a direction of zero length.
bool TangentGiven(const DxfPoint& t) {
  return std::fabs(t.x) > kDxfTangentGiven || std::fabs(t.y) > kDxfTangentGiven || std::fabs(t.z) > kDxfTangentGiven;
}

// A tangent scaled to the chord it leaves along.
DxfPoint Scaled(const DxfPoint& direction, double length) {
  const double norm = std::hypot(direction.x, direction.y, direction.z);
  return {direction.x / norm * length, direction.y / norm * length, direction.z / norm * length};
}

std::vector<DxfPoint> FitPointPath(const DxfSplineData& spline) {
  const std::vector<DxfPoint> fit = Reversed(spline.fitPoints);
  const size_t n = fit.size();
  // Tangents by central differences (Catmull-Rom), the ends by the given tangents when there are.
  std::vector<DxfPoint> tangents(n);
  for (size_t i = 0; i < n; ++i) {
    // At the ends the missing neighbour is replaced by the point itself, and the difference covers
    // one span instead of two. Fit points at x 0, 4 and 10 get the tangents 4, 5 and 6.
    const DxfPoint& a = fit[i == 0 ? 0 : i - 1];
    const DxfPoint& b = fit[i + 1 == n ? i : i + 1];
    const double spans = (i == 0 || i + 1 == n) ? 1.0 : 2.0;
    tangents[i] = {(b.x - a.x) / spans, (b.y - a.y) / spans, (b.z - a.z) / spans};
  }
  // Only the direction of a given tangent counts; its length becomes that of the first chord, in
  // scale with the computed ones.
  if (TangentGiven(spline.startTangent)) tangents.front() = Scaled(spline.startTangent, Distance(fit[0], fit[1]));
  if (TangentGiven(spline.endTangent)) tangents.back() = Scaled(spline.endTangent, Distance(fit[n - 2], fit[n - 1]));
  std::vector<DxfPoint> path;
  for (size_t i = 0; i + 1 < n; ++i) {
    const DxfPoint &p0 = fit[i], &p1 = fit[i + 1], &m0 = tangents[i], &m1 = tangents[i + 1];
    for (int s = 0; s < kDxfSplineSegmentsPerSpan; ++s) {
      // t stops at 15/16, because t = 1 is the first point of the next piece.
      const double t = static_cast<double>(s) / kDxfSplineSegmentsPerSpan;
      const double t2 = t * t, t3 = t2 * t;
      // Cubic Hermite weights. At t = 0 only h00 is 1 and the others 0, so the path passes through
      // every fit point; at t = 0.5 they are 0.5, 0.125, 0.5 and -0.125.
      const double h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
      path.push_back({h00 * p0.x + h10 * m0.x + h01 * p1.x + h11 * m1.x,
                      h00 * p0.y + h10 * m0.y + h01 * p1.y + h11 * m1.y,
                      h00 * p0.z + h10 * m0.z + h01 * p1.z + h11 * m1.z});
    }
  }
  path.push_back(fit.back());
  return path;
}

}  // namespace

// Control points take precedence when a spline has both kinds. The two size tests are the
// preconditions of the functions called, and the chord tolerance has no effect on a fit-point
// spline.
std::vector<DxfPoint> DxfSplinePath(const DxfSplineData& spline, double chordTolerance) {
  if (spline.controlPoints.size() >= 2) return ControlPointPath(spline, chordTolerance);
  if (spline.fitPoints.size() >= 2) return FitPointPath(spline);
  return {};
}

}  // namespace dxf
