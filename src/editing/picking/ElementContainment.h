// Inside or outside: whether a point or another element lies inside a closed element (by the
// parity of the crossings of a ray), and the shape tests that decide what may hold a point: a
// simple closed element, a path without arcs.
#pragma once
#include "drawing/values/PointList.h"
#include "kernel/Records.h"

class CCadElement;

// true when the point lies inside the closed element: a ray from the point to the right of the
// element's extents crosses the element (a region's holes included) an odd number of times, after
// crossings closer than the geometric zero (a ray through a vertex) are counted once. A point on
// the boundary counts as a crossing. false for an element without a curve.
bool ContainsPoint(CCadElement& element, const CPunto2D& point);
// The same against curve alone; the ray still ends to the right of element's extents (dimension
// frames are tested this way).
bool CurveContainsPoint(CCadElement& element, const VessaCurve* curve, const CPunto2D& point);
// true when other's start point lies inside element and the two do not cross (a Point element
// inside counts even when its small circle touches the boundary).
bool ContainsElement(CCadElement& element, CCadElement& other);
// true for a closed element whose primary curve does not cross itself (the closing vertex may
// count as one self-intersection); false for regions, points and elements without a curve.
bool IsSimpleClosed(CCadElement& element);
// true when curve is a path (kernel kind 2) of straight segments only.
bool IsStraightPath(const VessaCurve* curve);
