// Single spline spans in Bezier (Bernstein) form: subdivision, evaluation with
// derivatives and with the spline's offset distance, end points and end directions, curvature, the
// turning class and thickness of a piece, and the product of two Bernstein polynomials. The
// intersection, sampling, projection, length and offset methods share this toolkit; a piece comes
// from a knot span through VessaSpanToBezier (Spline.h).
//
// A piece of order k has k control points; plane pieces are homogeneous (w*x, w*y, w), 3 doubles
// a point. Functions with a `dimension` argument work on any number of doubles per point (1 for a
// polynomial). The offset distance d applies exactly when VessaSplineOffsetApplies(d) (|d| above
// the base tolerance), the same test as the spline evaluators; the point is then P + d*N with N the
// unit right-hand normal (T.y, -T.x)/|T|.
#pragma once
#include "kernel/Records.h"

// Unit end directions of a piece (unit when |class| <= 1).
struct VessaBezierDescription {
  VessaPoint startDirection;
  VessaPoint endDirection;
};

// The two halves of VessaBezierPieceSplit. points is the caller's buffer of 3*(2k-1) doubles: the
// first half is points 0 ... k-1, the second k-1 ... 2k-2 (the middle point is shared).
struct VessaBezierHalves {
  double* points;
  double middle;  // parameter of the split: (range start + range end)/2
  int classes[2];
  VessaPoint middlePoint;  // end point of the first half, offset applied
  double thicknesses[2];   // -1 for a half of class 2 or -2
  VessaBezierDescription descriptions[2];
};

// Point and derivatives up to `order` at u by the de Casteljau triangle: out has (order+1)*dimension
// doubles; derivatives scaled by (k-1), (k-1)(k-2), ...; orders beyond the degree are zero.
void VessaBezierDerivatives(const double* points, int k, int dimension, double u, int order, double* out);

// Subdivision into 2k-1 points (first half, shared middle point, second half); out must not alias.
void VessaBezierSplitHalf(const double* points, int k, int dimension, double* out);
void VessaBezierSplitAt(const double* points, int k, int dimension, double u, double* out);
// The k control points of the part [0, u] or [u, 1]; out may be points.
void VessaBezierKeepBefore(const double* points, int k, int dimension, double u, double* out);
void VessaBezierKeepAfter(const double* points, int k, int dimension, double u, double* out);

// Cartesian point and derivatives up to `order` (out has order+1 points) of a homogeneous piece,
// offset included. False when a weight makes the quotient fail or (offset) the speed vanishes.
bool VessaBezierEvaluate(const double* points, int k, double d, double u, int order, VessaPoint* out);
bool VessaBezierPointAt(const double* points, int k, double d, double u, VessaPoint& out);

// The first (last) control-polygon edge whose homogeneous difference
// (x[i+1]*w[i] - x[i]*w[i+1], y[i+1]*w[i] - y[i]*w[i+1]) has a component above the working
// tolerance; that difference, not normalised. False when every edge is degenerate.
bool VessaBezierStartDirection(const double* points, int k, VessaPoint& out);
bool VessaBezierEndDirection(const double* points, int k, VessaPoint& out);
// First (last) control point in Cartesian form, moved by d along the right-hand normal of the start
// (end) direction. False when its weight is not above the base tolerance, or the offset applies and
// no direction exists.
bool VessaBezierStartPoint(const double* points, int k, double d, VessaPoint& out);
bool VessaBezierEndPoint(const double* points, int k, double d, VessaPoint& out);
// The same with the unit direction.
bool VessaBezierStartPointDirection(const double* points, int k, double d, VessaPoint& point, VessaPoint& direction);
bool VessaBezierEndPointDirection(const double* points, int k, double d, VessaPoint& point, VessaPoint& direction);

// Signed curvature at u (positive turning counter-clockwise); with the offset kappa/(1 + d*kappa),
// false when |1 + d*kappa| is not above the working tolerance or the first derivative vanishes.
bool VessaBezierCurvature(const double* points, int k, double d, double u, double& out);

// Turning class of the control polygon: 1 turning only left within a half turn, -1 only right, 0
// straight or inflected within a half turn, 2 or -2 when the directions span a half turn. cls is in
// and out: 1 or -1 from the caller (the parent's class) is only tested again; any other value is
// classified from 0. False (description zero, class unchanged) when no edge has a direction.
bool VessaBezierClassify(const double* points, int k, int& cls, VessaBezierDescription& description);
// Height of the tangent triangle over the chord start -> end (never negative); -1 when |cls| is 2.
double VessaBezierThickness(const VessaPoint& start, const VessaPoint& end, int cls,
                            const VessaBezierDescription& description);
// Splits the piece over [rangeStart, rangeEnd] at 1/2 and describes both halves, each classified
// from the parent's class. start and end are the parent's end points (offset applied). False on a
// weight failure.
bool VessaBezierPieceSplit(const double* points, int k, double d, double rangeStart, double rangeEnd, int cls,
                           const VessaPoint& start, const VessaPoint& end, VessaBezierHalves& out);
// Normalised sum of the two end directions; false when it vanishes.
bool VessaBezierAxis(const VessaBezierDescription& description, VessaPoint& out);

// Product of Bernstein polynomials of m and n coefficients (degrees m-1 and n-1): out receives the
// m+n-1 coefficients, out[i+j] += C(m-1,i)*C(n-1,j)/C(m+n-2,i+j)*a[i]*b[j].
void VessaBernsteinProduct(const double* a, int m, const double* b, int n, double* out);
