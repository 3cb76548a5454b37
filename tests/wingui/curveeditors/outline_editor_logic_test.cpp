// The outline editor dialog's decisions over a real panel chain: straightening runs of selected
// panels (the chord question only for an adjacent selection), the bounded undo stack, OK naming
// the first panel whose edges cross, and Cancel asking only after changes.
#include <gtest/gtest.h>

#include "../../wing/WingModelTestSupport.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "wingui/curveeditors/OutlineCurves.h"
#include "wingui/curveeditors/OutlineEditorLogic.h"

namespace {

using platform::MessageAnswer;
using wingui::kLeadingEdgeIndex;
using wingui::kTrailingEdgeIndex;
using wingui::OutlineEditorLogic;

constexpr double kTolMM = 0.01;

// Three panels behind a 200 mm root chord (root TE 0, LE 200) whose LE bends at every end.
struct OutlineEditor : ::testing::Test {
  CProgetto project;
  platform::ScopedRecordingSink sink;
  // Every edge a spline with internal points, so that straightening shows.
  void SetUp() override {
    wingtest::BuildPanels(project, {{300, 20, 150}, {200, 40, 160}, {100, 50, 120}}, 200);
    for (int i = 0; i < project.Pannelli.GetSize(); ++i) {
      ASSERT_TRUE(wingui::ChangeCurveKind(P(i).CurvaLE, wingui::kSplineCurve, 2));
      ASSERT_TRUE(wingui::ChangeCurveKind(P(i).CurvaTE, wingui::kSplineCurve, 2));
    }
    project.Pannelli.ConcatenaPannelli(0);
    project.Pannelli.AggiornaCurvePannelli();
  }
  CPannello& P(int i) { return *project.Pannelli[i]; }
  std::vector<std::string> Texts() {
    std::vector<std::string> t;
    for (const auto& m : sink->Messages()) t.push_back(m.text);
    return t;
  }
};

TEST(OutlineEditorSelection, AdjacentMeansTwoConsecutiveIndices) {
  EXPECT_TRUE(wingui::HasAdjacentSelection({1, 2}));
  EXPECT_TRUE(wingui::HasAdjacentSelection({0, 3, 4}));
  EXPECT_FALSE(wingui::HasAdjacentSelection({1, 3}));
  EXPECT_FALSE(wingui::HasAdjacentSelection({2}));
  EXPECT_FALSE(wingui::HasAdjacentSelection({}));
}

// Panels A and B straightened together: the LE end between them goes onto the line from A's root
// LE (200 at x 0) to B's end LE (160 at x 500), 176 at x 300; the answer decides the chord.
TEST_F(OutlineEditor, StraighteningAnAdjacentRunAsksAboutTheChord) {
  struct Case {
    MessageAnswer answer;
    double teEndA;  // Yes keeps A's end chord (the TE follows), No changes it.
  };
  for (const Case& k : {Case{MessageAnswer::Yes, 46.0}, Case{MessageAnswer::No, 20.0}}) {
    SCOPED_TRACE(k.answer == MessageAnswer::Yes ? "Yes" : "No");
    project.Pannelli.RemoveAll();
    SetUp();
    sink->Clear();
    sink->QueueAnswer(k.answer);
    OutlineEditorLogic logic(project.Pannelli);
    ASSERT_TRUE(logic.MakeEdgesStraight({1, 0}, kLeadingEdgeIndex));
    EXPECT_EQ(Texts(), std::vector<std::string>{platform::LoadString(platform::kStrKeepChordFixed)});
    EXPECT_NEAR(P(0).yLEFineMM, 176.0, kTolMM);
    EXPECT_NEAR(P(0).yTEFineMM, k.teEndA, kTolMM);
    EXPECT_NEAR(P(1).yLEFineMM, 160.0, kTolMM);
    EXPECT_NEAR(P(1).yLEStartMM, 176.0, kTolMM);
    VessaPoint tip{};
    ASSERT_TRUE(P(0).CurvaLE.GetEndPoint(0, tip));  // the LE runs tip to root
    EXPECT_NEAR(tip.y, 176.0, kTolMM);
    for (int i : {0, 1}) {
      EXPECT_EQ(wingui::GetCurveKind(P(i).CurvaLE), wingui::kPolylineCurve) << i;
      EXPECT_EQ(wingui::GetInternalPointCount(P(i).CurvaLE), 0) << i;
    }
    EXPECT_EQ(logic.UndoStack().UndoCount(), 2);
  }
}

// A and C are not neighbours: each is straightened alone, no ends move and nothing is asked.
TEST_F(OutlineEditor, StraighteningSeparatePanelsNeverAsks) {
  OutlineEditorLogic logic(project.Pannelli);
  ASSERT_TRUE(logic.MakeEdgesStraight({2, 0}, kTrailingEdgeIndex));
  EXPECT_TRUE(sink->Messages().empty());
  EXPECT_NEAR(P(0).yTEFineMM, 20.0, kTolMM);
  EXPECT_NEAR(P(2).yTEFineMM, 50.0, kTolMM);
  EXPECT_EQ(wingui::GetInternalPointCount(P(0).CurvaTE), 0);
  EXPECT_EQ(wingui::GetInternalPointCount(P(2).CurvaTE), 0);
  EXPECT_EQ(wingui::GetInternalPointCount(P(1).CurvaTE), 2);  // not selected
  EXPECT_EQ(wingui::GetInternalPointCount(P(0).CurvaLE), 2);  // the other edge
}

TEST_F(OutlineEditor, StraighteningWithoutASelectionDoesNothing) {
  OutlineEditorLogic logic(project.Pannelli);
  EXPECT_FALSE(logic.MakeEdgesStraight({}, kLeadingEdgeIndex));
  EXPECT_FALSE(logic.MakeEdgesStraight({7}, kLeadingEdgeIndex));
  EXPECT_EQ(logic.UndoStack().UndoCount(), 1);
}

TEST_F(OutlineEditor, TheUndoStackHoldsAtMost51Snapshots) {
  OutlineEditorLogic logic(project.Pannelli);
  for (int i = 0; i < 60; ++i) logic.PanelsChanged();
  EXPECT_EQ(logic.UndoStack().UndoCount(), 51);
}

TEST_F(OutlineEditor, UndoAndRedoOfAKindChange) {
  OutlineEditorLogic logic(project.Pannelli);
  EXPECT_FALSE(logic.ApplyCurve(1, kLeadingEdgeIndex, wingui::kSplineCurve, 2));  // what it already is
  EXPECT_FALSE(logic.UndoStack().PuoAnnullare());
  ASSERT_TRUE(logic.ApplyCurve(1, kLeadingEdgeIndex, wingui::kPolylineCurve, 3));
  EXPECT_EQ(wingui::GetCurveKind(P(1).CurvaLE), wingui::kPolylineCurve);
  ASSERT_TRUE(logic.UndoStack().PuoAnnullare());
  logic.Undo();
  EXPECT_EQ(wingui::GetCurveKind(P(1).CurvaLE), wingui::kSplineCurve);
  EXPECT_EQ(wingui::GetInternalPointCount(P(1).CurvaLE), 2);
  logic.Redo();
  EXPECT_EQ(wingui::GetCurveKind(P(1).CurvaLE), wingui::kPolylineCurve);
  EXPECT_EQ(wingui::GetInternalPointCount(P(1).CurvaLE), 3);
}

// B's LE dips below its TE: OK names B and refuses; a valid chain passes silently.
TEST_F(OutlineEditor, OkNamesTheFirstPanelWhoseEdgesCross) {
  OutlineEditorLogic logic(project.Pannelli);
  EXPECT_TRUE(logic.Ok());
  EXPECT_TRUE(sink->Messages().empty());
  for (int i : {1, 2}) {
    CCadElement& le = P(i).CurvaLE;
    ASSERT_TRUE(wingui::ChangeCurveKind(le, wingui::kPolylineCurve, 1));
    VessaPoint a{}, b{};
    ASSERT_TRUE(le.GetEndPoint(0, a) && le.GetEndPoint(1, b));
    ASSERT_TRUE(StartPolyline(le, a.x, a.y));
    le.AddVertexXY((a.x + b.x) / 2, -100.0);
    le.AddVertexXY(b.x, b.y);
  }
  logic.PanelsChanged();
  EXPECT_FALSE(logic.Ok());
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text, platform::FormatString(platform::kStrPanelEdgesCross, {std::string("B")}));
  EXPECT_EQ(sink->Messages()[0].icon, platform::MessageIcon::Error);
}

TEST_F(OutlineEditor, CancelAsksOnlyAfterChangesAndRestoresThePanels) {
  {
    OutlineEditorLogic logic(project.Pannelli);
    EXPECT_TRUE(logic.Cancel());
    EXPECT_TRUE(sink->Messages().empty());
  }
  OutlineEditorLogic logic(project.Pannelli);
  ASSERT_TRUE(logic.MakeEdgesStraight({1}, kLeadingEdgeIndex));
  sink->QueueAnswer(MessageAnswer::No);
  EXPECT_FALSE(logic.Cancel());
  EXPECT_EQ(Texts(), std::vector<std::string>{platform::LoadString(platform::kStrExitWithoutSaving)});
  EXPECT_EQ(wingui::GetInternalPointCount(P(1).CurvaLE), 0);
  sink->QueueAnswer(MessageAnswer::Yes);
  EXPECT_TRUE(logic.Cancel());
  EXPECT_EQ(wingui::GetInternalPointCount(P(1).CurvaLE), 2);
  EXPECT_NEAR(P(0).yLEFineMM, 150.0, kTolMM);
  EXPECT_NEAR(P(1).yLEFineMM, 160.0, kTolMM);

  // Every change undone: nothing to lose, no question.
  sink->Clear();
  OutlineEditorLogic again(project.Pannelli);
  ASSERT_TRUE(again.ApplyCurve(0, kTrailingEdgeIndex, wingui::kPolylineCurve, 2));
  again.Undo();
  EXPECT_TRUE(again.Cancel());
  EXPECT_TRUE(sink->Messages().empty());
}

}  // namespace
