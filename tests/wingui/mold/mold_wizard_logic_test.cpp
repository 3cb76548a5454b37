// The mold wizard's first two pages without windows: which setting changes discard the cutting
// lines or the halves (and which do not), the lengths raised to their minimum, the enabling rules,
// the steps on a two-panel wing (lines reused, halves reused or rebuilt) and the preview layout.
#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <string>

#include "../../wing/WingModelTestSupport.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"
#include "wing/project/Progetto.h"
#include "wingui/mold/MoldWizardLogic.h"

namespace moldlogic {
namespace {

using namespace wingui;

// Each test starts a fresh program run: nothing remembered.
class MoldWizardLogic : public testing::Test {
 protected:
  // The memories read through Memory1() and Memory2() are not members of the fixture, so they
  // outlast a test. Clearing them on both sides keeps one test's settings from deciding the next
  // one's comparison.
  MoldWizardLogic() { ResetMemories(); }
  ~MoldWizardLogic() override { ResetMemories(); }
};

// The values are matched by position, so their order has to follow Page1Memory's; two neighbours
// of one type swapped here would still compile and spoil the comparisons below.
Page1Memory Remember(const Page1Settings& p) {
  return {p.wingChoice, p.moldType, p.rootLine, p.tipLine, p.extrusionA, p.extrusionB};
}

// Carries the thirteen compared settings by position. minHeightA and minHeightB have no place in
// it, which is why changing them alone is expected to count as no change.
Page2Memory Remember(const Page2Settings& p) {
  return {p.shape,           p.offset,      p.heightA,
          p.heightB,         p.left,        p.right,
          p.bottom,          p.top,         p.keepTrailingEdgeZero,
          p.applyToTipPanel, p.rootChamfer, p.tipChamfer,
          p.insideOffset};
}

// With nothing remembered, even default settings have to differ; otherwise a first run could take
// lines or halves that were never computed as current.
TEST_F(MoldWizardLogic, TheFirstComparisonOfARunIsAChange) {
  EXPECT_TRUE(Page1Differs(Page1Settings{}, Memory1()));
  Page2Settings p2;
  SetMinHeights(p2);
  EXPECT_TRUE(Page2Differs(p2, Memory2()));
}

// The edits lie on both sides of the tolerance: 3.00000005 against a remembered 3.0 is equal,
// 3.001 is a change, and so is 1.999 against 2.0, so the sign of the difference does not matter.
TEST_F(MoldWizardLogic, CuttingPlaneChangesCountBeyondTheTolerance) {
  struct Case {
    const char* what;
    std::function<void(Page1Settings&)> edit;
    bool changed;
  } cases[] = {
      {"nothing", [](Page1Settings&) {}, false},
      {"extrusion B +5e-8", [](Page1Settings& p) { p.extrusionB += 0.00000005; }, false},
      {"extrusion B +0.001", [](Page1Settings& p) { p.extrusionB += 0.001; }, true},
      {"extrusion A -0.001", [](Page1Settings& p) { p.extrusionA -= 0.001; }, true},
      {"wing choice", [](Page1Settings& p) { p.wingChoice = kWholeWingMold; }, true},
      {"mold type", [](Page1Settings& p) { p.moldType = kPositiveMold; }, true},
      {"root line", [](Page1Settings& p) { p.rootLine = 4; }, true},
      {"tip line", [](Page1Settings& p) { p.tipLine = 5; }, true},
  };
  Page1Settings base;
  base.extrusionA = 2.0;
  base.extrusionB = 3.0;
  const Page1Memory remembered = Remember(base);
  for (const Case& c : cases) {
    // Each case edits its own copy, so a row tests one difference and not the sum of the rows
    // before it.
    Page1Settings p = base;
    c.edit(p);
    EXPECT_EQ(Page1Differs(p, remembered), c.changed) << c.what;
  }
}

TEST_F(MoldWizardLogic, ShapeChangesCountTheBordersAlwaysAndTheTrailingEdgeOptionsOnlyWithKeepZero) {
  struct Case {
    const char* what;
    // Applied to the base before it is remembered, so both sides agree on it. Only the "keep zero
    // switched on" row flips it afterwards, which makes the switch itself the difference.
    bool keepZero;
    std::function<void(Page2Settings&)> edit;
    bool changed;
  } cases[] = {
      {"nothing", false, [](Page2Settings&) {}, false},
      {"left border of a shaped mold", false, [](Page2Settings& p) { p.left += 1.0; }, true},
      {"top border +5e-8", false, [](Page2Settings& p) { p.top += 0.00000005; }, false},
      {"offset", false, [](Page2Settings& p) { p.offset += 0.5; }, true},
      {"height B", false, [](Page2Settings& p) { p.heightB += 0.01; }, true},
      {"shape", false, [](Page2Settings& p) { p.shape = kBoxForm; }, true},
      {"keep zero switched on", false, [](Page2Settings& p) { p.keepTrailingEdgeZero = 1; }, true},
      {"inside offset, keep zero off", false, [](Page2Settings& p) { p.insideOffset = 3.0; }, false},
      {"chamfers and tip, keep zero off", false,
       [](Page2Settings& p) {
         // Three edits in one row are enough because no change is expected: if a single one of
         // them were compared with keep zero off, the row would fail.
         p.rootChamfer = 2;
         p.tipChamfer = 3;
         p.applyToTipPanel = 1;
       },
       false},
      {"inside offset, keep zero on", true, [](Page2Settings& p) { p.insideOffset = 3.0; }, true},
      {"root chamfer, keep zero on", true, [](Page2Settings& p) { p.rootChamfer = 4; }, true},
      {"apply to tip, keep zero on", true, [](Page2Settings& p) { p.applyToTipPanel = 1; }, true},
      {"minimum heights", true,
       [](Page2Settings& p) {
         p.minHeightA = 7.0;
         p.minHeightB = 8.0;
       },
       false},
  };
  for (const Case& c : cases) {
    Page2Settings base;
    base.shape = kShapedForm;
    base.heightA = base.heightB = 5.0;
    base.keepTrailingEdgeZero = c.keepZero ? 1 : 0;
    // Taken after the base is complete and before the edit, so the edit is the only thing that can
    // differ.
    const Page2Memory remembered = Remember(base);
    Page2Settings p = base;
    c.edit(p);
    EXPECT_EQ(Page2Differs(p, remembered), c.changed) << c.what;
  }
}

TEST_F(MoldWizardLogic, LengthsBelowOneAreReadAsOneAndUnsetHeightsTakeTheirMinimum) {
  Page2Settings p;
  // Default settings come with unset heights and a minimum that ends up as 1.0, so both heights
  // become 1.0 here.
  SetMinHeights(p);
  EXPECT_DOUBLE_EQ(p.heightA, 1.0);
  EXPECT_DOUBLE_EQ(p.heightB, 1.0);
  p.heightA = 12.0;
  // A negative height stands for one not set: B goes from -1 to its own minimum of 4, while A
  // keeps its 12.
  p.heightB = -1.0;
  p.minHeightB = 4.0;
  SetMinHeights(p);
  EXPECT_DOUBLE_EQ(p.heightA, 12.0);  // a height that is set stays
  EXPECT_DOUBLE_EQ(p.heightB, 4.0);

  Page2Settings typed;
  // Pointers into typed, so the same list sets the seven lengths and then reads back what
  // LimitLengths wrote.
  double* lengths[] = {&typed.offset, &typed.heightA, &typed.heightB, &typed.left,
                       &typed.right,  &typed.bottom,  &typed.top};
  for (double* v : lengths) *v = 0.3;
  typed.insideOffset = 0.3;  // not one of the seven
  LimitLengths(typed);
  for (double* v : lengths) EXPECT_DOUBLE_EQ(*v, 1.0);
  EXPECT_DOUBLE_EQ(typed.insideOffset, 0.3);
  // Above the limit of one a length is left alone: 1.5 is neither rounded nor cut to 1.
  typed.left = 1.5;
  LimitLengths(typed);
  EXPECT_DOUBLE_EQ(typed.left, 1.5);
}

// The rule takes the wing choice and hands back the one that may stand: a full wing that is not
// allowed falls back to the half wing, and the lines shown follow that corrected choice. A gap of
// 1e-8 mm still counts as joined.
TEST_F(MoldWizardLogic, TheFullWingIsOfferedOnlyForJoinedHalvesWithAStraightRoot) {
  CProgetto p;
  ASSERT_TRUE(wingtest::BuildTwoPanelWing(p, 0.0));
  struct Case {
    const char* what;
    double gap;
    bool rootAngle;
    int choice;
    bool fullEnabled;
    int choiceAfter;
  } cases[] = {
      {"joined, half", 0.0, false, kHalfWingMold, true, kHalfWingMold},
      {"joined, full", 0.0, false, kWholeWingMold, true, kWholeWingMold},
      {"1e-8 apart, full", 1e-8, false, kWholeWingMold, true, kWholeWingMold},
      {"0.5 mm apart, full", 0.5, false, kWholeWingMold, false, kHalfWingMold},
      {"0.5 mm apart, half", 0.5, false, kHalfWingMold, false, kHalfWingMold},
      {"angled root, full", 0.0, true, kWholeWingMold, false, kHalfWingMold},
  };
  for (const Case& c : cases) {
    // One project serves all the rows, so gap, flag and angle are written each time, also when
    // they are zero; a value left over from the row before would change the result.
    p.DistanzaFraSemialiMM = c.gap;
    p.ApplyRootVert = c.rootAngle ? 1 : 0;
    p.RootVertAngle = c.rootAngle ? 0.1 : 0.0;
    const Page1ControlStatus r = Page1Rule(p, c.choice);
    EXPECT_EQ(r.fullWingEnabled, c.fullEnabled) << c.what;
    EXPECT_EQ(r.wingChoice, c.choiceAfter) << c.what;
    // Checked against the choice after the rule: "0.5 mm apart, full" comes back as a half wing
    // and therefore shows its root line.
    EXPECT_EQ(r.rootLineShown, c.choiceAfter == kHalfWingMold) << c.what;
    EXPECT_TRUE(r.tipLineShown) << c.what;
    // A full wing that is not offered says why (the radio's tooltip), naming the gap or the angle.
    EXPECT_EQ(r.fullWingRefusal.empty(), c.fullEnabled) << c.what;
    if (c.rootAngle) {
      EXPECT_EQ(r.fullWingRefusal, platform::LoadString(platform::kStrFullWingRootAngle)) << c.what;
    } else if (!c.fullEnabled) {
      // The gap is written with two decimals, so 0.5 has to appear as 0.50.
      EXPECT_NE(r.fullWingRefusal.find("0.50 mm apart"), std::string::npos) << r.fullWingRefusal;
    }
  }
}

TEST_F(MoldWizardLogic, AWingEndingInAPointHasNoTipCuttingLine) {
  CProgetto p;
  ASSERT_TRUE(wingtest::BuildTwoPanelWing(p, 0.0));
  // A reference to the last panel inside the project, so the edits below are seen by the next
  // Page1Rule call without building the wing again.
  CPannello& tip = *p.Pannelli[p.Pannelli.GetSize() - 1];
  // Trailing and leading edge at the same y leave the tip no chord, hence nothing to cut. A chord
  // of only 1e-6 mm, set next, already brings the line back.
  tip.yTEFineMM = tip.yLEFineMM;
  EXPECT_FALSE(Page1Rule(p, kHalfWingMold).tipLineShown);
  tip.yTEFineMM = tip.yLEFineMM - 1e-6;
  EXPECT_TRUE(Page1Rule(p, kHalfWingMold).tipLineShown);
  EXPECT_FALSE(Page1Rule(CProgetto{}, kHalfWingMold).tipLineShown);  // no panel
}

TEST_F(MoldWizardLogic, TrailingEdgeOptionsFollowKeepZeroTheWingChoiceAndTheWingTip) {
  CProgetto p;
  ASSERT_TRUE(wingtest::BuildTwoPanelWing(p, 0.0));
  struct Case {
    // The first row of fields is the input, the second the expected result. Tip chamfer and inside
    // offset follow keep zero alone; the root chamfer also needs a half wing, and applying to the
    // tip also needs a last panel marked as wing tip.
    bool keepZero, full, wingTip;
    bool tip, root, applyToTip, offset;
  } cases[] = {
      {false, false, true, false, false, false, false}, {true, false, false, true, true, false, true},
      {true, true, false, true, false, false, true},    {true, false, true, true, true, true, true},
      {true, true, true, true, false, true, true},
  };
  for (const Case& c : cases) {
    p.Pannelli[p.Pannelli.GetSize() - 1]->IS_WINGTIP = c.wingTip ? 1 : 0;
    const TrailingEdgeControlStatus r = TrailingEdgeRule(p, c.keepZero, c.full);
    // Names a failing row by its three inputs as digits: "101" is keep zero on, half wing, wing
    // tip present.
    const std::string what = std::to_string(c.keepZero) + std::to_string(c.full) + std::to_string(c.wingTip);
    EXPECT_TRUE(r.applies) << what;
    EXPECT_EQ(r.tipChamfer, c.tip) << what;
    EXPECT_EQ(r.rootChamfer, c.root) << what;
    EXPECT_EQ(r.applyToTip, c.applyToTip) << what;
    EXPECT_EQ(r.insideOffset, c.offset) << what;
  }
  // Without panels there is no last panel to ask about, so the rule reports that it does not apply
  // even with keep zero on.
  EXPECT_FALSE(TrailingEdgeRule(CProgetto{}, true, false).applies);
}

// TransformPoint changes its argument in place, so the corner is built as a local point and
// returned.
CPunto3D Transformed(const CMatrice3D& m, double x, double y, double z) {
  CPunto3D point(x, y, z);
  m.TransformPoint(point);
  return point;
}

// One half is turned over for each type: B for a negative mold, A for a positive one. Turning
// reverses y and z together and leaves x alone, so it is a rotation and not a mirror image, which
// would turn the facets inside out.
TEST_F(MoldWizardLogic, TheHalvesLieSideBySideWithTheTopHalfTurnedOver) {
  CBox3D a, b;
  a.xmin = -50, a.xmax = 250, a.ymin = 20, a.ymax = 140, a.zmin = -30, a.zmax = 5;
  b.xmin = -40, b.xmax = 260, b.ymin = 10, b.ymax = 150, b.zmin = -2, b.zmax = 25;
  for (const int type : {kNegativeMold, kPositiveMold}) {
    const MoldLayout d = ComputeLayout(a, b, type);
    // A's lowest corner and B's nearest one land at x = 0, A beyond y = 10, B beyond y = -10.
    const bool aTurned = type == kPositiveMold;
    // A is 120 wide and 35 high. Unturned, its corner (-50, 20, -30) goes to (0, 10, 0); turned, y
    // = 20 lands on the far side at 130 and z = -30 on top at 35.
    const CPunto3D a0 = Transformed(d.placementA, a.xmin, a.ymin, a.zmin);
    EXPECT_NEAR(a0.x, 0.0, 1e-9);
    EXPECT_NEAR(a0.y, aTurned ? 130.0 : 10.0, 1e-9) << type;
    EXPECT_NEAR(a0.z, aTurned ? 35.0 : 0.0, 1e-9) << type;
    // B is 140 wide and 27 high. Unturned, y = 150 lands at -10 and z = -2 at 0; turned, they land
    // at -150 and 27.
    const CPunto3D b0 = Transformed(d.placementB, b.xmin, b.ymax, b.zmin);
    EXPECT_NEAR(b0.x, 0.0, 1e-9);
    EXPECT_NEAR(b0.y, aTurned ? -10.0 : -150.0, 1e-9) << type;
    EXPECT_NEAR(b0.z, aTurned ? 0.0 : 27.0, 1e-9) << type;
    // The far corners stay inside the same strips: turning over keeps each half's box.
    const CPunto3D a1 = Transformed(d.placementA, a.xmax, a.ymax, a.zmax);
    // The length along x is the same either way: 250 moved by 50 gives 300.
    EXPECT_NEAR(a1.x, 300.0, 1e-9);
    EXPECT_NEAR(a1.y, aTurned ? 10.0 : 130.0, 1e-9);
    const CPunto3D b1 = Transformed(d.placementB, b.xmax, b.ymin, b.zmax);
    EXPECT_NEAR(b1.y, aTurned ? -150.0 : -10.0, 1e-9);
    const double box[6] = {0.0, 300.0, -130.0, 120.0, 0.0, 35.0};
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(d.box[i], box[i]) << i;
    EXPECT_DOUBLE_EQ(d.centre[1], -5.0);
  }
}

TEST_F(MoldWizardLogic, PartsAreNumberedOnlyWhenAHalfHasMoreThanOne) {
  // The index counts from zero and the name from one, so index 1 of 3 reads "- 2"; a lone part
  // gets no number.
  EXPECT_EQ(MoldPartName('A', 0, 1), "Mold A");
  EXPECT_EQ(MoldPartName('B', 1, 3), "Mold B - 2");
}

// The wizard's steps on the swept two-panel wing with its surfaces.
class MoldWizardSteps : public MoldWizardLogic {
 protected:
  // The order matters: panels first, then the surfaces made from them, then the wing's triangles
  // for wingSurface, which BuildMolds needs. The checks are EXPECT because gtest's ASSERT returns
  // from the function and cannot be used in a constructor.
  MoldWizardSteps() {
    EXPECT_TRUE(wingtest::BuildTwoPanelWing(project_, 0.0));
    EXPECT_EQ(project_.CreaSuperfici(), 1);
    s_.project = &project_;
    EXPECT_EQ(project_.CreaStlAla(s_.wingSurface, 1), 1);
    s_.p2.heightA = s_.p2.heightB = 10.0;
  }
  // The comparison with the remembered settings has to run first, since it decides whether lines
  // made earlier may still be used; the second call then reports Computed, Reused or Failed.
  LineOutcome Lines() {
    CheckSettingsChanged1(s_, notice_);
    return ComputeCuttingLines(s_);
  }

  // Declared before s_, which points to it, and so destroyed after it.
  CProgetto project_;
  MoldWizardStatus s_;
  int notices_ = 0;
  DeletedMoldWarning notice_ = [this] { ++notices_; };
};

TEST_F(MoldWizardSteps, UnchangedSettingsReuseTheCuttingLinesAndAChangeComputesThemAgain) {
  EXPECT_EQ(Lines(), LineOutcome::Computed);
  EXPECT_TRUE(HasCutLines(project_));
  EXPECT_EQ(Lines(), LineOutcome::Reused);
  s_.p1.extrusionB += 0.00000005;
  EXPECT_EQ(Lines(), LineOutcome::Reused);
  s_.p1.extrusionB += 0.001;
  EXPECT_EQ(Lines(), LineOutcome::Computed);
  // A fresh run of the wizard resets the lines: they are made again even with equal settings.
  ResetCuttingLines(s_, notice_);
  EXPECT_FALSE(HasCutLines(project_));
  EXPECT_EQ(Lines(), LineOutcome::Computed);
}

TEST_F(MoldWizardSteps, FailedCuttingLinesLeaveNoOutline) {
  platform::ScopedRecordingSink sink;
  CProgetto bare;
  // A project without panels makes the computation fail at its first need, and the recording sink
  // holds the message so that its text can be compared.
  s_.project = &bare;
  EXPECT_EQ(Lines(), LineOutcome::Failed);
  EXPECT_FALSE(HasCutLines(bare));
  ASSERT_FALSE(sink->Messages().empty());
  EXPECT_EQ(sink->Messages()[0].text, "System error, no panels");
}

TEST_F(MoldWizardSteps, HalvesAreReusedUntilAComparedSettingChanges) {
  ASSERT_EQ(Lines(), LineOutcome::Computed);
  s_.p2.shape = kShapedForm;
  ASSERT_EQ(BuildMolds(s_, notice_), MoldOutcome::Built);
  EXPECT_EQ(s_.moldA.parts_.GetSize(), 1);
  EXPECT_EQ(s_.moldB.parts_.GetSize(), 1);
  EXPECT_EQ(BuildMolds(s_, notice_), MoldOutcome::Current);
  s_.p2.insideOffset = 2.0;  // keep-zero is off: not compared
  EXPECT_EQ(BuildMolds(s_, notice_), MoldOutcome::Current);
  // Counted from here because the steps above may have given notices of their own; only the one
  // caused by the changed border is of interest.
  const int before = notices_;
  // A copy of half A takes the place of a drilled one, so that there is a holed half to discard.
  s_.holedA.parts_.AggiungiCopia(*s_.moldA.parts_.GetAt(0));
  s_.p2.left += 5.0;  // unused by a shaped mold, still compared
  EXPECT_EQ(BuildMolds(s_, notice_), MoldOutcome::Built);
  EXPECT_EQ(notices_, before + 1);
  EXPECT_EQ(s_.holedA.parts_.GetSize(), 0);  // the holed halves went with the halves
}

// A build the mold builder refuses hands its reason to the failure message, instead of the
// settings problem; a later build that works forgets it.
TEST_F(MoldWizardSteps, ARefusedBuildKeepsTheBuildersReasonForTheMessage) {
  ASSERT_EQ(Lines(), LineOutcome::Computed);
  // Set directly, without Page1Rule, which would turn a full wing with a gap back into a half
  // wing. Lines() is not called again either, so the refusal has to come from BuildMolds.
  s_.p1.wingChoice = kWholeWingMold;
  project_.DistanzaFraSemialiMM = 3.0;
  ASSERT_EQ(BuildMolds(s_, notice_), MoldOutcome::Failed);
  EXPECT_NE(s_.moldFailure.find("3.00 mm apart"), std::string::npos) << s_.moldFailure;
  // A reason passed in is returned as it is; the general settings problem is used when there is
  // none.
  EXPECT_EQ(MoldFailureText(s_.project, s_.moldFailure), s_.moldFailure);
  project_.DistanzaFraSemialiMM = 0.0;
  s_.p1.wingChoice = kHalfWingMold;
  ASSERT_EQ(BuildMolds(s_, notice_), MoldOutcome::Built);
  EXPECT_TRUE(s_.moldFailure.empty());
}

TEST_F(MoldWizardSteps, NewCuttingLinesDiscardTheHalvesAndNoWingSurfaceBuildsNothing) {
  ASSERT_EQ(Lines(), LineOutcome::Computed);
  ASSERT_EQ(BuildMolds(s_, notice_), MoldOutcome::Built);
  // The mold type belongs to the first page's compared settings, so the next Lines() makes new
  // lines, and halves cut along the old ones may not survive it.
  s_.p1.moldType = kPositiveMold;
  EXPECT_EQ(Lines(), LineOutcome::Computed);
  EXPECT_EQ(s_.moldA.parts_.GetSize(), 0);
  EXPECT_EQ(s_.moldB.parts_.GetSize(), 0);
  // The cutting lines are valid at this point, so the missing wing surface is what makes the build
  // fail.
  s_.wingSurface.parts_.RemoveAll();
  EXPECT_EQ(BuildMolds(s_, notice_), MoldOutcome::Failed);
}

// A failed step names the angled ends that are on, with their angles, after the settings problem.
TEST_F(MoldWizardLogic, TheFailureMessageNamesTheAngledEndsThatAreOn) {
  const std::string problem = platform::LoadString(platform::kStrMoldSettingsProblem);
  CProgetto project;
  EXPECT_EQ(MoldFailureText(&project), problem);
  EXPECT_EQ(MoldFailureText(nullptr), problem);
  project.ApplyTipHoriz = 1;
  // Angles are held in radians and named in degrees with one decimal, so this one has to read
  // 10.0.
  project.TipHorizAngle = 10.0 * std::numbers::pi / 180.0;
  project.RootVertAngle = 0.3;  // not switched on: not named
  EXPECT_EQ(MoldFailureText(&project),
            problem +
                "\nThe molds cannot be made with the angled ends of the project wizard's Angled tips page "
                "(tip horizontal angle 10.0 degrees): change or switch them off there.");
  // Switching the root on brings in the angle set earlier: 0.3 radians is 17.19 degrees, written
  // 17.2. The root is named before the tip although it was switched on later.
  project.ApplyRootVert = 1;
  EXPECT_NE(MoldFailureText(&project).find("(root vertical angle 17.2 degrees, tip horizontal angle 10.0 degrees)"),
            std::string::npos);
}

}  // namespace
}  // namespace moldlogic
