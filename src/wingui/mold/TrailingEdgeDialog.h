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

inline constexpr int kIdDialogoBordoUscita = 207;  // template
inline constexpr int kIdBordoZero = 1730, kIdApplicaTip = 1731;
inline constexpr int kIdSmussoRoot = 1767, kIdSmussoTip = 1768;
inline constexpr int kIdOffsetInterno = 1769, kIdUnitaOffsetInterno = 1299;

class CDialTrailingEdge : public CContextDialog {
 public:
  explicit CDialTrailingEdge(CWizardMoldSheet* sheet, QWidget* parent = nullptr);

  // The check boxes and combos into the settings, then what they enable; nothing is enabled or
  // disabled when the project has no panel.
  void UpdateControls();
  // OK: the controls and the inside offset into the settings, and close.
  void accept() override;

  QCheckBox& BordoZero() const { return *bordoZero_; }
  QCheckBox& ApplicaTip() const { return *applicaTip_; }
  QComboBox& SmussoRoot() const { return *smussoRoot_; }
  QComboBox& SmussoTip() const { return *smussoTip_; }
  CEditLengthPos& OffsetInterno() const { return *offsetInterno_; }

 private:
  void CostruisciControlli();
  void LeggiControlli();

  CWizardMoldSheet* sheet_;
  QCheckBox *bordoZero_, *applicaTip_;
  QComboBox *smussoRoot_, *smussoTip_;
  CEditLengthPos* offsetInterno_;
};

}  // namespace wingui
