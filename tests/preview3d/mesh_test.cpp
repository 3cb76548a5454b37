// Meshes from STL parts: shared and copied triangles (a shared part outlives its list), vertex
// colours and materials, normals smoothed by angle, sharp edges, culling and mirrored drawing.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <numbers>

#include "Preview3DTestSupport.h"
#include "preview3d/scene/Scena3D.h"
#include "wing/mesh/EdgeMap.h"
#include "wing/mesh/VertexMap.h"

namespace mesh_test {

using namespace preview3d;
using namespace preview3dtest;

constexpr float kTol = 1e-5f;

void ExpectNormal(const MeshVertex3D& v, const Vec3& n) {
  EXPECT_NEAR(v.nx, n.x, kTol);
  EXPECT_NEAR(v.ny, n.y, kTol);
  EXPECT_NEAR(v.nz, n.z, kTol);
}

// The unit normal of a hinge face: +z leaned by the given angle towards +y for side 1 and towards
// -y for side -1. For example, 20 degrees on side -1 gives about (0, -0.342, 0.940).
Vec3 Tilted(double degrees, double side) {
  const double a = degrees * std::numbers::pi / 180;
  return {0, static_cast<float>(side * std::sin(a)), static_cast<float>(std::cos(a))};
}

// The mesh belongs to the scene's first group and is held here by reference. The scene must be
// declared first, because members are initialised in order and the reference is taken from it.
struct MeshFixture : ::testing::Test {
  CScena3D scene;
  CMesh3D& mesh = *scene.groups_.Aggiungi()->mesh_.Aggiungi();
};

// A part with no triangles is accepted, not refused. Both builds then run on it and leave their
// arrays empty.
TEST_F(MeshFixture, WithoutTrianglesNothingIsBuilt) {
  EXPECT_TRUE(mesh.ImpostaTriangoli(std::make_shared<CStlParte>(), true));
  mesh.BuildVertices(kOpaqueAlpha);
  mesh.BuildEdgeLines();
  EXPECT_TRUE(mesh.GetVertexArray().empty());
  EXPECT_TRUE(mesh.GetEdgeLines().empty());
  EXPECT_EQ(mesh.name_, "Unnamed");
}

TEST_F(MeshFixture, ColoursAndMaterialsFromTheSurfaceColour) {
  auto part = std::make_shared<CStlParte>();
  AddTriangle(part->triangles_, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  mesh.ImpostaTriangoli(part, false);
  // The surface colour keeps red in its lowest byte, whereas the vertex colours checked below hold
  // alpha, red, green and blue from the top byte down. Mixing up the two layouts would swap red
  // and blue.
  mesh.colour_ = 0x00FFFF00;  // red 0, green 255, blue 255
  mesh.InizializzaMateriali();
  mesh.BuildVertices(200);
  ASSERT_EQ(mesh.GetVertexArray().size(), 3u);
  // Each channel is halved and rounded down, so 255 becomes 127 (0x7F), and the alpha of 200
  // passed to BuildVertices becomes 0xC8. The specular grey does not follow the surface colour.
  EXPECT_EQ(mesh.GetVertexArray()[0].diffuse, 0xC8007F7Fu);   // alpha 200, 0, 127, 127
  EXPECT_EQ(mesh.GetVertexArray()[2].specular, 0xC8333333u);  // grey 51
  const Material3D& m = mesh.GetSurfaceMaterial();
  EXPECT_FLOAT_EQ(m.emissive.r, 0.0f);
  EXPECT_FLOAT_EQ(m.emissive.g, 0.3f);
  EXPECT_FLOAT_EQ(m.emissive.b, 0.3f);
  EXPECT_FLOAT_EQ(m.emissive.a, 1.0f);
  EXPECT_FLOAT_EQ(m.specular.r, 0.7f);
  EXPECT_FLOAT_EQ(m.power, 25.0f);
  EXPECT_FLOAT_EQ(mesh.GetEdgeMaterial().emissive.a, 1.0f);
  EXPECT_FLOAT_EQ(mesh.GetEdgeMaterial().diffuse.a, 0.0f);
  // Transparency rewrites the alpha alone.
  mesh.ImpostaTrasparenza(17);
  // The new alpha, 17 or 0x11, shows in the vertices without another call to BuildVertices.
  EXPECT_EQ(mesh.GetVertexArray()[1].diffuse, 0x11007F7Fu);
  EXPECT_EQ(mesh.GetVertexArray()[1].specular, 0x11333333u);
}

// Two unit normals at an angle t add up to a vector of length 2 cos(t/2), and faces join when that
// exceeds 1.95, which is t below about 25.7 degrees. At 20 degrees the length is 1.970, so they
// join; at 30 it is 1.932, so they do not.
TEST_F(MeshFixture, SmoothingJoinsFacesUnderAbout25Degrees) {
  struct Case {
    const char* name;
    double tilt0, tilt1;
    int smoothing;
    bool joined;
  };
  const Case cases[] = {{"20 degrees apart", 10, 10, 1, true},
                        {"30 degrees apart", 15, 15, 1, false},
                        {"20 degrees without smoothing", 10, 10, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto part = std::make_shared<CStlParte>();
    AddHinge(part->triangles_, c.tilt0, c.tilt1);
    mesh.smoothing_ = c.smoothing;
    mesh.ImpostaTriangoli(part, true);
    mesh.BuildVertices(kOpaqueAlpha);
    const auto& v = mesh.GetVertexArray();
    // The mesh is reused for each row, so six vertices also show that ImpostaTriangoli replaces
    // the earlier triangles instead of adding to them.
    ASSERT_EQ(v.size(), 6u);
    const Vec3 own0 = Tilted(c.tilt0, 1), own1 = Tilted(c.tilt1, -1);
    // Corners 0 and 1 of face 0 and corners 0 and 2 of face 1 lie on the common edge.
    for (int i : {0, 1}) ExpectNormal(v[i], c.joined ? Vec3{0, 0, 1} : own0);
    for (int i : {3, 5}) ExpectNormal(v[i], c.joined ? Vec3{0, 0, 1} : own1);
    // Vertices 2 and 4 are the corners away from the common edge. No other face meets them, so
    // they keep the normal of their own face in each case.
    ExpectNormal(v[2], own0);
    ExpectNormal(v[4], own1);
  }
}

// The faces are 20 degrees apart, close enough to join, yet the effect runs one way. The face with
// normal (0, 0, 1) gathers nothing from its neighbour, while the tilted face still adds that
// normal at the two shared corners.
TEST_F(MeshFixture, AFaceSquareToAnAxisStaysFlatButLendsItsNormal) {
  auto part = std::make_shared<CStlParte>();
  AddHinge(part->triangles_, 0, 20);  // face 0 lies in z = 0
  mesh.ImpostaTriangoli(part, false);
  mesh.BuildVertices(kOpaqueAlpha);
  const auto& v = mesh.GetVertexArray();
  for (int i : {0, 1, 2}) ExpectNormal(v[i], {0, 0, 1});
  const Vec3 own1 = Tilted(20, -1);
  // Adding (0, 0, 1) to the 20 degree normal and normalising gives a tilt of 10 degrees, halfway
  // between the faces.
  const Vec3 joined = Normalize(Add(own1, {0, 0, 1}));
  for (int i : {3, 5}) ExpectNormal(v[i], joined);
  ExpectNormal(v[4], own1);
}

// The cube's 12 triangles have 18 edges. Six are face diagonals between coplanar triangles and
// must be left out, which leaves 12 sharp edges and 24 line ends.
TEST_F(MeshFixture, ACubeHasTwelveSharpEdges) {
  mesh.ImpostaTriangoli(CubePart(10), true);
  EXPECT_EQ(mesh.GetEdgeStarts().GetSize(), 12);
  mesh.BuildEdgeLines();
  const auto& lines = mesh.GetEdgeLines();
  ASSERT_EQ(lines.size(), 24u);
  // Every line runs along one axis for the full side: no face diagonal is among them.
  for (std::size_t i = 0; i < lines.size(); i += 2) {
    const float dx = std::fabs(lines[i].x - lines[i + 1].x), dy = std::fabs(lines[i].y - lines[i + 1].y),
                dz = std::fabs(lines[i].z - lines[i + 1].z);
    // The two checks together force a line along one axis. A face diagonal would pass the second
    // with a largest difference of 10, but fail the first with a sum of 20.
    EXPECT_FLOAT_EQ(dx + dy + dz, 10.0f);
    EXPECT_FLOAT_EQ(std::max({dx, dy, dz}), 10.0f);
  }
  // Without the flag no edge is looked for.
  CMesh3D& plain = *scene.groups_.GetAt(0)->mesh_.Aggiungi();
  // The flag must be cleared before the triangles are set, because ImpostaTriangoli does the
  // search itself; BuildEdgeLines only turns its result into lines.
  plain.edges_ = 0;
  plain.ImpostaTriangoli(CubePart(10), true);
  EXPECT_EQ(plain.GetEdgeStarts().GetSize(), 0);
}

// An edge is sharp when the sum of the two unit normals is shorter than 1.8, so when half the
// angle between them passes about 25.8 degrees. A tilt of 25 gives 1.813 and no edge, 27 gives
// 1.782 and one edge. Folds between the smoothing limit and this one are neither smoothed nor
// drawn.
TEST_F(MeshFixture, GentleFoldsAreNotSharp) {
  struct Case {
    double tilt;
    int edges;
  };
  const Case cases[] = {{25, 0}, {27, 1}, {45, 1}};  // half the angle between the faces
  for (const auto& c : cases) {
    auto part = std::make_shared<CStlParte>();
    AddHinge(part->triangles_, c.tilt, c.tilt);
    mesh.ImpostaTriangoli(part, false);
    // The last two rows both expect 1, so edges from the previous fill must have been dropped.
    EXPECT_EQ(mesh.GetEdgeStarts().GetSize(), c.edges) << c.tilt * 2 << " degrees";
  }
}

// A closed, bumpy ring with gentle and sharp folds, faces square to an axis and one flipped face.
std::shared_ptr<CStlParte> BumpyRing() {
  auto part = std::make_shared<CStlParte>();
  constexpr int kRings = 24, kSides = 7;
  // The indexes wrap round, so at(24, j) repeats the arithmetic of at(0, j) and yields identical
  // coordinates. That closes the ring exactly and lets corners on the seam fall on the same
  // vertex.
  auto at = [](int i, int j) {
    const double u = 2 * std::numbers::pi * (i % kRings) / kRings, v = 2 * std::numbers::pi * (j % kSides) / kSides;
    // The radial bulge cycles through 10, 13 and 16 from ring to ring. As 24 rings divide evenly
    // by three, the pattern also continues across the seam.
    const double r = 50 + (10 + 3 * (i % 3)) * std::cos(v);
    return CPunto3D(r * std::cos(u), r * std::sin(u), (j % kSides) == 0 ? 0.0 : 10 * std::sin(v));
  };
  for (int i = 0; i < kRings; ++i)
    for (int j = 0; j < kSides; ++j) {
      // Both triangles of a quad share the diagonal from at(i, j) to at(i + 1, j + 1) and cross it
      // in opposite directions, which gives them the same winding.
      AddTriangle(part->triangles_, at(i, j), at(i + 1, j), at(i + 1, j + 1));
      AddTriangle(part->triangles_, at(i, j), at(i + 1, j + 1), at(i, j + 1));
    }
  // Exchanging two corners reverses the winding of this one triangle, so its edges run the same
  // way as those of its neighbours instead of the opposite way.
  std::swap(part->triangles_.GetAt(5)->v[1], part->triangles_.GetAt(5)->v[2]);
  return part;
}

double Length(const CPunto3D& p) { return std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z); }

// Two fans of 20 triangles round one vertex, folded square along their common line: the centre
// holds more corners than the sharp-edge search pairs up at one vertex, and both fold edges start
// there.
std::shared_ptr<CStlParte> FoldedFans() {
  auto part = std::make_shared<CStlParte>();
  constexpr int kSteps = 20;
  const CPunto3D centre(0, 0, 0);
  // This fan covers the half disc with y from 0 up in the plane z = 0. The other covers the half
  // with z from 0 down in the plane y = 0, so they meet along the x axis, on both sides of the
  // centre.
  auto flat = [](int j) {
    const double a = std::numbers::pi * j / kSteps;
    return CPunto3D(30 * std::cos(a), 30 * std::sin(a), 0);
  };
  auto folded = [](int j) {
    const double a = std::numbers::pi * j / kSteps;
    return CPunto3D(30 * std::cos(a), 0, -30 * std::sin(a));
  };
  for (int j = 0; j < kSteps; ++j) AddTriangle(part->triangles_, centre, flat(j), flat(j + 1));
  // The corners are taken in reverse so that the fold edges are crossed in opposite directions by
  // the two fans. The normals are then +z and -y, whose sum has length 1.414, well under the sharp
  // limit.
  for (int j = 0; j < kSteps; ++j) AddTriangle(part->triangles_, centre, folded(j + 1), folded(j));
  return part;
}

// The parameter is a function that makes the part, not the part itself, so the triangles are built
// inside the running test rather than when the suite is registered.
class MeshMapsTest : public MeshFixture, public ::testing::WithParamInterface<std::shared_ptr<CStlParte> (*)()> {};

// Works out the expected normals and edges afresh from the vertex and edge maps, then holds the
// mesh to them. The limits 1.95 and 1.8 and the handling of axial faces are written out again
// here, so changing a rule in the mesh means changing it here too.
TEST_P(MeshMapsTest, NormalsAndSharpEdgesAreThoseOfTheVertexAndEdgeMaps) {
  const auto part = GetParam()();
  const CArrayOggetti3D& list = part->triangles_;
  mesh.ImpostaTriangoli(part, true);
  mesh.BuildVertices(kOpaqueAlpha);
  const auto& built = mesh.GetVertexArray();
  ASSERT_EQ(built.size(), static_cast<std::size_t>(list.GetSize()) * 3);
  // Smoothing: a corner's normal sums those of the faces at its vertex on the map within the
  // smoothing angle, exactly as the map lists them.
  CMappaVertici3D vertices;
  ASSERT_TRUE(vertices.Costruisci(list));
  for (int i = 0; i < list.GetSize(); ++i) {
    const CPunto3D& n = list.GetAt(i)->GetNormale();
    for (int c = 0; c < 3; ++c) {
      // The sum starts from the face's own normal, so a corner with no neighbour near enough keeps
      // it. This is also why the loop skips the reference back to triangle i.
      CPunto3D sum = n;
      const bool axial = std::fabs(n.x) >= 0.9999999 || std::fabs(n.y) >= 0.9999999 || std::fabs(n.z) >= 0.9999999;
      if (Length(n) > 0.5 && !axial)
        for (const std::uint32_t ref : *vertices.FindCorner(i, c)) {
          int other = 0, corner = 0;
          CMappaVertici3D::DecodificaRiferimento(ref, other, corner);
          const CPunto3D& n2 = list.GetAt(other)->GetNormale();
          if (other != i && Length(n2) > 0.5 && Length(CPunto3D::Somma(n, n2)) > 1.95) sum = CPunto3D::Somma(sum, n2);
        }
      const double length = Length(sum);
      const MeshVertex3D& v = built[static_cast<std::size_t>(i) * 3 + static_cast<std::size_t>(c)];
      // The comparison is exact, with no tolerance. Floating-point sums depend on their order, so
      // the mesh must add neighbours in the order the map lists them. A zero sum would divide to a
      // value that equals nothing, so the parts used here must not have triangles without a
      // normal.
      EXPECT_EQ(v.nx, static_cast<float>(sum.x / length)) << "triangle " << i << " corner " << c;
      EXPECT_EQ(v.ny, static_cast<float>(sum.y / length)) << "triangle " << i << " corner " << c;
      EXPECT_EQ(v.nz, static_cast<float>(sum.z / length)) << "triangle " << i << " corner " << c;
    }
  }
  // Sharp edges: each edge of two faces more than about 51.7 degrees apart, once, from its first face.
  CMappaSpigoli3D edges;
  edges.Costruisci(list);
  std::vector<std::pair<int, int>> expected, found;
  for (int i = 0; i < list.GetSize(); ++i)
    for (int e = 0; e < 3; ++e) {
      const CMappaSpigoli3D::NeighbourEdge other = edges.GetEdgeNeighbour(*list.GetAt(i), i, e);
      // An edge is met once from each of its two triangles, and this keeps the visit from the
      // lower index. Border edges, which have no neighbour, are dropped too.
      if (!other.triangle || other.position <= i) continue;
      const CPunto3D &na = list.GetAt(i)->GetNormale(), &nb = other.triangle->GetNormale();
      // Normals shorter than 0.5 are ruled out first: one near zero would make the sum short and
      // pass for a sharp fold.
      if (Length(na) >= 0.5 && Length(nb) >= 0.5 && Length(CPunto3D::Somma(na, nb)) < 1.8) expected.push_back({i, e});
    }
  // With nothing expected, the comparison below would succeed without checking a single edge.
  ASSERT_FALSE(expected.empty());
  ASSERT_EQ(mesh.GetEdgeStarts().GetSize(), static_cast<int>(expected.size()));
  for (std::size_t k = 0; k < expected.size(); ++k) {
    const auto [i, e] = expected[k];
    // Edges are matched by position, so the mesh must store them in triangle order and then edge
    // order. Edge e runs from corner e to the next, and edge 2 returns to corner 0.
    EXPECT_FALSE(mesh.GetEdgeStarts().GetAt(static_cast<int>(k))->Diverso(list.GetAt(i)->v[e])) << k;
    EXPECT_FALSE(mesh.GetEdgeEnds().GetAt(static_cast<int>(k))->Diverso(list.GetAt(i)->v[(e + 1) % 3])) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Parts, MeshMapsTest, ::testing::Values(&BumpyRing, &FoldedFans));

// Emptying the list and destroying the surface give up their shares of the part, and the share
// held by the mesh keeps the triangles alive. The 36 vertices are the cube's 12 triangles with
// three corners each.
TEST_F(MeshFixture, ASharedPartFreedBeforeItsMeshStaysWithTheMesh) {
  auto surface = std::make_unique<CStlFile>();
  AddCube(surface->parts_.Aggiungi()->triangles_, 10);
  mesh.ImpostaTriangoli(surface->parts_.SharedAt(0), true);
  EXPECT_TRUE(mesh.IsShared());
  surface->parts_.RemoveAll();
  surface.reset();
  // The mesh still owns a share of the part: building reads live triangles.
  mesh.BuildVertices(kOpaqueAlpha);
  EXPECT_EQ(mesh.GetVertexArray().size(), 36u);
  scene.CalcolaBoundingBox();
  EXPECT_FLOAT_EQ(scene.box_[1], 10.0f);
}

// The mesh does not follow edits made to a shared part after it was set. The build notices the
// change, gives up the share and falls back to the mesh's own list, which was never filled.
TEST_F(MeshFixture, ASharedPartThatChangedIsDroppedAtTheNextBuild) {
  auto part = CubePart(10);
  mesh.ImpostaTriangoli(part, true);
  AddTriangle(part->triangles_, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  mesh.BuildVertices(kOpaqueAlpha);
  EXPECT_FALSE(mesh.IsShared());
  EXPECT_TRUE(mesh.GetVertexArray().empty());  // its own list is empty: the mesh disappears
}

TEST_F(MeshFixture, ACopiedPartIsIndependent) {
  auto part = CubePart(10);
  mesh.ImpostaTriangoli(part, false);
  // Emptying the source after the fill must not reach the mesh, which took its own copy because
  // the second argument was false.
  part->triangles_.RemoveAll();
  mesh.BuildVertices(kOpaqueAlpha);
  EXPECT_EQ(mesh.GetVertexArray().size(), 36u);
  EXPECT_FALSE(mesh.IsShared());
}

// Culling is off only when the mesh is two-sided and the alpha is exactly 255. An alpha of 254
// already brings it back, and the counter-clockwise flag then picks the side.
TEST_F(MeshFixture, CullingByAlphaAndFlags) {
  struct Case {
    int twoSided, counterClockwise, alpha;
    Culling3D expected;
  };
  const Case cases[] = {{1, 1, 255, Culling3D::Off},
                        {1, 1, 254, Culling3D::CounterClockwise},
                        {1, 0, 254, Culling3D::Clockwise},
                        {0, 1, 255, Culling3D::CounterClockwise},
                        {0, 0, 255, Culling3D::Clockwise}};
  for (const auto& c : cases) {
    mesh.twoSidedIfOpaque_ = c.twoSided;
    mesh.cullCounterClockwise_ = c.counterClockwise;
    EXPECT_EQ(mesh.SurfaceCulling(c.alpha), c.expected) << c.twoSided << c.counterClockwise << c.alpha;
  }
}

// Mirroring negates y after the placement has been applied. The part's y = 0 is first moved to -10
// and then mirrored to 10; mirroring before the placement would leave it at -10. The world matrix
// comes last, taking x from 1 to 101.
TEST_F(MeshFixture, MirroredDrawsUnderThePlacement) {
  struct Case {
    const char* name;
    int mirroredOnly, alsoMirrored;
    std::vector<float> drawnY;  // where the part's y = 0 lands, one per draw
  };
  const Case cases[] = {{"as it is", 0, 0, {-10}}, {"mirrored only", 1, 0, {10}}, {"both", 0, 1, {-10, 10}}};
  mesh.placement_.Translate(0, -10, 0, 0);
  const Mat4 world = Translation(100, 0, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mesh.onlyMirrored_ = c.mirroredOnly;
    mesh.alsoMirrored_ = c.alsoMirrored;
    const std::vector<Mat4> worlds = mesh.DrawingWorlds(world);
    ASSERT_EQ(worlds.size(), c.drawnY.size());
    for (std::size_t i = 0; i < worlds.size(); ++i) {
      const Vec3 p = TransformCoord({1, 0, 2}, worlds[i]);
      EXPECT_NEAR(p.x, 101, kTol);
      EXPECT_NEAR(p.y, c.drawnY[i], kTol);
      EXPECT_NEAR(p.z, 2, kTol);
    }
  }
}

// The point goes through the placement directly and through its matrix, and both must agree. A
// quarter turn with an uneven offset gives a result that a transposed matrix would not reproduce.
TEST_F(MeshFixture, PlacementBecomesARowVectorMatrix) {
  mesh.placement_.RotateZ(std::numbers::pi / 2, 0);
  mesh.placement_.Translate(5, 6, 7, 0);
  CPunto3D p(1, 2, 3);
  mesh.placement_.TransformPoint(p);
  const Vec3 q = TransformCoord({1, 2, 3}, mesh.PlacementMatrix());
  EXPECT_NEAR(q.x, p.x, kTol);
  EXPECT_NEAR(q.y, p.y, kTol);
  EXPECT_NEAR(q.z, p.z, kTol);
}

// The vertices and lines come from the two build calls and are emptied here, whereas the sharp
// edges come from ImpostaTriangoli and outlast the release.
TEST_F(MeshFixture, ReleasingTheBlocksEmptiesThem) {
  mesh.ImpostaTriangoli(CubePart(10), true);
  mesh.BuildVertices(kOpaqueAlpha);
  mesh.BuildEdgeLines();
  mesh.ReleaseBlocks();
  EXPECT_TRUE(mesh.GetVertexArray().empty());
  EXPECT_TRUE(mesh.GetEdgeLines().empty());
  EXPECT_EQ(mesh.GetEdgeStarts().GetSize(), 12);  // the edges found at the fill stay
}

}  // namespace mesh_test
