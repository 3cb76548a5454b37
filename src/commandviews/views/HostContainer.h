// What the CAD and CAM views' command hosts read alike from their drawing's container: the
// current layer, the layers of the selected elements and of one element, and the selection's
// plain operations. Every function takes a container that may be missing (no drawing yet). Also
// the object-snap words both views apply to their snap switches.
#pragma once
#include <cstdint>
#include <vector>

#include "commands/states/CommandHost.h"
#include "commands/states/CommandSession.h"

class CCadElement;
class CSnapAttivi;
class CVessaCurves;

namespace commands {
class DrawingViewMouse;
}

namespace commands::hosts {

bool HasCurrentLayer(const CVessaCurves* container);
// The layer switches of an element: none (locked) for no element or a layer outside the table.
ElementLayerSwitches SwitchesOf(const CVessaCurves* container, const CCadElement* element);
// The layer of every selected element, in the drawing's order.
std::vector<ElementLayerSwitches> SelectedElementLayers(const CVessaCurves* container);
ElementLayerSwitches LayerOfElement(const CVessaCurves* container, std::int32_t id);
// Select or deselect all, invert, grips on the selected elements.
void SelectAllElements(CVessaCurves* container, bool on);
void InvertSelection(CVessaCurves* container);
void SetGripsOnSelected(CVessaCurves* container, bool on);
// An object-snap mode word switches its mode bit; NONE turns every mode and drawing aid off.
void ToggleObjectSnap(CSnapAttivi& snaps, ObjectSnap mode);
void SnapNone(CSnapAttivi& snaps);
// The polygon selection that ends WPOLYGON and CPOLYGON, as the view of kind selects: through the
// container's type filter, toggling while SHIFT is held; mouse (may be null) lends its stretch
// vertices.
void SelectByPolygon(CVessaCurves* container, ViewKind kind, DrawingViewMouse* mouse,
                     const std::vector<CPunto2D>& polygon, int windowPolygon);

}  // namespace commands::hosts
