// What each command id of the CAD window's menus, toolbars, keys and status strip does to a view:
// the CAD window as the command tables' target, and the handlers of the commands only the CAD view
// has (raster background, CAD objects, lineweight, DXF export). The table names every handler.
#pragma once
#include <string>

#include "docwindows/commands/CommandTarget.h"

class CViewCad;

namespace docwindows {

// Runs command id on view through the CAD table; false when the table has no row for it (or the
// command cannot run now).
bool RunCadCommand(CViewCad& view, int id);

// The strip of drawing aids linked with the view shows its switches again (when there is one).
void RefreshStatusDialogBar(CViewCad& view);

// The help topic of a running command: "ACR." + its name + ".htm".
std::string CommandHelpPage(const std::string& commandName);

namespace handlers {

// WPOLYGON and CPOLYGON: in the CAD view the command line's current line is kept for the
// polygon selection before the keyword runs.
bool PolygonSelection(CommandTarget& target, const CadCommand& row);
// The CAD view's own commands; false when run on another window.
bool ZoomRasterResolution(CommandTarget& target, const CadCommand& row);
bool ShowCadObjects(CommandTarget& target, const CadCommand& row);
bool ShowRaster(CommandTarget& target, const CadCommand& row);
bool ApplyLineweight(CommandTarget& target, const CadCommand& row);
bool RasterLineColour(CommandTarget& target, const CadCommand& row);
bool RemoveRaster(CommandTarget& target, const CadCommand& row);
bool ExportDxf(CommandTarget& target, const CadCommand& row);

}  // namespace handlers

}  // namespace docwindows
