// Closest point of a Bezier piece to a point (through the squared distance as a rational Bernstein
// function) and the adaptive Gauss-Legendre integration along a piece that lengths rest on.
#include <cmath>

#include "kernel/List.h"
#include "kernel/Tolerance.h"
#include "kernel/WorkArray.h"
#include "kernel/splines/Bezier.h"
#include "kernel/splines/Spline.h"
#include "kernel/splines/SplinePiece.h"

namespace {

// Positive halves of the symmetric 2-, 4-, ... 16-point Gauss-Legendre rules on [-1, 1]: abscissa
// and weight; rule r (1 ... 8, 2r points) starts at pair r*(r-1)/2.
const double kGaussLegendre[36][2] = {
    // 2 points
    {0.57735026918962573, 1.0},
    // 4 points
    {0.33998104358485631, 0.65214515486254609},
    {0.86113631159405257, 0.34785484513745374},
    // 6 points
    {0.23861918608319693, 0.46791393457269104},
    {0.66120938646626459, 0.36076157304813861},
    {0.93246951420315205, 0.1713244923791705},
    // 8 points
    {0.18343464249564981, 0.36268378337836199},
    {0.52553240991632899, 0.31370664587788738},
    {0.79666647741362684, 0.22238103445337445},
    {0.96028985649753629, 0.10122853629037618},
    // 10 points
    {0.14887433898163122, 0.29552422471475293},
    {0.43339539412924716, 0.26926671930999624},
    {0.67940956829902444, 0.21908636251598207},
    {0.86506336668898454, 0.14945134915058053},
    {0.97390652851717174, 0.066671344308688027},
    // 12 points
    {0.12523340851146894, 0.24914704581340288},
    {0.36783149899818018, 0.23349253653835478},
    {0.58731795428661748, 0.20316742672306584},
    {0.76990267419430469, 0.16007832854334633},
    {0.9041172563704748, 0.10693932599531857},
    {0.98156063424671924, 0.047175336386511835},
    // 14 points
    {0.10805494870734364, 0.21526385346315782},
    {0.31911236892788974, 0.20519846372129569},
    {0.5152486363581541, 0.18553839747793785},
    {0.68729290481168548, 0.1572031671581936},
    {0.82720131506976502, 0.12151857068790312},
    {0.92843488366357363, 0.080158087159760166},
    {0.98628380869681231, 0.035119460331751992},
    // 16 points
    {0.095012509837637441, 0.18945061045506847},
    {0.28160355077925892, 0.18260341504492361},
    {0.45801677765722737, 0.16915651939500256},
    {0.61787624440264377, 0.14959598881657682},
    {0.755404408355003, 0.12462897125553395},
    {0.86563120238783176, 0.095158511682492897},
    {0.9445750230732326, 0.062253523938647776},
    {0.98940093499164994, 0.027152459411754058},
};

// Squared distance of the piece to q as 2k-1 interleaved (N, D) pairs: the piece shifted by -q and
// multiplied with itself in Bernstein form. False when memory runs out.
bool SquaredDistanceFunction(const double* piece, int k, const VessaPoint& q, double* pairs) {
  const int m = 2 * k - 1;
  VessaWorkArray<double> work(3 * k + 3 * m);
  if (!work) return false;
  double* X = work.get();
  double* Y = X + k;
  double* W = Y + k;
  double* xx = W + k;
  double* yy = xx + m;
  double* ww = yy + m;
  for (int i = 0; i < k; ++i) {
    W[i] = piece[3 * i + 2];
    X[i] = piece[3 * i] - W[i] * q.x;
    Y[i] = piece[3 * i + 1] - W[i] * q.y;
  }
  VessaBernsteinProduct(X, k, X, k, xx);
  VessaBernsteinProduct(Y, k, Y, k, yy);
  VessaBernsteinProduct(W, k, W, k, ww);
  for (int i = 0; i < m; ++i) {
    pairs[2 * i] = xx[i] + yy[i];
    pairs[2 * i + 1] = ww[i];
  }
  return true;
}

// Minimum at an end of the piece: it counts only when the piece's direction there is perpendicular
// to the vector to the point, otherwise the true foot would lie beyond the piece.
bool EndIsFoot(const double* piece, int k, bool atStart, const VessaPoint& q) {
  VessaPoint direction, end;
  const bool ok =
      atStart ? VessaBezierStartDirection(piece, k, direction) : VessaBezierEndDirection(piece, k, direction);
  const int e = atStart ? 0 : k - 1;
  const double w = piece[3 * e + 2];
  if (!(std::fabs(w) > g_vessaBaseTolerance)) return false;
  end = VessaPoint{piece[3 * e] / w, piece[3 * e + 1] / w};
  if (!ok) return true;  // a piece shrunk to its end point: every direction is perpendicular
  const VessaPoint v{q.x - end.x, q.y - end.y};
  return std::fabs(direction.x * v.x + direction.y * v.y) <=
         g_vessaBaseTolerance * (std::fabs(direction.x) + std::fabs(direction.y));
}

// Newton on (C - q).C' = 0 of the base curve from u, staying on [0, 1]. False when it leaves the
// piece or does not settle: the caller then has no stationary point from this start.
bool BaseFootFrom(const double* piece, int k, const VessaPoint& q, double& u) {
  double t = u;
  for (int i = 0; i < 20; ++i) {
    VessaPoint p[3];
    if (!VessaBezierEvaluate(piece, k, 0.0, t, 2, p)) return false;
    const VessaPoint r{p[0].x - q.x, p[0].y - q.y};
    const double f = r.x * p[1].x + r.y * p[1].y;
    const double df = p[1].x * p[1].x + p[1].y * p[1].y + r.x * p[2].x + r.y * p[2].y;
    if (!(df > 0.0)) return false;
    const double step = f / df;
    t -= step;
    if (!(t >= 0.0 && t <= 1.0)) return false;
    if (std::fabs(step) <= g_vessaFineTolerance) {
      u = t;
      return true;
    }
  }
  return false;
}

// With an offset the normals are shared with the base curve, so the offset curve's nearest point is
// among the extrema of the base curve's squared distance. The extrema search prunes by the working
// tolerance on squared distances and so passes over a shallow minimum next to an end of the piece;
// Newton started from each end catches those.
bool OffsetClosest(const double* piece, int k, double offset, const VessaPoint& q, const double* pairs,
                   double& parameter, double& best) {
  VessaList* candidates = VessaListNew();
  if (!candidates) return false;
  VessaRationalExtrema(pairs, 2 * k - 1, 0.0, 1.0, 0, candidates);
  bool found = false;
  auto offer = [&](double u) {
    VessaPoint p[3];
    if (!VessaBezierEvaluate(piece, k, offset, u, 2, p)) return;
    const VessaPoint r{p[0].x - q.x, p[0].y - q.y};
    if (!(p[1].x * p[1].x + p[1].y * p[1].y + r.x * p[2].x + r.y * p[2].y > 0.0)) return;
    const double d2 = r.x * r.x + r.y * r.y;
    if (!found || d2 < best) {
      best = d2;
      parameter = u;
      found = true;
    }
  };
  for (VessaListNode* n = VessaListFirst(candidates); n; n = VessaListNext(n))
    offer(static_cast<const VessaCandidate*>(VessaListData(n))->parameter);
  VessaListFreeAll(candidates, VessaFree);
  for (double end : {0.0, 1.0}) {
    double u = end;
    if (BaseFootFrom(piece, k, q, u) && u > g_vessaBaseTolerance && u < 1.0 - g_vessaBaseTolerance) offer(u);
  }
  return found;
}

struct Integration {
  int k, n, size;
  double offset, tolerance1, tolerance2;
  VessaIntegrandFn function;
  int budget;   // pieces that may still be halved: a bound on the work, whatever the integrand does
  bool capped;  // some piece stopped halving before its estimates agreed
};

bool Close(const double* a, const double* b, int size, double t1, double t2) {
  for (int i = 0; i < size; ++i)
    if (!(std::fabs(a[i] - b[i]) <= t1 + t2 * std::fabs(b[i]))) return false;
  return true;
}

bool IntegratePiece(Integration& g, const double* piece, double from, double to, int depth, double* result) {
  const int size = g.size;
  VessaWorkArray<double> work(3 * size);
  VessaWorkArray<VessaPoint> d(g.n + 1);
  if (!work || !d) return false;
  double* previous = work.get();
  double* estimate = previous + size;
  double* values = estimate + size;
  const double h = to - from;
  for (int r = 1; r <= 8; ++r) {
    for (int i = 0; i < size; ++i) estimate[i] = 0.0;
    for (int p = r * (r - 1) / 2; p < r * (r + 1) / 2; ++p) {
      for (int side = -1; side <= 1; side += 2) {
        const double u = 0.5 * (1.0 + side * kGaussLegendre[p][0]);
        if (!VessaBezierEvaluate(piece, g.k, g.offset, u, g.n, d.get())) return false;
        double scale = 1.0;
        for (int j = 1; j <= g.n; ++j) {
          scale /= h;
          d[j].x *= scale;
          d[j].y *= scale;
        }
        g.function(d.get(), g.n, values);
        for (int i = 0; i < size; ++i) estimate[i] += kGaussLegendre[p][1] * values[i];
      }
    }
    for (int i = 0; i < size; ++i)
      if (!std::isfinite(estimate[i])) return false;  // no rule will ever agree with a NaN
    if (r >= 2 && Close(previous, estimate, size, g.tolerance1, g.tolerance2)) {
      for (int i = 0; i < size; ++i) result[i] = estimate[i] * h / 2.0;
      return true;
    }
    for (int i = 0; i < size; ++i) previous[i] = estimate[i];
  }
  if (depth >= kVessaPieceMaxDepth || g.budget <= 0) {
    g.capped = true;
    for (int i = 0; i < size; ++i) result[i] = estimate[i] * h / 2.0;
    return true;
  }
  --g.budget;
  VessaWorkArray<double> halves(3 * (2 * g.k - 1));
  VessaWorkArray<double> second(size);
  if (!halves || !second) return false;
  VessaBezierSplitHalf(piece, g.k, 3, halves.get());
  const double middle = 0.5 * (from + to);
  if (!IntegratePiece(g, halves.get(), from, middle, depth + 1, result)) return false;
  if (!IntegratePiece(g, halves.get() + 3 * (g.k - 1), middle, to, depth + 1, second.get())) return false;
  for (int i = 0; i < size; ++i) result[i] += second[i];
  return true;
}

}  // namespace

bool VessaBezierClosestPoint(const double* piece, int k, double offset, const VessaPoint& point, double& parameter,
                             VessaPoint* foot, double* distance) {
  if (!piece || k < 2) return false;
  const int m = 2 * k - 1;
  VessaWorkArray<double> pairs(2 * m);
  if (!pairs || !SquaredDistanceFunction(piece, k, point, pairs.get())) return false;
  double u = 0.0, best = 0.0;
  if (!VessaSplineOffsetApplies(offset)) {
    if (!VessaRationalMinimum(pairs.get(), m, false, u, best)) return false;
    if (u <= g_vessaBaseTolerance && !EndIsFoot(piece, k, true, point)) return false;
    if (u >= 1.0 - g_vessaBaseTolerance && !EndIsFoot(piece, k, false, point)) return false;
  } else if (!OffsetClosest(piece, k, offset, point, pairs.get(), u, best)) {
    return false;
  }
  if (foot && !VessaBezierPointAt(piece, k, offset, u, *foot)) return false;
  parameter = u;
  if (distance) *distance = best > 0.0 ? std::sqrt(best) : 0.0;
  return true;
}

bool VessaBezierIntegrate(const double* piece, int k, double offset, double from, double to, int n, int size,
                          double tolerance1, double tolerance2, VessaIntegrandFn function, double* result) {
  if (!piece || k < 2 || n < 0 || size < 1 || !function || !result) return false;
  if (tolerance1 < 0.0 || tolerance2 < 0.0 || !(tolerance1 > 0.0 || tolerance2 > 0.0)) return false;
  for (int i = 0; i < size; ++i) result[i] = 0.0;
  if (to == from) return true;
  Integration g{k, n, size, offset, tolerance1, tolerance2, function, 1 << 12, false};
  if (!IntegratePiece(g, piece, from, to, 0, result)) return false;
  return !g.capped;
}
