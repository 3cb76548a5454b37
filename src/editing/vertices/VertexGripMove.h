// Dragging one vertex of a path while the arcs beside it keep their shape: the move that the grip
// movers make for polyline and region vertices, and that closing a path uses to put one end vertex
// onto the other. Grip numbers are those of the element's point grips.
#pragma once
#include "kernel/Records.h"

class CCadElement;
class CGripDragState;

namespace editing {
// Moves vertex index of the path's main outline towards cursor. An arc segment beside the vertex
// is rebuilt through its remembered middle point (taken from the drag state's current entry on
// the first move of a drag, then kept; recomputed at every call without a state). The vertex
// stays where it was when the cursor comes within the drawing tolerance (|dx| + |dy|) of the far
// end of a neighbouring arc, which would leave no arc to keep. The extents are recomputed.
// false, path unchanged, for a curve that is not a path, an index outside it, and a move that
// would leave a neighbouring arc straight (the new vertex on the line through the arc's far end
// and its remembered middle point).
bool MovePathVertex(VessaCurve* path, int index, const VessaPoint& cursor, CGripDragState* state);

// The vertex grip move of a polyline (type 6) or a region (type 12); false for other types and
// grips they do not have. A region vertex is moved on its own loop (boundary or hole), and a
// loop's first and closing vertex move together; when the region is then no longer valid (a loop
// crossing itself or another, a hole outside the boundary) it is put back as it was (false). A moved element is marked
// changed and its caches are dropped.
bool MoveVertexGrip(CCadElement& element, const VessaPoint& cursor, int grip, CGripDragState* state);

// The middle handle of path segment `segment` dragged by d to cursor. An arc segment is bent
// through the cursor (left as it is within the drawing tolerance of either end); a straight one
// is translated by d, with a closed loop's first and closing vertex moving as one and each arc
// beside it rebuilt through its remembered middle point. With arcsOnly a straight segment does
// not react (a long polyline shows it no handle). False, path unchanged, when nothing moves, a
// segment would be lost or an arc would come out straight.
bool MovePathSegmentHandle(VessaCurve* path, int segment, const VessaPoint& cursor, const VessaPoint& d, bool arcsOnly,
                           CGripDragState* state);
// The same on an element's path; a region's segment number runs over the boundary, then every
// hole, and a region whose boundary would no longer be closed and free of self-crossings is put
// back as it was. A moved element is marked changed and its caches are dropped.
bool MoveSegmentHandle(CCadElement& element, int segment, const VessaPoint& cursor, const VessaPoint& d, bool arcsOnly,
                       CGripDragState* state);
}  // namespace editing
