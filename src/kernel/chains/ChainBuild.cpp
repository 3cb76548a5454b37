// Chains from loose curves and from paths: full circles are halved and paths exploded so that every
// piece has two distinct ends, then each chain grows from a starting curve by attaching the curve
// whose end lies nearest to the chain's end or start (found through a hash of the curves' ends),
// and is tidied once it can grow no further.
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "kernel/Box.h"
#include "kernel/List.h"
#include "kernel/Point.h"
#include "kernel/ReferenceScans.h"
#include "kernel/Tolerance.h"
#include "kernel/chains/ChainBuild.h"
#include "kernel/chains/ChainTidy.h"
#include "kernel/chains/EndMatch.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/splines/Spline.h"

namespace {

VessaCurve* CurveOf(const VessaListNode* n) { return static_cast<VessaCurve*>(VessaListData(n)); }

bool IsFullCircle(const VessaCurve* c) {
  const double w = g_vessaWorkingTolerance;
  return c->kind == kVessaArc && c->geometry && std::fabs(c->start.t) <= w && std::fabs(c->end.t - 2.0) <= w;
}

// Full circles become two half arcs and paths their segment curves, in place in the list. False
// when memory runs out (the list then still holds only valid curves). The parts of a curve listed
// in `backwards` (sorted; may be null) are listed there too.
bool Prepare(VessaList* curves, std::vector<const VessaCurve*>* backwards) {
  const std::size_t listed = backwards ? backwards->size() : 0;
  auto inherit = [&](const VessaCurve* parent, const VessaCurve* part) {
    if (backwards && std::binary_search(backwards->begin(), backwards->begin() + static_cast<long>(listed), parent))
      backwards->push_back(part);
  };
  for (VessaListNode* n = VessaListFirst(curves); n;) {
    VessaCurve* c = CurveOf(n);
    VessaListNode* next = VessaListNext(n);
    if (IsFullCircle(c)) {
      VessaCurveSetEndParameter(c, 1.0);
      VessaCurve* rest = VessaCurveNewComplementArc(c);
      if (!rest || !VessaListInsertAfter(curves, n, rest)) {
        VessaCurveFree(rest);
        return false;
      }
      inherit(c, rest);
    } else if (c->kind == kVessaPath) {
      VessaList* pieces = VessaCurveExplodePath(c, nullptr);
      if (!pieces) return false;
      VessaListNode* at = n;
      for (VessaListNode* p = VessaListFirst(pieces); p; p = VessaListNext(p)) {
        VessaListNode* inserted = VessaListInsertAfter(curves, at, VessaListData(p));
        if (!inserted) {
          // The pieces already inserted belong to the list now; free only the others.
          for (VessaListNode* rest = p; rest; rest = VessaListNext(rest)) VessaCurveFree(CurveOf(rest));
          VessaListFree(pieces);
          return false;
        }
        at = inserted;
        inherit(c, CurveOf(inserted));
      }
      VessaListFree(pieces);
      VessaListRemoveNode(curves, n);
      VessaCurveFree(c);
    }
    n = next;
  }
  return true;
}

bool CurveEnds(const VessaCurve* c, VessaPoint& start, VessaPoint& end) {
  return VessaCurveStartPoint(c, start) && VessaCurveEndPoint(c, end);
}

// The loose curves' ends, hashed once for every chain grown from the list; item i is the i-th
// curve of the list as it was when hashed (the list keeps that order while curves leave it).
struct LooseEnds {
  explicit LooseEnds(double tolerance) : matcher(tolerance) {}
  VessaEndMatcher matcher;
  std::vector<signed char> senses;  // item -> Sense of its curve, when directions are kept
  // item -> its node and ends, side by side: a match reads them at once.
  struct Piece {
    VessaListNode* node;
    VessaCurve* curve;
    VessaPoint start, end;
    bool hasEnds;  // false: never hashed, as the scan skips it
  };
  std::vector<Piece> pieces;
  std::vector<char> taken;    // item -> its curve has left the list
  std::size_t firstLeft = 0;  // no item before it is left

  // The item of a node still in the list. Chains mostly start on the list's first curve, which is
  // the first item not taken: found by a cursor that only moves forward, not by a lookup per node.
  int ItemOf(const VessaListNode* node) {
    const int first = FirstLeft();
    if (first >= 0 && pieces[static_cast<std::size_t>(first)].node == node) return first;
    for (std::size_t i = firstLeft; i < pieces.size(); ++i)
      if (pieces[i].node == node && !taken[i]) return static_cast<int>(i);
    return -1;
  }
  // The first item not taken (the first curve left in the list that is not waiting to leave it);
  // -1 when every one is.
  int FirstLeft() {
    while (firstLeft < taken.size() && taken[firstLeft]) ++firstLeft;
    return firstLeft < pieces.size() ? static_cast<int>(firstLeft) : -1;
  }
};

// The way a curve is to be used: 0 either way (no directions kept), -1 backwards, +1 as it runs.
using Backwards = std::vector<const VessaCurve*>;
int Sense(const Backwards* backwards, const VessaCurve* c) {
  if (!backwards) return 0;
  return std::binary_search(backwards->begin(), backwards->end(), c) ? -1 : 1;
}

// Whether a match code uses the curve in the way `sense` (0: either) asks.
bool Allowed(int code, int sense) { return sense == 0 || (code == 10 || code == 1) == (sense > 0); }

// How many curves ahead of the one read their geometry is fetched (their records twice as far).
constexpr int kLookAhead = 8;

// Null when some end cannot be hashed or the curves are few: the growing then scans.
std::unique_ptr<LooseEnds> HashEnds(const VessaList* curves, double tolerance, const Backwards* backwards = nullptr) {
  if (g_vessaReferenceScans || VessaListCount(curves) <= VessaEndMatcher::kScanUpTo) return nullptr;
  auto loose = std::make_unique<LooseEnds>(tolerance);
  const int count = VessaListCount(curves);
  loose->matcher.Reserve(count);
  loose->pieces.reserve(static_cast<std::size_t>(count));
  // A shuffled list holds its curves in another order than memory does, each a cache miss or two:
  // the records some curves ahead (the curve, then its geometry) are asked for early, so that the
  // misses overlap instead of coming one after the other.
  VessaListNode* ahead = VessaListFirst(curves);
  VessaListNode* nearer = ahead;
  for (int i = 0; ahead && i < 2 * kLookAhead; ++i) ahead = VessaListNext(ahead);
  for (int i = 0; nearer && i < kLookAhead; ++i) nearer = VessaListNext(nearer);
  for (VessaListNode* n = VessaListFirst(curves); n; n = VessaListNext(n)) {
    if (ahead) {
      __builtin_prefetch(CurveOf(ahead));
      ahead = VessaListNext(ahead);
    }
    if (nearer) {
      __builtin_prefetch(CurveOf(nearer)->geometry);
      nearer = VessaListNext(nearer);
    }
    VessaPoint a{}, b{};
    const bool hasEnds = CurveEnds(CurveOf(n), a, b);
    if (hasEnds) loose->matcher.Add(static_cast<int>(loose->pieces.size()), a, b);
    loose->pieces.push_back({n, CurveOf(n), a, b, hasEnds});
    if (backwards) loose->senses.push_back(static_cast<signed char>(Sense(backwards, CurveOf(n))));
  }
  if (!loose->matcher.Usable()) return nullptr;
  loose->taken.assign(loose->pieces.size(), 0);
  return loose;
}

// HashEnds made when a search first needs it, over the curves in the list then (in their order):
// the pieces of paths taken in turn never need it.
class LazyEnds {
 public:
  LazyEnds(const VessaList* curves, double tolerance, const Backwards* backwards = nullptr)
      : curves_(curves), tolerance_(tolerance), backwards_(backwards) {}
  LooseEnds* Get() {
    if (!tried_) {
      tried_ = true;
      loose_ = HashEnds(curves_, tolerance_, backwards_);
    }
    return loose_.get();
  }
  LooseEnds* IfMade() const { return loose_.get(); }

 private:
  const VessaList* curves_;
  double tolerance_;
  const Backwards* backwards_;
  bool tried_ = false;
  std::unique_ptr<LooseEnds> loose_;
};

struct Match {
  VessaListNode* node;
  VessaCurve* curve;
  int code;
  VessaPoint start, end;
  int item;  // in the hash; -1 when found by the scan
};

// Every remaining curve measured: the reference the hash reproduces.
// sign times Sense(backwards, curve) is the way each curve may be used.
bool ScanNearestEnd(VessaList* curves, const VessaPoint& s, const VessaPoint& e, double tolerance,
                    const Backwards* backwards, int sign, Match& m) {
  VessaListNode* bestNode = nullptr;
  int bestCode = 0;
  double best = 0.0;
  VessaPoint bestStart{}, bestEnd{};
  for (VessaListNode* n = VessaListFirst(curves); n; n = VessaListNext(n)) {
    VessaPoint a, b;
    if (!CurveEnds(CurveOf(n), a, b)) continue;
    const struct {
      int code;
      double d;
    } candidates[] = {{10, VessaPointDistance(e, a)},
                      {11, VessaPointDistance(e, b)},
                      {0, VessaPointDistance(s, a)},
                      {1, VessaPointDistance(s, b)}};
    const int sense = sign * Sense(backwards, CurveOf(n));
    for (const auto& c : candidates) {
      if (!Allowed(c.code, sense)) continue;
      if (!bestNode || c.d < best) {
        bestNode = n;
        bestCode = c.code;
        best = c.d;
        bestStart = a;
        bestEnd = b;
      }
    }
  }
  if (!bestNode || best > tolerance) return false;
  m = Match{bestNode, CurveOf(bestNode), bestCode, bestStart, bestEnd, -1};
  return true;
}

bool NearestEnd(VessaList* curves, LooseEnds* loose, const VessaPoint& s, const VessaPoint& e, double tolerance,
                const Backwards* backwards, int sign, Match& m) {
  if (!loose) return ScanNearestEnd(curves, s, e, tolerance, backwards, sign, m);
  int item = 0, code = 0;
  if (!loose->matcher.Best(s, e, item, code, backwards ? &loose->senses : nullptr, sign)) return false;
  const LooseEnds::Piece& piece = loose->pieces[static_cast<std::size_t>(item)];
  m = Match{piece.node, piece.curve, code, piece.start, piece.end, item};
  return true;
}

// The answer both searches give when the first curve left in the list (not waiting to leave it)
// starts exactly at the chain's end and may be used as it runs (the pieces of a path, taken in
// turn): distance 0 is the least there is, and the first candidate (e-start) of the first curve
// wins every tie. With the hash made (hashed), the curves matched earlier in the chain are still
// in the list: its first item not taken is the one. The reference scans leave it to the scan.
bool FirstContinues(const VessaList* curves, LooseEnds* hashed, const VessaPoint& e, const Backwards* backwards,
                    int sign, Match& m) {
  if (g_vessaReferenceScans) return false;
  if (hashed) {
    const int item = hashed->FirstLeft();
    if (item < 0) return false;
    const LooseEnds::Piece& piece = hashed->pieces[static_cast<std::size_t>(item)];
    if (!piece.hasEnds || piece.start.x != e.x || piece.start.y != e.y) return false;
    const int sense = backwards ? hashed->senses[static_cast<std::size_t>(item)] : 0;
    if (!Allowed(10, sign * sense)) return false;
    m = Match{piece.node, piece.curve, 10, piece.start, piece.end, item};
    return true;
  }
  VessaListNode* n = VessaListFirst(curves);
  VessaPoint a, b;
  if (!n || !CurveEnds(CurveOf(n), a, b) || a.x != e.x || a.y != e.y) return false;
  if (!Allowed(10, sign * Sense(backwards, CurveOf(n)))) return false;
  m = Match{n, CurveOf(n), 10, a, b, -1};
  return true;
}

// A curve leaving the list leaves the hash too, whichever search found it (item -1: look it up).
void Take(LooseEnds* loose, const VessaListNode* node, int item = -1) {
  if (!loose) return;
  if (item < 0) item = loose->ItemOf(node);
  if (item < 0) return;
  loose->matcher.Remove(item);
  loose->taken[static_cast<std::size_t>(item)] = 1;
}

// Curves matched through the hash leave the list once their chain is done, in list order: taken
// out one by one as the chain meets them, each would touch two list nodes at random places, which
// on a large shuffled drawing cost more than the match itself.
class PendingRemovals {
 public:
  explicit PendingRemovals(VessaList* curves) : curves_(curves) {}
  ~PendingRemovals() {
    std::sort(items_.begin(), items_.end());
    for (const auto& [item, node] : items_) VessaListRemoveNode(curves_, node);
  }
  PendingRemovals(const PendingRemovals&) = delete;
  PendingRemovals& operator=(const PendingRemovals&) = delete;

  void Add(int item, VessaListNode* node) { items_.emplace_back(item, node); }
  // Curves still in the list that are not waiting to leave it.
  int Left() const { return VessaListCount(curves_) - static_cast<int>(items_.size()); }

 private:
  VessaList* curves_;
  std::vector<std::pair<int, VessaListNode*>> items_;  // in the hash's (the list's) order
};

// Steps 3-6 of growing: start is removed from curves and becomes the first edge; null when memory
// runs out. ends gives the hashed ends of the curves in the list (none made: scan).
VessaChain* Grow(VessaList* curves, VessaListNode* startNode, double tolerance, LazyEnds& ends,
                 const Backwards* backwards = nullptr) {
  VessaCurve* startCurve = CurveOf(startNode);
  // The chain runs the way its first curve does: a chain begun on a curve meant backwards is
  // grown reversed throughout (the grouping orients whole loops afterwards).
  const int sign = Sense(backwards, startCurve) < 0 ? -1 : 1;
  VessaEdge* firstEdge = VessaEdgeNew(nullptr, startCurve, 1);
  if (!firstEdge) return nullptr;
  VessaList* edges = VessaListNew();
  if (!edges || !VessaListAppend(edges, firstEdge)) {
    VessaListFree(edges);
    firstEdge->curve = nullptr;
    VessaEdgeFree(firstEdge);
    return nullptr;
  }
  VessaChain* chain = VessaChainNew(nullptr, edges);
  if (!chain) {
    firstEdge->curve = nullptr;
    VessaListFreeAll(edges, VessaEdgeFreeData);
    return nullptr;
  }
  Take(ends.IfMade(), startNode);
  VessaListRemoveNode(curves, startNode);
  PendingRemovals pending(curves);
  VessaPoint s{}, e{};
  // A start without ends (never hashed) grows by the scan; the hash stays in step all the same.
  const bool startEnds = CurveEnds(startCurve, s, e);
  const double closing = std::fmax(tolerance, g_vessaWorkingTolerance);
  for (;;) {
    if (VessaPointDistance(e, s) <= tolerance) {
      chain->closed = 1;
      break;
    }
    if (pending.Left() == 0) break;
    Match m{};
    LooseEnds* hashed = startEnds ? ends.IfMade() : nullptr;
    if (!FirstContinues(curves, hashed, e, backwards, sign, m)) {
      if (startEnds) hashed = ends.Get();
      if (!NearestEnd(curves, hashed, s, e, tolerance, backwards, sign, m)) break;
    }
    VessaCurve* curve = m.curve;
    const int direction = m.code == 10 || m.code == 1 ? 1 : -1;
    VessaEdge* edge = VessaEdgeNew(chain, curve, direction);
    if (!edge || !VessaListAdd(chain->edges, edge, m.code < 10)) {
      if (edge) edge->curve = nullptr;
      VessaEdgeFree(edge);
      VessaChainFree(chain);  // its curves leave the list (pending's removals); they go with it
      return nullptr;
    }
    Take(ends.IfMade(), m.node, m.item);
    // The scan reads the list: what it found leaves at once.
    if (hashed && m.item >= 0)
      pending.Add(m.item, m.node);
    else
      VessaListRemoveNode(curves, m.node);
    VessaBoxUnionInto(chain->extents, curve->extents);
    if (m.code == 10) e = m.end;
    if (m.code == 11) e = m.start;
    if (m.code == 0) s = m.end;
    if (m.code == 1) s = m.start;
    chain->closed = VessaPointDistance(s, e) <= closing;
  }
  return chain;
}

// Frees the segments whose box fits within t both ways (a repeated vertex), unless all are: the
// tidy would drop them anyway, and one at the start would close the chain before it grew.
void DropTinySegments(VessaList* segments, double t) {
  auto tiny = [t](const VessaListNode* n) {
    const VessaBox& b = CurveOf(n)->extents;
    return b.maxX - b.minX <= t && b.maxY - b.minY <= t;
  };
  bool any = false;
  for (VessaListNode* n = VessaListFirst(segments); n && !any; n = VessaListNext(n)) any = !tiny(n);
  if (!any) return;
  for (VessaListNode* n = VessaListFirst(segments); n;) {
    VessaListNode* next = VessaListNext(n);
    if (tiny(n)) {
      VessaCurveFree(CurveOf(n));
      VessaListRemoveNode(segments, n);
    }
    n = next;
  }
}

}  // namespace

VessaList* VessaChainsGrowFromCurves(VessaList* curves, VessaCurve* first, double tolerance,
                                     const Backwards* backwards) {
  VessaList* closed = VessaListNew();
  VessaList* open = VessaListNew();
  // Halves and segments made here are used the way their curves were meant to be.
  std::vector<const VessaCurve*> local;
  if (backwards) local = *backwards;
  if (!closed || !open || !Prepare(curves, backwards ? &local : nullptr)) {
    VessaListFree(closed);
    VessaListFree(open);
    return nullptr;
  }
  std::sort(local.begin(), local.end());
  if (backwards) backwards = &local;
  LazyEnds ends(curves, tolerance, backwards);
  VessaListNode* start = first ? VessaListFind(curves, first) : nullptr;
  while (VessaListCount(curves) > 0) {
    if (!start) start = VessaListFirst(curves);
    VessaChain* chain = Grow(curves, start, tolerance, ends, backwards);
    start = nullptr;
    if (!chain) {
      VessaListFreeAll(closed, VessaChainFreeData);
      VessaListFreeAll(open, VessaChainFreeData);
      return nullptr;
    }
    VessaChainTidy(chain, tolerance);
    if (VessaListCount(chain->edges) == 0) {
      VessaChainFree(chain);
      continue;
    }
    VessaChainUpdateExtents(chain);
    VessaListAppend(chain->closed ? closed : open, chain);
  }
  VessaListConcat(closed, open);
  VessaListFree(open);
  return closed;
}

VessaChain* VessaChainFromPath(VessaChainSet* owner, const VessaCurve* path) {
  if (!path || path->kind != kVessaPath) return nullptr;
  VessaList* segments = VessaCurveExplodePath(path, nullptr);
  if (!segments) return nullptr;
  const double tolerance = 10.0 * g_vessaWorkingTolerance;
  DropTinySegments(segments, tolerance);
  LazyEnds ends(segments, tolerance);
  VessaChain* chain =
      VessaListCount(segments) > 0 ? Grow(segments, VessaListFirst(segments), tolerance, ends) : nullptr;
  VessaListFreeAll(segments, VessaCurveFreeData);  // the segments that did not join
  if (!chain) return nullptr;
  VessaChainTidy(chain, tolerance);
  if (VessaListCount(chain->edges) == 0) {
    VessaChainFree(chain);
    return nullptr;
  }
  VessaChainUpdateExtents(chain);
  chain->owner = owner;
  return chain;
}
