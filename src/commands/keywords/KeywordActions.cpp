// The keywords' actions (see KeywordActions.h): selection, undo, editing, switch, inquiry and
// view, dialog and CAM words. Actions that belong to other parts of the program (clipboard,
// erasing, dialogs, toolpaths and bridges) reach the host by keyword.
#include "commands/keywords/KeywordActions.h"

#include <cstdio>
#include <map>

#include "commands/camcommands/CamCommands.h"
#include "commands/clipboard/ClipboardCommands.h"
#include "commands/editing/SelectionEdits.h"
#include "commands/interpreter/TransparentWords.h"
#include "commands/layers/LayerChecks.h"
#include "commands/states/CommandTexts.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"

namespace commands {
namespace {

// Holds the work behind each command word: ParseCommand finds the function through
// FindKeywordAction, calls it with the session and the keyword, and catches what it throws.
// Related words share one function, which compares the keyword again to choose its branch. Many
// actions complete at once and close with TerminaComando; the others record a running-command code
// and open a first state, whose typed input or points carry the command on. The functions keep no
// data of their own, so what a later step needs is written to the session before the state opens.
std::string Filled(const char* format, const std::string& word) {
  char text[256];
  // snprintf cuts the result to 255 characters plus the terminator, so a long undo name shortens
  // the message instead of overrunning the buffer. The format may take one string at most, since
  // word is the only argument.
  std::snprintf(text, sizeof text, format, word.c_str());
  return text;
}

// ---- Selection words

void SelectNone(CommandSession& s, const std::string&) {
  s.DeselezionaTutto(true);
  s.TerminaComando(kEndShowing);
}

void SelectLast(CommandSession& s, const std::string&) {
  s.Host().SelectLastChanged();
  s.TerminaComando(kEndRedraw);
}

void SelectAndCount(CommandSession& s, const std::string& keyword) {
  CommandHost& host = s.Host();
  if (keyword == "AI_SELINV") host.InvertSelection();
  if (keyword == "AI_SELALL") host.SelectAll();
  if (keyword == "AI_SELALL_AL") host.SelectCurrentLayer();
  // Has to follow the selection call, so that the count in the message is the new one.
  ShowSelectedCount(s);
  s.TerminaComando(kEndShowing);
  host.Redraw(false);
}

void SelectionGrips(CommandSession& s, const std::string& keyword) {
  // SELMODE1 passes true; SELMODE0, the only other word mapped here, passes false.
  s.Host().SetGripsOnSelected(keyword == "SELMODE1");
  s.TerminaComando(kEndRedraw);
}

// WPOLYGON passes true and CPOLYGON false. The start is shared with the transparent words, so a
// change to StartPolygonSelection affects both ways in.
void Polygon(CommandSession& s, const std::string& keyword) { StartPolygonSelection(s, keyword == "WPOLYGON"); }

// ---- Undo words

void UndoRedo(CommandSession& s, const std::string& keyword) {
  CommandHost& host = s.Host();
  const bool undo = keyword == "U";
  if (undo ? host.CanUndo() : host.CanRedo()) {
    // The name is read before the step is applied, because afterwards the host's undo and redo
    // names may belong to a different step.
    const std::string name = undo ? host.UndoName() : host.RedoName();
    undo ? host.Undo() : host.Redo();
    // A step without a name gets the plain message, so the user never sees a text with an empty
    // gap in it.
    if (name.empty()) {
      s.ShowMessage(undo ? text::kUndone : text::kRedone);
    } else {
      s.ShowMessage(Filled(undo ? text::kUndoneNamed : text::kRedoneNamed, name));
    }
    // The CAM view asks for FILL_TREE only after a step was really applied; with nothing to undo
    // or redo this is skipped.
    if (s.Kind() == ViewKind::Cam) host.RunAction("FILL_TREE");
  } else {
    s.ShowMessage(platform::LoadString(platform::kStrCommandNotApplicable));
  }
  // Reached on both paths, so U and REDO end the running command even when there was no step to
  // apply.
  s.TerminaComando(kEndEdit);
}

// ---- Editing words

// Ends the running command; with a selection starts the state, without one waits for objects.
void EditWithSelection(CommandSession& s, const std::string& keyword, int code, int state, const char* prompt,
                       const char* word, bool dragStage) {
  // With nothing selected, neither the code nor the state is set here. PendingSelectionInput later
  // parses the command name again, so the action restarts from its table entry: MOVE without
  // objects waits, then runs MoveRotateScale from the top and comes back to this test.
  if (s.Host().CountSelected() == 0) {
    s.AttendiSelezione(keyword, Filled(text::kSelectObjectsFor, word));
    return;
  }
  // MOVE, ROTATE and SCALE pass dragStage as true; COPY and MIRROR pass false and leave pointStage
  // as it stands.
  if (dragStage) s.pointStage = kPointStageDrag;
  s.runningCommand = code;
  // Grips are taken off the selected objects for MOVE, ROTATE, SCALE and MIRROR, and the redraw
  // follows so that the screen shows it. COPY is the one caller that skips this step.
  if (dragStage || code == running::kMirror) {
    s.Host().SetGripsOnSelected(false);
    s.Host().Redraw(false);
  }
  // Opened last, so that the state starts with the running code and the point stage already in
  // place.
  s.AvviaStatoPrompt(state, prompt);
}

void Copy(CommandSession& s, const std::string& keyword) {
  // Reset at each start, also when the command then only waits for objects, so that the value left
  // by an earlier COPY does not carry over.
  s.multipleCopy = 0;
  // The old command is closed before EditWithSelection writes the new code and state; in the
  // reverse order the ending would act on the command just started.
  s.TerminaComando(kEndKeepPrompt);
  EditWithSelection(s, keyword, running::kCopy, CopyBasePoint, text::kCopyPrompt, "copy", false);
}

void Mirror(CommandSession& s, const std::string& keyword) {
  s.TerminaComando(kEndKeepPrompt);
  // Runs before the selection is tested, so the flags are cleared also when MIRROR goes on to wait
  // for objects, and again when it is brought back.
  s.Host().ClearChangedFlags();
  EditWithSelection(s, keyword, running::kMirror, MirrorFirstPoint, text::kMirrorPrompt, "mirror", false);
}

void MoveRotateScale(CommandSession& s, const std::string& keyword) {
  s.TerminaComando(kEndKeepPrompt);
  if (keyword == "MOVE") {
    EditWithSelection(s, keyword, running::kMove, MoveBasePoint, text::kMovePrompt, "moving", true);
    return;
  }
  // MOVE has returned by now, so the flag is cleared for ROTATE and SCALE alone.
  s.copyFlag = 0;
  if (keyword == "ROTATE") {
    s.referenceMode = 0;
    EditWithSelection(s, keyword, running::kRotate, RotateCenter, text::kRotatePrompt, "rotating", true);
  } else {
    EditWithSelection(s, keyword, running::kScale, ScaleBasePoint, text::kScalePrompt, "scaling", true);
  }
}

void Erase(CommandSession& s, const std::string& keyword) {
  // ERASE is one of the words for which the check refuses a locked layer whatever command is
  // running. The check comes before every other step, so a selection holding even one element on a
  // locked layer is left whole rather than partly erased.
  if (VerificaStatoLayer(s, keyword) != 0) {  // a refusal has cancelled the command
    if (s.Host().CountSelected() == 0) {
      s.AttendiSelezione(keyword, Filled(text::kSelectObjectsFor, "remove"));
    } else if (s.Host().EditedDrawing() == nullptr) {
      // A view without an edited drawing leaves the erasing to the host; otherwise
      // CancellaSelezione works on the selection directly.
      s.Host().RunAction(keyword);
    } else {
      edits::CancellaSelezione(s);
    }
  }
  // Runs on every path, also after a refusal or when the command has only begun to wait for
  // objects.
  s.Host().ClearAtExtents();
}

// ---- Switch words

void Snap(CommandSession& s, const std::string&) {
  // SNAP clears polar and ortho here, and ORTHO, POLAR and SMART_POLAR clear rasterSnap in turn,
  // so choosing one kind of cursor constraint drops the other.
  s.switches.polar = 0;
  s.switches.ortho = 0;
  StartSnapSpacing(s);
}

void Grid(CommandSession& s, const std::string&) {
  s.switches.rasterSnap = 0;
  // The state is given the switch's address, and SwitchInput writes 1 for ON and 0 for OFF through
  // the edited switch; other text leaves the value alone. The switch is part of the session, so
  // the address stays good after this function returns.
  s.AvviaStatoOnOff(&s.switches.showGrid);
}

void OrthoPolar(CommandSession& s, const std::string& keyword) {
  CommandSwitches& sw = s.switches;
  // Saved before the ON/OFF state takes over. When savedStateFlag is set, SwitchInput restores the
  // saved command instead of ending it, which is how SMART_POLAR can be used in the middle of
  // another command.
  if (keyword == "SMART_POLAR") s.SalvaStatoComando();
  // The snaps are cleared as soon as the word is given, before ON or OFF has been typed.
  sw.snapResultFlags = 0;
  sw.rasterSnap = 0;
  sw.gridSnap = 0;
  if (keyword == "ORTHO") {
    sw.polar = 0;
    s.AvviaStatoOnOff(&sw.ortho);
    return;
  }
  sw.ortho = 0;
  // ORTHO has returned above, so the choice is between POLAR and SMART_POLAR, each editing its own
  // switch.
  s.AvviaStatoOnOff(keyword == "POLAR" ? &sw.polar : &sw.smartPolar);
}

void FullUndoScript(CommandSession& s, const std::string&) { s.AvviaStatoOnOff(&s.switches.fullUndoInScripts); }

// ENDP, VER, MID and NEA flip one snap each, so giving the same word twice brings back the earlier
// setting. NON does not flip anything: it calls SnapNone.
void ObjectSnapToggle(CommandSession& s, const std::string& keyword) {
  CommandHost& host = s.Host();
  if (keyword == "ENDP") host.ToggleObjectSnap(ObjectSnap::EndPoint);
  if (keyword == "VER") host.ToggleObjectSnap(ObjectSnap::Vertex);
  if (keyword == "MID") host.ToggleObjectSnap(ObjectSnap::MidPoint);
  if (keyword == "NEA") host.ToggleObjectSnap(ObjectSnap::Nearest);
  if (keyword == "NON") host.SnapNone();
  s.TerminaComando(kEndShowing);
}

// ---- Inquiry and view words

void Zoom(CommandSession& s, const std::string&) { StartZoomOptions(s); }

void Inquiry(CommandSession& s, const std::string& keyword) {
  if (keyword == "ID") {
    s.runningCommand = running::kId;
    s.AvviaStatoPrompt(IdPoint, text::kIdPrompt);
  } else if (keyword == "DIST") {
    s.runningCommand = running::kDist;
    s.AvviaStatoPrompt(DistFirstPoint, text::kDistPrompt);
  } else if (keyword == "AREA") {
    // AREA starts from nothing: the mode, the running total and the collected points of an earlier
    // measurement are dropped, or they would be counted into the new one.
    s.areaMode = 0;
    s.totalArea = 0.0;
    s.commandPoints.clear();
    s.runningCommand = running::kArea;
    s.AvviaStatoPrompt(AreaFirstVertex, text::kAreaPrompt);
  } else {
    // MOVE_UCS_ORIGIN is the only word left for this branch; any further word mapped to Inquiry
    // without its own test would land here too.
    s.runningCommand = running::kMoveUcsOrigin;
    s.AvviaStatoPrompt(UcsOriginPoint, text::kUcsOriginPrompt);
  }
}

void Regen(CommandSession& s, const std::string&) {
  s.Host().Regenerate();
  s.TerminaComando(kEndRedraw);
}

void Lineweight(CommandSession& s, const std::string&) {
  s.Host().ToggleApplyLineweight();
  s.TerminaComando(kEndShowing);
}

// ---- Dialog words: the dialogs run in the host; COLOR, LAYER and PROPERTY without a selection
// end the command here.

void Dialog(CommandSession& s, const std::string& keyword) {
  // PROPERTY needs objects to work on, so with none selected the host is not called at all.
  if (keyword == "PROPERTY" && s.Host().CountSelected() == 0) {
    s.TerminaComando(kEndRedraw);
    return;
  }
  s.Host().RunAction(keyword);
  // PROPERTY with a selection is not ended here, unlike COLOR and LAYER.
  if (keyword == "COLOR" || keyword == "LAYER") s.TerminaComando(kEndRedraw);
}

// ---- CAM words

void ShowCamFlag(CommandSession& s, const std::string& keyword) {
  // The reference is bound to the session's own field, so the assignment below changes the
  // session. SHOW_BRIDGES takes the last choice.
  int& flag = keyword == "SHOW_START_POINT" ? s.showStartPoints
              : keyword == "SHOW_VERTICES"  ? s.showVertices
                                            : s.showBridges;
  // Any nonzero value counts as on: 0 becomes 1, while 1 or 2 becomes 0.
  flag = flag != 0 ? 0 : 1;
  s.TerminaComando(kEndRedraw);
}

// Called before the user is asked to pick a start point or a bridge, so that the marks are on
// screen. shown refers to the session's flag and is not set back here, so the marks stay visible
// afterwards.
void Reveal(CommandSession& s, int& shown) {
  s.DeselezionaTutto(false);
  // Marks already shown need no redraw.
  if (shown == 0) {
    shown = 1;
    s.Host().Redraw(false);
  }
}

void StartPoints(CommandSession& s, const std::string& keyword) {
  Reveal(s, s.showStartPoints);
  if (keyword == "MOVE_START_POINT") {
    s.runningCommand = running::kMoveStartPoint;
    s.AvviaStatoPrompt(StartPointCurve, text::kStartPointPrompt);
    // Set after the state is opened, so the command begins at stage 0 whatever the opening did to
    // the stage.
    s.pointStage = 0;
  } else {
    s.runningCommand = running::kInvertRotation;
    s.AvviaStatoPrompt(InvertRotationCurve, text::kInvertRotationPrompt, true);
  }
}

void Bridge(CommandSession& s, const std::string& keyword) {
  Reveal(s, s.showBridges);
  if (keyword == "ADD_BRIDGE") {
    s.runningCommand = running::kAddBridge;
    char prompt[256];
    // The prompt format must take two strings, first the length and then the thickness, because
    // snprintf matches them by position only. This prompt is built at run time, while the other
    // three words use fixed texts.
    std::snprintf(prompt, sizeof prompt, text::kBridgeAddPrompt, s.bridgeLengthText.c_str(),
                  s.bridgeThicknessText.c_str());
    s.AvviaStatoStringa(BridgeAddPoint, prompt);
  } else if (keyword == "MOVE_BRIDGE") {
    s.runningCommand = running::kMoveBridge;
    s.AvviaStatoPrompt(BridgeMoveSelect, text::kBridgeMovePrompt, true);
  } else if (keyword == "DEL_BRIDGE") {
    s.runningCommand = running::kDeleteBridge;
    s.AvviaStatoPrompt(BridgeDeleteSelect, text::kBridgeDeletePrompt, true);
  } else {
    s.runningCommand = running::kBridgesParameters;
    s.AvviaStatoPrompt(BridgeParamsSelect, text::kBridgeParamsPrompt, true);
  }
  s.pointStage = 0;
}

// LAYOUT, OPTIONS and the toolpath commands run wholly in the host.
void HostAction(CommandSession& s, const std::string& keyword) { s.Host().RunAction(keyword); }

// The CAM toolpath and bridge commands run here over the view's dialogs and tree; a view without
// them leaves the words to the host.
void CamCommand(CommandSession& s, const std::string& keyword) {
  // RunCamCommand takes the seam by reference, so it can be called only inside this test for null.
  if (camcommands::CamCommandSeam* seam = s.Host().CamCommands()) {
    camcommands::RunCamCommand(s, *seam, keyword);
  } else {
    s.Host().RunAction(keyword);
  }
}

// The clipboard words work on the view's drawing; a view without one leaves them to the host.
void Clipboard(CommandSession& s, const std::string& keyword) {
  if (s.Host().EditedDrawing() == nullptr) {
    s.Host().RunAction(keyword);
  } else {
    clipboard::RunClipboardCommand(s, keyword);
  }
}

// Built once, on the first call. A new word needs an entry here and a place in KeywordSet: without
// the place ParseCommand turns it down, and without the entry RunAction does nothing yet reports
// the word as run. A word mapped to a shared function also needs its own test there, or it may
// fall into the last branch; an untested word given to Bridge would start BRIDGES_PAR.
const std::map<std::string, KeywordAction>& ActionTable() {
  static const std::map<std::string, KeywordAction> table = {{"AI_SELNONE", SelectNone},
                                                             {"AI_SELLAST", SelectLast},
                                                             {"AI_SELINV", SelectAndCount},
                                                             {"AI_SELALL", SelectAndCount},
                                                             {"AI_SELALL_AL", SelectAndCount},
                                                             {"SELMODE0", SelectionGrips},
                                                             {"SELMODE1", SelectionGrips},
                                                             {"WPOLYGON", Polygon},
                                                             {"CPOLYGON", Polygon},
                                                             {"U", UndoRedo},
                                                             {"REDO", UndoRedo},
                                                             {"COPYCLIP", Clipboard},
                                                             {"CUTCLIP", Clipboard},
                                                             {"COPYBASE", Clipboard},
                                                             {"PASTECLIP", Clipboard},
                                                             {"PASTEORIG", Clipboard},
                                                             {"COPY", Copy},
                                                             {"MIRROR", Mirror},
                                                             {"MOVE", MoveRotateScale},
                                                             {"ROTATE", MoveRotateScale},
                                                             {"SCALE", MoveRotateScale},
                                                             {"ERASE", Erase},
                                                             {"SNAP", Snap},
                                                             {"GRID", Grid},
                                                             {"ORTHO", OrthoPolar},
                                                             {"POLAR", OrthoPolar},
                                                             {"SMART_POLAR", OrthoPolar},
                                                             {"FULL_UNDO_SCRIPT", FullUndoScript},
                                                             {"ENDP", ObjectSnapToggle},
                                                             {"VER", ObjectSnapToggle},
                                                             {"MID", ObjectSnapToggle},
                                                             {"NEA", ObjectSnapToggle},
                                                             {"NON", ObjectSnapToggle},
                                                             {"ZOOM", Zoom},
                                                             {"ID", Inquiry},
                                                             {"DIST", Inquiry},
                                                             {"AREA", Inquiry},
                                                             {"MOVE_UCS_ORIGIN", Inquiry},
                                                             {"REGEN", Regen},
                                                             {"LWEIGHT_T", Lineweight},
                                                             {"COLOR", Dialog},
                                                             {"LAYER", Dialog},
                                                             {"LAYOUT", HostAction},
                                                             {"OPTIONS", HostAction},
                                                             {"PROPERTY", Dialog},
                                                             {"SHOW_START_POINT", ShowCamFlag},
                                                             {"SHOW_VERTICES", ShowCamFlag},
                                                             {"SHOW_BRIDGES", ShowCamFlag},
                                                             {"MOVE_START_POINT", StartPoints},
                                                             {"INVERT_ROT", StartPoints},
                                                             {"ADD_BRIDGE", Bridge},
                                                             {"MOVE_BRIDGE", Bridge},
                                                             {"DEL_BRIDGE", Bridge},
                                                             {"BRIDGES_PAR", Bridge},
                                                             {"ADD_BRIDGES", CamCommand},
                                                             {"MOD_TP", CamCommand},
                                                             {"ADD_PROFILING_TP", CamCommand},
                                                             {"ADD_MACHINE_ALONG_VECTOR_TP", CamCommand}};
  return table;
}

}  // namespace

// The match is exact, including case. The table does not know the views: REGEN is found here for
// either one, and it is the KnowsKeyword test made earlier by ParseCommand that keeps it out of
// the CAM view.
KeywordAction FindKeywordAction(const std::string& keyword) {
  const auto& table = ActionTable();
  const auto found = table.find(keyword);
  return found == table.end() ? nullptr : found->second;
}

}  // namespace commands
