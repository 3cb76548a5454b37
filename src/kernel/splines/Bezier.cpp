// Bezier pieces: de Casteljau evaluation and subdivision, offset evaluation through
// the spline evaluator's quotient rule and offset derivatives, end points and directions,
// curvature, turning class, thickness and Bernstein products.
#include "kernel/splines/Bezier.h"

#include <cmath>
#include <cstring>

#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/WorkArray.h"
#include "kernel/splines/Spline.h"

// Builds the whole de Casteljau triangle at u and reads each derivative from it: the r-th one is
// the r-th forward difference of the r + 1 points on level k - 1 - r, times (k - 1)(k - 2)...(k -
// r). For k = 4 and r = 2 the factor is 3 * 2 = 6. out must hold (order + 1) * dim values; all of
// them become zero when work storage runs out.
void VessaBezierDerivatives(const double* points, int k, int dim, double u, int order, double* out) {
  VessaWorkArray<double> tri(static_cast<std::size_t>(k) * k * dim);
  VessaWorkArray<double> diff(static_cast<std::size_t>(k) * dim);
  if (!tri || !diff) {
    for (int i = 0; i < (order + 1) * dim; ++i) out[i] = 0.0;
    return;
  }
  auto at = [&](int level, int j) { return tri.get() + (level * k + j) * dim; };
  std::memcpy(at(0, 0), points, sizeof(double) * k * dim);
  for (int level = 1; level < k; ++level)
    for (int j = 0; j < k - level; ++j)
      for (int c = 0; c < dim; ++c) at(level, j)[c] = (1.0 - u) * at(level - 1, j)[c] + u * at(level - 1, j + 1)[c];
  for (int c = 0; c < dim; ++c) out[c] = at(k - 1, 0)[c];
  for (int r = 1; r <= order; ++r) {
    double* row = out + r * dim;
    // A piece of degree k - 1 has no derivative of order k or higher other than zero, and the
    // level k - 1 - r read below would be negative.
    if (r >= k) {
      for (int c = 0; c < dim; ++c) row[c] = 0.0;
      continue;
    }
    std::memcpy(diff.get(), at(k - 1 - r, 0), sizeof(double) * (r + 1) * dim);
    // Differencing in place works because j runs upwards: diff[j + 1] still holds the value of the
    // previous round when diff[j] is overwritten.
    for (int q = 1; q <= r; ++q)
      for (int j = 0; j <= r - q; ++j)
        for (int c = 0; c < dim; ++c) diff[j * dim + c] = diff[(j + 1) * dim + c] - diff[j * dim + c];
    double factor = 1.0;
    for (int s = 1; s <= r; ++s) factor *= static_cast<double>(k - s);
    for (int c = 0; c < dim; ++c) row[c] = diff[c] * factor;
  }
}

// The two halves share the split point at index k - 1, so out needs (2k - 1) * dim values: points
// 0 to k - 1 cover [0, u] and points k - 1 to 2k - 2 cover [u, 1], both in the original direction.
void VessaBezierSplitAt(const double* points, int k, int dim, double u, double* out) {
  // Work row of k points; the left edge of the triangle goes to out[0 ... k-1], the right edge to
  // out[k-1 ... 2k-2].
  VessaWorkArray<double> row(static_cast<std::size_t>(k) * dim);
  if (!row) return;
  std::memcpy(row.get(), points, sizeof(double) * k * dim);
  for (int c = 0; c < dim; ++c) {
    out[c] = row[c];
    out[(2 * k - 2) * dim + c] = row[(k - 1) * dim + c];
  }
  // Each level yields one more point of either half, working inwards from the ends. With k = 4,
  // level 1 fills points 1 and 5, level 2 points 2 and 4, and level 3 writes the shared point 3
  // twice with the same value.
  for (int level = 1; level < k; ++level) {
    for (int j = 0; j < k - level; ++j)
      for (int c = 0; c < dim; ++c) row[j * dim + c] = (1.0 - u) * row[j * dim + c] + u * row[(j + 1) * dim + c];
    for (int c = 0; c < dim; ++c) {
      out[level * dim + c] = row[c];
      out[(2 * k - 2 - level) * dim + c] = row[(k - 1 - level) * dim + c];
    }
  }
}

void VessaBezierSplitHalf(const double* points, int k, int dim, double* out) {
  VessaBezierSplitAt(points, k, dim, 0.5, out);
}

// Splits into a buffer of its own, so out needs room for k points only and may be the same array
// as points.
void VessaBezierKeepBefore(const double* points, int k, int dim, double u, double* out) {
  VessaWorkArray<double> both(static_cast<std::size_t>(2 * k - 1) * dim);
  if (!both) return;
  VessaBezierSplitAt(points, k, dim, u, both.get());
  std::memmove(out, both.get(), sizeof(double) * k * dim);
}

void VessaBezierKeepAfter(const double* points, int k, int dim, double u, double* out) {
  VessaWorkArray<double> both(static_cast<std::size_t>(2 * k - 1) * dim);
  if (!both) return;
  VessaBezierSplitAt(points, k, dim, u, both.get());
  std::memmove(out, both.get() + (k - 1) * dim, sizeof(double) * k * dim);
}

namespace {

// The weight must be one itself, not merely equal across the points, because CubicDirect reads the
// homogeneous x and y as plain coordinates and never divides. Four weights of 2 therefore take the
// general route.
bool WeightsAreOne(const double* p, int k) {
  for (int i = 0; i < k; ++i)
    if (std::fabs(p[3 * i + 2] - 1.0) > g_vessaBaseTolerance) return false;
  return true;
}

// Non-rational cubic without offset: one de Casteljau pass gives the point and the first three
// derivatives.
void CubicDirect(const double* p, double u, int order, VessaPoint* out) {
  const double v = 1.0 - u;
  VessaPoint a[4] = {{p[0], p[1]}, {p[3], p[4]}, {p[6], p[7]}, {p[9], p[10]}};
  VessaPoint l1[3], l2[2];
  for (int j = 0; j < 3; ++j) l1[j] = {v * a[j].x + u * a[j + 1].x, v * a[j].y + u * a[j + 1].y};
  for (int j = 0; j < 2; ++j) l2[j] = {v * l1[j].x + u * l1[j + 1].x, v * l1[j].y + u * l1[j + 1].y};
  out[0] = {v * l2[0].x + u * l2[1].x, v * l2[0].y + u * l2[1].y};
  if (order >= 1) out[1] = {3.0 * (l2[1].x - l2[0].x), 3.0 * (l2[1].y - l2[0].y)};
  // Second differences of the three first-level points times 3 * 2. With x coordinates 0, 0, 0, 1
  // (the cubic u^3) and u = 0.5 they are 0, 0, 0.5, which gives 3, the same as 6u.
  if (order >= 2) out[2] = {6.0 * (l1[2].x - 2.0 * l1[1].x + l1[0].x), 6.0 * (l1[2].y - 2.0 * l1[1].y + l1[0].y)};
  if (order >= 3)
    out[3] = {6.0 * (a[3].x - a[0].x - 3.0 * (a[2].x - a[1].x)), 6.0 * (a[3].y - a[0].y - 3.0 * (a[2].y - a[1].y))};
  for (int r = 4; r <= order; ++r) out[r] = {0.0, 0.0};
}

// Equals the Cartesian edge from point i to point i + 1 multiplied by both weights, so with
// positive weights the direction is right without a division. From (0, 0, 1) to (4, 2, 2), which
// is the point (2, 1), it gives (4, 2).
VessaPoint EdgeDifference(const double* p, int i) {
  const double* a = p + 3 * i;
  const double* b = a + 3;
  return {b[0] * a[2] - a[0] * b[2], b[1] * a[2] - a[1] * b[2]};
}

// Coincident neighbours give a vanishing edge without a direction. The test sees the edge scaled
// by its weights, not the Cartesian length.
bool EdgeCounts(const VessaPoint& e) {
  return std::fabs(e.x) > g_vessaWorkingTolerance || std::fabs(e.y) > g_vessaWorkingTolerance;
}

bool Cartesian(const double* p, VessaPoint& out) {
  if (!(p[2] > g_vessaBaseTolerance)) return false;
  out = {p[0] / p[2], p[1] / p[2]};
  return true;
}

// Moves point by d along the right-hand normal of direction when the offset applies.
bool ApplyOffset(VessaPoint& point, double d, bool haveDirection, const VessaPoint& direction) {
  // Without an offset the point stands and a missing direction is no failure. Otherwise direction
  // (1, 0) with d = 2 lowers y by 2.
  if (!VessaSplineOffsetApplies(d)) return true;
  VessaPoint unit;
  if (!haveDirection || !VessaVectorNormalize(direction, unit)) return false;
  point.x += d * unit.y;
  point.y -= d * unit.x;
  return true;
}

}  // namespace

bool VessaBezierEvaluate(const double* points, int k, double d, double u, int order, VessaPoint* out) {
  if (!points || k < 1 || order < 0) return false;
  const bool offset = VessaSplineOffsetApplies(d);
  if (!offset && k == 4 && WeightsAreOne(points, k)) {
    CubicDirect(points, u, order, out);
    return true;
  }
  // The offset normal comes from the first derivative, so every offset derivative needs the base
  // curve one order higher; even a plain offset point needs two rows.
  const int orders = offset ? order + 1 : order;
  VessaWorkArray<double> rows(3 * static_cast<std::size_t>(orders + 1));
  if (!rows) return false;
  VessaBezierDerivatives(points, k, 3, u, orders, rows.get());
  if (!offset) return VessaRationalDerivatives(rows.get(), order, out);
  VessaWorkArray<VessaPoint> c(static_cast<std::size_t>(orders + 1));
  if (!c || !VessaRationalDerivatives(rows.get(), orders, c.get())) return false;
  return VessaOffsetDerivatives(c.get(), order, d, out);
}

bool VessaBezierPointAt(const double* points, int k, double d, double u, VessaPoint& out) {
  return VessaBezierEvaluate(points, k, d, u, 0, &out);
}

// Skips control points that coincide with the start, since the tangent there is then set by the
// first edge that does not vanish. The result is neither normalised nor free of the weights.
bool VessaBezierStartDirection(const double* points, int k, VessaPoint& out) {
  for (int i = 0; i + 1 < k; ++i) {
    const VessaPoint e = EdgeDifference(points, i);
    if (EdgeCounts(e)) {
      out = e;
      return true;
    }
  }
  return false;
}

// Searches from the back, but each edge still runs from the lower to the higher index, so the
// direction points along increasing u and out of the piece.
bool VessaBezierEndDirection(const double* points, int k, VessaPoint& out) {
  for (int i = k - 2; i >= 0; --i) {
    const VessaPoint e = EdgeDifference(points, i);
    if (EdgeCounts(e)) {
      out = e;
      return true;
    }
  }
  return false;
}

bool VessaBezierStartPoint(const double* points, int k, double d, VessaPoint& out) {
  VessaPoint p, dir{0, 0};
  if (!Cartesian(points, p)) return false;
  // The direction is sought only when an offset needs it, so a piece collapsed to one point still
  // has a start point while d does not apply.
  const bool have = VessaSplineOffsetApplies(d) && VessaBezierStartDirection(points, k, dir);
  if (!ApplyOffset(p, d, have, dir)) return false;
  out = p;
  return true;
}

bool VessaBezierEndPoint(const double* points, int k, double d, VessaPoint& out) {
  VessaPoint p, dir{0, 0};
  if (!Cartesian(points + 3 * (k - 1), p)) return false;
  const bool have = VessaSplineOffsetApplies(d) && VessaBezierEndDirection(points, k, dir);
  if (!ApplyOffset(p, d, have, dir)) return false;
  out = p;
  return true;
}

// Unlike VessaBezierStartPoint this fails without a usable edge even when there is no offset. The
// direction returned is the unit tangent of the base piece, and both outputs are written only on
// success.
bool VessaBezierStartPointDirection(const double* points, int k, double d, VessaPoint& point, VessaPoint& direction) {
  VessaPoint p, dir, unit;
  if (!Cartesian(points, p) || !VessaBezierStartDirection(points, k, dir)) return false;
  if (!VessaVectorNormalize(dir, unit) || !ApplyOffset(p, d, true, unit)) return false;
  point = p;
  direction = unit;
  return true;
}

bool VessaBezierEndPointDirection(const double* points, int k, double d, VessaPoint& point, VessaPoint& direction) {
  VessaPoint p, dir, unit;
  if (!Cartesian(points + 3 * (k - 1), p) || !VessaBezierEndDirection(points, k, dir)) return false;
  if (!VessaVectorNormalize(dir, unit) || !ApplyOffset(p, d, true, unit)) return false;
  point = p;
  direction = unit;
  return true;
}

bool VessaBezierCurvature(const double* points, int k, double d, double u, double& out) {
  double rows[9];
  VessaBezierDerivatives(points, k, 3, u, 2, rows);
  double kappa = 0.0;
  if (!VessaCurvatureOfDerivatives(rows, kappa)) return false;
  if (VessaSplineOffsetApplies(d)) {
    // Offsetting turns curvature kappa into kappa / (1 + d * kappa). With kappa = 0.5 and d = 2
    // the radius grows from 2 to 4 and the result is 0.25; with d = -2 the point falls on the
    // centre of curvature, g is zero and there is no curvature to return.
    const double g = 1.0 + d * kappa;
    if (!(std::fabs(g) > g_vessaWorkingTolerance)) return false;
    kappa /= g;
  }
  out = kappa;
  return true;
}

// cls is read as well as written. On entry 1 or -1 states that the polygon turns one way only, and
// comparing the first and last edge is enough; other values start the full walk. On return 1 and
// -1 mean a one-way turn, 0 a straight or mixed one, and 2 or -2 a half turn or more. Without
// usable edges it returns false and leaves cls alone.
bool VessaBezierClassify(const double* points, int k, int& cls, VessaBezierDescription& description) {
  const double base = g_vessaBaseTolerance;
  VessaWorkArray<VessaPoint> edges(static_cast<std::size_t>(k > 1 ? k - 1 : 1));
  if (!edges) return false;
  int count = 0;
  for (int i = 0; i + 1 < k; ++i) {
    VessaPoint unit;
    if (VessaVectorNormalize(EdgeDifference(points, i), unit)) edges[count++] = unit;
  }
  description = {{0, 0}, {0, 0}};
  if (count == 0) return false;
  const VessaPoint first = edges[0];
  const VessaPoint last = edges[count - 1];
  description = {first, last};
  if (k == 2) return true;
  if (cls == 1) {
    // For a polygon turning one way with a positive sense, the last edge lies on the negative side
    // of the first only after more than half a turn: from (1, 0) to (-0.6, -0.8) the cross product
    // is -0.8.
    if (VessaVectorCross(first, last) < 0.0) cls = 2;
    return true;
  }
  if (cls == -1) {
    if (VessaVectorCross(last, first) < 0.0) cls = -2;
    return true;
  }
  cls = 0;
  // From the reference edge, the first edge that turns fixes the sense; an edge pointing straight
  // back before any turn is already a half turn.
  const VessaPoint reference = first;
  int turn = -1;
  for (int i = 1; i < count; ++i) {
    const double c = VessaVectorCross(reference, edges[i]);
    if (c > base || c < -base) {
      turn = i;
      cls = c > 0.0 ? 1 : -1;
      break;
    }
    if (VessaVectorDot(reference, edges[i]) < 0.0) {
      cls = -2;
      description = {reference, edges[i]};
      return true;
    }
  }
  if (turn < 0) return true;  // a straight polygon: class 0, first and last edges
  const int sense = cls;
  VessaPoint e1 = reference;    // the extreme the cone started from
  VessaPoint e2 = edges[turn];  // the extreme in the turning sense
  VessaPoint previous = e2;
  auto halfTurn = [&] { cls = cls == 1 ? 2 : -2; };
  // e1 and e2 bound the cone of all directions met so far, and each edge outside it widens it on
  // one side. The walk ends once the cone reaches a half turn.
  for (int i = turn + 1; i < count && cls > -2 && cls < 2; ++i) {
    const VessaPoint dir = edges[i];
    const double turning = VessaVectorCross(previous, dir);
    // An edge that turns back, or runs on almost parallel to the previous one, costs the one-way
    // class for good. The cone still grows, and a later half turn then reports -2 whatever the
    // sense.
    if ((cls == 1 && turning < base) || (cls == -1 && turning > -base)) cls = 0;
    const bool beyond2 = sense * VessaVectorCross(e2, dir) > base;
    const bool beyond1 = sense * VessaVectorCross(dir, e1) > base;
    // Past both extremes at once means the edge points into the opposite cone. With e1 = (1, 0),
    // e2 = (0, 1) and sense 1, the direction (-0.6, -0.8) gives 0.6 and 0.8, so both tests hold.
    if (beyond1 && beyond2) {
      halfTurn();
    } else if (beyond2) {
      e2 = dir;
      // An edge past e2 and parallel to e1 can only point against it, which is exactly a half
      // turn.
      if (std::fabs(VessaVectorCross(e1, dir)) <= base) halfTurn();
    } else if (beyond1) {
      e1 = dir;
      if (std::fabs(VessaVectorCross(e2, dir)) <= base) halfTurn();
    }
    previous = dir;
  }
  description = {e1, e2};
  return true;
}

// Estimates how far the piece strays from its chord; -1 marks a half turn or more, where the
// tangents form no such triangle. For tangents (1, 0) and (0, 1) and chord (1, 1) the height is 1
// / sqrt(2), about 0.707.
double VessaBezierThickness(const VessaPoint& start, const VessaPoint& end, int cls,
                            const VessaBezierDescription& description) {
  if (cls >= 2 || cls <= -2) return -1.0;
  const VessaPoint& s = description.startDirection;
  const VessaPoint& e = description.endDirection;
  const VessaPoint c = {end.x - start.x, end.y - start.y};
  const double length = std::hypot(c.x, c.y);
  const double m = VessaVectorCross(s, e);
  // The height of the triangle of the chord and the two end tangents; for a right-turning piece
  // m is negative and so is one of the two cross products, so the quotient keeps its sign.
  if (std::fabs(m) > g_vessaWorkingTolerance && length > 0.0)
    return std::fabs(VessaVectorCross(e, c) * VessaVectorCross(s, c) / (length * m));
  // Nearly parallel tangents would make the quotient above unstable. A flat symmetric triangle
  // with turning angle m has height length * m / 4; opposed or missing directions fall through to
  // the full chord length.
  if (VessaVectorDot(s, e) > 0.0) return length * std::fabs(m) / 4.0;
  return length;
}

// out.points must already point to room for 2k - 1 homogeneous points, as the halves share the
// middle one. start and end are the piece's end points with the offset d applied, to match the
// middle point computed here.
bool VessaBezierPieceSplit(const double* points, int k, double d, double rangeStart, double rangeEnd, int cls,
                           const VessaPoint& start, const VessaPoint& end, VessaBezierHalves& out) {
  if (!out.points) return false;
  VessaBezierSplitHalf(points, k, 3, out.points);
  const double* first = out.points;
  const double* second = out.points + 3 * (k - 1);
  out.middle = 0.5 * (rangeStart + rangeEnd);
  if (!VessaBezierEndPoint(first, k, d, out.middlePoint)) return false;
  // Halves of a one-way piece turn the same way, so they can use the short test in
  // VessaBezierClassify. Any other class is passed as 0 to force the full walk, since half of a
  // strongly turning piece may itself be one-way.
  const int inherited = (cls == 1 || cls == -1) ? cls : 0;
  const double* halves[2] = {first, second};
  const VessaPoint* from[2] = {&start, &out.middlePoint};
  const VessaPoint* to[2] = {&out.middlePoint, &end};
  for (int h = 0; h < 2; ++h) {
    out.classes[h] = inherited;
    VessaBezierClassify(halves[h], k, out.classes[h], out.descriptions[h]);
    out.thicknesses[h] = VessaBezierThickness(*from[h], *to[h], out.classes[h], out.descriptions[h]);
  }
  return true;
}

// The sum of two unit directions bisects the angle between them: (1, 0) and (0, 1) give the
// direction of (1, 1). Opposite directions cancel and leave nothing to normalise.
bool VessaBezierAxis(const VessaBezierDescription& description, VessaPoint& out) {
  const VessaPoint sum = {description.startDirection.x + description.endDirection.x,
                          description.startDirection.y + description.endDirection.y};
  return VessaVectorNormalize(sum, out);
}

// Multiplies polynomials of degree m - 1 and n - 1 into m + n - 1 coefficients. For t, {0, 1},
// times 1 - t, {1, 0}, the one non-zero term is 1 * 1 / C(2, 1), giving {0, 0.5, 0}. out is
// cleared first and then accumulated into, so it must not overlap a or b; it stays zero when the
// table cannot be allocated.
void VessaBernsteinProduct(const double* a, int m, const double* b, int n, double* out) {
  const int size = m + n - 1;
  VessaWorkArray<double> binom(static_cast<std::size_t>(size) * size);
  for (int i = 0; i < size; ++i) out[i] = 0.0;
  if (!binom) return;
  VessaBinomialTable(size, binom.get());
  auto C = [&](int r, int c) { return binom[r * size + c]; };
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < n; ++j) out[i + j] += C(m - 1, i) * C(n - 1, j) / C(m + n - 2, i + j) * a[i] * b[j];
}
