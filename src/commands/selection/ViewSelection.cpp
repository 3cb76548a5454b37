// The pick and window selections of a drawing view, the current-layer selection, the type filter
// and the CAM view's material block.
#include "commands/selection/ViewSelection.h"

#include <cmath>

#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/SortedPointIndex.h"

namespace commands::selection {
namespace {

double WorldLength(const SelectionView& view, double pixels) {
  // The absolute value keeps a tolerance from going negative, whatever sign the mapping gives the
  // length.
  return std::fabs(view.mapping.ScreenToWorldLengthX(pixels));
}

// The four lists run in parallel, and SelezionaEx reads them with one index, so a candidate has to
// leave all of them at the same position.
void DropCandidate(editing::HitsAt& hits, std::size_t i) {
  const auto at = static_cast<std::ptrdiff_t>(i);
  hits.ids.erase(hits.ids.begin() + at);
  hits.segments.erase(hits.segments.begin() + at);
  hits.parameters.erase(hits.parameters.begin() + at);
  hits.types.erase(hits.types.begin() + at);
}

void AfterSelection(SelectionView& view) {
  if (view.refreshCombos) view.refreshCombos();
  if (view.kind == ViewKind::Cam) EscludiBloccoMateriale(*view.container);
}

}  // namespace

double PickTolerance(const SelectionView& view) {
  // With the default 4 pixels the box is 5; at 0.5 units per pixel that is 2.5 units, and with
  // CTRL held and a factor of 3 it is 7.5.
  double tolerance = WorldLength(view, view.settings.pickBoxPixels + 1);
  if (view.controlHeld) tolerance *= view.settings.magnifyFactor;
  return tolerance;
}

double GripTolerance(const SelectionView& view) { return WorldLength(view, view.settings.gripPixels); }

PickResult SelezionaEx(SelectionView& view, const CPunto2D& point, bool toggle, int mode) {
  PickResult out;
  CVessaCurvesBase& container = *view.container;
  editing::HitsAt hits;
  CollectHitsAt(container, point.x, point.y, PickTolerance(view), hits, false);
  if (view.kind == ViewKind::Cam) {
    for (std::size_t i = 0; i < hits.ids.size(); ++i) {
      if (hits.ids[i] != kMaterialBlockId) continue;
      DropCandidate(hits, i);
      // The erase has shifted the lists under the loop index, so the loop ends at once.
      break;
    }
    // Runs before the empty check, so in a CAM view even a click on nothing deselects the material
    // block.
    EscludiBloccoMateriale(container);
  }
  if (hits.ids.empty()) return out;
  int chosen = 0;
  if (hits.ids.size() > 1) {
    // The choice is asked for only among several candidates; without a chooser the first one is
    // taken.
    chosen = view.chooseOne ? view.chooseOne(hits) : 0;
    // An index outside the list counts as a cancel like -1: of three candidates only 0 to 2 are
    // accepted. The selection is left as it was.
    if (chosen < 0 || chosen >= static_cast<int>(hits.ids.size())) {
      out.result = -1;
      return out;
    }
  }
  const auto index = static_cast<std::size_t>(chosen);
  CCadElement* element = container.FindById(hits.ids[index]);
  // The element is looked up after the choice and may be gone by then; the id, segment and
  // parameter then keep their defaults of -1.
  if (element == nullptr) {
    out.result = -1;
    return out;
  }
  out.id = hits.ids[index];
  out.segment = hits.segments[index];
  out.parameter = hits.parameters[index];
  element->Select(toggle ? !element->IsSelected() : true, mode);
  if (view.refreshCombos) view.refreshCombos();
  if (view.stretchVertices != nullptr) {
    if (view.vertexSelection) RemoveSelectedIds(container, *view.stretchVertices);
    // A toggle that has just deselected the element must not leave its vertices behind in the
    // stretch.
    if (view.stretchActive && !element->IsSelected()) view.stretchVertices->RemoveElement(element->GetId());
  }
  if (view.hoverElement != nullptr) view.hoverElement->Reset(false, false);
  if (view.kind == ViewKind::Cam) EscludiBloccoMateriale(container);
  out.result = 1;
  return out;
}

void Seleziona(SelectionView& view, const CPunto2D& first, const CPunto2D& second, bool toggle, int mode) {
  editing::RectangleSelection request;
  request.rectangle.SetFromPoints(first, second);
  request.toggle = toggle;
  request.mode = mode;
  if (view.vertexSelection) {
    // Vertex selection takes what lies wholly inside whichever way the window was dragged.
    request.window = true;
    SelectInRectangle(*view.container, request);
    if (view.stretchVertices != nullptr)
      SelectGripsInRectangle(*view.container, request.rectangle, toggle, *view.stretchVertices);
  } else {
    // Left to right: wholly inside; right to left or straight up or down: crossing.
    request.window = first.x < second.x;
    SelectInRectangle(*view.container, request);
  }
  AfterSelection(view);
}

void SelezionaLayerCorrente(SelectionView& view) {
  CVessaCurvesBase& container = *view.container;
  const CLayerTable* layers = container.GetLayerTable();
  // Without a layer table the current layer is taken as index 0.
  const int current = layers != nullptr ? layers->GetCurrentIndex() : 0;
  for (int i = 0; i < container.GetSize(); ++i) {
    CCadElement* e = container.GetAt(i);
    if (e == nullptr || e->IsErased() || e->GetType() == kTypePrintArea) continue;
    // Adds to the selection; elements of other layers that were already selected stay so.
    if (e->GetLayer() == current) e->Select(true, kSelectPlain);
  }
}

std::uint32_t LeggiFiltroTipi(SelectionView& view) {
  // The container holds the filter in force, so reading it also brings the view's copy up to date.
  view.typeFilter = view.container->GetTypeFilter();
  return view.typeFilter;
}

void ImpostaFiltroTipi(SelectionView& view, std::uint32_t mask) {
  view.typeFilter = mask;
  view.container->SetTypeFilter(mask);
}

void EscludiBloccoMateriale(CVessaCurvesBase& container) {
  SetGripsOnSelected(container, kSelectPlain);
  // The block is found here by position, while SelezionaEx finds it by kMaterialBlockId; both hold
  // only while it is the first element with that id.
  if (container.GetSize() > 0 && container.GetAt(0) != nullptr) container.GetAt(0)->Select(false, kSelectPlain);
}

}  // namespace commands::selection
