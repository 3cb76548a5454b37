// Where elements cross: the intersection points of two kernel curves or of two elements (regions
// with their holes, dimensions with their frames), bounded to the elements or on their
// extensions, and the extended copy of a polyline that the extended search uses.
#pragma once
#include "drawing/values/PointList.h"
#include "kernel/Records.h"

class CCadElement;

// Appends the intersection points of two curves to points (flag 1). Bounded (extended false):
// only points within both curves. Extended: lines count as infinite, arcs as whole circles.
// Nothing when either curve is null or of an unknown kind. Returns the number appended.
int IntersectCurvesToPoints(const VessaCurve* a, const VessaCurve* b, CPointList& points, bool extended);

// Appends every intersection of element and other to points, in this order: the two curves; the
// holes of a region element (or the frame of a dimension 17..21) against other's curve; element's
// curve against other's holes or frame. A construction line takes part by its own line. Extended:
// an arc takes part as its whole circle and a polyline as SetExtendedPolyline(-1) makes it.
// Duplicates are kept. Returns the number appended.
int Intersect(CCadElement& element, CCadElement& other, CPointList& points, bool extended);

// element becomes a polyline: source's path with a straight piece of the given length (mm) before
// its start and after its end, along the end tangents. A negative length means ten times the
// length of source's path. false, element unchanged, when source's curve is not a path or an end
// tangent cannot be taken.
bool SetExtendedPolyline(CCadElement& element, CCadElement& source, double length);
