// The sweep angle wizard over a real panel chain: the shown sign and the +-85 degree clamp, each
// line's apply reaching its panel operation with the following panels moved along, the page's
// snapshot and undo, and the refusal messages of each line.
#include <gtest/gtest.h>

#include <cmath>

#include "../../wing/WingModelTestSupport.h"
#include "app/controls/EditLogic.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "wingui/wingplan/SweepWizardLogic.h"

namespace {

using wingui::SweepLine;

constexpr double kDeg = 0.017453292519943295;

struct SweepWizard : ::testing::Test {
  CProgetto project;
  int modified = 0;
  wingui::PlanformLogic page{project, [this] { ++modified; }};
  platform::ScopedRecordingSink sink;

  // Three straight panels of 200 mm: ends TE/LE 10/190, 20/180, 30/160; root chord 200.
  void SetUp() override {
    wingtest::BuildPanels(project, {{200, 10, 190}, {200, 20, 180}, {200, 30, 160}}, 200);
    project.NuovoDisegno();
    page.Attiva();
  }
  wingui::SweepLogic Wizard(int index) {
    page.Seleziona(index);
    return wingui::SweepLogic(project, page, index);
  }
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const auto& m : sink->Messages()) texts.push_back(m.text);
    return texts;
  }
};

TEST(SweepWizardValues, EditsShowTheReversedSignAndReadBackWithin85Degrees) {
  struct Case {
    double shown, angleDegrees;
  };
  const Case cases[] = {{10, -10}, {-10, 10}, {0, 0}, {85, -85}, {-90, 85}, {90, -85}, {1000, -85}};
  for (const Case& c : cases) {
    EXPECT_NEAR(wingui::ReadSweep(c.shown), c.angleDegrees * kDeg, 1e-12) << c.shown;
  }
  EXPECT_NEAR(wingui::SweepShown(0.1), -0.1 / kDeg, 1e-9);
}

TEST_F(SweepWizard, EachLineGetsTheTypedAngleAndTheFollowingPanelsMoveAlong) {
  const SweepLine lines[] = {SweepLine::LeadingEdgeSweepLine, SweepLine::Chord25, SweepLine::Chord50,
                             SweepLine::TrailingEdgeSweepLine};
  for (SweepLine line : lines) {
    SCOPED_TRACE(static_cast<int>(line));
    CProgetto& p = project;
    const double chordEnd = p.Pannelli[1]->yLEFineMM - p.Pannelli[1]->yTEFineMM;
    const double step = p.Pannelli[2]->yLEFineMM - p.Pannelli[1]->yLEFineMM;
    const int before = modified;
    wingui::SweepLogic wizard = Wizard(1);
    ASSERT_TRUE(wizard.Applica(line, 10.0));
    EXPECT_NEAR(wizard.Values()[static_cast<int>(line)], 10.0, 1e-9);
    // The whole end moved (the default rule) and the last panel kept its place behind it.
    EXPECT_NEAR(p.Pannelli[1]->yLEFineMM - p.Pannelli[1]->yTEFineMM, chordEnd, 1e-9);
    EXPECT_NEAR(p.Pannelli[2]->yLEFineMM - p.Pannelli[1]->yLEFineMM, step, 1e-9);
    EXPECT_EQ(modified, before + 1) << "one snapshot per apply";
    EXPECT_TRUE(wizard.PuoAnnullare());
  }
  EXPECT_TRUE(Shown().empty());
}

TEST_F(SweepWizard, TypingMinus90AppliesMinus85AndUndoRestores) {
  wingui::SweepLogic wizard = Wizard(0);
  const double le = project.Pannelli[0]->yLEFineMM;
  ASSERT_TRUE(wizard.Applica(SweepLine::LeadingEdgeSweepLine, -90.0));
  EXPECT_NEAR(wizard.Values()[0], -85.0, 1e-9);
  EXPECT_NEAR(project.Pannelli[0]->yLEFineMM, 200.0 + std::tan(85.0 * kDeg) * 200.0, 1e-6);
  wizard.Annulla();
  EXPECT_NEAR(project.Pannelli[0]->yLEFineMM, le, 1e-9);
  EXPECT_FALSE(wizard.PuoAnnullare());
  EXPECT_TRUE(wizard.PuoRipristinare());
}

TEST_F(SweepWizard, TheAngleTheLineAlreadyHasSucceedsWithoutChange) {
  wingui::SweepLogic wizard = Wizard(2);
  const double shown = wizard.Values()[3];
  const double te = project.Pannelli[2]->yTEFineMM;
  EXPECT_TRUE(wizard.Applica(SweepLine::TrailingEdgeSweepLine, shown));
  EXPECT_DOUBLE_EQ(project.Pannelli[2]->yTEFineMM, te);
}

TEST_F(SweepWizard, ARefusedValueWarnsAndOnlyTheLeadingLinesAddTheHint) {
  const std::string refused = platform::LoadString(platform::kStrPanelValueRefused);
  const std::string hint = platform::LoadString(platform::kStrPanelSettingsHint);
  // Only the edge moves: an edge crossing the other one leaves no chord and is refused.
  page.Rules().leadingEdge = wing::kMoveEndEdgeOnly;
  page.Rules().trailingEdge = wing::kMoveEndEdgeOnly;
  struct Case {
    SweepLine line;
    double shown;
    std::vector<std::string> messages;
  };
  const Case cases[] = {{SweepLine::LeadingEdgeSweepLine, 60.0, {refused, hint}},
                        {SweepLine::TrailingEdgeSweepLine, -60.0, {refused}}};
  for (const Case& c : cases) {
    sink->Clear();
    const double le = project.Pannelli[0]->yLEFineMM, te = project.Pannelli[0]->yTEFineMM;
    wingui::SweepLogic wizard = Wizard(0);
    EXPECT_FALSE(wizard.Applica(c.line, c.shown));
    EXPECT_EQ(Shown(), c.messages);
    EXPECT_DOUBLE_EQ(project.Pannelli[0]->yLEFineMM, le);
    EXPECT_DOUBLE_EQ(project.Pannelli[0]->yTEFineMM, te);
  }
  EXPECT_EQ(modified, 0);
}

TEST_F(SweepWizard, ASpinStepAppliesTheSteppedAngleAndStopsAt85Degrees) {
  // Up is -1 as the control sends it; a step at a limit changes nothing and applies nothing.
  struct Case {
    const char* text;
    int delta;
    bool shift, changed;
    double shown;  // the LE angle the panel then has, as shown (unchanged: its own)
  };
  const Case cases[] = {
      {"10", -1, false, true, 10.5},   {"10", 1, false, true, 9.5},   {"10", -1, true, true, 15.0},
      {"84.8", -1, false, true, 85.0}, {"-84", 1, true, true, -85.0}, {"85", -1, false, false, 0},
      {"-85", 1, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " " << c.delta << (c.shift ? " shift" : ""));
    page.Annulla();  // the straight panel back before each step
    wingui::SweepLogic wizard = Wizard(0);
    const int before = modified;
    const double own = wizard.Values()[0];
    app::EditLogic edit(app::EditKind::Number);
    edit.SetText(c.text);
    EXPECT_EQ(wizard.Spin(SweepLine::LeadingEdgeSweepLine, edit, c.delta, c.shift), c.changed);
    EXPECT_NEAR(wizard.Values()[0], c.changed ? c.shown : own, 1e-9);
    EXPECT_EQ(modified, before + (c.changed ? 1 : 0));
    if (c.changed) {
      EXPECT_NEAR(edit.GetNumber(), c.shown, 1e-9);
    }
  }
  EXPECT_TRUE(Shown().empty());
}

}  // namespace
