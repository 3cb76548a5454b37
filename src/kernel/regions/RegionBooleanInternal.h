// Shared by the region Boolean files (not part of the kernel's API): the cut pieces of each
// region with their five classification lists, and the steps one Boolean runs through:
// preparation, snapping, cutting, classifying, selecting and rebuilding.
#pragma once
#include <vector>

#include "kernel/chains/Chain.h"

namespace vessa_boolean {

// One cut piece of an edge curve. The curve is owned by the piece until it is handed to the
// result; curveId remembers it so that result edges can be mapped back to their pieces.
struct Piece {
  VessaEdge* origin;
  VessaCurve* curve;
  VessaCurve* curveId;
};

enum PieceListIndex : int {
  kUnclassified = 0,
  kInside = 1,
  kOutside = 2,
  kSameDirection = 3,
  kOppositeDirection = 4,
  kPieceListCount = 5,
};

// One region during an operation with its five piece lists (VessaList of Piece*).
struct Split {
  VessaChainSet* region = nullptr;
  VessaList* lists[kPieceListCount] = {};
};

bool SplitInit(Split& split, VessaChainSet* region);
// Frees every piece (and the curves pieces still own) and the lists.
void SplitFree(Split& split);

// ---- Preparation (RegionBooleanPrepare.cpp, RegionBooleanSnap.cpp); b is the base tolerance.

// Removes edges shorter than 100 x b from every chain, repairing the joint around each removal.
void RemoveShortEdges(VessaChainSet* region, double b);
// Moves every joint of `moving` onto the last start point, then the last foot, of an edge of
// `fixed` lying closer than b to it.
void SnapVertices(VessaChainSet* moving, const VessaChainSet* fixed, double b);
// Snaps the edges of the outer loop `moving` onto the outer loop `fixed` where their crossings or
// overlaps lie within a = 10 x b of the edges' ends.
void SnapOuterLoops(VessaChain* moving, const VessaChain* fixed, double b);

// Moves the edge's start (atStart) or end onto x and, when the neighbouring edge of the chain met
// it there (within tolerance), that edge's end too, so the loop stays closed. Lines and arcs only.
void MoveEdgeEnd(VessaEdge* edge, bool atStart, const VessaPoint& x, double tolerance);
// Rebuilds a line or arc edge through new ends (in the edge's direction); an arc also through mid
// (its current middle when null). False, edge unchanged, for other kinds or degenerate input.
bool RebuildEdge(VessaEdge* edge, const VessaPoint& start, const VessaPoint* mid, const VessaPoint& end);

// ---- Cutting and classifying (RegionBooleanPieces.cpp).

// Cuts every edge of both regions at its crossings with the other region's edges into the
// unclassified lists. False when memory runs out.
bool CutRegions(Split& a, Split& b, double baseTolerance);
// Cuts one edge at the given curve parameters into pieces appended to `pieces`, as CutRegions does
// (cuts closer than 10 x b along the curve merged, pieces not longer than that dropped). With
// apart the caller vouches that the cuts lie further than that from one another and from the
// edge's ends (in distance, so along the curve too): the lengths are then not measured.
bool CutEdge(VessaEdge* edge, std::vector<double> cuts, double baseTolerance, VessaList* pieces, bool apart = false);
// The point a piece is classified by: off its middle, so symmetric features are not hit.
bool PieceSamplePoint(const VessaCurve* piece, VessaPoint& q);
// Classifies the unclassified pieces of `self` against `other` (the caller has lowered the base
// tolerance); b is the caller's base tolerance for the on-boundary match.
bool ClassifyPieces(Split& self, Split& other, double b);

// ---- Merging (RegionBoolean.cpp, RegionMerge.cpp).

VessaChain* OuterLoop(const VessaChainSet* set);
int EdgeCount(const VessaChainSet* set);
// Appends the regions of result to out and frees result (or hands result back when out is null).
VessaList* Deliver(VessaList* result, VessaList* out);
// R ∪ S on copies. 1: merged into *merged; 0: no merge (the union gave two regions); -1: failure.
int TryMerge(const VessaChainSet* r, const VessaChainSet* s, VessaChainSet** merged);
// R ∪ S for merging, on the outer loops and the islands near the other region only (the others are
// carried over or dropped whole). 1: merged into *merged, r and s freed; 0: no merge (apart or only
// touching), both unchanged; -1: failure, both unchanged.
int MergePair(VessaChainSet* r, VessaChainSet* s, VessaChainSet** merged);
// VessaRegionsMerge with the single-pass union of whole groups (sweep) or with pairwise unions
// only: the pairwise merge is the reference the single pass is tested against.
VessaList* MergeRegions(VessaList* regions, VessaList* out, bool sweep);
// One region of a single-pass union and the positions (in the group) of the input regions it holds.
struct SweptRegion {
  VessaChainSet* set;
  std::vector<int> members;
};
// Unites a group of regions in one pass (RegionMergeSweep.cpp). True: `out` holds the merged
// regions, pairwise apart, and the group's regions are freed. False: nothing changed, out empty;
// the group is not one the pass answers exactly as pairwise uniting does (islands, coincident or
// nearly touching boundaries, crossings near joints), or its result failed the checks.
bool SweepGroup(const std::vector<VessaChainSet*>& group, std::vector<SweptRegion>& out);
// VessaRegionsMerge the plain way: the region with fewest edges is united with the first region
// its outer box meets, round after round, one union per round. Quadratic; kept as the reference
// the grouped merge is tested against.
VessaList* MergeOneByOne(VessaList* regions, VessaList* out);

// ---- Selection and rebuilding (RegionBooleanResult.cpp).

// Two arcs whose whole circles stay further apart than 10 W, side by side or one within the
// other: intersecting them gives no record, not even a near miss. False for other kinds.
bool CirclesApart(const VessaCurve* a, const VessaCurve* b);

// Builds the result regions from the selected pieces into a new list, checked: every loop closed,
// every selected piece used, no loop crossing itself or another. Null when the check fails.
VessaList* BuildResult(Split& a, Split& b, bool isUnion, double baseTolerance);
// Builds a union's result from kept pieces already joined into loops (each piece in the order its
// loop runs and used the way its edge runs), grouped and checked as BuildResult does. Null when a
// check fails; a piece whose curve went to the result's edges has its curve set to null.
VessaList* BuildLinkedResult(const std::vector<std::vector<Piece*>>& loops, double baseTolerance);

}  // namespace vessa_boolean
