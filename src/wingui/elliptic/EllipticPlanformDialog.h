// The "Elliptic Wizard" window of the outline editor: which edges, each edge's root start angle
// and swept-back type, the extra tip length and the swept-back value, each number with its
// up-down control; previews go to the owner's outline view, the focused length edit shows its
// reference lines on the wing-plan drawing, and OK cuts the quarter ellipses into the panels
// (staying open when that fails).
#pragma once
#include <array>

#include "app/help/ContextHelp.h"
#include "wingui/elliptic/EllipticApply.h"

class CEditLength;
class CEditLengthPos;
class CEditNumber;
class CProgetto;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace wingui {

class CDialEllipticWizard : public CContextDialog {
  Q_OBJECT

 public:
  // sweptBackMM: the owner's starting swept-back value. The owner moves the window to its place.
  CDialEllipticWizard(CProgetto& project, int selected, double sweptBackMM, QWidget* parent = nullptr);

  // The up-down controls of the four numbers, in the order of these names.
  enum Spin { LeadingEdgeAngleSpin = 0, TrailingEdgeAngleSpin = 1, SpinExtra = 2, SweepSpin = 3 };
  static constexpr int kNumSpin = 4;

  QRadioButton* Edges(int edges) const { return radios_[edges]; }
  CEditNumber* LeadingEdgeAngle() const { return angleLE_; }
  CEditNumber* TrailingEdgeAngle() const { return angleTE_; }
  QComboBox* LeadingEdgeType() const { return typeLE_; }
  QComboBox* TrailingEdgeType() const { return typeTE_; }
  CEditLengthPos* Extra() const { return extra_; }
  CEditLength* SweepDistance() const { return swept_; }
  QPushButton* Preview() const { return preview_; }
  QPushButton* Reimposta() const { return reset_; }
  QPushButton* HelpButton() const { return help_; }
  // Up steps the number up.
  QToolButton* Su(Spin spin) const { return ups_[spin]; }
  QToolButton* Giu(Spin spin) const { return downs_[spin]; }
  // The unit statics beside the two lengths.
  QLabel* ExtraUnit() const { return units_[0]; }
  QLabel* SweepUnit() const { return units_[1]; }
  // Which length edit has the focus (kNoFocus, kExtraFocus, kSweepFocus).
  int Focus() const { return focus_; }
  EllipticPlanformCurves& Result() { return result_; }

 public slots:
  void accept() override;

 signals:
  // The computed LE and TE (either possibly without a curve) for the owner's view to show and fit.
  void ShowPreview(const CCadElement& le, const CCadElement& te);
  // The reference lines on the wing-plan drawing changed: the owner redraws its outline view.
  void ChangedReferences();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int BordiScelti() const;
  bool ComputeAngles();
  void MostraValori();
  void AggiornaControlli();
  void OnPreview();
  void OnReset();
  void CreateControls(QWidget* host);
  QWidget* CreateRow(QWidget* edit, Spin spin, int id, int spinId, QLabel* after);
  void OnSpin(Spin spin, int delta);
  void SetFocus(int focus);

  CProgetto& project_;
  int selected_;
  EllipticPlanformParameters params_;
  EllipticPlanformCurves result_;
  std::array<QRadioButton*, 3> radios_{};
  CEditNumber* angleLE_ = nullptr;
  CEditNumber* angleTE_ = nullptr;
  QComboBox* typeLE_ = nullptr;
  QComboBox* typeTE_ = nullptr;
  CEditLengthPos* extra_ = nullptr;
  CEditLength* swept_ = nullptr;
  QPushButton* preview_ = nullptr;
  QPushButton* reset_ = nullptr;
  QPushButton* help_ = nullptr;
  std::array<QToolButton*, kNumSpin> ups_{};
  std::array<QToolButton*, kNumSpin> downs_{};
  std::array<QLabel*, 2> units_{};
  int focus_ = 0;
};

}  // namespace wingui
