// Pieces of a path curve: the part before a point on it and the part after it, as new paths that
// keep every whole segment's vertices and bulges exactly and cut the split segment (straight or
// arc) at the point. Shortening, trimming and cutting take their pieces from here.
#pragma once
#include "drawing/values/OwnedCurve.h"
#include "kernel/Records.h"

// The path from its start up to the curve position / from the position to its end (main outline).
// Empty when path is not a path of at least one segment or no piece longer than the geometric
// zero remains.
VessaCurvePtr PathPartTo(const VessaCurve* path, const VessaParam& position);
VessaCurvePtr PathPartFrom(const VessaCurve* path, const VessaParam& position);
// The path between two curve positions (taken in path order whichever is given first): the rest
// of the first position's segment, the whole segments between and the first part of the second's.
// Empty when both points coincide within the geometric zero or no piece remains.
VessaCurvePtr PathPartBetween(const VessaCurve* path, const VessaParam& first, const VessaParam& second);
namespace editing {
// The same for a point known to lie on segment `segment` (0-based): a path that passes a point
// twice is cut on the segment the caller means, not on whichever pass is nearest.
VessaCurvePtr PathPartToPoint(const VessaCurve* path, int segment, const VessaPoint& point);
VessaCurvePtr PathPartFromPoint(const VessaCurve* path, int segment, const VessaPoint& point);
VessaCurvePtr PathPartBetweenPoints(const VessaCurve* path, int firstSegment, const VessaPoint& firstPoint,
                                    int secondSegment, const VessaPoint& secondPoint);
}  // namespace editing
