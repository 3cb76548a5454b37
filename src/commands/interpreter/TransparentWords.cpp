// The transparent words of a running command (see TransparentWords.h).
#include "commands/interpreter/TransparentWords.h"

#include <cstdio>

#include "commands/states/CommandTexts.h"

namespace commands {

// Lets certain words work in the middle of a running command. Snap words flip a setting and show
// the same prompt again, whereas grid, snap, polar and zoom words save the command's state and
// open a state of their own. The Start functions set the running command and its first prompt but,
// apart from the polygon one, leave the saving to their caller.
void StartSnapSpacing(CommandSession& session) {
  session.runningCommand = running::kSnap;
  char prompt[160];
  std::snprintf(prompt, sizeof prompt, text::kSnapPrompt, session.gridSizeX, session.gridSizeY);
  session.AvviaStatoStringa(SnapSpacing, prompt);
}

void StartZoomOptions(CommandSession& session) {
  session.runningCommand = running::kZoom;
  session.AvviaStatoPrompt(ZoomOptions, text::kZoomPrompt);
}

void StartPolygonSelection(CommandSession& session, bool windowPolygon) {
  session.windowPolygon = windowPolygon ? 1 : 0;
  // Saved before runningCommand is overwritten, so that what is kept is the interrupted command.
  session.SalvaStatoComando();
  session.runningCommand = running::kPolygon;
  session.commandPoints.clear();
  session.AvviaStatoPrompt(PolygonVertices, text::kPolygonPrompt);
}

void ShowSelectedCount(CommandSession& session) {
  char message[96];
  std::snprintf(message, sizeof message, text::kSelectedObjects, session.Host().CountSelected());
  session.ShowMessage(message);
}

namespace {

// No state is saved here because the command stays where it is. An unmatched word, including
// LWEIGHT_T outside the CAD view, returns false and is tried by the later rules.
bool SnapToggle(CommandSession& session, const std::string& token) {
  CommandHost& host = session.Host();
  if (token == "ENDP") {
    host.ToggleObjectSnap(ObjectSnap::EndPoint);
  } else if (token == "VER") {
    host.ToggleObjectSnap(ObjectSnap::Vertex);
  } else if (token == "MID") {
    host.ToggleObjectSnap(ObjectSnap::MidPoint);
  } else if (token == "NEA") {
    host.ToggleObjectSnap(ObjectSnap::Nearest);
  } else if (token == "NON") {
    host.SnapNone();
  } else if (token == "LWEIGHT_T" && session.Kind() == ViewKind::Cad) {
    host.ToggleApplyLineweight();
  } else {
    return false;
  }
  session.Pane().ShowPrompt(session.currentPrompt, false);
  return true;
}

bool SwitchWord(CommandSession& session, const std::string& token) {
  CommandSwitches& sw = session.switches;
  if (token == "GRID") {
    session.SalvaStatoComando();
    sw.rasterSnap = 0;
    sw.polar = 0;
    sw.ortho = 0;
    session.AvviaStatoOnOff(&sw.showGrid);
  } else if (token == "SNAP") {
    session.SalvaStatoComando();
    StartSnapSpacing(session);
  } else if (token == "POLAR" || token == "SMART_POLAR") {
    session.SalvaStatoComando();
    sw.snapResultFlags = 0;
    sw.rasterSnap = 0;
    sw.ortho = 0;
    sw.gridSnap = 0;
    // The state receives the switch's address, so one on/off state serves different switches.
    session.AvviaStatoOnOff(token == "POLAR" ? &sw.polar : &sw.smartPolar);
  } else if (token == "ZOOM") {
    session.SalvaStatoComando();
    StartZoomOptions(session);
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool RunTransparentWord(CommandSession& session, const std::string& token) {
  if (SnapToggle(session, token) || SwitchWord(session, token)) return true;
  if (token == "AI_SELALL_AL") {
    session.Host().SelectCurrentLayer();
    ShowSelectedCount(session);
    // Unlike the snap words, selecting the layer ends the running command.
    session.TerminaComando(kEndShowing);
    session.Host().Redraw(false);
    return true;
  }
  // Outside the drag stage of a CAM view these two words are not taken and go on to the
  // interpreter's other rules.
  if ((token == "WPOLYGON" || token == "CPOLYGON") && session.Kind() == ViewKind::Cam &&
      session.pointStage == kPointStageDrag) {
    StartPolygonSelection(session, token == "WPOLYGON");
    return true;
  }
  return false;
}

}  // namespace commands
