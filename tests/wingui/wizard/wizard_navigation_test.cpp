// The wizard frame's rules: wizard buttons and status colours per page, the bar colours, and the
// state of the Expert mode step buttons.
#include <gtest/gtest.h>

#include "platform/strings/StringTable.h"
#include "wingui/wizard/WizardNavigation.h"

using namespace wingui;

// Buttons are bit flags compared as a whole, so an extra button fails the test just as a missing
// one does.
TEST(WizardFrame, EachPageEnablesItsButtonsAndColour) {
  struct Case {
    int page, buttons, colour;
  };
  const Case cases[] = {
      {wing::kGeneralPage, kNextButton, kRedColour},
      {wing::kPicturePage, kBackButton | kNextButton, kYellowColour},
      {wing::kPlanformPage, kBackButton | kNextButton, kRedColour},
      {wing::kPanelsPage, kBackButton | kNextButton, kRedColour},
      {wing::kAngledTipsPage, kBackButton | kNextButton, kYellowColour},
      {wing::kLastPage, kBackButton | kEndButton, kGreenColour},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    EXPECT_EQ(WizardPages()[c.page].buttons, c.buttons);
    EXPECT_EQ(WizardPages()[c.page].colore, c.colour);
  }
}

TEST(WizardFrame, StatusBarColoursAndOutOfRangeCountsAsGreen) {
  const RgbColour red{255, 0, 0}, yellow{255, 255, 0}, green{0, 255, 0};
  struct Case {
    int index;
    RgbColour colour;
  };
  // Only 0, 1 and 2 have a colour of their own; 3, -1 and 99 check that an index on either side of
  // that range gives green.
  const Case cases[] = {{0, red}, {1, yellow}, {2, green}, {3, green}, {-1, green}, {99, green}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(StatusBarColour(c.index), c.colour);
  }
}

TEST(WizardFrame, StepButtonsJumpToTheirPageInOrderAndTheLastSaves) {
  const auto& buttons = StepButtons();
  for (int k = 0; k < wing::kPageCount; ++k) {
    // Ids run on from 1667 in page order, so the button for page 2 has id 1669.
    EXPECT_EQ(buttons[k].id, 1667 + k);
    EXPECT_EQ(buttons[k].targetPage, k);
  }
  // The entry after the page buttons leads to no page but carries the save step.
  EXPECT_EQ(buttons[wing::kPageCount].targetPage, kSaveStep);
  for (const StepButton& b : buttons) EXPECT_FALSE(platform::LoadString(b.tooltip).empty()) << b.id;
}

TEST(WizardFrame, StepButtonsShowOnlyInExpertModeAndTheOwnPageIsPressed) {
  for (int page = 0; page < wing::kPageCount; ++page) {
    for (int b = 0; b < kStepButtonCount; ++b) {
      SCOPED_TRACE(testing::Message() << "page " << page << " button " << b);
      // With Expert mode off (0) only the visibility is checked.
      EXPECT_FALSE(StepButtonStatus(0, page, b).visibile);
      const ButtonStatus on = StepButtonStatus(1, page, b);
      EXPECT_TRUE(on.visibile);
      // The own page's button is pressed and disabled; an index past the last page equals no page,
      // so such a button stays enabled and unpressed throughout.
      EXPECT_EQ(on.enabled, b != page);
      EXPECT_EQ(on.pressed, b == page);
    }
  }
}
