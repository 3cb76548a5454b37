// The wing plan page's decisions over a real panel chain: the enabling rules, each apply rule
// reaching its operation, the minimal chord refusals, a spin without a selected panel, split and
// join with undo and redo, and the reference lines of each focused edit.
#include <gtest/gtest.h>

#include <functional>

#include "../../wing/WingModelTestSupport.h"
#include "app/controls/EditLogic.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/element/CadElementTypes.h"
#include "drawing/services/InputValue.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "wing/panels/WingPlanDrawing.h"
#include "wingui/wingplan/WingPlanLogic.h"

namespace {

using wingui::PlanformLogic;
using wingui::PlanformOutcome;

// Three straight panels of 200 mm: ends TE/LE 10/190, 20/180, 30/160; root chord 200.
void ThreePanels(CProgetto& p) { wingtest::BuildPanels(p, {{200, 10, 190}, {200, 20, 180}, {200, 30, 160}}, 200); }

// A panel of 300 mm and a 50 mm wing tip after it.
void PanelAndTip(CProgetto& p) {
  wingtest::BuildPanels(p, {{300, 20, 180}, {50, 0, 0}}, 200);
  p.Pannelli[1]->IS_WINGTIP = 1;
  // The tip flag is set only after the panels are built, so the chain is joined again from panel 0
  // and the default curves are made again. Both then see a last panel that is a wing tip.
  p.Pannelli.ConcatenaPannelli(0);
  p.Pannelli.CreaCurveDefault();
}

// What a test compares before and after an operation: for each panel its length, then the y of its
// leading and trailing edge at its end. The order differs from the BuildPanels triples, which put
// the trailing edge first: {200, 10, 190} shows up here as length 200, le 190, te 10.
struct Plan {
  std::vector<double> lengths, le, te;
  // The vectors are compared in size and then value by value with no tolerance. A split or join
  // therefore shows as a difference by its panel count alone, and the expected tables need numbers
  // that the operations reach exactly.
  bool operator==(const Plan&) const = default;
};
Plan Snapshot(const CProgetto& p) {
  Plan s;
  for (int i = 0; i < p.Pannelli.GetSize(); ++i) {
    s.lengths.push_back(p.Pannelli[i]->LunghezzaMM);
    s.le.push_back(p.Pannelli[i]->yLEFineMM);
    s.te.push_back(p.Pannelli[i]->yTEFineMM);
  }
  return s;
}

// Members are initialized in this order, so project and the modified counter exist before logic,
// which is built on the one and reports its changes through the other. A new member that logic
// needs must also go above it.
struct WingPlanLogic : ::testing::Test {
  CProgetto project;
  int modified = 0;
  PlanformLogic logic{project, [this] { ++modified; }};
  platform::ScopedRecordingSink sink;

  // Builds the panels first, then the drawing, then activates the logic and selects. The history
  // therefore starts from the finished panels, and building them leaves nothing to undo.
  void Start(const std::function<void(CProgetto&)>& build, int selected) {
    build(project);
    project.NuovoDisegno();
    logic.Attiva();
    logic.Seleziona(selected);
  }
  // Copies just the texts, in the order they were reported. A test that expects two messages
  // checks their sequence too, but not their icons.
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const auto& m : sink->Messages()) texts.push_back(m.text);
    return texts;
  }
};

TEST_F(WingPlanLogic, EnablingFollowsTheSelectionThePanelsAndTheLengthRule) {
  struct Case {
    const char* what;
    std::function<void(CProgetto&)> build;
    // The length rule is 0 when the span grows, 1 when the next panel pays for the change and 2
    // when the previous one does. On a wing of one panel there is no neighbour to pay, so 0 alone
    // leaves the length applicable.
    int selected, lengthRule;
    // wingTip is expected for the last panel of a longer chain, not for a single panel. join needs
    // a following panel that is not a wing tip, which is why panel 0 can be joined in ThreePanels
    // but not in PanelAndTip.
    bool wingTip, checked, length, edges, join;
  };
  auto one = [](CProgetto& p) { wingtest::BuildPanels(p, {{300, 20, 180}}, 200); };
  const std::vector<Case> cases = {
      {"one panel, keep span", one, 0, 1, false, false, false, true, false},
      {"one panel, previous panels", one, 0, 2, false, false, false, true, false},
      {"one panel, span grows", one, 0, 0, false, false, true, true, false},
      {"three panels, keep span", ThreePanels, 0, 1, false, false, true, true, true},
      {"tip after a panel, on the panel", PanelAndTip, 0, 1, false, false, true, true, false},
      {"tip after a panel, on the tip", PanelAndTip, 1, 1, true, true, true, true, false},
      {"last of three", ThreePanels, 2, 1, true, false, true, true, false},
      {"nothing selected", ThreePanels, -1, 0, false, false, false, false, false},
      {"index past the end", ThreePanels, 3, 0, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CProgetto p;
    c.build(p);
    // The loop just reads Status and changes no panel, so no change callback is given.
    PlanformLogic l(p, nullptr);
    l.Attiva();
    l.Seleziona(c.selected);
    l.Rules().length = c.lengthRule;
    const wingui::PlanformControlStatus s = l.Status();
    EXPECT_EQ(s.wingTip, c.wingTip);
    EXPECT_EQ(s.wingTipChecked, c.checked);
    EXPECT_EQ(s.applyLength, c.length);
    EXPECT_EQ(s.applyEdges, c.edges);
    EXPECT_EQ(s.merge, c.join);
    // The root chord belongs to the wing and not to a panel, so it can be applied even with the
    // selection at -1 or past the end.
    EXPECT_TRUE(s.applyRootChord);
    EXPECT_FALSE(s.cancel) << "a fresh history has nothing to undo";
    EXPECT_FALSE(s.redo);
  }
}

// Each case starts from le 190/180/160 and te 10/20/30 and changes panel B. Keeping the chord
// shifts both edges of B and of the panels after it: le 180 to 170 also takes C from 160/30 to
// 150/20. Keeping the other edge moves one edge at B's end and leaves C as it was.
TEST_F(WingPlanLogic, EachApplyRuleReachesItsOperation) {
  struct Case {
    const char* what;
    int quantity;
    // Lengths, chords and y positions are the new value itself, while the two sweeps count from
    // the end of the panel before: 30 back from A's 190 gives 160. When both edges share a chord
    // change, each takes half: 160 to 140 gives le 170 and te 30.
    double value;
    std::function<void(wingui::PanelRules&)> rule;
    Plan expected;  // after the change on panel B (index 1)
  };
  using R = wingui::PanelRules;
  const std::vector<Case> cases = {
      {"length, span grows",
       wingui::kLengthDimension,
       250,
       [](R& r) { r.length = 0; },
       {{200, 250, 200}, {190, 180, 160}, {10, 20, 30}}},
      {"length, next panel pays",
       wingui::kLengthDimension,
       250,
       [](R& r) { r.length = 1; },
       {{200, 250, 150}, {190, 180, 160}, {10, 20, 30}}},
      {"length, previous panel pays",
       wingui::kLengthDimension,
       250,
       [](R& r) { r.length = 2; },
       {{150, 250, 200}, {190, 180, 160}, {10, 20, 30}}},
      {"LE y, chord kept",
       wingui::kLeadingEdgePositionDimension,
       170,
       [](R& r) { r.leadingEdge = 0; },
       {{200, 200, 200}, {190, 170, 150}, {10, 10, 20}}},
      {"LE y, TE kept",
       wingui::kLeadingEdgePositionDimension,
       170,
       [](R& r) { r.leadingEdge = 1; },
       {{200, 200, 200}, {190, 170, 160}, {10, 20, 30}}},
      {"LE swept back 30 from 190",
       wingui::kLeadingEdgeSweepDimension,
       30,
       [](R& r) { r.leadingEdge = 1; },
       {{200, 200, 200}, {190, 160, 160}, {10, 20, 30}}},
      {"chord, LE kept",
       wingui::kEndChordDimension,
       140,
       [](R& r) { r.chord = 0; },
       {{200, 200, 200}, {190, 180, 160}, {10, 40, 30}}},
      {"chord, TE kept",
       wingui::kEndChordDimension,
       140,
       [](R& r) { r.chord = 1; },
       {{200, 200, 200}, {190, 160, 160}, {10, 20, 30}}},
      {"chord, both move",
       wingui::kEndChordDimension,
       140,
       [](R& r) { r.chord = 2; },
       {{200, 200, 200}, {190, 170, 160}, {10, 30, 30}}},
      {"TE y, chord kept",
       wingui::kTrailingEdgePositionDimension,
       40,
       [](R& r) { r.trailingEdge = 0; },
       {{200, 200, 200}, {190, 200, 180}, {10, 40, 50}}},
      {"TE y, LE kept",
       wingui::kTrailingEdgePositionDimension,
       40,
       [](R& r) { r.trailingEdge = 1; },
       {{200, 200, 200}, {190, 180, 160}, {10, 40, 30}}},
      {"TE swept forth 15 from 10",
       wingui::kTrailingEdgeSweptForthDimension,
       15,
       [](R& r) { r.trailingEdge = 1; },
       {{200, 200, 200}, {190, 180, 160}, {10, 25, 30}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CProgetto p;
    ThreePanels(p);
    int changes = 0;
    PlanformLogic l(p, [&] { ++changes; });
    l.Attiva();
    l.Seleziona(1);
    // Sets the one rule the case is about and leaves the others at their defaults. It has to come
    // before Applica, which picks the operation from the rules.
    c.rule(l.Rules());
    EXPECT_EQ(l.Applica(c.quantity, c.value), PlanformOutcome::Repaint);
    EXPECT_EQ(Snapshot(p), c.expected);
    // One Apply must report one change, even when the rule moves several panels.
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(l.Status().cancel) << "one snapshot per change";
  }
  // No case may report anything: a message here would mean that a valid value was refused on the
  // way.
  EXPECT_TRUE(sink->Messages().empty());
}

TEST_F(WingPlanLogic, ChordsBelowTheMinimumAreRefusedWithTheMinimumInTheUserUnit) {
  Start(ThreePanels, 1);
  const Plan before = Snapshot(project);
  const std::string refusal = platform::FormatString(platform::kStrInnerTipChordTooSmall, {std::string("10.00 mm")});
  EXPECT_EQ(logic.Applica(wingui::kEndChordDimension, 9.5), PlanformOutcome::Nothing);
  EXPECT_EQ(logic.Applica(wingui::kRootChordDimension, 9.5), PlanformOutcome::Nothing);
  EXPECT_EQ(Shown(), (std::vector<std::string>{refusal, refusal}));
  EXPECT_EQ(Snapshot(project), before);
  EXPECT_DOUBLE_EQ(project.CordaRootMM, 200.0);
  EXPECT_EQ(modified, 0);
  // A refusal must come before the snapshot is taken. Otherwise Undo would be enabled with nothing
  // to take back.
  EXPECT_FALSE(logic.Status().cancel);

  CUnitaMisura inches;
  inches.SetCode(kUnitInches);
  logic.SetUnit(&inches);
  sink->Clear();
  // The unit changes the text, not the meaning of the value: 9.5 is still millimetres and still
  // refused, whereas 9.5 inches would be about 241 mm and pass. The limit of 10 mm is shown as 10
  // / 25.4, rounded to 0.394 in.
  logic.Applica(wingui::kEndChordDimension, 9.5);
  EXPECT_EQ(Shown(), (std::vector<std::string>{
                         platform::FormatString(platform::kStrInnerTipChordTooSmall, {std::string("0.394 in")})}));
  // The last panel may end below the minimum.
  sink->Clear();
  logic.Seleziona(2);
  EXPECT_EQ(logic.Applica(wingui::kEndChordDimension, 5.0), PlanformOutcome::Repaint);
  EXPECT_TRUE(sink->Messages().empty());
  EXPECT_NEAR(project.Pannelli[2]->chordEndMM, 5.0, 1e-9);
}

TEST_F(WingPlanLogic, ClearingTheWingTipOfANarrowTipIsRefused) {
  Start(PanelAndTip, 1);
  // The refusal depends on the tip ending narrower than the 10 mm minimum, so this is checked
  // before the flag is touched.
  ASSERT_LT(project.Pannelli[1]->chordEndMM, 10.0);
  EXPECT_EQ(logic.ApplyWingTip(false), PlanformOutcome::Nothing);
  EXPECT_EQ(Shown(), (std::vector<std::string>{
                         platform::FormatString(platform::kStrInnerTipChordTooSmall, {std::string("10.00 mm")})}));
  EXPECT_EQ(project.Pannelli[1]->IS_WINGTIP, 1);
  logic.Seleziona(0);
  EXPECT_EQ(logic.ApplyWingTip(true), PlanformOutcome::Nothing) << "only the last panel";
  EXPECT_EQ(project.Pannelli[0]->IS_WINGTIP, 0);
}

// A tip given a chord at its end and then cleared of "Is Wing Tip" takes the straight edges its
// values describe: half way along, its chord is the mean of its end chords, not the wingtip's bulge.
TEST_F(WingPlanLogic, ClearingTheWingTipGivesStraightEdges) {
  Start(
      [](CProgetto& p) {
        wingtest::BuildPanels(p, {{300, 20, 180}, {200, 0, 0}}, 200);
        p.Pannelli[1]->IS_WINGTIP = 1;
        p.Pannelli.ConcatenaPannelli(0);
        p.Pannelli.CreaCurveDefault();
      },
      1);
  // The end chord must first rise above 10 mm, because clearing the flag of a narrower tip is
  // refused.
  ASSERT_EQ(logic.Applica(wingui::kEndChordDimension, 100.0), PlanformOutcome::Repaint);
  CPannello& tip = *project.Pannelli[1];
  ASSERT_NEAR(tip.chordEndMM, 100.0, 1e-6);
  // Measures the chord on the curves themselves and not from the stored end values: it finds both
  // edges at the same x, counted from the start of the tip, and subtracts the trailing edge from
  // the leading edge.
  const auto chordAt = [&](double fraction) {
    CPunto2D le, te;
    const double x = tip.xStartMM + fraction * tip.LunghezzaMM;
    EXPECT_TRUE(ValoreCurvaInX(x, tip.CurvaLE, le) && ValoreCurvaInX(x, tip.CurvaTE, te));
    return le.y - te.y;
  };
  EXPECT_EQ(logic.ApplyWingTip(false), PlanformOutcome::RepaintKeepFocus);
  EXPECT_EQ(tip.IS_WINGTIP, 0);
  EXPECT_TRUE(sink->Messages().empty());
  // The start chord is 180 - 20 = 160 and the end chord 100, so straight edges give 145, 130 and
  // 115 at the three fractions. Points between the ends are needed, since a bulging edge could
  // have the same end chords.
  for (const double f : {0.25, 0.5, 0.75})
    EXPECT_NEAR(chordAt(f), (1.0 - f) * tip.chordStartMM + f * tip.chordEndMM, 0.01) << f;
  EXPECT_GT(tip.Area, 0.0);
}

TEST_F(WingPlanLogic, ASpinWithoutSelectedPanelReportsInsteadOfCrashing) {
  Start(ThreePanels, -1);
  const Plan before = Snapshot(project);
  const std::string refused = platform::LoadString(platform::kStrPanelValueRefused);
  const std::string hint = platform::LoadString(platform::kStrPanelSettingsHint);
  // Makes sure that the loaded hint holds real quotes and a real line break, so that the
  // comparisons below are made with the finished text.
  ASSERT_NE(hint.find("\"Customize How To to apply Panel settings\"\nProbably"), std::string::npos) << hint;
  struct Case {
    int quantity;
    app::EditKind kind;
    std::vector<std::string> shown;
  };
  // The quantities differ in how they fail without a panel: length and the two y positions give
  // the refusal and then the hint, the end chord gives the refusal alone, and the sweeps stay
  // silent.
  const std::vector<Case> cases = {
      {wingui::kLengthDimension, app::EditKind::LengthPos, {refused, hint}},
      {wingui::kLeadingEdgePositionDimension, app::EditKind::Length, {refused, hint}},
      {wingui::kTrailingEdgePositionDimension, app::EditKind::Length, {refused, hint}},
      {wingui::kEndChordDimension, app::EditKind::LengthPos, {refused}},
      {wingui::kLeadingEdgeSweepDimension, app::EditKind::Length, {}},
      {wingui::kTrailingEdgeSweptForthDimension, app::EditKind::Length, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quantity);
    sink->Clear();
    app::EditLogic edit(c.kind);
    edit.SetLength(120.0, 2);
    logic.Spin(c.quantity, edit, -1, false);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(Snapshot(project), before);
    // Even a refused spin makes its quantity the active one.
    EXPECT_EQ(logic.ActiveDimension(), c.quantity);
  }
  // The root chord needs no panel.
  app::EditLogic root(app::EditKind::LengthPos);
  root.SetLength(200.0, 2);
  // A step of -1 raises the value, so with Shift the root chord goes from 200 to 210 and not to
  // 190.
  EXPECT_EQ(logic.Spin(wingui::kRootChordDimension, root, -1, true), PlanformOutcome::Repaint);
  EXPECT_DOUBLE_EQ(project.CordaRootMM, 210.0) << "Shift: ten millimetres";
}

TEST_F(WingPlanLogic, EverySpinStepOfTheSweptBackEditAppliesAndLeavesOneSnapshot) {
  Start(ThreePanels, 1);
  // With the trailing edge kept, a sweep step moves the leading edge at B's end alone.
  logic.Rules().leadingEdge = 1;
  app::EditLogic edit(app::EditKind::Length);
  // Quantities are numbered from one and Values() is indexed from zero, hence the - 1. The edit
  // starts at B's present sweep, 190 - 180 = 10.
  edit.SetLength(logic.Values()[wingui::kLeadingEdgeSweepDimension - 1], 2);
  for (int step = 1; step <= 3; ++step) {
    EXPECT_EQ(logic.Spin(wingui::kLeadingEdgeSweepDimension, edit, -1, false), PlanformOutcome::Repaint);
    // The sweep grows by one millimetre per step, 11, 12, 13, and takes the leading edge from 180
    // to 179, 178 and 177.
    EXPECT_NEAR(project.Pannelli[1]->yLEFineMM, 180.0 - step, 1e-9);
    // The history already holds one entry before the first spin, so three steps leave four. A step
    // that took two snapshots, or none, would show here.
    EXPECT_EQ(logic.Undo().UndoCount(), 1 + step);
  }
  EXPECT_EQ(modified, 3);
}

TEST_F(WingPlanLogic, SplitAndJoinUndoAndRedoBackToTheSamePanels) {
  Start(ThreePanels, 1);
  const Plan start = Snapshot(project);
  // The hook answers the question for the split position with 80, so no dialog waits for input. It
  // must be set before Split is called.
  const InputValueHook previous = SetInputValueHook([](CDialInputValue& d) {
    d.value = 80.0;
    return true;
  });
  EXPECT_EQ(logic.Split(), PlanformOutcome::RepaintKeepFocus);
  const Plan split = Snapshot(project);
  // Panel B is cut 80 mm from its start, 200 = 80 + 120, and its neighbours keep their lengths.
  ASSERT_EQ(split.lengths, (std::vector<double>{200, 80, 120, 200}));
  // Index 2 is now the 120 mm rest of B. Joined with the 200 mm panel after it, it gives 320, so
  // the result differs from the starting panels and each undo has a state of its own to reach.
  logic.Seleziona(2);
  EXPECT_EQ(logic.UniteBox(), PlanformOutcome::RepaintKeepFocus);
  const Plan joined = Snapshot(project);
  ASSERT_EQ(joined.lengths, (std::vector<double>{200, 80, 320}));

  // The states in the order in which undo reaches them: first the join is taken back, then the
  // split.
  const Plan* const expected[] = {&split, &start};
  for (const Plan* p : expected) {
    ASSERT_TRUE(logic.Status().cancel);
    logic.Annulla();
    EXPECT_EQ(Snapshot(project), *p);
  }
  EXPECT_FALSE(logic.Status().cancel);
  logic.RedoEdit();
  EXPECT_EQ(Snapshot(project), split);
  logic.RedoEdit();
  EXPECT_EQ(Snapshot(project), joined);
  EXPECT_FALSE(logic.Status().redo);
  for (int i = 0; i < project.Pannelli.GetSize(); ++i)
    EXPECT_EQ(project.Pannelli[i]->Contorno.GetType(), kTypeRegion) << "outlines rebuilt after redo, " << i;

  // A join the chain cannot make and a split the user cancels both say so and change nothing.
  SetInputValueHook(nullptr);
  // Panel 2 is the last of the three that remain after the join, so there is nothing behind it to
  // join with.
  logic.Seleziona(2);
  EXPECT_EQ(logic.UniteBox(), PlanformOutcome::Nothing);
  EXPECT_EQ(logic.Split(), PlanformOutcome::Nothing);
  const std::string refused = platform::LoadString(platform::kStrCommandNotApplicable);
  EXPECT_EQ(Shown(), (std::vector<std::string>{refused, refused}));
  EXPECT_EQ(Snapshot(project), joined);
  // The hook is shared by the whole program and outlives the fixture, so the previous one is put
  // back for the tests that follow.
  SetInputValueHook(previous);
}

}  // namespace
