// The CAD view's message map: what each command id of the menus, toolbars and accelerators does
// to a view. Keyword commands go to the command interpreter through the view's seam; the view
// commands (zooms, display and snap switches, raster background, file information, DXF export,
// help, Close, toolbars) are handled here.
#pragma once
#include <string>

class CViewCad;

namespace docwindows {

// Runs command id on view; false when the map has no handler for it (or it cannot run now).
bool RunCadCommand(CViewCad& view, int id);

// The strip of drawing aids linked with the view shows its switches again (when there is one).
void RefreshStatusDialogBar(CViewCad& view);

// The help topic of a running command: "ACR." + its name + ".htm".
std::string CommandHelpPage(const std::string& commandName);

}  // namespace docwindows
