// The small builders the geometric queries and snaps use: lines centred on a point, polar lines,
// long lines through a point, closed sectors, and the centre of the arc through three points.
// Each builder replaces the element's geometry (attributes stay) and returns false, element
// unchanged, when its input gives no shape.
#pragma once
#include "drawing/values/OwnedCurve.h"
#include "kernel/Records.h"

class CCadElement;

// Line (type 1) from centre + h*(cos a, sin a) to centre - h*(cos a, sin a).
bool SetLineCentred(CCadElement& element, const VessaPoint& centre, double angle, double halfLength);
// Line (type 1) from start to start + length*(cos a, sin a).
bool SetLinePolar(CCadElement& element, const VessaPoint& start, double angle, double length);
// Line (type 1) through p in the direction of q reaching m = |qx - px| + |qy - py| + 10*size beyond
// p on both sides. false when q is p.
bool SetLongLineThrough(CCadElement& element, const VessaPoint& p, const VessaPoint& q, double size);
namespace editing {
// The kernel line SetLongLineThrough builds; empty when q is p.
VessaCurvePtr LongLineThrough(const VessaPoint& p, const VessaPoint& q, double size);
}  // namespace editing
// Closed polyline: centre, the point at startAngle, the arc of the signed sweep (counter-clockwise
// when positive), the centre again. false for a radius not above 0 or a sweep of no angle or of a
// whole turn or more.
bool SetSector(CCadElement& element, const VessaPoint& centre, double radius, double startAngle, double sweep);
// Centre of the arc through three points. When first and last coincide the arc is the whole
// circle with first and middle diametrically opposite. false when the points are collinear,
// coincide or are not finite.
bool ArcCentreFrom3Points(const VessaPoint& first, const VessaPoint& middle, const VessaPoint& last,
                          VessaPoint& centre);
