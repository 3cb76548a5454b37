// Finding the crossings of raw offset pieces and giving each a type: lines meet through their
// own variant (offset lines of a concave corner must cross even when nearly parallel), overlaps
// become pairs of overlap records, and crossings at the ends of pieces take the hints of the
// corners that split the pieces.
#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/Box.h"
#include "kernel/Point.h"
#include "kernel/ReferenceScans.h"
#include "kernel/Tolerance.h"
#include "kernel/curves/Curve.h"
#include "kernel/curves/CurveBox.h"
#include "kernel/indexes/BoxPairs.h"
#include "kernel/indexes/CurveTree.h"
#include "kernel/intersections/Intersect.h"
#include "kernel/offsets/OffsetCleanupInternal.h"

using namespace vessa_cleanup;

namespace {

struct Hit {
  VessaParam p1, p2;
  VessaPoint point;
  int m;
  bool nearTangent;
};

bool SamePoint(const VessaPoint& a, const VessaPoint& b, double tol) {
  return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

VessaPoint LinePoint(const VessaLine& l, double t) { return {l.x0 + t * (l.x1 - l.x0), l.y0 + t * (l.y1 - l.y0)}; }

double Foot(const VessaLine& l, const VessaPoint& p) {
  const VessaPoint u{l.x1 - l.x0, l.y1 - l.y0};
  const double uu = u.x * u.x + u.y * u.y;
  return uu > 0.0 ? ((p.x - l.x0) * u.x + (p.y - l.y0) * u.y) / uu : 0.0;
}

void AddHit(std::vector<Hit>& hits, double t1, double t2, const VessaPoint& p, int m) {
  hits.push_back({{t1, 1}, {t2, 1}, p, m, false});
}

bool InRange(double t, double a, double b) {
  const double B = g_vessaBaseTolerance;
  return t >= a - B && t <= b + B;
}

// Two lines on one carrier: the ends of their common stretch.
void CollinearOverlap(const VessaLine& l1, double a1, double b1, const VessaLine& l2, double a2, double b2,
                      std::vector<Hit>& hits) {
  const double W = g_vessaWorkingTolerance, B = g_vessaBaseTolerance;
  const VessaPoint m1 = LinePoint(l1, a1), n1 = LinePoint(l1, b1), m2 = LinePoint(l2, a2), n2 = LinePoint(l2, b2);
  const bool short1 = SamePoint(m1, n1, W), short2 = SamePoint(m2, n2, W);
  if (short1 && short2) {
    if (SamePoint(m1, m2, W)) AddHit(hits, a1, a2, m1, -2);
    return;
  }
  if (short1) {
    const double f = Foot(l2, m1);
    if (InRange(f, a2, b2)) AddHit(hits, a1, f, m1, -2);
    return;
  }
  if (short2) {
    const double f = Foot(l1, m2);
    if (InRange(f, a1, b1)) AddHit(hits, f, a2, m2, -2);
    return;
  }
  const bool alongX = std::fabs(n1.x - m1.x) > std::fabs(n1.y - m1.y);
  const bool up1 = alongX ? n1.x > m1.x : n1.y > m1.y;
  const bool up2 = alongX ? n2.x > m2.x : n2.y > m2.y;
  const bool sameWay = up1 == up2;
  std::vector<Hit> taken;
  auto finish = [&](int single) {
    if (taken.size() == 2 && taken[1].p1.t < taken[0].p1.t) std::swap(taken[0], taken[1]);
    if (taken.size() == 1) taken[0].m = single;
    hits.insert(hits.end(), taken.begin(), taken.end());
  };
  const double f1 = Foot(l2, m1), g1 = Foot(l2, n1);
  if (InRange(f1, a2, b2)) taken.push_back({{a1, 1}, {f1, 1}, m1, -2, false});
  if (InRange(g1, a2, b2)) taken.push_back({{b1, 1}, {g1, 1}, n1, -2, false});
  if (taken.size() == 2) return finish(-2);
  struct Candidate {
    VessaPoint point;
    double t2;
    bool isStart;
  } later[] = {{m2, a2, true}, {n2, b2, false}};
  for (const Candidate& c : later) {
    const double f = Foot(l1, c.point);
    if (!InRange(f, a1, b1)) continue;
    if (taken.size() == 1 && std::fabs(f - taken[0].p1.t) <= B) {
      // The stretch shrinks to one point: the lines only meet end to end there.
      const bool towardsEnd = c.isStart == sameWay;
      if (std::fabs(f - (towardsEnd ? b1 : a1)) <= B) {
        taken[0].m = -1;
        hits.insert(hits.end(), taken.begin(), taken.end());
        return;
      }
      continue;
    }
    taken.push_back({{f, 1}, {c.t2, 1}, c.point, -2, false});
    if (taken.size() == 2) return finish(-2);
  }
  finish(sameWay ? -1 : -2);
}

// The line variant of the intersection: k (a concave corner between the two lines) makes nearly
// parallel carriers cross instead of overlapping.
void LineLine(const VessaCurve* c1, const VessaCurve* c2, bool k, std::vector<Hit>& hits) {
  const double W = g_vessaWorkingTolerance, B = g_vessaBaseTolerance;
  const VessaLine& l1 = *VessaCurveLine(c1);
  const VessaLine& l2 = *VessaCurveLine(c2);
  const double a1 = c1->start.t, b1 = c1->end.t, a2 = c2->start.t, b2 = c2->end.t;
  if (std::fabs(l1.x0 - l2.x0) <= W && std::fabs(l1.y0 - l2.y0) <= W && std::fabs(l1.x1 - l2.x1) <= W &&
      std::fabs(l1.y1 - l2.y1) <= W) {
    const double lo1 = std::min(a1, b1), hi1 = std::max(a1, b1), lo2 = std::min(a2, b2), hi2 = std::max(a2, b2);
    if (std::fabs(hi1 - lo2) <= B) {
      AddHit(hits, hi1, lo2, LinePoint(l2, lo2), -2);
    } else if (std::fabs(lo1 - hi2) <= B) {
      AddHit(hits, lo1, hi2, LinePoint(l1, lo1), -2);
    } else if (std::max(lo1, lo2) < std::min(hi1, hi2)) {
      const double s = std::max(lo1, lo2), e = std::min(hi1, hi2);
      AddHit(hits, s, s, LinePoint(l1, s), -2);
      AddHit(hits, e, e, LinePoint(l1, e), -2);
    }
    return;
  }
  const VessaPoint u1{l1.x1 - l1.x0, l1.y1 - l1.y0}, u2{l2.x1 - l2.x0, l2.y1 - l2.y0};
  const VessaPoint w{l2.x0 - l1.x0, l2.y0 - l1.y0};
  const double q = VessaVectorCross(u1, u2), q1 = VessaVectorCross(w, u2), q2 = VessaVectorCross(w, u1);
  const double len1 = VessaVectorLength(u1), len2 = VessaVectorLength(u2);
  const double aq = std::fabs(q);
  if (k || (aq > W * len1 && aq > W * len2)) {
    if (q == 0.0) return;
    const double t1 = q1 / q, t2 = q2 / q;
    if (a1 - B < t1 && t1 < b1 + B && a2 - B < t2 && t2 < b2 + B) AddHit(hits, t1, t2, LinePoint(l1, t1), 1);
    return;
  }
  if (aq <= W * len1) {
    if (std::fabs(q2) > W * len1) return;
  } else if (std::fabs(q1) > W * len2) {
    return;
  }
  CollinearOverlap(l1, a1, b1, l2, a2, b2, hits);
}

void GeneralHits(const VessaCurve* c1, const VessaCurve* c2, bool dropTouches, std::vector<Hit>& hits) {
  VessaList* list = VessaListNew();
  if (!list) return;
  if (c1 == c2) {
    VessaCurveSelfIntersect(c1, list);
  } else {
    VessaCurveIntersect(c1, c2, list);
  }
  for (VessaListNode* n = VessaListFirst(list); n; n = VessaListNext(n)) {
    const auto* x = static_cast<const VessaIntersection*>(VessaListData(n));
    if (dropTouches && x->multiplicity > 0 && x->multiplicity % 2 == 0) continue;
    hits.push_back({x->param1, x->param2, x->point, x->multiplicity, x->nearTangent != 0});
  }
  VessaListFreeAll(list, VessaFree);
}

bool UnitTangent(const VessaEdge* e, const VessaParam& at, VessaPoint& t) {
  VessaParam p = at;
  return VessaEdgeTangentAt(e, p, t) && VessaVectorNormalize(t, t);
}

struct PairContext {
  bool h1 = false, h2 = false, k = false;
};

// What RecordPair asks of each edge, asked once per edge rather than once per pair: its ends
// (left at the origin when they cannot be evaluated) and its successor (VessaEdgeNext's answer,
// which searches the chain's list).
struct EdgeFacts {
  VessaPoint start{}, end{};
  const VessaEdge* next = nullptr;
};

bool IsFirstOrLast(const VessaEdge* e) {
  return e == VessaChainFirstEdge(e->chain) || e == VessaChainLastEdge(e->chain);
}

// Records the crossings of one edge pair. Returns the number recorded, -1 on memory failure.
int RecordPair(VessaEdge* e, VessaEdge* f, const EdgeFacts& ef, const EdgeFacts& ff, const PairContext& ctx) {
  const double W = g_vessaWorkingTolerance, B = g_vessaBaseTolerance;
  const VessaCurve* ce = e->curve;
  const VessaCurve* cf = f->curve;
  std::vector<Hit> hits;
  if (ce == cf) {
    GeneralHits(ce, ce, false, hits);
  } else if (!VessaBoxOverlapWithin(ce->extents, cf->extents, 100.0 * W)) {
    return 0;
  } else if (ce->kind == kVessaLine && cf->kind == kVessaLine) {
    LineLine(ce, cf, ctx.k, hits);
  } else {
    GeneralHits(ce, cf, ce->kind == kVessaArc && cf->kind == kVessaArc, hits);
  }
  if (hits.empty()) return 0;

  const VessaPoint &eStart = ef.start, &eEnd = ef.end, &fStart = ff.start, &fEnd = ff.end;
  const bool sameChain = e->chain == f->chain && e != f;
  const bool fFollowsE = sameChain && ef.next == f;
  const bool eFollowsF = sameChain && ff.next == e;
  const bool ends = IsFirstOrLast(e) && IsFirstOrLast(f);
  int toggle = 0, recorded = 0;
  auto make = [&](const Hit& h, std::uint32_t type) {
    if (!VessaCrossingCreate(e, h.p1, f, h.p2, type, &h.point)) return false;
    ++recorded;
    return true;
  };
  for (std::size_t i = 0; i < hits.size(); ++i) {
    const Hit& h = hits[i];
    if (h.m == -2 && i + 1 < hits.size() && hits[i + 1].m == -2) {
      const double s1 = h.p1.t, s2 = hits[i + 1].p1.t;
      const bool firstIn = (e->direction >= 0 && s2 <= s1) || (e->direction < 0 && s2 > s1);
      const std::uint32_t in = kVessaCrossOverlapIn, out = kVessaCrossOverlapOut;
      if (!make(h, firstIn ? in : out) || !make(hits[i + 1], firstIn ? out : in)) return -1;
      ++i;
      continue;
    }
    const double joint = 50.0 * B;
    if ((fFollowsE && VessaPointDistance(h.point, eEnd) <= joint && VessaPointDistance(h.point, fStart) <= joint) ||
        (eFollowsF && VessaPointDistance(h.point, fEnd) <= joint && VessaPointDistance(h.point, eStart) <= joint))
      continue;
    const bool atEEnd = SamePoint(h.point, eEnd, W), atEStart = SamePoint(h.point, eStart, W);
    const bool atFEnd = SamePoint(h.point, fEnd, W), atFStart = SamePoint(h.point, fStart, W);
    std::uint32_t type = kVessaCrossUnclassified;
    if (h.m < 1) {
      if (h.m == -1) {
        type = kVessaCrossUnclassified;
        toggle = 0;
      } else if (ctx.h1 && (atEEnd || atFStart)) {
        type = kVessaCrossAfterInvalid;
        toggle = atFEnd ? 1 : 0;
      } else if (ctx.h2 && (atEStart || atFEnd)) {
        type = kVessaCrossBeforeInvalid;
        toggle = atFEnd ? 1 : 0;
      } else {
        VessaPoint te, tf;
        const bool along = UnitTangent(e, h.p1, te) && UnitTangent(f, h.p2, tf) && VessaVectorDot(te, tf) > 0.0;
        const bool firstKind = (toggle == 0) == (e->direction >= 0);
        type = along ? (firstKind ? kVessaCrossTouch1 : kVessaCrossTouch2)
                     : (firstKind ? kVessaCrossOverlapIn : kVessaCrossOverlapOut);
        toggle ^= 1;
      }
    } else {
      toggle = 0;
      if ((atEEnd || atEStart || atFEnd || atFStart) && ends && ctx.h1 && (atEEnd || atFStart)) {
        type = kVessaCrossBeforeValid;
      } else if ((atEEnd || atEStart || atFEnd || atFStart) && ends && ctx.h2 && (atEStart || atFEnd)) {
        type = kVessaCrossAfterValid;
      } else if (h.m == 1 && !h.nearTangent) {
        VessaPoint te, tf;
        if (UnitTangent(e, h.p1, te) && UnitTangent(f, h.p2, tf)) {
          const double s = VessaVectorCross(te, tf);
          type = s > B ? kVessaCrossAfterValid : (s < -B ? kVessaCrossAfterInvalid : kVessaCrossUnclassified);
        }
      }
    }
    if (!make(h, type)) return -1;
  }
  return recorded;
}

}  // namespace

namespace {

// One chain's edges, their boxes for pairing (an edge without a curve keeps an empty box and is
// skipped) and what RecordPair asks of them. The close boxes of offset splines keep apart pairs
// whose curves lie far beyond the pairing margin of each other, where no crossing can be found.
struct ChainEdges {
  std::vector<VessaEdge*> edges;
  std::vector<VessaBox> boxes;
  std::vector<EdgeFacts> facts;
  std::vector<char> pruned;
};

ChainEdges EdgesOf(const VessaChain* chain, const VessaPrunedEdges* pruned) {
  ChainEdges out;
  for (VessaListNode* n = VessaListFirst(chain->edges); n; n = VessaListNext(n)) {
    VessaEdge* e = EdgeOf(n);
    out.edges.push_back(e);
    out.pruned.push_back(pruned && pruned->count(e) ? 1 : 0);
    VessaBox box{0.0, 0.0, 0.0, 0.0};
    if (e->curve) box = g_vessaReferenceScans ? e->curve->extents : VessaCurveCloseBox(e->curve);
    out.boxes.push_back(box);
    EdgeFacts facts;
    if (e->curve) {
      VessaEdgeStartPoint(e, facts.start);
      VessaEdgeEndPoint(e, facts.end);
    }
    facts.next = e->chain != chain ? VessaEdgeNext(e)
                 : n->next         ? EdgeOf(n->next)
                 : chain->closed   ? VessaChainFirstEdge(chain)
                                   : nullptr;
    out.facts.push_back(facts);
  }
  return out;
}

// One pair of edges to intersect: chain i, chain j >= i, edge ei of i, edge fi of j.
struct EdgePair {
  int i, j, ei, fi;
  bool operator<(const EdgePair& o) const {
    return i != o.i ? i < o.i : j != o.j ? j < o.j : ei != o.ei ? ei < o.ei : fi < o.fi;
  }
};

// Up to this many edges in all the plain sweeps over boxes are as quick as any tree.
constexpr std::size_t kFewEdges = 64;

// The pairs where the corners between consecutive chains lie: the last edge of each chain with the
// first of the next, and (wraps) the first edge of the first chain with the last of the last.
bool CornerPair(const std::vector<ChainEdges>& edges, bool wraps, const EdgePair& p) {
  const auto count = static_cast<int>(edges.size());
  const auto ui = static_cast<std::size_t>(p.i), uj = static_cast<std::size_t>(p.j);
  const bool lastFirst = p.j == p.i + 1 && p.ei + 1 == static_cast<int>(edges[ui].edges.size()) && p.fi == 0;
  const bool firstLast =
      wraps && p.i == 0 && p.j == count - 1 && p.ei == 0 && p.fi + 1 == static_cast<int>(edges[uj].edges.size());
  return lastFirst || firstLast;
}

bool Pruned(const std::vector<ChainEdges>& edges, const EdgePair& p) {
  return edges[static_cast<std::size_t>(p.i)].pruned[static_cast<std::size_t>(p.ei)] ||
         edges[static_cast<std::size_t>(p.j)].pruned[static_cast<std::size_t>(p.fi)];
}

// Corner pairs with a pruned edge, which the tree (over the edges not pruned) does not meet, when
// the double loops would pair them.
void PrunedCornerPairs(const std::vector<VessaBox>& chainBoxes, const std::vector<ChainEdges>& edges, bool withSelf,
                       bool wraps, double margin, std::vector<EdgePair>& out) {
  const auto count = static_cast<int>(edges.size());
  auto offer = [&](const EdgePair& p) {
    const auto ui = static_cast<std::size_t>(p.i), uj = static_cast<std::size_t>(p.j);
    if ((p.i == p.j && (!withSelf || p.fi < p.ei)) || !Pruned(edges, p) ||
        !VessaBoxOverlapWithin(chainBoxes[ui], chainBoxes[uj], margin) ||
        !VessaBoxOverlapWithin(edges[ui].boxes[static_cast<std::size_t>(p.ei)],
                               edges[uj].boxes[static_cast<std::size_t>(p.fi)], margin))
      return;
    out.push_back(p);
  };
  for (int i = 0; i + 1 < count; ++i)
    offer(EdgePair{i, i + 1, static_cast<int>(edges[static_cast<std::size_t>(i)].edges.size()) - 1, 0});
  if (wraps)
    offer(EdgePair{0, count - 1, 0, static_cast<int>(edges[static_cast<std::size_t>(count - 1)].edges.size()) - 1});
}

// The pairs of the double loops (chains whose boxes come within margin, then their edges whose
// boxes do), in that order.
void PairsByBoxes(const std::vector<VessaBox>& chainBoxes, const std::vector<ChainEdges>& edges, bool withSelf,
                  double margin, std::vector<EdgePair>& out) {
  std::vector<std::pair<int, int>> chainPairs, edgePairs;
  VessaBoxPairs(chainBoxes, chainBoxes, true, margin, chainPairs);
  for (const auto& [i, j] : chainPairs) {
    if (!withSelf && i == j) continue;
    const auto ui = static_cast<std::size_t>(i), uj = static_cast<std::size_t>(j);
    VessaBoxPairs(edges[ui].boxes, edges[uj].boxes, i == j, margin, edgePairs);
    for (const auto& [ei, fi] : edgePairs) out.push_back(EdgePair{i, j, ei, fi});
  }
}

// The same pairs but for those whose curves a tree over every edge (chain after chain, each in its
// order) tells lie further apart than 2 x margin, where no crossing lies; in the same order. The
// long thin edges of a spiky outline's offset all have overlapping boxes, and so have the many
// short chains its raw offset falls into: the tree keeps the pairs truly side by side.
void PairsByTree(const std::vector<VessaBox>& chainBoxes, const std::vector<ChainEdges>& edges, bool withSelf,
                 double margin, std::vector<EdgePair>& out) {
  std::vector<const VessaCurve*> curves;
  std::vector<std::pair<int, int>> place;  // (chain, edge) of each curve
  for (std::size_t i = 0; i < edges.size(); ++i) {
    for (std::size_t e = 0; e < edges[i].edges.size(); ++e) {
      if (!edges[i].edges[e]->curve || edges[i].pruned[e]) continue;
      curves.push_back(edges[i].edges[e]->curve);
      place.emplace_back(static_cast<int>(i), static_cast<int>(e));
    }
  }
  const VessaCurveTree tree(curves);
  std::vector<int> near;
  for (std::size_t g = 0; g < curves.size(); ++g) {
    const auto [i, ei] = place[g];
    tree.Query(curves[g], margin, near);
    for (int h : near) {
      const auto [j, fi] = place[static_cast<std::size_t>(h)];
      if (j < i || (j == i && (!withSelf || fi < ei))) continue;
      const auto ui = static_cast<std::size_t>(i), uj = static_cast<std::size_t>(j);
      if (!VessaBoxOverlapWithin(chainBoxes[ui], chainBoxes[uj], margin) ||
          !VessaBoxOverlapWithin(edges[ui].boxes[static_cast<std::size_t>(ei)],
                                 edges[uj].boxes[static_cast<std::size_t>(fi)], margin))
        continue;
      out.push_back(EdgePair{i, j, ei, fi});
    }
  }
  std::sort(out.begin(), out.end());
}

}  // namespace

int VessaCrossingsFind(const VessaList* chains, bool withSelf, bool sourceClosed, const VessaPrunedEdges* pruned) {
  const double W = g_vessaWorkingTolerance;
  std::vector<VessaChain*> list;
  for (VessaListNode* n = VessaListFirst(chains); n; n = VessaListNext(n))
    if (ChainOf(n) && VessaListCount(ChainOf(n)->edges) > 0) list.push_back(ChainOf(n));
  const std::size_t count = list.size();
  if (count == 0) return 0;
  bool wraps = sourceClosed;
  VessaPoint s, e;
  if (!wraps && VessaChainStartPoint(list.front(), s) && VessaChainEndPoint(list.back(), e)) wraps = SamePoint(s, e, W);
  // Chain pairs and edge pairs whose boxes overlap, in the order of the double loops over them
  // (chain i, chain j >= i, edge of i, edge of j): records at one place keep the order made.
  std::vector<VessaBox> chainBoxes;
  std::vector<ChainEdges> edges;
  for (const VessaChain* chain : list) {
    chainBoxes.push_back(chain->extents);
    edges.push_back(EdgesOf(chain, pruned && !pruned->empty() ? pruned : nullptr));
  }
  std::size_t edgeCount = 0;
  for (const ChainEdges& e : edges) edgeCount += e.edges.size();
  std::vector<EdgePair> pairs;
  if (g_vessaReferenceScans || edgeCount <= kFewEdges) {
    PairsByBoxes(chainBoxes, edges, withSelf, 100.0 * W, pairs);
    if (pruned && !pruned->empty()) {
      pairs.erase(std::remove_if(pairs.begin(), pairs.end(),
                                 [&](const EdgePair& p) { return Pruned(edges, p) && !CornerPair(edges, wraps, p); }),
                  pairs.end());
    }
  } else {
    PairsByTree(chainBoxes, edges, withSelf, 100.0 * W, pairs);
    if (pruned && !pruned->empty()) {
      PrunedCornerPairs(chainBoxes, edges, withSelf, wraps, 100.0 * W, pairs);
      std::sort(pairs.begin(), pairs.end());
    }
  }
  int total = 0;
  for (const EdgePair& p : pairs) {
    const auto ui = static_cast<std::size_t>(p.i), uj = static_cast<std::size_t>(p.j);
    VessaChain* a = list[ui];
    VessaChain* c = list[uj];
    const bool adjacent = uj == ui + 1;
    const bool wrapping = wraps && p.i == 0 && uj == count - 1;
    VessaEdge* edgeE = edges[ui].edges[static_cast<std::size_t>(p.ei)];
    VessaEdge* edgeF = edges[uj].edges[static_cast<std::size_t>(p.fi)];
    if (!edgeE->curve || !edgeF->curve) continue;
    PairContext ctx;
    ctx.h1 = adjacent && edgeE == VessaChainLastEdge(a) && edgeF == VessaChainFirstEdge(c);
    ctx.h2 = wrapping && edgeE == VessaChainFirstEdge(a) && edgeF == VessaChainLastEdge(c);
    ctx.k = (ctx.h1 && edgeE->corner == kVessaCornerConcave) || (ctx.h2 && edgeF->corner == kVessaCornerConcave);
    const int n = RecordPair(edgeE, edgeF, edges[ui].facts[static_cast<std::size_t>(p.ei)],
                             edges[uj].facts[static_cast<std::size_t>(p.fi)], ctx);
    if (n < 0) return -1;
    total += n;
  }
  return total;
}
