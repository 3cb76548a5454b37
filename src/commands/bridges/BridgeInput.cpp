// Typed input of the bridge states (see BridgeInput.h).
#include "commands/bridges/BridgeInput.h"

#include <algorithm>
#include <cstdio>

#include "commands/bridges/BridgeSeam.h"
#include "drawing/document/DrawingUse.h"
#include "commands/editing/SelectionEdits.h"
#include "commands/states/CommandTexts.h"
#include "commands/states/ValueReaders.h"
#include "drawing/document/DisegnoCore.h"

namespace commands::bridges {
namespace {

constexpr const char* kLengthPrompt = "Insert bridge length <%s>: ";
constexpr const char* kThicknessPrompt = "Insert bridge thickness <%s>: ";

std::string Length(const CommandSession& s, double value) { return FormatLunghezza(value, s.edit.lengthDecimals); }

void StartAddPoint(CommandSession& s) {
  s.bridgeLengthText = Length(s, s.edit.bridgeLength);
  s.bridgeThicknessText = Length(s, s.edit.bridgeThickness);
  char prompt[256];
  std::snprintf(prompt, sizeof prompt, text::kBridgeAddPrompt, s.bridgeLengthText.c_str(),
                s.bridgeThicknessText.c_str());
  s.AvviaStatoStringa(BridgeAddPoint, prompt);
}

TypedInputResult AddPointInput(CommandSession& s, const std::string& token) {
  if (token == "L") {
    s.AvviaStatoTesto(BridgeLength, kLengthPrompt, Length(s, s.edit.bridgeLength), true);
  } else if (token == "H") {
    s.AvviaStatoTesto(BridgeThickness, kThicknessPrompt, Length(s, s.edit.bridgeThickness), true);
  } else {
    return TypedInputResult::PassedOn;  // a typed point places a bridge as a click does
  }
  return TypedInputResult::Taken;
}

void ShowSelected(CommandSession& s, int n) {
  s.ShowMessage(edits::FormatCount(kBridgesSelected, n));
  s.Host().Redraw(false);
  s.AvviaStatoPrompt(BridgeParamsSelect, text::kBridgeParamsPrompt, true);
}

std::string CountText(const char* format, long n) {
  char text[128];
  std::snprintf(text, sizeof text, format, n);
  return text;
}

void ChangeParameters(CommandSession& s, BridgeSeam& seam) {
  cam::BridgeParameterValues values;
  values.length = s.edit.bridgeLength;
  values.height = s.edit.bridgeThickness;
  if (!seam.SelectedBridgeValues(values.length, values.height)) {
    s.ShowMessage(kNoBridgesSelected);
    return;
  }
  if (!seam.RunParametersDialog(values)) return;
  CDisegnoCore* drawing = s.Host().EditedDrawing();
  if (drawing == nullptr) return;
  drawing->BeginUndoOperation(kUndoBridges);
  int changed = 0;
  {
    drawing::DrawingUse use(*drawing);  // the backup never sees bridges half changed
    changed = seam.ApplyToSelected(values);
  }
  if (changed > 0) {
    edits::RegistraPassoUndo(s, CountText(kBridgesUpdated, changed), CountText(kBridgesUpdatingLabel, changed), true);
  } else {
    drawing->ResetUndo();
  }
}

TypedInputResult ParamsSelectInput(CommandSession& s, const std::string& token) {
  BridgeSeam* seam = s.Host().Bridges();
  if (token == "A" || token == "N") {
    const int n = seam ? seam->SelectAllBridges(token == "A") : 0;
    ShowSelected(s, token == "A" ? n : 0);
    return TypedInputResult::Taken;
  }
  if (!token.empty()) return TypedInputResult::PassedOn;
  if (seam != nullptr) {
    ChangeParameters(s, *seam);
    seam->SelectAllBridges(false);
  } else {
    s.ShowMessage(kNoBridgesSelected);
  }
  s.TerminaComando({false, true, false, true});
  return TypedInputResult::Taken;
}

}  // namespace

void SetBridgeDefaults(CommandSession& session, bool inch) {
  EditValues& v = session.edit;
  v.bridgeLength = inch ? 0.2 : 5.0;
  v.bridgeThickness = inch ? 0.1 : 2.0;
  v.minBridgeLength = inch ? 0.02 : 0.5;
  v.minBridgeThickness = inch ? 0.004 : 0.1;
}

TypedInputResult ApplyBridgeInput(CommandSession& session, CExprParser& calculator, const std::string& token,
                                  bool& handled) {
  handled = session.Kind() == ViewKind::Cam;
  if (!handled) return TypedInputResult::PassedOn;
  EditValues& v = session.edit;
  switch (session.stateCode) {
    case BridgeAddPoint:
      return AddPointInput(session, token);
    case BridgeLength:
      LeggiNumero(calculator, token, v.bridgeLength, 1.0);
      v.bridgeLength = std::max(v.bridgeLength, v.minBridgeLength);
      StartAddPoint(session);
      return TypedInputResult::Taken;
    case BridgeThickness:
      LeggiNumero(calculator, token, v.bridgeThickness, 1.0);
      v.bridgeThickness = std::max(v.bridgeThickness, v.minBridgeThickness);
      StartAddPoint(session);
      return TypedInputResult::Taken;
    case BridgeParamsSelect:
      return ParamsSelectInput(session, token);
    default:
      handled = false;
      return TypedInputResult::PassedOn;
  }
}

}  // namespace commands::bridges
