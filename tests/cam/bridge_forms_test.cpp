// The bridge dialogs' rules: first-run defaults by unit, the smallest sizes, control states and OK.
#include <gtest/gtest.h>

#include "cam/dialogs/BridgeForms.h"

namespace bridge_forms_test {

// Checks the rules behind the two bridge dialogs on plain value structs, without opening a window.
// Values pass through the first-run defaults, then the clamping to the smallest sizes, and finally
// decide which controls are active and whether OK is accepted. The unit is passed as a flag, true
// for inches, and each unit has its own defaults and minimums.
TEST(BridgeForms, FirstRunDefaultsReplaceTheCommandsValuesOnce) {
  cam::AddBridgesValues mm;
  mm.length = 2.0;  // what the command put in before the first opening
  cam::ApplyFirstRunDefaults(mm, false);
  EXPECT_EQ(mm.number, 10);
  EXPECT_EQ(mm.minimum, 3);
  EXPECT_EQ(mm.maximum, 50);
  EXPECT_DOUBLE_EQ(mm.spacing, 80.0);
  EXPECT_DOUBLE_EQ(mm.length, 5.0);
  EXPECT_DOUBLE_EQ(mm.height, 1.0);
  EXPECT_EQ(cam::BridgeLimitsFor(false).decimals, 1);
  mm.length = 7.0;
  cam::ApplyFirstRunDefaults(mm, false);  // later runs keep the values
  EXPECT_DOUBLE_EQ(mm.length, 7.0);

  cam::AddBridgesValues inch;
  cam::ApplyFirstRunDefaults(inch, true);
  EXPECT_DOUBLE_EQ(inch.spacing, 4.0);
  EXPECT_DOUBLE_EQ(inch.length, 0.25);
  EXPECT_DOUBLE_EQ(inch.height, 0.05);
  EXPECT_EQ(cam::BridgeLimitsFor(true).decimals, 3);
}

TEST(BridgeForms, ValuesBelowTheSmallestAreRaised) {
  struct Case {
    bool inch;
    double length, height, spacing;
    double wantLength, wantHeight, wantSpacing;
  };
  // Each row gives the entered sizes, then the expected ones. In the first, 0.1, 0.05 and 2.0 mm
  // rise to 0.5, 0.1 and 5.0; in the last, the inch spacing minimum is 5 mm converted, about
  // 0.197.
  const Case cases[] = {
      {false, 0.1, 0.05, 2.0, 0.5, 0.1, 5.0},
      {false, 0.6, 0.2, 5.0, 0.6, 0.2, 5.0},  // exactly 5 mm spacing takes the smallest
      {false, 3.0, 1.0, 6.0, 3.0, 1.0, 6.0},
      {true, 0.01, 0.001, 0.1, 0.02, 0.004, 5.0 / 25.4},
  };
  for (const Case& c : cases) {
    cam::AddBridgesValues v;
    v.firstRun = false;
    v.length = c.length;
    v.height = c.height;
    v.spacing = c.spacing;
    cam::ClampAddBridgesValues(v, c.inch);
    EXPECT_DOUBLE_EQ(v.length, c.wantLength);
    EXPECT_DOUBLE_EQ(v.height, c.wantHeight);
    EXPECT_DOUBLE_EQ(v.spacing, c.wantSpacing);

    // The parameters dialog has no spacing, but its length and height must obey the same minimums.
    cam::BridgeParameterValues p{true, true, c.length, c.height};
    cam::ClampBridgeParameters(p, c.inch);
    EXPECT_DOUBLE_EQ(p.length, c.wantLength);
    EXPECT_DOUBLE_EQ(p.height, c.wantHeight);
  }
}

// Mode switches between the number field and the range fields, while the region choice alone shows
// the select button.
TEST(BridgeForms, ControlsFollowModeAndRegionChoice) {
  cam::AddBridgesValues v;
  cam::AddBridgesControls c = cam::AddBridgesControlState(v);
  EXPECT_TRUE(c.numberEnabled);
  EXPECT_FALSE(c.rangeEnabled);
  EXPECT_FALSE(c.selectRegionsShown);
  v.mode = 1;
  v.regionChoice = 1;
  c = cam::AddBridgesControlState(v);
  EXPECT_FALSE(c.numberEnabled);
  EXPECT_TRUE(c.rangeEnabled);
  EXPECT_TRUE(c.selectRegionsShown);

  // An empty selection blocks OK only while regionChoice is 1; with 0 the count is ignored.
  EXPECT_EQ(cam::AddBridgesOkError(v, 0), "No regions selected");
  EXPECT_EQ(cam::AddBridgesOkError(v, 2), "");
  v.regionChoice = 0;
  EXPECT_EQ(cam::AddBridgesOkError(v, 0), "");
  EXPECT_EQ(cam::SelectedRegionsText(2), "2 region(s) selected");
}

// Either flag is enough for OK; the sizes stay at 1 throughout, so only the flags differ.
TEST(BridgeForms, ParametersOkNeedsOneBox) {
  EXPECT_TRUE(cam::BridgeParametersOkEnabled({true, false, 1, 1}));
  EXPECT_TRUE(cam::BridgeParametersOkEnabled({false, true, 1, 1}));
  EXPECT_FALSE(cam::BridgeParametersOkEnabled({false, false, 1, 1}));
}

}  // namespace bridge_forms_test
