// The questions every curve answers, switched on its kind: point and derivatives, tangents,
// curvature, extents, closedness, lengths, closest point, step-along sampling, hit-test adapters,
// pieces, and the data of arcs, path segments and ellipses. None of them changes the curve,
// except VessaCurveUpdateExtents. Positions passed by reference get their segment hint written back.
#pragma once
#include "kernel/Records.h"

// Point, then derivatives of order 1..m with respect to t (m + 1 entries in out).
bool VessaCurveEvaluate(const VessaCurve* curve, VessaParam& position, int m, VessaPoint* out);
bool VessaCurvePointAt(const VessaCurve* curve, VessaParam& position, VessaPoint& point);
// Tangent is the first derivative or a vector along it (rational splines).
bool VessaCurvePointTangentAt(const VessaCurve* curve, VessaParam& position, VessaPoint* point, VessaPoint* tangent);
bool VessaCurveTangentAt(const VessaCurve* curve, VessaParam& position, VessaPoint& tangent);
bool VessaCurveStartPoint(const VessaCurve* curve, VessaPoint& point);
bool VessaCurveEndPoint(const VessaCurve* curve, VessaPoint& point);
bool VessaCurveStartTangent(const VessaCurve* curve, VessaPoint& tangent);
bool VessaCurveEndTangent(const VessaCurve* curve, VessaPoint& tangent);
bool VessaCurveStartPointTangent(const VessaCurve* curve, VessaPoint& point, VessaPoint& tangent);
bool VessaCurveEndPointTangent(const VessaCurve* curve, VessaPoint& point, VessaPoint& tangent);
// Mean of the start and end parameters, segment normalised.
void VessaCurveMidParam(const VessaCurve* curve, VessaParam& out);
bool VessaCurveMidPoint(const VessaCurve* curve, VessaPoint& point);
// Tangent negated when direction is -1.
bool VessaCurveMidPointTangent(const VessaCurve* curve, int direction, VessaPoint& point, VessaPoint& tangent);
// Signed curvature, positive turning counter-clockwise.
bool VessaCurveCurvatureAt(const VessaCurve* curve, VessaParam& position, double& out);

// Recomputes the extents of the used part. Null does nothing.
void VessaCurveUpdateExtents(VessaCurve* curve);
bool VessaCurveIsClosed(const VessaCurve* curve);
double VessaCurveLength(const VessaCurve* curve);
// Null from means the curve's start, null to its end; never negative.
double VessaCurveLengthBetween(const VessaCurve* curve, const VessaParam* from, const VessaParam* to);

// Closest point and its position; true when the foot lies within the used part. On a path the
// closest point may be a vertex or an end of the used part, so a path always answers.
bool VessaCurveProject(const VessaCurve* curve, const VessaPoint& point, VessaParam* position, VessaPoint& foot);

// Samples from position towards target (null: the end when forward, the start otherwise) into at
// most capacity points; count receives the number written and position the position reached.
// True when the target was reached; call again from the returned position otherwise.
bool VessaCurveStepAlong(const VessaCurve* curve, const double* target, VessaParam& position, double chordTolerance,
                         bool forward, VessaPoint* points, VessaParam* positions, int capacity, int& count);
void VessaCurveParamOrEnd(const VessaCurve* curve, const VessaParam* position, VessaParam& out, bool forward);

// Per-kind steps of the curve hit test over the range a..b; position and distance may be null.
// A path no segment of which passes within tolerance square to the point is still hit when its
// nearest point (a vertex just outside a corner) lies within tolerance (|dx| + |dy|).
bool VessaCurveArcHitTest(const VessaCurve* curve, double a, double b, const VessaPoint& point, double tolerance,
                          VessaParam* position, double* distance);
bool VessaCurvePathHitTest(const VessaCurve* curve, double a, double b, const VessaPoint& point, double tolerance,
                           VessaParam* position, double* distance);

// Clone limited to from..to; null when that stretch is not longer than the working tolerance.
VessaCurve* VessaCurveSubCurve(const VessaCurve* curve, const VessaParam* from, const VessaParam* to);

// Arc queries: false for another kind.
bool VessaCurveGetArcCentre(const VessaCurve* curve, VessaPoint& centre);
// 0 for a zero-radius arc, -1 for a straight record.
bool VessaCurveGetArcRadius(const VessaCurve* curve, double& radius);
// +1 counter-clockwise, -1 clockwise, 0 zero radius.
bool VessaCurveGetArcOrientation(const VessaCurve* curve, int& orientation);
bool VessaCurveGetArcStartAngle(const VessaCurve* curve, double& angle);
bool VessaCurveGetArcSweep(const VessaCurve* curve, double& sweep);
bool VessaCurveGetArcData(const VessaCurve* curve, VessaPoint* centre, double* radius, double* startAngle,
                          double* sweep, int* orientation);

// Path queries.
int VessaCurveGetPathVertexCount(const VessaCurve* curve);
bool VessaCurveGetPathSegment(const VessaCurve* curve, int i, bool* isArc, VessaPoint* centre, VessaPoint* end,
                              double* radius, double* startAngle, double* sweep, int* orientation);

// Ellipse query for kind 3 curves made as ellipses.
bool VessaCurveGetEllipseData(const VessaCurve* curve, VessaPoint& centre, double& axis1, double& axis2, double& angle);
