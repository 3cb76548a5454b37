// The general-settings page's decisions: when the first planform's numbers may still change, the
// texts shown in the user's unit, and what the typed values make of the project (a panel count of
// 0 or less is one; an untouched length keeps its exact value).
#include <gtest/gtest.h>

#include "settings/options/UnitaMisura.h"
#include "wing/project/Progetto.h"
#include "wing/project/ProjectSettings.h"
#include "wingui/wizard/GeneralPageLogic.h"

namespace {

using wingui::GeneralPageFields;
using wingui::GeneralPageLogic;

TEST(GeneralPageLogic, PanelCountsBelowOneAreOneAndAboveTheFileLimitAreTheLimit) {
  const struct {
    const char* typed;
    int expected;
  } cases[] = {
      {"0", 1},
      {"-3", 1},
      {"", 1},
      {"abc", 1},
      {"4", 4},
      {" 7", 7},
      {"12x", 12},
      {"1000", wing::kMaxPanelsInFile},
      {"1001", wing::kMaxPanelsInFile},
      {"99999999999", wing::kMaxPanelsInFile},
  };
  for (const auto& c : cases) EXPECT_EQ(GeneralPageLogic::PanelCount(c.typed), c.expected) << c.typed;
}

// The numbers that shape the first planform are read-only once the project is not new, or after
// Back; the page marks itself changed only on a new project's first showing.
TEST(GeneralPageLogic, NumbersAreEditableOnlyForANewProjectNotComeBackTo) {
  const struct {
    int isNew;
    int direction;
    bool editable;
    int modifiedOnShow;
  } cases[] = {
      {1, 0, true, 1},                     // a new project, first visit
      {1, -1, false, 0},                   // a new project after Back
      {0, 0, false, 0},                    // a stored project
      {0, -1, false, 0}, {1, 1, true, 0},  // a forward change that stopped on this page
  };
  for (const auto& c : cases) {
    CProgetto p;
    p.NuovoSenzaNome = c.isNew;
    p.Direzione = c.direction;
    const GeneralPageLogic logic(p, nullptr);
    EXPECT_EQ(logic.EditableNumbers(), c.editable) << c.isNew << " " << c.direction;
    EXPECT_EQ(logic.ModifiedOnActivation(), c.modifiedOnShow) << c.isNew << " " << c.direction;
  }
}

TEST(GeneralPageLogic, ANewProjectShowsItsDefaultsInTheUsersUnit) {
  CUnitaMisura units;
  const struct {
    int unit;
    const char *length, *distance, *chord, *tip;
  } cases[] = {
      {kUnitMillimetres, "1000.00", "0.00", "250.00", "50.00"},
      {kUnitInches, "39.370", "0.000", "9.843", "1.969"},
  };
  for (const auto& c : cases) {
    units.SetCode(c.unit);
    CProgetto p;
    GeneralPageLogic logic(p, &units);
    const GeneralPageFields f = logic.FieldsToShow();
    EXPECT_EQ(f.length, c.length);
    EXPECT_EQ(f.distanza, c.distance);
    EXPECT_EQ(f.chord, c.chord);
    EXPECT_EQ(f.wingTip, c.tip);
    EXPECT_EQ(f.pannelli, "1");
    EXPECT_EQ(f.applyWingTip, 1);
  }
}

TEST(GeneralPageLogic, TypedValuesGoIntoTheProjectInMillimetresAndUntouchedOnesStayExact) {
  CUnitaMisura units;
  units.SetCode(kUnitInches);
  CProgetto p;
  GeneralPageLogic logic(p, &units);
  GeneralPageFields f = logic.FieldsToShow();
  f.nome = "Glider";
  f.descriptionText = "two\r\nlines";
  f.chord = "10";    // typed: 254 mm
  f.pannelli = "0";  // taken as one panel
  f.applyWingTip = 0;
  logic.Leggi(f);
  EXPECT_EQ(p.Nome, "Glider");
  EXPECT_EQ(p.Descrizione, "two\r\nlines");
  EXPECT_DOUBLE_EQ(p.CordaRootMM, 254.0);
  EXPECT_EQ(p.NumPannelli, 1);
  EXPECT_EQ(p.HaWingTip, 0);
  // Shown as 39.370 in, which would read back as 999.998 mm.
  EXPECT_DOUBLE_EQ(p.LunghezzaMM, 1000.0);
  EXPECT_DOUBLE_EQ(p.LunghezzaWingTipMM, 50.0);
  EXPECT_DOUBLE_EQ(p.DistanzaFraSemialiMM, 0.0);

  f.distanza = "-2";  // a length edit reads the absolute value
  logic.Leggi(f);
  EXPECT_DOUBLE_EQ(p.DistanzaFraSemialiMM, 50.8);
}

}  // namespace
