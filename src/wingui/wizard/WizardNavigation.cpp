// The project wizard's page table, step buttons and status bar colours (see WizardNavigation.h).
#include "wingui/wizard/WizardNavigation.h"

#include "platform/strings/StringTable.h"

namespace wingui {

namespace {
// The picture ids do not follow the step order: step 4 has 573 and step 5 has 572. They have to be
// named one by one and cannot be computed from the step number.
constexpr int kBitmapStep1 = 569;
constexpr int kBitmapStep2 = 570;
constexpr int kBitmapStep3 = 571;
constexpr int kBitmapStep4 = 573;
constexpr int kBitmapStep5 = 572;
constexpr int kBitmapStep6 = 585;
constexpr int kBitmapSave = 586;
constexpr int kMaxChannel = 255;
}  // namespace

// Rows are found by position, so their order must match the step indexes. A row left out would
// still compile and leave a zeroed last entry with a null title. The table is built on the first
// call and lives until the program ends, so callers may keep the reference.
const std::array<WizardPage_, wing::kPageCount>& WizardPages() {
  static const std::array<WizardPage_, wing::kPageCount> pages{{
      {"CProgettoPageGen", 104, "1- General settings:", kNextButton, kRedColour},
      {"CProgettoPageImage", 562,
       "2 - Set a background image of the right half wing plan (optional):", kBackButton | kNextButton, kYellowColour},
      {"CProgettoPageWingPlan", 563, "3 - Define the Wing planform", kBackButton | kNextButton, kRedColour},
      {"CProgettoPagePanelsSetting", 565, "4 - Define Airfoils and other panels settings", kBackButton | kNextButton,
       kRedColour},
      {"CProgettoPageAngledTips", 573, "5 - Apply optional angles to the section of the tips",
       kBackButton | kNextButton, kYellowColour},
      {"CProgettoPageLast", 489, "6 - Last page of the Wizard!", kBackButton | kEndButton, kGreenColour},
  }};
  return pages;
}

RgbColour StatusBarColour(int index) {
  switch (index) {
    case kRedColour:
      return {kMaxChannel, 0, 0};
    case kYellowColour:
      return {kMaxChannel, kMaxChannel, 0};
    default:
      return {0, kMaxChannel, 0};
  }
}

// The position in this table is the button number that StepButtonStatus and StepPressed receive.
// The six page buttons must come first and in step order, because a page recognises its own button
// by comparing that number with its step index.
const std::array<StepButton, kStepButtonCount>& StepButtons() {
  static const std::array<StepButton, kStepButtonCount> buttons{{
      {1667, kBitmapStep1, platform::kStrStepToGeneral, wing::kGeneralPage},
      {1668, kBitmapStep2, platform::kStrStepToPicture, wing::kPicturePage},
      {1669, kBitmapStep3, platform::kStrStepToWingPlan, wing::kPlanformPage},
      {1670, kBitmapStep4, platform::kStrStepToPanels, wing::kPanelsPage},
      {1671, kBitmapStep5, platform::kStrStepToAngledTips, wing::kAngledTipsPage},
      {1672, kBitmapStep6, platform::kStrStepToLast, wing::kLastPage},
      {1673, kBitmapSave, platform::kStrStepSaveSettings, kSaveStep},
  }};
  return buttons;
}

// In Expert mode on step 2, button 2 comes out visible, disabled and pressed, while button 3 is
// visible, enabled and up. The save button is number 6, which no step from 0 to 5 equals, so it
// stays enabled on every page. Without Expert mode only the visibility changes; the other two
// flags are still filled in.
ButtonStatus StepButtonStatus(int expertMode, int stepIndex, int button) {
  ButtonStatus state;
  state.visibile = expertMode != 0;
  const bool own = button == stepIndex;
  state.enabled = !own;
  state.pressed = own;
  return state;
}

}  // namespace wingui
