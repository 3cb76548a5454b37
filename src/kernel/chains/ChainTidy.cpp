// Tidying a chain once: merging a short line or arc into a collinear or concentric neighbour,
// dropping degenerate edges, repairing every joint, joining chains end to start and regrouping
// loose edges by nearest ends.
#include "kernel/chains/ChainTidy.h"

#include <cmath>
#include <vector>

#include "kernel/List.h"
#include "kernel/Point.h"
#include "kernel/ReferenceScans.h"
#include "kernel/Tolerance.h"
#include "kernel/chains/ChainPieces.h"
#include "kernel/chains/EndMatch.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Arc.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/splines/Spline.h"

namespace {

VessaEdge* EdgeOf(const VessaListNode* n) { return static_cast<VessaEdge*>(VessaListData(n)); }

// Tangent tests of a merge: 1 - cos below 1e-6 and |sin| below 0.01 degree (in radians).
constexpr double kMergeCosineGap = 1e-6;
constexpr double kMergeSine = 0.000174532925199433;

bool UnitTangent(VessaPoint& t) { return VessaVectorNormalize(t, t); }

}  // namespace

// ---- Merging and degenerate edges

bool VessaEdgesCanMerge(const VessaEdge* e, const VessaEdge* f, double x) {
  if (!e || !f || !e->curve || !f->curve || e->flags != f->flags) return false;
  const VessaCurve* ce = e->curve;
  const VessaCurve* cf = f->curve;
  // Only two lines or two arcs ever merge: the kinds are checked before the lengths, which are
  // integrals for splines.
  const bool arcs = ce->kind == kVessaArc && cf->kind == kVessaArc;
  if (!arcs && (ce->kind != kVessaLine || cf->kind != kVessaLine)) return false;
  if (!(VessaCurveLength(ce) <= x || VessaCurveLength(cf) <= x)) return false;
  if (arcs) {
    VessaPoint c1, c2;
    double r1, r2;
    if (!VessaCurveGetArcCentre(ce, c1) || !VessaCurveGetArcCentre(cf, c2) || !VessaCurveGetArcRadius(ce, r1) ||
        !VessaCurveGetArcRadius(cf, r2))
      return false;
    if (!(VessaPointDistance(c1, c2) < x) || !(std::fabs(r1 - r2) < x)) return false;
  }
  VessaPoint pe, te, pf, tf;
  if (!VessaEdgeEndPointTangent(e, pe, te) || !VessaEdgeStartPointTangent(f, pf, tf)) return false;
  if (!(VessaPointDistance(pe, pf) < x)) return false;
  if (!UnitTangent(te) || !UnitTangent(tf)) return false;
  return 1.0 - VessaVectorDot(te, tf) < kMergeCosineGap && std::fabs(VessaVectorCross(te, tf)) < kMergeSine;
}

void VessaEdgesMerge(VessaEdge* e, const VessaEdge* f) {
  if (!e || !f || !e->curve || !f->curve) return;
  VessaPoint start, end;
  if (!VessaEdgeStartPoint(e, start) || !VessaEdgeEndPoint(f, end)) return;
  VessaCurve* merged = nullptr;
  if (e->curve->kind == kVessaLine) {
    merged = VessaCurveNewLine(start, end);
  } else {
    const VessaCurve* longer = VessaCurveLength(e->curve) > VessaCurveLength(f->curve) ? e->curve : f->curve;
    VessaPoint middle;
    if (!VessaCurveMidPoint(longer, middle)) return;
    merged = VessaCurveNewArc3Points(start, middle, end);
  }
  if (!merged) return;
  VessaEdgeReplaceCurve(e, merged);
  e->direction = 1;
}

bool VessaEdgeIsDegenerate(VessaEdge* e, double t) {
  if (!e || !e->curve || !e->curve->geometry) return false;
  VessaCurve* c = e->curve;
  if (c->kind == kVessaLine) return VessaCurveLength(c) <= t;
  if (c->kind != kVessaArc) return false;
  VessaPoint p0, p1;
  if (!VessaCurveStartPoint(c, p0) || !VessaCurveEndPoint(c, p1)) return false;
  const double chord = VessaPointDistance(p0, p1);
  if (chord > t) return false;
  // Bulge of the used part (the range may run into the complementary arc).
  double sweep = 0.0;
  vessa_chain::ForEachCircularPiece(c, c->start.t, c->end.t, [&](const VessaArcGeom& g, double lo, double hi, double) {
    sweep += VessaBulgeToAngle(VessaSubArcBulge(g.bulge, lo, hi));
  });
  const double b = std::tan(sweep / 4.0);
  const double s = chord * b;
  const double w = g_vessaWorkingTolerance;
  if (s <= (1.0 - b * b) * w) return true;
  if (s > 2.0 * w) return false;
  // Too flat to keep as an arc, too long to drop: the edge becomes the straight chord of its
  // used part. The record is rebuilt on that chord so the range 0..1 still names the same ends.
  VessaArc* arc = VessaCurveArc(c);
  VessaArcSetFromBulge(p0, p1, 0.0, *arc);
  VessaParam s0{0.0, 0}, s1{1.0, 0};
  VessaCurveParamSegment(c, s0);
  VessaCurveParamSegment(c, s1);
  VessaCurveSetRange(c, &s0, &s1);
  return false;
}

void VessaEdgesMergePass(VessaList* edges, double t) {
  if (VessaListCount(edges) < 2) return;
  VessaListNode* node = VessaListFirst(edges);
  while (node && node->next) {
    VessaEdge* e = EdgeOf(node);
    VessaEdge* f = EdgeOf(node->next);
    if (VessaEdgesCanMerge(e, f, t)) {
      VessaEdgesMerge(e, f);
      VessaListRemoveNode(edges, node->next);
      VessaEdgeFree(f);
      continue;  // E meets its new successor
    }
    VessaListNode* next = node->next;
    if (VessaEdgeIsDegenerate(e, t)) {
      VessaListRemoveNode(edges, node);
      VessaEdgeFree(e);
    }
    node = next;
  }
}

// ---- Joints

double VessaEdgesCloseGap(VessaEdge* e1, VessaEdge* e2) {
  VessaPoint a, b;
  if (!VessaEdgeEndPoint(e1, a) || !VessaEdgeStartPoint(e2, b)) return 0.0;
  const double gap = VessaPointDistance(a, b);
  // Ends that already meet exactly are one common point: nothing to move.
  if (a.x == b.x && a.y == b.y) return gap;
  VessaCurvesRepairJoint(e1->curve, e1->direction, e2->curve, e2->direction);
  return gap;
}

namespace {

// Only a joint between lines and arcs is ever moved (VessaCurvesRepairJoint leaves every other
// kind alone): measuring the gap at any other joint serves only the largest gap reported.
bool Repairable(const VessaEdge* e, const VessaEdge* f) {
  auto lineOrArc = [](const VessaEdge* x) {
    return x->curve && x->curve->geometry && (x->curve->kind == kVessaLine || x->curve->kind == kVessaArc);
  };
  return lineOrArc(e) && lineOrArc(f);
}

// VessaEdgesTidy; without `measure` the joints that cannot move are passed over (the largest gap
// then covers the repaired joints only), which spares two evaluations at every spline joint.
double TidyEdges(VessaList* edges, double t, bool measure) {
  VessaEdgesMergePass(edges, t);
  double largest = 0.0;
  for (VessaListNode* n = VessaListFirst(edges); n && n->next; n = n->next) {
    if (measure || Repairable(EdgeOf(n), EdgeOf(n->next)))
      largest = std::fmax(largest, VessaEdgesCloseGap(EdgeOf(n), EdgeOf(n->next)));
  }
  if (VessaListCount(edges) > 1) {
    VessaEdge* last = EdgeOf(edges->last);
    VessaEdge* first = EdgeOf(edges->first);
    VessaPoint a, b;
    if ((measure || Repairable(last, first)) && VessaEdgeEndPoint(last, a) && VessaEdgeStartPoint(first, b) &&
        VessaPointDistance(a, b) <= t)
      largest = std::fmax(largest, VessaEdgesCloseGap(last, first));
  }
  return largest;
}

}  // namespace

double VessaEdgesTidy(VessaList* edges, double t) { return TidyEdges(edges, t, true); }

void VessaChainTidy(VessaChain* chain, double t) {
  if (!chain || (chain->flags & kVessaChainTidied)) return;
  TidyEdges(chain->edges, t, false);
  chain->flags |= kVessaChainTidied;
}

void VessaChainJoin(VessaChain* chain, VessaChain* other) {
  if (!chain || !other || chain == other) return;
  VessaEdge* last = VessaChainLastEdge(chain);
  VessaEdge* first = VessaChainFirstEdge(other);
  if (last && first) VessaEdgesCloseGap(last, first);
  for (VessaListNode* n = VessaListFirst(other->edges); n; n = VessaListNext(n)) EdgeOf(n)->chain = chain;
  VessaListConcat(chain->edges, other->edges);
  VessaChainUpdateExtents(chain);
  VessaChainUpdateClosed(chain);
}

// ---- Regrouping loose edges

namespace {

// Moves `edge` (found by the match `code`) into out, turned so that it continues the chain.
void Attach(VessaList* out, VessaEdge* edge, int code) {
  if (code == 11 || code == 0) edge->direction = -edge->direction;
  if (code >= 10) {
    VessaListAppend(out, edge);
  } else {
    VessaListAdd(out, edge, true);
  }
}

// Every step measures every loose edge: the reference the hashed regrouping reproduces.
void RegroupByScan(VessaList* edges, double tolerance, VessaList* out) {
  while (VessaListCount(edges) > 0) {
    VessaPoint s, e;
    if (!VessaEdgeStartPoint(EdgeOf(out->first), s) || !VessaEdgeEndPoint(EdgeOf(out->last), e)) break;
    VessaListNode* bestNode = nullptr;
    int bestCode = 0;
    double best = 0.0;
    for (VessaListNode* n = VessaListFirst(edges); n; n = VessaListNext(n)) {
      VessaPoint a, b;
      if (!VessaEdgeStartPoint(EdgeOf(n), a) || !VessaEdgeEndPoint(EdgeOf(n), b)) continue;
      const struct {
        int code;
        double d;
      } candidates[] = {{10, VessaPointDistance(e, a)},
                        {11, VessaPointDistance(e, b)},
                        {0, VessaPointDistance(s, a)},
                        {1, VessaPointDistance(s, b)}};
      for (const auto& c : candidates) {
        if (!bestNode || c.d < best) {
          bestNode = n;
          bestCode = c.code;
          best = c.d;
        }
      }
    }
    if (!bestNode || best > tolerance) return;
    VessaEdge* edge = EdgeOf(bestNode);
    VessaListRemoveNode(edges, bestNode);
    Attach(out, edge, bestCode);
  }
}

}  // namespace

VessaEdgeRegrouper::VessaEdgeRegrouper(VessaList* edges, double t)
    : edges_(edges), tolerance_(std::fmax(t, g_vessaWorkingTolerance)), ends_(tolerance_) {
  hashed_ = !g_vessaReferenceScans && VessaListCount(edges_) > VessaEndMatcher::kScanUpTo;
  for (VessaListNode* n = VessaListFirst(edges_); n && hashed_; n = VessaListNext(n)) {
    VessaPoint a{}, b{};
    if (VessaEdgeStartPoint(EdgeOf(n), a) && VessaEdgeEndPoint(EdgeOf(n), b))
      ends_.Add(static_cast<int>(nodes_.size()), a, b);
    nodes_.push_back(n);
    starts_.push_back(a);
    finishes_.push_back(b);
  }
  hashed_ = hashed_ && ends_.Usable();
  taken_.assign(nodes_.size(), 0);
}

void VessaEdgeRegrouper::Take(int item) {
  ends_.Remove(item);
  taken_[item] = 1;
  VessaListRemoveNode(edges_, nodes_[item]);
}

bool VessaEdgeRegrouper::Next(VessaList* out) {
  if (!edges_ || !out) return VessaListCount(edges_) == 0;
  VessaListNode* head = VessaListFirst(edges_);
  if (!head) return true;
  while (first_ < nodes_.size() && taken_[first_]) ++first_;
  // Edges leave the list only through here, so its head is the first edge not taken.
  hashed_ = hashed_ && first_ < nodes_.size() && nodes_[first_] == head;
  VessaEdge* start = EdgeOf(head);
  if (hashed_) {
    Take(static_cast<int>(first_));
  } else {
    VessaListRemoveNode(edges_, head);
  }
  VessaListAppend(out, start);
  if (!hashed_) {
    RegroupByScan(edges_, tolerance_, out);
    return VessaListCount(edges_) == 0;
  }
  // The chain's ends, kept from the ends hashed (the very values the edges' ends evaluate to):
  // a start without ends attaches nothing, as in the scan.
  VessaPoint s, e;
  if (!VessaEdgeStartPoint(start, s) || !VessaEdgeEndPoint(start, e)) return VessaListCount(edges_) == 0;
  while (VessaListCount(edges_) > 0) {
    int item = 0, code = 0;
    if (!ends_.Best(s, e, item, code)) break;
    VessaEdge* edge = EdgeOf(nodes_[item]);
    Take(item);
    Attach(out, edge, code);
    const VessaPoint &a = starts_[item], &b = finishes_[item];
    if (code == 10) e = b;
    if (code == 11) e = a;
    if (code == 0) s = b;
    if (code == 1) s = a;
  }
  return VessaListCount(edges_) == 0;
}

bool VessaEdgesRegroup(VessaList* edges, double t, VessaList* out) { return VessaEdgeRegrouper(edges, t).Next(out); }
