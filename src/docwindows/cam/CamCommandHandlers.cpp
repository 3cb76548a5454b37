// The CAM window's command handlers (see CamCommandHandlers.h).
#include "docwindows/cam/CamCommandHandlers.h"


#include <QAction>
#include <QDialog>

#include "app/frame/AppWindow.h"
#include "docwindows/cam/CamCommandStates.h"
#include "docwindows/cam/CamCommandTable.h"
#include "docwindows/cam/CamPane.h"
#include "docwindows/cam/CamViewCommands.h"
#include "docwindows/cam/CamViewMap.h"
#include "docwindows/cam/ChildFrameCam.h"
#include "docwindows/cam/DocCam.h"
#include "docwindows/cam/StatusDialogBarCam.h"
#include "docwindows/commands/SharedViewCommands.h"
#include "docwindows/dialogs/FileInfoDialog.h"
#include "docwindows/dialogs/SelectionFilterDialog.h"
#include "docwindows/document/DocumentGlobals.h"
#include "docwindows/view/ViewCam.h"
#include "drawing/document/DisegnoCam.h"

namespace docwindows {

namespace {

// The running-command codes whose help page is not named after the command.
constexpr int kArcCommandCode = 12;
constexpr int kCircleCommandCode = 16;

// The language items are the main frame's: its own action runs.
bool RunFrameCommand(int id) {
  QWidget* frame = app::AppMainWindow();
  QAction* action = frame != nullptr ? frame->findChild<QAction*>(QStringLiteral("command%1").arg(id)) : nullptr;
  if (action == nullptr || !action->isEnabled()) return false;
  action->trigger();
  return true;
}

void FileInfo(CChildFrameCam& frame) {
  CDialFileInfoCam dialog(frame.GetView());
  dialog.m_strFileName = frame.GetDocument().GetPathName();
  dialog.SetDisegno(frame.GetDocument().GetDisegno());
  dialog.exec();
}

// The selection filter dialog over the view's saved filter; OK puts the chosen one in force.
void FilterSelectable(CamPane& pane, CViewCam& view) {
  SetCursorDrawingAllowed(0);
  CDialFiltroSelezione dialog(pane.SelectionFilter(), &view);
  if (dialog.exec() == QDialog::Accepted) pane.SetSelectionFilter(dialog.m_nMask);
  SetCursorDrawingAllowed(1);
  view.Ridisegna(false);
}

void Help(CViewCam& view) {
  const int code = view.State().runningCommand;
  const std::string topic = code == kArcCommandCode      ? "ARC"
                            : code == kCircleCommandCode ? "CIRCLE"
                                                         : view.m_strCurrentCommand;
  OpenCommandHelp(view, topic);
}

// The view's own commands that are not shared with the CAD view's map.
bool RunCamViewOnly(CChildFrameCam& frame, CamPane& pane, int id) {
  CViewCam& view = *frame.GetView();
  switch (id) {
    case kCmdPrint: view.OnFilePrint(); return true;
    case kCmdPrintPreview: view.OnFilePrintPreview(); return true;
    case kCmdColours: return pane.ParseCommand("COLOR", true) != 0;
    case kCmdLayers: return pane.ParseCommand("LAYER", true) != 0;
    case kCmdFileInfo: FileInfo(frame); return true;
    case kCmdFilterSelectable: FilterSelectable(pane, view); return true;
    case kCmdHelp: Help(view); return true;
    case kCmdRenderHatches:
      view.m_dcVideo.m_bRiempimenti = view.m_dcVideo.m_bRiempimenti != 0 ? 0 : 1;
      if (auto* strip = dynamic_cast<CStatusDialogBarCam*>(view.m_pStatusDialogBar.data())) strip->AggiornaPulsanti();
      view.Ridisegna(false);
      return true;
    case kCmdItalian: return RunFrameCommand(id);
    default: return RunToolbarCommand(id, CamToolbarCommands());
  }
}

}  // namespace

bool RunCamCommand(CChildFrameCam& frame, int id) {
  CViewCam* view = frame.GetView();
  CamPane* pane = frame.GetPane();
  if (view == nullptr || pane == nullptr) return false;
  if (IsToolpathCommand(id)) return frame.Commands()->Run(id);
  const CadCommand* row = FindCamCommand(id);
  if (row != nullptr && row->kind != CommandKind::View) {
    if (!pane->Knows(row->keyword)) return false;
    return (row->kind == CommandKind::TypedKeyword ? pane->EseguiComando(row->keyword) : pane->ParseCommand(row->keyword, true)) != 0;
  }
  // The CAM view's map first: its grid and snap switches refresh the CAM strip.
  if (RunCamViewCommand(*view, pane, id)) return true;
  const auto prompt = [pane](const std::string& text) { pane->ShowPrompt(text); };
  return RunSharedViewCommand(*view, id, prompt) || RunCamViewOnly(frame, *pane, id);
}

}  // namespace docwindows
