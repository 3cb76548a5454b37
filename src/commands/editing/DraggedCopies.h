// The dragged copies of an editing command (temporary container 3): filled with copies of the
// drawing's selected elements, and their lower-left corner.
#pragma once
#include "commands/states/CommandSession.h"
#include "drawing/values/PointList.h"

namespace commands::edits {

// Appends copies of the selected elements (emptying the copies first with rebuild); with
// selectThem every copy is selected. False when the view has no drawing or no dragged copies.
bool FillDraggedCopies(CommandSession& session, bool rebuild, bool selectThem);
void EmptyDraggedCopies(CommandSession& session);
// The (left, bottom) corner of the extents of the dragged copies; (0, 0) without any.
CPunto2D DraggedCopiesCorner(CommandSession& session);
// The (left, bottom) corner of the extents of the drawing's selected elements.
CPunto2D SelectionCorner(CommandSession& session);

}  // namespace commands::edits
