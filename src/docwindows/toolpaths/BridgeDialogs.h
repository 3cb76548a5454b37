// The bridge dialogs of the CAM view: CDialAddBridges ("Add bridges to regions...", kept by the
// view so its values last from one run to the next) and CDialBridgesParameters ("Bridges
// parameters...", made for each run). Lengths in the drawing's unit; the rules are cam::BridgeForms.
#pragma once
#include "app/help/ContextHelp.h"
#include "cam/dialogs/BridgeForms.h"

class CEditIntegerPos;
class CEditNumberPos;
class CVessaCurves;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

inline constexpr int kTemplateAddBridges = 505;
inline constexpr int kTemplateBridgesParameters = 507;
// The add-bridges dialog's end with its Select regions button.
inline constexpr int kAddBridgesSelectRegions = 2030;

class CDialAddBridges : public CContextDialog {
 public:
  explicit CDialAddBridges(QWidget* parent = nullptr);

  // Keeps only regions selected in container, counts them and runs the dialog; without a
  // container the dialog gives up (result 0).
  int DoModal(CVessaCurves* container, bool inch);
  cam::AddBridgesValues values;

  QComboBox& RegionChoice() const { return *regions_; }
  QComboBox& ExistingChoice() const { return *existing_; }
  QRadioButton& NumberMode() const { return *numberMode_; }
  QRadioButton& SpacingMode() const { return *spacingMode_; }
  CEditIntegerPos& NumberEdit() const { return *number_; }
  CEditIntegerPos& MinimumEdit() const { return *minimum_; }
  CEditIntegerPos& MaximumEdit() const { return *maximum_; }
  CEditNumberPos& SpacingEdit() const { return *spacing_; }
  CEditNumberPos& LengthEdit() const { return *length_; }
  CEditNumberPos& HeightEdit() const { return *height_; }
  QPushButton& SelectRegionsButton() const { return *selectRegions_; }
  QLabel& SelectRegionsLabel() const { return *selectLabel_; }
  QLabel& CountLabel() const { return *count_; }

  void GetValues();
  void ShowValues();
  void UpdateControls();
  void accept() override;

 private:
  bool inch_ = false;
  int selectedRegions_ = 0;
  QComboBox* regions_ = nullptr;
  QComboBox* existing_ = nullptr;
  QRadioButton* numberMode_ = nullptr;
  QRadioButton* spacingMode_ = nullptr;
  CEditIntegerPos* number_ = nullptr;
  CEditIntegerPos* minimum_ = nullptr;
  CEditIntegerPos* maximum_ = nullptr;
  CEditNumberPos* spacing_ = nullptr;
  CEditNumberPos* length_ = nullptr;
  CEditNumberPos* height_ = nullptr;
  QLabel* units_[3] = {};
  QPushButton* selectRegions_ = nullptr;
  QLabel* selectLabel_ = nullptr;
  QLabel* count_ = nullptr;
};

class CDialBridgesParameters : public CContextDialog {
 public:
  explicit CDialBridgesParameters(QWidget* parent = nullptr);
  int DoModal(bool inch);
  cam::BridgeParameterValues values;

  QCheckBox& ApplyLength() const { return *applyLength_; }
  QCheckBox& ApplyHeight() const { return *applyHeight_; }
  CEditNumberPos& LengthEdit() const { return *length_; }
  CEditNumberPos& HeightEdit() const { return *height_; }
  QPushButton& OkButton() const { return *ok_; }
  void accept() override;

 private:
  void UpdateOk();
  bool inch_ = false;
  QCheckBox* applyLength_ = nullptr;
  QCheckBox* applyHeight_ = nullptr;
  CEditNumberPos* length_ = nullptr;
  CEditNumberPos* height_ = nullptr;
  QLabel* units_[2] = {};
  QPushButton* ok_ = nullptr;
};
