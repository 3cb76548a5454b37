// CWizardMoldPage2, "Mold creation Wizard: Mold shape and dimension settings": a box or a shape
// around the wing section, the heights of the halves, the box borders and the trailing-edge
// options; its 3D Preview and Next build the two mold halves and show them side by side.
#pragma once
#include "wingui/mold/StlPageBase.h"

class CEditLengthPos;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace wingui {

inline constexpr int kIdMoldPage2 = 574;  // template
inline constexpr int kIdShapeGroup = 2396, kIdBox = 2371, kIdShaped = 2372;
inline constexpr int kIdOffsetLabel = 2397, kIdOffset = 2373, kIdOffsetUnit = 1299;
inline constexpr int kIdTrailingEdgeOptions = 1766;
inline constexpr int kIdHeightGroup = 2393;
inline constexpr int kIdHeightLabelA = 2394, kIdHeightA = 2374, kIdHeightUnitA = 1300;
inline constexpr int kIdHeightLabelB = 2395, kIdHeightB = 2376, kIdHeightUnitB = 1301;
inline constexpr int kIdEdgeGroup = 2392;
inline constexpr int kIdLeftLabel = 2381, kIdLeft = 2379, kIdLeftUnit = 1302;
inline constexpr int kIdRightLabel = 2382, kIdRight = 2383, kIdRightUnit = 1303;
inline constexpr int kIdLowerLabel = 2385, kIdLower = 2386, kIdLowerUnit = 1304;
inline constexpr int kIdUpperLabel = 2388, kIdUpper = 2389, kIdUpperUnit = 1306;
inline constexpr int kIdPreview3D = 1020;

class CWizardMoldPage2 : public CWizardStlPageBase {
 public:
  explicit CWizardMoldPage2(CWizardMoldSheet* sheet, QWidget* parent = nullptr);

  void OnSetActive() override;
  void OnWizardBack() override;
  void OnKillActive() override;
  // Builds the halves; stays on this page with a message when they could not be built.
  bool OnWizardNext() override;

  void Inizializza();
  void UpdateControls();
  // The seven lengths read (mm), each below 1.0 raised to 1.0.
  void ReadValues();
  void OnPreview3D();
  void OnTrailingEdgeOptions();
  // The halves in the preview, laid out side by side.
  void ShowMolds();
  // The halves, the holed halves and the preview's meshes discarded (every listener told).
  void ClearMolds();

 private:
  void BuildPage();
  void BuildHeights();
  void BuildEdges();
  void ReadControls();
  void ShowLengths();
  // The "Solids" meshes gone, the tree refilled.
  void EmptySolids();

  QRadioButton *box_, *shaped_;
  CEditLengthPos *offset_, *heightA_, *heightB_, *left_, *right_, *lower_, *upper_;
  QGroupBox* edges_ = nullptr;
  bool initialised_ = false;
};

}  // namespace wingui
