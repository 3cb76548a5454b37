// The reference-hole list, its settings limits, the symmetric add, the check of the list and the
// drill depths (see ReferenceHoles.h).
#include "wing/mold/ReferenceHoles.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMinDiameter = 1.0;
// Depths below this drill nothing in their half; a depth ending this close to a half's outer face
// goes through it.
constexpr double kDepthSlack = 0.1;
// How far a cylinder is carried past a face it would otherwise end on.
constexpr double kThroughExtra = 10.0;

bool Near(double a, double b, double t) { return std::fabs(a - b) < t; }

// Compares hole i with the later hole j; true when j is to be deleted.
bool Compare(CReferenceHole& hi, CReferenceHole& hj, double t, wing::HoleCheckCounts& counts) {
  const double d = std::hypot(hj.x - hi.x, hj.y - hi.y);
  if (d >= t) {
    if (d >= hi.diameter + hj.diameter) return false;
    ++counts.overlapping;
    return true;
  }
  const bool sameA = Near(hi.depthA, hj.depthA, t);
  const bool sameB = Near(hi.depthB, hj.depthB, t);
  if (Near(hi.diameter, hj.diameter, t)) {
    hi.depthA = std::max(hi.depthA, hj.depthA);
    hi.depthB = std::max(hi.depthB, hj.depthB);
    ++counts.overlapping;
    return true;
  }
  if (sameA && sameB) {
    hi.diameter = std::max(hi.diameter, hj.diameter);
    ++counts.overlapping;
    return true;
  }
  CReferenceHole& smaller = hi.diameter < hj.diameter ? hi : hj;
  if (sameA) {
    smaller.depthA = 0.0;
    ++counts.corrected;
  } else if (sameB) {
    smaller.depthB = 0.0;
    ++counts.corrected;
  }
  return false;
}

}  // namespace

CReferenceHole* CArrayReferenceHoles::GetAt(int i) const {
  return i >= 0 && i < GetSize() ? holes_[static_cast<std::size_t>(i)].get() : nullptr;
}

CReferenceHole* CArrayReferenceHoles::Add(const CReferenceHole& hole) {
  holes_.push_back(std::make_unique<CReferenceHole>(hole));
  return holes_.back().get();
}

void CArrayReferenceHoles::RemoveAt(int i) {
  if (i >= 0 && i < GetSize()) holes_.erase(holes_.begin() + i);
}

wing::HoleSettings wing::LimitHoleSettings(HoleSettings typed) {
  if (!(typed.diameter > kMinDiameter)) typed.diameter = kMinDiameter;
  const double minDistance = (typed.diameter + 1.0) / 2.0;
  if (!(typed.distance > minDistance)) typed.distance = minDistance;
  return typed;
}

int AddHole(CArrayReferenceHoles& holes, const wing::HoleSettings& s, bool symmetric) {
  CReferenceHole* first = holes.Add(CReferenceHole(s.x, s.y, s.diameter, s.depthA, s.depthB));
  if (!symmetric || !(std::fabs(s.x) > s.diameter)) return 1;
  holes.Add(*first);
  first->x = -s.x;
  return 2;
}

wing::HoleCheckCounts CheckHoles(CArrayReferenceHoles& holes, const std::function<bool(double, double)>& positionValid,
                                 double t) {
  wing::HoleCheckCounts counts;
  for (int i = holes.GetSize() - 1; i >= 0; --i) {
    if (positionValid(holes.GetAt(i)->x, holes.GetAt(i)->y)) continue;
    holes.RemoveAt(i);
    ++counts.outside;
  }
  for (int i = 0; i < holes.GetSize(); ++i) {
    int j = i + 1;
    while (j < holes.GetSize()) {
      if (Compare(*holes.GetAt(i), *holes.GetAt(j), t, counts))
        holes.RemoveAt(j);  // the hole moving into j's place is compared next
      else
        ++j;
    }
  }
  return counts;
}

wing::DrillPlan wing::PlanDrill(const CReferenceHole& hole, double z, double moldABottom, double moldBTop, double t) {
  DrillPlan plan;
  if (hole.depthA < t && hole.depthB < t) return plan;
  double a = hole.depthA;
  double b = hole.depthB;
  if (a > kDepthSlack && std::fabs(a - z + moldABottom) < kDepthSlack) a += kThroughExtra;
  if (b > kDepthSlack && std::fabs(b + z - moldBTop) < kDepthSlack) b += kThroughExtra;
  if (a < kDepthSlack) a += kThroughExtra;
  if (b < kDepthSlack) b += kThroughExtra;
  plan.drill = true;
  plan.bottom = z - a;
  plan.top = z + b;
  plan.intoA = hole.depthA > kDepthSlack;
  plan.intoB = hole.depthB > kDepthSlack;
  return plan;
}
