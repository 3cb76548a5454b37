// Helpers shared by the files of the spline intersection engine (not part of the kernel's API):
// tangent regions and their overlap test, splitting a piece in two, the thin-pair resolution and
// the test that a record found between two halves is only the point where they join.
#pragma once
#include "kernel/Records.h"
#include "kernel/intersections/SplineIntersect.h"

namespace vessa_spline_intersect {

// Deepest subdivision of the engine: far below any thickness the working tolerance can ask for.
constexpr int kMaxDepth = 40;

// Convex polygon of up to four corners that holds a piece.
struct Region {
  VessaPoint corners[4];
  int count;
};
void TangentRegion(const VessaBezierPiece& piece, Region& out);
// No separating axis between the regions wider than the working tolerance.
bool RegionsMeet(const Region& a, const Region& b);

// Halves of a piece at local 1/2; buffer holds 3*(2k-1) doubles and backs both halves.
bool SplitPiece(const VessaBezierPiece& piece, double* buffer, VessaBezierPiece& first, VessaBezierPiece& second);

// The recursion of the engine on two pieces.
int IntersectPieces(const VessaBezierPiece& p, const VessaBezierPiece& q, VessaList* list, int depth);
// Resolution of two pieces thinner than the square root of the working tolerance.
int ThinPair(const VessaBezierPiece& p, const VessaBezierPiece& q, VessaList* list, int depth);

// Removes and frees, among the records appended since the list held `before` records, those whose
// two positions are one and the same place of the curve: parameters within the working tolerance
// and the stretch between them not longer than it (lengthBetween measures it). Returns how many.
int DropJoinRecords(VessaList* list, int before, double (*lengthBetween)(const void*, double, double),
                    const void* curve);

// The Bezier piece of span `span` (control points and knots of the whole spline) cut to the
// curve's positions, with its derived data; buffer holds 3*k doubles. False when the span is empty
// (not longer than the base tolerance), lies outside the positions, or a weight fails.
bool ClippedSpanPiece(const double* points, int k, const double* knots, int span, double offset,
                      const VessaParam& start, const VessaParam& end, double* buffer, VessaBezierPiece& out);

// The span holding the position's parameter (the hint clamped into the spans when it lies outside).
int SpanOf(const VessaSpline* spline, const VessaParam& position);

}  // namespace vessa_spline_intersect
