// Geometry of one path outline (a VessaVertexArray of x, y, bulge): segment access, appending
// vertices, lines and arcs, locating and evaluating a parameter, length, projection, hit test,
// boxes and whole-array transforms. Each segment is handled by the arc code of Arc.h.
#pragma once
#include "kernel/Records.h"

// Segment i runs from vertex i to vertex i + 1 with bulge b_i (0 = straight) and covers the
// outline parameters i..i+1; a path's later outlines continue the count (the curve level passes
// their parameters reduced by the segments before them, or as "offset" below). A one-vertex
// array is a point. Record allocation and growth are in Curve.h.

// ---- Filling and appending (PathBuild.cpp). Appends return the array, or null (nothing changed)
// when it cannot grow; each growth reserves 10 spare vertices.

// Non-finite (NaN or infinite) vertices and bulges are refused: false or null, nothing changed.
// n points as vertices joined by straight segments; false when n exceeds the capacity.
bool VessaPathSetVertices(const VessaPoint* points, int n, VessaVertexArray* array);
// Overwrites vertex 0's x and y; an empty array with room becomes a single vertex.
void VessaPathSetFirst(VessaVertexArray* array, const VessaPoint& point);
// New last vertex; the segment from the old last vertex gets bulge (an empty array just gets the
// vertex).
VessaVertexArray* VessaPathAppendVertex(VessaVertexArray* array, const VessaPoint& point, double bulge);
VessaVertexArray* VessaPathLineTo(VessaVertexArray* array, const VessaPoint& point);
// Appends the arc's end with its bulge (the arc starts at the last vertex); no arc: nothing appended.
VessaVertexArray* VessaPathAppendArc(VessaVertexArray* array, const VessaArcGeom* arc);
// Arc from the last vertex through middle to end (collinear: a straight segment). Null, nothing
// appended, when end lies within the base tolerance of the last vertex but middle does not (a
// whole turn).
VessaVertexArray* VessaPathArcThrough(VessaVertexArray* array, const VessaPoint& middle, const VessaPoint& end);
// Arc continuing the last segment tangentially to end. Null, nothing appended, when there is no
// last segment, end is the last vertex or the tangent cannot reach end.
VessaVertexArray* VessaPathTangentArc(VessaVertexArray* array, const VessaPoint& end);
// Arc about centre to end, the way round that best continues the last segment. Null, nothing
// appended, when there is no last segment.
VessaVertexArray* VessaPathArcAround(VessaVertexArray* array, const VessaPoint& centre, const VessaPoint& end);
// Drops the last vertex; null (nothing changed) when the array holds fewer than two.
VessaVertexArray* VessaPathRemoveLast(VessaVertexArray* array);

// Segment i copied out of the vertex storage (no check).
void VessaPathReadSegment(const VessaVertexArray* array, int i, VessaArcGeom& out);
// index < 0: false. index < count - 1: the segment. Otherwise false with index reduced by
// count - 1, so the caller can continue with the next outline.
bool VessaPathSegmentAt(const VessaVertexArray* array, int& index, VessaArcGeom& out);
// Segment count - 2; false when count < 2.
bool VessaPathLastSegment(const VessaVertexArray* array, VessaArcGeom& out);

// ---- Locating, evaluation and measurement (PathEval.cpp). t is the outline's own parameter.

// segment = trunc(t - base tolerance); t below that (negative) clamps to segment 0, t = 0. False
// when t lies beyond the last segment by the base tolerance (the next outline's business).
bool VessaPathLocate(const VessaVertexArray* array, double& t, int& segment);
// out[0..m]: point and derivatives (a one-vertex array: the vertex and zeros). False when empty or
// t is beyond the outline.
bool VessaPathEvaluate(const VessaVertexArray* array, double t, int m, VessaPoint* out);
// Either output may be null.
bool VessaPathPointTangent(const VessaVertexArray* array, double t, VessaPoint* point, VessaPoint* derivative);
bool VessaPathCurvature(const VessaVertexArray* array, double t, double& out);
// Length between path parameters a <= b, this outline starting at path parameter offset; both are
// clamped to the outline's own range. 0 when b <= a.
double VessaPathLengthBetween(const VessaVertexArray* array, double a, double b, double offset);

// ---- Projection, hit test and boxes (PathQuery.cpp). a, b: the used range in path parameters;
// offset: the path parameter where this outline starts. Positions come back in path parameters.

// Without best: the first segment hit in [a, b] wins. With best (in: the distance to beat, out:
// the new best): only a strictly nearer hit replaces it; true when this call found one.
bool VessaPathHitTest(const VessaVertexArray* array, double a, double b, double offset, const VessaPoint& point,
                      double tolerance, VessaParam& position, double* best);
// Nearest point among the segments' parts inside [a, b]: a segment's foot when it falls inside
// its part, else the nearer end of that part; the first of equal distances wins.
bool VessaPathProject(const VessaVertexArray* array, double a, double b, double offset, const VessaPoint& point,
                      VessaParam& position, VessaPoint* foot);
// Box of the outline between a and b; false for an empty array.
bool VessaPathBox(const VessaVertexArray* array, double a, double b, double offset, VessaBox& box);
// The same, growing an existing box.
bool VessaPathBoxExtend(const VessaVertexArray* array, double a, double b, double offset, VessaBox& box);
// Grows box by segments first + 1 .. count - 2 over their parts inside the outline window [a, b].
void VessaPathBoxMiddle(const VessaVertexArray* array, int first, double a, double b, VessaBox& box);

// ---- Whole-array transforms (PathTransform.cpp). Bulges change only under reflections.
// out may be array; a different out needs capacity >= array's count and receives the count.

void VessaVertexArrayTranslate(VessaVertexArray* array, const VessaPoint& v);
// P <- factor*P + (1 - factor)*centre.
void VessaVertexArrayScale(VessaVertexArray* array, const VessaPoint& centre, double factor);
void VessaVertexArrayRotate(const VessaVertexArray* array, const VessaPoint& centre, double c, double s,
                            VessaVertexArray* out);
// Every vertex mapped; bulges negated when the determinant is not positive. The caller checks
// that the matrix keeps circles when the outline holds arcs.
void VessaVertexArrayTransform(const VessaVertexArray* array, const VessaMatrix& matrix, VessaVertexArray* out);
// Mirror in the line through linePoint with unit normal; every bulge negated.
void VessaVertexArrayMirror(VessaVertexArray* array, const VessaPoint& linePoint, const VessaPoint& normal);
