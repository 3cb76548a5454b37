// The panels setting page's decisions over a computed wing: Apply on a middle panel recomputes the
// ribs with the new joint and can be undone, the reminder asks only for real changes and applies
// on Yes, the global settings reach the rib sections, airfoils that make no section are refused,
// the enabled controls, the section preview and the 3-D preview's airfoil check.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../../wing/WingModelTestSupport.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/element/CadElementTypes.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "wing/project/ProjectPicture.h"
#include "wingui/panels/PanelsSettingLogic.h"

namespace {

using wingui::PanelData;
using wingui::PanelEnd;
using wingui::PanelLogic;
using wingui::ReminderOutcome;

// Three panels with two ribs each, computed.
void ThreePanels(CProgetto& p) {
  wingtest::BuildPanels(p, {{200, 10, 190}, {200, 20, 180}, {200, 30, 160}}, 200);
  wingtest::PlaceRibs(p, 2);
  // A failed ASSERT_EQ returns from the function it stands in, which is why this helper returns
  // void. The sections must exist here, because the tests measure their thickness.
  ASSERT_EQ(p.Pannelli.CalcolaCentine(), 1);
}

// An airfoil 18 % thick under a name of its own: the thickness shows in the computed sections, the
// name shows which airfoil a panel end holds.
CProfilo Thick(const std::string& name) {
  CProfilo p = wingtest::Naca(0.02, 0.4, 0.18);
  p.name_ = name;
  return p;
}

// The largest thickness (mm) of a section.
double Thickness(const CSezioneCentina& s) { return s.GetSpessoreMax(); }

// The members are built in declaration order, and logic keeps working on project, so project has
// to stand above it. The callback counts reported modifications, and the sink records messages and
// hands back queued answers.
struct PanelsSettingLogic : ::testing::Test {
  CProgetto project;
  int modified = 0;
  PanelLogic logic{project, [this] { ++modified; }};
  platform::ScopedRecordingSink sink;

  // The wing is computed and its drawing created before Attiva, so the logic starts on a project
  // that already has sections.
  void SetUp() override {
    ThreePanels(project);
    project.NuovoDisegno();
    logic.Attiva();
  }
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const auto& m : sink->Messages()) texts.push_back(m.text);
    return texts;
  }
};

// Panel 1's root is the same joint as panel 0's end, so the result of the Apply is looked for on
// panel 0.
TEST_F(PanelsSettingLogic, ApplyOnAMiddlePanelRecomputesTheJointAndCanBeUndone) {
  // Taken before the edit, as the reference both for the thicker joint and for the state that the
  // undo must bring back.
  const double jointBefore = Thickness(project.Pannelli[0]->SezioneFine);
  PanelData v = logic.Seleziona(1);
  ASSERT_TRUE(logic.SetAirfoil(PanelEnd::Root, Thick("thick root")));
  // Shown washouts have the opposite sign to the stored ones: 1.5 degrees typed here becomes -1.5
  // degrees in radians on the panel.
  v.rootWashoutDegrees = 1.5;
  ASSERT_TRUE(logic.ApplyPanel(v));

  CArrayPannelli& chain = project.Pannelli;
  EXPECT_EQ(chain[0]->ProfiloFine.name_, "thick root");
  EXPECT_DOUBLE_EQ(chain[0]->WashoutAngoloFine, -1.5 * wingui::kRadiansPerDegree);
  // The ribs were computed again: the joint section is the 18 % airfoil at the joint's chord.
  const double joint = Thickness(chain[0]->SezioneFine);
  // The tolerance is 2 % of the chord, so a joint between 16 % and 20 % thick passes.
  EXPECT_NEAR(joint, 0.18 * chain[0]->chordEndMM, 0.02 * chain[0]->chordEndMM);
  // Sections left over from before the Apply would fail here, since their thickness would still
  // equal jointBefore.
  EXPECT_GT(joint, jointBefore * 1.3);
  EXPECT_NEAR(chain[0]->SezioneFine.washoutAngle, -1.5 * wingui::kRadiansPerDegree, 1e-12);
  EXPECT_EQ(project.UpperSkinStl.parts_.GetSize(), 1) << "surfaces rebuilt";
  EXPECT_EQ(modified, 1);
  ASSERT_TRUE(logic.Undo().PuoAnnullare());

  // The undo must restore the data and compute the ribs again. An empty airfoil name marks an end
  // that is interpolated, which is what this joint was at first.
  logic.Annulla();
  EXPECT_EQ(chain[0]->ProfiloFine.name_, "") << "interpolated again";
  EXPECT_DOUBLE_EQ(chain[0]->WashoutAngoloFine, 0.0);
  EXPECT_NEAR(Thickness(chain[0]->SezioneFine), jointBefore, 0.01) << "the ribs follow the undo";
  logic.RedoEdit();
  EXPECT_EQ(chain[0]->ProfiloFine.name_, "thick root");

  // Index -1 clears the selection. ApplyPanel then returns false without a message, which the
  // empty sink confirms.
  logic.Seleziona(-1);
  EXPECT_FALSE(logic.ApplyPanel(v)) << "nothing selected";
  EXPECT_TRUE(sink->Messages().empty());
}

TEST_F(PanelsSettingLogic, TheReminderAsksOnlyForUnappliedChangesAndAppliesOnYes) {
  const std::string reminder = platform::LoadString(platform::kStrPanelSettingsReminder);
  PanelData v = logic.Seleziona(1);
  // Values just read from the panel count as no edit, so no question is put.
  EXPECT_EQ(logic.ControllaModifiche(v), ReminderOutcome::NoEdit);
  EXPECT_TRUE(sink->Messages().empty());

  v.dihedralDegrees = 4.0;
  // The answer is queued first because ControllaModifiche asks its question during the call.
  sink->QueueAnswer(platform::MessageAnswer::No);
  EXPECT_EQ(logic.ControllaModifiche(v), ReminderOutcome::Ignored);
  ASSERT_EQ(Shown(), (std::vector<std::string>{reminder}));
  EXPECT_EQ(sink->Messages()[0].buttons, platform::MessageButtons::YesNo);
  EXPECT_DOUBLE_EQ(project.Pannelli[1]->DiedroAngolo, 0.0);
  EXPECT_EQ(modified, 0);

  sink->QueueAnswer(platform::MessageAnswer::Yes);
  // The No left v as it was, still different from the panel, so the same call asks again and this
  // time applies the 4 degrees.
  EXPECT_EQ(logic.ControllaModifiche(v), ReminderOutcome::Applied);
  EXPECT_DOUBLE_EQ(project.Pannelli[1]->DiedroAngolo, 4.0 * wingui::kRadiansPerDegree);
  EXPECT_EQ(modified, 1);
  sink->Clear();
  // The page shows the applied panel again (its elevation now follows the angle).
  v = logic.Seleziona(1);
  EXPECT_DOUBLE_EQ(v.dihedralDegrees, 4.0);
  EXPECT_EQ(logic.ControllaModifiche(v), ReminderOutcome::NoEdit) << "an applied panel is no change";
  logic.Seleziona(-1);
  // With nothing selected there is no panel to compare with, so the outcome is NoEdit whatever v
  // holds.
  EXPECT_EQ(logic.ControllaModifiche(v), ReminderOutcome::NoEdit);
  EXPECT_TRUE(sink->Messages().empty());
}

TEST_F(PanelsSettingLogic, GlobalSettingsReachTheRibSections) {
  wingui::GlobalData g = wingui::ReadGlobalData(project);
  struct Case {
    int typed, points;
  };
  // The count is raised to at least 50 and then to an even number: 7 gives 50, 51 gives 52, and 80
  // stays.
  for (const Case c : {Case{7, 50}, Case{51, 52}, Case{80, 80}}) {
    g.numPoints = c.typed;
    logic.ApplyGlobal(g);
    EXPECT_EQ(project.NumPuntiProfilo, c.points);
    // The number of points in a section follows the setting only if the ribs were computed again
    // after it was stored.
    EXPECT_EQ(project.Pannelli[1]->Centine[0]->section.upper.GetSize(), c.points) << c.typed;
  }
  EXPECT_EQ(modified, 3);
}

TEST_F(PanelsSettingLogic, AnAirfoilThatMakesNoSectionIsRefusedAndTheWorkCopyKept) {
  logic.Seleziona(2);
  // One point on each side encloses no area, so no section can be made from this airfoil.
  CProfilo broken;
  broken.name_ = "one point";
  broken.upper_.AddXY(0, 0, 1);
  broken.lower_.AddXY(0, 0, 1);
  EXPECT_FALSE(logic.SetAirfoil(PanelEnd::Tip, broken));
  EXPECT_EQ(Shown(), (std::vector<std::string>{platform::LoadString(platform::kStrAirfoilInvalidGeometry)}));
  EXPECT_EQ(sink->Messages()[0].icon, platform::MessageIcon::Error);
  // The refusal leaves the work copy alone: the tip still shows the airfoil it had when the panel
  // was selected.
  EXPECT_EQ(logic.ShownAirfoil(PanelEnd::Tip).name_, "NACA test");

  EXPECT_TRUE(logic.SetAirfoil(PanelEnd::Tip, Thick("thick tip")));
  EXPECT_EQ(logic.ShownName(PanelEnd::Tip), "thick tip");
  // Making an end interpolated empties the work copy's points, and the shown name becomes a
  // placeholder that includes the quotation marks.
  logic.MakeInterpolated(PanelEnd::Tip);
  EXPECT_EQ(logic.ShownName(PanelEnd::Tip), "\"Interpolated\"");
  EXPECT_EQ(logic.ShownAirfoil(PanelEnd::Tip).upper_.GetSize(), 0);
  EXPECT_EQ(project.Pannelli[2]->ProfiloFine.name_, "NACA test") << "nothing reaches the panel before Apply";
}

TEST_F(PanelsSettingLogic, EnablingFollowsTheSelectionTheChoicesAndTheWorkCopies) {
  // The first five fields are the input and the booleans are the expected controls, in the order
  // in which they are checked below.
  struct Case {
    const char* what;
    int selected, dihedral, rootWashout, tipWashout, teType;
    bool apply, modifyRoot, thickness, interpolated, angle, elevation, rootEdit, tipEdit;
  };
  // The dihedral type opens either the angle or the elevation, a washout edit opens when its type
  // is given, and the thickness edits follow the trailing-edge type. With no selection, Apply and
  // the root's edit are off.
  const std::vector<Case> cases = {
      {"first panel, angles given", 0, wing::kDihedralFromAngle, wing::kWashoutGiven, wing::kWashoutGiven, 0, true,
       true, false, true, true, false, true, true},
      {"last real panel, elevation", 2, wing::kDihedralFromElevation, wing::kWashoutInherited, wing::kWashoutGiven, 1,
       true, false, true, false, false, true, false, true},
      {"nothing selected", -1, wing::kDihedralUndefined, wing::kWashoutGiven, wing::kWashoutInherited, 1, false, false,
       true, true, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PanelData v = logic.Seleziona(c.selected);
    // The types are changed in v alone, so Status has to follow the choices in the controls and
    // not what the panel stores.
    v.dihedralType = c.dihedral;
    v.rootWashoutType = c.rootWashout;
    v.tipWashoutType = c.tipWashout;
    const wingui::PanelControlStatus s = logic.Status(v, c.teType);
    EXPECT_EQ(s.apply, c.apply);
    EXPECT_EQ(s.editRoot, c.modifyRoot) << "the first panel's root has an airfoil, the last's none";
    EXPECT_EQ(s.trailingEdgeThicknesses, c.thickness);
    EXPECT_EQ(s.interpolatedDihedral, c.interpolated);
    EXPECT_EQ(s.dihedralAngle, c.angle);
    EXPECT_EQ(s.elevation, c.elevation);
    EXPECT_EQ(s.rootWashout, c.rootEdit);
    EXPECT_EQ(s.tipWashout, c.tipEdit);
    EXPECT_FALSE(s.cancel);
  }
}

TEST_F(PanelsSettingLogic, TheSectionPreviewShowsTheRegionOrWhyThereIsNone) {
  CDisegno drawing;
  drawing.Initialize("", nullptr);
  CVessaCurves& container = *drawing.Content().container;
  auto regions = [&] {
    int n = 0;
    for (int i = 0; i < container.GetSize(); ++i) n += container.GetAt(i)->GetType() == kTypeRegion;
    return n;
  };
  // The braces hold the plan flag, the panel index and the end, where 1 is the tip: panel 1's end
  // section, whose width must match chordEndMM.
  ASSERT_TRUE(logic.DrawSection(drawing, {false, 1, 1}, false));
  EXPECT_GE(regions(), 1);
  const CRettangolo plain = container.GetExtents(false);
  EXPECT_NEAR(plain.Width(), project.Pannelli[1]->chordEndMM, 1.0);

  // With the section emptied, DrawSection still returns true, but it draws a single text in place
  // of the region.
  project.Pannelli[1]->SezioneFine.Reset();  // not computed
  ASSERT_TRUE(logic.DrawSection(drawing, {false, 1, 1}, false));
  ASSERT_EQ(container.GetSize(), 1) << "the previous preview is emptied";
  EXPECT_EQ(container.GetAt(0)->GetType(), kTypeText);
  EXPECT_EQ(container.GetAt(0)->GetTextString(), platform::LoadString(platform::kStrSectionUnavailable));
  EXPECT_FALSE(logic.DrawSection(drawing, {true, 0, 0}, false)) << "the plan is not a section";
  // Index 7 lies beyond the three panels, so nothing can be drawn and the call returns false.
  EXPECT_FALSE(logic.DrawSection(drawing, {false, 7, 0}, false));
}

TEST_F(PanelsSettingLogic, The3DPreviewNeedsTheAirfoilsAtBothEndsOfTheWing) {
  int shown = 0;
  // The hook takes the scene in place of a preview window, so the counter tells how many previews
  // would have opened.
  wing::ShowSceneHook previous = wing::SetShowSceneHook([&](const wing::PreviewScene&) { return ++shown; });
  // The surfaces have to be built first; without them the preview is refused even when the
  // airfoils are there.
  project.CreaSuperfici();
  EXPECT_TRUE(logic.Preview3D());
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(sink->Messages().empty());

  // An empty airfoil at the wing's last end stops the preview before the hook is reached: the
  // counter stays at 1 and an information message explains.
  project.Pannelli[2]->ProfiloFine = CProfilo();
  EXPECT_FALSE(logic.Preview3D());
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text, platform::LoadString(platform::kStrProjectAirfoilsMissing));
  EXPECT_EQ(sink->Messages()[0].icon, platform::MessageIcon::Information);
  EXPECT_EQ(shown, 1);
  wing::SetShowSceneHook(std::move(previous));
}

// Without built surfaces no preview window can open: the page says why, in the plug export's words.
TEST_F(PanelsSettingLogic, The3DPreviewOfAWingWithoutSurfacesSaysWhy) {
  int shown = 0;
  wing::ShowSceneHook previous = wing::SetShowSceneHook([&](const wing::PreviewScene&) { return ++shown; });
  // Emptying the upper skin's parts is enough to make the preview fail. This is reported as an
  // error, unlike an absent airfoil, which is reported as information.
  project.UpperSkinStl.parts_.RemoveAll();
  EXPECT_FALSE(logic.Preview3D());
  EXPECT_EQ(shown, 0);
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text,
            CProgetto::StlFailureText(platform::LoadString(platform::kStrStlCauseNoSurfaces)));
  EXPECT_EQ(sink->Messages()[0].icon, platform::MessageIcon::Error);
  wing::SetShowSceneHook(std::move(previous));
}

}  // namespace
