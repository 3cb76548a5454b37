// Spline sampler: each knot span inside the window becomes a Bezier piece that is halved until
// its chords are flat within d. Plain cubics test second differences, other plain pieces the
// control points' distance from the chord, rational and offset pieces the thickness of the piece.
#include <algorithm>
#include <cmath>

#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/WorkArray.h"
#include "kernel/evaluation/Sample.h"
#include "kernel/evaluation/SampleWriter.h"
#include "kernel/splines/Bezier.h"
#include "kernel/splines/Spline.h"

namespace {

using vessa_sample::Writer;

struct Job {
  int k;
  int span;
  double d;
  double offset;
  bool forward;
  double* levels;  // kVessaSampleMaxDepth + 1 buffers of 3*(2k-1) doubles for the halves
  Writer& out;

  double* Level(int depth) const { return levels + static_cast<std::size_t>(depth) * 3 * (2 * k - 1); }
  // A flat piece adds the point it ends at in the direction of travel.
  bool Emit(const VessaPoint& start, const VessaPoint& end, double t0, double t1) const {
    return forward ? out.Put(end, t1, span) : out.Put(start, t0, span);
  }
};

bool WithinD(const VessaPoint& v, double d) { return std::fabs(v.x) <= d && std::fabs(v.y) <= d; }

// Cubic with weights 1: flat when every component of both second differences (P2 - 2P1 + P0,
// P3 - 2P2 + P1) is within d. The halves' differences follow from the parent's: the outer ones
// are a quarter of the parent's, the inner ones (shared by both halves) an eighth of their sum.
// Quartering both for both halves would be a safe flatness bound but puts every later middle
// point off the curve, since that point is computed from the differences.
bool FlattenCubic(const Job& job, const VessaPoint& p0, const VessaPoint& p3, const VessaPoint& d0,
                  const VessaPoint& d1, double t0, double t1, int depth) {
  if ((WithinD(d0, job.d) && WithinD(d1, job.d)) || depth >= kVessaSampleMaxDepth) return job.Emit(p0, p3, t0, t1);
  const VessaPoint q0{d0.x / 4.0, d0.y / 4.0}, q1{d1.x / 4.0, d1.y / 4.0};
  const VessaPoint inner{(q0.x + q1.x) / 2.0, (q0.y + q1.y) / 2.0};
  // Middle point: the mean of the ends minus three times the mean of the quartered differences.
  const VessaPoint m{(p0.x + p3.x) / 2.0 - 3.0 * inner.x, (p0.y + p3.y) / 2.0 - 3.0 * inner.y};
  const double tm = 0.5 * (t0 + t1);
  if (job.forward) {
    return FlattenCubic(job, p0, m, q0, inner, t0, tm, depth + 1) &&
           FlattenCubic(job, m, p3, inner, q1, tm, t1, depth + 1);
  }
  return FlattenCubic(job, m, p3, inner, q1, tm, t1, depth + 1) &&
         FlattenCubic(job, p0, m, q0, inner, t0, tm, depth + 1);
}

// Largest distance of an inner control point from the chord segment (weights 1). Measured to the
// segment, not its carrier line, so a piece that runs back over its own chord, or one whose
// ends meet, is not taken for flat.
double Flatness(const double* p, int k) {
  const VessaPoint a{p[0], p[1]}, b{p[3 * (k - 1)], p[3 * (k - 1) + 1]};
  const VessaPoint chord{b.x - a.x, b.y - a.y};
  const double len2 = VessaVectorDot(chord, chord);
  double worst = 0.0;
  for (int i = 1; i < k - 1; ++i) {
    const VessaPoint q{p[3 * i], p[3 * i + 1]};
    double u = len2 > 0.0 ? ((q.x - a.x) * chord.x + (q.y - a.y) * chord.y) / len2 : 0.0;
    u = std::clamp(u, 0.0, 1.0);
    worst = std::max(worst, VessaPointDistance(q, VessaPoint{a.x + u * chord.x, a.y + u * chord.y}));
  }
  return worst;
}

// Other orders with weights 1. The halves are measured again while the parent was close to flat
// (below 8d); otherwise a quarter of the parent's value is a good enough guess.
bool FlattenPlain(const Job& job, const double* p, double flat, double t0, double t1, int depth) {
  const int k = job.k;
  const VessaPoint start{p[0], p[1]}, end{p[3 * (k - 1)], p[3 * (k - 1) + 1]};
  if (flat <= job.d || depth >= kVessaSampleMaxDepth) return job.Emit(start, end, t0, t1);
  double* halves = job.Level(depth);
  VessaBezierSplitHalf(p, k, 3, halves);
  const double* first = halves;
  const double* second = halves + 3 * (k - 1);
  const bool measure = flat < 8.0 * job.d;
  const double f1 = measure ? Flatness(first, k) : flat / 4.0;
  const double f2 = measure ? Flatness(second, k) : flat / 4.0;
  const double tm = 0.5 * (t0 + t1);
  if (job.forward) {
    return FlattenPlain(job, first, f1, t0, tm, depth + 1) && FlattenPlain(job, second, f2, tm, t1, depth + 1);
  }
  return FlattenPlain(job, second, f2, tm, t1, depth + 1) && FlattenPlain(job, first, f1, t0, tm, depth + 1);
}

// Rational or offset pieces: halved until the thickness is known and within d. start and end
// are the piece's end points with the offset applied.
bool FlattenGeneral(const Job& job, const double* p, int cls, double thickness, const VessaPoint& start,
                    const VessaPoint& end, double t0, double t1, int depth, bool& failed) {
  if ((thickness >= 0.0 && thickness <= job.d) || depth >= kVessaSampleMaxDepth) return job.Emit(start, end, t0, t1);
  VessaBezierHalves h{};
  h.points = job.Level(depth);
  if (!VessaBezierPieceSplit(p, job.k, job.offset, t0, t1, cls, start, end, h)) {
    failed = true;
    return false;
  }
  const double* first = h.points;
  const double* second = h.points + 3 * (job.k - 1);
  const VessaPoint middle = h.middlePoint;
  const double tm = h.middle;
  const int c0 = h.classes[0], c1 = h.classes[1];
  const double th0 = h.thicknesses[0], th1 = h.thicknesses[1];
  if (job.forward) {
    return FlattenGeneral(job, first, c0, th0, start, middle, t0, tm, depth + 1, failed) &&
           FlattenGeneral(job, second, c1, th1, middle, end, tm, t1, depth + 1, failed);
  }
  return FlattenGeneral(job, second, c1, th1, middle, end, tm, t1, depth + 1, failed) &&
         FlattenGeneral(job, first, c0, th0, start, middle, t0, tm, depth + 1, failed);
}

}  // namespace

bool VessaSplineSample(const VessaSpline& spline, const VessaParam& a, const VessaParam& b, double d, bool forward,
                       VessaPoint* points, VessaParam* positions, int capacity, int& index, VessaParam& stop) {
  stop = forward ? a : b;
  if (!(d > 0.0) || !points || capacity <= 0 || index < 0 || index > capacity) return false;
  const int n = spline.count, k = spline.order;
  if (!spline.points || !spline.knots || k < 2 || n < k) return false;
  const double base = g_vessaBaseTolerance;
  for (int i = 0; i < n; ++i) {
    if (!(spline.points[3 * i + 2] > base)) return false;
  }
  // Parameters outside the knot range are brought onto it; the hints are only a start.
  VessaParam from{std::clamp(a.t, spline.knots[k - 1], spline.knots[n]), a.segment};
  VessaParam to{std::clamp(b.t, spline.knots[k - 1], spline.knots[n]), b.segment};
  if (from.t > to.t) std::swap(from, to);
  if (!VessaSplineFindSpan(n, k, spline.knots, from) || !VessaSplineFindSpan(n, k, spline.knots, to)) return false;

  const std::size_t pieceSize = 3 * static_cast<std::size_t>(k);
  VessaWorkArray<double> piece(pieceSize);
  VessaWorkArray<double> levels(static_cast<std::size_t>(kVessaSampleMaxDepth + 1) * 3 * (2 * k - 1));
  if (!piece || !levels) return false;
  bool plain = !VessaSplineOffsetApplies(spline.offset);
  for (int i = 0; i < n && plain; ++i) plain = std::fabs(spline.points[3 * i + 2] - 1.0) <= base;

  Writer out{points, positions, capacity, index, stop};
  const bool single = from.segment == to.segment;
  bool wroteFirst = false;
  const int spans = to.segment - from.segment + 1;
  for (int s = 0; s < spans; ++s) {
    const int i = forward ? from.segment + s : to.segment - s;
    const double k0 = spline.knots[i], k1 = spline.knots[i + 1];
    if (k1 - k0 <= base) continue;
    const double lo = std::max(from.t, k0), hi = std::min(to.t, k1);
    if (hi - lo <= base && !single) continue;
    if (!VessaSpanToBezier(spline.points + 3 * (i - k + 1), k, spline.knots + (i - k + 1), 3, piece.get()))
      return false;
    // Cut at the window: the right part after lo, then the left part of what remains before hi.
    double t0 = k0;
    if (lo > k0 + base) {
      VessaBezierKeepAfter(piece.get(), k, 3, (lo - k0) / (k1 - k0), piece.get());
      t0 = lo;
    }
    double t1 = k1;
    if (hi < k1 - base) {
      VessaBezierKeepBefore(piece.get(), k, 3, (hi - t0) / (k1 - t0), piece.get());
      t1 = hi;
    }
    const double* p = piece.get();
    Job job{k, i, d, spline.offset, forward, levels.get(), out};
    VessaPoint start, end;
    if (plain) {
      start = VessaPoint{p[0], p[1]};
      end = VessaPoint{p[3 * (k - 1)], p[3 * (k - 1) + 1]};
    } else if (!VessaBezierStartPoint(p, k, spline.offset, start) || !VessaBezierEndPoint(p, k, spline.offset, end)) {
      return false;
    }
    // Only the first piece writes the point it starts from; later ones start at the last written.
    if (!wroteFirst) {
      if (!(forward ? out.Put(start, t0, i) : out.Put(end, t1, i))) return false;
      wroteFirst = true;
    }
    bool done;
    if (plain && k == 4) {
      const VessaPoint p1{p[3], p[4]}, p2{p[6], p[7]};
      const VessaPoint d0{p2.x - 2.0 * p1.x + start.x, p2.y - 2.0 * p1.y + start.y};
      const VessaPoint d1{end.x - 2.0 * p2.x + p1.x, end.y - 2.0 * p2.y + p1.y};
      done = FlattenCubic(job, start, end, d0, d1, t0, t1, 0);
    } else if (plain) {
      done = FlattenPlain(job, p, Flatness(p, k), t0, t1, 0);
    } else {
      int cls = 0;
      VessaBezierDescription description{};
      VessaBezierClassify(p, k, cls, description);
      bool failed = false;
      done = FlattenGeneral(job, p, cls, VessaBezierThickness(start, end, cls, description), start, end, t0, t1, 0,
                            failed);
    }
    if (!done) return false;
  }
  return true;
}
