// Two pieces thinner than the square root of the working tolerance: both are read as graphs over a
// common axis and the vertical gap between them is driven to zero by the Newton step for multiple
// roots, which also estimates the order of the contact; undecided pairs that lie on one line are
// common stretches, reported by their two ends.
#include <cmath>

#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/WorkArray.h"
#include "kernel/intersections/IntersectPrim.h"
#include "kernel/intersections/SplineIntersectInternal.h"
#include "kernel/splines/Bezier.h"
#include "kernel/splines/Spline.h"
#include "kernel/splines/SplinePiece.h"

namespace vessa_spline_intersect {
namespace {

enum Outcome { kContact, kNoContact, kUndecided };

struct Graph {
  const VessaBezierPiece* piece;
  const double* rotated;  // control points turned so that the common axis is the x axis
  double x0, x1;          // x of the rotated end points
  double tolerance;       // parameter tolerance of the piece
};

double StartParam(const Graph& g, double x) {
  const double u = std::fabs(g.x1 - g.x0) > 0.0 ? (x - g.x0) / (g.x1 - g.x0) : 0.5;
  return std::fmin(0.99, std::fmax(0.01, u));
}

bool Eval(const Graph& g, double u, int order, VessaPoint* out) {
  return VessaBezierEvaluate(g.rotated, g.piece->k, g.piece->offset, u, order, out);
}

// Follower parameter whose x matches x (Newton, at most 10 steps, kept in [0, 1]).
void MatchX(const Graph& f, double x, double& u) {
  for (int i = 0; i < 10; ++i) {
    VessaPoint d[2];
    if (!Eval(f, u, 1, d) || d[1].x == 0.0) return;
    const double step = (d[0].x - x) / d[1].x;
    u = std::fmin(1.0, std::fmax(0.0, u - step));
    if (std::fabs(step) < f.tolerance) return;
  }
}

// Gap g between the graphs at v on the driven one and its first two derivatives along v. The
// follower is read as a graph y(x) at the driven point's x (u updated to that x); beyond the
// follower's end, where its parameter is held at 0 or 1, its graph is continued by its Taylor
// polynomial, so that a contact at a piece's end is still placed exactly.
bool Gap(const Graph& d, const Graph& f, double v, double& u, double& g, double& g1, double& g2) {
  VessaPoint D[3], F[3];
  if (!Eval(d, v, 2, D)) return false;
  MatchX(f, D[0].x, u);
  if (!Eval(f, u, 2, F) || F[1].x == 0.0) return false;
  const double dx = D[0].x - F[0].x;
  const double slope = F[1].y / F[1].x;
  const double bend = (F[2].y * F[1].x - F[1].y * F[2].x) / (F[1].x * F[1].x * F[1].x);
  g = F[0].y + slope * dx + 0.5 * bend * dx * dx - D[0].y;
  const double s = slope + bend * dx;
  g1 = s * D[1].x - D[1].y;
  g2 = bend * D[1].x * D[1].x + s * D[2].x - D[2].y;
  return true;
}

// A contact of even order is where the gap has its extremum: Newton on g' = 0 places it to the
// parameter tolerance, where the multiple-root iteration may have stopped at the working one.
void PolishEvenContact(const Graph& d, const Graph& f, double& v, double& u) {
  for (int i = 0; i < 10; ++i) {
    double g, g1, g2;
    if (!Gap(d, f, v, u, g, g1, g2) || g2 == 0.0) return;
    const double next = std::fmin(1.0, std::fmax(0.0, v - g1 / g2));
    const double step = std::fabs(next - v);
    v = next;
    if (step < d.tolerance) break;
  }
  double g, g1, g2;
  Gap(d, f, v, u, g, g1, g2);
}

// The contact iteration; v on the driven graph d, u on the follower f; m the estimated order.
Outcome ContactIteration(const Graph& d, const Graph& f, double& v, double& u, int& m) {
  const double working = g_vessaWorkingTolerance;
  const int highest = (d.piece->k > f.piece->k ? d.piece->k : f.piece->k) + 1;
  m = 0;
  for (int outer = 0; outer < 10; ++outer) {
    double g, g1, g2;
    if (!Gap(d, f, v, u, g, g1, g2)) return kUndecided;
    const double denominator = g1 * g1 - g * g2;
    if (g1 == 0.0 || denominator == 0.0) {
      if (std::fabs(g) > working) return kNoContact;
      if (m == 0) m = 2;
      return kContact;
    }
    const double ratio = 1.0 - g * g2 / (g1 * g1);
    const int estimate = ratio != 0.0 ? static_cast<int>(std::lround(1.0 / ratio)) : highest + 1;
    if (outer == 0) {
      m = estimate;
      if (m < 1 || m > highest) return kNoContact;
    } else if (estimate != m) {
      return std::fabs(g) <= working ? kContact : kNoContact;
    }
    const double step = g * g1 / denominator;
    double next = v - step;
    if (next < 0.0 || next > 1.0) {
      if (outer >= 2) return kUndecided;
      next = std::fmin(1.0, std::fmax(0.0, next));
    }
    v = next;
    if (std::fabs(step) < d.tolerance) {
      Gap(d, f, v, u, g, g1, g2);
      return kContact;
    }
  }
  return kUndecided;
}

Outcome Contact(const Graph& d, const Graph& f, double& v, double& u, int& m) {
  const Outcome outcome = ContactIteration(d, f, v, u, m);
  if (outcome == kContact && m % 2 == 0) PolishEvenContact(d, f, v, u);
  return outcome;
}

bool Agree(const VessaPoint& a, const VessaPoint& b) {
  return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) <= g_vessaWorkingTolerance;
}

// Ends of the common stretch of two pieces on one line: each end of the chords' overlap projected
// onto both pieces; feet that agree give a -2 record.
int Overlap(const VessaBezierPiece& p, const VessaBezierPiece& q, VessaList* list) {
  const VessaLine lp{p.start.x, p.start.y, p.end.x, p.end.y}, lq{q.start.x, q.start.y, q.end.x, q.end.y};
  double t1[2], t2[2];
  VessaPoint points[2];
  int codes[2];
  const int n = VessaLineLineOverlap(lp, 0.0, 1.0, lq, 0.0, 1.0, t1, t2, points, codes);
  int added = 0;
  for (int i = 0; i < n; ++i) {
    double u, v;
    VessaPoint a, b, mid;
    if (!VessaBezierClosestPoint(p.points, p.k, p.offset, points[i], u, &a, nullptr)) continue;
    if (!VessaBezierClosestPoint(q.points, q.k, q.offset, points[i], v, &b, nullptr)) continue;
    if (!Agree(a, b)) continue;
    VessaPointMidpoint(a, b, mid);
    added += VessaBezierIntersectionAdd(list, u, p.a, p.b, p.span, v, q.a, q.b, q.span, mid,
                                        VessaPointManhattanDistance(a, b), -2);
  }
  return added;
}

bool OnOneLine(const VessaBezierPiece& p, const VessaBezierPiece& q) {
  VessaPoint cp, cq;
  if (!VessaVectorNormalize(VessaPoint{p.end.x - p.start.x, p.end.y - p.start.y}, cp)) return false;
  if (!VessaVectorNormalize(VessaPoint{q.end.x - q.start.x, q.end.y - q.start.y}, cq)) return false;
  const double c = VessaVectorCross(cp, cq);
  if (c * c > g_vessaBaseTolerance) return false;
  const double h = VessaVectorCross(cp, VessaPoint{q.start.x - p.start.x, q.start.y - p.start.y});
  return h * h <= g_vessaWorkingTolerance;
}

}  // namespace

int ThinPair(const VessaBezierPiece& p, const VessaBezierPiece& q, VessaList* list, int depth) {
  VessaPoint mp, mq, axis;
  const bool hasP = VessaVectorNormalize(
      VessaPoint{p.startDirection.x + p.endDirection.x, p.startDirection.y + p.endDirection.y}, mp);
  const bool hasQ = VessaVectorNormalize(
      VessaPoint{q.startDirection.x + q.endDirection.x, q.startDirection.y + q.endDirection.y}, mq);
  if (!hasP || !hasQ) return 0;
  const double way = VessaVectorDot(mp, mq) >= 0.0 ? 1.0 : -1.0;
  if (!VessaVectorNormalize(VessaPoint{mp.x + way * mq.x, mp.y + way * mq.y}, axis)) axis = mp;
  const double cs = axis.x, sn = -axis.y;  // turns the axis onto +x
  VessaWorkArray<double> rp(3 * p.k), rq(3 * q.k);
  if (!rp || !rq) return 0;
  const VessaPoint origin{0.0, 0.0};
  VessaHomogeneousRotate(p.points, p.k, origin, cs, sn, rp.get());
  VessaHomogeneousRotate(q.points, q.k, origin, cs, sn, rq.get());
  VessaPoint ps, pe, qs, qe;
  VessaPointRotateCosSin(p.start, cs, sn, ps);
  VessaPointRotateCosSin(p.end, cs, sn, pe);
  VessaPointRotateCosSin(q.start, cs, sn, qs);
  VessaPointRotateCosSin(q.end, cs, sn, qe);
  const double base = g_vessaBaseTolerance;
  Graph gp{&p, rp.get(), ps.x, pe.x, base / std::fmax(p.b - p.a, base)};
  Graph gq{&q, rq.get(), qs.x, qe.x, base / std::fmax(q.b - q.a, base)};
  const double lo = std::fmax(std::fmin(ps.x, pe.x), std::fmin(qs.x, qe.x));
  const double hi = std::fmin(std::fmax(ps.x, pe.x), std::fmax(qs.x, qe.x));
  if (lo > hi + g_vessaWorkingTolerance) return 0;
  const double middle = 0.5 * (lo + hi);
  // The piece with the longer x range is driven: the follower's x then always has a match.
  const bool driveQ = std::fabs(qe.x - qs.x) >= std::fabs(pe.x - ps.x);
  const Graph& d = driveQ ? gq : gp;
  const Graph& f = driveQ ? gp : gq;
  double v = StartParam(d, middle), u = StartParam(f, middle);
  int m = 0;
  const Outcome outcome = Contact(d, f, v, u, m);
  const double up = driveQ ? u : v, vq = driveQ ? v : u;
  if (outcome == kContact) {
    VessaPoint a, b, mid;
    if (!VessaBezierPointAt(p.points, p.k, p.offset, up, a) || !VessaBezierPointAt(q.points, q.k, q.offset, vq, b))
      return 0;
    if (!Agree(a, b)) return 0;
    VessaPointMidpoint(a, b, mid);
    return VessaBezierIntersectionAdd(list, up, p.a, p.b, p.span, vq, q.a, q.b, q.span, mid,
                                      VessaPointManhattanDistance(a, b), m);
  }
  if (outcome == kNoContact) return 0;
  if (OnOneLine(p, q)) return Overlap(p, q, list);
  const double working = g_vessaWorkingTolerance;
  if ((p.thickness <= working && q.thickness <= working) || depth >= kMaxDepth) return 0;
  const bool splitP = p.thickness >= q.thickness;
  const VessaBezierPiece& thick = splitP ? p : q;
  const VessaBezierPiece& other = splitP ? q : p;
  VessaWorkArray<double> buffer(3 * (2 * thick.k - 1));
  VessaBezierPiece halves[2];
  if (!buffer || !SplitPiece(thick, buffer.get(), halves[0], halves[1])) return 0;
  Region ro;
  TangentRegion(other, ro);
  int added = 0;
  for (const VessaBezierPiece& half : halves) {
    Region rh;
    TangentRegion(half, rh);
    if (!RegionsMeet(rh, ro)) continue;
    added += splitP ? ThinPair(half, q, list, depth + 1) : ThinPair(p, half, list, depth + 1);
  }
  return added;
}

}  // namespace vessa_spline_intersect
