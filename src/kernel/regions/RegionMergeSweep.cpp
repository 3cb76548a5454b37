// Uniting a whole group of overlapping regions in one pass: every edge is cut at its crossings with
// the edges of all other regions at once, a piece is kept when it lies outside every other region,
// and the kept pieces are rebuilt and checked as one union's result. Uniting pairs instead costs a
// full Boolean per region. The pass takes only groups it answers as pairwise uniting does: one
// loop per region, boundaries that cross cleanly and nothing near the reach of pairwise snapping.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <utility>
#include <vector>

#include "kernel/Box.h"
#include "kernel/List.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/evaluation/HitTest.h"
#include "kernel/indexes/BoxIndex.h"
#include "kernel/indexes/CurveTree.h"
#include "kernel/intersections/Intersect.h"
#include "kernel/regions/Classify.h"
#include "kernel/regions/ClassifyIndex.h"
#include "kernel/regions/RegionBoolean.h"
#include "kernel/regions/RegionBooleanInternal.h"

namespace vessa_boolean {

namespace {

// Pairwise uniting snaps and repairs what lies within 100 base tolerances of another boundary (a
// crossing near a joint, a joint near an edge, short edges and pieces). The pass leaves every group
// with such a place, widened tenfold, to it.
constexpr double kQuietReach = 1000.0;
// Classification runs with the base tolerance lowered by this factor, as a union's does.
constexpr double kClassifyFactor = 0.01;

struct SweepEdge {
  VessaEdge* edge;
  int region;
  // The curve's ends, evaluated once for every record that asks (no ends: every point is near).
  bool hasEnds;
  VessaPoint start, end;
  std::vector<double> cuts;
  std::vector<VessaPoint> points;
  std::vector<int> cutRegions;  // the region whose edge makes each cut
  std::vector<int> crossings;   // the crossing each cut is made at (both edges share its number)
};

VessaEdge* EdgeAt(const VessaListNode* n) { return static_cast<VessaEdge*>(VessaListData(n)); }

bool NearEnd(const SweepEdge& x, const VessaPoint& p, double reach) {
  return !x.hasEnds || VessaPointDistance(p, x.start) <= reach || VessaPointDistance(p, x.end) <= reach;
}

// The group's edges; false when a region is not one closed loop of edges longer than the reach.
bool CollectEdges(const std::vector<VessaChainSet*>& group, double reach, std::vector<SweepEdge>& edges) {
  for (std::size_t r = 0; r < group.size(); ++r) {
    if (VessaListCount(group[r]->chains) != 1) return false;
    const auto* loop = static_cast<const VessaChain*>(VessaListFirstData(group[r]->chains));
    if (!loop->closed || VessaListCount(loop->edges) < 2) return false;
    for (VessaListNode* n = VessaListFirst(loop->edges); n; n = VessaListNext(n)) {
      if (!(VessaCurveLength(EdgeAt(n)->curve) > reach)) return false;
      SweepEdge e{EdgeAt(n), static_cast<int>(r), false, {}, {}, {}, {}, {}, {}};
      e.hasEnds = VessaCurveStartPoint(e.edge->curve, e.start) && VessaCurveEndPoint(e.edge->curve, e.end);
      edges.push_back(std::move(e));
    }
  }
  return true;
}

// Records of two edges of one loop must all be joints; of two regions, clean crossings away from
// every joint, which become cuts of both edges.
bool TakeRecords(SweepEdge& x, SweepEdge& y, const VessaList* records, double reach, int& crossings) {
  for (VessaListNode* n = VessaListFirst(records); n; n = VessaListNext(n)) {
    const auto* r = static_cast<const VessaIntersection*>(VessaListData(n));
    const bool atJoints = NearEnd(x, r->point, reach) && NearEnd(y, r->point, reach);
    if (x.region == y.region) {
      if (!atJoints) return false;
      continue;
    }
    if (r->multiplicity != 1 || r->nearTangent || NearEnd(x, r->point, reach) || NearEnd(y, r->point, reach))
      return false;
    x.cuts.push_back(r->param1.t);
    x.points.push_back(r->point);
    x.cutRegions.push_back(y.region);
    y.cuts.push_back(r->param2.t);
    y.points.push_back(r->point);
    y.cutRegions.push_back(x.region);
    x.crossings.push_back(crossings);
    y.crossings.push_back(crossings++);
  }
  return true;
}

// Every pair of edges whose boxes come within W, intersected once (but for pairs the tree tells
// lie further apart than 2 W, which give no record).
bool FindCrossings(std::vector<SweepEdge>& edges, const VessaCurveTree& index, double reach, int& crossings) {
  std::vector<int> near;
  bool ok = true;
  for (std::size_t i = 0; i < edges.size() && ok; ++i) {
    index.Query(edges[i].edge->curve, g_vessaWorkingTolerance, near);
    for (std::size_t k = 0; k < near.size() && ok; ++k) {
      if (near[k] <= static_cast<int>(i)) continue;
      SweepEdge& y = edges[static_cast<std::size_t>(near[k])];
      if (CirclesApart(edges[i].edge->curve, y.edge->curve)) continue;  // no record to take
      VessaList* records = VessaListNew();
      if (!records) return false;
      VessaCurveIntersect(edges[i].edge->curve, y.edge->curve, records);
      ok = TakeRecords(edges[i], y, records, reach, crossings);
      VessaListFreeAll(records, VessaFree);
    }
  }
  return ok;
}

// No two crossings on one edge closer than the reach, and no joint within the reach of another
// region's edge.
bool NothingNear(const std::vector<SweepEdge>& edges, const VessaCurveTree& index, double reach) {
  for (const SweepEdge& e : edges)
    for (std::size_t i = 0; i < e.points.size(); ++i)
      for (std::size_t j = i + 1; j < e.points.size(); ++j)
        if (VessaPointDistance(e.points[i], e.points[j]) <= reach) return false;
  std::vector<int> near;
  for (const SweepEdge& e : edges) {
    VessaPoint joint;
    if (!VessaEdgeStartPoint(e.edge, joint)) return false;
    VessaBox around;
    VessaBoxFromPoint(around, joint);
    index.QueryBox(around, reach, near);
    for (int k : near) {
      const SweepEdge& other = edges[static_cast<std::size_t>(k)];
      if (other.region != e.region && VessaCurveHitTest(other.edge->curve, joint, reach, nullptr, nullptr))
        return false;
    }
  }
  return true;
}

struct Pieces {
  Split split;                   // every piece stays in lists[kUnclassified], which frees them; `kept` sorts them
  std::vector<Piece*> all;       // in the order cut
  std::vector<int> regionOf;     // of each piece
  std::vector<int> crossedInto;  // the region whose boundary the loop crosses entering the piece, or -1
  // The crossings a piece starts and ends at as its loop runs, or -1 at a joint of its own loop.
  std::vector<int> startsAt, endsAt;
  int crossings = 0;                        // crossings are numbered 0 .. crossings - 1
  std::vector<char> kept;                   // of each piece: outside every other region
  std::vector<std::vector<int>> loopOrder;  // per region, its pieces in the order its loop runs
  // The kept pieces' curves (the result's edges take them over) with their regions, by address.
  std::vector<std::pair<const VessaCurve*, int>> keptCurves;

  int RegionOfKept(const VessaCurve* c) const {
    const auto at = std::lower_bound(keptCurves.begin(), keptCurves.end(), std::make_pair(c, -1));
    return at != keptCurves.end() && at->first == c ? at->second : -1;
  }
};

// Cuts one edge into pieces appended to the unclassified list and notes them in loop order. False
// when some cut made no piece of its own (then the crossings would not tell the pieces' sides).
bool CutOne(const SweepEdge& e, double b, Pieces& pieces) {
  struct Cut {
    double t;
    int region, crossing;
    bool operator<(const Cut& o) const { return t < o.t || (t == o.t && region < o.region); }
  };
  std::vector<Cut> cuts;
  for (std::size_t i = 0; i < e.cuts.size(); ++i) cuts.push_back(Cut{e.cuts[i], e.cutRegions[i], e.crossings[i]});
  std::sort(cuts.begin(), cuts.end());
  VessaList* mine = VessaListNew();
  if (!mine) return false;
  // The crossings lie further than the quiet reach from one another and from the edge's ends
  // (NothingNear, TakeRecords): no piece is short enough to measure.
  const bool cut = CutEdge(e.edge, e.cuts, b, mine, true);
  const std::size_t count = static_cast<std::size_t>(VessaListCount(mine)), first = pieces.all.size();
  for (VessaListNode* n = VessaListFirst(mine); n; n = VessaListNext(n)) {
    pieces.all.push_back(static_cast<Piece*>(VessaListData(n)));
    pieces.regionOf.push_back(e.region);
    pieces.crossedInto.push_back(-1);
    pieces.startsAt.push_back(-1);
    pieces.endsAt.push_back(-1);
  }
  // The split frees the pieces, also those of a cut that failed half-way.
  VessaListConcat(pieces.split.lists[kUnclassified], mine);
  VessaListFree(mine);
  if (!cut || count != cuts.size() + 1) return false;
  // Pieces run along the curve; an edge running against its curve meets them last to first.
  const bool forward = e.edge->direction >= 0;
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t i = forward ? k : count - 1 - k;
    // Along the curve piece i lies between cuts i - 1 and i.
    const int before = i > 0 ? cuts[i - 1].crossing : -1, after = i + 1 < count ? cuts[i].crossing : -1;
    pieces.crossedInto[first + i] = forward ? (i > 0 ? cuts[i - 1].region : -1) : (i + 1 < count ? cuts[i].region : -1);
    pieces.startsAt[first + i] = forward ? before : after;
    pieces.endsAt[first + i] = forward ? after : before;
    pieces.loopOrder[static_cast<std::size_t>(e.region)].push_back(static_cast<int>(first + i));
  }
  return true;
}

bool CutAll(const std::vector<SweepEdge>& edges, std::size_t regions, double b, Pieces& pieces) {
  pieces.loopOrder.assign(regions, {});
  for (const SweepEdge& e : edges)
    if (!CutOne(e, b, pieces)) return false;
  return true;
}

class Components {
 public:
  explicit Components(std::size_t n) : parent_(n) { std::iota(parent_.begin(), parent_.end(), 0); }
  int Root(int i) {
    while (parent_[static_cast<std::size_t>(i)] != i)
      i = parent_[static_cast<std::size_t>(i)] =
          parent_[static_cast<std::size_t>(parent_[static_cast<std::size_t>(i)])];
    return i;
  }
  void Join(int a, int b) { parent_[static_cast<std::size_t>(Root(a))] = Root(b); }

 private:
  std::vector<int> parent_;
};

// Ray tests against single regions, each region's index built the first time it is asked.
class RegionRays {
 public:
  explicit RegionRays(const std::vector<VessaChainSet*>& group)
      : group_(group), curves_(group.size()), rays_(group.size()) {}
  ~RegionRays() {
    rays_.clear();
    for (VessaList* c : curves_) VessaListFree(c);
  }
  RegionRays(const RegionRays&) = delete;
  RegionRays& operator=(const RegionRays&) = delete;

  // VessaCurvesClassifyPoint's code of q against region j's loop.
  int Classify(int j, const VessaPoint& q) {
    const auto u = static_cast<std::size_t>(j);
    if (!rays_[u]) {
      curves_[u] = VessaListNew();
      const auto* loop = static_cast<const VessaChain*>(VessaListFirstData(group_[u]->chains));
      for (VessaListNode* e = VessaListFirst(loop->edges); e && curves_[u]; e = VessaListNext(e))
        if (!VessaListAppend(curves_[u], EdgeAt(e)->curve)) return kVessaSideUndecided;
      if (!curves_[u]) return kVessaSideUndecided;
      rays_[u] = std::make_unique<VessaRayIndex>(curves_[u]);
    }
    return rays_[u]->ClassifyPoint(q);
  }

 private:
  const std::vector<VessaChainSet*>& group_;
  std::vector<VessaList*> curves_;
  std::vector<std::unique_ptr<VessaRayIndex>> rays_;
};

// Whether box a lies in box b widened by W.
bool Within(const VessaBox& a, const VessaBox& b) {
  const double w = g_vessaWorkingTolerance;
  return a.minX >= b.minX - w && a.minY >= b.minY - w && a.maxX <= b.maxX + w && a.maxY <= b.maxY + w;
}

bool InBox(const VessaBox& box, const VessaPoint& q) {
  VessaBox at;
  VessaBoxFromPoint(at, q);
  return VessaBoxOverlapWithin(box, at, g_vessaWorkingTolerance);
}

// Marks the pieces of one loop (in loop order) that lie in region j. Along the loop the side
// changes only where it crosses j's boundary (cleanly, far from joints), so the first piece whose
// sample lies in j's box is ray-tested and the crossings decide the others. A piece judged inside
// with its sample beyond j's box, or an odd number of crossings, means the crossings are not the
// whole story: false, as for a ray without a clear answer.
bool MarkInside(const std::vector<int>& order, const VessaBox& boxLoop, int j, const VessaBox& boxJ,
                const Pieces& pieces, const std::vector<VessaPoint>& samples, RegionRays& rays,
                std::vector<char>& covered, bool& meets) {
  std::vector<char> parity(order.size());
  char p = 0;
  int base = -1;
  for (std::size_t k = 0; k < order.size(); ++k) {
    const auto i = static_cast<std::size_t>(order[k]);
    p = static_cast<char>(p ^ (pieces.crossedInto[i] == j));
    parity[k] = p;
    if (base < 0 && InBox(boxJ, samples[i])) base = static_cast<int>(k);
  }
  if (p != 0) return false;
  if (base < 0) return true;
  // A loop that never crosses j's boundary lies wholly inside or wholly outside j, and inside only
  // when its box lies in j's box.
  const bool crosses = std::any_of(order.begin(), order.end(),
                                   [&](int i) { return pieces.crossedInto[static_cast<std::size_t>(i)] == j; });
  if (!crosses && !Within(boxLoop, boxJ)) return true;
  const auto b = static_cast<std::size_t>(base);
  const int side = rays.Classify(j, samples[static_cast<std::size_t>(order[b])]);
  if (side != kVessaSideLeft && side != kVessaSideRight) return false;
  for (std::size_t k = 0; k < order.size(); ++k) {
    const auto i = static_cast<std::size_t>(order[k]);
    if ((side == kVessaSideLeft) == (parity[k] == parity[b])) {
      if (!InBox(boxJ, samples[i])) return false;
      covered[i] = 1;
      meets = true;
    }
  }
  return true;
}

// Sorts every piece by the other regions' areas: covered by any (its region and that one then
// belong together) or outside all. False when some side is not clear.
bool ClassifyAll(const std::vector<VessaChainSet*>& group, Pieces& pieces, Components& components) {
  std::vector<VessaBox> boxes;
  for (VessaChainSet* set : group) boxes.push_back(static_cast<VessaChain*>(VessaListFirstData(set->chains))->extents);
  const VessaBoxIndex regions(boxes);
  VessaToleranceScope scope;
  SetBaseTolerance(kClassifyFactor * g_vessaBaseTolerance);
  std::vector<VessaPoint> samples(pieces.all.size());
  for (std::size_t i = 0; i < pieces.all.size(); ++i)
    if (!PieceSamplePoint(pieces.all[i]->curve, samples[i])) return false;
  RegionRays rays(group);
  std::vector<char> covered(pieces.all.size(), 0);
  std::vector<int> near;
  for (std::size_t r = 0; r < group.size(); ++r) {
    regions.Query(boxes[r], g_vessaWorkingTolerance, near);
    for (int j : near) {
      bool meets = false;
      if (j == static_cast<int>(r)) continue;
      if (!MarkInside(pieces.loopOrder[r], boxes[r], j, boxes[static_cast<std::size_t>(j)], pieces, samples, rays,
                      covered, meets))
        return false;
      if (meets) components.Join(static_cast<int>(r), j);
    }
  }
  for (std::size_t i = 0; i < pieces.all.size(); ++i) {
    if (!covered[i]) pieces.keptCurves.emplace_back(pieces.all[i]->curve, pieces.regionOf[i]);
    pieces.kept.push_back(static_cast<char>(!covered[i]));
  }
  std::sort(pieces.keptCurves.begin(), pieces.keptCurves.end());
  return true;
}

// The result regions matched to the groups of input regions joined by covering: each result holds
// edges of one group only, and each group gives exactly one result. False otherwise.
bool MatchResults(VessaList* sets, const Pieces& pieces, std::size_t inputs, Components& components,
                  std::vector<SweptRegion>& out) {
  std::vector<int> resultOfRoot(inputs, -1);
  for (VessaListNode* s = VessaListFirst(sets); s; s = VessaListNext(s)) {
    auto* set = static_cast<VessaChainSet*>(VessaListData(s));
    int root = -1;
    for (VessaListNode* c = VessaListFirst(set->chains); c; c = VessaListNext(c)) {
      for (VessaListNode* e = VessaListFirst(static_cast<VessaChain*>(VessaListData(c))->edges); e;
           e = VessaListNext(e)) {
        const int region = pieces.RegionOfKept(EdgeAt(e)->curve);
        if (region < 0) continue;
        const int r = components.Root(region);
        if (root >= 0 && r != root) return false;
        root = r;
      }
    }
    if (root < 0 || resultOfRoot[static_cast<std::size_t>(root)] >= 0) return false;
    resultOfRoot[static_cast<std::size_t>(root)] = static_cast<int>(out.size());
    out.push_back(SweptRegion{set, {}});
  }
  for (std::size_t r = 0; r < inputs; ++r) {
    const int result = resultOfRoot[static_cast<std::size_t>(components.Root(static_cast<int>(r)))];
    if (result < 0) return false;
    out[static_cast<std::size_t>(result)].members.push_back(static_cast<int>(r));
  }
  return true;
}

// The kept pieces joined into the union's loops, as the cut left them linked: along its region's
// loop a kept piece ending at a joint goes on into the next piece of that loop, and one ending at
// a crossing into the piece of the other region leaving it (at a clean crossing of two boundaries
// exactly one of the two pieces leaving it lies outside the other region). Each loop starts at its
// first piece in the order cut. False when the links do not close every kept piece into a loop.
bool LinkLoops(const Pieces& pieces, std::vector<std::vector<Piece*>>& loops) {
  const std::size_t count = pieces.all.size();
  std::vector<int> nextInLoop(count, -1);
  for (const std::vector<int>& order : pieces.loopOrder)
    for (std::size_t k = 0; k < order.size(); ++k)
      nextInLoop[static_cast<std::size_t>(order[k])] = order[(k + 1) % order.size()];
  std::vector<int> leaving(static_cast<std::size_t>(pieces.crossings), -1);
  for (std::size_t i = 0; i < count; ++i) {
    if (!pieces.kept[i] || pieces.startsAt[i] < 0) continue;
    int& at = leaving[static_cast<std::size_t>(pieces.startsAt[i])];
    if (at >= 0) return false;
    at = static_cast<int>(i);
  }
  std::vector<int> next(count, -1);
  for (std::size_t i = 0; i < count; ++i) {
    if (!pieces.kept[i]) continue;
    const int end = pieces.endsAt[i];
    next[i] = end < 0 ? nextInLoop[i] : leaving[static_cast<std::size_t>(end)];
    if (next[i] < 0 || !pieces.kept[static_cast<std::size_t>(next[i])]) return false;
  }
  std::vector<char> used(count, 0);
  for (std::size_t i = 0; i < count; ++i) {
    if (!pieces.kept[i] || used[i]) continue;
    std::vector<Piece*> loop;
    std::size_t j = i;
    do {
      if (used[j]) return false;
      used[j] = 1;
      loop.push_back(pieces.all[j]);
      j = static_cast<std::size_t>(next[j]);
    } while (j != i);
    loops.push_back(std::move(loop));
  }
  return true;
}

// Rebuilds the kept pieces as one union's result (linked, grouped, oriented and checked) and
// matches the result regions to the groups. False, nothing handed out, when any step fails.
bool Rebuild(std::size_t inputs, Pieces& pieces, Components& components, double b, std::vector<SweptRegion>& out) {
  std::vector<std::vector<Piece*>> loops;
  if (!LinkLoops(pieces, loops)) return false;
  VessaList* sets = BuildLinkedResult(loops, b);
  if (!sets) return false;
  if (MatchResults(sets, pieces, inputs, components, out)) {
    VessaListFree(sets);
    return true;
  }
  out.clear();
  VessaRegionListFree(sets);
  return false;
}

}  // namespace

bool SweepGroup(const std::vector<VessaChainSet*>& group, std::vector<SweptRegion>& out) {
  out.clear();
  const double b = g_vessaBaseTolerance, reach = kQuietReach * b;
  std::vector<SweepEdge> edges;
  if (group.size() < 2 || !CollectEdges(group, reach, edges)) return false;
  // The edges in loop order, as the tree wants them.
  std::vector<const VessaCurve*> curves;
  for (const SweepEdge& e : edges) curves.push_back(e.edge->curve);
  const VessaCurveTree index(std::move(curves));
  Pieces pieces;
  if (!FindCrossings(edges, index, reach, pieces.crossings) || !NothingNear(edges, index, reach)) return false;
  Components components(group.size());
  const bool ok = SplitInit(pieces.split, nullptr) && CutAll(edges, group.size(), b, pieces) &&
                  ClassifyAll(group, pieces, components) && Rebuild(group.size(), pieces, components, b, out);
  SplitFree(pieces.split);
  if (!ok) return false;
  for (VessaChainSet* set : group) VessaChainSetFree(set);
  return true;
}

}  // namespace vessa_boolean
