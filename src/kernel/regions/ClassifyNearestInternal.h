// The nearest-point rule shared by the plain scan over a chain's edges and the edge index: how a
// candidate foot is measured and when it replaces the best so far. Kernel-internal.
#pragma once
#include <cmath>

#include "kernel/Tolerance.h"
#include "kernel/chains/Chain.h"

namespace vessa_nearest {

struct Nearest {
  bool found = false;
  double distance = 0.0;
  double across = 0.0;  // (q - F) . T: how far q lies along the tangent rather than across it
  VessaChainPosition position{};
  VessaPoint point{};
  VessaPoint tangent{};
};

// The candidate foot at param on the edge: its point, unit tangent, distance from q and across.
// False when the edge gives no point or no tangent there (such a candidate is no candidate).
bool Measure(const VessaPoint& q, VessaEdge* edge, VessaParam param, Nearest& out);
// The distance and across of a measured candidate for another q (its point and tangent kept).
void Remeasure(const VessaPoint& q, Nearest& n);

// A clearly nearer candidate wins (by more than the working tolerance); among equally near ones
// the one where q lies most squarely across the tangent. The rule is not a plain minimum: which
// candidate wins depends on the order they are offered in, so every search offers them edge by
// edge in chain order, foot first, then the edge's start and end.
inline void Consider(Nearest& best, const Nearest& c) {
  const double w = g_vessaWorkingTolerance;
  if (best.found && (c.distance > best.distance + w ||
                     (c.distance >= best.distance - w && std::fabs(c.across) >= std::fabs(best.across))))
    return;
  best = c;
}

// The plain scan: every edge of the chain offered in order. The reference the index must match.
void ChainNearest(const VessaChain* chain, const VessaPoint& q, bool withEnds, Nearest& best);

}  // namespace vessa_nearest
