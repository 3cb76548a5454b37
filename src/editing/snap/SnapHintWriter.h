// The hint generation's writing helper: one grabbed grip's hints go through it, so the Ortho
// hints follow the orthogonal flag and the 45-degree hints the view's switch in one place.
#pragma once
#include <numbers>

#include "editing/snap/SnapHints.h"

namespace editing {
class HintWriter {
 public:
  HintWriter(CSnapHintList& list, bool orthogonal, const SnapHintSwitches& switches)
      : list_(list), orthogonal_(orthogonal), polar45_(switches.polar45) {}

  void Tangent(const VessaPoint& p, double angle) { list_.Add(At(p), angle, kHintTangent); }
  void Perpendicular(const VessaPoint& p, double angle) {
    list_.Add(At(p), angle + std::numbers::pi / 2, kHintPerpendicular);
  }
  // Tangent and perpendicular through p.
  void Across(const VessaPoint& p, double angle) {
    Tangent(p, angle);
    Perpendicular(p, angle);
  }
  void TangentLine(const VessaPoint& a, const VessaPoint& b) { list_.AddLine(At(a), At(b), kHintTangent); }
  void PerpendicularLine(const VessaPoint& a, const VessaPoint& b) { list_.AddLine(At(a), At(b), kHintPerpendicular); }
  void Circle(const VessaPoint& centre, double radius) { list_.AddCircle(At(centre), radius); }
  // The horizontal and vertical lines through p: with the orthogonal flag, or always.
  void Ortho(const VessaPoint& p) {
    if (orthogonal_) OrthoAlways(p);
  }
  void OrthoAlways(const VessaPoint& p) {
    list_.Add(At(p), 0.0, kHintOrtho);
    list_.Add(At(p), std::numbers::pi / 2, kHintOrtho);
  }
  // The 45- and 135-degree lines through p, with the view's switch.
  void Polar45(const VessaPoint& p) {
    if (!polar45_) return;
    list_.Add(At(p), std::numbers::pi / 4, kHint45);
    list_.Add(At(p), 3 * std::numbers::pi / 4, kHint45);
  }
  void OrthoAnd45(const VessaPoint& p) {
    Ortho(p);
    Polar45(p);
  }
  bool Orthogonal() const { return orthogonal_; }

 private:
  static CPunto2D At(const VessaPoint& p) {
    CPunto2D out;
    out.x = p.x;
    out.y = p.y;
    return out;
  }

  CSnapHintList& list_;
  bool orthogonal_;
  bool polar45_;
};
}  // namespace editing

namespace editing {
// The direction from a to b (radians).
double DirectionOf(const VessaPoint& a, const VessaPoint& b);
}  // namespace editing
