// Closed-form intersections of straight pieces and circular arcs: carrier lines and whole circles,
// common stretches of pieces on one carrier, the same for path segments in their own parameters,
// and three small predicates the spline and region code use.
#pragma once
#include "kernel/Records.h"

// Result arrays have room for two results: parameter on the first input, on the second, point,
// multiplicity code (1 crossing, 2 touching; overlaps -2 an end of one window inside the other,
// -1 a touching end point) and, where asked for, a near-tangent flag byte. Returns the count, or
// -1 when the carriers coincide (arrays untouched). Line parameters run along the infinite line
// (0 at the start, 1 at the end); arc parameters over the whole circle 0..2 (above 1: the
// complement) in the curve forms and 0..1 in the segment forms. All tolerances are the working
// tolerance unless named.

// ---- Carrier lines and whole circles (IntersectPrim.cpp).

int VessaLineLineIntersect(const VessaLine& line1, const VessaLine& line2, double& t1, double& t2, VessaPoint* point,
                           int& multiplicity, unsigned char* flag);
// A straight arc has no centre and gives 0.
int VessaLineArcIntersect(const VessaLine& line, const VessaArcGeom& arc, double* lineParams, double* arcParams,
                          VessaPoint* points, int* multiplicities, unsigned char* flags);
// A degenerate (zero-radius) arc is solved piecewise, arc and complement separately.
int VessaArcArcIntersect(const VessaArc& arc1, const VessaArc& arc2, double* params1, double* params2,
                         VessaPoint* points, int* multiplicities, unsigned char* flags);

// Parameter of the foot of q on the whole circle of arc (0..2); false for a straight arc or q at
// the centre.
bool VessaArcProjectWholeCircle(const VessaArcGeom& arc, const VessaPoint& q, double& t, VessaPoint* foot);
// Point of the whole circle at 0 <= t <= 2.
void VessaArcPointWholeCircle(const VessaArcGeom& arc, double t, VessaPoint& out);

// Exchange sort by the first parameter, the four arrays moving together.
void VessaSortIntersectionArrays(double* params1, double* params2, VessaPoint* points, int* multiplicities, int n);

// ---- Common stretches (IntersectOverlap.cpp); the carriers are known to coincide.

// Windows are parameter ranges (start <= end). Results ordered by the first parameter.
int VessaLineLineOverlap(const VessaLine& line1, double start1, double end1, const VessaLine& line2, double start2,
                         double end2, double* params1, double* params2, VessaPoint* points, int* codes);
// Windows over 0..2 (whole-circle parameters).
int VessaArcArcOverlap(const VessaArcGeom& arc1, double start1, double end1, const VessaArcGeom& arc2, double start2,
                       double end2, double* params1, double* params2, VessaPoint* points, int* codes);
// Drops a touching (-1) result i whose parameters on both curves equal those of an earlier result
// within the base tolerance or differ from them by 2 (one point of a full circle). Returns the
// new count.
int VessaOverlapKeep(double* params1, double* params2, VessaPoint* points, int* codes, int n);

// ---- Path segments in their own parameters 0..1 (IntersectSegment.cpp). Results lie within
// both segments (base tolerance).

// Count, or -1 when the two segments lie on one circle (use VessaSegmentSegmentOverlap then).
int VessaSegmentSegmentIntersect(const VessaArcGeom& segment1, const VessaArcGeom& segment2, double* params1,
                                 double* params2, VessaPoint* points, int* codes);
// other substituted into the circle of circleSide (not straight); -1 for coincident circles.
int VessaSegmentArcSolve(const VessaArcGeom& circleSide, const VessaArcGeom& other, double* circleParams,
                         double* otherParams, VessaPoint* points, int* codes);
// Segment against the infinite line; a segment lying on the line gives the overlap of its chord
// with the line's window 0..1. Line parameters are not limited.
int VessaSegmentLineIntersect(const VessaArcGeom& segment, const VessaLine& line, double* segmentParams,
                              double* lineParams, VessaPoint* points, int* codes);
int VessaSegmentSegmentOverlap(const VessaArcGeom& segment1, const VessaArcGeom& segment2, double* params1,
                               double* params2, VessaPoint* points, int* codes);

// ---- Predicates (IntersectPrim.cpp).

// Point within tolerance of the line's window [a, b]; parameter and distance may be null.
bool VessaLineHitTest(const VessaLine& line, double a, double b, const VessaPoint& point, double tolerance,
                      double* parameter, double* distance);
// Segments p1-p2 and p3-p4 meet (ends and collinear overlaps count).
bool VessaSegmentsCross(const VessaPoint& p1, const VessaPoint& p2, const VessaPoint& p3, const VessaPoint& p4);
// Homogeneous points (w*x, w*y, w) equal: |A.x*B.w - A.w*B.x| and |B.w*A.y - A.w*B.y| within tolerance.
bool VessaHomogeneousPointsEqual(const double* a, const double* b);
