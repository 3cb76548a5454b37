// Even-odd ray test of a point against a list of curves: the half-line towards +x is intersected
// with every curve near the point's height; a ray that touches a curve, runs along one or passes an
// end point is ambiguous, and then the curves (clones) are turned about the point and tried again.
#include <cmath>
#include <numbers>

#include "kernel/Chain.h"
#include "kernel/Classify.h"
#include "kernel/Construct.h"
#include "kernel/Curve.h"
#include "kernel/Intersect.h"
#include "kernel/List.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/Transform.h"

namespace {

// Each retry turns the curves by 2.1 degrees (radians here): an angle unlikely to line up again
// with the directions of drawn geometry.
constexpr double kTurnAngle = 0.03665191429188093;
// A full turn of retries has shown every ray direction class once; beyond it the answer is
// undecided rather than a loop without end.
const int kMaxTurns = static_cast<int>(std::ceil(2.0 * std::numbers::pi / kTurnAngle));

enum RayCount { kAmbiguous = -1, kOnCurve = -2 };

// Crossings of the half-line from q towards +x with the curves, or kAmbiguous / kOnCurve.
int CountCrossings(const VessaList* curves, const VessaPoint& q, VessaCurve* ray) {
  const double t100 = 100.0 * g_vessaBaseTolerance, t10 = 10.0 * g_vessaBaseTolerance;
  bool ambiguous = false;
  int count = 0;
  VessaList* hits = VessaListNew();
  if (!hits) return kAmbiguous;
  for (VessaListNode* n = VessaListFirst(curves); n; n = VessaListNext(n)) {
    const auto* c = static_cast<const VessaCurve*>(VessaListData(n));
    if (!c || c->extents.maxX < q.x - t10 || c->extents.minY > q.y + t10 || c->extents.maxY < q.y - t10) continue;
    VessaListFreeAll(hits, VessaFree);
    hits = VessaListNew();
    if (!hits) return kAmbiguous;
    if (VessaCurveIntersectUnclipped(c, ray, hits) < 0) {
      ambiguous = true;  // the curve runs along the ray's line
      continue;
    }
    const double start = c->start.t, end = c->end.t;
    for (VessaListNode* h = VessaListFirst(hits); h; h = VessaListNext(h)) {
      const auto* x = static_cast<const VessaIntersection*>(VessaListData(h));
      if (x->multiplicity <= 0 || x->multiplicity % 2 == 0) {
        ambiguous = true;  // a touch, or a common stretch
        continue;
      }
      const double t = x->param1.t;
      if (t < start - t100 || t > end + t100 || x->point.x < q.x - t10) continue;
      if (VessaPointDistance(x->point, q) < t10) {
        VessaListFreeAll(hits, VessaFree);
        return kOnCurve;
      }
      if ((t >= start - t100 && t <= start + t100) || (t > end - t100 && t <= end + t100)) {
        ambiguous = true;  // through an end point: whether the boundary crosses depends on the next curve
        continue;
      }
      ++count;
    }
  }
  VessaListFreeAll(hits, VessaFree);
  return ambiguous ? kAmbiguous : count;
}

}  // namespace

int VessaCurvesClassifyPoint(const VessaList* curves, const VessaPoint& q) {
  VessaCurve* ray = VessaCurveNewLineVector(q, VessaPoint{10.0, 0.0});
  if (!ray) return kVessaSideUndecided;
  int count = CountCrossings(curves, q, ray);
  VessaList* turned = nullptr;
  if (count == kAmbiguous) {
    // The caller's curves stay untouched: clones are turned, once more per retry.
    turned = VessaListNew();
    bool cloned = turned != nullptr;
    for (VessaListNode* n = VessaListFirst(curves); n && cloned; n = VessaListNext(n)) {
      VessaCurve* c = VessaCurveClone(static_cast<const VessaCurve*>(VessaListData(n)));
      cloned = c && VessaListAppend(turned, c);
      if (!cloned) VessaCurveFree(c);
    }
    for (int turn = 0; cloned && count == kAmbiguous && turn < kMaxTurns; ++turn) {
      for (VessaListNode* n = VessaListFirst(turned); n; n = VessaListNext(n))
        VessaCurveRotate(static_cast<VessaCurve*>(VessaListData(n)), q, kTurnAngle);
      count = CountCrossings(turned, q, ray);
    }
  }
  VessaListFreeAll(turned, VessaCurveFreeData);
  VessaCurveFree(ray);
  if (count == kOnCurve) return kVessaSideOn;
  if (count == kAmbiguous) return kVessaSideUndecided;
  return count % 2 == 1 ? kVessaSideLeft : kVessaSideRight;
}

int VessaChainClassifyPoint(const VessaChain* chain, const VessaPoint& q) {
  if (!chain) return kVessaSideUndecided;
  VessaList* curves = VessaListNew();
  if (!curves) return kVessaSideUndecided;
  for (VessaListNode* n = VessaListFirst(chain->edges); n; n = VessaListNext(n)) {
    if (!VessaListAppend(curves, static_cast<VessaEdge*>(VessaListData(n))->curve)) {
      VessaListFree(curves);
      return kVessaSideUndecided;
    }
  }
  int result = VessaCurvesClassifyPoint(curves, q);
  VessaListFree(curves);
  if (VessaChainOrientation(chain) != 0 && (result == kVessaSideLeft || result == kVessaSideRight))
    result = 1 - result;
  return result;
}
