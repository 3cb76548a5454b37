// The elliptic wizards' reference lines: the guide and measured line of each focused length edit
// for panels with known ends, drawn shifted by the picture's first calibration point (the guide
// too when the measured line is too short to draw) and removed when no edit has the focus.
#include <gtest/gtest.h>

#include <vector>

#include "../../wing/WingModelTestSupport.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/element/CadElementTypes.h"
#include "wing/panels/WingPlanDrawing.h"
#include "wingui/elliptic/EllipticReferences.h"

namespace {

using wingui::ReferenceLines;

// End points as expected, start first; an empty `{}` leaves all four at 0 for the cases without a
// line.
struct Seg {
  double x1, y1, x2, y2;
};

// Start is compared with start and end with end, so a segment with its ends swapped fails although
// it would look the same on the drawing.
void ExpectSegment(const wingui::ReferenceSegment& s, const Seg& e) {
  EXPECT_DOUBLE_EQ(s.da.x, e.x1);
  EXPECT_DOUBLE_EQ(s.da.y, e.y1);
  EXPECT_DOUBLE_EQ(s.a.x, e.x2);
  EXPECT_DOUBLE_EQ(s.a.y, e.y2);
}

// Panel A: x 0..300, root TE/LE 0/200 (mid-chord 100); panel B: x 300..500, root TE/LE 0/160
// (mid-chord 80), tip TE/LE 40/160 (mid tip chord 100).
struct EllipticReferences : ::testing::Test {
  CProgetto project;
  void SetUp() override { wingtest::BuildPanels(project, {{300, 0, 160}, {200, 40, 160}}, 200); }
};

// With the focus on the extra length the guide drops at the last end, x 500, and the measured line
// runs outward from its foot; with the focus on the sweep the guide runs level from the selected
// panel's root and the measured line drops at its far end.
TEST_F(EllipticReferences, PlanformFocusShowsTheExtraLengthOrTheDropToTheTipPoint) {
  struct Case {
    int selected, focus;
    double extra, swept;
    bool lines;
    Seg guide, measured;
  };
  // The first case gives y 100 - 30 = 70 and x 500 + 50 = 550. The second tells the two mid-chords
  // apart: the guide starts at the tip's 100 and ends at panel B's root 80, and a measured line of
  // no length still has its flag set. In the fourth a negative drop goes up, to 80 + 10 = 90.
  // Indices 2 and -1 fall outside the two panels.
  const Case cases[] = {
      {0, wingui::kExtraFocus, 50, 30, true, {500, 100, 500, 70}, {500, 70, 550, 70}},
      {1, wingui::kExtraFocus, 0, 0, true, {500, 100, 500, 80}, {500, 80, 500, 80}},
      {0, wingui::kSweepFocus, 50, 30, true, {0, 100, 550, 100}, {550, 100, 550, 70}},
      {1, wingui::kSweepFocus, 20, -10, true, {300, 80, 520, 80}, {520, 80, 520, 90}},
      {0, wingui::kNoFocus, 50, 30, false, {}, {}},
      {2, wingui::kExtraFocus, 50, 30, false, {}, {}},
      {-1, wingui::kSweepFocus, 50, 30, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "panel " << c.selected << " focus " << c.focus);
    const ReferenceLines l = wingui::PlanformReferenceLines(project.Pannelli, c.selected, c.focus, c.extra, c.swept);
    EXPECT_EQ(l.withHelp, c.lines);
    EXPECT_EQ(l.withMeasure, c.lines);
    // A failed flag check above does not end the test, so coordinates are compared just where a
    // line is both expected and present.
    if (c.lines && l.withHelp) ExpectSegment(l.help, c.guide);
    if (c.lines && l.withMeasure) ExpectSegment(l.measured, c.measured);
  }
}

TEST_F(EllipticReferences, DihedralFocusMeasuresTheTipHeightAtTheLastEnd) {
  struct Case {
    int selected, focus;
    double height;
    bool line;
    Seg measured;
  };
  // Heights start from y 0 at x 500 whichever panel is selected, and a negative height goes down.
  const Case cases[] = {
      {0, wingui::kSweepFocus, 40, true, {500, 0, 500, 40}},
      {1, wingui::kSweepFocus, -25, true, {500, 0, 500, -25}},
      {0, wingui::kNoFocus, 40, false, {}},
      {0, wingui::kExtraFocus, 40, false, {}},
      {2, wingui::kSweepFocus, 40, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "panel " << c.selected << " focus " << c.focus);
    const ReferenceLines l = wingui::DihedralReferenceLines(project.Pannelli, c.selected, c.focus, c.height);
    EXPECT_FALSE(l.withHelp);
    EXPECT_EQ(l.withMeasure, c.line);
    if (c.line && l.withMeasure) ExpectSegment(l.measured, c.measured);
  }
}

TEST_F(EllipticReferences, DrawnShiftedByTheCalibrationPointAndRemovedWithoutFocus) {
  // The drawing has to exist before its container and layer table are used below.
  project.NuovoDisegno();
  project.Punto1ImmagineMM = wing::PointMM{15, 25};
  CVessaCurves& c = *project.Disegno->GetContainer();
  const int layer = c.GetLayerTable()->FindByName(wing::kReferenceLinesLayer);
  ASSERT_GE(layer, 0);
  // Scans the container anew on each call and keeps its order, by which the guide comes first and
  // the measured line second.
  auto lines = [&] {
    std::vector<Seg> out;
    for (int i = 0; i < c.GetSize(); ++i) {
      CCadElement* e = c.GetAt(i);
      double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      if (e->GetLayer() == layer && e->GetType() == kTypeLine && e->GetEndPointXY(0, x1, y1) &&
          e->GetEndPointXY(1, x2, y2))
        out.push_back({x1, y1, x2, y2});
    }
    return out;
  };
  wingui::DrawEllipticReferences(project, c,
                                 wingui::PlanformReferenceLines(project.Pannelli, 0, wingui::kExtraFocus, 50, 30));
  std::vector<Seg> drawn = lines();
  ASSERT_EQ(drawn.size(), 2u);
  // The guide starts at 500 + 15, 100 + 25; the measured line ends at 550 + 15, 70 + 25.
  EXPECT_DOUBLE_EQ(drawn[0].x1, 515.0);
  EXPECT_DOUBLE_EQ(drawn[0].y1, 125.0);
  EXPECT_DOUBLE_EQ(drawn[1].x2, 565.0);
  EXPECT_DOUBLE_EQ(drawn[1].y2, 95.0);

  // No extra length: the measured line is too short to draw, the guide alone is still shifted.
  wingui::DrawEllipticReferences(project, c,
                                 wingui::PlanformReferenceLines(project.Pannelli, 1, wingui::kExtraFocus, 0, 0));
  drawn = lines();
  ASSERT_EQ(drawn.size(), 1u) << "the previous lines went";
  EXPECT_DOUBLE_EQ(drawn[0].x1, 515.0);
  EXPECT_DOUBLE_EQ(drawn[0].y1, 125.0);
  EXPECT_DOUBLE_EQ(drawn[0].y2, 105.0);

  wingui::DrawEllipticReferences(project, c, ReferenceLines{});
  // Elements of any type count here, not just the lines that the lambda gathers.
  for (int i = 0; i < c.GetSize(); ++i) EXPECT_NE(c.GetAt(i)->GetLayer(), layer) << i;
}

}  // namespace
