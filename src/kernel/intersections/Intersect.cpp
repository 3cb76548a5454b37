// The public intersection entry points: raw closed forms for lines and arcs, the unclipped
// dispatch over the four curve families (closed forms here, paths and splines handed to their
// engines), the clipped form and self-intersection.
#include "kernel/intersections/Intersect.h"

#include <cmath>
#include <utility>

#include "kernel/Box.h"
#include "kernel/List.h"
#include "kernel/Tolerance.h"
#include "kernel/curves/Arc.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/intersections/IntersectPrim.h"
#include "kernel/splines/Spline.h"
#include "kernel/splines/ToSpline.h"

namespace {

bool IsLineOrArc(const VessaCurve* c) { return c->kind == kVessaLine || c->kind == kVessaArc; }

int SegmentOf(const VessaCurve* c, double t) { return c->kind == kVessaLine ? 1 : static_cast<int>(t); }

// A piece of a whole circle that runs through the circle's own start point: a result there
// belongs at parameter 2, the far end of the range.
bool RunsThroughCircleStart(const VessaCurve* c) {
  const double base = g_vessaBaseTolerance;
  return c->kind == kVessaArc && c->start.t > base && c->end.t >= 2.0 - base;
}

// Moves results at the circle's start onto parameter 2. The parameter window alone would also
// move a crossing a few millimetres along a large circle, so the point must be the start point.
void RemapCircleStart(const VessaCurve* arc, double* params, const VessaPoint* points, int n) {
  VessaPoint start = VessaCurveArc(arc)->start;
  const double working = g_vessaWorkingTolerance;
  for (int i = 0; i < n; ++i) {
    if (std::fabs(params[i]) > working) continue;
    if (std::fabs(points[i].x - start.x) > working || std::fabs(points[i].y - start.y) > working) continue;
    params[i] = 2.0;
  }
}

// A closed curve meets a crossing at its closing point at both ends of its range: among the first
// n records, those at position (the end) on side are dropped. Closedness costs two evaluations of
// the curve: asked only when a record is there to drop. Returns the number removed.
int DropAtClosedEnd(const VessaCurve* c, const VessaParam& position, int side, VessaList* t, int n) {
  if (n <= 0 || !VessaIntersectionsAnyAtPosition(position, side, t, n) || !VessaCurveIsClosed(c)) return 0;
  return VessaIntersectionsDropAtPosition(position, side, t, n);
}

// Position on the spline form of a path (span index from the form's knots).
VessaParam SplineFormPosition(const VessaSpline* s, double t) {
  VessaParam p{t, 0};
  VessaSplineFindSpan(s->count, s->order, s->knots, p);
  return p;
}

struct SplineSide {
  const VessaSpline* spline = nullptr;
  VessaParam start{}, end{};
  VessaSpline* owned = nullptr;  // the spline form of a path, freed by the caller
};

bool SplineSideOf(const VessaCurve* c, SplineSide& side) {
  if (c->kind == kVessaPath) {
    side.owned = VessaPathToSpline(VessaCurvePath(c));
    if (!side.owned) return false;
    side.spline = side.owned;
    side.start = SplineFormPosition(side.owned, c->start.t);
    side.end = SplineFormPosition(side.owned, c->end.t);
    return true;
  }
  side.spline = VessaCurveSpline(c);
  side.start = c->start;
  side.end = c->end;
  return side.spline != nullptr;
}

// Closed forms into T through the merge rule; returns the number appended or -1.
int ClosedForms(const VessaCurve* curve1, const VessaCurve* curve2, VessaList* t) {
  double p1[4], p2[4];
  VessaPoint points[4];
  int mult[4];
  unsigned char flags[4];
  const int c = VessaCurveIntersectLineArc(curve1, curve2, p1, p2, points, mult, flags);
  if (c < 0) return c;
  if (RunsThroughCircleStart(curve1)) {
    RemapCircleStart(curve1, p1, points, c);
    if (c == 2 && p1[0] > p1[1]) {
      std::swap(p1[0], p1[1]);
      std::swap(p2[0], p2[1]);
      std::swap(points[0], points[1]);
      std::swap(mult[0], mult[1]);
      std::swap(flags[0], flags[1]);
    }
  }
  if (RunsThroughCircleStart(curve2)) RemapCircleStart(curve2, p2, points, c);
  int added = 0;
  for (int i = 0; i < c; ++i) {
    if (VessaIntersectionAdd(t, VessaParam{p1[i], SegmentOf(curve1, p1[i])},
                             VessaParam{p2[i], SegmentOf(curve2, p2[i])}, points[i], 0.0, mult[i], flags[i])) {
      ++added;
    }
  }
  return added;
}

// An arc searched as its whole circle finds a crossing at the circle's start twice, at parameter
// 0 and at 2. One report is kept: the one inside the arc's range, parameter 0 when both are.
// Returns the number removed from the first n records.
int DropCircleStartRepeats(const VessaCurve* arc, int side, VessaList* t, int n) {
  const double working = g_vessaWorkingTolerance;
  auto arcParam = [side](const VessaIntersection* r) { return side == 1 ? r->param1.t : r->param2.t; };
  auto otherParam = [side](const VessaIntersection* r) { return side == 1 ? r->param2.t : r->param1.t; };
  const bool zeroInside = arc->start.t <= g_vessaBaseTolerance;
  int removed = 0, seen = 0;
  for (VessaListNode* a = VessaListFirst(t); a && seen < n; a = VessaListNext(a), ++seen) {
    auto* ra = static_cast<VessaIntersection*>(VessaListData(a));
    int later = seen + 1;
    for (VessaListNode* b = VessaListNext(a); b && later < n; ++later) {
      VessaListNode* next = VessaListNext(b);
      auto* rb = static_cast<VessaIntersection*>(VessaListData(b));
      const bool repeat = std::fabs(std::fabs(arcParam(ra) - arcParam(rb)) - 2.0) <= g_vessaBaseTolerance &&
                          std::fabs(otherParam(ra) - otherParam(rb)) <= VessaIntersectionParamTolerance(1) &&
                          std::fabs(ra->point.x - rb->point.x) <= working &&
                          std::fabs(ra->point.y - rb->point.y) <= working;
      if (repeat) {
        // Keep the report at 0 when the range starts there, else the one at 2.
        if ((arcParam(ra) > arcParam(rb)) == zeroInside) std::swap(*ra, *rb);
        VessaListRemoveNode(t, b);
        VessaFree(rb);
        ++removed;
        --n;
      }
      b = next;
    }
  }
  return removed;
}

// Path against a line, an arc or a path (path engines); the path may be on either side.
int PathForms(const VessaCurve* curve1, const VessaCurve* curve2, VessaList* t) {
  if (curve1->kind == kVessaPath && curve2->kind == kVessaPath) {
    const int n = VessaPathIntersectPath(VessaCurvePath(curve1), VessaCurvePath(curve2), t);
    const int removed = DropAtClosedEnd(curve1, curve1->end, 1, t, n);
    return n - removed - DropAtClosedEnd(curve2, curve2->end, 2, t, n - removed);
  }
  const bool pathFirst = curve1->kind == kVessaPath;
  const VessaCurve* path = pathFirst ? curve1 : curve2;
  const VessaCurve* other = pathFirst ? curve2 : curve1;
  int n = other->kind == kVessaLine ? VessaPathIntersectLine(VessaCurvePath(path), VessaCurveLine(other), t)
                                    : VessaPathIntersectArc(VessaCurvePath(path), VessaCurveArc(other), true, t);
  if (other->kind == kVessaArc) n -= DropCircleStartRepeats(other, 2, t, n);
  // A closed path meets a crossing at its closing vertex at both ends of its range; the report at
  // the end goes whichever side the path is on, so both argument orders give the same records.
  if (!pathFirst) VessaIntersectionsSwapSides(t, n);
  n -= DropAtClosedEnd(path, path->end, pathFirst ? 1 : 2, t, n);
  return n;
}

// Every pair with a spline; a path paired with a spline goes in its spline form. clipped: only
// records within the arc's range are kept afterwards, so the search may pass over the rest.
int SplineForms(const VessaCurve* curve1, const VessaCurve* curve2, VessaList* t, bool clipped) {
  const bool spline1 = VessaKindIsSpline(curve1->kind);
  const bool spline2 = VessaKindIsSpline(curve2->kind);
  int n = 0;
  if ((spline1 || curve1->kind == kVessaPath) && (spline2 || curve2->kind == kVessaPath)) {
    SplineSide a, b;
    if (SplineSideOf(curve1, a) && SplineSideOf(curve2, b)) {
      n = VessaSplineIntersectSpline(a.spline, a.start, a.end, b.spline, b.start, b.end, t);
      const int removed = DropAtClosedEnd(curve1, a.end, 1, t, n);
      n -= removed + DropAtClosedEnd(curve2, b.end, 2, t, n - removed);
    }
    VessaSplineFree(a.owned);
    VessaSplineFree(b.owned);
  } else {
    const VessaCurve* spline = spline1 ? curve1 : curve2;
    const VessaCurve* other = spline1 ? curve2 : curve1;
    const VessaSpline* s = VessaCurveSpline(spline);
    n = other->kind == kVessaLine
            ? VessaSplineIntersectLine(s, spline->start, spline->end, VessaCurveLine(other), t)
            : VessaSplineIntersectArc(s, spline->start, spline->end, VessaCurveArc(other), t,
                                      clipped ? other->start.t : 0.0, clipped ? other->end.t : 2.0);
    if (other->kind == kVessaArc) n -= DropCircleStartRepeats(other, 2, t, n);
    if (!spline1) VessaIntersectionsSwapSides(t, n);
    n -= DropAtClosedEnd(spline, spline->end, spline1 ? 1 : 2, t, n);
  }
  VessaIntersectionsSnapParams(curve1, curve2, t, n);
  return n;
}

}  // namespace

int VessaCurveIntersectLineArc(const VessaCurve* curve1, const VessaCurve* curve2, double* params1, double* params2,
                               VessaPoint* points, int* multiplicities, unsigned char* flags) {
  if (curve1 && curve1 == curve2) return -25;
  if (!curve1 || !curve2 || !curve1->geometry || !curve2->geometry || !IsLineOrArc(curve1) || !IsLineOrArc(curve2)) {
    return -4;
  }
  if (curve1->kind == kVessaLine && curve2->kind == kVessaLine) {
    const int n = VessaLineLineIntersect(*VessaCurveLine(curve1), *VessaCurveLine(curve2), params1[0], params2[0],
                                         &points[0], multiplicities[0], flags);
    return n;
  }
  if (curve1->kind == kVessaArc && curve2->kind == kVessaArc) {
    return VessaArcArcIntersect(*VessaCurveArc(curve1), *VessaCurveArc(curve2), params1, params2, points,
                                multiplicities, flags);
  }
  if (curve1->kind == kVessaLine) {
    return VessaLineArcIntersect(*VessaCurveLine(curve1), VessaArcGeomOf(*VessaCurveArc(curve2)), params1, params2,
                                 points, multiplicities, flags);
  }
  const int n = VessaLineArcIntersect(*VessaCurveLine(curve2), VessaArcGeomOf(*VessaCurveArc(curve1)), params2, params1,
                                      points, multiplicities, flags);
  return n;
}

namespace {

// VessaCurveIntersectUnclipped; clipped: for VessaCurveIntersect, which keeps only the records
// within both ranges.
int Unclipped(const VessaCurve* curve1, const VessaCurve* curve2, VessaList* list, bool clipped) {
  if (!curve1 || !curve2 || !list) return 0;
  if (curve1 == curve2) return VessaCurveSelfIntersect(curve1, list);
  if (!curve1->geometry || !curve2->geometry) return 0;
  // The zero-radius corner is no intersectable curve.
  if (curve1->kind == kVessaCorner || curve2->kind == kVessaCorner) return 0;
  VessaList* t = VessaListNew();
  if (!t) return 0;
  int c;
  if (IsLineOrArc(curve1) && IsLineOrArc(curve2)) {
    c = ClosedForms(curve1, curve2, t);
  } else if (VessaKindIsSpline(curve1->kind) || VessaKindIsSpline(curve2->kind)) {
    c = SplineForms(curve1, curve2, t, clipped);
  } else {
    c = PathForms(curve1, curve2, t);
  }
  if (c < 0) {
    VessaListFreeAll(t, VessaFree);
    return c;
  }
  VessaListConcat(list, t);
  VessaListFree(t);
  return c;
}

}  // namespace

int VessaCurveIntersectUnclipped(const VessaCurve* curve1, const VessaCurve* curve2, VessaList* list) {
  return Unclipped(curve1, curve2, list, false);
}

int VessaCurveIntersect(const VessaCurve* curve1, const VessaCurve* curve2, VessaList* list) {
  if (!curve1 || !curve2 || !list) return 0;
  if (curve1 == curve2) return VessaCurveSelfIntersect(curve1, list);
  if (!VessaBoxOverlapWithin(curve1->extents, curve2->extents, g_vessaWorkingTolerance)) return 0;
  // Work on a list of this call's records only, so a caller's earlier records are never touched.
  VessaList* mine = VessaListNew();
  if (!mine) return 0;
  const int n = Unclipped(curve1, curve2, mine, true);
  int c = 0;
  if (n == -1) {
    if (curve1->kind == kVessaLine && curve2->kind == kVessaLine) {
      c = VessaCurveIntersectCollinearLines(curve1, curve2, mine);
    } else if (curve1->kind == kVessaArc && curve2->kind == kVessaArc) {
      c = VessaCurveIntersectSameCircle(curve1, curve2, mine);
    }
  } else if (n > 0) {
    c = VessaIntersectionsClipToRanges(curve1, curve2, n, mine);
  }
  VessaListConcat(list, mine);
  VessaListFree(mine);
  return c;
}

int VessaCurveSelfIntersect(const VessaCurve* curve, VessaList* list) {
  if (!curve || !curve->geometry || !list) return 0;
  if (curve->kind == kVessaPath) {
    VessaList* t = VessaListNew();
    if (!t) return 0;
    int n = VessaPathSelfIntersect(VessaCurvePath(curve), t);
    n -= DropAtClosedEnd(curve, curve->end, 1, t, n);
    VessaListConcat(list, t);
    VessaListFree(t);
    return n;
  }
  if (curve->kind == kVessaBSpline) {
    VessaList* t = VessaListNew();
    if (!t) return 0;
    int n = VessaSplineSelfIntersect(VessaCurveSpline(curve), curve->start, curve->end, t);
    n -= DropAtClosedEnd(curve, curve->end, 1, t, n);
    VessaIntersectionsSnapParams(curve, curve, t, n);
    VessaListConcat(list, t);
    VessaListFree(t);
    return n;
  }
  return 0;
}
