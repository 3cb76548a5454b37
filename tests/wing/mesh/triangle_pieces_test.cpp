// Lists read as one and followed by their reflection in y = 0: the mesh check and the STL file of
// the pieces are those of the same triangles stored in one list, for halves that close, leave
// openings, turn faces, overuse edges in the plane y = 0 or reach below it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../MeshTestSupport.h"
#include "TestSupport.h"
#include "wing/mesh/MeshCheck.h"
#include "wing/mesh/TrianglePieces.h"
#include "wing/stl/StlFile.h"
#include "wing/stl/StlWrite.h"

namespace triangle_pieces_test {

// The triangles of pieces stored one by one in a list, reflections built as vertices.
void Store(const wing::TrianglePieces& pieces, CArrayOggetti3D& list) {
  // Size() takes in the reflections once MirrorY() has run, so the caller mirrors first and stores
  // afterwards. Keeping the order of pieces is what lets the two STL files be compared byte by
  // byte.
  for (std::size_t i = 0; i < pieces.Size(); ++i) {
    CTriangolo3D& t = *list.AggiungiNuovo();
    for (int c = 0; c < 3; ++c) t.v[c] = pieces.Vertex(i, c);
  }
}

// The cube [0, 10]^3 at origin without its two triangles in its lowest y face: a half box whose
// reflection closes it.
void AddOpenBox(CArrayOggetti3D& list, const CPunto3D& origin = CPunto3D()) {
  CArrayOggetti3D cube;
  meshtest::AddCube(cube, 10, origin);
  // Skipping 4 and 5 relies on the order in which AddCube lists its facets. The facets after them
  // move down by two, so the cube's facet 6 is number 4 of the open box.
  for (int i = 0; i < cube.GetSize(); ++i)
    if (i != 4 && i != 5) {
      CTriangolo3D& t = *list.AggiungiNuovo();
      for (int c = 0; c < 3; ++c) t.v[c] = cube.GetAt(i)->v[c];
    }
}

// The four counts go into one string so that a single failed comparison shows them all.
std::string Counts(const wing::MeshCheckResult& r) {
  return std::to_string(r.openEdges) + " open, " + std::to_string(r.sameDirectionEdges) + " same-direction, " +
         std::to_string(r.overusedEdges) + " overused, " + std::to_string(r.degenerateFacets) + " degenerate";
}

}  // namespace triangle_pieces_test

TEST(TrianglePieces, AReflectionRunsItsVerticesBackInTheMirror) {
  CArrayOggetti3D first, empty, second;
  meshtest::AddTriangle(first, CPunto3D(1, 2, 3), CPunto3D(4, 5, 6), CPunto3D(7, 8, 9));
  meshtest::AddTriangle(second, CPunto3D(1, 1, 1), CPunto3D(2, 3, 1), CPunto3D(1, 1, 5));
  wing::TrianglePieces pieces;
  pieces.Add(first);
  pieces.Add(empty);  // adds nothing
  pieces.Add(second);
  ASSERT_EQ(pieces.Size(), 2u);
  pieces.MirrorY();
  ASSERT_EQ(pieces.Size(), 4u);
  // The originals keep their indices and coordinates after mirroring.
  EXPECT_EQ(pieces.Vertex(1, 1).y, 3.0);
  // Piece 3 reflects piece 1 (two originals, then their reflections in the same order). Its y
  // values change sign and its vertices are taken as 0, 2, 1, because a reflection alone would
  // turn the facet's normal inward.
  const CPunto3D expected[3] = {CPunto3D(1, -1, 1), CPunto3D(1, -1, 5), CPunto3D(2, -3, 1)};
  for (int c = 0; c < 3; ++c) {
    const CPunto3D v = pieces.Vertex(3, c);
    EXPECT_TRUE(v.x == expected[c].x && v.y == expected[c].y && v.z == expected[c].z) << c;
  }
  // The box covers the reflections too: the largest y, 8 in the first triangle, gives -8 on the
  // other side.
  const CBox3D box = pieces.GetBox();
  EXPECT_EQ(box.ymin, -8.0);
  EXPECT_EQ(box.ymax, 8.0);
  EXPECT_EQ(box.zmax, 9.0);
}

TEST(TrianglePieces, AHalfAndItsReflectionCheckAndWriteAsTheStoredWhole) {
  using Build = std::function<void(CArrayOggetti3D&)>;
  // closed is stated by hand for the half together with its reflection.
  struct Case {
    const char* what;
    Build build;
    bool closed;
  };
  const Case cases[] = {
      {"half box open at y = 0", [](CArrayOggetti3D& l) { triangle_pieces_test::AddOpenBox(l); }, true},
      {"an opening in the far face",
       [](CArrayOggetti3D& l) {
         triangle_pieces_test::AddOpenBox(l);
         CArrayOggetti3D fewer;
         for (int i = 0; i < l.GetSize(); ++i)
           if (i != 4) meshtest::AddTriangle(fewer, l.GetAt(i)->v[0], l.GetAt(i)->v[1], l.GetAt(i)->v[2]);
         l = std::move(fewer);
       },
       false},
      {"a face turned",
       [](CArrayOggetti3D& l) {
         triangle_pieces_test::AddOpenBox(l);
         // Swapping two vertices reverses the facet's winding, so it runs along its shared edges
         // in the same direction as its neighbours. The reflection carries the same fault.
         std::swap(l.GetAt(0)->v[1], l.GetAt(0)->v[2]);
       },
       false},
      {"the half closed by its own root face (in y = 0 twice over)",
       [](CArrayOggetti3D& l) { meshtest::AddCube(l, 10); }, false},
      {"a fin in y = 0 on a root edge",
       [](CArrayOggetti3D& l) {
         triangle_pieces_test::AddOpenBox(l);
         // The fin's edge from (0, 0, 0) to (10, 0, 0) is already shared by the box's bottom and
         // its reflection. The fin and its own reflection, both in y = 0, bring that edge to four
         // uses.
         meshtest::AddTriangle(l, CPunto3D(0, 0, 0), CPunto3D(10, 0, 0), CPunto3D(5, 0, -5));
       },
       false},
      {"a degenerate facet",
       [](CArrayOggetti3D& l) {
         triangle_pieces_test::AddOpenBox(l);
         // Two equal vertices leave a facet without area.
         meshtest::AddTriangle(l, CPunto3D(0, 5, 10), CPunto3D(0, 5, 10), CPunto3D(5, 5, 10));
       },
       false},
      {"a half reaching below y = 0",
       [](CArrayOggetti3D& l) { triangle_pieces_test::AddOpenBox(l, CPunto3D(0, -4, 0)); }, false},
      {"a closed box across y = 0 and its overlapping reflection",
       [](CArrayOggetti3D& l) { meshtest::AddCube(l, 10, CPunto3D(0, -5, 0)); }, false},
  };
  const auto folder = testsupport::FreshDir("triangle_pieces");
  for (const Case& c : cases) {
    CArrayOggetti3D half;
    c.build(half);
    wing::TrianglePieces pieces(half);
    pieces.MirrorY();
    CStlFile whole;
    // The stored list is filled from the pieces themselves, so it can only show that both ways of
    // reading agree, not that the reflection is right.
    triangle_pieces_test::Store(pieces, whole.parts_.Aggiungi()->triangles_);
    const wing::MeshCheckResult expected = wing::CheckMesh(*whole.parts_.GetAt(0));
    const wing::MeshCheckResult got = wing::CheckMesh(pieces);
    EXPECT_EQ(triangle_pieces_test::Counts(got), triangle_pieces_test::Counts(expected)) << c.what;
    EXPECT_EQ(got.triangles, expected.triangles) << c.what;
    EXPECT_DOUBLE_EQ(got.signedVolume, expected.signedVolume) << c.what;
    // This is the check that does not depend on the stored copy: a mistake shared by both results
    // would still miss the expected closed value.
    EXPECT_EQ(got.IsClosedOutward(), c.closed) << c.what << ": " << triangle_pieces_test::Counts(got);

    ASSERT_EQ(stl::SaveStl(pieces, pieces.GetBox(), folder / "pieces.stl"), 1) << c.what;
    ASSERT_EQ(whole.SalvaStl(folder / "whole.stl"), 1) << c.what;
    // Equal bytes also require the same order of triangles and vertices, which the counts and the
    // volume would not reveal.
    EXPECT_EQ(testsupport::ReadFileBytes(folder / "pieces.stl"), testsupport::ReadFileBytes(folder / "whole.stl"))
        << c.what;
  }
}
