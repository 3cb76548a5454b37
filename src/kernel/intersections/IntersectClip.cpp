// The last clean-up of VessaCurveIntersect: resolving near-tangent pairs from the closed forms and
// clipping the records to both curves' parameter ranges, with records just outside a range moved
// onto a curve end point that lies on the other curve.
#include <cmath>
#include <limits>

#include "kernel/List.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/intersections/Intersect.h"

namespace {

VessaIntersection* Record(VessaListNode* node) { return static_cast<VessaIntersection*>(VessaListData(node)); }

// The two parameter ranges s..e with their windows w. Inside is strict on each bound and looks at
// t alone, not at the segment. With a range of 0..1 and a window of 0.01, a record at 1.005 is
// inside and one at 1.01 is not.
struct Ranges {
  double s1, e1, s2, e2, w1, w2;
  bool Inside(const VessaIntersection& r) const {
    return s1 - w1 < r.param1.t && r.param1.t < e1 + w1 && s2 - w2 < r.param2.t && r.param2.t < e2 + w2;
  }
};

Ranges RangesOf(const VessaCurve* curve1, const VessaCurve* curve2, double w1, double w2) {
  return Ranges{curve1->start.t, curve1->end.t, curve2->start.t, curve2->end.t, w1, w2};
}

// The parameter change that corresponds to one base tolerance of distance near the curve's start.
double ParamWindow(const VessaCurve* curve) {
  const double b = g_vessaBaseTolerance;
  VessaPoint p0, p1;
  VessaParam at = curve->start;
  VessaParam next{curve->start.t + b, curve->start.segment};
  if (!VessaCurvePointAt(curve, at, p0) || !VessaCurvePointAt(curve, next, p1)) return b;
  const double d = VessaPointDistance(p0, p1);
  return d > 0.0 ? b * b / d : b;
}

// Unlinks and frees in one go, so a loop must fetch the following node before calling this.
void RemoveRecord(VessaList* list, VessaListNode* node) {
  VessaIntersection* r = Record(node);
  VessaListRemoveNode(list, node);
  VessaFree(r);
}

// Step 3 of the clip: the first curve end that lies on the other curve within the base tolerance
// and is the record's own point (an end elsewhere on the other curve is another intersection).
bool SnapOntoEnd(const VessaCurve* curve1, const VessaCurve* curve2, VessaIntersection& r) {
  const double b = g_vessaBaseTolerance, working = g_vessaWorkingTolerance;
  // Tries curve1's start and end, then curve2's start and end. The record is changed only when an
  // end passes all tests; on false it is as it came in.
  for (int k = 0; k < 4; ++k) {
    const bool firstSide = k < 2;  // an end of curve1 projected on curve2
    const VessaCurve* own = firstSide ? curve1 : curve2;
    const VessaCurve* other = firstSide ? curve2 : curve1;
    const bool atStart = (k & 1) == 0;
    VessaParam end = atStart ? own->start : own->end;
    VessaPoint p;
    if (!VessaCurvePointAt(own, end, p)) continue;
    if (std::fabs(p.x - r.point.x) > working || std::fabs(p.y - r.point.y) > working) continue;
    // Preset to NaN because success is read from the parameter, not from a return value.
    VessaParam projected{std::numeric_limits<double>::quiet_NaN(), 0};
    VessaPoint foot;
    VessaCurveProject(other, p, &projected, foot);
    if (std::isnan(projected.t)) continue;  // the projection did not succeed
    // A foot beyond the other curve's range is replaced by its nearer end point, so the distance
    // test below measures to the piece that exists and not to its carrier.
    if (projected.t < other->start.t) {
      projected = other->start;
      if (!VessaCurveStartPoint(other, foot)) continue;
    } else if (projected.t > other->end.t) {
      projected = other->end;
      if (!VessaCurveEndPoint(other, foot)) continue;
    }
    if (!(VessaPointDistanceSquared(p, foot) < b * b)) continue;
    r.point = p;
    // Only t is written, and both values now lie within their ranges; the segments stay as found.
    VessaParam& ownSide = firstSide ? r.param1 : r.param2;
    VessaParam& otherSide = firstSide ? r.param2 : r.param1;
    ownSide.t = end.t;
    otherSide.t = projected.t;
    return true;
  }
  return false;
}

}  // namespace

// Looks at flagged records two neighbours at a time, so the two results of one near-tangent
// solution have to stand side by side in the list. A pair that fits none of the cases below stays
// as two records with their flags set.
int VessaIntersectionsMergeNearTangent(const VessaCurve* curve1, const VessaCurve* curve2, double w1, double w2, int n,
                                       VessaList* list) {
  const Ranges g = RangesOf(curve1, curve2, w1, w2);
  const double b = g_vessaBaseTolerance;
  int count = n;
  int visited = 0;
  VessaListNode* node = VessaListFirst(list);
  while (node && visited < n) {
    VessaListNode* next = VessaListNext(node);
    VessaIntersection* a = Record(node);
    // A record without the flag, or without a partner among the first n, is passed singly. visited
    // counts the original records, not the remaining ones, so removals do not carry the walk
    // beyond n.
    if (!a->nearTangent || !next || visited + 1 >= n) {
      node = next;
      ++visited;
      continue;
    }
    VessaIntersection* bRec = Record(next);
    VessaListNode* after = VessaListNext(next);
    visited += 2;
    if (!bRec->nearTangent) {
      node = after;
      continue;
    }
    // When just one of the two is in range, it is the real intersection and becomes a plain
    // crossing; its twin goes.
    const bool aIn = g.Inside(*a), bIn = g.Inside(*bRec);
    if (aIn && !bIn) {
      a->multiplicity = 1;
      a->nearTangent = 0;
      RemoveRecord(list, next);
      --count;
    } else if (bIn && !aIn) {
      bRec->multiplicity = 1;
      bRec->nearTangent = 0;
      RemoveRecord(list, node);
      --count;
    } else {
      // Ends in the order start/start, end/start, start/end, end/end.
      const VessaParam ends1[4] = {curve1->start, curve1->end, curve1->start, curve1->end};
      const VessaParam ends2[4] = {curve2->start, curve2->start, curve2->end, curve2->end};
      // With both in or both out, one joint of the curves may lie between the records. If curve1
      // ends at 1 between 0.999 and 1.001, and curve2 starts at 0 between -0.001 and 0.001, k = 1
      // (end/start) is the pair to check.
      for (int k = 0; k < 4; ++k) {
        if (!VessaIsStrictlyBetween(ends1[k].t, a->param1.t, bRec->param1.t) ||
            !VessaIsStrictlyBetween(ends2[k].t, a->param2.t, bRec->param2.t)) {
          continue;
        }
        VessaParam e1 = ends1[k], e2 = ends2[k];
        VessaPoint p1, p2;
        // The two ends must also coincide in the plane; the first record then takes over the joint
        // and the second is freed. Only the first pair of ends found between the records is tried,
        // whether or not it merges.
        if (VessaCurvePointAt(curve1, e1, p1) && VessaCurvePointAt(curve2, e2, p2) && VessaPointDistance(p1, p2) < b) {
          a->point = p1;
          a->param1.t = ends1[k].t;
          a->param2.t = ends2[k].t;
          a->multiplicity = 1;
          a->nearTangent = 0;
          RemoveRecord(list, next);
          --count;
        }
        break;
      }
    }
    node = after;
  }
  return count;
}

int VessaIntersectionsClipToRanges(const VessaCurve* curve1, const VessaCurve* curve2, int n, VessaList* list) {
  if (!curve1 || !curve2 || !list) return 0;
  const double w1 = ParamWindow(curve1), w2 = ParamWindow(curve2);
  // Merging comes before the clip because it needs both records of a pair; the clip could already
  // have freed one.
  const int merged = VessaIntersectionsMergeNearTangent(curve1, curve2, w1, w2, n, list);
  const Ranges g = RangesOf(curve1, curve2, w1, w2);
  int remain = 0;
  VessaListNode* node = VessaListFirst(list);
  for (int i = 0; i < merged && node; ++i) {
    VessaListNode* next = VessaListNext(node);
    VessaIntersection& r = *Record(node);
    const double t1 = r.param1.t, t2 = r.param2.t;
    // Three outcomes: inside is kept, more than two windows outside on either curve is freed at
    // once, and the strip between survives only if it snaps onto an end. With a range of 0..1 and
    // a window of 0.01, 1.005 stays, 1.015 is tried against the ends and 1.03 goes.
    if (g.Inside(r)) {
      ++remain;
    } else if (t1 < g.s1 - 2.0 * w1 || t1 > g.e1 + 2.0 * w1 || t2 < g.s2 - 2.0 * w2 || t2 > g.e2 + 2.0 * w2 ||
               !SnapOntoEnd(curve1, curve2, r)) {
      RemoveRecord(list, node);
    } else {
      ++remain;
    }
    node = next;
  }
  return remain;
}
