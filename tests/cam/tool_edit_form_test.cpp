// The Edit Tool dialog's rules without a window: layouts, dependent dimensions as the user types,
// the flute length, unit switches and the checks of OK.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "cam/dialogs/ToolEditForm.h"

namespace tool_edit_form_test {

using cam::ToolEditForm;

// A named cutting tool of the type with every machining value set.
CTool& Fill(CTool& t, int type, double d) {
  // Check refuses a zero diameter or machining value, so all six are set here. Shape values such
  // as radius and angle are left for the test to set.
  t.name = "T";
  t.type = type;
  t.diameter = d;
  t.stepdown = 1;
  t.stepover = 1;
  t.spindleSpeed = 10000;
  t.feedRate = 10;
  t.plungeRate = 5;
  return t;
}

// What the user does in one edit: focus it, then type.
void Type(ToolEditForm& form, int id, const char* text) {
  // Focus has to come first: the form recomputes the other dimensions from the focused edit and
  // leaves that edit's own text as typed.
  form.SetFocus(id);
  form.TextChanged(id, text);
}

TEST(ToolEditForm, NewRecordOpensAsBallNoseWithNoDimensionEdits) {
  CTool fresh;  // a group record: type -1
  fresh.type = -1;
  ToolEditForm form(fresh);
  // The form replaces the type -1 with a ball nose, a type whose layout uses none of the four
  // slots.
  EXPECT_EQ(form.Tool().type, kToolBallNose);
  for (const cam::ToolDimensionSlot& slot : form.Layout()) EXPECT_EQ(slot.field, cam::ToolDimension::kNone);
  EXPECT_FALSE(form.OkEnabled());  // empty description
}

TEST(ToolEditForm, LayoutsOfEveryTypeShowTheirLabels) {
  struct Case {
    int type;
    int shown;
    const char* first;
    int readOnlySlot;  // -1 none
  };
  const Case cases[] = {{0, 0, "", -1},
                        {1, 0, "", -1},
                        {2, 1, "Tip Radius (R) :", -1},
                        {3, 2, "Included Angle (A) :", 1},
                        {4, 3, "Half Angle (A) :", 2},
                        {5, 3, "Half Angle (A) :", 2},
                        {6, 4, "Half Angle (A) :", 3},
                        {7, 2, "Arc Radius (R) :", -1},
                        {8, 3, "Arc Radius (R) :", -1},
                        {9, 2, "Arc Radius (R) :", -1},
                        {10, 4, "Height (H) :", -1},
                        {11, 2, "Arc Radius (R) :", -1},
                        {12, 4, "Height (H) :", -1}};
  for (const Case& c : cases) {
    const auto layout = cam::ToolDimensionLayout(c.type);
    int shown = 0;
    for (int i = 0; i < 4; ++i) {
      if (layout[static_cast<std::size_t>(i)].field != cam::ToolDimension::kNone) ++shown;
      // Comparing with the slot number checks both directions: the named slot must be read-only
      // and the others must not be. With -1 no slot matches, so none may be read-only.
      EXPECT_EQ(layout[static_cast<std::size_t>(i)].readOnly, i == c.readOnlySlot) << c.type << " slot " << i;
    }
    EXPECT_EQ(shown, c.shown) << c.type;
    // An unused first slot must still carry an empty label, since a null pointer would not compare
    // equal to "".
    EXPECT_STREQ(layout[0].label, c.first) << c.type;
  }
}

TEST(ToolEditForm, VBitFluteLengthAppearsWhileTyping) {
  CTool formTool;
  ToolEditForm form(Fill(formTool, kToolVBit, 10));
  // The included angle of 90 gives a half angle of 45 degrees, so the flute length is (10 / 2) /
  // tan 45 = 5.
  Type(form, cam::kIdToolDimension1, "90");
  EXPECT_EQ(form.Text(cam::kIdToolDimension2), "5.0000");
  EXPECT_NEAR(form.Tool().fluteLength, 5.0, 1e-12);
}

TEST(ToolEditForm, EngravingFluteLengthsMeetTheRim) {
  struct Case {
    int type;
    double d, a, r, f, expected;
  };
  const double a30 = 30.0 * std::numbers::pi / 180.0;
  // Here the angle is measured from the axis, so a flank's height is its width divided by tan A.
  // The first row gives 4 / tan 30 = 6.93. The second adds the height of the rounded tip: 0.5 +
  // 7.16 = 7.66. In the third, 2(1 + 1) = 4 exceeds the diameter of 3.
  const Case cases[] = {
      // flat engraving: flank from (F, 0) at 60 degrees from the axis' normal up to x = D/2
      {kToolFlatEngraving, 10, 30, 0, 1, (5.0 - 1.0) / std::sin(a30) * std::cos(a30)},
      // radiused: from (R cos A, R - R sin A)
      {kToolRadiusedEngraving, 10, 30, 1, 0,
       (1 - std::sin(a30)) + (5.0 - std::cos(a30)) / std::sin(a30) * std::cos(a30)},
      // D too small for 2(R + F): no flute
      {kToolRadiusedFlatEngraving, 3, 30, 1, 1, 0.0},
      // A = 0: the flank runs along the rim, no single point
      {kToolFlatEngraving, 10, 0, 0, 1, 0.0},
  };
  for (const Case& c : cases) {
    CTool t;
    Fill(t, c.type, c.d);
    t.angle = c.a;
    t.radius = c.r;
    t.flatRadius = c.f;
    EXPECT_NEAR(cam::ComputedFluteLength(t), c.expected, 1e-9) << c.type << " D " << c.d << " A " << c.a;
  }
}

TEST(ToolEditForm, OgeeKeepsDiameterAndRadiiConsistent) {
  CTool ogee;
  Fill(ogee, kToolOgee, 20);
  ogee.radius = 3;
  ToolEditForm form(ogee);
  // The rule kept is D = 4R + d, so d = 20 - 12 = 8.
  Type(form, cam::kIdToolDimension1, "3");
  EXPECT_EQ(form.Text(cam::kIdToolDimension2), "8.00");
  // 4 * 6 = 24 does not fit into 20, so the diameter becomes 24 and d falls to 0 rather than below
  // it.
  Type(form, cam::kIdToolDimension1, "6");  // 4R > D: D grows
  EXPECT_EQ(form.Text(cam::kIdToolDiameter), "24.00");
  EXPECT_EQ(form.Text(cam::kIdToolDimension2), "0.00");
  // The diameter is still 24 from the step before, so this leaves d at 12.
  Type(form, cam::kIdToolDimension1, "3");
  // 10 - 12 would make d -2, so the radius becomes 10 / 4 = 2.5 and d stops at 0.
  Type(form, cam::kIdToolDiameter, "10");  // d would be negative: R shrinks
  EXPECT_EQ(form.Text(cam::kIdToolDimension1), "2.50");
  EXPECT_EQ(form.Text(cam::kIdToolDimension2), "0.00");
  EXPECT_EQ(form.Text(cam::kIdToolDiameter), "10");  // the focused edit keeps what was typed
}

TEST(ToolEditForm, RomanOgeeAndRoundoverRules) {
  CTool roman;
  Fill(roman, kToolRomanOgee, 20);
  roman.radius = 2;
  roman.step = 1;
  ToolEditForm form(roman);
  // One equation, D = 2s + 4R + d, serves both edits, and the focus decides which side gives way.
  // Typing s keeps D and recomputes d: 20 - 2 - 8 = 10.
  Type(form, cam::kIdToolDimension2, "1");  // focus on s: d = 20 - 8 - 2
  EXPECT_EQ(form.Text(cam::kIdToolDimension3), "10.00");
  // Typing d keeps s and R and moves the diameter instead: 2 + 8 + 4 = 14.
  Type(form, cam::kIdToolDimension3, "4");  // focus on d: D = 2s + 4R + d
  EXPECT_EQ(form.Text(cam::kIdToolDiameter), "14.00");

  CTool round;
  Fill(round, kToolRoundover, 10);
  round.radius = 1;
  ToolEditForm roundForm(round);
  // A roundover keeps D = 2R + d.
  Type(roundForm, cam::kIdToolDiameter, "4");  // d = 4 - 2 = 2
  EXPECT_EQ(roundForm.Text(cam::kIdToolDimension2), "2.00");
  // 1 - 2 is negative, so the radius shrinks to 0.5 to fit the new diameter.
  Type(roundForm, cam::kIdToolDiameter, "1");  // d < 0: R = D/2
  EXPECT_EQ(roundForm.Text(cam::kIdToolDimension1), "0.50");
}

TEST(ToolEditForm, RaisedPanelsKeepHeightsAndWidth) {
  CTool panel;
  Fill(panel, kToolRaisedPanelOgee, 50);
  panel.angle = 15;
  panel.height = 10;
  panel.minorHeight = 4;
  ToolEditForm form(panel);
  // The flank widens the panel by h tan A on either side: 2 * 4 * tan 15 = 2.14, plus 48. The
  // record keeps the full value while the text is rounded to 50.14.
  Type(form, cam::kIdToolDimension4, "48");
  EXPECT_NEAR(form.Tool().diameter, 2 * 4 * std::tan(15 * std::numbers::pi / 180) + 48, 1e-9);
  EXPECT_EQ(form.Text(cam::kIdToolDiameter), "50.14");
  // The minor height may not exceed the height. Whichever of the two is being typed wins and the
  // other follows, so 3 pulls h down from 4.
  Type(form, cam::kIdToolDimension1, "3");  // H below h lowers h
  EXPECT_EQ(form.Text(cam::kIdToolDimension3), "3.00");
  Type(form, cam::kIdToolDimension3, "7");  // h above H raises H
  EXPECT_EQ(form.Text(cam::kIdToolDimension1), "7.00");

  CTool cove;
  Fill(cove, kToolRaisedPanelCove, 20);
  cove.innerDiameter = 15;
  ToolEditForm coveForm(cove);
  // The inner diameter may not exceed the outer one: 12 pulls the inner one down from 15, and
  // typing 30 there pushes the outer one up.
  Type(coveForm, cam::kIdToolDiameter, "12");
  EXPECT_EQ(coveForm.Text(cam::kIdToolDimension2), "12.00");
  Type(coveForm, cam::kIdToolDimension2, "30");
  EXPECT_EQ(coveForm.Text(cam::kIdToolDiameter), "30.00");
}

TEST(ToolEditForm, UnitSwitchesRewriteTextsNotValues) {
  CTool t;
  // 25.4 and 2.54 mm are exactly 1 and 0.1 inch, so the texts differ only by unit and number of
  // decimals: two and three in mm, five and six in inches.
  Fill(t, kToolSlotDrill, 25.4);
  t.stepdown = 2.54;
  ToolEditForm form(t);
  EXPECT_EQ(form.Text(cam::kIdToolDiameter), "25.40");
  EXPECT_EQ(form.Text(cam::kIdToolStepdown), "2.540");
  form.ToolUnitsSelected(kToolUnitsInch);
  EXPECT_EQ(form.Text(cam::kIdToolDiameter), "1.00000");
  EXPECT_EQ(form.Text(cam::kIdToolStepdown), "0.100000");
  // The record stays in mm; only the texts are converted.
  EXPECT_DOUBLE_EQ(form.Tool().diameter, 25.4);

  form.RateUnitsSelected(kRateInchPerMin);
  EXPECT_EQ(form.FeedLabel(), "Feed Rate inch/min :");
  EXPECT_EQ(form.PlungeLabel(), "Plunge Rate inch/min :");
  const std::string feed = form.Text(cam::kIdToolFeedRate);
  // Counts the digits after the point: 10 mm/s is 23.622 inch/min, and 6 - 2 - 1 = 3.
  EXPECT_EQ(feed.size() - feed.find('.') - 1, 3u) << feed;
  // Rate units are independent of tool units: the lengths are still shown in inches here.
  form.RateUnitsSelected(kRateMmPerMin);
  EXPECT_EQ(form.FeedLabel(), "Feed Rate mm/min :");
  EXPECT_EQ(form.Text(cam::kIdToolFeedRate), "600.00");
}

TEST(ToolEditForm, NumberTypedThenTypeChangedComesFromTheRecord) {
  CTool t;
  Fill(t, kToolSlotDrill, 6);
  t.number = 4;
  ToolEditForm form(t);
  // Typing a number changes the text but not yet the record. Selecting a type rewrites the texts
  // from the record, so the 9 is lost and 4 returns.
  Type(form, cam::kIdToolNumber, "9");
  form.SetFocus(cam::kIdToolType);
  form.TypeSelected(kToolBallNose);
  EXPECT_EQ(form.Text(cam::kIdToolNumber), "4");
  Type(form, cam::kIdToolNumber, "9");
  // The stepdown is already 1; the edit is made for its side effect of storing the typed 9, which
  // then survives the type change.
  Type(form, cam::kIdToolStepdown, "1");  // a machining change reads the number
  form.SetFocus(cam::kIdToolType);
  form.TypeSelected(kToolSlotDrill);
  EXPECT_EQ(form.Text(cam::kIdToolNumber), "9");
}

TEST(ToolEditForm, ChecksStopAtTheFirstZeroValue) {
  struct Case {
    const char* field;
    int id;
    const char* message;
  };
  const Case cases[] = {{"all zero", cam::kIdToolDiameter, "Error: Diameter must be greater than 0.0"},
                        {"stepdown", cam::kIdToolStepdown, "Error: StepDown must be greater than 0.0"},
                        {"stepover", cam::kIdToolStepover, "Error: StepOver must be greater than 0.0"},
                        {"spindle", cam::kIdToolSpindleSpeed, "Error: Spindle Speed must be greater than 0.0"},
                        {"feed", cam::kIdToolFeedRate, "Error: Feed Rate must be greater than 0.0"},
                        {"plunge", cam::kIdToolPlungeRate, "Error: Plunge Rate must be greater than 0.0"}};
  {
    // With several values at zero at once, this block shows that the diameter is reported first.
    CTool zero;
    zero.type = kToolSlotDrill;
    ToolEditForm form(zero);
    const cam::ToolEditCheck check = form.Check();
    EXPECT_FALSE(check.accepted);
    EXPECT_EQ(check.error, cases[0].message);
    EXPECT_EQ(check.focusId, cam::kIdToolDiameter);
  }
  // Starts at 1 because the first row has its own block above. From here a single value is zero,
  // so the message must name exactly that one.
  for (std::size_t i = 1; i < std::size(cases); ++i) {
    CTool formTool;
    ToolEditForm form(Fill(formTool, kToolSlotDrill, 6));
    form.TextChanged(cases[i].id, "0");
    const cam::ToolEditCheck check = form.Check();
    EXPECT_EQ(check.error, cases[i].message) << cases[i].field;
    // The id tells the dialog which edit to send the user back to.
    EXPECT_EQ(check.focusId, cases[i].id) << cases[i].field;
  }
}

TEST(ToolEditForm, ToolWithoutProfileAsksBeforeSaving) {
  CTool slot;
  Fill(slot, kToolRadiusedSlotDrill, 6);
  // The radius of 4 is more than half the diameter, 3.
  slot.radius = 4;  // R > D/2: no profile
  ToolEditForm bad(slot);
  const cam::ToolEditCheck check = bad.Check();
  // There are three outcomes: an error, a question, or acceptance. An impossible shape is no
  // error, but it is not accepted until the user has been asked.
  EXPECT_TRUE(check.error.empty());
  EXPECT_TRUE(check.askInvalidGeometry);
  EXPECT_FALSE(check.accepted);

  slot.radius = 1;
  ToolEditForm good(slot);
  EXPECT_TRUE(good.Check().accepted);
}

}  // namespace tool_edit_form_test
