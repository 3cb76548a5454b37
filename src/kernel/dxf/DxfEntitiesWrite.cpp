// Kernel curves written as release-11 DXF entities, so that the entity reader gives the same
// curves back: LINE, CIRCLE, counter-clockwise ARC, POLYLINE with bulges per path outline, and a
// spline-frame POLYLINE for the splines that form can hold exactly.
#include <cmath>

#include "kernel/List.h"
#include "kernel/Tolerance.h"
#include "kernel/curves/Arc.h"
#include "kernel/curves/Curve.h"
#include "kernel/dxf/DxfEntities.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/splines/Spline.h"

namespace {

// The reader multiplies degrees by this decimal factor; dividing by it gives the angle back.
constexpr double kDegrees = 0.0174532925199433;

// Each method chains its groups with &&, so the first failed write ends the entity and gives
// false. The layer text is borrowed and must outlive the Writer.
struct Writer {
  VessaDxfFile* file;
  const char* layer;

  bool Begin(const char* type) { return VessaDxfWriteGroup(file, 0, type) && VessaDxfWriteGroup(file, 8, layer); }
  // The y and z codes follow from the x code: 10 gives 10, 20, 30 and 11 gives 11, 21, 31. Curves
  // are flat, so z is 0.
  bool Point(int code, double x, double y) {
    return VessaDxfWriteDouble(file, code, x) && VessaDxfWriteDouble(file, code + 10, y) &&
           VessaDxfWriteDouble(file, code + 20, 0.0);
  }
  bool Real(int code, double v) { return VessaDxfWriteDouble(file, code, v); }
  bool Int(int code, int v) { return VessaDxfWriteInt(file, code, v); }
};

bool PointAt(const VessaCurve* c, VessaParam p, VessaPoint& out) { return VessaCurvePointAt(c, p, out); }

bool WriteLine(Writer& w, const VessaCurve* c) {
  VessaPoint a, b;
  if (!PointAt(c, c->start, a) || !PointAt(c, c->end, b)) return false;
  return w.Begin("LINE") && w.Point(10, a.x, a.y) && w.Point(11, b.x, b.y);
}

// Takes angles from atan2, within half a turn of zero, so one correction is enough: -90 becomes
// 270. The second test catches a tiny negative angle whose sum with 360 rounds to 360 itself; it
// becomes 0.
double DegreesOf(double radians) {
  double d = radians / kDegrees;
  if (d < 0.0) d += 360.0;
  if (d >= 360.0) d -= 360.0;
  return d;
}

bool WriteArc(Writer& w, const VessaCurve* c) {
  const VessaArc* arc = VessaCurveArc(c);
  if (arc->degenerate) return false;
  const VessaArcGeom g = VessaArcGeomOf(*arc);
  VessaPoint centre;
  double radius = 0.0;
  // Without a centre and radius there is no circle to describe, so the piece is written as the
  // LINE between its end points.
  if (!VessaArcGetData(g, &centre, nullptr, &radius, nullptr, nullptr, nullptr)) return WriteLine(w, c);
  // A parameter span of 2 is the full turn. Its ends coincide, so an ARC would get two equal
  // angles and lose its extent.
  if (c->end.t - c->start.t >= 2.0 - g_vessaBaseTolerance) {
    return w.Begin("CIRCLE") && w.Point(10, centre.x, centre.y) && w.Real(40, radius);
  }
  // The angles come from the evaluated end points, so a trimmed arc is written as trimmed. Around
  // (0, 0), clockwise from (0, 1) to (1, 0) gives 90 and 0 degrees, swapped to 0 and 90.
  VessaPoint a, b;
  if (!PointAt(c, c->start, a) || !PointAt(c, c->end, b)) return false;
  double start = std::atan2(a.y - centre.y, a.x - centre.x);
  double end = std::atan2(b.y - centre.y, b.x - centre.x);
  // A DXF arc always turns counter-clockwise: a clockwise arc is written from its end.
  if (VessaArcOrientation(g) < 0) std::swap(start, end);
  return w.Begin("ARC") && w.Point(10, centre.x, centre.y) && w.Real(40, radius) && w.Real(50, DegreesOf(start)) &&
         w.Real(51, DegreesOf(end));
}

bool WriteVertex(Writer& w, double x, double y, double bulge, int flags) {
  return w.Begin("VERTEX") && w.Point(10, x, y) && (bulge == 0.0 || w.Real(42, bulge)) &&
         (flags == 0 || w.Int(70, flags));
}

bool WriteOutline(Writer& w, const VessaVertexArray& a) {
  // An empty outline counts as written, so an empty main outline does not keep the subpaths from
  // being written.
  if (a.count < 1) return true;
  const double* v = a.vertices;
  const int last = a.count - 1;
  // An outline that ends where it starts is written closed, without its repeated last vertex.
  const bool closed = a.count >= 3 && std::fabs(v[0] - v[last * 3]) <= g_vessaWorkingTolerance &&
                      std::fabs(v[1] - v[last * 3 + 1]) <= g_vessaWorkingTolerance;
  // Vertices are triples of x, y and bulge. A square stored as 5 vertices has last = 4 and is
  // written as 4 vertices with flag 1.
  const int n = closed ? last : a.count;
  if (!w.Begin("POLYLINE") || !w.Int(66, 1) || !w.Point(10, 0.0, 0.0) || !w.Int(70, closed ? 1 : 0)) return false;
  for (int i = 0; i < n; ++i) {
    // A bulge belongs to the segment leaving its vertex. In a closed outline the last vertex
    // written keeps its bulge for the closing segment; in an open one no segment follows, so it
    // gets 0.
    const double bulge = i < last ? v[i * 3 + 2] : 0.0;
    if (!WriteVertex(w, v[i * 3], v[i * 3 + 1], bulge, 0)) return false;
  }
  // The reader collects vertices until an end marker; without this one, a following LINE would
  // make it reject the polyline.
  return w.Begin("SEQEND");
}

bool WritePath(Writer& w, const VessaCurve* c) {
  const VessaPath* path = VessaCurvePath(c);
  if (!WriteOutline(w, path->main)) return false;
  for (VessaListNode* n = VessaListFirst(path->subpaths); n; n = VessaListNext(n)) {
    if (!WriteOutline(w, *static_cast<const VessaVertexArray*>(VessaListData(n)))) return false;
  }
  return true;
}

// Only what the spline-frame form can hold exactly: order 3 or 4, weights 1, no offset, clamped
// uniform knots, the whole range used.
bool WriteSpline(Writer& w, const VessaCurve* c) {
  const VessaSpline* s = VessaCurveSpline(c);
  const int n = s->count, k = s->order;
  if ((k != 3 && k != 4) || VessaSplineOffsetApplies(s->offset) || n < k) return false;
  // Knots, weights and range are not stored in the polyline, so they must equal what a reader can
  // rebuild from order and point count. All of this is tested before the first group, so a refused
  // spline leaves no partial POLYLINE.
  double* knots = static_cast<double*>(VessaAlloc(sizeof(double) * static_cast<std::size_t>(n + k)));
  if (!knots) return false;
  VessaClampedKnots(n, k, knots);
  // With n = 5 and k = 4 there are 9 knots, and the whole range runs from knots[3] to knots[5].
  bool exact = std::fabs(c->start.t - knots[k - 1]) <= g_vessaBaseTolerance &&
               std::fabs(c->end.t - knots[n]) <= g_vessaBaseTolerance;
  for (int i = 0; exact && i < n + k; ++i) exact = std::fabs(knots[i] - s->knots[i]) <= g_vessaBaseTolerance;
  VessaFree(knots);
  for (int i = 0; exact && i < n; ++i) exact = std::fabs(s->points[i * 3 + 2] - 1.0) <= g_vessaBaseTolerance;
  if (!exact) return false;
  if (!w.Begin("POLYLINE") || !w.Int(66, 1) || !w.Point(10, 0.0, 0.0) || !w.Int(70, 4) || !w.Int(75, k == 3 ? 5 : 6))
    return false;
  for (int i = 0; i < n; ++i) {
    if (!WriteVertex(w, s->points[i * 3], s->points[i * 3 + 1], 0.0, 16)) return false;
  }
  return w.Begin("SEQEND");
}

}  // namespace

bool VessaDxfWriteCurve(VessaDxfFile* file, const VessaCurve* curve, const char* layer) {
  if (!file || !(file->mode & kVessaDxfWrite) || !curve || !curve->geometry) return false;
  // Inside an open block the entity joins that block. Otherwise it goes to ENTITIES, which is
  // begun on first use and cannot be reopened once ended.
  if (!file->blockOpen) {
    if (file->state & 0x80) return false;
    if (!(file->state & 0x8) && !VessaDxfBeginEntities(file)) return false;
  }
  Writer w{file, layer && *layer ? layer : "0"};
  switch (curve->kind) {
    case kVessaLine:
      return WriteLine(w, curve);
    case kVessaArc:
      return WriteArc(w, curve);
    case kVessaPath:
      return WritePath(w, curve);
    // Both spline kinds pass the same test, so a rational spline is written only when its weights
    // are all 1 within tolerance.
    case kVessaRationalSpline:
    case kVessaBSpline:
      return WriteSpline(w, curve);
    default:
      return false;
  }
}
