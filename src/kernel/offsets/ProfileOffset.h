// Offsetting a profile (a chain) or a region (a chain set) by a signed distance into well-formed
// results: convex corners are rounded, concave ones cut back, and every part of the raw offset
// that comes closer to the source than the distance is removed by the crossing-graph cleanup.
// Positive distances lie to the right of travel: a counter-clockwise loop grows.
#pragma once
#include <cstdint>

#include "kernel/chains/Chain.h"

// How the arc rounding a convex corner is drawn: 0 the arc, 1 its two tangent lines meeting at a
// sharp corner (three lines for turns of 180 degrees or more), other values three lines tangent
// at the arc's ends and middle.
struct VessaOffsetOptions {
  std::int32_t cornerMode;
};

// Offsets one chain; result chains (tidied, with the source's flags and origin; closed results
// of a closed source keep its orientation) are appended to out (a new list when null), which is
// returned. An empty list means no valid offset exists. A closed source whose offset cannot be
// assembled into closed loops that cross neither themselves nor each other gives the empty list
// too, never a part of the answer. Null, out untouched, when working copies cannot be made. The
// source is tidied in place once (unless it was before) and otherwise left as it was.
VessaList* VessaOffsetChain(VessaChain* chain, double distance, const VessaOffsetOptions* options, VessaList* out);

// Offsets every chain of a region and returns a list of chain sets (out extended when given):
// regions with a counter-clockwise outer loop first and clockwise islands, then open chains as
// one-chain sets. Free each set with VessaChainSetFree and the list itself. Null when memory runs
// out.
VessaList* VessaOffsetChainSet(VessaChainSet* set, double distance, const VessaOffsetOptions* options, VessaList* out);

// A zeroed record when options is null; sets the corner mode. Null when memory runs out.
VessaOffsetOptions* VessaOffsetOptionsSet(VessaOffsetOptions* options, int cornerMode);
void VessaOffsetOptionsFree(VessaOffsetOptions* options);

// Classifies the joint from the end of edge1 to the start of edge2 (1 convex, 2 tangent,
// 3 concave), stores it in edge1->corner and returns it; the unit tangents at the joint go to the
// optional outputs. A joint that turns straight back is decided by the curvatures of the edges.
int ClassifyCorner(VessaEdge* edge1, const VessaEdge* edge2, VessaPoint* tangent1, VessaPoint* tangent2);

// ---- Repairs and checks (ProfileOffsetJoints.cpp).

// Closes a gap between two consecutive offset edges shorter than 1.1 * t by rebuilding one or
// both lines or arcs to a common point. Curves of other kinds are never rebuilt (a spline
// would otherwise be flattened into a line).
void VessaOffsetCloseJoint(VessaEdge* e1, VessaEdge* e2, double t);
// The lines that replace a corner's rounding arc in corner mode 1 or 2+, appended to out (curve
// order). Returns their number; 0 when the arc cannot be read.
int VessaOffsetCornerLines(const VessaCurve* arc, int cornerMode, VessaList* out);
// Closed results must neither cross themselves nor each other (joints excepted). True when they
// do not.
bool VessaOffsetResultsCrossFree(const VessaList* chains);

// ---- Open profiles (ProfileOffsetOpen.cpp).

// Cuts a result chain of the open source's offset by signed distance d where it enters or leaves
// the band of width |d| about the source (crossings with the source's offsets on the other side
// and with circles about its vertices) and appends the pieces lying at |d| to out as new chains;
// the chain is consumed (appended itself when nothing cuts it). index is over the source.
class VessaNearestIndex;
void VessaOffsetTrimOpen(const VessaChain* source, double d, const VessaNearestIndex& index, VessaChain* chain,
                         VessaList* out);
