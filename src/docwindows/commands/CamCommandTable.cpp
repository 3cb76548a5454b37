// The CAM view's command table (see CamCommandTable.h).
#include "docwindows/commands/CamCommandTable.h"

#include <algorithm>
#include <array>
#include <vector>

#include "docwindows/commands/CamCommandHandlers.h"
#include "docwindows/commands/CamViewCommands.h"
#include "kernel/RowTable.h"

namespace docwindows {

namespace {

// T rows carry a keyword in their fourth field and all run through TypeKeywordRow; V rows leave
// the keyword empty and name a handler of their own.
constexpr CommandKind T = CommandKind::TypedKeyword;
constexpr CommandKind V = CommandKind::View;
using namespace handlers;

// The CAD rows the CAM view has no entry for.
constexpr int kNotInCam[] = {33143, 33206, 33202, 33208, 34073, 33810, 33155, 33260, 33821,
                             33822, 33692, 33693, 33716, 33717, 33728, 33729, 33747, 33748};

// The rows of no menu here are the buttons of the CAM features toolbar: the bridge words and the
// toolpath commands (the Toolpaths menu and the tree's menu have their own entries).
constexpr std::array kCamRows{
    CadCommand{kCmdFilterSelectable, "Filter selectable objects", V, "", "", CadMenu::Edit, &FilterSelectable},
    CadCommand{kCmdShowReferenceLines, "Show editing Reference Lines", V, "", "", CadMenu::View, &ShowReferenceLines},
    CadCommand{34091, "Show starting points and direction arrows", T, "SHOW_START_POINT", "", CadMenu::View,
               &TypeKeywordRow},
    CadCommand{34092, "Move starting point", T, "MOVE_START_POINT", "", CadMenu::View, &TypeKeywordRow},
    CadCommand{34093, "Invert sense of rotation", T, "INVERT_ROT", "", CadMenu::View, &TypeKeywordRow},
    CadCommand{34094, "Show vertices", T, "SHOW_VERTICES", "", CadMenu::View, &TypeKeywordRow},
    CadCommand{34095, "Show bridges", T, "SHOW_BRIDGES", "", CadMenu::None, &TypeKeywordRow},
    CadCommand{34097, "Add bridges to regions...", T, "ADD_BRIDGES", "", CadMenu::None, &TypeKeywordRow},
    CadCommand{34098, "Add a new bridge manually", T, "ADD_BRIDGE", "", CadMenu::None, &TypeKeywordRow},
    CadCommand{34099, "Move a bridge", T, "MOVE_BRIDGE", "", CadMenu::None, &TypeKeywordRow},
    CadCommand{34100, "Delete a bridge", T, "DEL_BRIDGE", "", CadMenu::None, &TypeKeywordRow},
    CadCommand{34112, "Set bridges parameters", T, "BRIDGES_PAR", "", CadMenu::None, &TypeKeywordRow},
    CadCommand{kCamCmdNewProfiling, "New Profiling Toolpath", T, "ADD_PROFILING_TP", "", CadMenu::None,
               &TypeKeywordRow},
    CadCommand{kCamCmdModifyToolpath, "Modify selected Toolpath", T, "MOD_TP", "", CadMenu::None, &TypeKeywordRow},
    CadCommand{kCamCmdNewAlongVector, "New Machine along Vector Toolpath", T, "ADD_MACHINE_ALONG_VECTOR_TP", "",
               CadMenu::None, &TypeKeywordRow},
    CadCommand{kCamCmdMaterialSetup, "Material setup", V, "", "", CadMenu::None, &ToolpathCommand},
    CadCommand{kCamCmdToolDatabase, "Tool database", V, "", "", CadMenu::None, &ToolpathCommand},
    CadCommand{kCamCmdDeleteToolpath, "Delete selected Toolpath", V, "", "", CadMenu::None, &ToolpathCommand},
    CadCommand{kCamCmdToggleToolpath, "Toggle Enable/Disable selected Toolpath", V, "", "", CadMenu::None,
               &ToolpathCommand},
    CadCommand{kCamCmdShowNumbers, "Show Number and Id of Items in selected Toolpath", V, "", "", CadMenu::None,
               &ToolpathCommand},
    CadCommand{kCamCmdSortInnerFirst, "Inner first (Profiling and Area Clearance only)", V, "", "", CadMenu::None,
               &ToolpathCommand},
    CadCommand{kCamCmdSortRapidMoves, "Optimize Rapid moves", V, "", "", CadMenu::None, &ToolpathCommand},
    CadCommand{kCamCmdSortById, "By Id  (Importing  order)", V, "", "", CadMenu::None, &ToolpathCommand},
    CadCommand{kCamCmdNewAreaClearance, "New Area Clearance toolpath", V, "", "", CadMenu::None, &ToolpathCommand},
    CadCommand{kCamCmdShowThickness, "Show Toolpath thickness of selected Items", V, "", "", CadMenu::None,
               &ToolpathCommand},
    CadCommand{kCamCmdNewDrilling, "New Drilling Toolpath", V, "", "", CadMenu::None, &ToolpathCommand},
    CadCommand{kCamCmdExportDxf, "Export to 3D DXF file", V, "", "", CadMenu::None, &ToolpathCommand},
    CadCommand{kCamCmdShowPreDrilling, "Show Pre Drilling Toolpath", V, "", "", CadMenu::None, &ToolpathCommand},
    CadCommand{kCamCmdShowMain, "Show Main ToolPath", V, "", "", CadMenu::None, &ToolpathCommand},
    CadCommand{kCamCmdSaveMachiningCode, "Save Toolpaths in Machining code", V, "", "", CadMenu::None,
               &ToolpathCommand},
    CadCommand{kCamCmdSimulate, "Simulate Toolpaths", V, "", "", CadMenu::None, &ToolpathCommand},
    CadCommand{kCamCmdAboutBridges, "About bridges", V, "", "", CadMenu::None, &ToolpathCommand},
    CadCommand{kCmdEnglish, "English", V, "", "", CadMenu::Tools, &FrameLanguage},
    CadCommand{kCmdItalian, "Italian (Italiano)", V, "", "", CadMenu::Tools, &FrameLanguage},
    CadCommand{kCmdShowCamMainToolbar, "Show Main Toolbar", V, "", "", CadMenu::Toolbars, &ShowToolbar},
    CadCommand{kCmdCustomizeCamMainToolbar, "Customize Main Toolbar", V, "", "", CadMenu::Toolbars, &CustomizeToolbar},
    CadCommand{kCmdShowCamFormatToolbar, "Show Format Toolbar", V, "", "", CadMenu::Toolbars, &ShowToolbar},
    CadCommand{kCmdCustomizeCamFormatToolbar, "Customize Format Toolbar", V, "", "", CadMenu::Toolbars,
               &CustomizeToolbar},
    CadCommand{kCmdShowCamModifyToolbar, "Show Modify Toolbar", V, "", "", CadMenu::Toolbars, &ShowToolbar},
    CadCommand{kCmdCustomizeCamModifyToolbar, "Customize Modify Toolbar", V, "", "", CadMenu::Toolbars,
               &CustomizeToolbar},
    CadCommand{kCmdShowCamSnapToolbar, "Show Snap Toolbar", V, "", "", CadMenu::Toolbars, &ShowToolbar},
    CadCommand{kCmdCustomizeCamSnapToolbar, "Customize Snap Toolbar", V, "", "", CadMenu::Toolbars, &CustomizeToolbar},
    CadCommand{kCmdShowCamFeaturesToolbar, "Show Cam Features Toolbar", V, "", "", CadMenu::Toolbars, &ShowToolbar},
    CadCommand{kCmdCustomizeCamFeaturesToolbar, "Customize Cam Features Toolbar", V, "", "", CadMenu::Toolbars,
               &CustomizeToolbar},
};
// Both checks run at build time, so a row added without a handler or with a repeated id stops the
// build.
static_assert(rowtable::EveryRowHandled(kCamRows), "a CAM command row has no handler");
// Only the CAM rows are compared here. A new id must also be kept apart from the CAD rows that
// MakeTable merges in, because lookups go by id over the merged table.
static_assert(rowtable::IdsUnique(kCamRows), "a CAM command id has two rows");

// Each row pairs a show command, a customise command and the toolbar number they act on.
// CamFactsOf and CamOwnState use the row's position as an index into toolbarShown, so moving a row
// here means moving the entry there, and a sixth row needs a larger array.
constexpr ToolbarCommandRow kToolbarCommands[] = {
    {kCmdShowCamMainToolbar, kCmdCustomizeCamMainToolbar, 469},
    {kCmdShowCamFormatToolbar, kCmdCustomizeCamFormatToolbar, 134},
    {kCmdShowCamModifyToolbar, kCmdCustomizeCamModifyToolbar, 131},
    {kCmdShowCamSnapToolbar, kCmdCustomizeCamSnapToolbar, 130},
    {kCmdShowCamFeaturesToolbar, kCmdCustomizeCamFeaturesToolbar, 135},
};

// The CAD rows the CAM view keeps, each menu's own rows after them.
std::vector<CadCommand> MakeTable() {
  // The rows are copied, so the CAD table stays as it is and the CAM window has a list of its own.
  std::vector<CadCommand> rows;
  // The order of this list becomes the order of the menu bar, since BuildMenus creates a menu when
  // it meets that menu's first row. Rows without a menu come last and are skipped there. A CadMenu
  // value missing from this list would drop its rows from the table altogether, so a new menu has
  // to be added here too.
  for (CadMenu menu : {CadMenu::Edit, CadMenu::Modify, CadMenu::View, CadMenu::Snap, CadMenu::Format, CadMenu::Tools,
                       CadMenu::Toolbars, CadMenu::None}) {
    for (const CadCommand& c : CadCommands()) {
      // A CAD row passes if it belongs to the menu in hand and its id is not in kNotInCam. Listing
      // an id there is enough to take the command out of the menus, the toolbar bindings and the
      // id lookup, because all three work from this table.
      if (c.menu == menu && std::find(std::begin(kNotInCam), std::end(kNotInCam), c.id) == std::end(kNotInCam))
        rows.push_back(c);
    }
    // The CAM rows are added after the CAD ones, so they end up at the foot of each menu. For
    // Edit, the selection filter follows every CAD Edit row that was kept, and the first Modify
    // row comes after it. Within a menu they keep the order they have in kCamRows.
    for (const CadCommand& c : kCamRows) {
      if (c.menu == menu) rows.push_back(c);
    }
  }
  return rows;
}

}  // namespace

// The span points into a table that lives until the program ends and is not changed after it is
// built, so callers may hold on to it and to pointers to its rows.
std::span<const CadCommand> CamCommands() {
  // The table is built on the first call rather than at program start, so CadCommands() is not
  // asked for its rows during static initialisation. Later calls return the same rows without
  // building them again.
  static const std::vector<CadCommand> table = MakeTable();
  return table;
}

// The search covers the merged table, so a CAD command the CAM view keeps is found as well. An id
// from kNotInCam gives null, which CamCommandState turns into a disabled item.
const CadCommand* FindCamCommand(int id) { return FindCommand(CamCommands(), id); }

// The array is a constant of this file with static lifetime, so the span never dangles.
std::span<const ToolbarCommandRow> CamToolbarCommands() { return kToolbarCommands; }

}  // namespace docwindows
