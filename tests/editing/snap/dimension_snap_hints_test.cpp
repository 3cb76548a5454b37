// The snap hints of dimensions, leader texts and leaders for a grabbed point or handle grip, from
// a payload that lists its grips and its stored angles, centre and radii; nothing from a payload
// that keeps none.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../GripTestSupport.h"
#include "SnapHintTestSupport.h"

namespace {

// A dimension of any kind with the grips and hint geometry it is given (none when answers is off).
class HintDimension : public DimensionPayload {
 public:
  // The answers flag is kept apart from the hint, so a payload can hold grips and still report
  // that it has no hint geometry.
  HintDimension(int type, std::vector<VessaPoint> grips, HintGeometry hint, bool answers)
      : type_(type), grips_(std::move(grips)), hint_(hint), answers_(answers) {}
  int TypeCode() const override { return type_; }
  // Passes on all four fields, so a cloned payload lists the same grips and gives the same answer
  // about its hint geometry.
  std::unique_ptr<DimensionPayload> Clone() const override {
    return std::make_unique<HintDimension>(type_, grips_, hint_, answers_);
  }
  void FreeDisplayData() override {}
  void SetPartsColour(short) override {}
  void Write(CFile&) const override {}
  bool Read(CFile&) override { return true; }
  // Grips are added in the order of the vector, so on an empty list a grip's number is its index
  // in the case's table. With no grips the result is false.
  bool AppendPointGrips(CPointList& grips) const override {
    for (const VessaPoint& p : grips_) grips.AddXY(p.x, p.y, 1);
    return !grips_.empty();
  }
  // One handle per grip, at the grip: the hint tables name point grips only.
  bool AppendHandleGrips(CPointList& grips) const override { return AppendPointGrips(grips); }
  // When the payload does not answer, the caller's structure is left as it was and only the false
  // result tells the caller so.
  bool GetHintGeometry(HintGeometry& hint) const override {
    if (answers_) hint = hint_;
    return answers_;
  }

 private:
  int type_;
  std::vector<VessaPoint> grips_;
  HintGeometry hint_;
  bool answers_;
};

// Builds the element under test: the type code is given to both the element and its payload so
// that the two agree, and the payload passes into the element's ownership. Every kind gets the
// same three-vertex curve, which the leader and leader text cases rely on for their expected
// points.
std::unique_ptr<CCadElement> MakeHintDimension(int type, std::vector<VessaPoint> grips,
                                               DimensionPayload::HintGeometry hint, bool answers = true) {
  // The element's own curve: for a leader text, the leader (0, 0), (10, 0), (10, 10).
  auto path = MakePolyline({{0, 0}, {10, 0}, {10, 10}});
  auto e = std::make_unique<CCadElement>(1);
  // The curve is cloned because path is destroyed when this function returns, and the element has
  // to outlive it.
  e->SetGeometry(static_cast<std::int16_t>(type), CloneCurve(path->GetCurve()),
                 std::make_unique<HintDimension>(type, std::move(grips), hint, answers));
  return e;
}

// Fills the geometry in one expression so that a case fits in a table row. Angles are in radians;
// the second radius and the stored point come last with defaults because few cases need them.
DimensionPayload::HintGeometry Hint(double angle, double first, double second, VessaPoint centre, double radius,
                                    double secondRadius = 0, VessaPoint point = {0, 0}) {
  DimensionPayload::HintGeometry h;
  h.angle = angle, h.firstAngle = first, h.secondAngle = second;
  h.centre = centre, h.radius = radius, h.secondRadius = secondRadius, h.point = point;
  return h;
}

using DimensionSnapHintsTest = EditingTest;

// Linear: measured points (0, 0) and (10, 5), dimension line ends (0, 8) and (10, 8), text (5, 8).
const std::vector<VessaPoint> kLinearGrips{{0, 0}, {10, 5}, {0, 8}, {10, 8}, {5, 8}};
// Angular about (0, 0) between 0 and 90 degrees: definition points, arc ends, middle, text.
const std::vector<VessaPoint> kAngularGrips{{10, 0}, {0, 20}, {15, 0}, {0, 15}, {10.6, 10.6}, {14, 14}};

// Runs each grip through AddGripSnapHints and compares the whole list, so a missing, extra or
// reordered hint fails the case. An empty expectation means the grip must offer nothing, as for
// the end of a linear dimension line.
TEST_F(DimensionSnapHintsTest, APointGripOffersTheHintsOfItsKind) {
  // The line through the measured points (0, 0) and (10, 5) rises at about 26.6 degrees, unlike
  // the dimension's own angle of 0, so the two groups of hints can be told apart.
  const double slope = std::atan2(5, 10);
  struct Case {
    const char* name;
    int type;
    std::vector<VessaPoint> grips;
    DimensionPayload::HintGeometry hint;
    // Zero-based number of the grabbed grip. It may exceed the grip list: the leader text case
    // passes 5 with one grip and expects the last vertex of the curve, (10, 10).
    int grip;
    bool orthogonal;
    std::vector<HintIs> want;
  };
  // In the angular case the circles go through the two definition points, with radii 10 and 20
  // measured from the centre, not the stored arc radius 15. In the radius cases the grabbed grip
  // selects the circle: the arrow point takes the first radius, 10, and the text point the second,
  // 20.
  const Case cases[] = {
      // At the dimension's angle through both measured points, then along the line through them;
      // the Ortho lines there coincide with the first four.
      {"linear, measured point",
       kTypeDimLinear,
       kLinearGrips,
       Hint(0, 0, 0, {}, 0),
       0,
       true,
       {{kHintTangent, {0, 0}, 0},
        {kHintPerpendicular, {0, 0}, kPi / 2},
        {kHintTangent, {10, 5}, 0},
        {kHintPerpendicular, {10, 5}, kPi / 2},
        {kHintTangent, {0, 0}, slope},
        {kHintPerpendicular, {0, 0}, slope + kPi / 2},
        {kHintPerpendicular, {10, 5}, slope + kPi / 2}}},
      {"linear, text position",
       kTypeDimLinear,
       kLinearGrips,
       Hint(0, 0, 0, {}, 0),
       4,
       false,
       {{kHintTangent, {0, 8}, 0},
        {kHintPerpendicular, {0, 8}, kPi / 2},
        {kHintPerpendicular, {10, 8}, kPi / 2},
        {kHintPerpendicular, {5, 8}, kPi / 2}}},
      {"linear, dimension line end", kTypeDimLinear, kLinearGrips, Hint(0, 0, 0, {}, 0), 2, true, {}},
      {"angular, definition point",
       kTypeDimAngular,
       kAngularGrips,
       Hint(0, 0, kPi / 2, {0, 0}, 15),
       0,
       true,
       {{kHintCircle, {0, 0}, 10},
        {kHintCircle, {0, 0}, 20},
        {kHintTangent, {0, 0}, 0},
        {kHintPerpendicular, {0, 0}, kPi / 2}}},
      {"angular, middle grip",
       kTypeDimAngular,
       kAngularGrips,
       Hint(0, 0, kPi / 2, {0, 0}, 15),
       4,
       true,
       {{kHintTangent, {0, 0}, std::atan2(10.6, 10.6)}}},
      {"ordinate, Ortho whatever the flag",
       kTypeDimOrdinate,
       {{1, 2}, {6, 9}},
       Hint(0, 0, 0, {}, 0),
       1,
       false,
       {{kHintOrtho, {1, 2}, 0},
        {kHintOrtho, {1, 2}, kPi / 2},
        {kHintOrtho, {6, 9}, 0},
        {kHintOrtho, {6, 9}, kPi / 2}}},
      {"radius, arrow point",
       kTypeDimRadial,
       {{10, 0}, {20, 0}, {30, 5}},
       Hint(0, 0, 0, {0, 0}, 10, 20),
       0,
       false,
       {{kHintTangent, {10, 0}, 0},
        {kHintPerpendicular, {10, 0}, kPi / 2},
        {kHintPerpendicular, {0, 0}, kPi / 2},
        {kHintCircle, {0, 0}, 10}}},
      {"radius, text point with its second radius",
       kTypeDimRadial,
       {{10, 0}, {20, 0}, {30, 5}},
       Hint(0, 0, 0, {0, 0}, 10, 20),
       1,
       false,
       {{kHintTangent, {20, 0}, 0},
        {kHintPerpendicular, {20, 0}, kPi / 2},
        {kHintPerpendicular, {0, 0}, kPi / 2},
        {kHintCircle, {0, 0}, 20}}},
      // The end of segment 1 of the leader (0, 0), (10, 0), (10, 10); grips beyond take the last.
      {"leader text",
       kTypeDimTolerance,
       {{0, 0}},
       Hint(kPi / 4, 0, 0, {}, 0),
       5,
       false,
       {{kHintTangent, {10, 10}, kPi / 4}, {kHintPerpendicular, {10, 10}, 3 * kPi / 4}}},
      {"leader text, first grip", kTypeDimTolerance, {{0, 0}}, Hint(kPi / 4, 0, 0, {}, 0), 0, true, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CSnapHintList list;
    // The element is a temporary that is gone when this statement ends, while the hints are read
    // on the next line, so they must not refer back into it.
    AddGripSnapHints(*MakeHintDimension(k.type, k.grips, k.hint), k.grip, &list, k.orthogonal, {});
    ExpectHints(list, k.want);
  }
}

// Same comparison for handle grips, with the orthogonal flag on throughout. A linear dimension at
// 30 degrees therefore gets separate Ortho lines, while at the angular centre the lines at 0 and
// 90 degrees already cover them and only the bisector at (0 + 90) / 2 = 45 degrees and its
// perpendicular are added.
TEST_F(DimensionSnapHintsTest, AHandleGripOffersTheHintsOfItsKind) {
  struct Case {
    const char* name;
    int type;
    std::vector<VessaPoint> grips;
    DimensionPayload::HintGeometry hint;
    // Not an index into the grips of the case: handle 1 of the linear dimension yields hints at
    // the text position (5, 8), although grip 1 is (10, 5). For the leader, handle 0 stands for
    // the first segment.
    int handle;
    std::vector<HintIs> want;
  };
  const Case cases[] = {
      {"linear: at the text position",
       kTypeDimLinear,
       kLinearGrips,
       Hint(kPi / 6, 0, 0, {}, 0),
       1,
       {{kHintTangent, {5, 8}, kPi / 6},
        {kHintPerpendicular, {5, 8}, kPi / 6 + kPi / 2},
        {kHintOrtho, {5, 8}, 0},
        {kHintOrtho, {5, 8}, kPi / 2}}},
      {"angular: the centre with the bisector",
       kTypeDimAngular,
       kAngularGrips,
       Hint(0, 0, kPi / 2, {0, 0}, 15),
       1,
       {{kHintTangent, {0, 0}, 0},
        {kHintPerpendicular, {0, 0}, kPi / 2},
        {kHintTangent, {0, 0}, kPi / 4},
        {kHintPerpendicular, {0, 0}, 3 * kPi / 4}}},
      {"ordinate: its stored point, Ortho whatever the flag",
       kTypeDimOrdinate,
       {{1, 2}, {6, 9}},
       Hint(0, 0, 0, {}, 0, 0, {3, 3}),
       1,
       {{kHintOrtho, {3, 3}, 0}, {kHintOrtho, {3, 3}, kPi / 2}}},
      {"leader text: its stored point",
       kTypeDimTolerance,
       {{0, 0}},
       Hint(kPi / 3, 0, 0, {}, 0, 0, {4, 4}),
       0,
       {{kHintTangent, {4, 4}, kPi / 3},
        {kHintPerpendicular, {4, 4}, kPi / 3 + kPi / 2},
        {kHintOrtho, {4, 4}, 0},
        {kHintOrtho, {4, 4}, kPi / 2}}},
      // The middle (5, 0) of the first segment, across towards vertex 0.
      {"leader: the middle of the handle's segment",
       kTypeDimLeader,
       {{0, 0}, {10, 0}, {10, 10}},
       Hint(0, 0, 0, {}, 0),
       0,
       {{kHintTangent, {5, 0}, 0}, {kHintPerpendicular, {5, 0}, kPi / 2}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CSnapHintList list;
    AddHandleGripSnapHints(*MakeHintDimension(k.type, k.grips, k.hint), k.handle, &list, true, {});
    ExpectHints(list, k.want);
  }
}

TEST_F(DimensionSnapHintsTest, APayloadWithoutHintGeometryOffersNothing) {
  // Point grips 0 and 4 of this same linear dimension offer seven and four hints when the payload
  // answers, so an empty list here comes from the missing geometry and not from the choice of
  // grip.
  for (const int grip : {0, 4}) {
    CSnapHintList list;
    auto e = MakeHintDimension(kTypeDimLinear, kLinearGrips, Hint(0, 0, 0, {}, 0), false);
    AddGripSnapHints(*e, grip, &list, true, {});
    // Both calls append to the same list, so the single size check below covers the point grip and
    // the handle grip together.
    AddHandleGripSnapHints(*e, grip, &list, true, {});
    EXPECT_EQ(list.GetSize(), 0);
  }
}

}  // namespace
