// Every function that makes a new curve: lines, arcs and circles, zero-radius corners, paths
// grown vertex by vertex, ellipses and splines, and the conversion of any curve to spline form.
// The caller owns the result and frees it with VessaCurveFree; null means refused or out of memory.
#pragma once
#include "kernel/Records.h"

// Every constructor and path append refuses NaN or infinite input (points, radii, angles, sweeps,
// bulges, axes, tangents) and a result that overflows a double: null, and a path left unchanged.

// Lines (kind 0): positions (0, 1) and (1, 2).
VessaCurve* VessaCurveNewLine(const VessaPoint& p0, const VessaPoint& p1);
VessaCurve* VessaCurveNewLineVector(const VessaPoint& p, const VessaPoint& v);

// Arcs and circles (kind 1). Orientation 1 is counter-clockwise, any other value clockwise.
VessaCurve* VessaCurveNewArcKind();
// Start (0, 0), end segment from the end parameter, extents; frees the curve and returns null
// when it has no arc record.
VessaCurve* VessaCurveFinishArc(VessaCurve* curve);
// Full circle when |sweep| >= 2*pi - base tolerance; zero radius gives a degenerate arc.
VessaCurve* VessaCurveNewArcByAngles(const VessaPoint& centre, double radius, double startAngle, double sweep,
                                     int orientation);
VessaCurve* VessaCurveNewArcBulge(const VessaPoint& p0, const VessaPoint& p1, double bulge);
// Collinear points give a straight arc record (bulge 0).
VessaCurve* VessaCurveNewArc3Points(const VessaPoint& p0, const VessaPoint& p1, const VessaPoint& p2);
// Null when start and end coincide or the tangent is zero.
VessaCurve* VessaCurveNewArcStartTangentEnd(const VessaPoint& start, const VessaPoint& tangent, const VessaPoint& end);
VessaCurve* VessaCurveNewArcEndTangentStart(const VessaPoint& start, const VessaPoint& end,
                                            const VessaPoint& endTangent);
// start = end gives the full circle through start.
VessaCurve* VessaCurveNewArcCentreStartEnd(const VessaPoint& centre, const VessaPoint& start, const VessaPoint& end,
                                           int orientation);
VessaCurve* VessaCurveNewCircle(const VessaPoint& centre, double radius);
VessaCurve* VessaCurveNewCircleThroughPoint(const VessaPoint& centre, const VessaPoint& point);
// The rest of the circle of an arc curve's stored arc; null for other kinds or a straight record.
VessaCurve* VessaCurveNewComplementArc(const VessaCurve* arc);

// Zero-radius corner (kind 6).
VessaCurve* VessaCurveNewZeroArc(const VessaPoint& point, const VessaPoint& entryDirection,
                                 const VessaPoint& exitDirection);

// Paths (kind 2).
// count vertices left for the caller to fill, room for capacity.
VessaCurve* VessaCurveNewPath(int capacity, int count);
VessaCurve* VessaCurveNewPathFromVertices(const VessaPoint* points, int count);
VessaCurve* VessaCurveNewPathAt(const VessaPoint& point, int capacity);
VessaCurve* VessaCurveNewPathAtPoint(const VessaPoint& point);
// Appends on the last outline; null (path unchanged) for another kind or when storage cannot grow.
VessaCurve* VessaCurvePathLineTo(VessaCurve* path, const VessaPoint& point);
VessaCurve* VessaCurvePathArcTo(VessaCurve* path, const VessaPoint& through, const VessaPoint& to);
VessaCurve* VessaCurvePathTangentArcTo(VessaCurve* path, const VessaPoint& to);
VessaCurve* VessaCurvePathRemoveLast(VessaCurve* path);
// Line or arc curve of segment start segment + i; null past the end segment.
VessaCurve* VessaCurvePathSegmentCurve(const VessaCurve* path, int i);
// Appends every segment curve to list (a new list when null); null for another kind.
VessaList* VessaCurveExplodePath(const VessaCurve* path, VessaList* list);

// Ellipses and splines.
// Closed rational spline of 9 points, order 3, positions (0, 2) and (2, 8); rotation in radians.
VessaCurve* VessaCurveNewEllipse(const VessaPoint& centre, double a, double b, double rotation);
// layout 1 uniform knots, 2 clamped uniform, other values leave the knots to the caller.
VessaCurve* VessaCurveNewSpline(int n, int k, int layout);
VessaCurve* VessaCurveNewInterpolatedSpline(const VessaPoint* points, int n, int parametrisation,
                                            const VessaPoint* startTangent, int startCondition,
                                            const VessaPoint* endTangent, int endCondition);
VessaCurve* VessaCurveNewSplineThrough(const VessaPoint* points, int n);
VessaCurve* VessaCurveNewSplineThroughType(const VessaPoint* points, int n, int parametrisation);
VessaCurve* VessaCurveNewClosedSpline(const VessaPoint* points, int n, int parametrisation);
// Makes an existing record a kind-4 curve with a new spline record; null when it cannot.
VessaCurve* VessaCurveMakeSpline(VessaCurve* curve, int n, int k);
// Positions from the knot vector and extents.
VessaCurve* VessaCurveFinishSpline(VessaCurve* curve);

// New curve of kind 4 (or 3 for arcs) describing the same used part; null for corners.
VessaCurve* VessaCurveToSpline(const VessaCurve* curve);
