// The outline layout of the automatic reference holes: points spread evenly round the mold
// outline offset inward, or round the cutting outline offset outward, and nothing when the mold
// is too narrow for the distance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "wing/mold/HoleOutlineLayout.h"

namespace {

// A closed rectangle polyline, and the same as a region.
void Rectangle(CCadElement& polyline, CCadElement& region, double x0, double y0, double x1, double y1) {
  for (VessaPoint p : {VessaPoint{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}}) polyline.AddVertexXY(p.x, p.y);
  polyline.SetCurve(polyline.DetachCurve(), kTypePolyline);
  CCadElement boundary(0);
  boundary.Copy(polyline);
  region.SetRegion(boundary, false, false, 0);
}

// Distance from p to the rectangle's border (0 on it), for points outside or on it.
double OutsideDistance(const wing::PointMM& p, double x0, double y0, double x1, double y1) {
  const double dx = std::max({x0 - p.x, 0.0, p.x - x1});
  const double dy = std::max({y0 - p.y, 0.0, p.y - y1});
  return std::hypot(dx, dy);
}

TEST(HoleLayoutOutline, SevenHolesEvenlyRoundTheInwardOffset) {
  CCadElement cutting(0), mold(0);
  Rectangle(cutting, mold, 20, -30, 220, 70);
  ASSERT_EQ(mold.GetType(), kTypeRegion);
  std::vector<wing::PointMM> points;
  ASSERT_TRUE(wing::OutlineHolePoints(mold, cutting, wing::kHoleDistanceOuterEdge, 10.0, 7, points));
  ASSERT_EQ(points.size(), 7u);
  // Each point on the rectangle 30..210 x -20..60, placed by its length along that border.
  std::vector<double> along;
  for (const wing::PointMM& p : points) {
    const bool onSide =
        (std::fabs(p.x - 30) < 1e-6 || std::fabs(p.x - 210) < 1e-6) && p.y > -20 - 1e-6 && p.y < 60 + 1e-6;
    const bool onEnd =
        (std::fabs(p.y + 20) < 1e-6 || std::fabs(p.y - 60) < 1e-6) && p.x > 30 - 1e-6 && p.x < 210 + 1e-6;
    ASSERT_TRUE(onSide || onEnd) << p.x << " " << p.y;
    double s = 0.0;
    if (std::fabs(p.y + 20) < 1e-6)
      s = p.x - 30;
    else if (std::fabs(p.x - 210) < 1e-6)
      s = 180 + p.y + 20;
    else if (std::fabs(p.y - 60) < 1e-6)
      s = 260 + 210 - p.x;
    else
      s = 440 + 60 - p.y;
    along.push_back(s);
  }
  std::sort(along.begin(), along.end());
  constexpr double kPerimeter = 2 * (180 + 80);
  for (std::size_t i = 0; i < along.size(); ++i) {
    const double next = i + 1 < along.size() ? along[i + 1] : along[0] + kPerimeter;
    EXPECT_NEAR(next - along[i], kPerimeter / 7, 1e-6) << i;
  }
}

TEST(HoleLayoutOutline, InnerEdgeOffsetsTheCuttingOutlineOutward) {
  CCadElement cutting(0), mold(0);
  Rectangle(cutting, mold, 20, -30, 220, 70);
  std::vector<wing::PointMM> points;
  ASSERT_TRUE(wing::OutlineHolePoints(mold, cutting, wing::kHoleDistanceInnerEdge, 10.0, 5, points));
  ASSERT_EQ(points.size(), 5u);
  for (const wing::PointMM& p : points)
    EXPECT_NEAR(OutsideDistance(p, 20, -30, 220, 70), 10.0, 1e-3) << p.x << " " << p.y;
}

TEST(HoleLayoutOutline, MoldNarrowerThanTwiceTheDistanceGivesNothing) {
  CCadElement cutting(0), mold(0);
  Rectangle(cutting, mold, 0, 0, 200, 100);
  std::vector<wing::PointMM> points{{1, 1}};
  EXPECT_FALSE(wing::OutlineHolePoints(mold, cutting, wing::kHoleDistanceOuterEdge, 60.0, 7, points));
  EXPECT_TRUE(points.empty());
}

// The mold of the trailing edge kept at zero: a 200 x 100 box whose flange region leaves out the
// 15 mm strip along the trailing edge (y below 15). Offset inward by 10 the path is the rectangle
// 10..190 x 10..90, which crosses the strip's border at (10, 15) and (190, 15).
struct KeptEdgeMold {
  CCadElement cutting{0}, mold{0}, flangeBoundary{0}, flange{0};
  KeptEdgeMold(double flangeX0, double flangeX1) {
    Rectangle(cutting, mold, 0, 0, 200, 100);
    Rectangle(flangeBoundary, flange, flangeX0, 15, flangeX1, 100);
  }
};

// Length along the U 10,25 -> 10,90 -> 190,90 -> 190,25; -1 when the point is not on it.
double AlongU(const wing::PointMM& p) {
  constexpr double kTol = 1e-6;
  if (std::fabs(p.x - 10) < kTol && p.y > 25 - kTol && p.y < 90 + kTol) return p.y - 25;
  if (std::fabs(p.y - 90) < kTol && p.x > 10 - kTol && p.x < 190 + kTol) return 65 + p.x - 10;
  if (std::fabs(p.x - 190) < kTol && p.y > 25 - kTol && p.y < 90 + kTol) return 245 + 90 - p.y;
  return -1.0;
}

TEST(HoleLayoutOutline, KeptTrailingEdgeFollowsTheFlangeAndClearsTheEndsByTwoDiameters) {
  KeptEdgeMold m(0, 200);
  ASSERT_EQ(m.flange.GetType(), kTypeRegion);
  constexpr double kDiameter = 5.0;
  std::vector<wing::PointMM> points;
  ASSERT_TRUE(wing::OutlineHolePoints(m.mold, m.cutting, wing::kHoleDistanceOuterEdge, 10.0, 5, points,
                                      wing::KeptTrailingEdge{true, &m.flange, kDiameter}));
  ASSERT_EQ(points.size(), 5u);
  // The U from 15 up, less 2 x 5 mm at each end: 65 + 180 + 65 = 310 mm, both ends holed.
  std::vector<double> along;
  for (const wing::PointMM& p : points) {
    along.push_back(AlongU(p));
    ASSERT_GE(along.back(), 0.0) << p.x << " " << p.y;
  }
  std::sort(along.begin(), along.end());
  for (std::size_t i = 0; i < along.size(); ++i) EXPECT_NEAR(along[i], 310.0 / 4 * static_cast<double>(i), 1e-6) << i;
}

TEST(HoleLayoutOutline, KeptTrailingEdgeWithoutPathOverTheFlangeGivesNothing) {
  KeptEdgeMold m(300, 400);  // a flange region away from the mold: no stretch lies over it
  std::vector<wing::PointMM> points{{1, 1}};
  EXPECT_FALSE(wing::OutlineHolePoints(m.mold, m.cutting, wing::kHoleDistanceOuterEdge, 10.0, 5, points,
                                       wing::KeptTrailingEdge{true, &m.flange, 5.0}));
  EXPECT_TRUE(points.empty());
}

TEST(HoleLayoutOutline, TheWholeOutlineWhenTheEdgeIsNotKeptOrTheFlangeIsNoRegion) {
  KeptEdgeMold m(0, 200);
  const wing::KeptTrailingEdge cases[] = {
      {false, &m.flange, 5.0}, {true, &m.flangeBoundary, 5.0}, {true, nullptr, 5.0}};
  for (const wing::KeptTrailingEdge& kept : cases) {
    std::vector<wing::PointMM> points;
    ASSERT_TRUE(OutlineHolePoints(m.mold, m.cutting, wing::kHoleDistanceOuterEdge, 10.0, 8, points, kept));
    ASSERT_EQ(points.size(), 8u);
    // The closed path keeps holes along the trailing-edge side too.
    EXPECT_TRUE(std::any_of(points.begin(), points.end(), [](const wing::PointMM& p) { return p.y < 15; })) << kept.on;
  }
}

}  // namespace
