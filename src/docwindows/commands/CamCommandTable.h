// The command map of the CAM view: the CAD view's rows the CAM view keeps (no raster, lineweight,
// DXF export, last-modified selection, fill combos or CAD toolbars) and the CAM view's own
// (reference lines, the selection filter, the language, the CAM toolbars, the start-point and
// bridge words and the toolpath commands), each with its menu, text and handler.
#pragma once
#include <span>

#include "docwindows/commands/CommandTable.h"
#include "docwindows/commands/SharedViewCommands.h"

namespace docwindows {

// The CAM view's commands in menu order.
std::span<const CadCommand> CamCommands();
// The row of an id; null for an id the CAM view does not map.
const CadCommand* FindCamCommand(int id);

// The command ids the CAM map adds.
enum CamMapCommandId : int {
  kCmdItalian = 32888,
  kCmdEnglish = 32889,
  kCmdFilterSelectable = 33828,
  kCmdShowCamMainToolbar = 34082,
  kCmdShowCamFormatToolbar = 34083,
  kCmdShowCamModifyToolbar = 34084,
  kCmdShowCamSnapToolbar = 34085,
  kCmdCustomizeCamMainToolbar = 34086,
  kCmdCustomizeCamFormatToolbar = 34087,
  kCmdCustomizeCamModifyToolbar = 34088,
  kCmdCustomizeCamSnapToolbar = 34089,
  kCmdShowCamFeaturesToolbar = 34104,
  kCmdCustomizeCamFeaturesToolbar = 34105,
};

// The CAM toolbars' show and customise commands with their toolbar, in the order of the show
// states (469, 134, 131, 130, 135).
std::span<const ToolbarCommandRow> CamToolbarCommands();

}  // namespace docwindows
