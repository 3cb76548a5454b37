// Cuts of closed triangle surfaces by the plane y = c (both sides, closed and open, through
// vertices, missing the part, in place) and the closed prisms over outlines and circles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "../MeshTestSupport.h"
#include "../Wing3DTestSupport.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/ModelTolerances.h"
#include "drawing/values/PointList.h"
#include "editing/construction/ElementConstruction.h"
#include "wing/cutting/TaglioMesh.h"
#include "wing/mesh/MeshCheck.h"
#include "wing/stl/StlFile.h"

using wingtest::P;

namespace {

// The octahedron |x| + |y| + |z| <= 1 (volume 4/3), faces outward.
void AddOctahedron(CArrayOggetti3D& list) {
  const CPunto3D px = P(1, 0, 0), nx = P(-1, 0, 0), py = P(0, 1, 0), ny = P(0, -1, 0), pz = P(0, 0, 1),
                 nz = P(0, 0, -1);
  // Each face lists its corners counter-clockwise as seen from outside, which makes its normal
  // point outward: for px, py, pz the cross product of the two edges is (1, 1, 1). Swapping two
  // corners would turn a face over and the closed outward check would fail.
  const CPunto3D faces[8][3] = {{px, py, pz}, {py, nx, pz}, {nx, ny, pz}, {ny, px, pz},
                                {py, px, nz}, {nx, py, nz}, {ny, nx, nz}, {px, ny, nz}};
  for (const auto& f : faces) meshtest::AddTriangle(list, f[0], f[1], f[2]);
}

// The cube [0, 2]^3 turned about z by 30 degrees: every cut at y = c is slanted across its faces.
void AddTurnedCube(CArrayOggetti3D& list) {
  meshtest::AddCube(list, 2.0);
  const double a = std::acos(-1.0) / 6.0, ca = std::cos(a), sa = std::sin(a);
  // Turns every triangle in the list, not just the new cube, so the list has to be empty on entry.
  for (int i = 0; i < list.GetSize(); ++i) {
    CTriangolo3D& t = *list.GetAt(i);
    for (CPunto3D& p : t.v) p = P(ca * p.x - sa * p.y, sa * p.x + ca * p.y, p.z);
    t.Invalida();
  }
  list.Invalida();
}

struct PlaneCase {
  const char* what;
  int solid;  // 0 cube [0, 2]^3, 1 octahedron, 2 turned cube
  double c;
  double below;  // volume on the side y <= c
  double whole;
};

// Computed at start-up and read by kPlaneCases, so it must stay defined above that table; within
// one source file such values are set in order of definition.
const double kTurnedCubeBelowOne = [] {
  // Area of the turned square (side 2, corner at the origin, 30 degrees) below y = 1, times 2.
  // Corners: (0,0), (1.732,1), (0.732,2.732), (-1,1.732). Below y = 1 lies the triangle (0,0),
  // (1.732,1) and the point on edge (0,0)-(-1,1.732) at y = 1: (-0.577,1).
  const double s3 = std::sqrt(3.0);
  // The side at y = 1 runs from -0.577 to 1.732, a base of 2.309 with height 1: area 1.155, and
  // 2.309 as volume over the thickness of 2.
  return 0.5 * (s3 + 1.0 / s3) * 1.0 * 2.0;
}();

// For the octahedron at 0.5 the part above is a pyramid with its tip at (0, 1, 0), half the size
// of the upper half with volume 2/3, so 2/3 / 8 = 1/12 is cut off and 1.25 remains below. At 0 the
// plane holds four vertices and the edges between them, so no triangle is crossed and the cut has
// to run along existing edges.
const PlaneCase kPlaneCases[] = {
    {"cube through faces", 0, 0.5, 4.0 * 0.5, 8.0},
    {"octahedron through four vertices", 1, 0.0, 2.0 / 3.0, 4.0 / 3.0},
    {"octahedron off centre", 1, 0.5, 4.0 / 3.0 - 1.0 / 12.0, 4.0 / 3.0},  // above: the top pyramid at half size
    {"turned cube through a vertex", 2, 1.0, kTurnedCubeBelowOne, 8.0},
};

class MeshPlaneCutCases : public testing::TestWithParam<PlaneCase> {};

TEST_P(MeshPlaneCutCases, ClosedCutLeavesTwoClosedHalvesThatAddUp) {
  const PlaneCase& c = GetParam();
  CArrayStlParti source;
  CStlParte& part = *source.Aggiungi();
  if (c.solid == 0) meshtest::AddCube(part.triangles_, 2.0);
  if (c.solid == 1) AddOctahedron(part.triangles_);
  if (c.solid == 2) AddTurnedCube(part.triangles_);
  double halves = 0.0;
  for (int side : {CTaglioMesh::kSideBelow, CTaglioMesh::kSideAbove}) {
    SCOPED_TRACE(std::string(c.what) + (side == CTaglioMesh::kSideAbove ? ", above" : ", below"));
    CTaglioMesh cut;
    CArrayStlParti out;
    ASSERT_EQ(cut.TaglioPiano(part, c.c, out, side, true), 1);
    ASSERT_EQ(out.GetSize(), 1);
    const wing::MeshCheckResult r = wing::CheckMesh(*out.GetAt(0));
    EXPECT_TRUE(r.IsClosedOutward()) << r.openEdges << " open, " << r.sameDirectionEdges << " same, " << r.overusedEdges
                                     << " overused, " << r.degenerateFacets << " degenerate";
    // No sliver: every triangle of the result has edges of real length.
    const CArrayOggetti3D& list = out.GetAt(0)->triangles_;
    for (int i = 0; i < list.GetSize(); ++i) EXPECT_FALSE(list.GetAt(i)->HaVerticiCoincidenti());
    if (side == CTaglioMesh::kSideBelow) {
      EXPECT_NEAR(r.signedVolume, c.below, 1e-9);
    }
    halves += r.signedVolume;
  }
  EXPECT_NEAR(halves, c.whole, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Solids, MeshPlaneCutCases, testing::ValuesIn(kPlaneCases));

TEST(MeshPlaneCut, OpenCutLeavesItsBorderInThePlane) {
  CStlParte part;
  meshtest::AddCube(part.triangles_, 2.0);
  CTaglioMesh cut;
  CArrayStlParti out;
  // With the last argument false the section is not capped: the triangles along y = 0.5 keep a
  // border edge with no neighbour, so openEdges must be above 0 while the other two counts stay 0.
  ASSERT_EQ(cut.TaglioPiano(part, 0.5, out, CTaglioMesh::kSideAbove, false), 1);
  ASSERT_EQ(out.GetSize(), 1);
  const wing::MeshCheckResult r = wing::CheckMesh(*out.GetAt(0));
  EXPECT_EQ(r.sameDirectionEdges, 0);
  EXPECT_EQ(r.overusedEdges, 0);
  EXPECT_GT(r.openEdges, 0);
  const CBox3D& box = out.GetAt(0)->GetBox();
  EXPECT_DOUBLE_EQ(box.ymin, 0.5);
  EXPECT_DOUBLE_EQ(box.ymax, 2.0);
}

TEST(MeshPlaneCut, PlaneMissingThePartKeepsOrDropsItWhole) {
  struct Case {
    double c;
    int side;
    bool kept;
  };
  const Case cases[] = {{-1.0, CTaglioMesh::kSideAbove, true},
                        {-1.0, CTaglioMesh::kSideBelow, false},
                        {3.0, CTaglioMesh::kSideBelow, true},
                        {3.0, CTaglioMesh::kSideAbove, false}};
  CStlParte part;
  part.name_ = "block";
  meshtest::AddCube(part.triangles_, 2.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c + c.side);
    CTaglioMesh cut;
    CArrayStlParti out;
    meshtest::AddCube(out.Aggiungi()->triangles_, 1.0, P(9, 9, 9));
    // Keeping nothing is still a success with return 1, unlike the empty part that the next test
    // expects to be refused with 0.
    ASSERT_EQ(cut.TaglioPiano(part, c.c, out, c.side, true), 1);
    ASSERT_EQ(out.GetSize(), c.kept ? 1 : 0);
    if (c.kept) {
      EXPECT_EQ(out.GetAt(0)->triangles_.GetSize(), 12);
      EXPECT_EQ(out.GetAt(0)->name_, "block");
    }
  }
}

TEST(MeshPlaneCut, CutsAPartOfItsOwnOutputInPlaceAndRefusesAnEmptyPart) {
  CArrayStlParti out;
  meshtest::AddCube(out.Aggiungi()->triangles_, 2.0);
  CTaglioMesh cut;
  // The source is a reference into out, which the cut refills, so it has to be read before out is
  // emptied. What remains is 2 x 1.5 x 2 = 6.
  ASSERT_EQ(cut.TaglioPiano(*out.GetAt(0), 1.5, out, CTaglioMesh::kSideBelow, true), 1);
  ASSERT_EQ(out.GetSize(), 1);
  EXPECT_NEAR(wing::CheckMesh(*out.GetAt(0)).signedVolume, 6.0, 1e-9);

  CStlParte empty;
  EXPECT_EQ(cut.TaglioPiano(empty, 0.0, out, CTaglioMesh::kSideBelow, true), 0);
}

TEST(MeshPlaneCut, TwoSolidsCutTogetherGiveOneClosedPartEach) {
  CStlParte part;
  meshtest::AddCube(part.triangles_, 1.0);
  meshtest::AddCube(part.triangles_, 1.0, P(3, 0, 0));
  CTaglioMesh cut;
  CArrayStlParti out;
  // The plane crosses both cubes, so the section has two separate loops and each needs its own
  // cap. The halves share no edge and come out as two parts, each 1 x 0.75 x 1.
  ASSERT_EQ(cut.TaglioPiano(part, 0.25, out, CTaglioMesh::kSideAbove, true), 1);
  ASSERT_EQ(out.GetSize(), 2);
  for (int i = 0; i < 2; ++i) {
    const wing::MeshCheckResult r = wing::CheckMesh(*out.GetAt(i));
    EXPECT_TRUE(r.IsClosedOutward());
    EXPECT_NEAR(r.signedVolume, 0.75, 1e-9);
  }
}

TEST(MeshPlaneCut, SpanwiseSolidWithANonConvexSectionIsCutIntoTwoClosedSolids) {
  // A stepped section (area 6) extruded 10 along z, then turned so that z runs along y (a wing
  // lying along its span): every cut at y = c crosses it in that non-convex section.
  CCadElement outline(0);
  StartPolyline(outline, 0, 0);
  // The last pair returns to the starting point, which closes the outline. The rows are 3, 2 and 1
  // wide and 1 high, which gives the area of 6 used below.
  for (const auto& [x, y] :
       {std::pair{3.0, 0.0}, {3.0, 1.0}, {2.0, 1.0}, {2.0, 2.0}, {1.0, 2.0}, {1.0, 3.0}, {0.0, 3.0}, {0.0, 0.0}})
    outline.AddVertexXY(x, y);
  CArrayStlParti solid;
  ASSERT_EQ(CreaPrismaDaProfilo(solid, outline, 0.0, 10.0, 0.01), 1);
  CArrayOggetti3D& list = solid.GetAt(0)->triangles_;
  for (int i = 0; i < list.GetSize(); ++i) {
    CTriangolo3D& t = *list.GetAt(i);
    for (CPunto3D& p : t.v) std::swap(p.y, p.z);
    std::swap(t.v[1], t.v[2]);  // the swap of two axes turns the triangles inside out
    t.Invalida();
  }
  solid.GetAt(0)->Reset();
  // Guards the setup: 6 x 10 = 60 with a positive sign shows that the corner swap restored the
  // outward faces, without which the volumes below would have the wrong sign.
  ASSERT_NEAR(wing::CheckMesh(*solid.GetAt(0)).signedVolume, 60.0, 1e-9);
  double total = 0.0;
  for (int side : {CTaglioMesh::kSideBelow, CTaglioMesh::kSideAbove}) {
    CTaglioMesh cut;
    CArrayStlParti out;
    // The solid runs from y = 0 to 10, so the cut leaves lengths of 3.7 and 6.3, or 22.2 and 37.8
    // in volume. One part on each side is expected, as the stepped section is a single loop though
    // not convex.
    ASSERT_EQ(cut.TaglioPiano(*solid.GetAt(0), 3.7, out, side, true), 1);
    ASSERT_EQ(out.GetSize(), 1);
    const wing::MeshCheckResult r = wing::CheckMesh(*out.GetAt(0));
    EXPECT_TRUE(r.IsClosedOutward()) << r.openEdges << " open, " << r.sameDirectionEdges << " same";
    EXPECT_NEAR(r.signedVolume, side == CTaglioMesh::kSideBelow ? 6.0 * 3.7 : 6.0 * 6.3, 1e-9);
    total += r.signedVolume;
  }
  EXPECT_NEAR(total, 60.0, 1e-9);
}

// ---- Prisms

void Polyline(CCadElement& e, std::initializer_list<std::pair<double, double>> points) {
  // Needs at least one point, as the first is read without a check. It does not close the outline
  // by itself; callers that want it closed repeat the first point.
  auto it = points.begin();
  StartPolyline(e, it->first, it->second);
  for (++it; it != points.end(); ++it) e.AddVertexXY(it->first, it->second);
}

int CountWallTriangles(const CArrayOggetti3D& list) {
  int walls = 0;
  for (int i = 0; i < list.GetSize(); ++i)
    if (std::fabs(list.GetAt(i)->GetNormale().z) < 1e-9) ++walls;
  return walls;
}

TEST(MeshPrism, OutlineOfTenPointsInEitherTurnGivesAClosedOutwardPrism) {
  // A stepped outline of 9 corners plus its closing point: rows of 3, 2 and 1 unit, and a low
  // gable of 0.1 on the top row.
  const std::initializer_list<std::pair<double, double>> ccw = {{0, 0}, {3, 0}, {3, 1},     {2, 1}, {2, 2},
                                                                {1, 2}, {1, 3}, {0.5, 3.2}, {0, 3}, {0, 0}};
  const double area = 3.0 + 2.0 + 1.0 + 0.5 * 1.0 * 0.2;
  const std::initializer_list<std::pair<double, double>> cw = {{0, 0}, {0, 3}, {0.5, 3.2}, {1, 3}, {1, 2},
                                                               {2, 2}, {2, 1}, {3, 1},     {3, 0}, {0, 0}};
  for (const auto& points : {ccw, cw}) {
    CCadElement outline(0);
    Polyline(outline, points);
    CArrayStlParti out;
    // The two heights are given with the larger first; the prism must still run from 1 to 5 and
    // face outward, so the volume is 6.1 x 4 = 24.4.
    ASSERT_EQ(CreaPrismaDaProfilo(out, outline, 5.0, 1.0, 0.01), 1);
    ASSERT_EQ(out.GetSize(), 1);
    const wing::MeshCheckResult r = wing::CheckMesh(*out.GetAt(0));
    EXPECT_TRUE(r.IsClosedOutward());
    EXPECT_NEAR(r.signedVolume, area * 4.0, 1e-9);
    // Nine outline edges with two triangles each; the repeated closing point must not add a tenth
    // wall.
    EXPECT_EQ(CountWallTriangles(out.GetAt(0)->triangles_), 18);
    EXPECT_DOUBLE_EQ(out.GetAt(0)->GetBox().zmin, 1.0);
  }
}

TEST(MeshPrism, RegionWithAHoleDrilledByACylinder) {
  CCadElement square(0);
  Polyline(square, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  CCadElement region(0);
  ASSERT_EQ(region.SetRegion(square, true, false, 0), 1);
  CArrayStlParti block;
  ASSERT_EQ(CreaPrismaDaProfilo(block, region, 0.0, 5.0, 0.1), 1);
  const ModelToleranceScope keep;
  SetModelTolerance(0.02);
  CArrayStlParti drill;
  // The drill reaches from -1 to 6, past the block's 0 to 5 on both ends, so it passes right
  // through and its caps share no plane with the block's.
  ASSERT_EQ(CreaPrismaCerchio(drill, 5.0, 5.0, 2.0, -1.0, 6.0, 0.1), 1);
  EXPECT_EQ(GetModelTolerance(), 0.02);  // the circle's own chord tolerance is not left behind
  const wing::MeshCheckResult cylinder = wing::CheckMesh(*drill.GetAt(0));
  ASSERT_TRUE(cylinder.IsClosedOutward());
  // The cylinder has flat sides, so its disc is measured from the mesh, as volume over the height
  // of 7, and not taken as 4 pi. The chords leave it a little off 12.566, and the final check at
  // 1e-6 needs the area actually drilled.
  const double discArea = cylinder.signedVolume / 7.0;
  EXPECT_NEAR(discArea, std::acos(-1.0) * 4.0, 0.5);

  CTaglioMesh cut;
  cut.showErrors_ = false;
  CArrayStlParti out;
  ASSERT_EQ(cut.Differenza(*block.GetAt(0), *drill.GetAt(0), out, true), 1) << cut.GetError();
  ASSERT_EQ(out.GetSize(), 1);
  const wing::MeshCheckResult r = wing::CheckMesh(*out.GetAt(0));
  EXPECT_TRUE(r.IsClosedOutward()) << r.openEdges << " open, " << r.sameDirectionEdges << " same";
  EXPECT_NEAR(r.signedVolume, 500.0 - discArea * 5.0, 1e-6);
}

TEST(MeshPrism, FineCylindersCrossingEachOtherLeaveNoSeamOpen) {
  // Thousands of crossing points, each on an edge two triangles share and computed from both:
  // copies a last digit apart must still close the seam.
  CArrayStlParti a, b;
  ASSERT_EQ(CreaPrismaCerchio(a, 0.0, 0.0, 50.0, 0.0, 20.0, 0.002), 1);
  ASSERT_EQ(CreaPrismaCerchio(b, 30.0, 10.0, 40.0, -5.0, 10.0, 0.002), 1);
  CTaglioMesh cut;
  cut.showErrors_ = false;
  CArrayStlParti difference, common;
  ASSERT_EQ(cut.Differenza(*a.GetAt(0), *b.GetAt(0), difference, true), 1) << cut.GetError();
  ASSERT_EQ(cut.Intersezione(*a.GetAt(0), *b.GetAt(0), common, true), 1) << cut.GetError();
  const double whole = wing::CheckMesh(*a.GetAt(0)).signedVolume;
  // The tolerance grows with the volume, about 157000 here; a fixed 1e-9 would leave almost no
  // room for rounding in sums over so many triangles.
  EXPECT_NEAR(wing::CheckMesh(*difference.GetAt(0)).signedVolume + wing::CheckMesh(*common.GetAt(0)).signedVolume,
              whole, whole * 1e-12);
}

TEST(MeshPrism, RefusalsAddNoPart) {
  const ModelToleranceScope keep;
  SetModelTolerance(0.02);
  CArrayStlParti out;
  // The radius of 0.01 is smaller than the model tolerance of 0.02 set above.
  EXPECT_EQ(CreaPrismaCerchio(out, 0.0, 0.0, 0.01, 0.0, 1.0, 0.1), 0);
  CCadElement line(0);
  // Neither a single straight line nor a polyline of two points encloses an area that a prism
  // could stand on.
  line.SetLineCurve(VessaPoint{0, 0}, VessaPoint{5, 0});
  EXPECT_EQ(CreaPrismaDaProfilo(out, line, 0.0, 1.0, 0.1), 0);
  CCadElement twoPoints(0);
  Polyline(twoPoints, {{0, 0}, {5, 0}});
  EXPECT_EQ(CreaPrismaDaProfilo(out, twoPoints, 0.0, 1.0, 0.1), 0);
  // The three refusals share this one output, so a part added by any of them would show here.
  EXPECT_EQ(out.GetSize(), 0);
}

}  // namespace
