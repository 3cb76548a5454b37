// The parting height under a reference hole: taken from the face of each mold half whose plan
// holds the point (A's top, B's bottom), never from a face whose box merely covers it; refused
// outside the halves, in the forbidden region, and for a solid of more than one part.
#include <gtest/gtest.h>

#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "wing/geometry3d/Triangolo3D.h"
#include "wing/mold/PartingHeight.h"
#include "wing/stl/StlFile.h"

namespace {

constexpr double kTopOfA = 0.0;
constexpr double kBottomOfB = 1.0;  // apart from A's top, so the mean of the two shows

void Triangle(CStlParte& part, CPunto3D a, CPunto3D b, CPunto3D c) {
  CTriangolo3D* t = part.triangles_.AggiungiNuovo();
  t->v[0] = a;
  t->v[1] = b;
  t->v[2] = c;
  t->Invalida();
}

// A 10 x 10 half from zFar to zNear. The first triangles stored are the far face and a wall, whose
// boxes cover every point of the square: a height taken from the first box hit would be theirs.
void Half(CStlFile& mold, double zFar, double zNear) {
  CStlParte& p = *mold.parts_.Aggiungi();
  Triangle(p, {0, 0, zFar}, {10, 10, zFar}, {10, 0, zFar});
  Triangle(p, {0, 0, zFar}, {0, 10, zFar}, {10, 10, zFar});
  Triangle(p, {0, 0, zFar}, {10, 10, zFar}, {10, 10, zNear});  // a wall along the diagonal
  Triangle(p, {0, 0, zNear}, {10, 0, zNear}, {10, 10, zNear});
  Triangle(p, {0, 0, zNear}, {10, 10, zNear}, {0, 10, zNear});
}

class PartingHeightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Half(moldA_, -20.0, kTopOfA);
    Half(moldB_, 20.0, kBottomOfB);
  }
  CStlFile moldA_, moldB_;
};

TEST_F(PartingHeightTest, EachHalfGivesItsFaceTowardTheOther) {
  struct Case {
    double x, y;
  } cases[] = {{8, 2}, {2, 8}, {5, 5}, {0, 0}, {10, 10}, {0, 10}};
  for (const Case& c : cases) {
    double za = -99.0, zb = -99.0, z = -99.0;
    ASSERT_TRUE(wing::MoldSurfaceZ(moldA_, wing::PartingSide::kTopOfA, c.x, c.y, false, nullptr, za))
        << c.x << " " << c.y;
    ASSERT_TRUE(wing::MoldSurfaceZ(moldB_, wing::PartingSide::kBottomOfB, c.x, c.y, false, nullptr, zb))
        << c.x << " " << c.y;
    ASSERT_TRUE(wing::PartingZ(moldA_, moldB_, c.x, c.y, false, nullptr, z)) << c.x << " " << c.y;
    EXPECT_NEAR(za, kTopOfA, 1e-12) << c.x << " " << c.y;
    EXPECT_NEAR(zb, kBottomOfB, 1e-12) << c.x << " " << c.y;
    EXPECT_NEAR(z, (kTopOfA + kBottomOfB) / 2.0, 1e-12) << c.x << " " << c.y;
  }
}

TEST_F(PartingHeightTest, SlopedFaceIsReadAtThePoint) {
  CStlFile sloped;
  CStlParte& p = *sloped.parts_.Aggiungi();
  Triangle(p, {0, 0, 0}, {10, 0, 10}, {0, 10, 0});  // z = x
  double z = 0.0;
  ASSERT_TRUE(wing::MoldSurfaceZ(sloped, wing::PartingSide::kTopOfA, 3.0, 2.0, false, nullptr, z));
  EXPECT_NEAR(z, 3.0, 1e-12);
}

TEST_F(PartingHeightTest, RefusedPositions) {
  double z = 0.0;
  EXPECT_FALSE(wing::PartingZ(moldA_, moldB_, 12.0, 5.0, false, nullptr, z));  // beside the halves
  EXPECT_FALSE(wing::PartingZ(moldA_, moldB_, 5.0, 10.5, false, nullptr, z));
  EXPECT_FALSE(wing::PartingZ(moldA_, moldB_, -8.0, 2.0, false, nullptr, z));  // left of a half wing
  EXPECT_TRUE(wing::PartingZ(moldA_, moldB_, -8.0, 2.0, true, nullptr, z));    // a full wing's left side
  EXPECT_NEAR(z, 0.5, 1e-12);

  CStlFile empty;
  EXPECT_FALSE(wing::PartingZ(moldA_, empty, 5.0, 5.0, false, nullptr, z));
  Half(moldB_, 30.0, 2.0);  // a second part: the solid is no longer one piece
  EXPECT_FALSE(wing::PartingZ(moldA_, moldB_, 5.0, 5.0, false, nullptr, z));
}

TEST_F(PartingHeightTest, ForbiddenRegionRefusesItsInside) {
  CCadElement boundary(0);
  for (VessaPoint p : {VessaPoint{4, 4}, {9, 4}, {9, 9}, {4, 9}, {4, 4}}) boundary.AddVertexXY(p.x, p.y);
  boundary.SetCurve(boundary.DetachCurve(), kTypePolyline);
  CCadElement region(1);
  region.SetRegion(boundary, false, false, 0);
  ASSERT_EQ(region.GetType(), kTypeRegion);
  double z = 0.0;
  EXPECT_FALSE(wing::PartingZ(moldA_, moldB_, 6.0, 6.0, false, &region, z));
  EXPECT_FALSE(wing::PartingZ(moldA_, moldB_, -6.0, 6.0, true, &region, z));  // mirrored into it
  EXPECT_TRUE(wing::PartingZ(moldA_, moldB_, 2.0, 6.0, false, &region, z));
  // The same outline as a plain polyline forbids nothing.
  EXPECT_TRUE(wing::PartingZ(moldA_, moldB_, 6.0, 6.0, false, &boundary, z));
}

}  // namespace
