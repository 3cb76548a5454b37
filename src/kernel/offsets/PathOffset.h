// Offset of path outlines (x, y, bulge vertex arrays) by a signed distance d, positive to the
// right of travel: each segment moved along its normals, neighbours trimmed where they overlap
// and bridged by an arc where they leave a gap; an outline whose trim fails splits into pieces.
#pragma once
#include "kernel/Records.h"

// Offsets the n vertices starting at `vertices` (three doubles each, the last without a bulge)
// into output (an empty array with room; it grows when needed). Returns the number of source
// vertices consumed: n when the outline is done, less when a corner could not be joined; the
// caller then starts a new output outline from the source vertex at that index. Collapsing
// segments are skipped; an outline whose first segments collapse starts at the first that
// survives. Closed source outlines (first and last vertex within the working tolerance) are
// closed again with an arc about the first vertex or a trim.
int VessaVertexArrayOffset(const double* vertices, int n, double d, VessaVertexArray* output);

// Trims two consecutive offset segments back to their crossing (the crossing with the larger
// parameter on previous and the smaller on next): 1 when both were cut there; 0 when two
// crossings lie in the same order on both; -1 when the crossing is at previous's start (it would
// vanish); -2 when it is at next's end; -3 when they do not cross. Only 1 changes the segments.
int VessaOffsetSegmentsTrim(VessaArcGeom& previous, VessaArcGeom& next);

// Offsets one outline into new vertex arrays (each of at least two vertices) appended to list.
// Returns the number appended; 0 also when an array cannot be allocated (those appended so far
// stay in the list).
int VessaVertexArrayOffsetPieces(const VessaVertexArray* array, double d, VessaList* list);

// The offset outlines of a whole path (main outline, then each sub-path) as a new list of new
// VessaVertexArray records; free with VessaListFreeAll(list, VessaVertexArrayFreeData). Null
// when memory runs out.
VessaList* VessaPathOffsetPieces(const VessaPath* path, double d);

// VessaVertexArrayFree for list data.
void VessaVertexArrayFreeData(void* array);
