// Reversing the direction of paths and elements: the vertices in the other order with every arc
// bent the other way, so the element traces the same points from its end to its start.
#pragma once
#include "drawing/values/OwnedCurve.h"

class CCadElement;

// Reverses a path (its main outline) or a line curve in place: vertex j and vertex n - j exchange
// places and the new segment j takes the negated bulge of the old segment n - 1 - j; the bulge
// slot of the last vertex, which belongs to no segment, stays. Extents and parameters stay.
// curve null: the element's mode-0 curve. false for a missing curve and for other kinds.
bool Reverse(CCadElement& element, VessaCurve* curve = nullptr);
// Reverses the element by its type: a line's ends exchange, an arc's, a polyline's and a curve
// text's path is reversed, a spline is rebuilt from its fit points in reverse order (end tangents
// exchanged and negated), an elliptical arc gets a reversed display polyline (its ellipse and
// parameters stay). Other types are left alone (false). The element's work points are emptied.
bool ReverseElement(CCadElement& element);
// A new path of the path's segments in reverse order, each arc with its bulge negated (exact: no
// arc is rebuilt from angles). Empty for a missing curve or one that is not a path.
VessaCurvePtr BuildReversedPath(const VessaCurve* path);
