// Vertex-level edits of single elements: moving a listed set of vertices by a vector (the replay of
// a multi-vertex drag), and deleting or inserting one vertex of a polyline, spline or region (the
// wing-plan outline views). Every edit refuses silently, the element unchanged, when its type does
// not allow it, an index is out of range, or a region would no longer be a valid region.
#pragma once
#include <cstdint>
#include <vector>

#include "kernel/Records.h"

class CCadElement;

// Moves the listed vertices by (dx, dy) drawing units, by type: a line's start (0) and end (1); a
// spline's fit points, each only when it stays the drawing tolerance away from its neighbour and
// from the last fit point; a region's overall vertex numbers (boundary, then holes), a loop's first
// and closing vertex together, refused when the region would become invalid; the insertion point of
// a rich-text box or a raster image (frame rebuilt); a leader's vertices through its payload; a
// whole block or external reference; nothing for a print area; the path vertices of any other
// element. A vertex listed twice moves once. True when the element changed.
bool MoveVertices(CCadElement& element, double dx, double dy, const std::vector<std::int32_t>& indices);

// A polyline with more than one segment (more than two when closed), a spline with more than two
// fit points, a region whose boundary has at least four segments or a hole more than three.
bool CanDeleteVertex(CCadElement& element);
// Deletes vertex i: of a polyline (0 to the segment count; the segment across the gap keeps the
// bulge of the vertex before it, and a closed polyline stays closed), a spline's fit point i
// (rebuilt as it was made), or a region's overall vertex i when the region stays valid. 1 on
// success, 0 when refused.
int DeleteVertex(CCadElement& element, int i);

// 1 for polylines, splines and regions.
int CanInsertVertex(const CCadElement& element);
// Inserts point as a vertex: on the segment under it, or, for an open polyline or spline, before
// the start or after the end when the point is nearer to that end than to the curve. A point whose
// foot falls on an existing vertex (fit point) is refused, and so is a closed curve's point with
// no foot. A region's vertex goes to the loop nearest the point, kept only when the region stays
// valid. 1 on success, 0 when refused.
int InsertVertex(CCadElement& element, const VessaPoint& point);
