// The CAD view's command table (see CommandTable.h).
#include "docwindows/commands/CommandTable.h"

#include <algorithm>
#include <array>

#include "docwindows/commands/CommandHandlers.h"
#include "docwindows/commands/SharedViewCommands.h"
#include "kernel/RowTable.h"

namespace docwindows {

namespace {

// The short names keep a row on one line. Running a command goes through the row's handler and not
// through its kind, so the two are matched by hand: K rows name ParseKeywordRow (the two polygon
// selections name PolygonSelection), T rows name TypeKeywordRow, and V rows name a view handler
// and leave the keyword empty.
constexpr CommandKind K = CommandKind::Keyword;
constexpr CommandKind T = CommandKind::TypedKeyword;
constexpr CommandKind V = CommandKind::View;
using namespace handlers;

// Fields are filled by position: id, text, kind, keyword, shortcut, menu, handler. Keyword and
// shortcut are both C strings, so swapping them still compiles. The array deduces its length, so a
// new row needs no count. Rows stand in menu order and not by id (33152 comes before 33147), so a
// lookup must not assume sorted ids. Many of these ids also have a name in CadCommandId; nothing
// ties the two together, so a changed id has to be changed in both places.
constexpr std::array kCommands{
    // Edit
    CadCommand{33152, "Undo", T, "U", "Ctrl+Z", CadMenu::Edit, &TypeKeywordRow},
    CadCommand{33227, "Redo", K, "REDO", "Ctrl+Y", CadMenu::Edit, &ParseKeywordRow},
    CadCommand{33235, "Cut", K, "CUTCLIP", "Ctrl+X", CadMenu::Edit, &ParseKeywordRow},
    CadCommand{33233, "Copy", K, "COPYCLIP", "Ctrl+C", CadMenu::Edit, &ParseKeywordRow},
    CadCommand{33234, "Paste", K, "PASTECLIP", "Ctrl+V", CadMenu::Edit, &ParseKeywordRow},
    CadCommand{33571, "Paste to Original Coordinates", K, "PASTEORIG", "", CadMenu::Edit, &ParseKeywordRow},
    CadCommand{33236, "Copy with Base Point", K, "COPYBASE", "", CadMenu::Edit, &ParseKeywordRow},
    CadCommand{33150, "Clear, Erase", K, "ERASE", "Del", CadMenu::Edit, &ParseKeywordRow},
    CadCommand{33147, "Unselect all", K, "AI_SELNONE", "", CadMenu::Edit, &ParseKeywordRow},
    CadCommand{33148, "Select all", K, "AI_SELALL", "", CadMenu::Edit, &ParseKeywordRow},
    CadCommand{33149, "Toggle selection", K, "AI_SELINV", "", CadMenu::Edit, &ParseKeywordRow},
    CadCommand{33823, "Select all objects in current Layer", K, "AI_SELALL_AL", "", CadMenu::Edit, &ParseKeywordRow},
    CadCommand{33260, "Select last modified objects", K, "AI_SELLAST", "", CadMenu::Edit, &ParseKeywordRow},
    CadCommand{33586, "Select all objects included in polygon", K, "WPOLYGON", "", CadMenu::Edit, &PolygonSelection},
    CadCommand{33811, "Select all objects included or clipped by polygon", K, "CPOLYGON", "", CadMenu::Edit,
               &PolygonSelection},
    // Modify
    CadCommand{33238, "Copy", K, "COPY", "", CadMenu::Modify, &ParseKeywordRow},
    CadCommand{33239, "Mirror", K, "MIRROR", "", CadMenu::Modify, &ParseKeywordRow},
    CadCommand{33848, "Move", T, "MOVE", "", CadMenu::Modify, &TypeKeywordRow},
    CadCommand{33857, "Rotate", T, "ROTATE", "", CadMenu::Modify, &TypeKeywordRow},
    CadCommand{33862, "Scale", T, "SCALE", "", CadMenu::Modify, &TypeKeywordRow},
    CadCommand{33688, "Regenerate", K, "REGEN", "", CadMenu::Modify, &ParseKeywordRow},
    // View
    CadCommand{32807, "Zoom +", V, "", "Num++", CadMenu::View, &ZoomIn},
    CadCommand{32808, "Zoom -", V, "", "Num+-", CadMenu::View, &ZoomOut},
    CadCommand{32817, "Extents", V, "", "", CadMenu::View, &ZoomExtents},
    CadCommand{33142, "Zoom Window", V, "", "", CadMenu::View, &ZoomWindow},
    CadCommand{33794, "Zoom, Dynamic", T, "ZOOM D", "", CadMenu::View, &TypeKeywordRow},
    CadCommand{33682, "Previous", V, "", "", CadMenu::View, &ZoomPrevious},
    CadCommand{33198, "Enlarge working area", V, "", "", CadMenu::View, &EnlargeWorkingArea},
    CadCommand{33202, "Zoom to the raster's own resolution", V, "", "", CadMenu::None, &ZoomRasterResolution},
    CadCommand{32810, "Redraw", V, "", "", CadMenu::View, &Redraw},
    CadCommand{33683, "Synchronize multiple views", V, "", "", CadMenu::View, &SynchronizeViews},
    CadCommand{33143, "Show CAD objects", V, "", "", CadMenu::View, &ShowCadObjects},
    CadCommand{33156, "Show Grid", V, "", "", CadMenu::View, &ShowGrid},
    CadCommand{33206, "Show Raster background", V, "", "", CadMenu::View, &ShowRaster},
    CadCommand{33810, "Apply Lineweight", V, "", "", CadMenu::View, &ApplyLineweight},
    CadCommand{33818, "Show editing Cursor Tooltip", V, "", "", CadMenu::View, &ShowCursorTooltip},
    CadCommand{33819, "Render Hatches", V, "", "", CadMenu::View, &RenderHatches},
    CadCommand{33820, "Show Coordinate Origin", V, "", "", CadMenu::View, &ShowOrigin},
    CadCommand{34042, "Show current print area", V, "", "", CadMenu::View, &ShowPrintArea},
    CadCommand{34045, "Show tiling grid for current printing", V, "", "", CadMenu::View, &ShowTilingGrid},
    // Snap
    CadCommand{33757, "Enable Object snap", V, "", "", CadMenu::Snap, &ObjectSnap},
    CadCommand{33788, "End Point", V, "", "", CadMenu::Snap, &SnapEndPoint},
    CadCommand{33159, "Mid Point", V, "", "", CadMenu::Snap, &SnapMidPoint},
    CadCommand{33165, "Nearest", V, "", "", CadMenu::Snap, &SnapNearest},
    CadCommand{33758, "Node", V, "", "", CadMenu::Snap, &SnapNode},
    CadCommand{33158, "Vertex", V, "", "", CadMenu::Snap, &SnapVertex},
    CadCommand{33166, "None", V, "", "", CadMenu::Snap, &SnapNone},
    CadCommand{33210, "Grid Snap", V, "", "", CadMenu::Snap, &GridSnap},
    CadCommand{33211, "Polar Snap", V, "", "", CadMenu::Snap, &PolarSnap},
    CadCommand{33882, "Smart Polar Snap!", V, "", "", CadMenu::Snap, &SmartPolarSnap},
    CadCommand{33756, "Ortho Snap", V, "", "", CadMenu::Snap, &OrthoSnap},
    // Format
    CadCommand{33742, "Colors....", V, "", "", CadMenu::Format, &Colours},
    CadCommand{33749, "Layers....", V, "", "", CadMenu::Format, &Layers},
    CadCommand{33751, "Make Object's layer current", K, "AI_MOLC", "", CadMenu::None, &ParseKeywordRow},
    CadCommand{33208, "Set line color of background Image...", V, "", "", CadMenu::Format, &RasterLineColour},
    CadCommand{34073, "Remove background Image", V, "", "", CadMenu::Format, &RemoveRaster},
    CadCommand{34071, "Properties....", T, "PROPERTY", "", CadMenu::Format, &TypeKeywordRow},
    CadCommand{34061, "Options....", T, "OPTIONS", "", CadMenu::Format, &TypeKeywordRow},
    // Tools
    CadCommand{33894, "Distance", T, "DIST", "", CadMenu::Tools, &TypeKeywordRow},
    CadCommand{33895, "ID Point", T, "ID", "", CadMenu::Tools, &TypeKeywordRow},
    CadCommand{33896, "Area", T, "AREA", "", CadMenu::Tools, &TypeKeywordRow},
    CadCommand{33976, "Move Coordinate Origin", T, "MOVE_UCS_ORIGIN", "", CadMenu::Tools, &TypeKeywordRow},
    CadCommand{34046, "Modify current Printing layout", T, "LAYOUT", "", CadMenu::Tools, &TypeKeywordRow},
    CadCommand{34153, "File Info", V, "", "", CadMenu::Tools, &FileInfo},
    CadCommand{33155, "Export to DXF...", V, "", "", CadMenu::Tools, &ExportDxf},
    CadCommand{57606, "Print Setup...", V, "", "", CadMenu::Tools, &PrintSetup},
    CadCommand{57607, "Print", V, "", "Ctrl+P", CadMenu::Tools, &Print},
    CadCommand{57609, "Print Preview", V, "", "", CadMenu::Tools, &PrintPreview},
    CadCommand{57670, "Help index", V, "", "F1", CadMenu::Tools, &Help},
    CadCommand{32859, "Close", V, "", "", CadMenu::Tools, &Close},
    // Toolbars
    CadCommand{33693, "Show Main Toolbar", V, "", "", CadMenu::Toolbars, &ShowToolbar},
    CadCommand{33692, "Customize Main Toolbar", V, "", "", CadMenu::Toolbars, &CustomizeToolbar},
    CadCommand{33716, "Show Modify Toolbar", V, "", "", CadMenu::Toolbars, &ShowToolbar},
    CadCommand{33717, "Customize Modify Toolbar", V, "", "", CadMenu::Toolbars, &CustomizeToolbar},
    CadCommand{33728, "Show Snap Toolbar", V, "", "", CadMenu::Toolbars, &ShowToolbar},
    CadCommand{33729, "Customize Snap Toolbar", V, "", "", CadMenu::Toolbars, &CustomizeToolbar},
    CadCommand{33747, "Show Format Toolbar", V, "", "", CadMenu::Toolbars, &ShowToolbar},
    CadCommand{33748, "Customize Format Toolbar", V, "", "", CadMenu::Toolbars, &CustomizeToolbar},
};
// Checked while compiling, which is why RunTableCommand can call a row's handler without testing
// it for null. A new row that leaves its handler out stops the build here instead of failing when
// its menu item is chosen.
static_assert(rowtable::EveryRowHandled(kCommands), "a CAD command row has no handler");
// A lookup by id yields a single row, so with a repeated id one of the two commands could not be
// reached.
static_assert(rowtable::IdsUnique(kCommands), "a CAD command id has two rows");

}  // namespace

// The span views the constexpr table itself. Nothing is copied, and pointers to its rows stay
// valid for the whole run of the program.
std::span<const CadCommand> CadCommands() { return kCommands; }

// The ampersand marks the letter that opens the menu with Alt. The letters in use are E, M, V, S,
// O, T and B, all different, so a new or renamed title needs one that is still free. The titles
// are string literals: callers must not free them.
const char* CadMenuTitle(CadMenu menu) {
  switch (menu) {
    case CadMenu::Edit:
      return "&Edit";
    case CadMenu::Modify:
      return "&Modify";
    case CadMenu::View:
      return "&View";
    case CadMenu::Snap:
      return "&Snap";
    case CadMenu::Format:
      return "F&ormat";
    case CadMenu::Tools:
      return "&Tools";
    case CadMenu::Toolbars:
      return "Tool&bars";
    // Rows such as 33202 and 33751 carry None, so they have no menu title to be listed under.
    case CadMenu::None:
      return "";
  }
  // Reached only by a value outside the enumerators, such as a cast integer. The switch has no
  // default, so a compiler that warns about unhandled enumerators can point here when a menu is
  // added.
  return "";
}

// Some ids have a name in CadCommandId but no row in this table, such as kCmdEnter (33153) and
// kCmdEsc (33154). They give null, so callers must test the result.
const CadCommand* FindCadCommand(int id) { return FindCommand(kCommands, id); }

// Works on whichever table is passed, so a window with its own rows shares this lookup. The row
// belongs to that table, which must outlive the pointer.
const CadCommand* FindCommand(std::span<const CadCommand> table, int id) { return rowtable::Find(table, id); }

// The result is not null even for an unknown id, so it can go straight into a string: with the CAD
// table, 33682 gives "Previous" and 33153 gives an empty text.
const char* ButtonText(std::span<const CadCommand> table, int id) {
  const CadCommand* row = FindCommand(table, id);
  return row != nullptr ? row->text : "";
}

// For 33227 the lookup finds the Redo row and ParseKeywordRow receives that row, and with it the
// keyword "REDO". Handing the row over is what lets one handler serve several commands, as
// ShowToolbar does for four ids. The caller cannot tell from false whether the id was unknown or
// the handler declined.
bool RunTableCommand(std::span<const CadCommand> table, CommandTarget& target, int id) {
  const CadCommand* row = FindCommand(table, id);
  // The null test has to stay on the left: && then skips the handler call for an id without a row.
  return row != nullptr && row->run(target, *row);
}

}  // namespace docwindows
