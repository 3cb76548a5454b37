// The machining operations of one drawing element that CAM adds to the drawing model: its kind
// name for the toolpath tree, the arc-rendered mark, the per-toolpath path queries, units, the
// end points of a toolpath's paths, the move record and the circle setter.
#pragma once
#include <string>

#include "drawing/values/PointList.h"

class CCadElement;
class CVessaCurvesBase;

namespace cam {

// "Closed curve", "Curve", "---" or "Region" by type (a polyline is a closed curve when closed);
// empty for other types.
std::string GetCamTypeName(CCadElement& element);
// On an element with machining attributes: the arc-rendered flag 1 and the tolerance.
void MarkArcRendered(CCadElement& element, double tolerance);
// The attributes' queries; 0 without attributes.
int HasToolpathsOfOperation1(CCadElement& element, int id);
int HasToolpathsOfOperation2(CCadElement& element, int id);
int HasToolpathsOfOperation3(CCadElement& element, int id);
// The container's unit record into the first and second path lists.
void CopyUnitsToPathLists(CCadElement& element, const CVessaCurvesBase& container);
// From the second list when it holds paths of the toolpath, else the first: with which 0 the
// start of the toolpath's first path, otherwise the end of its last one. 0 when there is none.
int GetOperationEndPoint(CCadElement& element, int which, int id, CPunto2D& point);
// 1 and the four values when the element's move record is set; 0 otherwise.
int GetMoveRecord(CCadElement& element, double& startZ, double& endZ, int& rapid, int& plunge);
// Makes the attributes when missing and sets the move record.
void SetMoveRecord(CCadElement& element, double startZ, double endZ, int rapid, int plunge);
// The element's geometry becomes a circle (type 5); 0 for a radius below kSmallestCircleRadius
// (the geometry is cleared either way). radiusOut, when given, receives the radius.
int SetCircle(CCadElement& element, const CPunto2D& centre, double radius, double* radiusOut = nullptr);
void ClearWorkPoints(CCadElement& element);

// The contour commands of the CAM view (ContourCommands.cpp). A line is reversed; a circle first
// becomes a closed polyline of two half arcs starting at angle 0; an arc or polyline is its own
// contour; a region's contour is the loop nearest to point. Work points are cleared; 0 for other
// types.
// An open contour is reversed; a closed one starts again at its point nearest to point (unchanged
// when its start lies within the model tolerance of point).
int MoveStartPoint(CCadElement& element, const CPunto2D& point);
// The contour runs the other way.
int InvertRotation(CCadElement& element, const CPunto2D& point);

}  // namespace cam
