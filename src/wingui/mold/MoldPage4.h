// CWizardMoldPage4, "Mold creation Wizard: last page - mold preview and export": the holed mold
// halves in 3D and four buttons that save each half as an STL file for the left or the right half
// wing (for a full wing only the two mirrored ones, with their full-wing texts). Finish ends the
// wizard.
#pragma once
#include "wing/mold/MoldSave.h"
#include "wingui/mold/StlPageBase.h"

class QPushButton;

namespace wingui {

inline constexpr int kIdMoldPage4 = 576;  // template

class CWizardMoldPage4 : public CWizardStlPageBase {
 public:
  explicit CWizardMoldPage4(CWizardMoldSheet* sheet, QWidget* parent = nullptr);

  void OnSetActive() override;
  void OnWizardBack() override;
  bool OnWizardFinish() override;

  // The holed halves shown side by side, the tree refilled.
  void BuildScene();
  // The texts and visibility of the save buttons for a half or a full wing.
  void UpdateButtons();
  // A save button's work: the half it names, mirrored or not, through the save question.
  wing::StlOutcome SaveMold(int id);
  QPushButton* ButtonWithId(int id) const;

 private:
  bool initialised_ = false;
};

}  // namespace wingui
