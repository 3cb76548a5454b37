// The snaps that pair an element of the slice with others: where it crosses itself or a later
// element near the cursor, where its continuation meets another element's, and where its own two
// continuations meet.
#include <algorithm>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/queries/ElementIntersect.h"
#include "editing/snap/SnapSearchStep.h"
#include "kernel/List.h"
#include "kernel/Point.h"
#include "kernel/intersections/Intersect.h"

using namespace editing;

namespace {

// The self-intersection margin is a tenth of the element's snap margin (tolerance over size).
constexpr double kSelfMarginFactor = 0.1;

// Boxes further apart than the tolerance cannot meet: no kernel call for them.
bool BoxesMeet(const VessaCurve* a, const VessaCurve* b, double slack) {
  return a->extents.minX <= b->extents.maxX + slack && b->extents.minX <= a->extents.maxX + slack &&
         a->extents.minY <= b->extents.maxY + slack && b->extents.minY <= a->extents.maxY + slack;
}

void OfferCrossings(const VessaCurve* a, const VessaCurve* b, const VessaPoint& cursor, NearestSnapPoint& best) {
  if (!a || !b || !BoxesMeet(a, b, GetModelTolerance())) return;
  CPointList points;
  IntersectCurvesToPoints(a, b, points, false);
  for (int i = 0; i < points.GetSize(); ++i) best.Offer({points[i]->x, points[i]->y}, cursor);
}

// Crossings of a curve with itself, except the meeting of a closed curve's two ends.
void OfferSelfCrossings(CCadElement& element, const VessaPoint& cursor, NearestSnapPoint& best) {
  const VessaCurve* c = element.GetCurve(1);
  if (!c) return;
  VessaList* found = VessaListNew();
  if (!found) return;
  VessaCurveSelfIntersect(c, found);
  const double margin = kSelfMarginFactor * element.GetRelativeTolerance();
  for (VessaListNode* node = found->first; node; node = node->next) {
    const auto* x = static_cast<const VessaIntersection*>(node->data);
    if (!(x->param1.t > c->start.t + margin) && !(x->param2.t < c->end.t - margin)) continue;
    best.Offer(x->point, cursor);
  }
  VessaListFreeAll(found, VessaFree);
}

// An element's display curve with the other's display curve and the other's holes.
void OfferPairCrossings(const VessaCurve* own, CCadElement& other, const VessaPoint& cursor, NearestSnapPoint& best) {
  OfferCrossings(own, other.GetCurve(0), cursor, best);
  if (other.GetType() != kTypeRegion) return;
  for (int h = 0; h < other.GetHoleCount(); ++h)
    if (CCadElement* hole = other.GetHole(h)) OfferCrossings(own, hole->GetCurve(0), cursor, best);
}

// The intersection candidate of one curve-bearing element (a region's outline or a hole of it)
// at position j, against the later elements near the cursor.
bool IntersectionOf(CCadElement& element, CCadElement& owner, int j, const std::vector<int>& near,
                    const SnapStepInput& input, CElencoOSnap& list, CVessaCurvesBase& container) {
  NearestSnapPoint best;
  OfferSelfCrossings(element, input.cursor, best);
  const VessaCurve* own = element.GetCurve(0);
  for (auto it = std::upper_bound(near.begin(), near.end(), j); own && it != near.end(); ++it)
    OfferPairCrossings(own, *container.GetAt(*it), input.cursor, best);
  if (!best.found) return false;
  return list.AddCandidate(input.cursor, best.point, kSnapIntersection, owner.GetId()) >= 0;
}

}  // namespace

bool COSnapSearch::SnapIntersection(Step& step, int j, CCadElement& element) {
  if (!PlainHit(element, step.input)) return false;
  const std::vector<int>& near = step.PlainNear();
  bool found = IntersectionOf(element, element, j, near, step.input, step.list, step.container);
  if (element.GetType() == kTypeRegion) {
    for (int h = 0; h < element.GetHoleCount(); ++h) {
      CCadElement* hole = element.GetHole(h);
      if (hole) found = IntersectionOf(*hole, element, j, near, step.input, step.list, step.container) || found;
    }
  }
  return found;
}

bool COSnapSearch::SnapExtendedIntersection(Step& step, int j, CCadElement& element) {
  const SnapStepInput& input = step.input;
  if (!IsSnapLive(element) || IsTrackingExcluded(element) || element.IsClosed() || !WidenedHit(element, input))
    return false;
  const CurveExtension own = ExtendNearerEnd(element, input.cursor);
  TrackingBest best;
  auto pairWith = [&](int index, const VessaPoint& reference) {
    if (index == j) return;
    CCadElement& other = *step.container.GetAt(index);
    const CurveExtension theirs = ExtendNearerEnd(other, reference);
    CollectTrackingCrossings({&element, &own, &other, &theirs}, reference, step.Rectangle(), step.Extents(), best);
  };
  const std::vector<int>& near = step.WidenedNear();
  for (int index : near) pairWith(index, input.cursor);
  // The element examined before pairs from where the cursor touched it, even after the cursor left.
  const int r = remembered_.index;
  if (r >= 0 && r < step.container.GetSize() && !std::binary_search(near.begin(), near.end(), r)) {
    CCadElement& other = *step.container.GetAt(r);
    if (IsSnapLive(other) && !IsTrackingExcluded(other) && !other.IsClosed()) pairWith(r, rememberedCursor_);
  }
  bool added = false;
  if (best.nearest.found) {
    const VessaPoint p = best.nearest.point;
    added = step.list.AddCandidate(p, p, kSnapExtendedIntersection, element.GetId(), best.tracking) >= 0;
  }
  remembered_ = {j, element.GetId()};
  rememberedCursor_ = input.cursor;
  return added;
}

bool SnapExtendedSelfIntersection(CCadElement& element, const SnapStepInput& input, CElencoOSnap& list) {
  const int type = element.GetType();
  if (!IsSnapLive(element) || IsTrackingExcluded(element) || type == kTypeCircle || type == kTypeEllipse ||
      element.IsClosed() || !WidenedHit(element, input)) {
    return false;
  }
  const CurveExtension start = GetExtension(element, kStartSide);
  const CurveExtension end = GetExtension(element, kEndSide);
  if (!start.curve || !end.curve) return false;
  double ps[2], pe[2];
  VessaPoint points[2];
  int multiplicities[2];
  const int n = VessaCurveIntersectLineArc(start.curve.get(), end.curve.get(), ps, pe, points, multiplicities, nullptr);
  NearestSnapPoint best;
  for (int i = 0; i < n; ++i) best.Offer(points[i], input.cursor);
  if (!best.found) return false;
  SnapTracking tracking;
  tracking.firstKind = start.kind;
  tracking.secondKind = end.kind;
  element.GetEndPoint(0, tracking.firstAnchor);
  element.GetEndPoint(1, tracking.secondAnchor);
  tracking.firstCentre = start.centre;
  tracking.secondCentre = end.centre;
  return list.AddCandidate(best.point, best.point, kSnapExtendedSelfIntersection, element.GetId(), tracking) >= 0;
}
