// Offsetting one chain: working copies with end caps, pieces split at concave corners with
// rounding corners at convex ones, the offset of every edge, joint closing, the crossing-graph
// cleanup against the source, and the checks every result passes before the caller sees it.
#include "kernel/offsets/ProfileOffset.h"

#include <cmath>
#include <optional>
#include <vector>

#include "kernel/List.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/chains/ChainTidy.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Curve.h"
#include "kernel/indexes/NearestIndex.h"
#include "kernel/offsets/CurveOffset.h"
#include "kernel/offsets/OffsetCleanup.h"

namespace {

// 0.01 degree in radians: the turn below which a joint counts as tangent.
constexpr double kTangentSine = 0.000174532925199433;
// Above this many results their start points are judged through a grid over the source's edges.
constexpr int kGridQueries = 16;

using Piece = std::vector<VessaEdge*>;

VessaEdge* EdgeOf(const VessaListNode* n) { return static_cast<VessaEdge*>(VessaListData(n)); }

int Sign(double v) {
  const double w = g_vessaWorkingTolerance;
  return v > w ? 1 : (v < -w ? -1 : 0);
}

// Zero-radius corner edge at p from entry to exit (a cap or a convex corner).
VessaEdge* CornerEdge(const VessaPoint& p, const VessaPoint& entry, const VessaPoint& exit, std::uint32_t flags) {
  VessaCurve* c = VessaCurveNewZeroArc(p, entry, exit);
  if (!c) return nullptr;
  VessaEdge* e = VessaEdgeNew(nullptr, c, 1);
  if (!e) {
    VessaCurveFree(c);
    return nullptr;
  }
  e->flags = flags;
  e->corner = kVessaCornerTangent;
  return e;
}

// Working copies of the source's edges, with the end caps of an open source.
bool WorkingEdges(const VessaChain* p, std::vector<VessaEdge*>& work) {
  for (VessaListNode* n = VessaListFirst(p->edges); n; n = VessaListNext(n)) {
    VessaEdge* copy = VessaEdgeCopy(EdgeOf(n));
    if (!copy) return false;
    copy->chain = nullptr;
    work.push_back(copy);
  }
  if (p->closed || work.empty()) return true;
  VessaPoint s, ts, e, te;
  if (!VessaEdgeStartPointTangent(work.front(), s, ts) || !VessaEdgeEndPointTangent(work.back(), e, te) ||
      !VessaVectorNormalize(ts, ts) || !VessaVectorNormalize(te, te))
    return false;
  VessaPoint back;
  VessaVectorNegate(ts, back);
  VessaEdge* startCap = CornerEdge(s, back, ts, kVessaEdgeEndCap);
  if (!startCap) return false;
  work.insert(work.begin(), startCap);
  VessaVectorNegate(te, back);
  VessaEdge* endCap = CornerEdge(e, te, back, kVessaEdgeEndCap);
  if (!endCap) return false;
  work.back()->corner = kVessaCornerTangent;
  work.push_back(endCap);
  return true;
}

// A rounding corner between f and e when the joint is convex.
bool CornerBetween(VessaEdge* f, const VessaEdge* e, const VessaPoint& t1, const VessaPoint& t2,
                   std::vector<VessaEdge*>& owned, Piece& piece) {
  VessaPoint a, b, m;
  if (!VessaEdgeEndPoint(f, a) || !VessaEdgeStartPoint(e, b)) return false;
  VessaPointMidpoint(a, b, m);
  VessaEdge* corner = CornerEdge(m, t1, t2, 0);
  if (!corner) return false;
  owned.push_back(corner);
  piece.push_back(corner);
  f->corner = kVessaCornerTangent;
  return true;
}

bool SplitPieces(const VessaChain* p, std::vector<VessaEdge*>& work, std::vector<VessaEdge*>& owned,
                 std::vector<Piece>& pieces) {
  pieces.push_back({work.front()});
  for (std::size_t i = 1; i < work.size(); ++i) {
    VessaEdge* f = work[i - 1];
    VessaEdge* e = work[i];
    VessaPoint t1, t2;
    const int code = ClassifyCorner(f, e, &t1, &t2);
    if (code == kVessaCornerConvex && !CornerBetween(f, e, t1, t2, owned, pieces.back())) return false;
    if (code == kVessaCornerConcave) pieces.push_back({});
    pieces.back().push_back(e);
  }
  if (p->closed) {
    VessaPoint t1, t2;
    if (ClassifyCorner(work.back(), work.front(), &t1, &t2) == kVessaCornerConvex &&
        !CornerBetween(work.back(), work.front(), t1, t2, owned, pieces.back()))
      return false;
  }
  return true;
}

// Offset edges of one source edge, in order along the edge. Returns how many curves the source
// produced (a corner drawn as lines still counts as one), -1 on memory failure.
int OffsetEdge(const VessaEdge* src, double d, const VessaOffsetOptions* options, std::vector<VessaEdge*>& out) {
  VessaList* curves = VessaListNew();
  if (!curves) return -1;
  const int produced = VessaCurveOffsetToList(src->curve, src->direction < 0 ? -d : d, curves);
  if (produced == 1 && src->curve->kind == kVessaCorner && options && options->cornerMode != 0) {
    VessaList* lines = VessaListNew();
    if (lines &&
        VessaOffsetCornerLines(static_cast<VessaCurve*>(VessaListFirstData(curves)), options->cornerMode, lines) > 0) {
      VessaListFreeAll(curves, VessaCurveFreeData);
      curves = lines;
    } else {
      VessaListFreeAll(lines, VessaCurveFreeData);
    }
  }
  // A backward edge meets its curves last first.
  if (src->direction < 0) VessaListReverse(curves);
  bool ok = true;
  const std::size_t first = out.size();
  for (VessaListNode* n = VessaListFirst(curves); n; n = VessaListNext(n)) {
    auto* c = static_cast<VessaCurve*>(VessaListData(n));
    VessaEdge* e = ok ? VessaEdgeNew(nullptr, c, src->direction < 0 ? -1 : 1) : nullptr;
    if (!e) {
      VessaCurveFree(c);
      ok = false;
      continue;
    }
    e->flags = src->flags;
    e->origin = src->origin;
    out.push_back(e);
  }
  VessaListFree(curves);
  if (!ok) return -1;
  if (produced == 1 && out.size() > first) out.back()->corner = src->corner;
  return produced;
}

VessaChain* ChainOver(const std::vector<VessaEdge*>& edges, VessaChain* origin) {
  VessaList* list = VessaListNew();
  if (!list) return nullptr;
  for (VessaEdge* e : edges) VessaListAppend(list, e);
  VessaChain* chain = VessaChainNew(nullptr, list);
  if (!chain) {
    VessaListFree(list);
    return nullptr;
  }
  chain->origin = origin;
  return chain;
}

// Offsets the pieces into chains, regrouping from the first piece whose curves split or vanish.
// False on memory failure; what was made is in `chains` either way for the caller to free.
bool OffsetPieces(const std::vector<Piece>& pieces, double d, const VessaOffsetOptions* options, VessaChain* origin,
                  VessaList* chains) {
  const double w = g_vessaWorkingTolerance;
  bool allSingle = true;
  for (const Piece& piece : pieces) {
    std::vector<VessaEdge*> edges;
    bool single = true;
    for (const VessaEdge* src : piece) {
      const int produced = OffsetEdge(src, d, options, edges);
      if (produced < 0) {
        for (VessaEdge* e : edges) VessaEdgeFree(e);
        return false;
      }
      single = single && produced == 1;
    }
    allSingle = allSingle && single;
    if (edges.empty()) continue;
    if (allSingle) {
      VessaChain* chain = ChainOver(edges, origin);
      if (!chain || !VessaListAppend(chains, chain)) {
        if (chain)
          VessaChainFree(chain);
        else
          for (VessaEdge* e : edges) VessaEdgeFree(e);
        return false;
      }
      continue;
    }
    // Curves that split or vanished: regroup what is left by nearest ends.
    VessaList* loose = VessaListNew();
    if (!loose) {
      for (VessaEdge* e : edges) VessaEdgeFree(e);
      return false;
    }
    for (VessaEdge* e : edges) VessaListAppend(loose, e);
    VessaEdgeRegrouper regrouper(loose, w);
    for (int guard = static_cast<int>(edges.size()); VessaListCount(loose) > 0 && guard > 0; --guard) {
      VessaList* group = VessaListNew();
      VessaChain* chain = group ? (regrouper.Next(group), VessaChainNew(nullptr, group)) : nullptr;
      if (!chain) {
        VessaListFreeAll(group, VessaEdgeFreeData);
        VessaListFreeAll(loose, VessaEdgeFreeData);
        return false;
      }
      chain->origin = origin;
      VessaChainCloseByCrossing(chain, 10.0 * w);
      VessaChainUpdateExtents(chain);
      VessaListAppend(chains, chain);
    }
    VessaListFreeAll(loose, VessaEdgeFreeData);
  }
  return true;
}

void CloseJoints(VessaList* chains, double t) {
  VessaEdge* previousLast = nullptr;
  for (VessaListNode* c = VessaListFirst(chains); c; c = VessaListNext(c)) {
    auto* chain = static_cast<VessaChain*>(VessaListData(c));
    for (VessaListNode* n = VessaListFirst(chain->edges); n && n->next; n = n->next)
      VessaOffsetCloseJoint(EdgeOf(n), EdgeOf(n->next), t);
    if (previousLast) VessaOffsetCloseJoint(previousLast, VessaChainFirstEdge(chain), t);
    previousLast = VessaChainLastEdge(chain);
  }
  auto* first = static_cast<VessaChain*>(VessaListFirstData(chains));
  if (previousLast && first) VessaOffsetCloseJoint(previousLast, VessaChainFirstEdge(first), t);
  for (VessaListNode* c = VessaListFirst(chains); c; c = VessaListNext(c)) {
    auto* chain = static_cast<VessaChain*>(VessaListData(c));
    VessaChainUpdateExtents(chain);
    VessaChainUpdateClosed(chain);
  }
}

// The source's validity test for the results. A few start points of closed results are measured
// against every edge: building an index for them would cost more than the queries. Anything else
// goes through an index over the source, built when first asked.
class ResultJudge {
 public:
  ResultJudge(const VessaChain* source, double d, int results) : source_(source), d_(d), results_(results) {}

  const VessaNearestIndex& Index() {
    if (!index_)
      index_.emplace(results_ > 0 ? source_ : nullptr, VessaNearestIndex::kDefaultBand, results_ > kGridQueries);
    return *index_;
  }
  bool ValidPoint(const VessaPoint& q) {
    if (results_ <= kGridQueries && !index_) return VessaOffsetPointValid(source_, d_, q);
    return VessaOffsetPointValidNear(Index(), d_, q);
  }
  // Whether the middle of the chain's middle edge is a valid offset point (true when it cannot be
  // evaluated: then nothing says the piece may be dropped).
  bool MiddleValid(const VessaChain* chain) {
    const VessaListNode* n = VessaListFirst(chain->edges);
    for (int i = VessaListCount(chain->edges) / 2; i > 0 && n; --i) n = VessaListNext(n);
    VessaPoint middle;
    return !n || !VessaEdgeMidPoint(EdgeOf(n), middle) || ValidPoint(middle);
  }

 private:
  const VessaChain* source_;
  double d_;
  int results_;
  std::optional<VessaNearestIndex> index_;
};

// Results judged against the source in its own direction: a closed source must give closed
// loops (else the whole offset fails), and a loop starting at an invalid point is dropped.
void AcceptResults(VessaChain* p, double d, VessaList* results, VessaList* accepted, bool& failed) {
  const double w = g_vessaWorkingTolerance;
  ResultJudge judge(p, d, VessaListCount(results));
  if (!p->closed) {
    // An open source's results are cut where they stray into the band about another part of it.
    VessaList* trimmed = VessaListNew();
    for (VessaListNode* n = VessaListFirst(results); n && trimmed; n = VessaListNext(n))
      VessaOffsetTrimOpen(p, d, judge.Index(), static_cast<VessaChain*>(VessaListData(n)), trimmed);
    if (trimmed) {
      VessaListFree(results);
      results = trimmed;
    }
  }
  for (VessaListNode* n = VessaListFirst(results); n; n = VessaListNext(n)) {
    auto* chain = static_cast<VessaChain*>(VessaListData(n));
    VessaPoint start;
    if (p->closed && !chain->closed) {
      // A left-over stretch that lies closer to the source than d is not a part of the answer; a
      // valid open piece of a closed source means the loops could not be assembled.
      failed = failed || judge.MiddleValid(chain);
      VessaChainFree(chain);
      continue;
    }
    if (!VessaChainStartPoint(chain, start) || !judge.ValidPoint(start)) {
      VessaChainFree(chain);
      continue;
    }
    VessaChainTidy(chain, 100.0 * w);
    chain->origin = p->origin ? p->origin : p;
    chain->flags |= p->flags;
    if (d < 0) VessaChainReverse(chain);
    VessaListAppend(accepted, chain);
  }
  VessaListFree(results);
}

}  // namespace

int ClassifyCorner(VessaEdge* edge1, const VessaEdge* edge2, VessaPoint* tangent1, VessaPoint* tangent2) {
  if (!edge1 || !edge2) return kVessaCornerUnknown;
  VessaPoint t1{0, 0}, t2{0, 0};
  const bool ok = VessaEdgeEndTangent(edge1, t1) && VessaEdgeStartTangent(edge2, t2) && VessaVectorNormalize(t1, t1) &&
                  VessaVectorNormalize(t2, t2);
  if (tangent1) *tangent1 = t1;
  if (tangent2) *tangent2 = t2;
  int code = kVessaCornerTangent;
  if (ok && edge1->curve->kind != kVessaCorner && edge2->curve->kind != kVessaCorner) {
    const double s = VessaVectorCross(t1, t2), c = VessaVectorDot(t1, t2);
    if (s > kTangentSine) {
      code = kVessaCornerConvex;
    } else if (s < -kTangentSine) {
      code = kVessaCornerConcave;
    } else if (c < 0.0) {
      // The second edge turns straight back: the tighter curve decides which side is outside.
      VessaParam at1 = edge1->direction >= 0 ? edge1->curve->end : edge1->curve->start;
      VessaParam at2 = edge2->direction >= 0 ? edge2->curve->start : edge2->curve->end;
      double k1 = 0.0, k2 = 0.0;
      VessaEdgeCurvature(edge1, at1, k1);
      VessaEdgeCurvature(edge2, at2, k2);
      const int c1 = Sign(k1), c2 = Sign(k2);
      if (c1 == -1) {
        code = (c2 == -1 || c2 == 0 || std::fabs(k1) >= std::fabs(k2)) ? kVessaCornerConvex : kVessaCornerConcave;
      } else {
        code = (c2 == 1 || c2 == 0 || std::fabs(k1) > std::fabs(k2)) ? kVessaCornerConcave : kVessaCornerConvex;
      }
    }
  }
  edge1->corner = code;
  return code;
}

VessaOffsetOptions* VessaOffsetOptionsSet(VessaOffsetOptions* options, int cornerMode) {
  if (!options) {
    options = static_cast<VessaOffsetOptions*>(VessaAlloc(sizeof(VessaOffsetOptions)));
    if (!options) return nullptr;
    *options = VessaOffsetOptions{};
  }
  options->cornerMode = cornerMode;
  return options;
}

void VessaOffsetOptionsFree(VessaOffsetOptions* options) { VessaFree(options); }

VessaList* VessaOffsetChain(VessaChain* p, double distance, const VessaOffsetOptions* options, VessaList* out) {
  if (!p || !std::isfinite(distance)) return nullptr;
  const double w = g_vessaWorkingTolerance;
  VessaChainTidy(p, 100.0 * w);
  const bool ownOut = out == nullptr;
  if (ownOut && !(out = VessaListNew())) return nullptr;
  if (std::fabs(distance) <= w) {
    VessaChain* copy = VessaChainCopyRange(p, nullptr, nullptr);
    if (!copy || !VessaListAppend(out, copy)) {
      VessaChainFree(copy);
      if (ownOut) VessaListFree(out);
      return nullptr;
    }
    return out;
  }
  if (VessaListCount(p->edges) == 0) return out;
  const bool reversed = distance < 0;
  const double d = std::fabs(distance);
  if (reversed) VessaChainReverse(p);

  std::vector<VessaEdge*> work, owned;
  std::vector<Piece> pieces;
  VessaList* chains = VessaListNew();
  bool ok = chains && WorkingEdges(p, work);
  owned = work;
  ok = ok && SplitPieces(p, work, owned, pieces);
  ok = ok && OffsetPieces(pieces, d, options, p, chains);
  for (VessaEdge* e : owned) VessaEdgeFree(e);
  VessaList* results = nullptr;
  if (ok) {
    CloseJoints(chains, d * kTangentSine);
    results = VessaOffsetCleanup(p, d, options, chains);
  }
  VessaListFreeAll(chains, VessaChainFreeData);
  if (reversed) VessaChainReverse(p);
  if (!results) {
    if (ownOut) VessaListFree(out);
    return nullptr;
  }
  VessaList* accepted = VessaListNew();
  if (!accepted) {
    VessaListFreeAll(results, VessaChainFreeData);
    if (ownOut) VessaListFree(out);
    return nullptr;
  }
  bool failed = false;
  AcceptResults(p, distance, results, accepted, failed);
  if (!failed && p->closed && !VessaOffsetResultsCrossFree(accepted)) failed = true;
  if (failed) {
    // Never a part of the answer: the callers read an empty result as failure and retry.
    VessaListFreeAll(accepted, VessaChainFreeData);
    return out;
  }
  VessaListConcat(out, accepted);
  VessaListFree(accepted);
  return out;
}
