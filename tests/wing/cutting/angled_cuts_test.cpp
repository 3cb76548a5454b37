// Angled root and tip cuts: the switch tests, the cutting frames (pivot, the plane's placement and
// the inverse), the bounded pivot search, the plane-section tool, the cut outlines of the wing plan
// and the cut skins of the mold wizard.
#include <gtest/gtest.h>

#include <cmath>

#include "../MeshTestSupport.h"
#include "../WingModelTestSupport.h"
#include "BoundedRun.h"
#include "TestSupport.h"
#include "drawing/values/Rettangolo.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"
#include "wing/cutting/AngledCuts.h"
#include "wing/cutting/SezionePiano.h"

namespace {

// The two-panel wing with its surfaces; rootDihedral replaces the first panel's dihedral angle.
struct Wing {
  CProgetto project;
  explicit Wing(double gapMM = 0.0, double rootDihedral = 0.05) {
    EXPECT_TRUE(wingtest::BuildTwoPanelWing(project, gapMM));
    if (rootDihedral != 0.05) {
      project.Pannelli[0]->DiedroAngolo = rootDihedral;
      EXPECT_EQ(project.Pannelli.CalcolaCentine(), 1);
    }
    EXPECT_EQ(project.CreaSuperfici(), 1);
  }
};

TEST(AngledCuts, SwitchCountsOnlyWithAnAngle) {
  struct Case {
    int on;
    double angle;
    bool applied;
  };
  const Case cases[] = {{1, 0.2, true}, {1, -0.2, true}, {0, 0.2, false}, {1, 0.0, false}, {1, 5e-8, false}};
  for (const Case& c : cases) {
    CProgetto p;
    p.ApplyRootVert = p.ApplyRootHoriz = p.ApplyTipVert = p.ApplyTipHoriz = c.on;
    p.RootVertAngle = p.RootHorizAngle = p.TipVertAngle = p.TipHorizAngle = c.angle;
    EXPECT_EQ(p.ApplicaAngoloRootVert(), c.applied) << c.on << " " << c.angle;
    EXPECT_EQ(p.ApplicaAngoloRootOrizz(), c.applied) << c.on << " " << c.angle;
    EXPECT_EQ(p.ApplicaAngoloTipVert(), c.applied) << c.on << " " << c.angle;
    EXPECT_EQ(p.ApplicaAngoloTipOrizz(), c.applied) << c.on << " " << c.angle;
  }
}

TEST(AngledCuts, PivotSearchSettlesOrStopsAtItsLimit) {
  int calls = 0;
  double z = 40.0;
  // The margin grows with the pivot height: each step halves it, into (0, 1).
  EXPECT_TRUE(wing::AdjustPivotHeight(z, 1.0, 0.0, 1.0, [&](double h) {
    ++calls;
    return h;
  }));
  EXPECT_GT(z, 0.0);
  EXPECT_LT(z, 1.0);
  EXPECT_LT(calls, 10);
  // A margin the pivot cannot move never settles: the search gives up instead of spinning.
  calls = 0;
  z = 0.0;
  EXPECT_FALSE(wing::AdjustPivotHeight(z, 0.5, 0.0, 1.0, [&](double) {
    ++calls;
    return 5.0;
  }));
  EXPECT_EQ(calls, wing::kMaxPivotSteps);
  z = 0.0;
  EXPECT_FALSE(wing::AdjustPivotHeight(z, 0.5, 0.0, 1.0, [](double) { return std::nan(""); }));
}

TEST(AngledCuts, HorizontalRootAngleTurnsTheRibPlaneAboutAnEndOfTheRootChord) {
  Wing wing(1.0);  // apart halves: the root rib is not tilted onto the plane of symmetry
  CProgetto& p = wing.project;
  const CSezioneCentina& root = p.Pannelli[0]->SezioniCentine[0]->section;
  for (const double angle : {0.2, -0.2}) {
    p.ApplyRootHoriz = 1;
    p.RootHorizAngle = angle;
    CPunto3D pivot;
    CMatrice3D m, inverse;
    ASSERT_EQ(p.CalcolaTaglioRoot(pivot, m, inverse), 1);
    const CPunto3D& end = angle > 0 ? *root.lower3D.GetAt(0) : *root.upper3D.GetAt(root.upper3D.GetSize() - 1);
    EXPECT_DOUBLE_EQ(pivot.x, end.x) << angle;
    EXPECT_DOUBLE_EQ(pivot.y, end.y) << angle;
    // In the frame the root section, turned back from its dihedral, stands upright in a plane
    // turned by the angle from the cut plane (the pivot sits below the section, so that plane
    // is shifted a little); the inverse brings every point back.
    CPunto3D first = *root.upper3D.GetAt(0);
    first.Trasforma(m);
    for (int i = 1; i < root.upper3D.GetSize(); ++i) {
      CPunto3D q = *root.upper3D.GetAt(i);
      q.Trasforma(m);
      EXPECT_NEAR(std::fabs(q.y - first.y), std::fabs(q.x - first.x) * std::tan(0.2), 1e-6) << angle << " " << i;
      q.Trasforma(inverse);
      EXPECT_NEAR(q.DistanzaManhattan(*root.upper3D.GetAt(i)), 0.0, 1e-9) << angle;
    }
  }
}

// A vertical root angle this small (against the root dihedral) gives steps so large that the
// pivot height runs away instead of settling: the frame, and with it the wing, fails in bounded time.
TEST(AngledCuts, PivotThatCannotSettleFailsTheWingAndTellsTheUser) {
  const testsupport::BoundedResult run = testsupport::RunBounded(
      [] {
        Wing wing;
        CProgetto& p = wing.project;
        p.ApplyRootVert = p.ApplyRootHoriz = 1;
        p.RootVertAngle = 1e-5;
        p.RootHorizAngle = 0.15;
        CPunto3D pivot;
        CMatrice3D m, inverse;
        if (p.CalcolaTaglioRoot(pivot, m, inverse) != 0) return 1;
        CStlFile wingStl;
        if (p.CreaStlAla(wingStl, 0) != 0 || wingStl.parts_.GetSize() != 0) return 2;
        platform::ScopedRecordingSink sink;
        const auto path = testsupport::FreshDir("pivot_runaway") / "wing.stl";
        if (p.SaveWingStl(path, 0, false) != 0 || std::filesystem::exists(path)) return 3;
        if (sink->Messages().size() != 1 ||
            sink->Messages()[0].text != CProgetto::StlFailureText(platform::LoadString(platform::kStrStlCauseRootCut)))
          return 4;
        return 0;
      },
      testsupport::UnderSanitizer() ? 120.0 : 20.0);
  ASSERT_TRUE(run.finished) << (run.timedOut ? "the pivot search did not stop" : "crashed");
  EXPECT_EQ(run.exitCode, 0);
}

TEST(AngledCuts, FramesNeedAWing) {
  CProgetto empty;
  CPunto3D pivot;
  CMatrice3D m, inverse;
  EXPECT_EQ(empty.CalcolaTaglioRoot(pivot, m, inverse), 0);
  EXPECT_EQ(empty.CalcolaTaglioTip(pivot, m, inverse), 0);
}

// With both root angles the pivot is lowered until the root section lies just behind the plane.
TEST(AngledCuts, TiltedRootPlaneJustClearsTheRootSection) {
  Wing wing;
  CProgetto& p = wing.project;
  p.ApplyRootVert = p.ApplyRootHoriz = 1;
  p.RootVertAngle = 0.12;
  p.RootHorizAngle = 0.15;
  CPunto3D pivot;
  CMatrice3D m, inverse;
  ASSERT_EQ(p.CalcolaTaglioRoot(pivot, m, inverse), 1);
  CArrayPunti3D upper(p.Pannelli[0]->SezioniCentine[0]->section.upper3D);
  upper.Trasforma(m);
  double least = 1e20;
  for (int i = 0; i < upper.GetSize(); ++i) least = std::min(least, -upper.GetAt(i)->y);
  EXPECT_GT(least, 0.0);
  EXPECT_LT(least, 1.0);
}

TEST(SezionePiano, OpenSkinGivesOneChainAndNoLoop) {
  Wing wing;
  const CStlParte& skin = *wing.project.UpperSkinStl.parts_.GetAt(0);
  CSezionePiano section;
  CArrayPoligoni3D out;
  const CPunto3D at(0.0, 123.0, 0.0);
  ASSERT_TRUE(section.Sezione(skin, at, out, wing::ChainMode::OpenChain));
  ASSERT_EQ(out.GetSize(), 1);
  const CPoligono3D& chain = *out.GetAt(0);
  EXPECT_GT(chain.GetAt(0)->DistanzaManhattan(*chain.GetAt(chain.GetSize() - 1)), 100.0) << "edge to edge";
  for (int i = 0; i < chain.GetSize(); ++i) EXPECT_NEAR(chain.GetAt(i)->y, 123.0, 1e-9);
  ASSERT_TRUE(section.Sezione(skin, at, out, wing::ChainMode::ClosedLoop));
  EXPECT_EQ(out.GetSize(), 0);
}

TEST(SezionePiano, ClosedSolidGivesOneLoopAndAMissIsAFailure) {
  CStlParte cube;
  meshtest::AddCube(cube.triangles_, 10.0);
  CSezionePiano section;
  CArrayPoligoni3D out;
  for (const auto mode : {wing::ChainMode::OpenChain, wing::ChainMode::ClosedLoop}) {
    ASSERT_TRUE(section.Sezione(cube, CPunto3D(0, 4.0, 0), out, mode));
    ASSERT_EQ(out.GetSize(), 1);
    const CPoligono3D& loop = *out.GetAt(0);
    EXPECT_LT(loop.GetAt(0)->DistanzaManhattan(*loop.GetAt(loop.GetSize() - 1)), 1e-7);
    EXPECT_NEAR(loop.GetAreaAssoluta(), 100.0, 1e-9);
  }
  EXPECT_FALSE(section.Sezione(cube, CPunto3D(0, 40.0, 0), out, wing::ChainMode::ClosedLoop));
  EXPECT_EQ(out.GetSize(), 0);
}

TEST(AngledCuts, OutlinesOfTheCutsOnTheWingPlan) {
  Wing wing(1.0, 0.0);  // no dihedral at the root: a plan rotation alone cuts square to the plan
  CProgetto& p = wing.project;
  EXPECT_EQ(p.CalcolaContorniTagli(), 1);
  EXPECT_EQ(p.RootCutOutline.GetCurve(), nullptr);
  EXPECT_EQ(p.TipCutOutline.GetCurve(), nullptr);
  // Only a plan rotation at the root: the cut is square to the plan, its section a line there.
  p.ApplyRootHoriz = 1;
  p.RootHorizAngle = 0.15;
  p.ApplyTipVert = p.ApplyTipHoriz = 1;
  p.TipVertAngle = -0.2;
  p.TipHorizAngle = 0.25;
  EXPECT_EQ(p.CalcolaContorniTagli(), 1);
  EXPECT_EQ(p.RootCutOutline.GetType(), kTypeLine);
  ASSERT_EQ(p.TipCutOutline.GetType(), kTypeRegion);
  // Planform coordinates: x along the span near the tip (550 mm), y within the tip's chord.
  const CRettangolo tip = p.TipCutOutline.GetExtents();
  EXPECT_GT(tip.left, 450.0);
  EXPECT_LT(tip.right, 600.0);
  EXPECT_GT(tip.bottom, 50.0);
  EXPECT_LT(tip.top, 200.0);
}

TEST(AngledCuts, MoldSkinsAreCutAndTheSkinsKept) {
  Wing wing;
  CProgetto& p = wing.project;
  p.ApplyTipHoriz = 1;
  p.TipHorizAngle = 0.25;
  const int upperBefore = p.UpperSkinStl.parts_.GetAt(0)->triangles_.GetSize();
  ASSERT_EQ(p.PreparaSuperficiStampo(), 1);
  EXPECT_EQ(p.UpperSkinStl.parts_.GetAt(0)->triangles_.GetSize(), upperBefore);
  CPunto3D pivot;
  CMatrice3D m, inverse;
  ASSERT_EQ(p.CalcolaTaglioTip(pivot, m, inverse), 1);
  // In the tip frame the skins reach past the cut plane; their mold copies end at it.
  for (const auto& [skin, mold] :
       {std::pair{&p.UpperSkinStl, &p.UpperSkinMoldStl}, {&p.LowerSkinStl, &p.LowerSkinMoldStl}}) {
    ASSERT_EQ(mold->parts_.GetSize(), 1);
    CArrayStlParti whole, cut;
    whole.AggiungiCopia(*skin->parts_.GetAt(0));
    cut.AggiungiCopia(*mold->parts_.GetAt(0));
    whole.Trasforma(m);
    cut.Trasforma(m);
    EXPECT_GT(whole.GetBox().ymax, pivot.y + 1.0);
    EXPECT_LT(cut.GetBox().ymax, pivot.y + 1e-6);
    EXPECT_GT(cut.GetBox().ymax, pivot.y - 1e-6);
  }
  // The section of the skin at the tip cut is one chain across the chord.
  CArrayPunti3D points;
  EXPECT_EQ(p.SezioneTaglioTip(p.UpperSkinStl, points), 1);
  EXPECT_GT(points.GetSize(), 10);
}

}  // namespace
