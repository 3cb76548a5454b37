// Public intersection of kernel curves: where two curves meet (clipped or not to their ranges),
// where one curve meets itself, and the helpers every finding method uses on the result records
// (adding with merging, swapping sides, dropping closing-point repeats, snapping, clipping).
#pragma once
#include "kernel/Records.h"

// Results are VessaIntersection records (Records.h) allocated with VessaAlloc and held in a
// VessaList; the caller frees them with VessaListFreeAll(list, VessaFree). Lists passed to the
// three list entry points are expected to be empty (callers pass a new list).

// ---- Entry points (Intersect.cpp).

// Raw closed forms for kinds 0 and 1: lines as infinite carriers, arcs as whole circles (curve
// parameters 0..2), nothing clipped, merged or remapped. Arrays have room for two results; flags
// may be null. Returns 0..2, -1 when the carriers coincide, -4 when either curve is of another
// kind (or null), -25 when both arguments are the same record.
int VessaCurveIntersectLineArc(const VessaCurve* curve1, const VessaCurve* curve2, double* params1, double* params2,
                               VessaPoint* points, int* multiplicities, unsigned char* flags);

// Records clipped to both curves' ranges appended to list; never negative. The same record twice
// gives its self-intersections.
int VessaCurveIntersect(const VessaCurve* curve1, const VessaCurve* curve2, VessaList* list);

// Records before the clip (lines infinite, arcs whole circles, paths and splines within their own
// ranges); -1, nothing appended, when two lines or two arcs share their carrier.
int VessaCurveIntersectUnclipped(const VessaCurve* curve1, const VessaCurve* curve2, VessaList* list);

// Self-intersections of a path or a kind-4 spline (a closed one reports its closing point once);
// 0 for every other kind.
int VessaCurveSelfIntersect(const VessaCurve* curve, VessaList* list);

// ---- Record helpers (IntersectRecords.cpp).

// Parameter accuracy of a root of multiplicity m: base^(1/m) for m >= 2, base otherwise.
double VessaIntersectionParamTolerance(int multiplicity);

// Appends a record unless one already in the list is the same intersection: both parameters
// within the parameter tolerance of the larger multiplicity AND both points the same (working
// tolerance per component; a parameter window alone is no length). On a match, a negative new
// multiplicity replaces a positive one, otherwise the smaller distance wins; the replaced record
// keeps its flag. True when a record was appended (false on a match or when allocation fails).
bool VessaIntersectionAdd(VessaList* list, const VessaParam& pos1, const VessaParam& pos2, const VessaPoint& point,
                          double distance, int multiplicity, unsigned char flag);

// Exchanges param1 and param2 (parameter and segment) of the first n records.
void VessaIntersectionsSwapSides(VessaList* list, int n);

// Among the first n records, removes and frees those whose position on side 1 or 2 has the
// segment of position, a positive multiplicity and a parameter within the base tolerance of
// position's. Other sides remove nothing. Returns the number removed.
int VessaIntersectionsDropAtPosition(const VessaParam& position, int side, VessaList* list, int n);
// Whether VessaIntersectionsDropAtPosition would remove any of them.
bool VessaIntersectionsAnyAtPosition(const VessaParam& position, int side, const VessaList* list, int n);

// Moves t onto the curve's special values when within tolerance (line 0, 1; arc 0, 0.5, 1, 1.5;
// path an integer; spline a knot of its span). The segment does not change.
void VessaCurveSnapParam(const VessaCurve* curve, double tolerance, double& t, int segment);
// VessaCurveSnapParam on both sides of the first n records, each with its own tolerance.
void VessaIntersectionsSnapParams(const VessaCurve* curve1, const VessaCurve* curve2, VessaList* list, int n);

// Resolves pairs of near-tangent records found by a closed form (see Intersect.cpp); w1, w2 are
// the parameter windows of the range test. Returns the new count of the first n records.
int VessaIntersectionsMergeNearTangent(const VessaCurve* curve1, const VessaCurve* curve2, double w1, double w2, int n,
                                       VessaList* list);

// Keeps the first n records that lie within both ranges, snaps those just outside onto a curve
// end point lying on the other curve, frees the rest. Returns the number that remain.
int VessaIntersectionsClipToRanges(const VessaCurve* curve1, const VessaCurve* curve2, int n, VessaList* list);

// Common stretches of two lines on one carrier and of two arcs on one circle, each curve's range
// as its window: -2 records at the ends of the stretch, one -1 record where the curves only touch
// end to end. Return the number appended.
int VessaCurveIntersectCollinearLines(const VessaCurve* line1, const VessaCurve* line2, VessaList* list);
int VessaCurveIntersectSameCircle(const VessaCurve* arc1, const VessaCurve* arc2, VessaList* list);

// value strictly between the two bounds, whichever is larger.
bool VessaIsStrictlyBetween(double value, double bound1, double bound2);

// ---- Finding methods the dispatch hands paths and splines to (defined with the path walkers and
// the spline intersection engine). Each appends records through VessaIntersectionAdd or its own
// record rule and returns how many it added.
int VessaPathIntersectLine(const VessaPath* path, const VessaLine* line, VessaList* list);
int VessaPathIntersectArc(const VessaPath* path, const VessaArc* arc, bool withComplement, VessaList* list);
int VessaPathIntersectPath(const VessaPath* path1, const VessaPath* path2, VessaList* list);
int VessaPathSelfIntersect(const VessaPath* path, VessaList* list);
int VessaSplineIntersectLine(const VessaSpline* spline, const VessaParam& start, const VessaParam& end,
                             const VessaLine* line, VessaList* list);
// keepFrom ... keepTo: the arc parameters whose records the caller keeps (the clip drops the
// others); within the arc's stored half, pieces of the spline clear of that part of the circle
// are passed over. The default is the whole circle.
int VessaSplineIntersectArc(const VessaSpline* spline, const VessaParam& start, const VessaParam& end,
                            const VessaArc* arc, VessaList* list, double keepFrom = 0.0, double keepTo = 2.0);
int VessaSplineIntersectSpline(const VessaSpline* spline1, const VessaParam& start1, const VessaParam& end1,
                               const VessaSpline* spline2, const VessaParam& start2, const VessaParam& end2,
                               VessaList* list);
int VessaSplineSelfIntersect(const VessaSpline* spline, const VessaParam& start, const VessaParam& end,
                             VessaList* list);
