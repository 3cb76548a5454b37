// The "Elliptic Wizard for Dihedral" window: root start angle, tip end angle and tip height, each
// with its up-down control, a preview handed to the owner's dihedral view, the tip height's
// reference line on the owner's front view while its edit has the focus, a reset, and OK cutting
// the arc into the panels (the window stays open when that fails). The settings live in the
// per-user settings file.
#pragma once
#include <array>

#include "app/help/ContextHelp.h"
#include "wingui/elliptic/EllipticApply.h"

class CDisegno;
class CEditLength;
class CEditNumber;
class CProgetto;
class QLabel;
class QPushButton;
class QToolButton;

namespace wingui {

class CDialEllipticWizardDihedral : public CContextDialog {
  Q_OBJECT

 public:
  // tipHeightMM: the owner's starting value (the last panel's tip height). The owner moves the
  // window to its place.
  CDialEllipticWizardDihedral(CProgetto& project, int selected, double tipHeightMM, QWidget* parent = nullptr);

  // The owner's front-view drawing, where the tip height's reference line goes (none: no line).
  void SetFrontView(CDisegno* frontView) { frontView_ = frontView; }

  // The up-down controls of the three numbers, in the order of these names.
  enum Spin { StartSpin = 0, SpinFine = 1, HeightSpin = 2 };
  static constexpr int kNumSpin = 3;

  CEditNumber* EditStart() const { return start_; }
  CEditNumber* EditFine() const { return end_; }
  CEditLength* EditHeight() const { return height_; }
  QPushButton* Preview() const { return preview_; }
  QPushButton* Reimposta() const { return reset_; }
  QPushButton* HelpButton() const { return help_; }
  // Up steps the number up.
  QToolButton* Su(Spin spin) const { return ups_[spin]; }
  QToolButton* Giu(Spin spin) const { return downs_[spin]; }
  QLabel* HeightUnit() const { return unit_; }
  // kSweepFocus while the tip height's edit has the focus, else kNoFocus.
  int Focus() const { return focus_; }
  const CCadElement& Result() const { return result_; }

 public slots:
  void accept() override;

 signals:
  // The computed arc (possibly without a curve) for the owner's dihedral view to show and fit.
  void ShowPreview(const CCadElement& curve);
  // The reference line on the front view changed: the owner redraws its dihedral view.
  void ChangedReferences();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool ComputeAngles();
  void MostraValori();
  void OnPreview();
  void OnReset();
  void CreateControls();
  QWidget* CreateRow(QWidget* edit, Spin spin, int id, int spinId, QLabel* after);
  void OnSpin(Spin spin, int delta);
  void SetFocus(int focus);

  CProgetto& project_;
  int selected_;
  double startRad_ = 0.0, endRad_ = 0.0, tipMM_ = 0.0;
  CCadElement result_{0};
  CDisegno* frontView_ = nullptr;
  int focus_ = 0;
  CEditNumber* start_ = nullptr;
  CEditNumber* end_ = nullptr;
  CEditLength* height_ = nullptr;
  QLabel* unit_ = nullptr;
  QPushButton* preview_ = nullptr;
  QPushButton* reset_ = nullptr;
  QPushButton* help_ = nullptr;
  std::array<QToolButton*, kNumSpin> ups_{};
  std::array<QToolButton*, kNumSpin> downs_{};
};

}  // namespace wingui
