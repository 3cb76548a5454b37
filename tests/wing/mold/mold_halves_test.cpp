// Mold cutting lines and mold halves of a swept, dihedralled two-panel wing: the lines each mode
// picks, the automatic choice from the end's tilt, the cavity outline, the model checks; both
// halves closed and outward for box and shaped molds, half and full wings, with reference holes
// that drill out their cylinders (a hole beside the halves fails the build), and the block less
// the plug holding exactly the two halves and the holes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "../AdmeshTestSupport.h"
#include "../StlFileTestSupport.h"
#include "../WingModelTestSupport.h"
#include "TestSupport.h"
#include "drawing/values/Rettangolo.h"
#include "platform/messages/Message.h"
#include "wing/mesh/MeshCheck.h"

namespace {

struct MoldFixture {
  CProgetto project;
  MoldFixture() {
    EXPECT_TRUE(wingtest::BuildTwoPanelWing(project, 0.0));
    EXPECT_EQ(project.CreaSuperfici(), 1);
    EXPECT_EQ(project.PreparaSuperficiStampo(), 1);
  }
};

constexpr double kBorder = 20.0, kHeight = 15.0, kHoleRadius = 3.0;  // mm

bool SameLine(const CArrayPunti3D& a, const CArrayPunti3D& b) {
  if (a.GetSize() != b.GetSize()) return false;
  for (int i = 0; i < a.GetSize(); ++i)
    if (a.GetAt(i)->DistanzaManhattan(*b.GetAt(i)) > 1e-9) return false;
  return true;
}

TEST(MoldLines, EachModePicksItsLinesForBothHalves) {
  MoldFixture f;
  CProgetto& p = f.project;
  struct Case {
    int mode;
    const CArrayPunti3D *rootA, *rootB, *tipA, *tipB;
  } cases[] = {
      {wing::kCutUpper, &p.RootUpperLine, &p.RootUpperLine, &p.TipUpperLine, &p.TipUpperLine},
      {wing::kCutMean, &p.RootMeanLine, &p.RootMeanLine, &p.TipMeanLine, &p.TipMeanLine},
      {wing::kCutChord, &p.RootChordLine, &p.RootChordLine, &p.TipChordLine, &p.TipChordLine},
      {wing::kCutLower, &p.RootLowerLine, &p.RootLowerLine, &p.TipLowerLine, &p.TipLowerLine},
      {wing::kCutAccess, &p.RootLowerLine, &p.RootUpperLine, &p.TipLowerLine, &p.TipUpperLine},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(p.CalcolaLineeDiTaglio(0, c.mode, c.mode), 1) << c.mode;
    EXPECT_TRUE(SameLine(p.RootCuttingLineA, *c.rootA)) << c.mode;
    EXPECT_TRUE(SameLine(p.RootCuttingLineB, *c.rootB)) << c.mode;
    EXPECT_TRUE(SameLine(p.TipCuttingLineA, *c.tipA)) << c.mode;
    EXPECT_TRUE(SameLine(p.TipCuttingLineB, *c.tipB)) << c.mode;
  }
  // In the plan the root lies at x = 0 and each line runs from the leading edge (larger y) back.
  EXPECT_NEAR(p.RootUpperLine.GetAt(0)->x, 0.0, 1e-9);
  EXPECT_GT(p.RootUpperLine.GetAt(0)->y, p.RootUpperLine.GetAt(p.RootUpperLine.GetSize() - 1)->y);
  EXPECT_EQ(p.RootChordLine.GetSize(), 2);
}

// An end tilted up releases over the upper surface at the root but over the lower one at the tip.
TEST(MoldLines, AutomaticModeFollowsTheEndTilt) {
  MoldFixture f;
  CProgetto& p = f.project;
  struct Case {
    double rootTilt, tipTilt;
    int rootMode, tipMode;
  } cases[] = {{0.2, 0.2, wing::kCutUpper, wing::kCutLower},
               {-0.2, -0.2, wing::kCutLower, wing::kCutUpper},
               {0.0, 0.0, wing::kCutChord, wing::kCutChord}};  // the symmetric section's lower side is below its chord
  const CArrayCentine& tipRibs = p.Pannelli[1]->SezioniCentine;
  for (const Case& c : cases) {
    // The end ribs' applied vertical angles give the tilt when no angled cut is switched on.
    p.Pannelli[0]->SezioniCentine[0]->SetAppliedVertAngle(c.rootTilt);
    tipRibs[tipRibs.GetSize() - 1]->SetAppliedVertAngle(c.tipTilt);
    ASSERT_EQ(p.CalcolaLineeDiTaglio(0, wing::kCutAutomatic, wing::kCutAutomatic), 1);
    EXPECT_EQ(p.RootCuttingMode, c.rootMode) << c.rootTilt;
    EXPECT_EQ(p.TipCuttingMode, c.tipMode) << c.tipTilt;
  }
}

// A lower surface that touches the chord between its ends (flat-bottomed) cannot part along it.
TEST(MoldLines, TheChordLineFallsBackToTheMeanLineOverAFlatBottom) {
  MoldFixture f;
  CProgetto& p = f.project;
  CPointList& lower = p.Pannelli[0]->SezioniCentine[0]->section.lower;
  for (int i = 1; i + 1 < lower.GetSize(); ++i) lower[i]->y = 0.0;
  ASSERT_EQ(p.CalcolaLineeDiTaglio(0, wing::kCutChord, wing::kCutChord), 1);
  EXPECT_EQ(p.RootCuttingMode, wing::kCutMean);
  EXPECT_EQ(p.TipCuttingMode, wing::kCutChord);
  EXPECT_TRUE(SameLine(p.RootCuttingLineA, p.RootMeanLine));
  // Heights of 0 put each half's base or top on its own extreme point.
  wing::MoldOptions o;
  o.left = o.right = o.bottom = o.top = kBorder;
  CStlFile a, b;
  ASSERT_EQ(p.CreaStampiScatola(a, b, o), 1);
  EXPECT_NEAR(a.parts_.GetAt(0)->GetBox().zmin, p.LowerSkinMoldStl.parts_.GetAt(0)->GetBox().zmin, 1e-9);
  EXPECT_NEAR(b.parts_.GetAt(0)->GetBox().zmax, p.UpperSkinMoldStl.parts_.GetAt(0)->GetBox().zmax, 1e-9);
}

TEST(MoldLines, HalfWingOutlineStartsAndEndsAtTheRootTrailingEdge) {
  MoldFixture f;
  CProgetto& p = f.project;
  ASSERT_EQ(p.CalcolaLineeDiTaglio(0, wing::kCutChord, wing::kCutChord), 1);
  const CRettangolo e = p.MoldOutline.GetExtents();
  EXPECT_NEAR(e.left, 0.0, 1e-6);
  EXPECT_NEAR(e.right, 550.0, 1.0);
  ASSERT_EQ(p.CalcolaLineeDiTaglio(1, wing::kCutChord, wing::kCutChord), 1);
  const CRettangolo full = p.MoldOutline.GetExtents();
  EXPECT_NEAR(full.left, -full.right, 1e-6);
}

TEST(MoldLines, AWingWithoutPanelsIsRefusedWithItsWarning) {
  platform::ScopedRecordingSink sink;
  CProgetto p;
  EXPECT_EQ(p.CalcolaLineeDiTaglio(0, 0, 0), 0);
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text, "System error, no panels");
  EXPECT_EQ(sink->Messages()[0].icon, platform::MessageIcon::Warning);
  EXPECT_EQ(p.MoldOutline.GetType(), 0);
}

// n reference holes just beyond the tip, inside the flange every mold shape keeps there (half the
// shaped halves' offset), spread over the tip chord.
std::vector<wing::ReferenceHoleSpot> HolesBesideTheTip(CProgetto& p, int n) {
  const auto atTip = [](const CArrayPunti3D& line) {
    const CPunto3D* tip = line.GetAt(0);
    for (int i = 1; i < line.GetSize(); ++i)
      if (line.GetAt(i)->x > tip->x) tip = line.GetAt(i);
    return *tip;
  };
  const CPunto3D le = atTip(p.LeadingEdgeLine), te = atTip(p.TrailingEdgeLine);
  const double x = p.MoldOutline.GetExtents().right + kBorder / 4.0;
  std::vector<wing::ReferenceHoleSpot> holes;
  for (int h = 0; h < n; ++h) {
    const double along = (h + 1.0) / (n + 1.0);
    holes.push_back(wing::ReferenceHoleSpot{x, te.y + along * (le.y - te.y), kHoleRadius});
  }
  return holes;
}

TEST(MoldHalves, EveryShapeAndWingIsTwoClosedSolidsHoldingBlockLessPlug) {
  MoldFixture f;
  CProgetto& p = f.project;
  const bool admesh = meshtest::AdmeshInstalled();
  const auto folder = testsupport::FreshDir("mold_halves");
  struct Case {
    bool shaped;
    int full, moldType, holes;
    double extrusion;
    int strip;  // the trailing-edge strip cut out
  } cases[] = {
      {false, 0, 0, 0, 0.0, 0}, {false, 1, 0, 0, 0.0, 0}, {false, 0, 0, 2, 0.0, 0}, {false, 1, 0, 2, 0.0, 0},
      {false, 0, 1, 0, 0.0, 0}, {false, 0, 0, 0, 2.0, 0}, {true, 0, 0, 0, 0.0, 0},  {true, 1, 0, 2, 0.0, 0},
      {false, 0, 0, 2, 0.0, 1}, {false, 1, 0, 2, 0.0, 1}, {true, 0, 0, 0, 0.0, 1},  {false, 1, 1, 0, 0.0, 1},
  };
  for (const Case& c : cases) {
    const std::string where = std::string(c.shaped ? "shaped" : "box") + " full " + std::to_string(c.full) + " type " +
                              std::to_string(c.moldType) + " holes " + std::to_string(c.holes) + " extrusion " +
                              std::to_string(c.extrusion) + " strip " + std::to_string(c.strip) + ": ";
    ASSERT_EQ(p.CalcolaLineeDiTaglio(c.full, wing::kCutChord, wing::kCutChord), 1) << where;
    wing::MoldOptions o;
    o.fullWing = c.full;
    o.moldType = c.moldType;
    o.extrusionA = o.extrusionB = c.extrusion;
    o.heightA = o.heightB = kHeight;
    o.left = o.right = o.bottom = o.top = kBorder;
    o.offset = kBorder / 2.0;
    o.keepTrailingEdgeBorder0 = c.strip;
    o.holes = HolesBesideTheTip(p, c.holes);
    CStlFile a, b;
    std::string why;
    const int made = c.shaped ? p.CreaStampiSagomati(a, b, o, &why) : p.CreaStampiScatola(a, b, o, &why);
    ASSERT_EQ(made, 1) << where << why;
    ASSERT_EQ(a.parts_.GetSize(), 1) << where;
    ASSERT_EQ(b.parts_.GetSize(), 1) << where;
    const wing::MeshCheckResult ca = wing::CheckMesh(*a.parts_.GetAt(0)), cb = wing::CheckMesh(*b.parts_.GetAt(0));
    EXPECT_TRUE(ca.IsClosedOutward()) << where;
    EXPECT_TRUE(cb.IsClosedOutward()) << where;
    const CBox3D boxA = a.parts_.GetAt(0)->GetBox(), boxB = b.parts_.GetAt(0)->GetBox();
    EXPECT_LT(boxA.zmin, boxB.zmin) << where;  // A is the lower half
    if (c.full) {
      EXPECT_NEAR(boxA.xmin, -boxA.xmax, 1e-6) << where;
    }
    if (admesh) {
      for (CStlFile* mold : {&a, &b}) {
        const auto path = folder / "mold.stl";
        ASSERT_EQ(mold->SalvaStl(path), 1) << where;
        const meshtest::AdmeshReport r = meshtest::RunAdmesh(path);
        EXPECT_EQ(r.Value("Number of parts"), 1) << where << r.text;
        EXPECT_EQ(r.Value("Edges fixed"), 0) << where << r.text;
        EXPECT_EQ(r.Value("Facets reversed"), 0) << where << r.text;
      }
    }
    if (c.holes > 0) {
      // The holes drill out their cylinders through both halves, wherever they lie: the halves
      // without them are larger by just that (a hole beside the halves would drill out nothing).
      wing::MoldOptions plain = o;
      plain.holes.clear();
      CStlFile pa, pb;
      ASSERT_EQ(c.shaped ? p.CreaStampiSagomati(pa, pb, plain) : p.CreaStampiScatola(pa, pb, plain), 1) << where;
      const double drilled = wing::CheckMesh(*pa.parts_.GetAt(0)).signedVolume +
                             wing::CheckMesh(*pb.parts_.GetAt(0)).signedVolume - ca.signedVolume - cb.signedVolume;
      const double cylinders = c.holes * std::numbers::pi * kHoleRadius * kHoleRadius * (boxB.zmax - boxA.zmin);
      EXPECT_NEAR(drilled, cylinders, 0.01 * cylinders) << where;
    }
    // Halfway from the trailing edge's middle to the border, just under and over the parting
    // level: inside the halves unless the strip was cut out.
    const CPunto3D te = *p.TrailingEdgeLine.GetAt(p.TrailingEdgeLine.GetSize() / 2);
    EXPECT_EQ(a.parts_.GetAt(0)->PuntoInterno(CPunto3D(te.x, te.y - kBorder / 2.0, te.z - 1.0)), !c.strip) << where;
    EXPECT_EQ(b.parts_.GetAt(0)->PuntoInterno(CPunto3D(te.x, te.y - kBorder / 2.0, te.z + 1.0)), !c.strip) << where;
    if (c.shaped || c.extrusion != 0.0 || c.strip) continue;
    CStlFile plug;
    ASSERT_EQ(p.CreaStlAla(plug, c.full ? 2 : 0), 1) << where;
    const double block = boxA.GetDimX() * boxA.GetDimY() * (boxB.zmax - boxA.zmin);
    const double holes = c.holes * std::numbers::pi * kHoleRadius * kHoleRadius * (boxB.zmax - boxA.zmin);
    // Negative halves leave the plug's room between them; positive ones each hold their side of it.
    const double plugVolume = wing::CheckMesh(*plug.parts_.GetAt(0)).signedVolume;
    const double expected = block + (c.moldType == 1 ? plugVolume : -plugVolume) - holes;
    EXPECT_NEAR(ca.signedVolume + cb.signedVolume, expected, 0.005 * expected) << where;
  }
}

// Angled ends (the angled tips page's cuts, alone and together, up and down) with ribs as dense as
// a new project's: the cutting lines follow the cut ends and both halves of box and shaped molds
// are closed solids, in the mesh check and for admesh once written.
struct AngledEnds {
  const char* what;
  int rootVert, rootHoriz, tipVert, tipHoriz;
  double degrees;
  int full = 0;  // the molds of the whole wing, mirrored at the root
};

void ExpectClosedAngledHalves(const std::function<void(CProgetto&)>& buildWing, const std::vector<AngledEnds>& cases) {
  constexpr double kDegree = std::numbers::pi / 180.0;
  const auto folder = testsupport::FreshDir("angled_mold_halves");
  for (const AngledEnds& c : cases) {
    for (const bool shaped : {false, true}) {
      const std::string where = std::string(c.what) + (shaped ? ", shaped: " : ", box: ");
      CProgetto p;
      buildWing(p);
      ASSERT_EQ(p.Pannelli.CalcolaCentine(), 1) << where;
      p.ApplyRootVert = c.rootVert;
      p.ApplyRootHoriz = c.rootHoriz;
      p.ApplyTipVert = c.tipVert;
      p.ApplyTipHoriz = c.tipHoriz;
      p.RootVertAngle = p.RootHorizAngle = p.TipVertAngle = p.TipHorizAngle = c.degrees * kDegree;
      // Each setting is a case of its own: one that fails does not hide the others.
      if (p.CreaSuperfici() != 1) {
        ADD_FAILURE() << where << "no surfaces";
        continue;
      }
      if (p.CalcolaLineeDiTaglio(c.full, wing::kCutAutomatic, wing::kCutAutomatic) != 1 ||
          p.PreparaSuperficiStampo() != 1) {
        ADD_FAILURE() << where << "no cutting lines";
        continue;
      }
      wing::MoldOptions o;
      o.fullWing = c.full;
      o.heightA = o.heightB = kHeight;
      o.left = o.right = o.bottom = o.top = kBorder;
      o.offset = kBorder / 2.0;
      CStlFile a, b;
      std::string why;
      if ((shaped ? p.CreaStampiSagomati(a, b, o, &why) : p.CreaStampiScatola(a, b, o, &why)) != 1 ||
          a.parts_.GetSize() != 1 || b.parts_.GetSize() != 1) {
        ADD_FAILURE() << where << "no halves: " << why;
        continue;
      }
      for (CStlFile* mold : {&a, &b}) {
        SCOPED_TRACE(where + (mold == &a ? "half A" : "half B"));
        EXPECT_TRUE(wing::CheckMesh(*mold->parts_.GetAt(0)).IsClosedOutward());
        const auto path = folder / "mold.stl";
        ASSERT_EQ(mold->SalvaStl(path), 1);
        stltest::ExpectClosedSolid(path);
      }
    }
  }
}

TEST(MoldHalves, AngledEndsOfAOnePanelWingGiveClosedHalves) {
  ExpectClosedAngledHalves(
      [](CProgetto& p) {
        wingtest::BuildPanels(p, {{700, 50, 150}}, 200);
        p.Pannelli[0]->ProfiloInizio = p.Pannelli[0]->ProfiloFine = wingtest::Naca(0.02, 0.4, 0.12);
        p.Pannelli[0]->MaxTriangleLenghtMM = 10.0;
        wingtest::PlaceRibs(p, 4);
      },
      {
          {"tip horizontal 10", 0, 0, 0, 1, 10.0},
          {"tip horizontal -10", 0, 0, 0, 1, -10.0},
          {"tip vertical 10", 0, 0, 1, 0, 10.0},
          {"tip vertical -10", 0, 0, 1, 0, -10.0},
          {"tip both 10", 0, 0, 1, 1, 10.0},
          {"root horizontal 10", 0, 1, 0, 0, 10.0},
          {"root vertical -10", 1, 0, 0, 0, -10.0},
          {"root and tip horizontal 10", 0, 1, 0, 1, 10.0},
      });
}

// Three swept, tapered panels with growing dihedral: the cut skins' ends and the end lines, each
// found by its own plane cut through tilted triangles, meet a hair apart where the closures join
// the skins; and a cut turned about the tilted end rib's leading or trailing edge leaves the rib a
// few millimetres short of that edge, so the skins keep a piece of their rib edge there.
TEST(MoldHalves, AngledEndsOfASweptDihedralWingGiveClosedHalves) {
  ExpectClosedAngledHalves(
      [](CProgetto& p) {
        wingtest::BuildPanels(p, {{300, 30, 190}, {250, 60, 170}, {200, 80, 150}}, 200);
        CArrayPannelli& chain = p.Pannelli;
        chain[0]->ProfiloInizio = chain[2]->ProfiloFine = wingtest::Naca(0.02, 0.4, 0.12);
        chain[0]->DiedroAngolo = 0.03;
        chain[1]->DiedroAngolo = 0.08;
        chain[2]->DiedroAngolo = 0.15;
        p.DistanzaFraSemialiMM = 0.0;  // the halves of a whole wing meet
        chain.ConcatenaPannelli(0);
        chain.CreaCurveDefault();
        for (int i = 0; i < chain.GetSize(); ++i) chain[i]->MaxTriangleLenghtMM = 10.0;
        wingtest::PlaceRibs(p, 4);
      },
      {
          {"tip horizontal 10", 0, 0, 0, 1, 10.0},
          {"tip horizontal -10", 0, 0, 0, 1, -10.0},
          {"tip vertical 10", 0, 0, 1, 0, 10.0},
          {"root horizontal 10", 0, 1, 0, 0, 10.0},
          {"root horizontal -10", 0, 1, 0, 0, -10.0},
          {"root and tip horizontal 10, tip vertical", 0, 1, 1, 1, 10.0},
          {"tip horizontal -10, whole wing", 0, 0, 0, 1, -10.0, 1},
      });
}

// The end closures between each skin's end line and the cutting line, for every mode and both mold
// types: a closure made where the lines coincide, or missed where they differ, opens the solid.
TEST(MoldHalves, EveryCuttingModeClosesBothHalves) {
  MoldFixture f;
  CProgetto& p = f.project;
  for (int mode = wing::kCutUpper; mode <= wing::kCutAccess; ++mode)
    for (int type = 0; type <= 1; ++type) {
      ASSERT_EQ(p.CalcolaLineeDiTaglio(0, mode, mode), 1) << mode;
      wing::MoldOptions o;
      o.moldType = type;
      o.extrusionA = o.extrusionB = 1.5;
      o.heightA = o.heightB = kHeight;
      o.left = o.right = o.bottom = o.top = kBorder;
      CStlFile a, b;
      ASSERT_EQ(p.CreaStampiScatola(a, b, o), 1) << "mode " << mode << " type " << type;
      EXPECT_TRUE(wing::CheckMesh(*a.parts_.GetAt(0)).IsClosedOutward()) << "mode " << mode << " type " << type;
      EXPECT_TRUE(wing::CheckMesh(*b.parts_.GetAt(0)).IsClosedOutward()) << "mode " << mode << " type " << type;
    }
}

// A library caller's hole beside the halves (beyond the shaped halves' flange, or beyond the box)
// would drill nothing: the build fails and names the hole and the half.
TEST(MoldHalves, AHoleThatMissesTheHalvesFailsTheBuildNamingIt) {
  MoldFixture f;
  CProgetto& p = f.project;
  ASSERT_EQ(p.CalcolaLineeDiTaglio(0, wing::kCutChord, wing::kCutChord), 1);
  for (const bool shaped : {true, false}) {
    wing::MoldOptions o;
    o.heightA = o.heightB = kHeight;
    o.left = o.right = o.bottom = o.top = kBorder;
    o.offset = kBorder / 2.0;
    o.holes = HolesBesideTheTip(p, 2);
    o.holes[1].x = p.MoldOutline.GetExtents().right + (shaped ? 2.0 : 4.0) * kBorder;
    CStlFile a, b;
    std::string why;
    EXPECT_EQ(shaped ? p.CreaStampiSagomati(a, b, o, &why) : p.CreaStampiScatola(a, b, o, &why), 0) << shaped;
    EXPECT_EQ(a.parts_.GetSize() + b.parts_.GetSize(), 0) << shaped;
    EXPECT_NE(why.find("hole 2"), std::string::npos) << why;
    EXPECT_NE(why.find("half A"), std::string::npos) << why;
  }
}

// Half wings set apart: the full wing's molds are refused before any building, naming the
// distance and its setting, and any halves of an earlier build go; a half wing's molds still
// close.
TEST(MoldHalves, AFullWingWithItsHalvesApartIsRefusedNamingTheDistance) {
  MoldFixture f;
  CProgetto& p = f.project;
  p.DistanzaFraSemialiMM = 5.0;
  ASSERT_EQ(p.CreaSuperfici(), 1);
  ASSERT_EQ(p.PreparaSuperficiStampo(), 1);
  const auto folder = testsupport::FreshDir("mold_halves_apart");
  for (const bool shaped : {false, true}) {
    for (const int full : {1, 0}) {
      const std::string where = std::string(shaped ? "shaped" : "box") + (full ? ", full wing" : ", half wing");
      ASSERT_EQ(p.CalcolaLineeDiTaglio(full, wing::kCutChord, wing::kCutChord), 1) << where;
      wing::MoldOptions o;
      o.fullWing = full;
      o.heightA = o.heightB = kHeight;
      o.left = o.right = o.bottom = o.top = kBorder;
      o.offset = kBorder / 2.0;
      CStlFile a, b;
      a.parts_.Aggiungi();  // an earlier build's half
      std::string why;
      const int made = shaped ? p.CreaStampiSagomati(a, b, o, &why) : p.CreaStampiScatola(a, b, o, &why);
      if (full) {
        EXPECT_EQ(made, 0) << where;
        EXPECT_EQ(a.parts_.GetSize() + b.parts_.GetSize(), 0) << where;
        EXPECT_NE(why.find("5.00 mm apart"), std::string::npos) << where << ": " << why;
        EXPECT_NE(why.find("\"Distance between half-wings\""), std::string::npos) << where << ": " << why;
        continue;
      }
      ASSERT_EQ(made, 1) << where << ": " << why;
      for (CStlFile* mold : {&a, &b}) {
        SCOPED_TRACE(where + (mold == &a ? " half A" : " half B"));
        ASSERT_EQ(mold->parts_.GetSize(), 1);
        const auto path = folder / "mold.stl";
        ASSERT_EQ(mold->SalvaStl(path), 1);
        stltest::ExpectClosedSolid(path);
      }
    }
  }
}

TEST(MoldHalves, NoOutlineOrAnUnknownMoldTypeBuildsNothing) {
  MoldFixture f;
  CStlFile a, b;
  wing::MoldOptions o;
  EXPECT_EQ(f.project.CreaStampiScatola(a, b, o), 0);  // no cutting lines yet
  ASSERT_EQ(f.project.CalcolaLineeDiTaglio(0, wing::kCutChord, wing::kCutChord), 1);
  o.moldType = 2;
  EXPECT_EQ(f.project.CreaStampiScatola(a, b, o), 0);
  EXPECT_EQ(a.parts_.GetSize() + b.parts_.GetSize(), 0);
}

}  // namespace
