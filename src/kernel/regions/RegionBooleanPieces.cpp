// Cutting both regions into pieces at their mutual crossings, and sorting each piece into inside,
// outside or on the other region's boundary (running the same or the opposite way). A piece between
// two consecutive crossings lies wholly on one side, so one sample point decides it.
#include <algorithm>
#include <vector>

#include "kernel/Box.h"
#include "kernel/List.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/evaluation/HitTest.h"
#include "kernel/indexes/CurveTree.h"
#include "kernel/intersections/Intersect.h"
#include "kernel/regions/Classify.h"
#include "kernel/regions/ClassifyIndex.h"
#include "kernel/regions/RegionBooleanInternal.h"
#include "kernel/splines/Spline.h"

namespace vessa_boolean {

namespace {

// Off-centre, so that the sample of a piece running exactly half-way between two features (a
// symmetric arc, the middle of a shared side) does not land on them.
constexpr double kSampleFraction = 0.3275471;

struct EdgeCuts {
  VessaEdge* edge;
  std::vector<double> cuts;
};

Piece* PieceOf(const VessaListNode* n) { return static_cast<Piece*>(VessaListData(n)); }

std::vector<EdgeCuts> EdgesOf(const VessaChainSet* region) {
  std::vector<EdgeCuts> edges;
  for (VessaListNode* c = VessaListFirst(region->chains); c; c = VessaListNext(c))
    for (VessaListNode* n = VessaListFirst(static_cast<VessaChain*>(VessaListData(c))->edges); n; n = VessaListNext(n))
      edges.push_back(EdgeCuts{static_cast<VessaEdge*>(VessaListData(n)), {}});
  return edges;
}

VessaParam At(const VessaCurve* c, double t) {
  VessaParam p{t, 0};
  VessaCurveParamSegment(c, p);
  return p;
}

bool AppendPiece(VessaEdge* origin, VessaCurve* curve, double b, VessaList* list, bool apart) {
  if (!curve) return true;
  if (!apart && !(VessaCurveLength(curve) > 10.0 * b)) {
    VessaCurveFree(curve);
    return true;
  }
  auto* piece = static_cast<Piece*>(VessaAlloc(sizeof(Piece)));
  if (!piece || !VessaListAppend(list, piece)) {
    VessaFree(piece);
    VessaCurveFree(curve);
    return false;
  }
  *piece = Piece{origin, curve, curve};
  return true;
}

// Cut positions not more than 10 x B along the curve after the previous kept one are merged into
// it (and the last one into the curve's end): such a stretch is no piece. Longer stretches are
// kept even when they are shorter than W: where two crossings lie that close, dropping the stretch
// between them would leave a gap that the rebuilding, joining ends within 10 x B, cannot close.
bool MakePieces(const EdgeCuts& e, double b, VessaList* list, bool apart) {
  const VessaCurve* c = e.edge->curve;
  const double shortest = 10.0 * b;
  std::vector<double> cuts = e.cuts;
  std::sort(cuts.begin(), cuts.end());
  std::vector<VessaParam> kept{c->start};
  for (double t : cuts) {
    if (!(t > kept.back().t) || !(t < c->end.t)) continue;
    const VessaParam p = At(c, t);
    if (apart || VessaCurveLengthBetween(c, &kept.back(), &p) > shortest) kept.push_back(p);
  }
  if (!apart && kept.size() > 1 && !(VessaCurveLengthBetween(c, &kept.back(), &c->end) > shortest)) kept.pop_back();
  kept.push_back(c->end);
  for (std::size_t i = 0; i + 1 < kept.size(); ++i) {
    VessaCurve* piece = VessaCurveClone(c);
    if (!piece) return false;
    VessaCurveSetRange(piece, &kept[i], &kept[i + 1]);
    if (!AppendPiece(e.edge, piece, b, list, apart)) return false;
  }
  return true;
}

bool SamplePoint(const VessaCurve* c, VessaPoint& q) {
  VessaParam p = At(c, c->start.t + kSampleFraction * (c->end.t - c->start.t));
  return VessaCurvePointAt(c, p, q);
}

void Move(VessaList* from, VessaListNode* node, VessaList* to) {
  void* data = VessaListData(node);
  VessaListRemoveNode(from, node);
  VessaListAppend(to, data);
}

// The other region's unclassified piece nearest to the piece's middle decides the direction.
void MatchOnBoundary(Split& self, VessaListNode* node, Split& other, double b) {
  Piece* piece = PieceOf(node);
  VessaPoint mid, tangent;
  if (!VessaCurveMidPointTangent(piece->curve, piece->origin->direction, mid, tangent)) return;
  VessaListNode* best = nullptr;
  double bestDistance = 0.0;
  VessaParam bestAt{};
  for (VessaListNode* m = VessaListFirst(other.lists[kUnclassified]); m; m = VessaListNext(m)) {
    VessaParam at{};
    double d = 0.0;
    if (!VessaCurveHitTest(PieceOf(m)->curve, mid, 200.0 * b, &at, &d)) continue;
    if (!best || d < bestDistance) {
      best = m;
      bestDistance = d;
      bestAt = at;
    }
  }
  if (!best) return;
  const Piece* match = PieceOf(best);
  VessaPoint other_tangent;
  if (!VessaCurveTangentAt(match->curve, bestAt, other_tangent)) return;
  const double dot = VessaVectorDot(tangent, other_tangent) * match->origin->direction;
  const int list = dot > 0.0 ? kSameDirection : kOppositeDirection;
  Move(other.lists[kUnclassified], best, other.lists[list]);
  Move(self.lists[kUnclassified], node, self.lists[list]);
}

}  // namespace

bool CutEdge(VessaEdge* edge, std::vector<double> cuts, double baseTolerance, VessaList* pieces, bool apart) {
  return MakePieces(EdgeCuts{edge, std::move(cuts)}, baseTolerance, pieces, apart);
}

bool PieceSamplePoint(const VessaCurve* piece, VessaPoint& q) { return SamplePoint(piece, q); }

bool CutRegions(Split& a, Split& b, double baseTolerance) {
  std::vector<EdgeCuts> ea = EdgesOf(a.region), eb = EdgesOf(b.region);
  const double w = g_vessaWorkingTolerance;
  // b's edges in loop order; pairs the tree tells lie further apart than 2 W give no record.
  std::vector<const VessaCurve*> curves;
  for (const EdgeCuts& y : eb) curves.push_back(y.edge->curve);
  const VessaCurveTree index(std::move(curves));
  std::vector<int> near;
  VessaList* records = VessaListNew();
  if (!records) return false;
  for (EdgeCuts& x : ea) {
    // The edges of b whose boxes come within W, in b's order.
    index.Query(x.edge->curve, w, near);
    for (int k : near) {
      EdgeCuts& y = eb[static_cast<std::size_t>(k)];
      // One intersection serves both edges, so both are cut at the same crossings.
      VessaCurveIntersect(x.edge->curve, y.edge->curve, records);
      for (VessaListNode* n = VessaListFirst(records); n; n = VessaListNext(n)) {
        const auto* r = static_cast<const VessaIntersection*>(VessaListData(n));
        x.cuts.push_back(r->param1.t);
        y.cuts.push_back(r->param2.t);
      }
      VessaListFreeAll(records, VessaFree);
      records = VessaListNew();
      if (!records) return false;
    }
  }
  VessaListFree(records);
  for (const EdgeCuts& x : ea)
    if (!MakePieces(x, baseTolerance, a.lists[kUnclassified], false)) return false;
  for (const EdgeCuts& y : eb)
    if (!MakePieces(y, baseTolerance, b.lists[kUnclassified], false)) return false;
  return true;
}

bool ClassifyPieces(Split& self, Split& other, double b) {
  VessaList* boundary = VessaListNew();
  if (!boundary) return false;
  for (VessaList* list : other.lists)
    for (VessaListNode* n = VessaListFirst(list); n; n = VessaListNext(n))
      if (!VessaListAppend(boundary, PieceOf(n)->curve)) {
        VessaListFree(boundary);
        return false;
      }
  // The boundary's curves stay put while pieces move between lists: one ray index serves all.
  const VessaRayIndex rays(boundary);
  VessaList* pending = self.lists[kUnclassified];
  for (VessaListNode* n = VessaListFirst(pending); n;) {
    VessaListNode* next = VessaListNext(n);
    VessaPoint q;
    if (SamplePoint(PieceOf(n)->curve, q)) {
      switch (rays.ClassifyPoint(q)) {
        case kVessaSideLeft:
          Move(pending, n, self.lists[kInside]);
          break;
        case kVessaSideRight:
          Move(pending, n, self.lists[kOutside]);
          break;
        case kVessaSideOn:
          MatchOnBoundary(self, n, other, b);
          break;
        default:  // undecided: the piece stays out of the result
          break;
      }
    }
    n = next;
  }
  VessaListFree(boundary);
  return true;
}

}  // namespace vessa_boolean
