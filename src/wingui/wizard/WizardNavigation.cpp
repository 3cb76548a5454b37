// The project wizard's page table, step buttons and status bar colours (see WizardNavigation.h).
#include "wingui/wizard/WizardNavigation.h"

#include "platform/StringTable.h"

namespace wingui {

namespace {
constexpr int kBitmapPasso1 = 569;
constexpr int kBitmapPasso2 = 570;
constexpr int kBitmapPasso3 = 571;
constexpr int kBitmapPasso4 = 573;
constexpr int kBitmapPasso5 = 572;
constexpr int kBitmapPasso6 = 585;
constexpr int kBitmapSalva = 586;
constexpr int kCanaleMassimo = 255;
}  // namespace

const std::array<PaginaWizard, wing::kPageCount>& PagineWizard() {
  static const std::array<PaginaWizard, wing::kPageCount> pages{{
      {"CProgettoPageGen", 104, "1- General settings:", kBottoneAvanti, kColoreRosso},
      {"CProgettoPageImage", 562,
       "2 - Set a background image of the right half wing plan (optional):", kBottoneIndietro | kBottoneAvanti,
       kColoreGiallo},
      {"CProgettoPageWingPlan", 563, "3 - Define the Wing planform", kBottoneIndietro | kBottoneAvanti, kColoreRosso},
      {"CProgettoPagePanelsSetting", 565, "4 - Define Airfoils and other panels settings",
       kBottoneIndietro | kBottoneAvanti, kColoreRosso},
      {"CProgettoPageAngledTips", 573, "5 - Apply optional angles to the section of the tips",
       kBottoneIndietro | kBottoneAvanti, kColoreGiallo},
      {"CProgettoPageLast", 489, "6 - Last page of the Wizard!", kBottoneIndietro | kBottoneFine, kColoreVerde},
  }};
  return pages;
}

ColoreRgb ColoreBarraStato(int index) {
  switch (index) {
    case kColoreRosso:
      return {kCanaleMassimo, 0, 0};
    case kColoreGiallo:
      return {kCanaleMassimo, kCanaleMassimo, 0};
    default:
      return {0, kCanaleMassimo, 0};
  }
}

const std::array<PulsantePasso, kNumPulsantiPasso>& PulsantiPasso() {
  static const std::array<PulsantePasso, kNumPulsantiPasso> buttons{{
      {1667, kBitmapPasso1, platform::kStrStepToGeneral, wing::kGeneralPage},
      {1668, kBitmapPasso2, platform::kStrStepToPicture, wing::kPicturePage},
      {1669, kBitmapPasso3, platform::kStrStepToWingPlan, wing::kPlanformPage},
      {1670, kBitmapPasso4, platform::kStrStepToPanels, wing::kPanelsPage},
      {1671, kBitmapPasso5, platform::kStrStepToAngledTips, wing::kAngledTipsPage},
      {1672, kBitmapPasso6, platform::kStrStepToLast, wing::kLastPage},
      {1673, kBitmapSalva, platform::kStrStepSaveSettings, kPassoSalva},
  }};
  return buttons;
}

StatoPulsante StatoPulsantePasso(int expertMode, int stepIndex, int button) {
  StatoPulsante state;
  state.visibile = expertMode != 0;
  const bool own = button == stepIndex;
  state.abilitato = !own;
  state.premuto = own;
  return state;
}

}  // namespace wingui
