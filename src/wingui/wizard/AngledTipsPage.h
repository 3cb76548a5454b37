// CProgettoPageAngledTips, the wizard's fifth page: the optional vertical and horizontal angles at
// which the half wing's root and tip sections are cut, the cutting outlines drawn over the wing
// plan in the read-only viewer, and the cut wing in the 3-D preview. What it does to the project
// is AngledTipsLogic's.
#pragma once
#include <array>
#include <memory>

#include "wingui/wizard/AngledTipsLogic.h"
#include "wingui/wizard/WizardPage.h"

class CChildCadViewer;
class CEditNumber;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QSlider;

namespace wingui {

class CProgettoPageAngledTips : public CProgettoPageBase {
  Q_OBJECT

 public:
  explicit CProgettoPageAngledTips(QWidget* parent = nullptr);
  ~CProgettoPageAngledTips() override;

  void Inizializza(CProjectSheet* sheet) override;
  void OnSetActive() override;
  // Angles typed or switches changed but not applied are applied before the page is left: a
  // value the user sees is never dropped silently.
  void OnKillActive() override;

  // Apply: the controls into the project, the outlines computed and shown again.
  void OnApply();
  // Apply, then the left half wing with its cuts in the 3-D preview.
  void Preview3D();

  QCheckBox* Check(int row) const { return checks_[row]; }
  CEditNumber* Edit(int row) const { return edits_[row]; }
  QPushButton* ApplyButton() const { return apply_; }
  QPushButton* PreviewButton() const { return preview_; }
  CChildCadViewer* Viewer() const { return viewer_; }
  QSlider* Transparency() const { return transparency_; }

 protected:
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* CreateGroup(const char* title, int firstRow);
  AngleValues ReadControls() const;
  void MostraValori();
  void AggiornaControlli();
  void AggiornaAnteprima(bool fit);

  std::unique_ptr<AngledTipsLogic> logic_;  // made when the sheet takes the page
  std::array<QCheckBox*, kAngleRowCount> checks_{};
  std::array<CEditNumber*, kAngleRowCount> edits_{};
  QPushButton* apply_ = nullptr;
  QPushButton* preview_ = nullptr;
  QLabel* transparencyLabel_ = nullptr;
  QSlider* transparency_ = nullptr;
  QFrame* frame_ = nullptr;
  CChildCadViewer* viewer_ = nullptr;
};

}  // namespace wingui
