// The clicks of the CAM contour and bridge commands (see CamClicks.h).
#include "commands/camclicks/CamClicks.h"

#include <cstdio>
#include <string>

#include "cam/bridges/BridgePlacement.h"
#include "cam/machining/EntityMachining.h"
#include "cam/machining/MachiningElementOps.h"
#include "commands/bridges/BridgeInput.h"
#include "commands/camclicks/BridgeUndo.h"
#include "commands/camclicks/DrawingBridges.h"
#include "commands/editing/SelectionEdits.h"
#include "commands/mouse/ClickDetection.h"
#include "commands/mouse/ClickStateMachine.h"
#include "commands/states/CommandTexts.h"
#include "commands/states/StateCodes.h"
#include "commands/states/ValueReaders.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCore.h"
#include "drawing/document/DrawingUse.h"
#include "drawing/element/CadElement.h"
#include "drawing/undo/UndoDisegno.h"
#include "editing/snap/SnapHints.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"

namespace commands::camclicks {
namespace {

// What one bridge edit shows and names its undo step.
struct StepTexts {
  const char* message;
  const char* label;
};
constexpr StepTexts kStartPointMoved{"Starting point moved", "Moving starting point"};
constexpr StepTexts kRotationInverted{"Sense of rotation of curve inverted", "Inverting sense of rotation of curve"};
constexpr StepTexts kBridgeAdded{"Added a new bridge to region", "Adding a new bridge to region"};
constexpr StepTexts kBridgeMoved{"Bridge moved", "Moving bridge"};
constexpr StepTexts kBridgeDeleted{"Bridge deleted", "Deleting bridge"};

// The common ending: redraw, the state with its prompt, no point stage, no snap hints.
void Repeat(const CamClickView& c, int state, const std::string& prompt, bool noPoint) {
  c.session.Host().Redraw(false);
  c.session.AvviaStatoPrompt(state, prompt, noPoint);
  c.session.pointStage = 0;
  c.hints.RemoveAll();
}

void ShowImpossible(CommandSession& s) { s.ShowMessage(platform::LoadString(platform::kStrCommandNotApplicable)); }

// The one element under the point (toggle off, plain mode); null for none or a cancelled choice.
CCadElement* PickAt(const CamClickView& c, const CPunto2D& p) {
  const selection::PickResult pick = selection::SelezionaEx(c.view, p, false, kSelectPlain);
  return pick.result == 1 ? c.view.container->FindById(pick.id) : nullptr;
}

CEntityMachining* RegionMachining(CCadElement* e) {
  return e != nullptr && e->GetType() == kTypeRegion ? cam::Machining(*e) : nullptr;
}

// The bridge of the picked region nearest to the point within the pick box, selected (shift
// toggles); -1 when none. The region is deselected.
int ChooseBridge(const CamClickView& c, CCadElement* e, const CPunto2D& p, bool shift) {
  if (e == nullptr) return -1;
  int index = -1;
  if (RegionMachining(e) != nullptr) {
    const double tolerance = c.view.mapping.ScreenToWorldLengthX(c.view.settings.pickBoxPixels + 1);
    index = cam::FindNearestBridge(*e, p, tolerance, true, shift);
  }
  e->Select(false, kSelectPlain);
  return index;
}

// One bridge edit of the region as an undo step inside the use bracket: the edit's success
// closes the step and drops the region's toolpaths of stages 2 and 3, its failure drops the step.
template <typename Edit>
bool EditBridges(CommandSession& s, CCadElement& region, const StepTexts& texts, Edit edit) {
  CDisegnoCore* drawing = s.Host().EditedDrawing();
  if (drawing == nullptr) return false;
  bool ok = false;
  {
    drawing::DrawingUse use(*drawing);
    BeginBridgeStep(*drawing, {&region});
    ok = edit();
    if (ok) {
      region.RemoveToolpathsOfOperation2(-1);
      region.RemoveToolpathsOfOperation3(-1);
    }
  }
  if (ok) {
    edits::RegistraPassoUndo(s, texts.message, texts.label, true);
  } else {
    drawing->ResetUndo();
  }
  return ok;
}

// Whether the change applies to the element, tried on a copy: recording the element for undo
// drops its generated toolpaths, which a refused change must keep.
bool ContourChanges(const CCadElement& e, const CPunto2D& p, bool startPoint) {
  CCadElement trial(0);
  trial.Copy(e);
  return (startPoint ? cam::MoveStartPoint(trial, p) : cam::InvertRotation(trial, p)) != 0;
}

// The change as one undo step (kind 4) inside the use bracket; false, with no step, when it fails.
bool ChangeContour(CommandSession& s, CDisegnoCore& drawing, CCadElement& e, const CPunto2D& p, bool startPoint) {
  if (!ContourChanges(e, p, startPoint)) return false;
  bool ok = false;
  {
    drawing::DrawingUse use(drawing);
    drawing.BeginUndoOperation(kUndoChange);
    if (CUndoDisegno* recorder = drawing.GetRecorder()) recorder->RecordElement(e, 1);
    ok = (startPoint ? cam::MoveStartPoint(e, p) : cam::InvertRotation(e, p)) != 0;
  }
  const StepTexts& texts = startPoint ? kStartPointMoved : kRotationInverted;
  if (ok) {
    edits::RegistraPassoUndo(s, texts.message, texts.label, true);
  } else {
    drawing.ResetUndo();
  }
  return ok;
}

void ContourClick(const CamClickView& c, const CPunto2D& p) {
  CommandSession& s = c.session;
  const bool startPoint = s.stateCode == StartPointCurve;
  s.pickedPoints[1] = p;
  CCadElement* e = PickAt(c, p);
  CDisegnoCore* drawing = s.Host().EditedDrawing();
  bool ok = false;
  if (e != nullptr) {
    ok = drawing != nullptr && ChangeContour(s, *drawing, *e, p, startPoint);
    e->Select(false, kSelectPlain);
  }
  if (!ok) ShowImpossible(s);
  if (startPoint) {
    Repeat(c, StartPointCurve, text::kStartPointPrompt, false);
  } else {
    Repeat(c, InvertRotationCurve, text::kInvertRotationPrompt, true);
  }
}

void AddClick(const CamClickView& c, const CPunto2D& p) {
  CommandSession& s = c.session;
  s.pickedPoints[1] = p;
  CCadElement* e = PickAt(c, p);
  bool ok = false;
  if (RegionMachining(e) != nullptr) {
    ok = EditBridges(s, *e, kBridgeAdded,
                     [&] { return cam::AddBridge(*e, p, s.edit.bridgeLength, s.edit.bridgeThickness) != 0; });
    e->Select(false, kSelectPlain);
  } else if (e != nullptr) {
    e->Select(false, kSelectPlain);
  }
  if (!ok) ShowImpossible(s);
  s.bridgeLengthText = FormatLunghezza(s.edit.bridgeLength, s.edit.lengthDecimals);
  s.bridgeThicknessText = FormatLunghezza(s.edit.bridgeThickness, s.edit.lengthDecimals);
  char prompt[256];
  std::snprintf(prompt, sizeof prompt, text::kBridgeAddPrompt, s.bridgeLengthText.c_str(),
                s.bridgeThicknessText.c_str());
  Repeat(c, BridgeAddPoint, prompt, false);
}

void MoveSelectClick(const CamClickView& c, const CPunto2D& p, bool shift) {
  CommandSession& s = c.session;
  s.pickedPoints[1] = p;
  CCadElement* e = PickAt(c, p);
  c.choice.regionId = e != nullptr ? e->GetId() : -1;
  c.choice.bridgeIndex = ChooseBridge(c, e, p, shift);
  if (c.choice.bridgeIndex < 0) {
    s.ShowMessage(kNoBridgeSelected);
    Repeat(c, BridgeMoveSelect, text::kBridgeMovePrompt, true);
    return;
  }
  Repeat(c, BridgeMoveTarget, kBridgeMoveTargetPrompt, false);
}

void MoveTargetClick(const CamClickView& c, const CPunto2D& p) {
  CommandSession& s = c.session;
  s.pickedPoints[1] = p;
  CCadElement* e = PickAt(c, p);
  c.choice.targetId = e != nullptr ? e->GetId() : -1;
  bool ok = false;
  if (CEntityMachining* m = RegionMachining(e)) {
    if (e->GetId() != c.choice.regionId) {
      s.ShowMessage(kSameRegionError);
    } else {
      ok = EditBridges(s, *e, kBridgeMoved, [&] {
        if (cam::MoveBridge(*e, p, c.choice.bridgeIndex) == 0) return false;
        m->bridges.SelectAll(false);
        return true;
      });
    }
  }
  if (e != nullptr) e->Select(false, kSelectPlain);
  if (ok) {
    Repeat(c, BridgeMoveSelect, text::kBridgeMovePrompt, true);
    return;
  }
  ShowImpossible(s);
  Repeat(c, BridgeMoveTarget, kBridgeMoveTargetPrompt, false);
}

void DeleteClick(const CamClickView& c, const CPunto2D& p) {
  CommandSession& s = c.session;
  c.choice.bridgeIndex = -1;
  s.pickedPoints[1] = p;
  CCadElement* e = PickAt(c, p);
  c.choice.bridgeIndex = ChooseBridge(c, e, p, false);
  if (c.choice.bridgeIndex < 0) {
    s.ShowMessage(kNoBridgeSelected);
  } else {
    CBridgeList& bridges = cam::Machining(*e)->bridges;
    const int index = c.choice.bridgeIndex;
    EditBridges(s, *e, kBridgeDeleted, [&] { return bridges.RemoveAt(index); });
  }
  Repeat(c, BridgeDeleteSelect, text::kBridgeDeletePrompt, true);
}

void ShowSelectedBridges(CommandSession& s) {
  const int n = s.Host().EditedDrawing() ? CountSelectedBridges(*s.Host().EditedDrawing()) : 0;
  s.ShowMessage(edits::FormatCount(bridges::kBridgesSelected, n));
}

void ParamsClick(const CamClickView& c, const CPunto2D& p, bool shift) {
  CommandSession& s = c.session;
  if (s.stateCode == BridgeParamsSelect) {
    s.pickedPoints[1] = p;
    CCadElement* e = PickAt(c, p);
    c.choice.bridgeIndex = ChooseBridge(c, e, p, shift);
    if (c.choice.bridgeIndex >= 0) {
      ShowSelectedBridges(s);
      Repeat(c, BridgeParamsSelect, text::kBridgeParamsPrompt, true);
    } else {
      Repeat(c, BridgeParamsWindowCorner, text::kBridgeParamsPrompt, true);
    }
    return;
  }
  s.pickedPoints[2] = p;
  if (CDisegnoCore* drawing = s.Host().EditedDrawing()) SelectBridgesInWindow(*drawing, s.pickedPoints[1], p);
  ShowSelectedBridges(s);
  c.windowRubber.Reset(false, false);
  Repeat(c, BridgeParamsSelect, text::kBridgeParamsPrompt, true);
}

// The contour and bridge clicks belong to the CAM view and take the click wholly there (no
// mouse-mode step follows); in a CAD view the click is the mouse mode's.
bool InCamView(const StateClick& c) { return c.session.Kind() == ViewKind::Cam && c.machine != nullptr; }

CamClickView ViewOf(const StateClick& c) {
  mouse::ClickStateMachine& m = *c.machine;
  return {c.session, m.View(), m.Hints(), m.bridgeChoice, m.windowRubber};
}

bool Shift(const StateClick& c) { return (c.flags & mouse::kFlagShift) != 0; }

// A click step of these commands as a row's click handler.
template <void (*Step)(const CamClickView&, const CPunto2D&)>
bool OnCamView(const StateClick& c) {
  if (!InCamView(c)) return false;
  Step(ViewOf(c), c.point);
  return true;
}

template <void (*Step)(const CamClickView&, const CPunto2D&, bool)>
bool OnCamViewShift(const StateClick& c) {
  if (!InCamView(c)) return false;
  Step(ViewOf(c), c.point, Shift(c));
  return true;
}

}  // namespace

bool ContourStateClick(const StateClick& c) { return OnCamView<ContourClick>(c); }
bool BridgeAddClick(const StateClick& c) { return OnCamView<AddClick>(c); }
bool BridgeMoveSelectClick(const StateClick& c) { return OnCamViewShift<MoveSelectClick>(c); }
bool BridgeMoveTargetClick(const StateClick& c) { return OnCamView<MoveTargetClick>(c); }
bool BridgeDeleteClick(const StateClick& c) { return OnCamView<DeleteClick>(c); }
bool BridgeParamsClick(const StateClick& c) { return OnCamViewShift<ParamsClick>(c); }

}  // namespace commands::camclicks
