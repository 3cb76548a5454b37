// The words that act inside a running command and keep it: the snap toggles, GRID, SNAP, POLAR,
// SMART_POLAR and ZOOM (which save the running command), the current layer's selection and, in
// the CAM view while a drag is under way, the polygon selections.
#pragma once
#include <string>

#include "commands/states/CommandSession.h"

namespace commands {

// True when token is a transparent word of the session's view (it has then acted).
bool RunTransparentWord(CommandSession& session, const std::string& token);

// The starts both the transparent words and the dispatcher share.
void StartSnapSpacing(CommandSession& session);
void StartZoomOptions(CommandSession& session);
void StartPolygonSelection(CommandSession& session, bool windowPolygon);
// The selected count in "Selected %i objects" (no colon).
void ShowSelectedCount(CommandSession& session);

}  // namespace commands
