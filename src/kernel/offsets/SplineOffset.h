// What offsetting a spline needs besides the exact offset evaluation: the lazily built cache of
// curvature extrema, the parameter intervals on which 1 + D*kappa > 0 (the offset P + D*N does not
// fold back) with the Newton/bisection search for their ends, and for order-2 splines (polygons)
// the offset of vertices and the split of a polygon offset where it turns back.
#pragma once
#include <cstddef>

#include "kernel/Records.h"

// One parameter interval of a curve (data of a VessaList; VessaAlloc block the caller frees).
struct VessaInterval {
  VessaParam start;
  VessaParam end;
};

// ---- Curvature-extremum cache ----------------------------------------------------------------

// A cache entry (VessaAlloc block), or null when memory runs out.
VessaCurvatureExtremum* VessaCurvatureExtremumNew(double t, int span, double curvature);

// Fills the spline's cache when its count is -1 and returns the count (-1 again when memory runs
// out, for a later attempt); a computed cache is returned as it stands.
int VessaSplineComputeExtrema(VessaSpline* spline);
// Curvature extrema of n homogeneous control points of order k, span by span (non-empty spans
// only; the polynomial search when every weight is 1 within the base tolerance, the rational one
// otherwise), appended to list in parameter order. Returns their number, -1 on memory failure.
int VessaSplineFindExtrema(const double* points, int n, int k, const double* knots, VessaList* list);

// The list's data records (each `size` bytes) copied into one new array in list order; null for
// an empty list or when memory runs out. VessaListCopyData copies into the caller's array.
void* VessaListToArray(const VessaList* list, std::size_t size);
void VessaListCopyData(const VessaList* list, void* array, std::size_t size);

// ---- Offset intervals ------------------------------------------------------------------------

// New VessaInterval record appended to list; null when memory runs out.
VessaInterval* VessaIntervalAppend(VessaList* list, const VessaParam& from, const VessaParam& to);

// With D = the spline's offset + distance and g = 1 + D*kappa (kappa of the offset-free spline):
// appends the intervals between start and end on which g >= 0, using the cache entries as
// brackets (kappa is monotonic between neighbouring extrema, so g changes sign at most once in
// each). Never fails as a whole; returns the number of records in the list.
int VessaSplineOffsetIntervals(const VessaSpline* spline, double distance, int cacheCount,
                               const VessaCurvatureExtremum* cache, const VessaParam& start, const VessaParam& end,
                               VessaList* list);

// The sign change of g = 1 + (offset + distance)*kappa between from and to: Newton from the
// middle, then halving towards the half whose ends differ in sign. The result lies where g >= 0.
bool VessaOffsetCuspBisect(const VessaSpline* spline, double offset, double distance, const VessaParam& from,
                           const VessaParam& to, VessaParam& result);
// Newton on g within [from, to] from start (at most 10 steps, converged when a step is within
// 1e-7), then nudged onto the side where g >= 0. False (result = start, or the bracket's middle
// when the iterate left the bracket late) when it does not converge.
bool VessaOffsetCuspNewton(const VessaSpline* spline, double offset, double distance, const VessaParam& from,
                           const VessaParam& to, const VessaParam& start, VessaParam& result);

// ---- Order-2 splines (polygons) --------------------------------------------------------------

// Offset of a polygon vertex by distance to the right of travel. Directions are unit vectors or
// null: only outgoing, the start vertex of a leg; only incoming, the end; both, the miter point
// where the two offset legs cross. False when both are null or the legs are a U-turn.
bool VessaOffsetVertex(const VessaPoint& vertex, const VessaPoint* incoming, const VessaPoint* outgoing,
                       double distance, VessaPoint& out);
// Offsets vertices[0 ...] into out while the offset keeps running forward. Returns the number of
// offset vertices written: all `count` when it reaches the end; fewer when it stops at a U-turn
// (that vertex gets its incoming-only offset), at a leg of zero length, where two offset vertices
// coincide or where an offset leg runs against its source leg. 0 when the first leg has no
// direction.
int VessaPolylineOffsetPiece(const VessaPoint* vertices, int count, double distance, VessaPoint* out);
// New kind-4 curve of order 2 through count >= 2 points (weight 1) with the count + 2 given knots,
// its range from the knots and its extents; null otherwise.
VessaCurve* VessaCurveNewPolylineSpline(const VessaPoint* points, int count, const double* knots);
