// The origin move of a CAM drawing (see OriginMove.h).
#include "commands/dialogcommands/OriginMove.h"

#include <cmath>
#include <string>
#include <vector>

#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCam.h"
#include "kernel/Tolerance.h"

namespace dialogcommands {

// Shifts a whole drawing by minus the picked point, which thereby lands on (0, 0): a pick at (12,
// 5) gives dx = -12 and dy = -5. Container, places, visible rectangle and cursor take the same
// shift, so they keep their positions relative to one another.
bool MoveOrigin(CDisegnoCam& drawing, const CPunto2D& pick, const ViewPlace& view) {
  if (std::fabs(pick.x) + std::fabs(pick.y) < tolerance::kZeroLength) return false;
  CVessaCurves* container = drawing.GetContainer();
  if (container == nullptr) return false;
  const double dx = -pick.x;
  const double dy = -pick.y;
  drawing.BeginUndoOperation(kUndoMoveAll);
  CUndoDisegno* step = drawing.GetRecorder();
  step->SetMove(dx, dy);
  drawing.BeginUse();
  container->TranslateAll(dx, dy);
  drawing.TranslatePlaces(dx, dy);
  // Either view pointer may be null; that part is then left out.
  if (view.visibleRect) view.visibleRect->Offset(dx, dy);
  if (view.cursor) {
    view.cursor->x += dx;
    view.cursor->y += dy;
  }
  drawing.EndUse();
  drawing.PushUndo();
  drawing.GetUndoStack().SetCurrentName(kNewOriginPoint);
  return true;
}

}  // namespace dialogcommands
