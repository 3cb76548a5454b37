// Whether a point lies on a curve within a tolerance (picking, grips, snaps): the curve-level
// dispatcher, the point test on one Bezier piece of a spline, and two small companions that make
// moved or turned copies of a curve for element editing and rendering.
#pragma once
#include "kernel/Records.h"

// True when point lies on the curve's used range (start t .. end t) within tolerance. position
// (t and segment: 1 for a line, trunc(t) for arcs and paths, the knot span for splines) and
// distance (Euclidean) are written on success when given. A zero-radius corner is hit at its
// point (|dx| + |dy| within tolerance), position (start t, start segment).
bool VessaCurveHitTest(const VessaCurve* curve, const VessaPoint& point, double tolerance, VessaParam* position,
                       double* distance);

// Point test on a homogeneous Bezier piece of order k with offset distance `offset`, covering the
// spline parameters rangeStart..rangeEnd. parameter receives the spline parameter of the hit,
// distance (may be null) the Euclidean distance. depth counts the splits made so far (callers
// pass 0); the search gives up after a bounded number of splits. False when the point is not
// within tolerance (|dx| + |dy|) of the piece, or a weight is not above the base tolerance.
bool VessaBezierHitTest(const double* piece, int k, double offset, const VessaPoint& point, double rangeStart,
                        double rangeEnd, double tolerance, int depth, double& parameter, double* distance);
// The same from depth 0, after checking that the piece's end points can be computed.
bool VessaBezierHitTestPiece(const double* piece, int k, double offset, const VessaPoint& point, double rangeStart,
                             double rangeEnd, double tolerance, double& parameter, double* distance);

// A deep copy moved by vector; null when the copy fails. The caller frees it (VessaCurveFree).
VessaCurve* VessaCurveCopyTranslated(const VessaCurve* curve, const VessaPoint& vector);
// A deep copy turned about centre by the angle of cosine c and sine s; null when the copy fails.
VessaCurve* VessaCurveCopyRotated(const VessaCurve* curve, const VessaPoint& centre, double c, double s);
