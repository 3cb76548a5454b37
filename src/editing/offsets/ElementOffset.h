// Offsetting elements by a signed distance d (mm) into a container: parallel lines, concentric
// circles, paths at constant distance and regions grown or shrunk with their holes. The kernel
// does the geometry; this decides what it is given, under which tolerances, and how a refused
// path offset is repaired and retried. The source is never changed; results are new elements.
//
// Sides: a circle grows by d; a construction line or ray moves by d to the right of its direction;
// paths follow the kernel's rule (right of travel for positive d, so a counter-clockwise loop
// grows); regions see RegionOffset.h. Every operation that changes the kernel tolerances puts
// them back on every return path.
#pragma once
#include "kernel/Records.h"
#include "kernel/Tolerance.h"

class CCadElement;
class CVessaCurves;

// Construction lines and rays whose defining points differ by no more than this (mm) in both x and
// y have no direction to offset from.
inline constexpr double kOffsetDistinctPoints = tolerance::kZeroLength;
// A circle offset to a radius at or below this (mm) vanishes.
inline constexpr double kOffsetSmallestRadius = tolerance::kZeroLength;

// Offsets any element by d, paths through the kernel's curve offset keeping the longest piece,
// region boundary and holes separately. The container is emptied first when clear is set.
// Non-zero when something was handed to the kernel (a path the kernel refuses still counts);
// 0 for types without an offset, degenerate lines and vanishing circles, and 0 with the container
// untouched for a NaN or infinite d.
int OffsetToContainer(CCadElement& element, CVessaCurves& container, double d, bool clear);
// The same with paths offset by chains (repairs and tolerance retries when the kernel refuses)
// and regions through OffsetRegionToRegions with -d: a positive d shrinks a region here.
int OffsetToContainerByChains(CCadElement& element, CVessaCurves& container, double d, bool clear);

// The kernel's curve offset of a path with at least one segment: pieces that come closer to the
// path than |d| anywhere, or stray farther (beyond the working tolerance), are dropped; of the others the first becomes
// a new polyline of the container, and a later piece longer than it replaces it. When every piece
// comes closer (the raw offset crosses itself), the longest chain of the chain offset is kept
// instead. 1 even when nothing is kept; 0 for no path.
int OffsetPathKeepLongest(const VessaCurve* path, CVessaCurves& container, double d);
// The path as a kernel chain offset under the tolerance factor 10 and base 1e-6; while nothing
// comes back, tried again on a simplified copy, a copy without spikes, a copy with tangent arcs
// shrunk, and with the bases 1e-7, 1e-8 and 1e-5. Each result chain becomes a new polyline. 1
// when a chain came back; 0 for no path and for a path smaller than the drawing tolerance both
// ways.
int OffsetPathByChains(const VessaCurve* path, CVessaCurves& container, double d);

// Resets the element (curve, payload and machining freed) and makes it a circle (type 5) when the
// radius is at least kOffsetSmallestRadius; returns 0, element reset, otherwise.
int SetCircle(CCadElement& element, const VessaPoint& centre, double radius);
