// The previews of the editing commands (see EditingPreview.h).
#include "commands/editing/EditingPreview.h"

#include <cmath>

#include "commands/clipboard/ClipboardCommands.h"
#include "drawing/container/VessaCurves.h"
#include "kernel/Tolerance.h"

namespace commands::edits {
namespace {

// The copies stand offset from where they were filled; they go to offset target.
void ShiftTo(CommandSession& s, CVessaCurves& copies, const CPunto2D& target) {
  CPunto2D& offset = s.edit.dragOffset;
  copies.TranslateAll(target.x - offset.x, target.y - offset.y);
  offset = target;
}

// The copies turned to angle about the pivot (the angle already applied taken off).
void TurnTo(CommandSession& s, CVessaCurves& copies, const CPunto2D& from, const CPunto2D& cursor) {
  if (std::hypot(cursor.x - from.x, cursor.y - from.y) <= tolerance::kZeroLength) return;
  const double reference = s.referenceMode != 0 ? s.edit.referenceAngle : 0.0;
  const double angle = std::atan2(cursor.y - from.y, cursor.x - from.x) - reference;
  copies.RotateAll(s.edit.pivot, angle - s.edit.appliedAngle);
  s.edit.appliedAngle = angle;
}

}  // namespace

bool FollowCursor(CommandSession& s, const CPunto2D& cursor) {
  CVessaCurves* copies = s.Host().DraggedCopies();
  if (copies == nullptr || copies->GetSize() == 0) return false;
  switch (s.stateCode) {
    case PasteInsertionPoint:
      clipboard::PlaceCopies(s, cursor);
      return true;
    case CopySecondPoint:
      ShiftTo(s, *copies, CPunto2D{cursor.x - s.pickedPoints[0].x, cursor.y - s.pickedPoints[0].y});
      return true;
    case MoveSecondPoint:
      ShiftTo(s, *copies, CPunto2D{cursor.x - s.pickedPoints[1].x, cursor.y - s.pickedPoints[1].y});
      return true;
    case RotateAngle:
      TurnTo(s, *copies, s.edit.pivot, cursor);
      return true;
    case RotateSecondPoint:
      TurnTo(s, *copies, s.pickedPoints[1], cursor);
      return true;
    default:
      return false;
  }
}

bool ShowsRubberLine(const CommandSession& s) {
  switch (s.stateCode) {
    case CopySecondPoint:
    case MirrorSecondPoint:
    case MoveSecondPoint:
    case RotateAngle:
    case RotateSecondPoint:
    case ScaleFactor:
    case ScaleReferenceSecondPoint:
    case ScaleSecondPoint:
      return true;
    default:
      return false;
  }
}

}  // namespace commands::edits
