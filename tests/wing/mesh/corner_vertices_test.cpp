// wing::CornerVertices against the edge and vertex maps it stands in for: the same neighbour
// across every edge and the same corners at every vertex, on whole, damaged and odd surfaces.
#include <gtest/gtest.h>

#include <functional>

#include "../MeshTestSupport.h"
#include "../Wing3DTestSupport.h"
#include "wing/geometry3d/ArrayOggetti3D.h"
#include "wing/mesh/CornerVertices.h"
#include "wing/mesh/EdgeMap.h"
#include "wing/mesh/VertexMap.h"

using meshtest::AddCube;
using meshtest::AddTetrahedron;
using meshtest::AddTriangle;
using wingtest::P;

namespace {

// Each surface is indexed twice, by CornerVertices and by the two maps, and then every edge and
// corner of every triangle is asked of both. The maps' answers are the expected values, so a
// change in how they treat a damaged edge also changes what is demanded of CornerVertices.
TEST(CornerVertices, NeighboursAndCornersAreTheMapsOwn) {
  struct Case {
    const char* what;
    std::function<void(CArrayOggetti3D&)> build;
  };
  const Case cases[] = {
      {"closed cube", [](CArrayOggetti3D& l) { AddCube(l, 10); }},
      {"a face missing", [](CArrayOggetti3D& l) { AddTetrahedron(l, 100, P(), 2); }},
      {"a face flipped",
       [](CArrayOggetti3D& l) {
         AddTetrahedron(l, 100);
         std::swap(l.GetAt(1)->v[0], l.GetAt(1)->v[2]);
       }},
      {"a fin: three triangles on one edge",
       [](CArrayOggetti3D& l) {
         AddTetrahedron(l, 100);
         // The edge (0,0,0)-(100,0,0) now has three triangles; the edge map gives no neighbour
         // there, so -1 is expected from all three.
         AddTriangle(l, P(0, 0, 0), P(100, 0, 0), P(50, -50, 0));
       }},
      {"a face twice",
       [](CArrayOggetti3D& l) {
         AddCube(l, 10);
         AddTriangle(l, l.GetAt(4)->v[0], l.GetAt(4)->v[1], l.GetAt(4)->v[2]);
       }},
      {"two equal corners beside a neighbour",
       [](CArrayOggetti3D& l) {
         // The equal corners make this triangle run (0,0,0)-(10,0,0) twice, once each way; the
         // next triangle adds a third use.
         AddTriangle(l, P(0, 0, 0), P(0, 0, 0), P(10, 0, 0));
         AddTriangle(l, P(10, 0, 0), P(0, 0, 0), P(0, 10, 0));
       }},
      {"a triangle folded onto one edge",
       [](CArrayOggetti3D& l) { AddTriangle(l, P(0, 0, 0), P(10, 0, 0), P(0, 0, 0)); }},
      {"corners within the key precision meet",
       [](CArrayOggetti3D& l) {
         AddCube(l, 10);
         // A 10 mm part gets 11 decimals from MeshKeyGrid, so this shift is at most a hundredth of
         // a grid step.
         l.GetAt(7)->v[1].y += 1e-13;
       }},
  };
  for (const Case& c : cases) {
    CArrayOggetti3D list;
    c.build(list);
    wing::CornerVertices vertices;
    ASSERT_TRUE(vertices.Build(list)) << c.what;
    CMappaSpigoli3D edges;
    edges.Costruisci(list);
    CMappaVertici3D corners;
    ASSERT_TRUE(corners.Costruisci(list)) << c.what;
    EXPECT_EQ(vertices.VertexCount(), static_cast<std::size_t>(corners.GetSize())) << c.what;
    for (int i = 0; i < list.GetSize(); ++i)
      for (int e = 0; e < 3; ++e) {
        const CMappaSpigoli3D::NeighbourEdge expected = edges.GetEdgeNeighbour(*list.GetAt(i), i, e);
        // The map reports no neighbour by a null triangle, CornerVertices by -1.
        EXPECT_EQ(vertices.NeighbourAcross(static_cast<std::size_t>(i), e), expected.triangle ? expected.position : -1)
            << c.what << ": triangle " << i << " edge " << e;
        const CMappaVertici3D::References* refs = corners.FindCorner(i, e);
        ASSERT_NE(refs, nullptr) << c.what;
        std::vector<std::uint32_t> gathered;
        // CornerVertices numbers corners 3 per triangle, the map 15, so k is rescaled: 23 is
        // triangle 7, corner 2, and becomes 7 * 15 + 2 = 107. The comparison below also requires
        // the same order.
        for (const std::uint32_t k : vertices.CornersAt(vertices.VertexOf(static_cast<std::size_t>(i), e)))
          gathered.push_back(k / 3 * CMappaVertici3D::kReferencesPerTriangle + k % 3);
        EXPECT_EQ(gathered, *refs) << c.what << ": triangle " << i << " corner " << e;
      }
  }
}

}  // namespace
