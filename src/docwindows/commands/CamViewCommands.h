// The CAM view's toolpath and material commands of the Toolpaths menu and the tree's context
// menu: material setup, the tool database, delete, enable and sort the toolpath selected in the
// tree, the display switches, the bridges help page and the simulation; their enabled and checked
// states; and the draw state the view paints the toolpaths with.
#pragma once
#include <functional>
#include <string>

#include "cam/project/NewCamProjectValues.h"
#include "cam/sorting/ToolpathCommands.h"

class CDocCam;
class CViewCam;
class CViewCam_Tree;
class QDialog;
class QMenu;

namespace docwindows {

class CamPane;

// The command ids of the menus.
enum CamCommand : int {
  kCamCmdMaterialSetup = 34113,
  kCamCmdToolDatabase = 34114,
  kCamCmdNewProfiling = 34115,
  kCamCmdDeleteToolpath = 34121,
  kCamCmdModifyToolpath = 34122,
  kCamCmdToggleToolpath = 34123,
  kCamCmdShowNumbers = 34131,
  kCamCmdSortInnerFirst = 34132,
  kCamCmdSortRapidMoves = 34133,
  kCamCmdSortById = 34134,
  kCamCmdNewAreaClearance = 34135,
  kCamCmdShowThickness = 34137,
  kCamCmdNewAlongVector = 34139,
  kCamCmdNewDrilling = 34141,
  kCamCmdExportDxf = 34143,
  kCamCmdShowPreDrilling = 34145,
  kCamCmdShowMain = 34146,
  kCamCmdSaveMachiningCode = 34149,
  kCamCmdSimulate = 34151,
  kCamCmdAboutBridges = 34096,
};

struct CommandState {
  bool enabled = true;
  bool checked = false;
  bool checkable = false;
  std::string disabledReason;  // why it is disabled, when it says
};

class CamViewCommands {
 public:
  CamViewCommands(CDocCam& document, CViewCam& view, CViewCam_Tree& tree, CamPane& pane);

  // Runs a command of the two menus; false for an id it does not know.
  bool Run(int command);
  CommandState StateOf(int command) const;
  // Menu 471 with its states; each entry runs its command here.
  void FillToolpathMenu(QMenu& menu);

  // The tree's selection and the display options into the toolpath list's draw state, then a
  // redraw of the view.
  void Redraw();

  void OnMaterialSetup();
  // The Tool database dialog as the database manager.
  void OnToolDatabase();
  void OnCancellaToolpath();
  void OnAbilitaToolpath();
  void OnOrdinaToolpath(int command);
  // Simulate Toolpaths: the dialog, the job of the chosen toolpaths and its hand-off.
  void OnSimulaToolpath();
  // The toolpath export dialogs and the files they choose.
  void OnSaveMachiningCode();
  void OnExportDxf();

  // The view's two render switches.
  bool showPreDrilling = true;
  bool showMain = true;

  // The Material setup dialog in modify mode over the project's values: true on OK, with the
  // confirmed values in place. The program's dialog unless a test sets another.
  using MaterialPrompt = std::function<bool(cam::NewCamProjectValues& values)>;
  static void SetMaterialSetupPrompt(MaterialPrompt prompt);
  // The tool database, simulation and export dialogs run modally: true on OK. A test may set
  // another runner.
  using DialogPrompt = std::function<bool(QDialog& dialog)>;
  static void SetDialogPrompt(DialogPrompt prompt);

 private:
  void ShowOutcome(const cam::ToolpathCommandOutcome& out);
  // The id of the toolpath selected in the tree; -1 for none.
  int SelectedToolpathId() const;

  CDocCam& document_;
  CViewCam& view_;
  CViewCam_Tree& tree_;
  CamPane& pane_;
};

}  // namespace docwindows
