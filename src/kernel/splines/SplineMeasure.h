// Length (and other integrals), closest point and point test of spline curves (kinds 3 to 5),
// computed span by span: each knot span inside the range becomes a Bezier piece, the end pieces are
// cut at the range's parameters, and the per-piece routines of SplinePiece.h do the work.
#pragma once
#include "kernel/Records.h"
#include "kernel/splines/SplinePiece.h"

// ---- Small array operations of the integration ------------------------------------------------

void VessaZeroDoubles(double* array, int n);
void VessaOrderPair(double a, double b, double& smaller, double& larger);
// out = x + y; out may alias either.
void VessaAddDoubles(const double* x, const double* y, int n, double* out);
// out = f*x.
void VessaScaleDoubles(const double* x, double f, int n, double* out);
// out = x + f*y.
void VessaAddScaledDoubles(const double* x, const double* y, double f, int n, double* out);
// out[i] = x[i+1] - x[i] for i < n - 1.
void VessaDifferenceDoubles(const double* x, int n, double* out);
// True when every |x[i] - y[i]| <= tolerance.
bool VessaDoublesClose(const double* x, const double* y, int n, double tolerance);

// ---- Span loops --------------------------------------------------------------------------------
// Every loop takes the spline's homogeneous control points (3*n doubles), count n, order k, knots
// (n + k), offset distance, and the start and end positions of the range (start.t <= end.t; the
// segments are hints, the spans are located again). Knot spans not longer than the base tolerance
// are skipped, never divided by.

// The integrand of a length: |C'| (derivatives[1]); one double.
void VessaCurveLengthIntegrand(const VessaPoint* derivatives, int n, double* out);

// Integral of the integrand (r doubles, derivatives up to order m with respect to the spline
// parameter) over [start.t, end.t], the sum over the pieces, each agreeing to `tolerance` (an
// absolute accuracy per piece in the integrand's units). result always receives the sum (0 for an
// empty range). False when tolerance is not above 0 (refused: result 0), when a piece could not
// be integrated or did not reach the tolerance within the halving limit.
bool VessaSplineIntegrate(const double* points, int n, int k, const double* knots, double offset,
                          const VessaParam& start, const VessaParam& end, int m, int r, double tolerance,
                          VessaIntegrandFn integrand, double* result);

// Length of the range (of the offset curve when the offset applies), accurate to about 0.001 per
// piece: VessaSplineIntegrate with the speed as integrand.
double VessaSplineLength(const double* points, int n, int k, const double* knots, double offset,
                         const VessaParam& start, const VessaParam& end);

// Closest point of the range to point: position (spline parameter and span), optionally foot and
// distance. The first piece that yields a foot sets the result; a later one replaces it only when
// strictly nearer (a point equidistant from two pieces stays on the earlier one). False when no
// piece yields a foot (the nearest point is a curve end not reached by a perpendicular, or a
// weight fails).
bool VessaSplineProject(const double* points, int n, int k, const double* knots, double offset, const VessaParam& start,
                        const VessaParam& end, const VessaPoint& point, VessaParam& position, VessaPoint* foot,
                        double* distance);

// Whether point lies on the range within tolerance (the point test of each piece,
// VessaBezierHitTestPiece of HitTest.h). Without best the first piece that accepts the point ends
// the search; with best (in: the distance to beat, out: the new best) every piece is tried and
// only a strictly nearer acceptance replaces the result. position (may be null) receives the
// spline parameter and span. False when no piece accepts the point.
bool VessaSplineHitTest(const double* points, int n, int k, const double* knots, double offset, const VessaParam& start,
                        const VessaParam& end, const VessaPoint& point, double tolerance, VessaParam* position,
                        double* best);
