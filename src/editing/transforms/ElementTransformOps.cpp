// The entry points of mirror, rotate and uniform scale, the point maps they and their callers
// share, the mirror-text option, and the installation of every element transform as the drawing
// model's routines for container-wide transforms and undo replay; the three inside an undo step.
#include <algorithm>
#include <cmath>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/ElementTransforms.h"
#include "drawing/undo/UndoDisegno.h"
#include "drawing/values/ModelTolerances.h"
#include "drawing/values/Rettangolo.h"
#include "editing/transforms/ElementTransform.h"
#include "editing/transforms/SimilarityCases.h"
#include "kernel/Point.h"

using namespace editing;

namespace {
bool g_mirrorText = false;

// Numbers that are not finite, too short a mirror line (it has no reliable direction) and a factor
// too small or too large to be inverted: nothing at all happens.
bool MirrorRefused(const CPunto2D& p1, const CPunto2D& p2) {
  return !xform::AllFinite({p1.x, p1.y, p2.x, p2.y}) ||
         VessaPointDistance(xform::ToVessa(p1), xform::ToVessa(p2)) < GetModelTolerance();
}
bool ScaleRefused(const CPunto2D& centre, double factor) {
  return !xform::AllFinite({centre.x, centre.y, factor}) || !IsInvertibleScale(factor);
}

// Whether the element's box after a uniform scale is its box before, scaled: a size the element
// cannot take (a text brought below the text zero keeps its old height) leaves the box elsewhere,
// and the inverse scale would not bring the element back. Elements without a box pass.
bool BoxFollowsScale(const CRettangolo& before, const CRettangolo& after, const xform::Similarity& s) {
  if (before.IsZero()) return true;
  CPunto2D a, b;
  a.x = before.left, a.y = before.bottom, b.x = before.right, b.y = before.top;
  s.m.TransformPoint(a);
  s.m.TransformPoint(b);
  CRettangolo want;
  want.SetFromPoints(a, b);
  const double reach =
      std::max({std::fabs(want.left), std::fabs(want.right), std::fabs(want.top), std::fabs(want.bottom)});
  const double allowed = kScaledBoxDeviation * std::fmax(want.Width() + want.Height(), kScaledBoxDeviation * reach);
  return std::fabs(after.left - want.left) <= allowed && std::fabs(after.right - want.right) <= allowed &&
         std::fabs(after.top - want.top) <= allowed && std::fabs(after.bottom - want.bottom) <= allowed;
}

// Maps the element and lists it in the step: by id when the map's inverse brings it back, by its
// record before the map when the map changed its type or its count of points (which changes the
// length of its record), or a scale did not scale its box (a size it could not take).
void MapRecorded(CCadElement& element, CUndoDisegno& undo, const xform::Similarity& s) {
  CMioMemFile before;  // carries the erase mark, as the step's own records do
  element.Write(before);
  const std::int16_t type = element.GetType();
  const CRettangolo boxBefore = element.GetExtents();
  xform::ApplySimilarity(element, s);
  CMioMemFile after;
  element.Write(after);
  const bool invertible =
      element.GetType() == type && after.GetLength() == before.GetLength() &&
      (s.kind != xform::SimilarityKind::kScale || BoxFollowsScale(boxBefore, element.GetExtents(), s));
  if (invertible)
    undo.AddElementId(element.GetId());
  else
    undo.RecordUnmappable(element.GetId(), before, 1);
}
}  // namespace

void MirrorPointAboutLine(CPunto2D& point, const CPunto2D& p1, const CPunto2D& p2) {
  CMatrice2D m;
  m.Mirror(p1, p2);
  m.TransformXY(point.x, point.y);
}

void RotatePointAbout(CPunto2D& point, const CPunto2D& centre, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  const double dx = point.x - centre.x, dy = point.y - centre.y;
  point.x = centre.x + dx * c - dy * s;
  point.y = centre.y + dx * s + dy * c;
}

void ScalePointAbout(CPunto2D& point, const CPunto2D& centre, double factor) {
  point.x = centre.x + (point.x - centre.x) * factor;
  point.y = centre.y + (point.y - centre.y) * factor;
}

void ScalePointXY(CPunto2D& point, const CPunto2D& base, double sx, double sy) {
  point.x = base.x + (point.x - base.x) * sx;
  point.y = base.y + (point.y - base.y) * sy;
}

double ScaleDirectionXY(double angle, double sx, double sy) {
  return std::atan2(std::sin(angle) * sy, std::cos(angle) * sx);
}

void ScalePolarXY(double& angle, double& length, double sx, double sy) {
  const double x = length * std::cos(angle) * sx, y = length * std::sin(angle) * sy;
  angle = std::atan2(y, x);
  length = std::hypot(x, y);
}

double editing::StyleScaleOf(const CMatrice2D& m) { return std::sqrt(std::fabs(m.Determinant())); }

namespace xform {

Similarity Similarity::Rotation(const CPunto2D& centre, double angle) {
  Similarity s;
  s.kind = SimilarityKind::kRotate;
  s.centre = centre;
  s.angle = angle;
  s.m.RotateAbout(centre.x, centre.y, angle);
  return s;
}

Similarity Similarity::Scaling(const CPunto2D& centre, double factor) {
  Similarity s;
  s.kind = SimilarityKind::kScale;
  s.centre = centre;
  s.factor = factor;
  s.m.ScaleAbout(centre.x, centre.y, factor, factor);
  return s;
}

Similarity Similarity::Reflection(const CPunto2D& p1, const CPunto2D& p2) {
  Similarity s;
  s.kind = SimilarityKind::kMirror;
  s.p1 = p1;
  s.p2 = p2;
  s.m.Mirror(p1, p2);
  return s;
}

void Similarity::ApplyToAll(CVessaCurves& container) const {
  switch (kind) {
    case SimilarityKind::kRotate:
      container.RotateAll(centre, angle);
      break;
    case SimilarityKind::kScale:
      container.ScaleAll(centre, factor);
      break;
    case SimilarityKind::kMirror:
      container.MirrorAll(p1, p2);
      break;
  }
}

MachiningMap Similarity::Machining() const {
  switch (kind) {
    case SimilarityKind::kRotate:
      return MachiningMap{MachiningFollow::kRotate, ToVessa(centre), {0, 0}, angle};
    case SimilarityKind::kScale:
      return MachiningMap{MachiningFollow::kScale, ToVessa(centre), {0, 0}, factor};
    case SimilarityKind::kMirror:
      break;
  }
  return MachiningMap{MachiningFollow::kMirror, ToVessa(p1), ToVessa(p2), 0};
}

}  // namespace xform

void Mirror(CCadElement& element, const CPunto2D& p1, const CPunto2D& p2) {
  if (MirrorRefused(p1, p2)) return;
  xform::ApplySimilarity(element, xform::Similarity::Reflection(p1, p2));
}

void Rotate(CCadElement& element, const CPunto2D& centre, double angle) {
  if (!xform::AllFinite({centre.x, centre.y, angle})) return;
  xform::ApplySimilarity(element, xform::Similarity::Rotation(centre, angle));
}

void Scale(CCadElement& element, const CPunto2D& centre, double factor) {
  if (ScaleRefused(centre, factor)) return;
  xform::ApplySimilarity(element, xform::Similarity::Scaling(centre, factor));
}

void Mirror(CCadElement& element, const CPunto2D& p1, const CPunto2D& p2, CUndoDisegno& undo) {
  if (MirrorRefused(p1, p2)) return;
  MapRecorded(element, undo, xform::Similarity::Reflection(p1, p2));
}

void Rotate(CCadElement& element, const CPunto2D& centre, double angle, CUndoDisegno& undo) {
  if (!xform::AllFinite({centre.x, centre.y, angle})) return;
  MapRecorded(element, undo, xform::Similarity::Rotation(centre, angle));
}

void Scale(CCadElement& element, const CPunto2D& centre, double factor, CUndoDisegno& undo) {
  if (ScaleRefused(centre, factor)) return;
  MapRecorded(element, undo, xform::Similarity::Scaling(centre, factor));
}

void editing::SetMirrorTextOption(bool on) { g_mirrorText = on; }
bool editing::GetMirrorTextOption() { return g_mirrorText; }

void editing::InstallElementTransforms() {
  ElementTransformHooks hooks;
  hooks.move = [](CCadElement& e, double dx, double dy) { Move(e, dx, dy); };
  hooks.rotate = [](CCadElement& e, const CPunto2D& pivot, double angle) { Rotate(e, pivot, angle); };
  hooks.scale = [](CCadElement& e, const CPunto2D& base, double factor) { Scale(e, base, factor); };
  hooks.mirror = [](CCadElement& e, const CPunto2D& p1, const CPunto2D& p2) { Mirror(e, p1, p2); };
  // Container-wide forms pass the container as destination. An erased element is only mapped:
  // split pieces of it would come back to life as live elements.
  hooks.scaleXY = [](CCadElement& e, const CPunto2D& base, double fx, double fy, CVessaCurves& c) {
    ScaleXY(e, base, fx, fy, e.IsErased() ? nullptr : &c, nullptr, 1);
  };
  hooks.transform = [](CCadElement& e, const CMatrice2D& m, CVessaCurves& c) {
    Transform(e, m, e.IsErased() ? nullptr : &c, nullptr, 1);
  };
  SetElementTransformHooks(hooks);
}
