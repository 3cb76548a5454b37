// Snapping one outer loop onto the other before a Boolean: where an edge's end lies within
// a = 10 x B of a crossing with the other loop, or the edge runs almost wholly along an edge of it,
// the edge is rebuilt onto the other loop so that both regions share exact points and stretches.
#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/Box.h"
#include "kernel/List.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/indexes/BoxIndex.h"
#include "kernel/intersections/Intersect.h"
#include "kernel/regions/RegionBooleanInternal.h"

namespace vessa_boolean {

namespace {

// One crossing (kind 1) or overlap (kind 2) near an end of the moving edge.
struct SplitPoint {
  int kind;
  double t, tEnd;      // on the moving edge's curve
  VessaPoint p, pEnd;  // on the other curve
  const VessaEdge* other;
};

VessaEdge* EdgeOf(const VessaListNode* n) { return static_cast<VessaEdge*>(VessaListData(n)); }

bool CurveEnds(const VessaCurve* c, VessaPoint& s, VessaPoint& e) {
  return VessaCurveStartPoint(c, s) && VessaCurveEndPoint(c, e);
}

// The other curve's own point at the crossing.
VessaPoint OtherPoint(const VessaEdge* f, const VessaIntersection* r) {
  VessaParam at = r->param2;
  VessaPoint p = r->point;
  VessaCurvePointAt(f->curve, at, p);
  return p;
}

void Collect(const VessaEdge* e, const VessaEdge* f, double a, std::vector<SplitPoint>& out) {
  VessaList* list = VessaListNew();
  if (!list) return;
  {
    // Near-misses up to a, and no further, count as crossings here: the working tolerance becomes
    // a itself. Raising the base to a and letting the working tolerance scale with it would reach
    // factor x a (0.1 mm at start-up) and pull sides that far apart onto each other, yet only
    // where the edges' boxes meet, which for sides side by side depends on how they are turned.
    VessaToleranceScope scope;
    SetToleranceFactor(a / g_vessaBaseTolerance);
    VessaCurveIntersect(e->curve, f->curve, list);
  }
  std::vector<const VessaIntersection*> records;
  for (VessaListNode* n = VessaListFirst(list); n; n = VessaListNext(n))
    records.push_back(static_cast<const VessaIntersection*>(VessaListData(n)));
  std::vector<const VessaIntersection*> kept;
  for (std::size_t i = 0; i < records.size(); ++i)
    if (i + 1 == records.size() || !(VessaPointDistance(records[i]->point, records[i + 1]->point) < a))
      kept.push_back(records[i]);
  VessaPoint cs, ce;
  if (CurveEnds(e->curve, cs, ce)) {
    auto nearEnd = [&](const VessaPoint& x) {
      return VessaPointDistance(x, cs) <= a || VessaPointDistance(x, ce) <= a;
    };
    auto point = [&](const VessaIntersection* r) {
      return SplitPoint{1, r->param1.t, r->param1.t, OtherPoint(f, r), {}, f};
    };
    for (std::size_t i = 0; i < kept.size(); ++i) {
      const VessaIntersection* r = kept[i];
      if (r->multiplicity == -2 && i + 1 < kept.size() && kept[i + 1]->multiplicity == -2) {
        const VessaIntersection* r2 = kept[++i];
        const bool n1 = nearEnd(r->point), n2 = nearEnd(r2->point);
        if (n1 && n2) {
          if (r2->param1.t < r->param1.t) std::swap(r, r2);
          out.push_back(SplitPoint{2, r->param1.t, r2->param1.t, OtherPoint(f, r), OtherPoint(f, r2), f});
        } else if (n1 || n2) {
          out.push_back(point(n1 ? r : r2));
        }
      } else if (nearEnd(r->point)) {
        out.push_back(point(r));
      }
    }
  }
  VessaListFreeAll(list, VessaFree);
}

// Sorted by parameter (a point before an overlap at the same parameter within b), then thinned: a
// point closer than a to the next split point goes, overlaps that continue each other become one.
std::vector<SplitPoint> SortAndMerge(std::vector<SplitPoint> splits, double a, double b) {
  std::stable_sort(splits.begin(), splits.end(), [b](const SplitPoint& x, const SplitPoint& y) {
    if (std::fabs(x.t - y.t) <= b) return x.kind < y.kind;
    return x.t < y.t;
  });
  std::vector<SplitPoint> merged;
  for (std::size_t i = 0; i < splits.size(); ++i) {
    SplitPoint s = splits[i];
    while (s.kind == 2 && i + 1 < splits.size() && splits[i + 1].kind == 2 &&
           VessaPointDistance(s.pEnd, splits[i + 1].p) < a) {
      s.tEnd = splits[i + 1].tEnd;
      s.pEnd = splits[i + 1].pEnd;
      ++i;
    }
    if (s.kind == 1 && i + 1 < splits.size() && VessaPointDistance(s.p, splits[i + 1].p) < a) continue;
    merged.push_back(s);
  }
  return merged;
}

void ApplyCrossing(VessaEdge* e, const SplitPoint& s, double a, double w) {
  VessaPoint cs, ce;
  if (!CurveEnds(e->curve, cs, ce)) return;
  const bool forward = e->direction >= 0;
  // An end already on the crossing is left alone rather than rebuilt onto itself.
  const double ds = VessaPointDistance(s.p, cs), de = VessaPointDistance(s.p, ce);
  if (ds <= a) {
    if (ds > 0.0) MoveEdgeEnd(e, forward, s.p, w);
  } else if (de <= a) {
    if (de > 0.0) MoveEdgeEnd(e, !forward, s.p, w);
  } else if (e->curve->kind == kVessaArc) {
    VessaPoint es, ee;
    if (VessaEdgeStartPoint(e, es) && VessaEdgeEndPoint(e, ee)) RebuildEdge(e, es, &s.p, ee);
  }
}

void ApplyOverlap(VessaEdge* e, const SplitPoint& s, double b, double w) {
  VessaPoint cs, ce, mid, foot;
  if (!CurveEnds(e->curve, cs, ce) || !VessaCurveMidPoint(e->curve, mid)) return;
  const double chord = VessaPointDistance(cs, ce);
  if (!(chord > b)) return;
  const double r = std::fmin(10.0 * b / chord, 0.05);
  // The overlap's chord against the edge's: an arc's length would never match its chord.
  if (std::fabs(VessaPointDistance(s.p, s.pEnd) / chord - 1.0) > r) return;
  VessaParam at{};
  VessaCurveProject(s.other->curve, mid, &at, foot);
  const bool pFirst = VessaPointDistance(s.p, cs) <= VessaPointDistance(s.pEnd, cs);
  const VessaPoint newStart = pFirst ? s.p : s.pEnd, newEnd = pFirst ? s.pEnd : s.p;
  const bool forward = e->direction >= 0;
  MoveEdgeEnd(e, forward, newStart, w);
  MoveEdgeEnd(e, !forward, newEnd, w);
  VessaPoint es, ee;
  if (VessaEdgeStartPoint(e, es) && VessaEdgeEndPoint(e, ee)) RebuildEdge(e, es, &foot, ee);
}

}  // namespace

void SnapOuterLoops(VessaChain* moving, const VessaChain* fixed, double b) {
  if (!moving || !fixed) return;
  const double a = 10.0 * b;
  const double w = g_vessaWorkingTolerance;
  // The fixed loop's edges in order; only the moving loop changes here.
  std::vector<const VessaEdge*> fixedEdges;
  std::vector<VessaBox> boxes;
  for (VessaListNode* m = VessaListFirst(fixed->edges); m; m = VessaListNext(m)) {
    fixedEdges.push_back(EdgeOf(m));
    boxes.push_back(EdgeOf(m)->curve->extents);
  }
  const VessaBoxIndex index(std::move(boxes));
  std::vector<int> near;
  for (VessaListNode* n = VessaListFirst(moving->edges); n; n = VessaListNext(n)) {
    VessaEdge* e = EdgeOf(n);
    std::vector<SplitPoint> splits;
    index.Query(e->curve->extents, a, near);
    for (int k : near) Collect(e, fixedEdges[static_cast<std::size_t>(k)], a, splits);
    for (const SplitPoint& s : SortAndMerge(std::move(splits), a, b)) {
      if (s.kind == 1) {
        ApplyCrossing(e, s, a, w);
      } else {
        ApplyOverlap(e, s, b, w);
      }
    }
  }
  VessaChainUpdateExtents(moving);
}

}  // namespace vessa_boolean
