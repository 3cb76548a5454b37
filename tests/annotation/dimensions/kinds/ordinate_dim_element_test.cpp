// Ordinate dimension elements: the kind chosen once at creation, the leader as the element's
// curve, the record's field offsets, a move that changes the value because the origin stays, and
// the feature and leader-end grips.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "annotation/dimensions/kinds/DimOrdinate.h"
#include "annotation/dimensions/text/DimTextMeasure.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/PointList.h"
#include "kernel/evaluation/Evaluate.h"

namespace {

constexpr double kTol = 1e-9;
constexpr double kPi = 3.141592653589793;

// Gives the stored form of the payload, used both to look up single offsets and to compare two
// payloads whole.
std::string RecordOf(const DimensionPayload& d) {
  CMioMemFile f;
  d.Write(f);
  return std::string(reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength()));
}

// The memcpy allows for fields that are not aligned, such as the double at offset 61. The caller
// must keep the offset and the size of T within the string.
template <typename T>
T At(const std::string& bytes, std::size_t offset) {
  T value{};
  std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}

CStileQuota TestStyle() {
  CStileQuota s;
  s.arrowSize = 1.0f;
  s.textGap = 0.5f;
  s.textHeight = 2.0f;
  s.extLineOffset = 0.625f;
  s.overallScale = 1.0f;
  return s;
}

// The measurer is static because the payload keeps a pointer to it. It is set only after
// SetOrdinateDim, so Regenerate has to run again for the layout to use its widths. The reference
// returned belongs to the element's payload.
CDimOrdinateData& Make(CCadElement& e, VessaPoint origin, VessaPoint feature, VessaPoint leaderEnd,
                       const CStileQuota& style, std::int16_t kind = annotation::kOrdinateDimAutomatic) {
  static const annotation::FixedWidthMeasurer fake(0.5);
  annotation::OrdinateDimParams params;
  params.origin = origin;
  params.feature = feature;
  params.leaderEnd = leaderEnd;
  params.kind = kind;
  params.style = &style;
  params.textOverride = "AB";
  SetOrdinateDim(e, params);
  CDimOrdinateData& d = *GetOrdinateDimData(e);
  d.measurer = &fake;
  d.Regenerate(&e);
  return d;
}

// Each vertex takes three doubles, of which x and y are kept. An element with no curve, or with
// one that is not a path, gives an empty list, so callers assert the size before they index.
std::vector<VessaPoint> CurveVertices(const CCadElement& e) {
  std::vector<VessaPoint> out;
  const VessaCurve* c = e.GetCurve();
  if (!c || c->kind != kVessaPath) return out;
  const VessaVertexArray& v = VessaCurvePath(c)->main;
  for (int i = 0; i < v.count; ++i) out.push_back({v.vertices[3 * i], v.vertices[3 * i + 1]});
  return out;
}

// With the origin at (-3, 2) and the feature at (0, 0), a leader up to (0, 10) picks X and
// measures 3, with the text turned a quarter. A leader to (10, 3) runs mainly to the right, so it
// picks Y and measures 2 with level text.
TEST(OrdinateDimElement, ALeaderRunningUpMeasuresXAndOneRunningRightMeasuresY) {
  const CStileQuota style = TestStyle();
  CCadElement x(1);
  CDimOrdinateData& dx = Make(x, {-3, 2}, {0, 0}, {0, 10}, style);
  EXPECT_EQ(x.GetType(), kTypeDimOrdinate);
  EXPECT_EQ(dx.geo.kind, annotation::kOrdinateDimX);
  EXPECT_DOUBLE_EQ(dx.measurement, 3.0);
  EXPECT_NEAR(dx.geo.textAngle, kPi / 2, kTol);
  const auto leader = CurveVertices(x);
  ASSERT_EQ(leader.size(), 4u);
  for (const VessaPoint& p : leader) EXPECT_NEAR(p.x, 0.0, kTol);  // straight up
  // The leader starts the style's extension line offset, 0.625, away from the feature.
  EXPECT_NEAR(leader[0].y, 0.625, kTol);
  EXPECT_NEAR(leader[3].y, 10 - 0.5 - 1.0, kTol);  // the box edge: gap + half of "AB" (2 wide)

  CCadElement y(2);
  CDimOrdinateData& dy = Make(y, {-3, 2}, {0, 0}, {10, 3}, style);
  EXPECT_EQ(dy.geo.kind, annotation::kOrdinateDimY);
  EXPECT_DOUBLE_EQ(dy.measurement, 2.0);
  EXPECT_NEAR(dy.geo.textAngle, 0.0, kTol);
  EXPECT_EQ(GetOrdinateDimFeaturePoint(y).x, 0.0);
  // A new element without an ordinate payload answers with a zero coordinate.
  EXPECT_EQ(GetOrdinateDimFeaturePoint(CCadElement(3)).x, 0.0);
}

// Three points fill the first 48 bytes, then come two 32-bit words, the kind at 56, a one-byte
// flag at 60 and the text angle at 61 without padding. The text length is at 69 and the text at
// 73.
TEST(OrdinateDimElement, TheRecordKeepsItsFieldsAtTheirOffsets) {
  const CStileQuota style = TestStyle();
  CCadElement e(1);
  CDimOrdinateData& d = Make(e, {1, 2}, {3, 4}, {5, 6}, style);
  d.geo.reserved = {8, 9};
  d.geo.textAngleFixed = 1;
  const std::string bytes = RecordOf(d);
  EXPECT_EQ(At<double>(bytes, 0), 1.0);
  EXPECT_EQ(At<double>(bytes, 24), 4.0);
  EXPECT_EQ(At<double>(bytes, 40), 6.0);
  EXPECT_EQ(At<std::int32_t>(bytes, 52), 9);
  EXPECT_EQ(At<std::int32_t>(bytes, 56), d.geo.kind);
  EXPECT_EQ(At<std::uint8_t>(bytes, 60), 1);
  EXPECT_EQ(At<double>(bytes, 61), d.geo.textAngle);
  EXPECT_EQ(At<std::int32_t>(bytes, 69), 2);
  EXPECT_EQ(bytes.substr(73, 2), "AB");

  CDimOrdinateData back;
  CMioMemFile in;
  in.Write(bytes.data(), bytes.size());
  in.SeekToBegin();
  ASSERT_TRUE(back.Read(in));
  EXPECT_EQ(RecordOf(back), bytes);
  CMioMemFile cut;
  // Seventy bytes leave only the first byte of the four-byte text length, so the read must fail.
  cut.Write(bytes.data(), 70);
  cut.SeekToBegin();
  EXPECT_FALSE(CDimOrdinateData().Read(cut));
}

// The feature moves to x = 5 while the origin stays at -3, so the value grows from 3 to 8. The
// later scaling about (0, 0) takes the feature to x = 10, again without the origin.
TEST(OrdinateDimElement, MovingTheDimensionChangesItsValueBecauseTheOriginStays) {
  const CStileQuota style = TestStyle();
  CCadElement e(1);
  CDimOrdinateData& d = Make(e, {-3, 2}, {0, 0}, {0, 10}, style);
  d.geo.reserved = {1, 1};
  ASSERT_TRUE(d.Move(5, 1));
  EXPECT_EQ(d.geo.origin.x, -3.0);
  EXPECT_EQ(d.geo.feature.x, 5.0);
  EXPECT_DOUBLE_EQ(d.measurement, 8.0);
  EXPECT_EQ(d.geo.reserved, (std::array<std::int32_t, 2>{0, 0}));

  // The leader end (5, 11) lies at (0, 10) from the pivot and turns to (-10, 0), which gives (-5,
  // 1). The leader now runs sideways, yet the kind stays X.
  ASSERT_TRUE(d.Rotate({5, 1}, kPi / 2));
  EXPECT_NEAR(d.geo.leaderEnd.x, -5, kTol);
  EXPECT_NEAR(d.geo.leaderEnd.y, 1, kTol);
  EXPECT_EQ(d.geo.kind, annotation::kOrdinateDimX);  // the kind never changes after creation

  ASSERT_TRUE(d.Scale({0, 0}, 2.0));
  EXPECT_FLOAT_EQ(d.style->overallScale, 2.0f);
  EXPECT_EQ(d.geo.origin.x, -3.0);
  EXPECT_DOUBLE_EQ(d.measurement, 13.0);  // feature at x = 10
}

// The two grips treat the reserved words differently: moving the leader end keeps them, moving the
// feature clears them.
TEST(OrdinateDimElement, GripsMoveTheFeatureAndTheLeaderEnd) {
  const CStileQuota style = TestStyle();
  CCadElement e(1);
  CDimOrdinateData& d = Make(e, {0, 0}, {2, 0}, {2, 10}, style);
  d.geo.reserved = {4, 4};
  ASSERT_TRUE(annotation::MoveOrdinateDimGrip(e, kOrdinateGripLeaderEnd, {12, 12}));
  EXPECT_EQ(d.geo.kind, annotation::kOrdinateDimX);  // sideways now, still X
  EXPECT_EQ(d.geo.reserved, (std::array<std::int32_t, 2>{4, 4}));
  // The leader leaves the feature along the kind's axis, at x = 2, and only then crosses to x =
  // 12, so an X dimension with its text off to the side has a jog.
  const auto jogged = CurveVertices(e);
  ASSERT_EQ(jogged.size(), 4u);
  EXPECT_NEAR(jogged[1].x, 2, kTol);   // up from the feature
  EXPECT_NEAR(jogged[2].x, 12, kTol);  // then over to the text
  ASSERT_TRUE(annotation::MoveOrdinateDimGrip(e, kOrdinateGripFeature, {7, 1}));
  EXPECT_DOUBLE_EQ(d.measurement, 7.0);
  EXPECT_EQ(d.geo.reserved, (std::array<std::int32_t, 2>{0, 0}));
  // The grips are numbered 0 and 1, so 2 is refused.
  EXPECT_FALSE(annotation::MoveOrdinateDimGrip(e, 2, {0, 0}));

  CPointList grips;
  ASSERT_TRUE(d.AppendPointGrips(grips));
  ASSERT_EQ(grips.GetSize(), 2);
  EXPECT_EQ(grips[kOrdinateGripFeature]->x, 7.0);
  EXPECT_EQ(grips[kOrdinateGripLeaderEnd]->y, 12.0);
  VessaPoint anchor{0, 0};
  // The same move through the payload's virtual interface. The earlier reference d is read
  // afterwards, since this grip edits the payload in place.
  ASSERT_TRUE(e.GetDimensionData()->MovePointGrip(e, kOrdinateGripLeaderEnd, {7, 20}, anchor));
  EXPECT_EQ(d.geo.leaderEnd.y, 20.0);
}

}  // namespace
