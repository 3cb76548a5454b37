// Exact spline forms of arcs, paths and ellipses, and the reverse query that reads ellipse data
// back from a conic spline. The forms keep the source's parametrisation: a position on the source
// is the same position on its spline. Control points are homogeneous (w*x, w*y, w).
#pragma once
#include "kernel/Records.h"

// The arc's own conic points: 3 when it is at most a half circle (|b| <= 1 - base tolerance),
// else the 5 points of the two halves at t = 0.5. out has room for 15 doubles.
int VessaArcToSplinePoints(const VessaArcGeom& arc, double* out);
// As above, or 9 points for a full circle (the stored half and its complement, each halved, the
// shared point once). out has room for 27 doubles.
int VessaArcConicPoints(const VessaArcGeom& arc, bool fullCircle, double* out);
// New order-3 spline record of the arc (3, 5 or 9 points with the conic knot layouts), or null.
VessaSpline* VessaArcToSpline(const VessaArc* arc, bool fullCircle);

// Number of control points of the spline form of a path: 2*(s + m) + 1 for s segments of which m
// are more than a half circle; 0 for a path without segments.
int VessaPathSplinePointCount(const VessaPath* path);
// Writes the control points (3 doubles each) and the knots (count + 3); returns the point count.
int VessaPathToSplinePoints(const VessaPath* path, double* points, double* knots);
// New order-3 spline record of the path, or null (no segment, or out of memory).
VessaSpline* VessaPathToSpline(const VessaPath* path);

// Ellipse with centre c, semi-axis a along the direction at angle phi (radians), semi-axis b across:
// 9 points (27 doubles) and 12 knots.
void VessaEllipseSplinePoints(const VessaPoint& c, double a, double b, double phi, double* points, double* knots);
// Centre, first semi-axis (the axis end met first from the spline's start), second semi-axis and
// the first axis's angle in [0, 2*pi), from the first quadratic piece; false when it is not elliptic.
bool VessaEllipseFromSpline(const double* points, VessaPoint& centre, double& axis1, double& axis2, double& angle);
