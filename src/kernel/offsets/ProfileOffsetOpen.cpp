// Trimming the offset of an open profile. The raw offset of an open profile holds one side and the
// end caps only, so the crossing graph never sees where a stretch enters the band of width |d|
// about some other part of the source from the side the raw offset does not hold (a hook, a tight
// bend near an end). Those entries are crossings with the other side's offsets and with circles of
// radius |d| about the source's vertices: each result is cut there, and the pieces lying closer
// than |d| to the source are dropped.
#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/Box.h"
#include "kernel/List.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/indexes/BoxIndex.h"
#include "kernel/intersections/Intersect.h"
#include "kernel/offsets/CurveOffset.h"
#include "kernel/offsets/OffsetCleanup.h"
#include "kernel/offsets/ProfileOffset.h"
#include "kernel/splines/Spline.h"

namespace {

VessaEdge* EdgeOf(const VessaListNode* n) { return static_cast<VessaEdge*>(VessaListData(n)); }

// The curves a stretch of the offset crosses where it enters or leaves the band and the raw
// offset does not hold: the offsets of every source edge on the side away from the result, and
// circles of radius |d| about the joints that are convex on that side (the raw offset rounds the
// convex joints of its own side, and its end caps close the band at both ends).
class Guards {
 public:
  Guards(const VessaChain* source, double d) : index_(Collect(source, d)) {}
  ~Guards() {
    for (VessaCurve* c : curves_) VessaCurveFree(c);
  }
  Guards(const Guards&) = delete;
  Guards& operator=(const Guards&) = delete;

  // Curve parameters strictly inside the curve's range where it crosses a guard, ascending.
  std::vector<double> Cuts(const VessaCurve* c) const {
    std::vector<double> cuts;
    index_.Query(c->extents, g_vessaWorkingTolerance, near_);
    const double lo = std::fmin(c->start.t, c->end.t), hi = std::fmax(c->start.t, c->end.t);
    const double inside = 10.0 * g_vessaBaseTolerance;
    for (int k : near_) {
      VessaList* records = VessaListNew();
      if (!records) continue;
      VessaCurveIntersect(c, curves_[static_cast<std::size_t>(k)], records);
      for (VessaListNode* n = VessaListFirst(records); n; n = VessaListNext(n)) {
        const auto* r = static_cast<const VessaIntersection*>(VessaListData(n));
        // A common stretch (a rounding arc lies on a vertex circle) is no entry into the band.
        if (r->multiplicity < 0) continue;
        if (r->param1.t > lo + inside && r->param1.t < hi - inside) cuts.push_back(r->param1.t);
      }
      VessaListFreeAll(records, VessaFree);
    }
    std::sort(cuts.begin(), cuts.end());
    return cuts;
  }

 private:
  std::vector<VessaBox> Collect(const VessaChain* source, double d) {
    VessaList* list = VessaListNew();
    for (VessaListNode* n = VessaListFirst(source->edges); n && list; n = VessaListNext(n)) {
      const VessaEdge* e = EdgeOf(n);
      VessaCurveOffsetToList(e->curve, e->direction < 0 ? d : -d, list);
      if (!n->next) continue;
      // Positive d offsets to the right: a joint turning right is convex on the left.
      VessaPoint p, t1, t2;
      if (!VessaEdgeEndPointTangent(e, p, t1) || !VessaEdgeStartTangent(EdgeOf(n->next), t2) ||
          !VessaVectorNormalize(t1, t1) || !VessaVectorNormalize(t2, t2))
        continue;
      if (VessaVectorCross(t1, t2) * d < 0.0) VessaListAppend(list, VessaCurveNewCircle(p, std::fabs(d)));
    }
    std::vector<VessaBox> boxes;
    for (VessaListNode* n = VessaListFirst(list); n; n = VessaListNext(n)) {
      auto* c = static_cast<VessaCurve*>(VessaListData(n));
      if (!c) continue;
      curves_.push_back(c);
      boxes.push_back(c->extents);
    }
    VessaListFree(list);
    return boxes;
  }

  std::vector<VessaCurve*> curves_;
  VessaBoxIndex index_;
  mutable std::vector<int> near_;
};

// A copy of the edge over curve parameters a <= b, null when it cannot be made.
VessaEdge* PieceOf(const VessaEdge* e, double a, double b) {
  VessaCurve* c = VessaCurveClone(e->curve);
  if (!c) return nullptr;
  VessaParam from{a, e->curve->start.segment}, to{b, e->curve->start.segment};
  VessaCurveParamSegment(c, from);
  VessaCurveParamSegment(c, to);
  VessaCurveSetRange(c, &from, &to);
  VessaEdge* piece = VessaEdgeNew(nullptr, c, e->direction);
  if (!piece) {
    VessaCurveFree(c);
    return nullptr;
  }
  piece->flags = e->flags;
  piece->origin = e->origin;
  piece->corner = e->corner;
  return piece;
}

bool PieceValid(const VessaNearestIndex& source, double d, const VessaEdge* piece) {
  VessaPoint middle;
  return !VessaEdgeMidPoint(piece, middle) || VessaOffsetPointValidNear(source, d, middle);
}

// Appends the run of kept pieces as a new chain to out (or frees them when out cannot take it).
void Flush(std::vector<VessaEdge*>& run, VessaList* out) {
  if (run.empty()) return;
  VessaList* edges = VessaListNew();
  for (VessaEdge* e : run) {
    if (edges) VessaListAppend(edges, e);
  }
  VessaChain* chain = edges ? VessaChainNew(nullptr, edges) : nullptr;
  if (chain) {
    for (VessaEdge* e : run) e->chain = chain;
    VessaChainUpdateExtents(chain);
  }
  if (!chain || !VessaListAppend(out, chain)) {
    if (chain) {
      VessaChainFree(chain);
    } else {
      VessaListFree(edges);
      for (VessaEdge* e : run) VessaEdgeFree(e);
    }
  }
  run.clear();
}

}  // namespace

void VessaOffsetTrimOpen(const VessaChain* source, double d, const VessaNearestIndex& index, VessaChain* chain,
                         VessaList* out) {
  const Guards guards(source, d);
  std::vector<std::vector<double>> cuts;
  bool any = false;
  for (VessaListNode* n = VessaListFirst(chain->edges); n; n = VessaListNext(n)) {
    cuts.push_back(guards.Cuts(EdgeOf(n)->curve));
    any = any || !cuts.back().empty();
  }
  if (!any) {
    VessaListAppend(out, chain);
    return;
  }
  std::vector<VessaEdge*> run;
  std::size_t i = 0;
  for (VessaListNode* n = VessaListFirst(chain->edges); n; n = VessaListNext(n), ++i) {
    const VessaEdge* e = EdgeOf(n);
    std::vector<double> at = cuts[i];
    at.insert(at.begin(), std::fmin(e->curve->start.t, e->curve->end.t));
    at.push_back(std::fmax(e->curve->start.t, e->curve->end.t));
    // Pieces in the order the edge runs.
    std::vector<std::pair<double, double>> spans;
    for (std::size_t k = 0; k + 1 < at.size(); ++k) spans.emplace_back(at[k], at[k + 1]);
    if (e->direction < 0) std::reverse(spans.begin(), spans.end());
    for (const auto& [a, b] : spans) {
      VessaEdge* piece = PieceOf(e, a, b);
      if (piece && PieceValid(index, d, piece)) {
        run.push_back(piece);
        continue;
      }
      if (piece) VessaEdgeFree(piece);
      Flush(run, out);
    }
  }
  Flush(run, out);
  VessaChainFree(chain);
}
