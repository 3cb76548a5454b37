// The CAM view's toolpath and material commands (see CamViewCommands.h).
#include "docwindows/commands/CamViewCommands.h"

#include <filesystem>
#include <initializer_list>

#include <QCursor>
#include <QGuiApplication>
#include <QMenu>

#include "app/help/ContextHelp.h"
#include "app/settings/TabellaUnita.h"
#include "cam/project/CamProject.h"
#include "cam/simulation/SimulationBuilder.h"
#include "cam/simulation/SimulationJob.h"
#include "cam/simulation/SimulationLaunch.h"
#include "cam/toolpaths/ToolpathList.h"
#include "docwindows/commands/BoundActions.h"
#include "docwindows/commands/CamViewMap.h"
#include "docwindows/dialogs/NewCamProjectDialog.h"
#include "docwindows/document/DocCam.h"
#include "docwindows/frame/CamPane.h"
#include "docwindows/simulation/SimulationWindow.h"
#include "docwindows/toolpaths/SimulateToolpathsDialog.h"
#include "docwindows/toolpaths/ToolDatabaseDialog.h"
#include "docwindows/toolpaths/ToolpathExportDialogs.h"
#include "docwindows/view/ViewCam.h"
#include "docwindows/view/ViewCamTree.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCam.h"
#include "drawing/element/CadElement.h"
#include "platform/files/Folders.h"
#include "platform/files/Spawn.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "settings/files/SettingsIni.h"
#include "settings/options/OpzioniGlobali.h"

namespace docwindows {

namespace {

constexpr const char* kBridgesHelpPage = "AUG.60.141.htm";
// Where the settings file keeps the machine configuration of the last machining-code export.
constexpr const char* kExportSection = "CamExport";
constexpr const char* kLastConfigurationKey = "LastMachineConfiguration";

// Both the setter and RunMaterialDialog reach the one stored prompt through this reference. While
// it is empty it tests false, and the real dialog is shown.
CamViewCommands::MaterialPrompt& MaterialPromptSlot() {
  static CamViewCommands::MaterialPrompt prompt;  // user-interface thread only
  return prompt;
}

// Returns true when the values are to be applied. In the dialog path the caller's values are
// replaced only after OK, so Cancel leaves them as they came in; a stored prompt works on them
// directly.
bool RunMaterialDialog(cam::NewCamProjectValues& values) {
  if (MaterialPromptSlot()) return MaterialPromptSlot()(values);
  CSettingsIni ini;
  CDialNewCamProject dialog(ini, nullptr);
  // The dialog works on its own copy, which has to be filled in before exec so that it opens with
  // the drawing's present values.
  dialog.values = values;
  dialog.modifyMode = 1;
  if (dialog.exec() != QDialog::Accepted) return false;
  ini.Flush();
  values = dialog.values;
  return true;
}

// Elements not erased of the types.
int CountOfTypes(const CVessaCurves& container, std::initializer_list<int> types) {
  int count = 0;
  for (int i = 0; i < container.GetSize(); ++i) {
    const CCadElement* e = container.GetAt(i);
    // Empty slots and erased elements stay in the container but must not enable a command.
    if (e == nullptr || e->IsErased()) continue;
    // Each matching entry adds one, so a type named twice in the list would count its elements
    // twice.
    for (int t : types) count += e->GetType() == t ? 1 : 0;
  }
  return count;
}

// Lets FillToolpathMenu add a run of items from one short list of ids and texts.
struct MenuEntry {
  int command;
  const char* text;
};

}  // namespace

// The prompt given here stands in for the material dialog until another is set; an empty one
// brings the dialog back.
void CamViewCommands::SetMaterialSetupPrompt(MaterialPrompt prompt) { MaterialPromptSlot() = std::move(prompt); }

namespace {

// A second slot, apart from the material one, because this prompt receives the dialog object
// itself instead of the project values.
CamViewCommands::DialogPrompt& DialogPromptSlot() {
  static CamViewCommands::DialogPrompt prompt;  // user-interface thread only
  return prompt;
}

// A stored prompt replaces the modal run, and its true counts as OK. The caller owns the dialog in
// both cases and reads the choices from it afterwards.
bool RunDialog(QDialog& dialog) {
  if (DialogPromptSlot()) return DialogPromptSlot()(dialog);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace

void CamViewCommands::SetDialogPrompt(DialogPrompt prompt) { DialogPromptSlot() = std::move(prompt); }

// The four objects are used by every later command and are not owned here, so they must outlive
// this one.
CamViewCommands::CamViewCommands(CDocCam& document, CViewCam& view, CViewCam_Tree& tree, CamPane& pane)
    : document_(document), view_(view), tree_(tree), pane_(pane) {}

// The toolpath list draws from its drawState, so the tree's selection and the global options are
// copied there before the view repaints. Any command that changes one of them has to end here, or
// the picture keeps the old look. A drawing without a list is still repainted.
void CamViewCommands::Redraw() {
  if (CToolpathList* list = cam::ToolpathListOf(*document_.GetDisegno())) {
    cam::ToolpathDrawState& s = list->drawState;
    s.selectedToolpath = tree_.GetSelectedToolpath(0);
    // The item's toolpath is asked for only while an item is selected; -1 marks that there is
    // none.
    s.selectedItemToolpath = tree_.GetSelectedItem() >= 0 ? tree_.GetSelectedToolpath(1) : -1;
    s.selectedItem = tree_.GetSelectedItem();
    s.showMain = showMain;
    s.showPreDrilling = showPreDrilling;
    s.showWorking = g_GlobalOptions.Cam_ShowWorkingToolpath_Type;
    s.showRapids = g_GlobalOptions.Cam_ShowRapidMoves_Type;
    s.showPlunges = g_GlobalOptions.Cam_ShowPlunge_Type;
    s.applyThickness = g_GlobalOptions.Cam_ApplyThickness_Type;
    s.showPoints = g_GlobalOptions.Cam_ShowPoints_Type;
    s.dottedRapids = g_GlobalOptions.CAM_DOTTED_RAPID_MOVES != 0;
    s.showItemNumbers = g_GlobalOptions.CAM_SHOW_ELEMENTS_NUMBER != 0;
    s.working = static_cast<std::uint32_t>(g_GlobalOptions.Cam_RGBWorkingToolpath);
    s.workingSelected = static_cast<std::uint32_t>(g_GlobalOptions.Cam_RGBWorkingToolpathSel);
    s.rapids = static_cast<std::uint32_t>(g_GlobalOptions.Cam_RGBRapidMoves);
    s.rapidsSelected = static_cast<std::uint32_t>(g_GlobalOptions.Cam_RGBRapidMovesSel);
    s.plunges = static_cast<std::uint32_t>(g_GlobalOptions.Cam_RGBPlunges);
    s.plungesSelected = static_cast<std::uint32_t>(g_GlobalOptions.Cam_RGBPlungesSel);
    s.gripSizePixel = g_GlobalOptions.Cam_GripSizePixel;
  }
  view_.Ridisegna(true);
}

void CamViewCommands::ShowOutcome(const cam::ToolpathCommandOutcome& out) {
  // An outcome that did not run changed nothing, so no message appears and neither the tree nor
  // the view is touched.
  if (!out.ran) return;
  pane_.ShowMessage(out.message);
  // The tree is refilled before Redraw because Redraw reads the selection from the tree; the other
  // way round it would draw the selection from before the command.
  if (out.refillTree) tree_.FillTree(out.selectAfter);
  Redraw();
}

// True means the command was recognised, even if the user cancelled its dialog or nothing was
// selected. False comes back for an unknown id, or when the pane does not run a keyword command.
bool CamViewCommands::Run(int command) {
  switch (command) {
    case kCamCmdMaterialSetup:
      OnMaterialSetup();
      return true;
    case kCamCmdDeleteToolpath:
      OnCancellaToolpath();
      return true;
    case kCamCmdToggleToolpath:
      OnAbilitaToolpath();
      return true;
    case kCamCmdSortInnerFirst:
    case kCamCmdSortRapidMoves:
    case kCamCmdSortById:
      OnOrdinaToolpath(command);
      return true;
    case kCamCmdShowNumbers:
      // This option and the thickness one are global, so they hold for every CAM window, whereas
      // showMain and showPreDrilling belong to this object.
      g_GlobalOptions.CAM_SHOW_ELEMENTS_NUMBER = g_GlobalOptions.CAM_SHOW_ELEMENTS_NUMBER != 0 ? 0 : 1;
      Redraw();
      return true;
    case kCamCmdShowThickness:
      // Any value above 0 counts as on: 2 becomes 0, while 0 or a negative value becomes 1.
      // StateOf uses the same test for the check mark.
      g_GlobalOptions.Cam_ApplyThickness_Type = g_GlobalOptions.Cam_ApplyThickness_Type > 0 ? 0 : 1;
      Redraw();
      return true;
    case kCamCmdShowPreDrilling:
      showPreDrilling = !showPreDrilling;
      Redraw();
      return true;
    case kCamCmdShowMain:
      showMain = !showMain;
      Redraw();
      return true;
    case kCamCmdSimulate:
      OnSimulaToolpath();
      return true;
    case kCamCmdAboutBridges:
      OpenHelpPage(kBridgesHelpPage);
      return true;
    case kCamCmdNewProfiling:
    case kCamCmdModifyToolpath:
    case kCamCmdNewAlongVector:
      // Keyword commands: typed into the pane and run as its line.
      return pane_.EseguiComando(CamMenuKeyword(command)) != 0;
    case kCamCmdExportDxf:
      OnExportDxf();
      return true;
    case kCamCmdSaveMachiningCode:
      OnSaveMachiningCode();
      return true;
    case kCamCmdToolDatabase:
      OnToolDatabase();
      return true;
    case kCamCmdNewAreaClearance:
    case kCamCmdNewDrilling:
      // Their dialogs are not part of this window yet.
      pane_.ShowMessage(platform::LoadString(platform::kStrCommandNotApplicable));
      return true;
    default:
      return false;
  }
}

// Works out the state afresh from the document, the tree and the options and changes none of them.
// The document must have a drawing with a container. Commands without a case of their own keep the
// defaults of CommandState.
CommandState CamViewCommands::StateOf(int command) const {
  CommandState s;
  const CVessaCurves& c = *document_.GetDisegno()->GetContainer();
  const int selected = tree_.GetSelectedToolpath(0);
  switch (command) {
    case kCamCmdNewProfiling:
    case kCamCmdNewAreaClearance:
      // The material block is itself counted as a region, hence more than one: the block alone
      // gives 1 and disables the command, the block and one closed region give 2 and enable it.
      s.enabled = CountOfTypes(c, {kTypeRegion}) > 1;
      if (!s.enabled) s.disabledReason = platform::LoadString(platform::kStrNeedsClosedRegion);
      break;
    case kCamCmdNewAlongVector:
      // The block is in this count too, so a single line beside it is enough (2 > 1).
      s.enabled = CountOfTypes(c, {kTypeLine, kTypeArc, kTypePolyline, kTypeRegion}) > 1;
      break;
    case kCamCmdNewDrilling:
      s.enabled = CountOfTypes(c, {kTypeLine, kTypeArc, kTypePolyline, kTypePoint, kTypeRegion}) > 1;
      break;
    case kCamCmdDeleteToolpath:
    case kCamCmdModifyToolpath:
    case kCamCmdToggleToolpath:
    case kCamCmdSortRapidMoves:
    case kCamCmdSortById:
      s.enabled = selected >= 0;
      break;
    case kCamCmdSortInnerFirst: {
      const CToolpathList* list = cam::ToolpathListOf(*document_.GetDisegno());
      // With no list or no selection the pointer stays null, and the kind is looked at only when a
      // toolpath was found.
      const CToolpathParam* t = list != nullptr && selected >= 0 ? list->GetAt(selected) : nullptr;
      s.enabled = t != nullptr && (t->kind == kToolpathProfiling || t->kind == kToolpathAreaClearance);
      break;
    }
    case kCamCmdShowNumbers:
      s.checkable = true;
      s.checked = g_GlobalOptions.CAM_SHOW_ELEMENTS_NUMBER != 0;
      break;
    case kCamCmdShowThickness:
      s.checkable = true;
      s.checked = g_GlobalOptions.Cam_ApplyThickness_Type > 0;
      break;
    case kCamCmdShowPreDrilling:
      s.checkable = true;
      s.checked = showPreDrilling;
      break;
    case kCamCmdShowMain:
      s.checkable = true;
      s.checked = showMain;
      break;
    default:
      break;
  }
  return s;
}

// The states are read while the items are added and do not follow later changes, so the menu has
// to be filled anew each time it is to be shown.
void CamViewCommands::FillToolpathMenu(QMenu& menu) {
  const auto add = [this, &menu](QMenu& into, int command, const char* text) {
    QAction* a = into.addAction(QString::fromUtf8(text));
    a->setObjectName(QStringLiteral("Command%1").arg(command));
    const CommandState s = StateOf(command);
    a->setEnabled(s.enabled);
    // An enabled item passes an empty reason, so a reason is shown only on items that cannot run.
    ShowDisabledReason(*a, s.enabled ? std::string() : s.disabledReason);
    // The item is made checkable before its mark is set, since a mark shows only on a checkable
    // action.
    a->setCheckable(s.checkable);
    a->setChecked(s.checked);
    // The menu is the connection's context, so the link ends with the menu. The command is
    // captured by value because the helper's argument is gone by the time the user clicks.
    QObject::connect(a, &QAction::triggered, &menu, [this, command] { Run(command); });
  };
  for (const MenuEntry& e : {MenuEntry{kCamCmdNewProfiling, "New Profiling Toolpath"},
                             MenuEntry{kCamCmdNewAlongVector, "New Machine along Vector Toolpath"},
                             MenuEntry{kCamCmdModifyToolpath, "Modify selected Toolpath"},
                             MenuEntry{kCamCmdDeleteToolpath, "Delete selected Toolpath"},
                             MenuEntry{kCamCmdToggleToolpath, "Toggle Enable/Disable selected Toolpath"}})
    add(menu, e.command, e.text);
  menu.addSeparator();
  QMenu* sort = menu.addMenu(QStringLiteral("Sort Items in selected Toolpath...."));
  add(*sort, kCamCmdSortInnerFirst, "Inner first (Profiling and Area Clearance only)");
  add(*sort, kCamCmdSortRapidMoves, "Optimize Rapid moves");
  add(*sort, kCamCmdSortById, "By Id  (Importing  order)");
  for (const MenuEntry& e : {MenuEntry{kCamCmdShowPreDrilling, "Show Pre Drilling Toolpath"},
                             MenuEntry{kCamCmdShowMain, "Show Main ToolPath"},
                             MenuEntry{kCamCmdShowNumbers, "Show Number and Id of Items in selected Toolpath"},
                             MenuEntry{kCamCmdShowThickness, "Show Toolpath thickness of selected Items"}})
    add(menu, e.command, e.text);
  menu.addSeparator();
  add(menu, kCamCmdSaveMachiningCode, "Save Toolpaths in Machining code");
  add(menu, kCamCmdExportDxf, "Export to 3D DXF file");
  menu.addSeparator();
  add(menu, kCamCmdMaterialSetup, "Material setup");
  add(menu, kCamCmdToolDatabase, "Tool database");
}

void CamViewCommands::OnMaterialSetup() {
  CDisegnoCam& drawing = *document_.GetDisegno();
  cam::NewCamProjectValues values = cam::CurrentProjectValues(drawing);
  // Cancel ends here, before the drawing, the tolerance or the view has been changed.
  if (!RunMaterialDialog(values)) return;
  const CToolpathList* list = cam::ToolpathListOf(drawing);
  // The last argument tells whether the drawing already has toolpaths; it is false both for a
  // missing list and for an empty one.
  const cam::MaterialSetupResult r = cam::ApplyMaterialSetup(drawing, values, list != nullptr && list->GetSize() > 0);
  g_GlobalOptions.TollUnits = values.tolerance;
  if (r.moved) {
    // The flag is cleared before the zoom is asked for, and both happen only when the setup moved
    // something, so otherwise the user's view stays as it was.
    view_.State().zoomExtentsDone = 0;
    view_.OnZoomExtents();
  }
  // The warning comes after the setup has been applied and offers only OK: it informs and does not
  // ask.
  if (r.zChanged)
    platform::ShowMessage(platform::kStrMaterialZChanged, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Warning);
  Redraw();
}

void CamViewCommands::OnToolDatabase() {
  CDialToolDatabase dialog(&view_);
  dialog.selectMode = 0;  // the manager: browse, edit, import and switch databases
  // With a stored prompt DoModal is not called, so the dialog is initialised by hand before the
  // prompt sees it. The answer is not used, as nothing is picked in this mode.
  if (DialogPromptSlot()) {
    dialog.OnInitDialog();
    DialogPromptSlot()(dialog);
    return;
  }
  dialog.DoModal();
}

void CamViewCommands::OnCancellaToolpath() {
  const int index = tree_.GetSelectedToolpath(0);
  // A negative index means that no toolpath is selected, and the command then ends without a
  // message.
  if (index < 0) return;
  // The view's current toolpath is set to the selected one before the list is changed, here and in
  // OnAbilitaToolpath.
  view_.currentToolpath_ = index;
  ShowOutcome(cam::DeleteToolpath(*document_.GetDisegno(), index));
}

void CamViewCommands::OnAbilitaToolpath() {
  const int index = tree_.GetSelectedToolpath(0);
  if (index < 0) return;
  view_.currentToolpath_ = index;
  ShowOutcome(cam::ToggleToolpath(*document_.GetDisegno(), index));
}

void CamViewCommands::OnOrdinaToolpath(int command) {
  // Run passes only the three sort commands, so whatever is not one of the first two is the sort
  // by id.
  const cam::ToolpathSort sort = command == kCamCmdSortInnerFirst   ? cam::ToolpathSort::InnerFirst
                                 : command == kCamCmdSortRapidMoves ? cam::ToolpathSort::RapidMoves
                                                                    : cam::ToolpathSort::ById;
  ShowOutcome(cam::SortToolpath(*document_.GetDisegno(), tree_.GetSelectedToolpath(0), sort));
}

// Turns the tree's position in the list into the toolpath's own id, which the simulation and both
// exports take; -1 stands for no selection.
int CamViewCommands::SelectedToolpathId() const {
  const CToolpathList* list = cam::ToolpathListOf(*document_.GetDisegno());
  const int index = tree_.GetSelectedToolpath(0);
  const CToolpathParam* t = list != nullptr && index >= 0 ? list->GetAt(index) : nullptr;
  return t != nullptr ? t->id : -1;
}

// Collects the choices, builds a job from the drawing and its toolpaths, and hands it to an
// outside simulator or to the program's own window.
void CamViewCommands::OnSimulaToolpath() {
  CDisegnoCam& drawing = *document_.GetDisegno();
  const CToolpathList* list = cam::ToolpathListOf(drawing);
  CRettangolo block;
  // The first element is the material block, and its extents bound the simulation. Without it, or
  // without a toolpath list, there is nothing to simulate.
  if (list == nullptr || !drawing.GetFirstElementExtents(block)) return;
  CRettangolo visible;
  // The visible part is the overlap of block and window. For a block 100 by 50 whose left half is
  // scrolled out of view, it is 50 by 50, so the dialog gets 5000 as the whole area and 2500 as
  // the visible one.
  visible.SetIntersection(block, view_.GetAreaVisibile());
  CSettingsIni ini;
  CDialSimulateToolpaths dialog(ini, &view_);
  cam::SimulateChoices& choices = dialog.Choices();
  choices.wholeArea = block.Width() * block.Height();
  choices.visibleArea = visible.Width() * visible.Height();
  choices.visibleDiffers = cam::VisiblePartDiffers(block, visible) ? 1 : 0;
  choices.inches = drawing.GetContainer()->IsInch() ? 1 : 0;
  if (!RunDialog(dialog)) return;
  const cam::NewCamProjectValues values = cam::CurrentProjectValues(drawing);
  // Qt keeps override cursors on a stack, so this call needs exactly one restore. It comes right
  // after the job is built, before a message or window can open under the wait cursor.
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  cam::SimulationBlock material;
  material.rectangle = block;
  material.thickness = values.thickness;
  material.zOriginOnTop = values.originZ == 1;
  cam::SimulationChoice choice = choices.ToChoice(SelectedToolpathId());
  // The rectangle is handed over only if the user asked for the visible part; otherwise the choice
  // keeps what ToChoice gave it.
  if (choices.onlyVisible) choice.onlyVisible = visible;
  CSimulationJob job;
  cam::BuildSimulationJob(*drawing.GetContainer(), *list, material, choice, job);
  QGuiApplication::restoreOverrideCursor();
  // An outside simulator the user named in the settings takes the job when it is there; the
  // program's own window shows it otherwise, from the same bytes read back.
  const std::filesystem::path outside = cam::OutsideSimulator(ini);
  if (!outside.empty()) {
    // The path must be absolute and lead to a program that is found. A bare file name fails this
    // test even if it can be found, so the warning appears and the program's own window is used
    // after it.
    if (!platform::FindExecutable(outside.string()).empty() && outside.is_absolute()) {
      cam::LaunchSimulation(job, outside, platform::DataFolderPath() / "Temp");
      // Once the job has gone to the outside simulator, the program's own window is not opened as
      // well.
      return;
    }
    platform::ShowMessage(platform::FormatString(platform::kStrOutsideSimulatorMissing, {outside.string()}),
                          platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Warning);
  }
  if (!cam::JobToShow(job)) return;
  cam::SimulationJobData shown;
  // A job that cannot be read back ends here without opening a window.
  if (!cam::ReadBackJob(job, shown)) return;
  ShowSimulationWindow(std::move(shown), job.tools_, view_.window());
}

void CamViewCommands::OnSaveMachiningCode() {
  CDisegnoCam& drawing = *document_.GetDisegno();
  const CToolpathList* list = cam::ToolpathListOf(drawing);
  if (list == nullptr) return;
  CDialSaveToolpaths dialog(&view_);
  // The configuration of the last export comes back (when its file is still there).
  CSettingsIni ini;
  const std::string last = ini.GetString(kExportSection, kLastConfigurationKey, std::string());
  std::error_code ec;
  // The error_code form reports a missing or unreadable path as false instead of throwing, and the
  // dialog then opens without a preset configuration.
  if (!last.empty() && std::filesystem::is_regular_file(last, ec)) dialog.ChooseConfiguration(last);
  if (!RunDialog(dialog)) return;
  // The configuration is stored after OK but before the export runs, so it is remembered whatever
  // the export's result.
  ini.WriteString(kExportSection, kLastConfigurationKey, dialog.Choices().configurationPath);
  ini.Flush();
  const cam::NewCamProjectValues values = cam::CurrentProjectValues(drawing);
  // A Z origin of 1 is passed on as true, the same test the simulation uses for an origin on top
  // of the material.
  dialog.Choices().Run(*drawing.GetContainer(), *list, SelectedToolpathId(), values.thickness, values.originZ == 1);
}

void CamViewCommands::OnExportDxf() {
  CDisegnoCam& drawing = *document_.GetDisegno();
  const CToolpathList* list = cam::ToolpathListOf(drawing);
  if (list == nullptr) return;
  CDialExportToolpaths3dDxf dialog(&view_);
  // Cancel leaves before any output is made. Unlike the machining-code export, this one stores
  // nothing in the settings.
  if (!RunDialog(dialog)) return;
  const cam::NewCamProjectValues values = cam::CurrentProjectValues(drawing);
  dialog.Choices().Run(*drawing.GetContainer(), *list, SelectedToolpathId(), values.thickness, values.originZ == 1);
}

}  // namespace docwindows
