// Bulk selection over a container: all, inverted, by layer, by window or crossing rectangle, grips
// by rectangle, and the grip limit that turns grips off when too many elements would show them.
#include <algorithm>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/SortedPointIndex.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/picking/ContainerPicking.h"
#include "editing/picking/PickingSupport.h"
#include "editing/queries/ElementIntersect.h"

using namespace editing;

namespace {

// Live and not a print area: what deselection and layer selection touch.
bool Touchable(const CCadElement& e) { return !e.IsErased() && e.GetType() != kTypePrintArea; }

bool BothCornersInside(const CRettangolo& r, const CRettangolo& box) {
  return r.Contains(box.left, box.bottom) && r.Contains(box.right, box.top);
}

// Crossing: inside, or crossing the border of the rectangle (an element that encloses the whole
// rectangle without touching its border is not hit).
bool Crosses(CCadElement& element, const CRettangolo& r, const CRettangolo& box) {
  if (BothCornersInside(r, box)) return true;
  CCadElement frame(0);
  CPunto2D corner;
  corner.x = r.left, corner.y = r.bottom;
  if (!SetRectangle(frame, corner, r.Width(), r.Height(), 0.0, 0.0)) {
    // A window dragged straight up, down or across has no area: it crosses what its one side
    // crosses.
    CPunto2D far;
    far.x = r.right, far.y = r.top;
    if (SetLine(frame, corner, far, kTypeLine) == 0 || frame.GetType() != kTypeLine) return false;
  }
  CPointList points;
  return Intersect(frame, element, points, false) > 0;
}

}  // namespace

int SelectAll(CVessaCurvesBase& container, bool select, int mode) {
  for (int i = 0; i < container.GetSize(); ++i) {
    CCadElement* e = container.GetAt(i);
    if (!e) continue;
    if (select && IsPickable(container, *e))
      e->Select(true, mode);
    else if (!select && Touchable(*e))
      e->Select(false, mode);
  }
  return container.GetSize();
}

void InvertSelection(CVessaCurvesBase& container) {
  for (int i = 0; i < container.GetSize(); ++i) {
    CCadElement* e = container.GetAt(i);
    if (!e || e->GetType() == kTypePrintArea) continue;
    // The flag itself, not IsSelected: an erased element flips as any other.
    const bool selected = (e->GetFlags() & kElemSelected) != 0;
    e->Select(!selected, selected ? kSelectPlain : kSelectWithGrips);
  }
  LimitGrips(container, kGripDisplayLimit);
}

void SelectLayer(CVessaCurvesBase& container, int layer, bool select, int mode) {
  for (int i = 0; i < container.GetSize(); ++i) {
    CCadElement* e = container.GetAt(i);
    if (!e || !Touchable(*e)) continue;
    if (!select)
      e->Select(false, mode);
    else if (e->GetLayer() == layer)
      e->Select(true, mode);
  }
}

void SelectInRectangle(CVessaCurvesBase& container, const RectangleSelection& request) {
  for (int i = 0; i < container.GetSize(); ++i) {
    CCadElement* e = container.GetAt(i);
    if (!e || !IsPickable(container, *e)) continue;
    const CRettangolo box = e->GetExtents();
    const bool hit = request.window ? BothCornersInside(request.rectangle, box) : Crosses(*e, request.rectangle, box);
    if (!hit) continue;
    const bool on = request.toggle ? !e->IsSelected() : true;
    e->Select(on, request.mode);
  }
  LimitGrips(container, kGripDisplayLimit);
}

void SelectGripsInRectangle(CVessaCurvesBase& container, const CRettangolo& rectangle, bool toggle,
                            CIndicePunti& selected) {
  for (int i = 0; i < container.GetSize(); ++i) {
    CCadElement* e = container.GetAt(i);
    if (!e || e->IsSelected() || !HasVertexGrips(*e) || !IsPickable(container, *e)) continue;
    CRettangolo common;
    if (!common.SetIntersection(rectangle, e->GetExtents())) continue;
    CollectGripsInRectangle(*e, rectangle, toggle, selected);
  }
  RemoveSelectedIds(container, selected);
}

void RemoveSelectedIds(CVessaCurvesBase& container, CIndicePunti& selected) {
  std::int32_t lastId = 0;
  bool looked = false, drop = false;
  for (int i = selected.GetSize() - 1; i >= 0; --i) {
    const std::int32_t id = selected.GetAt(i)->elementId;
    // Records of one element sit together: one lookup serves them all.
    if (!looked || id != lastId) {
      looked = true;
      const CCadElement* e = container.FindById(id);
      drop = !e || e->IsSelected();
      lastId = id;
    }
    if (drop) selected.RemoveAt(i);
  }
}

void LimitGrips(CVessaCurvesBase& container, int n) {
  int shown = 0;
  for (int i = 0; i < container.GetSize(); ++i)
    if (const CCadElement* e = container.GetAt(i); e && e->IsSelectedActive()) ++shown;
  if (shown <= n) return;
  for (int i = 0; i < container.GetSize(); ++i)
    if (CCadElement* e = container.GetAt(i); e && e->IsSelectedActive()) e->Select(true, kSelectPlain);
}

void SetGripsOnSelected(CVessaCurvesBase& container, int mode) {
  for (int i = 0; i < container.GetSize(); ++i)
    if (CCadElement* e = container.GetAt(i); e && e->IsSelected()) e->Select(true, mode);
}
