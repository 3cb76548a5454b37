// CStatusDialogBarCad: the status strip of drawing aids while a CAD window is active (template
// 352): SNAP, GRID, SMART, ORTHO, POLAR and OSNAP, each showing one drawing aid of the CAD view. A
// click runs the view's own toggle command and gives the focus back to the view.
#pragma once
#include <QPointer>

#include "docwindows/status/StatusStrip.h"
#include "docwindows/view/ViewCad.h"

namespace docwindows {

// The view switch a button shows.
bool StatusButtonSwitch(const CViewCad& view, int controlId);

}  // namespace docwindows

class CStatusDialogBarCad : public docwindows::StatusStrip {
 public:
  explicit CStatusDialogBarCad(QWidget* parent = nullptr);

  // The view whose switches the buttons show (not owned; the frame sets it).
  QPointer<CViewCad> view_;

 protected:
  bool HasView() const override { return view_ != nullptr; }
  bool SwitchOn(const docwindows::StatusButton& button) const override;
  void RunCommand(const docwindows::StatusButton& button) override;
  void FocusView() override;
};
