// The cross-hair cursor's shape: an upright cross with a diamond by default, a square pick box in
// object-pick mode, the magnified cursor with CTRL and Extended intersection, and when it shows.
#include <gtest/gtest.h>

#include "docwindows/view/CrossHairCursor.h"

namespace cross_hair_test {

using docwindows::CrossHairPoint;

TEST(CrossHair, TheDefaultsGiveAnUprightCrossWithADiamond) {
  docwindows::CrossHairInput in;
  in.x = 100;
  in.y = 50;
  const auto s = docwindows::CrossHairShapeFor(in);
  EXPECT_EQ(s.line1[0], (CrossHairPoint{100, 2050}));
  EXPECT_EQ(s.line1[1], (CrossHairPoint{100, -1950}));
  EXPECT_EQ(s.line2[0], (CrossHairPoint{2100, 50}));
  EXPECT_EQ(s.line2[1], (CrossHairPoint{-1900, 50}));
  EXPECT_EQ(s.box[0], (CrossHairPoint{104, 50}));
  EXPECT_EQ(s.box[1], (CrossHairPoint{100, 54}));
  EXPECT_EQ(s.box[4], s.box[0]);
}

TEST(CrossHair, ObjectPickShowsTheApertureSquareMagnifiedOnlyWithCtrlAndExtendedIntersection) {
  docwindows::CrossHairInput in;
  in.objectPick = true;
  in.magnify = 3;
  auto s = docwindows::CrossHairShapeFor(in);
  EXPECT_EQ(s.box[0], (CrossHairPoint{10, 10}));
  EXPECT_EQ(s.box[2], (CrossHairPoint{-10, -10}));
  in.ctrlDown = true;
  EXPECT_EQ(docwindows::CrossHairShapeFor(in).box[0], (CrossHairPoint{10, 10}));  // bit 0x100 off
  in.extendedIntersection = true;
  s = docwindows::CrossHairShapeFor(in);
  EXPECT_EQ(s.box[0], (CrossHairPoint{30, 30}));
  EXPECT_EQ(s.line1[0], (CrossHairPoint{0, 6000}));
}

TEST(CrossHair, ATurnedCursorTurnsBothLines) {
  docwindows::CrossHairInput in;
  in.lineLength = 10;
  in.cosine = 0.0;
  in.sine = 1.0;
  const auto s = docwindows::CrossHairShapeFor(in);
  EXPECT_EQ(s.line1[0], (CrossHairPoint{10, 0}));
  EXPECT_EQ(s.line2[0], (CrossHairPoint{0, -10}));
}

TEST(CrossHair, ShownOnlyWhileAllowedActiveWithoutQuickPictureAfterTwoPaints) {
  EXPECT_TRUE(docwindows::CrossHairShown(1, false, true, 2));
  EXPECT_FALSE(docwindows::CrossHairShown(0, false, true, 2));  // a modal dialog of a view runs
  EXPECT_FALSE(docwindows::CrossHairShown(1, true, true, 2));
  EXPECT_FALSE(docwindows::CrossHairShown(1, false, false, 2));
  EXPECT_FALSE(docwindows::CrossHairShown(1, false, true, 1));
}

}  // namespace cross_hair_test
