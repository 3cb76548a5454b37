// Typed input of the bridge states (see BridgeInput.h).
#include "commands/bridges/BridgeInput.h"

#include <algorithm>
#include <cstdio>

#include "commands/bridges/BridgeSeam.h"
#include "commands/editing/SelectionEdits.h"
#include "commands/states/CommandTexts.h"
#include "commands/states/ValueReaders.h"
#include "drawing/document/DisegnoCore.h"
#include "drawing/document/DrawingUse.h"

namespace commands::bridges {
namespace {

// Reads typed tokens while bridges are placed or selected, updates the session's bridge sizes or
// the selected bridges, and moves the command to its next state. The public handlers pass input on
// outside a CAM view, then call helpers that rely on that check. A typed size is stored in the
// session's edit values and shown again in the placing prompt. Parameter changes go through the
// host's BridgeSeam, which may be null, and become one undo step.
constexpr const char* kLengthPrompt = "Insert bridge length <%s>: ";
constexpr const char* kThicknessPrompt = "Insert bridge thickness <%s>: ";

std::string Length(const CommandSession& s, double value) { return FormatLunghezza(value, s.edit.lengthDecimals); }

// Refreshes the size texts kept in the session and builds the prompt from them, so it has to run
// after a size has changed. A prompt over 255 characters is cut by snprintf.
void StartAddPoint(CommandSession& s) {
  s.bridgeLengthText = Length(s, s.edit.bridgeLength);
  s.bridgeThicknessText = Length(s, s.edit.bridgeThickness);
  char prompt[256];
  std::snprintf(prompt, sizeof prompt, text::kBridgeAddPrompt, s.bridgeLengthText.c_str(),
                s.bridgeThicknessText.c_str());
  s.AvviaStatoStringa(BridgeAddPoint, prompt);
}

TypedInputResult AddPoint(CommandSession& s, const std::string& token) {
  if (token == "L") {
    s.AvviaStatoTesto(BridgeLength, kLengthPrompt, Length(s, s.edit.bridgeLength), true);
  } else if (token == "H") {
    s.AvviaStatoTesto(BridgeThickness, kThicknessPrompt, Length(s, s.edit.bridgeThickness), true);
  } else {
    return TypedInputResult::PassedOn;  // a typed point places a bridge as a click does
  }
  return TypedInputResult::Taken;
}

// Starts the selection state again after the message, so further A or N tokens can follow until an
// empty one applies the change.
void ShowSelected(CommandSession& s, int n) {
  s.ShowMessage(edits::FormatCount(kBridgesSelected, n));
  s.Host().Redraw(false);
  s.AvviaStatoPrompt(BridgeParamsSelect, text::kBridgeParamsPrompt, true);
}

// Takes a long because the formats passed here use %li; kBridgesSelected holds %i and goes through
// edits::FormatCount instead.
std::string CountText(const char* format, long n) {
  char text[128];
  std::snprintf(text, sizeof text, format, n);
  return text;
}

void ChangeParameters(CommandSession& s, BridgeSeam& seam) {
  cam::BridgeParameterValues values;
  values.length = s.edit.bridgeLength;
  values.height = s.edit.bridgeThickness;
  // Replaces the session defaults with the first selected bridge's values; false means nothing is
  // selected, and the dialog stays closed.
  if (!seam.SelectedBridgeValues(values.length, values.height)) {
    s.ShowMessage(kNoBridgesSelected);
    return;
  }
  if (!seam.RunParametersDialog(values)) return;
  CDisegnoCore* drawing = s.Host().EditedDrawing();
  if (drawing == nullptr) return;
  // Opened after the dialog is confirmed, so cancelling leaves no undo operation to discard.
  drawing->BeginUndoOperation(kUndoBridges);
  int changed = 0;
  {
    drawing::DrawingUse use(*drawing);  // the backup never sees bridges half changed
    changed = seam.ApplyToSelected(values);
  }
  // The drawing's use has ended with the block above, before the step is recorded or, with no
  // bridge changed, discarded.
  if (changed > 0) {
    edits::RegistraPassoUndo(s, CountText(kBridgesUpdated, changed), CountText(kBridgesUpdatingLabel, changed), true);
  } else {
    drawing->ResetUndo();
  }
}

TypedInputResult ParamsSelect(CommandSession& s, const std::string& token) {
  BridgeSeam* seam = s.Host().Bridges();
  if (token == "A" || token == "N") {
    const int n = seam ? seam->SelectAllBridges(token == "A") : 0;
    ShowSelected(s, token == "A" ? n : 0);
    return TypedInputResult::Taken;
  }
  if (!token.empty()) return TypedInputResult::PassedOn;
  if (seam != nullptr) {
    ChangeParameters(s, *seam);
    // Runs after a cancelled dialog too, so the command ends with the bridges deselected either
    // way.
    seam->SelectAllBridges(false);
  } else {
    s.ShowMessage(kNoBridgesSelected);
  }
  s.TerminaComando(kEndRedraw);
  return TypedInputResult::Taken;
}

}  // namespace

void SetBridgeSizes(EditValues& values, const cam::BridgeSizes& sizes) {
  values.bridgeLength = sizes.length;
  values.bridgeThickness = sizes.thickness;
  values.minBridgeLength = sizes.minLength;
  values.minBridgeThickness = sizes.minThickness;
}

// The bridge states belong to the CAM view: in a CAD view their input passes on.
TypedInputResult AddPointInput(CommandSession& session, CExprParser&, const std::string& token) {
  if (session.Kind() != ViewKind::Cam) return TypedInputResult::PassedOn;
  return AddPoint(session, token);
}

namespace {

// A typed bridge length or thickness, kept at its lower limit at least; the command goes back to
// placing bridges.
TypedInputResult SizeInput(CommandSession& session, CExprParser& calculator, const std::string& token, double& value,
                           double lowest) {
  if (session.Kind() != ViewKind::Cam) return TypedInputResult::PassedOn;
  // value refers to a field of session.edit, so the result outlives this call. The limit is
  // applied after the read and before the prompt is rebuilt: 0.5 against a limit of 2 is stored
  // and shown as 2.
  LeggiNumero(calculator, token, value, 1.0);
  value = std::max(value, lowest);
  StartAddPoint(session);
  return TypedInputResult::Taken;
}

}  // namespace

TypedInputResult LengthInput(CommandSession& session, CExprParser& calculator, const std::string& token) {
  return SizeInput(session, calculator, token, session.edit.bridgeLength, session.edit.minBridgeLength);
}

TypedInputResult ThicknessInput(CommandSession& session, CExprParser& calculator, const std::string& token) {
  return SizeInput(session, calculator, token, session.edit.bridgeThickness, session.edit.minBridgeThickness);
}

TypedInputResult ParamsSelectInput(CommandSession& session, CExprParser&, const std::string& token) {
  if (session.Kind() != ViewKind::Cam) return TypedInputResult::PassedOn;
  return ParamsSelect(session, token);
}

}  // namespace commands::bridges
