// Helpers shared by the curve-level queries (not part of the kernel's API): walking a path's
// outlines with the global segment numbering, reading a segment from vertex storage, and the
// tolerance tests the queries repeat.
#pragma once
#include <cmath>

#include "kernel/List.h"
#include "kernel/Records.h"
#include "kernel/Tolerance.h"

namespace vessa_eval {

inline VessaArcGeom SegmentOf(const VessaVertexArray& array, int i) {
  const double* v = array.vertices + 3 * i;
  return VessaArcGeom{VessaPoint{v[0], v[1]}, v[2], VessaPoint{v[3], v[4]}};
}

inline VessaPoint VertexOf(const VessaVertexArray& array, int i) {
  const double* v = array.vertices + 3 * i;
  return VessaPoint{v[0], v[1]};
}

// Segments an outline contributes to the global numbering (a one-vertex outline has none).
inline int SegmentCount(const VessaVertexArray& array) { return array.count > 1 ? array.count - 1 : 0; }

// Calls fn(array, offset) for the main outline and each sub-path in list order; offset is the
// number of segments before the outline. Stops early when fn returns true; returns that.
template <class Fn>
bool ForEachOutline(const VessaPath* path, Fn fn) {
  int offset = 0;
  if (fn(path->main, offset)) return true;
  offset += SegmentCount(path->main);
  for (VessaListNode* n = VessaListFirst(path->subpaths); n; n = VessaListNext(n)) {
    const auto& a = *static_cast<const VessaVertexArray*>(VessaListData(n));
    if (fn(a, offset)) return true;
    offset += SegmentCount(a);
  }
  return false;
}

inline int TotalSegments(const VessaPath* path) {
  int total = 0;
  ForEachOutline(path, [&](const VessaVertexArray& a, int) {
    total += SegmentCount(a);
    return false;
  });
  return total;
}

// The outline and segment holding global parameter t >= 0: segment = trunc(t - base) on the first
// outline where it is below the outline's segment count (so a joint belongs to the segment that
// ends there). local receives t - offset - segment. A one-vertex outline holds t when it lies
// within the base tolerance of its offset; segment is then -1. Null when no outline holds t.
inline const VessaVertexArray* LocateOnPath(const VessaPath* path, double t, int& segment, double& local) {
  const VessaVertexArray* found = nullptr;
  const double base = g_vessaBaseTolerance;
  ForEachOutline(path, [&](const VessaVertexArray& a, int offset) {
    const double u = t - offset;
    const int s = SegmentCount(a);
    if (a.count <= 0) return false;
    if (s == 0) {
      if (std::fabs(u) <= base) {
        found = &a;
        segment = -1;
        local = 0.0;
        return true;
      }
      return false;
    }
    int i = static_cast<int>(std::trunc(u - base));
    if (i < 0) i = 0;
    if (i < s) {
      found = &a;
      segment = i;
      local = u - i;
      return true;
    }
    return false;
  });
  return found;
}

inline bool SamePoint(const VessaPoint& a, const VessaPoint& b) {
  return std::fabs(a.x - b.x) <= g_vessaWorkingTolerance && std::fabs(a.y - b.y) <= g_vessaWorkingTolerance;
}

// The stored arc, or its complement for parameters above 1 (with the local parameter); a straight
// record has no complement and is read on itself up to 1.
VessaArcGeom ArcPieceAt(const VessaArc& arc, double t, double& local);

}  // namespace vessa_eval

// Spline forwarders (EvaluateSpline.cpp): the curve's spline record with its own range.
namespace vessa_eval {
bool SplineEvaluate(const VessaCurve* curve, VessaParam& position, int m, VessaPoint* out);
bool SplinePointTangent(const VessaCurve* curve, VessaParam& position, VessaPoint* point, VessaPoint* tangent);
bool SplineCurvature(const VessaCurve* curve, VessaParam& position, double& out);
void SplineExtents(VessaCurve* curve);
// Length between two positions (a.t <= b.t) of a spline curve, offset curve included.
double SplineLength(const VessaCurve* curve, const VessaParam& a, const VessaParam& b);
bool SplineProject(const VessaCurve* curve, const VessaPoint& point, VessaParam& position, VessaPoint& foot);
// Span holding t (the segment of a spline position); false outside the knot range.
bool SplineLocate(const VessaCurve* curve, VessaParam& position);
}  // namespace vessa_eval
