// The panel apply rules and the DXF output optimisations in the settings file: defaults of a
// missing section, a round trip, tolerances stored without their sign, and which tolerance each
// polyline type lets the user edit.
#include <gtest/gtest.h>

#include "drawing/services/FileIni.h"
#include "wingui/wingplan/PanelSettings.h"

namespace {

// Passes the rules and DXF options through an in-memory CFileIni with Scrivi and Leggi, so no
// dialog is involved. Reading from an empty one pins the defaults, and reading into a second
// object shows that the values came from the stored keys. The last test checks EnableTolerances by
// itself, as a plain mapping from polyline type to two flags.
TEST(PanelSettings, AMissingSectionGivesNextPanelsForTheLengthAndZeroElsewhere) {
  CFileIni empty;
  wingui::PanelRules r;
  r.Leggi(empty);
  EXPECT_EQ(r.length, 1);
  EXPECT_EQ(r.leadingEdge, 0);
  EXPECT_EQ(r.chord, 0);
  EXPECT_EQ(r.trailingEdge, 0);
}

TEST(PanelSettings, TheFourRulesRoundTripUnderTheirKeys) {
  CFileIni ini;
  // The order is length, leading edge, chord, trailing edge. Each value differs from its default
  // (1, 0, 0, 0), so a key that is not read back fails the test.
  wingui::PanelRules r{2, 1, 2, 1};
  r.Scrivi(ini);
  EXPECT_EQ(ini.GetString("HowToApplyPanelSettings", "TipoModLength", ""), "2");
  EXPECT_EQ(ini.GetString("HowToApplyPanelSettings", "TipoModLE", ""), "1");
  EXPECT_EQ(ini.GetString("HowToApplyPanelSettings", "TipoModChord", ""), "2");
  EXPECT_EQ(ini.GetString("HowToApplyPanelSettings", "TipoModTE", ""), "1");
  wingui::PanelRules back;
  back.Leggi(ini);
  EXPECT_EQ(back.length, 2);
  EXPECT_EQ(back.leadingEdge, 1);
  EXPECT_EQ(back.chord, 2);
  EXPECT_EQ(back.trailingEdge, 1);
}

TEST(DxfOptimizations, DefaultsRoundTripAndTolerancesLoseTheirSign) {
  CFileIni ini;
  wingui::DxfOptions o;
  o.Leggi(ini);
  EXPECT_EQ(o.polylineType, 0);
  EXPECT_DOUBLE_EQ(o.arcErrorMM, 0.2);
  EXPECT_DOUBLE_EQ(o.vertexErrorMM, 0.2);
  o.polylineType = wingui::kReducedPolylines;
  // Both values are negative and differ from the 0.2 default: -0.254 must come back as 0.254,
  // neither negative nor reset.
  o.arcErrorMM = -0.254;
  o.vertexErrorMM = -1.5;
  o.Scrivi(ini);
  wingui::DxfOptions back;
  back.Leggi(ini);
  EXPECT_EQ(back.polylineType, 2);
  EXPECT_DOUBLE_EQ(back.arcErrorMM, 0.254);
  EXPECT_DOUBLE_EQ(back.vertexErrorMM, 1.5);
}

TEST(DxfOptimizations, EachPolylineTypeEnablesOnlyItsTolerance) {
  struct Case {
    int type;
    bool arcs, vertices;
  };
  // Type 0 enables neither edit, 1 only the arc tolerance and 2 only the vertex tolerance.
  const Case cases[] = {{0, false, false}, {1, true, false}, {2, false, true}};
  for (const Case& c : cases) {
    const wingui::ToleranceEditsEnabled a = wingui::EnableTolerances(c.type);
    EXPECT_EQ(a.arcError, c.arcs) << c.type;
    EXPECT_EQ(a.vertexError, c.vertices) << c.type;
  }
}

}  // namespace
