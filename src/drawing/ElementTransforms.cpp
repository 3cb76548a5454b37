// The element transform routines: the installed ones of the editing library, or the geometric
// fallback that maps the kernel curve and the point payloads (spline fit points and tangents,
// smart-shape corners) through one matrix.
#include "drawing/ElementTransforms.h"

#include "drawing/CadElement.h"
#include "kernel/Transform.h"

namespace {
ElementTransformHooks g_hooks;

void TransformPoints(CPointList& points, const CMatrice2D& m) {
  for (int i = 0; i < points.GetSize(); ++i)
    if (CPunto2D* p = points.GetAt(i)) m.TransformXY(p->x, p->y);
}

void ApplyMatrix(CCadElement& e, const CMatrice2D& m) {
  if (VessaCurve* c = e.GetCurve()) m.TransformCurve(c);
  if (CSplineData* spline = e.GetSplineData()) {
    TransformPoints(spline->points, m);
    m.TransformVector(spline->startTangent.x, spline->startTangent.y);
    m.TransformVector(spline->endTangent.x, spline->endTangent.y);
  }
  if (CSmartShapeData* shape = e.GetSmartShapeData()) TransformPoints(shape->points, m);
  // Placements and laid-out attribute texts follow the matrix through their payloads.
  TransformBlockRefPayload(e, m);
  TransformAttributePayload(e, m);
  e.FreeDisplayCurve();
  e.SetModifiedFlag(true);
  e.InvalidateCaches();
}
}  // namespace

void SetElementTransformHooks(const ElementTransformHooks& hooks) { g_hooks = hooks; }

void MoveElement(CCadElement& e, double dx, double dy) {
  if (g_hooks.move) return g_hooks.move(e, dx, dy);
  CMatrice2D m;
  m.Translate(dx, dy);
  ApplyMatrix(e, m);
}

void RotateElement(CCadElement& e, const CPunto2D& pivot, double angle) {
  if (g_hooks.rotate) return g_hooks.rotate(e, pivot, angle);
  CMatrice2D m;
  m.RotateAbout(pivot.x, pivot.y, angle);
  ApplyMatrix(e, m);
}

void ScaleElement(CCadElement& e, const CPunto2D& base, double factor) {
  if (g_hooks.scale) return g_hooks.scale(e, base, factor);
  CMatrice2D m;
  m.ScaleAbout(base.x, base.y, factor, factor);
  ApplyMatrix(e, m);
}

void ScaleElementXY(CCadElement& e, const CPunto2D& base, double fx, double fy, CVessaCurves& c) {
  if (g_hooks.scaleXY) return g_hooks.scaleXY(e, base, fx, fy, c);
  CMatrice2D m;
  m.ScaleAbout(base.x, base.y, fx, fy);
  ApplyMatrix(e, m);
}

void MirrorElement(CCadElement& e, const CPunto2D& p1, const CPunto2D& p2) {
  if (g_hooks.mirror) return g_hooks.mirror(e, p1, p2);
  CMatrice2D m;
  m.Mirror(p1, p2);
  ApplyMatrix(e, m);
}

void TransformElement(CCadElement& e, const CMatrice2D& m, CVessaCurves& c) {
  if (g_hooks.transform) return g_hooks.transform(e, m, c);
  ApplyMatrix(e, m);
}
