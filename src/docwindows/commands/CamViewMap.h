// What the CAM view's strip and menus read of the CAM command table: the keyword a row types and
// the check marks of the grid and snap switches.
#pragma once
#include <string>

class CViewCam;

namespace docwindows {

// The keyword a CAM menu command types (SHOW_START_POINT for 34091, ...); empty for another id.
std::string CamMenuKeyword(int id);
// The check mark of a snap or grid switch of the view; false for another id.
bool CamSwitchChecked(const CViewCam& view, int id);

}  // namespace docwindows
