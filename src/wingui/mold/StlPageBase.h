// CWizardStlPageBase: the mold wizard's pages with a 3-D preview. The render window takes the
// place of frame 1010 and grows with the page; beside it the scene's check-box tree, the six
// preset views and the free view, four view switches, the transparency slider and the background
// colour. A page whose render window cannot start simply has no preview and still works.
#pragma once
#include <QColor>
#include <QComboBox>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "app/help/ContextHelp.h"
#include "preview3d/scene/Scena3D.h"
#include "preview3d/stlpreview/StlPreviewCommands.h"
#include "preview3d/stlpreview/StlPreviewControls.h"
#include "wingui/mold/MoldWizardPage.h"

class CTreeCtrlCheck;
class CVista3DWnd;
class QSlider;
class QVBoxLayout;

namespace wingui {

// The wait cursor for a long step, restored on every way out.
class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// Colours of the preview's meshes (0x00BBGGRR): the wing and mold A cyan, mold B green.
inline constexpr std::uint32_t kMeshCyan = 0xFFFF00;
inline constexpr std::uint32_t kMeshGreen = 0x00FF00;

// The widget with its control id (the numbering of the page's template that help and tests know).
template <class W>
W* ConId(W* widget, int id) {
  app::SetControlId(*widget, id);
  return widget;
}

// A drop-down list of the items (UTF-8) in order, with its control id.
template <std::size_t N>
QComboBox* ComboWithItems(QWidget* parent, int id, const char* const (&items)[N]) {
  auto* combo = ConId(new QComboBox(parent), id);
  for (const char* item : items) combo->addItem(QString::fromUtf8(item));
  return combo;
}

// The display unit's abbreviation shown beside length edits ("mm" while no unit is loaded).
QString UnitText();

class CWizardStlPageBase : public CMoldWizardPage {
 public:
  CWizardStlPageBase(CWizardMoldSheet* sheet, int templateId, const char* title, QWidget* parent = nullptr);
  ~CWizardStlPageBase() override;

  int TemplateId() const { return templateId_; }
  CScena3D& Scene() { return scene_; }
  // The render window; null until Init3DView started it, and when it could not start.
  CVista3DWnd* Window() const { return window_; }
  bool HasPreview() const { return window_ != nullptr; }
  CTreeCtrlCheck& Tree() const { return *tree_; }
  QSlider& Slider() const { return *slider_; }
  // The control of that id (this page's own controls included); null for an unknown id.
  QWidget* Control(int id) const;

  // The colour choice (the chosen colour, or none on Cancel); the toolkit's dialog unless replaced.
  preview3d::ChooseColourFn chooseColour_;

  // The scene's group named "Solids" (found or added).
  CGruppo3D& SolidGroup();
  // The tree refilled from the scene.
  void UpdateTree();
  // Asks the render window for a frame (nothing without one).
  void Render();
  // The free view (CentraVista), and a full view reset before it.
  void CentraVista();
  void ResetVista();
  // The camera moved along the view so the whole scene fills the render window.
  void FitView();
  // Starts the render window over frame 1010; false when it cannot start (no preview).
  bool Init3DView();
  // While busy the render window takes no mouse input.
  void SetBusy(bool busy);
  bool Busy() const { return busy_; }
  // The device data of the "Solids" meshes released (made again when needed).
  void DropSolids();

  // The transparency slider let go at position (what its release runs).
  void SliderRilasciato(int position);
  // Button 1402.
  void OnSetBackgroundColor();

 protected:
  // Where a page puts its own controls: the column above the tree.
  QVBoxLayout& PageColumn() const { return *pageColumn_; }
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildControls(const char* title);
  QWidget* BuildColumn(const char* title);
  void OnToggle(int id);
  void ReadCheckBoxes();
  void ShowCheckBoxes();

  int templateId_;
  CScena3D scene_;
  CTreeCtrlCheck* tree_ = nullptr;
  QSlider* slider_ = nullptr;
  QWidget* frame_ = nullptr;  // frame 1010 until the render window takes its place
  QVBoxLayout* pageColumn_ = nullptr;
  preview3d::StlPreviewControls checkBoxes_;  // the tree, view buttons, switches and slider
  CVista3DWnd* window_ = nullptr;
  std::unique_ptr<preview3d::StlPreviewWindow> bridge_;
  std::unique_ptr<preview3d::StlPreviewCommands> commands_;
  bool busy_ = false;
};

}  // namespace wingui
