// The dragged copies of an editing command (see DraggedCopies.h).
#include "commands/editing/DraggedCopies.h"

#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCore.h"
#include "editing/picking/ContainerPicking.h"

namespace commands::edits {
namespace {

// Fills, empties and measures the temporary container whose elements an editing command drags
// along with the cursor. Filling and emptying also clear the session's drag offset, from which the
// preview works out its next shift. The corner functions recompute the extents before reading
// them, so the corner matches the present position of the elements.
CPunto2D LowerLeft(CVessaCurvesBase& container, bool selectedOnly) {
  container.RecomputeExtents(selectedOnly);
  const CRettangolo box = container.GetExtents(false);
  return CPunto2D{box.left, box.bottom};
}

}  // namespace

bool FillDraggedCopies(CommandSession& session, bool rebuild, bool selectThem) {
  CDisegnoCore* drawing = session.Host().EditedDrawing();
  CVessaCurves* copies = session.Host().DraggedCopies();
  if (drawing == nullptr || drawing->GetContainer() == nullptr || copies == nullptr) return false;
  if (rebuild) copies->RemoveAll();
  copies->AppendFrom(*drawing->GetContainer(), true, nullptr, false);
  ::SelectAll(*copies, selectThem, kSelectPlain);
  // The preview moves the copies by target minus this offset. A leftover (5, 0) would turn a first
  // shift to (8, 0) into one of only 3.
  session.edit.dragOffset = CPunto2D{};
  return true;
}

void EmptyDraggedCopies(CommandSession& session) {
  if (CVessaCurves* copies = session.Host().DraggedCopies()) copies->RemoveAll();
  session.edit.dragOffset = CPunto2D{};
}

CPunto2D DraggedCopiesCorner(CommandSession& session) {
  CVessaCurves* copies = session.Host().DraggedCopies();
  if (copies == nullptr || copies->GetSize() == 0) return CPunto2D{};
  return LowerLeft(*copies, false);
}

CPunto2D SelectionCorner(CommandSession& session) {
  CDisegnoCore* drawing = session.Host().EditedDrawing();
  if (drawing == nullptr || drawing->GetContainer() == nullptr) return CPunto2D{};
  const CPunto2D corner = LowerLeft(*drawing->GetContainer(), true);
  // LowerLeft recomputed the extents for the selected elements alone, so they are recomputed here
  // for the whole container.
  drawing->GetContainer()->RecomputeExtents(false);
  return corner;
}

}  // namespace commands::edits
