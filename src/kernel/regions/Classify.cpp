// Even-odd ray test of a point against a list of curves: the half-line towards +x is intersected
// with every curve near the point's height; a ray that touches a curve, runs along one or passes an
// end point is ambiguous, and then the curves (clones) are turned about the point and tried again.
#include <cmath>
#include <numbers>
#include <vector>

#include "kernel/List.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/Transform.h"
#include "kernel/chains/Chain.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Curve.h"
#include "kernel/intersections/Intersect.h"
#include "kernel/regions/Classify.h"

namespace {

// Each retry turns the curves by 2.1 degrees (radians here): an angle unlikely to line up again
// with the directions of drawn geometry.
constexpr double kTurnAngle = 0.03665191429188093;
// A full turn of retries has shown every ray direction class once; beyond it the answer is
// undecided rather than a loop without end.
const int kMaxTurns = static_cast<int>(std::ceil(2.0 * std::numbers::pi / kTurnAngle));

enum RayCount { kAmbiguous = -1, kOnCurve = -2 };

// Rounding allowance, relative to a curve's size and distance from the point, when judging from
// its box where a turned curve can be.
constexpr double kReachSlack = 1e-9;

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
    // The previous curve's records go; the list itself serves every curve.
    VessaListForEach(hits, VessaFree);
    VessaListClear(hits);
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

int SideOfCount(int count) {
  if (count == kOnCurve) return kVessaSideOn;
  if (count == kAmbiguous) return kVessaSideUndecided;
  return count % 2 == 1 ? kVessaSideLeft : kVessaSideRight;
}

// Where a line or arc can be once turned about q: within the circle about its box's centre through
// the box's corners (turning keeps that circle whole, and the turned curve's box is its tight
// box), widened for rounding. Other kinds may get a looser box when turned: they are always asked.
struct Reach {
  VessaPoint offset;  // box centre - q
  double radius;
  bool known;
};

Reach ReachOf(const VessaCurve* c, const VessaPoint& q) {
  const VessaBox& b = c->extents;
  const VessaPoint offset{0.5 * (b.minX + b.maxX) - q.x, 0.5 * (b.minY + b.maxY) - q.y};
  // A plain root: the slack below far exceeds its rounding, and the reach is asked for every curve.
  const double w = b.maxX - b.minX, h = b.maxY - b.minY;
  const double radius = 0.5 * std::sqrt(w * w + h * h);
  const double slack = kReachSlack * (radius + std::fabs(offset.x) + std::fabs(offset.y));
  const bool tight = c->geometry && (c->kind == kVessaLine || c->kind == kVessaArc);
  const bool known = tight && std::isfinite(offset.x) && std::isfinite(offset.y) && std::isfinite(radius);
  return Reach{offset, radius + slack, known};
}

// Whether a curve turned by the angle of cosine c and sine s about q may be met by the ray
// caster's test (its box within t10 of the ray's height and reaching right of q - t10).
bool MayMeetRay(const Reach& r, double c, double s, double t10) {
  if (!r.known) return true;
  const double x = c * r.offset.x - s * r.offset.y, y = s * r.offset.x + c * r.offset.y;
  return std::fabs(y) <= r.radius + t10 && x + r.radius >= -t10;
}

// The turned retries of VessaCurvesClassifyPoint with the same answer, turning only the curves
// that the turned ray may meet: a curve is cloned the first time it may, and then turned as
// often as the clones of all curves would have been by then.
int CountTurned(const VessaList* curves, const VessaPoint& q, VessaCurve* ray) {
  std::vector<const VessaCurve*> all;
  std::vector<Reach> reach;
  for (VessaListNode* n = VessaListFirst(curves); n; n = VessaListNext(n)) {
    const auto* c = static_cast<const VessaCurve*>(VessaListData(n));
    if (!c) return kAmbiguous;  // no clone, no retry
    all.push_back(c);
    reach.push_back(ReachOf(c, q));
  }
  const double t10 = 10.0 * g_vessaBaseTolerance;
  std::vector<VessaCurve*> turned(all.size(), nullptr);
  int count = kAmbiguous;
  for (int turn = 0; count == kAmbiguous && turn < kMaxTurns; ++turn) {
    for (VessaCurve* c : turned)
      if (c) VessaCurveRotate(c, q, kTurnAngle);
    VessaList* near = VessaListNew();
    bool ok = near != nullptr;
    // One angle for every curve of this turn.
    const double angle = (turn + 1) * kTurnAngle, c = std::cos(angle), s = std::sin(angle);
    for (std::size_t i = 0; i < all.size() && ok; ++i) {
      if (!MayMeetRay(reach[i], c, s, t10)) continue;
      if (!turned[i]) {
        turned[i] = VessaCurveClone(all[i]);
        for (int k = 0; turned[i] && k <= turn; ++k) VessaCurveRotate(turned[i], q, kTurnAngle);
      }
      ok = turned[i] && VessaListAppend(near, turned[i]);
    }
    count = ok ? CountCrossings(near, q, ray) : kAmbiguous;
    VessaListFree(near);
    if (!ok) break;
  }
  for (VessaCurve* c : turned) VessaCurveFree(c);
  return count;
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
  return SideOfCount(count);
}

int VessaCurvesClassifyPointNear(const VessaList* curves, const VessaList* near, const VessaPoint& q) {
  VessaCurve* ray = VessaCurveNewLineVector(q, VessaPoint{10.0, 0.0});
  if (!ray) return kVessaSideUndecided;
  int count = CountCrossings(near, q, ray);
  if (count == kAmbiguous) count = CountTurned(curves, q, ray);
  VessaCurveFree(ray);
  return SideOfCount(count);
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
  if (VessaChainOrientation(chain) != 0 && (result == kVessaSideLeft || result == kVessaSideRight)) result = 1 - result;
  return result;
}
