// CDialStlPreview: the "Stl Preview" dialog. A render window over most of the screen shows the
// caller's scene; beside it the part tree shows and hides groups and objects, and the view
// buttons, view switches, transparency slider, background colour and full-size button drive it.
#pragma once
#include <functional>
#include <memory>
#include <optional>

#include <QColor>

#include "app/help/ContextHelp.h"
#include "preview3d/stlpreview/StlPreviewCommands.h"
#include "preview3d/stlpreview/StlPreviewControls.h"

class CTreeCtrlCheck;
class CVista3DWnd;
class QCheckBox;
class QSlider;

class CDialStlPreview : public CContextDialog {
 public:
  explicit CDialStlPreview(QWidget* parent = nullptr);
  ~CDialStlPreview() override;

  // The scene to show, the caller's; set before the dialog is shown, destroyed after it.
  CScena3D* scene_ = nullptr;
  // The colour choice: the chosen colour, or none on Cancel. Opens the toolkit's colour dialog
  // unless replaced (tests).
  std::function<std::optional<QColor>(const QColor& initial, QWidget* parent)> chooseColour_;

  // The render window; null until the dialog is first shown with a scene.
  CVista3DWnd* Window() const { return window_; }
  CTreeCtrlCheck& Tree() const { return *tree_; }
  QSlider& Slider() const { return *slider_; }
  preview3d::StlPreviewCommands& Commands() { return *commands_; }
  // The control of that template id (buttons, check boxes, the slider, the tree, the picture's
  // frame); null for an unknown id.
  QWidget* Control(int id) const;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void Inizializza();
  // Dialog data exchange of the five boxes.
  void ReadCheckBoxes();
  void ShowCheckBoxes();
  void OnToggle(int id);
  void OnBackgroundColour();

  CTreeCtrlCheck* tree_;
  QSlider* slider_;
  QWidget* frame_;                            // holds the picture's place until the render window takes it
  preview3d::StlPreviewControls checkBoxes_;  // the tree, view buttons, switches and slider
  CVista3DWnd* window_ = nullptr;
  std::unique_ptr<preview3d::StlPreviewWindow> bridge_;  // the commands' view of window_
  std::unique_ptr<preview3d::StlPreviewCommands> commands_;
  bool initialised_ = false;
};
