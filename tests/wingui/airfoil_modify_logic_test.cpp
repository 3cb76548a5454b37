// The airfoil modification window's decisions without a window: a symmetric airfoil's camber at
// the thickness position, targets clamped to their limits in every display mode, the shown texts,
// up-down steps stopping at their bounds, "-Mod" added once, OK and the ".dat" copy carrying the
// changed shape, and the preview's outlines.
#include <gtest/gtest.h>

#include <cmath>

#include "../wing/WingModelTestSupport.h"
#include "TestSupport.h"
#include "app/settings/UnitaMisura.h"
#include "drawing/container/VessaCurves.h"
#include "platform/Message.h"
#include "wingui/airfoils/AirfoilModifyLogic.h"

namespace {

using wingui::LogicaModificaProfilo;

// Checks the modification window's decisions by driving LogicaModificaProfilo directly: each
// object is built from an airfoil, a chord in millimetres and a unit, is given targets as numbers,
// texts or spin steps, and is then read back. Misurati holds what was measured on the given
// airfoil and Obiettivi the targets, which start equal to it; both are chord fractions indexed by
// parameter, whatever is displayed. Modifica turns the targets into the changed shape, and the
// tests run it before they save that shape or compose its preview.
CUnitaMisura Units(int code) {
  CUnitaMisura u;
  u.SetCode(code);
  return u;
}

// Camber 0.04 at 0.4 of the chord with thickness 0.12 is what the digits 4412 stand for. The tests
// of the suffix and of the proposed file name also build on this name.
CProfilo Cambered() {
  CProfilo p = wingtest::Naca(0.04, 0.4, 0.12);
  p.name_ = "NACA 4412";
  return p;
}

TEST(AirfoilModifyLogic, SymmetricAirfoilHasItsCamberAtTheThicknessPosition) {
  const CUnitaMisura mm = Units(kUnitMillimetres);
  LogicaModificaProfilo symmetric(wingtest::Naca0012(), 250.0, &mm);
  const auto& m = symmetric.Misurati();
  EXPECT_NEAR(m[wingui::kSpessoreMax], 0.12, 0.002);
  EXPECT_NEAR(m[wingui::kPosizioneSpessore], 0.30, 0.02);
  EXPECT_EQ(m[wingui::kCamberMax], 0.0);
  // With no camber there is no camber position to measure, so the thickness position stands in;
  // the two are compared exactly, not within a tolerance.
  EXPECT_EQ(m[wingui::kPosizioneCamber], m[wingui::kPosizioneSpessore]);
  EXPECT_FALSE(symmetric.CamberModificabile());
  EXPECT_EQ(symmetric.Obiettivi(), m);

  LogicaModificaProfilo cambered(Cambered(), 250.0, &mm);
  EXPECT_NEAR(cambered.Misurati()[wingui::kCamberMax], 0.04, 0.002);
  EXPECT_NEAR(cambered.Misurati()[wingui::kPosizioneCamber], 0.40, 0.03);
  EXPECT_TRUE(cambered.CamberModificabile());
}

TEST(AirfoilModifyLogic, TypedTargetsClampToTheirLimitsInEveryDisplayMode) {
  struct Case {
    int parameter;
    double shownPercent;  // typed in percent mode
    double target;        // chord fraction read
  };
  // The rows reach the ends of each range, as chord fractions: thickness 0.005 to 0.75, both
  // positions 0.05 to 0.95, camber 0 to 0.5, nose radius 0.001 to 0.25, trailing edge 0 to 0.25.
  // Rows inside a range, such as 15 % to 0.15, must pass unchanged.
  const Case cases[] = {
      {wingui::kSpessoreMax, 0.1, 0.005},     {wingui::kSpessoreMax, 90.0, 0.75},   {wingui::kSpessoreMax, 15.0, 0.15},
      {wingui::kPosizioneSpessore, 2.0, 0.05}, {wingui::kPosizioneSpessore, 99.0, 0.95},
      {wingui::kCamberMax, 0.0, 0.0},          {wingui::kCamberMax, 60.0, 0.5},     {wingui::kCamberMax, 3.0, 0.03},
      {wingui::kPosizioneCamber, 1.0, 0.05},   {wingui::kPosizioneCamber, 96.0, 0.95},
      {wingui::kRaggioNaso, 0.05, 0.001},      {wingui::kRaggioNaso, 0.5, 0.005},   {wingui::kRaggioNaso, 30.0, 0.25},
      {wingui::kBordoUscita, 0.0, 0.0},        {wingui::kBordoUscita, 26.0, 0.25},
  };
  const CUnitaMisura mm = Units(kUnitMillimetres), inches = Units(kUnitInches);
  const double chord = 250.0;
  for (const Case& c : cases) {
    LogicaModificaProfilo logic(Cambered(), chord, &mm);
    logic.ImpostaPercentuale(true);
    logic.LeggiObiettivo(c.parameter, c.shownPercent);
    EXPECT_NEAR(logic.Obiettivi()[c.parameter], c.target, 1e-12) << c.parameter << " at " << c.shownPercent << " %";
    // The same value typed as a length at the chord, in millimetres and in inches.
    logic.ImpostaPercentuale(false);
    logic.LeggiObiettivo(c.parameter, c.shownPercent / 100.0 * chord);
    EXPECT_NEAR(logic.Obiettivi()[c.parameter], c.target, 1e-12) << c.parameter << " in mm";
    // A new object starts in length mode, so nothing is switched here. The chord stays in
    // millimetres even when the unit is inches: 15 % of 250 mm is 37.5 mm, typed as 1.476 in, and
    // must come back as 0.15.
    LogicaModificaProfilo inInches(Cambered(), chord, &inches);
    inInches.LeggiObiettivo(c.parameter, c.shownPercent / 100.0 * chord / 25.4);
    EXPECT_NEAR(inInches.Obiettivi()[c.parameter], c.target, 1e-12) << c.parameter << " in inches";
  }
}

TEST(AirfoilModifyLogic, ShownTextsFollowTheModeAndTheUnit) {
  const CUnitaMisura mm = Units(kUnitMillimetres), inches = Units(kUnitInches);
  LogicaModificaProfilo logic(Cambered(), 250.0, &mm);
  EXPECT_EQ(logic.TestoCorda(), "250.00 mm");
  EXPECT_EQ(logic.TestoUnita(), "mm");
  EXPECT_EQ(logic.TestoValore(0.12), "30.000");
  EXPECT_EQ(logic.TestoValore(-0.02), "5.000") << "edits show the size";
  logic.ImpostaPercentuale(true);
  EXPECT_EQ(logic.TestoUnita(), "%");
  EXPECT_EQ(logic.TestoValore(0.12), "12.000");
  LogicaModificaProfilo inInches(Cambered(), 250.0, &inches);
  EXPECT_EQ(inInches.TestoCorda(), "9.843 in");
  EXPECT_EQ(inInches.TestoUnita(), "in");
  EXPECT_EQ(inInches.TestoValore(0.12), "1.181");
  inInches.ImpostaPercentuale(true);
  EXPECT_EQ(inInches.TestoValore(0.12), "12.000") << "percent whatever the chord and unit";
}

TEST(AirfoilModifyLogic, UntouchedEditsKeepTheirExactTargets) {
  // A short chord in inches: 3 shown decimals are more than the 0.0001 chord the airfoil change
  // ignores, so reading back the shown text would change an untouched airfoil.
  const CUnitaMisura inches = Units(kUnitInches);
  LogicaModificaProfilo logic(Cambered(), 50.0, &inches);
  // Each edit's own text is read back, and the target must keep its exact value instead of taking
  // the rounded one. A thickness of 0.12 at this chord is 6 mm or 0.23622 in, shown as 0.236;
  // taken literally that gives 0.11989, which is 0.00011 off and would count as a change.
  for (int i = 0; i < wingui::kNumParametriProfilo; ++i) logic.LeggiTestoObiettivo(i, logic.TestoValore(logic.Obiettivi()[i]));
  EXPECT_EQ(logic.Obiettivi(), logic.Misurati());
  ASSERT_TRUE(logic.Modifica());
  for (int i = 0; i < logic.Dato().upper_.GetSize(); ++i)
    ASSERT_EQ(logic.Modificato().upper_[i]->y, logic.Dato().upper_[i]->y) << "the airfoil stays as given";

  logic.LeggiTestoObiettivo(wingui::kSpessoreMax, "0,3");
  EXPECT_NEAR(logic.Obiettivi()[wingui::kSpessoreMax], 0.3 * 25.4 / 50.0, 1e-12) << "a typed comma is the decimal point";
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
  // Delta -1 raises the value and 1 lowers it. The plain step is 1 for thickness, 0.2 for camber
  // and 0.5 for the nose radius; Shift makes it 10 for thickness and 1 for camber. A step past a
  // limit lands on the limit, as 74.5 to 75. A changed value is rewritten with two decimals, while
  // a refused step leaves the text with its three.
  const Case cases[] = {
      {wingui::kSpessoreMax, "12.000", -1, false, "13.00", true},
      {wingui::kSpessoreMax, "12.000", -1, true, "22.00", true},
      {wingui::kSpessoreMax, "74.500", -1, false, "75.00", true},
      {wingui::kSpessoreMax, "75.000", -1, false, "75.000", false},
      {wingui::kSpessoreMax, "1.000", 1, false, "0.50", true},
      {wingui::kCamberMax, "2.000", -1, false, "2.20", true},
      {wingui::kCamberMax, "2.000", 1, true, "1.00", true},
      {wingui::kCamberMax, "0.000", 1, false, "0.000", false},
      {wingui::kRaggioNaso, "1.500", 1, false, "1.00", true},
      {wingui::kBordoUscita, "24.000", -1, true, "25.00", true},
  };
  const CUnitaMisura mm = Units(kUnitMillimetres);
  for (const Case& c : cases) {
    LogicaModificaProfilo logic(Cambered(), 250.0, &mm);
    logic.ImpostaPercentuale(true);
    const double before = logic.Obiettivi()[c.parameter];
    EditLogic edit(EditKind::NumberPos);
    // The start text goes into the edit alone, so Spin has to step from what the edit shows: at
    // 74.500 the logic's own target is still the measured 12 % or so.
    edit.SetText(c.start);
    const SpinResult r = logic.Spin(c.parameter, edit, c.delta, c.shift);
    EXPECT_EQ(edit.Text(), c.after) << c.parameter << " from " << c.start;
    EXPECT_EQ(r.changed, c.changed) << c.parameter << " from " << c.start;
    EXPECT_EQ(r.beep, !c.changed) << c.parameter << " from " << c.start;
    if (c.changed) EXPECT_NEAR(logic.Obiettivi()[c.parameter], std::stod(c.after) / 100.0, 1e-12);
    else EXPECT_EQ(logic.Obiettivi()[c.parameter], before);
  }
}

TEST(AirfoilModifyLogic, ModSuffixIsAddedOnce) {
  // The suffix counts only as the whole, case-sensitive ending of the name: part of it, another
  // case or a place in the middle still gets it appended, and an empty name becomes the suffix
  // alone.
  const std::pair<const char*, const char*> cases[] = {
      {"NACA 2412", "NACA 2412-Mod"}, {"NACA 2412-Mod", "NACA 2412-Mod"}, {"", "-Mod"},
      {"-Mo", "-Mo-Mod"},             {"x-mod", "x-mod-Mod"},             {"a-Mod b", "a-Mod b-Mod"},
  };
  for (const auto& [name, result] : cases) EXPECT_EQ(LogicaModificaProfilo::ConSuffissoMod(name), result) << name;
}

TEST(AirfoilModifyLogic, OkGivesTheCallerTheChangedAirfoilNamedModOnce) {
  const CUnitaMisura mm = Units(kUnitMillimetres);
  CProfilo caller = Cambered();
  caller.id_ = 42;
  caller.note_ = "from the archive";
  {
    LogicaModificaProfilo logic(caller, 250.0, &mm);
    logic.ImpostaPercentuale(true);
    logic.LeggiObiettivo(wingui::kSpessoreMax, 15.0);
    // ApplicaA works out the new shape from the targets itself, since Modifica has not been called
    // here. It changes the shape, name and stored thickness but must leave the caller's id and
    // note.
    logic.ApplicaA(caller);
  }
  EXPECT_EQ(caller.name_, "NACA 4412-Mod");
  EXPECT_EQ(caller.id_, 42);
  EXPECT_EQ(caller.note_, "from the archive");
  // The stored thickness is a percentage of the chord, whereas Misurati gives fractions: 15.0 here
  // and 0.15 below are the same thickness.
  EXPECT_NEAR(caller.maxThickness_, 15.0, 0.3) << "the stored thickness describes the new shape";
  {
    LogicaModificaProfilo again(caller, 250.0, &mm);
    EXPECT_NEAR(again.Misurati()[wingui::kSpessoreMax], 0.15, 0.002);
    EXPECT_NEAR(again.Misurati()[wingui::kCamberMax], 0.04, 0.002) << "the camber stays";
    again.ApplicaA(caller);
  }
  EXPECT_EQ(caller.name_, "NACA 4412-Mod") << "no second suffix";
}

TEST(AirfoilModifyLogic, DatCopyHoldsTheLastChangedShapeUnderTheFileName) {
  platform::ScopedRecordingSink sink;
  const CUnitaMisura mm = Units(kUnitMillimetres);
  LogicaModificaProfilo logic(Cambered(), 250.0, &mm);
  EXPECT_EQ(logic.NomeFileDat(), "NACA 4412-Mod.dat");
  logic.ImpostaPercentuale(true);
  logic.LeggiObiettivo(wingui::kSpessoreMax, 9.0);
  ASSERT_TRUE(logic.Modifica());
  const auto dir = testsupport::FreshDir("modify_dat");
  ASSERT_TRUE(logic.SalvaDat(dir / "thin one.dat"));
  CProfilo read;
  ASSERT_TRUE(read.ImportaDat(dir / "thin one.dat", false, false, false));
  EXPECT_EQ(read.name_, "thin one");
  LogicaModificaProfilo measured(read, 250.0, &mm);
  EXPECT_NEAR(measured.Misurati()[wingui::kSpessoreMax], 0.09, 0.002);

  // A missing folder makes the save fail: it returns false, does not create the folder and posts a
  // message, which the sink declared at the top catches.
  EXPECT_FALSE(logic.SalvaDat(dir / "missing folder" / "x.dat"));
  EXPECT_FALSE(std::filesystem::exists(dir / "missing folder"));
  EXPECT_FALSE(sink->Messages().empty()) << "the failure is told";
}

TEST(AirfoilModifyLogic, PreviewShowsBlueGivenAndRedChangedOutlines) {
  const CUnitaMisura mm = Units(kUnitMillimetres);
  LogicaModificaProfilo logic(Cambered(), 250.0, &mm);
  CVessaCurves container;
  logic.Reimposta();
  logic.Modifica();
  ASSERT_TRUE(logic.ComponiAnteprima(container));
  ASSERT_EQ(container.GetSize(), 4);
  const int colours[] = {5, 5, 1, 1};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(container.GetAt(i)->GetColor(), colours[i]) << i;
  for (int i = 0; i < 2; ++i) {
    const CRettangolo given = container.GetAt(i)->GetExtents(), changed = container.GetAt(i + 2)->GetExtents();
    EXPECT_NEAR(given.top, changed.top, 1e-6) << "after Reset the outlines lie on each other";
    EXPECT_NEAR(given.bottom, changed.bottom, 1e-6);
    EXPECT_NEAR(given.right, 250.0, 0.5) << "drawn at the chord";
  }
  logic.ImpostaPercentuale(true);
  logic.LeggiObiettivo(wingui::kSpessoreMax, 20.0);
  logic.Modifica();
  ASSERT_TRUE(logic.ComponiAnteprima(container));
  ASSERT_EQ(container.GetSize(), 4) << "the preview replaces, never adds";
  // Going from 12 % to 20 % thickness adds 4 % of the 250 mm chord, about 10 mm, on each side; 5
  // mm proves the change without depending on the exact outline.
  EXPECT_GT(container.GetAt(2)->GetExtents().top, container.GetAt(0)->GetExtents().top + 5.0);
}

}  // namespace
