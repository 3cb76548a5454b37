// CDialTrailingEdge, "Advanced Trailing Edge options": whether the mold keeps no border behind the
// trailing edge (and then the tip panel too, the chamfering angles at the root and the tip and an
// inside offset). It edits the mold-shape page's settings in place.
#pragma once
#include "app/help/ContextHelp.h"

class CEditLengthPos;
class QCheckBox;
class QComboBox;

namespace wingui {

class CWizardMoldSheet;

inline constexpr int kIdTrailingEdgeDialog = 207;  // template
inline constexpr int kIdZeroEdge = 1730, kIdApplyTip = 1731;
inline constexpr int kIdRootChamfer = 1767, kIdTipChamfer = 1768;
inline constexpr int kIdInnerOffset = 1769, kIdInnerOffsetUnit = 1299;

class CDialTrailingEdge : public CContextDialog {
 public:
  explicit CDialTrailingEdge(CWizardMoldSheet* sheet, QWidget* parent = nullptr);

  // The check boxes and combos into the settings, then what they enable; nothing is enabled or
  // disabled when the project has no panel.
  void UpdateControls();
  // OK: the controls and the inside offset into the settings, and close.
  void accept() override;

  QCheckBox& ZeroEdge() const { return *zeroEdge_; }
  QCheckBox& ApplyTip() const { return *applyTip_; }
  QComboBox& RootChamfer() const { return *chamferRoot_; }
  QComboBox& TipChamfer() const { return *chamferTip_; }
  CEditLengthPos& InnerOffset() const { return *innerOffset_; }

 private:
  void BuildControls();
  void ReadControls();

  CWizardMoldSheet* sheet_;
  QCheckBox *zeroEdge_, *applyTip_;
  QComboBox *chamferRoot_, *chamferTip_;
  CEditLengthPos* innerOffset_;
};

}  // namespace wingui
