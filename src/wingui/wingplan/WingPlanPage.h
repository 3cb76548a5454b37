// Page 3 of the project wizard, "Define the Wing planform": the list of panels, one row of length
// edit, spin and Apply per quantity of the selected panel, wing tip, split, join, restore, undo
// and redo, and the wing plan in the embedded viewer with the reference lines of the focused edit.
// What the page decides is PlanformLogic's; this window only shows it.
#pragma once
#include <array>
#include <memory>

#include "wingui/wingplan/WingPlanLogic.h"
#include "wingui/wizard/WizardPage.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;
class QTreeWidget;
class CChildCadViewer;
class CEditLengthBase;

namespace wingui {

class CDialPanelSettings;

class CProgettoPageWingPlan : public CProgettoPageBase {
  Q_OBJECT

 public:
  explicit CProgettoPageWingPlan(QWidget* parent = nullptr);
  ~CProgettoPageWingPlan() override;

  void Inizializza(CProjectSheet* sheet) override;
  void OnSetActive() override;
  void OnKillActive() override;

  PlanformLogic* Logic() const { return logic_.get(); }
  // The controls a test drives: quantity 1..7 gives the row's edit, Apply and spin step.
  CEditLengthBase* Edit(int quantity) const { return rows_[RowIndex(quantity)].edit; }
  QPushButton* Applica(int quantity) const { return rows_[RowIndex(quantity)].apply; }
  // One step of the row's up-down control (up: -1), as the control sends it.
  void Spin(int quantity, int delta);
  QTreeWidget* List() const { return list_; }
  QLabel* Info() const { return info_; }
  QCheckBox* WingTip() const { return wingTip_; }
  QPushButton* WingTipButton() const { return applyWingTip_; }
  QPushButton* SplitButton() const { return split_; }
  QPushButton* MergeButton() const { return join_; }
  QPushButton* RestoreButton() const { return restore_; }
  QPushButton* UndoButton() const { return undo_; }
  QPushButton* RedoButton() const { return redo_; }
  QPushButton* AdvancedButton() const { return advanced_; }
  QPushButton* SweepButton() const { return sweep_; }
  CChildCadViewer* Viewer() const { return viewer_; }
  QSlider* Transparency() const { return transparency_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Riga {
    CEditLengthBase* edit = nullptr;
    QPushButton* apply = nullptr;
  };
  static int RowIndex(int quantity) { return quantity - 1; }

  void CreateRows(QWidget* host);
  void CreateButtons(QWidget* host);
  void RiempiLista();
  void ChangedSelection();
  void AggiornaControlli();
  void MostraInfo();
  // The refresh after a change: viewer, list, and with focus the row's edit.
  void Repaint(PlanformOutcome result, int quantity);
  void ApplyPressed(int quantity);
  void CustomizeRules();
  void ImpostaQuotaAttiva(int quantity);
  // The outline editor on the project, modal; its edits are kept on OK.
  void OpenOutlineEditor();
  // The sweep angle wizard on the selected panel, modal; it changes the plan through this page.
  void OpenSweepWizard();

  std::unique_ptr<PlanformLogic> logic_;  // made when the sheet gives its project
  CDialPanelSettings* settings_ = nullptr;
  std::array<Riga, kNumQuote> rows_{};
  QTreeWidget* list_ = nullptr;
  QLabel* info_ = nullptr;
  QCheckBox* wingTip_ = nullptr;
  QPushButton* applyWingTip_ = nullptr;
  QPushButton* split_ = nullptr;
  QPushButton* join_ = nullptr;
  QPushButton* restore_ = nullptr;
  QPushButton* undo_ = nullptr;
  QPushButton* redo_ = nullptr;
  QPushButton* advanced_ = nullptr;
  QPushButton* sweep_ = nullptr;
  CChildCadViewer* viewer_ = nullptr;
  QLabel* transparencyLabel_ = nullptr;
  QSlider* transparency_ = nullptr;  // the picture's fade, shown only over a picture
  bool filling_ = false;
};

}  // namespace wingui
