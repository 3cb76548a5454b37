// The "Modify the geometric parameters of the selected airfoil" window: the airfoil's six
// measured parameters beside six editable targets, a preview of the changed airfoil (red) over the
// given one (blue), a ".dat" copy on request, and OK writing the changed airfoil, named "-Mod",
// back into the caller's record. The decisions are AirfoilModifyLogic's.
#pragma once
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/help/ContextHelp.h"
#include "wingui/airfoils/AirfoilModifyLogic.h"

class CChildCadViewer;
class CDisegno;
class CEditNumberPos;
class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace wingui {

class CDialModificaProfilo : public CContextDialog {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 197;
  // caller: the airfoil to change (not owned; replaced on OK only); chordMM: the chord it is used at.
  CDialModificaProfilo(CProfilo& caller, double chordMM, QWidget* parent = nullptr);
  ~CDialModificaProfilo() override;

  // The save dialog of the ".dat" copy: the chosen path, empty when cancelled.
  std::function<std::filesystem::path(const std::string& proposedName)> askFileDat;

  void OnPreview();
  void OnReset();
  void OnPercent();
  void OnSaveDat();
  // One up-down step of a target (-1 up, +1 down); Shift takes the large step.
  void Spin(int parameter, int delta);

  const AirfoilModifyLogic& Logic() const { return logic_; }
  CEditNumberPos* EditMeasured(int i) const { return measured_[i]; }
  CEditNumberPos* EditTarget(int i) const { return targets_[i]; }
  QToolButton* Su(int i) const { return up_[i]; }
  QToolButton* Giu(int i) const { return down_[i]; }
  QCheckBox* Percentage() const { return percent_; }
  QLabel* Unit(int i) const { return units_[i]; }
  QLabel* NameText() const { return name_; }
  QLabel* ChordText() const { return chord_; }
  CChildCadViewer* Viewer() const { return viewer_; }
  const CDisegno& Disegno() const { return *drawing_; }

 public slots:
  // Preview once more, the changed airfoil into the caller's record with "-Mod", then close.
  void accept() override;

 protected:
  // The first showing fits the preview again once the window has its size: the fit made while
  // the dialog was built saw the viewer at its default size.
  void showEvent(QShowEvent* event) override;

 private:
  void CreateControls();
  void MostraValori();
  void LeggiValori();
  void DisegnaAnteprima(bool fit);

  CProfilo& caller_;
  AirfoilModifyLogic logic_;
  std::unique_ptr<CDisegno> drawing_;
  bool fitted_ = false;
  bool shown_ = false;
  std::array<CEditNumberPos*, kAirfoilParameterCount> measured_{};
  std::array<CEditNumberPos*, kAirfoilParameterCount> targets_{};
  std::array<QToolButton*, kAirfoilParameterCount> up_{};
  std::array<QToolButton*, kAirfoilParameterCount> down_{};
  std::array<QLabel*, 2 * kAirfoilParameterCount> units_{};
  QCheckBox* percent_ = nullptr;
  QLabel* name_ = nullptr;
  QLabel* chord_ = nullptr;
  CChildCadViewer* viewer_ = nullptr;
};

}  // namespace wingui
