// Path building of drawing elements: a polyline-like element grows vertex by vertex, by arcs
// through three points, tangent arcs and arcs given by centre and angles, and takes vertices
// inserted inside it (an inserted vertex splits an arc into two arcs tracing the same curve).
#include <cmath>
#include <numbers>

#include "drawing/element/CadElement.h"
#include "drawing/element/GeometryChangeLog.h"
#include "drawing/element/PathHelpers.h"
#include "drawing/values/Segment.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Curve.h"
#include "kernel/curves/Path.h"
#include "kernel/evaluation/Evaluate.h"

namespace {

bool IsPathCurve(const VessaCurve* c) { return c && c->kind == kVessaPath && c->geometry; }

// Writes vertex (x, y) after the last one of the main outline, which has room for it; the bulge
// belongs to the segment that ends there. The end position follows the vertex count.
void WriteVertexInPlace(VessaCurve* c, double x, double y, double bulge) {
  VessaVertexArray& a = VessaCurvePath(c)->main;
  const int n = a.count;
  a.vertices[3 * n] = x;
  a.vertices[3 * n + 1] = y;
  if (n > 0) a.vertices[3 * (n - 1) + 2] = bulge;
  a.count = n + 1;
  c->end = VessaParam{static_cast<double>(a.count - 1), a.count - 2};
}

// The fraction of the arc (centre, startAngle, signed sweep) at which point's direction lies,
// clamped to [0, 1]. Kernel arc parameters are not proportional to the angle, so the split of an
// arc is measured by angle, which is what the bulges tan(f*s/4) and tan((1-f)*s/4) need.
double AngularFraction(const CSegmento& arc, double x, double y) {
  const double twoPi = 2.0 * std::numbers::pi;
  double phi = std::atan2(y - arc.centre.y, x - arc.centre.x) - arc.startAngle;
  if (arc.sweep >= 0) {
    phi = std::fmod(phi, twoPi);
    if (phi < 0) phi += twoPi;
  } else {
    phi = std::fmod(phi, twoPi);
    if (phi > 0) phi -= twoPi;
  }
  const double f = phi / arc.sweep;
  return f < 0 ? 0 : (f > 1 ? 1 : f);
}

}  // namespace

void CCadElement::AddVertex(const VessaPoint& point) {
  if (!curve) {
    curve.reset(VessaCurveNewPathAtPoint(point));
  } else {
    VessaPoint last{0, 0};
    const bool hasLast = GetCurveEndPoint(curve.get(), last) || GetCurveStartPoint(curve.get(), last);
    const bool same = hasLast && IsNearlyZeroLength(std::fabs(point.x - last.x) + std::fabs(point.y - last.y));
    if (!same) VessaCurvePathLineTo(curve.get(), point);
  }
  SetModifiedFlag(true);
  InvalidateCaches();
}

void CCadElement::AddVertexXY(double x, double y) { AddVertex(VessaPoint{x, y}); }

void CCadElement::AppendVertex(double x, double y) {
  if (IsPathCurve(curve.get())) {
    const VessaVertexArray& a = VessaCurvePath(curve.get())->main;
    if (a.count < a.capacity) {
      // Written in place, without the cache drop that would tell the indexes.
      drawing::NoteGeometryChange(*this);
      WriteVertexInPlace(curve.get(), x, y, 0.0);
      return;
    }
  }
  AddVertexXY(x, y);
}

void CCadElement::AppendVertexBulge(double x, double y, double bulge) {
  if (!IsPathCurve(curve.get())) {
    AddVertexXY(x, y);
    return;
  }
  VessaVertexArray& a = VessaCurvePath(curve.get())->main;
  if (a.count >= a.capacity && !VessaVertexArrayGrow(&a, 1)) return;  // out of memory: nothing appended
  drawing::NoteGeometryChange(*this);
  WriteVertexInPlace(curve.get(), x, y, bulge);
}

void CCadElement::InsertVertex(double x, double y, int index, int mode, VessaCurve* target) {
  VessaCurve* c = target ? target : curve.get();
  if (!IsPathCurve(c)) return;
  drawing::NoteGeometryChange(*this);
  const VessaPoint point{x, y};
  // Appending first also makes room for the vertex that moves up.
  if (!VessaCurvePathLineTo(c, point)) return;
  if (mode == 1) {
    UpdateCurveExtents(c);
    return;
  }
  VessaVertexArray& a = VessaCurvePath(c)->main;
  const int n = a.count;
  int position = mode == -1 ? 0 : index + 1;
  if (position < 0) position = 0;
  if (position > n - 1) position = n - 1;
  double* v = a.vertices;
  if (position < n - 1) {
    // Vertices from the position on move up one place, each bulge with its segment; segment
    // position then repeats the bulge of the split segment position - 1.
    for (int k = n - 1; k > position; --k) {
      v[3 * k] = v[3 * (k - 1)];
      v[3 * k + 1] = v[3 * (k - 1) + 1];
      if (k <= n - 2) v[3 * k + 2] = v[3 * (k - 1) + 2];
    }
    if (position > 0) v[3 * position + 2] = v[3 * (position - 1) + 2];
  }
  if (position > 0 && position < n - 1) {
    const double bulge = v[3 * (position - 1) + 2];
    CSegmento split;
    if (std::fabs(bulge) > 1e-7 && GetSegment(split, position - 1, false, c) && split.IsArc()) {
      const double f = AngularFraction(split, x, y);
      v[3 * (position - 1) + 2] = std::tan(f * split.sweep / 4.0);
      v[3 * position + 2] = std::tan(split.sweep * (1.0 - f) / 4.0);
    }
  }
  v[3 * position] = x;
  v[3 * position + 1] = y;
  if (position == 0 && n > 1) v[2] = 0.0;  // the new first segment is straight
  UpdateCurveExtents(c);
}

void CCadElement::AddArc3P(const VessaPoint& start, const VessaPoint& through, const VessaPoint& end) {
  if (!curve) curve.reset(VessaCurveNewPathAtPoint(start));
  const int before = VessaCurveGetPathVertexCount(curve.get());
  VessaCurvePathArcTo(curve.get(), through, end);
  // The kernel leaves a refused append without trace (end position included), so a refused arc
  // leaves the element exactly as it was.
  if (VessaCurveGetPathVertexCount(curve.get()) == before) return;
  SetModifiedFlag(true);
  InvalidateCaches();
}

void CCadElement::AddTangentArc(const VessaPoint& end) {
  if (!curve) {
    curve.reset(VessaCurveNewPathAtPoint(end));
  } else {
    const int before = VessaCurveGetPathVertexCount(curve.get());
    VessaCurvePathTangentArcTo(curve.get(), end);
    if (VessaCurveGetPathVertexCount(curve.get()) == before) return;
  }
  SetModifiedFlag(true);
  InvalidateCaches();
}

void CCadElement::AddArcSegment(const VessaPoint& centre, double radius, double startAngle, double sweep,
                                int /*orientation*/, bool reversed) {
  VessaPoint s, m, e;
  ArcThreePoints(centre, radius, startAngle, sweep, s, m, e);
  if (!IsArcTooShort(radius, sweep)) {
    if (reversed) {
      AddArc3P(e, m, s);
    } else {
      AddArc3P(s, m, e);
    }
    return;
  }
  if (curve) {
    AddVertex(reversed ? s : e);
  } else {
    AddVertex(reversed ? e : s);
    AddVertex(reversed ? s : e);
  }
}

void CCadElement::AddArcToPoint(const VessaPoint& centre, double radius, double startAngle, double sweep,
                                int /*orientation*/, const VessaPoint& end) {
  VessaPoint s, m, e;
  ArcThreePoints(centre, radius, startAngle, sweep, s, m, e);
  if (!IsArcTooShort(radius, sweep)) {
    AddArc3P(s, m, end);
  } else if (curve) {
    AddVertex(end);
  } else {
    AddVertex(s);
    AddVertex(e);
  }
}

void CCadElement::AddArcFromSegment(const CSegmento& segment, bool reversed) {
  AddArcSegment(segment.centre, segment.radius, segment.startAngle, segment.sweep, segment.orientation, reversed);
}

void CCadElement::AddSegment(const CSegmento& segment) {
  if (segment.IsArc()) {
    AddArcFromSegment(segment, false);
  } else {
    AddVertex(segment.end);
  }
}
