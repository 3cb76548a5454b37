// The command states of the CAD view without a window: for a command id, whether its menu item
// and toolbar button are enabled, checked and what text they show, from the facts of the active
// view. A command that cannot run yet (its keyword unknown to the interpreter, a dialog or printing
// not in this program) is disabled: no item is enabled that does nothing.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "docwindows/view/ViewBase.h"
#include "settings/options/OpzioniGlobali.h"

class CDisegnoCore;

namespace docwindows {

// What the states read of the active view, its drawing and the program.
struct CommandFacts {
  ViewSwitches switches;
  int gridShown = 0;
  CSnapAttivi snaps;
  int drawingSnapMode = 0;
  int redrawAllViews = 0;
  bool hasRaster = false;  // the drawing has a raster background file
  bool canUndo = false;
  bool canRedo = false;
  std::string undoName;
  std::string redoName;
  int selectedCount = 0;
  bool clipboardData = false;     // the drawing's clipboard data is available
  bool commandSuspended = false;  // a transparent command suspended the running one
  int renderHatches = 1;
  int cursorTooltip = 1;   // "VisualizzaTooltipSuCursore"
  int referenceLines = 1;  // "VisualizzaLineediRiferimento"
  // Show toolbars: stored as shown and visible (278, 294, 295, 325 in this order).
  bool toolbarShown[4] = {false, false, false, false};
  // Whether the command interpreter runs keyword (none installed: no keyword runs).
  std::function<bool(const std::string& keyword)> knows;
  bool interpreterInstalled = false;
};

struct CommandUi {
  bool enabled = true;
  std::optional<bool> checked;      // none: not a check item
  std::optional<std::string> text;  // none: the item keeps its text
  // Shown as the item's tooltip and status tip while it is disabled: why it cannot run now.
  std::optional<std::string> disabledReason;
};

struct CadCommand;

// The facts of either view: its display switches, grid, snaps and hatch rendering, with the
// program's cursor tooltip and reference lines switches.
void FillViewFacts(CommandFacts& facts, const CViewBase& view);
// The facts of the drawing: its undo and redo steps, its selection and its views' switch.
void FillDrawingFacts(CommandFacts& facts, CDisegnoCore& drawing);

// The state of command id for the facts (an id outside the map: disabled).
CommandUi CadCommandState(int id, const CommandFacts& facts);
// The state of a row of either view's table for the facts.
CommandUi CommandStateOfRow(const CadCommand& command, const CommandFacts& facts);

}  // namespace docwindows
