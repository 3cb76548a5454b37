// The panel apply rules and the DXF output optimisations in the settings file: defaults of a
// missing section, a round trip, tolerances stored without their sign, and which tolerance each
// polyline type lets the user edit.
#include <gtest/gtest.h>

#include "drawing/services/FileIni.h"
#include "wingui/wingplan/PanelSettings.h"

namespace {

// The ini object is never filled, so Leggi has to supply every value itself: 1 for the length rule
// and 0 for the other three.
TEST(PanelSettings, AMissingSectionGivesNextPanelsForTheLengthAndZeroElsewhere) {
  CFileIni empty;
  wingui::RegolePannelli r;
  r.Leggi(empty);
  EXPECT_EQ(r.lunghezza, 1);
  EXPECT_EQ(r.bordoAttacco, 0);
  EXPECT_EQ(r.corda, 0);
  EXPECT_EQ(r.bordoUscita, 0);
}

TEST(PanelSettings, TheFourRulesRoundTripUnderTheirKeys) {
  CFileIni ini;
  // The braces fill the rules in the order length, leading edge, chord, trailing edge; 2 and 1
  // alternate, so neighbouring rules that swapped keys would show.
  wingui::RegolePannelli r{2, 1, 2, 1};
  r.Scrivi(ini);
  // The fallback is an empty string, so a key that was not written fails the comparison instead of
  // passing as a default.
  EXPECT_EQ(ini.GetString("HowToApplyPanelSettings", "TipoModLength", ""), "2");
  EXPECT_EQ(ini.GetString("HowToApplyPanelSettings", "TipoModLE", ""), "1");
  EXPECT_EQ(ini.GetString("HowToApplyPanelSettings", "TipoModChord", ""), "2");
  EXPECT_EQ(ini.GetString("HowToApplyPanelSettings", "TipoModTE", ""), "1");
  wingui::RegolePannelli back;
  back.Leggi(ini);
  EXPECT_EQ(back.lunghezza, 2);
  EXPECT_EQ(back.bordoAttacco, 1);
  EXPECT_EQ(back.corda, 2);
  EXPECT_EQ(back.bordoUscita, 1);
}

TEST(DxfOptimizations, DefaultsRoundTripAndTolerancesLoseTheirSign) {
  CFileIni ini;
  wingui::OpzioniDxf o;
  o.Leggi(ini);
  EXPECT_EQ(o.tipoPolilinee, 0);
  EXPECT_DOUBLE_EQ(o.erroreArchiMM, 0.2);
  EXPECT_DOUBLE_EQ(o.erroreVerticiMM, 0.2);
  o.tipoPolilinee = wingui::kPolilineeRidotte;
  // Both tolerances go in negative and must come back positive: -0.254 is read as 0.254, and -1.5
  // as 1.5.
  o.erroreArchiMM = -0.254;
  o.erroreVerticiMM = -1.5;
  o.Scrivi(ini);
  wingui::OpzioniDxf back;
  back.Leggi(ini);
  EXPECT_EQ(back.tipoPolilinee, 2);
  EXPECT_DOUBLE_EQ(back.erroreArchiMM, 0.254);
  EXPECT_DOUBLE_EQ(back.erroreVerticiMM, 1.5);
}

TEST(DxfOptimizations, EachPolylineTypeEnablesOnlyItsTolerance) {
  struct Case {
    int type;
    bool arcs, vertices;
  };
  // Type 0 opens neither tolerance, type 1 the arc tolerance and type 2 the vertex tolerance.
  const Case cases[] = {{0, false, false}, {1, true, false}, {2, false, true}};
  for (const Case& c : cases) {
    const wingui::AbilitazioneDxf a = wingui::AbilitaTolleranze(c.type);
    EXPECT_EQ(a.erroreArchi, c.arcs) << c.type;
    EXPECT_EQ(a.erroreVertici, c.vertices) << c.type;
  }
}

}  // namespace
