// The left clicks of the CAM view's contour and bridge commands: a new start point, the inverted
// sense of rotation, a bridge added, moved, deleted or selected for its parameters. Each change
// runs inside the drawing's use bracket and is one undo step; the command repeats its prompt.
#pragma once
#include <cstdint>

#include "commands/selection/ViewSelection.h"
#include "commands/states/CommandSession.h"

class CCadElement;
class CSnapHintList;

namespace commands::camclicks {

inline constexpr const char* kNoBridgeSelected = "No bridge selected";
inline constexpr const char* kBridgeMoveTargetPrompt =
    "Move bridge: specify a point on a countour of the same region where to move the selected bridge: ";
inline constexpr const char* kSameRegionError = "Error: you must specify a point on a contour of the SAME region";

// The view's members the bridge clicks keep between two clicks.
struct BridgeChoice {
  std::int32_t regionId = -1;  // the region of the chosen bridge
  std::int32_t targetId = -1;  // the region under a MOVE_BRIDGE target
  int bridgeIndex = -1;        // in the region's bridge list, -1 none
};

struct CamClickView {
  CommandSession& session;
  selection::SelectionView& view;
  CSnapHintList& hints;
  BridgeChoice& choice;
  CCadElement& windowRubber;  // the rubber rectangle of the bridge selection
};

// True when the session's state is one of these commands' (the click is then handled wholly).
bool IsCamClickState(int stateCode);
// The click at the point in such a state; shift toggles a picked bridge's selection.
void CamClick(const CamClickView& c, const CPunto2D& p, bool shift);

}  // namespace commands::camclicks
