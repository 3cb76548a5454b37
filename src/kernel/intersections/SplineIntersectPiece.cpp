// Pieces of the spline intersection engine: their derived data, tangent regions and the overlap test
// of regions, splitting, and the record rule that merges repeated finds of one intersection.
#include <cmath>

#include "kernel/Box.h"
#include "kernel/List.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/curves/Curve.h"
#include "kernel/intersections/Intersect.h"
#include "kernel/intersections/SplineIntersectInternal.h"
#include "kernel/splines/Bezier.h"
#include "kernel/splines/Spline.h"

namespace {

// Largest distance of a Cartesian control point from the chord of the control polygon: a bound on
// how far an inflected piece strays from its chord, which the tangent triangle does not give.
double ChordDeviation(const double* points, int k) {
  const double w0 = points[2], wk = points[3 * (k - 1) + 2];
  const VessaPoint s{points[0] / w0, points[1] / w0};
  const VessaPoint e{points[3 * (k - 1)] / wk, points[3 * (k - 1) + 1] / wk};
  VessaPoint unit;
  const bool chord = VessaVectorNormalize(VessaPoint{e.x - s.x, e.y - s.y}, unit);
  double deviation = 0.0;
  for (int i = 1; i < k - 1; ++i) {
    const double w = points[3 * i + 2];
    const VessaPoint r{points[3 * i] / w - s.x, points[3 * i + 1] / w - s.y};
    deviation = std::fmax(deviation, chord ? std::fabs(VessaVectorCross(unit, r)) : std::hypot(r.x, r.y));
  }
  return deviation;
}

void Describe(VessaBezierPiece& p, const VessaBezierDescription& d) {
  p.startDirection = d.startDirection;
  p.endDirection = d.endDirection;
  p.thickness = VessaBezierThickness(p.start, p.end, p.cls, d);
  // The thickness from the end tangents holds a piece that turns one way; an inflected one (class
  // 0) can leave that triangle, so its control polygon bounds it instead.
  if (p.cls == 0) p.thickness = std::fmax(p.thickness, ChordDeviation(p.points, p.k));
}

void Project(const vessa_spline_intersect::Region& r, const VessaPoint& axis, double& lo, double& hi) {
  lo = hi = VessaVectorDot(r.corners[0], axis);
  for (int i = 1; i < r.count; ++i) {
    const double v = VessaVectorDot(r.corners[i], axis);
    lo = std::fmin(lo, v);
    hi = std::fmax(hi, v);
  }
}

bool SeparatedAlong(const vessa_spline_intersect::Region& a, const vessa_spline_intersect::Region& b,
                    const VessaPoint& axis) {
  double alo, ahi, blo, bhi;
  Project(a, axis, alo, ahi);
  Project(b, axis, blo, bhi);
  return blo - ahi > g_vessaWorkingTolerance || alo - bhi > g_vessaWorkingTolerance;
}

bool SeparatedByEdges(const vessa_spline_intersect::Region& a, const vessa_spline_intersect::Region& b,
                      const vessa_spline_intersect::Region& edges) {
  for (int i = 0; i < edges.count; ++i) {
    const VessaPoint& p = edges.corners[i];
    const VessaPoint& q = edges.corners[(i + 1) % edges.count];
    VessaPoint normal;
    if (!VessaVectorNormalize(VessaPoint{p.y - q.y, q.x - p.x}, normal)) continue;
    if (SeparatedAlong(a, b, normal)) return true;
  }
  return false;
}

}  // namespace

namespace vessa_spline_intersect {

void TangentRegion(const VessaBezierPiece& piece, Region& out) {
  const VessaPoint S = piece.start, E = piece.end, s = piece.startDirection, e = piece.endDirection;
  const double m = VessaVectorCross(s, e);
  if ((piece.cls == 1 || piece.cls == -1) && std::fabs(m) > g_vessaWorkingTolerance) {
    // The piece turns one way within a half turn: it lies in the triangle of its chord and its two
    // end tangents (for either turning direction; the corner is where the tangents meet).
    const double t = VessaVectorCross(VessaPoint{E.x - S.x, E.y - S.y}, e) / m;
    out = Region{{S, VessaPoint{S.x + t * s.x, S.y + t * s.y}, E, E}, 3};
    return;
  }
  if (piece.cls == 1 || piece.cls == -1) {
    out = Region{{S, E, E, E}, 2};
    return;
  }
  // Inflected, straight or unmeasured: the box of the control points grown by the offset.
  VessaBox box;
  if (!VessaSplineControlBox(piece.points, piece.k, box)) box = VessaBox{S.x, S.y, S.x, S.y};
  VessaBoxAddPoint(box, S);
  VessaBoxAddPoint(box, E);
  const double d = std::fabs(piece.offset);
  out = Region{{{box.minX - d, box.minY - d},
                {box.maxX + d, box.minY - d},
                {box.maxX + d, box.maxY + d},
                {box.minX - d, box.maxY + d}},
               4};
}

bool RegionsMeet(const Region& a, const Region& b) {
  if (SeparatedAlong(a, b, VessaPoint{1.0, 0.0}) || SeparatedAlong(a, b, VessaPoint{0.0, 1.0})) return false;
  return !SeparatedByEdges(a, b, a) && !SeparatedByEdges(a, b, b);
}

bool SplitPiece(const VessaBezierPiece& piece, double* buffer, VessaBezierPiece& first, VessaBezierPiece& second) {
  VessaBezierHalves halves{};
  halves.points = buffer;
  if (!VessaBezierPieceSplit(piece.points, piece.k, piece.offset, piece.a, piece.b, piece.cls, piece.start, piece.end,
                             halves))
    return false;
  first = piece;
  second = piece;
  first.points = buffer;
  second.points = buffer + 3 * (piece.k - 1);
  first.b = second.a = halves.middle;
  first.end = second.start = halves.middlePoint;
  first.cls = halves.classes[0];
  second.cls = halves.classes[1];
  Describe(first, halves.descriptions[0]);
  Describe(second, halves.descriptions[1]);
  return true;
}

int DropJoinRecords(VessaList* list, int before, double (*lengthBetween)(const void*, double, double),
                    const void* curve) {
  int dropped = 0;
  VessaListNode* node = list->last;
  for (int i = list->count - before; i > 1 && node; --i) node = node->previous;
  if (list->count <= before) node = nullptr;
  while (node) {
    VessaListNode* next = VessaListNext(node);
    auto* r = static_cast<VessaIntersection*>(VessaListData(node));
    const double t1 = r->param1.t, t2 = r->param2.t;
    // Parameters are no length: a small loop can close within the working tolerance of parameter,
    // so the stretch between the two positions must be as short as well.
    if (std::fabs(t1 - t2) <= g_vessaWorkingTolerance &&
        lengthBetween(curve, std::fmin(t1, t2), std::fmax(t1, t2)) <= g_vessaWorkingTolerance) {
      VessaListRemoveNode(list, node);
      VessaFree(r);
      ++dropped;
    }
    node = next;
  }
  return dropped;
}

}  // namespace vessa_spline_intersect

bool VessaBezierPieceMake(const double* points, int k, double a, double b, int span, double offset,
                          VessaBezierPiece& out) {
  if (!points || k < 2) return false;
  out = VessaBezierPiece{points, k, a, b, span, offset, {}, {}, {}, {}, 0, -1.0};
  VessaPoint direction;
  if (!VessaBezierStartPointDirection(points, k, offset, out.start, direction)) return false;
  if (!VessaBezierEndPointDirection(points, k, offset, out.end, direction)) return false;
  VessaBezierDescription description{};
  if (!VessaBezierClassify(points, k, out.cls, description)) return false;
  Describe(out, description);
  return true;
}

int VessaBezierIntersectionAdd(VessaList* list, double u1, double a1, double b1, int span1, double u2, double a2,
                               double b2, int span2, const VessaPoint& point, double distance, int multiplicity) {
  if (!list) return 0;
  const double t1 = a1 + (b1 - a1) * u1, t2 = a2 + (b2 - a2) * u2;
  const double working = g_vessaWorkingTolerance;
  for (VessaListNode* node = VessaListFirst(list); node; node = VessaListNext(node)) {
    auto* r = static_cast<VessaIntersection*>(VessaListData(node));
    const int M =
        std::abs(multiplicity) > std::abs(r->multiplicity) ? std::abs(multiplicity) : std::abs(r->multiplicity);
    const double tol = VessaIntersectionParamTolerance(M);
    if (std::fabs(r->param1.t - t1) > tol || std::fabs(r->param2.t - t2) > tol) continue;
    if (std::fabs(r->point.x - point.x) > working || std::fabs(r->point.y - point.y) > working) continue;
    const bool replace = (multiplicity < 0 && r->multiplicity > 0) || distance < r->distance;
    if (replace) {
      *r = VessaIntersection{point, distance, {t1, span1}, {t2, span2}, multiplicity, 0};
      return 0;
    }
    if (multiplicity < 0 && multiplicity == r->multiplicity) {
      // Two pieces that each end a common stretch at their shared joint: the stretch goes on.
      VessaListRemoveNode(list, node);
      VessaFree(r);
      return -1;
    }
    if (multiplicity > 0 && r->multiplicity > 0) return 0;
  }
  return VessaIntersectionAdd(list, VessaParam{t1, span1}, VessaParam{t2, span2}, point, distance, multiplicity, 0) ? 1
                                                                                                                    : 0;
}
