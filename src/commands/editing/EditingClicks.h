// The click steps of the editing commands' states (PASTECLIP, COPYBASE, COPY, MIRROR, MOVE,
// ROTATE, SCALE): what a left click or a typed point does in each, as the click state machine
// calls them once the click's cursor point is set.
#pragma once
#include "commands/states/CommandSession.h"
#include "drawing/values/PointList.h"

namespace commands::edits {

// The step of the session's state for a click at point; false (nothing done) when the state is
// not one of the editing commands'.
bool EditingClick(CommandSession& session, const CPunto2D& point);

}  // namespace commands::edits
