// CDialSimulateToolpaths: the "Simulate Toolpaths........" dialog over the window-free choices:
// which toolpaths and paths, the resolution and the visible-part switch, with the block
// precision they give shown as they change.
#pragma once
#include "app/help/ContextHelp.h"
#include "cam/simulation/SimulateChoices.h"
#include "docwindows/toolpaths/ToolpathChoiceControls.h"

class IIniFile;
class QCheckBox;
class QComboBox;
class QLabel;

inline constexpr int kTemplateSimulateToolpaths = 536;
inline constexpr int kIdSimulateOnlyVisible = 1141;
inline constexpr int kIdSimulatePrecision = 1044;
inline constexpr int kIdResolution = 2228;

class CDialSimulateToolpaths : public CContextDialog {
 public:
  // Reads the choices from ini; the caller fills the areas and flags of Choices() before exec.
  CDialSimulateToolpaths(IIniFile& ini, QWidget* parent = nullptr);
  cam::SimulateChoices& Choices() { return choices_; }
  double GetCellsPerUnit() const { return choices_.GetCellsPerUnit(); }
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Exchange();
  void ShowPrecision();

  IIniFile& ini_;
  cam::SimulateChoices choices_;
  docwindows::ToolpathChoiceControls toolpaths_;
  QComboBox* resolution_ = nullptr;
  QCheckBox* onlyVisible_ = nullptr;
  QLabel* precision_ = nullptr;
  bool initialised_ = false;
};
