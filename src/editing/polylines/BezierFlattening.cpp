// Flattening of a DXF control polygon into a polyline: the polygon is cut into Bezier segments of
// the given degree and each is halved by de Casteljau's construction until its control points lie
// within the drawing tolerance of the chord, at most eight levels deep (256 pieces per segment).
#include <cmath>
#include <vector>

#include "drawing/element/CadElement.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/construction/ElementConstruction.h"

namespace {

// Halving stops at this depth whatever the flatness: the split then counts as flat.
constexpr int kMaxFlattenDepth = 8;

using ControlPoints = std::vector<VessaPoint>;

// De Casteljau at t = 1/2: the first control point, the first point of each level, the middle
// point, the last point of each level in reverse order and the last control point (2d + 1 points).
// With weights, only the first level of midpoints is weighted.
ControlPoints SplitControlPolygon(const ControlPoints& control, const std::vector<double>* weights) {
  const std::size_t d = control.size() - 1;
  ControlPoints split(2 * d + 1);
  ControlPoints level = control;
  split[0] = control.front();
  split[2 * d] = control.back();
  for (std::size_t k = 1; k <= d; ++k) {
    for (std::size_t i = 0; i + k <= d; ++i) {
      const VessaPoint& p = level[i];
      const VessaPoint& q = level[i + 1];
      if (k == 1 && weights) {
        const double wp = (*weights)[i], wq = (*weights)[i + 1];
        level[i] = VessaPoint{(wp * p.x + wq * q.x) / (wp + wq), (wp * p.y + wq * q.y) / (wp + wq)};
      } else {
        level[i] = VessaPoint{(p.x + q.x) / 2.0, (p.y + q.y) / 2.0};
      }
    }
    split[k] = level[0];
    split[2 * d - k] = level[d - k];
  }
  return split;
}

// |dx| + |dy| from p to the nearest point of the chord a-b. The nearest point is clamped to the
// chord: control points beyond its ends (an overshooting curve, a closed loop whose chord is a
// point) are far from it, not left out of the test.
double ChordDistance(const VessaPoint& p, const VessaPoint& a, const VessaPoint& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double lengthSquared = dx * dx + dy * dy;
  double t = lengthSquared > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared : 0.0;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return std::fabs(p.x - (a.x + t * dx)) + std::fabs(p.y - (a.y + t * dy));
}

bool IsFlat(const ControlPoints& split, double tolerance) {
  for (std::size_t i = 1; i + 1 < split.size(); ++i) {
    if (ChordDistance(split[i], split.front(), split.back()) > tolerance) return false;
  }
  return true;
}

// Appends the segment's vertices after its first control point (AddVertex skips repeats).
void FlattenBezierSegment(CCadElement& element, const ControlPoints& control, const std::vector<double>* weights,
                          double tolerance, int depth) {
  element.AddVertex(control.front());
  ++depth;
  const std::size_t d = control.size() - 1;
  const ControlPoints split = SplitControlPolygon(control, weights);
  const bool flat = depth >= kMaxFlattenDepth || IsFlat(split, tolerance);
  if (!flat)
    FlattenBezierSegment(element, ControlPoints(split.begin(), split.begin() + d + 1), nullptr, tolerance, depth);
  element.AddVertex(split[d]);
  if (!flat) FlattenBezierSegment(element, ControlPoints(split.begin() + d, split.end()), nullptr, tolerance, depth);
  element.AddVertex(control.back());
}

// A weight that is not a finite positive number would put NaN or infinite points into the path.
bool WeightsUsable(const double* weights, int count) {
  for (int i = 0; weights && i < count; ++i) {
    if (!std::isfinite(weights[i]) || !(weights[i] > 0.0)) return false;
  }
  return true;
}

bool PointsFinite(const CPointList& points) {
  for (int i = 0; i < points.GetSize(); ++i) {
    if (!std::isfinite(points[i]->x) || !std::isfinite(points[i]->y)) return false;
  }
  return true;
}

// Non-rational polygons: a midpoint after every d + 1 points from index d - 1, so that each group
// of d + 1 points becomes one segment sharing its end with the next.
void InsertSegmentMidpoints(CPointList& points, int d) {
  for (int p = d - 1; p + d - 1 < points.GetSize() && p + 1 < points.GetSize(); p += d + 1) {
    const CPunto2D& a = *points[p];
    const CPunto2D& b = *points[p + 1];
    points.InsertXY(p + 1, (a.x + b.x) / 2.0, (a.y + b.y) / 2.0, 1);
  }
}

}  // namespace

int SetPolylineFromControlPolygon(CCadElement& element, CPointList& points, const double* weights, int weightCount,
                                  int degree, int splineFlags) {
  element.Reset(false, false);
  const int d = degree;
  if (d < 1 || d > kMaxBezierDegree || points.GetSize() < d + 1) return 0;
  if (!PointsFinite(points) || !WeightsUsable(weights, weightCount)) return 0;
  const bool rational = (splineFlags & kSplineFlagRational) != 0;
  if (!rational) InsertSegmentMidpoints(points, d);
  const double tolerance = GetModelTolerance();
  const int n = points.GetSize();
  ControlPoints control(static_cast<std::size_t>(d) + 1);
  std::vector<double> w(static_cast<std::size_t>(d) + 1);
  for (int b = 0, k = 0; b + d < n; b += d, ++k) {
    for (int i = 0; i <= d; ++i) {
      control[static_cast<std::size_t>(i)] = VessaPoint{points[b + i]->x, points[b + i]->y};
      // Rational: every point's own weight. Otherwise the segment's ends weigh 1 and its interior
      // points take the weights in order, d - 1 per segment.
      const int index = rational ? b + i : (i == 0 || i == d ? -1 : k * (d - 1) + i);
      w[static_cast<std::size_t>(i)] = (weights && index >= 0 && index < weightCount) ? weights[index] : 1.0;
    }
    FlattenBezierSegment(element, control, &w, tolerance, 0);
  }
  if (!element.GetCurve()) {
    element.Reset(false, false);
    return 0;
  }
  element.SetCurve(element.DetachCurve(), kTypePolyline);
  return 1;
}
