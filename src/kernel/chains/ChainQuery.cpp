// Walking a chain and reading it in edge terms: neighbours (wrapping in closed chains), end points
// and tangents along the edges, the inner point, orientation and reversal, and length between two
// chain positions. A backward edge reads its curve from the end, with tangents negated.
#include <cmath>

#include "kernel/List.h"
#include "kernel/Tolerance.h"
#include "kernel/chains/Chain.h"
#include "kernel/evaluation/Evaluate.h"

namespace {

VessaEdge* EdgeOf(const VessaListNode* n) { return n ? static_cast<VessaEdge*>(VessaListData(n)) : nullptr; }

// Edges hold no link to their list node, so each call looks the edge up in its chain's list. Code
// that visits a whole chain should walk the nodes, as the loops below do, instead of calling
// VessaEdgeNext repeatedly.
VessaListNode* NodeOf(const VessaEdge* edge) {
  if (!edge || !edge->chain) return nullptr;
  return VessaListFind(edge->chain->edges, edge);
}

// The curve position where the edge begins. The reference points into the curve itself, so it
// follows later range changes; the edge and its curve must not be null.
const VessaParam& FromParam(const VessaEdge* e) { return e->direction < 0 ? e->curve->end : e->curve->start; }
const VessaParam& ToParam(const VessaEdge* e) { return e->direction < 0 ? e->curve->start : e->curve->end; }

void Orient(const VessaEdge* e, VessaPoint& tangent) {
  if (e->direction < 0) tangent = VessaPoint{-tangent.x, -tangent.y};
}

// Zero-based place of the edge in the chain, or -1 when the chain does not hold it;
// VessaChainLength relies on the -1 to reject foreign edges.
int IndexOf(const VessaChain* chain, const VessaEdge* edge) {
  int i = 0;
  for (VessaListNode* n = VessaListFirst(chain->edges); n; n = VessaListNext(n), ++i)
    if (EdgeOf(n) == edge) return i;
  return -1;
}

}  // namespace

// ---- Neighbours

VessaEdge* VessaChainFirstEdge(const VessaChain* chain) {
  return chain ? EdgeOf(VessaListFirst(chain->edges)) : nullptr;
}
VessaEdge* VessaChainLastEdge(const VessaChain* chain) {
  return chain && chain->edges ? EdgeOf(chain->edges->last) : nullptr;
}

// In a closed chain of one edge the successor is the edge itself, so a loop over neighbours must
// stop on meeting its starting edge again, not on null. Null means the end of an open chain or an
// edge that is in no chain.
VessaEdge* VessaEdgeNext(const VessaEdge* edge) {
  VessaListNode* n = NodeOf(edge);
  if (!n) return nullptr;
  if (n->next) return EdgeOf(n->next);
  return edge->chain->closed ? VessaChainFirstEdge(edge->chain) : nullptr;
}

VessaEdge* VessaEdgePrev(const VessaEdge* edge) {
  VessaListNode* n = NodeOf(edge);
  if (!n) return nullptr;
  if (n->previous) return EdgeOf(n->previous);
  return edge->chain->closed ? VessaChainLastEdge(edge->chain) : nullptr;
}

// An edge is passed over when it carries any one of the bits, not just all of them: with bits 6,
// an edge whose flags are 2 is skipped. With bits 0 the first edge is returned.
VessaEdge* VessaChainFirstEdgeWithout(const VessaChain* chain, std::uint32_t bits) {
  for (VessaListNode* n = chain ? VessaListFirst(chain->edges) : nullptr; n; n = VessaListNext(n))
    if (!(EdgeOf(n)->flags & bits)) return EdgeOf(n);
  return nullptr;
}

VessaEdge* VessaChainLastEdgeWithout(const VessaChain* chain, std::uint32_t bits) {
  for (VessaListNode* n = chain && chain->edges ? chain->edges->last : nullptr; n; n = n->previous)
    if (!(EdgeOf(n)->flags & bits)) return EdgeOf(n);
  return nullptr;
}

// ---- Edge points and tangents

bool VessaEdgeStartPoint(const VessaEdge* e, VessaPoint& point) {
  if (!e || !e->curve) return false;
  return e->direction < 0 ? VessaCurveEndPoint(e->curve, point) : VessaCurveStartPoint(e->curve, point);
}

bool VessaEdgeEndPoint(const VessaEdge* e, VessaPoint& point) {
  if (!e || !e->curve) return false;
  return e->direction < 0 ? VessaCurveStartPoint(e->curve, point) : VessaCurveEndPoint(e->curve, point);
}

bool VessaEdgeStartPointTangent(const VessaEdge* e, VessaPoint& point, VessaPoint& tangent) {
  if (!e || !e->curve) return false;
  // Evaluation gets a copy, so the range stored in the curve cannot be altered through it.
  VessaParam p = FromParam(e);
  if (!VessaCurvePointTangentAt(e->curve, p, &point, &tangent)) return false;
  Orient(e, tangent);
  return true;
}

bool VessaEdgeEndPointTangent(const VessaEdge* e, VessaPoint& point, VessaPoint& tangent) {
  if (!e || !e->curve) return false;
  VessaParam p = ToParam(e);
  if (!VessaCurvePointTangentAt(e->curve, p, &point, &tangent)) return false;
  Orient(e, tangent);
  return true;
}

bool VessaEdgeStartTangent(const VessaEdge* e, VessaPoint& tangent) {
  VessaPoint p;
  return VessaEdgeStartPointTangent(e, p, tangent);
}

bool VessaEdgeEndTangent(const VessaEdge* e, VessaPoint& tangent) {
  VessaPoint p;
  return VessaEdgeEndPointTangent(e, p, tangent);
}

// The position is a parameter of the curve, not a distance along the edge, so direction affects
// only the sign of the tangent.
bool VessaEdgeTangentAt(const VessaEdge* e, VessaParam& position, VessaPoint& tangent) {
  if (!e || !e->curve || !VessaCurveTangentAt(e->curve, position, tangent)) return false;
  Orient(e, tangent);
  return true;
}

bool VessaEdgePointTangentAt(const VessaEdge* e, VessaParam& position, VessaPoint& point, VessaPoint& tangent) {
  if (!e || !e->curve || !VessaCurvePointTangentAt(e->curve, position, &point, &tangent)) return false;
  Orient(e, tangent);
  return true;
}

bool VessaEdgeMidPoint(const VessaEdge* e, VessaPoint& point) {
  if (!e || !e->curve) return false;
  VessaParam mid;
  VessaCurveMidParam(e->curve, mid);
  return VessaCurvePointAt(e->curve, mid, point);
}

bool VessaEdgeIsClosed(const VessaEdge* e) { return e && e->curve && VessaCurveIsClosed(e->curve); }

// Running a curve the other way swaps left and right turns: a curvature of 0.5 along the curve
// reads as -0.5 on a backward edge.
bool VessaEdgeCurvature(const VessaEdge* e, VessaParam& position, double& curvature) {
  if (!e || !e->curve || !VessaCurveCurvatureAt(e->curve, position, curvature)) return false;
  if (e->direction < 0) curvature = -curvature;
  return true;
}

// ---- Chain ends

bool VessaChainStartPoint(const VessaChain* chain, VessaPoint& point) {
  // A null or empty chain gives a null edge here, which the edge function answers with false.
  return VessaEdgeStartPoint(VessaChainFirstEdge(chain), point);
}
bool VessaChainEndPoint(const VessaChain* chain, VessaPoint& point) {
  return VessaEdgeEndPoint(VessaChainLastEdge(chain), point);
}
bool VessaChainStartPointTangent(const VessaChain* chain, VessaPoint& point, VessaPoint& tangent) {
  return VessaEdgeStartPointTangent(VessaChainFirstEdge(chain), point, tangent);
}
bool VessaChainEndPointTangent(const VessaChain* chain, VessaPoint& point, VessaPoint& tangent) {
  return VessaEdgeEndPointTangent(VessaChainLastEdge(chain), point, tangent);
}

bool VessaChainInnerPoint(const VessaChain* chain, VessaPoint& point, VessaChainPosition* position) {
  VessaEdge* first = VessaChainFirstEdge(chain);
  if (!first) return false;
  VessaParam mid;
  VessaCurveMidParam(first->curve, mid);
  // The middle of the first edge is preferred because it lies away from the joints; the chain's
  // start point is only the fallback. `position`, when wanted, is filled to match whichever point
  // was returned, and stays untouched on failure.
  if (VessaCurvePointAt(first->curve, mid, point)) {
    if (position) *position = VessaChainPosition{first, mid};
    return true;
  }
  if (!VessaChainStartPoint(chain, point)) return false;
  if (position) *position = VessaChainPosition{first, FromParam(first)};
  return true;
}

// ---- Orientation

int VessaChainOrientation(const VessaChain* chain) {
  // The codes are 0 for counter-clockwise (positive area), 1 for clockwise and 2 for undecided: an
  // open chain, or one whose area does not exceed the working tolerance. The negated comparison
  // below also sends a NaN area to 2.
  if (!chain || !chain->closed) return 2;
  const double area = VessaChainArea(chain);
  if (!(std::fabs(area) > g_vessaWorkingTolerance)) return 2;
  return area > 0.0 ? 0 : 1;
}

void VessaChainOrient(VessaChain* chain, bool counterClockwise) {
  if (!chain || !chain->closed) return;
  const int o = VessaChainOrientation(chain);
  // A request for counter-clockwise reverses the chain on code 1 and also on the undecided code 2,
  // while a request for clockwise reverses it on code 0 only.
  if (counterClockwise ? o != 0 : o == 0) VessaChainReverse(chain);
}

// Turns the chain round in place: corner codes move to the edges that now end at their joints,
// directions change sign, and the lists are reversed. The curves themselves are not touched, so
// their parameters stay valid.
void VessaChainReverse(VessaChain* chain) {
  if (!chain) return;
  // Each joint keeps its code but is now seen from the other side: convex <-> concave.
  auto flip = [](std::int32_t c) {
    return c == kVessaCornerConvex ? kVessaCornerConcave : c == kVessaCornerConcave ? kVessaCornerConvex : c;
  };
  const int n = VessaListCount(chain->edges);
  if (n > 0) {
    VessaEdge* lastEdge = VessaChainLastEdge(chain);
    const std::int32_t lastCode = lastEdge->corner;
    // Before reversal, the joint at edge i's start is the corner of edge i-1. After reversal edge
    // i ends at that joint, so it takes its predecessor's code; the old first edge takes the old
    // last edge's code (the closing joint, or nothing for an open chain).
    std::int32_t previous = lastCode;
    // For edges A, B, C with codes x, y, z, the loop leaves A with flipped z, B with flipped x and
    // C with flipped y. Once the list reads C, B, A, the code of C again describes the joint
    // between B and C. The loop needs the old order, so the list is reversed only afterwards.
    for (VessaListNode* node = VessaListFirst(chain->edges); node; node = VessaListNext(node)) {
      VessaEdge* e = EdgeOf(node);
      // The old code must be saved before it is overwritten, since the next edge takes it over.
      const std::int32_t own = e->corner;
      e->corner = flip(previous);
      previous = own;
      e->direction = -e->direction;
    }
  }
  VessaListReverse(chain->edges);
  VessaListReverse(chain->crossings);
}

// ---- Length

double VessaChainLength(const VessaChain* chain, const VessaChainPosition* from, const VessaChainPosition* to) {
  // A missing position, or one without an edge, stands for that end of the chain, so two nulls
  // measure the whole chain.
  if (!chain) return 0.0;
  const int first = from && from->edge ? IndexOf(chain, from->edge) : 0;
  const int last = to && to->edge ? IndexOf(chain, to->edge) : VessaListCount(chain->edges) - 1;
  // Covers edges that are not in this chain, an empty chain (last is -1) and a `to` edge ahead of
  // the `from` edge. The measurement does not wrap past the closing joint, even in a closed chain.
  if (first < 0 || last < 0 || last < first) return 0.0;
  double sum = 0.0;
  int i = 0;
  for (VessaListNode* n = VessaListFirst(chain->edges); n && i <= last; n = VessaListNext(n), ++i) {
    if (i < first) continue;
    const VessaEdge* e = EdgeOf(n);
    // The stretch of this edge in the edge's own direction, then in curve parameters.
    VessaParam a = FromParam(e), b = ToParam(e);
    // Only the two outer edges are cut short. From edge 1 to edge 3, this adds the rest of edge 1,
    // all of edge 2 and the beginning of edge 3; when both positions share an edge, both cuts
    // apply to it.
    if (i == first && from && from->edge) a = from->param;
    if (i == last && to && to->edge) b = to->param;
    // Parameters fall along a backward edge, so there 0.8 to 0.3 is a forward stretch and is
    // measured, while 0.3 to 0.8 adds nothing.
    const bool ordered = e->direction < 0 ? b.t <= a.t : a.t <= b.t;
    if (!ordered) continue;  // `to` lies before `from` on one edge
    sum += VessaCurveLengthBetween(e->curve, &a, &b);
  }
  return sum;
}
