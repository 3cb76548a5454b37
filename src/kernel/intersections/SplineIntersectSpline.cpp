// Spline against spline and a spline against itself: recursive halving of the knot spans with
// control-box pruning down to single spans, whose clipped Bezier pieces go to the engine.
#include <cmath>

#include "kernel/Box.h"
#include "kernel/List.h"
#include "kernel/Tolerance.h"
#include "kernel/WorkArray.h"
#include "kernel/intersections/Intersect.h"
#include "kernel/intersections/SplineIntersectInternal.h"
#include "kernel/splines/Bezier.h"
#include "kernel/splines/Spline.h"
#include "kernel/splines/SplineMeasure.h"

namespace vsi = vessa_spline_intersect;

namespace {

// A run of consecutive spans of a spline: its own control points and knots, and the global index
// of its first control point (span indices are reported in the whole spline's numbering).
struct Run {
  const double* points;
  int n;
  int k;
  const double* knots;
  int first;
  double offset;
  VessaParam start, end;  // the curve's range
  VessaBox box;
};

// The spans sit at local knot indices k-1 to n-1, so 7 points of order 4 give 4 spans.
int Spans(const Run& r) { return r.n - r.k + 1; }

bool Outside(const Run& r) { return r.end.t < r.knots[r.k - 1] || r.start.t > r.knots[r.n]; }

// Needs at least two spans: with n = k the first half would get k-1 points and no span. For n = 7
// and k = 4, m is 5 and shift is 2: a takes points 0 to 4, b takes 2 to 6, and their two spans
// each meet at knot 5. The k-1 shared points are needed on both sides of that joint.
bool Halve(const Run& r, Run& a, Run& b) {
  const int m = (r.n + r.k - 1) / 2;
  const int shift = m - r.k + 1;
  a = r;
  a.n = m;
  b = r;
  b.points = r.points + 3 * shift;
  b.knots = r.knots + shift;
  b.n = r.n - shift;
  b.first = r.first + shift;
  return VessaSplineControlBox(a.points, a.n, a.box) && VessaSplineControlBox(b.points, b.n, b.box);
}

// Halves whichever run has more spans until both are single, pruning by box at each level. A step
// that fails returns 0 for its branch, just as a branch without crossings does.
int Crossings(const Run& a, const Run& b, double margin, VessaList* list) {
  if (Outside(a) || Outside(b) || !VessaBoxOverlapMargin(a.box, b.box, margin)) return 0;
  if (Spans(a) > 1 || Spans(b) > 1) {
    Run h1, h2;
    if (Spans(a) >= Spans(b)) {
      if (!Halve(a, h1, h2)) return 0;
      return Crossings(h1, b, margin, list) + Crossings(h2, b, margin, list);
    }
    if (!Halve(b, h1, h2)) return 0;
    return Crossings(a, h1, margin, list) + Crossings(a, h2, margin, list);
  }
  // The pieces keep pointers into these buffers, so both must live until VessaBezierIntersect
  // returns.
  VessaWorkArray<double> bufferA(3 * a.k), bufferB(3 * b.k);
  VessaBezierPiece pa, pb;
  if (!bufferA || !bufferB) return 0;
  // A single-span run has its span at local index k-1.
  if (!vsi::ClippedSpanPiece(a.points, a.k, a.knots, a.k - 1, a.offset, a.start, a.end, bufferA.get(), pa)) return 0;
  if (!vsi::ClippedSpanPiece(b.points, b.k, b.knots, b.k - 1, b.offset, b.start, b.end, bufferB.get(), pb)) return 0;
  // ClippedSpanPiece stored the local index k-1; with first = 2 and k = 4 the reported span
  // becomes 5.
  pa.span = a.first + a.k - 1;
  pb.span = b.first + b.k - 1;
  return VessaBezierIntersect(pa, pb, list);
}

bool MakeRun(const VessaSpline* s, const VessaParam& start, const VessaParam& end, Run& out) {
  if (!s || !s->points || !s->knots || s->order < 2 || s->count < s->order) return false;
  out = Run{s->points, s->count, s->order, s->knots, 0, s->offset, start, end, {}};
  return VessaSplineControlBox(s->points, s->count, out.box) != nullptr;
}

struct WholeSpline {
  const VessaSpline* spline;
};

// Measures on the whole spline because a record from two halves can have its parameters on either
// side of their joint, a stretch that neither half covers alone.
double SplineStretch(const void* context, double t1, double t2) {
  const VessaSpline* s = static_cast<const WholeSpline*>(context)->spline;
  return VessaSplineLength(s->points, s->count, s->order, s->knots, s->offset, VessaParam{t1, s->order - 1},
                           VessaParam{t2, s->order - 1});
}

int SelfCrossings(const Run& r, const WholeSpline& whole, VessaList* list) {
  if (Outside(r)) return 0;
  int cls = 0;
  VessaBezierDescription description{};
  // A control polygon that turns one way within a half turn cannot close on itself, so the search
  // stops. A failed classification proves nothing, and the search goes on.
  if (VessaBezierClassify(r.points, r.n, cls, description) && std::abs(cls) <= 1) return 0;
  if (Spans(r) > 1) {
    Run a, b;
    if (!Halve(r, a, b)) return 0;
    int count = SelfCrossings(a, whole, list);
    // The halves touch at their joint, which Crossings can report as an intersection. Taking the
    // count after a's own finds limits the join test to the records that a against b appends, and
    // b is searched only once that test is done.
    const int before = list->count;
    count += Crossings(a, b, 2.0 * std::fabs(r.offset) + g_vessaWorkingTolerance, list);
    count -= vsi::DropJoinRecords(list, before, SplineStretch, &whole);
    return count + SelfCrossings(b, whole, list);
  }
  VessaWorkArray<double> buffer(3 * r.k);
  VessaBezierPiece piece;
  if (!buffer || !vsi::ClippedSpanPiece(r.points, r.k, r.knots, r.k - 1, r.offset, r.start, r.end, buffer.get(), piece))
    return 0;
  piece.span = r.first + r.k - 1;
  return VessaBezierSelfIntersect(piece, list);
}

}  // namespace

namespace vessa_spline_intersect {

bool ClippedSpanPiece(const double* points, int k, const double* knots, int span, double offset,
                      const VessaParam& start, const VessaParam& end, double* buffer, VessaBezierPiece& out) {
  const double base = g_vessaBaseTolerance;
  const double ka = knots[span], kb = knots[span + 1];
  if (!(kb - ka > base) || end.t < ka || start.t > kb) return false;
  if (!VessaSpanToBezier(points + 3 * (span - k + 1), k, knots + (span - k + 1), 3, buffer)) return false;
  double a = ka, b = kb;
  if (start.t > ka + base) {
    // Each cut is relative to what the buffer holds at that moment. For knots 2 and 4 with start
    // 2.5 and end 3.25, this one is at 0.25 and the later one at (3.25 - 2.5) / (4 - 2.5) = 0.5.
    VessaBezierKeepAfter(buffer, k, 3, (start.t - ka) / (kb - ka), buffer);
    a = start.t;
  }
  if (end.t < kb - base) {
    if (!(end.t > a)) return false;
    VessaBezierKeepBefore(buffer, k, 3, (end.t - a) / (b - a), buffer);
    b = end.t;
  }
  return VessaBezierPieceMake(buffer, k, a, b, span, offset, out);
}

// When no span is found, a position before the domain gets the first span and any other the last.
int SpanOf(const VessaSpline* s, const VessaParam& position) {
  VessaParam p = position;
  if (VessaSplineFindSpan(s->count, s->order, s->knots, p)) return p.segment;
  return position.t < s->knots[s->order - 1] ? s->order - 1 : s->count - 1;
}

}  // namespace vessa_spline_intersect

int VessaSplineIntersectSpline(const VessaSpline* spline1, const VessaParam& start1, const VessaParam& end1,
                               const VessaSpline* spline2, const VessaParam& start2, const VessaParam& end2,
                               VessaList* list) {
  Run a, b;
  if (!list || !(g_vessaWorkingTolerance > 0.0)) return 0;
  if (!MakeRun(spline1, start1, end1, a) || !MakeRun(spline2, start2, end2, b)) return 0;
  // The boxes enclose control points, not the offset curves, so the sizes of both offsets are
  // added: 2 and -3 give 5 plus the tolerance.
  return Crossings(a, b, std::fabs(a.offset) + std::fabs(b.offset) + g_vessaWorkingTolerance, list);
}

int VessaSplineSelfIntersect(const VessaSpline* spline, const VessaParam& start, const VessaParam& end,
                             VessaList* list) {
  Run r;
  if (!list || !(g_vessaWorkingTolerance > 0.0) || !MakeRun(spline, start, end, r)) return 0;
  const WholeSpline whole{spline};
  return SelfCrossings(r, whole, list);
}
