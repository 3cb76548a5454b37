// The fixed lengths and angles of the element operations: the geometric zero that decides when
// two vertices are one, and the small comparisons built on it. Tolerances that are options (the
// drawing tolerance) come from GetModelTolerance() instead.
#pragma once
#include <cmath>

#include "drawing/values/SortedSearch.h"
#include "kernel/Records.h"

// Two coordinates closer than this (mm) are the same.
inline constexpr double kGeometricZero = kDrawingZero;

// Both |dx| and |dy| below the geometric zero: the vertex repeats its predecessor.
inline bool SameVertex(const VessaPoint& a, const VessaPoint& b) {
  return std::fabs(a.x - b.x) < kGeometricZero && std::fabs(a.y - b.y) < kGeometricZero;
}

inline double PointDistance(const VessaPoint& a, const VessaPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }
