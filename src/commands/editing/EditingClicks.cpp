// The click steps of the editing commands (see EditingClicks.h).
#include "commands/editing/EditingClicks.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "app/settings/OpzioniGlobali.h"
#include "commands/clipboard/ClipboardCommands.h"
#include "commands/editing/DraggedCopies.h"
#include "commands/editing/EditingTexts.h"
#include "commands/editing/SelectionEdits.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/picking/ContainerPicking.h"

namespace commands::edits {
namespace {

constexpr EndFlags kEndEdit{true, true, false, true};  // (1, 1, 0, 1)

double Distance(const CPunto2D& a, const CPunto2D& b) { return std::hypot(b.x - a.x, b.y - a.y); }
double Direction(const CPunto2D& from, const CPunto2D& to) { return std::atan2(to.y - from.y, to.x - from.x); }

double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

double ReferenceOffset(const CommandSession& s) { return s.referenceMode != 0 ? s.edit.referenceAngle : 0.0; }

void CopyBase(CommandSession& s, const CPunto2D& point) {
  s.pickedPoints[0] = point;
  FillDraggedCopies(s, true, true);
  const CPunto2D corner = DraggedCopiesCorner(s);
  s.edit.pivot = CPunto2D{point.x - corner.x, point.y - corner.y};
  s.AvviaStatoPrompt(CopySecondPoint, text::kCopySecondPrompt);
}

// The copies go where the base point meets the click (the mouse move may have put them there).
void CopySecond(CommandSession& s, const CPunto2D& point) {
  CVessaCurves* copies = s.Host().DraggedCopies();
  if (copies != nullptr && copies->GetSize() > 0) {
    const CPunto2D corner = DraggedCopiesCorner(s);
    copies->TranslateAll(point.x - corner.x - s.edit.pivot.x, point.y - corner.y - s.edit.pivot.y);
  }
  CVessaCurves kept;
  if (copies != nullptr) kept.AppendFrom(*copies, false, nullptr, false);
  InserisciCopie(s, text::kCopied, text::kCopyOfLabel, copies != nullptr ? copies->GetSize() : 0);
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
  if (Distance(s.pickedPoints[1], point) <= g_GlobalOptions.TollUnits) {
    s.AvviaStatoPrompt(MirrorSecondPoint, text::kMirrorSecondPrompt);
    return;
  }
  char prompt[128];
  std::snprintf(prompt, sizeof prompt, text::kMirrorKeepPrompt, s.copyFlag != 0 ? "Y" : "N");
  s.AvviaStatoStringa(MirrorKeepOriginals, prompt, true);
}

void RotateReferenceClick(CommandSession& s, const CPunto2D& point) {
  EditValues& v = s.edit;
  if (!v.referenceFirstPointSet) {
    v.referenceFirstPointSet = true;
    v.referenceFirstPoint = point;
    s.pickedPoints[0] = point;
    s.AvviaStatoPrompt(RotateReferenceAngle, text::kSecondPointPrompt);
    return;
  }
  if (Distance(v.referenceFirstPoint, point) <= g_GlobalOptions.TollUnits) return;
  v.referenceAngle = Direction(v.referenceFirstPoint, point);
  s.referenceMode = 1;
  v.appliedAngle = 0.0;
  FillDraggedCopies(s, true, true);
  s.pickedPoints[0] = v.pivot;
  s.lastPoint = v.pivot;
  s.AvviaStatoPrompt(RotateAngle, text::kRotateNewAnglePrompt);
}

void Rotate(CommandSession& s, double angle) {
  RuotaSelezione(s, s.edit.pivot, angle - ReferenceOffset(s), s.copyFlag != 0);
  s.TerminaComando(kEndEdit);
}

void Scale(CommandSession& s, double factor) {
  s.edit.lastScaleFactor = factor;
  ScalaSelezione(s, s.edit.pivot, factor, s.copyFlag != 0);
  s.TerminaComando(kEndEdit);
}

// The clicks of ROTATE and SCALE: centres, angles, factors and their references.
bool RotateScaleClick(CommandSession& s, const CPunto2D& point) {
  EditValues& v = s.edit;
  switch (s.stateCode) {
    case RotateCenter:
      v.pivot = point;
      s.pickedPoints[0] = point;
      v.appliedAngle = 0.0;
      FillDraggedCopies(s, false, true);
      s.AvviaStatoFormato(RotateAngle, text::kRotateAnglePrompt, Degrees(v.rotationAngle));
      return true;
    case RotateAngle:
      if (Distance(v.pivot, point) > tolerance::kZeroLength) {
        v.rotationAngle = Direction(v.pivot, point);
        Rotate(s, v.rotationAngle);
      }
      return true;
    case RotateReferenceAngle:
      RotateReferenceClick(s, point);
      return true;
    case RotateFirstPoint:
      s.pickedPoints[1] = point;
      v.appliedAngle = 0.0;
      FillDraggedCopies(s, true, true);
      s.pickedPoints[0] = point;
      s.AvviaStatoPrompt(RotateSecondPoint, text::kSecondPointPrompt);
      return true;
    case RotateSecondPoint:
      if (Distance(s.pickedPoints[1], point) > tolerance::kZeroLength) Rotate(s, Direction(s.pickedPoints[1], point));
      return true;
    case ScaleBasePoint:
      v.pivot = point;
      s.pickedPoints[0] = point;
      v.scaleFactor = 1.0;
      FillDraggedCopies(s, false, true);
      s.AvviaStatoFormato(ScaleFactor, text::kScaleFactorPrompt, v.lastScaleFactor);
      return true;
    case ScaleFactor:
      if (v.scaleFactor > kSmallestDynamicScaleFactor) Scale(s, v.scaleFactor);
      return true;
    case ScaleReferenceLength:
      s.pickedPoints[1] = point;
      s.pickedPoints[0] = point;
      s.AvviaStatoPrompt(ScaleReferenceSecondPoint, text::kSecondPointPrompt);
      return true;
    case ScaleReferenceSecondPoint:
      if (Distance(s.pickedPoints[1], point) > tolerance::kZeroLength) {
        v.referenceLength = Distance(s.pickedPoints[1], point);
        s.AvviaStatoFormato(ScaleNewLength, text::kScaleNewLengthPrompt, v.newLength);
      }
      return true;
    case ScaleFirstPoint:
      s.pickedPoints[1] = point;
      s.pickedPoints[0] = point;
      v.scaleFactor = 1.0;
      FillDraggedCopies(s, false, true);
      s.AvviaStatoPrompt(ScaleSecondPoint, text::kSecondPointPrompt);
      return true;
    case ScaleSecondPoint:
      if (Distance(s.pickedPoints[1], point) > tolerance::kZeroLength) {
        v.newLength = Distance(s.pickedPoints[1], point);
        Scale(s, v.newLength / v.referenceLength);
      }
      return true;
    default:
      return false;
  }
}

}  // namespace

bool EditingClick(CommandSession& s, const CPunto2D& point) {
  switch (s.stateCode) {
    case PasteInsertionPoint:
      clipboard::PasteAt(s, point);
      s.TerminaComando(kEndEdit);
      return true;
    case ClipboardBasePoint:
      clipboard::SetBasePointFromClick(s, point);
      s.TerminaComando(kEndEdit);
      return true;
    case CopyBasePoint:
      CopyBase(s, point);
      return true;
    case CopySecondPoint:
      CopySecond(s, point);
      return true;
    case MirrorFirstPoint:
      s.pickedPoints[1] = point;
      s.AvviaStatoPrompt(MirrorSecondPoint, text::kMirrorSecondPrompt);
      return true;
    case MirrorSecondPoint:
      MirrorSecond(s, point);
      return true;
    case MoveBasePoint:
      s.pickedPoints[1] = point;
      s.pickedPoints[0] = point;
      FillDraggedCopies(s, false, true);
      s.AvviaStatoPrompt(MoveSecondPoint, text::kMoveSecondPrompt);
      return true;
    case MoveDisplacement:
      SpostaSelezione(s, point.x, point.y);
      s.TerminaComando(kEndEdit);
      return true;
    case MoveSecondPoint:
      s.pickedPoints[2] = point;
      SpostaSelezione(s, point.x - s.pickedPoints[1].x, point.y - s.pickedPoints[1].y);
      s.TerminaComando(kEndEdit);
      return true;
    default:
      return RotateScaleClick(s, point);
  }
}

}  // namespace commands::edits
