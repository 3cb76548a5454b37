// The point queries over a container: the element under the cursor (first, unique or all) and the
// grips under it on elements selected with grips.
#include "editing/picking/ContainerPicking.h"

#include <cmath>

#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "editing/picking/PickingSupport.h"

using namespace editing;

namespace {

// The element that stands for the whole sheet in CAM documents is never the unique pick.
constexpr std::int32_t kSheetElementId = 1;

// A drawn, pickable element, optionally only a selected one.
bool PointCandidate(const CVessaCurvesBase& container, const CCadElement& e, bool needDrawn, bool selectedOnly) {
  if (needDrawn && !e.WasDrawn()) return false;
  if (selectedOnly && !e.IsSelected()) return false;
  return IsPickable(container, e);
}

// The positions, in list order, of the elements a pick within distance of (x, y) can hit: the
// container's pick index leaves out only elements whose pick box lies farther away.
const std::vector<int>& NearPoint(const CVessaCurvesBase& container, double x, double y, double distance) {
  return container.GetPickIndex().Candidates(container, &PickBoxOf, x, y, distance);
}

}  // namespace

bool editing::IsPickable(const CVessaCurvesBase& container, const CCadElement& element) {
  if (element.IsErased() || element.GetType() == kTypePrintArea) return false;
  // A container without tables (a block's own elements) has no layers to refuse it.
  if (container.GetLayerTable()) {
    const CLayer* layer = container.GetElementLayer(&element);
    if (!layer || !layer->IsSelectable()) return false;
  }
  return element.MatchesTypeFilter(container.GetTypeFilter()) != 0;
}

CCadElement* PickAt(CVessaCurvesBase& container, double x, double y, double distance, bool selectedOnly, int* segment,
                    double* parameter) {
  for (int i : NearPoint(container, x, y, distance)) {
    CCadElement* e = container.GetAt(i);
    if (!e || !PointCandidate(container, *e, false, selectedOnly)) continue;
    if (HitTest(*e, x, y, distance, false, segment, parameter)) return e;
  }
  if (segment) *segment = -1;
  if (parameter) *parameter = 0.0;
  return nullptr;
}

CCadElement* PickUniqueAt(CVessaCurvesBase& container, double x, double y, double distance) {
  CCadElement* found = nullptr;
  for (int i : NearPoint(container, x, y, distance)) {
    CCadElement* e = container.GetAt(i);
    if (!e || e->GetId() == kSheetElementId || !PointCandidate(container, *e, true, false)) continue;
    if (!HitTest(*e, x, y, distance, false, nullptr, nullptr)) continue;
    if (found) return nullptr;
    found = e;
  }
  LimitGrips(container, kGripDisplayLimit);
  return found;
}

int CollectHitsAt(CVessaCurvesBase& container, double x, double y, double distance, HitsAt& hits, bool selectedOnly) {
  hits = HitsAt{};
  for (int i : NearPoint(container, x, y, distance)) {
    CCadElement* e = container.GetAt(i);
    if (!e || !PointCandidate(container, *e, true, selectedOnly)) continue;
    int segment = -1;
    double parameter = 0;
    if (!HitTest(*e, x, y, distance, false, &segment, &parameter)) continue;
    hits.ids.push_back(e->GetId());
    hits.segments.push_back(segment);
    hits.parameters.push_back(parameter);
    hits.types.push_back(e->GetType());
  }
  return static_cast<int>(hits.ids.size());
}

namespace {

bool GripCandidate(const CVessaCurvesBase& container, const CCadElement& e) {
  return e.IsSelectedActive() && PointCandidate(container, e, true, false);
}

}  // namespace

CCadElement* FindGripAt(CVessaCurvesBase& container, double x, double y, double distance, GripHit& hit,
                        const GripView& view) {
  hit = GripHit{};
  for (int i = 0; i < container.GetSize(); ++i) {
    CCadElement* e = container.GetAt(i);
    if (e && GripCandidate(container, *e) && HitGrip(*e, x, y, distance, hit, view)) return e;
  }
  hit = GripHit{};
  return nullptr;
}

bool FindGripsAt(CVessaCurvesBase& container, double x, double y, double distance, GripHitLists& lists, double& outX,
                 double& outY, const GripView& view) {
  lists.Clear();
  bool any = false;
  for (int i = 0; i < container.GetSize(); ++i) {
    CCadElement* e = container.GetAt(i);
    if (e && GripCandidate(container, *e) && HitGrips(*e, x, y, distance, lists, outX, outY, view)) any = true;
  }
  // A handle drag moves the whole piece: it outranks vertex and radius grips at the same spot.
  if (!lists.handleIds.empty()) {
    lists.pointIds.clear(), lists.pointGrips.clear();
    lists.radiusIds.clear(), lists.radiusGrips.clear();
  } else if (!lists.pointIds.empty()) {
    lists.radiusIds.clear(), lists.radiusGrips.clear();
  }
  return any;
}

CursorPick editing::PickUnderCursor(CVessaCurvesBase& container, const CScalaVideo& mapping, double column, double row,
                                    int pickPixels, const GripView& view) {
  CursorPick pick;
  if (mapping.scaleX == 0) return pick;
  const double x = mapping.ScreenToWorldX(column), y = mapping.ScreenToWorldY(row);
  const double distance = pickPixels / std::fabs(mapping.scaleX);
  pick.element = FindGripAt(container, x, y, distance, pick.grip, view);
  if (pick.element) {
    pick.onGrip = true;
    return pick;
  }
  pick.element = PickAt(container, x, y, distance, true, &pick.segment, &pick.parameter);
  if (!pick.element) pick.element = PickAt(container, x, y, distance, false, &pick.segment, &pick.parameter);
  return pick;
}
