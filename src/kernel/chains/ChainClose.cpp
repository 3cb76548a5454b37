// Closing a nearly closed chain where its last and first edges cross: both are trimmed (or
// extended, the curves taken unclipped) to the crossing nearest the joint in parameters.
#include <cmath>

#include "kernel/List.h"
#include "kernel/Point.h"
#include "kernel/chains/ChainTidy.h"
#include "kernel/curves/Curve.h"
#include "kernel/intersections/Intersect.h"

// Of all crossings of the two curves, taken unclipped, this picks the one with the smallest sum of
// parameter distances to the end of e1 and the start of e2. The edges change only when that
// crossing lies within t of both s and e. The result says whether a crossing was found at all, not
// whether the edges were trimmed.
bool VessaEdgesTrimAtCrossing(VessaEdge* e1, VessaEdge* e2, const VessaPoint& s, const VessaPoint& e, double t) {
  if (!e1 || !e2 || !e1->curve || !e2->curve) return false;
  VessaList* list = VessaListNew();
  if (!list) return false;
  VessaCurveIntersectUnclipped(e1->curve, e2->curve, list);
  // A backward edge finishes at its curve's start, so the joint's parameters depend on each edge's
  // direction.
  const double end1 = (e1->direction < 0 ? e1->curve->start : e1->curve->end).t;
  const double start2 = (e2->direction < 0 ? e2->curve->end : e2->curve->start).t;
  const VessaIntersection* best = nullptr;
  double bestSum = 0.0;
  for (VessaListNode* n = VessaListFirst(list); n; n = VessaListNext(n)) {
    const auto* x = static_cast<const VessaIntersection*>(VessaListData(n));
    const double sum = std::fabs(x->param1.t - end1) + std::fabs(x->param2.t - start2);
    if (!best || sum < bestSum) {
      best = x;
      bestSum = sum;
    }
  }
  const bool found = best != nullptr;
  if (best && VessaPointDistance(best->point, s) <= t && VessaPointDistance(best->point, e) <= t) {
    const VessaParam p1 = best->param1, p2 = best->param2;
    VessaEdgeSetRange(e1, nullptr, &p1);
    VessaEdgeSetRange(e2, &p2, nullptr);
  }
  // `best` points into a record of this list, so the list is freed only after its last use.
  VessaListFreeAll(list, VessaFree);
  return found;
}

bool VessaChainCloseByCrossing(VessaChain* chain, double t) {
  if (!chain) return false;
  VessaEdge* first = VessaChainFirstEdge(chain);
  VessaEdge* last = VessaChainLastEdge(chain);
  // An empty or already closed chain has nothing to close and counts as success.
  if (!first || chain->closed) return true;
  VessaPoint s, e;
  if (VessaChainStartPoint(chain, s) && VessaChainEndPoint(chain, e) && VessaPointDistance(s, e) <= t &&
      VessaEdgesTrimAtCrossing(last, first, s, e, t)) {
    chain->closed = 1;
    VessaChainUpdateExtents(chain);
    return true;
  }
  chain->closed = 0;
  return false;
}
