// The curvature-extremum cache of a spline (found span by span, kept as one array) and the
// offset intervals: the stretches of the range on which the offset by D keeps 1 + D*kappa >= 0,
// bracketed by the cached extrema.
#include "kernel/offsets/SplineOffset.h"

#include <cmath>
#include <cstring>

#include "kernel/List.h"
#include "kernel/Tolerance.h"
#include "kernel/WorkArray.h"
#include "kernel/curves/Curve.h"
#include "kernel/splines/Bernstein.h"
#include "kernel/splines/Spline.h"

// The records are copied byte for byte, so a pointer inside one is shared with the original. The
// array needs room for size bytes per node, and each node's data must be at least that long.
void VessaListCopyData(const VessaList* list, void* array, std::size_t size) {
  if (!list || !array) return;
  auto* out = static_cast<unsigned char*>(array);
  for (const VessaListNode* node = list->first; node; node = node->next, out += size)
    std::memcpy(out, node->data, size);
}

void* VessaListToArray(const VessaList* list, std::size_t size) {
  const int n = VessaListCount(list);
  if (n <= 0 || size == 0) return nullptr;
  void* array = VessaAlloc(size * static_cast<std::size_t>(n));
  if (array) VessaListCopyData(list, array, size);
  return array;
}

int VessaSplineFindExtrema(const double* points, int n, int k, const double* knots, VessaList* list) {
  if (!points || !knots || !list || k < 1 || n < k) return 0;
  const double base = g_vessaBaseTolerance;
  bool rational = false;
  // The third number of each control point is its weight. A single weight off 1 sends every span
  // to the rational search.
  for (int i = 0; i < n; ++i) rational = rational || std::fabs(points[3 * i + 2] - 1.0) > base;
  VessaWorkArray<double> piece(3 * static_cast<std::size_t>(k));
  if (!piece) return -1;
  int sign = 0, total = 0;
  // Spans run from knot k - 1 to knot n. With k = 4 and n = 6 they are 3, 4 and 5, and span 4 uses
  // control points 1 to 4 (first = 4 - 4 + 1).
  for (int span = k - 1; span <= n - 1; ++span) {
    const double a = knots[span], b = knots[span + 1];
    if (!(b - a > base)) continue;  // an empty span: a repeated knot
    const int first = span - k + 1;
    if (!VessaSpanToBezier(points + 3 * first, k, knots + first, 3, piece.get())) return -1;
    const int found = rational ? VessaRationalCurvatureExtrema(piece.get(), k, a, b, span, sign, list)
                               : VessaBezierCurvatureExtrema(piece.get(), k, a, b, span, sign, list);
    // Extrema found in earlier spans stay in the list on failure; the caller still has to free
    // them.
    if (found < 0) return -1;
    total += found;
  }
  return total;
}

int VessaSplineComputeExtrema(VessaSpline* spline) {
  if (!spline) return -1;
  // Zero is a finished result too: a spline without extrema is not searched again.
  if (spline->extremaCount >= 0) return spline->extremaCount;
  VessaList* list = VessaListNew();
  if (!list) return -1;
  const int found = VessaSplineFindExtrema(spline->points, spline->count, spline->order, spline->knots, list);
  int count = -1;
  if (found >= 0) {
    auto* array = static_cast<VessaCurvatureExtremum*>(VessaListToArray(list, sizeof(VessaCurvatureExtremum)));
    // A null array is correct for an empty list. With records in the list it means the allocation
    // failed, and the old cache and its count stay untouched.
    if (array || VessaListCount(list) == 0) {
      VessaFree(spline->extrema);
      spline->extrema = array;
      count = VessaListCount(list);
      spline->extremaCount = count;
    }
  }
  VessaListFreeAll(list, VessaFree);
  return count;
}

VessaInterval* VessaIntervalAppend(VessaList* list, const VessaParam& from, const VessaParam& to) {
  if (!list) return nullptr;
  auto* interval = static_cast<VessaInterval*>(VessaAlloc(sizeof(VessaInterval)));
  if (!interval) return nullptr;
  *interval = {from, to};
  if (!VessaListAppend(list, interval)) {
    VessaFree(interval);
    return nullptr;
  }
  return interval;
}

namespace {

// g = 1 + D*kappa with kappa of the offset-free spline; false when kappa cannot be computed.
bool OffsetFactor(const VessaSpline* spline, double total, VessaParam position, double& g) {
  // The shallow copy shares the spline's arrays and must not free them. Its offset is cleared
  // because total already includes it.
  VessaSpline plain = *spline;
  plain.offset = 0.0;
  double kappa = 0.0;
  if (!VessaSplineCurvature(&plain, position, kappa)) return false;
  g = 1.0 + total * kappa;
  return true;
}

}  // namespace

int VessaSplineOffsetIntervals(const VessaSpline* spline, double distance, int cacheCount,
                               const VessaCurvatureExtremum* cache, const VessaParam& start, const VessaParam& end,
                               VessaList* list) {
  if (!spline || !list) return VessaListCount(list);
  const double base = g_vessaBaseTolerance;
  const double total = spline->offset + distance;
  double g = 0.0;
  // A start whose curvature cannot be computed counts as open.
  bool open = !OffsetFactor(spline, total, start, g) || g >= 0.0;
  // lower trails the scan as the near end of the next bracket, while from holds where the current
  // open interval began.
  VessaParam lower = start, from = start;
  for (int i = 0; cache && i < cacheCount; ++i) {
    const VessaCurvatureExtremum& entry = cache[i];
    if (entry.position.t < start.t) continue;
    // Stopping here relies on the cache being in ascending parameter order.
    if (entry.position.t > end.t) break;
    const double ge = 1.0 + total * entry.curvature;
    // An extremum that only touches zero within the tolerance does not switch the state. With
    // total = -2, curvature 0.3 at the start gives g = 0.4 (open); an extremum of 0.8 gives -0.6,
    // so the interval ends at a cusp between them.
    if ((open && ge < -base) || (!open && ge > base)) {
      VessaParam cusp;
      if (VessaOffsetCuspBisect(spline, spline->offset, distance, lower, entry.position, cusp)) {
        if (open)
          VessaIntervalAppend(list, from, cusp);
        else
          from = cusp;
        // The state flips only once a cusp is found; after a failed search the scan goes on as
        // before.
        open = !open;
      }
    }
    lower = entry.position;
  }
  double gEnd = 1.0;
  if (!OffsetFactor(spline, total, end, gEnd)) gEnd = 1.0;
  VessaParam cusp;
  if (open) {
    if (gEnd <= 0.0 && VessaOffsetCuspBisect(spline, spline->offset, distance, lower, end, cusp)) {
      VessaIntervalAppend(list, from, cusp);
    } else {
      // This also takes the case where g is not positive at the end but no cusp was found.
      VessaIntervalAppend(list, from, end);
    }
  } else if (gEnd > 0.0 && VessaOffsetCuspBisect(spline, spline->offset, distance, lower, end, cusp)) {
    // If g is still not positive at the end, the closed stretch adds nothing.
    VessaIntervalAppend(list, cusp, end);
  }
  return VessaListCount(list);
}
