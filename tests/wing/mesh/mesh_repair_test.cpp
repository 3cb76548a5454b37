// Mesh repair and the mesh checker: missing faces filled facing like their neighbours, patches of
// turned triangles turned back, every border filled however many there are, flat triangles
// removed by splitting their neighbour, and the checker's counts and volume.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "../MeshTestSupport.h"
#include "../Wing3DTestSupport.h"
#include "wing/geometry3d/Vector3D.h"
#include "wing/mesh/EdgeMap.h"
#include "wing/mesh/MeshCheck.h"
#include "wing/mesh/MeshRepair.h"

using meshtest::AddCube;
using meshtest::AddTetrahedron;
using meshtest::AddTriangle;
using wingtest::P;

namespace {

void Flip(CTriangolo3D* t) {
  std::swap(t->v[1], t->v[2]);
  t->Invalida();
}

TEST(RiparaMaglia, TetrahedronMinusAFaceGetsThatFaceBack) {
  CArrayOggetti3D list;
  AddTetrahedron(list, 100, P(), 3);
  CMappaSpigoli3D map;
  map.Costruisci(list);
  int open = 0, same = 0, overused = 0;
  EXPECT_FALSE(list.VerificaMaglia(map, open, same, overused));
  EXPECT_EQ(open, 3);

  EXPECT_TRUE(list.RiparaMaglia(map));
  ASSERT_EQ(list.GetSize(), 4);
  // The missing face is X Y Z facing (1, 1, 1).
  const CPunto3D& n = list.GetAt(3)->GetNormale();
  EXPECT_NEAR(n.x, 1 / std::sqrt(3.0), 1e-12);
  EXPECT_NEAR(n.y, 1 / std::sqrt(3.0), 1e-12);
  EXPECT_NEAR(n.z, 1 / std::sqrt(3.0), 1e-12);
  const wing::MeshCheckResult check = wing::CheckMesh(list);
  EXPECT_TRUE(check.IsClosedOutward());
  EXPECT_NEAR(check.signedVolume, 1e6 / 6, 1e-6);
}

TEST(RiparaMaglia, FillsEveryBorderNotOnlyTheFirstFew) {
  // Four separate tetrahedra, each without its slanted face: four borders.
  CArrayOggetti3D list;
  for (int i = 0; i < 4; ++i) AddTetrahedron(list, 10, P(100.0 * i, 0, 0), 3);
  CMappaSpigoli3D map;
  map.Costruisci(list, CMappaSpigoli3D::kSumKey);
  EXPECT_TRUE(list.RiparaMaglia(map));
  EXPECT_EQ(list.GetSize(), 16);
  EXPECT_TRUE(wing::CheckMesh(list).IsClosedOutward());
}

TEST(RiparaMaglia, TurnsAWrongPatchBackAndFillsTheHoleBesideIt) {
  struct Case {
    const char* what;
    std::vector<int> turned;  // triangles turned inside out before the repair
    int leaveOut;
  };
  const Case cases[] = {
      {"one triangle", {4}, -1},
      // Top, one triangle of +x and the whole of +y: five of twelve, neighbours of each other.
      {"a patch of five", {2, 3, 10, 6, 7}, -1},
      {"the minority is the first triangle", {0}, -1},
  };
  for (const Case& c : cases) {
    CArrayOggetti3D list;
    AddCube(list, 10);
    for (const int t : c.turned) Flip(list.GetAt(t));
    CMappaSpigoli3D map;
    map.Costruisci(list);
    EXPECT_TRUE(list.RiparaMaglia(map)) << c.what;
    const wing::MeshCheckResult check = wing::CheckMesh(list);
    EXPECT_TRUE(check.IsClosedOutward()) << c.what;
    EXPECT_NEAR(check.signedVolume, 1000, 1e-9) << c.what;
  }

  // A tetrahedron whose bottom is turned and whose slanted face is missing.
  CArrayOggetti3D list;
  AddTetrahedron(list, 100, P(), 3);
  Flip(list.GetAt(0));
  CMappaSpigoli3D map;
  map.Costruisci(list);
  EXPECT_TRUE(list.RiparaMaglia(map));
  EXPECT_EQ(list.GetSize(), 4);
  EXPECT_TRUE(wing::CheckMesh(list).IsClosedOutward());
}

// The octahedron with corners at +-s on the axes, faces outward; the faces in leaveOut (by their
// signs x, y, z) are not added.
void AddOctahedron(CArrayOggetti3D& list, double s, const std::vector<std::array<int, 3>>& leaveOut) {
  for (const int sx : {1, -1})
    for (const int sy : {1, -1})
      for (const int sz : {1, -1}) {
        if (std::find(leaveOut.begin(), leaveOut.end(), std::array<int, 3>{sx, sy, sz}) != leaveOut.end()) continue;
        const CPunto3D x = P(sx * s, 0, 0), y = P(0, sy * s, 0), z = P(0, 0, sz * s);
        if (sx * sy * sz > 0)
          AddTriangle(list, x, y, z);
        else
          AddTriangle(list, x, z, y);
      }
}

TEST(RiparaMaglia, LongerBordersAreTessellated) {
  {
    // The cube without its top: a square border.
    CArrayOggetti3D cube, list;
    AddCube(cube, 10);
    for (int i = 4; i < cube.GetSize(); ++i)
      AddTriangle(list, cube.GetAt(i)->v[0], cube.GetAt(i)->v[1], cube.GetAt(i)->v[2]);
    AddTriangle(list, cube.GetAt(0)->v[0], cube.GetAt(0)->v[1], cube.GetAt(0)->v[2]);
    AddTriangle(list, cube.GetAt(1)->v[0], cube.GetAt(1)->v[1], cube.GetAt(1)->v[2]);
    CMappaSpigoli3D map;
    map.Costruisci(list);
    EXPECT_TRUE(list.RiparaMaglia(map));
    EXPECT_EQ(list.GetSize(), 12);
    const wing::MeshCheckResult check = wing::CheckMesh(list);
    EXPECT_TRUE(check.IsClosedOutward());
    EXPECT_NEAR(check.signedVolume, 1000, 1e-9);
  }
  // Two neighbouring faces of an octahedron missing: a border of four points not in one plane.
  CArrayOggetti3D list;
  AddOctahedron(list, 10, {{1, 1, 1}, {-1, 1, 1}});
  CMappaSpigoli3D map;
  map.Costruisci(list);
  EXPECT_TRUE(list.RiparaMaglia(map));
  EXPECT_EQ(list.GetSize(), 8);
  EXPECT_TRUE(wing::CheckMesh(list).IsClosedOutward());
}

TEST(BorderLoops, ABorderLoopRunsAgainstItsTriangles) {
  CArrayOggetti3D list;
  AddCube(list, 10);
  CArrayOggetti3D open;  // the cube without its bottom (triangles 0 and 1)
  for (int i = 2; i < list.GetSize(); ++i) {
    const CTriangolo3D* t = list.GetAt(i);
    AddTriangle(open, t->v[0], t->v[1], t->v[2]);
  }
  CMappaSpigoli3D map;
  map.Costruisci(open);
  const auto loops = meshrepair::BorderLoops(map);
  ASSERT_EQ(loops.size(), 1u);
  ASSERT_EQ(loops[0].size(), 4u);
  // The bottom face it borders faces -z: the loop's Newell normal must too.
  double nz = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const CPunto3D& a = loops[0][i];
    const CPunto3D& b = loops[0][(i + 1) % 4];
    nz += (a.x - b.x) * (a.y + b.y);
  }
  EXPECT_LT(nz, 0.0);
}

TEST(EliminaTriangoliPiatti, AFlatTriangleSplitsItsNeighbour) {
  CArrayOggetti3D list;
  AddTriangle(list, P(0, 0, 0), P(2, 0, 0), P(1, 0, 0));
  AddTriangle(list, P(2, 0, 0), P(0, 0, 0), P(1, 1, 0));
  EXPECT_EQ(list.ContaTriangoliPiatti(), 1);
  EXPECT_TRUE(list.EliminaTriangoliPiatti());
  EXPECT_EQ(list.ContaTriangoliPiatti(), 0);
  ASSERT_EQ(list.GetSize(), 2);
  const CTriangolo3D& first = *list.GetAt(0);
  const CTriangolo3D& second = *list.GetAt(1);
  EXPECT_POINT_NEAR(first.v[0], 1, 0, 0, 0);
  EXPECT_POINT_NEAR(first.v[1], 0, 0, 0, 0);
  EXPECT_POINT_NEAR(first.v[2], 1, 1, 0, 0);
  EXPECT_POINT_NEAR(second.v[0], 2, 0, 0, 0);
  EXPECT_POINT_NEAR(second.v[1], 1, 0, 0, 0);
  EXPECT_POINT_NEAR(second.v[2], 1, 1, 0, 0);
  // Both halves face the way the split triangle faced.
  EXPECT_LT(first.GetNormale().z, 0.0);
  EXPECT_LT(second.GetNormale().z, 0.0);
}

TEST(EliminaTriangoliPiatti, AFlatTriangleWithoutANeighbourStays) {
  CArrayOggetti3D list;
  AddTriangle(list, P(0, 0, 0), P(2, 0, 0), P(1, 0, 0));
  AddTriangle(list, P(5, 0, 0), P(6, 0, 0), P(5, 1, 0));
  EXPECT_FALSE(list.EliminaTriangoliPiatti());
  EXPECT_POINT_NEAR(list.GetAt(1)->v[0], 5, 0, 0, 0);
}

TEST(EliminaTriangoliPiatti, ClosedSolidStaysClosedAfterTheSplit) {
  // A cube whose bottom edge (0,0,0)-(10,0,0) carries an extra vertex at (5,0,0) on the front
  // face only, closed by a flat triangle: removing it must keep the cube closed and oriented.
  CArrayOggetti3D list;
  AddCube(list, 10);
  // Front face (-y) is triangles 4 (O, X, XZ) and 5 (O, XZ, Z): split triangle 4 at M.
  CTriangolo3D* t = list.GetAt(4);
  const CPunto3D o = t->v[0], x = t->v[1], xz = t->v[2], m = P(5, 0, 0);
  t->v[0] = o;
  t->v[1] = m;
  t->v[2] = xz;
  t->Invalida();
  AddTriangle(list, m, x, xz);
  AddTriangle(list, o, x, m);  // flat, running O -> X like the front face did
  EXPECT_EQ(list.ContaTriangoliPiatti(), 1);
  EXPECT_TRUE(list.EliminaTriangoliPiatti());
  const wing::MeshCheckResult check = wing::CheckMesh(list);
  EXPECT_TRUE(check.IsClosedOutward());
  EXPECT_NEAR(check.signedVolume, 1000, 1e-9);
}

TEST(CheckMesh, CountsEachKindOfFault) {
  struct Case {
    const char* what;
    void (*build)(CArrayOggetti3D&);
    int open, same, overused, degenerate;
    double volume;
  };
  const Case cases[] = {
      {"closed cube", [](CArrayOggetti3D& l) { AddCube(l, 10); }, 0, 0, 0, 0, 1000},
      {"inside-out cube",
       [](CArrayOggetti3D& l) {
         AddCube(l, 10);
         for (int i = 0; i < l.GetSize(); ++i) Flip(l.GetAt(i));
       },
       0, 0, 0, 0, -1000},
      {"far from the origin", [](CArrayOggetti3D& l) { AddCube(l, 10, P(1e7, -1e7, 1e7)); }, 0, 0, 0, 0, 1000},
      {"degenerate facet",
       [](CArrayOggetti3D& l) {
         AddTetrahedron(l, 10);
         AddTriangle(l, P(0, 0, 0), P(0, 0, 0), P(10, 0, 0));
       },
       1, 0, 1, 1, 1000.0 / 6},
  };
  for (const Case& c : cases) {
    CArrayOggetti3D list;
    c.build(list);
    const wing::MeshCheckResult check = wing::CheckMesh(list);
    EXPECT_EQ(check.openEdges, c.open) << c.what;
    EXPECT_EQ(check.sameDirectionEdges, c.same) << c.what;
    EXPECT_EQ(check.overusedEdges, c.overused) << c.what;
    EXPECT_EQ(check.degenerateFacets, c.degenerate) << c.what;
    EXPECT_NEAR(check.signedVolume, c.volume, 1e-6) << c.what;
  }
}

}  // namespace
