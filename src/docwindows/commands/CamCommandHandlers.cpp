// The CAM window's command handlers (see CamCommandHandlers.h).
#include "docwindows/commands/CamCommandHandlers.h"

#include <QAction>
#include <QDialog>

#include "app/frame/AppWindow.h"
#include "docwindows/commands/CamCommandTable.h"
#include "docwindows/commands/CamViewCommands.h"
#include "docwindows/commands/SharedViewCommands.h"
#include "docwindows/dialogs/FileInfoDialog.h"
#include "docwindows/dialogs/SelectionFilterDialog.h"
#include "docwindows/document/DocCam.h"
#include "docwindows/document/DocumentGlobals.h"
#include "docwindows/frame/CamPane.h"
#include "docwindows/frame/ChildFrameCam.h"
#include "docwindows/status/StatusDialogBarCam.h"
#include "docwindows/view/ViewCam.h"
#include "drawing/document/DisegnoCam.h"

namespace docwindows {

namespace {

// The running-command codes whose help page is not named after the command.
constexpr int kArcCommandCode = 12;
// Only these two codes get a fixed page name in HelpTopic; every other running command is answered
// with the view's own current command name.
constexpr int kCircleCommandCode = 16;

// The frame that holds the view (up through its splitters); null for a view outside one.
CChildFrameCam* FrameOf(CViewCam& view) {
  // Splitters can be nested, so each ancestor is tried in turn and the nearest frame wins; the
  // loop ends at a widget that has no parent.
  for (QWidget* w = view.parentWidget(); w != nullptr; w = w->parentWidget()) {
    if (auto* frame = dynamic_cast<CChildFrameCam*>(w)) return frame;
  }
  return nullptr;
}

// The CAM window as the command tables reach it.
class CamCommandTarget final : public CommandTarget {
 public:
  CamCommandTarget(CViewCam& view, CamPane* pane, CChildFrameCam* frame) : view_(view), pane_(pane), frame_(frame) {}

  CViewBase& View() override { return view_; }
  CViewCam& Cam() { return view_; }
  CamPane* Pane() { return pane_; }
  CChildFrameCam* Frame() { return frame_; }

  // Without a pane there is no command line: no keyword counts as known, and the parse and type
  // calls below report false instead of reaching through null.
  bool Knows(const std::string& keyword) const override { return pane_ != nullptr && pane_->Knows(keyword); }
  bool ParseKeyword(const std::string& keyword) override {
    return pane_ != nullptr && pane_->ParseCommand(keyword, true) != 0;
  }
  bool TypeKeyword(const std::string& keyword) override {
    return pane_ != nullptr && pane_->EseguiComando(keyword) != 0;
  }
  void ShowPrompt(const std::string& text) override {
    if (pane_ != nullptr) pane_->ShowPrompt(text);
  }
  void RefreshStatusStrip() override {
    // The cast gives null both for a view without a status bar and for a bar of another type; in
    // either case nothing is refreshed.
    if (auto* strip = dynamic_cast<CStatusDialogBarCam*>(view_.statusDialogBar_.data())) strip->AggiornaPulsanti();
  }
  // Hands out the view's own field by reference, so a handler that assigns to it changes the mode
  // that CamFactsOf later reports.
  int& SnapMode() override { return view_.snapMode_; }
  void Redraw() override { view_.Ridisegna(true); }
  void Print(bool preview) override {
    if (preview) {
      view_.OnFilePrintPreview();
    } else {
      view_.OnFilePrint();
    }
  }
  void FileInfo() override {
    CDialFileInfoCam dialog(&view_);
    ShowFileInfo(dialog, view_);
  }
  std::string HelpTopic() const override {
    const int code = view_.State().runningCommand;
    return code == kArcCommandCode ? "ARC" : code == kCircleCommandCode ? "CIRCLE" : view_.currentCommand_;
  }
  std::span<const ToolbarCommandRow> Toolbars() const override { return CamToolbarCommands(); }

 private:
  CViewCam& view_;
  CamPane* pane_;
  CChildFrameCam* frame_;
};

}  // namespace

bool RunCamCommand(CChildFrameCam& frame, int id) {
  // This overload insists on both a view and a pane, while the one below also runs without a pane.
  if (frame.GetView() == nullptr || frame.GetPane() == nullptr) return false;
  CamCommandTarget target(*frame.GetView(), frame.GetPane(), &frame);
  return RunTableCommand(CamCommands(), target, id);
}

bool RunCamCommand(CViewCam& view, CamPane* pane, int id) {
  // A view outside a frame gives a null frame here; drawing commands still run, but
  // ToolpathCommand then returns false.
  CamCommandTarget target(view, pane, FrameOf(view));
  return RunTableCommand(CamCommands(), target, id);
}

namespace handlers {

bool FilterSelectable(CommandTarget& target, const CadCommand&) {
  // The shared handler signature only carries the base target, so the cast recovers the CAM parts
  // and refuses a target of another kind.
  auto* cam = dynamic_cast<CamCommandTarget*>(&target);
  if (cam == nullptr || cam->Pane() == nullptr) return false;
  CamPane& pane = *cam->Pane();
  // Drawing of the cursor is switched off while the modal dialog is open; the matching call with 1
  // must be reached on OK and on Cancel alike.
  SetCursorDrawingAllowed(0);
  CDialFiltroSelezione dialog(pane.SelectionFilter(), &cam->Cam());
  if (dialog.exec() == QDialog::Accepted) pane.SetSelectionFilter(dialog.mask_);
  SetCursorDrawingAllowed(1);
  cam->Cam().Ridisegna(false);
  return true;
}

bool FrameLanguage(CommandTarget&, const CadCommand& row) {
  QWidget* frame = app::AppMainWindow();
  // The main frame's action is found by object name, for example "command32889" for kCmdEnglish.
  // The lower-case c matters: the CAM menus name their actions "Command%1", and Qt compares names
  // by case, so the CAM item itself is not picked.
  QAction* action = frame != nullptr ? frame->findChild<QAction*>(QStringLiteral("command%1").arg(row.id)) : nullptr;
  if (action == nullptr || !action->isEnabled()) return false;
  action->trigger();
  return true;
}

bool ToolpathCommand(CommandTarget& target, const CadCommand& row) {
  auto* cam = dynamic_cast<CamCommandTarget*>(&target);
  CChildFrameCam* frame = cam != nullptr ? cam->Frame() : nullptr;
  // The row's id goes unchanged to CamViewCommands::Run, whose result is the answer.
  return frame != nullptr && frame->Commands() != nullptr && frame->Commands()->Run(row.id);
}

}  // namespace handlers

}  // namespace docwindows
