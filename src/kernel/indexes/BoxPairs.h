// The pairs of boxes that overlap, found by a sweep in x instead of testing every pair: the
// pairing step of crossing searches whose chains and edges run to thousands.
#pragma once
#include <utility>
#include <vector>

#include "kernel/Records.h"

// Index pairs (i, j) with VessaBoxOverlapWithin(a[i], b[j], margin), in increasing (i, j) order.
// With `same` the two lists are one (b is ignored): pairs i <= j, each box paired with itself
// too. Exactly the pairs and the order of the plain double loop, which runs instead for small
// lists, for boxes that are not finite, and under g_vessaReferenceScans.
void VessaBoxPairs(const std::vector<VessaBox>& a, const std::vector<VessaBox>& b, bool same, double margin,
                   std::vector<std::pair<int, int>>& out);
