// Length of a curve between two positions. Arcs and path segments are measured in closed form on
// the sub-arc's bulge; splines are integrated span by span.
#include <cmath>
#include <utility>

#include "kernel/curves/Arc.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/evaluation/EvaluateInternal.h"

using namespace vessa_eval;

namespace {

// A reversed or vanishing range measures 0 before any cutting, so callers need not test for empty
// pieces.
double PieceLength(const VessaArcGeom& g, double a, double b) {
  if (b - a <= g_vessaBaseTolerance) return 0.0;
  VessaArcGeom piece;
  VessaArcPiece(g, a, b, piece);
  return VessaArcLength(piece);
}

// Expects a <= b, which VessaCurveLengthBetween ensures by swapping. Parameters beyond 0..2 are
// clamped, so at most one full turn is measured.
double ArcLengthBetween(const VessaArc& arc, double a, double b) {
  if (arc.degenerate) return 0.0;
  const double tol = g_vessaWorkingTolerance;
  const VessaArcGeom stored = VessaArcGeomOf(arc);
  a = std::fmax(0.0, std::fmin(a, 2.0));
  b = std::fmax(0.0, std::fmin(b, 2.0));
  VessaArcGeom rest;
  const bool hasRest = VessaArcComplement(stored, rest);
  // Without a complement nothing lies past 1: 0.5..1.7 measures just 0.5..1.
  if (!hasRest) return PieceLength(stored, std::fmin(a, 1.0), std::fmin(b, 1.0));
  const bool fromStart = std::fabs(a) <= tol;
  if (fromStart && std::fabs(b - 1.0) <= tol) return VessaArcLength(stored);
  if (fromStart && std::fabs(b - 2.0) <= tol) return VessaArcLength(stored) + VessaArcLength(rest);
  if (b <= 1.0) return PieceLength(stored, a, b);
  if (a >= 1.0) return PieceLength(rest, a - 1.0, b - 1.0);
  // The range crosses the joint at 1, so 0.25..1.5 is the stored arc from 0.25 to 1 plus the
  // complement from 0 to 0.5.
  return PieceLength(stored, a, 1.0) + PieceLength(rest, 0.0, b - 1.0);
}

// One outline's share of the global range a..b; offset = segments before the outline.
double OutlineLength(const VessaVertexArray& array, double a, double b, int offset) {
  const int s = SegmentCount(array);
  if (s == 0) return 0.0;
  // An outline wholly outside the range has both limits clamped to the same end and contributes 0.
  const double lo = std::fmax(0.0, std::fmin(a - offset, static_cast<double>(s)));
  const double hi = std::fmax(0.0, std::fmin(b - offset, static_cast<double>(s)));
  if (hi <= lo) return 0.0;
  const int i = std::min(static_cast<int>(lo), s - 1);
  const int j = static_cast<int>(hi);
  // Both limits lie in one segment. When hi equals s, j names a segment that does not exist: with
  // s = 4, 3.25..4 gives i = 3 and j = 4, and the piece is 0.25..1 of segment 3.
  if (i == j || (j == s && i == s - 1)) return PieceLength(SegmentOf(array, i), lo - i, hi - i);
  // Across several segments, 0.5..2.25 adds half of segment 0, all of segment 1 and the first
  // quarter of segment 2.
  double sum = PieceLength(SegmentOf(array, i), lo - i, 1.0);
  for (int k = i + 1; k < j && k < s; ++k) sum += VessaArcLength(SegmentOf(array, k));
  if (j < s && hi - j > g_vessaBaseTolerance) sum += PieceLength(SegmentOf(array, j), 0.0, hi - j);
  return sum;
}

}  // namespace

// A null position stands for the curve's own start or end. The order of the two does not matter,
// as they are swapped before measuring.
double VessaCurveLengthBetween(const VessaCurve* c, const VessaParam* from, const VessaParam* to) {
  if (!c || !c->geometry) return 0.0;
  VessaParam a = from ? *from : c->start;
  VessaParam b = to ? *to : c->end;
  if (a.t > b.t) std::swap(a, b);
  switch (c->kind) {
    case kVessaLine: {
      const VessaLine& l = *VessaCurveLine(c);
      // Length is proportional to the parameter and not clamped: on a line of length 8, 0.25..1.5
      // measures 10.
      return std::hypot(l.x1 - l.x0, l.y1 - l.y0) * (b.t - a.t);
    }
    case kVessaArc:
      return ArcLengthBetween(*VessaCurveArc(c), a.t, b.t);
    case kVessaPath: {
      double sum = 0.0;
      ForEachOutline(VessaCurvePath(c), [&](const VessaVertexArray& array, int offset) {
        sum += OutlineLength(array, a.t, b.t, offset);
        return false;
      });
      return sum;
    }
    case kVessaRationalSpline:
    case kVessaBSpline:
    case kVessaSplineVariant:
      return SplineLength(c, a, b);
    default:
      return 0.0;
  }
}

double VessaCurveLength(const VessaCurve* c) { return VessaCurveLengthBetween(c, nullptr, nullptr); }
