// The command states of the CAM view without a window: for a command id of the CAM map, the
// CAM toolbars or the toolpath commands, whether its items are enabled, checked and what text
// they show, from the facts of the active CAM window.
#pragma once
#include <functional>

#include "docwindows/commands/CamViewCommands.h"
#include "docwindows/commands/CommandStates.h"
#include "docwindows/frame/CamPane.h"

class CChildFrameCam;
class CMainFrame;

namespace docwindows {

struct CamCommandFacts {
  CommandFacts common;
  // Show toolbars: visible (469, 134, 131, 130, 135 in this order).
  bool toolbarShown[5] = {false, false, false, false, false};
  int languageCode = 1;
  CamPane::DisplayFlags display;
  // The state of a toolpath command of the window's Toolpaths menu.
  std::function<CommandState(int)> toolpathState;
};

// The facts of the frame's view, drawing, pane and tree.
CamCommandFacts CamFactsOf(CChildFrameCam& frame, const CMainFrame& mainFrame);

// The state of command id (an id the CAM window does not map: disabled).
CommandUi CamCommandState(int id, const CamCommandFacts& facts);

// Whether id is one of the Toolpaths menu's commands (CamViewCommands answers them).
bool IsToolpathCommand(int id);

}  // namespace docwindows
