// The edge map and the vertex map: key precision from the surface size, keys that ignore edge
// direction but never merge distinct edges, neighbours across an edge, the closed-and-oriented
// check, and the corners the vertex map gathers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "../MeshTestSupport.h"
#include "../Wing3DTestSupport.h"
#include "wing/cutting/TriangoloTaglio3D.h"
#include "wing/geometry3d/ArrayPunti3D.h"
#include "wing/geometry3d/Box3D.h"
#include "wing/mesh/EdgeMap.h"
#include "wing/mesh/VertexMap.h"

using meshtest::AddTetrahedron;
using meshtest::AddTriangle;
using wingtest::P;

namespace {

CBox3D Box(double xmin, double xmax, double ymin = 0, double ymax = 0, double zmin = 0, double zmax = 0) {
  return CBox3D{xmin, xmax, ymin, ymax, zmin, zmax};
}

TEST(MeshKeyGrid, DecimalsFollowTheSurfaceSize) {
  struct Case {
    const char* what;
    CBox3D box;
    int decimals;
  };
  const Case cases[] = {
      {"1000 mm wing", Box(0, 1000, 0, 100), 9},
      {"1500 mm wing", Box(0, 1500), 8},
      {"largest size decides", Box(0, 10, 0, 1000, 0, 1), 9},
      {"10 mm part", Box(-5, 5), 11},
      {"no size at all", Box(0, 0), 12},
      // 1 mm wide far from the origin: 12 decimals would overflow 64-bit integers at 1e9 mm.
      {"far from the origin", Box(1e9, 1e9 + 1), 9},
  };
  for (const Case& c : cases) EXPECT_EQ(wing::MeshKeyGrid(c.box).Decimals(), c.decimals) << c.what;
}

TEST(MeshKeyGrid, VerticesMeetWhenTheyAgreeToTheKeyPrecision) {
  const wing::MeshKeyGrid grid(Box(0, 1000));  // 9 decimals
  struct Case {
    const char* what;
    CPunto3D a, b;
    bool same;
  };
  const Case cases[] = {
      {"1e-13 apart", P(100, 200, 300), P(100 + 1e-13, 200, 300 - 1e-13), true},
      {"1e-8 apart", P(100, 200, 300), P(100, 200 + 1e-8, 300), false},
      {"minus a tiny bit of zero", P(-1e-10, 0, -0.0), P(0, 0, 0), true},
      {"far apart", P(1, 2, 3), P(3, 2, 1), false},
  };
  for (const Case& c : cases) EXPECT_EQ(grid.Vertex(c.a) == grid.Vertex(c.b), c.same) << c.what;
}

// Keys round to the nearest grid step, halves to the even one, as std::nearbyint does: across
// halves, both signs, steps beyond 2^52 (whole already) and values beyond the key range.
TEST(MeshKeyGrid, KeysRoundAsNearbyInt) {
  const wing::MeshKeyGrid grid(Box(0, 1000));  // 9 decimals: a step of 1e-9 mm
  const double step = 1e-9;
  const double values[] = {
      0.5 * step, 1.5 * step, 2.5 * step, -0.5 * step, -2.5 * step, 123.4567891235, -7.0000000005,    3.0e-10, -3.0e-10,
      4.6e9,      -4.6e9,     1e300,      -1e300,      0.0,         -0.0,           4503599.627370497};
  for (const double v : values) {
    const double scaled = std::nearbyint(v * 1e9);
    const std::int64_t expected = scaled >= 4.6e18    ? std::numeric_limits<std::int64_t>::max()
                                  : scaled <= -4.6e18 ? std::numeric_limits<std::int64_t>::min() + 1
                                                      : static_cast<std::int64_t>(scaled);
    EXPECT_EQ(grid.Vertex(P(v, 0, 0)).x, expected) << v;
  }
  EXPECT_EQ(grid.Vertex(P(std::nan(""), 0, 0)).x, std::numeric_limits<std::int64_t>::min());
}

TEST(MeshKeyGrid, AnEdgeHasOneKeyForBothDirections) {
  const wing::MeshKeyGrid grid(Box(0, 1000));
  // The second pair differs by less than 0.01 in every coordinate.
  const CPunto3D ends[][2] = {{P(1, 2, 3), P(400, -2, 7)}, {P(5, 5, 5), P(5.004, 4.996, 5.001)}};
  for (const auto& e : ends) {
    bool forwardAB = false, forwardBA = false;
    EXPECT_EQ(grid.Edge(e[0], e[1], &forwardAB), grid.Edge(e[1], e[0], &forwardBA));
    EXPECT_NE(forwardAB, forwardBA);
  }
}

TEST(CMappaSpigoli3D, DistinctEdgesWithTheSameSumOfEndsStayApart) {
  // (0,0,0)-(2,2,0) and (0,2,0)-(2,0,0) have the same sum of ends: a sum key would join them.
  CArrayOggetti3D list;
  AddTriangle(list, P(0, 0, 0), P(2, 2, 0), P(0, 3, 1));
  for (const int form : {CMappaSpigoli3D::kEndsKey, CMappaSpigoli3D::kSumKey}) {
    CMappaSpigoli3D map;
    map.Costruisci(list, form);
    EXPECT_GE(map.TrovaLato(P(2, 2, 0), P(0, 0, 0)), 0) << form;
    EXPECT_EQ(map.TrovaLato(P(0, 2, 0), P(2, 0, 0)), -1) << form;
  }
}

TEST(CMappaSpigoli3D, ClosedTetrahedronPassesAndItsDamagedFormsAreCounted) {
  struct Case {
    const char* what;
    int leaveOut;
    bool flipFirst;
    int open, same, overused;
  };
  const Case cases[] = {
      {"closed", -1, false, 0, 0, 0},
      {"a face missing", 3, false, 3, 0, 0},
      {"a face flipped", -1, true, 0, 3, 0},
  };
  for (const Case& c : cases) {
    CArrayOggetti3D list;
    AddTetrahedron(list, 100, P(), c.leaveOut);
    if (c.flipFirst) std::swap(list.GetAt(0)->v[1], list.GetAt(0)->v[2]);
    CMappaSpigoli3D map;
    map.Costruisci(list);
    int open = -1, same = -1, overused = -1;
    EXPECT_EQ(list.VerificaMaglia(map, open, same, overused), c.open + c.same + c.overused == 0) << c.what;
    EXPECT_EQ(open, c.open) << c.what;
    EXPECT_EQ(same, c.same) << c.what;
    EXPECT_EQ(overused, c.overused) << c.what;
  }
}

TEST(CMappaSpigoli3D, FromMarkedCutTrianglesTakesOnlyTheMarkedOnes) {
  CArrayOggetti3D tetrahedron;
  AddTetrahedron(tetrahedron, 100);
  CArrayTriangoliTaglio3D cut;
  auto add = [&](const CTriangolo3D& from, int mark) {
    CTriangoloTaglio3D* t = cut.AggiungiNuovo();
    for (int k = 0; k < 3; ++k) t->v[k] = from.v[k];
    t->cutMark = mark;
  };
  add(*tetrahedron.GetAt(0), 1);
  add(*tetrahedron.GetAt(1), 2);
  add(*tetrahedron.GetAt(1), 0);  // an unmarked copy would make an edge of three triangles
  add(*tetrahedron.GetAt(2), 1);
  add(*tetrahedron.GetAt(3), 1);
  CMappaSpigoli3D map;
  map.CostruisciDaMarcati(cut);
  int open = -1, same = -1, overused = -1;
  EXPECT_TRUE(map.Verifica(open, same, overused)) << open << " " << same << " " << overused;
  int position = -1;
  EXPECT_EQ(map.GetVicino(P(0, 0, 0), P(100, 0, 0), cut.GetAt(0), position), cut.GetAt(1));
  EXPECT_EQ(position, 1);
  EXPECT_EQ(map.GetVicino(P(0, 0, 0), P(0, 0, 100), cut.GetAt(1), position), cut.GetAt(3));
  EXPECT_EQ(position, 3);  // positions are those in the cut list
}

TEST(CMappaSpigoli3D, NeighboursAcrossAnEdge) {
  CArrayOggetti3D list;
  AddTetrahedron(list, 100);  // bottom O Y X shares O X with face 1 (O X Z)
  CMappaSpigoli3D map;
  map.Costruisci(list);
  const CPunto3D o = P(0, 0, 0), x = P(100, 0, 0);
  int position = -1, edge = -1;
  EXPECT_EQ(map.GetVicino(x, o, list.GetAt(0), position), list.GetAt(1));
  EXPECT_EQ(position, 1);
  EXPECT_EQ(map.GetVicinoLato(o, x, list.GetAt(1), edge), list.GetAt(0));
  EXPECT_EQ(edge, 2);  // the bottom runs X -> O as its third edge (V2 V0)
  const CMappaSpigoli3D::NeighbourEdge n = map.GetEdgeNeighbour(*list.GetAt(1), 0);
  EXPECT_EQ(n.triangle, list.GetAt(0));
  EXPECT_FALSE(n.sameDirection);
  EXPECT_EQ(map.GetVicino(o, P(1, 1, 1), list.GetAt(0), position), nullptr);
  EXPECT_EQ(position, -1);
  CPunto3D start, end;
  ASSERT_TRUE(map.GetEstremiLato(map.TrovaLato(o, x), start, end));
  EXPECT_POINT_NEAR(start, 100, 0, 0, 0);  // as the bottom, the first triangle on it, runs it
  EXPECT_POINT_NEAR(end, 0, 0, 0, 0);
  EXPECT_FALSE(map.GetEstremiLato(map.GetSlotCount(), start, end));
}

TEST(CMappaSpigoli3D, AnEdgeOfThreeTrianglesIsNonManifoldAndHasNoNeighbour) {
  CArrayOggetti3D list;
  AddTriangle(list, P(0, 0, 0), P(10, 0, 0), P(5, 5, 0));
  AddTriangle(list, P(10, 0, 0), P(0, 0, 0), P(5, -5, 0));
  AddTriangle(list, P(0, 0, 0), P(10, 0, 0), P(5, 0, 5));
  CMappaSpigoli3D map;
  map.Costruisci(list);
  int open = 0, same = 0, overused = 0;
  EXPECT_FALSE(map.Verifica(open, same, overused));
  EXPECT_EQ(overused, 1);
  EXPECT_EQ(open, 6);
  int position = 7;
  EXPECT_EQ(map.GetVicino(P(0, 0, 0), P(10, 0, 0), list.GetAt(0), position), nullptr);
  EXPECT_EQ(position, -1);
}

TEST(CMappaSpigoli3D, BordersAreCollectedAsTheirTrianglesRunThem) {
  CArrayOggetti3D list;
  AddTetrahedron(list, 100, P(), 3);  // the slanted face X Y Z is missing
  CMappaSpigoli3D map;
  map.Costruisci(list);
  CArrayPunti3D starts, ends;
  map.RaccogliBordi(starts, ends);
  ASSERT_EQ(starts.GetSize(), 3);
  // The neighbours run the missing face's edges backwards: Y -> X, X -> Z, Z -> Y.
  for (int i = 0; i < 3; ++i) {
    const CPunto3D& s = *starts.GetAt(i);
    const CPunto3D& e = *ends.GetAt(i);
    const bool yx = s.Uguale(P(0, 100, 0)) && e.Uguale(P(100, 0, 0));
    const bool xz = s.Uguale(P(100, 0, 0)) && e.Uguale(P(0, 0, 100));
    const bool zy = s.Uguale(P(0, 0, 100)) && e.Uguale(P(0, 100, 0));
    EXPECT_TRUE(yx || xz || zy) << i;
  }
}

TEST(CMappaSpigoli3D, StorageGrowsPastTheFirstAllocation) {
  CArrayOggetti3D list;
  CMappaSpigoli3D map;
  map.Costruisci(list);  // room for no triangle at all
  for (int i = 0; i < 200; ++i) AddTriangle(list, P(i, 0, 0), P(i + 1, 0, 0), P(i, 1, 0));
  for (int i = 0; i < list.GetSize(); ++i) map.AggiungiTriangolo(list.GetAt(i), i);
  EXPECT_EQ(map.GetKeyCount(), 600);  // the triangles share no edge
  int open = 0, same = 0, overused = 0;
  map.Verifica(open, same, overused);
  EXPECT_EQ(open, 600);
}

TEST(CMappaSpigoli3D, RenumberingCompactsRemovedEdges) {
  CArrayOggetti3D list;
  AddTetrahedron(list, 100);
  CMappaSpigoli3D map;
  map.Costruisci(list);
  map.RemoveEdge(P(0, 0, 0), P(100, 0, 0));
  map.Rinumera();
  EXPECT_EQ(map.GetSlotCount(), 5);
  for (int i = 0; i < list.GetSize(); ++i) map.AggiungiTriangolo(list.GetAt(i), i);
  int open = 0, same = 0, overused = 0;
  EXPECT_TRUE(map.Verifica(open, same, overused));  // the removed edge came back with the triangles
  EXPECT_EQ(map.GetSlotCount(), 6);
}

TEST(CMappaVertici3D, GathersEveryCornerAtAVertex) {
  CArrayOggetti3D list;
  AddTetrahedron(list, 100);
  list.GetAt(3)->v[0].x += 1e-12;  // X of the slanted face, a hair off: still the same vertex
  CMappaVertici3D map;
  ASSERT_TRUE(map.Costruisci(list));
  EXPECT_EQ(map.GetSize(), 4);
  const CMappaVertici3D::References* atX = map.Trova(P(100, 0, 0));
  ASSERT_NE(atX, nullptr);
  ASSERT_EQ(atX->size(), 3u);
  for (const std::uint32_t r : *atX) {
    int position = -1, corner = -1;
    CMappaVertici3D::DecodificaRiferimento(r, position, corner);
    EXPECT_TRUE(list.GetAt(position)->v[corner].Uguale(P(100, 0, 0))) << position << " " << corner;
  }
  int position = 0, corner = 0;
  CMappaVertici3D::DecodificaRiferimento(7 * 15 + 2, position, corner);
  EXPECT_EQ(position, 7);
  EXPECT_EQ(corner, 2);
  EXPECT_EQ(map.Trova(P(50, 50, 50)), nullptr);
  map.Svuota();
  EXPECT_EQ(map.Trova(P(100, 0, 0)), nullptr);
}

}  // namespace
