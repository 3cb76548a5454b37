// The CAD view's command states (see CommandStates.h).
#include "docwindows/commands/CommandStates.h"

#include "docwindows/commands/CommandTable.h"
#include "docwindows/status/SnapToggles.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCore.h"
#include "platform/strings/StringTable.h"

namespace docwindows {

namespace {

// The command's own enabling, before the rule of its row.
bool CanRun(const CadCommand& command, const CommandFacts& f) {
  // A command that is not of kind View runs by its keyword, so it is enabled only if the knows
  // callback is set and accepts that keyword; without a callback it stays disabled.
  if (command.kind != CommandKind::View) return f.knows && f.knows(command.keyword);
  switch (command.id) {
    // Zoom Window and the colour and layer managers run through the interpreter's states.
    case kCmdZoomWindow:
    case kCmdColours:
    case kCmdLayers:
      return f.interpreterInstalled;
    default:
      return true;
  }
}

// An empty result means that the command has no check mark at all, which differs from false, an
// unchecked one. The snap and grid ids are asked first, and the switch is reached only for ids
// they do not answer.
std::optional<bool> Checked(int id, const CommandFacts& f) {
  if (const auto snap = SnapCommandChecked(id, f.snaps, f.gridShown, f.drawingSnapMode)) return snap;
  switch (id) {
    case kCmdShowCadObjects:
      return f.switches.showCadObjects != 0;
    case kCmdShowRaster:
      // The switch can be on while the drawing has no raster; the mark then stays off.
      return f.switches.rasterShown != 0 && f.hasRaster;
    case kCmdSynchronizeViews:
      return f.redrawAllViews != 0;
    case kCmdShowMainToolbar:
      // The toolbarShown entries are taken by position: main, modify, snap, format. Whoever fills
      // them must keep that order.
      return f.toolbarShown[0];
    case kCmdShowModifyToolbar:
      return f.toolbarShown[1];
    case kCmdShowSnapToolbar:
      return f.toolbarShown[2];
    case kCmdShowFormatToolbar:
      return f.toolbarShown[3];
    case kCmdApplyLineweight:
      return f.switches.applyLineweight != 0;
    case kCmdShowCursorTooltip:
      return f.cursorTooltip != 0;
    case kCmdShowReferenceLines:
      return f.referenceLines != 0;
    case kCmdRenderHatches:
      return f.renderHatches != 0;
    case kCmdShowOrigin:
      return f.switches.originShown != 0;
    case kCmdShowPrintArea:
      return f.switches.printAreaShown != 0;
    case kCmdShowTilingGrid:
      return f.switches.tilingGridShown != 0;
    default:
      return std::nullopt;
  }
}

// The row's own enabling condition.
bool RowEnabled(int id, const CommandFacts& f) {
  // Ids without a case have no condition of their own and depend on CanRun alone.
  switch (id) {
    case kCmdUndo:
      return f.canUndo;
    case kCmdRedo:
      return f.canRedo;
    case kCmdZoomRasterResolution:
    case kCmdRemoveRaster:
    case kCmdRasterLineColour:
    case kCmdShowRaster:
      return f.hasRaster;
    case kCmdCopyClip:
    case kCmdCutClip:
    case kCmdCopyBase:
    case kCmdMakeObjectsLayerCurrent:
    case kCmdProperties:
      return f.selectedCount > 0;
    case kCmdPasteClip:
    case kCmdPasteOriginal:
      return f.clipboardData;
    case kCmdZoomDynamic:
      return !f.commandSuspended;
    default:
      return true;
  }
}

// An empty name selects the plain text; otherwise the name is put into the named one.
std::string UndoText(int withName, int withoutName, const std::string& name) {
  return name.empty() ? platform::LoadString(withoutName) : platform::FormatString(withName, {name});
}

}  // namespace

// Copies the values, so the facts do not follow later changes of the view. The cursor tooltip and
// reference line switches come from the global options and are therefore the same for every view.
void FillViewFacts(CommandFacts& f, const CViewBase& view) {
  f.switches = view.switches_;
  f.gridShown = view.State().gridShown;
  f.snaps = view.activeSnaps_;
  f.renderHatches = view.screenDc_.m_bRiempimenti;
  f.cursorTooltip = g_GlobalOptions.VisualizzaTooltipSuCursore;
  f.referenceLines = g_GlobalOptions.VisualizzaLineediRiferimento;
}

// Fills only what the drawing knows: hasRaster and clipboardData are left to the caller. Without a
// container selectedCount keeps the value it had, so the facts should start out fresh.
void FillDrawingFacts(CommandFacts& f, CDisegnoCore& d) {
  f.drawingSnapMode = d.snapMode;
  f.redrawAllViews = d.redrawAllViews;
  CPilaUndo& undo = d.GetUndoStack();
  f.canUndo = undo.CanUndo();
  f.canRedo = undo.CanRedo();
  f.undoName = undo.GetUndoName();
  f.redoName = undo.GetRedoName();
  if (d.GetContainer() != nullptr) f.selectedCount = d.GetContainer()->CountSelected();
}

// An id without a row gives a disabled state with no check mark and no text.
CommandUi CadCommandState(int id, const CommandFacts& facts) {
  const CadCommand* command = FindCadCommand(id);
  if (command == nullptr) return CommandUi{false, std::nullopt, std::nullopt, std::nullopt};
  return CommandStateOfRow(*command, facts);
}

// Both conditions must hold: with selectedCount 0, kCmdCopyClip is disabled even if its keyword is
// known. The check mark is worked out apart from that, so a disabled command can still show as
// checked. Only undo and redo get a text; for the others it stays unset.
CommandUi CommandStateOfRow(const CadCommand& command, const CommandFacts& facts) {
  CommandUi ui;
  const int id = command.id;
  ui.enabled = CanRun(command, facts) && RowEnabled(id, facts);
  ui.checked = Checked(id, facts);
  if (id == kCmdUndo) ui.text = UndoText(platform::kStrUndoNamed, platform::kStrUndoPlain, facts.undoName);
  if (id == kCmdRedo) ui.text = UndoText(platform::kStrRedoNamed, platform::kStrRedoPlain, facts.redoName);
  return ui;
}

}  // namespace docwindows
