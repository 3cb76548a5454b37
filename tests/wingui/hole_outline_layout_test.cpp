// The outline layout of the automatic reference holes: points spread evenly round the mold
// outline offset inward, or round the cutting outline offset outward, and nothing when the mold
// is too narrow for the distance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "wingui/HoleOutlineLayout.h"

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
double OutsideDistance(const PuntoMM& p, double x0, double y0, double x1, double y1) {
  const double dx = std::max({x0 - p.x, 0.0, p.x - x1});
  const double dy = std::max({y0 - p.y, 0.0, p.y - y1});
  return std::hypot(dx, dy);
}

TEST(HoleLayoutOutline, SevenHolesEvenlyRoundTheInwardOffset) {
  CCadElement cutting(0), mold(0);
  Rectangle(cutting, mold, 20, -30, 220, 70);
  ASSERT_EQ(mold.GetType(), kTypeRegion);
  std::vector<PuntoMM> points;
  ASSERT_TRUE(OutlineHolePoints(mold, cutting, kHoleDistanceOuterEdge, 10.0, 7, points));
  ASSERT_EQ(points.size(), 7u);
  // Each point on the rectangle 30..210 x -20..60, placed by its length along that border.
  std::vector<double> along;
  for (const PuntoMM& p : points) {
    const bool onSide = (std::fabs(p.x - 30) < 1e-6 || std::fabs(p.x - 210) < 1e-6) && p.y > -20 - 1e-6 && p.y < 60 + 1e-6;
    const bool onEnd = (std::fabs(p.y + 20) < 1e-6 || std::fabs(p.y - 60) < 1e-6) && p.x > 30 - 1e-6 && p.x < 210 + 1e-6;
    ASSERT_TRUE(onSide || onEnd) << p.x << " " << p.y;
    double s = 0.0;
    if (std::fabs(p.y + 20) < 1e-6) s = p.x - 30;
    else if (std::fabs(p.x - 210) < 1e-6) s = 180 + p.y + 20;
    else if (std::fabs(p.y - 60) < 1e-6) s = 260 + 210 - p.x;
    else s = 440 + 60 - p.y;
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
  std::vector<PuntoMM> points;
  ASSERT_TRUE(OutlineHolePoints(mold, cutting, kHoleDistanceInnerEdge, 10.0, 5, points));
  ASSERT_EQ(points.size(), 5u);
  for (const PuntoMM& p : points) EXPECT_NEAR(OutsideDistance(p, 20, -30, 220, 70), 10.0, 1e-3) << p.x << " " << p.y;
}

TEST(HoleLayoutOutline, MoldNarrowerThanTwiceTheDistanceGivesNothing) {
  CCadElement cutting(0), mold(0);
  Rectangle(cutting, mold, 0, 0, 200, 100);
  std::vector<PuntoMM> points{{1, 1}};
  EXPECT_FALSE(OutlineHolePoints(mold, cutting, kHoleDistanceOuterEdge, 60.0, 7, points));
  EXPECT_TRUE(points.empty());
}

}  // namespace
