// The status strip of the CAD view's drawing aids (see StatusDialogBarCad.h).
#include "docwindows/status/StatusDialogBarCad.h"

#include "docwindows/commands/CommandHandlers.h"
#include "docwindows/status/SnapToggles.h"
#include "docwindows/view/ViewCad.h"

namespace docwindows {

// Finds the button's command by its control id and asks for that command's check mark. The 0 is
// passed as the SNAP mode, which only None reads. An unknown id or a command without a check mark
// gives false.
bool StatusButtonSwitch(const CViewCad& view, int controlId) {
  for (const StatusButton& b : StatusButtons()) {
    if (b.controlId == controlId)
      return SnapCommandChecked(b.command, view.activeSnaps_, view.State().gridShown, 0).value_or(false);
  }
  return false;
}

}  // namespace docwindows

using namespace docwindows;

CStatusDialogBarCad::CStatusDialogBarCad(QWidget* parent)
    : StatusStrip(QStringLiteral("StatusDialogBarCad"), kTemplateStatusDialogBarCad, parent) {}

// Dereferences the view, so it may be called only while HasView is true.
bool CStatusDialogBarCad::SwitchOn(const StatusButton& button) const {
  return StatusButtonSwitch(*view_, button.controlId);
}

void CStatusDialogBarCad::RunCommand(const StatusButton& button) { RunCadCommand(*view_, button.command); }

void CStatusDialogBarCad::FocusView() { view_->setFocus(); }
