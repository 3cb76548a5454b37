// The in-place curve transforms, switched on kind. A matrix that does not keep circles turns an
// arc, and a path holding arcs, into a rational spline (an ellipse piece is no circular arc); an
// offset distance follows the matrix's linear size factor, not its area factor.
#include "kernel/Transform.h"

#include <cmath>

#include "kernel/List.h"
#include "kernel/Point.h"
#include "kernel/curves/Arc.h"
#include "kernel/curves/Curve.h"
#include "kernel/curves/Path.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/evaluation/EvaluateInternal.h"
#include "kernel/splines/Spline.h"
#include "kernel/splines/ToSpline.h"

using vessa_eval::ForEachOutline;
using vessa_eval::SegmentCount;
using vessa_eval::SegmentOf;

namespace {

// Applies fn to the main outline and every sub-path.
template <class Fn>
void ForEachArray(VessaPath* path, Fn fn) {
  fn(&path->main);
  for (VessaListNode* n = VessaListFirst(path->subpaths); n; n = VessaListNext(n)) {
    fn(static_cast<VessaVertexArray*>(VessaListData(n)));
  }
}

// Applies fn(const VessaArcGeom&, VessaArcGeom&) to the five numbers of an arc record.
template <class Fn>
void OnArc(VessaCurve* c, Fn fn) {
  VessaArc& arc = *VessaCurveArc(c);
  VessaArcGeom g = VessaArcGeomOf(arc);
  // The same object is passed as source and as result, so a routine used here must cope with its
  // output aliasing its input.
  fn(g, g);
  VessaArcSetGeom(g, arc);
}

// Works on copies of the two end points and writes the record back once both have been changed; fn
// alters its point in place.
template <class Fn>
void OnLinePoints(VessaCurve* c, Fn fn) {
  VessaLine& l = *VessaCurveLine(c);
  VessaPoint p0{l.x0, l.y0}, p1{l.x1, l.y1};
  fn(p0);
  fn(p1);
  VessaLineSet(p0, p1, &l);
}

bool PathHasArcs(const VessaCurve* c) {
  return ForEachOutline(VessaCurvePath(c), [](const VessaVertexArray& a, int) {
    for (int i = 0; i < SegmentCount(a); ++i) {
      // Since bulge = tan(sweep/4), four times a small bulge is about the sweep in radians, so
      // this compares an angle with the tolerance. With a base of 1e-6, a bulge of 1e-7 counts as
      // straight and one of 1e-6 as an arc.
      if (std::fabs(4.0 * SegmentOf(a, i).bulge) > g_vessaBaseTolerance) return true;
    }
    return false;
  });
}

// Replaces the geometry by the spline record, transformed, and makes the curve kind 3. The
// parameters keep their values: the conic forms keep the source's parametrisation.
void BecomeRationalSpline(VessaCurve* c, VessaSpline* s, const VessaMatrix& m) {
  // The old geometry is freed while kind still names its type. Geometry and kind then change
  // together, because the typed views cast by kind alone. The curve owns s from here on.
  VessaHomogeneousTransform(s->points, s->count, m, s->points);
  VessaCurveFreeGeometry(c);
  c->geometry = s;
  c->kind = kVessaRationalSpline;
  // The old hints counted segments of the arc or path. These are the first and last knot spans of
  // the spline, for example 2 and 4 for order 3 and 5 control points, and they are set before the
  // lookups below start from them.
  c->start.segment = s->order - 1;
  c->end.segment = s->count - 1;
  VessaCurveParamSegment(c, c->start);
  VessaCurveParamSegment(c, c->end);
}

// A zero-radius arc only carries directions: its proxy follows the matrix like a path segment and
// is moved so that its centre is the image of the old centre, which every point evaluates to.
void TransformDegenerateArc(VessaCurve* c, const VessaMatrix& m) {
  VessaArc& arc = *VessaCurveArc(c);
  VessaPoint centre, image, moved;
  // The old centre has to be taken before the end points are overwritten, as it is worked out from
  // them.
  VessaArcCentre(VessaArcGeomOf(arc), centre);
  VessaMatrixApply(centre, m, image);
  VessaMatrixApply(arc.start, m, arc.start);
  VessaMatrixApply(arc.end, m, arc.end);
  // A matrix that reverses orientation turns a left-hand arc into a right-hand one, so the bulge
  // changes sign and keeps its size.
  if (!VessaMatrixKeepsOrientation(m)) arc.bulge = -arc.bulge;
  VessaArcCentre(VessaArcGeomOf(arc), moved);
  // Both ends move by the same vector, which keeps the chord and with it the directions. If the
  // centre should be at x = 10 and came out at 10.5, both ends move by -0.5.
  const VessaPoint shift{image.x - moved.x, image.y - moved.y};
  arc.start = VessaPoint{arc.start.x + shift.x, arc.start.y + shift.y};
  arc.end = VessaPoint{arc.end.x + shift.x, arc.end.y + shift.y};
}

// Returns false only when the spline cannot be built, and the curve is then still as it was.
bool TransformArc(VessaCurve* c, const VessaMatrix& m) {
  VessaArc& arc = *VessaCurveArc(c);
  if (arc.degenerate) {
    TransformDegenerateArc(c, m);
    return true;
  }
  if (VessaMatrixIsSimilarity(m)) {
    VessaArcGeom g = VessaArcGeomOf(arc);
    // Works on a local copy, so if the arc routine refuses, the record is untouched and the spline
    // conversion below takes over.
    if (VessaArcTransform(g, m, g)) {
      VessaArcSetGeom(g, arc);
      return true;
    }
  }
  // An ordinary arc ends at parameter 1 at the latest. An end beyond that, such as 2, marks a full
  // circle, of which the record holds just the first half, so the conversion has to be told.
  VessaSpline* s = VessaArcToSpline(&arc, c->end.t >= 1.0 + g_vessaBaseTolerance);
  if (!s) return false;
  BecomeRationalSpline(c, s, m);
  return true;
}

bool TransformPath(VessaCurve* c, const VessaMatrix& m) {
  // Straight segments stay straight under any affine matrix, so a path without arcs can keep its
  // kind and have its vertices mapped directly. Conversion is left for arcs that would become
  // ellipse pieces.
  if (VessaMatrixIsSimilarity(m) || !PathHasArcs(c)) {
    ForEachArray(VessaCurvePath(c), [&](VessaVertexArray* a) { VessaVertexArrayTransform(a, m, a); });
    return true;
  }
  VessaSpline* s = VessaPathToSpline(VessaCurvePath(c));
  if (!s) return false;
  BecomeRationalSpline(c, s, m);
  return true;
}

bool TransformSpline(VessaCurve* c, const VessaMatrix& m) {
  VessaSpline& s = *VessaCurveSpline(c);
  const bool similar = VessaMatrixIsSimilarity(m);
  // The offset curve of a spline is only the image of an offset curve under a similarity.
  if (std::fabs(s.offset) > g_vessaWorkingTolerance && !similar) return false;
  // A similarity that doubles lengths turns an offset of 3 into 6. For other matrices the check
  // above has let through just offsets within the working tolerance, and those keep their value.
  if (similar) s.offset *= VessaMatrixLinearFactor(m);
  VessaHomogeneousTransform(s.points, s.count, m, s.points);
  return true;
}

void TransformCorner(VessaCurve* c, const VessaMatrix& m) {
  VessaCorner& k = *VessaCurveCorner(c);
  VessaMatrixApply(k.point, m, k.point);
  // Directions have no position, so the translation part is zeroed for them: a matrix that merely
  // moves by (5, 0) shifts the corner point and leaves entry and exit alone.
  const VessaMatrix linear{m.a, m.b, 0.0, m.c, m.d, 0.0};
  VessaMatrixApply(k.entry, linear, k.entry);
  VessaMatrixApply(k.exit, linear, k.exit);
}

}  // namespace

namespace {

void TranslateInPlace(VessaCurve* c, const VessaPoint& v) {
  switch (c->kind) {
    case kVessaLine:
      OnLinePoints(c, [&](VessaPoint& p) { p = VessaPoint{p.x + v.x, p.y + v.y}; });
      break;
    case kVessaArc:
      OnArc(c, [&](const VessaArcGeom& g, VessaArcGeom& o) { VessaArcTranslate(g, v, o); });
      break;
    case kVessaPath:
      ForEachArray(VessaCurvePath(c), [&](VessaVertexArray* a) { VessaVertexArrayTranslate(a, v); });
      break;
    case kVessaRationalSpline:
    case kVessaBSpline:
    case kVessaSplineVariant: {
      VessaSpline& s = *VessaCurveSpline(c);
      // The shift routine subtracts the vector it is given, hence the minus signs. The offset
      // distance stays, since a translation changes neither distances nor sides.
      VessaHomogeneousShift(s.points, s.count, VessaPoint{-v.x, -v.y}, s.points);
      break;
    }
    case kVessaCorner: {
      VessaCorner& k = *VessaCurveCorner(c);
      // Entry and exit are directions and do not change under a translation.
      k.point = VessaPoint{k.point.x + v.x, k.point.y + v.y};
      break;
    }
    default:
      break;
  }
  // The extents are derived from the geometry, so they are refreshed after the change;
  // VessaCurveTranslate also reads them to detect an overflow.
  VessaCurveUpdateExtents(c);
}

bool BoxIsFinite(const VessaBox& b) {
  return std::isfinite(b.minX) && std::isfinite(b.minY) && std::isfinite(b.maxX) && std::isfinite(b.maxY);
}

}  // namespace

// Moves c in place and returns it. Null means a refused vector, a failed copy or a result that is
// not finite; a null c also comes back as null, and a curve without geometry comes back unchanged.
VessaCurve* VessaCurveTranslate(VessaCurve* c, const VessaPoint& v) {
  if (!VessaPointIsFinite(v)) return nullptr;
  if (!c || !c->geometry) return c;
  // Finite coordinates plus a finite vector may still overflow: the moved curve is checked as the
  // vector is, on a copy first, so a refused move leaves the curve as it was.
  VessaCurve* trial = VessaCurveClone(c);
  if (!trial) return nullptr;
  TranslateInPlace(trial, v);
  const bool finite = BoxIsFinite(trial->extents);
  // The copy is released before the result is tested, so both outcomes free it. Moving 1e308 by
  // another 1e308, for instance, gives infinite extents and is refused here.
  VessaCurveFree(trial);
  if (!finite) return nullptr;
  TranslateInPlace(c, v);
  return c;
}

VessaCurve* VessaCurveRotate(VessaCurve* c, const VessaPoint& centre, double angle) {
  // An infinite or NaN angle gives a NaN cosine and sine, which the called function rejects.
  return VessaCurveRotateCosSin(c, centre, std::cos(angle), std::sin(angle));
}

// Takes the cosine and sine as given, without normalising them, so they must belong to one angle
// for a pure rotation. A caller can pass exactly 0 and 1 for a quarter turn, where std::cos would
// leave a tiny remainder.
VessaCurve* VessaCurveRotateCosSin(VessaCurve* c, const VessaPoint& centre, double cs, double sn) {
  if (!VessaPointIsFinite(centre) || !std::isfinite(cs) || !std::isfinite(sn)) return nullptr;
  if (!c || !c->geometry) return c;
  switch (c->kind) {
    case kVessaLine:
      OnLinePoints(c, [&](VessaPoint& p) { VessaPointRotateAboutCosSin(p, centre, cs, sn, p); });
      break;
    case kVessaArc:
      OnArc(c, [&](const VessaArcGeom& g, VessaArcGeom& o) { VessaArcRotate(g, centre, cs, sn, o); });
      break;
    case kVessaPath:
      ForEachArray(VessaCurvePath(c), [&](VessaVertexArray* a) { VessaVertexArrayRotate(a, centre, cs, sn, a); });
      break;
    case kVessaRationalSpline:
    case kVessaBSpline:
    case kVessaSplineVariant: {
      VessaSpline& s = *VessaCurveSpline(c);
      VessaHomogeneousRotate(s.points, s.count, centre, cs, sn, s.points);
      break;
    }
    case kVessaCorner: {
      VessaCorner& k = *VessaCurveCorner(c);
      VessaPointRotateAboutCosSin(k.point, centre, cs, sn, k.point);
      // The directions turn about the origin, without the centre, because they are vectors and not
      // places.
      VessaPointRotateCosSin(k.entry, cs, sn, k.entry);
      VessaPointRotateCosSin(k.exit, cs, sn, k.exit);
      break;
    }
    default:
      break;
  }
  VessaCurveUpdateExtents(c);
  return c;
}

VessaCurve* VessaCurveScale(VessaCurve* c, const VessaPoint& centre, double f) {
  if (!VessaPointIsFinite(centre) || !std::isfinite(f)) return nullptr;
  if (!c || !c->geometry) return c;
  // Folds the centre into one added vector: centre + f*(p - centre) = f*p + v. With centre x = 10
  // and f = 2, v.x is -10 and a point at 12 goes to 14. The path routine below takes the centre
  // itself instead.
  const VessaPoint v{(1.0 - f) * centre.x, (1.0 - f) * centre.y};
  switch (c->kind) {
    case kVessaLine:
      OnLinePoints(c, [&](VessaPoint& p) { p = VessaPoint{f * p.x + v.x, f * p.y + v.y}; });
      break;
    case kVessaArc:
      OnArc(c, [&](const VessaArcGeom& g, VessaArcGeom& o) { VessaArcScale(g, v, f, o); });
      break;
    case kVessaPath:
      ForEachArray(VessaCurvePath(c), [&](VessaVertexArray* a) { VessaVertexArrayScale(a, centre, f); });
      break;
    case kVessaRationalSpline:
    case kVessaBSpline:
    case kVessaSplineVariant: {
      VessaSpline& s = *VessaCurveSpline(c);
      for (int i = 0; i < s.count; ++i) {
        double* h = s.points + 3 * i;
        // The stored values are w*x and w*y, so the added vector must be multiplied by the weight,
        // which itself stays. With w = 2, x = 3, f = 2 and v.x = -10, 6 becomes 12 - 20 = -8, that
        // is x = -4 = 2*3 - 10.
        h[0] = f * h[0] + h[2] * v.x;
        h[1] = f * h[1] + h[2] * v.y;
      }
      break;
    }
    case kVessaCorner: {
      VessaCorner& k = *VessaCurveCorner(c);
      // The directions may have any length, so the size of f does not matter to them and only its
      // sign is looked at.
      k.point = VessaPoint{f * k.point.x + v.x, f * k.point.y + v.y};
      if (f < 0.0) {  // a half turn reverses both directions
        k.entry = VessaPoint{-k.entry.x, -k.entry.y};
        k.exit = VessaPoint{-k.exit.x, -k.exit.y};
      }
      break;
    }
    default:
      break;
  }
  VessaCurveUpdateExtents(c);
  return c;
}

VessaCurve* VessaCurveMirror(VessaCurve* c, const VessaPoint& p0, const VessaPoint& p1) {
  if (!VessaPointIsFinite(p0) || !VessaPointIsFinite(p1)) return nullptr;
  VessaPoint n{0.0, 0.0};
  // The chord turned by a quarter gives the normal of the mirror line: from (0, 0) to (4, 0) it is
  // (0, -4), normalised to (0, -1).
  VessaVectorNormalize(VessaPoint{p1.y - p0.y, p0.x - p1.x}, n);
  return VessaCurveMirrorNormal(c, p0, n);
}

// The mirror line is given by a point q on it and its normal n; VessaCurveMirror passes a
// normalised one.
VessaCurve* VessaCurveMirrorNormal(VessaCurve* c, const VessaPoint& q, const VessaPoint& n) {
  if (!VessaPointIsFinite(q) || !VessaPointIsFinite(n)) return nullptr;
  if (!c || !c->geometry) return c;
  switch (c->kind) {
    case kVessaLine:
      OnLinePoints(c, [&](VessaPoint& p) { VessaPointMirror(p, q, n, p); });
      break;
    case kVessaArc:
      OnArc(c, [&](const VessaArcGeom& g, VessaArcGeom& o) { VessaArcMirror(g, q, n, o); });
      break;
    case kVessaPath:
      ForEachArray(VessaCurvePath(c), [&](VessaVertexArray* a) { VessaVertexArrayMirror(a, q, n); });
      break;
    case kVessaRationalSpline:
    case kVessaBSpline:
    case kVessaSplineVariant: {
      VessaSpline& s = *VessaCurveSpline(c);
      VessaHomogeneousMirror(s.points, s.count, q, n, s.points);
      s.offset = -s.offset;  // the right-hand side becomes the left-hand side
      break;
    }
    case kVessaCorner: {
      VessaCorner& k = *VessaCurveCorner(c);
      VessaPointMirror(k.point, q, n, k.point);
      // Directions are mirrored in the parallel line through the origin, so the position of q has
      // no effect on them.
      VessaPointMirrorOrigin(k.entry, n, k.entry);
      VessaPointMirrorOrigin(k.exit, n, k.exit);
      break;
    }
    default:
      break;
  }
  VessaCurveUpdateExtents(c);
  return c;
}

// May replace the geometry and change the kind to a rational spline, so geometry pointers and
// kinds read before the call must be fetched again. Unlike the other transforms, it answers null
// for a curve without geometry.
VessaCurve* VessaCurveTransform(VessaCurve* c, const VessaMatrix& m) {
  if (!c || !c->geometry || !VessaMatrixIsFinite(m)) return nullptr;
  bool ok = true;
  switch (c->kind) {
    case kVessaLine:
      OnLinePoints(c, [&](VessaPoint& p) { VessaMatrixApply(p, m, p); });
      break;
    case kVessaArc:
      ok = TransformArc(c, m);
      break;
    case kVessaPath:
      ok = TransformPath(c, m);
      break;
    case kVessaRationalSpline:
    case kVessaBSpline:
    case kVessaSplineVariant:
      ok = TransformSpline(c, m);
      break;
    case kVessaCorner:
      TransformCorner(c, m);
      break;
    default:
      return nullptr;
  }
  // The helpers report failure before they write to the curve, so its geometry and extents still
  // belong together here.
  if (!ok) return nullptr;
  VessaCurveUpdateExtents(c);
  return c;
}
