// The hover highlight's choice of the element under the cursor (see HoverHighlight.h).
#include "commands/mouse/HoverHighlight.h"

#include <cstdlib>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/picking/ContainerPicking.h"

namespace commands::mouse {
namespace {

// Decides, for each mouse move, whether the hover copy stays, is emptied or is filled from the
// element picked under the cursor. UpdateHoverElement tests the move first and picks only if it
// passes. Empty asks HoverShown before resetting, so emptying an already empty element reports
// Kept.
HoverChange Empty(CCadElement& hover) {
  const bool shown = HoverShown(hover);
  hover.Reset(true, false);
  return shown ? HoverChange::Emptied : HoverChange::Kept;
}

}  // namespace

bool HoverShown(const CCadElement& hover) { return hover.GetType() > 0 && hover.GetCurve() != nullptr; }

HoverChange UpdateHoverElement(CCadElement& hover, int& hoverTimer, CVessaCurvesBase& container,
                               const HoverMove& move) {
  if (!move.enabled) return HoverChange::Kept;
  const bool slow = std::abs(move.at.x - move.lastMove.x) < kHoverMovePixels ||
                    std::abs(move.at.y - move.lastMove.y) < kHoverMovePixels;
  if (move.pointInput || !slow) return Empty(hover);
  CCadElement* element = PickUniqueAt(container, move.cursor.x, move.cursor.y, move.tolerance);
  if (element == nullptr) return Empty(hover);
  // A selected element leaves the present copy as it is. Staying over the same id returns before
  // hoverTimer is zeroed, so the timer restarts only for a different element.
  if (element->IsSelected() || (HoverShown(hover) && hover.GetId() == element->GetId())) return HoverChange::Kept;
  hoverTimer = 0;
  hover.Copy(*element);
  hover.SetId(element->GetId());
  hover.Select(true, kSelectMarked);
  return HoverChange::Filled;
}

}  // namespace commands::mouse
