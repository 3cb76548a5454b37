// Union and difference of regions (chain sets: a counter-clockwise outer loop followed by
// clockwise islands), merging a list of regions into non-overlapping ones and subtracting a list
// of regions from one. Results are new chain sets the caller frees with VessaChainSetFree.
#pragma once
#include "kernel/chains/Chain.h"

// Every operation works under the base tolerance B and working tolerance W the caller has set.
// Failure is a null result: a Boolean never hands back an open loop, a self-crossing loop or a
// part of its answer; `out` is then left exactly as it was.

// Appends the regions of a ∪ b to out (a new list when null) and returns it; null on failure.
// Both inputs are modified (short edges removed, vertices snapped onto the other region): pass
// copies (VessaChainSetCopy).
VessaList* VessaRegionUnion(VessaChainSet* a, VessaChainSet* b, VessaList* out);
// Appends the regions of a − b to out (a new list when null) and returns it; null on failure. A
// difference that removes everything appends nothing and still succeeds. Inputs as for the union.
VessaList* VessaRegionDifference(VessaChainSet* a, VessaChainSet* b, VessaList* out);

// Replaces overlapping regions of the list (VessaChainSet*) by their unions and appends all the
// regions to out (a new list when null). The input list and its regions are consumed, also on
// failure (null, out unchanged).
VessaList* VessaRegionsMerge(VessaList* regions, VessaList* out);

// Merges the regions of list (consumed, as VessaRegionsMerge), subtracts them from a copy of a
// one after another and appends the resulting regions to out (a new list when null). a is not
// changed. Null on failure, out unchanged.
VessaList* VessaRegionsSubtract(const VessaChainSet* a, VessaList* list, VessaList* out);

// Frees a list of chain sets and every set in it (for results of the operations above).
void VessaRegionListFree(VessaList* regions);
