// The kept stretches of a classified crossing graph and their assembly into chains, and the two
// cleanup entry points (single profile and region) that run find, dedupe, classify, keep and
// assemble in that order.
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/chains/ChainTidy.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/offsets/OffsetCleanupInternal.h"
#include "kernel/regions/Classify.h"
#include "kernel/splines/Spline.h"

using namespace vessa_cleanup;

namespace {

// Tests whether the run from record s to the next record r survives, given the two flag words. In
// single mode, s = 0x12 (before invalid, after valid) and r = 0xC (before valid, after invalid)
// match 0x10 with 0x4, so the run is kept. In region mode the same pair fails, because 0x8 is not
// set in s. The literals are the kVessaCross flags, so changing a flag's value means changing them
// here too.
bool Kept(std::uint32_t s, std::uint32_t r, bool regionMode) {
  if (regionMode) return ((s & 0x8) && (r & 0x2)) || ((s & 0x2) && (r & 0x100)) || ((s & 0x80) && (r & (0x100 | 0x8)));
  return ((s & 0x10) && (r & (0x4 | 0x20 | 0x80))) || ((s & (0x40 | 0x100)) && (r & 0x4)) || ((s & 0x20) && (r & 0x40));
}

bool PointAt(const VessaEdge* e, double t, VessaPoint& out) {
  VessaParam p{t, 0};
  VessaCurveParamSegment(e->curve, p);
  return VessaCurvePointAt(e->curve, p, out);
}

// The bounds are sorted first because on an edge run against its curve the later place has the
// smaller parameter.
double PartLength(const VessaEdge* e, double a, double b) {
  VessaParam from{std::fmin(a, b), 0}, to{std::fmax(a, b), 0};
  VessaCurveParamSegment(e->curve, from);
  VessaCurveParamSegment(e->curve, to);
  return VessaCurveLengthBetween(e->curve, &from, &to);
}

// Middle of a stretch: on one edge the mean parameter, else the middle of its longer end part.
bool StretchMiddle(const VessaStretch& s, VessaPoint& out) {
  // Parameters 0.2 and 0.6 on one edge give 0.4. Over several edges only the two end parts are
  // compared, and edges between them are ignored, so the result is a point on the stretch rather
  // than its half-length point.
  if (s.firstEdge == s.lastEdge) return PointAt(s.firstEdge, 0.5 * (s.firstPosition.t + s.lastPosition.t), out);
  const double a = s.firstPosition.t, ae = EdgeEndParam(s.firstEdge);
  const double b = s.lastPosition.t, bs = EdgeStartParam(s.lastEdge);
  if (PartLength(s.firstEdge, a, ae) >= PartLength(s.lastEdge, bs, b)) return PointAt(s.firstEdge, 0.5 * (a + ae), out);
  return PointAt(s.lastEdge, 0.5 * (bs + b), out);
}

// The own chain is skipped because p lies on it, which would make its classification meaningless
// here.
bool InsideClockwiseChain(const VessaList* chains, const VessaChain* own, const VessaPoint& p) {
  for (VessaListNode* n = VessaListFirst(chains); n; n = VessaListNext(n)) {
    const VessaChain* c = ChainOf(n);
    if (c == own || VessaChainOrientation(c) != 1) continue;
    if (VessaChainClassifyPoint(c, p) == 1) return true;
  }
  return false;
}

}  // namespace

namespace vessa_cleanup {

// Tests each pair of neighbouring records, so the lists must already be sorted and classified. A
// chain with fewer than two records gives nothing. On false, out still holds the stretches
// collected so far, and the caller frees them.
bool CollectStretches(const VessaList* chains, bool regionMode, VessaList* out) {
  const double B = g_vessaBaseTolerance;
  for (VessaListNode* c = VessaListFirst(chains); c; c = VessaListNext(c)) {
    VessaChain* chain = ChainOf(c);
    for (VessaListNode* n = VessaListFirst(chain->crossings); n && n->next; n = n->next) {
      const VessaCrossing* s = Rec(n);
      const VessaCrossing* r = Rec(n->next);
      // Two records at practically one place on an edge bound no length, whatever their flags say.
      if (s->edge == r->edge && std::fabs(s->position.t - r->position.t) <= B) continue;
      if (!Kept(s->flags, r->flags, regionMode)) continue;
      VessaStretch stretch{s->edge, s->position, r->edge, r->position, s->point, r->point};
      if (regionMode) {
        VessaPoint middle;
        // When the middle cannot be evaluated, the stretch is kept.
        if (StretchMiddle(stretch, middle) && InsideClockwiseChain(chains, chain, middle)) continue;
      }
      auto* kept = static_cast<VessaStretch*>(VessaAlloc(sizeof(VessaStretch)));
      if (!kept) return false;
      *kept = stretch;
      if (!VessaListAppend(out, kept)) {
        VessaFree(kept);
        return false;
      }
    }
  }
  return true;
}

}  // namespace vessa_cleanup

bool VessaStretchCopy(const VessaStretch& s, VessaList* edges) {
  if (!s.firstEdge || !s.lastEdge || !edges) return false;
  // On one edge with the end before the start, the stretch runs once round a closed chain.
  const bool wrapsOnOne =
      s.firstEdge == s.lastEdge && (s.lastPosition.t - s.firstPosition.t) * s.firstEdge->direction < 0.0;
  // The chain's list is walked node by node from the first edge's node: finding each next edge
  // from the edge alone searches the list from its head, which on a long chain made the copy
  // quadratic.
  const VessaChain* chain = s.firstEdge->chain;
  // The edge must still be in its chain's list. The walk needs its node, and without one the copy
  // fails.
  VessaListNode* node = chain ? VessaListFind(chain->edges, s.firstEdge) : nullptr;
  if (!node) return false;
  const VessaEdge* e = s.firstEdge;
  bool first = true;
  // One step more than the edge count lets a stretch that wraps on one edge visit that edge twice:
  // with 4 edges, 5 steps.
  for (int guard = VessaListCount(chain->edges) + 1; e && guard > 0; --guard) {
    // With direction 1, a start at 0.7 and an end at 0.2 wrap. The first visit then copies from
    // 0.7 to the edge's end, and only the second visit stops at 0.2.
    const bool last = e == s.lastEdge && !(first && wrapsOnOne);
    VessaEdge* copy = VessaEdgeCopyTrimmed(e, first ? &s.firstPosition : nullptr, last ? &s.lastPosition : nullptr);
    if (copy) {
      copy->chain = nullptr;
      if (!VessaListAppend(edges, copy)) {
        VessaEdgeFree(copy);
        return false;
      }
    }
    if (last) break;
    first = false;
    // On an open chain the walk ends after the last edge, and the copy still counts as successful.
    node = node->next ? node->next : (chain->closed ? VessaListFirst(chain->edges) : nullptr);
    e = node ? static_cast<const VessaEdge*>(VessaListData(node)) : nullptr;
  }
  return true;
}

namespace {

// The stretches' start points filed in square cells as wide as the joining reach, so that the
// stretch that continues a chain is looked for among the few starting near its end. The answer is
// the one a scan of the remaining stretches in their order gives: the first starting within
// `near` of the end, else the nearest within `reach` (the first of equals).
class StretchStarts {
 public:
  // One start that cannot be filed turns the whole index off, and Next then scans every item. The
  // vector is held by reference, so it must outlive this object and keep its order.
  StretchStarts(const std::vector<VessaStretch*>& items, double reach) : items_(items), cell_(reach) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      std::int64_t x = 0, y = 0;
      if (!Cell(items[i]->firstPoint, x, y)) {
        scan_ = true;
        return;
      }
      cells_[Key(x, y)].push_back(static_cast<int>(i));
    }
  }

  // Returns an index into the items, or -1. With gaps of 0.08 W at item 7 and 0.02 W at item 9,
  // both inside a near of 0.1 W, item 7 wins by order. Outside near, the smaller gap wins. reach
  // must not exceed the cell width, or the block of nine cells could miss a start.
  int Next(const VessaPoint& end, double near, double reach) const {
    int first = -1, best = -1;
    double bestGap = 0.0;
    auto consider = [&](int i) {
      // Cells are not updated when a stretch is taken. The caller sets its item to null, and that
      // is seen here.
      if (!items_[static_cast<std::size_t>(i)]) return;
      const double g = VessaPointDistance(items_[static_cast<std::size_t>(i)]->firstPoint, end);
      if (g <= near && (first < 0 || i < first)) first = i;
      // Equal gaps are settled by index, so the order in which cells are visited does not affect
      // the answer.
      if (g <= reach && (best < 0 || g < bestGap || (g == bestGap && i < best))) {
        best = i;
        bestGap = g;
      }
    };
    std::int64_t x = 0, y = 0;
    if (scan_ || !Cell(end, x, y)) {
      for (std::size_t i = 0; i < items_.size(); ++i) consider(static_cast<int>(i));
    } else {
      for (std::int64_t dy = -1; dy <= 1; ++dy) {
        for (std::int64_t dx = -1; dx <= 1; ++dx) {
          const auto it = cells_.find(Key(x + dx, y + dy));
          if (it != cells_.end())
            for (int i : it->second) consider(i);
        }
      }
    }
    return first >= 0 ? first : best;
  }

 private:
  // Cells far beyond any drawing: their indices still fit the key exactly.
  static constexpr double kFarthestCell = 1e9;

  // floor keeps cells equally wide across zero: -0.5 goes to cell -1, where a plain cast would put
  // it in cell 0 with 0.5. The negated comparisons also turn away NaN, and the bound keeps the
  // casts within range.
  bool Cell(const VessaPoint& p, std::int64_t& x, std::int64_t& y) const {
    const double cx = std::floor(p.x / cell_), cy = std::floor(p.y / cell_);
    if (!(cell_ > 0.0) || !(std::fabs(cx) < kFarthestCell) || !(std::fabs(cy) < kFarthestCell)) return false;
    x = static_cast<std::int64_t>(cx);
    y = static_cast<std::int64_t>(cy);
    return true;
  }
  // Neighbour lookups take y to at most 1e9 either way, a span narrower than the multiplier, so
  // different cells get different keys: (1, -1) gives 4000000000 and (0, 1) gives 1. The largest
  // key, about 4e18, still fits 64 bits.
  static std::int64_t Key(std::int64_t x, std::int64_t y) { return x * 4000000001LL + y; }

  const std::vector<VessaStretch*>& items_;  // null once taken
  double cell_;
  bool scan_ = false;
  std::unordered_map<std::int64_t, std::vector<int>> cells_;
};

}  // namespace

// Grows one chain at a time: takes the first stretch left, copies its edges, then keeps adding the
// stretch that starts nearest its end until the chain closes or nothing continues it. The stretch
// list is consumed on failure too.
bool VessaStretchesAssemble(VessaList* stretches, VessaList* out) {
  const double W = g_vessaWorkingTolerance;
  VessaList* built = VessaListNew();
  if (!built || !out) {
    VessaListFree(built);
    VessaListFreeAll(stretches, VessaFree);
    return false;
  }
  std::vector<VessaStretch*> items;
  for (VessaListNode* n = VessaListFirst(stretches); n; n = VessaListNext(n))
    items.push_back(static_cast<VessaStretch*>(VessaListData(n)));
  VessaListFree(stretches);  // the records live on in items
  // The cell width is the same 100 W that is passed to Next as reach below; the two must change
  // together.
  const StretchStarts starts(items, 100.0 * W);
  auto take = [&](std::size_t i) {
    VessaStretch* s = items[i];
    items[i] = nullptr;
    return s;
  };
  // remaining counts the items not yet null, so while it is above zero the search from firstLeft
  // finds one. firstLeft only moves forward.
  std::size_t remaining = items.size(), firstLeft = 0;
  bool ok = true;
  while (ok && remaining > 0) {
    while (!items[firstLeft]) ++firstLeft;
    VessaStretch* first = take(firstLeft);
    --remaining;
    VessaList* edges = VessaListNew();
    const VessaPoint start = first->firstPoint;
    VessaPoint end = first->lastPoint;
    ok = edges && VessaStretchCopy(*first, edges);
    VessaFree(first);
    bool closed = false;
    for (std::size_t guard = remaining + 1; ok && guard > 0; --guard) {
      // Closing is tested before a continuation is sought, so a finished loop does not run on into
      // another stretch starting at the same corner. The edge count keeps a stretch whose pieces
      // were all dropped from closing on itself.
      if (VessaListCount(edges) > 0 && VessaPointDistance(end, start) <= 100.0 * W) {
        closed = true;
        break;
      }
      const int next = starts.Next(end, 0.1 * W, 100.0 * W);
      if (next < 0) break;
      VessaStretch* s = take(static_cast<std::size_t>(next));
      --remaining;
      end = s->lastPoint;
      ok = VessaStretchCopy(*s, edges);
      VessaFree(s);
    }
    if (!ok) {
      VessaListFreeAll(edges, VessaEdgeFreeData);
      break;
    }
    // Every piece was too short to copy, so there is no chain to build, and this is not a failure.
    if (VessaListCount(edges) == 0) {
      VessaListFree(edges);
      continue;
    }
    VessaChain* chain = VessaChainNew(nullptr, edges);
    if (!chain) {
      VessaListFreeAll(edges, VessaEdgeFreeData);
      ok = false;
      break;
    }
    if (closed) chain->closed = 1;
    // Only closed chains are measured; open ones stay whatever their size. The negated comparison
    // also drops a loop whose area is NaN.
    if (closed && !(std::fabs(VessaChainArea(chain)) > W)) {
      VessaChainFree(chain);
      continue;
    }
    if (!VessaListAppend(built, chain)) {
      VessaChainFree(chain);
      ok = false;
    }
  }
  // After a failure this frees the stretches not yet taken. After success every item is already
  // null.
  for (VessaStretch* s : items) {
    if (s) VessaFree(s);
  }
  if (!ok) {
    VessaListFreeAll(built, VessaChainFreeData);
    return false;
  }
  // out is touched only here, once everything has succeeded, which is what leaves it unchanged on
  // failure.
  VessaListConcat(out, built);
  VessaListFree(built);
  return true;
}

namespace {

// Open results whose ends meet smoothly become one chain.
void JoinOpenChains(VessaList* chains) {
  const double W = g_vessaWorkingTolerance;
  VessaListNode* n = VessaListFirst(chains);
  while (n && n->next) {
    VessaChain* a = ChainOf(n);
    VessaChain* b = ChainOf(n->next);
    VessaPoint ea, ta, sb, tb;
    // Only neighbours in the list are compared, the end of one with the start of the next. The
    // tangents are made unit length so that their cross product is the sine of the turn,
    // independent of curve speed.
    if (!a->closed && !b->closed && VessaChainEndPointTangent(a, ea, ta) && VessaChainStartPointTangent(b, sb, tb) &&
        VessaVectorNormalize(ta, ta) && VessaVectorNormalize(tb, tb) && VessaPointDistance(ea, sb) <= 1000.0 * W &&
        std::fabs(VessaVectorCross(ta, tb)) <= 1000.0 * W) {
      VessaChainJoin(a, b);
      VessaChainFree(b);
      VessaListRemoveNode(chains, n->next);
      // n stays put so that the lengthened chain is tried against its new neighbour: three smooth
      // pieces in a row become one.
      continue;
    }
    n = n->next;
  }
}

// Common ending of both modes, also run after a failed step (ok false) so that the crossing lists
// are emptied either way. Stretches copy positions and points out of the records, so the records
// can go before assembly, but the chains' edges must still exist.
VessaList* Finish(const VessaList* chains, bool regionMode, bool ok) {
  VessaList* stretches = ok ? VessaListNew() : nullptr;
  ok = stretches && CollectStretches(chains, regionMode, stretches);
  VessaCrossingsFreeAll(chains);
  VessaList* out = ok ? VessaListNew() : nullptr;
  if (!out || !VessaStretchesAssemble(stretches, out)) {
    // Assembly consumes the stretches even when it fails, so they are freed here only if it was
    // not reached.
    if (!out) VessaListFreeAll(stretches, VessaFree);
    VessaListFree(out);
    return nullptr;
  }
  return out;
}

}  // namespace

VessaList* VessaOffsetCleanup(const VessaChain* source, double d, const VessaOffsetOptions* /*options*/,
                              const VessaList* pieces) {
  if (!source || !pieces) return nullptr;
  VessaPrunedEdges pruned;
  // Pruning comes first because both the search and the classification take its set of edges.
  bool ok = PruneNearSource(source, d, pieces, pruned);
  ok = ok && VessaCrossingsFind(pieces, true, source->closed != 0, &pruned) >= 0;
  if (ok) {
    RemoveDuplicates(pieces, true);
    ok = ClassifySingle(pieces, source, d, pruned);
  }
  VessaList* out = Finish(pieces, false, ok);
  if (out) JoinOpenChains(out);
  return out;
}

VessaList* VessaRegionCleanup(const VessaList* chains) {
  if (!chains) return nullptr;
  // Chains are not crossed with themselves in this mode, only with one another.
  bool ok = VessaCrossingsFind(chains, false, false) >= 0;
  if (ok) {
    RemoveDuplicates(chains, false);
    ok = ClassifyRegion(chains);
  }
  return Finish(chains, true, ok);
}
