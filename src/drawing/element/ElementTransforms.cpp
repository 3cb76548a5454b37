// The element transform routines: the installed ones of the editing library, or the geometric
// fallback that maps the kernel curve and every position a payload holds (spline fit points and
// tangents, smart-shape corners, region holes, insertion points and placements, dimension points)
// through one matrix.
#include "drawing/element/ElementTransforms.h"

#include <cmath>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/services/Services.h"
#include "kernel/Transform.h"

namespace {
ElementTransformHooks g_hooks;

void TransformPoints(CPointList& points, const CMatrice2D& m) {
  for (int i = 0; i < points.GetSize(); ++i)
    if (CPunto2D* p = points.GetAt(i)) m.TransformXY(p->x, p->y);
}

// The matrix without its translation: what a placement that keeps its own origin composes with.
CMatrice2D LinearPart(const CMatrice2D& m) {
  CMatrice2D linear = m;
  linear.SetAt(0, 2, 0.0);
  linear.SetAt(1, 2, 0.0);
  return linear;
}

void ApplyMatrix(CCadElement& e, const CMatrice2D& m);

// The holes are elements of their own: each is mapped (and marked changed) like the boundary, so
// the region keeps them where they were relative to it.
void TransformRegionPayload(CCadElement& e, const CMatrice2D& m) {
  CRegionData* r = e.GetRegionData();
  if (!r) return;
  if (r->IsInnerPointValid()) m.TransformXY(r->innerPoint.x, r->innerPoint.y);
  for (int i = 0; i < r->GetHoleCount(); ++i) ApplyMatrix(*r->GetHole(i), m);
}

// A single-line text is placed by its insertion point; its frame is laid out from the payload.
// A translation moves both points exactly; any other map also turns and sizes the text (by the
// mean scale of the matrix) and lays the frame out again.
void TransformTextPayload(CCadElement& e, const CMatrice2D& m) {
  CTextData* t = e.GetType() == kTypeText ? e.GetTextData() : nullptr;
  if (!t) return;
  m.TransformPoint(t->insertion);
  m.TransformPoint(t->basePoint);
  if (m.IsTranslation()) return;
  const double scale = std::sqrt(std::fabs(m.Determinant()));
  m.TransformAngle(t->angle);
  t->width *= scale;
  t->style.height = static_cast<float>(t->style.height * scale);
  e.UpdateTextFrame();
}

// Rich-text boxes and pictures: the box is the insertion point plus the placement's linear map of
// the turned box, so the point takes the whole matrix and the placement its linear part; the frame
// (the element's curve) has then been mapped exactly as the box.
void TransformBoxPayloads(CCadElement& e, const CMatrice2D& m) {
  CPunto2D* insertion = nullptr;
  CMatrice2D* placement = nullptr;
  if (CRichTextData* box = e.GetRichTextData()) {
    insertion = &box->insertion;
    placement = &box->transform;
  } else if (CRasterImageData* picture = e.GetRasterImageData()) {
    insertion = &picture->insertion;
    placement = &picture->transform;
  }
  if (!insertion) return;
  m.TransformPoint(*insertion);
  if (!m.IsTranslation()) placement->Multiply(LinearPart(m));
}

// An external reference: its placement composes with the matrix and the loaded elements, already
// placed, follow it (the payload's ApplyTransform would empty them until the next load).
void TransformXRefPayload(CCadElement& e, const CMatrice2D& m) {
  CXRefData* x = e.GetXRefData();
  if (!x) return;
  if (!x->transform) x->transform = std::make_unique<CMatrice2D>();
  x->transform->Multiply(m);
  CVessaCurves* loaded = x->GetContainer();
  if (!loaded) return;
  loaded->TransformAll(m);
  // The frame is the loaded elements' box: under a turn it is that box again, not the turned one.
  if (x->loaded && !m.IsTranslation()) e.UpdateXRefFrame();
}

void ApplyMatrix(CCadElement& e, const CMatrice2D& m) {
  if (VessaCurve* c = e.GetCurve()) m.TransformCurve(c);
  if (CSplineData* spline = e.GetSplineData()) {
    TransformPoints(spline->points, m);
    m.TransformVector(spline->startTangent.x, spline->startTangent.y);
    m.TransformVector(spline->endTangent.x, spline->endTangent.y);
  }
  if (CSmartShapeData* shape = e.GetSmartShapeData()) TransformPoints(shape->points, m);
  TransformRegionPayload(e, m);
  TransformTextPayload(e, m);
  TransformBoxPayloads(e, m);
  TransformXRefPayload(e, m);
  // Placements and laid-out attribute texts follow the matrix through their payloads.
  TransformBlockRefPayload(e, m);
  TransformAttributePayload(e, m);
  // A dimension draws from its points, not from its frame: they follow the matrix, the style's
  // sizes its linear scale (a dimension inside a block is placed this way by every reference).
  if (DimensionPayload* d = e.GetDimensionData()) {
    d->Transform(m.ToVessaMatrix(), std::sqrt(std::fabs(m.Determinant())));
    d->RebuildElementCurve(e);
  }
  e.FreeDisplayCurve();
  e.SetModifiedFlag(true);
  e.InvalidateCaches();
}
}  // namespace

void SetElementTransformHooks(const ElementTransformHooks& hooks) { g_hooks = hooks; }
const ElementTransformHooks& GetElementTransformHooks() { return g_hooks; }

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
