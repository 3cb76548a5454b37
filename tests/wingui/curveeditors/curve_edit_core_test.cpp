// The curve editor windows' decisions without a window, over a real two-panel chain: the markers
// a panel's curves get, the drag as click-move-click clamped 2 mm inside the span (tangent handles
// free), Esc dropping an uncommitted drag, add and delete refusals, the TE winning where both
// curves are hit, the grip snap, measuring, and the info box's side.
#include <gtest/gtest.h>

#include <cmath>

#include "../../wing/WingModelTestSupport.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "editing/grips/ElementGrips.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"
#include "wingui/curveeditors/CurveEditCore.h"
#include "wingui/curveeditors/OutlineCurves.h"

namespace {

using wingui::ClickOutcome;
using wingui::CurveEditCore;
using wingui::EditState;

constexpr double kTol = 0.01;
constexpr int kLE = 0, kTE = 1;
// World = panel + origin.
constexpr VessaPoint kOrigin{10.0, -5.0};

VessaPoint W(double x, double y) { return {x + kOrigin.x, y + kOrigin.y}; }

// Two panels behind a 200 mm root chord; panel A (x 0..300) has an LE spline with two internal
// points (tip (300, 150) to root (0, 200)) and a TE spline with tangents and one internal point
// (root (0, 0) to tip (300, 20)).
struct CurveEdit : ::testing::Test {
  CProgetto project;
  platform::ScopedRecordingSink sink;
  CurveEditCore core{2};
  wingui::PickReach reach;

  void SetUp() override {
    wingtest::BuildPanels(project, {{300, 20, 150}, {200, 40, 160}}, 200);
    ASSERT_TRUE(wingui::ChangeCurveKind(A().CurvaLE, wingui::kSplineCurve, 2));
    ASSERT_TRUE(wingui::ChangeCurveKind(A().CurvaTE, wingui::kTangentSplineCurve, 1));
    reach.pick = 2.0;
    reach.grip = 2.0;
    core.SetOrigin(kOrigin);
    SelectPanel(0);
  }
  CPannello& A() { return *project.Pannelli[0]; }
  void SelectPanel(int i) {
    if (i < 0)
      core.SetPanel({}, 0, 0);
    else
      core.SetPanel({&project.Pannelli[i]->CurvaLE, &project.Pannelli[i]->CurvaTE}, project.Pannelli[i]->xStartMM,
                    project.Pannelli[i]->xEndMM);
    core.LoadCurves();
  }
  // A click as the window makes it: the pointer moves there, is pressed and released.
  ClickOutcome ClickAt(VessaPoint p) {
    core.PointerMoved(p, reach, false, false);
    core.Press(reach);
    return core.Release(p, reach, false, false);
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> t;
    for (const auto& m : sink->Messages()) t.push_back(m.text);
    return t;
  }
};

VessaPoint Grip(CCadElement& curve, int i) {
  CPointList grips;
  GetGrips(curve, grips, true);
  return {grips[i]->x, grips[i]->y};
}

// word -> world position of the markers of one track.
std::map<int, VessaPoint> Markers(CurveEditCore& core, int track) {
  std::map<int, VessaPoint> out;
  CVessaCurves& c = *core.Track(track).drawing->GetContainer();
  for (int i = 1; i < c.GetSize(); ++i) {
    VessaPoint at;
    double r = 0, s = 0, w = 0;
    EXPECT_TRUE(c.GetAt(i)->GetCircleDefinition(at, r, s, w));
    out[c.GetAt(i)->View().viewWords[0]] = at;
  }
  return out;
}

TEST_F(CurveEdit, LoadingGivesInternalPointsAndTheTangentHandlesInWorldPlaces) {
  const auto le = Markers(core, kLE);
  ASSERT_EQ(le.size(), 2u);
  for (int k : {1, 2}) {
    const VessaPoint g = Grip(A().CurvaLE, k);
    EXPECT_NEAR(le.at(k).x, g.x + kOrigin.x, kTol) << k;
    EXPECT_NEAR(le.at(k).y, g.y + kOrigin.y, kTol) << k;
  }
  EXPECT_EQ(core.Track(kLE).startLine.GetType(), kTypeNone);  // a spline without tangents
  const auto te = Markers(core, kTE);
  ASSERT_EQ(te.size(), 3u);
  const CSplineData& s = *A().CurvaTE.GetSplineData();
  EXPECT_NEAR(te.at(wingui::kStartHandle).x, 0 - s.startTangent.x + kOrigin.x, kTol);
  EXPECT_NEAR(te.at(wingui::kEndHandle).x, 300 + s.endTangent.x + kOrigin.x, kTol);
  EXPECT_EQ(core.Track(kTE).startLine.GetType(), kTypeLine);
  EXPECT_EQ(core.Track(kTE).endLine.GetType(), kTypeLine);
  // The edit copy is the panel's curve moved by the origin; the panel's own stays.
  EXPECT_NEAR(core.Curve(kTE)->GetExtents().left, kOrigin.x, kTol);
  EXPECT_NEAR(A().CurvaTE.GetExtents().left, 0.0, kTol);

  SelectPanel(-1);
  EXPECT_EQ(core.Curve(kLE), nullptr);
  EXPECT_EQ(core.Curve(kTE), nullptr);
}

// Click a marker, move, click again: the panel's curve takes the point, internal points clamped
// 2 mm inside the span 0..300, tangent handles free.
TEST_F(CurveEdit, DragWritesThePanelCurveClampedInsideTheSpan) {
  struct Case {
    const char* name;
    int track, word;
    VessaPoint to;     // world
    VessaPoint panel;  // where the panel's grip (or handle) ends, panel coordinates
  };
  const Case cases[] = {
      {"LE inside", kLE, 1, W(140, 180), {140, 180}},
      {"LE past the root", kLE, 2, W(-50, 190), {2, 190}},
      {"LE past the tip", kLE, 1, W(400, 170), {298, 170}},
      {"TE inside", kTE, 1, W(150, -30), {150, -30}},
      {"TE start handle outside", kTE, wingui::kStartHandle, W(-60, -25), {-60, -25}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    CCadElement& curve = k.track == kLE ? A().CurvaLE : A().CurvaTE;
    const VessaPoint from = Markers(core, k.track).at(k.word);
    ASSERT_EQ(ClickAt(from), ClickOutcome::kDragStarted);
    EXPECT_EQ(core.State(), EditState::kDragging);
    core.PointerMoved(k.to, reach, false, false);
    ASSERT_EQ(ClickAt(k.to), ClickOutcome::kCurveWritten);
    EXPECT_EQ(core.State(), EditState::kIdle);
    VessaPoint got;
    if (k.word > 0) {
      got = Grip(curve, k.word);
    } else {
      const CSplineData& s = *curve.GetSplineData();
      got = {s.points[0]->x - s.startTangent.x, s.points[0]->y - s.startTangent.y};
    }
    EXPECT_NEAR(got.x, k.panel.x, kTol);
    EXPECT_NEAR(got.y, k.panel.y, kTol);
  }
}

TEST_F(CurveEdit, EscapeDropsAnUncommittedDrag) {
  const VessaPoint before = Grip(A().CurvaLE, 1);
  const VessaPoint from = Markers(core, kLE).at(1);
  ASSERT_EQ(ClickAt(from), ClickOutcome::kDragStarted);
  core.PointerMoved(W(120, 230), reach, false, false);
  // The edit copy follows the pointer; the panel does not until the second click.
  EXPECT_NEAR(Grip(*core.Curve(kLE), 1).y, 230 + kOrigin.y, kTol);
  EXPECT_NEAR(Grip(A().CurvaLE, 1).y, before.y, kTol);
  core.Reset();
  core.LoadCurves();
  EXPECT_EQ(core.State(), EditState::kIdle);
  EXPECT_NEAR(Grip(*core.Curve(kLE), 1).y, before.y + kOrigin.y, kTol);
  EXPECT_NEAR(Grip(A().CurvaLE, 1).x, before.x, kTol);
  EXPECT_NEAR(Grip(A().CurvaLE, 1).y, before.y, kTol);
  EXPECT_EQ(ClickAt(W(120, 230)), ClickOutcome::kNothing);  // no drag left to drop
}

TEST_F(CurveEdit, AddingAPointNeedsTheCurveAndRoomFromItsEnds) {
  struct Case {
    const char* name;
    int panel;
    VessaPoint at;  // world
    ClickOutcome outcome;
    int leCount, teCount;
  };
  // The LE runs through (50, 191.67); the TE through (50, 3.33); 5 mm from the ends is refused.
  const Case cases[] = {
      {"on the LE", 0, W(50, 191.67), ClickOutcome::kCurveWritten, 3, 1},
      {"on the TE", 0, W(50, 3.33), ClickOutcome::kCurveWritten, 2, 2},
      {"near the root end", 0, W(3, 199.5), ClickOutcome::kRefused, 2, 1},
      {"away from both", 0, W(150, 90), ClickOutcome::kRefused, 2, 1},
      {"no panel", -1, W(50, 191.67), ClickOutcome::kRefused, 2, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    SelectPanel(k.panel);
    sink->Clear();
    core.StartAddPoint();
    EXPECT_EQ(core.StatusText(), platform::LoadString(platform::kStrClickToAddControlPoint));
    EXPECT_EQ(ClickAt(k.at), k.outcome);
    EXPECT_EQ(wingui::GetInternalPointCount(A().CurvaLE), k.leCount);
    EXPECT_EQ(wingui::GetInternalPointCount(A().CurvaTE), k.teCount);
    if (k.outcome == ClickOutcome::kRefused) {
      EXPECT_EQ(Texts(), std::vector<std::string>{platform::LoadString(platform::kStrCannotAddControlPoint)});
      EXPECT_EQ(core.State(), EditState::kAdding);  // the user may retry or press Esc
    } else {
      EXPECT_TRUE(Texts().empty());
      EXPECT_EQ(core.State(), EditState::kIdle);
    }
  }
}

// With both curves under the pick box the TE wins. Both edges are plain straight lines here, so
// no internal marker lies under the wide pick box and only the curves themselves are tested.
TEST_F(CurveEdit, AddingWhereBothCurvesAreHitUsesTheTE) {
  ASSERT_TRUE(wingui::ChangeCurveKind(A().CurvaLE, wingui::kPolylineCurve, 0));
  ASSERT_TRUE(wingui::ChangeCurveKind(A().CurvaTE, wingui::kPolylineCurve, 0));
  SelectPanel(0);
  reach.pick = 250.0;
  core.StartAddPoint();
  ASSERT_EQ(ClickAt(W(50, 3.33)), ClickOutcome::kCurveWritten);
  EXPECT_EQ(wingui::GetInternalPointCount(A().CurvaTE), 1);
  EXPECT_EQ(wingui::GetInternalPointCount(A().CurvaLE), 0);
}

TEST_F(CurveEdit, DeletingTakesInternalPointsOnly) {
  struct Case {
    const char* name;
    int track, word;  // the marker clicked; track -1: empty space
    ClickOutcome outcome;
    int leCount, teCount;
  };
  const Case cases[] = {
      {"LE internal point", kLE, 2, ClickOutcome::kCurveWritten, 1, 1},
      {"TE internal point", kTE, 1, ClickOutcome::kCurveWritten, 2, 0},
      {"TE end handle", kTE, wingui::kEndHandle, ClickOutcome::kRefused, 2, 1},
      {"empty space", -1, 0, ClickOutcome::kRefused, 2, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    sink->Clear();
    const VessaPoint at = k.track < 0 ? W(150, 90) : Markers(core, k.track).at(k.word);
    core.StartDeletePoint();
    EXPECT_EQ(ClickAt(at), k.outcome);
    EXPECT_EQ(wingui::GetInternalPointCount(A().CurvaLE), k.leCount);
    EXPECT_EQ(wingui::GetInternalPointCount(A().CurvaTE), k.teCount);
    const bool refused = k.outcome == ClickOutcome::kRefused;
    EXPECT_EQ(Texts().size(), refused ? 1u : 0u);
    if (refused) {
      EXPECT_EQ(Texts()[0], platform::LoadString(platform::kStrNotAControlPoint));
    }
  }
}

TEST_F(CurveEdit, ACurveClickWhileIdleDoesNothing) {
  const VessaPoint le1 = Grip(A().CurvaLE, 1);
  EXPECT_EQ(ClickAt(W(50, 191.67)), ClickOutcome::kNothing);
  EXPECT_EQ(core.Pick(), wingui::EditPick::kCurve);
  EXPECT_EQ(core.State(), EditState::kIdle);
  EXPECT_NEAR(Grip(A().CurvaLE, 1).x, le1.x, kTol);
}

// The pointer jumps onto a marker's grip within reach, but not while adding a point.
TEST_F(CurveEdit, PointerSnapsOntoMarkersWhenIdleOrDeleting) {
  const VessaPoint m = Markers(core, kLE).at(1);
  const VessaPoint near{m.x + 1.0, m.y - 1.0};
  struct Case {
    void (CurveEditCore::*start)();
    bool snaps;
  };
  for (const Case& k : {Case{nullptr, true}, Case{&CurveEditCore::StartDeletePoint, true},
                        Case{&CurveEditCore::StartAddPoint, false}}) {
    core.Reset();
    if (k.start) (core.*k.start)();
    core.PointerMoved(near, reach, false, false);
    EXPECT_EQ(core.Hover(), k.snaps);
    const VessaPoint w = core.WorkingPoint();
    EXPECT_NEAR(w.x, k.snaps ? m.x : near.x, kTol);
    EXPECT_NEAR(w.y, k.snaps ? m.y : near.y, kTol);
  }
}

TEST_F(CurveEdit, MeasuringTwoClicksWithShiftSnappingToAnAxis) {
  core.StartMeasure();
  EXPECT_EQ(core.StatusText(), platform::LoadString(platform::kStrMeasureFirstPoint));
  ASSERT_EQ(ClickAt({100, 100}), ClickOutcome::kMeasureStarted);
  core.PointerMoved({130, 140}, reach, true, false);  // farther in y: vertical
  EXPECT_EQ(core.InfoText(), wingui::FormatMeasure({100, 100}, {100, 140}, false));
  EXPECT_EQ(core.StatusText(), platform::LoadString(platform::kStrMeasureSecondPoint) + core.InfoText());
  EXPECT_EQ(core.RubberLine().GetType(), kTypeLine);
  core.Press(reach);
  EXPECT_EQ(core.Release({130, 140}, reach, true, false), ClickOutcome::kMeasured);
  EXPECT_EQ(core.StatusText(), wingui::FormatMeasure({100, 100}, {100, 140}, false));
  EXPECT_EQ(core.State(), EditState::kIdle);
  EXPECT_EQ(core.RubberLine().GetType(), kTypeNone);
}

TEST(CurveEditTexts, MeasureTextHasTwoDecimalsInMillimetresAndThreeInInches) {
  EXPECT_EQ(wingui::FormatMeasure({0, 0}, {30, 40}, false),
            "dx = 30.00 mm, dy = 40.00 mm, d = 50.00 mm, alpha = 53.13\u00b0");
  EXPECT_EQ(wingui::FormatMeasure({0, 0}, {25.4, -25.4}, true),
            "dx = 1.000 in, dy = -1.000 in, d = 1.414 in, alpha = -45.00\u00b0");
}

TEST(CurveEditTexts, InfoBoxFlipsLeftWhenItWouldLeaveTheWindow) {
  struct Case {
    int screenX, right, length, left;
  };
  // Canvas x 100; 10 characters are 70 pixels wide.
  for (const Case& k : {Case{500, 1000, 10, 110}, Case{920, 1000, 10, 110}, Case{921, 1000, 10, 30}}) {
    EXPECT_EQ(wingui::InfoBoxLeft(100, k.screenX, k.right, k.length), k.left) << k.screenX;
  }
}

}  // namespace
