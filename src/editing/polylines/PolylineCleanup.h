// Clean-up of path-based elements that keeps what they mean: coincident vertices removed, nearly
// collinear straight runs merged, back-and-forth spikes removed, and arcs that meet a straight
// segment smoothly shrunk a little. Each returns true when it changed the path.
#pragma once
#include "kernel/Records.h"

class CCadElement;

// Removes each vertex that lies within the geometric zero (|dx| and |dy|) of its successor, so
// runs of coincident vertices shrink to their last one, which keeps the bulge of the segment after
// it. The end position drops with the count; the extents are recomputed. Paths only.
bool RemovePathDuplicateVertices(VessaCurve* path);
// The same on a polyline's curve; a polyline left with one vertex becomes a Point element there.
bool RemoveDuplicateVertices(CCadElement& element);

// Merges runs of straight segments whose inner vertices lie within tolerance (mm) of the chord
// from the run's start to its end (a run stops at an arc), and a closing vertex of a closed path
// that lies strictly within tolerance of the chord across it. Paths of more than three segments;
// the element is rebuilt as a polyline (a region keeps its type: its boundary is replaced).
bool SimplifyPolyline(CCadElement& element, double tolerance);
// SimplifyPolyline on a region's boundary and on each of its holes.
bool SimplifyRegion(CCadElement& element, double tolerance);
// Removes each pair of consecutive straight segments (the last followed by the first) that goes
// out and comes back to within distance (mm) of where it started. Paths of more than three
// segments; rebuilt as SimplifyPolyline rebuilds.
bool RemoveSpikes(CCadElement& element, double distance);
// RemoveSpikes on a region's boundary and on each of its holes.
bool RemoveRegionSpikes(CCadElement& element, double distance);

// true when the path turns by less than angle (radians) at vertex index: the tangents just
// before and just after it are compared. The two ends of an open path are never smooth joints.
// curve null: the element's mode-0 curve.
bool IsSmoothJoint(CCadElement& element, const VessaCurve* curve, int index, double angle);
// Shrinks by at most 1 % the bulge of every arc that meets a straight segment at a joint smoother
// than angle, so the arc moves inside by about the drawing tolerance. Paths of more than three
// vertices; curve null: the element's mode-0 curve, which is changed in place.
bool ShrinkTangentBulges(CCadElement& element, double angle, VessaCurve* curve = nullptr);
