// The command map of the CAD view: every menu and toolbar command id with its menu text, its
// shortcut, what kind of command it is (a keyword handed to the command interpreter at once or
// typed into the command pane, or a command of the view itself) and the handler that runs it.
#pragma once
#include <span>

#include "docwindows/commands/CommandTarget.h"

namespace docwindows {

enum class CommandKind {
  Keyword,       // ParseCommand (keyword, 1)
  TypedKeyword,  // EseguiComando (keyword): echoed in the command pane like typed input
  View,          // handled by the view's command map
};

// The menu of the CAD window a command's item goes in; None: a toolbar button (or a command of a
// menu of its own) whose text names its button.
enum class CadMenu { Edit, Modify, View, Snap, Format, Tools, Toolbars, None };

// The title of a menu in the menu bar ("&Edit", ...; empty for None).
const char* CadMenuTitle(CadMenu menu);

struct CadCommand {
  int id;
  const char* text;  // menu text, and the button's tooltip and status line
  CommandKind kind;
  const char* keyword;   // Keyword and TypedKeyword
  const char* shortcut;  // QKeySequence text; empty for none
  CadMenu menu;
  CommandHandler run;  // never null: the table does not compile with a row without one
};

// The CAD view's commands, in menu order.
std::span<const CadCommand> CadCommands();
// The text a toolbar button of command id shows as its tooltip and status line (the row's text,
// empty for none).
const char* ButtonText(std::span<const CadCommand> table, int id);
// The row of an id; null for an id the CAD view does not map.
const CadCommand* FindCadCommand(int id);

// The row of id in table, null for none.
const CadCommand* FindCommand(std::span<const CadCommand> table, int id);
// Runs id's row of table on target: false for an id without a row or a command that did not run.
bool RunTableCommand(std::span<const CadCommand> table, CommandTarget& target, int id);

// The command ids the map handles by name.
enum CadCommandId : int {
  kCmdZoomIn = 32807,
  kCmdZoomOut = 32808,
  kCmdRedraw = 32810,
  kCmdZoomExtents = 32817,
  kCmdClose = 32859,
  kCmdZoomWindow = 33142,
  kCmdShowCadObjects = 33143,
  kCmdErase = 33150,
  kCmdUndo = 33152,
  kCmdEnter = 33153,
  kCmdEsc = 33154,
  kCmdExportDxf = 33155,
  kCmdShowGrid = 33156,
  kCmdSnapVertex = 33158,
  kCmdSnapMidPoint = 33159,
  kCmdSnapNearest = 33165,
  kCmdSnapNone = 33166,
  kCmdEnlargeWorkingArea = 33198,
  kCmdZoomRasterResolution = 33202,
  kCmdShowRaster = 33206,
  kCmdRasterLineColour = 33208,
  kCmdGridSnap = 33210,
  kCmdPolarSnap = 33211,
  kCmdRedo = 33227,
  kCmdCopyClip = 33233,
  kCmdPasteClip = 33234,
  kCmdCutClip = 33235,
  kCmdCopyBase = 33236,
  kCmdPasteOriginal = 33571,
  kCmdSelectWindowPolygon = 33586,
  kCmdSelectCrossingPolygon = 33811,
  kCmdPasteTextToCommandLine = 33582,
  kCmdZoomPrevious = 33682,
  kCmdSynchronizeViews = 33683,
  kCmdShowMainToolbar = 33693,
  kCmdCustomizeMainToolbar = 33692,
  kCmdShowModifyToolbar = 33716,
  kCmdCustomizeModifyToolbar = 33717,
  kCmdShowSnapToolbar = 33728,
  kCmdCustomizeSnapToolbar = 33729,
  kCmdColours = 33742,
  kCmdShowFormatToolbar = 33747,
  kCmdCustomizeFormatToolbar = 33748,
  kCmdLayers = 33749,
  kCmdMakeObjectsLayerCurrent = 33751,
  kCmdOrthoSnap = 33756,
  kCmdObjectSnap = 33757,
  kCmdSnapNode = 33758,
  kCmdSnapEndPoint = 33788,
  kCmdZoomDynamic = 33794,
  kCmdApplyLineweight = 33810,
  kCmdShowReferenceLines = 33816,
  kCmdShowCursorTooltip = 33818,
  kCmdRenderHatches = 33819,
  kCmdShowOrigin = 33820,
  kCmdSmartPolarSnap = 33882,
  kCmdShowPrintArea = 34042,
  kCmdShowTilingGrid = 34045,
  kCmdLayout = 34046,
  kCmdProperties = 34071,
  kCmdRemoveRaster = 34073,
  kCmdFileInfo = 34153,
  kCmdPrintSetup = 57606,
  kCmdPrint = 57607,
  kCmdPrintPreview = 57609,
  kCmdHelp = 57670,
};

}  // namespace docwindows
