// The ray index behind repeated point classification: a ray from q towards +x can only meet the
// curves whose boxes reach up to q's height band and right of q (the test the ray caster applies
// itself), so a box query over [q.x, furthest x] x [q.y +- 10 B] picks exactly those.
#include "kernel/regions/ClassifyIndex.h"

#include <cmath>

#include "kernel/List.h"
#include "kernel/Tolerance.h"
#include "kernel/curves/Curve.h"
#include "kernel/regions/Classify.h"

namespace {

// The ray caster's own reach around the point: 10 x the base tolerance (Classify.cpp).
constexpr double kRayReach = 10.0;

std::vector<VessaCurve*> CurvesOf(const VessaList* curves) {
  std::vector<VessaCurve*> out;
  for (VessaListNode* n = VessaListFirst(curves); n; n = VessaListNext(n)) out.push_back(static_cast<VessaCurve*>(VessaListData(n)));
  return out;
}

// A missing curve gets a box no query can rule out, so it is passed on like any other.
std::vector<VessaBox> BoxesOf(const std::vector<VessaCurve*>& curves) {
  std::vector<VessaBox> boxes;
  for (const VessaCurve* c : curves) boxes.push_back(c ? c->extents : VessaBox{NAN, NAN, NAN, NAN});
  return boxes;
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
    : curves_(curves), owned_(owned), swapSides_(swapSides), curveAt_(CurvesOf(curves)), boxes_(BoxesOf(curveAt_)),
      reach_(-HUGE_VAL) {
  for (const VessaCurve* c : curveAt_) {
    if (!c) continue;
    for (double x : {c->extents.minX, c->extents.maxX})
      if (std::isfinite(x)) reach_ = std::fmax(reach_, x);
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
  const VessaBox ray{left, q.y - t10, std::fmax(reach_, left), q.y + t10};
  std::vector<int> hits;
  boxes_.Query(ray, 0.0, hits);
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
