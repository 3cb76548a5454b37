// Judging the sides of crossing records: the distance test of an offset point against its source,
// the sample points beside a record, the removal of repeated records, and the classification of
// both sides of every record in single-profile and region mode, with the records at chain ends.
#include <cmath>

#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/indexes/NearestIndex.h"
#include "kernel/offsets/OffsetCleanupInternal.h"
#include "kernel/regions/Classify.h"
#include "kernel/splines/Spline.h"

using namespace vessa_cleanup;

namespace {

// The distance test once the nearest point y of the source (on foot) is known.
bool ValidAt(bool found, VessaChainPosition foot, const VessaPoint& y, double d, const VessaPoint& q) {
  const double W = g_vessaWorkingTolerance, B = g_vessaBaseTolerance;
  if (!found || !foot.edge) return true;
  VessaPoint t;
  if (VessaEdgeTangentAt(foot.edge, foot.param, t) && VessaVectorNormalize(t, t)) {
    const VessaPoint expected{y.x + d * t.y, y.y - d * t.x};
    if (std::fabs(q.x - expected.x) <= W && std::fabs(q.y - expected.y) <= W) return true;
  }
  const VessaCurve* c = foot.edge->curve;
  if (std::fabs(foot.param.t - c->start.t) > W && std::fabs(foot.param.t - c->end.t) > W) return false;
  // At a corner of the source every point at |d| from it is valid (the rounding arc).
  return std::fabs(VessaPointDistance(q, y) - std::fabs(d)) <= B;
}

}  // namespace

bool VessaOffsetPointValidNear(const VessaNearestIndex& source, double d, const VessaPoint& q) {
  // A point clearly nearer to the source than |d| is no offset point. The nearest point the rule
  // picks lies within the index's band of the nearest distance, and two working tolerances more
  // keep its test (within W of the expected point, or |d| at a corner) from passing: asking for
  // any nearer point gives the same answer and mostly stops at the first edge measured.
  const double clear = std::fabs(d) - (VessaNearestIndex::kDefaultBand + 2.0) * g_vessaWorkingTolerance;
  if (source.AnyNearer(q, clear)) return false;
  VessaChainPosition foot{};
  VessaPoint y{};
  const bool found = source.NearestPoint(q, true, &foot, y);
  return ValidAt(found, foot, y, d, q);
}

bool VessaOffsetPointValid(const VessaChain* source, double d, const VessaPoint& q) {
  VessaChainPosition foot{};
  VessaPoint y{};
  const bool found = VessaChainNearestPoint(source, q, true, &foot, y);
  return ValidAt(found, foot, y, d, q);
}

namespace {

bool PointAtParam(const VessaEdge* e, double t, VessaPoint& out) {
  VessaParam p{t, 0};
  VessaCurveParamSegment(e->curve, p);
  return VessaCurvePointAt(e->curve, p, out);
}

bool MidPoint(const VessaEdge* e, VessaPoint& out) { return e && VessaEdgeMidPoint(e, out); }

// r lies before s on the same edge (along the edge).
bool Earlier(const VessaCrossing* r, const VessaCrossing* s) {
  return (r->position.t - s->position.t) * r->edge->direction < 0.0;
}

// The neighbour of r (towards the chain's start when back) at another place, or null.
const VessaCrossing* Neighbour(const VessaListNode* node, bool back, bool& wrapped) {
  const VessaCrossing* r = Rec(node);
  const VessaChain* chain = r->edge->chain;
  const double W = g_vessaWorkingTolerance, B = g_vessaBaseTolerance;
  wrapped = false;
  const VessaListNode* p = back ? node->previous : node->next;
  for (int guard = VessaListCount(chain->crossings); guard > 0; --guard) {
    if (!p) {
      if (!chain->closed || wrapped) return nullptr;
      wrapped = true;
      p = back ? chain->crossings->last : chain->crossings->first;
    }
    if (p == node) return nullptr;
    const VessaCrossing* o = Rec(p);
    bool same;
    if (o->edge == r->edge) {
      same = std::fabs(o->position.t - r->position.t) <= W;
    } else if (back) {
      same = VessaEdgePrev(r->edge) == o->edge && AtEdgeStart(r->edge, r->position.t, B) &&
             AtEdgeEnd(o->edge, o->position.t, B);
    } else {
      same = VessaEdgeNext(r->edge) == o->edge && AtEdgeEnd(r->edge, r->position.t, B) &&
             AtEdgeStart(o->edge, o->position.t, B);
    }
    if (!same) return o;
    p = back ? p->previous : p->next;
  }
  return nullptr;
}

}  // namespace

namespace vessa_cleanup {

bool SampleBefore(const VessaListNode* node, VessaPoint& out) {
  const VessaCrossing* r = Rec(node);
  const VessaChain* chain = r->edge->chain;
  const double B = g_vessaBaseTolerance;
  bool wrapped = false;
  const VessaCrossing* o = Neighbour(node, true, wrapped);
  if (o && o->edge == r->edge && Earlier(o, r))
    return PointAtParam(r->edge, 0.5 * (o->position.t + r->position.t), out);
  if (!o && r->edge == VessaChainFirstEdge(chain)) {
    if (!AtEdgeStart(r->edge, r->position.t, B))
      return PointAtParam(r->edge, 0.5 * (EdgeStartParam(r->edge) + r->position.t), out);
    if (!chain->closed) return false;
  }
  if (AtEdgeStart(r->edge, r->position.t, B)) return MidPoint(VessaEdgePrev(r->edge), out);
  return VessaEdgeStartPoint(r->edge, out);
}

bool SampleAfter(const VessaListNode* node, VessaPoint& out) {
  const VessaCrossing* r = Rec(node);
  const VessaChain* chain = r->edge->chain;
  const double B = g_vessaBaseTolerance;
  bool wrapped = false;
  const VessaCrossing* o = Neighbour(node, false, wrapped);
  if (o && o->edge == r->edge && Earlier(r, o))
    return PointAtParam(r->edge, 0.5 * (o->position.t + r->position.t), out);
  if (!o && r->edge == VessaChainLastEdge(chain)) {
    if (!AtEdgeEnd(r->edge, r->position.t, B))
      return PointAtParam(r->edge, 0.5 * (EdgeEndParam(r->edge) + r->position.t), out);
    if (!chain->closed) return false;
  }
  if (AtEdgeEnd(r->edge, r->position.t, B)) return MidPoint(VessaEdgeNext(r->edge), out);
  return VessaEdgeEndPoint(r->edge, out);
}

}  // namespace vessa_cleanup

namespace {

constexpr std::uint32_t kCaps = kVessaEdgeEndCap;
// Joints that turn by less than this sine (0.33 degrees) are smooth enough to hold one crossing.
constexpr double kSmoothJointSine = 0.005729577951308231;

bool Deleted(const VessaCrossing* r) { return (r->flags & kVessaCrossDeleted) != 0; }
bool Classified(const VessaCrossing* r) { return !(r->flags & kVessaCrossUnclassified); }

bool JoinsChainEnds(const VessaCrossing* r) {
  if (!r->partner) return false;
  const VessaEdge* e = r->edge;
  const VessaEdge* f = r->partner->edge;
  return (e == VessaChainFirstEdge(e->chain) && f == VessaChainLastEdge(f->chain)) ||
         (e == VessaChainLastEdge(e->chain) && f == VessaChainFirstEdge(f->chain));
}

bool SmoothJoint(const VessaEdge* e, const VessaEdge* f) {
  VessaPoint te, tf;
  if (!VessaEdgeEndTangent(e, te) || !VessaEdgeStartTangent(f, tf) || !VessaVectorNormalize(te, te) ||
      !VessaVectorNormalize(tf, tf))
    return false;
  return VessaVectorDot(te, tf) > 0.0 && std::fabs(VessaVectorCross(te, tf)) < kSmoothJointSine;
}

// One pass over one chain; true when something was marked.
bool DuplicatePass(VessaChain* chain, bool singleProfile) {
  const double W = g_vessaWorkingTolerance, B = g_vessaBaseTolerance;
  bool marked = false;
  if (singleProfile) {
    for (VessaListNode* n = VessaListFirst(chain->crossings); n && n->next; n = n->next) {
      VessaCrossing* r1 = Rec(n);
      VessaCrossing* r2 = Rec(n->next);
      if (Deleted(r1) || Deleted(r2) || r1->edge == r2->edge || VessaEdgeNext(r1->edge) != r2->edge) continue;
      if (VessaPointDistance(r1->point, r2->point) > 10.0 * B) continue;
      VessaPoint end;
      const bool atEnd = VessaEdgeEndPoint(r1->edge, end) && VessaPointDistance(r1->point, end) <= 10.0 * B;
      if (atEnd || SmoothJoint(r1->edge, r2->edge)) {
        VessaCrossingDelete(r1);
        marked = true;
      }
    }
  }
  for (VessaListNode* n = VessaListFirst(chain->crossings); n && n->next; n = n->next) {
    VessaCrossing* r1 = Rec(n);
    VessaCrossing* r2 = Rec(n->next);
    if (Deleted(r1) || Deleted(r2)) continue;
    if (std::fabs(r1->point.x - r2->point.x) > W || std::fabs(r1->point.y - r2->point.y) > W) continue;
    if (r1->edge != r2->edge && VessaEdgeNext(r1->edge) != r2->edge) continue;
    if (!singleProfile && (((r1->flags & kVessaCrossTouch2) && (r2->flags & kVessaCrossTouch1)) ||
                           ((r1->flags & kVessaCrossOverlapOut) && (r2->flags & kVessaCrossOverlapIn)))) {
      VessaCrossingDelete(r1);
      VessaCrossingDelete(r2);
      marked = true;
      continue;
    }
    const bool c1 = Classified(r1), c2 = Classified(r2);
    if (c1 && c2) continue;
    VessaCrossing* gone = c1 ? r2 : (c2 ? r1 : (JoinsChainEnds(r1) ? r1 : r2));
    VessaCrossingDelete(gone);
    marked = true;
  }
  return marked;
}

}  // namespace

namespace vessa_cleanup {

void RemoveDuplicates(const VessaList* chains, bool singleProfile) {
  for (int pass = 0; pass < kMaxDuplicatePasses; ++pass) {
    bool changed = false;
    for (VessaListNode* n = VessaListFirst(chains); n; n = VessaListNext(n)) {
      VessaChain* chain = ChainOf(n);
      if (!chain || !chain->crossings) continue;
      if (DuplicatePass(chain, singleProfile)) changed = true;
    }
    for (VessaListNode* n = VessaListFirst(chains); n; n = VessaListNext(n))
      VessaCrossingRemoveDeleted(ChainOf(n), true);
    if (!changed) return;
  }
}

}  // namespace vessa_cleanup

namespace {

// Side codes: 1 valid, 0 invalid, -1 undecided.
int SideSingle(VessaListNode* node, bool before, const VessaNearestIndex& source, double d) {
  VessaCrossing* r = Rec(node);
  const std::uint32_t bad = before ? kVessaCrossBeforeInvalid : kVessaCrossAfterInvalid;
  const std::uint32_t good = before ? kVessaCrossBeforeValid : kVessaCrossAfterValid;
  if (r->flags & bad) return 0;
  if (r->flags & good) return 1;
  const double B = g_vessaBaseTolerance;
  int result = -1;
  const VessaEdge* e = r->edge;
  const VessaEdge* neighbour = before ? VessaEdgePrev(e) : VessaEdgeNext(e);
  const bool atEnd = before ? AtEdgeStart(e, r->position.t, B) : AtEdgeEnd(e, r->position.t, B);
  VessaPoint sample;
  if ((e->flags & kCaps) || (atEnd && neighbour && (neighbour->flags & kCaps))) {
    result = 1;
  } else if (before ? SampleBefore(node, sample) : SampleAfter(node, sample)) {
    result = VessaOffsetPointValidNear(source, d, sample) ? 1 : 0;
  }
  if (result < 0) return result;
  r->flags = (r->flags & ~kVessaCrossUnclassified) | (result ? good : bad);
  return result;
}

// A lone record at the start (atStart) or end of the piece's real edges, unless one is there.
bool EndRecord(VessaChain* piece, bool atStart, const VessaNearestIndex& source, double d,
               const VessaPrunedEdges& pruned) {
  const double B = g_vessaBaseTolerance;
  VessaEdge* edge = atStart ? VessaChainFirstEdgeWithout(piece, kCaps) : VessaChainLastEdgeWithout(piece, kCaps);
  if (!edge) return true;
  const VessaParam at = atStart ? EdgeStartPosition(edge) : EdgeEndPosition(edge);
  VessaEdge* cap = atStart ? VessaEdgePrev(edge) : VessaEdgeNext(edge);
  if (cap && !(cap->flags & kCaps)) cap = nullptr;
  for (VessaListNode* n = VessaListFirst(piece->crossings); n; n = VessaListNext(n)) {
    VessaCrossing* r = Rec(n);
    if (r->edge == edge && std::fabs(r->position.t - at.t) <= B) return true;
    if (cap && r->edge == cap && (atStart ? AtEdgeEnd(cap, r->position.t, B) : AtEdgeStart(cap, r->position.t, B))) {
      // Moving it onto the real edge keeps its place in the order (the joint is one place).
      r->edge = edge;
      r->position = at;
      r->edgeIndex = EdgeIndex(edge);
      return true;
    }
  }
  VessaPoint p;
  if (!(atStart ? VessaEdgeStartPoint(edge, p) : VessaEdgeEndPoint(edge, p))) return true;
  // A pruned edge lies nearer to the source than d throughout: no need to ask.
  const bool valid = !pruned.count(edge) && VessaOffsetPointValidNear(source, d, p);
  // The crossing type is named by its flag: at the start the stretch after the record is the one judged.
  const std::uint32_t type = atStart ? (valid ? kVessaCrossAfterValid : kVessaCrossAfterInvalid)
                                     : (valid ? kVessaCrossBeforeValid : kVessaCrossBeforeInvalid);
  return VessaCrossingCreate(edge, at, nullptr, at, type, &p) != nullptr;
}

// Region side: the sample point judged against the partner's chain, then against the partners
// of the records before (or after) it until one answers left or right.
int SideRegion(VessaListNode* node, bool before) {
  VessaCrossing* r = Rec(node);
  const std::uint32_t left = before ? kVessaCrossBeforeInvalid : kVessaCrossAfterInvalid;
  const std::uint32_t right = before ? kVessaCrossBeforeValid : kVessaCrossAfterValid;
  if (r->flags & left) return 0;
  if (r->flags & right) return 1;
  VessaPoint sample;
  if (!(before ? SampleBefore(node, sample) : SampleAfter(node, sample))) return -1;
  const VessaList* list = r->edge->chain->crossings;
  const VessaListNode* p = node;
  int result = -1;
  for (int guard = VessaListCount(list); guard > 0 && p && result < 0; --guard) {
    const VessaCrossing* o = Rec(p);
    if (o->partner && !(o->flags & kVessaCrossDeleted)) {
      const int s = VessaChainSideOfPoint(o->partner->edge->chain, sample);
      if (s == 0 || s == 1) result = s;
    }
    p = before ? (p->previous ? p->previous : list->last) : (p->next ? p->next : list->first);
    if (p == node) break;
  }
  if (result < 0) return -1;
  r->flags = (r->flags & ~kVessaCrossUnclassified) | (result == 0 ? left : right);
  return result;
}

bool RegionEnd(VessaChain* chain, bool atStart) {
  const double B = g_vessaBaseTolerance;
  VessaEdge* edge = atStart ? VessaChainFirstEdge(chain) : VessaChainLastEdge(chain);
  if (!edge) return true;
  VessaListNode* n = atStart ? VessaListFirst(chain->crossings) : (chain->crossings ? chain->crossings->last : nullptr);
  if (n && Rec(n)->edge == edge &&
      (atStart ? AtEdgeStart(edge, Rec(n)->position.t, B) : AtEdgeEnd(edge, Rec(n)->position.t, B))) {
    VessaCrossing* r = Rec(n);
    if (r->partner) r->partner->partner = nullptr;
    r->partner = nullptr;
    r->flags = (r->flags | (atStart ? kVessaCrossAfterInvalid : kVessaCrossBeforeInvalid)) & ~kVessaCrossDeleted;
    return true;
  }
  const VessaParam at = atStart ? EdgeStartPosition(edge) : EdgeEndPosition(edge);
  const std::uint32_t type = atStart ? kVessaCrossAfterInvalid : kVessaCrossBeforeInvalid;
  return VessaCrossingCreate(edge, at, nullptr, at, type, nullptr) != nullptr;
}

}  // namespace

namespace vessa_cleanup {

bool ClassifySingle(const VessaList* pieces, const VessaChain* sourceChain, double d, const VessaPrunedEdges& pruned) {
  // Every record asks the source for its nearest point: the index is built once for all of them.
  const VessaNearestIndex source(sourceChain);
  for (VessaListNode* c = VessaListFirst(pieces); c; c = VessaListNext(c)) {
    VessaChain* chain = ChainOf(c);
    const bool loneLoop = chain->closed && VessaListCount(chain->edges) == 1;
    for (VessaListNode* n = VessaListFirst(chain->crossings); n; n = VessaListNext(n)) {
      VessaCrossing* r = Rec(n);
      if (Deleted(r)) continue;
      if (r->flags & (kVessaCrossTouch1 | kVessaCrossTouch2)) {
        if (r->partner)
          r->partner->flags = (r->flags & kVessaCrossTouch1) ? kVessaCrossOverlapIn : kVessaCrossOverlapOut;
        continue;
      }
      if (r->flags & kVessaCrossOverlapIn) {
        SideSingle(n, true, source, d);
      } else if (r->flags & kVessaCrossOverlapOut) {
        SideSingle(n, false, source, d);
      } else {
        const int before = SideSingle(n, true, source, d), after = SideSingle(n, false, source, d);
        if ((before >= 0 && before == after) || loneLoop) VessaCrossingDelete(r);
      }
    }
  }
  for (VessaListNode* c = VessaListFirst(pieces); c; c = VessaListNext(c)) VessaCrossingRemoveDeleted(ChainOf(c), true);
  for (VessaListNode* c = VessaListFirst(pieces); c; c = VessaListNext(c)) {
    if (!EndRecord(ChainOf(c), true, source, d, pruned) || !EndRecord(ChainOf(c), false, source, d, pruned))
      return false;
  }
  // Only an open source leaves stretches whose validity changes with no crossing (where it crosses
  // itself); the pieces of a closed one change at crossings, and searching them costs more than
  // it finds.
  for (VessaListNode* c = VessaListFirst(pieces); c && !sourceChain->closed; c = VessaListNext(c)) {
    if (!SplitAtValidityChanges(ChainOf(c), source, d)) return false;
  }
  return true;
}

bool ClassifyRegion(const VessaList* chains) {
  for (VessaListNode* c = VessaListFirst(chains); c; c = VessaListNext(c)) {
    VessaChain* chain = ChainOf(c);
    const bool lone = VessaListCount(chain->edges) == 1;
    for (VessaListNode* n = VessaListFirst(chain->crossings); n; n = VessaListNext(n)) {
      VessaCrossing* r = Rec(n);
      if (Deleted(r)) continue;
      if (lone) {
        VessaCrossingDelete(r);
        continue;
      }
      const int before = SideRegion(n, true), after = SideRegion(n, false);
      if (before >= 0 && before == after) VessaCrossingDelete(r);
    }
  }
  for (VessaListNode* c = VessaListFirst(chains); c; c = VessaListNext(c)) VessaCrossingRemoveDeleted(ChainOf(c), true);
  for (VessaListNode* c = VessaListFirst(chains); c; c = VessaListNext(c)) {
    if (!RegionEnd(ChainOf(c), true) || !RegionEnd(ChainOf(c), false)) return false;
  }
  return true;
}

}  // namespace vessa_cleanup
