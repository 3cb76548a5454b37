// Grouping closed chains into regions. Chains are ranked by how far they reach in +x: the first
// remaining one cannot lie inside any other, so it is an outer loop; the top-level chains inside
// it become its islands, and loops nested inside islands become outer loops of later sets.
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "kernel/Box.h"
#include "kernel/List.h"
#include "kernel/Tolerance.h"
#include "kernel/chains/ChainBuild.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/indexes/BoxIndex.h"
#include "kernel/regions/Classify.h"
#include "kernel/regions/ClassifyIndex.h"

namespace {

// The side of `other` (VessaChainClassifyPoint's code) on which `loop` lies, told by a point of
// the loop that is not on `other`. Loops of a result may touch: two discs tangent at one point,
// a hole meeting its outline at a vertex. A loop's start point is often just that point of
// contact, and "on" there says nothing about the rest of it. The start point is asked first, then
// the middle of each edge; when none lies off `other`, the start point's answer stands.
int SideOfLoop(const VessaRayIndex& other, const VessaChain* loop) {
  VessaPoint q;
  if (!VessaChainStartPoint(loop, q)) return kVessaSideUndecided;
  const int atStart = other.ClassifyPoint(q);
  if (atStart == kVessaSideLeft || atStart == kVessaSideRight) return atStart;
  for (VessaListNode* n = VessaListFirst(loop->edges); n; n = VessaListNext(n)) {
    if (!VessaCurveMidPoint(static_cast<VessaEdge*>(VessaListData(n))->curve, q)) continue;
    const int r = other.ClassifyPoint(q);
    if (r == kVessaSideLeft || r == kVessaSideRight) return r;
  }
  return atStart;
}

// Loops whose boxes stay further apart than W + this many base tolerances are placed without a
// ray: the ray test looks no further than 10 B around a point, so a point beyond the box of a
// loop reads as outside it (to the left of the box the ray crosses the closed loop an even number
// of times), and a loop all beyond another's box lies outside it.
constexpr double kApartReach = 100.0;

double ApartMargin() { return g_vessaWorkingTolerance + kApartReach * g_vessaBaseTolerance; }

// One closed chain while chains are grouped, with what is known of it once: its box, its signed
// area as it runs now, and the index its ray tests use (built when a point is first placed
// against it).
struct Loop {
  VessaChainRank* rank;
  VessaBox box;
  double area;
  std::unique_ptr<VessaRayIndex> rays;
  std::vector<int> holds;  // the loops lying inside this one
  int heldBy = 0;          // the ungrouped loops this one lies inside
  bool grouped = false;
};

// VessaChainOrientation of a closed chain, from its signed area.
int OrientationOf(double area) {
  if (!(std::fabs(area) > g_vessaWorkingTolerance)) return 2;
  return area > 0.0 ? 0 : 1;
}

// VessaChainOrient on the loop's known area; a turned loop's area is measured again (turning it
// need not negate the sum to the last bit).
void Orient(Loop& loop, bool counterClockwise) {
  const int o = OrientationOf(loop.area);
  if (counterClockwise ? o == 0 : o != 0) return;
  VessaChainReverse(loop.rank->chain);
  loop.area = VessaChainArea(loop.rank->chain);
}

const VessaRayIndex& RaysOf(Loop& loop) {
  if (!loop.rays) loop.rays = std::make_unique<VessaRayIndex>(loop.rank->chain, OrientationOf(loop.area) == 0);
  return *loop.rays;
}

bool Apart(const Loop& a, const Loop& b) { return !VessaBoxOverlapWithin(a.box, b.box, ApartMargin()); }

// Whether the loop lies inside the chain, whichever way the chain runs (the classification
// answers "left").
bool Inside(Loop& chain, const Loop& loop) {
  if (Apart(chain, loop)) return false;
  // The loop's start point decides first; beyond the counter-clockwise chain's box it reads as
  // right of the chain (as for Apart), without a ray index built for a loop far too small.
  VessaPoint start;
  if (chain.rank->counterClockwise && VessaChainStartPoint(loop.rank->chain, start)) {
    VessaBox at;
    VessaBoxFromPoint(at, start);
    if (!VessaBoxOverlapWithin(chain.box, at, ApartMargin())) return false;
  }
  const int r = SideOfLoop(RaysOf(chain), loop.rank->chain);
  return chain.rank->counterClockwise ? r == kVessaSideLeft : r == kVessaSideRight;
}

// An island lies inside or on its outer loop (touching it at points), never around it: a loop
// that encloses more area than the outer loop cannot be one of its holes. Apart from a
// counter-clockwise outer loop a loop reads as right of it; a loop of no orientation reads the
// other way round and is asked.
bool IsIslandOf(Loop& outer, double outerArea, const Loop& loop) {
  if (std::fabs(loop.rank->area) > std::fabs(outerArea)) return false;
  if (outer.rank->counterClockwise && Apart(outer, loop)) return false;
  const int side = SideOfLoop(RaysOf(outer), loop.rank->chain);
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

// The loops of the ranked records, in rank order, each with its box.
std::vector<Loop> LoopsOf(const VessaList* records) {
  std::vector<Loop> loops;
  for (VessaListNode* n = VessaListFirst(records); n; n = VessaListNext(n)) {
    Loop loop;
    loop.rank = static_cast<VessaChainRank*>(VessaListData(n));
    loop.area = loop.rank->area;
    loop.box = VessaBox{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (VessaListNode* e = VessaListFirst(loop.rank->chain->edges); e; e = VessaListNext(e)) {
      const VessaCurve* c = static_cast<VessaEdge*>(VessaListData(e))->curve;
      if (c) VessaBoxUnionInto(loop.box, c->extents);
    }
    loops.push_back(std::move(loop));
  }
  return loops;
}

// Which loop lies inside which: a pure question of two unchanging chains, asked once per pair
// whose boxes come near each other instead of once per pair and outer loop.
void FindNesting(std::vector<Loop>& loops) {
  std::vector<VessaBox> boxes;
  for (const Loop& l : loops) boxes.push_back(l.box);
  const VessaBoxIndex index(std::move(boxes));
  std::vector<int> near;
  for (int n = 0; n < static_cast<int>(loops.size()); ++n) {
    index.Query(loops[static_cast<std::size_t>(n)].box, ApartMargin(), near);
    for (int m : near) {
      if (m == n || !Inside(loops[static_cast<std::size_t>(m)], loops[static_cast<std::size_t>(n)])) continue;
      loops[static_cast<std::size_t>(m)].holds.push_back(n);
      ++loops[static_cast<std::size_t>(n)].heldBy;
    }
  }
}

// The loops of a list of chains and the list nodes holding them; a grouped loop leaves the list.
class Grouping {
 public:
  Grouping(VessaList* chains, const VessaList* records) : loops(LoopsOf(records)), chains_(chains) {
    for (VessaListNode* n = VessaListFirst(chains); n; n = VessaListNext(n)) nodes_[VessaListData(n)] = n;
    for (int i = 0; i < static_cast<int>(loops.size()); ++i) open.push_back(i);
  }
  Loop& operator[](int i) { return loops[static_cast<std::size_t>(i)]; }
  // The loop's chain leaves the list of chains, and the loops it held are held by one fewer.
  VessaChain* Take(int i) {
    Loop& loop = (*this)[i];
    loop.grouped = true;
    for (int held : loop.holds) --(*this)[held].heldBy;
    auto found = nodes_.find(loop.rank->chain);
    if (found != nodes_.end()) VessaListRemoveNode(chains_, found->second);
    return loop.rank->chain;
  }
  void DropGrouped() {
    std::erase_if(open, [this](int i) { return (*this)[i].grouped; });
  }

  std::vector<Loop> loops;
  std::vector<int> open;  // the loops not yet grouped, in rank order

 private:
  VessaList* chains_;
  std::unordered_map<const void*, VessaListNode*> nodes_;
};

// One set: the first ungrouped loop as its outer loop and the top-level loops inside it as its
// islands. False when memory runs out (the outer loop is then freed).
bool GroupNext(Grouping& g, VessaList* result) {
  const int head = g.open.front();
  Orient(g[head], true);
  VessaChain* outer = g.Take(head);
  g.DropGrouped();
  VessaChainSet* set = VessaChainSetFromChain(outer);
  if (!set || !VessaListAppend(result, set)) {
    if (set) {
      VessaChainSetFree(set);
    } else {
      VessaChainFree(outer);
    }
    return false;
  }
  // Top level among the remaining chains, decided before any of them moves. A loop the nesting
  // found inside a counter-clockwise outer loop read "left" of it there; the same ray test on the
  // same unchanged chains is not cast again.
  std::vector<int> islands;
  const double outerArea = g[head].area;
  std::vector<char> inside;
  if (g[head].rank->counterClockwise) {
    inside.assign(g.loops.size(), 0);
    for (int held : g[head].holds) inside[static_cast<std::size_t>(held)] = 1;
  }
  for (int i : g.open) {
    const Loop& loop = g[i];
    if (loop.heldBy != 0 || !(loop.rank->rightmost >= outer->extents.minX)) continue;
    const bool known = !inside.empty() && inside[static_cast<std::size_t>(i)];
    if (known ? !(std::fabs(loop.rank->area) > std::fabs(outerArea)) : IsIslandOf(g[head], outerArea, loop))
      islands.push_back(i);
  }
  for (int i : islands) {
    Orient(g[i], false);
    VessaChain* island = g.Take(i);
    VessaListAppend(set->chains, island);
    island->owner = set;
  }
  g.DropGrouped();
  return true;
}

}  // namespace

VessaList* VessaChainsFromCurves(VessaList* curves, VessaCurve* first, double tolerance, VessaList* out,
                                 const std::vector<const VessaCurve*>* backwards) {
  VessaList* chains = VessaChainsGrowFromCurves(curves, first, tolerance, backwards);
  if (!chains) return nullptr;
  return VessaChainsGroup(chains, out);
}

VessaList* VessaChainsGroup(VessaList* chains, VessaList* out) {
  VessaList* result = out ? out : VessaListNew();
  VessaList* records = result ? VessaChainsRank(chains) : nullptr;
  if (!records) {
    VessaListFreeAll(chains, VessaChainFreeData);
    if (!out) VessaListFree(result);
    return nullptr;
  }
  bool failed = false;
  {
    // Every closed chain counter-clockwise (open ones are left as they are).
    Grouping g(chains, records);
    for (Loop& loop : g.loops) {
      Orient(loop, true);
      loop.rank->counterClockwise = OrientationOf(loop.area) == 0;
    }
    FindNesting(g.loops);
    while (!g.open.empty() && !failed) failed = !GroupNext(g, result);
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
