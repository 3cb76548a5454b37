// The engine on single spans: coinciding pieces, the recursion that prunes by tangent regions,
// solves a transversal crossing by two-dimensional Newton when the direction cones are disjoint and
// otherwise halves the thicker piece, and the self-intersection of one piece.
#include <cmath>

#include "kernel/List.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/WorkArray.h"
#include "kernel/curves/Curve.h"
#include "kernel/intersections/IntersectPrim.h"
#include "kernel/intersections/SplineIntersectInternal.h"
#include "kernel/splines/Bezier.h"

namespace vsi = vessa_spline_intersect;

namespace {

bool SameWay(const double* p, const double* q, int k, bool reversed) {
  for (int i = 0; i < k; ++i)
    if (!VessaHomogeneousPointsEqual(p + 3 * i, q + 3 * (reversed ? k - 1 - i : i))) return false;
  return true;
}

bool Agree(const VessaPoint& a, const VessaPoint& b) {
  return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) <= g_vessaWorkingTolerance;
}

// Pieces with the same control points (either way round): only the ends of the common stretch.
// -1 when they do not coincide.
int Coincide(const VessaBezierPiece& p, const VessaBezierPiece& q, VessaList* list) {
  if (p.k != q.k || std::fabs(p.offset - q.offset) > g_vessaWorkingTolerance) return -1;
  const bool forward = SameWay(p.points, q.points, p.k, false);
  if (!forward && !SameWay(p.points, q.points, p.k, true)) return -1;
  int added = 0;
  auto add = [&](double u, double v, const VessaPoint& a, const VessaPoint& b) {
    if (!Agree(a, b)) return;
    VessaPoint mid;
    VessaPointMidpoint(a, b, mid);
    added += VessaBezierIntersectionAdd(list, u, p.a, p.b, p.span, v, q.a, q.b, q.span, mid, 0.0, -2);
  };
  if (forward) {
    add(0.0, 0.0, p.start, q.start);
    add(1.0, 1.0, p.end, q.end);
  } else {
    add(0.0, 1.0, p.start, q.end);
    add(1.0, 0.0, p.end, q.start);
  }
  return added;
}

bool ConesDisjoint(const VessaBezierPiece& p, const VessaBezierPiece& q) {
  const VessaPoint* dp[2] = {&p.startDirection, &p.endDirection};
  const VessaPoint* dq[2] = {&q.startDirection, &q.endDirection};
  int sign = 0;
  for (const VessaPoint* a : dp)
    for (const VessaPoint* b : dq) {
      const double c = VessaVectorCross(*a, *b);
      if (std::fabs(c) <= g_vessaWorkingTolerance) return false;
      const int s = c > 0.0 ? 1 : -1;
      if (sign != 0 && s != sign) return false;
      sign = s;
    }
  return true;
}

// Moves a Newton iterate back into [0, 1] halfway from its last value; false from the third
// iteration on, when the iteration keeps leaving the pieces.
bool KeepInside(double& next, double last, int iteration) {
  if (next >= 0.0 && next <= 1.0) return true;
  if (iteration >= 2) return false;
  next = next < 0.0 ? last / 2.0 : (last + 1.0) / 2.0;
  return true;
}

// The one transversal crossing of two pieces with disjoint direction cones: -1 when Newton finds
// none (the caller subdivides), else the records added.
int TransversalCrossing(const VessaBezierPiece& p, const VessaBezierPiece& q, VessaList* list) {
  const VessaPoint d1{p.end.x - p.start.x, p.end.y - p.start.y}, d2{q.end.x - q.start.x, q.end.y - q.start.y};
  const double m = VessaVectorCross(d1, d2);
  if (m == 0.0) return -1;
  const VessaPoint w{q.start.x - p.start.x, q.start.y - p.start.y};
  double u = VessaVectorCross(w, d2) / m, v = VessaVectorCross(w, d1) / m;
  if (u < -0.1 || u > 1.1 || v < -0.1 || v > 1.1) return -1;
  u = std::fmin(1.0, std::fmax(0.0, u));
  v = std::fmin(1.0, std::fmax(0.0, v));
  const double base = g_vessaBaseTolerance, working = g_vessaWorkingTolerance;
  const double tolU = base / std::fmax(p.b - p.a, base), tolV = base / std::fmax(q.b - q.a, base);
  VessaPoint P[2], Q[2];
  for (int it = 0; it < 11; ++it) {
    if (!VessaBezierEvaluate(p.points, p.k, p.offset, u, 1, P)) return -1;
    if (!VessaBezierEvaluate(q.points, q.k, q.offset, v, 1, Q)) return -1;
    const double lp = std::fabs(P[1].x) + std::fabs(P[1].y), lq = std::fabs(Q[1].x) + std::fabs(Q[1].y);
    if (!(lp > working) || !(lq > working)) return -1;
    const double c = VessaVectorCross(P[1], Q[1]);
    if (std::fabs(c) < base * std::hypot(P[1].x, P[1].y) * std::hypot(Q[1].x, Q[1].y)) return -1;
    const VessaPoint r{Q[0].x - P[0].x, Q[0].y - P[0].y};
    const double du = VessaVectorCross(r, Q[1]) / c, dv = VessaVectorCross(r, P[1]) / c;
    double nu = u + du, nv = v + dv;
    if (!KeepInside(nu, u, it) || !KeepInside(nv, v, it)) return -1;
    u = nu;
    v = nv;
    if (std::fabs(du) < tolU && std::fabs(dv) < tolV) {
      VessaPoint a, b, mid;
      if (!VessaBezierPointAt(p.points, p.k, p.offset, u, a) || !VessaBezierPointAt(q.points, q.k, q.offset, v, b))
        return -1;
      const double gap = std::fabs(a.x - b.x) + std::fabs(a.y - b.y);
      if (gap > working) return -1;
      VessaPointMidpoint(a, b, mid);
      return VessaBezierIntersectionAdd(list, u, p.a, p.b, p.span, v, q.a, q.b, q.span, mid, gap, 1);
    }
  }
  return -1;
}

}  // namespace

namespace vessa_spline_intersect {

int IntersectPieces(const VessaBezierPiece& p, const VessaBezierPiece& q, VessaList* list, int depth) {
  const bool measured = std::abs(p.cls) <= 1 && std::abs(q.cls) <= 1;
  if (measured) {
    Region rp, rq;
    TangentRegion(p, rp);
    TangentRegion(q, rq);
    if (!RegionsMeet(rp, rq)) return 0;
    if (ConesDisjoint(p, q)) {
      const int found = TransversalCrossing(p, q, list);
      if (found >= 0) return found;
    }
  }
  const double limit = std::sqrt(g_vessaWorkingTolerance);
  const bool splitP = p.thickness < 0.0 || (q.thickness >= 0.0 && p.thickness >= q.thickness);
  const VessaBezierPiece& thick = splitP ? p : q;
  if (depth >= kMaxDepth) return measured ? ThinPair(p, q, list, depth) : 0;
  if (thick.thickness >= 0.0 && thick.thickness < limit) return ThinPair(p, q, list, depth);
  VessaWorkArray<double> buffer(3 * (2 * thick.k - 1));
  VessaBezierPiece first, second;
  if (!buffer || !SplitPiece(thick, buffer.get(), first, second)) return 0;
  if (splitP) return IntersectPieces(first, q, list, depth + 1) + IntersectPieces(second, q, list, depth + 1);
  return IntersectPieces(p, first, list, depth + 1) + IntersectPieces(p, second, list, depth + 1);
}

}  // namespace vessa_spline_intersect

int VessaBezierIntersect(const VessaBezierPiece& piece1, const VessaBezierPiece& piece2, VessaList* list) {
  if (!list || !(g_vessaWorkingTolerance > 0.0)) return 0;
  const int same = Coincide(piece1, piece2, list);
  if (same >= 0) return same;
  return vsi::IntersectPieces(piece1, piece2, list, 0);
}

namespace {

// Length of a piece's stretch between two global parameters, from a polyline of its points: a
// lower bound that is enough to tell a join (length 0) from a loop.
double PieceStretch(const void* piece, double t1, double t2) {
  const auto& p = *static_cast<const VessaBezierPiece*>(piece);
  const double span = p.b - p.a;
  if (!(span > 0.0)) return 0.0;
  VessaPoint last{};
  double length = 0.0;
  for (int i = 0; i <= 16; ++i) {
    VessaPoint pt;
    const double u = ((t1 + (t2 - t1) * i / 16.0) - p.a) / span;
    if (!VessaBezierPointAt(p.points, p.k, p.offset, u, pt)) return 0.0;
    if (i > 0) length += VessaPointDistance(last, pt);
    last = pt;
  }
  return length;
}

// Projections of the two halves' regions on the normal of the tangent at the split point overlap
// by no more than the working tolerance: the halves meet only where they join.
bool HalvesOnlyJoin(const VessaBezierPiece& first, const VessaBezierPiece& second) {
  if (std::abs(first.cls) > 1 || std::abs(second.cls) > 1) return false;
  const VessaPoint normal{-first.endDirection.y, first.endDirection.x};
  vsi::Region a, b;
  vsi::TangentRegion(first, a);
  vsi::TangentRegion(second, b);
  auto range = [&](const vsi::Region& r, double& lo, double& hi) {
    lo = hi = VessaVectorDot(r.corners[0], normal);
    for (int i = 1; i < r.count; ++i) {
      const double v = VessaVectorDot(r.corners[i], normal);
      lo = std::fmin(lo, v);
      hi = std::fmax(hi, v);
    }
  };
  double alo, ahi, blo, bhi;
  range(a, alo, ahi);
  range(b, blo, bhi);
  return std::fmin(ahi, bhi) - std::fmax(alo, blo) <= g_vessaWorkingTolerance;
}

int SelfIntersect(const VessaBezierPiece& piece, VessaList* list, int depth) {
  if (std::abs(piece.cls) <= 1 || depth >= vsi::kMaxDepth) return 0;
  VessaWorkArray<double> buffer(3 * (2 * piece.k - 1));
  VessaBezierPiece first, second;
  if (!buffer || !vsi::SplitPiece(piece, buffer.get(), first, second)) return 0;
  int count = SelfIntersect(first, list, depth + 1);
  if (!HalvesOnlyJoin(first, second)) {
    const int before = list->count;
    const int crossings = vsi::IntersectPieces(first, second, list, depth + 1);
    count += crossings - vsi::DropJoinRecords(list, before, PieceStretch, &piece);
  }
  return count + SelfIntersect(second, list, depth + 1);
}

}  // namespace

int VessaBezierSelfIntersect(const VessaBezierPiece& piece, VessaList* list) {
  if (!list || !(g_vessaWorkingTolerance > 0.0)) return 0;
  return SelfIntersect(piece, list, 0);
}
