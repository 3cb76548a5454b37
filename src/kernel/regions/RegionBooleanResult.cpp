// Rebuilding a Boolean's result from the selected pieces, and the checks that keep a broken answer
// from passing as a region: every piece end must meet another, every piece must end up in a closed
// loop, and no loop may cross itself or another loop of the result.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "kernel/Box.h"
#include "kernel/List.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/chains/ChainBuild.h"
#include "kernel/chains/ChainTidy.h"
#include "kernel/curves/Arc.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/indexes/BoxIndex.h"
#include "kernel/indexes/CurveTree.h"
#include "kernel/intersections/Intersect.h"
#include "kernel/regions/RegionBoolean.h"
#include "kernel/regions/RegionBooleanInternal.h"
#include "kernel/splines/Spline.h"

namespace vessa_boolean {

namespace {

// The result's pieces are joined into loops where their ends lie within this many base
// tolerances; the chain grouping's point classification has the same reach.
constexpr double kJoinReach = 10.0;
// Relative widening of a search for ends within a tolerance, against rounding at its edge.
constexpr double kRoundingReach = 1e-6;
// Two arcs whose whole circles stay further apart than this many working tolerances (side by side
// or one within the other) give no intersection record, not even a near miss.
constexpr double kCirclesApart = 10.0;

// Length of the used part. An arc is measured in stretches of at most half a parameter unit: the
// curve-level measure reads a range within W of 0 .. 1 (in parameter) as the whole stored arc, and
// a piece cut just short of an arc's end would otherwise seem longer than the edge it becomes.
double MeasuredLength(const VessaCurve* c) {
  if (c->kind != kVessaArc) return VessaCurveLength(c);
  const double a = c->start.t, b = c->end.t;
  const int n = std::max(1, static_cast<int>(std::ceil((b - a) / 0.5)));
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    VessaParam from{a + (b - a) * i / n, 0}, to{a + (b - a) * (i + 1) / n, 0};
    VessaCurveParamSegment(c, from);
    VessaCurveParamSegment(c, to);
    sum += VessaCurveLengthBetween(c, &from, &to);
  }
  return sum;
}

void Select(const VessaList* list, std::vector<Piece*>& out) {
  for (VessaListNode* n = VessaListFirst(list); n; n = VessaListNext(n))
    out.push_back(static_cast<Piece*>(VessaListData(n)));
}

// Every end of a closed result meets an odd number of other ends (a vertex has even degree); an
// end that meets none would leave an open chain, which the chain builder silently discards.
bool EndsPaired(const std::vector<Piece*>& pieces, double tolerance) {
  std::vector<VessaPoint> ends;
  std::vector<VessaBox> boxes;
  for (const Piece* p : pieces) {
    VessaPoint s, e;
    if (!VessaCurveStartPoint(p->curve, s) || !VessaCurveEndPoint(p->curve, e)) return false;
    for (const VessaPoint& x : {s, e}) {
      ends.push_back(x);
      boxes.push_back(VessaBox{x.x, x.y, x.x, x.y});
    }
  }
  // Partners lie within the tolerance in x (larger minus smaller) and in distance; the index,
  // asked a little wider, hands over every end that can.
  const VessaBoxIndex index(std::move(boxes));
  std::vector<int> near;
  for (std::size_t i = 0; i < ends.size(); ++i) {
    index.Query(index.Box(static_cast<int>(i)), tolerance * (1.0 + kRoundingReach), near);
    int partners = 0;
    for (int k : near) {
      const VessaPoint& other = ends[static_cast<std::size_t>(k)];
      const double dx = ends[i].x >= other.x ? ends[i].x - other.x : other.x - ends[i].x;
      if (static_cast<std::size_t>(k) != i && dx <= tolerance && VessaPointDistance(ends[i], other) <= tolerance)
        ++partners;
    }
    if (partners % 2 == 0) return false;
  }
  return true;
}

std::vector<VessaEdge*> EdgesOf(const VessaList* sets) {
  std::vector<VessaEdge*> edges;
  for (VessaListNode* s = VessaListFirst(sets); s; s = VessaListNext(s))
    for (VessaListNode* c = VessaListFirst(static_cast<VessaChainSet*>(VessaListData(s))->chains); c;
         c = VessaListNext(c))
      for (VessaListNode* e = VessaListFirst(static_cast<VessaChain*>(VessaListData(c))->edges); e;
           e = VessaListNext(e))
        edges.push_back(static_cast<VessaEdge*>(VessaListData(e)));
  return edges;
}

// Outer loops counter-clockwise, islands clockwise, every loop closed. The chain builder orients
// a loop only when its area exceeds W, so a small hole left between three overlapping discs may
// still run the wrong way: it is turned here by the sign of its area. No area at all is no loop.
bool OrientLoops(const VessaList* sets) {
  for (VessaListNode* s = VessaListFirst(sets); s; s = VessaListNext(s)) {
    bool outer = true;
    for (VessaListNode* c = VessaListFirst(static_cast<VessaChainSet*>(VessaListData(s))->chains); c;
         c = VessaListNext(c)) {
      auto* chain = static_cast<VessaChain*>(VessaListData(c));
      const double area = VessaChainArea(chain);
      if (!chain->closed || !(area != 0.0)) return false;
      if ((area > 0.0) != outer) VessaChainReverse(chain);
      outer = false;
    }
  }
  return true;
}

bool NearAnEnd(const VessaCurve* c, const VessaPoint& p, double tolerance) {
  VessaPoint s, e;
  return VessaCurveStartPoint(c, s) && VessaCurveEndPoint(c, e) &&
         (VessaPointDistance(p, s) <= tolerance || VessaPointDistance(p, e) <= tolerance);
}

// Whether the two curves meet only at ends of both, judged on the intersection records found under
// the tolerances in force; w is the caller's working tolerance, the reach of "at an end".
bool MeetOnlyAtEnds(const VessaCurve* ci, const VessaCurve* cj, double w) {
  if (CirclesApart(ci, cj)) return true;  // no record at all
  VessaList* records = VessaListNew();
  if (!records) return false;
  VessaCurveIntersect(ci, cj, records);
  bool ok = true;
  const VessaIntersection* stretchEnd = nullptr;
  for (VessaListNode* n = VessaListFirst(records); n && ok; n = VessaListNext(n)) {
    const auto* r = static_cast<const VessaIntersection*>(VessaListData(n));
    ok = NearAnEnd(ci, r->point, w) && NearAnEnd(cj, r->point, w);
    // Arcs of one circle meeting at a joint may report it as a common stretch of no length.
    if (r->multiplicity == -2) {
      if (stretchEnd && VessaPointDistance(stretchEnd->point, r->point) > w) ok = false;
      stretchEnd = r;
    }
  }
  VessaListFreeAll(records, VessaFree);
  return ok;
}

// The second look at a pair that seems to cross or overlap under W. Under W, edges running side
// by side less than W apart read as a common stretch, yet the pieces were classified as lying
// apart, and the result's loops are joined end to end and grouped within kJoinReach x B: at that
// reach such edges are distinct boundaries (two regions a hair apart, two holes cut a hair
// apart), which is a valid answer. So the pair is intersected again with the working tolerance
// lowered to that reach; a true crossing or a true common stretch is found there as well.
bool MeetOnlyAtEndsFinely(const VessaCurve* ci, const VessaCurve* cj, double w) {
  VessaToleranceScope scope;
  SetToleranceFactor(kJoinReach);
  return MeetOnlyAtEnds(ci, cj, w);
}

// Two result edges may meet only at ends of both (joints, or loops touching at a vertex); a
// contact inside either edge or a common stretch of some length means the loops cross or overlap.
// Whether the sweep in x reaches from the box that starts first to the other one (the pairs the
// overlap test lets through, but for rounding at exactly W apart).
bool SweepReaches(const VessaBox& a, const VessaBox& b, double w) {
  const VessaBox& first = a.minX <= b.minX ? a : b;
  const VessaBox& second = a.minX <= b.minX ? b : a;
  return !(second.minX > first.maxX + w);
}

// Every pair whose boxes come within W is looked at once (but for pairs the tree tells lie further
// apart than 2 W, which meet nowhere); the answer does not depend on the order.
bool NoCrossings(const std::vector<VessaEdge*>& edges) {
  const double w = g_vessaWorkingTolerance;
  // The edges come loop by loop, in the order each loop runs, as the tree wants them.
  std::vector<const VessaCurve*> curves;
  for (const VessaEdge* e : edges) curves.push_back(e->curve);
  const VessaCurveTree index(std::move(curves));
  std::vector<int> near;
  bool ok = true;
  for (std::size_t i = 0; i < edges.size() && ok; ++i) {
    const VessaCurve* ci = edges[i]->curve;
    index.Query(ci, w, near);
    for (std::size_t k = 0; k < near.size() && ok; ++k) {
      if (near[k] <= static_cast<int>(i)) continue;
      const VessaCurve* cj = edges[static_cast<std::size_t>(near[k])]->curve;
      if (!SweepReaches(ci->extents, cj->extents, w)) continue;
      ok = MeetOnlyAtEnds(ci, cj, w) || MeetOnlyAtEndsFinely(ci, cj, w);
    }
  }
  return ok;
}

}  // namespace

bool CirclesApart(const VessaCurve* a, const VessaCurve* b) {
  if (a->kind != kVessaArc || b->kind != kVessaArc || !a->geometry || !b->geometry) return false;
  const VessaArc& x = *VessaCurveArc(a);
  const VessaArc& y = *VessaCurveArc(b);
  if (x.degenerate || y.degenerate) return false;
  const VessaArcGeom gx = VessaArcGeomOf(x), gy = VessaArcGeomOf(y);
  const double rx = VessaArcRadius(gx), ry = VessaArcRadius(gy);
  if (!(rx >= 0.0) || !(ry >= 0.0)) return false;
  VessaPoint cx, cy;
  VessaArcCentre(gx, cx);
  VessaArcCentre(gy, cy);
  const double d = VessaPointDistance(cx, cy), gap = kCirclesApart * g_vessaWorkingTolerance;
  return d > rx + ry + gap || d + gap < std::fabs(rx - ry);
}

namespace {

using CurvePieces = std::vector<std::pair<const VessaCurve*, const Piece*>>;

// What both ways of rebuilding check on the result's regions: the selected pieces' length found
// again in the edges (a piece left in a discarded open chain would be missing from it; every piece
// is longer than W, joint repairs move ends by far less), every loop closed and oriented, and no
// loop crossing another. Edges take the flags of the edges their pieces were cut from. The sets
// are freed when a check fails.
VessaList* CheckedResult(VessaList* sets, double length, CurvePieces& byCurve) {
  std::sort(byCurve.begin(), byCurve.end());
  const std::vector<VessaEdge*> edges = EdgesOf(sets);
  double rebuilt = 0.0;
  for (VessaEdge* e : edges) {
    rebuilt += MeasuredLength(e->curve);
    const VessaCurve* c = e->curve;
    const auto found = std::lower_bound(byCurve.begin(), byCurve.end(), c,
                                        [](const auto& x, const VessaCurve* y) { return x.first < y; });
    if (found != byCurve.end() && found->first == c) e->flags = found->second->origin->flags;
  }
  const bool valid =
      std::fabs(rebuilt - length) <= 0.5 * g_vessaWorkingTolerance && OrientLoops(sets) && NoCrossings(edges);
  if (!valid) {
    VessaRegionListFree(sets);
    return nullptr;
  }
  return sets;
}

// A piece's ends in the way its edge runs.
bool RunningEnds(const Piece* p, VessaPoint& from, VessaPoint& to) {
  VessaPoint s, e;
  if (!VessaCurveStartPoint(p->curve, s) || !VessaCurveEndPoint(p->curve, e)) return false;
  const bool forward = p->origin->direction >= 0;
  from = forward ? s : e;
  to = forward ? e : s;
  return true;
}

// One closed chain over the pieces of a loop, each used the way its edge runs; the curves go to
// the chain's edges. Null when memory runs out (the curves already taken go with the edges).
VessaChain* LoopChain(const std::vector<Piece*>& loop, double tolerance) {
  VessaList* list = VessaListNew();
  if (!list) return nullptr;
  for (Piece* p : loop) {
    VessaEdge* edge = VessaEdgeNew(nullptr, p->curve, p->origin->direction);
    if (!edge || !VessaListAppend(list, edge)) {
      if (edge) edge->curve = nullptr;
      VessaEdgeFree(edge);
      VessaListFreeAll(list, VessaEdgeFreeData);
      return nullptr;
    }
    p->curve = nullptr;
  }
  VessaChain* chain = VessaChainNew(nullptr, list);
  if (!chain) {
    VessaListFreeAll(list, VessaEdgeFreeData);
    return nullptr;
  }
  chain->closed = 1;
  VessaChainTidy(chain, tolerance);
  VessaChainUpdateExtents(chain);
  return chain;
}

}  // namespace

VessaList* BuildResult(Split& a, Split& b, bool isUnion, double baseTolerance) {
  std::vector<Piece*> selected;
  Select(a.lists[kOutside], selected);
  const std::size_t fromB = selected.size();
  Select(b.lists[isUnion ? kOutside : kInside], selected);
  const std::size_t pastB = selected.size();
  Select(a.lists[isUnion ? kSameDirection : kOppositeDirection], selected);
  const double tolerance = kJoinReach * baseTolerance;
  if (selected.empty()) return VessaListNew();
  if (!EndsPaired(selected, tolerance)) return nullptr;

  VessaList* curves = VessaListNew();
  if (!curves) return nullptr;
  double length = 0.0;
  // Lookups by curve address in sorted arrays: a result may hold many thousand pieces.
  CurvePieces byCurve;
  for (Piece* p : selected) {
    if (!VessaListAppend(curves, p->curve)) {
      VessaListFree(curves);
      return nullptr;
    }
    p->curveId = p->curve;
    byCurve.emplace_back(p->curve, p);
    length += MeasuredLength(p->curve);
  }
  // Material lies left of every selected piece as its edge runs (a piece's curve runs the way of
  // the edge it was cut from, which may be reversed), but for the pieces of b inside a in a
  // difference, which bound the answer the other way round.
  std::vector<const VessaCurve*> backwards;
  for (std::size_t i = 0; i < selected.size(); ++i) {
    const Piece* p = selected[i];
    const bool flipped = !isUnion && i >= fromB && i < pastB;
    if ((p->origin && p->origin->direction < 0) != flipped) backwards.push_back(p->curve);
  }
  std::sort(backwards.begin(), backwards.end());
  VessaList* sets = VessaChainsFromCurves(curves, nullptr, tolerance, nullptr, &backwards);
  // Curves still in the list stay with their pieces; the others now belong to the chains (or were
  // merged away by tidying).
  std::vector<const VessaCurve*> left;
  for (VessaListNode* n = VessaListFirst(curves); n; n = VessaListNext(n))
    left.push_back(static_cast<VessaCurve*>(VessaListData(n)));
  VessaListFree(curves);
  std::sort(left.begin(), left.end());
  for (Piece* p : selected)
    if (!std::binary_search(left.begin(), left.end(), p->curve)) p->curve = nullptr;
  if (!sets) return nullptr;
  if (!left.empty()) {
    VessaRegionListFree(sets);
    return nullptr;
  }
  return CheckedResult(sets, length, byCurve);
}

VessaList* BuildLinkedResult(const std::vector<std::vector<Piece*>>& loops, double baseTolerance) {
  const double tolerance = kJoinReach * baseTolerance;
  double length = 0.0;
  CurvePieces byCurve;
  // Consecutive pieces must meet within the reach the end matching would join them at.
  for (const std::vector<Piece*>& loop : loops) {
    VessaPoint first, from, to;
    if (loop.empty() || !RunningEnds(loop.front(), first, to)) return nullptr;
    for (std::size_t i = 0; i < loop.size(); ++i) {
      const VessaPoint end = to;
      if (i + 1 == loop.size()) {
        from = first;
      } else if (!RunningEnds(loop[i + 1], from, to)) {
        return nullptr;
      }
      if (!(VessaPointDistance(end, from) <= tolerance)) return nullptr;
      loop[i]->curveId = loop[i]->curve;
      byCurve.emplace_back(loop[i]->curve, loop[i]);
      length += MeasuredLength(loop[i]->curve);
    }
  }
  VessaList* chains = VessaListNew();
  if (!chains) return nullptr;
  for (const std::vector<Piece*>& loop : loops) {
    VessaChain* chain = LoopChain(loop, tolerance);
    if (!chain || !VessaListAppend(chains, chain)) {
      VessaChainFree(chain);
      VessaListFreeAll(chains, VessaChainFreeData);
      return nullptr;
    }
  }
  VessaList* sets = VessaChainsGroup(chains, nullptr);
  return sets ? CheckedResult(sets, length, byCurve) : nullptr;
}

}  // namespace vessa_boolean
