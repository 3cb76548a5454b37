// What a command of the CAM window runs on the window's view: keyword rows through the command
// pane, the view's zooms, switches and snaps, the toolbar commands, the selection filter, the file
// information, help, the language items and the toolpath commands.
#pragma once

class CChildFrameCam;

namespace docwindows {

// Runs id on the frame; false for an id the CAM window does not map or cannot run yet.
bool RunCamCommand(CChildFrameCam& frame, int id);

}  // namespace docwindows
