// The bridge dialogs' defaults, clamps and control states.
#include "cam/dialogs/BridgeForms.h"

#include <algorithm>

#include "cam/CamUnits.h"
#include "drawing/values/ModelTolerances.h"
#include "platform/strings/Text.h"

namespace cam {

// Holds the value rules of two bridge dialogs as free functions that keep no state: the caller
// passes in the values, and where it matters the drawing's unit, on each call. The smallest sizes
// chosen here feed both clamps, which raise values that are too small and set no upper limit.
BridgeLimits BridgeLimitsFor(bool inch) {
  if (inch)
    return {kSmallestBridgeLengthInch, kSmallestBridgeHeightInch, kSmallestBridgeSpacingMm / kMillimetresPerInch, 3};
  return {kSmallestBridgeLengthMm, kSmallestBridgeHeightMm, kSmallestBridgeSpacingMm, 1};
}

void ApplyFirstRunDefaults(AddBridgesValues& values, bool inch) {
  // The flag travels with the values, so a caller that keeps the struct gets these defaults once
  // and later openings show what was last typed.
  if (!values.firstRun) return;
  values.firstRun = false;
  values.spacing = inch ? 4.0 : 80.0;
  values.length = inch ? 0.25 : 5.0;
  values.height = inch ? 0.05 : 1.0;
  values.number = 10;
  values.minimum = 3;
  values.maximum = 50;
}

void ClampAddBridgesValues(AddBridgesValues& values, bool inch) {
  const BridgeLimits limits = BridgeLimitsFor(inch);
  values.length = std::max(values.length, limits.length);
  // With the test this way round, a spacing that is not a number also ends as the limit.
  values.spacing = values.spacing > limits.spacing ? values.spacing : limits.spacing;
  values.height = std::max(values.height, limits.height);
}

AddBridgesControls AddBridgesControlState(const AddBridgesValues& values) {
  return {values.mode == 0, values.mode == 1, values.regionChoice == 1};
}

std::string AddBridgesOkError(const AddBridgesValues& values, int selectedRegions) {
  return values.regionChoice == 1 && selectedRegions == 0 ? "No regions selected" : "";
}

std::string SelectedRegionsText(int count) {
  return platform::FormatPrintf("%i region(s) selected", {static_cast<long long>(count)});
}

bool BridgeParametersOkEnabled(const BridgeParameterValues& values) { return values.applyLength || values.applyHeight; }

// Both sizes are raised whether or not their apply flag is set.
void ClampBridgeParameters(BridgeParameterValues& values, bool inch) {
  const BridgeLimits limits = BridgeLimitsFor(inch);
  values.length = std::max(values.length, limits.length);
  values.height = std::max(values.height, limits.height);
}

}  // namespace cam
