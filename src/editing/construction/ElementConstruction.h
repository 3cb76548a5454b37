// Element construction: turns an existing element into a line, point, polyline, rectangle, arc,
// rounded corner or flattened Bezier polyline from points and a few numbers. Every builder first
// resets the element (curve, payload and machining attributes freed, type 0) and returns 1 on
// success, 0 on failure with the element left reset unless its comment says otherwise.
#pragma once
#include <cstdint>

#include "drawing/values/OwnedCurve.h"
#include "drawing/values/PointList.h"
#include "kernel/Records.h"

class CCadElement;

// A line of the given type code (1 line, 2 construction line, 3 ray) from first to second. Points
// closer than the geometric zero give a plain Point element (scale 5) at first instead. 0 when a
// coordinate is not finite.
int SetLine(CCadElement& element, const CPunto2D& first, const CPunto2D& second, std::int16_t typeCode);

// A polyline (type 6) holding the one vertex (x, y); StartPolylineReserve makes room for n + 1
// vertices, for callers that append n more with CCadElement::AppendVertex.
int StartPolyline(CCadElement& element, double x, double y);
int StartPolylineReserve(CCadElement& element, double x, double y, int n);
// A polyline (type 6) whose curve is the given path itself (taken) or a clone of it. 0 for a
// missing curve or one that is not a path.
int SetPolylineCurve(CCadElement& element, VessaCurvePtr path);
int SetPolylineCurve(CCadElement& element, const VessaCurve* path);
// Polylines only: drops the path's last vertex (a path keeps at least one). 0 for other types.
int RemoveLastVertex(CCadElement& element);

// A closed rectangle from corner (x0, y0) with signed width and height (negative: to the left or
// downwards), its corners cut c2 back along the incoming side and c1 along the outgoing side when
// both chamfers are at least the drawing tolerance and fit the sides (9 vertices), else plain (5).
// 0 when a side is shorter than the drawing tolerance.
int SetRectangle(CCadElement& element, const CPunto2D& corner, double width, double height, double chamfer1,
                 double chamfer2);

// The arc builders give out the radius, the signed sweep (radians, counter-clockwise positive)
// and the chord through optional pointers; a null pointer skips that output.

// The arc (type 4) from first through second to third. 0 when no true arc could be built (the
// element then keeps what the kernel appended).
int SetArc3Points(CCadElement& element, const CPunto2D& first, const CPunto2D& second, const CPunto2D& third,
                  double* outRadius = nullptr, double* outSweep = nullptr, double* outChord = nullptr);
// The counter-clockwise arc about centre from start to the direction of end. 0 when start or end
// lies on the centre, or both lie in the same direction.
int SetArcCentreStartEnd(CCadElement& element, const CPunto2D& start, const CPunto2D& centre, const CPunto2D& end,
                         double* outRadius = nullptr, double* outSweep = nullptr, double* outChord = nullptr);
// As SetArcCentreStartEnd, but the clockwise arc when direction is 0 or negative (its outputs are
// still those of the counter-clockwise arc).
int SetArcCentreStartEndDir(CCadElement& element, const CPunto2D& start, const CPunto2D& centre, const CPunto2D& end,
                            int direction, double* outRadius = nullptr, double* outSweep = nullptr,
                            double* outChord = nullptr);
// The arc about centre from start through the signed sweep (radians).
int SetArcCentreSweep(CCadElement& element, const CPunto2D& start, const CPunto2D& centre, double sweep,
                      double* outRadius = nullptr, double* outSweep = nullptr, double* outChord = nullptr);
// The arc from p1 to p2 with the included angle (radians; negative: clockwise from p1 to p2). The
// radius output is signed like the angle. 0 for coincident points or an angle that gives no arc.
int SetArcChordAngle(CCadElement& element, const CPunto2D& p1, const CPunto2D& p2, double angle,
                     double* outRadius = nullptr, double* outAngle = nullptr, double* outChord = nullptr);
// The arc by centre, radius, start angle and signed sweep: type 4 when the path holds a true arc,
// type 6 when the arc was short enough to be stored as a straight segment. 0 when nothing could
// be built.
int SetArcOrPolyline(CCadElement& element, const CPunto2D& centre, double radius, double startAngle, double sweep,
                     int direction);

// A spline (type 7) rounding the corner where line AB meets line CD: through the points d1 from
// the corner towards A and d2 towards C, tangent to both lines. 0 when the lines do not meet, a
// distance is negative or does not fit its side.
int SetCornerSpline(CCadElement& element, const CPunto2D& a, const CPunto2D& b, const CPunto2D& c, const CPunto2D& d,
                    double d1, double d2);

// DXF spline flag: the control points carry weights.
inline constexpr int kSplineFlagRational = 4;
// Degrees the control-polygon flattening accepts.
inline constexpr int kMaxBezierDegree = 8;
// A polyline (type 6) following the Bezier segments of a control polygon of the given degree
// within the drawing tolerance. Non-rational polygons get midpoints inserted into points first.
// 0 for a degree outside 1..8, fewer than degree + 1 points, a coordinate or a weight that is not
// a finite (weights: positive) number, or when nothing was built; a failure after building began
// keeps the vertices appended so far.
int SetPolylineFromControlPolygon(CCadElement& element, CPointList& points, const double* weights, int weightCount,
                                  int degree, int splineFlags);
