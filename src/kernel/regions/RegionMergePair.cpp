// Uniting two regions while merging, on the part of them the union can change: their outer loops
// and the islands that come near the other region. An island far from every edge of the other
// region lies wholly inside or wholly outside it: it is carried over unchanged when outside and
// dropped when covered, so a large merged region is not rebuilt for every small one it meets.
#include <memory>
#include <vector>

#include "kernel/Box.h"
#include "kernel/List.h"
#include "kernel/Tolerance.h"
#include "kernel/chains/Chain.h"
#include "kernel/curves/Curve.h"
#include "kernel/indexes/BoxIndex.h"
#include "kernel/intersections/Intersect.h"
#include "kernel/regions/Classify.h"
#include "kernel/regions/ClassifyIndex.h"
#include "kernel/regions/RegionBoolean.h"
#include "kernel/regions/RegionBooleanInternal.h"

namespace vessa_boolean {

namespace {

// Loops closer than this many working tolerances to the other region take part in the union:
// well beyond every reach of its snapping, cutting and checks.
constexpr double kTouchReach = 10.0;

// One region's loops (outer first) and what is known of them against the other region.
struct Side {
  VessaChainSet* set;
  std::vector<VessaChain*> loops;
  std::vector<char> touched;  // an edge within reach of an edge of the other region
  std::vector<char> nearBox;  // the loop's box within reach of the other's outer box
  VessaList* nearCurves;      // the curves of the near loops (a loop not near cannot hold a point of the other's box)
};

Side SideOf(VessaChainSet* set) {
  Side s{set, {}, {}, {}, VessaListNew()};
  for (VessaListNode* n = VessaListFirst(set->chains); n; n = VessaListNext(n))
    s.loops.push_back(static_cast<VessaChain*>(VessaListData(n)));
  s.touched.assign(s.loops.size(), 0);
  s.nearBox.assign(s.loops.size(), 0);
  return s;
}

const VessaBox& OuterBox(const Side& s) { return s.loops.front()->extents; }

// Whether two edge curves come within reachFactor x W of each other: the intersection, run with
// the tolerances raised by that factor, reports the near misses within its working tolerance.
bool Meet(const VessaCurve* a, const VessaCurve* b, double reachFactor) {
  VessaList* records = VessaListNew();
  if (!records) return true;
  {
    VessaToleranceScope scope;
    SetBaseTolerance(reachFactor * g_vessaBaseTolerance);
    VessaCurveIntersect(a, b, records);
  }
  const bool meet = VessaListCount(records) > 0;
  VessaListFreeAll(records, VessaFree);
  return meet;
}

// Finds the loops near the other region's box and, among them, the loops of both with edges that
// meet within reach; contact: some edges meet within W. False when memory runs out.
bool MarkTouching(Side& a, Side& b, double reach, bool& contact) {
  contact = false;
  for (Side* s : {&a, &b}) {
    const Side& other = s == &a ? b : a;
    for (std::size_t i = 0; i < s->loops.size(); ++i) {
      s->nearBox[i] = VessaBoxOverlapWithin(s->loops[i]->extents, OuterBox(other), reach);
      if (!s->nearBox[i]) continue;
      for (VessaListNode* n = VessaListFirst(s->loops[i]->edges); n; n = VessaListNext(n))
        if (!VessaListAppend(s->nearCurves, static_cast<VessaEdge*>(VessaListData(n))->curve)) return false;
    }
  }
  std::vector<VessaBox> boxes;
  std::vector<const VessaCurve*> curves;
  std::vector<std::size_t> loopOf;
  for (std::size_t j = 0; j < b.loops.size(); ++j) {
    if (!b.nearBox[j]) continue;
    for (VessaListNode* n = VessaListFirst(b.loops[j]->edges); n; n = VessaListNext(n)) {
      const VessaCurve* c = static_cast<VessaEdge*>(VessaListData(n))->curve;
      if (!VessaBoxOverlapWithin(c->extents, OuterBox(a), reach)) continue;
      curves.push_back(c);
      boxes.push_back(c->extents);
      loopOf.push_back(j);
    }
  }
  const VessaBoxIndex index(std::move(boxes));
  std::vector<int> near;
  for (std::size_t i = 0; i < a.loops.size(); ++i) {
    if (!a.nearBox[i]) continue;
    for (VessaListNode* n = VessaListFirst(a.loops[i]->edges); n; n = VessaListNext(n)) {
      const VessaCurve* c = static_cast<VessaEdge*>(VessaListData(n))->curve;
      if (!VessaBoxOverlapWithin(c->extents, OuterBox(b), reach)) continue;
      index.Query(c->extents, reach, near);
      for (int k : near) {
        const std::size_t j = loopOf[static_cast<std::size_t>(k)];
        if (a.touched[i] && b.touched[j] && contact) continue;
        if (!Meet(c, curves[static_cast<std::size_t>(k)], kTouchReach)) continue;
        a.touched[i] = 1;
        b.touched[j] = 1;
        contact = contact || Meet(c, curves[static_cast<std::size_t>(k)], 1.0);
      }
    }
  }
  return true;
}

// Whether the loop (far from every edge of the other region) lies in the other region's area:
// 1 yes, 0 no, -1 when the ray test gives no clear answer. The ray index over the other's near
// curves is built the first time a loop needs it.
int Covered(const VessaChain* loop, const Side& other, std::unique_ptr<VessaRayIndex>& rays, double reach) {
  if (!VessaBoxOverlapWithin(loop->extents, OuterBox(other), reach)) return 0;
  VessaPoint q;
  if (!VessaChainStartPoint(loop, q)) return -1;
  if (!rays) rays = std::make_unique<VessaRayIndex>(other.nearCurves);
  const int side = rays->ClassifyPoint(q);
  return side == kVessaSideLeft ? 1 : side == kVessaSideRight ? 0 : -1;
}

// A copy of the outer loop and the touched islands.
VessaChainSet* ActivePart(const Side& s) {
  VessaChainSet* copy = VessaChainSetNew(nullptr);
  for (std::size_t i = 0; i < s.loops.size() && copy; ++i) {
    if (i > 0 && !s.touched[i]) continue;
    VessaChain* c = VessaChainCopyRange(s.loops[i], nullptr, nullptr);
    if (!c || !VessaListAppend(copy->chains, c)) {
      VessaChainFree(c);
      VessaChainSetFree(copy);
      return nullptr;
    }
    c->owner = copy;
  }
  return copy;
}

// The untouched islands of `from` that the other region does not cover move into `to`; the rest
// of `from` is freed.
void CarryOver(Side& from, const std::vector<char>& keep, VessaChainSet* to) {
  std::size_t i = 0;
  for (VessaListNode* n = VessaListFirst(from.set->chains); n; ++i) {
    VessaListNode* next = VessaListNext(n);
    if (i > 0 && !from.touched[i] && keep[i]) {
      VessaListRemoveNode(from.set->chains, n);
      VessaListAppend(to->chains, from.loops[i]);
      from.loops[i]->owner = to;
    }
    n = next;
  }
  VessaChainSetFree(from.set);
}

// Which untouched islands of s stay islands of the union (not covered by the other region); false
// when a ray gives no clear answer.
bool IslandsKept(const Side& s, const Side& other, double reach, std::vector<char>& keep) {
  std::unique_ptr<VessaRayIndex> rays;
  keep.assign(s.loops.size(), 0);
  for (std::size_t i = 1; i < s.loops.size(); ++i) {
    if (s.touched[i]) continue;
    const int covered = Covered(s.loops[i], other, rays, reach);
    if (covered < 0) return false;
    keep[i] = covered == 0;
  }
  return true;
}

// 1 merged, 0 apart, -1 no clear answer here (the caller unites the whole regions instead).
int MergeActiveParts(Side& r, Side& s, double reach, bool contact, VessaChainSet** merged) {
  if (!contact) {
    // Boundaries further apart than W: the regions overlap only when one's outer loop lies in
    // the other's area (a loop of one in the other's area lies there whole, and so does its
    // region's outer loop unless it sits in a hole of the other).
    std::unique_ptr<VessaRayIndex> inR, inS;
    const int sInR = Covered(s.loops.front(), r, inR, reach), rInS = Covered(r.loops.front(), s, inS, reach);
    if (sInR < 0 || rInS < 0) return -1;
    if (sInR == 0 && rInS == 0) return 0;
  }
  std::vector<char> keepR, keepS;
  if (!IslandsKept(r, s, reach, keepR) || !IslandsKept(s, r, reach, keepS)) return -1;
  VessaChainSet* ar = ActivePart(r);
  VessaChainSet* as = ActivePart(s);
  VessaList* u = ar && as ? VessaRegionUnion(ar, as, nullptr) : nullptr;
  VessaChainSetFree(ar);
  VessaChainSetFree(as);
  const int count = VessaListCount(u);
  if (count != 1) {
    VessaRegionListFree(u);
    return u && count == 2 ? 0 : -1;
  }
  *merged = static_cast<VessaChainSet*>(VessaListFirstData(u));
  VessaListFree(u);
  CarryOver(r, keepR, *merged);
  CarryOver(s, keepS, *merged);
  return 1;
}

}  // namespace

int MergePair(VessaChainSet* r, VessaChainSet* s, VessaChainSet** merged) {
  const double reach = kTouchReach * g_vessaWorkingTolerance;
  Side sr = SideOf(r), ss = SideOf(s);
  int code = -1;
  bool contact = true;
  if (!sr.loops.empty() && !ss.loops.empty() && sr.nearCurves && ss.nearCurves && MarkTouching(sr, ss, reach, contact))
    code = MergeActiveParts(sr, ss, reach, contact, merged);
  VessaListFree(sr.nearCurves);
  VessaListFree(ss.nearCurves);
  if (code >= 0) return code;
  code = TryMerge(r, s, merged);
  if (code == 1) {
    VessaChainSetFree(r);
    VessaChainSetFree(s);
  }
  return code;
}

}  // namespace vessa_boolean
