// Element measures: the length and area of one element, the signed area and orientation of a path
// curve, and lengthening or shortening an element at one end. Signed areas follow the drawing
// convention: positive for a path that runs clockwise, negative counter-clockwise (y upwards).
#pragma once
#include "kernel/Records.h"

class CCadElement;

// Length by type: the curve's length for curve types (a region's outer boundary only; splines,
// ellipses, elliptical arcs and smart shapes along their display path), 2*pi*r for a circle, the
// stored width of a text or attribute, a dimension's measured value, the second segment of a
// leader text; 0 for construction lines, rays, points, print areas and unknown codes.
double GetLength(CCadElement& element);
// Area, never negative: the path's enclosed area for arcs, polylines, splines, ellipses,
// elliptical arcs and smart shapes (an open path closed by its chord), pi*r^2 for a circle, a
// region's outer area less its holes; 0 for every other type.
double GetArea(CCadElement& element);
// The signed area enclosed by a path curve (closed by the chord from its end to its start when
// open), arcs included; the magnitude when absolute is set. 0 for a curve that is not a path.
double GetPathSignedArea(const VessaCurve* path, bool absolute);
// True when the curve is not a path or its signed area is positive.
bool IsPathClockwise(const VessaCurve* path);

// Lines, arcs, elliptical arcs and open polylines.
bool CanLengthen(CCadElement& element);
// Moves the end (atEnd) or the start of the element by distance along the curve: positive
// lengthens, negative shortens. 1 when done; 0 when refused (a type that cannot be lengthened, a
// length below the geometric zero, a result shorter than the drawing tolerance, an arc or
// elliptical arc that would pass a whole turn), the element then unchanged. The element keeps its
// id, attributes, selection and machining attributes; its geometry is replaced and marked changed.
int Lengthen(CCadElement& element, double distance, int atEnd);
