// Sampling and dividing by length. Paths are walked segment by segment; each sample's distance
// is computed from its index (k * step), so rounding does not pile up along a long path.
#include "editing/polylines/PolylineSampling.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/Rettangolo.h"
#include "drawing/values/Segment.h"
#include "editing/queries/ElementQueries.h"
#include "kernel/evaluation/Evaluate.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Elements shorter than this (mm) are sampled along their chord or at their centre.
constexpr double kSmallElementLength = 1.0;

struct Sample {
  VessaPoint point;
  double angle;  // direction of travel there, radians
};

// Points at distances first, first + step ... along the segments, at most limit of them.
std::vector<Sample> WalkSegments(const CElencoSegmenti& segments, double step, int first, int limit) {
  std::vector<Sample> samples;
  double travelled = 0;
  int k = first;
  for (int i = 0; i < segments.GetSize() && static_cast<int>(samples.size()) < limit; ++i) {
    const CSegmento& segment = *segments.GetAt(i);
    const double length = segment.GetLength();
    while (static_cast<int>(samples.size()) < limit && k * step <= travelled + length) {
      double x = 0, y = 0;
      if (segment.PointAtDistance(std::min(k * step - travelled, length), x, y)) {
        samples.push_back({{x, y}, 0.0});
      } else {
        samples.push_back({segment.end, 0.0});  // a segment shorter than the geometric zero
      }
      ++k;
    }
    travelled += length;
  }
  return samples;
}

double SegmentsLength(const CElencoSegmenti& segments) {
  double length = 0;
  for (int i = 0; i < segments.GetSize(); ++i) length += segments.GetAt(i)->GetLength();
  return length;
}

bool SampledEvenly(int type) {
  return type == kTypeArc || (type >= kTypePolyline && type <= kTypeEllipticalArc) || type == kTypeSmartShape ||
         type == kTypeRegion || type == kTypeRichText || type == kTypeRasterImage;
}

void AddEvenlyBetween(CPointList& points, const VessaPoint& a, const VessaPoint& b, int n) {
  for (int k = 0; k < n; ++k) {
    const double f = static_cast<double>(k) / (n - 1);
    points.AddXY(a.x + f * (b.x - a.x), a.y + f * (b.y - a.y), 1);
  }
}

int SampleSmallElement(CCadElement& element, CPointList& points, int n) {
  VessaPoint start{0, 0}, end{0, 0};
  const CRettangolo extents = element.GetExtents();
  if (element.GetEndPoint(0, start) && element.GetEndPoint(1, end) && extents.Contains(start.x, start.y) &&
      extents.Contains(end.x, end.y)) {
    AddEvenlyBetween(points, start, end, n);
  } else {
    const CPunto2D centre = extents.GetCenter();
    for (int k = 0; k < n; ++k) points.AddXY(centre.x, centre.y, 1);
  }
  return n;
}

int SamplePath(CCadElement& element, CPointList& points, int n) {
  CElencoSegmenti segments;
  VessaPoint start{0, 0};
  if (!element.GetSegments(segments, false) || segments.GetSize() == 0) {
    element.GetEndPoint(0, start);
    for (int k = 0; k < n; ++k) points.AddXY(start.x, start.y, 1);
    return 0;
  }
  start = segments.GetAt(0)->start;
  points.AddXY(start.x, start.y, 1);
  const double step = SegmentsLength(segments) / (n - 1);
  for (const Sample& s : WalkSegments(segments, step, 1, n - 2)) points.AddXY(s.point.x, s.point.y, 1);
  const VessaPoint end = segments.GetAt(segments.GetSize() - 1)->end;
  points.AddXY(end.x, end.y, 1);
  return n;
}

}  // namespace

int SamplePoints(CCadElement& element, CPointList& points, int n) {
  const VessaCurve* c = element.GetCurve(0);
  if (n < 2 || !c) return 0;
  const int type = element.GetType();
  // A Point element has no length: its curve is a stand-in circle whose start is not the point.
  if (type != kTypePoint && VessaCurveLength(c) < kSmallElementLength) return SampleSmallElement(element, points, n);
  if (type == kTypeLine) {
    VessaPoint a, b;
    if (!element.GetEndPoint(0, a) || !element.GetEndPoint(1, b)) return 0;
    AddEvenlyBetween(points, a, b, n);
    return n;
  }
  if (type == kTypeCircle || type == kTypePoint) {
    VessaPoint centre{0, 0};
    double radius = 0;
    if (!VessaCurveGetArcData(element.GetCurve(1), &centre, &radius, nullptr, nullptr, nullptr)) return 0;
    if (type == kTypePoint) radius = 0;  // its curve's radius is only a stand-in
    for (int k = 1; k <= n; ++k) {
      const double a = k * kTwoPi / n;
      points.AddXY(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), 1);
    }
    return n;
  }
  if (SampledEvenly(type)) return SamplePath(element, points, n);
  return 0;
}
