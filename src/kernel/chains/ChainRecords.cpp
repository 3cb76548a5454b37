// Life of edges, chains and chain sets: construction over lists, deep copies that remember their
// first source, trimmed edge copies and release. Ownership runs set -> chain -> edge -> curve.
#include <cmath>

#include "kernel/Box.h"
#include "kernel/List.h"
#include "kernel/Tolerance.h"
#include "kernel/chains/Chain.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/splines/Spline.h"

namespace {

// The origin chain stays flat: if B was copied from A and C from B, C's origin is A, not B. The
// link is a plain pointer that no release function here follows.
template <class T>
T* FirstSource(T* source) {
  return source->origin ? source->origin : source;
}

}  // namespace

// ---- Sets

VessaChainSet* VessaChainSetNew(VessaList* list) {
  auto* set = static_cast<VessaChainSet*>(VessaAlloc(sizeof(VessaChainSet)));
  if (!set) return nullptr;
  // The set takes over a given list, and null yields an empty one. On failure a given list stays
  // with the caller, since the second check can only fail for a list made here.
  set->chains = list ? list : VessaListNew();
  if (!set->chains) {
    VessaFree(set);
    return nullptr;
  }
  set->origin = nullptr;
  set->userWord = 0;
  for (VessaListNode* n = VessaListFirst(set->chains); n; n = VessaListNext(n))
    static_cast<VessaChain*>(VessaListData(n))->owner = set;
  return set;
}

// A null chain gives an empty set. On failure only the list is released, so the chain still
// belongs to the caller.
VessaChainSet* VessaChainSetFromChain(VessaChain* chain) {
  VessaList* list = VessaListNew();
  if (!list) return nullptr;
  if (chain && !VessaListAppend(list, chain)) {
    VessaListFree(list);
    return nullptr;
  }
  VessaChainSet* set = VessaChainSetNew(list);
  if (!set) VessaListFree(list);
  return set;
}

VessaChainSet* VessaChainSetCopy(const VessaChainSet* set) {
  if (!set) return nullptr;
  VessaChainSet* copy = VessaChainSetNew(nullptr);
  if (!copy) return nullptr;
  for (VessaListNode* n = VessaListFirst(set->chains); n; n = VessaListNext(n)) {
    VessaChain* c = VessaChainCopyRange(static_cast<VessaChain*>(VessaListData(n)), nullptr, nullptr);
    if (!c || !VessaListAppend(copy->chains, c)) {
      VessaChainFree(c);
      VessaChainSetFree(copy);
      return nullptr;
    }
    // The set was built around an empty list and the chain copy starts with no owner, so the back
    // pointer must be set here.
    c->owner = copy;
  }
  copy->userWord = set->userWord;
  copy->origin = FirstSource(const_cast<VessaChainSet*>(set));
  return copy;
}

int VessaChainSetFree(VessaChainSet* set) {
  if (!set) return 0;
  VessaListFreeAll(set->chains, VessaChainFreeData);
  VessaFree(set);
  return 0;
}

// ---- Chains

unsigned char VessaChainUpdateClosed(VessaChain* chain) {
  if (!chain) return 0;
  VessaPoint s, e;
  const double w = g_vessaWorkingTolerance;
  // The gap is tested per axis, not as a distance: with w = 0.01, a gap of (0.009, 0.009) closes
  // the chain although it is about 0.0127 long.
  chain->closed = VessaChainStartPoint(chain, s) && VessaChainEndPoint(chain, e) && std::fabs(s.x - e.x) <= w &&
                  std::fabs(s.y - e.y) <= w;
  return chain->closed;
}

void VessaChainUpdateExtents(VessaChain* chain) {
  if (!chain) return;
  bool first = true;
  for (VessaListNode* n = VessaListFirst(chain->edges); n; n = VessaListNext(n)) {
    const VessaEdge* e = static_cast<VessaEdge*>(VessaListData(n));
    if (!e->curve) continue;
    // The first curve's box seeds the union. Starting from a zero box would pull in the origin,
    // turning an x range of 5..8 into 0..8.
    if (first) {
      chain->extents = e->curve->extents;
      first = false;
    } else {
      VessaBoxUnionInto(chain->extents, e->curve->extents);
    }
  }
  if (first) chain->extents = VessaBox{0.0, 0.0, 0.0, 0.0};
}

VessaChain* VessaChainNew(VessaChainSet* owner, VessaList* edgeList) {
  auto* chain = static_cast<VessaChain*>(VessaAlloc(sizeof(VessaChain)));
  if (!chain) return nullptr;
  chain->edges = edgeList ? edgeList : VessaListNew();
  if (!chain->edges) {
    VessaFree(chain);
    return nullptr;
  }
  chain->owner = owner;
  chain->crossings = nullptr;
  chain->origin = nullptr;
  chain->closed = 0;
  chain->flags = 0;
  for (VessaListNode* n = VessaListFirst(chain->edges); n; n = VessaListNext(n))
    static_cast<VessaEdge*>(VessaListData(n))->chain = chain;
  // Extents and the closed flag are stored values computed from the edges, so later changes to the
  // edges need both updates again.
  VessaChainUpdateExtents(chain);
  VessaChainUpdateClosed(chain);
  return chain;
}

// Both ends are included, and a null bound means the chain's own end. For edges A B C D, B to C
// copies B and C. The walk never wraps: C to A copies C and D, because A is passed before copying
// starts. An unknown first edge yields an empty chain.
VessaChain* VessaChainCopyRange(const VessaChain* chain, const VessaEdge* fromEdge, const VessaEdge* toEdge) {
  if (!chain) return nullptr;
  VessaList* edges = VessaListNew();
  if (!edges) return nullptr;
  bool copying = fromEdge == nullptr;
  for (VessaListNode* n = VessaListFirst(chain->edges); n; n = VessaListNext(n)) {
    const VessaEdge* e = static_cast<VessaEdge*>(VessaListData(n));
    if (e == fromEdge) copying = true;
    if (!copying) continue;
    VessaEdge* copy = VessaEdgeCopy(e);
    if (!copy || !VessaListAppend(edges, copy)) {
      VessaEdgeFree(copy);
      VessaListFreeAll(edges, VessaEdgeFreeData);
      return nullptr;
    }
    if (e == toEdge) break;
  }
  VessaChain* result = VessaChainNew(nullptr, edges);
  if (!result) {
    VessaListFreeAll(edges, VessaEdgeFreeData);
    return nullptr;
  }
  result->flags = chain->flags;
  // Even a partial copy names the whole chain's first source. Its closed flag comes from the
  // copied edges, and crossings are not carried over.
  result->origin = FirstSource(const_cast<VessaChain*>(chain));
  return result;
}

int VessaChainFree(VessaChain* chain) {
  if (!chain) return 0;
  VessaListFreeAll(chain->edges, VessaEdgeFreeData);
  VessaListFreeAll(chain->crossings, VessaFree);
  VessaFree(chain);
  return 0;
}

void VessaChainFreeData(void* chain) { VessaChainFree(static_cast<VessaChain*>(chain)); }

// ---- Edges

VessaEdge* VessaEdgeNew(VessaChain* chain, VessaCurve* curve, int direction) {
  // Edges come from a pool and must be released through VessaEdgeFree. If this fails, the curve
  // remains the caller's.
  auto* e = static_cast<VessaEdge*>(VessaPoolAlloc(g_vessaEdgePool, sizeof(VessaEdge)));
  if (!e) return nullptr;
  e->chain = chain;
  e->curve = curve;
  e->origin = nullptr;
  e->direction = direction < 0 ? -1 : 1;
  e->flags = 0;
  e->corner = kVessaCornerUnknown;
  return e;
}

VessaEdge* VessaEdgeCopy(const VessaEdge* edge) {
  if (!edge) return nullptr;
  VessaCurve* c = VessaCurveClone(edge->curve);
  if (!c) return nullptr;
  // The copy points at the source's chain without being in its list; VessaChainNew redirects it
  // when it receives the edge.
  VessaEdge* e = VessaEdgeNew(edge->chain, c, edge->direction);
  if (!e) {
    VessaCurveFree(c);
    return nullptr;
  }
  e->flags = edge->flags;
  e->corner = edge->corner;
  e->origin = FirstSource(const_cast<VessaEdge*>(edge));
  return e;
}

VessaEdge* VessaEdgeCopyTrimmed(const VessaEdge* edge, const VessaParam* from, const VessaParam* to) {
  VessaEdge* e = VessaEdgeCopy(edge);
  if (!e) return nullptr;
  VessaEdgeSetRange(e, from, to);
  // The remaining span is measured in curve parameter, not length; a span within the base
  // tolerance gives null.
  if (std::fabs(e->curve->end.t - e->curve->start.t) <= g_vessaBaseTolerance) {
    VessaEdgeFree(e);
    return nullptr;
  }
  return e;
}

void VessaEdgeFree(VessaEdge* edge) {
  if (!edge) return;
  // The edge owns its curve, so code that keeps the curve must clear this pointer first, as
  // Dissolve does.
  VessaCurveFree(edge->curve);
  VessaPoolFree(edge, g_vessaEdgePool, nullptr);
}

void VessaEdgeFreeData(void* edge) { VessaEdgeFree(static_cast<VessaEdge*>(edge)); }

void VessaEdgeSetRange(VessaEdge* edge, const VessaParam* from, const VessaParam* to) {
  if (!edge || !edge->curve) return;
  // The bounds follow the edge's travel. On a backward edge, from 7 to 2 sets the curve's start to
  // 2 and its end to 7; a null bound leaves its end alone.
  const VessaParam* start = edge->direction < 0 ? to : from;
  const VessaParam* end = edge->direction < 0 ? from : to;
  if (start) VessaCurveSetStart(edge->curve, *start);
  if (end) VessaCurveSetEnd(edge->curve, *end);
}

void VessaEdgeReplaceCurve(VessaEdge* edge, VessaCurve* curve) {
  if (!edge || !curve || curve == edge->curve) return;
  if (edge->curve) {
    // The user word must be read before the old curve is freed.
    VessaCurveCopyUserWord(edge->curve, curve);
    VessaCurveFree(edge->curve);
  }
  edge->curve = curve;
}
