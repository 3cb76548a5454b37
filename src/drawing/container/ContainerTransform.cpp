// Whole-container transforms. Every one of them moves erased elements with the live ones: an
// erased element is kept for undo, and an undo that brings it back must find it where its
// neighbours went, whichever transform ran since.
#include "drawing/container/VessaCurves.h"
#include "drawing/element/ElementTransforms.h"
#include "drawing/values/Matrice.h"

int CVessaCurves::TranslateAll(double dx, double dy) {
  int n = 0;
  for (auto& e : elements_) {
    MoveElement(*e, dx, dy);
    ++n;
  }
  extents_.SetEmpty();
  return n;
}

void CVessaCurves::RotateAll(const CPunto2D& pivot, double angle) {
  for (auto& e : elements_) RotateElement(*e, pivot, angle);
  extents_.SetEmpty();
}

void CVessaCurves::ScaleAll(const CPunto2D& base, double factor) {
  for (auto& e : elements_) ScaleElement(*e, base, factor);
  extents_.SetEmpty();
}

// ScaleXYAll and TransformAll pass the container on as the place for the pieces of elements that
// split (a polyline with arcs under an uneven map): only the elements there before the call are
// walked, by index, since the pieces are appended (and mapped already) as the walk goes on.
void CVessaCurves::ScaleXYAll(const CPunto2D& base, double fx, double fy) {
  const std::size_t count = elements_.size();
  for (std::size_t i = 0; i < count; ++i) ScaleElementXY(*elements_[i], base, fx, fy, *this);
  extents_.SetEmpty();
}

void CVessaCurves::MirrorAll(const CPunto2D& p1, const CPunto2D& p2) {
  for (auto& e : elements_) MirrorElement(*e, p1, p2);
  extents_.SetEmpty();
}

void CVessaCurves::TransformAll(const CMatrice2D& matrix) {
  if (matrix.IsIdentity()) return;
  // The linear part within 1e-7 of the identity: a pure translation.
  if (matrix.IsTranslation()) {
    TranslateAll(matrix.m02, matrix.m12);
    return;
  }
  const std::size_t count = elements_.size();
  for (std::size_t i = 0; i < count; ++i) TransformElement(*elements_[i], matrix, *this);
  extents_.SetEmpty();
}
