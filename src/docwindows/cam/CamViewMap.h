// The CAM view's own command map beside the toolpath commands: zooms and redraw, the grid and
// the snap switches with the status strip refreshed, and the CAM keyword commands of the menus
// typed into the command pane (so that they are echoed like typed input).
#pragma once
#include <string>

class CViewCam;

namespace docwindows {

class CamPane;

// The keyword a CAM menu command types (SHOW_START_POINT for 34091, ...); empty for another id.
std::string CamMenuKeyword(int id);
// Runs id on the view; false for an id this map does not hold. pane may be null (no keyword
// commands then).
bool RunCamViewCommand(CViewCam& view, CamPane* pane, int id);
// The check mark of a snap or grid switch of the view; false for another id.
bool CamSwitchChecked(const CViewCam& view, int id);

}  // namespace docwindows
