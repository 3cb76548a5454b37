// CStatusDialogBarCam: the status strip of drawing aids while a CAM window is active (template
// 503): SNAP, GRID, SMART, ORTHO, POLAR and OSNAP as the CAD strip has them, showing and running
// the CAM view's switches; a click gives the focus back to the view.
#pragma once
#include <array>

#include <QPointer>
#include <QWidget>

class CViewCam;
class QToolButton;

class CStatusDialogBarCam : public QWidget {
 public:
  explicit CStatusDialogBarCam(QWidget* parent = nullptr);

  QPointer<CViewCam> view_;  // not owned; the frame sets it
  bool OnInitDialog();
  // Every button pressed as its switch; blue text when pressed, black otherwise.
  void AggiornaPulsanti();
  QToolButton* Button(int controlId) const;

 private:
  void OnButton(int command);

  std::array<QToolButton*, 6> buttons_{};
};
