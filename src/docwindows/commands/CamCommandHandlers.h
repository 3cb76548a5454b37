// What a command of the CAM window runs: the CAM window as the command tables' target, one lookup
// of the id in the CAM table, and the handlers of the rows only the CAM view has (the selection
// filter, the language items, the toolpath commands).
#pragma once
#include "docwindows/commands/CommandTarget.h"

class CChildFrameCam;
class CViewCam;

namespace docwindows {

class CamPane;

// Runs id's row of the CAM table on the frame; false for an id the CAM window does not map or a
// command that cannot run now.
bool RunCamCommand(CChildFrameCam& frame, int id);
// The same on a view and its command line (null: none, no keyword runs), as the status strip and
// the context menu reach them.
bool RunCamCommand(CViewCam& view, CamPane* pane, int id);

namespace handlers {

// The selection filter dialog over the view's saved filter; OK puts the chosen one in force.
bool FilterSelectable(CommandTarget& target, const CadCommand& row);
// The language items are the main frame's: its own action runs (false while it is disabled).
bool FrameLanguage(CommandTarget& target, const CadCommand& row);
// A command of the Toolpaths menu and the CAM features toolbar (the frame's toolpath commands).
bool ToolpathCommand(CommandTarget& target, const CadCommand& row);

}  // namespace handlers

}  // namespace docwindows
