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
    CadCommand{33152, "Undo", T, "U", "Ctrl+Z", CadMenu::Edit},
    CadCommand{33227, "Redo", K, "REDO", "Ctrl+Y", CadMenu::Edit},
    CadCommand{33235, "Cut", K, "CUTCLIP", "Ctrl+X", CadMenu::Edit},
    CadCommand{33233, "Copy", K, "COPYCLIP", "Ctrl+C", CadMenu::Edit},
    CadCommand{33234, "Paste", K, "PASTECLIP", "Ctrl+V", CadMenu::Edit},
    CadCommand{33571, "Paste to Original Coordinates", K, "PASTEORIG", "", CadMenu::Edit},
    CadCommand{33236, "Copy with Base Point", K, "COPYBASE", "", CadMenu::Edit},
    CadCommand{33150, "Clear, Erase", K, "ERASE", "Del", CadMenu::Edit},
    CadCommand{33147, "Unselect all", K, "AI_SELNONE", "", CadMenu::Edit},
    CadCommand{33148, "Select all", K, "AI_SELALL", "", CadMenu::Edit},
    CadCommand{33149, "Toggle selection", K, "AI_SELINV", "", CadMenu::Edit},
    CadCommand{33823, "Select all objects in current Layer", K, "AI_SELALL_AL", "", CadMenu::Edit},
    CadCommand{33260, "Select last modified objects", K, "AI_SELLAST", "", CadMenu::Edit},
    CadCommand{33586, "Select all objects included in polygon", K, "WPOLYGON", "", CadMenu::Edit},
    CadCommand{33811, "Select all objects included or clipped by polygon", K, "CPOLYGON", "", CadMenu::Edit},
    // Modify
    CadCommand{33238, "Copy", K, "COPY", "", CadMenu::Modify},
    CadCommand{33239, "Mirror", K, "MIRROR", "", CadMenu::Modify},
    CadCommand{33848, "Move", T, "MOVE", "", CadMenu::Modify},
    CadCommand{33857, "Rotate", T, "ROTATE", "", CadMenu::Modify},
    CadCommand{33862, "Scale", T, "SCALE", "", CadMenu::Modify},
    CadCommand{33688, "Regenerate", K, "REGEN", "", CadMenu::Modify},
    // View
    CadCommand{32807, "Zoom +", V, "", "Num++", CadMenu::View},
    CadCommand{32808, "Zoom -", V, "", "Num+-", CadMenu::View},
    CadCommand{32817, "Extents", V, "", "", CadMenu::View},
    CadCommand{33142, "Zoom Window", V, "", "", CadMenu::View},
    CadCommand{33794, "Zoom, Dynamic", T, "ZOOM D", "", CadMenu::View},
    CadCommand{33682, "Previous", V, "", "", CadMenu::View},
    CadCommand{33198, "Enlarge working area", V, "", "", CadMenu::View},
    CadCommand{33202, "", V, "", "", CadMenu::View},  // toolbar only
    CadCommand{32810, "Redraw", V, "", "", CadMenu::View},
    CadCommand{33683, "Synchronize multiple views", V, "", "", CadMenu::View},
    CadCommand{33143, "Show CAD objects", V, "", "", CadMenu::View},
    CadCommand{33156, "Show Grid", V, "", "", CadMenu::View},
    CadCommand{33206, "Show Raster background", V, "", "", CadMenu::View},
    CadCommand{33810, "Apply Lineweight", V, "", "", CadMenu::View},
    CadCommand{33818, "Show editing Cursor Tooltip", V, "", "", CadMenu::View},
    CadCommand{33819, "Render Hatches", V, "", "", CadMenu::View},
    CadCommand{33820, "Show Coordinate Origin", V, "", "", CadMenu::View},
    CadCommand{34042, "Show current print area", V, "", "", CadMenu::View},
    CadCommand{34045, "Show tiling grid for current printing", V, "", "", CadMenu::View},
    // Snap
    CadCommand{33757, "Enable Object snap", V, "", "", CadMenu::Snap},
    CadCommand{33788, "End Point", V, "", "", CadMenu::Snap},
    CadCommand{33159, "Mid Point", V, "", "", CadMenu::Snap},
    CadCommand{33165, "Nearest", V, "", "", CadMenu::Snap},
    CadCommand{33758, "Node", V, "", "", CadMenu::Snap},
    CadCommand{33158, "Vertex", V, "", "", CadMenu::Snap},
    CadCommand{33166, "None", V, "", "", CadMenu::Snap},
    CadCommand{33210, "Grid Snap", V, "", "", CadMenu::Snap},
    CadCommand{33211, "Polar Snap", V, "", "", CadMenu::Snap},
    CadCommand{33882, "Smart Polar Snap!", V, "", "", CadMenu::Snap},
    CadCommand{33756, "Ortho Snap", V, "", "", CadMenu::Snap},
    // Format
    CadCommand{33742, "Colors....", V, "", "", CadMenu::Format},
    CadCommand{33749, "Layers....", V, "", "", CadMenu::Format},
    CadCommand{33208, "Set line color of background Image...", V, "", "", CadMenu::Format},
    CadCommand{34073, "Remove background Image", V, "", "", CadMenu::Format},
    CadCommand{34071, "Properties....", T, "PROPERTY", "", CadMenu::Format},
    CadCommand{34061, "Options....", T, "OPTIONS", "", CadMenu::Format},
    // Tools
    CadCommand{33894, "Distance", T, "DIST", "", CadMenu::Tools},
    CadCommand{33895, "ID Point", T, "ID", "", CadMenu::Tools},
    CadCommand{33896, "Area", T, "AREA", "", CadMenu::Tools},
    CadCommand{33976, "Move Coordinate Origin", T, "MOVE_UCS_ORIGIN", "", CadMenu::Tools},
    CadCommand{34046, "Modify current Printing layout", T, "LAYOUT", "", CadMenu::Tools},
    CadCommand{34153, "File Info", V, "", "", CadMenu::Tools},
    CadCommand{33155, "Export to DXF...", V, "", "", CadMenu::Tools},
    CadCommand{57606, "Print Setup...", V, "", "", CadMenu::Tools},
    CadCommand{57607, "Print", V, "", "Ctrl+P", CadMenu::Tools},
    CadCommand{57609, "Print Preview", V, "", "", CadMenu::Tools},
    CadCommand{57670, "Help index", V, "", "F1", CadMenu::Tools},
    CadCommand{32859, "Close", V, "", "", CadMenu::Tools},
    // Toolbars
    CadCommand{33693, "Show Main Toolbar", V, "", "", CadMenu::Toolbars},
    CadCommand{33692, "Customize Main Toolbar", V, "", "", CadMenu::Toolbars},
    CadCommand{33716, "Show Modify Toolbar", V, "", "", CadMenu::Toolbars},
    CadCommand{33717, "Customize Modify Toolbar", V, "", "", CadMenu::Toolbars},
    CadCommand{33728, "Show Snap Toolbar", V, "", "", CadMenu::Toolbars},
    CadCommand{33729, "Customize Snap Toolbar", V, "", "", CadMenu::Toolbars},
    CadCommand{33747, "Show Format Toolbar", V, "", "", CadMenu::Toolbars},
    CadCommand{33748, "Customize Format Toolbar", V, "", "", CadMenu::Toolbars},
};

}  // namespace

std::span<const CadCommand> CadCommands() { return kCommands; }

const CadCommand* FindCadCommand(int id) {
  const auto it = std::find_if(kCommands.begin(), kCommands.end(), [id](const CadCommand& c) { return c.id == id; });
  return it != kCommands.end() ? &*it : nullptr;
}

}  // namespace docwindows
