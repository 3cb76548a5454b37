// The small repairs of a raw offset: closing tiny gaps between consecutive offset edges, drawing
// a rounding arc as tangent lines (corner modes), and the final check that closed results cross
// neither themselves nor each other.
#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/Box.h"
#include "kernel/List.h"
#include "kernel/Point.h"
#include "kernel/ReferenceScans.h"
#include "kernel/Tolerance.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Curve.h"
#include "kernel/curves/CurveBox.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/intersections/Intersect.h"
#include "kernel/offsets/ProfileOffset.h"

namespace {

// Gaps of at most this length (mm) are already closed.
constexpr double kClosedGap = 1e-6;
// Close boxes this many working tolerances apart hold curves that no intersection can join.
constexpr double kCloseMargin = 100.0;

bool Rebuild(VessaEdge* edge, const VessaPoint& a, const VessaPoint& b) {
  VessaCurve* c = edge->curve;
  VessaCurve* made = nullptr;
  if (c->kind == kVessaLine) {
    made = VessaCurveNewLine(a, b);
  } else if (c->kind == kVessaArc) {
    VessaPoint middle;
    if (!VessaEdgeMidPoint(edge, middle)) return false;
    made = VessaCurveNewArc3Points(a, middle, b);
  }
  if (!made) return false;
  VessaEdgeReplaceCurve(edge, made);
  edge->direction = 1;
  return true;
}

bool Rebuildable(const VessaEdge* e) { return e->curve->kind == kVessaLine || e->curve->kind == kVessaArc; }

}  // namespace

void VessaOffsetCloseJoint(VessaEdge* e1, VessaEdge* e2, double t) {
  if (!e1 || !e2 || e1 == e2 || !e1->curve || !e2->curve) return;
  const double tt = 1.1 * t;
  VessaPoint s1, end1, start2, end2;
  if (!VessaEdgeStartPoint(e1, s1) || !VessaEdgeEndPoint(e1, end1) || !VessaEdgeStartPoint(e2, start2) ||
      !VessaEdgeEndPoint(e2, end2))
    return;
  const double g = VessaPointDistance(end1, start2);
  if (g >= tt || g <= kClosedGap) return;
  VessaPoint m;
  VessaPointMidpoint(end1, start2, m);
  VessaList* list = VessaListNew();
  if (!list) return;
  const int n = VessaCurveIntersect(e1->curve, e2->curve, list);
  std::vector<VessaPoint> xs;
  for (VessaListNode* node = VessaListFirst(list); node; node = VessaListNext(node))
    xs.push_back(static_cast<VessaIntersection*>(VessaListData(node))->point);
  VessaListFreeAll(list, VessaFree);
  if (n >= 3 || xs.size() != static_cast<std::size_t>(n)) return;
  VessaPoint j = m;
  bool bothAllowed = true;
  if (n == 1) {
    if (VessaPointDistance(xs[0], m) >= tt) return;
    j = xs[0];
  } else if (n == 2) {
    VessaPointMidpoint(xs[0], xs[1], j);
    bothAllowed = VessaPointDistance(xs[0], xs[1]) < tt && VessaPointDistance(j, m) < tt;
  }
  const double l1 = VessaCurveLength(e1->curve), l2 = VessaCurveLength(e2->curve);
  if (10.0 * l2 < l1) {
    if (Rebuildable(e1)) Rebuild(e1, s1, start2);
  } else if (l2 > 10.0 * l1) {
    if (Rebuildable(e2)) Rebuild(e2, end1, end2);
  } else if (bothAllowed) {
    // Moving only one end of a pair would open the gap elsewhere: both or neither.
    if (Rebuildable(e1) && Rebuildable(e2)) {
      Rebuild(e1, s1, j);
      Rebuild(e2, j, end2);
    }
  }
}

int VessaOffsetCornerLines(const VessaCurve* arc, int cornerMode, VessaList* out) {
  if (!arc || arc->kind != kVessaArc || !out) return 0;
  VessaPoint s, e;
  if (!VessaCurveStartPoint(arc, s) || !VessaCurveEndPoint(arc, e)) return 0;
  const double b = VessaCurveArc(arc)->bulge;
  const double dx = e.x - s.x, dy = e.y - s.y;
  std::vector<VessaPoint> points{s};
  if (cornerMode == 1 && std::fabs(b) < 1.0 - g_vessaBaseTolerance) {
    const double f = b / (1.0 - b * b);
    points.push_back({0.5 * (s.x + e.x) + f * dy, 0.5 * (s.y + e.y) - f * dx});
  } else {
    const double h = (1.0 - b * b) / 4.0;
    points.push_back({s.x + b / 2 * dy + h * dx, s.y - b / 2 * dx + h * dy});
    points.push_back({e.x + b / 2 * dy - h * dx, e.y - b / 2 * dx - h * dy});
  }
  points.push_back(e);
  int count = 0;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    VessaCurve* line = VessaCurveNewLine(points[i], points[i + 1]);
    if (!line) break;
    VessaCurveCopyUserWord(arc, line);
    VessaListAppend(out, line);
    ++count;
  }
  return count;
}

namespace {

// An edge with its box and its successor (VessaEdgeNext's answer, which is a search of the
// chain's list: asked once per edge here instead of once per overlapping pair).
struct Item {
  const VessaEdge* edge;
  VessaBox box;
  const VessaEdge* next;
  VessaBox close;  // VessaCurveCloseBox: curves whose close boxes lie far apart cannot cross
};

// The point where two edges of one chain join, when they are neighbours.
bool SharedJoint(const Item& a, const Item& b, VessaPoint& joint) {
  if (a.edge->chain != b.edge->chain) return false;
  if (a.next == b.edge) return VessaEdgeEndPoint(a.edge, joint);
  if (b.next == a.edge) return VessaEdgeEndPoint(b.edge, joint);
  return false;
}

bool PairCrosses(const Item& ia, const Item& ib) {
  const VessaEdge* a = ia.edge;
  const VessaEdge* b = ib.edge;
  VessaList* list = VessaListNew();
  if (!list) return true;
  VessaCurveIntersect(a->curve, b->curve, list);
  VessaPoint joint, other;
  const bool neighbours = SharedJoint(ia, ib, joint);
  // Two edges forming a closed chain of two meet at both of its joints.
  const bool pair = neighbours && ia.next == b && ib.next == a && VessaEdgeEndPoint(b, other);
  bool crosses = false;
  for (VessaListNode* n = VessaListFirst(list); n && !crosses; n = VessaListNext(n)) {
    const auto* x = static_cast<const VessaIntersection*>(VessaListData(n));
    if (x->multiplicity != 1) continue;
    const double near = 100.0 * g_vessaWorkingTolerance;
    if (neighbours && VessaPointDistance(x->point, joint) <= near) continue;
    if (pair && VessaPointDistance(x->point, other) <= near) continue;
    crosses = true;
  }
  VessaListFreeAll(list, VessaFree);
  return crosses;
}

}  // namespace

bool VessaOffsetResultsCrossFree(const VessaList* chains) {
  std::vector<Item> items;
  std::size_t edges = 0;
  for (VessaListNode* c = VessaListFirst(chains); c; c = VessaListNext(c))
    edges += static_cast<std::size_t>(VessaListCount(static_cast<const VessaChain*>(VessaListData(c))->edges));
  items.reserve(edges);
  for (VessaListNode* c = VessaListFirst(chains); c; c = VessaListNext(c)) {
    const auto* chain = static_cast<const VessaChain*>(VessaListData(c));
    for (VessaListNode* n = VessaListFirst(chain->edges); n; n = VessaListNext(n)) {
      const auto* e = static_cast<const VessaEdge*>(VessaListData(n));
      const VessaEdge* next = e->chain != chain ? VessaEdgeNext(e)
                              : n->next         ? static_cast<const VessaEdge*>(VessaListData(n->next))
                              : chain->closed   ? VessaChainFirstEdge(chain)
                                                : nullptr;
      if (e->curve) items.push_back({e, e->curve->extents, next, VessaCurveCloseBox(e->curve)});
      if (e->curve && VessaKindIsSpline(e->curve->kind)) {
        VessaList* self = VessaListNew();
        const int k = VessaCurveSelfIntersect(e->curve, self);
        VessaListFreeAll(self, VessaFree);
        if (k > 0 && !VessaCurveIsClosed(e->curve)) return false;
      }
    }
  }
  // Sweep in x: only pairs whose boxes overlap are intersected.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.box.minX < b.box.minX; });
  const double w = g_vessaWorkingTolerance;
  for (std::size_t i = 0; i < items.size(); ++i) {
    for (std::size_t j = i + 1; j < items.size() && items[j].box.minX <= items[i].box.maxX + w; ++j) {
      if (!VessaBoxOverlapWithin(items[i].box, items[j].box, w)) continue;
      if (!g_vessaReferenceScans && !VessaBoxOverlapWithin(items[i].close, items[j].close, kCloseMargin * w)) continue;
      if (PairCrosses(items[i], items[j])) return false;
    }
  }
  return true;
}
