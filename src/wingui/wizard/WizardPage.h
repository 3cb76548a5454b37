// The base of every project wizard page: a header with the page title, the Expert mode check box
// and the seven step buttons (six jumps and "Save actual settings"); the page's own controls go
// into its content area. Pages hand every page change to the sheet.
#pragma once
#include <QWidget>
#include <array>

#include "wingui/wizard/WizardNavigation.h"

class QCheckBox;
class QLabel;
class CHoverButton;

namespace wingui {

class CProjectSheet;

class CProgettoPageBase : public QWidget {
  Q_OBJECT

 public:
  explicit CProgettoPageBase(int stepIndex, QWidget* parent = nullptr);

  int Passo() const { return stepIndex_; }
  // Called by the sheet once, when it takes the page: builds the header for this sheet.
  virtual void Inizializza(CProjectSheet* sheet);
  // Shows the step buttons in Expert mode; this page's own button is disabled and pressed.
  void MostraPulsantiPassi();
  // The page becomes active: its controls show the project's values.
  virtual void OnSetActive();
  // The page is left: its controls' values go into the project.
  virtual void OnKillActive();
  // Finish on this page (only the last page shows it): true ends the wizard. The base saves the
  // project through the sheet and ends only when that succeeded.
  virtual bool OnWizardFinish();

  // The user changed data on this page since it was shown: the pages after it are recomputed when
  // it is left. Setting it also marks the project modified (Cancel then asks); clearing does not.
  int GetModificata() const;
  void SetModificata(int flag);

  QWidget* Content() const { return content_; }
  QCheckBox* CheckExpertMode() const { return expert_; }
  CHoverButton* StepButton(int button) const { return steps_[button]; }

 protected:
  CProjectSheet* Sheet() const { return sheet_; }

 private:
  void StepPressed(int button);

  const int stepIndex_;
  CProjectSheet* sheet_ = nullptr;
  QLabel* title_ = nullptr;
  QCheckBox* expert_ = nullptr;
  std::array<CHoverButton*, kStepButtonCount> steps_{};
  QWidget* content_ = nullptr;
};

}  // namespace wingui
