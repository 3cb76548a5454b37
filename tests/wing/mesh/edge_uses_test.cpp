// The closed-surface counts of wing::CountEdgeUses: each damaged form of a small solid gives the
// expected counts, the same the edge map's check gives, vertices meeting on the key grid alike.
#include <gtest/gtest.h>

#include <functional>

#include "../MeshTestSupport.h"
#include "../Wing3DTestSupport.h"
#include "wing/geometry3d/ArrayOggetti3D.h"
#include "wing/mesh/EdgeMap.h"
#include "wing/mesh/EdgeUses.h"

using meshtest::AddCube;
using meshtest::AddTetrahedron;
using meshtest::AddTriangle;
using wingtest::P;

namespace {

// Each solid is checked twice: against counts worked out by hand, and against what
// CMappaSpigoli3D::Verifica finds on the same list. The hand counts catch an error that both
// implementations share.
TEST(CountEdgeUses, DamagedSolidsCountAsTheEdgeMapCountsThem) {
  struct Case {
    const char* what;
    std::function<void(CArrayOggetti3D&)> build;
    // Edges used once, edges used twice in the same direction, and edges used three times or more.
    int open, same, overused;
  };
  const Case cases[] = {
      {"closed tetrahedron", [](CArrayOggetti3D& l) { AddTetrahedron(l, 100); }, 0, 0, 0},
      {"a face missing", [](CArrayOggetti3D& l) { AddTetrahedron(l, 100, P(), 3); }, 3, 0, 0},
      {"a face flipped",
       [](CArrayOggetti3D& l) {
         AddTetrahedron(l, 100);
         // Reversing the bottom makes its three edges run the same way as in the neighbouring
         // faces, hence 3 same.
         std::swap(l.GetAt(0)->v[1], l.GetAt(0)->v[2]);
       },
       0, 3, 0},
      {"a fin on an edge: three uses",
       [](CArrayOggetti3D& l) {
         AddTetrahedron(l, 100);
         // The fin is the third use of (0,0,0)-(100,0,0), and its other two edges have no partner:
         // 1 overused, 2 open.
         AddTriangle(l, P(0, 0, 0), P(100, 0, 0), P(50, -50, 0));
       },
       2, 0, 1},
      {"a face twice: every edge of it used three times",
       [](CArrayOggetti3D& l) {
         AddCube(l, 10);
         AddTriangle(l, l.GetAt(0)->v[0], l.GetAt(0)->v[1], l.GetAt(0)->v[2]);
       },
       0, 0, 3},
      {"two solids apart",
       [](CArrayOggetti3D& l) {
         AddCube(l, 10);
         AddCube(l, 10, P(50, 0, 0));
       },
       0, 0, 0},
      {"a triangle with two equal corners",
       [](CArrayOggetti3D& l) { AddTriangle(l, P(0, 0, 0), P(0, 0, 0), P(10, 0, 0)); }, 1, 0, 0},
      // The key grid of a 100 mm surface keeps 10 decimals: 1e-12 apart is one vertex, 1e-6 is not.
      {"a corner moved within the key precision",
       [](CArrayOggetti3D& l) {
         AddTetrahedron(l, 100);
         l.GetAt(3)->v[0].x += 1e-12;
       },
       0, 0, 0},
      {"a corner moved beyond it",
       [](CArrayOggetti3D& l) {
         AddTetrahedron(l, 100);
         // The slanted face's X becomes a vertex of its own. Its two edges from there lose their
         // partners, and so do the two edges left at the old X: 4 open. The edge Y-Z still
         // matches.
         l.GetAt(3)->v[0].x += 1e-6;
       },
       4, 0, 0},
      {"no triangles", [](CArrayOggetti3D&) {}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    CArrayOggetti3D list;
    c.build(list);
    const wing::EdgeUseCounts counts = wing::CountEdgeUses(list);
    EXPECT_EQ(counts.open, c.open) << c.what;
    EXPECT_EQ(counts.sameDirection, c.same) << c.what;
    EXPECT_EQ(counts.overused, c.overused) << c.what;
    CMappaSpigoli3D map;
    map.Costruisci(list);
    // No count can be -1, so an output that Verifica left unset would fail the comparisons.
    int open = -1, same = -1, overused = -1;
    // The result is not checked, since it is false for the damaged solids; only the counts matter
    // here.
    map.Verifica(open, same, overused);
    EXPECT_EQ(counts.open, open) << c.what;
    EXPECT_EQ(counts.sameDirection, same) << c.what;
    EXPECT_EQ(counts.overused, overused) << c.what;
  }
}

}  // namespace
