// Preparing two regions for a Boolean: the split records, removing edges too short to cut
// reliably, and snapping joints of one region onto nearly coincident points of the other, so that
// the cut pieces of both regions later meet end to end instead of leaving hairline gaps.
#include <cmath>
#include <vector>

#include "kernel/Box.h"
#include "kernel/List.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/chains/ChainTidy.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/indexes/BoxIndex.h"
#include "kernel/regions/RegionBooleanInternal.h"

namespace vessa_boolean {

namespace {

VessaEdge* EdgeOf(const VessaListNode* n) { return static_cast<VessaEdge*>(VessaListData(n)); }
VessaChain* ChainOf(const VessaListNode* n) { return static_cast<VessaChain*>(VessaListData(n)); }

void FreePiece(void* p) {
  auto* piece = static_cast<Piece*>(p);
  VessaCurveFree(piece->curve);
  VessaFree(piece);
}

// VessaEdgePrev of the edge at node n of the chain's edge list, without looking for its node.
VessaEdge* PrevAt(const VessaChain* chain, const VessaListNode* n) {
  const VessaEdge* e = EdgeOf(n);
  if (e->chain != chain) return VessaEdgePrev(e);
  if (n->previous) return EdgeOf(n->previous);
  return chain->closed ? VessaChainLastEdge(chain) : nullptr;
}

bool CanRebuild(const VessaCurve* c) {
  if (!c || !c->geometry) return false;
  if (c->kind == kVessaLine) return true;
  return c->kind == kVessaArc && !VessaCurveArc(c)->degenerate;
}

}  // namespace

bool SplitInit(Split& split, VessaChainSet* region) {
  split.region = region;
  for (VessaList*& list : split.lists) {
    list = VessaListNew();
    if (!list) {
      SplitFree(split);
      return false;
    }
  }
  return true;
}

void SplitFree(Split& split) {
  for (VessaList*& list : split.lists) {
    VessaListFreeAll(list, FreePiece);
    list = nullptr;
  }
}

bool RebuildEdge(VessaEdge* edge, const VessaPoint& start, const VessaPoint* mid, const VessaPoint& end) {
  if (!edge || !CanRebuild(edge->curve)) return false;
  const VessaPoint& cs = edge->direction < 0 ? end : start;
  const VessaPoint& ce = edge->direction < 0 ? start : end;
  // A joint moved onto the edge's other end would leave a zero-length curve.
  if (!(VessaPointDistance(cs, ce) > g_vessaBaseTolerance)) return false;
  VessaCurve* curve = nullptr;
  if (edge->curve->kind == kVessaLine) {
    curve = VessaCurveNewLine(cs, ce);
  } else {
    VessaPoint m;
    if (mid) {
      m = *mid;
    } else if (!VessaCurveMidPoint(edge->curve, m)) {
      return false;
    }
    curve = VessaCurveNewArc3Points(cs, m, ce);
  }
  if (!curve) return false;
  VessaEdgeReplaceCurve(edge, curve);
  if (edge->chain) VessaBoxUnionInto(edge->chain->extents, curve->extents);
  return true;
}

void MoveEdgeEnd(VessaEdge* edge, bool atStart, const VessaPoint& x, double tolerance) {
  VessaPoint s, e;
  if (!VessaEdgeStartPoint(edge, s) || !VessaEdgeEndPoint(edge, e)) return;
  const VessaPoint old = atStart ? s : e;
  VessaEdge* neighbour = atStart ? VessaEdgePrev(edge) : VessaEdgeNext(edge);
  if (!(atStart ? RebuildEdge(edge, x, nullptr, e) : RebuildEdge(edge, s, nullptr, x))) return;
  if (!neighbour || neighbour == edge) return;
  VessaPoint ns, ne;
  if (!VessaEdgeStartPoint(neighbour, ns) || !VessaEdgeEndPoint(neighbour, ne)) return;
  if (atStart && VessaPointDistance(ne, old) <= tolerance) RebuildEdge(neighbour, ns, nullptr, x);
  if (!atStart && VessaPointDistance(ns, old) <= tolerance) RebuildEdge(neighbour, x, nullptr, ne);
}

void RemoveShortEdges(VessaChainSet* region, double b) {
  const double shortest = 100.0 * b;
  for (VessaListNode* cn = VessaListFirst(region->chains); cn; cn = VessaListNext(cn)) {
    VessaChain* chain = ChainOf(cn);
    for (VessaListNode* n = VessaListFirst(chain->edges); n;) {
      VessaListNode* next = VessaListNext(n);
      VessaEdge* e = EdgeOf(n);
      // Two edges are the least a closed loop can keep; their joint cannot be repaired with itself.
      if (VessaListCount(chain->edges) > 2 && VessaCurveLength(e->curve) < shortest) {
        VessaEdge* before = VessaEdgePrev(e);
        VessaEdge* after = VessaEdgeNext(e);
        VessaListRemoveNode(chain->edges, n);
        VessaEdgeFree(e);
        if (before && after && before != after) VessaEdgesCloseGap(before, after);
      }
      n = next;
    }
    VessaChainUpdateExtents(chain);
  }
}

void SnapVertices(VessaChainSet* moving, const VessaChainSet* fixed, double b) {
  // The fixed region's edges in chain order; only `moving` changes here.
  std::vector<const VessaEdge*> fixedEdges;
  std::vector<VessaBox> boxes;
  for (VessaListNode* fc = VessaListFirst(fixed->chains); fc; fc = VessaListNext(fc)) {
    for (VessaListNode* fe = VessaListFirst(ChainOf(fc)->edges); fe; fe = VessaListNext(fe)) {
      fixedEdges.push_back(EdgeOf(fe));
      boxes.push_back(EdgeOf(fe)->curve->extents);
    }
  }
  const VessaBoxIndex index(std::move(boxes));
  std::vector<int> near;
  for (VessaListNode* cn = VessaListFirst(moving->chains); cn; cn = VessaListNext(cn)) {
    VessaChain* chain = ChainOf(cn);
    for (VessaListNode* n = VessaListFirst(chain->edges); n; n = VessaListNext(n)) {
      VessaEdge* q = EdgeOf(n);
      VessaEdge* p = PrevAt(chain, n);
      VessaPoint j;
      if (!p || p == q || !VessaEdgeStartPoint(q, j)) continue;
      VessaBox around;
      VessaBoxFromPoint(around, j);
      VessaBoxInflate(around, b);
      // The fixed edges whose boxes come within W of the joint's box, in chain order.
      index.Query(around, g_vessaWorkingTolerance, near);
      // The last qualifying point decides: first the edge starts, then the feet, in chain order.
      bool found = false;
      VessaPoint x{};
      for (int pass = 0; pass < 2; ++pass) {
        for (int k : near) {
          const VessaEdge* f = fixedEdges[static_cast<std::size_t>(k)];
          VessaPoint candidate;
          VessaParam at{};
          const bool ok =
              pass == 0 ? VessaEdgeStartPoint(f, candidate) : VessaCurveProject(f->curve, j, &at, candidate);
          if (ok && VessaPointDistance(candidate, j) < b) {
            x = candidate;
            found = true;
          }
        }
      }
      if (!found || !(VessaPointDistance(x, j) > 0.0)) continue;
      VessaPoint ps, qe;
      if (!VessaEdgeStartPoint(p, ps) || !VessaEdgeEndPoint(q, qe)) continue;
      RebuildEdge(p, ps, nullptr, x);
      RebuildEdge(q, x, nullptr, qe);
    }
    VessaChainUpdateExtents(chain);
  }
}

}  // namespace vessa_boolean
