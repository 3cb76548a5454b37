// Element measures on worked cases: lengths and areas by type, the signed area of paths in the
// drawing convention (clockwise positive) with arcs, far from the origin and with arcs that
// outweigh the chord polygon, and a region's area less its holes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "../AngleTestSupport.h"
#include "../ConstructionTestSupport.h"
#include "drawing/element/CadElement.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/queries/ElementMeasures.h"
#include "kernel/construction/Construct.h"

namespace element_measures_test {

class ElementMeasures : public ConstructionTest {};

std::unique_ptr<CCadElement> Polyline(std::initializer_list<VessaPoint> points) {
  auto e = std::make_unique<CCadElement>(1);
  for (const VessaPoint& p : points) e->AddVertex(p);
  e->SetCurve(e->DetachCurve(), kTypePolyline);
  return e;
}

// A square of side `side` from (x, y), counter-clockwise or clockwise.
std::unique_ptr<CCadElement> Square(double x, double y, double side, bool clockwise) {
  if (clockwise) return Polyline({{x, y}, {x, y + side}, {x + side, y + side}, {x + side, y}, {x, y}});
  return Polyline({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}});
}

// A dimension payload that has measured 42.5.
class MeasuredDimension : public DimensionPayload {
 public:
  int TypeCode() const override { return kTypeDimLinear; }
  std::unique_ptr<DimensionPayload> Clone() const override { return std::make_unique<MeasuredDimension>(); }
  void FreeDisplayData() override {}
  void SetPartsColour(short) override {}
  double GetMeasuredValue() const override { return 42.5; }
  void Write(CFile&) const override {}
  bool Read(CFile&) override { return true; }
};

TEST_F(ElementMeasures, LengthsByType) {
  CCadElement circle(1);
  circle.SetCircleCurve({0, 0}, 10);
  EXPECT_DOUBLE_EQ(GetLength(circle), 62.83185307179586);
  EXPECT_DOUBLE_EQ(GetArea(circle), 314.1592653589793);

  for (std::int16_t type : {kTypeConstructionLine, kTypeRay}) {
    CCadElement e(1);
    ASSERT_EQ(SetLine(e, {0, 0}, {10, 0}, type), 1);
    EXPECT_EQ(GetLength(e), 0) << type;
  }
  CCadElement point(1);
  ASSERT_EQ(SetLine(point, {0, 0}, {0, 0}, kTypeLine), 1);
  EXPECT_EQ(GetLength(point), 0);

  CCadElement arc(1);
  ASSERT_EQ(SetArcCentreSweep(arc, {10, 0}, {0, 0}, kPi / 2), 1);
  EXPECT_NEAR(GetLength(arc), 5 * kPi, 1e-9);
  EXPECT_NEAR(GetLength(*Square(0, 0, 10, false)), 40, 1e-12);
  // A sweep a ten-thousandth of a degree short of a whole turn: the arc keeps nearly the whole
  // circle's length or is refused, never the short way between its two "equal" ends.
  CCadElement nearTurn(1);
  const double nearly = (360.0 - 1e-4) * kPi / 180.0;
  if (SetArcCentreSweep(nearTurn, {0.3, 0}, {0, 0}, nearly) == 1) {
    EXPECT_NEAR(GetLength(nearTurn), 0.3 * nearly, 1e-6);
  }

  CCadElement dimension(1);
  ASSERT_TRUE(dimension.SetGeometry(kTypeDimLinear, nullptr, std::make_unique<MeasuredDimension>()));
  EXPECT_DOUBLE_EQ(GetLength(dimension), 42.5);
}

TEST_F(ElementMeasures, SquareSignsFollowTheDrawingConvention) {
  struct Case {
    bool clockwise;
    double signedArea;
  } cases[] = {{false, -100}, {true, 100}};
  for (const Case& c : cases) {
    auto square = Square(0, 0, 10, c.clockwise);
    EXPECT_DOUBLE_EQ(GetPathSignedArea(square->GetCurve(), false), c.signedArea);
    EXPECT_DOUBLE_EQ(GetPathSignedArea(square->GetCurve(), true), 100);
    EXPECT_EQ(IsPathClockwise(square->GetCurve()), c.clockwise);
    EXPECT_DOUBLE_EQ(GetArea(*square), 100);
  }
  VessaCurvePtr line(VessaCurveNewLine({0, 0}, {1, 1}));
  EXPECT_EQ(GetPathSignedArea(line.get(), false), 0);
  EXPECT_TRUE(IsPathClockwise(line.get()));
  // An open path is closed by its chord.
  EXPECT_DOUBLE_EQ(GetArea(*Polyline({{0, 0}, {10, 0}, {10, 10}})), 50);
}

TEST_F(ElementMeasures, CircleOfTwoHalfArcs) {
  struct Case {
    VessaPoint through1, through2;
    double signedArea;
  } cases[] = {{{5, -5}, {5, 5}, -25 * kPi}, {{5, 5}, {5, -5}, 25 * kPi}};
  for (const Case& c : cases) {
    CCadElement e(1);
    e.AddArc3P({0, 0}, c.through1, {10, 0});
    e.AddArc3P({10, 0}, c.through2, {0, 0});
    e.SetCurve(e.DetachCurve(), kTypePolyline);
    EXPECT_NEAR(GetArea(e), 25 * kPi, 1e-9);
    EXPECT_NEAR(GetPathSignedArea(e.GetCurve(), false), c.signedArea, 1e-9);
    EXPECT_EQ(IsPathClockwise(e.GetCurve()), c.signedArea > 0);
  }
}

TEST_F(ElementMeasures, ArcsThatOutweighTheChordPolygonGiveAPositiveMagnitude) {
  // The upper half disc about (5, 0), run clockwise over the top, less a thin triangle whose chord
  // polygon alone runs counter-clockwise.
  CCadElement e(1);
  e.AddArc3P({0, 0}, {5, 5}, {10, 0});
  e.AddVertex({5, 0.1});
  e.AddVertex({0, 0});
  e.SetCurve(e.DetachCurve(), kTypePolyline);
  const double expected = 12.5 * kPi - 0.5;
  EXPECT_NEAR(GetPathSignedArea(e.GetCurve(), false), expected, 1e-9);
  EXPECT_NEAR(GetPathSignedArea(e.GetCurve(), true), expected, 1e-9);
  EXPECT_NEAR(GetArea(e), expected, 1e-9);
  EXPECT_TRUE(IsPathClockwise(e.GetCurve()));
}

TEST_F(ElementMeasures, FarFromTheOriginTheAreaKeepsItsDigits) {
  struct Case {
    double x, y;
  } cases[] = {{20000, 0}, {0, 20000}, {-1e7, -1e7}, {1e7, -3e7}};
  for (const Case& c : cases) {
    auto near = Polyline({{0, 0}, {0.3, 0}, {0.3, 0.7}, {0, 0.7}, {0, 0}});
    auto far = Polyline({{c.x, c.y}, {c.x + 0.3, c.y}, {c.x + 0.3, c.y + 0.7}, {c.x, c.y + 0.7}, {c.x, c.y}});
    EXPECT_NEAR(GetPathSignedArea(far->GetCurve(), false), GetPathSignedArea(near->GetCurve(), false), 1e-9)
        << c.x << ", " << c.y;
    // The element's own curve is not moved.
    EXPECT_EQ(MainVertices(far->GetCurve()).front().x, c.x);
  }
}

TEST_F(ElementMeasures, RegionAreaIsTheBoundaryLessItsHoles) {
  auto boundary = Square(0, 0, 10, false);
  auto hole = Square(2, 2, 2, true);
  CCadElement region(1);
  ASSERT_EQ(region.SetRegion(*boundary, true, false, 0), 1);
  ASSERT_EQ(region.AddHole(*hole, true, false, 0), 1);
  EXPECT_NEAR(GetArea(region), 96, 1e-9);
  EXPECT_NEAR(GetLength(region), 40, 1e-9);  // the outer boundary only
}

}  // namespace element_measures_test
