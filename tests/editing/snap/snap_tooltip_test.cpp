// The cursor readouts: the tooltip text for each kind of snap in force, its place near the
// window's right edge, and the reference lines of the segment being drawn.
#include <gtest/gtest.h>

#include <cmath>

#include "editing/snap/SnapModes.h"
#include "editing/snap/SnapTooltip.h"

namespace snap_tooltip_test {

using editing::SnapTooltipInput;

SnapTooltipInput From(VessaPoint last, VessaPoint cursor) {
  SnapTooltipInput in;
  in.lastPoint = last;
  in.cursor = cursor;
  return in;
}

TEST(SnapTooltip, TextNamesTheSnapInForceWithDistanceAndAngle) {
  struct Case {
    const char* name;
    SnapTooltipInput input;
    const char* text;
  };
  SnapTooltipInput endUp = From({0, 0}, {0, 25});
  endUp.objectSnapMode = kSnapEndPoint;
  SnapTooltipInput radialOrtho = From({0, 0}, {10, 0});
  radialOrtho.radial = true;
  radialOrtho.ortho = true;
  SnapTooltipInput hint = From({0, 0}, {3, 4});
  hint.smartPolar = true;
  hint.hintText = "45°";
  SnapTooltipInput deferred = From({0, 0}, {1, 0});
  deferred.deferredTangent = true;
  deferred.objectSnapMode = kSnapMidPoint;
  SnapTooltipInput camRadial = radialOrtho;
  camRadial.cadView = false;
  SnapTooltipInput camParallel = From({0, 0}, {1, 1});
  camParallel.cadView = false;
  camParallel.parallel = true;
  const Case cases[] = {
      {"end point straight up", endUp, "End point Snap : 25.0000 < 90.00°"},
      {"radial with ortho", radialOrtho, "Radial Snap / Ortho Snap : 10.0000 < 0.00°"},
      {"nothing in force", From({0, 0}, {5, -5 + 0}), "7.0711 < -45.00°"},
      {"straight below", From({0, 5}, {0, 0}), "5.0000 < -90.00°"},
      {"smart polar hint", hint, "Smart Polar Snap (45°) : 5.0000 < 53.13°"},
      {"deferred then mode", deferred, "Deferred Tangent Snap - Mid point Snap : 1.0000 < 0.00°"},
      {"CAM knows no radial snap", camRadial, "Ortho Snap : 10.0000 < 0.00°"},
      {"CAM knows no parallel snap", camParallel, "1.4142 < 45.00°"},
  };
  for (const Case& k : cases) EXPECT_EQ(editing::SnapTooltipText(k.input), k.text) << k.name;
}

TEST(SnapTooltip, JumpsLeftOfTheCursorNearTheRightEdge) {
  // 10 characters are 70 pixels: with the gap, 80 pixels must fit before the edge.
  EXPECT_EQ(editing::SnapTooltipX(100, 500, 580, 10), 110);
  EXPECT_EQ(editing::SnapTooltipX(100, 500, 579, 10), 30);
}

TEST(SnapTooltip, ReferenceLinesOfASegment) {
  // Visible width 200: offset 10, nothing for segments of 1 or less.
  EXPECT_FALSE(editing::BuildReferenceLines({0, 0}, {0.5, 0.5}, 200).shown);

  const editing::ReferenceLines right = editing::BuildReferenceLines({0, 0}, {50, 0}, 200);
  ASSERT_TRUE(right.shown);
  EXPECT_TRUE(right.arcs.empty());
  ASSERT_EQ(right.lines.size(), 3u);  // no horizontal line: extension lines and dimension line
  EXPECT_EQ(right.angleText, "0.00°");
  EXPECT_NEAR(right.angleAnchor.y, 10.0 / 3, 1e-9);  // above H
  EXPECT_EQ(right.lengthText, "50.0000");
  // An angle of zero puts the dimension line below (the offset negated).
  EXPECT_NEAR(right.lines[2].from.y, -10.0, 1e-9);

  const editing::ReferenceLines up = editing::BuildReferenceLines({0, 0}, {0, 30}, 200);
  ASSERT_EQ(up.lines.size(), 4u);
  ASSERT_EQ(up.arcs.size(), 1u);
  EXPECT_NEAR(up.arcs[0].startAngle, 0.0, 1e-12);
  EXPECT_NEAR(up.arcs[0].endAngle, std::acos(-1.0) / 2, 1e-12);
  EXPECT_NEAR(up.lines[3].from.x, -10.0, 1e-9);  // the dimension line to the left
  EXPECT_EQ(up.angleText, "90.00°");
  EXPECT_NEAR(up.angleAnchor.x, 30 * std::cos(std::acos(-1.0) / 4), 1e-9);
  EXPECT_EQ(up.angleShiftPixels, -15);

  const editing::ReferenceLines down = editing::BuildReferenceLines({0, 0}, {0, -5}, 200);
  ASSERT_EQ(down.arcs.size(), 1u);
  EXPECT_LT(down.arcs[0].startAngle, down.arcs[0].endAngle);
  EXPECT_EQ(down.angleShiftPixels, 5);
}

}  // namespace snap_tooltip_test
