// Points of one element: the foot of a point on it with the direction it runs there, the point at
// a curve position or at a distance along it, its centre, the anchor of a picked point, the foot
// of a perpendicular and the points of tangency to a circle. A curve argument of null means the
// element's mode-0 curve (display and picking); every query is false when there is none.
#pragma once
#include "drawing/values/PointList.h"
#include "kernel/Records.h"

class CCadElement;

// The nearest point of the curve to (x, y) and the tangent angle there (radians, atan2 of the
// first derivative). false when the foot falls outside the curve's parameter range.
bool NearestPointAndAngle(CCadElement& element, double x, double y, double& footX, double& footY, double& angle,
                          const VessaCurve* curve = nullptr);
// The same, also giving the foot's curve parameter and segment index.
bool NearestPointParamAndAngle(CCadElement& element, double x, double y, double& footX, double& footY, double& angle,
                               double& t, int& segment, const VessaCurve* curve = nullptr);
// The point at a curve position; only x and y of out are written.
bool PointAtPosition(CCadElement& element, CPunto2D& out, const VessaParam& position,
                     const VessaCurve* curve = nullptr);
// The point at distance s (mm) along a path from its start and the tangent angle there. Within the
// drawing tolerance of 0 or of the length: the exact end point and end tangent. false for a curve
// that is not a path and for a distance beyond the end.
bool PointAtDistance(CCadElement& element, double s, double& x, double& y, double& angle,
                     const VessaCurve* curve = nullptr);
// Centre by type: the arc segment i of an arc or polyline, a circle or point, an ellipse or
// elliptical arc, a smart shape (x from control points 0 and 1, y from 0 and 3). false for other
// types and for a straight or missing segment.
bool GetCentre(CCadElement& element, int segment, VessaPoint& centre);
// Where an extension or extended-intersection snap anchors: the picked point when it lies on the
// element within the drawing tolerance (always for construction lines and rays), else the start
// (end 0) or end (end 1) point.
void AnchorForPoint(CCadElement& element, int end, double x, double y, double& outX, double& outY);

// The foot of a perpendicular from point onto the element, of all candidates the one nearest
// reference. false when there is none (a point element, a projection outside every segment).
bool PerpendicularFoot(CCadElement& element, const VessaPoint& point, const VessaPoint& reference, double& x,
                       double& y);
// The two points where lines from p touch the circle (centre, radius): t1 turned counter-clockwise
// from the direction to the centre, t2 clockwise. false when p is not outside the circle.
bool TangentPointsToCircle(const VessaPoint& p, const VessaPoint& centre, double radius, VessaPoint& t1,
                           VessaPoint& t2);
