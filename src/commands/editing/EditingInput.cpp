// Typed input of the editing commands' states (see EditingInput.h).
#include "commands/editing/EditingInput.h"

#include <cmath>
#include <cstdio>

#include "commands/coordinates/CoordinateEntry.h"
#include "commands/editing/DraggedCopies.h"
#include "commands/editing/EditingTexts.h"
#include "commands/editing/SelectionEdits.h"
#include "commands/states/ValueReaders.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/values/ModelTolerances.h"

namespace commands::edits {
namespace {

// Interprets what is typed while an editing command waits: Enter, option letters, angles, factors
// and lengths. An option moves the session to another state, while a value is stored in
// session.edit and, once the edit has all it needs, applied before the command ends. Stored values
// outlive the step and come back as prompt defaults. Taken means the token was used here; PassedOn
// hands it back to the caller.
double Degrees(double radians) { return radians / kRadiansPerDegree; }

}  // namespace

TypedInputResult CopyBaseInput(CommandSession& s, CExprParser&, const std::string& token) {
  if (token != "M") return TypedInputResult::PassedOn;
  // Makes CopySecond ask for another point after each copy instead of ending the command; the base
  // point is still to be given.
  s.multipleCopy = 1;
  s.AvviaStatoPrompt(CopyBasePoint, text::kCopyBasePrompt);
  return TypedInputResult::Taken;
}

TypedInputResult CopySecondInput(CommandSession& s, CExprParser&, const std::string& token) {
  if (!token.empty() && token != "E") return TypedInputResult::PassedOn;
  // The preview may have moved the copies, so they are rebuilt from the selection before the
  // shift. Success also guarantees that DraggedCopies is not null on the next line.
  if (FillDraggedCopies(s, true, true)) {
    CVessaCurves& copies = *s.Host().DraggedCopies();
    // The base point itself serves as the displacement: a base at (20, 5) puts the copies (20, 5)
    // away from the originals.
    copies.TranslateAll(s.pickedPoints[0].x, s.pickedPoints[0].y);
    InserisciCopie(s, text::kCopied, text::kCopyOfLabel, copies.GetSize());
  }
  if (s.multipleCopy != 0 || s.autoEnter) {
    s.AvviaStatoPrompt(CopySecondPoint, text::kCopySecondPrompt);
  } else {
    s.TerminaComando(kEndEdit);
  }
  return TypedInputResult::Taken;
}

TypedInputResult MirrorKeepInput(CommandSession& s, CExprParser&, const std::string& token) {
  // Only the first letter is tested, so "Y" and "YES" are both accepted.
  if (!token.empty() && token[0] != 'N' && token[0] != 'Y') return TypedInputResult::PassedOn;
  LeggiOpzione(token, "NY", s.copyFlag);
  SpecchiaSelezione(s, s.pickedPoints[1], s.pickedPoints[2], s.copyFlag != 0);
  s.TerminaComando(kEndEdit);
  return TypedInputResult::Taken;
}

TypedInputResult MoveBaseInput(CommandSession& s, CExprParser&, const std::string& token) {
  // Enter or D skips the base point and asks for a displacement; other text is handed back.
  if (!token.empty() && token != "D") return TypedInputResult::PassedOn;
  char prompt[160];
  std::snprintf(prompt, sizeof prompt, text::kMoveDisplacementPrompt, s.edit.lastDisplacement.x,
                s.edit.lastDisplacement.y);
  // The displacement counts from the origin, so a rubber line must start there too.
  s.pickedPoints[0] = CPunto2D{};
  s.AvviaStatoStringa(MoveDisplacement, prompt);
  return TypedInputResult::Taken;
}

TypedInputResult MoveDisplacementInput(CommandSession& s, CExprParser& calculator, const std::string& token) {
  CPunto2D displacement = s.edit.lastDisplacement;
  // Enter repeats the last displacement, already loaded above.
  bool obtained = token.empty();
  if (!obtained) {
    displacement = CPunto2D{};  // the typed displacement is read from the origin
    const coordinates::CoordinateBase origin{CPunto2D{}, s.Host().UnitsFactor()};
    obtained =
        coordinates::ParseCoordinate(calculator, token, origin, displacement) == coordinates::PointReading::Point;
  }
  // A failed reading neither moves the selection nor replaces the stored default.
  if (obtained) {
    s.edit.lastDisplacement = displacement;
    SpostaSelezione(s, displacement.x, displacement.y);
  }
  // The command ends in either case, even when the token is then passed on.
  s.TerminaComando(kEndEdit);
  return obtained ? TypedInputResult::Taken : TypedInputResult::PassedOn;
}

TypedInputResult MoveSecondInput(CommandSession& s, CExprParser&, const std::string& token) {
  if (!token.empty()) return TypedInputResult::PassedOn;
  // Enter takes the base point's coordinates as the displacement: a base at (10, 4) moves the
  // selection by (10, 4). The value is also kept as the default for MoveBaseInput's next prompt.
  s.edit.lastDisplacement = CPunto2D{s.pickedPoints[1].x, s.pickedPoints[1].y};
  SpostaSelezione(s, s.pickedPoints[1].x, s.pickedPoints[1].y);
  s.TerminaComando(kEndEdit);
  return TypedInputResult::Taken;
}

// C, R and P change how the angle will be given and keep the command running. Other text, Enter
// included, goes to the angle reader and completes the rotation, so this handler passes nothing
// on.
TypedInputResult RotateAngleInput(CommandSession& s, CExprParser& calculator, const std::string& token) {
  EditValues& v = s.edit;
  if (token == "C") {
    s.copyFlag = 1;
    s.ShowMessage(text::kRotateCopyMessage);
    s.AvviaStatoFormato(RotateAngle, text::kRotateAngleCopyPrompt, Degrees(v.rotationAngle));
  } else if (token == "R") {
    // The reference steps have no preview of the copies; they are filled again once the reference
    // angle is known.
    EmptyDraggedCopies(s);
    s.AvviaStatoFormato(RotateReferenceAngle, text::kRotateReferencePrompt, Degrees(v.referenceAngle));
    // Makes the next click count as the first of the two reference points.
    v.referenceFirstPointSet = false;
  } else if (token == "P") {
    // RotateFirstClick fills the copies again, unturned.
    EmptyDraggedCopies(s);
    s.AvviaStatoPrompt(RotateFirstPoint, text::kFirstPointPrompt);
  } else {
    LeggiAngolo(calculator, token, v.rotationAngle);
    // A new angle of 90° with a reference of 30° turns by 60°; rotationAngle itself keeps the 90°.
    const double angle = v.rotationAngle - (s.referenceMode != 0 ? v.referenceAngle : 0.0);
    RuotaSelezione(s, v.pivot, angle, s.copyFlag != 0);
    s.TerminaComando(kEndEdit);
  }
  return TypedInputResult::Taken;
}

TypedInputResult RotateReferenceInput(CommandSession& s, CExprParser& calculator, const std::string& token) {
  LeggiAngolo(calculator, token, s.edit.referenceAngle);
  s.referenceMode = 1;
  s.edit.referenceFirstPointSet = false;
  // The R option emptied the copies, and the preview of the new angle needs them back.
  FillDraggedCopies(s, true, true);
  s.AvviaStatoStringa(RotateAngle, text::kRotateNewAnglePrompt);
  return TypedInputResult::Taken;
}

TypedInputResult ScaleFactorInput(CommandSession& s, CExprParser& calculator, const std::string& token) {
  EditValues& v = s.edit;
  if (token == "C") {
    s.copyFlag = 1;
    s.ShowMessage(text::kScaleCopyMessage);
    s.AvviaStatoFormato(ScaleFactor, text::kScaleFactorCopyPrompt, v.lastScaleFactor);
  } else if (token == "R") {
    // No copies are previewed while the lengths are typed; ScaleFirstClick fills them again if the
    // new length is given by points.
    EmptyDraggedCopies(s);
    s.AvviaStatoFormato(ScaleReferenceLength, text::kScaleReferencePrompt, v.referenceLength);
  } else {
    LeggiNumero(calculator, token, v.lastScaleFactor, 1.0);
    // The sign is dropped, so -2 scales by 2 and does not mirror.
    v.lastScaleFactor = std::fabs(v.lastScaleFactor);
    ScalaSelezione(s, v.pivot, v.lastScaleFactor, s.copyFlag != 0);
    s.Host().ClearAtExtents();
    s.TerminaComando(kEndEdit);
  }
  return TypedInputResult::Taken;
}

TypedInputResult ScaleReferenceInput(CommandSession& s, CExprParser& calculator, const std::string& token) {
  EditValues& v = s.edit;
  LeggiNumero(calculator, token, v.referenceLength, 1.0);
  v.referenceLength = std::fabs(v.referenceLength);
  // This length later divides the new length, so one near zero is not accepted: it is put back to
  // 1, the token is passed on and the state does not change.
  if (v.referenceLength > tolerance::kZeroLength) {
    s.AvviaStatoFormato(ScaleNewLength, text::kScaleNewLengthPrompt, v.newLength);
    return TypedInputResult::Taken;
  }
  v.referenceLength = 1.0;
  return TypedInputResult::PassedOn;
}

TypedInputResult ScaleNewLengthInput(CommandSession& s, CExprParser& calculator, const std::string& token) {
  EditValues& v = s.edit;
  if (token == "P") {
    // The new length will then be the distance between two clicks, handled by ScaleFirstClick and
    // ScaleSecondClick.
    s.AvviaStatoPrompt(ScaleFirstPoint, text::kFirstPointPrompt);
    return TypedInputResult::Taken;
  }
  LeggiNumero(calculator, token, v.newLength, 1.0);
  v.newLength = std::fabs(v.newLength);
  if (v.newLength > tolerance::kZeroLength) {
    // A new length of 30 over a reference length of 20 gives a factor of 1.5.
    v.lastScaleFactor = v.newLength / v.referenceLength;
    ScalaSelezione(s, v.pivot, v.lastScaleFactor, s.copyFlag != 0);
    s.TerminaComando(kEndEdit);
    return TypedInputResult::Taken;
  }
  // Leaves a usable default in place of the rejected length.
  v.newLength = 1.0;
  return TypedInputResult::PassedOn;
}

}  // namespace commands::edits
