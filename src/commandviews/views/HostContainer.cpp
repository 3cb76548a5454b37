// The container queries, selection operations and snap words both views' command hosts share.
#include "commandviews/views/HostContainer.h"

#include <QGuiApplication>

#include "commands/selection/PolygonSelection.h"
#include "commands/selection/ViewSelection.h"
#include "commandviews/views/DrawingViewMouse.h"
#include "settings/options/OpzioniGlobali.h"

#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "editing/picking/ContainerPicking.h"
#include "editing/snap/SnapModes.h"

namespace commands::hosts {

// A missing container, a container without a layer table and a table without a current layer all
// give false.
bool HasCurrentLayer(const CVessaCurves* container) {
  CLayerTable* layers = container != nullptr ? container->GetLayerTable() : nullptr;
  return layers != nullptr && layers->GetCurrent() != nullptr;
}

// Each missing link, whether element, container or layer, ends as a null layer and gives the
// default switches. The leading true marks that a layer was found.
ElementLayerSwitches SwitchesOf(const CVessaCurves* container, const CCadElement* element) {
  const CLayer* layer =
      element != nullptr && container != nullptr ? container->GetLayerOfField(element->GetLayer()) : nullptr;
  if (layer == nullptr) return {};
  return {true, layer->Lock != 0, layer->Add != 0};
}

// One entry per selected element, not per layer: three selected elements on one layer give three
// equal entries.
std::vector<ElementLayerSwitches> SelectedElementLayers(const CVessaCurves* container) {
  std::vector<ElementLayerSwitches> layers;
  if (container == nullptr) return layers;
  for (int i = 0; i < container->GetSize(); ++i) {
    const CCadElement* element = container->GetAt(i);
    if (element != nullptr && element->IsSelected()) layers.push_back(SwitchesOf(container, element));
  }
  return layers;
}

// A missing container is passed on as a null element, which SwitchesOf answers with its default.
ElementLayerSwitches LayerOfElement(const CVessaCurves* container, std::int32_t id) {
  return SwitchesOf(container, container != nullptr ? container->FindById(id) : nullptr);
}

void SelectAllElements(CVessaCurves* container, bool on) {
  if (container != nullptr) ::SelectAll(*container, on, kSelectPlain);
}

void InvertSelection(CVessaCurves* container) {
  // The leading :: names the global function, which takes a reference, so the null test has to
  // come first.
  if (container != nullptr) ::InvertSelection(*container);
}

void SetGripsOnSelected(CVessaCurves* container, bool on) {
  // Off is the same call with the plain selection mode in place of the one with grips.
  if (container != nullptr) ::SetGripsOnSelected(*container, on ? kSelectWithGrips : kSelectPlain);
}

// Any mode other than the first three named here falls through to the nearest-point bit.
void ToggleObjectSnap(CSnapAttivi& snaps, ObjectSnap mode) {
  const std::uint32_t bit = mode == ObjectSnap::EndPoint   ? kSnapEndPoint
                            : mode == ObjectSnap::Vertex   ? kSnapVertex
                            : mode == ObjectSnap::MidPoint ? kSnapMidPoint
                                                           : kSnapNearest;
  // Exclusive or flips this one bit and keeps the others: with end point and midpoint on, toggling
  // end point leaves midpoint, and a second toggle brings both back.
  snaps.ObjectSnapModes ^= static_cast<std::int32_t>(bit);
}

// Clears the mode bits and the four drawing aids; the ObjectSnap switch itself keeps its value.
void SnapNone(CSnapAttivi& snaps) {
  snaps.ObjectSnapModes = 0;
  snaps.GridSnap = 0;
  snaps.OrthoSnap = 0;
  snaps.PolarSnap = 0;
  snaps.SmartPolarSnap = 0;
}

void SelectByPolygon(CVessaCurves* container, ViewKind kind, DrawingViewMouse* mouse,
                     const std::vector<CPunto2D>& polygon, int windowPolygon) {
  if (container == nullptr) return;
  // The mouse's view of the selection (vertex selection, stretch vertices) when the view has one.
  selection::SelectionView view = mouse != nullptr ? mouse->Selection() : selection::SelectionView{};
  // view is a copy, so these assignments do not reach the mouse's own SelectionView. They are
  // needed in both cases: a fresh one has no container, and the mouse refreshes its own only
  // before an event.
  view.container = container;
  view.kind = kind;
  view.typeFilter = container->GetTypeFilter();  // the filter in force now, the CAM dialog's included
  // SHIFT held, or pressed with the key that ended the polygon, flips what the polygon catches.
  const Qt::KeyboardModifiers keys = QGuiApplication::keyboardModifiers() | QGuiApplication::queryKeyboardModifiers();
  selection::SelezionaPoligonale(view, polygon, windowPolygon, (keys & Qt::ShiftModifier) != 0);
}

}  // namespace commands::hosts
