// The base of the mold wizard's four pages: what the sheet asks of a page when it is shown, left,
// or when the user presses Back, Next or Finish, and the wizard buttons it wants.
#pragma once
#include <QWidget>

namespace wingui {

class CWizardMoldSheet;
struct MoldWizardStatus;

// Wizard buttons a page asks for (or-ed).
inline constexpr int kWizardBack = 1;  // Back
inline constexpr int kWizardNext = 2;  // Next
inline constexpr int kWizardFine = 4;  // Finish

class CMoldWizardPage : public QWidget {
 public:
  explicit CMoldWizardPage(CWizardMoldSheet* sheet, QWidget* parent = nullptr) : QWidget(parent), sheet_(sheet) {}

  // The page becomes the shown one: it sets the sheet's wizard buttons and shows its values.
  virtual void OnSetActive() {}
  // The page is left (either way): it releases what it holds only for showing.
  virtual void OnKillActive() {}
  // Next: the page's own work; true moves on, false stays on this page.
  virtual bool OnWizardNext() { return true; }
  // Back: the sheet moves to the previous page afterwards.
  virtual void OnWizardBack() {}
  // Finish (only the last page offers it): true ends the wizard.
  virtual bool OnWizardFinish() { return true; }

  CWizardMoldSheet* Sheet() const { return sheet_; }

 private:
  CWizardMoldSheet* sheet_;
};

}  // namespace wingui
