// The growing vertex array behind rebuilt paths: appends of points and arcs, and the kernel path
// made from it at the end.
#include "editing/polylines/PathVertexList.h"

#include <cmath>

#include "kernel/Point.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Arc.h"
#include "kernel/evaluation/Evaluate.h"

using namespace editing;

bool editing::PathVertexList::AddPoint(const VessaPoint& point, bool skipRepeat) {
  // The empty test must come before Last(), which would otherwise index vertex -1.
  if (skipRepeat && !vertices_.empty() && VessaSameVertex(Last(), point)) return false;
  if (!vertices_.empty()) vertices_.back().bulge = 0.0;
  vertices_.push_back({point.x, point.y, 0.0});
  return true;
}

// Repeats are not tested here; a caller that wants none compares end with Last() first.
void editing::PathVertexList::AddBulge(const VessaPoint& end, double bulge) {
  if (vertices_.empty()) return;
  // The bulge is stored on the segment's start: from (0, 0), adding (2, 0) with bulge 1 gives {0,
  // 0, 1}, {2, 0, 0}, a half circle.
  vertices_.back().bulge = bulge;
  vertices_.push_back({end.x, end.y, 0.0});
}

void editing::PathVertexList::AddArcThrough(const VessaPoint& middle, const VessaPoint& end) {
  if (vertices_.empty()) return;
  VessaArcGeom arc;
  VessaArcFrom3Points(Last(), middle, end, arc);
  AddBulge(end, arc.bulge);
}

void editing::PathVertexList::RemoveLast() {
  if (vertices_.empty()) return;
  vertices_.pop_back();
  // The new last vertex still holds the bulge of the segment just dropped; clearing it keeps the
  // rule that the last vertex has bulge 0.
  if (!vertices_.empty()) vertices_.back().bulge = 0.0;
}

VessaCurvePtr editing::PathVertexList::ToCurve() const {
  if (vertices_.empty()) return {};
  const int n = GetCount();
  VessaCurvePtr curve(VessaCurveNewPath(n, n));
  if (!curve) return {};
  // Each vertex takes three doubles, x, y and bulge, except the last: 3 vertices fill v[0] to
  // v[7].
  double* v = VessaCurvePath(curve.get())->main.vertices;
  for (int i = 0; i < n; ++i) {
    v[3 * i] = vertices_[static_cast<std::size_t>(i)].x;
    v[3 * i + 1] = vertices_[static_cast<std::size_t>(i)].y;
    // The last vertex has no bulge slot in the kernel's storage.
    if (i < n - 1) v[3 * i + 2] = vertices_[static_cast<std::size_t>(i)].bulge;
  }
  // The coordinates went straight into the array, so the extents can only be computed once all are
  // written.
  VessaCurveUpdateExtents(curve.get());
  return curve;
}

bool editing::PathVertexList::ReadFrom(const VessaCurve* path) {
  vertices_.clear();
  if (!path || path->kind != kVessaPath || !path->geometry) return false;
  const VessaVertexArray& a = VessaCurvePath(path)->main;
  vertices_.reserve(static_cast<std::size_t>(a.count));
  for (int i = 0; i < a.count; ++i) {
    // Reading a bulge for the last vertex would run past the final y.
    const double bulge = i < a.count - 1 ? a.vertices[3 * i + 2] : 0.0;
    vertices_.push_back({a.vertices[3 * i], a.vertices[3 * i + 1], bulge});
  }
  return true;
}
