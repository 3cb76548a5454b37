// The CAD view's host of the command core (see CadViewHost.h).
#include "commandviews/views/CadViewHost.h"

#include <QCursor>

#include "app/errors/CrashReport.h"
#include "app/errors/TraceLog.h"
#include "commandviews/views/DrawingViewMouse.h"
#include "commandviews/views/HostContainer.h"
#include "commandviews/views/ViewHostBase.h"
#include "docwindows/status/StatusDialogBarCad.h"
#include "docwindows/view/ViewCad.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "editing/picking/ContainerPicking.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"

namespace commands {
namespace {

// Answers the command core's requests by passing them to a CAD view, its drawing and its mouse.
// The mouse is looked up at each use, because the command line creates it after the host; calls
// made without one fall back to the host's own state or do nothing more. LoadSwitches and
// StoreSwitches stand apart from the class and carry the snap and grid switches between a view and
// the session around each input, for CAD and CAM views alike.
class CadViewHost : public ViewHostBase {
 public:
  CadViewHost(CViewCad& view, std::function<void(const std::string&)> showMessage,
              std::function<bool(const std::string&)> runAction, std::function<DrawingViewMouse*()> mouse)
      : ViewHostBase(view, std::move(showMessage), std::move(mouse)), view_(view), runAction_(std::move(runAction)) {}

  void RefreshCombosFromSelection() override { view_.RefillCombos(); }
  // The toolbar's layer and colour combos filled again from the drawing's tables.
  void RefillLayerCombo() override { view_.RefillCombos(); }
  void Redraw(bool force) override { view_.Ridisegna(force); }
  void RedrawAtOnce() override { view_.Ridisegna(true); }
  void ToggleApplyLineweight() override {
    // Changed on the view directly, since StoreSwitches does not carry this switch. Any nonzero
    // value counts as on and becomes 0.
    view_.switches_.applyLineweight = view_.switches_.applyLineweight != 0 ? 0 : 1;
    view_.Ridisegna(false);
  }
  // The status strip's buttons show the snap switches as they stand now.
  void RefreshStatusBar() override {
    // A missing bar or one of another type gives a null cast, and nothing is updated.
    if (auto* strip = dynamic_cast<CStatusDialogBarCad*>(view_.statusDialogBar_.data())) strip->AggiornaPulsanti();
  }
  void ClearTemporaryElements() override {
    // The host's own copies are cleared even when a mouse exists, as they may have been filled
    // before it was there.
    dragged_.RemoveAll();
    if (DrawingViewMouse* mouse = Mouse()) mouse->ClearTemporaryElements();
  }
  // The dialogs run through runAction; any other word cannot be applied here.
  void RunAction(const std::string& keyword) override {
    // The empty test comes first because calling an empty std::function throws. A false result
    // means that no action took the keyword, and the user is told so.
    if (runAction_ && runAction_(keyword)) return;
    ShowMessage(platform::LoadString(platform::kStrCommandNotApplicable));
  }
  void SelectByPolygon(const std::vector<CPunto2D>& polygon, int windowPolygon) override {
    hosts::SelectByPolygon(Container(), ViewKind::Cad, Mouse(), polygon, windowPolygon);
  }
  // The mouse's dragged copies, which the view draws; without a mouse, the host's own.
  CVessaCurves* DraggedCopies() override {
    // The answer changes once the mouse exists, so callers should ask again and not keep the
    // pointer. The container stays owned by the mouse or by this host.
    if (DrawingViewMouse* mouse = Mouse()) return &mouse->Drag().dragCopies;
    return &dragged_;
  }
  // Anything but an explicit Yes counts as a refusal.
  bool AskYesNo(const std::string& question) override {
    return platform::ShowMessage(question, platform::MessageButtons::YesNo, platform::MessageAnswer::No,
                                 platform::MessageIcon::Question) == platform::MessageAnswer::Yes;
  }

 private:
  CViewCad& view_;
  std::function<bool(const std::string&)> runAction_;
  CVessaCurves dragged_;
};

}  // namespace

// Must list the same switches as StoreSwitches: one stored but not loaded would overwrite the
// view's setting with a stale session value.
void LoadSwitches(const CViewBase& view, CommandSwitches& switches) {
  const CSnapAttivi& snaps = view.activeSnaps_;
  switches.gridSnap = snaps.GridSnap;
  switches.polar = snaps.PolarSnap;
  switches.smartPolar = snaps.SmartPolarSnap;
  switches.ortho = snaps.OrthoSnap;
  // Grid display is kept in the view's state, apart from the snaps, so grid snap can be on while
  // the grid is hidden.
  switches.showGrid = view.State().gridShown;
}

void StoreSwitches(const CommandSwitches& switches, CViewBase& view) {
  CSnapAttivi& snaps = view.activeSnaps_;
  snaps.GridSnap = switches.gridSnap;
  snaps.PolarSnap = switches.polar;
  snaps.SmartPolarSnap = switches.smartPolar;
  snaps.OrthoSnap = switches.ortho;
  view.State().gridShown = switches.showGrid;
}

// Callers get just the CommandHost interface. The view is held by reference and must outlive the
// host's use of it.
std::unique_ptr<CommandHost> MakeCadViewHost(CViewCad& view, std::function<void(const std::string&)> showMessage,
                                             std::function<bool(const std::string&)> runAction,
                                             std::function<DrawingViewMouse*()> mouse) {
  return std::make_unique<CadViewHost>(view, std::move(showMessage), std::move(runAction), std::move(mouse));
}

}  // namespace commands
