// The undo record of a bridge edit: a copy of the changed regions' bridges taken before the
// change, bound to the drawing's open step of kind 18 with the regions' ids.
#pragma once
#include <vector>

class CCadElement;
class CDisegnoCore;

namespace commands::camclicks {

// Opens the bridge step (kind 18) and records the regions: their bridges are copied, each
// stamped with its region's id and thickness, and their ids go to the step.
void BeginBridgeStep(CDisegnoCore& drawing, const std::vector<CCadElement*>& regions);

}  // namespace commands::camclicks
