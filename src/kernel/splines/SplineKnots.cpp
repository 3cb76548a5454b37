// Knot layouts, filling a spline record, the small numeric helpers and the homogeneous
// control-point transforms. Nothing here evaluates the curve.
#include <cmath>
#include <cstring>

#include "kernel/Tolerance.h"
#include "kernel/splines/Spline.h"

// Fills the arrays a spline record works from: n + k knots for n control points of order k, and
// points stored as triples (x*w, y*w, w). The record setters take their sizes from the spline's
// count and order, so both must be set and the arrays large enough before a call. The transforms
// work directly on the triples and pass w through unchanged, so translation terms are scaled by w
// instead of dividing first.
void VessaUniformKnots(int n, int k, double* out) {
  // Knot k - 1 lands on 0 and knot n on n - k + 1: n = 5, k = 3 gives -2, -1, 0, 1, 2, 3, 4, 5.
  for (int i = 0; i < n + k; ++i) out[i] = static_cast<double>(i + 1 - k);
}

void VessaClampedKnots(int n, int k, double* out) {
  const double last = static_cast<double>(n - k + 1);
  int i = 0;
  for (; i < k; ++i) out[i] = 0.0;
  // The last pass already writes the end value once, so the loop below adds only k - 1 copies.
  // With n = 5, k = 3 the result is 0, 0, 0, 1, 2, 3, 3, 3.
  for (int v = 1; v <= n - k + 1; ++v) out[i++] = static_cast<double>(v);
  for (; i < n + k; ++i) out[i] = last;
}

void VessaConicKnots(int code, double* out) {
  static const double kThree[] = {0, 0, 0, 1, 1, 1};
  static const double kFive[] = {0, 0, 0, 0.5, 0.5, 1, 1, 1};
  static const double kNine[] = {0, 0, 0, 0.5, 0.5, 1, 1, 1.5, 1.5, 2, 2, 2};
  if (code == 3) {
    std::memcpy(out, kThree, sizeof kThree);
  } else if (code == 5) {
    std::memcpy(out, kFive, sizeof kFive);
  } else {
    // Any code other than 3 or 5 ends here and writes twelve doubles, so out must have room for
    // them.
    std::memcpy(out, kNine, sizeof kNine);
  }
}

void VessaPointsToHomogeneous(const VessaPoint* points, int n, double* out) {
  for (int i = 0; i < n; ++i) {
    out[3 * i] = points[i].x;
    out[3 * i + 1] = points[i].y;
    out[3 * i + 2] = 1.0;
  }
}

void VessaSplineSetPoints(VessaSpline* spline, const VessaPoint* points) {
  if (!spline || !points) return;
  VessaPointsToHomogeneous(points, spline->count, spline->points);
}

void VessaSplineSetKnots(const double* knots, VessaSpline* spline) {
  if (!spline) return;
  // Null knots select the uniform layout; they do not keep the old knots.
  if (knots) {
    VessaCopyDoubles(knots, spline->count + spline->order, spline->knots);
  } else {
    VessaSplineSetUniformKnots(spline);
  }
}

void VessaSplineSetUniformKnots(VessaSpline* spline) {
  if (spline) VessaUniformKnots(spline->count, spline->order, spline->knots);
}

void VessaSplineSetClampedKnots(VessaSpline* spline) {
  if (spline) VessaClampedKnots(spline->count, spline->order, spline->knots);
}

void VessaBinomialTable(int size, double* out) {
  for (int r = 0; r < size; ++r) {
    double* row = out + r * size;
    for (int c = 0; c < size; ++c) row[c] = 0.0;
    row[0] = 1.0;
    row[r] = 1.0;
    // Pascal's rule on the row above, so rows must be built in order; row 4 becomes 1, 4, 6, 4, 1.
    for (int c = 1; c < r; ++c) row[c] = out[(r - 1) * size + c - 1] + out[(r - 1) * size + c];
  }
}

double* VessaCopyDoubles(const double* source, int count, double* destination) {
  // memmove keeps overlapping ranges correct.
  if (count > 0 && source != destination) std::memmove(destination, source, sizeof(double) * count);
  return destination;
}

void VessaSplineSnapToKnot(const VessaSpline* spline, double tolerance, double& t, int span) {
  if (!spline || span < 0 || span + 1 >= spline->count + spline->order) return;
  const double a = spline->knots[span];
  const double b = spline->knots[span + 1];
  // The lower knot is tested first and wins when both lie within tolerance.
  if (std::fabs(t - a) <= tolerance) {
    t = a;
  } else if (std::fabs(t - b) <= tolerance) {
    t = b;
  }
}

VessaBox* VessaSplineControlBox(const double* points, int n, VessaBox& box) {
  if (!points || n < 1) return nullptr;
  for (int i = 0; i < n; ++i) {
    // All weights are checked before box is written, so a failure leaves it untouched. The negated
    // test also rejects NaN.
    if (!(points[3 * i + 2] > g_vessaBaseTolerance)) return nullptr;
  }
  for (int i = 0; i < n; ++i) {
    const double w = points[3 * i + 2];
    const double x = points[3 * i] / w;
    const double y = points[3 * i + 1] / w;
    if (i == 0) {
      box = {x, y, x, y};
      continue;
    }
    if (x < box.minX) box.minX = x;
    if (y < box.minY) box.minY = y;
    if (x > box.maxX) box.maxX = x;
    if (y > box.maxY) box.maxY = y;
  }
  return &box;
}

void VessaHomogeneousShift(const double* points, int n, const VessaPoint& c, double* out) {
  for (int i = 0; i < n; ++i) {
    const double w = points[3 * i + 2];
    out[3 * i] = points[3 * i] - w * c.x;
    out[3 * i + 1] = points[3 * i + 1] - w * c.y;
    out[3 * i + 2] = w;
  }
}

void VessaHomogeneousRotate(const double* points, int n, const VessaPoint& c, double cs, double sn, double* out) {
  for (int i = 0; i < n; ++i) {
    const double w = points[3 * i + 2];
    // u and v are both taken before out is written, so out may be the same array as points.
    const double u = points[3 * i] - w * c.x;
    const double v = points[3 * i + 1] - w * c.y;
    out[3 * i] = cs * u - sn * v + w * c.x;
    out[3 * i + 1] = sn * u + cs * v + w * c.y;
    out[3 * i + 2] = w;
  }
}

void VessaHomogeneousPointMirror(const double* point, const VessaPoint& l, const VessaPoint& normal, double* out) {
  const double w = point[2];
  // This is minus twice the w-scaled distance from the line through l, which needs a unit normal.
  // For l = (0, 0), normal (0, 1) and point (4, 6, 2), beta is -12 and the result (4, -6, 2).
  const double beta = -2.0 * ((point[0] - w * l.x) * normal.x + (point[1] - w * l.y) * normal.y);
  out[0] = point[0] + beta * normal.x;
  out[1] = point[1] + beta * normal.y;
  out[2] = w;
}

void VessaHomogeneousMirror(const double* points, int n, const VessaPoint& l, const VessaPoint& normal, double* out) {
  for (int i = 0; i < n; ++i) VessaHomogeneousPointMirror(points + 3 * i, l, normal, out + 3 * i);
}

void VessaHomogeneousTransform(const double* points, int n, const VessaMatrix& m, double* out) {
  for (int i = 0; i < n; ++i) {
    const double x = points[3 * i];
    const double y = points[3 * i + 1];
    const double w = points[3 * i + 2];
    // Scaling tx by w makes the shift exactly tx once the result is divided by w.
    out[3 * i] = m.a * x + m.b * y + m.tx * w;
    out[3 * i + 1] = m.c * x + m.d * y + m.ty * w;
    out[3 * i + 2] = w;
  }
}
