// The previews of the editing commands while the cursor moves: the dragged copies follow it
// (moved, placed at the cursor or turned about the pivot) and a rubber line runs from picked
// point 0 in the states that take a second point.
#pragma once
#include "commands/states/CommandSession.h"
#include "drawing/values/PointList.h"

namespace commands::edits {

// Moves the running editing command's dragged copies for the cursor (moved, placed, turned,
// mirrored about the line to the cursor, or scaled by the cursor's distance, the scale factor
// keeping the factor shown); false when the state has no such preview.
bool FollowCursor(CommandSession& session, const CPunto2D& cursor);
// True in the states whose rubber line runs from picked point 0 to the cursor.
bool ShowsRubberLine(const CommandSession& session);
// Where that rubber line starts: picked point 0, or the mirror line's first point.
CPunto2D RubberLineBase(const CommandSession& session);

}  // namespace commands::edits
