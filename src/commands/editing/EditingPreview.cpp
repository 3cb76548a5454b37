// The previews of the editing commands (see EditingPreview.h).
#include "commands/editing/EditingPreview.h"

#include <cmath>

#include "commands/clipboard/ClipboardCommands.h"
#include "commands/editing/DraggedCopies.h"
#include "drawing/container/VessaCurves.h"
#include "kernel/Tolerance.h"
#include "settings/options/OpzioniGlobali.h"

namespace commands::edits {
namespace {

// The copies stand offset from where they were filled; they go to offset target.
void ShiftTo(CommandSession& s, CVessaCurves& copies, const CPunto2D& target) {
  // A reference, so that the assignment below updates the session.
  CPunto2D& offset = s.edit.dragOffset;
  // Only the difference is moved: with (3, 0) already applied and a target of (10, 2) the copies
  // move by (7, 2). The same target twice moves nothing.
  copies.TranslateAll(target.x - offset.x, target.y - offset.y);
  offset = target;
}

// The copies turned to angle about the pivot (the angle already applied taken off).
void TurnTo(CommandSession& s, CVessaCurves& copies, const CPunto2D& from, const CPunto2D& cursor) {
  // So close to the start the direction means nothing, and the copies keep their last angle.
  if (std::hypot(cursor.x - from.x, cursor.y - from.y) <= tolerance::kZeroLength) return;
  const double reference = s.referenceMode != 0 ? s.edit.referenceAngle : 0.0;
  const double angle = std::atan2(cursor.y - from.y, cursor.x - from.x) - reference;
  // With 30° applied and a new angle of 45° the copies turn by 15°. The centre is the pivot even
  // when the angle is measured from another point.
  copies.RotateAll(s.edit.pivot, angle - s.edit.appliedAngle);
  s.edit.appliedAngle = angle;
}

double Distance(const CPunto2D& a, const CPunto2D& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The copies rebuilt from the selection and mirrored about the line from picked point 1.
void MirrorTo(CommandSession& s, CVessaCurves& copies, const CPunto2D& cursor) {
  // The mirror line changes with the cursor, so each move starts again from unmirrored copies
  // instead of correcting the last result. With the cursor on the first point they are shown
  // unmirrored.
  if (!FillDraggedCopies(s, true, true)) return;
  if (Distance(s.pickedPoints[1], cursor) > tolerance::kZeroLength) copies.MirrorAll(s.pickedPoints[1], cursor);
}

// Each move scales the current copies a step further; the scale factor keeps the product.
void ScaleByDistance(CommandSession& s, CVessaCurves& copies, const CPunto2D& cursor) {
  const double d = Distance(s.edit.pivot, cursor);
  if (d <= g_GlobalOptions.TollUnits) return;
  copies.RecomputeExtents(false);
  const CRettangolo box = copies.GetExtents(false);
  // Width plus height of the copies at their present, already scaled size.
  const double size = (box.right - box.left) + (box.top - box.bottom);
  if (size <= tolerance::kZeroLength) return;
  // Brings width plus height to four times the cursor's distance from the pivot. At distance 50 a
  // box of 30 by 10 gives k = 200 / 40 = 5 and becomes 150 by 50; the same cursor again gives k =
  // 1.
  const double k = 4.0 * d / size;
  copies.ScaleAll(s.edit.pivot, k);
  s.edit.scaleFactor *= k;
}

void ScaleToLength(CommandSession& s, CVessaCurves& copies, const CPunto2D& cursor) {
  const double d = Distance(s.pickedPoints[1], cursor);
  if (d <= g_GlobalOptions.TollUnits || s.edit.referenceLength <= tolerance::kZeroLength) return;
  // Dividing by the factor already shown leaves only the missing part: reference length 20,
  // distance 50 and a present factor of 2 scale the copies by 1.25, to 2.5 in all.
  copies.ScaleAll(s.edit.pivot, d / s.edit.referenceLength / s.edit.scaleFactor);
  s.edit.scaleFactor = d / s.edit.referenceLength;
}

}  // namespace

bool FollowCursor(CommandSession& s, const CPunto2D& cursor) {
  CVessaCurves* copies = s.Host().DraggedCopies();
  if (copies == nullptr) return false;
  // Handled before the check for empty copies, because MirrorTo fills them itself and the first
  // move may find none.
  if (s.stateCode == MirrorSecondPoint) {
    MirrorTo(s, *copies, cursor);
    return true;
  }
  if (copies->GetSize() == 0) return false;
  switch (s.stateCode) {
    case PasteInsertionPoint:
      clipboard::PlaceCopies(s, cursor);
      return true;
    case CopySecondPoint:
      // The target is the cursor's offset from the base point, which CopyBase stores in picked
      // point 0.
      ShiftTo(s, *copies, CPunto2D{cursor.x - s.pickedPoints[0].x, cursor.y - s.pickedPoints[0].y});
      return true;
    case MoveSecondPoint:
      ShiftTo(s, *copies, CPunto2D{cursor.x - s.pickedPoints[1].x, cursor.y - s.pickedPoints[1].y});
      return true;
    case RotateAngle:
      TurnTo(s, *copies, s.edit.pivot, cursor);
      return true;
    case RotateSecondPoint:
      // The angle is taken from the first of the two clicked points, while the turn stays about
      // the pivot.
      TurnTo(s, *copies, s.pickedPoints[1], cursor);
      return true;
    case ScaleFactor:
      ScaleByDistance(s, *copies, cursor);
      return true;
    case ScaleSecondPoint:
      ScaleToLength(s, *copies, cursor);
      return true;
    default:
      return false;
  }
}

bool ShowsRubberLine(const CommandSession& s) {
  switch (s.stateCode) {
    case RotateReferenceAngle:
      // Before the first reference click there is no point to start the line from.
      return s.edit.referenceFirstPointSet;
    case MoveDisplacement:  // the CAD view shows none before the base point
      return s.Kind() == ViewKind::Cam;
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

CPunto2D RubberLineBase(const CommandSession& s) {
  // MirrorFirstClick stores its point only in picked point 1, so point 0 may still hold something
  // unrelated to the mirror line.
  return s.stateCode == MirrorSecondPoint ? s.pickedPoints[1] : s.pickedPoints[0];
}

}  // namespace commands::edits
