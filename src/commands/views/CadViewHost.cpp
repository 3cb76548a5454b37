// The CAD view's host of the command core (see CadViewHost.h).
#include "commands/views/CadViewHost.h"

#include "app/errors/CrashReport.h"
#include "app/errors/TraceLog.h"
#include "docwindows/view/ViewCad.h"
#include "drawing/document/Disegno.h"
#include "editing/picking/ContainerPicking.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace commands {
namespace {

class CadViewHost : public CommandHost {
 public:
  CadViewHost(CViewCad& view, std::function<void(const std::string&)> showMessage)
      : view_(view), showMessage_(std::move(showMessage)) {}

  int CountSelected() const override { return Container() ? Container()->CountSelected() : 0; }
  void DeselectAll() override {
    if (Container()) ::SelectAll(*Container(), false, kSelectPlain);
  }
  void SelectAll() override {
    if (Container()) ::SelectAll(*Container(), true, kSelectPlain);
  }
  void SelectCurrentLayer() override {}
  void InvertSelection() override {
    if (Container()) ::InvertSelection(*Container());
  }
  void SelectLastChanged() override {}
  void SetGripsOnSelected(bool on) override {
    if (Container()) ::SetGripsOnSelected(*Container(), on ? kSelectWithGrips : kSelectPlain);
  }
  void ReselectSelected() override { SetGripsOnSelected(false); }
  void ClearChangedFlags() override {}
  bool CanUndo() const override { return Drawing() && Drawing()->GetUndoStack().CanUndo(); }
  std::string UndoName() const override { return Drawing()->GetUndoStack().GetUndoName(); }
  void Undo() override { Drawing()->Undo(); }
  bool CanRedo() const override { return Drawing() && Drawing()->GetUndoStack().CanRedo(); }
  std::string RedoName() const override { return Drawing()->GetUndoStack().GetRedoName(); }
  void Redo() override { Drawing()->Redo(); }
  void ResetUndo() override {
    if (Drawing()) Drawing()->ResetUndo();
  }
  void ResetDrawingUsers() override {}
  void RecomputeExtents() override {
    if (Container()) Container()->RecomputeExtents(false);
  }
  void ZoomExtents() override { view_.OnZoomExtents(); }
  void ZoomPrevious() override {}
  void ZoomFactor(double factor) override { view_.ZoomFattore(factor, false); }
  void Redraw(bool force) override { view_.Ridisegna(force); }
  void RedrawAtOnce() override { view_.Ridisegna(true); }
  void ClearAtExtents() override { view_.State().zoomExtentsDone = 0; }
  void Regenerate() override { view_.Ridisegna(true); }
  void ToggleObjectSnap(ObjectSnap) override {}
  void SnapNone() override {}
  void ToggleApplyLineweight() override {
    view_.m_Switches.applyLineweight = view_.m_Switches.applyLineweight != 0 ? 0 : 1;
    view_.Ridisegna(false);
  }
  void RefreshStatusBar() override {}
  void ClearTemporaryElements() override {}
  bool ParseCoordinate(const std::string&, CPunto2D&) override { return false; }
  void MouseMoveAt(const CPunto2D&) override {}
  void ClickAt(const CPunto2D&) override {}
  void RefreshRubberBand() override {}
  void AddTraceLine(const std::string& text) override { ::AddTraceLine(text); }
  void ReportException(const std::string& traceText, const std::string& what) override {
    GetCrashReporter().ReportException(traceText, what);
  }
  void OpenHelp() override {}
  // The clipboard, dialogs and erasing are not reachable from this window yet.
  void RunAction(const std::string&) override { showMessage_(platform::LoadString(platform::kStrCommandNotApplicable)); }

 private:
  CDisegno* Drawing() const { return view_.GetDisegno(); }
  CVessaCurves* Container() const { return Drawing() ? Drawing()->GetContainer() : nullptr; }

  CViewCad& view_;
  std::function<void(const std::string&)> showMessage_;
};

}  // namespace

std::unique_ptr<CommandHost> MakeCadViewHost(CViewCad& view, std::function<void(const std::string&)> showMessage) {
  return std::make_unique<CadViewHost>(view, std::move(showMessage));
}

}  // namespace commands
