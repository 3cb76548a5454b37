// The CAM window's Bridges menu: the bridge display and editing words and the bridges help page,
// each run on the active CAM window with the states of the CAM command map.
#pragma once

class CChildFrameCam;
class QMenu;

namespace docwindows {

// The Bridges menu's entries for frame (menu emptied first).
void FillCamBridgesMenu(QMenu& menu, CChildFrameCam& frame);

}  // namespace docwindows
