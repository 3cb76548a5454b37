// What the outline and dihedral editor dialogs show: the selection they work on, the panel list
// rows and the information texts in millimetres and inches (their decimals differ by quantity),
// and the starting values handed to the elliptic wizards.
#include <gtest/gtest.h>

#include "../../wing/WingModelTestSupport.h"
#include "wingui/curveeditors/OutlineDialogFacts.h"

namespace {

using wingui::DihedralInfo;
using wingui::OutlineInfo;

// Two straight panels: A 300 mm, root TE/LE 0/200, tip 20/150 (area 49500 mm2); B 200 mm, tip
// 40/160 (area 25000 mm2). Front view: A rises 30 mm, B 40 mm more (0 -> 30 -> 70 mm).
struct OutlineDialogFacts : ::testing::Test {
  CProgetto project;
  CUnitaMisura mm, inches;
  void SetUp() override {
    wingtest::BuildPanels(project, {{300, 20, 150}, {200, 40, 160}}, 200);
    for (auto [i, rise] : {std::pair{0, 30.0}, std::pair{1, 40.0}}) {
      project.Pannelli[i]->DiedroTipo = wing::kDihedralFromElevation;
      project.Pannelli[i]->DiedroElevazioneMM = rise;
    }
    project.Pannelli.ConcatenaPannelli(0);
    project.Pannelli.AggiornaCurvePannelli();
    mm.SetCode(kUnitMillimetres);
    inches.SetCode(kUnitInches);
  }
};

TEST_F(OutlineDialogFacts, SelectionIsSortedUniqueAndExisting) {
  struct Case {
    std::vector<int> in, out;
    int single;
  };
  const Case cases[] = {
      {{1, 0, 1}, {0, 1}, -1}, {{5, -1, 1}, {1}, 1}, {{2, 7}, {}, -1}, {{0}, {0}, 0}, {{}, {}, -1},
  };
  for (const Case& c : cases) {
    const std::vector<int> s = wingui::PanelSelection(c.in, project.Pannelli);
    EXPECT_EQ(s, c.out);
    EXPECT_EQ(wingui::SinglePanel(s), c.single);
  }
}

TEST_F(OutlineDialogFacts, ListRowsInBothUnits) {
  struct Case {
    const CUnitaMisura* units;
    std::vector<std::string> a, b;
  };
  const Case cases[] = {
      {&mm, {"A", "300.00 mm", "49500 mm\u00b2"}, {"B", "200.00 mm", "25000 mm\u00b2"}},
      {&inches, {"A", "11.811 in", "76.7 sq in"}, {"B", "7.874 in", "38.8 sq in"}},
  };
  for (const Case& c : cases) {
    const std::vector<wingui::PanelRow> rows = wingui::PanelRows(project.Pannelli, *c.units);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ((std::vector<std::string>{rows[0].nome, rows[0].length, rows[0].area}), c.a);
    EXPECT_EQ((std::vector<std::string>{rows[1].nome, rows[1].length, rows[1].area}), c.b);
  }
}

// One panel: its own figures; any other selection: the count and the selected sums. The panel
// area keeps three decimals in inches, the wing's total one.
TEST_F(OutlineDialogFacts, OutlineInfoBySelection) {
  struct Case {
    std::vector<int> selected;
    const CUnitaMisura* units;
    std::string text;
  };
  const Case cases[] = {
      {{1},
       &mm,
       "Half Wing root Chord = 200.00 mm\nActual panel root Chord = 130.00 mm\nActual panel tip Chord = 120.00 mm\n"
       "Actual panel Length = 200.00 mm\nActual panel Area = 25000 mm\u00b2\nTotal Length = 500.00 mm\n"
       "Total Area = 74500 mm\u00b2"},
      {{1},
       &inches,
       "Half Wing root Chord = 7.874 in\nActual panel root Chord = 5.118 in\nActual panel tip Chord = 4.724 in\n"
       "Actual panel Length = 7.874 in\nActual panel Area = 38.750 sq in\nTotal Length = 19.685 in\n"
       "Total Area = 115.5 sq in"},
      {{0, 1},
       &mm,
       "Num. selected panels = 2\nSelected panels total Length = 500.00 mm\nSelected panels total Area = 74500 "
       "mm\u00b2\n"
       "Total Length = 500.00 mm\nTotal Area = 74500 mm\u00b2"},
      {{0, 1},
       &inches,
       "Num. selected panels = 2\nSelected panels total Length = 19.685 in\n"
       "Selected panels total Area = 115.475 sq in\nTotal Length = 19.685 in\nTotal Area = 115.5 sq in"},
      {{},
       &mm,
       "Num. selected panels = 0\nSelected panels total Length = 0.00 mm\nSelected panels total Area = 0 mm\u00b2\n"
       "Total Length = 500.00 mm\nTotal Area = 74500 mm\u00b2"},
  };
  for (const Case& c : cases) EXPECT_EQ(OutlineInfo(project, c.selected, *c.units), c.text);
}

TEST_F(OutlineDialogFacts, DihedralInfoNamesHeightsAndAngle) {
  EXPECT_EQ(
      DihedralInfo(project, {1}, mm),
      "Actual panel root Dihedral height = 30.00 mm\nActual panel tip Dihedral height = 70.00 mm\n"
      "Actual panel Dihedral angle = 11.31\u00b0\nActual panel Length = 200.00 mm\nActual panel Area = 25000 mm\u00b2\n"
      "Total Length = 500.00 mm\nTotal Area = 74500 mm\u00b2");
  const std::string inchHeights =
      "Actual panel root Dihedral height = 0.000 in\nActual panel tip Dihedral height = 1.181 in\n";
  EXPECT_EQ(DihedralInfo(project, {0}, inches).substr(0, inchHeights.size()), inchHeights);
  EXPECT_EQ(DihedralInfo(project, {0, 1}, mm), OutlineInfo(project, {0, 1}, mm));
}

// The planform wizard starts from the selected root's mid-chord less the last tip's mid-chord
// (A: 100 - 100, B: 85 - 100); the dihedral wizard from the last tip's height.
TEST_F(OutlineDialogFacts, EllipticWizardStartingValues) {
  struct Case {
    int selected;
    double sweptBack;
  };
  for (const Case& c : {Case{0, 0.0}, Case{1, -15.0}, Case{-1, 0.0}, Case{2, 0.0}})
    EXPECT_NEAR(wingui::InitialEllipticSweep(project.Pannelli, c.selected), c.sweptBack, 1e-9) << c.selected;
  EXPECT_NEAR(wingui::InitialEllipticDihedralHeight(project.Pannelli), 70.0, 1e-9);
  CArrayPannelli none;
  EXPECT_EQ(wingui::InitialEllipticDihedralHeight(none), 0.0);
}

}  // namespace
