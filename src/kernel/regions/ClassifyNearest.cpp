// The nearest point of a chain to a point, and the side of a point relative to a profile: by the
// ray tests for closed profiles, by the tangent at the nearest point for open ones.
#include <cmath>

#include "kernel/List.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/chains/Chain.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/regions/Classify.h"
#include "kernel/regions/ClassifyNearestInternal.h"

namespace vessa_nearest {

// Finds the point of one or several chains nearest to a query point, and from it the side an open
// profile has that point on. ChainNearest measures candidates edge by edge and lets Consider keep
// the better one in the caller's Nearest; the public functions either report that winner or pass
// it to SideOfNearest. Closed profiles skip this search and go to the classifiers.
bool Measure(const VessaPoint& q, VessaEdge* edge, VessaParam param, Nearest& out) {
  VessaPoint f, t;
  if (!VessaEdgePointTangentAt(edge, param, f, t) || !VessaVectorNormalize(t, t)) return false;
  out = Nearest{true, 0.0, 0.0, VessaChainPosition{edge, param}, f, t};
  Remeasure(q, out);
  return true;
}

void Remeasure(const VessaPoint& q, Nearest& n) {
  const VessaPoint &f = n.point, &t = n.tangent;
  n.distance = VessaPointDistance(q, f);
  n.across = (q.x - f.x) * t.x + (q.y - f.y) * t.y;
}

// best is carried on, not reset, so a caller wanting this chain's own answer passes a fresh
// Nearest.
void ChainNearest(const VessaChain* chain, const VessaPoint& q, bool withEnds, Nearest& best) {
  Nearest c;
  for (VessaListNode* n = VessaListFirst(chain ? chain->edges : nullptr); n; n = VessaListNext(n)) {
    auto* e = static_cast<VessaEdge*>(VessaListData(n));
    if (!e->curve) continue;
    VessaParam foot{};
    VessaPoint f;
    if (VessaCurveProject(e->curve, q, &foot, f) && Measure(q, e, foot, c)) Consider(best, c);
    if (withEnds) {
      // A reversed edge runs from its curve's end to its start, so the parameters swap to keep the
      // offers in chain order.
      if (Measure(q, e, e->direction < 0 ? e->curve->end : e->curve->start, c)) Consider(best, c);
      if (Measure(q, e, e->direction < 0 ? e->curve->start : e->curve->end, c)) Consider(best, c);
    }
  }
}

}  // namespace vessa_nearest

using namespace vessa_nearest;

namespace {

int SideOfNearest(const Nearest& n, const VessaPoint& q) {
  if (!n.found) return kVessaSideUndecided;
  const double w = g_vessaWorkingTolerance;
  // Tested per axis, so an offset of (w, w) still counts as on although its distance is about 1.41
  // w.
  if (std::fabs(q.x - n.point.x) <= w && std::fabs(q.y - n.point.y) <= w) return kVessaSideOn;
  // The sign of (q - F) x T decides: with T = (1, 0) and q one unit below F, 0 * 0 - (-1) * 1 = 1,
  // hence right. Exactly zero, with q straight ahead of or behind F, falls to left.
  return (q.x - n.point.x) * n.tangent.y - (q.y - n.point.y) * n.tangent.x > 0.0 ? kVessaSideRight : kVessaSideLeft;
}

void Report(const Nearest& n, VessaChainPosition* position, VessaPoint& point) {
  if (position) *position = n.position;
  point = n.point;
}

}  // namespace

bool VessaChainNearestPoint(const VessaChain* chain, const VessaPoint& q, bool withEnds, VessaChainPosition* position,
                            VessaPoint& point) {
  Nearest best;
  ChainNearest(chain, q, withEnds, best);
  // When nothing was found, position and point keep the caller's values.
  if (best.found) Report(best, position, point);
  return best.found;
}

bool VessaChainsNearestPoint(const VessaList* chains, const VessaPoint& q, bool withEnds, VessaChainPosition* position,
                             VessaPoint& point) {
  Nearest best;
  for (VessaListNode* n = VessaListFirst(chains); n; n = VessaListNext(n)) {
    Nearest one;
    ChainNearest(static_cast<VessaChain*>(VessaListData(n)), q, withEnds, one);
    // Between chains the plain smaller distance wins, without tolerance or across, and a tie keeps
    // the earlier chain.
    if (one.found && (!best.found || one.distance < best.distance)) best = one;
  }
  if (best.found) Report(best, position, point);
  return best.found;
}

int VessaChainSideOfPoint(const VessaChain* chain, const VessaPoint& q) {
  if (!chain) return kVessaSideUndecided;
  if (chain->closed) return VessaChainClassifyPoint(chain, q);
  Nearest best;
  // With the ends offered, an edge whose projection fails can still supply a candidate.
  ChainNearest(chain, q, true, best);
  return SideOfNearest(best, q);
}

int VessaLoopsSideOfPoint(const VessaList* chains, const VessaPoint& q) {
  const auto* first = static_cast<const VessaChain*>(VessaListFirstData(chains));
  if (!first) return kVessaSideUndecided;
  // The first chain alone decides whether the whole list is treated as closed.
  if (first->closed) {
    const int r = VessaLoopsClassifyPoint(chains, q);
    // 1 - r exchanges left and right, which relies on those constants being 0 and 1; on and
    // undecided pass through unchanged.
    if (VessaChainOrientation(first) == 1 && (r == kVessaSideLeft || r == kVessaSideRight)) return 1 - r;
    return r;
  }
  Nearest best;
  for (VessaListNode* n = VessaListFirst(chains); n; n = VessaListNext(n)) {
    Nearest one;
    ChainNearest(static_cast<VessaChain*>(VessaListData(n)), q, true, one);
    if (one.found && (!best.found || one.distance < best.distance)) best = one;
  }
  return SideOfNearest(best, q);
}
