// The CAM view's command line and its host over the CAM view (see CamCommandLine.h).
#include "commandviews/views/CamCommandLine.h"

#include <optional>

#include <QCursor>
#include <QGuiApplication>

#include "app/errors/CrashReport.h"
#include "app/errors/TraceLog.h"
#include "cam/sorting/ToolpathCommands.h"
#include "cam/toolpaths/ToolpathGeneration.h"
#include "cam/toolpaths/ToolpathList.h"
#include "commands/bridges/BridgeInput.h"
#include "commands/camclicks/DrawingBridges.h"
#include "commands/keywords/KeywordDispatcher.h"
#include "commands/selection/ViewSelection.h"
#include "commands/states/ValueReaders.h"
#include "commandviews/views/CadViewHost.h"
#include "commandviews/views/CamViewSeam.h"
#include "commandviews/views/DrawingViewMouse.h"
#include "commandviews/views/HostContainer.h"
#include "commandviews/views/ViewContextMenu.h"
#include "commandviews/views/ViewDialogCommands.h"
#include "commandviews/views/ViewHostBase.h"
#include "docwindows/status/StatusDialogBarCam.h"
#include "docwindows/toolpaths/BridgeDialogs.h"
#include "docwindows/view/ViewCam.h"
#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCam.h"
#include "drawing/element/CadElement.h"
#include "drawing/undo/UndoDisegno.h"
#include "editing/picking/ContainerPicking.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"

namespace commands {
namespace {

// The command core's world as a CAM view gives it: the drawing's selection and undo list, the
// view's zoom and redraws, the reports.
class CamViewHost : public ViewHostBase {
 public:
  // beforeRedraw hands the session's display switches to the drawing before each redraw; mouse
  // finds the view's mouse, which typed points and the end of commands reach.
  CamViewHost(CViewCam& view, std::function<void(const std::string&)> showMessage, std::function<void()> beforeRedraw,
              std::function<DrawingViewMouse*()> mouse)
      : ViewHostBase(view, std::move(showMessage), std::move(mouse)),
        view_(view),
        beforeRedraw_(std::move(beforeRedraw)),
        camCommands_(view) {}

  void RefreshCombosFromSelection() override { view_.RefillCombos(); }
  // The toolbar's layer and colour combos filled again from the drawing's tables.
  void RefillLayerCombo() override { view_.RefillCombos(); }
  // The material block (the first element) is never part of a selection made at once: an edit of
  // "everything" would otherwise always be refused for it.
  void SelectAll() override {
    ViewHostBase::SelectAll();
    if (Container()) selection::EscludiBloccoMateriale(*Container());
  }
  void InvertSelection() override {
    ViewHostBase::InvertSelection();
    if (Container()) selection::EscludiBloccoMateriale(*Container());
  }
  void Redraw(bool force) override {
    beforeRedraw_();
    view_.Ridisegna(force);
  }
  void RedrawAtOnce() override { Redraw(true); }
  // The CAM view draws no lineweights: the switch is the CAD view's alone.
  void ToggleApplyLineweight() override { ShowMessage(platform::LoadString(platform::kStrCommandNotApplicable)); }
  // The material block (the first element) never takes part in a selection of the CAM view.
  void SelectLastChanged() override {
    ViewHostBase::SelectLastChanged();
    if (Container()) selection::EscludiBloccoMateriale(*Container());
  }
  // The status strip's buttons show the snap switches as they stand now.
  void RefreshStatusBar() override {
    if (auto* strip = dynamic_cast<CStatusDialogBarCam*>(view_.statusDialogBar_.data())) strip->AggiornaPulsanti();
  }
  void ClearTemporaryElements() override {
    if (DrawingViewMouse* mouse = Mouse()) mouse->ClearTemporaryElements();
  }
  // The mouse's dragged copies, which the view draws (the editing commands' previews).
  CVessaCurves* DraggedCopies() override {
    DrawingViewMouse* mouse = Mouse();
    return mouse != nullptr ? &mouse->Drag().dragCopies : nullptr;
  }
  void SelectByPolygon(const std::vector<CPunto2D>& polygon, int windowPolygon) override {
    hosts::SelectByPolygon(Container(), ViewKind::Cam, Mouse(), polygon, windowPolygon);
  }
  // The drawing's bridges, with the bridge parameters dialog over the view.
  BridgeSeam* Bridges() override {
    if (!CamDrawing()) return nullptr;
    const bool inch = Container()->IsInch();
    bridges_.emplace(*CamDrawing(), inch, [this, inch](cam::BridgeParameterValues& values) {
      CDialBridgesParameters dialog(&view_);
      dialog.values = values;
      if (dialog.DoModal(inch) != QDialog::Accepted) return false;
      values = dialog.values;
      return true;
    });
    return &*bridges_;
  }
  // The tree's refill and the dialog words run through runAction; any other word cannot be
  // applied here.
  void RunAction(const std::string& keyword) override {
    if (keyword == "FILL_TREE") {
      camCommands_.FillTree(-1);
      return;
    }
    if (runAction && runAction(keyword)) return;
    ShowMessage(platform::LoadString(platform::kStrCommandNotApplicable));
  }
  // Runs a keyword's action of another part of the program; false: none.
  std::function<bool(const std::string&)> runAction;
  camcommands::CamCommandSeam* CamCommands() override { return &camCommands_; }

 private:
  CDisegnoCam* CamDrawing() const { return view_.GetDisegno(); }

  CViewCam& view_;
  std::function<void()> beforeRedraw_;
  std::optional<camclicks::DrawingBridges> bridges_;
  CamViewSeam camCommands_;
};

}  // namespace

CamCommandLine::CamCommandLine(CViewCam& view, QWidget* parent)
    : view_(view),
      host_(std::make_unique<CamViewHost>(
          view, [this](const std::string& text) { pane_.ShowPrompt(text, false); },
          [this] {
            CatchUpWithChanges();
            PublishMarkers();
          },
          [this] { return mouse_.get(); })),
      session_(std::make_unique<CommandSession>(ViewKind::Cam, pane_, *host_)),
      interpreter_(std::make_unique<CommandInterpreter>(*session_, nullptr)),
      widget_(new CommandPaneWidget(pane_, parent)) {
  widget_->setObjectName(QStringLiteral("CamCommandPane"));
  widget_->ApplicaStile(PaneStyleFromOptions(true));
  widget_->onEnter = [this] { Run([this] { interpreter_->EseguiRigaComando(); }); };
  widget_->onEsc = [this] { Run([this] { interpreter_->OnEsc(); }); };
  mouse_ =
      std::make_unique<DrawingViewMouse>(view, *session_,
                                         ViewMouseHooks{[this] { widget_->onEnter(); }, [this] { widget_->Refresh(); },
                                                        [this] { EseguiComando("PROPERTY"); }});
  mouse_->SetContextMenu([this](mouse::Pixel at) { MenuContestuale(MenuLineOf(*this), at.x, at.y); });
  static_cast<CamViewHost&>(*host_).runAction = [this](const std::string& keyword) {
    return RunDialogCommand({view_, *session_, widget_, true, [this] { view_.RefillCombos(); }}, keyword);
  };
  view_.SetEditPanel(this);
}

CamCommandLine::~CamCommandLine() = default;

void CamCommandLine::PublishMarkers() {
  CToolpathList* list = view_.GetDisegno() != nullptr ? cam::ToolpathListOf(*view_.GetDisegno()) : nullptr;
  if (list == nullptr) return;
  list->drawState.showStartPoints = session_->showStartPoints != 0;
  list->drawState.showVertices = session_->showVertices != 0;
}

void CamCommandLine::Run(const std::function<void()>& input) {
  if (!bridgeSizesSet_) SetBridgeSizes();
  LoadSwitches(view_, session_->switches);
  input();
  StoreSwitches(session_->switches, view_);
  CatchUpWithChanges();
  widget_->Refresh();
}

CamCommandLine::UndoMark CamCommandLine::CurrentMark() const {
  CDisegnoCam* drawing = view_.GetDisegno();
  if (drawing == nullptr) return {};
  CPilaUndo& stack = drawing->GetUndoStack();
  return {stack.GetNewestUndo(), stack.GetUndoCount(), stack.GetRedoCount()};
}

void CamCommandLine::CatchUpWithChanges() {
  CDisegnoCam* drawing = view_.GetDisegno();
  if (catchingUp_ || drawing == nullptr || drawing->GetContainer() == nullptr) return;
  const UndoMark now = CurrentMark();
  if (now == lastMark_) return;
  lastMark_ = now;
  catchingUp_ = true;
  cam::GenerateToolpaths(*drawing, -1, false, cam::GenerationReport::Quiet);
  if (camcommands::CamCommandSeam* seam = host_->CamCommands()) seam->FillTree(-1);
  catchingUp_ = false;
}

// The view's settings follow the drawing's unit once its initial update ran, which is before
// the first input reaches the command line.
void CamCommandLine::SetBridgeSizes() {
  bridgeSizesSet_ = true;
  const docwindows::CamLengthSettings& lengths = view_.lengths_;
  EditValues& edit = session_->edit;
  edit.lengthDecimals = lengths.decimals;
  bridges::SetBridgeSizes(edit, lengths.bridges);
  session_->bridgeLengthText = FormatLunghezza(edit.bridgeLength, edit.lengthDecimals);
  session_->bridgeThicknessText = FormatLunghezza(edit.bridgeThickness, edit.lengthDecimals);
}

void CamCommandLine::ShowMessage(const std::string& text) { widget_->ShowMessage(text); }
void CamCommandLine::TypeCharacter(unsigned character, bool typedKeysAccepted) {
  widget_->TypeCharacter(character, typedKeysAccepted);
}
void CamCommandLine::Backspace() { widget_->Backspace(); }

int CamCommandLine::EseguiComando(const std::string& keyword) {
  int result = 0;
  Run([&] { result = interpreter_->EseguiComando(keyword); });
  return result;
}

int CamCommandLine::ParseCommand(const std::string& keyword, bool echo) {
  int known = 0;
  Run([&] { known = commands::ParseCommand(*session_, keyword, echo); });
  return known;
}

void CamCommandLine::ShowPrompt(const std::string& text) { widget_->ShowPrompt(text); }

bool CamCommandLine::Knows(const std::string& keyword) const { return KnowsKeywordLine(ViewKind::Cam, keyword); }

std::uint32_t CamCommandLine::SelectionFilter() const { return session_->savedTypeFilter; }

// The filter is the one every command puts back when it ends; it is in force at once.
void CamCommandLine::SetSelectionFilter(std::uint32_t mask) {
  session_->savedTypeFilter = mask;
  host_->ApplyTypeFilter(mask);
}

docwindows::CamPane::DisplayFlags CamCommandLine::Display() const {
  return {session_->showStartPoints != 0, session_->showVertices != 0, session_->showBridges != 0};
}

void InstallCamCommandLine() {
  cam::SetWaitCursorHook([](bool on) {
    if (on) {
      QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    } else {
      QGuiApplication::restoreOverrideCursor();
    }
  });
  docwindows::SetCamPaneFactory([](CViewCam& view, QWidget* parent) -> std::unique_ptr<docwindows::CamPane> {
    return std::make_unique<CamCommandLine>(view, parent);
  });
}

}  // namespace commands
