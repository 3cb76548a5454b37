// The machining conversion's fitting and simplifying hooks as the editing library fills them: the
// drawing model's polyline passes and its region preparation reach FitArcs and SimplifyPolyline.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "PolylineTestSupport.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/payloads/MachiningPasses.h"
#include "editing/EditingServices.h"
#include "editing/polylines/PathSegments.h"

namespace {

// Both tests install the editing hooks, feed polygons sampled from circles through a drawing pass
// or straight into a hook, and count the arcs in the path that results. The hooks are state shared
// beyond a single drawing, so TearDown sets an empty set before the base class tears down, and
// each test has to install them again first.
class MachiningConversionHooksTest : public EditingTest {
 protected:
  void TearDown() override {
    SetMachiningConversionHooks({});
    EditingTest::TearDown();
  }
};

// The loop includes k == count, so the last point falls on the first again, up to rounding, and
// the path closes with count segments. With radius 20 and 180 steps, a chord strays from the
// circle by 20 * (1 - cos 1°), about 0.003, well within the 0.02 passed to the passes.
std::vector<TestVertex> CirclePoints(double radius, int count) {
  std::vector<TestVertex> points;
  for (int k = 0; k <= count; ++k) {
    const double angle = 2.0 * std::numbers::pi * k / count;
    points.push_back({radius * std::cos(angle), radius * std::sin(angle)});
  }
  return points;
}

int ArcCount(const VessaCurve* path) {
  std::vector<editing::PathPiece> pieces;
  editing::ReadPathPieces(path, pieces);
  int arcs = 0;
  for (const editing::PathPiece& p : pieces) arcs += editing::IsStraightPiece(p) ? 0 : 1;
  return arcs;
}

void Adopt(CCadElement& target, std::unique_ptr<CCadElement> source) { target.Copy(*source); }

TEST_F(MachiningConversionHooksTest, PolylinePassesFitAndSimplify) {
  editing::InstallEditingServices();

  CVessaCurves drawing;
  CCadElement* circle = drawing.NewElement();
  Adopt(*circle, MakePolyline(CirclePoints(20, 180)));
  CCadElement* run = drawing.NewElement();
  // The 0.001 wobble is below the 0.02 tolerance but the corner is not, leaving (0, 0), (3, 0.001)
  // and (3, 5).
  Adopt(*run, MakePolyline({{0, 0}, {1, 0.001}, {2, 0}, {3, 0.001}, {3, 5}}));

  drawing.ProcessPolylines(0.02);
  EXPECT_EQ(ArcCount(circle->GetCurve()), 2) << "a whole circle fits as two arcs";
  drawing.SimplifyPolylines(0.02);
  // Four segments: too few to fit arcs to, enough to simplify.
  EXPECT_EQ(VerticesOf(run->GetCurve()).size(), 3u) << "the nearly straight run is one segment";
}

TEST_F(MachiningConversionHooksTest, RegionContoursAreFitted) {
  editing::InstallEditingServices();
  ASSERT_NE(GetMachiningConversionHooks().fitRegionArcs, nullptr);
  auto boundary = MakePolyline(CirclePoints(50, 360));
  auto hole = MakePolyline(CirclePoints(10, 120));
  CCadElement region(1);
  ASSERT_EQ(region.SetRegion(*boundary, true, false, 0), 1);
  ASSERT_EQ(region.AddHole(*hole, true, false, 0), 1);
  GetMachiningConversionHooks().fitRegionArcs(region, 0.02);
  EXPECT_EQ(region.GetType(), kTypeRegion);
  EXPECT_EQ(ArcCount(region.GetCurve()), 2);
  ASSERT_EQ(region.GetHoleCount(), 1);
  EXPECT_EQ(ArcCount(region.GetHole(0)->GetCurve()), 2);
}

}  // namespace
