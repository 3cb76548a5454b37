// The left clicks of the CAM view's contour and bridge commands: a new start point, the inverted
// sense of rotation, a bridge added, moved, deleted or selected for its parameters. Each change
// runs inside the drawing's use bracket and is one undo step; the command repeats its prompt.
#pragma once
#include <cstdint>

#include "commands/mouse/ClickStateMachine.h"
#include "commands/selection/ViewSelection.h"
#include "commands/states/CommandSession.h"
#include "commands/states/StateTable.h"

class CCadElement;
class CSnapHintList;

namespace commands::camclicks {

inline constexpr const char* kNoBridgeSelected = "No bridge selected";
inline constexpr const char* kBridgeMoveTargetPrompt =
    "Move bridge: specify a point on a countour of the same region where to move the selected bridge: ";
inline constexpr const char* kSameRegionError = "Error: you must specify a point on a contour of the SAME region";

using BridgeChoice = mouse::BridgeChoice;

struct CamClickView {
  CommandSession& session;
  selection::SelectionView& view;
  CSnapHintList& hints;
  BridgeChoice& choice;
  CCadElement& windowRubber;  // the rubber rectangle of the bridge selection
};

// The click handlers of these states' rows (CamStates.h): in the CAM view each takes the click
// wholly (true); in a CAD view none does anything (false).
bool ContourStateClick(const StateClick& c);
bool BridgeAddClick(const StateClick& c);
bool BridgeMoveSelectClick(const StateClick& c);
bool BridgeMoveTargetClick(const StateClick& c);
bool BridgeDeleteClick(const StateClick& c);
bool BridgeParamsClick(const StateClick& c);

}  // namespace commands::camclicks
