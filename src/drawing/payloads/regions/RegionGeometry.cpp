// Path helpers of the region element: signed area with arc segments, reversal, exact closing,
// point classification and crossing counts over the kernel. Regions keep their loops as paths
// of straight and arc segments, so these work on the vertex array directly.
#include <cmath>
#include <vector>

#include "drawing/element/Tessellate.h"
#include "drawing/payloads/regions/RegionFill.h"
#include "kernel/List.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/intersections/Intersect.h"
#include "kernel/regions/Classify.h"

namespace {

const VessaVertexArray* MainOutline(const VessaCurve* path) {
  if (!path || path->kind != kVessaPath || !path->geometry) return nullptr;
  return &VessaCurvePath(path)->main;
}

}  // namespace

double RegionPathSignedArea(const VessaCurve* path) {
  const VessaVertexArray* a = MainOutline(path);
  if (!a || a->count < 3) return 0;
  double area = 0;
  for (int i = 0; i + 1 < a->count; ++i) {
    const double x0 = a->vertices[3 * i], y0 = a->vertices[3 * i + 1], bulge = a->vertices[3 * i + 2];
    const double x1 = a->vertices[3 * i + 3], y1 = a->vertices[3 * i + 4];
    area += 0.5 * (x0 * y1 - x1 * y0);
    if (bulge != 0) {
      // Circular segment between chord and arc: a counter-clockwise arc bows to the chord's right.
      const double chord = std::hypot(x1 - x0, y1 - y0);
      const double theta = 4 * std::atan(bulge);
      const double s = std::sin(theta / 2);
      if (chord > 0 && s != 0) {
        const double r = chord / (2 * s);
        area += 0.5 * r * r * (theta - std::sin(theta));
      }
    }
  }
  // An outline that does not return to its start closes with a straight segment.
  const int n = a->count - 1;
  area += 0.5 * (a->vertices[3 * n] * a->vertices[1] - a->vertices[0] * a->vertices[3 * n + 1]);
  return area;
}

void RegionPathReverse(VessaCurve* path) {
  const VessaVertexArray* a = MainOutline(path);
  if (!a || a->count < 2) return;
  const int n = a->count;
  // The last vertex starts no segment and has no bulge slot: n vertices take 3n - 1 doubles, and
  // an array filled to its capacity ends right there.
  std::vector<double> old(a->vertices, a->vertices + 3 * n - 1);
  for (int j = 0; j < n; ++j) {
    const int from = n - 1 - j;
    a->vertices[3 * j] = old[3 * from];
    a->vertices[3 * j + 1] = old[3 * from + 1];
    // The segment leaving new vertex j is the old segment arriving at it, run backwards.
    if (j + 1 < n)
      a->vertices[3 * j + 2] = -old[3 * (from - 1) + 2];
    else if (n < a->capacity)
      a->vertices[3 * j + 2] = 0.0;  // spare room after the last vertex: no bulge left behind
  }
  VessaCurveUpdateExtents(path);
}

void RegionPathCloseExactly(VessaCurve* path) {
  const VessaVertexArray* a = MainOutline(path);
  if (!a || a->count < 2) return;
  const int n = a->count - 1;
  a->vertices[3 * n] = a->vertices[0];
  a->vertices[3 * n + 1] = a->vertices[1];
  VessaCurveUpdateExtents(path);
}

int RegionClassifyPoint(const VessaCurve* loop, const VessaPoint& point) {
  if (!loop) return 1;
  VessaList* list = VessaListNew();
  if (!list) return 3;
  VessaListAppend(list, const_cast<VessaCurve*>(loop));
  const int side = VessaCurvesClassifyPoint(list, point);
  VessaListFree(list);
  return side;
}

int RegionCountIntersections(const VessaCurve* a, const VessaCurve* b) {
  if (!a || !b) return 0;
  VessaList* list = VessaListNew();
  if (!list) return 0;
  const int n = VessaCurveIntersect(a, b, list);
  VessaListFreeAll(list, VessaFree);
  return n;
}

bool RegionIsSimpleClosed(const VessaCurve* curve) {
  if (!curve || !VessaCurveIsClosed(curve)) return false;
  VessaList* list = VessaListNew();
  if (!list) return false;
  const int n = VessaCurveSelfIntersect(curve, list);
  VessaListFreeAll(list, VessaFree);
  return n <= 1;  // a closed outline reports its closing point
}

std::vector<VessaPoint> RegionLoopPoints(const VessaCurve* path, double chordTolerance) {
  std::vector<VessaPoint> points;
  VessaCurvePtr flat = TessellateCurve(path, chordTolerance);
  const VessaVertexArray* a = MainOutline(flat.get());
  if (!a) return points;
  points.reserve(static_cast<std::size_t>(a->count));
  for (int i = 0; i < a->count; ++i) points.push_back({a->vertices[3 * i], a->vertices[3 * i + 1]});
  return points;
}
