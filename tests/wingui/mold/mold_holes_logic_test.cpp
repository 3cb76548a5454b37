// The reference-holes page without a window, on real box mold halves of the test wing: where a
// hole may go (never in the cavity), the check's messages in order with their counts, adding,
// picking, the symmetric twin, removing, the automatic layouts (the rectangle replaces, the
// outline appends), the list rows in both units, the enabling facts and the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MoldHolesTestSupport.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "settings/options/UnitaMisura.h"
#include "wing/mold/PartingHeight.h"
#include "wingui/mold/MoldHolesLogic.h"

namespace {

using namespace wingui;
using moldholestest::Molds;
using platform::MessageAnswer;
using platform::MessageIcon;

// Each test gets its own wizard state with copies of the shared box halves, so changing the list
// or the state leaves the other tests alone. The logic works on state_ itself and sees later edits
// such as a new p2.shape; tests call Activate() again to play the user coming back to the page.
class MoldHolesLogicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    moldholestest::PrepareStatus(state_);
    logic_ = std::make_unique<MoldHolesLogic>(state_);
    logic_->Activate();
    box_ = Molds().box;
  }
  // A point of the flange beside the root (left) or beyond the tip (right).
  wing::PointMM Flange(bool right, double y) const { return {right ? box_.right - 10.0 : box_.left + 10.0, y}; }
  static wing::PointMM Cavity() { return moldholestest::CavityPoint(); }
  // Puts a hole straight into the list, past AddHole(): no placement test, no message, and
  // holesChanged stays as it was. Tests use it to set up holes the page would refuse, such as
  // those in the cavity.
  void Add(wing::PointMM at, double d = 6.0, double a = 6.0, double b = 6.0) {
    logic_->Holes().Add(CReferenceHole(at.x, at.y, d, a, b));
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (const auto& m : sink_->Messages()) out.push_back(m.text);
    return out;
  }

  // The order matters on destruction: logic_ is declared after state_, which it refers to, and so
  // goes first.
  platform::ScopedRecordingSink sink_;
  MoldWizardStatus state_;
  std::unique_ptr<MoldHolesLogic> logic_;
  CRettangolo box_;
};

TEST_F(MoldHolesLogicTest, HolesGoOnTheFlangeNeverInTheCavity) {
  double z = 0.0;
  // 10 mm in from the left and bottom edges is the middle of the 20 mm border, well clear of the
  // cavity.
  const wing::PointMM flange = Flange(false, box_.bottom + 10.0);
  ASSERT_TRUE(logic_->GetPartingZ(flange.x, flange.y, z));
  // Half A lies below half B, so the parting height must fall strictly between the bottom of A and
  // the top of B.
  EXPECT_GT(z, state_.moldA.parts_.GetAt(0)->GetBox().zmin);
  EXPECT_LT(z, state_.moldB.parts_.GetAt(0)->GetBox().zmax);
  // Both halves have faces over the cavity: only the forbidden region keeps a pin out of it.
  const wing::PointMM cavity = Cavity();
  ASSERT_TRUE(wing::PartingZ(state_.moldA, state_.moldB, cavity.x, cavity.y, false, nullptr, z));
  EXPECT_FALSE(logic_->GetPartingZ(cavity.x, cavity.y, z));
  // 5 mm beyond the right edge there is no mold at all, so the point is refused although its y is
  // a good one.
  EXPECT_FALSE(logic_->GetPartingZ(box_.right + 5.0, flange.y, z));
  const wing::PointMM tip = Flange(true, flange.y);
  ASSERT_TRUE(logic_->GetPartingZ(tip.x, tip.y, z));
  EXPECT_FALSE(logic_->GetPartingZ(-tip.x, tip.y, z));  // a half wing has no left side
}

TEST_F(MoldHolesLogicTest, CheckTellsEveryCountInOrderInOneMessage) {
  const double y = box_.bottom + 10.0;
  Add(Flange(false, y));
  Add(Cavity());
  Add({Cavity().x + 10.0, Cavity().y});
  // The order of adding matters here, since the surviving holes are read by index below.
  Add(Flange(false, y + 8.0));                          // 8 mm from the first: below 6 + 6
  Add(Flange(true, y), 6.0, 6.0, 6.0);                  // coincident with the next, smaller,
  Add({Flange(true, y).x + 0.005, y}, 8.0, 6.0, 10.0);  // same depth into A: the smaller drills only B
  EXPECT_TRUE(logic_->OnCheckHoles());
  EXPECT_EQ(logic_->holesChanged, 1);
  // The check joins its findings into one message, one per line: deleted outside (the 2 in the
  // cavity), deleted for overlap (1), corrected (1).
  const std::vector<std::string> expected = {platform::FormatString(platform::kStrHolesDeletedOutside, {2LL}) + "\n" +
                                             platform::FormatString(platform::kStrHolesDeletedOverlap, {1LL}) + "\n" +
                                             platform::FormatString(platform::kStrHolesCorrected, {1LL})};
  EXPECT_EQ(Texts(), expected);
  // rfind from position 0 is a "starts with" test. It pins the literal wording, which the
  // comparison above can't do because it takes its texts from the same string table.
  EXPECT_EQ(expected[0].rfind("2 Hole(s) deleted, cause placement outside the Mold\n", 0), 0u);
  for (const auto& m : sink_->Messages()) EXPECT_EQ(m.icon, MessageIcon::Information);
  // 6 holes less 2 outside less 1 overlapping leave 3, in their old order: the first flange hole,
  // then the coincident pair. The smaller of the pair (index 1) stays in the list with depthA 0
  // instead of being deleted.
  ASSERT_EQ(logic_->Holes().GetSize(), 3);
  EXPECT_EQ(logic_->Holes().GetAt(1)->depthA, 0.0);
  EXPECT_EQ(logic_->Holes().GetAt(1)->depthB, 6.0);
  EXPECT_EQ(logic_->Holes().GetAt(2)->depthA, 6.0);

  // Checked again, nothing is left to change.
  sink_->Clear();
  // The first check raised the flag; it is lowered by hand to show that a check that changes
  // nothing doesn't raise it again.
  logic_->holesChanged = 0;
  EXPECT_FALSE(logic_->OnCheckHoles());
  EXPECT_EQ(Texts(), std::vector<std::string>{"All OK!"});
  EXPECT_EQ(logic_->holesChanged, 0);
  EXPECT_EQ(logic_->Holes().GetSize(), 3);
}

TEST_F(MoldHolesLogicTest, InvalidPlacementAddsNothing) {
  wing::HoleSettings typed;
  typed.x = Cavity().x;
  typed.y = Cavity().y;
  logic_->ReadValues(typed);
  // A refused hole must leave both the list and holesChanged alone, or the halves would be drilled
  // again for nothing.
  EXPECT_FALSE(logic_->AddHole());
  ASSERT_EQ(sink_->Messages().size(), 1u);
  EXPECT_EQ(sink_->Messages()[0].text, "Invalid hole placement!");
  EXPECT_EQ(sink_->Messages()[0].icon, MessageIcon::Error);
  EXPECT_EQ(logic_->Holes().GetSize(), 0);
  EXPECT_EQ(logic_->holesChanged, 0);

  // A click in the picture takes the point as the position.
  const wing::PointMM flange = Flange(true, box_.top - 10.0);
  // PickHole() stores the point in the settings and then adds as for typed values. The coordinates
  // are compared exactly because a click isn't rounded on the way.
  EXPECT_TRUE(logic_->PickHole(flange.x, flange.y));
  EXPECT_EQ(logic_->Settings().x, flange.x);
  ASSERT_EQ(logic_->Holes().GetSize(), 1);
  EXPECT_EQ(logic_->Holes().GetAt(0)->y, flange.y);
  EXPECT_EQ(logic_->holesChanged, 1);
  EXPECT_FALSE(logic_->PickHole(Cavity().x, Cavity().y));
  EXPECT_EQ(logic_->Holes().GetSize(), 1);
}

TEST_F(MoldHolesLogicTest, SymmetricTwinOnlyForAFullWing) {
  const wing::PointMM flange = Flange(true, box_.bottom + 10.0);
  wing::HoleSettings typed;
  typed.x = flange.x;
  typed.y = flange.y;
  // Set before Activate(), because it is Activate() that drops the option when the wing choice is
  // a half wing.
  logic_->symmetric = 1;
  logic_->Activate();  // a half wing: the option is cleared
  EXPECT_EQ(logic_->symmetric, 0);
  EXPECT_FALSE(logic_->EnableButtons(0).symmetric);
  logic_->ReadValues(typed);
  EXPECT_TRUE(logic_->AddHole());
  EXPECT_EQ(logic_->Holes().GetSize(), 1);

  // A second state is needed because the wing choice differs. Its halves are still copies of the
  // right half wing's; only wingChoice says whole wing.
  MoldWizardStatus full;
  moldholestest::PrepareStatus(full, kWholeWingMold);
  MoldHolesLogic both(full);
  both.symmetric = 1;
  both.Activate();
  EXPECT_EQ(both.symmetric, 1);
  EXPECT_TRUE(both.EnableButtons(0).symmetric);
  both.ReadValues(typed);
  EXPECT_TRUE(both.AddHole());
  ASSERT_EQ(both.Holes().GetSize(), 2);
  // One call adds two holes: the mirrored one at -x goes in first, the typed one after it.
  EXPECT_EQ(both.Holes().GetAt(0)->x, -flange.x);
  EXPECT_EQ(both.Holes().GetAt(1)->x, flange.x);
}

TEST_F(MoldHolesLogicTest, RectangleReplacesTheListOutlineReplacesTheAutomaticHoles) {
  wing::HoleSettings typed;
  typed.count = 8;
  typed.distance = 10.0;
  logic_->ReadValues(typed);
  // A hole placed by hand, which the rectangle layout must throw away with the rest of the list.
  Add(Flange(false, box_.bottom + 30.0));
  ASSERT_TRUE(logic_->AutomaticHoles());
  // Run twice on purpose: 8 holes afterwards, not 9 or 16, show that each run replaces the whole
  // list.
  ASSERT_TRUE(logic_->AutomaticHoles());
  ASSERT_EQ(logic_->Holes().GetSize(), 8);
  // The layout starts at the lower left corner, 10 mm in from both edges, and its third hole
  // already stands 10 mm inside the right edge.
  EXPECT_DOUBLE_EQ(logic_->Holes().GetAt(0)->x, box_.left + 10.0);
  EXPECT_DOUBLE_EQ(logic_->Holes().GetAt(0)->y, box_.bottom + 10.0);
  EXPECT_DOUBLE_EQ(logic_->Holes().GetAt(2)->x, box_.right - 10.0);
  EXPECT_EQ(logic_->holesChanged, 1);

  // Seven holes are not a rectangle's count: they follow the outline; a second generation
  // replaces the first one's holes and keeps the one the user placed.
  logic_->Holes().RemoveAll();
  Add(Flange(false, box_.bottom + 30.0));
  typed.count = 7;
  logic_->ReadValues(typed);
  ASSERT_TRUE(logic_->AutomaticHoles());
  ASSERT_TRUE(logic_->AutomaticHoles());
  // 1 hole of the user + 7 automatic = 8. Had the second run only appended, there would be 15.
  EXPECT_EQ(logic_->Holes().GetSize(), 8);
  EXPECT_FALSE(logic_->Holes().GetAt(0)->automatic_) << "the user's hole stays first";

  // Measured from the inner edge, a rectangle's count follows the outline too.
  logic_->distanceReference = wing::kHoleDistanceInnerEdge;
  typed.count = 8;
  logic_->ReadValues(typed);
  ASSERT_TRUE(logic_->AutomaticHoles());
  // 1 + 8 = 9: the seven earlier automatic holes are replaced and the user's hole survives. A
  // rectangle would have left just 8, so this count tells the two layouts apart.
  EXPECT_EQ(logic_->Holes().GetSize(), 9);
}

// The automatic holes of a box mold go when the page comes back for a shaped one (they were laid
// out for the box's outline); the user's own holes stay, and an unchanged shape keeps them all.
TEST_F(MoldHolesLogicTest, AnotherMoldShapeDropsTheAutomaticHoles) {
  wing::HoleSettings typed;
  typed.count = 8;
  typed.distance = 10.0;
  logic_->ReadValues(typed);
  state_.p2.shape = kBoxForm;
  ASSERT_TRUE(logic_->AutomaticHoles());
  // Added after the automatic run, since the rectangle layout would have removed it.
  Add(Flange(false, box_.bottom + 30.0));
  ASSERT_EQ(logic_->Holes().GetSize(), 9);
  logic_->holesChanged = 0;
  logic_->Activate();
  EXPECT_EQ(logic_->Holes().GetSize(), 9) << "the same shape keeps its holes";
  EXPECT_EQ(logic_->holesChanged, 0);
  state_.p2.shape = kShapedForm;
  logic_->Activate();
  // 9 less the 8 automatic holes leaves the user's one. holesChanged is raised as well, so that
  // leaving the page drills the halves again.
  ASSERT_EQ(logic_->Holes().GetSize(), 1);
  EXPECT_FALSE(logic_->Holes().GetAt(0)->automatic_);
  EXPECT_EQ(logic_->holesChanged, 1);
}

TEST_F(MoldHolesLogicTest, AMoldTooNarrowForTheDistanceChangesNothing) {
  wing::HoleSettings typed;
  typed.count = 7;
  // No outline 1000 mm in from the edge fits this mold. The layout has to fail before it touches
  // the list, so the hole already there stays and the flag isn't raised.
  typed.distance = 1000.0;
  logic_->ReadValues(typed);
  Add(Flange(false, box_.bottom + 30.0));
  EXPECT_FALSE(logic_->AutomaticHoles());
  EXPECT_EQ(logic_->Holes().GetSize(), 1);
  EXPECT_EQ(logic_->holesChanged, 0);
}

// Holes are kept in millimetres and converted only for the rows: two decimals in mm, three in
// inches. So 25.4 mm reads 1.000 in, and 6 mm, 0.2362 in, reads 0.236 in. Rows are numbered from
// 1, list indices from 0.
TEST_F(MoldHolesLogicTest, RowsInTheDisplayUnit) {
  Add({25.4, -12.7}, 6.0, 6.0, 0.0);
  Add({0.0, 50.8}, 12.7, 2.54, 25.4);
  CUnitaMisura units;
  struct Case {
    int unit;
    HoleRow first, second;
  } cases[] = {
      {kUnitMillimetres,
       {"1", "25.40 mm, -12.70 mm", "6.00 mm", "6.00 mm", "0.00 mm"},
       {"2", "0.00 mm, 50.80 mm", "12.70 mm", "2.54 mm", "25.40 mm"}},
      {kUnitInches,
       {"1", "1.000 in, -0.500 in", "0.236 in", "0.236 in", "0.000 in"},
       {"2", "0.000 in, 2.000 in", "0.500 in", "0.100 in", "1.000 in"}},
  };
  for (const Case& c : cases) {
    units.SetCode(c.unit);
    const std::vector<HoleRow> rows = logic_->Rows(units);
    ASSERT_EQ(rows.size(), 2u);
    for (int i = 0; i < 2; ++i) {
      const HoleRow& want = i == 0 ? c.first : c.second;
      EXPECT_EQ(rows[i].number, want.number) << c.unit;
      EXPECT_EQ(rows[i].location, want.location) << c.unit;
      EXPECT_EQ(rows[i].diameter, want.diameter) << c.unit;
      EXPECT_EQ(rows[i].depthA, want.depthA) << c.unit;
      EXPECT_EQ(rows[i].depthB, want.depthB) << c.unit;
    }
  }
}

TEST_F(MoldHolesLogicTest, ButtonsFollowTheSelectionAndTheList) {
  struct Case {
    int holes, selected;
    bool one, some, any;
  } cases[] = {
      {0, 0, false, false, false}, {2, 0, false, false, true}, {2, 1, true, true, true}, {3, 2, false, true, true}};
  for (const Case& c : cases) {
    logic_->Holes().RemoveAll();
    for (int i = 0; i < c.holes; ++i) Add({0.0, 10.0 * i});
    const HoleEnabling a = logic_->EnableButtons(c.selected);
    EXPECT_EQ(a.applySelected, c.one) << c.holes << " " << c.selected;
    EXPECT_EQ(a.removeSelected, c.some) << c.holes << " " << c.selected;
    EXPECT_EQ(a.removeAll, c.any) << c.holes << " " << c.selected;
  }
}

TEST_F(MoldHolesLogicTest, RemovingAndApplyingToTheSelection) {
  for (int i = 0; i < 5; ++i) Add({10.0 * i, 0.0});
  // The indices mean the list as it was before the call: x = 0, 10, 20, 30, 40 becomes 0, 20, 40.
  // Removing 1 and then 3 without allowing for the shift would take out 40 and keep 30.
  EXPECT_TRUE(logic_->RemoveSelected({1, 3}));
  ASSERT_EQ(logic_->Holes().GetSize(), 3);
  EXPECT_EQ(logic_->Holes().GetAt(1)->x, 20.0);
  EXPECT_EQ(logic_->Holes().GetAt(2)->x, 40.0);

  // The first selected hole takes the values, its position untested (here in the cavity).
  wing::HoleSettings typed;
  typed.x = Cavity().x;
  typed.y = Cavity().y;
  typed.diameter = 4.0;
  logic_->ReadValues(typed);
  logic_->holesChanged = 0;
  EXPECT_FALSE(logic_->ApplyToSelected({}));
  EXPECT_EQ(logic_->holesChanged, 0);
  // "First" means lowest in the list, not first in the argument: {2, 1} changes hole 1, and hole 2
  // keeps its x of 40.
  EXPECT_TRUE(logic_->ApplyToSelected({2, 1}));
  EXPECT_EQ(logic_->Holes().GetAt(1)->x, Cavity().x);
  EXPECT_EQ(logic_->Holes().GetAt(1)->diameter, 4.0);
  EXPECT_EQ(logic_->Holes().GetAt(2)->x, 40.0);
  EXPECT_EQ(logic_->holesChanged, 1);

  // The answer is queued before the call because RemoveAll() asks its question while it runs.
  sink_->QueueAnswer(MessageAnswer::No);
  EXPECT_FALSE(logic_->RemoveAll());
  EXPECT_EQ(logic_->Holes().GetSize(), 3);
  sink_->QueueAnswer(MessageAnswer::Yes);
  EXPECT_TRUE(logic_->RemoveAll());
  EXPECT_EQ(logic_->Holes().GetSize(), 0);
  ASSERT_EQ(sink_->Messages().size(), 2u);
  EXPECT_EQ(sink_->Messages()[0].text, "Are you sure ?");
  EXPECT_EQ(sink_->Messages()[0].buttons, platform::MessageButtons::YesNo);
}

TEST_F(MoldHolesLogicTest, PictureShowsFlangeOutlineAndHolesInTheirColours) {
  Add({30.0, 40.0}, 6.0);
  Add({90.0, 40.0}, 10.0);
  CVessaCurves container;
  container.NewElement()->SetCircleCurve(VessaPoint{0, 0}, 1.0);  // the last picture's: removed
  logic_->DrawPicture(container, {1});
  // The flange region and the outline, then three elements per hole: a circle and the two lines of
  // its cross. The old circle would have made it 9.
  ASSERT_EQ(container.GetSize(), 2 + 2 * 3);
  EXPECT_EQ(container.GetAt(0)->GetType(), kTypeRegion);
  EXPECT_EQ(container.GetAt(0)->GetFillColor(), kFlangeRegionColour);
  EXPECT_EQ(container.GetAt(1)->GetColor(), kOutlineColour);
  // A circle spans centre ± radius, and the cross arms reach 1.5 times the radius: for the 6 mm
  // hole at x = 30 that is 27 to 33 and 25.5 to 34.5. A selected hole has all three elements in
  // the selection colour.
  struct Case {
    int element;
    std::int16_t colour;
    double left, right, bottom, top;
  } cases[] = {
      {2, kOutlineColour, 27.0, 33.0, 37.0, 43.0},      {3, kHoleCrossColour, 25.5, 34.5, 40.0, 40.0},
      {4, kHoleCrossColour, 30.0, 30.0, 35.5, 44.5},    {5, kSelectedHoleColour, 85.0, 95.0, 35.0, 45.0},
      {6, kSelectedHoleColour, 82.5, 97.5, 40.0, 40.0}, {7, kSelectedHoleColour, 90.0, 90.0, 32.5, 47.5},
  };
  for (const Case& c : cases) {
    CCadElement& e = *container.GetAt(c.element);
    EXPECT_EQ(e.GetColor(), c.colour) << c.element;
    const CRettangolo r = e.GetExtents();
    EXPECT_NEAR(r.left, c.left, 1e-6) << c.element;
    EXPECT_NEAR(r.right, c.right, 1e-6) << c.element;
    EXPECT_NEAR(r.bottom, c.bottom, 1e-6) << c.element;
    EXPECT_NEAR(r.top, c.top, 1e-6) << c.element;
  }
}

TEST_F(MoldHolesLogicTest, ShapedMoldStartsAtHalfItsOffset) {
  logic_->Initialise();
  EXPECT_EQ(logic_->Settings().distance, 8.0);
  state_.p2.shape = kShapedForm;
  state_.p2.offset = 15.0;
  // Initialise() reads the shape and offset from the state when it is called, so both are set
  // first: 15 / 2 = 7.5 instead of the 8 mm start value.
  MoldHolesLogic shaped(state_);
  shaped.Initialise();
  EXPECT_EQ(shaped.Settings().distance, 7.5);
}

}  // namespace
