// The CAD view's command table (see CommandTable.h).
#include "docwindows/commands/CommandTable.h"

#include <algorithm>
#include <array>

namespace docwindows {

namespace {

constexpr CommandKind K = CommandKind::Keyword;
constexpr CommandKind T = CommandKind::TypedKeyword;
constexpr CommandKind V = CommandKind::View;

constexpr std::array kCommands{
    // Edit
    CadCommand{33152, "Undo", T, "U", "Ctrl+Z"},
    CadCommand{33227, "Redo", K, "REDO", "Ctrl+Y"},
    CadCommand{33235, "Cut", K, "CUTCLIP", "Ctrl+X"},
    CadCommand{33233, "Copy", K, "COPYCLIP", "Ctrl+C"},
    CadCommand{33234, "Paste", K, "PASTECLIP", "Ctrl+V"},
    CadCommand{33571, "Paste to Original Coordinates", K, "PASTEORIG", ""},
    CadCommand{33236, "Copy with Base Point", K, "COPYBASE", ""},
    CadCommand{33150, "Clear, Erase", K, "ERASE", "Del"},
    CadCommand{33147, "Unselect all", K, "AI_SELNONE", ""},
    CadCommand{33148, "Select all", K, "AI_SELALL", ""},
    CadCommand{33149, "Toggle selection", K, "AI_SELINV", ""},
    CadCommand{33823, "Select all objects in current Layer", K, "AI_SELALL_AL", ""},
    CadCommand{33260, "Select last modified objects", K, "AI_SELLAST", ""},
    CadCommand{33586, "Select all objects included in polygon", K, "WPOLYGON", ""},
    CadCommand{33811, "Select all objects included or clipped by polygon", K, "CPOLYGON", ""},
    // Modify
    CadCommand{33238, "Copy", K, "COPY", ""},
    CadCommand{33239, "Mirror", K, "MIRROR", ""},
    CadCommand{33848, "Move", T, "MOVE", ""},
    CadCommand{33857, "Rotate", T, "ROTATE", ""},
    CadCommand{33862, "Scale", T, "SCALE", ""},
    CadCommand{33688, "Regenerate", K, "REGEN", ""},
    // View
    CadCommand{32807, "Zoom +", V, "", "Num++"},
    CadCommand{32808, "Zoom -", V, "", "Num+-"},
    CadCommand{32817, "Extents", V, "", ""},
    CadCommand{33142, "Zoom Window", V, "", ""},
    CadCommand{33794, "Zoom, Dynamic", T, "ZOOM D", ""},
    CadCommand{33682, "Previous", V, "", ""},
    CadCommand{33198, "Enlarge working area", V, "", ""},
    CadCommand{33202, "", V, "", ""},  // toolbar only
    CadCommand{32810, "Redraw", V, "", ""},
    CadCommand{33683, "Synchronize multiple views", V, "", ""},
    CadCommand{33143, "Show CAD objects", V, "", ""},
    CadCommand{33156, "Show Grid", V, "", ""},
    CadCommand{33206, "Show Raster background", V, "", ""},
    CadCommand{33810, "Apply Lineweight", V, "", ""},
    CadCommand{33818, "Show editing Cursor Tooltip", V, "", ""},
    CadCommand{33819, "Render Hatches", V, "", ""},
    CadCommand{33820, "Show Coordinate Origin", V, "", ""},
    CadCommand{34042, "Show current print area", V, "", ""},
    CadCommand{34045, "Show tiling grid for current printing", V, "", ""},
    // Snap
    CadCommand{33757, "Enable Object snap", V, "", ""},
    CadCommand{33788, "End Point", V, "", ""},
    CadCommand{33159, "Mid Point", V, "", ""},
    CadCommand{33165, "Nearest", V, "", ""},
    CadCommand{33758, "Node", V, "", ""},
    CadCommand{33158, "Vertex", V, "", ""},
    CadCommand{33166, "None", V, "", ""},
    CadCommand{33210, "Grid Snap", V, "", ""},
    CadCommand{33211, "Polar Snap", V, "", ""},
    CadCommand{33882, "Smart Polar Snap!", V, "", ""},
    CadCommand{33756, "Ortho Snap", V, "", ""},
    // Format
    CadCommand{33742, "Colors....", V, "", ""},
    CadCommand{33749, "Layers....", V, "", ""},
    CadCommand{33208, "Set line color of background Image...", V, "", ""},
    CadCommand{34073, "Remove background Image", V, "", ""},
    CadCommand{34071, "Properties....", T, "PROPERTY", ""},
    CadCommand{34061, "Options....", T, "OPTIONS", ""},
    // Tools
    CadCommand{33894, "Distance", T, "DIST", ""},
    CadCommand{33895, "ID Point", T, "ID", ""},
    CadCommand{33896, "Area", T, "AREA", ""},
    CadCommand{33976, "Move Coordinate Origin", T, "MOVE_UCS_ORIGIN", ""},
    CadCommand{34046, "Modify current Printing layout", T, "LAYOUT", ""},
    CadCommand{34153, "File Info", V, "", ""},
    CadCommand{33155, "Export to DXF...", V, "", ""},
    CadCommand{57606, "Print Setup...", V, "", ""},
    CadCommand{57607, "Print", V, "", ""},
    CadCommand{57609, "Print Preview", V, "", ""},
    CadCommand{57670, "Help index", V, "", "F1"},
    CadCommand{32859, "Close", V, "", ""},
    // Toolbars
    CadCommand{33693, "Show Main Toolbar", V, "", ""},
    CadCommand{33692, "Customize Main Toolbar", V, "", ""},
    CadCommand{33716, "Show Modify Toolbar", V, "", ""},
    CadCommand{33717, "Customize Modify Toolbar", V, "", ""},
    CadCommand{33728, "Show Snap Toolbar", V, "", ""},
    CadCommand{33729, "Customize Snap Toolbar", V, "", ""},
    CadCommand{33747, "Show Format Toolbar", V, "", ""},
    CadCommand{33748, "Customize Format Toolbar", V, "", ""},
};

}  // namespace

std::span<const CadCommand> CadCommands() { return kCommands; }

const CadCommand* FindCadCommand(int id) {
  const auto it = std::find_if(kCommands.begin(), kCommands.end(), [id](const CadCommand& c) { return c.id == id; });
  return it != kCommands.end() ? &*it : nullptr;
}

}  // namespace docwindows
