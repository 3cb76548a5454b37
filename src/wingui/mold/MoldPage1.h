// CWizardMoldPage1, "Mold creation Wizard: cutting plane and Mold type settings": negative or
// positive mold, half or full wing, the cutting lines at the root and the tip and the extrusions
// of the two halves, over a preview of the wing. Next computes the cutting lines.
#pragma once
#include "wingui/mold/StlPageBase.h"

class CEditLengthPos;
class QComboBox;
class QLabel;
class QRadioButton;

namespace wingui {

inline constexpr int kIdMoldPage1 = 577;  // template
inline constexpr int kIdNegativeMold = 2367, kIdPositiveMold = 2368;
inline constexpr int kIdExtrusionA = 2370, kIdExtrusionB = 2371;
inline constexpr int kIdExtrusionUnitA = 1300, kIdExtrusionUnitB = 1301;
inline constexpr int kIdHalfWing = 1763, kIdWholeWing = 1764;
inline constexpr int kIdRootLineLabel = 1829, kIdRootLine = 1765;
inline constexpr int kIdTipLineLabel = 1022, kIdTipLine = 1766;

class CWizardMoldPage1 : public CWizardStlPageBase {
 public:
  explicit CWizardMoldPage1(CWizardMoldSheet* sheet, QWidget* parent = nullptr);

  void OnSetActive() override;
  void OnKillActive() override;
  bool OnWizardNext() override;

  // The first showing's set-up: the cutting lines discarded, the wing built and shown, the
  // preview started, the enabling rule.
  void Inizializza();
  bool Initialized() const { return initialised_; }
  // The controls into the settings, and back.
  void ReadControls();
  void ShowControls();
  void UpdateControls();
  void OnWingChoice();
  void ResetCuttingLines();

 private:
  void BuildPage();
  void ShowWing();
  void SetMirror();

  QRadioButton *negative_, *positive_, *halfWing_, *wholeWing_;
  CEditLengthPos *extrusionA_, *extrusionB_;
  QLabel *rootLabel_, *tipLabel_;
  QComboBox *rootLine_, *tipLine_;
  bool initialised_ = false;
};

}  // namespace wingui
