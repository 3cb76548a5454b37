// Intersections of a path (kind 2) with a line, an arc, another path or itself: walks over the
// bulge segments of every outline that call the segment primitives of IntersectPrim.h and turn
// their results into VessaIntersection records with path parameters.
#pragma once
#include "kernel/Records.h"

// Parameters run over all outlines of a path (main first, then the sub-paths): an outline's
// offset is the segment count of the outlines before it, so its segment i covers offset + i ..
// offset + i + 1. The segment index written on a path side is i, the index within its own
// outline; on a line side 1; on an arc side 0 for the stored arc and 1 for its complement.
// Records carry distance 0 and a cleared near-tangent flag, are allocated with VessaAlloc and
// appended to list (free them with VessaListFreeAll(list, VessaFree)). Every walker returns the
// number of records it appended. Results are not clipped to the curves' ranges.

// Every outline of path2 against every outline of path1; t1 lies on path1. A common stretch of
// two segments gives its end records (codes -2 / -1).
int VessaPathIntersectPath(const VessaPath* path1, const VessaPath* path2, VessaList* list);

// Crossings of a path with itself. Two segments that follow each other (within an outline, or
// the last of one outline and the first of the next when it starts where that one ends) meeting
// only at their shared vertex are no crossing; a closed outline still reports its closing vertex
// once (first segment against last). A crossing of two outlines is reported once, t1 on the
// earlier outline.
int VessaPathSelfIntersect(const VessaPath* path, VessaList* list);

// Every outline against the infinite line; t2 is the line parameter.
int VessaPathIntersectLine(const VessaPath* path, const VessaLine* line, VessaList* list);

// Every outline against the stored arc and, with withComplement, its complementary arc (arc
// parameters 1..2). A path segment on the arc's circle gives the ends of the common stretch.
int VessaPathIntersectArc(const VessaPath* path, const VessaArc* arc, bool withComplement, VessaList* list);

// Appends one record unless one of the last n records of the list (those this walk added) is
// the same intersection: both parameters within the parameter tolerance of the larger
// multiplicity (VessaIntersectionParamTolerance). Two crossings that share only one parameter
// (two crossings of one segment by two others) are distinct and both kept. On a match a
// negative multiplicity (common stretch) is written into the record. True when appended.
bool VessaPathIntersectionAdd(double t1, int segment1, double t2, int segment2, const VessaPoint& point,
                              int multiplicity, int n, VessaList* list);
