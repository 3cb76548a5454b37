// Helpers the files of the offset cleanup share (not part of the kernel's API): record access,
// edge ends in edge terms, the order of places along a chain and the sample points beside a record.
#pragma once
#include "kernel/List.h"
#include "kernel/offsets/OffsetCleanup.h"

class VessaNearestIndex;

namespace vessa_cleanup {

inline VessaCrossing* Rec(const VessaListNode* n) { return static_cast<VessaCrossing*>(VessaListData(n)); }
inline VessaChain* ChainOf(const VessaListNode* n) { return static_cast<VessaChain*>(VessaListData(n)); }
inline VessaEdge* EdgeOf(const VessaListNode* n) { return static_cast<VessaEdge*>(VessaListData(n)); }

int EdgeIndex(const VessaEdge* edge);
// Parameters and positions of an edge's start and end along the edge.
double EdgeStartParam(const VessaEdge* e);
double EdgeEndParam(const VessaEdge* e);
VessaParam EdgeStartPosition(const VessaEdge* e);
VessaParam EdgeEndPosition(const VessaEdge* e);
bool AtEdgeStart(const VessaEdge* e, double t, double tol);
bool AtEdgeEnd(const VessaEdge* e, double t, double tol);

// -1, 0 or +1: a before, at, after b along their (common) chain.
int ComparePlaces(const VessaCrossing* a, const VessaCrossing* b);
// Sorted insertion into the record's chain list (created when missing). False on memory failure.
bool Insert(VessaCrossing* record);

// Sample points before and after a record (between it and its neighbour at another place, or
// the chain's end); false when there is none (a record at an end of an open chain).
bool SampleBefore(const VessaListNode* node, VessaPoint& out);
bool SampleAfter(const VessaListNode* node, VessaPoint& out);

// Removal of repeated records, repeated on every chain until nothing changes (capped).
void RemoveDuplicates(const VessaList* chains, bool singleProfile);
// Before the crossing search of a closed source's raw offset at d > 0 (pieces: its chains): the
// line and arc edges lying wholly nearer to the source than d by a clear margin are filed in
// pruned; an edge between others that does so only in part is split there, the near pieces filed.
// A piece's first and last edges are never split (the crossing at the concave corner between two
// pieces is looked for between them). False on memory failure (the pieces stay well formed).
bool PruneNearSource(const VessaChain* source, double d, const VessaList* pieces, VessaPrunedEdges& pruned);
// Side classification and end records of the two modes; pieces' ends on pruned edges are invalid
// without asking the source.
bool ClassifySingle(const VessaList* pieces, const VessaChain* source, double d, const VessaPrunedEdges& pruned);
bool ClassifyRegion(const VessaList* chains);
// Lone records where validity changes between two records that disagree about the stretch between
// them (OffsetCleanupChanges.cpp); for the pieces of an open source. False on memory failure.
bool SplitAtValidityChanges(VessaChain* piece, const VessaNearestIndex& source, double d);
// Kept stretches of every chain appended to out (VessaStretch*). False on memory failure.
bool CollectStretches(const VessaList* chains, bool regionMode, VessaList* out);

// Iteration caps: passes of the duplicate removal, and one record-walk bound per search.
constexpr int kMaxDuplicatePasses = 64;

}  // namespace vessa_cleanup
