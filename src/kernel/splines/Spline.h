// Splines (curve kinds 3, 4 and 5): knot layouts, locating a parameter, point and
// derivatives of the plain and of the offset curve, tangent, curvature, Bezier form of a span, knot
// insertion, cutting a piece, the homogeneous control-point transforms and the position setters
// that serve every curve kind. Record management (VessaSplineNew, Copy, Free) is in Curve.h.
//
// Control points are homogeneous: (w*x, w*y, w) per point, 3*n doubles. A spline of n points and
// order k (degree k - 1) has n + k knots and is defined for knots[k-1] <= t <= knots[n]. A position's
// segment is the knot span i with knots[i] <= t < knots[i+1], k-1 <= i <= n-1 (n-1 at t = knots[n]);
// every locate starts from that hint and writes the span it found back.
//
// Offset: a spline with offset distance d stands for P + d*N, N the unit right-hand normal
// (Y', -X')/|C'|. One threshold decides whether d applies, in every evaluator of this header and of
// Bezier.h: VessaSplineOffsetApplies (|d| above the base tolerance).
#pragma once
#include "kernel/Records.h"
#include "kernel/Tolerance.h"

// The one offset threshold of every spline and Bezier-piece evaluator: |d| above the base tolerance.
inline bool VessaSplineOffsetApplies(double offset) {
  return offset > g_vessaBaseTolerance || offset < -g_vessaBaseTolerance;
}

// ---- Knot layouts and filling a record ------------------------------------------------------

// 1-k, 2-k, ..., n (n + k values, step 1): parameter range 0 ... n-k+1.
void VessaUniformKnots(int n, int k, double* out);
// k zeros, 1, 2, ..., n-k+1, then n-k+1 repeated k-1 more times: range 0 ... n-k+1.
void VessaClampedKnots(int n, int k, double* out);
// Conic layouts of order 3: code 3 -> 0,0,0,1,1,1; code 5 -> 0,0,0,.5,.5,1,1,1; any other code ->
// the 12 knots 0,0,0,.5,.5,1,1,1.5,1.5,2,2,2 of a 9-point full conic.
void VessaConicKnots(int code, double* out);

// n Cartesian points -> homogeneous (x, y, 1); out has 3*n doubles.
void VessaPointsToHomogeneous(const VessaPoint* points, int n, double* out);
// Copies spline->count Cartesian points into the control points with weight 1.
void VessaSplineSetPoints(VessaSpline* spline, const VessaPoint* points);
// Copies count + order knots; a null array gives the uniform layout.
void VessaSplineSetKnots(const double* knots, VessaSpline* spline);
void VessaSplineSetUniformKnots(VessaSpline* spline);
void VessaSplineSetClampedKnots(VessaSpline* spline);

// ---- Small numeric helpers -------------------------------------------------------------------

// s rows of s doubles, row r holding C(r, 0) ... C(r, r) (the rest of the row is 0).
void VessaBinomialTable(int size, double* out);
double* VessaCopyDoubles(const double* source, int count, double* destination);

// ---- Locating a parameter --------------------------------------------------------------------

// Fails (position untouched) when t < knots[k-1] or t > knots[n], without tolerance. Otherwise
// clamps the hint into k-1 ... n-1, walks to the span holding t and writes it back.
bool VessaSplineFindSpan(int n, int k, const double* knots, VessaParam& position);
// t becomes knots[span] when within tolerance of it, else knots[span+1] when within tolerance of
// that, else stays (the start knot wins when both are near).
void VessaSplineSnapToKnot(const VessaSpline* spline, double tolerance, double& t, int span);

// ---- Evaluation ------------------------------------------------------------------------------
// Every evaluator takes the record (control points, knots, n, k and offset) and a position whose
// span it updates. To evaluate the offset-free curve of a record with an offset, pass a shallow
// copy with offset 0 (VessaSpline is plain data; a copy of the struct shares the arrays).

// out[0 ... m]: the point and its derivatives of order 1 ... m with respect to t; values of the
// offset curve when VessaSplineOffsetApplies. False when t is outside the knot range, |W(t)| is not
// above the base tolerance, or (offset applied) the speed |C'| is not above the base tolerance.
bool VessaSplineEvaluate(const VessaSpline* spline, VessaParam& position, int m, VessaPoint* out);

// Point (offset applied) and the tangent (W*X' - W'*X, W*Y' - W'*Y): the direction of travel, the
// true derivative only when every weight is 1. Either output may be null. False when t is outside
// the range, a point is asked for and |W| is not above the base tolerance, or the offset applies
// and |tangent| is not above the working tolerance.
bool VessaSplinePointTangent(const VessaSpline* spline, VessaParam& position, VessaPoint* point, VessaPoint* tangent);

// Signed curvature (positive turning counter-clockwise) of the offset-free spline, or with the offset
// applied kappa / (1 + d*kappa). False outside the range, when the first derivative vanishes (base
// tolerance), |W| is not above the base tolerance, or |1 + d*kappa| is not above the working
// tolerance (a cusp of the offset).
bool VessaSplineCurvature(const VessaSpline* spline, VessaParam& position, double& out);

// ---- Span-level building blocks --------------------------------------------------------------
// "Window" of span i: the 2k knots knots[i-k+1 ... i+k]; the span is window[k-1] ... window[k].
// Points have `dimension` doubles each (3 for homogeneous plane points, 1 for scalars).

// Point and derivatives up to order m of one span by the de Boor triangle: out has (m+1)*dimension
// doubles, row r the r-th derivative; rows of order k or more are zero. False only when the work
// storage cannot be allocated.
bool VessaDeBoorDerivatives(const double* points, int k, const double* window, int dimension, double t, int m,
                            double* out);
bool VessaSpanDerivatives(const double* points, int k, const double* window, int dimension, double t, int m,
                          double* out);

// Cartesian derivatives of a homogeneous curve: h has (m+1) rows of (X, Y, W); out receives m+1
// points. False when |W| is not above the base tolerance.
bool VessaRationalDerivatives(const double* h, int m, VessaPoint* out);
// Derivatives of the speed s = |C'|: c holds C(0) ... C(m+1), out receives s(0) ... s(m). False
// when s is not above the base tolerance.
bool VessaSpeedDerivatives(const VessaPoint* c, int m, double* out);
// Derivatives N(0) ... N(m) of the unit right-hand normal; c holds C(0) ... C(m+1).
bool VessaNormalDerivatives(const VessaPoint* c, int m, VessaPoint* out);
// O(r) = C(r) + d*N(r) for r = 0 ... m; c holds C(0) ... C(m+1). out may not alias c.
bool VessaOffsetDerivatives(const VessaPoint* c, int m, double d, VessaPoint* out);
// Signed curvature from homogeneous rows (X, Y, W) of orders 0, 1, 2 (9 doubles). False when W or
// the first derivative vanishes (base tolerance).
bool VessaCurvatureOfDerivatives(const double* h, double& out);

// Boehm's insertion of t into a span: k points -> k + 1 points (out must not alias points).
void VessaSpanInsertKnot(const double* points, int k, const double* window, int dimension, double t, double* out);
// In place on the k points and the 2k-knot window: raise the multiplicity of the span's start knot
// (end knot) to k-1. Afterwards the first (last) point is the curve point at that knot.
void VessaSpanClampStart(double* points, int k, double* window, int dimension);
void VessaSpanClampEnd(double* points, int k, double* window, int dimension);
// The k Bernstein control points of the span (homogeneous, as given) over [window[k-1], window[k]]:
// local parameter (t - s)/(e - s). out may be points; the window is not changed.
bool VessaSpanToBezier(const double* points, int k, const double* window, int dimension, double* out);

// The piece between two positions as a new clamped spline of the same order, parametrisation,
// weights and offset distance (no extremum cache), or null when start.t + base tolerance >= end.t,
// a parameter lies outside the range, or memory runs out. Its start position is (start.t, k-1) and
// its end position (end.t, count-1).
VessaSpline* VessaSplineExtract(const VessaSpline* spline, const VessaParam& start, const VessaParam& end);

// Box of the Cartesian control points; null when any weight is not above the base tolerance.
VessaBox* VessaSplineControlBox(const double* points, int n, VessaBox& box);

// ---- Homogeneous control-point transforms (w never changes; out may be points) ---------------

// Every point moved by -c.
void VessaHomogeneousShift(const double* points, int n, const VessaPoint& c, double* out);
// Every point rotated about c by the angle with cosine cs and sine sn.
void VessaHomogeneousRotate(const double* points, int n, const VessaPoint& c, double cs, double sn, double* out);
// Reflection in the line through l with unit normal normal.
void VessaHomogeneousPointMirror(const double* point, const VessaPoint& l, const VessaPoint& normal, double* out);
void VessaHomogeneousMirror(const double* points, int n, const VessaPoint& l, const VessaPoint& normal, double* out);
// (a*X + b*Y + tx*W, c*X + d*Y + ty*W, W).
void VessaHomogeneousTransform(const double* points, int n, const VessaMatrix& matrix, double* out);

// ---- Positions on any curve ------------------------------------------------------------------

// Sets position.segment from position.t: line 1; arc and path trunc(t); corner 0; splines the span
// of VessaSplineFindSpan (a parameter outside the knot range gets the nearest end span, k-1 or
// n-1, and the result false). False for a null curve or an unknown kind.
bool VessaCurveParamSegment(const VessaCurve* curve, VessaParam& position);
// Copy the position into the curve's start (end) and recompute the extents.
void VessaCurveSetStart(VessaCurve* curve, const VessaParam& position);
void VessaCurveSetEnd(VessaCurve* curve, const VessaParam& position);
// Null, nothing changed, when both are given and start.t > end.t; otherwise sets what is given,
// recomputes the extents and returns the curve.
VessaCurve* VessaCurveSetRange(VessaCurve* curve, const VessaParam* start, const VessaParam* end);
// End parameter t, its segment from VessaCurveParamSegment, extents recomputed.
void VessaCurveSetEndParameter(VessaCurve* curve, double t);
