// The centre snap on dimensions: arc-length and radius dimensions offer the centre they keep, an
// angular one its vertex, made through each kind's own creation from its parameters.
#include <gtest/gtest.h>

#include <functional>
#include <numbers>

#include "annotation/dimensions/kinds/DimAngular.h"
#include "annotation/dimensions/kinds/DimArcLength.h"
#include "annotation/dimensions/kinds/DimRadial.h"
#include "drawing/element/CadElement.h"
#include "editing/snap/SnapElement.h"

namespace {

constexpr double kAperture = 1.0;

// Each case builds its dimension through the kind's own setter, then compares the snapped point
// with the centre given in the parameters.
TEST(DimensionSnapCentre, EachMeasuredCentreIsOfferedAsTheCentre) {
  struct Case {
    const char* name;
    std::function<void(CCadElement&)> make;
    VessaPoint centre;
  };
  const Case cases[] = {
      {"radius dimension",
       [](CCadElement& e) {
         RadialDimParams p;
         p.centre = {3, 4};
         p.circlePoint = {9, 12};
         p.textPosition = {15, 20};
         SetRadialDim(e, p);
       },
       {3, 4}},
      {"arc-length dimension",
       [](CCadElement& e) {
         ArcLengthDimParams p;
         p.centre = {-5, 2};
         p.radius = 10;
         p.endAngle = std::numbers::pi / 2;
         // Nine right of and nine above the centre, at 45 degrees and about 12.7 away, so the
         // dimension arc lies outside the measured radius of 10.
         p.arcPoint = {-5 + 9, 2 + 9};
         ASSERT_TRUE(SetArcLengthDim(e, p));
       },
       {-5, 2}},
      {"angular dimension's vertex",
       [](CCadElement& e) {
         AngularDimParams p;
         p.vertex = {7, -1};
         // The legs run 20 to the right of the vertex and 20 up from it, and the arc point lies on
         // the bisector of that right angle.
         p.firstLeg = {27, -1};
         p.secondLeg = {7, 19};
         p.arcPoint = {17, 9};
         SetAngularDim(e, p);
       },
       {7, -1}},
  };
  for (const Case& c : cases) {
    CCadElement e(5);
    c.make(e);
    CElencoOSnap list;
    // The point passed in is the origin, 5 away from the radius dimension's centre at (3, 4) with
    // an aperture of 1, so the centre must be offered without the point being near it.
    ASSERT_TRUE(SnapCentre(e, {0, 0}, kAperture, list)) << c.name;
    // Exactly one entry is required, which also makes reading entry 0 below valid.
    ASSERT_EQ(list.GetSize(), 1) << c.name;
    EXPECT_NEAR(list.GetAt(0).point.x, c.centre.x, 1e-9) << c.name;
    EXPECT_NEAR(list.GetAt(0).point.y, c.centre.y, 1e-9) << c.name;
    EXPECT_EQ(list.GetAt(0).subKind, 5) << c.name;
  }
}

}  // namespace
