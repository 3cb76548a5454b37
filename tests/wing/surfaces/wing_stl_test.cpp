// The wing STL: right, left and full wings of a swept, dihedralled, washed-out two-panel wing with
// every combination of angled root and tip are one closed, outward solid (judged by the mesh check
// and by admesh); the plug holds the volume of its rib sections; refusals; inch files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "../AdmeshTestSupport.h"
#include "../MeshTestSupport.h"
#include "../WingModelTestSupport.h"
#include "TestSupport.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"
#include "wing/geometry3d/Poligono3D.h"
#include "wing/mesh/MeshCheck.h"

namespace {

// Angles of the switches a case turns on (radians).
constexpr double kRootVert = 0.12, kRootHoriz = 0.15, kTipVert = -0.2, kTipHoriz = 0.25;
enum Angles { kNone = 0, kVert = 1, kHoriz = 2, kBoth = 3 };

struct WingFixture {
  CProgetto project;
  explicit WingFixture(double gapMM) {
    EXPECT_TRUE(wingtest::BuildTwoPanelWing(project, gapMM));
    EXPECT_EQ(project.CreaSuperfici(), 1);
  }
  void SetAngles(int root, int tip) {
    CProgetto& p = project;
    p.ApplyRootVert = (root & kVert) != 0;
    p.RootVertAngle = kRootVert;
    p.ApplyRootHoriz = (root & kHoriz) != 0;
    p.RootHorizAngle = kRootHoriz;
    p.ApplyTipVert = (tip & kVert) != 0;
    p.TipVertAngle = kTipVert;
    p.ApplyTipHoriz = (tip & kHoriz) != 0;
    p.TipHorizAngle = kTipHoriz;
  }
};

std::string Describe(const wing::MeshCheckResult& c) {
  return "open " + std::to_string(c.openEdges) + ", same-direction " + std::to_string(c.sameDirectionEdges) +
         ", overused " + std::to_string(c.overusedEdges) + ", degenerate " + std::to_string(c.degenerateFacets) +
         ", volume " + std::to_string(c.signedVolume);
}

void ExpectAdmeshClosed(const std::filesystem::path& path, const std::string& where) {
  const meshtest::AdmeshReport r = meshtest::RunAdmesh(path);
  EXPECT_EQ(r.Value("Number of parts"), 1) << where << r.text;
  EXPECT_EQ(r.Value("Total disconnected facets"), 0) << where << r.text;
  EXPECT_EQ(r.Value("Edges fixed"), 0) << where << r.text;
  EXPECT_EQ(r.Value("Backwards edges"), 0) << where << r.text;
  EXPECT_EQ(r.Value("Facets reversed"), 0) << where << r.text;
  EXPECT_EQ(r.Value("Normals fixed"), 0) << where << r.text;
}

TEST(WingStl, EveryTypeAndAngleCombinationIsOneClosedOutwardSolid) {
  WingFixture meeting(0.0);
  const bool admesh = meshtest::AdmeshInstalled();
  const auto folder = testsupport::FreshDir("wing_stl");
  for (int type = 0; type <= 2; ++type)
    for (int root = kNone; root <= kBoth; ++root)
      for (int tip = kNone; tip <= kBoth; ++tip) {
        const std::string where =
            "type " + std::to_string(type) + " root " + std::to_string(root) + " tip " + std::to_string(tip) + ": ";
        meeting.SetAngles(root, tip);
        CStlFile wing;
        const int made = meeting.project.CreaStlAla(wing, type);
        if (type == 2 && root != kNone) {  // the halves' root cuts would not meet
          EXPECT_EQ(made, 0) << where;
          EXPECT_EQ(wing.parts_.GetSize(), 0) << where;
          continue;
        }
        ASSERT_EQ(made, 1) << where;
        ASSERT_EQ(wing.parts_.GetSize(), 1) << where;
        const wing::MeshCheckResult check = wing::CheckMesh(*wing.parts_.GetAt(0));
        EXPECT_TRUE(check.IsClosedOutward()) << where << Describe(check);
        const CBox3D& box = wing.parts_.GetAt(0)->GetBox();
        // Each type lies on its own side of the plane of symmetry y = 0, or across it evenly.
        const double far = type == 0 ? box.ymax : -box.ymin;
        const double near = type == 0 ? box.ymin : -box.ymax;
        EXPECT_GT(far, 500.0) << where;
        if (type == 2) {
          EXPECT_NEAR(box.ymin, -box.ymax, 1e-9) << where;
        } else {
          EXPECT_GT(near, -2.0) << where;
        }
        if (!admesh) continue;
        const auto path =
            folder / ("wing" + std::to_string(type) + std::to_string(root) + std::to_string(tip) + ".stl");
        ASSERT_EQ(wing.SalvaStl(path), 1) << where;
        ExpectAdmeshClosed(path, where);
      }
  if (!admesh) GTEST_SKIP() << "mesh check done; admesh is not installed (scripts/setup installs it)";
}

// Area of a rib section (upper surface out, lower surface back) in its own plane, its centroid
// and unit normal.
struct SectionMeasure {
  double area;
  CPunto3D centroid, normal;
};

SectionMeasure Measure(const CSezioneCentina& s) {
  CPoligono3D outline;
  outline.Accoda(s.upper3D);
  for (int i = s.lower3D.GetSize() - 2; i >= 1; --i) outline.Aggiungi(*s.lower3D.GetAt(i));
  outline.Chiudi();
  SectionMeasure m{outline.GetAreaAssoluta(), outline.GetBaricentro(), {}};
  outline.GetNormale(m.normal);
  return m;
}

// The plug's volume against the rib-section areas integrated over the span: each slice between two
// neighbouring sections holds their mean area times their distance along the mean normal.
TEST(WingStl, PlugVolumeIsTheIntegralOfTheSectionAreas) {
  WingFixture wing(0.0);
  double integral = 0.0;
  for (int p = 0; p < wing.project.Pannelli.GetSize(); ++p) {
    const CArrayCentine& ribs = wing.project.Pannelli[p]->SezioniCentine;
    for (int j = 0; j + 1 < ribs.GetSize(); ++j) {
      const SectionMeasure a = Measure(ribs[j]->section), b = Measure(ribs[j + 1]->section);
      CPunto3D n = CPunto3D::Somma(a.normal, b.normal);
      const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
      const CPunto3D d = CPunto3D::Differenza(b.centroid, a.centroid);
      integral += 0.5 * (a.area + b.area) * std::fabs(d.x * n.x + d.y * n.y + d.z * n.z) / length;
    }
  }
  ASSERT_GT(integral, 0.0);
  for (int type : {0, 2}) {
    CStlFile plug;
    ASSERT_EQ(wing.project.CreaStlAla(plug, type), 1);
    const double volume = wing::CheckMesh(*plug.parts_.GetAt(0)).signedVolume;
    EXPECT_NEAR(volume, integral * (type == 2 ? 2.0 : 1.0), 0.01 * volume) << "type " << type;
  }
}

TEST(WingStl, FullWingWithAGapBetweenTheHalvesIsRefused) {
  WingFixture apart(0.5);
  for (int tip : {kNone, kBoth}) {
    apart.SetAngles(kNone, tip);
    CStlFile wing;
    EXPECT_EQ(apart.project.AggiungiSuperficiStl(wing, 2), 0);
    EXPECT_EQ(apart.project.CreaStlAla(wing, 2), 0);
    EXPECT_EQ(wing.parts_.GetSize(), 0);
    EXPECT_EQ(apart.project.CreaStlAla(wing, 0), 1) << "a half wing is still made";
  }
  platform::ScopedRecordingSink sink;
  const auto path = testsupport::FreshDir("wing_stl_gap") / "full.stl";
  EXPECT_EQ(apart.project.SaveWingStl(path, 2, false), 0);
  EXPECT_FALSE(std::filesystem::exists(path));
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text, platform::LoadString(platform::kStrFullWingHalvesApart));
}

// A skin facet turned the wrong way survives the cuts: the wing is refused, not handed out.
TEST(WingStl, AWingThatIsNotAClosedOutwardSolidIsRefused) {
  WingFixture wing(0.0);
  CArrayOggetti3D& upper = wing.project.UpperSkinStl.parts_.GetAt(0)->triangles_;
  CTriangolo3D& turned = *upper.GetAt(upper.GetSize() / 2);
  std::swap(turned.v[1], turned.v[2]);
  turned.Invalida();
  for (int tip : {kNone, kBoth}) {
    wing.SetAngles(kNone, tip);
    for (int type = 0; type <= 2; ++type) {
      CStlFile target;
      EXPECT_EQ(wing.project.CreaStlAla(target, type), 0) << "type " << type << " tip " << tip;
      EXPECT_EQ(target.parts_.GetSize(), 0) << "type " << type << " tip " << tip;
    }
  }
  // The export says why: the counts of the faults that keep it from being one closed solid.
  platform::ScopedRecordingSink sink;
  const auto path = testsupport::FreshDir("wing_stl_open") / "wing.stl";
  EXPECT_EQ(wing.project.SaveWingStl(path, 0, false), 0);
  ASSERT_EQ(sink->Messages().size(), 1u);
  const std::string text = sink->Messages()[0].text;
  EXPECT_EQ(text.rfind(platform::LoadString(platform::kStrStlCreationFailed) + "\n", 0), 0u) << text;
  EXPECT_NE(text.find("not one closed solid"), std::string::npos) << text;
  EXPECT_EQ(text.find(" 0 edges whose faces disagree"), std::string::npos) << text;
}

// A target that already holds parts keeps them whole: the cut wing is appended after them.
TEST(WingStl, TheWingIsAppendedBesideTheTargetsParts) {
  WingFixture wing(0.0);
  wing.SetAngles(kNone, kBoth);
  CStlFile target;
  meshtest::AddCube(target.parts_.Aggiungi()->triangles_, 10.0, CPunto3D(0, 300, 0));
  ASSERT_EQ(wing.project.CreaStlAla(target, 0), 1);
  ASSERT_EQ(target.parts_.GetSize(), 2);
  EXPECT_EQ(target.parts_.GetAt(0)->triangles_.GetSize(), 12);
  EXPECT_TRUE(wing::CheckMesh(*target.parts_.GetAt(1)).IsClosedOutward());
  wing.project.DistanzaFraSemialiMM = 0.5;
  EXPECT_EQ(wing.project.CreaStlAla(target, 2), 0);
  EXPECT_EQ(target.parts_.GetSize(), 2);
}

TEST(WingStl, WithoutAnglesTheWingIsTheSkinsAndCaps) {
  WingFixture wing(0.0);
  wing.SetAngles(kNone, kNone);
  wing.project.ApplyRootVert = 1;  // a switch on with no angle counts as off
  wing.project.RootVertAngle = 0.0;
  const CProgetto& p = wing.project;
  const int halfCount = p.UpperSkinStl.parts_.GetAt(0)->triangles_.GetSize() +
                        p.LowerSkinStl.parts_.GetAt(0)->triangles_.GetSize() +
                        p.TipCapStl.parts_.GetAt(0)->triangles_.GetSize();
  const int rootCount = p.RootCapStl.parts_.GetAt(0)->triangles_.GetSize();
  struct Case {
    int type, triangles;
  };
  for (const Case& c : {Case{0, halfCount + rootCount}, Case{1, halfCount + rootCount}, Case{2, 2 * halfCount}}) {
    CStlFile cut, plain;
    ASSERT_EQ(p.CreaStlAla(cut, c.type), 1) << c.type;
    ASSERT_EQ(p.AggiungiSuperficiStl(plain, c.type), 1) << c.type;
    EXPECT_EQ(cut.parts_.GetAt(0)->triangles_.GetSize(), c.triangles) << c.type;
    EXPECT_EQ(plain.parts_.GetAt(0)->triangles_.GetSize(), c.triangles) << c.type;
  }
  // The left half is the right one reflected in y = 0.
  CStlFile right, left;
  ASSERT_EQ(p.CreaStlAla(right, 0), 1);
  ASSERT_EQ(p.CreaStlAla(left, 1), 1);
  const CBox3D &r = right.parts_.GetAt(0)->GetBox(), &l = left.parts_.GetAt(0)->GetBox();
  EXPECT_DOUBLE_EQ(l.ymin, -r.ymax);
  EXPECT_DOUBLE_EQ(l.xmax, r.xmax);
  EXPECT_NEAR(wing::CheckMesh(*left.parts_.GetAt(0)).signedVolume, wing::CheckMesh(*right.parts_.GetAt(0)).signedVolume,
              1e-6);
}

// Vertices of a binary STL as floats, three per vertex.
std::vector<float> StlVertices(const std::string& bytes) {
  std::vector<float> out;
  constexpr std::size_t kHeader = 84, kFacet = 50, kNormal = 12;
  for (std::size_t at = kHeader; at + kFacet <= bytes.size(); at += kFacet)
    for (int k = 0; k < 9; ++k) {
      float v;
      std::memcpy(&v, bytes.data() + at + kNormal + 4 * k, sizeof v);
      out.push_back(v);
    }
  return out;
}

TEST(WingStl, InchUsersGetInchCoordinates) {
  WingFixture wing(0.0);
  const auto folder = testsupport::FreshDir("wing_stl_inch");
  ASSERT_EQ(wing.project.SaveWingStl(folder / "mm.stl", 0, false), 1);
  ASSERT_EQ(wing.project.SaveWingStl(folder / "inch.stl", 0, true), 1);
  const std::vector<float> mm = StlVertices(testsupport::ReadFileBytes(folder / "mm.stl"));
  const std::vector<float> inch = StlVertices(testsupport::ReadFileBytes(folder / "inch.stl"));
  ASSERT_EQ(mm.size(), inch.size());
  ASSERT_FALSE(mm.empty());
  double largest = 0.0;
  for (std::size_t i = 0; i < mm.size(); ++i) {
    EXPECT_NEAR(inch[i] * 25.4, mm[i], 1e-4 * (1.0 + std::fabs(mm[i]))) << i;
    largest = std::max(largest, static_cast<double>(std::fabs(inch[i])));
  }
  EXPECT_LT(largest, 600.0 / 25.4 + 1.0);  // the half span is 550 mm
}

// Surfaces that end at different x (a lower surface cut short at 99.7 %, an open trailing edge
// laid across a cambered mean line ending past 100 %) still close on one trailing edge.
TEST(WingStl, AirfoilsWhoseSurfacesEndApartStillMakeAClosedWing) {
  for (const double lowerEnd : {99.7, 100.02}) {
    CProgetto p;
    wingtest::BuildPanels(p, {{300, 30, 220}, {250, 70, 180}}, 200);
    CProfilo airfoil = wingtest::Naca(0.02, 0.4, 0.12);
    for (int i = 0; i < airfoil.lower_.GetSize(); ++i) airfoil.lower_[i]->x *= lowerEnd / 100.0;
    p.Pannelli[0]->ProfiloInizio = airfoil;
    p.Pannelli[1]->ProfiloFine = airfoil;
    wingtest::PlaceRibs(p, 4);
    ASSERT_EQ(p.Pannelli.CalcolaCentine(), 1) << lowerEnd;
    ASSERT_EQ(p.CreaSuperfici(), 1) << lowerEnd;
    CStlFile wing;
    ASSERT_EQ(p.CreaStlAla(wing, 0), 1) << lowerEnd;
    EXPECT_TRUE(wing::CheckMesh(*wing.parts_.GetAt(0)).IsClosedOutward())
        << lowerEnd << ": " << Describe(wing::CheckMesh(*wing.parts_.GetAt(0)));
  }
}

}  // namespace
