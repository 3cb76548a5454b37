// The two tracking snaps of the element under construction: extension (where its continuation
// meets the continuation of an element the cursor rested on) and parallel (the direction of a
// segment the cursor rested on). Resting longer than the dwell time acquires an element.
#include <algorithm>
#include <utility>
#include <vector>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/queries/ElementQueries.h"
#include "editing/snap/SnapSearchStep.h"
#include "kernel/evaluation/Evaluate.h"

using namespace editing;

namespace {

// A polyline needs this many vertices before its drawn part (without the rubber-band vertex) has
// a first segment of its own to continue.
constexpr int kMinVerticesForOwnTracking = 3;

// The element under construction without its last vertex, when it is a polyline long enough.
bool DrawnPart(CCadElement& building, CCadElement& copy) {
  if (building.GetType() != kTypePolyline) return false;
  const VessaCurve* c = building.GetCurve();
  if (!c || VessaCurveGetPathVertexCount(c) < kMinVerticesForOwnTracking) return false;
  copy.Copy(building);
  return RemoveLastVertex(copy) != 0;
}

bool TakesNoTracking(CCadElement& building) { return IsTrackingExcluded(building) || building.IsClosed(); }

// The elements the cursor rests on (hit) and the acquired one wherever it lies, in container
// order: the only ones the dwell rule and the acquired element's snap look at.
std::vector<std::pair<int, bool>> Visits(const std::vector<int>& under, int acquired, int size) {
  std::vector<std::pair<int, bool>> out;
  out.reserve(under.size() + 1);
  bool placed = acquired < 0 || acquired >= size || std::binary_search(under.begin(), under.end(), acquired);
  for (const int k : under) {
    if (!placed && acquired < k) {
      out.emplace_back(acquired, false);
      placed = true;
    }
    out.emplace_back(k, true);
  }
  if (!placed) out.emplace_back(acquired, false);
  return out;
}

}  // namespace

bool COSnapSearch::SnapExtension(Step& step) {
  CCadElement& building = *step.input.underConstruction;
  if (TakesNoTracking(building)) return false;
  const VessaPoint cursor = step.input.cursor;
  const bool polyline = building.GetType() == kTypePolyline;
  const CRettangolo rectangle =
      TrackingRectangle(step.container, polyline ? &building : nullptr, settings_.trackingGrowPercent);
  const CRettangolo& extents = step.Extents();
  const CurveExtension own = ExtendNearerEnd(building, cursor);
  TrackingBest best;
  for (const auto& [k, hit] : Visits(step.UnderCursor(), extension_.acquired.index, step.container.GetSize())) {
    CCadElement& other = *step.container.GetAt(k);
    if (other.IsErased() || IsTrackingExcluded(other) || other.IsClosed()) continue;
    if (hit) ApplyDwell(extension_, k, other.GetId(), -1);
    if (extension_.acquired.index != k || !other.WasDrawn()) continue;
    const CurveExtension theirs = ExtendNearerEnd(other, cursor);
    CollectTrackingCrossings({&building, &own, &other, &theirs}, cursor, rectangle, extents, best);
  }
  CCadElement part(building.GetId());
  if (DrawnPart(building, part)) {
    if (WidenedHit(part, step.input)) ApplyDwell(extension_, kUnderConstructionIndex, building.GetId(), -1);
    if (extension_.acquired.index == kUnderConstructionIndex) {
      // Its first segment continued backwards meets the continuation of the segment being drawn.
      const CurveExtension first = GetExtension(part, kStartSide);
      CollectTrackingCrossings({&building, &own, &part, &first}, cursor, rectangle, extents, best);
    }
  }
  if (!best.nearest.found) return false;
  const VessaPoint p = best.nearest.point;
  return step.list.AddCandidate(p, p, kSnapExtension, kTrackingSubKind, best.tracking) >= 0;
}

bool COSnapSearch::SnapParallel(Step& step) {
  CCadElement& building = *step.input.underConstruction;
  if (TakesNoTracking(building)) return false;
  CElencoOSnap& list = step.list;
  const VessaPoint cursor = step.input.cursor;
  if (list.FindMode(kSnapParallel, kTrackingSubKind) < 0 && parallel_.acquired.index >= 0) {
    parallel_.acquired = {};
    parallel_.acquiredSegment = -1;
  }
  bool found = false;
  VessaPoint foot{0.0, 0.0};
  double angle = 0.0;
  // Hover and acquisition on one element (or the drawn part, kUnderConstructionIndex); then, for
  // the acquired one, the foot of the cursor and the direction there.
  auto visit = [&](CCadElement& element, int index, bool hit) {
    if (hit) {
      int segment = -1;
      double parameter = 0.0;
      if (!element.ProjectPoint(segment, parameter, cursor)) return;
      if (ApplyDwell(parallel_, index, element.GetId(), segment)) list.RemoveParallel();
    }
    if (parallel_.acquired.index != index || !element.WasDrawn()) return;
    double x = 0.0, y = 0.0, a = 0.0;
    if (!NearestPointAndAngle(element, cursor.x, cursor.y, x, y, a)) return;
    foot = {x, y};
    angle = a;
    found = true;
  };
  for (const auto& [k, hit] : Visits(step.UnderCursor(), parallel_.acquired.index, step.container.GetSize())) {
    CCadElement& other = *step.container.GetAt(k);
    if (!other.IsErased() && !IsTrackingExcluded(other)) visit(other, k, hit);
  }
  CCadElement part(building.GetId());
  if (DrawnPart(building, part)) {
    part.SetDrawn(true);
    visit(part, kUnderConstructionIndex, WidenedHit(part, step.input));
  }
  if (!found || list.FindMode(kSnapParallel, kTrackingSubKind) >= 0) return false;
  SnapTracking tracking;
  tracking.firstAnchor = {angle, 0.0};
  return list.AddCandidate(foot, cursor, kSnapParallel, kTrackingSubKind, tracking) >= 0;
}
