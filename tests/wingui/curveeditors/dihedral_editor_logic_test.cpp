// The dihedral editor dialog's decisions over a real panel chain: straightening runs of selected
// panels to one angle each (never asking), and a dihedral curve's kind change with its snapshot.
#include <gtest/gtest.h>

#include <cmath>

#include "../../wing/WingModelTestSupport.h"
#include "drawing/values/PointList.h"
#include "platform/messages/Message.h"
#include "wingui/curveeditors/DihedralEditorLogic.h"
#include "wingui/curveeditors/OutlineCurves.h"

namespace {

using wingui::DihedralEditorLogic;

constexpr double kTolMM = 1e-6;
constexpr double kBulgeMM = 5.0;

// Three panels of 300, 200 and 100 mm rising 30, 40 and 10 mm (front view 0 -> 30 -> 70 -> 80),
// each dihedral curve a spline with two internal points bulged 5 mm up, so that straightening
// shows in the curve as well as in the angle.
struct DihedralEditor : ::testing::Test {
  CProgetto project;
  platform::ScopedRecordingSink sink;
  void SetUp() override {
    wingtest::BuildPanels(project, {{300, 20, 150}, {200, 40, 160}, {100, 50, 120}}, 200);
    const double rises[] = {30.0, 40.0, 10.0};
    for (int i = 0; i < 3; ++i) {
      P(i).DiedroTipo = wing::kDihedralFromElevation;
      P(i).DiedroElevazioneMM = rises[i];
    }
    project.Pannelli.ConcatenaPannelli(0);
    project.Pannelli.AggiornaCurvePannelli();
    for (int i = 0; i < 3; ++i) {
      CPointList points;
      for (double t : {0.0, 1.0 / 3.0, 2.0 / 3.0, 1.0}) {
        const double bulge = t > 0.0 && t < 1.0 ? kBulgeMM : 0.0;
        points.AddXY(P(i).xStartMM + t * P(i).LunghezzaMM,
                     P(i).elevationStartMM + t * (P(i).elevationEndMM - P(i).elevationStartMM) + bulge, 1);
      }
      ASSERT_TRUE(P(i).CurvaDiedro.SetSplineFitPoints(&points));
      ASSERT_EQ(wingui::GetInternalPointCount(P(i).CurvaDiedro), 2);
    }
  }
  CPannello& P(int i) { return *project.Pannelli[i]; }
};

TEST_F(DihedralEditor, EachRunGetsTheAngleOfItsOwnStraightLine) {
  struct Case {
    std::vector<int> selected;
    std::vector<double> tips;    // tip heights afterwards
    std::vector<bool> straight;  // which panels' curves became two-point polylines
  };
  const Case cases[] = {
      // A and B together: 70 mm over 500 mm, so A's tip drops to 42; C keeps its 10 mm rise.
      {{1, 0}, {42.0, 70.0, 80.0}, {true, true, false}},
      // A and C apart: each keeps its own heights.
      {{2, 0}, {30.0, 70.0, 80.0}, {true, false, true}},
      // A single panel: its own root and tip.
      {{1}, {30.0, 70.0, 80.0}, {false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.selected));
    project.Pannelli.RemoveAll();
    SetUp();
    DihedralEditorLogic logic(project.Pannelli);
    ASSERT_TRUE(logic.MakeDihedralStraight(c.selected));
    EXPECT_TRUE(sink->Messages().empty()) << "straightening the dihedral never asks";
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(P(i).elevationEndMM, c.tips[i], kTolMM) << i;
      if (!c.straight[i]) {
        EXPECT_EQ(wingui::GetCurveKind(P(i).CurvaDiedro), wingui::kSplineCurve) << i;
        continue;
      }
      EXPECT_EQ(P(i).DiedroTipo, wing::kDihedralFromAngle) << i;
      EXPECT_NEAR(std::tan(P(i).DiedroAngolo) * P(i).LunghezzaMM, c.tips[i] - P(i).elevationStartMM, kTolMM) << i;
      EXPECT_EQ(wingui::GetCurveKind(P(i).CurvaDiedro), wingui::kPolylineCurve) << i;
      EXPECT_EQ(wingui::GetInternalPointCount(P(i).CurvaDiedro), 0) << i;
      VessaPoint end{};
      ASSERT_TRUE(P(i).CurvaDiedro.GetEndPoint(1, end));
      EXPECT_NEAR(end.y, c.tips[i], kTolMM) << i;
    }
    EXPECT_EQ(logic.Session().UndoStack().UndoCount(), 2) << "one snapshot after the opening one";
  }
}

TEST_F(DihedralEditor, StraighteningARunGivesItsPanelsOneAngle) {
  DihedralEditorLogic logic(project.Pannelli);
  ASSERT_TRUE(logic.MakeDihedralStraight({0, 1, 2}));
  const double angle = std::atan2(80.0, 600.0);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(P(i).DiedroAngolo, angle, 1e-12) << i;
}

TEST_F(DihedralEditor, NothingSelectedChangesNothing) {
  DihedralEditorLogic logic(project.Pannelli);
  EXPECT_FALSE(logic.MakeDihedralStraight({}));
  EXPECT_FALSE(logic.MakeDihedralStraight({7}));
  EXPECT_FALSE(logic.Session().UndoStack().PuoAnnullare());
  EXPECT_EQ(wingui::GetCurveKind(P(0).CurvaDiedro), wingui::kSplineCurve);
}

TEST_F(DihedralEditor, ApplyChangesOnlyTheDihedralCurve) {
  DihedralEditorLogic logic(project.Pannelli);
  const int leKind = wingui::GetCurveKind(P(1).CurvaLE);
  EXPECT_FALSE(logic.ApplyCurve(1, wingui::kSplineCurve, 2)) << "the same kind and count change nothing";
  EXPECT_FALSE(logic.ApplyCurve(3, wingui::kPolylineCurve, 0));
  EXPECT_FALSE(logic.Session().UndoStack().PuoAnnullare());
  ASSERT_TRUE(logic.ApplyCurve(1, wingui::kTangentSplineCurve, 2));
  EXPECT_EQ(wingui::GetCurveKind(P(1).CurvaDiedro), wingui::kTangentSplineCurve);
  EXPECT_EQ(wingui::GetInternalPointCount(P(1).CurvaDiedro), 2);
  EXPECT_EQ(wingui::GetCurveKind(P(1).CurvaLE), leKind);
  EXPECT_TRUE(logic.Session().UndoStack().PuoAnnullare());
  logic.Session().Undo();
  EXPECT_EQ(wingui::GetCurveKind(P(1).CurvaDiedro), wingui::kSplineCurve);
}

}  // namespace
