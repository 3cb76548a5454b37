// Page 3 of the project wizard, "Define the Wing planform": the list of panels, one row of length
// edit, spin and Apply per quantity of the selected panel, wing tip, split, join, restore, undo
// and redo, and the wing plan in the embedded viewer with the reference lines of the focused edit.
// What the page decides is LogicaPianta's; this window only shows it.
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

  void Inizializza(CProgettoSheet* sheet) override;
  void OnSetActive() override;
  void OnKillActive() override;

  LogicaPianta* Logica() const { return logic_.get(); }
  // The controls a test drives: quantity 1..7 gives the row's edit, Apply and spin step.
  CEditLengthBase* Edit(int quantity) const { return rows_[IndiceRiga(quantity)].edit; }
  QPushButton* Applica(int quantity) const { return rows_[IndiceRiga(quantity)].apply; }
  // One step of the row's up-down control (up: -1), as the control sends it.
  void Spin(int quantity, int delta);
  QTreeWidget* Lista() const { return list_; }
  QLabel* Info() const { return info_; }
  QCheckBox* WingTip() const { return wingTip_; }
  QPushButton* PulsanteWingTip() const { return applyWingTip_; }
  QPushButton* PulsanteDividi() const { return split_; }
  QPushButton* PulsanteUnisci() const { return join_; }
  QPushButton* PulsanteRipristina() const { return restore_; }
  QPushButton* PulsanteAnnulla() const { return undo_; }
  QPushButton* PulsanteRipeti() const { return redo_; }
  QPushButton* PulsanteAvanzato() const { return advanced_; }
  QPushButton* PulsanteSweep() const { return sweep_; }
  CChildCadViewer* Viewer() const { return viewer_; }
  QSlider* Trasparenza() const { return transparency_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Riga {
    CEditLengthBase* edit = nullptr;
    QPushButton* apply = nullptr;
  };
  static int IndiceRiga(int quantity) { return quantity - 1; }

  void CreaRighe(QWidget* host);
  void CreaPulsanti(QWidget* host);
  void RiempiLista();
  void SelezioneCambiata();
  void AggiornaControlli();
  void MostraInfo();
  // The refresh after a change: viewer, list, and with focus the row's edit.
  void Aggiorna(EsitoPianta result, int quantity);
  void PremutoApplica(int quantity);
  void PersonalizzaRegole();
  void ImpostaQuotaAttiva(int quantity);
  // The outline editor on the project, modal; its edits are kept on OK.
  void ApriEditorContorni();
  // The sweep angle wizard on the selected panel, modal; it changes the plan through this page.
  void ApriSweepWizard();

  std::unique_ptr<LogicaPianta> logic_;  // made when the sheet gives its project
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
