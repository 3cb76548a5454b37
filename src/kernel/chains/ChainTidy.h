// Tidying chains once after they are built or offset: merging short collinear or concentric
// pieces, dropping degenerate edges, moving each joint onto one common point, joining two chains,
// regrouping loose edges by nearest ends and closing a nearly closed chain at its end crossing.
#pragma once
#include <vector>

#include "kernel/chains/Chain.h"
#include "kernel/chains/EndMatch.h"

// Tidies the chain's edges with tolerance t unless it carries kVessaChainTidied, then sets it.
// The closed flag is not recomputed.
void VessaChainTidy(VessaChain* chain, double t);
// Merge pass, then joint repair of every consecutive pair and of last -> first when that gap is
// within t. Returns the largest gap closed.
double VessaEdgesTidy(VessaList* edges, double t);
// Distance from e1's end to e2's start; the joint is repaired whatever the distance.
double VessaEdgesCloseGap(VessaEdge* e1, VessaEdge* e2);
// Appends other's edges to chain (other keeps an empty list; the caller frees it).
void VessaChainJoin(VessaChain* chain, VessaChain* other);

// Merges mergeable neighbours and frees degenerate edges (never the last one, nor a lone edge).
void VessaEdgesMergePass(VessaList* edges, double t);
bool VessaEdgesCanMerge(const VessaEdge* e, const VessaEdge* f, double x);
// E's curve becomes the union of E and F (line, or arc through E's start, the middle of the longer
// and F's end); E's direction becomes +1. F is left to the caller.
void VessaEdgesMerge(VessaEdge* e, const VessaEdge* f);
// May straighten a tiny arc in place (and then reports it as not degenerate).
bool VessaEdgeIsDegenerate(VessaEdge* e, double t);

// Moves edges from the loose list into out as one chain by nearest ends (tolerance max(t, W)).
// True when the loose list became empty.
bool VessaEdgesRegroup(VessaList* edges, double t, VessaList* out);

// VessaEdgesRegroup chain after chain over one loose list, with the ends of its edges hashed once
// for all of them. Edges must leave the list only through Next while the regrouper is in use.
class VessaEdgeRegrouper {
 public:
  VessaEdgeRegrouper(VessaList* edges, double t);
  // As VessaEdgesRegroup(edges, t, out).
  bool Next(VessaList* out);

 private:
  void Take(int item);

  VessaList* edges_;
  double tolerance_;
  VessaEndMatcher ends_;
  bool hashed_ = false;
  std::vector<VessaListNode*> nodes_;          // item -> node, in the list's order when hashed
  std::vector<VessaPoint> starts_, finishes_;  // item -> the edge's ends as it lay in the list
  std::vector<char> taken_;
  std::size_t first_ = 0;  // no item before this one is still in the list
};
// Closes an open chain whose ends lie within t at the crossing of its last and first edges.
// True for a chain that is (now) closed or has no edges.
bool VessaChainCloseByCrossing(VessaChain* chain, double t);
// Trims e1 to end and e2 to start at their crossing nearest (in parameters) to the joint, when that
// crossing lies within t of both S and E. True when any crossing exists, trimmed or not.
bool VessaEdgesTrimAtCrossing(VessaEdge* e1, VessaEdge* e2, const VessaPoint& s, const VessaPoint& e, double t);

// Moves the joint between c1 (used in direction d1) and c2 (direction d2) onto one point. Lines
// and arcs only; degenerate arcs and other kinds are left unchanged.
void VessaCurvesRepairJoint(VessaCurve* c1, int d1, VessaCurve* c2, int d2);
