// Knot insertion and what is built on it: the Bezier form of one span and the piece of
// a spline between two positions as a new clamped spline with the same parametrisation.
#include <cmath>
#include <cstring>

#include "kernel/Tolerance.h"
#include "kernel/WorkArray.h"
#include "kernel/curves/Curve.h"
#include "kernel/splines/Spline.h"

void VessaSpanInsertKnot(const double* points, int k, const double* w, int dim, double t, double* out) {
  for (int c = 0; c < dim; ++c) {
    out[c] = points[c];
    out[k * dim + c] = points[(k - 1) * dim + c];
  }
  for (int j = 1; j <= k - 1; ++j) {
    const double span = w[j + k - 1] - w[j];
    const double alpha = span > g_vessaBaseTolerance ? (t - w[j]) / span : 0.0;
    for (int c = 0; c < dim; ++c)
      out[j * dim + c] = (1.0 - alpha) * points[(j - 1) * dim + c] + alpha * points[j * dim + c];
  }
}

namespace {

bool Same(double a, double b) { return std::fabs(a - b) <= g_vessaBaseTolerance; }

// Multiplicity of u at the left of the span: window[k-1], window[k-2], ... equal to u.
int LeftMultiplicity(const double* w, int k, double u) {
  int m = 0;
  for (int j = k - 1; j >= 0 && Same(w[j], u); --j) ++m;
  return m;
}

// Multiplicity of u at the right of the span: window[k], window[k+1], ... equal to u.
int RightMultiplicity(const double* w, int k, double u) {
  int m = 0;
  for (int j = k; j < 2 * k && Same(w[j], u); ++j) ++m;
  return m;
}

// Inserts u into the span and keeps the span that starts at u: the last k of the k+1 points, the
// window shifted left by one with u at position k-1. scratch holds (k+1)*dim doubles.
void InsertKeepRight(double* points, int k, double* w, int dim, double u, double* scratch) {
  VessaSpanInsertKnot(points, k, w, dim, u, scratch);
  std::memcpy(points, scratch + dim, sizeof(double) * k * dim);
  std::memmove(w, w + 1, sizeof(double) * (k - 1));
  w[k - 1] = u;
}

// Inserts u into the span and keeps the span that ends at u: the first k points, the window's right
// half shifted right by one with u at position k (the last knot drops out).
void InsertKeepLeft(double* points, int k, double* w, int dim, double u, double* scratch) {
  VessaSpanInsertKnot(points, k, w, dim, u, scratch);
  std::memcpy(points, scratch, sizeof(double) * k * dim);
  std::memmove(w + k + 1, w + k, sizeof(double) * (k - 1));
  w[k] = u;
}

// Raise u to multiplicity k-1 at the left (right) of the span; u need not be a knot yet.
bool RaiseStart(double* points, int k, double* w, int dim, double u) {
  VessaWorkArray<double> scratch(static_cast<std::size_t>(k + 1) * dim);
  if (!scratch) return false;
  if (!Same(w[k - 1], u)) InsertKeepRight(points, k, w, dim, u, scratch.get());
  while (LeftMultiplicity(w, k, u) < k - 1) InsertKeepRight(points, k, w, dim, u, scratch.get());
  return true;
}

bool RaiseEnd(double* points, int k, double* w, int dim, double u) {
  VessaWorkArray<double> scratch(static_cast<std::size_t>(k + 1) * dim);
  if (!scratch) return false;
  if (!Same(w[k], u)) InsertKeepLeft(points, k, w, dim, u, scratch.get());
  while (RightMultiplicity(w, k, u) < k - 1) InsertKeepLeft(points, k, w, dim, u, scratch.get());
  return true;
}

}  // namespace

void VessaSpanClampStart(double* points, int k, double* w, int dim) { RaiseStart(points, k, w, dim, w[k - 1]); }

void VessaSpanClampEnd(double* points, int k, double* w, int dim) { RaiseEnd(points, k, w, dim, w[k]); }

bool VessaSpanToBezier(const double* points, int k, const double* window, int dim, double* out) {
  VessaWorkArray<double> w(2 * static_cast<std::size_t>(k));
  if (!w) return false;
  std::memcpy(w.get(), window, sizeof(double) * 2 * k);
  if (out != points) std::memmove(out, points, sizeof(double) * k * dim);
  return RaiseStart(out, k, w.get(), dim, w[k - 1]) && RaiseEnd(out, k, w.get(), dim, w[k]);
}

VessaSpline* VessaSplineExtract(const VessaSpline* spline, const VessaParam& startIn, const VessaParam& endIn) {
  if (!spline) return nullptr;
  const int n = spline->count;
  const int k = spline->order;
  VessaParam start = startIn;
  VessaParam end = endIn;
  if (start.t + g_vessaBaseTolerance >= end.t) return nullptr;
  if (!VessaSplineFindSpan(n, k, spline->knots, start) || !VessaSplineFindSpan(n, k, spline->knots, end))
    return nullptr;
  // The piece ends in the last non-empty span that reaches end.t: an end on a knot (or on a run of
  // equal knots) drops the spans that only start there.
  int endSpan = end.segment;
  while (endSpan > start.segment && Same(spline->knots[endSpan], end.t)) --endSpan;
  const int count = endSpan - start.segment + k;
  const int first = start.segment - k + 1;

  VessaSpline* piece = VessaSplineNew(count, k);
  if (!piece) return nullptr;
  std::memcpy(piece->points, spline->points + 3 * first, sizeof(double) * 3 * count);
  std::memcpy(piece->knots, spline->knots + first, sizeof(double) * (count + k));
  piece->offset = spline->offset;

  // Clamp the start on the first span (local span k-1), then the end on the last (local count-1).
  double* last = piece->points + 3 * (count - k);
  if (!RaiseStart(piece->points, k, piece->knots, 3, start.t) ||
      !RaiseEnd(last, k, piece->knots + (count - k), 3, end.t)) {
    VessaSplineFree(piece);
    return nullptr;
  }
  for (int j = 0; j < k; ++j) piece->knots[j] = start.t;
  for (int j = count; j < count + k; ++j) piece->knots[j] = end.t;
  return piece;
}
