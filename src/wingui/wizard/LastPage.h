// CProgettoPageLast, the wizard's sixth and last page: Finish saves the project (asking whether
// to leave anyway when the save failed), and three buttons write the STL file of the plug of the
// right half wing, the left half wing or the full wing from the project in memory.
#pragma once
#include "wing/plug/PlugExport.h"
#include "wingui/wizard/WizardPage.h"

class QPushButton;

namespace wingui {

inline constexpr int kIdLastPlugRight = 1761;
inline constexpr int kIdLastPlugLeft = 1762;
inline constexpr int kIdLastPlugWhole = 1763;

class CProgettoPageLast : public CProgettoPageBase {
  Q_OBJECT

 public:
  explicit CProgettoPageLast(QWidget* parent = nullptr);

  // Saves; a failed save asks 64788: No keeps the wizard on this page. When the wizard ends, the
  // user is told the saving finished unless the main window is the active one.
  bool OnWizardFinish() override;

  QPushButton* ButtonWithId(int id) const;
  // The result of the last plug export (tests).
  wing::StlOutcome LastOutcome() const { return last_; }

 private:
  wing::StlOutcome last_ = wing::StlOutcome::Cancelled;
};

}  // namespace wingui
