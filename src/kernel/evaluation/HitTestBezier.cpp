// Point test on one Bezier piece of a spline: a cheap rejection against the piece's tangent
// cone, a Newton search for the foot of the point, and splitting at the best guess when Newton
// cannot settle. Splits are bounded, so a pathological piece ends in "no hit", never a hang.
#include <algorithm>
#include <cmath>

#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/WorkArray.h"
#include "kernel/evaluation/HitTest.h"
#include "kernel/splines/Bezier.h"

namespace {

constexpr int kNewtonSteps = 10;
// Newton may wander this far past an end (after its first step) before the search gives up.
constexpr double kOvershoot = 0.2;
// Splits after a failed Newton search; beyond this the piece is not hit.
constexpr int kNewtonSplitDepth = 3;
// Splits of pieces that turn a half turn or more: each halving turns less, so a real curve needs
// few; the bound only stops degenerate control polygons.
constexpr int kHalfTurnSplitDepth = 24;

// Inside the region between the end tangents and the chords of a piece that turns one way only.
// cls 1 turns left, -1 right: the cross products carry that sign for every point of the piece
// (within the tolerance for points just off it). Inflected and straight pieces have no such side.
bool InsideTangentCone(int cls, const VessaBezierDescription& description, const VessaPoint& start,
                       const VessaPoint& end, const VessaPoint& q, double tolerance) {
  if (cls != 1 && cls != -1) return true;
  const VessaPoint fromStart{q.x - start.x, q.y - start.y};
  const VessaPoint toEnd{end.x - q.x, end.y - q.y};
  const VessaPoint& t0 = description.startDirection;
  const VessaPoint& t1 = description.endDirection;
  for (const VessaPoint& v : {fromStart, toEnd}) {
    if (cls * VessaVectorCross(t0, v) < -tolerance) return false;
    if (cls * VessaVectorCross(v, t1) < -tolerance) return false;
  }
  return true;
}

// Newton on (P(u) - Q) . P'(u) = 0 from u. Returns true when it converged; u is its last value.
bool NewtonFoot(const double* piece, int k, double offset, const VessaPoint& q, double& u) {
  const double working = g_vessaWorkingTolerance, base = g_vessaBaseTolerance;
  for (int step = 0; step < kNewtonSteps; ++step) {
    VessaPoint d[3];
    if (!VessaBezierEvaluate(piece, k, offset, u, 2, d)) return false;
    const VessaPoint diff{d[0].x - q.x, d[0].y - q.y};
    double denominator = VessaVectorDot(d[1], d[1]) + VessaVectorDot(diff, d[2]);
    if (std::fabs(denominator) <= working) {
      denominator = VessaVectorDot(d[1], d[1]);
      if (denominator <= working) return false;
    }
    const double h = VessaVectorDot(diff, d[1]) / denominator;
    u -= h;
    if (u > 1.0) {
      if (step > 0 && u > 1.0 + kOvershoot) return false;
      u = 1.0;
    } else if (u < 0.0) {
      if (step > 0 && u < -kOvershoot) return false;
      u = 0.0;
    }
    if (std::fabs(h) <= base) return true;
  }
  return false;
}

bool HitPiece(const double* piece, int k, double offset, const VessaPoint& q, double rangeStart, double rangeEnd,
              double tolerance, int depth, double& parameter, double* distance) {
  VessaPoint start, end;
  if (!VessaBezierStartPoint(piece, k, offset, start) || !VessaBezierEndPoint(piece, k, offset, end)) return false;
  int cls = 0;
  VessaBezierDescription description{};
  VessaBezierClassify(piece, k, cls, description);

  double guess = 0.5;
  if (cls == 2 || cls == -2) {
    if (depth >= kHalfTurnSplitDepth) return false;
  } else {
    if (!InsideTangentCone(cls, description, start, end, q, tolerance)) return false;
    // Chord projection, moved along the parametrisation by the end weights.
    const VessaPoint chord{end.x - start.x, end.y - start.y};
    const double len2 = VessaVectorDot(chord, chord);
    double e = len2 > 0.0 ? ((q.x - start.x) * chord.x + (q.y - start.y) * chord.y) / len2 : 0.5;
    e = std::clamp(e, 0.0, 1.0);
    const double ws = piece[2], we = piece[3 * (k - 1) + 2];
    const double den = e * we + (1.0 - e) * ws;
    double u = std::fabs(den) > g_vessaBaseTolerance ? e * we / den : e;
    const bool converged = NewtonFoot(piece, k, offset, q, u);
    const double base = g_vessaBaseTolerance;
    if (converged || (u >= -base && u <= 1.0 + base)) {
      VessaPoint p;
      if (VessaBezierPointAt(piece, k, offset, u, p) && VessaPointManhattanDistance(p, q) <= tolerance) {
        parameter = rangeStart + u * (rangeEnd - rangeStart);
        if (distance) *distance = VessaPointDistance(p, q);
        return true;
      }
    }
    if (depth > kNewtonSplitDepth) return false;
    guess = std::clamp(u, 0.1, 0.9);
  }

  VessaWorkArray<double> halves(3 * static_cast<std::size_t>(2 * k - 1));
  if (!halves) return false;
  VessaBezierSplitAt(piece, k, 3, guess, halves.get());
  const double middle = rangeStart + guess * (rangeEnd - rangeStart);
  return HitPiece(halves.get(), k, offset, q, rangeStart, middle, tolerance, depth + 1, parameter, distance) ||
         HitPiece(halves.get() + 3 * (k - 1), k, offset, q, middle, rangeEnd, tolerance, depth + 1, parameter,
                  distance);
}

}  // namespace

bool VessaBezierHitTest(const double* piece, int k, double offset, const VessaPoint& point, double rangeStart,
                        double rangeEnd, double tolerance, int depth, double& parameter, double* distance) {
  if (!piece || k < 2) return false;
  for (int i = 0; i < k; ++i) {
    if (!(piece[3 * i + 2] > g_vessaBaseTolerance)) return false;
  }
  return HitPiece(piece, k, offset, point, rangeStart, rangeEnd, tolerance, depth, parameter, distance);
}

bool VessaBezierHitTestPiece(const double* piece, int k, double offset, const VessaPoint& point, double rangeStart,
                             double rangeEnd, double tolerance, double& parameter, double* distance) {
  if (!piece || k < 2) return false;
  VessaPoint start, end;
  if (!VessaBezierStartPoint(piece, k, offset, start) || !VessaBezierEndPoint(piece, k, offset, end)) return false;
  return VessaBezierHitTest(piece, k, offset, point, rangeStart, rangeEnd, tolerance, 0, parameter, distance);
}
