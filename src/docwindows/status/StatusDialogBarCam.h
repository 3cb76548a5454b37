// CStatusDialogBarCam: the status strip of drawing aids while a CAM window is active (template
// 503): SNAP, GRID, SMART, ORTHO, POLAR and OSNAP as the CAD strip has them, showing and running
// the CAM view's switches; a click gives the focus back to the view.
#pragma once
#include <QPointer>

#include "docwindows/status/StatusStrip.h"

class CViewCam;

class CStatusDialogBarCam : public docwindows::StatusStrip {
 public:
  explicit CStatusDialogBarCam(QWidget* parent = nullptr);

  QPointer<CViewCam> view_;  // not owned; the frame sets it

 protected:
  bool HasView() const override { return view_ != nullptr; }
  bool SwitchOn(const docwindows::StatusButton& button) const override;
  void RunCommand(const docwindows::StatusButton& button) override;
  void FocusView() override;
};
