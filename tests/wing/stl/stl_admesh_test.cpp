// A second, independent judge of the STL writer: admesh reads the written file and must find a
// closed solid (no disconnected facets, no backwards edges, no normals to fix). Skipped with a
// message when admesh is not installed (scripts/setup installs it).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <regex>
#include <string>

#include "../AdmeshTestSupport.h"
#include "../MeshTestSupport.h"
#include "TestSupport.h"
#include "platform/files/Spawn.h"
#include "wing/mesh/MeshCheck.h"
#include "wing/stl/StlFile.h"

using meshtest::AddTriangle;
using meshtest::AdmeshReport;
using meshtest::RunAdmesh;

namespace {

// A torus around the z axis at x offset cx: rings x sides quads, two triangles each, facing out.
void AddTorus(CArrayOggetti3D& list, double cx, double major, double minor, int rings, int sides) {
  auto at = [&](int i, int j) {
    const double u = 2 * std::numbers::pi * i / rings, v = 2 * std::numbers::pi * j / sides;
    const double r = major + minor * std::cos(v);
    return CPunto3D(cx + r * std::cos(u), r * std::sin(u), minor * std::sin(v));
  };
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < sides; ++j) {
      const CPunto3D a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
      AddTriangle(list, a, b, c);
      AddTriangle(list, a, c, d);
    }
}

// The torus closes on its seam through cos and sin of 2 pi, a hair from the values at 0: a writer
// that rounded each double to float on its own would leave the seam open.
TEST(StlAdmesh, AClosedSolidOfTwoPartsIsClosedAndFacesOutward) {
  if (platform::FindExecutable("admesh").empty()) GTEST_SKIP() << "admesh is not installed (scripts/setup installs it)";
  CStlFile surface;
  CStlParte* right = surface.parts_.Aggiungi();
  AddTorus(right->triangles_, 200, 80, 25, 48, 24);
  right->AggiungiSpecchiataX(true);  // the left half as a mirrored copy in the same part
  meshtest::AddCube(surface.parts_.Aggiungi()->triangles_, 40, CPunto3D(-20, -20, 100));
  ASSERT_TRUE(wing::CheckMesh(*right).IsClosedOutward());
  const auto path = testsupport::FreshDir("admesh") / "solid.stl";
  ASSERT_EQ(surface.SalvaStl(path), 1);

  const AdmeshReport r = RunAdmesh(path);
  ASSERT_NE(r.text.find("Binary STL"), std::string::npos) << r.text;
  EXPECT_EQ(r.Value("Number of facets"), static_cast<long>(surface.parts_.GetTriangleCount())) << r.text;
  EXPECT_EQ(r.Value("Number of parts"), 3) << r.text;
  EXPECT_EQ(r.Value("Total disconnected facets"), 0) << r.text;
  EXPECT_EQ(r.Value("Degenerate facets"), 0) << r.text;
  // Edges admesh had to join by nearness: vertices the mesh shares must be one float vertex.
  EXPECT_EQ(r.Value("Edges fixed"), 0) << r.text;
  EXPECT_EQ(r.Value("Backwards edges"), 0) << r.text;
  EXPECT_EQ(r.Value("Facets reversed"), 0) << r.text;
  EXPECT_EQ(r.Value("Normals fixed"), 0) << r.text;
}

TEST(StlAdmesh, TheJudgeSeesAFacetTurnedTheWrongWay) {
  if (platform::FindExecutable("admesh").empty()) GTEST_SKIP() << "admesh is not installed (scripts/setup installs it)";
  CStlFile surface;
  CArrayOggetti3D& list = surface.parts_.Aggiungi()->triangles_;
  meshtest::AddCube(list, 10);
  std::swap(list.GetAt(5)->v[1], list.GetAt(5)->v[2]);
  list.GetAt(5)->Invalida();
  const auto path = testsupport::FreshDir("admesh") / "turned.stl";
  ASSERT_EQ(surface.SalvaStl(path), 1);
  const AdmeshReport r = RunAdmesh(path);
  EXPECT_GT(r.Value("Backwards edges") + r.Value("Facets reversed"), 0) << r.text;
}

}  // namespace
