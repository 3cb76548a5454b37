// What a click or a window selects in a CAD or CAM view: the pick at a point with its choice
// among several candidates, the inside or crossing window by drag direction, the current layer,
// the type filter and the CAM view's material block, which a selection never keeps.
#pragma once
#include <cstdint>
#include <functional>

#include "commands/states/CommandSession.h"
#include "drawing/values/PointList.h"
#include "drawing/values/Rettangolo.h"
#include "editing/picking/ContainerPicking.h"

class CCadElement;
class CIndicePunti;
class CVessaCurvesBase;

namespace commands::selection {

// The element id of the CAM drawing's material block (its first element).
inline constexpr std::int32_t kMaterialBlockId = 1;

// Options "PickBoxSizePixel", "GripSizePixel" and "MagnifyFactor".
struct PickSettings {
  int pickBoxPixels = 4;
  int gripPixels = 4;
  int magnifyFactor = 1;
};

// The view a selection works on. Every pointer may be null but the container.
struct SelectionView {
  CVessaCurvesBase* container = nullptr;
  ViewKind kind = ViewKind::Cad;
  CScalaVideo mapping;
  PickSettings settings;
  bool controlHeld = false;                // CTRL at the moment of the call
  std::uint32_t typeFilter = 0xFFFFFFFFu;  // the view's copy of the container's filter
  bool vertexSelection = false;
  bool stretchActive = false;
  CIndicePunti* stretchVertices = nullptr;
  // The choice among several candidates: the chosen index, or -1 when cancelled.
  std::function<int(const editing::HitsAt&)> chooseOne;
  // Shows the selection's common layer and colour in the toolbar combos.
  std::function<void()> refreshCombos;
  // The copy of the element under the cursor the view blinks; emptied by a pick.
  CCadElement* hoverElement = nullptr;
};

// ("PickBoxSizePixel" + 1) pixels in world units, times "MagnifyFactor" while CTRL is held.
double PickTolerance(const SelectionView& view);
// "GripSizePixel" pixels in world units, never magnified.
double GripTolerance(const SelectionView& view);

struct PickResult {
  int result = 0;  // 1 selected, 0 nothing under the point, -1 choice cancelled or element gone
  std::int32_t id = -1;
  int segment = -1;
  double parameter = -1.0;
};
// SelezionaEx: selects (or with toggle flips) the element under the point in the mode.
PickResult SelezionaEx(SelectionView& view, const CPunto2D& point, bool toggle, int mode);
// Seleziona: a window from left to right selects what lies wholly inside; from right to left or
// straight up or down, what it crosses as well.
void Seleziona(SelectionView& view, const CPunto2D& first, const CPunto2D& second, bool toggle, int mode);
// Every live element but print areas on the current layer, in the plain mode.
void SelezionaLayerCorrente(SelectionView& view);
std::uint32_t LeggiFiltroTipi(SelectionView& view);
void ImpostaFiltroTipi(SelectionView& view, std::uint32_t mask);
// Grips off on every selected element, and the material block (first element) deselected.
void EscludiBloccoMateriale(CVessaCurvesBase& container);

}  // namespace commands::selection
