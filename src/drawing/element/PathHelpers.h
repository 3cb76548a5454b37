// Small path operations the element code shares: the start and end point of any curve as the
// element sees them, growing a path by points and by arcs that are too short to keep as arcs,
// and the three points of an arc given by angles.
#pragma once
#include "drawing/values/OwnedCurve.h"
#include "kernel/Records.h"

struct CSegmento;

// Two lengths closer than this are the same for the element code: the kernel's working tolerance.
bool IsNearlyZeroLength(double length);

// The first vertex of a path, or the kernel's start point of another kind; false without one.
bool GetCurveStartPoint(const VessaCurve* curve, VessaPoint& point);
// The end of the last segment of a path (false for a path of one vertex), or the kernel's end point.
bool GetCurveEndPoint(const VessaCurve* curve, VessaPoint& point);
// A new path at (x, y) with room for 10 vertices.
VessaCurvePtr NewPathCurve(double x, double y);
// A straight segment to (x, y); false when the path is no path or cannot grow.
bool AppendPathPoint(VessaCurve* path, double x, double y);
// The arc of centre and radius from startAngle through sweep, appended from the path's end through
// the arc's middle to its computed end when |radius*sweep| >= 1 or |sweep| >= 0.1; otherwise a
// straight segment to end. isArc and orientation are not used.
bool AppendPathArcOrLine(VessaCurve* path, bool isArc, const VessaPoint& centre, const VessaPoint& end, double radius,
                         double startAngle, double sweep, int orientation);
// An arc this short is kept as a straight segment: |radius*sweep| < 1 and |sweep| < 0.1.
bool IsArcTooShort(double radius, double sweep);
// Start S, middle M (at startAngle + sweep/2) and end E of an arc given by angles.
void ArcThreePoints(const VessaPoint& centre, double radius, double startAngle, double sweep, VessaPoint& start,
                    VessaPoint& middle, VessaPoint& end);
// The segment record of the arc through three points; false when no arc segment can be made.
bool ArcSegmentThroughPoints(CSegmento& segment, const VessaPoint& first, const VessaPoint& through,
                             const VessaPoint& last);
