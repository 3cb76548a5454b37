// The automatic reference holes of a box mold: which counts take the rectangular layout, and the
// points of that layout for each pattern, on rectangles wider and taller than high.
#include <gtest/gtest.h>

#include <vector>

#include "wing/mold/HoleLayouts.h"

namespace {

TEST(HoleLayoutChoice, RectangularOnlyForBoxOuterEdgeAndItsCounts) {
  struct Case {
    bool box;
    int reference;
    bool keepBorder;
    int count;
    bool want;
  } cases[] = {
      {true, 0, false, 4, true},  {true, 0, false, 6, true},   {true, 0, false, 8, true},
      {true, 0, false, 10, true}, {true, 0, false, 12, true},  {true, 0, false, 16, true},
      {true, 0, false, 0, true},  {true, 0, false, 7, false},  {true, 0, false, 14, false},
      {true, 0, false, 5, false}, {true, 0, false, -4, false}, {false, 0, false, 8, false},  // shaped mold
      {true, 1, false, 8, false},                                                            // from the inner edge
      {true, 0, true, 8, false},  // trailing-edge border kept
  };
  for (const Case& c : cases)
    EXPECT_EQ(wing::UsesRectangularLayout(c.box, c.reference, c.keepBorder, c.count), c.want)
        << c.box << " " << c.reference << " " << c.keepBorder << " " << c.count;
}

TEST(HoleLayoutPoints, PatternsByCountAndProportion) {
  // Points relative to the rectangle's lowest corner; the rectangle is moved off the origin so a
  // point measured from 0 instead of xmin or ymin shows.
  constexpr double kX0 = 20.0, kY0 = -30.0, kD = 10.0;
  constexpr double kThird = 80.0 / 3.0;
  struct Case {
    int count;
    double w, h;
    std::vector<wing::PointMM> want;
  } cases[] = {
      {4, 200, 100, {{10, 10}, {190, 10}, {190, 90}, {10, 90}}},
      {4, 100, 400, {{10, 10}, {90, 10}, {90, 390}, {10, 390}}},
      {0, 200, 100, {{10, 10}, {190, 10}, {190, 90}, {10, 90}}},
      {6, 100, 200, {{10, 10}, {90, 10}, {90, 190}, {10, 190}, {10, 100}, {90, 100}}},
      {6, 100, 100, {{10, 10}, {90, 10}, {90, 90}, {10, 90}, {10, 50}, {90, 50}}},
      {6, 200, 100, {{10, 10}, {190, 10}, {190, 90}, {10, 90}, {100, 10}, {100, 90}}},
      {8, 200, 100, {{10, 10}, {190, 10}, {190, 90}, {10, 90}, {100, 10}, {100, 90}, {10, 50}, {190, 50}}},
      {10,
       200,
       100,
       {{10, 10}, {190, 10}, {190, 90}, {10, 90}, {70, 10}, {70, 90}, {130, 10}, {130, 90}, {10, 50}, {190, 50}}},
      {10,
       100,
       200,
       {{10, 10}, {90, 10}, {90, 190}, {10, 190}, {10, 70}, {90, 70}, {10, 130}, {90, 130}, {50, 10}, {50, 190}}},
      // 12: four pairs; spacing (200 + 100 - 40) / 7 puts round(100 / 37.1) = 3 rows of gaps on
      // the short sides (two pairs there) and two pairs on the long ones.
      {12,
       200,
       100,
       {{10, 10},
        {190, 10},
        {190, 90},
        {10, 90},
        {70, 10},
        {70, 90},
        {130, 10},
        {130, 90},
        {10, 10 + kThird},
        {190, 10 + kThird},
        {10, 10 + 2 * kThird},
        {190, 10 + 2 * kThird}}},
      // Spacing 280 / 7 = 40 fits the height 2.5 times: halves round up, to three rows.
      {12,
       220,
       100,
       {{10, 10},
        {210, 10},
        {210, 90},
        {10, 90},
        {10 + 200.0 / 3, 10},
        {10 + 200.0 / 3, 90},
        {10 + 400.0 / 3, 10},
        {10 + 400.0 / 3, 90},
        {10, 10 + kThird},
        {210, 10 + kThird},
        {10, 10 + 2 * kThird},
        {210, 10 + 2 * kThird}}},
      // A flat strip: 24 / 54.9 rounds to 0 rows, raised to 1, so every pair is on the long sides.
      {12,
       400,
       24,
       {{10, 10},
        {390, 10},
        {390, 14},
        {10, 14},
        {86, 10},
        {86, 14},
        {162, 10},
        {162, 14},
        {238, 10},
        {238, 14},
        {314, 10},
        {314, 14}}},
  };
  for (const Case& c : cases) {
    const wing::HoleRectangle r{kX0, kX0 + c.w, kY0, kY0 + c.h};
    const std::vector<wing::PointMM> got = wing::RectangularHolePoints(r, kD, c.count);
    ASSERT_EQ(got.size(), c.want.size()) << c.count << " on " << c.w << " x " << c.h;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x, kX0 + c.want[i].x, 1e-9) << c.count << " on " << c.w << " x " << c.h << " point " << i;
      EXPECT_NEAR(got[i].y, kY0 + c.want[i].y, 1e-9) << c.count << " on " << c.w << " x " << c.h << " point " << i;
    }
  }
}

}  // namespace
