// The per-element move, rotate, scale, mirror and matrix routines that whole-container transforms
// and undo replay call. The editing library owns the full routines (payloads, type conversions)
// and installs them at start-up; until then a geometric fallback moves the kernel curve and the
// point payloads, which is exact for the curve types the drawing model builds itself.
#pragma once
#include "drawing/values/Matrice.h"
#include "drawing/values/PointList.h"

class CCadElement;
class CVessaCurves;

struct ElementTransformHooks {
  void (*move)(CCadElement& e, double dx, double dy) = nullptr;
  void (*rotate)(CCadElement& e, const CPunto2D& pivot, double angle) = nullptr;  // radians
  void (*scale)(CCadElement& e, const CPunto2D& base, double factor) = nullptr;
  void (*scaleXY)(CCadElement& e, const CPunto2D& base, double fx, double fy, CVessaCurves& c) = nullptr;
  void (*mirror)(CCadElement& e, const CPunto2D& p1, const CPunto2D& p2) = nullptr;
  void (*transform)(CCadElement& e, const CMatrice2D& m, CVessaCurves& c) = nullptr;
};
// Installs the routines (an unset member keeps the fallback). Start-up only.
void SetElementTransformHooks(const ElementTransformHooks& hooks);
const ElementTransformHooks& GetElementTransformHooks();

// Each calls the installed routine or the fallback; every change marks the element changed and
// drops its cached display data.
void MoveElement(CCadElement& e, double dx, double dy);
void RotateElement(CCadElement& e, const CPunto2D& pivot, double angle);
void ScaleElement(CCadElement& e, const CPunto2D& base, double factor);
void ScaleElementXY(CCadElement& e, const CPunto2D& base, double fx, double fy, CVessaCurves& c);
void MirrorElement(CCadElement& e, const CPunto2D& p1, const CPunto2D& p2);
void TransformElement(CCadElement& e, const CMatrice2D& m, CVessaCurves& c);
