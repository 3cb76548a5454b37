// The CAM view's command states (see CamCommandStates.h).
#include "docwindows/commands/CamCommandStates.h"

#include <algorithm>
#include <iterator>

#include <QToolBar>

#include "app/frame/MainFrame.h"
#include "app/shell/AppGlobals.h"
#include "docwindows/commands/CamCommandTable.h"
#include "docwindows/commands/CamViewMap.h"
#include "docwindows/commands/KeywordInterpreter.h"
#include "docwindows/frame/ChildFrameCam.h"
#include "docwindows/view/ViewCam.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCam.h"

namespace docwindows {

namespace {

// An id listed here takes its state from CamViewCommands::StateOf and skips the table row's rule,
// so a new toolpath command belongs in this list as well as in the table.
constexpr int kToolpathCommands[] = {
    kCamCmdMaterialSetup,  kCamCmdToolDatabase,      kCamCmdNewProfiling,     kCamCmdDeleteToolpath,
    kCamCmdModifyToolpath, kCamCmdToggleToolpath,    kCamCmdShowNumbers,      kCamCmdSortInnerFirst,
    kCamCmdSortRapidMoves, kCamCmdSortById,          kCamCmdNewAreaClearance, kCamCmdShowThickness,
    kCamCmdNewAlongVector, kCamCmdNewDrilling,       kCamCmdExportDxf,        kCamCmdShowPreDrilling,
    kCamCmdShowMain,       kCamCmdSaveMachiningCode, kCamCmdSimulate,         kCamCmdAboutBridges,
};

// The bridge words' rows: enabled as their word, the two that add bridges only with regions to
// bridge (more than the material block).
constexpr int kAddBridges = 34097;
constexpr int kAddBridge = 34098;

// Leaves the check mark and the reason unset unless the toolpath state really has them, so a plain
// command does not turn into a checkable item.
CommandUi FromToolpathState(const CommandState& s) {
  CommandUi ui;
  ui.enabled = s.enabled;
  if (s.checkable) ui.checked = s.checked;
  if (!s.disabledReason.empty()) ui.disabledReason = s.disabledReason;
  return ui;
}

// The CAM-only rows of the map: the language, the CAM toolbars and the display words.
bool CamOwnState(int id, const CamCommandFacts& f, CommandUi& ui) {
  // The row index also indexes toolbarShown: the Modify toolbar is row 2 and reads
  // toolbarShown[2]. The rows and that array must keep the same order and length.
  const auto toolbars = CamToolbarCommands();
  for (std::size_t i = 0; i < toolbars.size(); ++i) {
    if (id == toolbars[i].show) {
      ui.checked = f.toolbarShown[i];
      return true;
    }
  }
  switch (id) {
    // The program runs in English only: English is checked and has nothing to switch to.
    case kCmdEnglish:
      ui.enabled = f.languageCode != kLanguageEnglish;
      ui.checked = f.languageCode == kLanguageEnglish;
      return true;
    case kCmdItalian:
      ui.checked = f.languageCode == 0;
      return true;
    // Returning false keeps the check mark set here and lets CamCommandState carry on with its
    // later rules; true would end the work on this id.
    case 34091:
      ui.checked = f.display.startPoints;
      return false;
    case 34094:
      ui.checked = f.display.vertices;
      return false;
    case kCmdFilterSelectable:
      ui.enabled = f.common.interpreterInstalled;
      return true;
    default:
      return false;
  }
}

}  // namespace

bool IsToolpathCommand(int id) {
  return std::find(std::begin(kToolpathCommands), std::end(kToolpathCommands), id) != std::end(kToolpathCommands);
}

// The frame must have a view; UpdateCommands checks that before it calls. The stored functions
// keep plain pointers to the pane and the toolpath commands, so the facts are for use at once and
// not for keeping.
CamCommandFacts CamFactsOf(CChildFrameCam& frame, const CMainFrame& mainFrame) {
  CamCommandFacts f;
  CommandFacts& c = f.common;
  CViewCam& view = *frame.GetView();
  FillViewFacts(c, view);
  if (CDisegnoCam* d = view.GetDisegno()) FillDrawingFacts(c, *d);
  // This must follow FillDrawingFacts so that the view's value is the one that stays.
  c.drawingSnapMode = view.snapMode_;  // the CAM view keeps its SNAP mode itself
  CamPane* pane = frame.GetPane();
  c.interpreterInstalled = pane != nullptr;
  c.knows = [pane](const std::string& keyword) { return pane != nullptr && pane->Knows(keyword); };
  const KeywordInterpreter* interpreter = GetKeywordInterpreter();
  c.clipboardData = c.interpreterInstalled && interpreter != nullptr && interpreter->ClipboardHoldsDrawing();
  const auto toolbars = CamToolbarCommands();
  for (std::size_t i = 0; i < toolbars.size(); ++i) {
    const QToolBar* bar = mainFrame.Toolbar(toolbars[i].toolbar);
    f.toolbarShown[i] = bar != nullptr && bar->isVisible();
  }
  f.languageCode = kLanguageEnglish;
  if (pane != nullptr) f.display = pane->Display();
  CamViewCommands* commands = frame.Commands();
  f.toolpathState = [commands](int id) { return commands->StateOf(id); };
  return f;
}

// The first rule that fits decides: toolpath commands, then unmapped ids, then the row's shared
// state refined by the CAM rules. Facts without a toolpathState function send toolpath ids on to
// their table row.
CommandUi CamCommandState(int id, const CamCommandFacts& facts) {
  if (IsToolpathCommand(id) && facts.toolpathState) return FromToolpathState(facts.toolpathState(id));
  const CadCommand* row = FindCamCommand(id);
  if (row == nullptr) return CommandUi{false, std::nullopt, std::nullopt, std::nullopt};
  CommandUi ui = CommandStateOfRow(*row, facts.common);
  if (CamOwnState(id, facts, ui)) return ui;
  if (id == 34095) ui.checked = facts.display.bridges;
  if ((id == kAddBridges || id == kAddBridge) && facts.toolpathState) {
    // The profiling command's state is borrowed because it already counts regions. With only the
    // material block the count is 1, so both bridge words are disabled and show the same reason as
    // New Profiling.
    const CommandState regions = facts.toolpathState(kCamCmdNewProfiling);
    ui.enabled = ui.enabled && regions.enabled;
    if (!regions.enabled) ui.disabledReason = regions.disabledReason;
  }
  return ui;
}

}  // namespace docwindows
