// The CAM view's command table (see CamCommandTable.h).
#include "docwindows/cam/CamCommandTable.h"

#include <algorithm>
#include <array>
#include <vector>

namespace docwindows {

namespace {

// Builds the CAM view's command table out of the CAD table, less the ids in an exclusion list,
// plus the CAM view's own rows. The first call of CamCommands makes the table and later calls
// share it, so the spans and the row pointers from FindCamCommand stay valid while the program
// runs. Rows of kind T carry the keyword to be typed; rows of kind V leave it empty and are run by
// their id. The toolbar rows form a second table, read through CamToolbarCommands.
constexpr CommandKind T = CommandKind::TypedKeyword;
constexpr CommandKind V = CommandKind::View;

// The CAD rows the CAM view has no entry for.
constexpr int kNotInCam[] = {33143, 33206, 33202, 33208, 34073, 33810, 33155, 33260, 33821, 33822,
                             33692, 33693, 33716, 33717, 33728, 33729, 33747, 33748};

// Rows of one menu appear in the order they have here. The array's size is deduced, so a new row
// needs no count changed.
constexpr std::array kCamRows{
    CadCommand{kCmdFilterSelectable, "Filter selectable objects", V, "", "", CadMenu::Edit},
    CadCommand{kCmdShowReferenceLines, "Show editing Reference Lines", V, "", "", CadMenu::View},
    CadCommand{34091, "Show starting points and direction arrows", T, "SHOW_START_POINT", "", CadMenu::View},
    CadCommand{34092, "Move starting point", T, "MOVE_START_POINT", "", CadMenu::View},
    CadCommand{34093, "Invert sense of rotation", T, "INVERT_ROT", "", CadMenu::View},
    CadCommand{34094, "Show vertices", T, "SHOW_VERTICES", "", CadMenu::View},
    CadCommand{kCmdEnglish, "English", V, "", "", CadMenu::Tools},
    CadCommand{kCmdItalian, "Italian (Italiano)", V, "", "", CadMenu::Tools},
    CadCommand{kCmdShowCamMainToolbar, "Show Main Toolbar", V, "", "", CadMenu::Toolbars},
    CadCommand{kCmdCustomizeCamMainToolbar, "Customize Main Toolbar", V, "", "", CadMenu::Toolbars},
    CadCommand{kCmdShowCamFormatToolbar, "Show Format Toolbar", V, "", "", CadMenu::Toolbars},
    CadCommand{kCmdCustomizeCamFormatToolbar, "Customize Format Toolbar", V, "", "", CadMenu::Toolbars},
    CadCommand{kCmdShowCamModifyToolbar, "Show Modify Toolbar", V, "", "", CadMenu::Toolbars},
    CadCommand{kCmdCustomizeCamModifyToolbar, "Customize Modify Toolbar", V, "", "", CadMenu::Toolbars},
    CadCommand{kCmdShowCamSnapToolbar, "Show Snap Toolbar", V, "", "", CadMenu::Toolbars},
    CadCommand{kCmdCustomizeCamSnapToolbar, "Customize Snap Toolbar", V, "", "", CadMenu::Toolbars},
    CadCommand{kCmdShowCamFeaturesToolbar, "Show Cam Features Toolbar", V, "", "", CadMenu::Toolbars},
    CadCommand{kCmdCustomizeCamFeaturesToolbar, "Customize Cam Features Toolbar", V, "", "", CadMenu::Toolbars},
};

// Both command ids of each row also have a row in kCamRows, so a new toolbar needs entries in both
// tables.
constexpr ToolbarCommandRow kToolbarCommands[] = {
    {kCmdShowCamMainToolbar, kCmdCustomizeCamMainToolbar, 469},
    {kCmdShowCamFormatToolbar, kCmdCustomizeCamFormatToolbar, 134},
    {kCmdShowCamModifyToolbar, kCmdCustomizeCamModifyToolbar, 131},
    {kCmdShowCamSnapToolbar, kCmdCustomizeCamSnapToolbar, 130},
    {kCmdShowCamFeaturesToolbar, kCmdCustomizeCamFeaturesToolbar, 135},
};

// The CAD rows the CAM view keeps, each menu's own rows after them.
std::vector<CadCommand> MakeTable() {
  std::vector<CadCommand> rows;
  // The order of this list is the order of the menus in the table. A row whose menu is not listed
  // is left out, whichever source it comes from.
  for (CadMenu menu : {CadMenu::Edit, CadMenu::Modify, CadMenu::View, CadMenu::Snap, CadMenu::Format, CadMenu::Tools,
                       CadMenu::Toolbars}) {
    for (const CadCommand& c : CadCommands()) {
      // Exclusion goes by id alone: a CAD row with id 33143 is found in kNotInCam and skipped
      // although its menu matches.
      if (c.menu == menu && std::find(std::begin(kNotInCam), std::end(kNotInCam), c.id) == std::end(kNotInCam))
        rows.push_back(c);
    }
    for (const CadCommand& c : kCamRows) {
      if (c.menu == menu) rows.push_back(c);
    }
  }
  return rows;
}

}  // namespace

std::span<const CadCommand> CamCommands() {
  // Filled once and never changed afterwards; adding rows later could move the vector's storage
  // and leave earlier spans and pointers dangling.
  static const std::vector<CadCommand> table = MakeTable();
  return table;
}

const CadCommand* FindCamCommand(int id) {
  const auto rows = CamCommands();
  // The first match wins. CAD rows precede CAM rows within a menu, so for an id present in both
  // under the same menu the CAD row is returned.
  const auto it = std::find_if(rows.begin(), rows.end(), [id](const CadCommand& c) { return c.id == id; });
  return it != rows.end() ? &*it : nullptr;
}

std::span<const ToolbarCommandRow> CamToolbarCommands() { return kToolbarCommands; }

}  // namespace docwindows
