// Single-curve offset of splines: one offset copy per parameter interval on which the offset does
// not fold back (order 3 and up), and for polygons (order 2) new polygons through the offset
// vertices, split where the offset would run backwards.
#include <algorithm>
#include <cmath>

#include "kernel/List.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/WorkArray.h"
#include "kernel/curves/Curve.h"
#include "kernel/offsets/CurveOffset.h"
#include "kernel/offsets/SplineOffset.h"
#include "kernel/splines/Spline.h"

VessaCurve* VessaSplineOffsetPiece(const VessaCurve* source, double d, const VessaCurve* previous,
                                   const VessaInterval& interval) {
  VessaCurve* piece = previous ? VessaCurveClone(previous) : VessaCurveOffset(source, d);
  if (!piece) return nullptr;
  if (!VessaCurveSetRange(piece, &interval.start, &interval.end) ||
      !VessaSplineCopyExtrema(VessaCurveSpline(source), VessaCurveSpline(piece))) {
    VessaCurveFree(piece);
    return nullptr;
  }
  return piece;
}

int VessaSplineOffsetToList(const VessaCurve* curve, double d, VessaList* list) {
  if (!curve || !VessaKindIsSpline(curve->kind) || !curve->geometry || !list) return 0;
  VessaSpline* spline = VessaCurveSpline(curve);
  if (spline->order == 2) return VessaLinearSplineOffsetToList(curve, d, list);
  // The cache is the record's lazy state, computed once and reused for every distance.
  const int cached = VessaSplineComputeExtrema(spline);
  VessaList* intervals = VessaListNew();
  if (!intervals) return 0;
  VessaSplineOffsetIntervals(spline, d, std::max(cached, 0), spline->extrema, curve->start, curve->end, intervals);
  int appended = 0;
  const VessaCurve* previous = nullptr;
  for (VessaListNode* node = intervals->first; node; node = node->next) {
    VessaCurve* piece = VessaSplineOffsetPiece(curve, d, previous, *static_cast<const VessaInterval*>(node->data));
    if (!piece) break;
    if (!VessaListAppend(list, piece)) {
      VessaCurveFree(piece);
      break;
    }
    previous = piece;
    ++appended;
  }
  VessaListFreeAll(intervals, VessaFree);
  return appended;
}

int VessaLinearSplineOffsetToList(const VessaCurve* curve, double d, VessaList* list) {
  if (!curve || !VessaKindIsSpline(curve->kind) || !curve->geometry || !list) return 0;
  const VessaSpline& spline = *VessaCurveSpline(curve);
  const int n = spline.count;
  if (n < 2) return 0;
  VessaWorkArray<VessaPoint> points(static_cast<std::size_t>(n)), run(static_cast<std::size_t>(n));
  if (!points || !run) return 0;
  for (int i = 0; i < n; ++i) {
    const double* p = spline.points + 3 * i;
    if (!(std::fabs(p[2]) > g_vessaBaseTolerance)) return 0;
    points[i] = {p[0] / p[2], p[1] / p[2]};
  }
  // The polygon's own offset distance, if it has one, is part of where its offset lies.
  const double total = spline.offset + d;
  const double working = g_vessaWorkingTolerance;
  VessaPoint closing{0.0, 0.0};
  bool closed = n >= 3 && std::fabs(points[0].x - points[n - 1].x) <= working &&
                std::fabs(points[0].y - points[n - 1].y) <= working;
  if (closed) {
    VessaPoint in, out;
    closed =
        VessaVectorNormalize(VessaPoint{points[n - 1].x - points[n - 2].x, points[n - 1].y - points[n - 2].y}, in) &&
        VessaVectorNormalize(VessaPoint{points[1].x - points[0].x, points[1].y - points[0].y}, out) &&
        VessaOffsetVertex(points[0], &in, &out, total, closing);
  }
  int appended = 0;
  for (int first = 0; first < n;) {
    const int used = VessaPolylineOffsetPiece(points.get() + first, n - first, total, run.get());
    if (used < 2) {
      // No leg runs forward from this vertex: move past it.
      ++first;
      continue;
    }
    if (closed && first == 0) run[0] = closing;
    if (closed && first + used == n) run[used - 1] = closing;
    VessaCurve* piece = VessaCurveNewPolylineSpline(run.get(), used, spline.knots + first);
    if (!piece) return 0;
    VessaCurveCopyUserWord(curve, piece);
    if (!VessaListAppend(list, piece)) {
      VessaCurveFree(piece);
      return 0;
    }
    ++appended;
    if (first + used >= n) break;
    // The run stopped at its last vertex; the next one starts again there so that the leg
    // leaving it is offset too.
    first += used - 1;
  }
  return appended;
}
