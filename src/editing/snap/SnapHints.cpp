// The snap-hint record and list: names of the kinds, the hint's drawing geometry, and adding a
// hint unless an equal one is listed (Ortho lines first turned by the grid angle).
#include "editing/snap/SnapHints.h"

#include <cmath>
#include <numbers>

#include "drawing/values/ModelTolerances.h"
#include "editing/picking/ContainerPicking.h"
#include "editing/picking/ElementHitTest.h"
#include "kernel/Tolerance.h"
#include "kernel/construction/Construct.h"

std::string CSnapHint::GetKindName() const {
  switch (kind) {
    case kHintCircle:
      return "Circle";
    case kHintOrtho:
      return "Ortho";
    case kHintPerpendicular:
      return "Perp.";
    case kHintTangent:
      return "Tang.";
    case kHint45:
      return "45\u00b0";
    default:
      return "";
  }
}

void CSnapHint::BuildElement() {
  element.Reset(false, false);
  const VessaPoint a{first.x, first.y};
  if (circle == 0) {
    element.SetGeometry(kTypeConstructionLine, VessaCurvePtr(VessaCurveNewLine(a, {second.x, second.y})),
                        ElementPayload{});
  } else {
    element.SetCircleCurve(a, radius);
  }
  element.Select(true, kSelectPlain);
  element.SetColor(kHintColour);
}

namespace {

double Direction(const CSnapHint& h) { return std::atan2(h.second.y - h.first.y, h.second.x - h.first.x); }

// Two directions of undirected lines are one when they differ by a multiple of pi.
bool SameDirection(double a, double b) {
  double d = std::fmod(a - b, std::numbers::pi);
  if (d < 0.0) d += std::numbers::pi;
  return d < kHintSameness || std::fabs(d - std::numbers::pi) < kHintSameness;
}

bool Equal(CSnapHint& added, CSnapHint& listed) {
  if (added.circle != 0) {
    const double d = std::hypot(added.first.x - listed.first.x, added.first.y - listed.first.y);
    return d < kHintSameness && std::fabs(added.radius - listed.radius) < kHintSameness;
  }
  // The listed hint's element is a construction line: the widened pick test asks whether the new
  // line's point lies on the listed line.
  if (!HitTest(listed.element, added.first.x, added.first.y, kHintSameness, true, nullptr, nullptr)) return false;
  return SameDirection(Direction(added), Direction(listed));
}

}  // namespace

bool CSnapHintList::Contains(CSnapHint& hint) const {
  if (hint.circle == 0 && hint.kind == kHintOrtho && std::fabs(gridAngle_) > kHintSameness) {
    const double a = Direction(hint);
    const double d = std::fabs(hint.second.x - hint.first.x) + std::fabs(hint.second.y - hint.first.y);
    hint.second.x = hint.first.x + d * std::cos(a + gridAngle_);
    hint.second.y = hint.first.y + d * std::sin(a + gridAngle_);
  }
  for (const auto& listed : hints_)
    if (listed->circle == hint.circle && Equal(hint, *listed)) return true;
  return false;
}

int CSnapHintList::AddCopy(const CSnapHint& hint) {
  auto copy = std::make_unique<CSnapHint>();
  copy->circle = hint.circle;
  copy->kind = hint.kind;
  copy->first = hint.first;
  copy->second = hint.second;
  copy->radius = hint.radius;
  copy->state = hint.state;
  copy->BuildElement();
  hints_.push_back(std::move(copy));
  return GetSize() - 1;
}

int CSnapHintList::AddChecked(std::unique_ptr<CSnapHint> hint) {
  if (Contains(*hint)) return -1;
  return AddCopy(*hint);
}

int CSnapHintList::Add(const CPunto2D& point, double angle, std::int32_t kind) {
  // A construction line: only its direction matters, so the second point may lie far out.
  const double reach = GetToleranceFactor();
  CPunto2D second = point;
  second.x = point.x + reach * std::cos(angle);
  second.y = point.y + reach * std::sin(angle);
  return AddLine(point, second, kind);
}

int CSnapHintList::AddLine(const CPunto2D& first, const CPunto2D& second, std::int32_t kind) {
  auto hint = std::make_unique<CSnapHint>();
  hint->kind = kind;
  hint->first = first;
  hint->second = second;
  return AddChecked(std::move(hint));
}

int CSnapHintList::AddCircle(const CPunto2D& centre, double radius) {
  auto hint = std::make_unique<CSnapHint>();
  hint->circle = 1;
  hint->kind = kHintCircle;
  hint->first = centre;
  hint->radius = radius;
  return AddChecked(std::move(hint));
}
