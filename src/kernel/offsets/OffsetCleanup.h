// Cleaning a raw offset by its crossing graph: every crossing of the offset pieces is recorded on
// both chains, each side of each crossing is judged valid or not (distance to the source profile,
// or side of the other chains in region mode), and the stretches valid at both ends are assembled
// into new chains. The raw offset folds over itself at concave corners and tight curves; this is
// where those folds are cut away.
#pragma once
#include <cstdint>
#include <unordered_set>

#include "kernel/chains/Chain.h"

struct VessaOffsetOptions;

// Crossing record flags.
constexpr std::uint32_t kVessaCrossUnclassified = 0x1;
constexpr std::uint32_t kVessaCrossBeforeInvalid = 0x2;  // region mode: the side before is left
constexpr std::uint32_t kVessaCrossBeforeValid = 0x4;
constexpr std::uint32_t kVessaCrossAfterInvalid = 0x8;  // region mode: the side after is left
constexpr std::uint32_t kVessaCrossAfterValid = 0x10;
constexpr std::uint32_t kVessaCrossTouch1 = 0x20;  // touching or overlapping configurations
constexpr std::uint32_t kVessaCrossTouch2 = 0x40;
constexpr std::uint32_t kVessaCrossOverlapIn = 0x80;
constexpr std::uint32_t kVessaCrossOverlapOut = 0x100;
constexpr std::uint32_t kVessaCrossDeleted = 0x200;
constexpr std::uint32_t kVessaCrossSides =
    kVessaCrossBeforeInvalid | kVessaCrossBeforeValid | kVessaCrossAfterInvalid | kVessaCrossAfterValid;

// One crossing on one chain, held (VessaAlloc'd) in the chain's `crossings` list sorted along the
// chain. Plain data: the chain frees its records with VessaFree. partner is the same crossing on
// the other curve, null for chain ends and validity changes; a partner link is never followed
// after either record has been freed (the cleanup unlinks every list before it frees a chain).
struct VessaCrossing {
  VessaPoint point;
  VessaCrossing* partner;
  VessaEdge* edge;
  VessaParam position;  // on the edge's curve
  std::uint32_t flags;
  int edgeIndex;  // place of the edge in its chain, so records sort without a walk
};

// One kept stretch: from a position on one edge to a position on a later (or the same) edge.
struct VessaStretch {
  VessaEdge* firstEdge;
  VessaParam firstPosition;
  VessaEdge* lastEdge;
  VessaParam lastPosition;
  VessaPoint firstPoint;
  VessaPoint lastPoint;
};

// ---- Records (OffsetCleanupRecords.cpp).

// Creates the record on p (at position pp) and its partner on q (at qp) with the flags of `type`
// (one of the record flags above, kVessaCrossUnclassified .. kVessaCrossOverlapOut) and inserts
// both in their chains' lists; q null gives a lone record. point null: evaluated from the edge.
// Returns the record on p, null when memory runs out.
VessaCrossing* VessaCrossingCreate(VessaEdge* p, const VessaParam& pp, VessaEdge* q, const VessaParam& qp,
                                   std::uint32_t type, const VessaPoint* point);
// Removes every record flagged deleted from the chain (withPartners: their partners are deleted
// and removed from their own chains too); surviving partners lose their link.
void VessaCrossingRemoveDeleted(VessaChain* chain, bool withPartners);
// Frees every record of every chain of the list and clears the lists.
void VessaCrossingsFreeAll(const VessaList* chains);
// Marks a record and its partner deleted.
void VessaCrossingDelete(VessaCrossing* record);

// ---- Finding (OffsetCleanupFind.cpp).

// Raw offset edges that lie wholly nearer to the source than the distance (see the cleanup's
// pruning): no crossing on them can bound a kept stretch.
using VessaPrunedEdges = std::unordered_set<const VessaEdge*>;

// Records every crossing between the chains of the list (each chain with every later one, and
// with itself when withSelf is set). sourceClosed: the first and the last chain meet at the
// source's closing corner. Pairs with a pruned edge are left out, but for the two edges that meet
// at a corner between consecutive chains. Returns the number of intersections recorded, -1 on
// memory failure.
int VessaCrossingsFind(const VessaList* chains, bool withSelf, bool sourceClosed,
                       const VessaPrunedEdges* pruned = nullptr);

// ---- Validity and sides (OffsetCleanupSides.cpp).

// Whether q is a valid point of the offset of `source` at signed distance d (right of the edges
// for positive d): it sits at d from its nearest point, or at |d| from a corner of the source.
bool VessaOffsetPointValid(const VessaChain* source, double d, const VessaPoint& q);
// The same answer through an index over the source's edges (NearestIndex.h), for many points.
class VessaNearestIndex;
bool VessaOffsetPointValidNear(const VessaNearestIndex& source, double d, const VessaPoint& q);

// ---- Whole cleanup (OffsetCleanupAssemble.cpp).

// Single-profile mode: cleans the raw offset pieces (VessaChain*, edges to the right of the
// source at distance d > 0) and returns a new list of result chains (possibly empty); null when
// memory runs out. The pieces keep their edges (an edge of a closed source's offset that lies near
// the source in part may be split in place); their crossing lists are emptied. options is
// not read: the validity of a piece depends only on its distance to the source.
VessaList* VessaOffsetCleanup(const VessaChain* source, double d, const VessaOffsetOptions* options,
                              const VessaList* pieces);
// Region mode: keeps what lies on the left of every chain at once. New list of chains or null.
VessaList* VessaRegionCleanup(const VessaList* chains);

// Copies of the stretch's edges trimmed at its ends (wrapping past the end of a closed chain)
// appended to edges; pieces shorter than the base tolerance are dropped. False on memory failure.
bool VessaStretchCopy(const VessaStretch& stretch, VessaList* edges);
// Joins the stretches (VessaStretch*, consumed and freed) into chains appended to out; closed
// loops of |area| within the working tolerance are dropped. False on memory failure (what was
// built so far is freed, out is left as it was).
bool VessaStretchesAssemble(VessaList* stretches, VessaList* out);
