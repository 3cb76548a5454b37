// The ray index behind repeated point classification: a ray from q towards +x can only meet the
// curves whose boxes reach up to q's height band and right of q (the test the ray caster applies
// itself), so a box query over [q.x, furthest x] x [q.y +- 10 B] picks exactly those.
#include "kernel/regions/ClassifyIndex.h"

#include <cmath>

#include "kernel/Box.h"
#include "kernel/List.h"
#include "kernel/Tolerance.h"
#include "kernel/curves/Curve.h"
#include "kernel/regions/Classify.h"

namespace {

// The ray caster's own reach around the point: 10 x the base tolerance (Classify.cpp).
constexpr double kRayReach = 10.0;
// How far past a curve's ends, in base tolerances of parameter, the caster still counts a crossing.
constexpr double kRayEndReach = 100.0;

std::vector<VessaCurve*> CurvesOf(const VessaList* curves) {
  std::vector<VessaCurve*> out;
  for (VessaListNode* n = VessaListFirst(curves); n; n = VessaListNext(n))
    out.push_back(static_cast<VessaCurve*>(VessaListData(n)));
  return out;
}

// A missing curve gets no box, which no query can rule out: it is passed on like any other.
std::vector<const VessaCurve*> Borrowed(const std::vector<VessaCurve*>& curves) {
  return {curves.begin(), curves.end()};
}

VessaList* ChainCurves(const VessaChain* chain) {
  VessaList* list = VessaListNew();
  for (VessaListNode* n = VessaListFirst(chain ? chain->edges : nullptr); n && list; n = VessaListNext(n)) {
    if (!VessaListAppend(list, static_cast<VessaEdge*>(VessaListData(n))->curve)) {
      VessaListFree(list);
      list = nullptr;
    }
  }
  return list;
}

}  // namespace

VessaRayIndex::VessaRayIndex(const VessaList* curves, VessaList* owned, bool swapSides)
    : curves_(curves),
      owned_(owned),
      swapSides_(swapSides),
      curveAt_(CurvesOf(curves)),
      tree_(Borrowed(curveAt_)),
      reach_(-HUGE_VAL),
      longestLine_(0.0) {
  for (const VessaCurve* c : curveAt_) {
    if (!c) continue;
    for (double x : {c->extents.minX, c->extents.maxX})
      if (std::isfinite(x)) reach_ = std::fmax(reach_, x);
    if (c->kind == kVessaLine && c->geometry)
      longestLine_ = std::fmax(longestLine_, VessaLineL1Length(VessaCurveLine(c)));
  }
}

VessaRayIndex::VessaRayIndex(const VessaList* curves) : VessaRayIndex(curves, nullptr, false) {}

VessaRayIndex::VessaRayIndex(const VessaChain* chain) : VessaRayIndex(chain, VessaChainOrientation(chain) == 0) {}

VessaRayIndex::VessaRayIndex(const VessaChain* chain, bool counterClockwise)
    : VessaRayIndex(ChainCurves(chain), nullptr, !counterClockwise) {
  owned_ = const_cast<VessaList*>(curves_);
}

VessaRayIndex::~VessaRayIndex() { VessaListFree(owned_); }

int VessaRayIndex::ClassifyPoint(const VessaPoint& q) const {
  if (!curves_) return kVessaSideUndecided;
  const double t10 = kRayReach * g_vessaBaseTolerance;
  // The caster passes over a curve when maxX < q.x - t10, minY > q.y + t10 or maxY < q.y - t10:
  // this box meets exactly the other ones (its right side lies beyond every curve).
  const double left = q.x - t10;
  // The ray counts a line only where the line, its parameter range widened by 100 B, meets the
  // ray's line right of q - 10 B: such a line comes within 10 B + 100 B x its carrier's size of
  // the segment below. Any other curve is asked whenever its box meets that segment's band.
  const double margin = t10 + kRayEndReach * g_vessaBaseTolerance * (1.0 + longestLine_);
  std::vector<int> hits;
  tree_.QuerySegment({left, q.y}, {std::fmax(reach_, left), q.y}, margin, hits);
  VessaList* near = VessaListNew();
  for (std::size_t k = 0; k < hits.size() && near; ++k) {
    if (!VessaListAppend(near, curveAt_[static_cast<std::size_t>(hits[k])])) {
      VessaListFree(near);
      near = nullptr;
    }
  }
  int result = near ? VessaCurvesClassifyPointNear(curves_, near, q) : VessaCurvesClassifyPoint(curves_, q);
  VessaListFree(near);
  if (swapSides_ && (result == kVessaSideLeft || result == kVessaSideRight)) result = 1 - result;
  return result;
}
