// The airfoil modification window's decisions without a window: a symmetric airfoil's camber at
// the thickness position, targets clamped to their limits in every display mode, the shown texts,
// up-down steps stopping at their bounds, "-Mod" added once, OK and the ".dat" copy carrying the
// changed shape, and the preview's outlines.
#include <gtest/gtest.h>

#include <cmath>

#include "../../wing/WingModelTestSupport.h"
#include "TestSupport.h"
#include "drawing/container/VessaCurves.h"
#include "platform/messages/Message.h"
#include "settings/options/UnitaMisura.h"
#include "wingui/airfoils/AirfoilModifyLogic.h"

namespace {

using wingui::AirfoilModifyLogic;

// Exercises the calculations behind the modification window with plain values in place of widgets.
// AirfoilModifyLogic measures the airfoil it is given, keeps targets as chord fractions, and
// converts them to and from percent or lengths for display. Edit turns the targets into a changed
// shape, which SaveDat writes out and ComposePreview draws beside the given one, while ApplyA
// hands the result to the caller's record. The unit objects are passed by address, so each test
// keeps them alive longer than the logic using them.
CUnitaMisura Units(int code) {
  CUnitaMisura u;
  u.SetCode(code);
  return u;
}

// The arguments are chord fractions: 4 % camber at 40 % of the chord and 12 % thickness. The tests
// below expect those figures back from the measurement, within a small tolerance.
CProfilo Cambered() {
  CProfilo p = wingtest::Naca(0.04, 0.4, 0.12);
  p.name_ = "NACA 4412";
  return p;
}

TEST(AirfoilModifyLogic, SymmetricAirfoilHasItsCamberAtTheThicknessPosition) {
  const CUnitaMisura mm = Units(kUnitMillimetres);
  AirfoilModifyLogic symmetric(wingtest::Naca0012(), 250.0, &mm);
  const auto& m = symmetric.Measured();
  EXPECT_NEAR(m[wingui::kMaxThickness], 0.12, 0.002);
  EXPECT_NEAR(m[wingui::kThicknessPosition], 0.30, 0.02);
  // Exact zero, not merely a small number: the camber of a symmetric airfoil must not keep
  // measuring noise, and EditableCamber is false alongside it.
  EXPECT_EQ(m[wingui::kCamberMax], 0.0);
  EXPECT_EQ(m[wingui::kCamberPosition], m[wingui::kThicknessPosition]);
  EXPECT_FALSE(symmetric.EditableCamber());
  EXPECT_EQ(symmetric.Targets(), m);

  AirfoilModifyLogic cambered(Cambered(), 250.0, &mm);
  EXPECT_NEAR(cambered.Measured()[wingui::kCamberMax], 0.04, 0.002);
  EXPECT_NEAR(cambered.Measured()[wingui::kCamberPosition], 0.40, 0.03);
  EXPECT_TRUE(cambered.EditableCamber());
}

TEST(AirfoilModifyLogic, TypedTargetsClampToTheirLimitsInEveryDisplayMode) {
  // One row serves three passes. For example 90 % thickness is read as 0.9 and cut to 0.75, and a
  // 0.05 % nose radius is read as 0.0005 and raised to 0.001. Camber and trailing edge may go down
  // to zero, the other parameters may not.
  struct Case {
    int parameter;
    double shownPercent;  // typed in percent mode
    double target;        // chord fraction read
  };
  const Case cases[] = {
      {wingui::kMaxThickness, 0.1, 0.005},      {wingui::kMaxThickness, 90.0, 0.75},
      {wingui::kMaxThickness, 15.0, 0.15},      {wingui::kThicknessPosition, 2.0, 0.05},
      {wingui::kThicknessPosition, 99.0, 0.95}, {wingui::kCamberMax, 0.0, 0.0},
      {wingui::kCamberMax, 60.0, 0.5},          {wingui::kCamberMax, 3.0, 0.03},
      {wingui::kCamberPosition, 1.0, 0.05},     {wingui::kCamberPosition, 96.0, 0.95},
      {wingui::kNoseRadius, 0.05, 0.001},       {wingui::kNoseRadius, 0.5, 0.005},
      {wingui::kNoseRadius, 30.0, 0.25},        {wingui::kTrailingEdgeParam, 0.0, 0.0},
      {wingui::kTrailingEdgeParam, 26.0, 0.25},
  };
  const CUnitaMisura mm = Units(kUnitMillimetres), inches = Units(kUnitInches);
  const double chord = 250.0;
  for (const Case& c : cases) {
    AirfoilModifyLogic logic(Cambered(), chord, &mm);
    logic.SetPercentage(true);
    logic.ReadTarget(c.parameter, c.shownPercent);
    EXPECT_NEAR(logic.Targets()[c.parameter], c.target, 1e-12) << c.parameter << " at " << c.shownPercent << " %";
    // The same value typed as a length at the chord, in millimetres and in inches.
    logic.SetPercentage(false);
    logic.ReadTarget(c.parameter, c.shownPercent / 100.0 * chord);
    EXPECT_NEAR(logic.Targets()[c.parameter], c.target, 1e-12) << c.parameter << " in mm";
    AirfoilModifyLogic inInches(Cambered(), chord, &inches);
    // The length in inches is the millimetre length over 25.4: 15 % of 250 mm is 37.5 mm, or about
    // 1.476 in, and must come back as 0.15.
    inInches.ReadTarget(c.parameter, c.shownPercent / 100.0 * chord / 25.4);
    EXPECT_NEAR(inInches.Targets()[c.parameter], c.target, 1e-12) << c.parameter << " in inches";
  }
}

TEST(AirfoilModifyLogic, ShownTextsFollowTheModeAndTheUnit) {
  const CUnitaMisura mm = Units(kUnitMillimetres), inches = Units(kUnitInches);
  AirfoilModifyLogic logic(Cambered(), 250.0, &mm);
  EXPECT_EQ(logic.ChordText(), "250.00 mm");
  EXPECT_EQ(logic.UnitText(), "mm");
  EXPECT_EQ(logic.ValueText(0.12), "30.000");
  // The sign is dropped only in the text: -0.02 * 250 is -5 mm, shown as 5.000.
  EXPECT_EQ(logic.ValueText(-0.02), "5.000") << "edits show the size";
  logic.SetPercentage(true);
  EXPECT_EQ(logic.UnitText(), "%");
  EXPECT_EQ(logic.ValueText(0.12), "12.000");
  AirfoilModifyLogic inInches(Cambered(), 250.0, &inches);
  // 250 / 25.4 = 9.8425, shown with three decimals in inches where millimetres get two.
  EXPECT_EQ(inInches.ChordText(), "9.843 in");
  EXPECT_EQ(inInches.UnitText(), "in");
  // 0.12 * 250 = 30 mm, and 30 / 25.4 = 1.181 in.
  EXPECT_EQ(inInches.ValueText(0.12), "1.181");
  inInches.SetPercentage(true);
  EXPECT_EQ(inInches.ValueText(0.12), "12.000") << "percent whatever the chord and unit";
}

TEST(AirfoilModifyLogic, UntouchedEditsKeepTheirExactTargets) {
  // A short chord in inches: 3 shown decimals are more than the 0.0001 chord the airfoil change
  // ignores, so reading back the shown text would change an untouched airfoil.
  const CUnitaMisura inches = Units(kUnitInches);
  AirfoilModifyLogic logic(Cambered(), 50.0, &inches);
  // At this chord 0.001 in is 0.0254 mm, about 0.0005 of the chord, so rounding a text can move a
  // value by up to 0.00025. Reading back an unchanged text must therefore leave the stored target
  // as it is instead of parsing it.
  for (int i = 0; i < wingui::kAirfoilParameterCount; ++i) logic.ReadTargetText(i, logic.ValueText(logic.Targets()[i]));
  // Compared exactly, with no tolerance, because even a rounding difference would count as a
  // change here.
  EXPECT_EQ(logic.Targets(), logic.Measured());
  ASSERT_TRUE(logic.Edit());
  for (int i = 0; i < logic.Datum().upper_.GetSize(); ++i)
    ASSERT_EQ(logic.Modificato().upper_[i]->y, logic.Datum().upper_[i]->y) << "the airfoil stays as given";

  logic.ReadTargetText(wingui::kMaxThickness, "0,3");
  // 0.3 in is 7.62 mm, and 7.62 / 50 = 0.1524 of the chord.
  EXPECT_NEAR(logic.Targets()[wingui::kMaxThickness], 0.3 * 25.4 / 50.0, 1e-12) << "a typed comma is the decimal point";
}

TEST(AirfoilModifyLogic, UpDownStepsStopAtTheirBoundsAndBeepWhenNothingChanges) {
  struct Case {
    int parameter;
    const char* start;  // percent mode
    int delta;          // -1 is the up arrow
    bool shift;
    const char* after;
    bool changed;
  };
  // The rows fix the step sizes: thickness moves by 1, or by 10 with shift, camber by 0.2 or 1,
  // nose radius by 0.5. A step past a bound lands on it, so thickness 1.000 less 1 gives 0.50. A
  // step that changes something rewrites the text with two decimals; a refused one leaves the
  // three typed decimals.
  const Case cases[] = {
      {wingui::kMaxThickness, "12.000", -1, false, "13.00", true},
      {wingui::kMaxThickness, "12.000", -1, true, "22.00", true},
      {wingui::kMaxThickness, "74.500", -1, false, "75.00", true},
      {wingui::kMaxThickness, "75.000", -1, false, "75.000", false},
      {wingui::kMaxThickness, "1.000", 1, false, "0.50", true},
      {wingui::kCamberMax, "2.000", -1, false, "2.20", true},
      {wingui::kCamberMax, "2.000", 1, true, "1.00", true},
      {wingui::kCamberMax, "0.000", 1, false, "0.000", false},
      {wingui::kNoseRadius, "1.500", 1, false, "1.00", true},
      {wingui::kTrailingEdgeParam, "24.000", -1, true, "25.00", true},
  };
  const CUnitaMisura mm = Units(kUnitMillimetres);
  for (const Case& c : cases) {
    AirfoilModifyLogic logic(Cambered(), 250.0, &mm);
    logic.SetPercentage(true);
    // The target still holds the measured value, not the start text. Spin therefore has to step
    // from what the edit shows, and when refused at 75.000 it must leave this target, about 0.12,
    // untouched.
    const double before = logic.Targets()[c.parameter];
    app::EditLogic edit(app::EditKind::NumberPos);
    edit.SetText(c.start);
    const app::SpinResult r = logic.Spin(c.parameter, edit, c.delta, c.shift);
    EXPECT_EQ(edit.Text(), c.after) << c.parameter << " from " << c.start;
    EXPECT_EQ(r.changed, c.changed) << c.parameter << " from " << c.start;
    EXPECT_EQ(r.beep, !c.changed) << c.parameter << " from " << c.start;
    // The text after a step is in percent and the target in chord fractions, so 13.00 must be
    // stored as 0.13.
    if (c.changed)
      EXPECT_NEAR(logic.Targets()[c.parameter], std::stod(c.after) / 100.0, 1e-12);
    else
      EXPECT_EQ(logic.Targets()[c.parameter], before);
  }
}

TEST(AirfoilModifyLogic, ModSuffixIsAddedOnce) {
  // Only an exact, case-sensitive ending counts as the suffix: "x-mod" and "a-Mod b" still get
  // one. An empty name becomes just the suffix.
  const std::pair<const char*, const char*> cases[] = {
      {"NACA 2412", "NACA 2412-Mod"}, {"NACA 2412-Mod", "NACA 2412-Mod"}, {"", "-Mod"}, {"-Mo", "-Mo-Mod"},
      {"x-mod", "x-mod-Mod"},         {"a-Mod b", "a-Mod b-Mod"},
  };
  for (const auto& [name, result] : cases) EXPECT_EQ(AirfoilModifyLogic::WithModSuffix(name), result) << name;
}

TEST(AirfoilModifyLogic, OkGivesTheCallerTheChangedAirfoilNamedModOnce) {
  const CUnitaMisura mm = Units(kUnitMillimetres);
  CProfilo caller = Cambered();
  caller.id_ = 42;
  caller.note_ = "from the archive";
  {
    AirfoilModifyLogic logic(caller, 250.0, &mm);
    logic.SetPercentage(true);
    logic.ReadTarget(wingui::kMaxThickness, 15.0);
    // No Edit call comes first, so ApplyA itself has to bring the 15 % target into the shape it
    // gives to the caller. Identity and note must survive, since only shape, name and derived
    // figures are new.
    logic.ApplyA(caller);
  }
  EXPECT_EQ(caller.name_, "NACA 4412-Mod");
  EXPECT_EQ(caller.id_, 42);
  EXPECT_EQ(caller.note_, "from the archive");
  EXPECT_NEAR(caller.maxThickness_, 15.0, 0.3) << "the stored thickness describes the new shape";
  {
    // A new logic measures the points themselves, so this checks that the outline changed and not
    // just the stored thickness figure.
    AirfoilModifyLogic again(caller, 250.0, &mm);
    EXPECT_NEAR(again.Measured()[wingui::kMaxThickness], 0.15, 0.002);
    EXPECT_NEAR(again.Measured()[wingui::kCamberMax], 0.04, 0.002) << "the camber stays";
    again.ApplyA(caller);
  }
  EXPECT_EQ(caller.name_, "NACA 4412-Mod") << "no second suffix";
}

TEST(AirfoilModifyLogic, DatCopyHoldsTheLastChangedShapeUnderTheFileName) {
  platform::ScopedRecordingSink sink;
  const CUnitaMisura mm = Units(kUnitMillimetres);
  AirfoilModifyLogic logic(Cambered(), 250.0, &mm);
  EXPECT_EQ(logic.NomeFileDat(), "NACA 4412-Mod.dat");
  logic.SetPercentage(true);
  logic.ReadTarget(wingui::kMaxThickness, 9.0);
  // The copy is taken from the last worked-out shape, so Edit has to run after the target is read
  // and before SaveDat.
  ASSERT_TRUE(logic.Edit());
  const auto dir = testsupport::FreshDir("modify_dat");
  ASSERT_TRUE(logic.SaveDat(dir / "thin one.dat"));
  CProfilo read;
  ASSERT_TRUE(read.ImportaDat(dir / "thin one.dat", false, false, false));
  // The name comes from the file name without its extension, not from the airfoil the copy was
  // made of.
  EXPECT_EQ(read.name_, "thin one");
  AirfoilModifyLogic measured(read, 250.0, &mm);
  EXPECT_NEAR(measured.Measured()[wingui::kMaxThickness], 0.09, 0.002);

  // The parent folder does not exist. Saving must fail with a message and must not create the
  // folder on the way.
  EXPECT_FALSE(logic.SaveDat(dir / "missing folder" / "x.dat"));
  EXPECT_FALSE(std::filesystem::exists(dir / "missing folder"));
  EXPECT_FALSE(sink->Messages().empty()) << "the failure is told";
}

TEST(AirfoilModifyLogic, PreviewShowsBlueGivenAndRedChangedOutlines) {
  const CUnitaMisura mm = Units(kUnitMillimetres);
  AirfoilModifyLogic logic(Cambered(), 250.0, &mm);
  CVessaCurves container;
  // Targets are put back to the measured values before Edit, so the changed shape equals the given
  // one and the outlines can be compared closely.
  logic.Reimposta();
  logic.Edit();
  ASSERT_TRUE(logic.ComposePreview(container));
  ASSERT_EQ(container.GetSize(), 4);
  // Entries 0 and 1 are the given surfaces in colour 5, blue, and entries 2 and 3 the changed ones
  // in colour 1, red.
  const int colours[] = {5, 5, 1, 1};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(container.GetAt(i)->GetColor(), colours[i]) << i;
  for (int i = 0; i < 2; ++i) {
    const CRettangolo given = container.GetAt(i)->GetExtents(), changed = container.GetAt(i + 2)->GetExtents();
    EXPECT_NEAR(given.top, changed.top, 1e-6) << "after Reset the outlines lie on each other";
    EXPECT_NEAR(given.bottom, changed.bottom, 1e-6);
    EXPECT_NEAR(given.right, 250.0, 0.5) << "drawn at the chord";
  }
  logic.SetPercentage(true);
  logic.ReadTarget(wingui::kMaxThickness, 20.0);
  logic.Edit();
  ASSERT_TRUE(logic.ComposePreview(container));
  ASSERT_EQ(container.GetSize(), 4) << "the preview replaces, never adds";
  // Going from 12 % to 20 % adds about 4 % of the chord on each side, some 10 mm at 250 mm, so 5
  // mm is a wide margin.
  EXPECT_GT(container.GetAt(2)->GetExtents().top, container.GetAt(0)->GetExtents().top + 5.0);
}

}  // namespace
