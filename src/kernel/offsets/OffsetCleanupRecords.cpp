// Crossing records of the offset cleanup: creation with the flags of a crossing type, insertion
// in chain order (records must stay sorted so that neighbours delimit stretches), deletion with
// partners and release.
#include <cmath>

#include "kernel/List.h"
#include "kernel/Tolerance.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/offsets/OffsetCleanup.h"
#include "kernel/offsets/OffsetCleanupInternal.h"

namespace vessa_cleanup {

// Keeps the crossings list of a chain in order along the chain. VessaCrossingCreate builds a
// record on p, and one on q if given, and passes each to Insert, which finds its place through
// ComparePlaces. Deletion takes two steps: VessaCrossingDelete only sets flags, so a list can be
// walked while its records are marked, and VessaCrossingRemoveDeleted later unlinks and frees
// them. Partners point at each other across lists, so freeing one record means dealing with the
// other's link.
int EdgeIndex(const VessaEdge* edge) {
  // An edge without a chain, or not found in it, gets 0, the same value as the first edge.
  if (!edge || !edge->chain) return 0;
  int i = 0;
  for (VessaListNode* n = VessaListFirst(edge->chain->edges); n; n = VessaListNext(n), ++i)
    if (VessaListData(n) == edge) return i;
  return 0;
}

// Start and end follow the edge, not its curve: with t from 0 to 1 and direction -1, the edge
// starts at 1 and ends at 0.
double EdgeStartParam(const VessaEdge* e) { return e->direction >= 0 ? e->curve->start.t : e->curve->end.t; }
double EdgeEndParam(const VessaEdge* e) { return e->direction >= 0 ? e->curve->end.t : e->curve->start.t; }
VessaParam EdgeStartPosition(const VessaEdge* e) { return e->direction >= 0 ? e->curve->start : e->curve->end; }
VessaParam EdgeEndPosition(const VessaEdge* e) { return e->direction >= 0 ? e->curve->end : e->curve->start; }

bool AtEdgeStart(const VessaEdge* e, double t, double tol) { return std::fabs(t - EdgeStartParam(e)) <= tol; }
bool AtEdgeEnd(const VessaEdge* e, double t, double tol) { return std::fabs(t - EdgeEndParam(e)) <= tol; }

int ComparePlaces(const VessaCrossing* a, const VessaCrossing* b) {
  const double B = g_vessaBaseTolerance;
  if (a->edge == b->edge) {
    const double dt = a->position.t - b->position.t;
    if (std::fabs(dt) <= B) return 0;
    // The direction turns parameter order into chain order: on a reversed edge, 0.8 against 0.3
    // gives 0.5 * -1 < 0, so a comes first.
    return dt * a->edge->direction < 0 ? -1 : 1;
  }
  // The end of one edge and the start of the next are one place.
  if (a->edgeIndex + 1 == b->edgeIndex && AtEdgeEnd(a->edge, a->position.t, B) &&
      AtEdgeStart(b->edge, b->position.t, B))
    return 0;
  if (b->edgeIndex + 1 == a->edgeIndex && AtEdgeEnd(b->edge, b->position.t, B) &&
      AtEdgeStart(a->edge, a->position.t, B))
    return 0;
  // The closing joint of a closed chain is not one place here: with edges 0 to 3, a record at the
  // end of edge 3 stays last and one at the start of edge 0 stays first.
  return a->edgeIndex < b->edgeIndex ? -1 : 1;
}

// On false the record is in no list and still belongs to the caller.
bool Insert(VessaCrossing* record) {
  VessaChain* chain = record->edge->chain;
  if (!chain) return false;
  if (!chain->crossings && !(chain->crossings = VessaListNew())) return false;
  // Scanning from the back: records mostly arrive in chain order, and equal places keep the
  // order they were made in.
  for (VessaListNode* n = chain->crossings->last; n; n = n->previous) {
    if (ComparePlaces(record, Rec(n)) >= 0) return VessaListInsertAfter(chain->crossings, n, record) != nullptr;
  }
  // Reached when the list is empty or the record lies before all others.
  return VessaListAdd(chain->crossings, record, true) != nullptr;
}

}  // namespace vessa_cleanup

using namespace vessa_cleanup;

namespace {

// Flags of the record on P and of its partner on Q for a crossing type.
void TypeFlags(std::uint32_t type, std::uint32_t& onP, std::uint32_t& onQ) {
  // A crossing that flips validity marks both sides on both records, mirrored on the partner.
  constexpr std::uint32_t kBadBeforeGoodAfter = kVessaCrossBeforeInvalid | kVessaCrossAfterValid;
  constexpr std::uint32_t kGoodBeforeBadAfter = kVessaCrossBeforeValid | kVessaCrossAfterInvalid;
  switch (type) {
    case kVessaCrossBeforeInvalid:
    case kVessaCrossAfterValid:
      onP = kBadBeforeGoodAfter;
      onQ = kGoodBeforeBadAfter;
      return;
    case kVessaCrossBeforeValid:
    case kVessaCrossAfterInvalid:
      onP = kGoodBeforeBadAfter;
      onQ = kBadBeforeGoodAfter;
      return;
    case kVessaCrossTouch1:
      onP = onQ = kVessaCrossTouch1;
      return;
    case kVessaCrossTouch2:
      onP = onQ = kVessaCrossTouch2;
      return;
    case kVessaCrossOverlapIn:
      onP = kVessaCrossOverlapIn;
      onQ = kVessaCrossOverlapOut;
      return;
    case kVessaCrossOverlapOut:
      onP = kVessaCrossOverlapOut;
      onQ = kVessaCrossOverlapIn;
      return;
    // Any other type stays unclassified until SideSingle or SideRegion judges a side and clears
    // the flag.
    default:
      onP = onQ = kVessaCrossUnclassified;
      return;
  }
}

VessaCrossing* NewRecord(VessaEdge* edge, const VessaParam& position, std::uint32_t flags, const VessaPoint* point) {
  auto* r = static_cast<VessaCrossing*>(VessaAlloc(sizeof(VessaCrossing)));
  if (!r) return nullptr;
  r->edge = edge;
  r->position = position;
  r->flags = flags;
  r->partner = nullptr;
  // The index is stored, not looked up again, and ComparePlaces relies on it: code that moves a
  // record to another edge must renew it.
  r->edgeIndex = EdgeIndex(edge);
  if (point) {
    r->point = *point;
  } else {
    VessaParam at = position;
    r->point = {0.0, 0.0};
    VessaCurvePointAt(edge->curve, at, r->point);
  }
  return r;
}

}  // namespace

// Returns the record on p, or null if that one could not be made or inserted. A failure on q still
// returns it, with a null partner.
VessaCrossing* VessaCrossingCreate(VessaEdge* p, const VessaParam& pp, VessaEdge* q, const VessaParam& qp,
                                   std::uint32_t type, const VessaPoint* point) {
  if (!p || !p->curve) return nullptr;
  std::uint32_t onP, onQ;
  TypeFlags(type, onP, onQ);
  VessaCrossing* a = NewRecord(p, pp, onP, point);
  if (!a) return nullptr;
  if (!Insert(a)) {
    VessaFree(a);
    return nullptr;
  }
  if (!q || !q->curve) return a;
  // Both records share one point, so comparing points gives the same answer on either chain.
  VessaCrossing* b = NewRecord(q, qp, onQ, point ? point : &a->point);
  if (!b) return a;
  if (!Insert(b)) {
    VessaFree(b);
    return a;
  }
  // Linked only once both are inserted, so no failure path leaves a pointer to a freed record.
  a->partner = b;
  b->partner = a;
  return a;
}

void VessaCrossingDelete(VessaCrossing* record) {
  if (!record) return;
  record->flags |= kVessaCrossDeleted;
  if (record->partner) record->partner->flags |= kVessaCrossDeleted;
}

void VessaCrossingRemoveDeleted(VessaChain* chain, bool withPartners) {
  if (!chain || !chain->crossings) return;
  if (withPartners) {
    for (VessaListNode* n = VessaListFirst(chain->crossings); n; n = VessaListNext(n))
      if ((Rec(n)->flags & kVessaCrossDeleted) && Rec(n)->partner) Rec(n)->partner->flags |= kVessaCrossDeleted;
  }
  VessaListNode* n = VessaListFirst(chain->crossings);
  while (n) {
    // Read before n is removed. In a list A, B, C with A and B partners, next moves from B to C
    // before B is freed.
    VessaListNode* next = VessaListNext(n);
    VessaCrossing* r = Rec(n);
    if (r->flags & kVessaCrossDeleted) {
      VessaCrossing* partner = r->partner;
      if (partner) {
        // A partner that stays in its list must not keep a pointer to r, which is freed below.
        partner->partner = nullptr;
        VessaChain* other = partner->edge ? partner->edge->chain : nullptr;
        if (withPartners && other && other->crossings) {
          // The partner may sit in this very list, possibly as the next node.
          if (next && VessaListData(next) == partner) next = VessaListNext(next);
          VessaListRemoveData(other->crossings, partner);
          VessaFree(partner);
        }
      }
      VessaListRemoveNode(chain->crossings, n);
      VessaFree(r);
    }
    n = next;
  }
}

// Partner links are not cleared, so chains holding partners of these records should be in the same
// call.
void VessaCrossingsFreeAll(const VessaList* chains) {
  for (VessaListNode* n = VessaListFirst(chains); n; n = VessaListNext(n)) {
    auto* chain = static_cast<VessaChain*>(VessaListData(n));
    if (!chain || !chain->crossings) continue;
    VessaListFreeAll(chain->crossings, VessaFree);
    // Null lets Insert start a new list later.
    chain->crossings = nullptr;
  }
}
