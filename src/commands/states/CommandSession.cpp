// The lifecycle of a view's commands (see CommandSession.h).
#include "commands/states/CommandSession.h"

#include <cstdio>

#include "commands/layers/LayerChecks.h"
#include "commands/states/CommandTexts.h"

namespace commands {

int CommandSession::AvviaStatoPrompt(int state, const std::string& prompt, bool noPoint) {
  // The record goes in before ImpostaStato, which may cancel the command and empty the history;
  // pushed afterwards, it would outlive the cancel. The return is 1 even then.
  history.Push(state, prompt, noPoint ? 1 : 0, pickedPoints[0], lastPoint);
  ImpostaStato(state, prompt, noPoint);
  return 1;
}

int CommandSession::AvviaStatoStringa(int state, const std::string& prompt, bool noPoint) {
  return AvviaStatoPrompt(state, prompt, noPoint);
}

int CommandSession::AvviaStatoFormato(int state, const char* format, double value, bool noPoint) {
  char prompt[256];
  std::snprintf(prompt, sizeof prompt, format, value);
  history.PushPromptFormat(state, 0, noPoint ? 1 : 0, pickedPoints[0], lastPoint, 0, 0);
  ImpostaStato(state, prompt, noPoint);
  return 1;
}

int CommandSession::AvviaStatoTesto(int state, const char* format, const std::string& text, bool noPoint) {
  char prompt[256];
  std::snprintf(prompt, sizeof prompt, format, text.c_str());
  // The history gets the whole text, while the prompt shown is cut at 255 characters.
  history.PushPromptText(state, 0, noPoint ? 1 : 0, pickedPoints[0], lastPoint, text);
  ImpostaStato(state, prompt, noPoint);
  return 1;
}

int CommandSession::AvviaStatoOnOff(int* editedSwitchValue) {
  // The pointer is kept after the return, so the switch must live for as long as the state may use
  // it.
  editedSwitch = editedSwitchValue;
  // Only the value 1 reads as ON; null and every other value read as OFF.
  const std::string value = (editedSwitchValue != nullptr && *editedSwitchValue == 1) ? "ON" : "OFF";
  char prompt[128];
  std::snprintf(prompt, sizeof prompt, text::kSwitchPrompt, value.c_str());
  history.PushPromptText(SwitchOnOff, 0, 0, pickedPoints[0], lastPoint, value);
  ImpostaStato(SwitchOnOff, prompt, false);
  return 1;
}

void CommandSession::ShowStatePrompt(const std::string& prompt) { pane_.ShowPrompt(prompt, true); }

void CommandSession::ImpostaStato(int state, const std::string& prompt, bool noPoint) {
  if (VerificaStatoLayer(*this, "") == 0) {
    AnnullaComando(true);
    // Leaving here matters: the lines below would put a state back into a command that has just
    // been cancelled.
    return;
  }
  pointInput = !noPoint;
  if (noPoint) {
    pointStage = 0;
  } else {
    // Successive point states go from 0 to 1, then to 2, and stay at 2; a state without a point
    // starts the count again.
    pointStage = (pointStage == 1 || pointStage == 2) ? 2 : 1;
  }
  stateCode = state;
  // While typed tokens are still waiting the prompt is not shown, but it is stored all the same.
  if (!moreTokens) ShowStatePrompt(prompt);
  currentPrompt = prompt;
}

int CommandSession::TerminaComando(EndFlags flags) {
  history.Empty();
  // Under a transparent command the temporary elements may belong to the interrupted one, so they
  // stay.
  if (!savedStateFlag) host_.ClearTemporaryElements();
  runningCommand = running::kNone;
  stateCode = Idle;
  pointInput = false;
  if (flags.clearPrompt) pane_.ShowPrompt("", false);
  pointStage = 0;
  switches.snapResultFlags = 0;
  lockMessagePending = true;
  currentPrompt.clear();
  lineInput = true;
  pane_.lineInput = true;
  if (flags.recomputeExtents) host_.RecomputeExtents();
  // Comes after the resets above, which would otherwise wipe the restored command. It also shows
  // the saved prompt again, even when clearPrompt has just blanked the pane.
  RipristinaStatoComando(true);
  host_.ApplyTypeFilter(savedTypeFilter);
  if (flags.redraw && flags.redrawAtOnce) {
    host_.RedrawAtOnce();
  } else if (flags.redraw) {
    host_.Redraw(false);
  }
  return 1;
}

void CommandSession::AnnullaComando(bool showMessage) {
  host_.AddTraceLine("ESC");
  // Cancels just the transparent command: the interrupted one returns and the selection stays. As
  // the flag is then off, a second cancel ends that one too.
  if (savedStateFlag) {
    RipristinaStatoComando(true);
    host_.RedrawAtOnce();
  } else {
    // Has to be tested before TerminaComando resets the running command and the state.
    if (runningCommand == running::kZoom && (stateCode == ZoomDynamic || stateCode == ZoomDynamicResize)) {
      host_.ZoomWindow(dynamicZoom.savedView);  // the box goes with the temporary elements
    }
    if (showMessage) ShowMessage(text::kActionCancelled);
    DeselezionaTutto(false);
    commandName.clear();
    pendingMarker = 0;
    TerminaComando(kEndEdit);
    autoEnter = false;
    pendingMarker = 0;
  }
  if (host_.HidePrintAreaDisplay()) host_.Redraw(false);
  pendingRunningCode = 0;
}

void CommandSession::SalvaStatoComando() {
  // There is one level only; a second save would overwrite the command waiting to be resumed.
  if (savedStateFlag) return;
  if (!CommandRuns() && lastCommand.empty()) return;
  // The values follow the field order of SavedCommand. Neighbours share types, so a swapped pair
  // would compile and restore wrong values.
  saved = {runningCommand, stateCode,    pointStage, pointInput,  clickPoint,   lastPoint,
           referencePoint, trackingBase, pressSeen,  lastCommand, currentPrompt};
  savedStateFlag = true;
}

void CommandSession::RipristinaStatoComando(bool restorePoints) {
  // Doing nothing without a saved command lets TerminaComando call this unconditionally.
  if (!savedStateFlag) return;
  runningCommand = saved.runningCommand;
  stateCode = saved.stateCode;
  pointStage = saved.pointStage;
  lastCommand = saved.lastCommand;
  currentPrompt = saved.prompt;
  // With false, the points and the two flags beside them keep what the transparent command left.
  if (restorePoints) {
    trackingBase = saved.trackingBase;
    pressSeen = saved.pressSeen;
    clickPoint = saved.clickPoint;
    lastPoint = saved.lastPoint;
    referencePoint = saved.referencePoint;
  }
  pointInput = saved.pointInput;
  ShowStatePrompt(currentPrompt);
  savedStateFlag = false;
}

void CommandSession::AttendiSelezione(const std::string& keyword, const std::string& prompt) {
  commandName = keyword;
  // The code is put aside before runningCommand becomes none; with none running,
  // TrovaCosaHoCliccato handles presses as in the idle state, so objects can be picked.
  pendingRunningCode = runningCommand;
  runningCommand = running::kNone;
  AvviaStatoStringa(Idle, prompt, true);
  pendingMarker = kPendingSelectionMarker;
  pendingPrompt = prompt;
  host_.ReselectSelected();
}

void CommandSession::DeselezionaTutto(bool showMessage) {
  if (showMessage) {
    char message[96];
    // The count has to be read before DeselectAll, or the message would report none.
    std::snprintf(message, sizeof message, text::kUnselectedObjects, host_.CountSelected());
    ShowMessage(message);
  }
  host_.DeselectAll();
  host_.Redraw(false);
}

}  // namespace commands
