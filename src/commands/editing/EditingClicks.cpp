// The click steps of the editing commands (see EditingClicks.h).
#include "commands/editing/EditingClicks.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "commands/clipboard/ClipboardCommands.h"
#include "commands/editing/DraggedCopies.h"
#include "commands/editing/EditingStates.h"
#include "commands/editing/EditingTexts.h"
#include "commands/editing/SelectionEdits.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/picking/ContainerPicking.h"
#include "kernel/RowTable.h"
#include "settings/options/OpzioniGlobali.h"

namespace commands::edits {
namespace {

// Carries out the clicks of the editing commands: EditingClick finds the row of the session's
// state and calls its click handler. A handler stores the point in the session, then starts the
// next state with its prompt or applies the edit and ends the command. What passes from click to
// click lives in pickedPoints and session.edit, so a later step relies on the pivot, angle or
// length an earlier one left there. Picked point 0 mostly serves the rubber line, while points 1
// and 2 hold the geometry of the edit.
double Distance(const CPunto2D& a, const CPunto2D& b) { return std::hypot(b.x - a.x, b.y - a.y); }
// The angle is in radians, counted from the x axis and between -pi and pi: from (0, 0) to (0, 2)
// it is pi / 2.
double Direction(const CPunto2D& from, const CPunto2D& to) { return std::atan2(to.y - from.y, to.x - from.x); }

// The session keeps angles in radians; the prompts show degrees.
double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// The part of a new angle that is not turned: with a reference of 30° and a new angle of 90° the
// selection turns by 60°. It is zero outside reference mode, whatever referenceAngle still holds.
double ReferenceOffset(const CommandSession& s) { return s.referenceMode != 0 ? s.edit.referenceAngle : 0.0; }

void CopyBase(CommandSession& s, const CPunto2D& point) {
  s.pickedPoints[0] = point;
  FillDraggedCopies(s, true, true);
  const CPunto2D corner = DraggedCopiesCorner(s);
  // For a copy the pivot is no position but the base point relative to the copies' lower-left
  // corner: base (15, 12) and corner (10, 10) give (5, 2). CopySecond can so find the base point
  // again after the preview has moved the copies.
  s.edit.pivot = CPunto2D{point.x - corner.x, point.y - corner.y};
  s.AvviaStatoPrompt(CopySecondPoint, text::kCopySecondPrompt);
}

// The copies go where the base point meets the click (the mouse move may have put them there).
void CopySecond(CommandSession& s, const CPunto2D& point) {
  CVessaCurves* copies = s.Host().DraggedCopies();
  if (copies != nullptr && copies->GetSize() > 0) {
    const CPunto2D corner = DraggedCopiesCorner(s);
    // Corner plus pivot is where the base point stands now. Corner (10, 10), pivot (5, 2) and a
    // click at (40, 20) give a shift of (25, 8); when the preview has already brought the base
    // point to the click, the shift is zero.
    copies->TranslateAll(point.x - corner.x - s.edit.pivot.x, point.y - corner.y - s.edit.pivot.y);
  }
  // Set aside before the insertion, so that a repeated copy can put the same elements back for the
  // next click.
  CVessaCurves kept;
  if (copies != nullptr) kept.AppendFrom(*copies, false, nullptr, false);
  InserisciCopie(s, text::kCopied, text::kCopyOfLabel, copies != nullptr ? copies->GetSize() : 0);
  // Only a single copy ends here; with multipleCopy or autoEnter the same state starts again.
  if (s.multipleCopy == 0 && !s.autoEnter) {
    s.TerminaComando(kEndEdit);
    return;
  }
  if (copies != nullptr) {
    copies->AppendFrom(kept, false, nullptr, false);
    ::SelectAll(*copies, true, kSelectPlain);
  }
  s.AvviaStatoPrompt(CopySecondPoint, text::kCopySecondPrompt);
}

void MirrorSecond(CommandSession& s, const CPunto2D& point) {
  s.pickedPoints[2] = point;
  // Two points this close give no usable mirror line, so the second one is asked for again.
  if (Distance(s.pickedPoints[1], point) <= g_GlobalOptions.TollUnits) {
    s.AvviaStatoPrompt(MirrorSecondPoint, text::kMirrorSecondPrompt);
    return;
  }
  char prompt[128];
  std::snprintf(prompt, sizeof prompt, text::kMirrorKeepPrompt, s.copyFlag != 0 ? "Y" : "N");
  // Nothing is mirrored yet: MirrorKeepInput does it from picked points 1 and 2 once the question
  // is answered.
  s.AvviaStatoStringa(MirrorKeepOriginals, prompt, true);
}

// Serves both clicks of one state, told apart by referenceFirstPointSet. The first stores the
// start point; the second turns the direction between the two into the reference angle and goes on
// to RotateAngle.
void RotateReferenceClick(CommandSession& s, const CPunto2D& point) {
  EditValues& v = s.edit;
  if (!v.referenceFirstPointSet) {
    v.referenceFirstPointSet = true;
    v.referenceFirstPoint = point;
    s.pickedPoints[0] = point;
    s.AvviaStatoPrompt(RotateReferenceAngle, text::kSecondPointPrompt);
    return;
  }
  // The first point stays set, so the next click is again tried as the second one.
  if (Distance(v.referenceFirstPoint, point) <= g_GlobalOptions.TollUnits) return;
  v.referenceAngle = Direction(v.referenceFirstPoint, point);
  s.referenceMode = 1;
  // The copies filled next are unturned, and the preview turns them by the difference from this
  // angle, so it must start at zero.
  v.appliedAngle = 0.0;
  FillDraggedCopies(s, true, true);
  // The rubber line starts at picked point 0, which held the reference point until now; it returns
  // to the pivot for the new angle.
  s.pickedPoints[0] = v.pivot;
  s.lastPoint = v.pivot;
  s.AvviaStatoPrompt(RotateAngle, text::kRotateNewAnglePrompt);
}

// Expects the angle as clicked, with the reference still in it; the reference is taken off here.
void Rotate(CommandSession& s, double angle) {
  RuotaSelezione(s, s.edit.pivot, angle - ReferenceOffset(s), s.copyFlag != 0);
  s.TerminaComando(kEndEdit);
}

void Scale(CommandSession& s, double factor) {
  // Becomes the default that ScaleBaseClick shows in its next prompt.
  s.edit.lastScaleFactor = factor;
  ScalaSelezione(s, s.edit.pivot, factor, s.copyFlag != 0);
  s.TerminaComando(kEndEdit);
}

}  // namespace

bool PasteClick(const StateClick& c) {
  clipboard::PasteAt(c.session, c.point);
  c.session.TerminaComando(kEndEdit);
  return true;
}

bool ClipboardBaseClick(const StateClick& c) {
  clipboard::SetBasePointFromClick(c.session, c.point);
  c.session.TerminaComando(kEndEdit);
  return true;
}

bool CopyBaseClick(const StateClick& c) {
  CopyBase(c.session, c.point);
  return true;
}

bool CopySecondClick(const StateClick& c) {
  CopySecond(c.session, c.point);
  return true;
}

bool MirrorFirstClick(const StateClick& c) {
  // No copies are filled at this step, because the mirror preview rebuilds them itself at each
  // cursor move.
  c.session.pickedPoints[1] = c.point;
  c.session.AvviaStatoPrompt(MirrorSecondPoint, text::kMirrorSecondPrompt);
  return true;
}

bool MirrorSecondClick(const StateClick& c) {
  MirrorSecond(c.session, c.point);
  return true;
}

bool MoveBaseClick(const StateClick& c) {
  CommandSession& s = c.session;
  // Point 1 is the base the displacement is measured from; point 0 is where the rubber line
  // starts.
  s.pickedPoints[1] = c.point;
  s.pickedPoints[0] = c.point;
  FillDraggedCopies(s, false, true);
  s.AvviaStatoPrompt(MoveSecondPoint, text::kMoveSecondPrompt);
  return true;
}

bool MoveDisplacementClick(const StateClick& c) {
  // The click's coordinates are themselves the displacement, measured from the origin: a click at
  // (30, 5) moves the selection by (30, 5).
  SpostaSelezione(c.session, c.point.x, c.point.y);
  c.session.TerminaComando(kEndEdit);
  return true;
}

bool MoveSecondClick(const StateClick& c) {
  CommandSession& s = c.session;
  s.pickedPoints[2] = c.point;
  // Base (10, 10) and second point (25, 12) move the selection by (15, 2).
  SpostaSelezione(s, c.point.x - s.pickedPoints[1].x, c.point.y - s.pickedPoints[1].y);
  s.TerminaComando(kEndEdit);
  return true;
}

bool RotateCenterClick(const StateClick& c) {
  CommandSession& s = c.session;
  EditValues& v = s.edit;
  v.pivot = c.point;
  s.pickedPoints[0] = c.point;
  v.appliedAngle = 0.0;
  FillDraggedCopies(s, false, true);
  s.AvviaStatoFormato(RotateAngle, text::kRotateAnglePrompt, Degrees(v.rotationAngle));
  return true;
}

bool RotateAngleClick(const StateClick& c) {
  EditValues& v = c.session.edit;
  // A click on the pivot has no direction; it is ignored and the state keeps waiting.
  if (Distance(v.pivot, c.point) > tolerance::kZeroLength) {
    // Stored with the reference still in it, as the default angle of the next rotation prompt.
    v.rotationAngle = Direction(v.pivot, c.point);
    Rotate(c.session, v.rotationAngle);
  }
  return true;
}

bool RotateReferenceAngleClick(const StateClick& c) {
  RotateReferenceClick(c.session, c.point);
  return true;
}

bool RotateFirstClick(const StateClick& c) {
  CommandSession& s = c.session;
  s.pickedPoints[1] = c.point;
  s.edit.appliedAngle = 0.0;
  FillDraggedCopies(s, true, true);
  s.pickedPoints[0] = c.point;
  s.AvviaStatoPrompt(RotateSecondPoint, text::kSecondPointPrompt);
  return true;
}

bool RotateSecondClick(const StateClick& c) {
  CommandSession& s = c.session;
  // The two points give only the angle; the turn is still about the pivot set by
  // RotateCenterClick.
  if (Distance(s.pickedPoints[1], c.point) > tolerance::kZeroLength) Rotate(s, Direction(s.pickedPoints[1], c.point));
  return true;
}

bool ScaleBaseClick(const StateClick& c) {
  CommandSession& s = c.session;
  EditValues& v = s.edit;
  v.pivot = c.point;
  s.pickedPoints[0] = c.point;
  // The preview multiplies each of its steps into this factor, so it must be 1 while the copies
  // have their original size.
  v.scaleFactor = 1.0;
  FillDraggedCopies(s, false, true);
  s.AvviaStatoFormato(ScaleFactor, text::kScaleFactorPrompt, v.lastScaleFactor);
  return true;
}

bool ScaleFactorClick(const StateClick& c) {
  // The click only confirms: the factor is the one the preview reached while following the cursor,
  // and the click's own point is not used. A factor that is too small leaves the state waiting.
  if (c.session.edit.scaleFactor > kSmallestDynamicScaleFactor) Scale(c.session, c.session.edit.scaleFactor);
  return true;
}

bool ScaleReferenceLengthClick(const StateClick& c) {
  CommandSession& s = c.session;
  s.pickedPoints[1] = c.point;
  s.pickedPoints[0] = c.point;
  s.AvviaStatoPrompt(ScaleReferenceSecondPoint, text::kSecondPointPrompt);
  return true;
}

bool ScaleReferenceSecondClick(const StateClick& c) {
  CommandSession& s = c.session;
  if (Distance(s.pickedPoints[1], c.point) > tolerance::kZeroLength) {
    // Becomes the divisor of the final factor, hence the check above that keeps out lengths near
    // zero.
    s.edit.referenceLength = Distance(s.pickedPoints[1], c.point);
    s.AvviaStatoFormato(ScaleNewLength, text::kScaleNewLengthPrompt, s.edit.newLength);
  }
  return true;
}

bool ScaleFirstClick(const StateClick& c) {
  CommandSession& s = c.session;
  s.pickedPoints[1] = c.point;
  s.pickedPoints[0] = c.point;
  s.edit.scaleFactor = 1.0;
  FillDraggedCopies(s, false, true);
  s.AvviaStatoPrompt(ScaleSecondPoint, text::kSecondPointPrompt);
  return true;
}

bool ScaleSecondClick(const StateClick& c) {
  CommandSession& s = c.session;
  if (Distance(s.pickedPoints[1], c.point) > tolerance::kZeroLength) {
    s.edit.newLength = Distance(s.pickedPoints[1], c.point);
    // A new length of 50 over a reference length of 20 scales by 2.5, about the pivot and not
    // about the first of the two points.
    Scale(s, s.edit.newLength / s.edit.referenceLength);
  }
  return true;
}

bool EditingClick(CommandSession& session, const CPunto2D& point) {
  const StateRow* row = rowtable::Find(std::span<const StateRow>(kStateRows), session.stateCode);
  // The handlers defined here return true even for a click they ignore, so true does not mean that
  // an edit took place.
  return row != nullptr && row->click({session, point});
}

}  // namespace commands::edits
