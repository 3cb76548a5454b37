// Surface creation: the skins, mean surface and caps of a two-panel wing stitched from its rib
// sections close the half wing outward; strips and closures on small hand-made lists; a failing
// panel leaves no partial wing behind; the section combo rows and their data.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../WingModelTestSupport.h"
#include "TestSupport.h"
#include "platform/messages/Progress.h"
#include "wing/airfoils/NacaSections.h"
#include "wing/mesh/MeshCheck.h"

namespace {

struct LastProgress : platform::IProgress {
  std::uint64_t done = 0, total = 0;
  bool Step(std::uint64_t d, std::uint64_t t) override {
    done = d;
    total = t;
    return true;
  }
};

void BuildTwoPanelWing(CProgetto& project) { ASSERT_TRUE(wingtest::BuildTwoPanelWing(project, 1.0)); }

// The four surfaces that close the right half wing, in one list.
void HalfWing(const CProgetto& project, CArrayOggetti3D& all) {
  for (const CStlFile* s : {&project.UpperSkinStl, &project.LowerSkinStl, &project.RootCapStl, &project.TipCapStl})
    all.Accoda(s->parts_.GetAt(0)->triangles_);
}

// Sum of the unit normals, to tell which way a surface faces as a whole.
CPunto3D NormalSum(const CStlFile& s) {
  CPunto3D sum;
  const CArrayOggetti3D& list = s.parts_.GetAt(0)->triangles_;
  for (int i = 0; i < list.GetSize(); ++i) sum = CPunto3D::Somma(sum, list.GetAt(i)->GetNormale());
  return sum;
}

TEST(WingSurfaces, TwoPanelWingClosesOutward) {
  CProgetto project;
  BuildTwoPanelWing(project);
  LastProgress progress;
  ASSERT_EQ(project.CreaSuperfici(&progress), 1);
  EXPECT_EQ(progress.done, progress.total);
  EXPECT_EQ(progress.total, 2u * 2 + 3);
  // The mean surface waits for the mold lines that read it; stitched, it spans the skins' strips.
  EXPECT_EQ(project.MeanSurfaceStl.parts_.GetSize(), 0);
  ASSERT_EQ(project.StitchMeanSurface(), 1);
  for (const CStlFile* s : {&project.UpperSkinStl, &project.LowerSkinStl, &project.MeanSurfaceStl, &project.RootCapStl,
                            &project.TipCapStl}) {
    ASSERT_EQ(s->parts_.GetSize(), 1);
    EXPECT_GT(s->parts_.GetAt(0)->triangles_.GetSize(), 0);
  }
  EXPECT_EQ(project.MeanSurfaceStl.parts_.GetAt(0)->triangles_.GetSize(),
            project.UpperSkinStl.parts_.GetAt(0)->triangles_.GetSize());
  EXPECT_LT(NormalSum(project.MeanSurfaceStl).z, 0.0);
  // A rebuild forgets the mean surface of the old sections.
  ASSERT_EQ(project.CreaSuperfici(), 1);
  EXPECT_EQ(project.MeanSurfaceStl.parts_.GetSize(), 0);
  CArrayOggetti3D all;
  HalfWing(project, all);
  const wing::MeshCheckResult check = wing::CheckMesh(all);
  EXPECT_TRUE(check.IsClosedOutward()) << "open " << check.openEdges << " same " << check.sameDirectionEdges << " over "
                                       << check.overusedEdges << " degenerate " << check.degenerateFacets << " volume "
                                       << check.signedVolume;
  // Each surface faces its own way: skins up and down, root cap towards -y, tip cap towards +y.
  EXPECT_GT(NormalSum(project.UpperSkinStl).z, 0.0);
  EXPECT_LT(NormalSum(project.LowerSkinStl).z, 0.0);
  EXPECT_LT(NormalSum(project.RootCapStl).y, 0.0);
  EXPECT_GT(NormalSum(project.TipCapStl).y, 0.0);
}

// The seeded library's NACA 2412 file ends its lower surface a little ahead of its upper one (an
// open trailing edge cut square, as many published coordinates do): the skins must still meet at
// one trailing-edge point, so the half wing has no slit along its span.
TEST(WingSurfaces, AnAirfoilWhoseSurfacesEndApartStillClosesTheWing) {
  const char* source = std::getenv("HALVANEMOLD_SOURCE_DIR");
  if (!source) GTEST_SKIP() << "HALVANEMOLD_SOURCE_DIR is set by ctest";
  CProfilo airfoil;
  ASSERT_TRUE(airfoil.ImportaDat(std::filesystem::path(source) / "resources/install/InstAirfoilLibrary/NACA2412.dat",
                                 false, true, false));
  airfoil.Normalizza();
  airfoil.CalcolaSpessoreECamber();
  ASSERT_GT(airfoil.upper_[airfoil.upper_.GetSize() - 1]->x - airfoil.lower_[airfoil.lower_.GetSize() - 1]->x, 0.01)
      << "the file no longer shows the case";
  CProgetto project;
  BuildTwoPanelWing(project);
  project.Pannelli[0]->ProfiloInizio = airfoil;
  project.Pannelli[project.Pannelli.GetSize() - 1]->ProfiloFine = airfoil;
  ASSERT_EQ(project.Pannelli.CalcolaCentine(), 1);
  ASSERT_EQ(project.CreaSuperfici(), 1);
  CArrayOggetti3D all;
  HalfWing(project, all);
  const wing::MeshCheckResult check = wing::CheckMesh(all);
  EXPECT_TRUE(check.IsClosedOutward()) << "open " << check.openEdges << " same " << check.sameDirectionEdges << " over "
                                       << check.overusedEdges << " degenerate " << check.degenerateFacets;
}

// An airfoil as the panel page takes it: imported from a shared file (as the archive dialog
// imports one), or a section of the program's library (the install file or the computed one).
struct AirfoilSource {
  const char* what;
  const char* sharedFile;  // under the shared airfoils folder; null for a computed NACA section
  const char* digits;
};

bool LoadSource(const AirfoilSource& source, CProfilo& airfoil) {
  if (source.sharedFile != nullptr) {
    if (!airfoil.ImportaDat(testsupport::SharedDataDir() / "airfoils" / source.sharedFile, true, true, false))
      return false;
  } else {
    std::optional<CProfilo> section = naca::Section(source.digits);
    if (!section) return false;
    airfoil = *section;
  }
  airfoil.CalcolaSpessoreECamber();
  return true;
}

// Any two readable airfoils loft, whatever their sources, in either order: imported Selig and
// Lednicer files, the library's NACA four- and five-digit sections (ending their lower surface
// short of the upper one), large files; thinned sections (tripled point counts, the wizard's
// default) on ribs as dense as a new project's: a closed trailing edge blended into an open one
// passes through every gap width, those under the drawing tolerance too.
TEST(WingSurfaces, AnyPairOfAirfoilsLoftsIntoAClosedWing) {
  HALVANE_REQUIRE_SHARED_DATA("airfoils");
  const char* source = std::getenv("HALVANEMOLD_SOURCE_DIR");
  if (!source) GTEST_SKIP() << "HALVANEMOLD_SOURCE_DIR is set by ctest";
  const AirfoilSource sources[] = {
      {"Selig RG-15", "uiuc-raw/rg15.dat", nullptr},
      {"Lednicer Clark Y", "uiuc-raw/clarky.dat", nullptr},
      {"large Selig HM 1001", "aerosandbox/hm1001.dat", nullptr},
      {"library NACA 2412", nullptr, "2412"},
      {"library NACA 0009", nullptr, "0009"},
      {"library NACA 23012", nullptr, "23012"},
  };
  CProfilo installNaca;
  ASSERT_TRUE(installNaca.ImportaDat(
      std::filesystem::path(source) / "resources/install/InstAirfoilLibrary/NACA2412.dat", false, true, false));
  installNaca.CalcolaSpessoreECamber();
  std::vector<std::pair<std::string, CProfilo>> airfoils{{"install file NACA 2412", installNaca}};
  for (const AirfoilSource& s : sources) {
    CProfilo airfoil;
    ASSERT_TRUE(LoadSource(s, airfoil)) << s.what;
    airfoils.emplace_back(s.what, airfoil);
  }
  for (const auto& [rootName, root] : airfoils) {
    for (const auto& [tipName, tip] : airfoils) {
      if (rootName == tipName) continue;
      SCOPED_TRACE(rootName + " to " + tipName);
      CProgetto project;
      wingtest::BuildPanels(project, {{700, 40, 140}}, 200);
      project.PuntiProfiloTriplicati = 1;
      project.NumPuntiProfilo = 100;
      project.Pannelli[0]->MaxTriangleLenghtMM = 10.0;
      project.Pannelli[0]->ProfiloInizio = root;
      project.Pannelli[0]->ProfiloFine = tip;
      wingtest::PlaceRibs(project, 4);
      // Each pair is a case of its own: one that fails does not hide the others.
      if (project.Pannelli.CalcolaCentine() != 1 || project.CreaSuperfici() != 1) {
        ADD_FAILURE() << "no wing";
        continue;
      }
      CArrayOggetti3D all;
      HalfWing(project, all);
      const wing::MeshCheckResult check = wing::CheckMesh(all);
      EXPECT_TRUE(check.IsClosedOutward())
          << "open " << check.openEdges << " same " << check.sameDirectionEdges << " over " << check.overusedEdges
          << " degenerate " << check.degenerateFacets;
    }
  }
}

TEST(WingSurfaces, PanelsStitchToTheSamePointsAtTheJoint) {
  CProgetto project;
  BuildTwoPanelWing(project);
  ASSERT_EQ(project.CreaSuperfici(), 1);
  const CArrayCentine& inner = project.Pannelli[0]->SezioniCentine;
  const CSezioneCentina& last = inner[inner.GetSize() - 1]->section;
  const CSezioneCentina& first = project.Pannelli[1]->SezioniCentine[0]->section;
  ASSERT_EQ(first.upper3D.GetSize(), last.upper3D.GetSize());
  for (int i = 0; i < last.upper3D.GetSize(); ++i) {
    EXPECT_EQ(first.upper3D.GetAt(i)->z, last.upper3D.GetAt(i)->z);
    EXPECT_EQ(first.lower3D.GetAt(i)->x, last.lower3D.GetAt(i)->x);
  }
}

TEST(WingSurfaces, FailingPanelSectionLeavesNoPartialWing) {
  CProgetto project;
  BuildTwoPanelWing(project);
  ASSERT_EQ(project.CreaSuperfici(), 1);
  ASSERT_EQ(project.StitchMeanSurface(), 1);
  // The outer panel's middle section loses its lower surface: it can no longer be placed, while
  // the inner panel still stitches.
  CArrayCentine& outer = project.Pannelli[1]->SezioniCentine;
  outer[outer.GetSize() / 2]->section.lower.RemoveAll();
  LastProgress progress;
  EXPECT_EQ(project.CreaSuperfici(&progress), 0);
  EXPECT_LT(progress.done, progress.total);
  for (const CStlFile* s :
       {&project.UpperSkinStl, &project.LowerSkinStl, &project.MeanSurfaceStl, &project.RootCapStl, &project.TipCapStl})
    EXPECT_EQ(s->parts_.GetSize(), 0);
  CStlFile target;
  EXPECT_EQ(project.AggiungiSuperficiStl(target, 0), 0);
  EXPECT_EQ(project.CreaStlAla(target, 0), 0);
  EXPECT_EQ(target.parts_.GetSize(), 0);
}

TEST(WingSurfaces, RefusedWithoutPanelsOrRibs) {
  CProgetto empty;
  EXPECT_EQ(empty.CreaSuperfici(), 0);
  CProgetto project;
  BuildTwoPanelWing(project);
  while (project.Pannelli[1]->SezioniCentine.GetSize() > 1) project.Pannelli[1]->SezioniCentine.Rimuovi(1);
  EXPECT_EQ(project.CreaSuperfici(), 0);
  EXPECT_EQ(project.UpperSkinStl.parts_.GetSize(), 0);
}

CArrayPunti3D Line(std::initializer_list<CPunto3D> points) {
  CArrayPunti3D list;
  for (const CPunto3D& p : points) list.Aggiungi(p);
  return list;
}

TEST(WingSurfaces, StripCases) {
  const CArrayPunti3D near3 = Line({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  const CArrayPunti3D far3 = Line({{0, 1, 0}, {1, 1, 0}, {2, 1, 0}});
  const CArrayPunti3D pointed = Line({{1, 1, 0}, {1, 1, 0}, {1, 1, 0}});
  const CArrayPunti3D far2 = Line({{0, 1, 0}, {2, 1, 0}});
  struct Case {
    const char* what;
    const CArrayPunti3D &a, &b;
    bool flip;
    int result, triangles;
    double normalZ;  // of every triangle
  };
  const Case cases[] = {
      {"two full rows", near3, far3, false, 1, 4, 1.0},
      {"flipped", near3, far3, true, 1, 4, -1.0},
      {"pointed far rib: a fan", near3, pointed, false, 1, 2, 1.0},
      {"lengths differ", near3, far2, false, 0, 0, 0.0},
  };
  for (const Case& c : cases) {
    CStlParte part;
    EXPECT_EQ(CProgetto::CuciStriscia(part, c.a, c.b, c.flip), c.result) << c.what;
    ASSERT_EQ(part.triangles_.GetSize(), c.triangles) << c.what;
    for (int i = 0; i < c.triangles; ++i)
      EXPECT_NEAR(part.triangles_.GetAt(i)->GetNormale().z, c.normalZ, 1e-12) << c.what;
  }
}

TEST(WingSurfaces, ClosureCases) {
  // A diamond section in the plane y = 0: leading edge, upper and lower middle, trailing edge.
  const CArrayPunti3D upper = Line({{0, 0, 0}, {5, 0, 1}, {10, 0, 0}});
  const CArrayPunti3D lower = Line({{0, 0, 0}, {5, 0, -1}, {10, 0, 0}});
  const CArrayPunti3D flat = Line({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}});
  struct Case {
    const char* what;
    const CArrayPunti3D &u, &l;
    bool flip;
    double area, normalY;
  };
  const Case cases[] = {
      {"tip side", upper, lower, false, 10.0, 1.0},
      {"root side", upper, lower, true, 10.0, -1.0},
      {"no thickness: nothing, still success", flat, flat, false, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    CStlParte part;
    ASSERT_EQ(CProgetto::ChiudiSezione(part, c.u, c.l, c.flip), 1) << c.what;
    EXPECT_EQ(part.triangles_.GetSize() > 0, c.area > 0.0) << c.what;
    double area = 0.0;
    for (int i = 0; i < part.triangles_.GetSize(); ++i) {
      const CTriangolo3D& t = *part.triangles_.GetAt(i);
      EXPECT_NEAR(t.GetNormale().y, c.normalY, 1e-12) << c.what;
      const CPunto3D e1 = CPunto3D::Differenza(t.v[1], t.v[0]), e2 = CPunto3D::Differenza(t.v[2], t.v[0]);
      area += 0.5 * std::fabs(e1.z * e2.x - e1.x * e2.z);
    }
    EXPECT_NEAR(area, c.area, 1e-9) << c.what;
  }
}

TEST(WingSurfaces, SectionComboRowsAndData) {
  CProgetto project;
  BuildTwoPanelWing(project);
  wing::SectionCombo combo;
  combo.entries.push_back({"stale", 7});
  project.RiempiComboSezioni(combo, true);
  ASSERT_EQ(combo.entries.size(), 5u);
  EXPECT_EQ(combo.selectedIndex, 0);
  EXPECT_EQ(combo.entries[0].text, "Wing planform");
  EXPECT_EQ(combo.entries[0].data, -1);
  EXPECT_EQ(combo.entries[1].text, "Panel 'A' - Root section");
  EXPECT_EQ(combo.entries[1].data, 0);
  EXPECT_EQ(combo.entries[4].text, "Panel 'B' - Tip section");
  EXPECT_EQ(combo.entries[4].data, 1001);
  int panel = -1, section = -1;
  ASSERT_TRUE(LeggiComboSezione(combo, 4, panel, section));
  EXPECT_EQ(panel, 1);
  EXPECT_EQ(section, 1);
  EXPECT_FALSE(LeggiComboSezione(combo, 5, panel, section));
  project.RiempiComboSezioni(combo, false);
  EXPECT_EQ(combo.entries.size(), 4u);
  EXPECT_EQ(combo.entries[0].data, 0);
}

}  // namespace
