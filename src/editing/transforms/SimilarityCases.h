// The maps that keep circles circles (turn, uniform scale, reflection) as one record, so mirror,
// rotate and scale share one per-type routine and differ only where the rules differ: how an axis
// angle follows, how sizes grow, and what the inner drawings and machining data do.
#pragma once
#include <cmath>
#include <numbers>

#include "drawing/values/Matrice.h"
#include "drawing/values/PointList.h"
#include "editing/transforms/TransformSupport.h"

class CCadElement;
class CVessaCurves;

namespace xform {

enum class SimilarityKind { kRotate, kScale, kMirror };

struct Similarity {
  SimilarityKind kind = SimilarityKind::kRotate;
  CMatrice2D m;
  CPunto2D centre;    // rotate and scale
  double angle = 0;   // rotate, radians
  double factor = 1;  // scale
  CPunto2D p1, p2;    // mirror line

  static Similarity Rotation(const CPunto2D& centre, double angle);
  static Similarity Scaling(const CPunto2D& centre, double factor);
  static Similarity Reflection(const CPunto2D& p1, const CPunto2D& p2);

  // Lengths grow by |factor| under a scale and stay under a turn or a reflection.
  double SizeFactor() const { return kind == SimilarityKind::kScale ? std::fabs(factor) : 1.0; }
  // Direction of the mirror line.
  double Alpha() const { return std::atan2(p2.y - p1.y, p2.x - p1.x); }
  // A direction or axis angle: turned by the angle, reflected to 2*alpha - a, or turned by pi by
  // a negative scale (a point reflection).
  double MapAxisAngle(double a) const {
    switch (kind) {
      case SimilarityKind::kRotate:
        return a + angle;
      case SimilarityKind::kMirror:
        return 2 * Alpha() - a;
      case SimilarityKind::kScale:
        return factor < 0 ? a + std::numbers::pi : a;
    }
    return a;
  }
  // The same operation on every element of a container (the inner drawing of a block).
  void ApplyToAll(CVessaCurves& container) const;
  MachiningMap Machining() const;
};

// The per-type rules, the machining data and the common tail.
void ApplySimilarity(CCadElement& element, const Similarity& s);

}  // namespace xform
