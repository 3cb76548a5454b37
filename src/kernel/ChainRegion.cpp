// Grouping closed chains into regions. Chains are ranked by how far they reach in +x: the first
// remaining one cannot lie inside any other, so it is an outer loop; the top-level chains inside
// it become its islands, and loops nested inside islands become outer loops of later sets.
#include <cmath>
#include <vector>

#include "kernel/ChainBuild.h"
#include "kernel/Classify.h"
#include "kernel/Curve.h"
#include "kernel/Evaluate.h"
#include "kernel/List.h"
#include "kernel/Tolerance.h"

namespace {

VessaChainRank* RankOf(const VessaListNode* n) { return static_cast<VessaChainRank*>(VessaListData(n)); }

bool RankInOrder(void* pa, void* pb) {
  const auto* a = static_cast<const VessaChainRank*>(pa);
  const auto* b = static_cast<const VessaChainRank*>(pb);
  const double w = g_vessaWorkingTolerance;
  if (a->rightmost > b->rightmost + w) return true;
  if (b->rightmost > a->rightmost + w) return false;
  if (std::fabs(std::fabs(a->area) - std::fabs(b->area)) <= w) return a->counterClockwise || !b->counterClockwise;
  return a->area >= b->area;
}

// The side of `other` (VessaChainClassifyPoint's code) on which `loop` lies, told by a point of
// the loop that is not on `other`. Loops of a result may touch: two discs tangent at one point,
// a hole meeting its outline at a vertex. A loop's start point is often just that point of
// contact, and "on" there says nothing about the rest of it. The start point is asked first, then
// the middle of each edge; when none lies off `other`, the start point's answer stands.
int SideOfLoop(const VessaChain* other, const VessaChain* loop) {
  VessaPoint q;
  if (!VessaChainStartPoint(loop, q)) return kVessaSideUndecided;
  const int atStart = VessaChainClassifyPoint(other, q);
  if (atStart == kVessaSideLeft || atStart == kVessaSideRight) return atStart;
  for (VessaListNode* n = VessaListFirst(loop->edges); n; n = VessaListNext(n)) {
    if (!VessaCurveMidPoint(static_cast<VessaEdge*>(VessaListData(n))->curve, q)) continue;
    const int r = VessaChainClassifyPoint(other, q);
    if (r == kVessaSideLeft || r == kVessaSideRight) return r;
  }
  return atStart;
}

// Whether the loop lies inside the chain, whichever way the chain runs (the classification
// answers "left").
bool Inside(const VessaChain* chain, const VessaChain* loop) {
  const int r = SideOfLoop(chain, loop);
  return VessaChainOrientation(chain) == 0 ? r == kVessaSideLeft : r == kVessaSideRight;
}

// An island lies inside or on its outer loop (touching it at points), never around it: a loop
// that encloses more area than the outer loop cannot be one of its holes.
bool IsIslandOf(const VessaChain* outer, double outerArea, const VessaChainRank* r) {
  if (std::fabs(r->area) > std::fabs(outerArea)) return false;
  const int side = SideOfLoop(outer, r->chain);
  return side == kVessaSideLeft || side == kVessaSideOn;
}

// Edge curves go back to the list; the chain is freed.
void Dissolve(VessaChain* chain, VessaList* curves) {
  for (VessaListNode* n = VessaListFirst(chain->edges); n; n = VessaListNext(n)) {
    auto* e = static_cast<VessaEdge*>(VessaListData(n));
    if (e->curve && VessaListAppend(curves, e->curve)) e->curve = nullptr;
  }
  VessaChainFree(chain);
}

}  // namespace

VessaList* VessaChainsRank(const VessaList* chains) {
  VessaList* records = VessaListNew();
  if (!records) return nullptr;
  for (VessaListNode* n = VessaListFirst(chains); n; n = VessaListNext(n)) {
    auto* chain = static_cast<VessaChain*>(VessaListData(n));
    if (!chain || !chain->closed) continue;
    auto* r = static_cast<VessaChainRank*>(VessaAlloc(sizeof(VessaChainRank)));
    if (!r || !VessaListAppend(records, r)) {
      VessaFree(r);
      VessaListFreeAll(records, VessaFree);
      return nullptr;
    }
    VessaChainPosition at{};
    r->chain = chain;
    r->rightmost = VessaChainRightmostPoint(chain, &at);
    r->edge = at.edge;
    r->area = VessaChainArea(chain);
    r->counterClockwise = VessaChainOrientation(chain) == 0;
  }
  VessaListSort(records, RankInOrder);
  return records;
}

VessaList* VessaChainsFromCurves(VessaList* curves, VessaCurve* first, double tolerance, VessaList* out) {
  VessaList* result = out ? out : VessaListNew();
  if (!result) return nullptr;
  VessaList* chains = VessaChainsGrowFromCurves(curves, first, tolerance);
  VessaList* records = chains ? VessaChainsRank(chains) : nullptr;
  if (!records) {
    VessaListFreeAll(chains, VessaChainFreeData);
    if (!out) VessaListFree(result);
    return nullptr;
  }
  for (VessaListNode* n = VessaListFirst(chains); n; n = VessaListNext(n))
    VessaChainOrient(static_cast<VessaChain*>(VessaListData(n)), true);
  for (VessaListNode* n = VessaListFirst(records); n; n = VessaListNext(n))
    RankOf(n)->counterClockwise = VessaChainOrientation(RankOf(n)->chain) == 0;

  bool failed = false;
  while (VessaListCount(records) > 0 && !failed) {
    VessaChainRank* head = RankOf(VessaListFirst(records));
    VessaChain* outer = head->chain;
    VessaListRemoveFirst(records);
    VessaFree(head);
    VessaListRemoveData(chains, outer);
    VessaChainOrient(outer, true);
    VessaChainSet* set = VessaChainSetFromChain(outer);
    if (!set || !VessaListAppend(result, set)) {
      if (set) {
        VessaChainSetFree(set);
      } else {
        VessaChainFree(outer);
      }
      failed = true;
      break;
    }
    // Top level among the remaining chains, decided before any of them moves.
    const int count = VessaListCount(records);
    std::vector<bool> topLevel(static_cast<std::size_t>(count), true);
    int i = 0;
    for (VessaListNode* n = VessaListFirst(records); n; n = VessaListNext(n), ++i) {
      for (VessaListNode* m = VessaListFirst(records); m && topLevel[i]; m = VessaListNext(m))
        if (m != n && Inside(RankOf(m)->chain, RankOf(n)->chain)) topLevel[i] = false;
    }
    const double outerArea = VessaChainArea(outer);
    i = 0;
    for (VessaListNode* n = VessaListFirst(records); n; ++i) {
      VessaListNode* next = VessaListNext(n);
      VessaChainRank* r = RankOf(n);
      if (topLevel[i] && r->rightmost >= outer->extents.minX && IsIslandOf(outer, outerArea, r)) {
        VessaChainOrient(r->chain, false);
        VessaListRemoveData(chains, r->chain);
        VessaListAppend(set->chains, r->chain);
        r->chain->owner = set;
        VessaListRemoveNode(records, n);
        VessaFree(r);
      }
      n = next;
    }
  }
  // Open chains, and closed ones left over after a failure, take part in no set.
  VessaListFreeAll(chains, VessaChainFreeData);
  VessaListFreeAll(records, VessaFree);
  if (failed) {
    if (!out) {
      VessaListFreeAll(result, [](void* s) { VessaChainSetFree(static_cast<VessaChainSet*>(s)); });
    }
    return nullptr;
  }
  return result;
}

VessaChainSet* VessaRegionFromCurves(VessaList* curves, VessaCurve* first, double tolerance) {
  VessaList* chains = VessaChainsGrowFromCurves(curves, first, tolerance);
  if (!chains) return nullptr;
  if (VessaListCount(chains) == 0) {
    VessaListFree(chains);
    return nullptr;
  }
  VessaListNode* winner = nullptr;
  double best = 0.0;
  for (VessaListNode* n = VessaListFirst(chains); n; n = VessaListNext(n)) {
    const double x = VessaChainRightmostPoint(static_cast<VessaChain*>(VessaListData(n)), nullptr);
    if (!winner || x > best) {
      winner = n;
      best = x;
    }
  }
  auto* outer = static_cast<VessaChain*>(VessaListData(winner));
  for (VessaListNode* n = VessaListFirst(chains); n; n = VessaListNext(n))
    VessaChainOrient(static_cast<VessaChain*>(VessaListData(n)), n == winner);
  VessaListMoveToFront(chains, winner);
  for (VessaListNode* n = VessaListNext(VessaListFirst(chains)); n;) {
    VessaListNode* next = VessaListNext(n);
    auto* chain = static_cast<VessaChain*>(VessaListData(n));
    VessaPoint inner;
    if (!VessaChainInnerPoint(chain, inner, nullptr) || VessaChainClassifyPoint(outer, inner) != kVessaSideLeft) {
      VessaListRemoveNode(chains, n);
      Dissolve(chain, curves);
    }
    n = next;
  }
  VessaChainSet* set = VessaChainSetNew(chains);
  if (!set) VessaListFreeAll(chains, VessaChainFreeData);
  return set;
}
