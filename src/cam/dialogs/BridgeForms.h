// The rules of the two bridge dialogs without a window: the "Add bridges to regions..." values
// with their first-run defaults, the clamps of their smallest length, height and spacing, which
// controls are enabled, the check of OK; and the "Bridges parameters..." values and OK state.
// Lengths are in the drawing's unit.
#pragma once
#include <string>

namespace cam {

// The smallest bridge sizes the CAM view accepts and the decimals it shows, by drawing unit.
struct BridgeLimits {
  double length;
  double height;
  double spacing;  // 5 mm in drawing units
  int decimals;
};
BridgeLimits BridgeLimitsFor(bool inch);

struct AddBridgesValues {
  int regionChoice = 0;    // 0 all regions, 1 selected regions
  int existingChoice = 0;  // regions already including bridges: 0 ignoring, 1 updating
  int mode = 0;            // 0 a number of bridges per contour, 1 a bridge every spacing
  int number = 10;
  int minimum = 3;
  int maximum = 50;
  double spacing = 80.0;
  double length = 5.0;
  double height = 1.0;
  bool firstRun = true;
};

// On the first opening only: the unit's defaults replace what the command put in; the flag clears.
void ApplyFirstRunDefaults(AddBridgesValues& values, bool inch);
// The values as OK and Select Regions take them: length, height and spacing raised to the smallest.
void ClampAddBridgesValues(AddBridgesValues& values, bool inch);

struct AddBridgesControls {
  bool numberEnabled;
  bool rangeEnabled;        // spacing, minimum and maximum
  bool selectRegionsShown;  // the Select regions button and its label
};
AddBridgesControls AddBridgesControlState(const AddBridgesValues& values);
// "No regions selected" when the choice is the selected regions and none is; else empty.
std::string AddBridgesOkError(const AddBridgesValues& values, int selectedRegions);
// "%i region(s) selected".
std::string SelectedRegionsText(int count);

struct BridgeParameterValues {
  bool applyLength = true;
  bool applyHeight = true;
  double length = 0;
  double height = 0;
};
bool BridgeParametersOkEnabled(const BridgeParameterValues& values);
void ClampBridgeParameters(BridgeParameterValues& values, bool inch);

}  // namespace cam
