// Building chains from loose curves and from paths by joining nearest ends, and grouping closed
// chains into chain sets: regions with a counter-clockwise outer loop followed by clockwise islands.
#pragma once
#include <vector>

#include "kernel/chains/Chain.h"

// One closed chain while chains are grouped: its rightmost x and the edge reaching it, its signed
// area and whether it runs counter-clockwise. Allocated with VessaAlloc; the chain is not owned.
struct VessaChainRank {
  VessaChain* chain;
  double rightmost;
  VessaEdge* edge;
  double area;
  bool counterClockwise;
};

// One chain grown from the first segment of a kind-2 path (joining and tidying with 10 x working
// tolerance); segments that do not join are discarded; the path is not changed. Null when no
// chain results.
VessaChain* VessaChainFromPath(VessaChainSet* owner, const VessaCurve* path);

// Chains from the curves (first, when given and in the list, starts the first chain), closed
// chains turned counter-clockwise and grouped into sets appended to out (a new list when null).
// Curves that went into chains leave `curves`; open chains are discarded. Returns out, or null
// when memory runs out.
//
// With `backwards` (sorted by address) every curve is used the way it runs but for those listed,
// used backwards (a whole chain may still come out reversed): the pieces of a Boolean's answer,
// whose material side is known. Where loops touch at a point, a curve is then never taken the
// wrong way from a chain end it only touches there, which would walk a void round the wrong way
// and fill it.
VessaList* VessaChainsFromCurves(VessaList* curves, VessaCurve* first, double tolerance, VessaList* out,
                                 const std::vector<const VessaCurve*>* backwards = nullptr);

// The grouping step of VessaChainsFromCurves on chains already built (the list and its chains are
// taken; open chains are freed): closed chains turned counter-clockwise and grouped into sets
// appended to out (a new list when null). Null when memory runs out.
VessaList* VessaChainsGroup(VessaList* chains, VessaList* out);

// One region: the chain reaching furthest in +x is the counter-clockwise outer loop, chains whose
// inner point lies inside it become clockwise islands, the others are dissolved and their curves
// go back into `curves`. Null when no chain could be built.
VessaChainSet* VessaRegionFromCurves(VessaList* curves, VessaCurve* first, double tolerance);

// Ranking records (VessaChainRank*) of the closed chains of a list, sorted: rightmost x descending
// (beyond the working tolerance), then counter-clockwise first for equal sizes, else larger signed
// area first. Free with VessaListFreeAll(list, VessaFree). Null when memory runs out.
VessaList* VessaChainsRank(const VessaList* chains);

// The chain builder both list builders share: prepares the curves (full circles halved, paths
// exploded), grows and tidies chains with the tolerance, and returns them, closed chains first in
// build order, then open ones. Null when memory runs out.
VessaList* VessaChainsGrowFromCurves(VessaList* curves, VessaCurve* first, double tolerance,
                                     const std::vector<const VessaCurve*>* backwards = nullptr);
