// The CAM window's View and Bridges menus: zooms, redraw, the grid and snap switches with their
// check marks, the start-point, vertex and bridge display and editing words, printing, and the
// bridge commands with their help page. Each entry runs on the active CAM window's view.
#pragma once

class CChildFrameCam;
class QMenu;

namespace docwindows {

// The View menu's entries for frame (menu emptied first).
void FillCamViewMenu(QMenu& menu, CChildFrameCam& frame);
// The Bridges menu's entries for frame (menu emptied first).
void FillCamBridgesMenu(QMenu& menu, CChildFrameCam& frame);

}  // namespace docwindows
