// The intersection record helpers every finding method shares: adding with the merge rule,
// swapping sides, dropping the closing-point repeat of closed curves, snapping parameters onto
// special values, and the common stretches of two pieces of one carrier.
#include <cmath>

#include "kernel/List.h"
#include "kernel/Tolerance.h"
#include "kernel/curves/Arc.h"
#include "kernel/curves/Curve.h"
#include "kernel/intersections/Intersect.h"
#include "kernel/intersections/IntersectPrim.h"
#include "kernel/splines/Spline.h"

namespace {

// Keeps a list of intersection records free of repeats and tidies it after a search. New results
// go in through VessaIntersectionAdd, which first looks for a record of the same meeting. The
// swap, drop and snap passes then walk the first n records from the front and change them in
// place. The two overlap functions ask a primitive for the ends of a common stretch and send them
// through the same add. Records are allocated and freed separately from the nodes that point at
// them.
VessaIntersection* Record(VessaListNode* node) { return static_cast<VessaIntersection*>(VessaListData(node)); }

}  // namespace

// A multiple root is located only to about that root of the error in the function value, so the
// window widens: a base of 1e-8 gives 1e-4 for multiplicity 2. Simple roots and negative codes
// keep the base.
double VessaIntersectionParamTolerance(int multiplicity) {
  const double base = g_vessaBaseTolerance;
  return multiplicity >= 2 ? std::pow(base, 1.0 / multiplicity) : base;
}

// True means a node was appended. A merge, even one that rewrites the old record, gives false, as
// do a null list and a failed allocation, so callers can count the true results.
bool VessaIntersectionAdd(VessaList* list, const VessaParam& pos1, const VessaParam& pos2, const VessaPoint& point,
                          double distance, int multiplicity, unsigned char flag) {
  if (!list) return false;
  const double working = g_vessaWorkingTolerance;
  for (VessaListNode* n = VessaListFirst(list); n; n = VessaListNext(n)) {
    VessaIntersection* r = Record(n);
    const int m = multiplicity > r->multiplicity ? multiplicity : r->multiplicity;
    const double tol = VessaIntersectionParamTolerance(m);
    if (std::fabs(r->param1.t - pos1.t) > tol || std::fabs(r->param2.t - pos2.t) > tol) continue;
    // A parameter window is no length: on a long curve it spans millimetres, so two distinct
    // crossings would fold into one. Only the same point is the same intersection.
    if (std::fabs(r->point.x - point.x) > working || std::fabs(r->point.y - point.y) > working) continue;
    // The end of a common stretch (negative code) replaces a crossing or touch whatever its
    // distance. Otherwise the new result must be strictly closer, so an exact repeat leaves the
    // record as it was.
    if ((multiplicity < 0 && r->multiplicity > 0) || r->distance > distance) {
      r->param1 = pos1;
      r->param2 = pos2;
      r->point = point;
      r->distance = distance;
      r->multiplicity = multiplicity;
    }
    return false;
  }
  auto* record = static_cast<VessaIntersection*>(VessaAlloc(sizeof(VessaIntersection)));
  if (!record) return false;
  *record = VessaIntersection{point, distance, pos1, pos2, multiplicity, flag};
  if (!VessaListAppend(list, record)) {
    VessaFree(record);
    return false;
  }
  return true;
}

void VessaIntersectionsSwapSides(VessaList* list, int n) {
  VessaListNode* node = VessaListFirst(list);
  for (int i = 0; i < n && node; ++i, node = VessaListNext(node)) {
    VessaIntersection* r = Record(node);
    const VessaParam p = r->param1;
    r->param1 = r->param2;
    r->param2 = p;
  }
}

namespace {

// Ends of common stretches have negative codes and never match, so dropping a repeated closing
// point leaves them in the list. The segment index must be equal, not just the parameter close.
bool AtPosition(const VessaIntersection* r, const VessaParam& position, int side) {
  const VessaParam& p = side == 1 ? r->param1 : r->param2;
  return p.segment == position.segment && r->multiplicity > 0 && std::fabs(p.t - position.t) <= g_vessaBaseTolerance;
}

}  // namespace

bool VessaIntersectionsAnyAtPosition(const VessaParam& position, int side, const VessaList* list, int n) {
  if (side != 1 && side != 2) return false;
  VessaListNode* node = VessaListFirst(list);
  for (int i = 0; i < n && node; ++i, node = VessaListNext(node))
    if (AtPosition(Record(node), position, side)) return true;
  return false;
}

int VessaIntersectionsDropAtPosition(const VessaParam& position, int side, VessaList* list, int n) {
  if (side != 1 && side != 2) return 0;
  int removed = 0;
  VessaListNode* node = VessaListFirst(list);
  for (int i = 0; i < n && node; ++i) {
    // The successor is read before the node can be removed. Removed nodes still advance i, so n
    // means the first n records as they stood on entry.
    VessaListNode* next = VessaListNext(node);
    VessaIntersection* r = Record(node);
    if (AtPosition(r, position, side)) {
      VessaListRemoveNode(list, node);
      VessaFree(r);
      ++removed;
    }
    node = next;
  }
  return removed;
}

void VessaCurveSnapParam(const VessaCurve* curve, double tolerance, double& t, int segment) {
  if (!curve) return;
  switch (curve->kind) {
    case kVessaLine:
      if (std::fabs(t) <= tolerance) {
        t = 0.0;
      } else if (std::fabs(t - 1.0) <= tolerance) {
        t = 1.0;
      }
      break;
    case kVessaArc:
      for (double v : {0.0, 0.5, 1.0, 1.5}) {
        if (std::fabs(t - v) <= tolerance) {
          t = v;
          break;
        }
      }
      break;
    case kVessaPath: {
      // Adding the tolerance first lets a value just below a vertex reach it: with tolerance 1e-6,
      // 2.9999999 truncates to 3 and snaps, where plain truncation would offer 2. A value of 2.4
      // gives 2 and stays unchanged.
      const double k = std::trunc(t + tolerance);
      if (std::fabs(t - k) <= tolerance) t = k;
      break;
    }
    case kVessaRationalSpline:
    case kVessaBSpline:
    case kVessaSplineVariant:
      if (curve->geometry) VessaSplineSnapToKnot(VessaCurveSpline(curve), tolerance, t, segment);
      break;
    default:
      break;
  }
}

void VessaIntersectionsSnapParams(const VessaCurve* curve1, const VessaCurve* curve2, VessaList* list, int n) {
  VessaListNode* node = VessaListFirst(list);
  for (int i = 0; i < n && node; ++i, node = VessaListNext(node)) {
    VessaIntersection* r = Record(node);
    // The window is chosen per record, so a touch may snap from farther away than a crossing. A
    // null curve leaves its side untouched.
    const double tol = VessaIntersectionParamTolerance(r->multiplicity);
    VessaCurveSnapParam(curve1, tol, r->param1.t, r->param1.segment);
    VessaCurveSnapParam(curve2, tol, r->param2.t, r->param2.segment);
  }
}

// The bounds may come in either order, so 0.5 lies between 1 and 0. A value on a bound fails, and
// equal bounds contain nothing.
bool VessaIsStrictlyBetween(double value, double bound1, double bound2) {
  return bound1 < bound2 ? (bound1 < value && value < bound2) : (bound2 < value && value < bound1);
}

namespace {

int AddOverlapResults(VessaList* list, const double* p1, const double* p2, const VessaPoint* points, const int* codes,
                      int n) {
  int added = 0;
  for (int i = 0; i < n; ++i) {
    // Only appended ends are counted: one that merges with a record already in the list adds
    // nothing to the result.
    if (VessaIntersectionAdd(list, VessaParam{p1[i], 1}, VessaParam{p2[i], 1}, points[i], 0.0, codes[i], 0)) ++added;
  }
  return added;
}

}  // namespace

int VessaCurveIntersectCollinearLines(const VessaCurve* line1, const VessaCurve* line2, VessaList* list) {
  if (!line1 || !line2 || line1->kind != kVessaLine || line2->kind != kVessaLine) return 0;
  double p1[2], p2[2];
  VessaPoint points[2];
  int codes[2];
  const int n = VessaLineLineOverlap(*VessaCurveLine(line1), line1->start.t, line1->end.t, *VessaCurveLine(line2),
                                     line2->start.t, line2->end.t, p1, p2, points, codes);
  return AddOverlapResults(list, p1, p2, points, codes, n);
}

int VessaCurveIntersectSameCircle(const VessaCurve* arc1, const VessaCurve* arc2, VessaList* list) {
  if (!arc1 || !arc2 || arc1->kind != kVessaArc || arc2->kind != kVessaArc) return 0;
  double p1[2], p2[2];
  VessaPoint points[2];
  int codes[2];
  const int n =
      VessaArcArcOverlap(VessaArcGeomOf(*VessaCurveArc(arc1)), arc1->start.t, arc1->end.t,
                         VessaArcGeomOf(*VessaCurveArc(arc2)), arc2->start.t, arc2->end.t, p1, p2, points, codes);
  return AddOverlapResults(list, p1, p2, points, codes, n);
}
