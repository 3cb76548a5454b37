// Selection by a clicked polygon. Like the pick and the window, it never takes print areas nor,
// in the CAM view, the material block.
#include "commands/selection/PolygonSelection.h"

#include <memory>

#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/SortedPointIndex.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/grips/ElementGrips.h"
#include "editing/picking/ElementContainment.h"
#include "editing/picking/ElementHitTest.h"
#include "editing/queries/ElementIntersect.h"

namespace commands::selection {
namespace {

// The usable polygon: at least 4 points, ending where it starts.
constexpr std::size_t kSmallestPolygon = 4;

// The polygon as a temporary polyline through every point, first one included twice.
std::unique_ptr<CCadElement> MakeOutline(const std::vector<CPunto2D>& points) {
  auto outline = std::make_unique<CCadElement>(0);
  StartPolyline(*outline, points[0].x, points[0].y);
  for (const CPunto2D& p : points) outline->AddVertexXY(p.x, p.y);
  return outline;
}

// Testing two opposite corners is enough, because both rectangles have sides parallel to the axes.
bool BothCornersInside(const CRettangolo& r, const CRettangolo& box) {
  return r.Contains(box.left, box.bottom) && r.Contains(box.right, box.top);
}

// Live, on a selectable layer, within the view's type filter; never a print area nor the CAM
// drawing's material block.
bool Candidate(const SelectionView& view, const CCadElement& e) {
  if (e.IsErased() || e.GetType() == kTypePrintArea) return false;
  if (view.kind == ViewKind::Cam && e.GetId() == kMaterialBlockId) return false;
  // Without a layer table the layer test is skipped; with one, an element whose layer is not found
  // is refused.
  if (view.container->GetLayerTable() != nullptr) {
    const CLayer* layer = view.container->GetElementLayer(&e);
    if (layer == nullptr || !layer->IsSelectable()) return false;
  }
  return e.MatchesTypeFilter(view.typeFilter) != 0;
}

// With toggle a selected element is deselected and an unselected one selected; without it the
// element ends up selected either way.
void SelectHit(CCadElement& e, bool toggle) { e.Select(toggle ? !e.IsSelected() : true, kSelectWithGrips); }

// Runs once after the loop, when the selection is final: a CAD view limits its grips, and other
// views set them on the selected elements.
void EndSelection(SelectionView& view) {
  if (view.kind == ViewKind::Cad) {
    LimitGrips(*view.container, kGripDisplayLimit);
  } else {
    SetGripsOnSelected(*view.container, kSelectPlain);
  }
}

}  // namespace

// vertexSelection overrides windowPolygon. The inside pass must come first, because the vertex
// pass skips elements that are already selected and removes selected ids from its list.
void SelezionaPoligonale(SelectionView& view, const std::vector<CPunto2D>& points, int windowPolygon, bool toggle) {
  if (view.vertexSelection) {
    SelezionaPoligonaleDentro(view, points, toggle);
    SelezionaPoligonaleVertici(view, points, toggle);
  } else if (windowPolygon == 1) {
    SelezionaPoligonaleDentro(view, points, toggle);
  } else {
    SelezionaPoligonaleCross(view, points, toggle);
  }
}

void SelezionaPoligonaleDentro(SelectionView& view, const std::vector<CPunto2D>& points, bool toggle) {
  // A triangle needs 4 points, its first corner being repeated at the end. A shorter list returns
  // before EndSelection, so selection and grips stay as they were.
  if (points.size() < kSmallestPolygon) return;
  const auto outline = MakeOutline(points);
  const CRettangolo box = outline->GetExtents();
  CVessaCurvesBase& container = *view.container;
  for (int i = 0; i < container.GetSize(); ++i) {
    CCadElement* e = container.GetAt(i);
    // The box test is a cheap first filter: an element reaching outside the polygon's extents
    // cannot lie inside the polygon. ContainsElement decides for the rest.
    if (e == nullptr || e->IsErased() || !BothCornersInside(box, e->GetExtents())) continue;
    if (!Candidate(view, *e) || !ContainsElement(*outline, *e)) continue;
    SelectHit(*e, toggle);
  }
  EndSelection(view);
}

void SelezionaPoligonaleCross(SelectionView& view, const std::vector<CPunto2D>& points, bool toggle) {
  if (points.size() < kSmallestPolygon) return;
  const auto outline = MakeOutline(points);
  const CRettangolo box = outline->GetExtents();
  CVessaCurvesBase& container = *view.container;
  for (int i = 0; i < container.GetSize(); ++i) {
    CCadElement* e = container.GetAt(i);
    if (e == nullptr || e->IsErased()) continue;
    const CRettangolo extents = e->GetExtents();
    // Overlap is enough here, since an element that is only partly inside the box can still cross
    // the outline.
    if (!box.Overlaps(extents) || !Candidate(view, *e)) continue;
    CPointList crossings;
    // Two ways to be hit: the element crosses the outline, or it lies wholly inside without
    // touching it. The containment test runs only when no crossing was found.
    const bool hit = Intersect(*outline, *e, crossings, false) > 0 ||
                     (BothCornersInside(box, extents) && ContainsElement(*outline, *e));
    if (hit) SelectHit(*e, toggle);
  }
  EndSelection(view);
}

void SelezionaPoligonaleVertici(SelectionView& view, const std::vector<CPunto2D>& points, bool toggle) {
  // Grips are collected into stretchVertices, so without that list there is nothing to do.
  if (points.size() < kSmallestPolygon || view.stretchVertices == nullptr) return;
  const auto outline = MakeOutline(points);
  const CRettangolo box = outline->GetExtents();
  CVessaCurvesBase& container = *view.container;
  for (int i = 0; i < container.GetSize(); ++i) {
    CCadElement* e = container.GetAt(i);
    // Elements selected as a whole are left out, so their vertices are not gathered separately as
    // well.
    if (e == nullptr || e->IsErased() || e->IsSelected() || !HasVertexGrips(*e)) continue;
    if (!box.Overlaps(e->GetExtents()) || !Candidate(view, *e)) continue;
    CollectGripsInside(*e, *outline, toggle, *view.stretchVertices);
  }
  // Clears ids of selected elements from the list, including entries from before this call, so
  // that no element is held both as a whole and by its vertices.
  RemoveSelectedIds(container, *view.stretchVertices);
  SetGripsOnSelected(container, kSelectPlain);
}

}  // namespace commands::selection
