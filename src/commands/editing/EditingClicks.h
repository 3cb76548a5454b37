// The click steps of the editing commands' states (PASTECLIP, COPYBASE, COPY, MIRROR, MOVE,
// ROTATE, SCALE): what a left click or a typed point does in each, as the click state machine
// calls them once the click's cursor point is set. Each is the click handler of its state's row
// (EditingStates.h).
#pragma once
#include "commands/states/CommandSession.h"
#include "commands/states/StateTable.h"
#include "drawing/values/PointList.h"

namespace commands::edits {

bool PasteClick(const StateClick& c);
bool ClipboardBaseClick(const StateClick& c);
bool CopyBaseClick(const StateClick& c);
bool CopySecondClick(const StateClick& c);
bool MirrorFirstClick(const StateClick& c);
bool MirrorSecondClick(const StateClick& c);
bool MoveBaseClick(const StateClick& c);
bool MoveDisplacementClick(const StateClick& c);
bool MoveSecondClick(const StateClick& c);
bool RotateCenterClick(const StateClick& c);
bool RotateAngleClick(const StateClick& c);
bool RotateReferenceAngleClick(const StateClick& c);
bool RotateFirstClick(const StateClick& c);
bool RotateSecondClick(const StateClick& c);
bool ScaleBaseClick(const StateClick& c);
bool ScaleFactorClick(const StateClick& c);
bool ScaleReferenceLengthClick(const StateClick& c);
bool ScaleReferenceSecondClick(const StateClick& c);
bool ScaleFirstClick(const StateClick& c);
bool ScaleSecondClick(const StateClick& c);

// The step of the session's state for a point standing in for a click; false (nothing done)
// when the state is not one of the editing commands'.
bool EditingClick(CommandSession& session, const CPunto2D& point);

}  // namespace commands::edits
