// The mold wizard's first two pages without windows: which setting changes discard the cutting
// lines or the halves (and which do not), the lengths raised to their minimum, the enabling rules,
// the steps on a two-panel wing (lines reused, halves reused or rebuilt) and the preview layout.
#include <gtest/gtest.h>

#include <functional>

#include "../wing/WingModelTestSupport.h"
#include "platform/Message.h"
#include "wing/project/Progetto.h"
#include "wingui/mold/MoldWizardLogic.h"

namespace moldlogic {
namespace {

using namespace wingui;

// Each test starts a fresh program run: nothing remembered.
class MoldWizardLogic : public testing::Test {
 protected:
  // What the wizard remembers between runs is reached through Ricordo1() and Ricordo2() without
  // any object, so it outlives a single test. It is cleared here and again in the destructor, so
  // no test sees the settings another one left.
  MoldWizardLogic() { AzzeraRicordi(); }
  ~MoldWizardLogic() override { AzzeraRicordi(); }
};

// Builds by hand the memory the wizard would hold after accepting these settings. The values are
// matched to the fields by position, so the order here must follow the declaration of
// RicordoPagina1.
RicordoPagina1 Ricorda(const ImpostazioniPagina1& p) {
  return {p.wingChoice, p.moldType, p.rootLine, p.tipLine, p.extrusionA, p.extrusionB};
}

// Same for page 2, again by position. minHeightA and minHeightB have no place in the memory, so a
// change of theirs alone cannot count as a different setting.
RicordoPagina2 Ricorda(const ImpostazioniPagina2& p) {
  return {p.shape,           p.offset,          p.heightA,     p.heightB,    p.left,
          p.right,           p.bottom,          p.top,         p.keepTrailingEdgeZero,
          p.applyToTipPanel, p.rootChamfer,     p.tipChamfer,  p.insideOffset};
}

// With the memory cleared, even untouched default settings must compare as different; otherwise a
// first run could take itself for a repeat and skip its work.
TEST_F(MoldWizardLogic, TheFirstComparisonOfARunIsAChange) {
  EXPECT_TRUE(Pagina1Diversa(ImpostazioniPagina1{}, Ricordo1()));
  ImpostazioniPagina2 p2;
  ImpostaAltezzeMinime(p2);
  EXPECT_TRUE(Pagina2Diversa(p2, Ricordo2()));
}

// Each case edits one value of a copy and compares it with the memory of the original. The lengths
// pin the tolerance from both sides: a step of 5e-8 is ignored, one of 0.001 counts.
TEST_F(MoldWizardLogic, CuttingPlaneChangesCountBeyondTheTolerance) {
  struct Case {
    const char* what;
    std::function<void(ImpostazioniPagina1&)> edit;
    bool changed;
  } cases[] = {
      {"nothing", [](ImpostazioniPagina1&) {}, false},
      {"extrusion B +5e-8", [](ImpostazioniPagina1& p) { p.extrusionB += 0.00000005; }, false},
      {"extrusion B +0.001", [](ImpostazioniPagina1& p) { p.extrusionB += 0.001; }, true},
      {"extrusion A -0.001", [](ImpostazioniPagina1& p) { p.extrusionA -= 0.001; }, true},
      {"wing choice", [](ImpostazioniPagina1& p) { p.wingChoice = kStampoAlaIntera; }, true},
      {"mold type", [](ImpostazioniPagina1& p) { p.moldType = kStampoPositivo; }, true},
      {"root line", [](ImpostazioniPagina1& p) { p.rootLine = 4; }, true},
      {"tip line", [](ImpostazioniPagina1& p) { p.tipLine = 5; }, true},
  };
  ImpostazioniPagina1 base;
  base.extrusionA = 2.0;
  base.extrusionB = 3.0;
  // Taken once, before the loop: each case starts again from base, so edits do not add up from one
  // case to the next.
  const RicordoPagina1 remembered = Ricorda(base);
  for (const Case& c : cases) {
    ImpostazioniPagina1 p = base;
    c.edit(p);
    EXPECT_EQ(Pagina1Diversa(p, remembered), c.changed) << c.what;
  }
}

// The borders are compared even for a shaped mold, which does not use them. The chamfers, the tip
// option and the inside offset count only while keep-zero is on, but switching keep-zero itself is
// a change.
TEST_F(MoldWizardLogic, ShapeChangesCountTheBordersAlwaysAndTheTrailingEdgeOptionsOnlyWithKeepZero) {
  struct Case {
    const char* what;
    bool keepZero;
    std::function<void(ImpostazioniPagina2&)> edit;
    bool changed;
  } cases[] = {
      {"nothing", false, [](ImpostazioniPagina2&) {}, false},
      {"left border of a shaped mold", false, [](ImpostazioniPagina2& p) { p.left += 1.0; }, true},
      {"top border +5e-8", false, [](ImpostazioniPagina2& p) { p.top += 0.00000005; }, false},
      {"offset", false, [](ImpostazioniPagina2& p) { p.offset += 0.5; }, true},
      {"height B", false, [](ImpostazioniPagina2& p) { p.heightB += 0.01; }, true},
      {"shape", false, [](ImpostazioniPagina2& p) { p.shape = kFormaScatola; }, true},
      {"keep zero switched on", false, [](ImpostazioniPagina2& p) { p.keepTrailingEdgeZero = 1; }, true},
      {"inside offset, keep zero off", false, [](ImpostazioniPagina2& p) { p.insideOffset = 3.0; }, false},
      {"chamfers and tip, keep zero off", false,
       [](ImpostazioniPagina2& p) {
         // All three are changed together, since with keep-zero off not one of them may count.
         p.rootChamfer = 2;
         p.tipChamfer = 3;
         p.applyToTipPanel = 1;
       },
       false},
      {"inside offset, keep zero on", true, [](ImpostazioniPagina2& p) { p.insideOffset = 3.0; }, true},
      {"root chamfer, keep zero on", true, [](ImpostazioniPagina2& p) { p.rootChamfer = 4; }, true},
      {"apply to tip, keep zero on", true, [](ImpostazioniPagina2& p) { p.applyToTipPanel = 1; }, true},
      {"minimum heights", true,
       [](ImpostazioniPagina2& p) {
         p.minHeightA = 7.0;
         p.minHeightB = 8.0;
       },
       false},
  };
  for (const Case& c : cases) {
    ImpostazioniPagina2 base;
    // The base is a shaped mold, so the left border case proves that borders count even there, and
    // the shape case has a box to change to.
    base.shape = kFormaSagomata;
    base.heightA = base.heightB = 5.0;
    base.keepTrailingEdgeZero = c.keepZero ? 1 : 0;
    // Remembered after keep-zero is set, so the flag is equal on both sides and only the case's
    // own edit can make a difference.
    const RicordoPagina2 remembered = Ricorda(base);
    ImpostazioniPagina2 p = base;
    c.edit(p);
    EXPECT_EQ(Pagina2Diversa(p, remembered), c.changed) << c.what;
  }
}

// Two separate rules: ImpostaAltezzeMinime fills only unset heights, from the minimum of each
// half, while LimitaLunghezze raises seven lengths to 1 whatever the minimum heights are.
TEST_F(MoldWizardLogic, LengthsBelowOneAreReadAsOneAndUnsetHeightsTakeTheirMinimum) {
  ImpostazioniPagina2 p;
  ImpostaAltezzeMinime(p);
  EXPECT_DOUBLE_EQ(p.heightA, 1.0);
  EXPECT_DOUBLE_EQ(p.heightB, 1.0);
  p.heightA = 12.0;
  // A negative height stands for unset: B goes from -1 to its own minimum of 4, while A keeps its
  // 12.
  p.heightB = -1.0;
  p.minHeightB = 4.0;
  ImpostaAltezzeMinime(p);
  EXPECT_DOUBLE_EQ(p.heightA, 12.0);  // a height that is set stays
  EXPECT_DOUBLE_EQ(p.heightB, 4.0);

  ImpostazioniPagina2 typed;
  double* lengths[] = {&typed.offset, &typed.heightA, &typed.heightB, &typed.left,
                       &typed.right,  &typed.bottom,  &typed.top};
  for (double* v : lengths) *v = 0.3;
  typed.insideOffset = 0.3;  // not one of the seven
  LimitaLunghezze(typed);
  for (double* v : lengths) EXPECT_DOUBLE_EQ(*v, 1.0);
  EXPECT_DOUBLE_EQ(typed.insideOffset, 0.3);
  typed.left = 1.5;
  LimitaLunghezze(typed);
  EXPECT_DOUBLE_EQ(typed.left, 1.5);
}

// A choice of the full wing that is no longer possible is turned back to the half wing, not just
// disabled. The root cutting line follows the choice after that correction, so it is shown again
// when the full wing falls back.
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
      {"joined, half", 0.0, false, kStampoMezzaAla, true, kStampoMezzaAla},
      {"joined, full", 0.0, false, kStampoAlaIntera, true, kStampoAlaIntera},
      {"1e-8 apart, full", 1e-8, false, kStampoAlaIntera, true, kStampoAlaIntera},
      {"0.5 mm apart, full", 0.5, false, kStampoAlaIntera, false, kStampoMezzaAla},
      {"0.5 mm apart, half", 0.5, false, kStampoMezzaAla, false, kStampoMezzaAla},
      {"angled root, full", 0.0, true, kStampoAlaIntera, false, kStampoMezzaAla},
  };
  for (const Case& c : cases) {
    // The project is shared by all cases, so each one sets the gap, the flag and the angle anew. A
    // gap of 1e-8 still counts as joined, 0.5 does not.
    p.DistanzaFraSemialiMM = c.gap;
    p.ApplyRootVert = c.rootAngle ? 1 : 0;
    p.RootVertAngle = c.rootAngle ? 0.1 : 0.0;
    const StatoControlliPagina1 r = RegolaPagina1(p, c.choice);
    EXPECT_EQ(r.fullWingEnabled, c.fullEnabled) << c.what;
    EXPECT_EQ(r.wingChoice, c.choiceAfter) << c.what;
    EXPECT_EQ(r.rootLineShown, c.choiceAfter == kStampoMezzaAla) << c.what;
    EXPECT_TRUE(r.tipLineShown) << c.what;
  }
}

TEST_F(MoldWizardLogic, AWingEndingInAPointHasNoTipCuttingLine) {
  CProgetto p;
  ASSERT_TRUE(wingtest::BuildTwoPanelWing(p, 0.0));
  // The last panel's end is the wing's tip; its chord is the distance between yLEFineMM and
  // yTEFineMM.
  CPannello& tip = *p.Pannelli[p.Pannelli.GetSize() - 1];
  tip.yTEFineMM = tip.yLEFineMM;
  EXPECT_FALSE(RegolaPagina1(p, kStampoMezzaAla).tipLineShown);
  // A chord of one millionth is already enough for a tip line, so only a tip that really closes
  // loses it.
  tip.yTEFineMM = tip.yLEFineMM - 1e-6;
  EXPECT_TRUE(RegolaPagina1(p, kStampoMezzaAla).tipLineShown);
  EXPECT_FALSE(RegolaPagina1(CProgetto{}, kStampoMezzaAla).tipLineShown);  // no panel
}

// With keep-zero off nothing is enabled. With it on, the tip chamfer and inside offset always are,
// the root chamfer needs a half wing, and the tip panel option needs a last panel marked as wing
// tip.
TEST_F(MoldWizardLogic, TrailingEdgeOptionsFollowKeepZeroTheWingChoiceAndTheWingTip) {
  CProgetto p;
  ASSERT_TRUE(wingtest::BuildTwoPanelWing(p, 0.0));
  struct Case {
    bool keepZero, full, wingTip;
    bool tip, root, applyToTip, offset;
  } cases[] = {
      {false, false, true, false, false, false, false}, {true, false, false, true, true, false, true},
      {true, true, false, true, false, false, true},    {true, false, true, true, true, true, true},
      {true, true, true, true, false, true, true},
  };
  for (const Case& c : cases) {
    p.Pannelli[p.Pannelli.GetSize() - 1]->IS_WINGTIP = c.wingTip ? 1 : 0;
    const StatoControlliBordoUscita r = RegolaBordoUscita(p, c.keepZero, c.full);
    // Labels a failure with the three inputs as digits: 101 is keep-zero on, half wing, with a
    // wing tip.
    const std::string what = std::to_string(c.keepZero) + std::to_string(c.full) + std::to_string(c.wingTip);
    EXPECT_TRUE(r.applies) << what;
    EXPECT_EQ(r.tipChamfer, c.tip) << what;
    EXPECT_EQ(r.rootChamfer, c.root) << what;
    EXPECT_EQ(r.applyToTip, c.applyToTip) << what;
    EXPECT_EQ(r.insideOffset, c.offset) << what;
  }
  EXPECT_FALSE(RegolaBordoUscita(CProgetto{}, true, false).applies);
}

// TransformPoint changes the point it is given, so the corner is built as a local and handed back.
CPunto3D Trasformato(const CMatrice3D& m, double x, double y, double z) {
  CPunto3D point(x, y, z);
  m.TransformPoint(point);
  return point;
}

// Box A measures 300 x 120 x 35 and box B 300 x 140 x 27. A negative mold turns B over, a positive
// one turns A. Turning reverses y and z but not x, so a half's lowest corner ends at its full
// height: 35 for A, 27 for B.
TEST_F(MoldWizardLogic, TheHalvesLieSideBySideWithTheTopHalfTurnedOver) {
  CBox3D a, b;
  a.xmin = -50, a.xmax = 250, a.ymin = 20, a.ymax = 140, a.zmin = -30, a.zmax = 5;
  b.xmin = -40, b.xmax = 260, b.ymin = 10, b.ymax = 150, b.zmin = -2, b.zmax = 25;
  for (const int type : {kStampoNegativo, kStampoPositivo}) {
    const DisposizioneStampi d = CalcolaDisposizione(a, b, type);
    // A's lowest corner and B's nearest one land at x = 0, A beyond y = 10, B beyond y = -10.
    const bool aTurned = type == kStampoPositivo;
    const CPunto3D a0 = Trasformato(d.placementA, a.xmin, a.ymin, a.zmin);
    EXPECT_NEAR(a0.x, 0.0, 1e-9);
    EXPECT_NEAR(a0.y, aTurned ? 130.0 : 10.0, 1e-9) << type;
    EXPECT_NEAR(a0.z, aTurned ? 35.0 : 0.0, 1e-9) << type;
    // The corner at ymax is the one nearest to A while B is not turned, at y = -10; turned over,
    // it becomes the far one at -10 - 140 = -150.
    const CPunto3D b0 = Trasformato(d.placementB, b.xmin, b.ymax, b.zmin);
    EXPECT_NEAR(b0.x, 0.0, 1e-9);
    EXPECT_NEAR(b0.y, aTurned ? -10.0 : -150.0, 1e-9) << type;
    EXPECT_NEAR(b0.z, aTurned ? 0.0 : 27.0, 1e-9) << type;
    // The far corners stay inside the same strips: turning over keeps each half's box.
    const CPunto3D a1 = Trasformato(d.placementA, a.xmax, a.ymax, a.zmax);
    EXPECT_NEAR(a1.x, 300.0, 1e-9);
    EXPECT_NEAR(a1.y, aTurned ? 10.0 : 130.0, 1e-9);
    const CPunto3D b1 = Trasformato(d.placementB, b.xmax, b.ymin, b.zmax);
    EXPECT_NEAR(b1.y, aTurned ? -150.0 : -10.0, 1e-9);
    const double box[6] = {0.0, 300.0, -130.0, 120.0, 0.0, 35.0};
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(d.box[i], box[i]) << i;
    // The middle of the y range above: (-130 + 120) / 2 = -5.
    EXPECT_DOUBLE_EQ(d.centre[1], -5.0);
  }
}

// The index counts from 0 but the name from 1, so index 1 of three parts reads "- 2".
TEST_F(MoldWizardLogic, PartsAreNumberedOnlyWhenAHalfHasMoreThanOne) {
  EXPECT_EQ(NomeParteStampo('A', 0, 1), "Mold A");
  EXPECT_EQ(NomeParteStampo('B', 1, 3), "Mold B - 2");
}

// The wizard's steps on the swept two-panel wing with its surfaces.
class MoldWizardSteps : public MoldWizardLogic {
 protected:
  // The surfaces are made before the wing's mesh is taken into wingSurface, which BuildMolds needs
  // later. Both heights are set to 10 because no page runs here to fill them in.
  MoldWizardSteps() {
    EXPECT_TRUE(wingtest::BuildTwoPanelWing(project_, 0.0));
    EXPECT_EQ(project_.CreaSuperfici(), 1);
    s_.project = &project_;
    EXPECT_EQ(project_.CreaStlAla(s_.wingSurface, 1), 1);
    s_.p2.heightA = s_.p2.heightB = 10.0;
  }
  // One press of Next on page 1: the settings are first compared with the remembered ones, then
  // the lines are computed or reused. Without the comparison a changed setting could meet the old
  // lines.
  EsitoLinee Linee() {
    CheckSettingsChanged1(s_, notice_);
    return ComputeCuttingLines(s_);
  }

  CProgetto project_;
  StatoWizardStampi s_;
  int notices_ = 0;
  // Counts how often the steps report that halves were discarded.
  AvvisoStampiCancellati notice_ = [this] { ++notices_; };
};

TEST_F(MoldWizardSteps, UnchangedSettingsReuseTheCuttingLinesAndAChangeComputesThemAgain) {
  EXPECT_EQ(Linee(), EsitoLinee::Calcolate);
  EXPECT_TRUE(HaLineeDiTaglio(project_));
  EXPECT_EQ(Linee(), EsitoLinee::Riusate);
  // Within the tolerance, so the lines stay; the further 0.001 below goes beyond it and forces a
  // new computation.
  s_.p1.extrusionB += 0.00000005;
  EXPECT_EQ(Linee(), EsitoLinee::Riusate);
  s_.p1.extrusionB += 0.001;
  EXPECT_EQ(Linee(), EsitoLinee::Calcolate);
  // A fresh run of the wizard resets the lines: they are made again even with equal settings.
  ResetCuttingLines(s_, notice_);
  EXPECT_FALSE(HaLineeDiTaglio(project_));
  EXPECT_EQ(Linee(), EsitoLinee::Calcolate);
}

TEST_F(MoldWizardSteps, FailedCuttingLinesLeaveNoOutline) {
  // Catches the error message, so the test can read it.
  platform::ScopedRecordingSink sink;
  CProgetto bare;
  s_.project = &bare;
  EXPECT_EQ(Linee(), EsitoLinee::Fallite);
  EXPECT_FALSE(HaLineeDiTaglio(bare));
  ASSERT_FALSE(sink->Messages().empty());
  EXPECT_EQ(sink->Messages()[0].text, "System error, no panels");
}

TEST_F(MoldWizardSteps, HalvesAreReusedUntilAComparedSettingChanges) {
  // The halves are built from the cutting lines, so these must exist first.
  ASSERT_EQ(Linee(), EsitoLinee::Calcolate);
  s_.p2.shape = kFormaSagomata;
  ASSERT_EQ(BuildMolds(s_, notice_), EsitoStampi::Costruiti);
  EXPECT_EQ(s_.moldA.parts_.GetSize(), 1);
  EXPECT_EQ(s_.moldB.parts_.GetSize(), 1);
  EXPECT_EQ(BuildMolds(s_, notice_), EsitoStampi::Correnti);
  s_.p2.insideOffset = 2.0;  // keep-zero is off: not compared
  EXPECT_EQ(BuildMolds(s_, notice_), EsitoStampi::Correnti);
  // Earlier steps may have given notices of their own, so only the difference is checked: one
  // rebuild gives one notice, however many halves it discards.
  const int before = notices_;
  s_.holedA.parts_.AggiungiCopia(*s_.moldA.parts_.GetAt(0));
  s_.p2.left += 5.0;  // unused by a shaped mold, still compared
  EXPECT_EQ(BuildMolds(s_, notice_), EsitoStampi::Costruiti);
  EXPECT_EQ(notices_, before + 1);
  EXPECT_EQ(s_.holedA.parts_.GetSize(), 0);  // the holed halves went with the halves
}

TEST_F(MoldWizardSteps, NewCuttingLinesDiscardTheHalvesAndNoWingSurfaceBuildsNothing) {
  ASSERT_EQ(Linee(), EsitoLinee::Calcolate);
  ASSERT_EQ(BuildMolds(s_, notice_), EsitoStampi::Costruiti);
  // A page 1 setting: the new lines make the halves cut along the old ones stale, so both are
  // emptied before page 2 builds again.
  s_.p1.moldType = kStampoPositivo;
  EXPECT_EQ(Linee(), EsitoLinee::Calcolate);
  EXPECT_EQ(s_.moldA.parts_.GetSize(), 0);
  EXPECT_EQ(s_.moldB.parts_.GetSize(), 0);
  // The lines are current at this point, so the failure comes from the empty wing surface alone.
  s_.wingSurface.parts_.RemoveAll();
  EXPECT_EQ(BuildMolds(s_, notice_), EsitoStampi::Falliti);
}

}  // namespace
}  // namespace moldlogic
