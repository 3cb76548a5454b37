// The status strip of the CAM view's drawing aids (see StatusDialogBarCam.h).
#include "docwindows/status/StatusDialogBarCam.h"

#include "docwindows/commands/CamCommandHandlers.h"
#include "docwindows/commands/CamViewMap.h"
#include "docwindows/view/ViewCam.h"

CStatusDialogBarCam::CStatusDialogBarCam(QWidget* parent)
    : StatusStrip(QStringLiteral("StatusDialogBarCam"), docwindows::kTemplateStatusDialogBarCam, parent) {}

// Asks by the button's command directly, without the lookup by control id the CAD strip makes. It
// needs HasView to be true, as it dereferences the view.
bool CStatusDialogBarCam::SwitchOn(const docwindows::StatusButton& button) const {
  return docwindows::CamSwitchChecked(*view_, button.command);
}

// Needs a view too, since the command runs on it.
void CStatusDialogBarCam::RunCommand(const docwindows::StatusButton& button) {
  docwindows::RunCamCommand(*view_, nullptr, button.command);
}

void CStatusDialogBarCam::FocusView() { view_->setFocus(); }
