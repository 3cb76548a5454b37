// The wizard frame's rules: wizard buttons and status colours per page, the bar colours, and the
// state of the Expert mode step buttons.
#include <gtest/gtest.h>

#include "platform/StringTable.h"
#include "wingui/wizard/WizardNavigation.h"

using namespace wingui;

TEST(WizardFrame, EachPageEnablesItsButtonsAndColour) {
  struct Case {
    int page, buttons, colour;
  };
  // The masks are compared whole, so a button too many fails as surely as one missing. The first
  // page has no Back bit, and the last carries kBottoneFine in place of kBottoneAvanti.
  const Case cases[] = {
      {wing::kGeneralPage, kBottoneAvanti, kColoreRosso},
      {wing::kPicturePage, kBottoneIndietro | kBottoneAvanti, kColoreGiallo},
      {wing::kPlanformPage, kBottoneIndietro | kBottoneAvanti, kColoreRosso},
      {wing::kPanelsPage, kBottoneIndietro | kBottoneAvanti, kColoreRosso},
      {wing::kAngledTipsPage, kBottoneIndietro | kBottoneAvanti, kColoreGiallo},
      {wing::kLastPage, kBottoneIndietro | kBottoneFine, kColoreVerde},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    EXPECT_EQ(PagineWizard()[c.page].bottoni, c.buttons);
    EXPECT_EQ(PagineWizard()[c.page].colore, c.colour);
  }
}

TEST(WizardFrame, StatusBarColoursAndOutOfRangeCountsAsGreen) {
  const ColoreRgb red{255, 0, 0}, yellow{255, 255, 0}, green{0, 255, 0};
  struct Case {
    int index;
    ColoreRgb colour;
  };
  // Index 3 is the first past the three colours; -1 and 99 probe both sides of the range, where
  // the lookup must fall back to green.
  const Case cases[] = {{0, red}, {1, yellow}, {2, green}, {3, green}, {-1, green}, {99, green}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(ColoreBarraStato(c.index), c.colour);
  }
}

TEST(WizardFrame, StepButtonsJumpToTheirPageInOrderAndTheLastSaves) {
  const auto& buttons = PulsantiPasso();
  // Control ids must run without gaps in page order: page 0 has 1667, page 2 has 1669.
  for (int k = 0; k < wing::kPageCount; ++k) {
    EXPECT_EQ(buttons[k].id, 1667 + k);
    EXPECT_EQ(buttons[k].pagina, k);
  }
  // The entry after the page buttons holds the kPassoSalva marker instead of its own index.
  EXPECT_EQ(buttons[wing::kPageCount].pagina, kPassoSalva);
  for (const PulsantePasso& b : buttons) EXPECT_FALSE(platform::LoadString(b.tooltip).empty()) << b.id;
}

TEST(WizardFrame, StepButtonsShowOnlyInExpertModeAndTheOwnPageIsPressed) {
  for (int page = 0; page < wing::kPageCount; ++page) {
    for (int b = 0; b < kNumPulsantiPasso; ++b) {
      SCOPED_TRACE(testing::Message() << "page " << page << " button " << b);
      // With Expert mode off only visibility is pinned down; the other two flags are left open.
      EXPECT_FALSE(StatoPulsantePasso(0, page, b).visibile);
      const StatoPulsante on = StatoPulsantePasso(1, page, b);
      EXPECT_TRUE(on.visibile);
      // On page 2, button 2 is pressed and disabled while button 3 is enabled and up. An index
      // past the last page never equals page, so such a button stays enabled everywhere.
      EXPECT_EQ(on.abilitato, b != page);
      EXPECT_EQ(on.premuto, b == page);
    }
  }
}
